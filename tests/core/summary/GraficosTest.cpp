/*
 * Checks CriaGraficos. It builds four summary pies (machines, points, techniques, bands) from an
 * Estatistica, each with a series title, a title ending in the total, a footer giving the Alerta
 * and Crítico counts, and fixed Normal, Alerta, Crítico and Sem Alarme slices. Slice share texts
 * must equal the percentage cells of the statistics grid, which truncate rather than round. It
 * also builds two defect pies with one slice per name, in the order of the model's name lists.
 */
#include "summary/Graficos.h"
#include "core/summary/ConstrutorModelo.h"

#include <gtest/gtest.h>

namespace qb::test {
namespace {

// Slices of a summary pie; the shares in the same order ("" when the total is 0).
QList<FatiaPizza> fatias(double normal, double alerta, double critico, double sem,
                         const QStringList& partes = {"", "", "", ""}) {
    // Fixed slice order and colours; the partes argument supplies each slice's share text.
    return {{"Normal", normal, 0x008000u, partes[0]},
            {"Alerta", alerta, 0xFFFF00u, partes[1]},
            {"Crítico", critico, 0xFF0000u, partes[2]},
            {"Sem Alarme ", sem, 0xFFFFFFu, partes[3]}};
}

TEST(CriaGraficos, SummaryPiesFromTheCounters) {
    ConstrutorModelo b;
    // The technique is Alerta, the point is Crítico, and the measurement's bands are one SemAlarme
    // and one Alerta, so the four pies count differently.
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
    // 2 of 3 is 66.7% and 1 of 3 is 33.3%, shown truncated as "66%" and "33%".
    EXPECT_EQ(g.ChartMaq.Fatias, fatias(2, 1, 0, 0, {"66%", "33%", "0%", "0%"}));

    EXPECT_EQ(g.ChartPonto.Titulo, "Pontos Monitorados: 1");
    EXPECT_EQ(g.ChartPonto.Rodape, "Pontos em Alarme: Alerta = 0 / Crítico = 1");
    EXPECT_EQ(g.ChartPonto.Fatias, fatias(0, 0, 1, 0, {"0%", "0%", "100%", "0%"}));

    EXPECT_EQ(g.ChartNorma.TituloSerie, "Técnicas Monitoradas");
    EXPECT_EQ(g.ChartNorma.Titulo, "Técnicas Monitoradas: 1");
    EXPECT_EQ(g.ChartNorma.Rodape, "Técnicas em Alarme: Alerta = 1 / Crítico = 0");
    EXPECT_EQ(g.ChartNorma.Explosao, 15);

    EXPECT_EQ(g.ChartBandas.Titulo, "Bandas Monitoradas: 2");
    EXPECT_EQ(g.ChartBandas.Rodape, "Bandas em Alarme: Alerta = 1 / Crítico = 0");
    // The bands come from the measurement's band list, one SemAlarme and one Alerta, so each slice
    // holds 50%.
    EXPECT_EQ(g.ChartBandas.Fatias, fatias(0, 1, 0, 1, {"0%", "50%", "0%", "50%"}));
    EXPECT_EQ(g.ChartMaq.Explosao, 10);
}

TEST(CriaGraficos, SharesAreTheStatisticsGridsTruncatedFigures) {
    // Counts where rounding would give another figure than the grid's.
    struct Caso {
        TTotais t;          // Total, Alerta, Critico, Normal, SemAlarme
        QStringList partes; // Normal, Alerta, Crítico, Sem Alarme
    };
    const Caso casos[] = {
        {{13, 2, 0, 1, 10}, {"7%", "15%", "0%", "76%"}},   // 7.7, 15.4, 76.9
        {{3, 2, 0, 1, 0}, {"33%", "66%", "0%", "0%"}},     // 66.7
        {{200, 1, 0, 199, 0}, {"99%", "0%", "0%", "0%"}},  // 99.5, 0.5
        {{1000, 995, 4, 1, 0}, {"0%", "99%", "0%", "0%"}}, // 99.5, 0.4, 0.1
        {{8, 1, 1, 3, 3}, {"37%", "12%", "12%", "37%"}},   // halves: 37.5, 12.5
    };
    for (const Caso& c : casos) {
        Estatistica e;
        // Giving all four counters the same totals means every pie must show the same shares.
        e.TotaisMaquinas = e.TotaisPontos = e.TotaisNormas = e.TotaisBandas = c.t;
        e.GridEsta = MontaGradeEsta(c.t, c.t, c.t, c.t);
        const Graficos g = CriaGraficos(e, Modelo());
        for (const Pizza* p : {&g.ChartMaq, &g.ChartPonto, &g.ChartNorma, &g.ChartBandas}) {
            QStringList partes;
            for (const FatiaPizza& f : p->Fatias)
                partes << f.Percentual;
            EXPECT_EQ(partes, c.partes) << c.t.Total;
        }
        // the same texts as the grid's percentage cells (rows OK, Alerta, Críticas, sem Alarme)
        const QStringList grade = {e.GridEsta.Texto[1][2], e.GridEsta.Texto[2][2],
                                   e.GridEsta.Texto[3][2], e.GridEsta.Texto[4][2]};
        EXPECT_EQ(grade, c.partes) << c.t.Total;
    }
}

TEST(CriaGraficos, DefectPiesOneSlicePerNameInListOrder) {
    Modelo m;
    for (auto [nome, n] : {std::pair{"RMS", "3"}, {"PICO", "12"}}) {
        m.DefeitosAlerta.Add(nome);
        m.ContagemAlerta.Add(n);
    }
    m.DefeitosCritico.Add("RMS");
    m.ContagemCritico.Add("1");
    m.DefeitosCritico.Add("1X"); // count missing: a zero slice rather than a crash
    const Graficos g = CriaGraficos(CriaEstatistica(m), m);

    EXPECT_EQ(g.ChartDefAla1.TituloSerie, "Defeitos em Alerta");
    EXPECT_EQ(g.ChartDefAla1.Rodape, "Defeitos em Alerta");
    EXPECT_TRUE(g.ChartDefAla1.Titulo.isEmpty());
    EXPECT_EQ(g.ChartDefAla1.Fatias,
              (QList<FatiaPizza>{{"RMS", 3, std::nullopt}, {"PICO", 12, std::nullopt}}));
    EXPECT_EQ(g.ChartDefAla2.Rodape, "Defeitos em Crítico");
    EXPECT_EQ(g.ChartDefAla2.Fatias,
              (QList<FatiaPizza>{{"RMS", 1, std::nullopt}, {"1X", 0, std::nullopt}}));
}

// With all totals at zero, the share texts are "" rather than a division result.
TEST(CriaGraficos, EmptyModelGivesZeroSlicesAndTitlesEndingInZero) {
    const Modelo m;
    const Graficos g = CriaGraficos(CriaEstatistica(m), m);
    for (const Pizza* p : {&g.ChartMaq, &g.ChartPonto, &g.ChartNorma, &g.ChartBandas}) {
        EXPECT_TRUE(p->Titulo.endsWith(": 0")) << p->Titulo.toStdString();
        EXPECT_EQ(p->Fatias, fatias(0, 0, 0, 0));
    }
    // Without defect names the pie has no slices, yet its footer text is still set.
    EXPECT_TRUE(g.ChartDefAla1.Fatias.isEmpty());
    EXPECT_EQ(g.ChartDefAla2.Rodape, "Defeitos em Crítico");
}

} // namespace
} // namespace qb::test
