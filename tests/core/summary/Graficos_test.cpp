/*
 * Checks CriaGraficos on slice names, counts and colours. It turns a model's Estatistica into four
 * summary pies, each with a title ending in its total, a footer with the Alerta and Crítico
 * counts, and Normal, Alerta, Crítico and Sem Alarme slices. It also builds two defect pies from
 * the model's name and count lists.
 */
#include "core/summary/ConstrutorModelo.h"
#include "summary/Graficos.h"

#include <gtest/gtest.h>

namespace qb::test {
namespace {

QList<FatiaPizza> fatias(double normal, double alerta, double critico, double sem) {
    // Expected slices keep this fixed order and colour, and no share text is given.
    return {{"Normal", normal, 0x008000u},
            {"Alerta", alerta, 0xFFFF00u},
            {"Crítico", critico, 0xFF0000u},
            {"Sem Alarme ", sem, 0xFFFFFFu}};
}

TEST(CriaGraficos, SummaryPiesFromTheCounters) {
    ConstrutorModelo b;
    b.Maquina("A", Normal)
        .Ponto("P", Critico)
        .Norma("N", Alerta, {Medida(Alerta, {SemAlarme, Alerta})});
    b.Maquina("B", Normal);
    b.Maquina("C", Alerta);
    const Estatistica e = CriaEstatistica(b.Pronto());
    const Graficos g = CriaGraficos(e, b.Pronto());

    EXPECT_EQ(g.ChartMaq.TituloSerie, "Maquinas Monitoradas");
    EXPECT_EQ(g.ChartMaq.Titulo, "Maquinas Monitoradas: 3");
    EXPECT_EQ(g.ChartMaq.Rodape, "Maquinas em Alarme: Alerta = 1 / Crítico = 0");
    // Three machines: A and B are Normal, and C is Alerta.
    EXPECT_EQ(g.ChartMaq.Fatias, fatias(2, 1, 0, 0));

    EXPECT_EQ(g.ChartPonto.Titulo, "Pontos Monitorados: 1");
    EXPECT_EQ(g.ChartPonto.Rodape, "Pontos em Alarme: Alerta = 0 / Crítico = 1");
    EXPECT_EQ(g.ChartPonto.Fatias, fatias(0, 0, 1, 0));

    EXPECT_EQ(g.ChartNorma.TituloSerie, "Técnicas Monitoradas");
    EXPECT_EQ(g.ChartNorma.Titulo, "Técnicas Monitoradas: 1");
    EXPECT_EQ(g.ChartNorma.Rodape, "Técnicas em Alarme: Alerta = 1 / Crítico = 0");
    EXPECT_EQ(g.ChartNorma.Explosao, 15);

    EXPECT_EQ(g.ChartBandas.Titulo, "Bandas Monitoradas: 2");
    EXPECT_EQ(g.ChartBandas.Rodape, "Bandas em Alarme: Alerta = 1 / Crítico = 0");
    // One band per entry of the measurement's band list.
    EXPECT_EQ(g.ChartBandas.Fatias, fatias(0, 1, 0, 1));
    EXPECT_EQ(g.ChartMaq.Explosao, 10);
}

TEST(CriaGraficos, DefectPiesOneSlicePerNameInListOrder) {
    Modelo m;
    for (auto [nome, n] : {std::pair{"RMS", "3"}, {"PICO", "12"}}) {
        m.DefeitosAlerta.Add(nome);
        m.ContagemAlerta.Add(n);
    }
    m.DefeitosCritico.Add("RMS");
    m.ContagemCritico.Add("1");
    // ContagemCritico has one fewer entry than DefeitosCritico.
    m.DefeitosCritico.Add("1X"); // count missing: a zero slice rather than a crash
    const Graficos g = CriaGraficos(CriaEstatistica(m), m);

    EXPECT_EQ(g.ChartDefAla1.TituloSerie, "Defeitos em Alerta");
    EXPECT_EQ(g.ChartDefAla1.Rodape, "Defeitos em Alerta");
    EXPECT_TRUE(g.ChartDefAla1.Titulo.isEmpty());
    EXPECT_EQ(g.ChartDefAla1.Fatias,
              (QList<FatiaPizza>{{"RMS", 3, std::nullopt}, {"PICO", 12, std::nullopt}}));
    EXPECT_EQ(g.ChartDefAla2.Rodape, "Defeitos em Crítico");
    // The name without a count still gets its own slice, with a value of 0.
    EXPECT_EQ(g.ChartDefAla2.Fatias,
              (QList<FatiaPizza>{{"RMS", 1, std::nullopt}, {"1X", 0, std::nullopt}}));
}

TEST(CriaGraficos, EmptyModelGivesZeroSlicesAndTitlesEndingInZero) {
    const Modelo m;
    const Graficos g = CriaGraficos(CriaEstatistica(m), m);
    // All four summary pies behave alike on an empty model, each with a total of 0 and zero-valued
    // slices.
    for (const Pizza* p : {&g.ChartMaq, &g.ChartPonto, &g.ChartNorma, &g.ChartBandas}) {
        EXPECT_TRUE(p->Titulo.endsWith(": 0")) << p->Titulo.toStdString();
        EXPECT_EQ(p->Fatias, fatias(0, 0, 0, 0));
    }
    EXPECT_TRUE(g.ChartDefAla1.Fatias.isEmpty());
    EXPECT_EQ(g.ChartDefAla2.Rodape, "Defeitos em Crítico");
}

} // namespace
} // namespace qb::test
