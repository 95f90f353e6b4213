// Why a machine is in alarm: its worst band, for the tips of machine rows and
// tree nodes and the worst-band and per-band columns of the CSVs.
#include "summary/PiorBanda.h"

#include "core/loading/Harness.h"
#include "core/trend/Planta.h"
#include "export/TabelasVistas.h"
#include "summary/Vistas.h"

#include <gtest/gtest.h>

namespace qb::core {
namespace {

using test::Arquivo;
using test::B;
using test::Medicao;

// GRUPO\PRENSA (a nested machine): P1 with RMS in alert (3 of 2/5) and PICO
// critical at 120 % of its Alarme_2, P2 with X critical at 140 %. BOMBA: one
// band in alert at 80 %. CALMA: normal.
std::shared_ptr<const Modelo> planta(const QLocale& locale) {
    // All bands share the limits Alarme_1 2 and Alarme_2 5, so a value of 1 is normal, 3 and 4 are
    // alert, and 6 and 7 are critical.
    test::Leitura l(45030.0, locale);
    // P1 carries two measurements. Only the later one (45020: RMS 3, PICO 6) shows up in the
    // tables; the older values of 1 never appear.
    l.Le(Arquivo("P1", "T",
                 {Medicao("45020", {B("3", "RMS"), B("6", "PICO")}),
                  Medicao("45000", {B("1", "RMS"), B("1", "PICO")})}),
         QStringLiteral("GRUPO\\PRENSA"));
    l.Le(Arquivo("P2", "T", {Medicao("45020", {B("7", "X")})}), QStringLiteral("GRUPO\\PRENSA"));
    // The point name P1 is reused under other machines. The machine folder keeps these paths apart
    // from GRUPO\PRENSA's P1.
    l.Le(Arquivo("P1", "T", {Medicao("45010", {B("4", "RMS")})}), QStringLiteral("BOMBA"));
    l.Le(Arquivo("P1", "T", {Medicao("45010", {B("1", "RMS")})}), QStringLiteral("CALMA"));
    return std::make_shared<const Modelo>(l.modelo);
}

TEST(PiorBanda, WorstBandOfAMachineAndBelowEachTreeNode) {
    const Vistas v = MontaVistas(planta(QLocale::c()), 0, 0, 45030, QLocale::c());
    ASSERT_TRUE(v.bandasEmAlarme);
    const BandasEmAlarme& b = *v.bandasEmAlarme;
    const auto pior = [](const std::optional<BandaEmAlarme>& x) {
        return x ? x->Caminho() : QStringLiteral("-");
    };
    // Both PICO and X are critical, so the larger share of Alarme_2 decides: 7/5 = 140 % beats 6/5
    // = 120 %.
    EXPECT_EQ(pior(b.DaMaquina(v.modelo->IndiceMaquina(QStringLiteral("GRUPO\\PRENSA")))),
              QStringLiteral("GRUPO\\PRENSA\\P2\\T\\X"));
    EXPECT_EQ(pior(b.DaMaquina(v.modelo->IndiceMaquina(QStringLiteral("BOMBA")))),
              QStringLiteral("BOMBA\\P1\\T\\RMS"));
    // CALMA has no band in alarm, so DaMaquina returns an empty optional and the lambda prints
    // "-".
    EXPECT_EQ(pior(b.DaMaquina(v.modelo->IndiceMaquina(QStringLiteral("CALMA")))), "-");

    // Each case gives the tree-node path as a list of levels and the worst band expected below
    // that node.
    const struct {
        QStringList no;
        const char* banda;
    } casos[] = {
        {{}, "GRUPO\\PRENSA\\P2\\T\\X"}, // the whole plant
        {{"GRUPO"}, "GRUPO\\PRENSA\\P2\\T\\X"},
        {{"grupo", "prensa"}, "GRUPO\\PRENSA\\P2\\T\\X"}, // letter case aside
        {{"GRUPO", "PRENSA", "P1"}, "GRUPO\\PRENSA\\P1\\T\\PICO"},
        {{"GRUPO", "PRENSA", "P1", "T", "RMS"}, "GRUPO\\PRENSA\\P1\\T\\RMS"},
        {{"BOMBA", "P1"}, "BOMBA\\P1\\T\\RMS"},
        {{"CALMA"}, "-"},
        {{"GRUPO", "PRENS"}, "-"}, // levels match whole
    };
    // When a case fails, the node's levels are printed joined by '/' so the case can be
    // identified.
    for (const auto& c : casos)
        EXPECT_EQ(pior(b.Sob(c.no)), QString::fromUtf8(c.banda)) << c.no.join('/').toStdString();

    // The result of Sob is dereferenced without a check, so the node must have a band in alarm.
    // BOMBA has one. The pt_BR locale writes the date day first.
    const QString dica = DicaPiorBanda(*b.Sob({"BOMBA"}), QLocale(QStringLiteral("pt_BR")));
    EXPECT_EQ(dica, QStringLiteral("Pior banda: BOMBA\\P1\\T\\RMS\n"
                                   "Valor: 4   Alarme_1: 2   Alarme_2: 5\nMedida em 25/03/2023"));
}

TEST(PiorBanda, MachineListsAndBandRowsInTheCsvTables) {
    const QLocale br(QStringLiteral("pt_BR"));
    // The same pt_BR locale is used for loading and for building, so CSV dates and state names
    // come out in Portuguese form.
    const Vistas v = MontaVistas(planta(br), 0, 0, 45030, br);
    const QList<Tabela> todas = TabelasVistas(v, br);
    // If no table has that file name, the test records a failure and returns an empty Tabela.
    // Later checks then fail instead of reading past the list.
    const auto tabela = [&](const QString& a) {
        for (const Tabela& t : todas)
            if (t.Arquivo == a) return t;
        ADD_FAILURE() << "no table " << a.toStdString();
        return Tabela{};
    };

    const Tabela criticas = tabela(QStringLiteral("Maquinas em Alarme Critico"));
    // The first five columns describe the machine itself. The last five hold its worst band,
    // value, both limits and date.
    EXPECT_EQ(criticas.Cabecalho.mid(5),
              (QStringList{"Pior Banda", "Valor", "Alarme_1", "Alarme_2", "Data"}));
    EXPECT_EQ(criticas.Linhas, (QList<QStringList>{{"GRUPO\\PRENSA", "Crítico", "Normal", "", "",
                                                    "GRUPO\\PRENSA\\P2\\T\\X", "7", "2", "5",
                                                    "04/04/2023"}}));
    // value(0) gives an empty row if the table has no lines, so the comparison fails without
    // crashing.
    EXPECT_EQ(tabela(QStringLiteral("Maquinas em Alerta")).Linhas.value(0).mid(5),
              (QStringList{"BOMBA\\P1\\T\\RMS", "4", "2", "5", "25/03/2023"}));

    // The same fixed columns whatever the depth of the machine's folder; the
    // levels follow.
    const Tabela d = tabela(QStringLiteral("Detalhes"));
    // There are five Nível columns because the deepest path, GRUPO\PRENSA\P2\T\X, has five levels.
    // The four-level BOMBA and CALMA paths leave the last cell empty.
    EXPECT_EQ(d.Cabecalho, (QStringList{"Máquina", "Ponto", "Técnica", "Banda", "Valor",
                                        "Alarme_1", "Alarme_2", "Data", "Estado", "Nível 1",
                                        "Nível 2", "Nível 3", "Nível 4", "Nível 5"}));
    // Every band is listed, including CALMA's normal one. Rows are sorted by machine, point and
    // band names rather than in load order, which is why BOMBA comes before GRUPO even though
    // GRUPO was read first.
    EXPECT_EQ(d.Linhas, (QList<QStringList>{
                            {"BOMBA", "P1", "T", "RMS", "4", "2", "5", "25/03/2023", "Alerta",
                             "BOMBA", "P1", "T", "RMS", ""},
                            {"CALMA", "P1", "T", "RMS", "1", "2", "5", "25/03/2023", "Normal",
                             "CALMA", "P1", "T", "RMS", ""},
                            {"GRUPO\\PRENSA", "P1", "T", "PICO", "6", "2", "5", "04/04/2023",
                             "Crítico", "GRUPO", "PRENSA", "P1", "T", "PICO"},
                            {"GRUPO\\PRENSA", "P1", "T", "RMS", "3", "2", "5", "04/04/2023",
                             "Alerta", "GRUPO", "PRENSA", "P1", "T", "RMS"},
                            {"GRUPO\\PRENSA", "P2", "T", "X", "7", "2", "5", "04/04/2023",
                             "Crítico", "GRUPO", "PRENSA", "P2", "T", "X"},
                        }));
}

} // namespace
} // namespace qb::core
