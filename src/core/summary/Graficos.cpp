/*
 * Builds the six pie charts. Four summary pies come from the statistics counters; each has slices
 * in Normal, Alerta, Critico, SemAlarme order, with state colours and the same truncated
 * percentages as the grid. Two defect pies pair defect names and counts by index, with no colour
 * and no percentage. The second overload reads the four lists from the model.
 */
#include "summary/Graficos.h"

#include "summary/GradeEsta.h"

namespace qb::core {

namespace {

// nome is the plural noun as the chart texts spell it ("Maquinas" without accent).
Pizza pizzaResumo(const TTotais& t, const QString& nome, const QString& monitorados, int explosao) {
    Pizza p;
    // For machines this gives "Maquinas Monitoradas" as the series title and "Maquinas
    // Monitoradas: 12" as the title when Total is 12.
    p.TituloSerie = nome + u' ' + monitorados;
    p.Titulo = p.TituloSerie + QStringLiteral(": ") + QString::number(t.Total);
    // The footer names only the two alarm counts, for example "Pontos em Alarme: Alerta = 3 /
    // Crítico = 1".
    p.Rodape = nome + QStringLiteral(" em Alarme: Alerta = ") + QString::number(t.Alerta) +
               QStringLiteral(" / Crítico = ") + QString::number(t.Critico);
    p.Explosao = explosao;
    for (EstadoAlarme e : {Normal, Alerta, Critico, SemAlarme}) {
        // Picks the counter that matches the slice's state.
        const int v = e == Normal    ? t.Normal
                      : e == Alerta  ? t.Alerta
                      : e == Critico ? t.Critico
                                     : t.SemAlarme;
        // The grid's own figure, so the two never disagree on a share.
        p.Fatias.append(FatiaPizza{PalavraEstado(e), double(v), CorEstado(e),
                                   t.Total >= 1 ? Percentual(v, t.Total) : QString()});
    }
    return p;
}

Pizza pizzaDefeitos(const QString& titulo, const ListaTexto& nomes, const ListaTexto& contagens) {
    Pizza p;
    p.TituloSerie = titulo;
    p.Rodape = titulo;
    for (int i = 0; i < nomes.Count(); ++i) {
        // Counts are paired with names by index: extra counts are ignored, a missing count gives
        // 0, and " 7 " is trimmed to 7, while text that is not a number reads as 0.
        const int v = i < contagens.Count() ? contagens[i].trimmed().toInt() : 0;
        p.Fatias.append(FatiaPizza{nomes[i], double(v), std::nullopt});
    }
    return p;
}

} // namespace

Graficos CriaGraficos(const Estatistica& e, const ListaTexto& defeitosAlerta,
                      const ListaTexto& contagemAlerta, const ListaTexto& defeitosCritico,
                      const ListaTexto& contagemCritico) {
    const QString monitoradas = QStringLiteral("Monitoradas");
    const QString monitorados = QStringLiteral("Monitorados");
    Graficos g;
    g.ChartMaq = pizzaResumo(e.TotaisMaquinas, QStringLiteral("Maquinas"), monitoradas, 10);
    g.ChartPonto = pizzaResumo(e.TotaisPontos, QStringLiteral("Pontos"), monitorados, 10);
    // The techniques pie pushes its biggest slice farther out (15) than the other summary pies
    // (10).
    g.ChartNorma = pizzaResumo(e.TotaisNormas, QStringLiteral("Técnicas"), monitoradas, 15);
    g.ChartBandas = pizzaResumo(e.TotaisBandas, QStringLiteral("Bandas"), monitoradas, 10);
    g.ChartDefAla1 =
        pizzaDefeitos(QStringLiteral("Defeitos em Alerta"), defeitosAlerta, contagemAlerta);
    g.ChartDefAla2 =
        pizzaDefeitos(QStringLiteral("Defeitos em Crítico"), defeitosCritico, contagemCritico);
    return g;
}

Graficos CriaGraficos(const Estatistica& e, const Modelo& m) {
    return CriaGraficos(e, m.DefeitosAlerta, m.ContagemAlerta, m.DefeitosCritico,
                        m.ContagemCritico);
}

} // namespace qb::core
