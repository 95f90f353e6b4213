#include "charts/TrendCsv.h"

namespace qb::app {

namespace {

QString field(const QString& s, QChar sep) {
    if (!s.contains(sep) && !s.contains(u'"') && !s.contains(u'\n') && !s.contains(u'\r')) return s;
    QString q = s;
    q.replace(u'"', QStringLiteral("\"\""));
    return u'"' + q + u'"';
}

} // namespace

QByteArray trendCsv(const QList<TrendLine>& lines, const QLocale& locale) {
    const QChar sep = locale.decimalPoint() == QStringLiteral(",") ? u';' : u',';
    QString out;
    auto row = [&](const QStringList& fields) {
        QStringList q;
        for (const auto& f : fields)
            q << field(f, sep);
        out += q.join(sep) + QStringLiteral("\r\n");
    };
    row({QStringLiteral("Caminho"), QStringLiteral("Data"), QStringLiteral("Valor"),
         QStringLiteral("Alarme_1"), QStringLiteral("Alarme_2"), QStringLiteral("Estado")});
    for (const auto& l : lines)
        for (const auto& p : l.points)
            row({l.path, TrendLayout::dateTimeText(p.Data, locale),
                 TrendLayout::numberText(p.Valor, locale),
                 TrendLayout::numberText(p.Alarme_1, locale),
                 TrendLayout::numberText(p.Alarme_2, locale),
                 core::PalavraEstado(p.Estado).trimmed()});
    return QByteArray("\xEF\xBB\xBF") + out.toUtf8();
}

} // namespace qb::app
