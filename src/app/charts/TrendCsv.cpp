/*
 * Flattens the lines into one core::Tabela, line by line and then point by point, and hands it to
 * core::TextoCsv. Every point goes in, hidden or not. Numbers and dates are turned into text
 * through TrendLayout's own formatters, so a non-finite date gives an empty cell.
 */
#include "charts/TrendCsv.h"

#include "export/Csv.h"

namespace qb::app {

QByteArray trendCsv(const QList<TrendLine>& lines, const QLocale& locale) {
    core::Tabela t;
    t.Cabecalho = {QStringLiteral("Caminho"),  QStringLiteral("Data"),
                   QStringLiteral("Valor"),    QStringLiteral("Alarme_1"),
                   QStringLiteral("Alarme_2"), QStringLiteral("Estado")};
    t.Numerica = {false, false, true, true, true};
    for (const auto& l : lines)
        for (const auto& p : l.points)
            t.Linhas.append({l.path, TrendLayout::dateTimeText(p.Data, locale),
                             TrendLayout::numberText(p.Valor, locale),
                             TrendLayout::numberText(p.Alarme_1, locale),
                             TrendLayout::numberText(p.Alarme_2, locale),
                             core::PalavraEstado(p.Estado).trimmed()});
    return core::TextoCsv(t, locale);
}

} // namespace qb::app
