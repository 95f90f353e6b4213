/*
 * Tests CriaEstatistica, which turns a Modelo into summary data: totals per level for machines,
 * points, techniques and bands, a text grid of counts and percentages, per-state machine lists
 * with history icons, and per-state point tree entries. Models come from ConstrutorModelo, and
 * state codes are 0 none, 1 OK, 2 Alerta and 3 Crítico, as the grid icons show. EstadoAnterior,
 * the history lookup, and ListaMaquinas::Para, the list headings, are also tested on their own.
 */
#include "summary/Estatistica.h"
#include "core/summary/ConstrutorModelo.h"

#include <gtest/gtest.h>

namespace qb::test {
namespace {

using Celulas = std::array<QString, 5>; // rows of one column of a group

// Reads rows linha0 to linha0+4 of column col. The grid has two five-row blocks starting at rows 0
// and 6, each with caption, count and percentage in columns 0-2 and 4-6.
Celulas coluna(const GradeEsta& g, int linha0, int col) {
    Celulas c;
    for (int k = 0; k < 5; ++k)
        c[k] = g.Texto[linha0 + k][col];
    return c;
}

TEST(CriaEstatistica, EmptyModelShowsZeroCountsAndNoPercentages) {
    const Estatistica e = CriaEstatistica(Modelo{});
    for (const TTotais* t : {&e.TotaisMaquinas, &e.TotaisPontos, &e.TotaisNormas, &e.TotaisBandas})
        EXPECT_EQ(*t, TTotais{});
    for (auto [linha0, col] : {std::pair{0, 1}, {0, 5}, {6, 1}, {6, 5}}) {
        // The count columns show zeros and the percentage columns beside them stay empty, so
        // nothing divides by a zero total.
        EXPECT_EQ(coluna(e.GridEsta, linha0, col), (Celulas{"0", "0", "0", "0", "0"}));
        EXPECT_EQ(coluna(e.GridEsta, linha0, col + 1), Celulas{});
    }
    for (const ListaMaquinas* l :
         {&e.GridMaquAlarme2, &e.GridMaquAlarme1, &e.GridMaquOk, &e.GridMaquSemAlarme}) {
        EXPECT_TRUE(l->Linhas.isEmpty());
        EXPECT_EQ(l->LinhasGrade(), 2); // header and one empty row
    }
    EXPECT_TRUE(e.TreePontoAla2.Entradas.isEmpty());
    EXPECT_TRUE(e.TreePontoAla1.Entradas.isEmpty());
    EXPECT_TRUE(e.TreePontoSemAla.Entradas.isEmpty());
}

TEST(GradeEsta, CaptionsIconsAndEmptyCells) {
    const GradeEsta g = GradeEstaVazia();
    const std::array<std::pair<QString, int>, 5> maquinas = {
        std::pair{QString("Máquinas Monitoradas"), -1},
        {"Máquinas OK", 1},
        {"Máquinas Alerta", 2},
        {"Máquinas Críticas", 3},
        {"Máquinas sem Alarme ", 0}};
    const std::array<std::pair<QString, int>, 5> pontos = {
        std::pair{QString("Pontos Monitorados"), -1},
        {"Pontos OK", 1},
        {"Pontos Alerta", 2},
        {"Pontos Críticos", 3},
        {"Pontos sem Alarme", 0}};
    const std::array<std::pair<QString, int>, 5> normas = {
        std::pair{QString("Técnicas Monitoradas"), -1},
        {"Técnicas OK", 1},
        {"Técnicas Alerta", 2},
        {"Técnicas Críticas", 3},
        {"Técnicas sem Alarme", 0}};
    const std::array<std::pair<QString, int>, 5> bandas = {
        std::pair{QString("Bandas Monitoradas"), -1},
        {"Bandas OK", 1},
        {"Bandas Alerta", 2},
        {"Bandas Críticas", 3},
        {"Bandas sem Alarme", 0}};
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(g.Texto[k][0], maquinas[k].first);
        EXPECT_EQ(g.Icone[k][0], maquinas[k].second);
        EXPECT_EQ(g.Texto[k][4], pontos[k].first);
        EXPECT_EQ(g.Icone[k][4], pontos[k].second);
        EXPECT_EQ(g.Texto[6 + k][0], normas[k].first);
        EXPECT_EQ(g.Icone[6 + k][0], normas[k].second);
        EXPECT_EQ(g.Texto[6 + k][4], bandas[k].first);
        EXPECT_EQ(g.Icone[6 + k][4], bandas[k].second);
    }
    // Row 5 separates the two blocks and column 3 separates the two sides; both stay blank, and
    // only caption columns 0 and 4 carry icons.
    for (int c = 0; c < GradeEsta::Colunas; ++c) {
        EXPECT_TRUE(g.Texto[5][c].isEmpty());
        EXPECT_EQ(g.Icone[5][c], -1);
    }
    for (int l = 0; l < GradeEsta::Linhas; ++l) {
        EXPECT_TRUE(g.Texto[l][3].isEmpty());
        for (int c : {1, 2, 3, 5, 6})
            EXPECT_EQ(g.Icone[l][c], -1);
    }
}

struct CasoPercentual {
    const char* nome;
    QList<int> estados; // one machine per entry
    Celulas contagens;  // Total, OK, Alerta, Críticas, sem Alarme
    Celulas percentuais;
};

class PercentualMaquinas : public ::testing::TestWithParam<CasoPercentual> {};

TEST_P(PercentualMaquinas, TruncatedQuotientOfTheTotal) {
    const CasoPercentual& c = GetParam();
    ConstrutorModelo b;
    int i = 0;
    for (int s : c.estados)
        b.Maquina(QString("M%1").arg(i++), Codigo(s));
    const Estatistica e = CriaEstatistica(b.Pronto());
    EXPECT_EQ(coluna(e.GridEsta, 0, 1), c.contagens);
    EXPECT_EQ(coluna(e.GridEsta, 0, 2), c.percentuais);
}

// Percentages are count times 100 over total, truncated, and the total row has none: 2 of 3 gives
// 66%, 1 of 7 gives 14% and 6 of 7 gives 85%.
INSTANTIATE_TEST_SUITE_P(Casos, PercentualMaquinas,
                         ::testing::Values(CasoPercentual{"OneOfEach",
                                                          {1, 2, 3},
                                                          {"3", "1", "1", "1", "0"},
                                                          {"", "33%", "33%", "33%", "0%"}},
                                           CasoPercentual{"TwoThirdsTruncated",
                                                          {2, 2, 1},
                                                          {"3", "1", "2", "0", "0"},
                                                          {"", "33%", "66%", "0%", "0%"}},
                                           CasoPercentual{"AllWithoutLimits",
                                                          {0, 0},
                                                          {"2", "0", "0", "0", "2"},
                                                          {"", "0%", "0%", "0%", "100%"}},
                                           CasoPercentual{"OneOfSeven",
                                                          {3, 0, 0, 0, 0, 0, 0},
                                                          {"7", "0", "0", "1", "6"},
                                                          {"", "0%", "0%", "14%", "85%"}}),
                         [](const auto& info) { return std::string(info.param.nome); });

// Each group lands in its own block of the grid; bands are those of position 0.
TEST(CriaEstatistica, CountsEachLevelIntoItsOwnBlock) {
    ConstrutorModelo b;
    // Bands come only from each technique's first measurement: N1 gives 3 and N3 gives 1, for 4 in
    // all, while N1's second measurement with 5 bands is ignored.
    b.Maquina("A", Critico)
        .Ponto("P1", Critico)
        .Norma("N1", Critico,
               {Medida(Critico, {Critico, Normal, Normal}),
                Medida(Normal, {Normal, Normal, Normal, Normal, Normal})})
        .Norma("N2", Normal, {})
        .Ponto("P2", Normal)
        .Norma("N3", Alerta, {Medida(Alerta, {Alerta})});
    b.Maquina("B", SemAlarme);
    const Estatistica e = CriaEstatistica(b.Pronto());

    // The braced TTotais values are not in grid row order. Bands are {4, 1, 1, 2, 0} as totals but
    // 4, 2, 1, 1, 0 down the grid, whose rows are Total, OK, Alerta, Críticas and sem Alarme.
    EXPECT_EQ(e.TotaisMaquinas, (TTotais{2, 0, 1, 0, 1}));
    EXPECT_EQ(e.TotaisPontos, (TTotais{2, 0, 1, 1, 0}));
    EXPECT_EQ(e.TotaisNormas, (TTotais{3, 1, 1, 1, 0}));
    EXPECT_EQ(e.TotaisBandas, (TTotais{4, 1, 1, 2, 0}));

    EXPECT_EQ(coluna(e.GridEsta, 0, 5), (Celulas{"2", "1", "0", "1", "0"}));
    // Points: 1 of 2 each gives 50%. Bands below: 2 of 4 gives 50% and 1 of 4 gives 25%.
    EXPECT_EQ(coluna(e.GridEsta, 0, 6), (Celulas{"", "50%", "0%", "50%", "0%"}));
    EXPECT_EQ(coluna(e.GridEsta, 6, 1), (Celulas{"3", "1", "1", "1", "0"}));
    EXPECT_EQ(coluna(e.GridEsta, 6, 2), (Celulas{"", "33%", "33%", "33%", "0%"}));
    EXPECT_EQ(coluna(e.GridEsta, 6, 5), (Celulas{"4", "2", "1", "1", "0"}));
    EXPECT_EQ(coluna(e.GridEsta, 6, 6), (Celulas{"", "50%", "25%", "25%", "0%"}));
}

struct CasoAnterior {
    const char* nome;
    int posicao;
    int esperado;
};

class EstadoAnteriorTest : public ::testing::TestWithParam<CasoAnterior> {};

// Two points; techniques with 4, 2 and 1 measurements (position 0 first).
TEST_P(EstadoAnteriorTest, WorstAtThePositionOverAllTechniques) {
    ConstrutorModelo b;
    b.Maquina("M", Alerta)
        .Ponto("P1", Alerta)
        .Norma("N1", Alerta, {Medida(Alerta), Medida(Normal), Medida(SemAlarme), Medida(Normal)})
        .Ponto("P2", Normal)
        .Norma("N2", Normal, {Medida(Normal), Medida(Critico)})
        .Norma("N3", Normal, {Medida(Critico)});
    const auto& c = GetParam();
    // The result is the highest code among techniques long enough to have that position. Position
    // 1 takes N1's Normal and N2's Critico, giving 3; position 2 only N1's SemAlarme, giving 0;
    // position 4 exists in none, giving -1.
    EXPECT_EQ(EstadoAnterior(b.Pronto(), 0, c.posicao), c.esperado);
}

INSTANTIATE_TEST_SUITE_P(Casos, EstadoAnteriorTest,
                         ::testing::Values(CasoAnterior{"WorstOfTwoTechniques", 1, 3},
                                           CasoAnterior{"OnlyTheLongTechnique", 2, 0},
                                           CasoAnterior{"LastListedPosition", 3, 1},
                                           CasoAnterior{"NoTechniqueThatLong", 4, -1}),
                         [](const auto& info) { return std::string(info.param.nome); });

TEST(EstadoAnterior, NoneWithoutPointsOrEarlierMeasurementsOrValidIndex) {
    ConstrutorModelo b;
    b.Maquina("SEM PONTOS", Normal);
    b.Maquina("UMA MEDIDA", Alerta).Ponto("P", Alerta).Norma("N", Alerta, {Medida(Alerta)});
    b.Maquina("CODIGO RUIM", Alerta)
        .Ponto("P", Alerta)
        .Norma("N1", Alerta, {Medida(Alerta), Medida(Critico)})
        .Norma("N2", Alerta, {Medida(Alerta), Medida(Codigo(9))});
    const Modelo& m = b.Pronto();
    // Machine 0 has no points, machine 1 has only position 0, machine 2 meets code 9 next to a
    // Critico at position 1, and indices 3 and -1 are outside the model.
    EXPECT_EQ(EstadoAnterior(m, 0, 1), -1);
    EXPECT_EQ(EstadoAnterior(m, 1, 1), -1);
    EXPECT_EQ(EstadoAnterior(m, 2, 1), -1); // a bad code ends the search
    EXPECT_EQ(EstadoAnterior(m, 3, 1), -1);
    EXPECT_EQ(EstadoAnterior(m, -1, 1), -1);
}

TEST(CriaEstatistica, MachineListsInModelOrderWithHistoryIcons) {
    ConstrutorModelo b;
    b.Maquina("C1", Critico)
        .Ponto("P", Critico)
        .Norma("N", Critico, {Medida(Critico), Medida(Normal)});
    b.Maquina("A1", Alerta).Ponto("P", Alerta).Norma("N", Alerta, {Medida(Alerta)});
    b.Maquina("S1", SemAlarme);
    b.Maquina("A0", Alerta)
        .Ponto("P", Alerta)
        .Norma("N1", Alerta, {Medida(Alerta), Medida(Normal), Medida(Critico), Medida(SemAlarme)})
        .Norma("N2", Normal, {Medida(Normal), Medida(Critico)});
    b.Maquina("OK", Normal);
    const Estatistica e = CriaEstatistica(b.Pronto());

    // Each row holds the name and four icons: the current state, then EstadoAnterior at positions
    // 1, 2 and 3, or -1 where there is none. A0 gets 3, 3 and 0 from the worst of N1 and N2 at
    // each position. The no-alarm list shows -1 everywhere, even for the current state.
    EXPECT_EQ(e.GridMaquAlarme2.Linhas, (QList<LinhaMaquina>{{"C1", {3, 1, -1, -1}}}));
    EXPECT_EQ(e.GridMaquAlarme1.Linhas,
              (QList<LinhaMaquina>{{"A1", {2, -1, -1, -1}}, {"A0", {2, 3, 3, 0}}}));
    EXPECT_EQ(e.GridMaquOk.Linhas, (QList<LinhaMaquina>{{"OK", {1, -1, -1, -1}}}));
    EXPECT_EQ(e.GridMaquSemAlarme.Linhas, (QList<LinhaMaquina>{{"S1", {-1, -1, -1, -1}}}));
    // Two machine rows plus the header.
    EXPECT_EQ(e.GridMaquAlarme1.LinhasGrade(), 3);
}

TEST(ListaMaquinas, HeadersLabelsAndColours) {
    const QStringList icones = {"Estado Atual", "Anterior", "Anterior -1", "Anterior -2"};
    // Para chooses headings, labels and colours by state; only the no-alarm list has a single
    // column and no history headings.
    const ListaMaquinas c = ListaMaquinas::Para(Critico), a = ListaMaquinas::Para(Alerta),
                        n = ListaMaquinas::Para(Normal), s = ListaMaquinas::Para(SemAlarme);
    EXPECT_EQ(c.Cabecalho, QStringList({"Máquinas em Alarme 2", ""}) + icones);
    EXPECT_EQ(a.Cabecalho, QStringList({"Máquinas em Alarme 1", ""}) + icones);
    EXPECT_EQ(n.Cabecalho, QStringList({"Máquinas OK", ""}) + icones);
    EXPECT_EQ(s.Cabecalho, QStringList{"Máquinas Sem Alarme Definido"});
    EXPECT_EQ((std::array{c.Colunas, a.Colunas, n.Colunas, s.Colunas}), (std::array{6, 6, 6, 1}));
    EXPECT_EQ(c.CorTitulo, 0xFF0000u);
    EXPECT_EQ(a.CorTitulo, 0xFFFF00u);
    // The OK list has no title colour but does have a label colour, and the no-alarm list has no
    // label colour.
    EXPECT_FALSE(n.CorTitulo.has_value());
    EXPECT_EQ((QStringList{c.Rotulo, a.Rotulo, n.Rotulo, s.Rotulo}),
              (QStringList{"Crítico", "Alerta", "Ok", "Sem Alarme"}));
    EXPECT_EQ(n.CorRotulo, 0x00FF00u);
    EXPECT_FALSE(s.CorRotulo.has_value());
}

TEST(CriaEstatistica, PointTreeEntriesInFeedingOrder) {
    ConstrutorModelo b;
    b.Maquina("GRUPO\\M1", Alerta)
        .Ponto("P0", SemAlarme)
        .Ponto("P1", Normal)
        .Ponto("P2", Alerta)
        .Ponto("P3", Critico);
    b.Maquina("", Critico).Ponto("RAIZ", Critico);
    b.Maquina("BARRA\\", SemAlarme).Ponto("X", SemAlarme);
    const Estatistica e = CriaEstatistica(b.Pronto());

    // Entries join machine, point and state with backslashes. An empty machine name leaves a
    // leading backslash, and a machine name that already ends in one is not doubled. Normal points
    // go into no tree.
    EXPECT_EQ(e.TreePontoSemAla.Entradas, (QStringList{"GRUPO\\M1\\P0\\0", "BARRA\\X\\0"}));
    EXPECT_EQ(e.TreePontoAla1.Entradas, QStringList{"GRUPO\\M1\\P2\\2"});
    EXPECT_EQ(e.TreePontoAla2.Entradas, (QStringList{"GRUPO\\M1\\P3\\3", "\\RAIZ\\3"}));
    EXPECT_EQ(e.TotaisPontos.Normal, 1); // listed nowhere, still counted
}

// A code outside 0..3 abandons the rest of its item; what was counted stays.
struct CasoGuarda {
    const char* nome;
    int maquina, ponto, norma, banda;
    TTotais maquinas, pontos, normas, bandas;
    qsizetype linhasAlerta;
    qsizetype entradasAla1;
};

class GuardaPorItem : public ::testing::TestWithParam<CasoGuarda> {};

TEST_P(GuardaPorItem, BadCodeSkipsTheRestOfItsItem) {
    const CasoGuarda& c = GetParam();
    ConstrutorModelo b;
    b.Maquina("RUIM", Codigo(c.maquina))
        .Ponto("P", Codigo(c.ponto))
        .Norma("N", Codigo(c.norma), {Medida(Alerta, {Codigo(c.banda), Alerta})});
    b.Maquina("BOA", Alerta).Ponto("P", Alerta).Norma("N", Alerta, {Medida(Alerta, {Alerta})});
    const Estatistica e = CriaEstatistica(b.Pronto());
    EXPECT_EQ(e.TotaisMaquinas, c.maquinas);
    EXPECT_EQ(e.TotaisPontos, c.pontos);
    EXPECT_EQ(e.TotaisNormas, c.normas);
    EXPECT_EQ(e.TotaisBandas, c.bandas);
    EXPECT_EQ(e.GridMaquAlarme1.Linhas.size(), c.linhasAlerta);
    EXPECT_EQ(e.TreePontoAla1.Entradas.size(), c.entradasAla1);
}

// A code of 7 is counted in its level's total but in no state, and that item's children are
// skipped. A bad machine leaves RUIM's point, technique and band out, so only BOA's remain below
// it. A bad band is the item itself, so RUIM's next Alerta band still counts: 3 bands in all, 2 of
// them Alerta.
INSTANTIATE_TEST_SUITE_P(Casos, GuardaPorItem,
                         ::testing::Values(
                             //                 name       m  p  n  b   machines        points
                             //                 techniques      bands        rows entries
                             CasoGuarda{"Machine",
                                        7,
                                        2,
                                        2,
                                        2,
                                        {2, 1, 0, 0, 0},
                                        {1, 1, 0, 0, 0},
                                        {1, 1, 0, 0, 0},
                                        {1, 1, 0, 0, 0},
                                        1,
                                        1},
                             CasoGuarda{"Point",
                                        2,
                                        7,
                                        2,
                                        2,
                                        {2, 2, 0, 0, 0},
                                        {2, 1, 0, 0, 0},
                                        {1, 1, 0, 0, 0},
                                        {1, 1, 0, 0, 0},
                                        2,
                                        1},
                             CasoGuarda{"Technique",
                                        2,
                                        2,
                                        7,
                                        2,
                                        {2, 2, 0, 0, 0},
                                        {2, 2, 0, 0, 0},
                                        {2, 1, 0, 0, 0},
                                        {1, 1, 0, 0, 0},
                                        2,
                                        2},
                             CasoGuarda{"Band",
                                        2,
                                        2,
                                        2,
                                        7,
                                        {2, 2, 0, 0, 0},
                                        {2, 2, 0, 0, 0},
                                        {2, 2, 0, 0, 0},
                                        {3, 2, 0, 0, 0},
                                        2,
                                        2}),
                         [](const auto& info) { return std::string(info.param.nome); });

TEST(CriaEstatistica, ReportsEachMachineBeforeHandlingIt) {
    ConstrutorModelo b;
    b.Maquina("A", Normal).Maquina("B", Normal).Maquina("C", Normal);
    QList<std::pair<int, int>> chamadas;
    // The callback gets the machine index from 0 and the machine count, once per machine, in model
    // order.
    CriaEstatistica(b.Pronto(), [&](int i, int total) { chamadas.append({i, total}); });
    EXPECT_EQ(chamadas, (QList<std::pair<int, int>>{{0, 3}, {1, 3}, {2, 3}}));
}

} // namespace
} // namespace qb::test
