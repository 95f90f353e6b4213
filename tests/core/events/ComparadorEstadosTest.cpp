// What changed between two readings of a plant, read from real files: each
// case reads a "before" plant, then an "after" plant, in one run and across a
// restart (a new comparison starting from the states the first one knew).
#include "events/ComparadorEstados.h"
#include "core/trend/Planta.h"
#include "loading/Reconstrucao.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>
#include <memory>

using namespace qb::core;
using namespace qb::test;

namespace {

// Machine name -> its one band's value (limits 2 and 5: up to 2 Normal, up to
// 5 Alerta, above Critico), read on day 45000.
using Planta = std::map<QString, QByteArray>;

class Pasta {
public:
    // The plant's files replace the folder's: machines not in it are removed.
    std::shared_ptr<const Modelo> Le(const Planta& planta, const QByteArray& data = "45000") {
        for (const QString& m : QDir(m_dir.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            if (!planta.count(m)) QDir(m_dir.filePath(m)).removeRecursively();
        for (const auto& [maquina, valor] : planta) {
            QDir().mkpath(m_dir.filePath(maquina));
            QFile f(m_dir.filePath(maquina + QStringLiteral("/m.json")));
            EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(Arquivo("P", "T", {Medicao(data.constData(), {B(valor.constData())})}));
        }
        return std::make_shared<const Modelo>(Reconstroi(m_dir.path(), 45100));
    }

private:
    QTemporaryDir m_dir;
};

struct Mudanca {
    QString maquina;
    std::optional<EstadoAlarme> de, para;
    friend bool operator==(const Mudanca&, const Mudanca&) = default;
    friend void PrintTo(const Mudanca& m, std::ostream* os) {
        const auto e = [](const std::optional<EstadoAlarme>& x) {
            return x ? std::to_string(int(*x)) : std::string("-");
        };
        *os << m.maquina.toStdString() << ' ' << e(m.de) << "->" << e(m.para);
    }
};

std::vector<Mudanca> mudancas(const Leitura& l) {
    std::vector<Mudanca> r;
    for (const Evento& e : l.Eventos)
        r.push_back({e.Maquina, e.De, e.Para});
    return r;
}

struct Caso {
    const char* nome;
    Planta antes, depois;
    std::vector<Mudanca> esperadas;
};

class ComparadorEstadosTest : public testing::TestWithParam<Caso> {};

TEST_P(ComparadorEstadosTest, ReportsWhatChangedInOneRunAndAcrossARestart) {
    const Caso& c = GetParam();
    Pasta pasta;
    ComparadorEstados comparador(EstadosMaquinas{});
    comparador.Compara(pasta.Le(c.antes), 1);
    const EstadosMaquinas guardados = comparador.Conhecidos();

    const auto depois = pasta.Le(c.depois);
    const Leitura l = comparador.Compara(depois, 2);
    EXPECT_EQ(mudancas(l), c.esperadas);
    for (const Evento& e : l.Eventos)
        EXPECT_EQ(e.Quando, 2);

    // Restarted: only the states kept with the journal are known.
    ComparadorEstados reiniciado(guardados);
    EXPECT_EQ(mudancas(reiniciado.Compara(depois, 3)), c.esperadas);
    EXPECT_EQ(reiniciado.Conhecidos(), comparador.Conhecidos());
}

const QString A = QStringLiteral("A"), Bm = QStringLiteral("B");

INSTANTIATE_TEST_SUITE_P(
    Casos, ComparadorEstadosTest,
    testing::Values(
        Caso{"appear", {{A, "1"}}, {{A, "1"}, {Bm, "6"}}, {{Bm, std::nullopt, Critico}}},
        Caso{"vanish", {{A, "1"}, {Bm, "3"}}, {{A, "1"}}, {{Bm, Alerta, std::nullopt}}},
        Caso{"worsen", {{A, "1"}, {Bm, "1"}}, {{A, "6"}, {Bm, "1"}}, {{A, Normal, Critico}}},
        Caso{"improve", {{A, "6"}}, {{A, "3"}}, {{A, Critico, Alerta}}},
        Caso{"unchanged", {{A, "3"}}, {{A, "4"}}, {}},
        Caso{"several",
             {{A, "1"}, {Bm, "6"}},
             {{A, "3"}},
             {{A, Normal, Alerta}, {Bm, Critico, std::nullopt}}}),
    [](const testing::TestParamInfo<Caso>& i) { return std::string(i.param.nome); });

TEST(ComparadorEstados, FirstReadingOfAnUnknownRootRecordsStatesAndReportsNothing) {
    Pasta pasta;
    ComparadorEstados comparador(std::nullopt);
    const Leitura l = comparador.Compara(pasta.Le({{A, "6"}, {Bm, "1"}}), 1);
    EXPECT_TRUE(l.Eventos.isEmpty());
    ASSERT_EQ(l.Atualizados.size(), 2);
    EXPECT_EQ(l.Atualizados.value(A).Estado, Critico);
    EXPECT_EQ(l.Atualizados.value(Bm).Estado, Normal);
    // From then on it reports.
    EXPECT_EQ(mudancas(comparador.Compara(pasta.Le({{A, "6"}, {Bm, "3"}}), 2)),
              (std::vector<Mudanca>{{Bm, Normal, Alerta}}));
}

TEST(ComparadorEstados, AnEventCarriesTheNewestDateAndTheWorstBand) {
    QTemporaryDir dir;
    QDir().mkpath(dir.filePath(QStringLiteral("M")));
    QFile f(dir.filePath(QStringLiteral("M/m.json")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // X is critical on the newest date; Y was worse once, but on an older date.
    f.write(Arquivo("P", "T",
                    {Medicao("45000", {B("9", "Y"), B("1", "X")}),
                     Medicao("45010", {B("6", "X"), B("1", "Y")})}));
    f.close();
    ComparadorEstados comparador(EstadosMaquinas{});
    const Leitura l =
        comparador.Compara(std::make_shared<const Modelo>(Reconstroi(dir.path(), 45100)), 7);
    ASSERT_EQ(l.Eventos.size(), 1);
    const Evento& e = l.Eventos[0];
    EXPECT_EQ(e.Maquina, QStringLiteral("M"));
    EXPECT_EQ(e.De, std::nullopt);
    EXPECT_EQ(e.Data, 45010);
    EXPECT_EQ(e.Banda, (BandaPior{QStringLiteral("M\\P\\T\\X"), 6, 2, 5}));
}

TEST(ComparadorEstados, ANewerDateWithTheSameStateIsRememberedButIsNoEvent) {
    Pasta pasta;
    ComparadorEstados comparador(EstadosMaquinas{});
    comparador.Compara(pasta.Le({{A, "3"}}, "45000"), 1);
    const Leitura l = comparador.Compara(pasta.Le({{A, "3"}}, "45030"), 2);
    EXPECT_TRUE(l.Eventos.isEmpty());
    EXPECT_EQ(l.Atualizados.value(A).Data, 45030);
    EXPECT_TRUE(l.Removidos.isEmpty());
}

} // namespace
