#include "trend/PrevisaoPlanta.h"

#include "core/loading/Harness.h"
#include "core/trend/Planta.h"

#include <gtest/gtest.h>

using namespace qb::core;
using qb::test::Arquivo;
using qb::test::B;
using qb::test::Medicao;

namespace {

// Machines whose band B (limits 2 and 5) rises to 5 in 20, 5 or 20 days, one
// past its limit without being critical (0 days), one critical at its newest
// point, one falling and one with too few points.
qb::test::Leitura planta() {
    qb::test::Leitura l;
    auto le = [&](const char* maquina, const char* v1, const char* v2, const char* v3) {
        l.Le(Arquivo(
                 "P", "T",
                 {Medicao("45020", {B(v3)}), Medicao("45010", {B(v2)}), Medicao("45000", {B(v1)})}),
             QString::fromLatin1(maquina));
    };
    le("Z", "1", "2", "3");       // 0.1 a day from 3: 20 days
    le("B", "2.5", "3.5", "4.5"); // 5 days
    le("C", "4", "5", "6");       // critical now
    le("A", "1", "2", "3");       // 20 days, ties with Z
    le("D", "1", "5", "4.9");     // the line met 5 three days ago
    le("E", "3", "2", "1");       // falling
    l.Le(Arquivo("P", "T", {Medicao("45000", {B("1")}), Medicao("45010", {B("2")})}),
         QStringLiteral("F"));
    return l;
}

TEST(CalculaPrevisaoPlanta, RowsNotCriticalByDaysThenPath) {
    const qb::test::Leitura l = planta();
    for (int threads : {1, 3}) {
        SCOPED_TRACE(threads);
        const QList<ItemPrevisao> p = CalculaPrevisaoPlanta(l.modelo, QLocale::c(), threads);
        QStringList caminhos;
        QList<double> dias;
        for (const ItemPrevisao& i : p) {
            caminhos << i.Caminho();
            dias << std::round(i.DiasParaCritico * 1000) / 1000;
        }
        EXPECT_EQ(caminhos, (QStringList{"D\\P\\T\\B", "B\\P\\T\\B", "A\\P\\T\\B", "Z\\P\\T\\B"}));
        EXPECT_EQ(dias, (QList<double>{0, 5, 20, 20}));
        ASSERT_EQ(p.size(), 4);
        EXPECT_EQ(p[0].Ultimo, (PontoSerie{45020, 4.9f, 2, 5, Alerta}));
        EXPECT_NEAR(p[1].DataCruzamento, 45025, 1e-6);
    }
}

TEST(CortaHorizonte, KeepsTheRowsWithinTheHorizon) {
    const QList<ItemPrevisao> p = CalculaPrevisaoPlanta(planta().modelo, QLocale::c());
    const struct {
        double horizonte;
        qsizetype linhas;
    } casos[] = {{-1, 0}, {0, 1}, {4.99, 1}, {5, 2}, {19.9, 2}, {20, 4}, {kHorizontePadrao, 4}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.horizonte);
        const QList<ItemPrevisao> cortada = CortaHorizonte(p, c.horizonte);
        EXPECT_EQ(cortada, p.first(c.linhas));
    }
    EXPECT_TRUE(CortaHorizonte({}, 90).isEmpty());
}

} // namespace
