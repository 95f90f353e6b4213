#include "summary/LeitorDataMedida.h"

#include "loading/TextoParaNumero.h"
#include "model/DiaNumero.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QStringList>

namespace qb::core {

namespace {

// Lets one-digit fields through: "3/5/2024 7:05" in a dd/MM/yyyy HH:mm locale.
// Month and weekday names (MMM, ddd) stay as they are.
QString semZeros(QString f) {
    static const QRegularExpression duplo(QStringLiteral("(?<![dMHhms])([dMHhms])\\1(?![dMHhms])"));
    return f.replace(duplo, QStringLiteral("\\1"));
}

// Long time formats end in a time-zone field that dates in files never carry.
QString semFuso(QString f) {
    static const QRegularExpression fuso(QStringLiteral("\\s*\\bt+\\b"));
    return f.remove(fuso).trimmed();
}

} // namespace

LeitorDataMedida::LeitorDataMedida(const QLocale& locale, double agora) : m_locale(locale) {
    const QString d = locale.decimalPoint();
    m_separador = d.isEmpty() ? QChar(u'.') : d.front();

    const QDateTime ref = DataHoraDeDia(agora);
    m_pivo = (ref.isValid() ? ref.date().year() : QDate::currentDate().year()) - 50;

    const QString data = semZeros(locale.dateFormat(QLocale::ShortFormat));
    QList<Formato> datas;
    const QString y4 = QStringLiteral("yyyy"), y2 = QStringLiteral("yy");
    if (data.contains(y4))
        datas = {{data, false}, {QString(data).replace(y4, y2), true}};
    else if (data.contains(y2))
        datas = {{data, true}, {QString(data).replace(y2, y4), false}};
    else
        datas = {{data, false}};

    QStringList horas;
    for (const QString& h : {semZeros(semFuso(locale.timeFormat(QLocale::LongFormat))),
                             semZeros(semFuso(locale.timeFormat(QLocale::ShortFormat)))}) {
        if (!h.isEmpty() && !horas.contains(h)) horas.append(h);
    }
    // Milliseconds follow the seconds behind the decimal separator the text went through.
    for (const QString& h : QStringList(horas)) {
        const qsizetype s = h.lastIndexOf(u's');
        if (s >= 0) horas.prepend(QString(h).insert(s + 1, m_separador + QStringLiteral("z")));
    }

    for (const Formato& f : datas) {
        for (const QString& h : horas)
            m_formatos.append({f.texto + u' ' + h, f.anoCurto});
        m_formatos.append(f);
    }
}

QString LeitorDataMedida::TrocaSeparadores(const QString& data) const {
    QString t = data;
    t.replace(u'.', m_separador);
    t.replace(u',', m_separador);
    return t;
}

std::optional<double> LeitorDataMedida::Le(QStringView data) const {
    // Most dates are plain numbers: their separators are swapped on the
    // stack, without a new text for each.
    constexpr qsizetype kCurto = 48;
    if (data.size() <= kCurto) {
        char16_t trocado[kCurto];
        for (qsizetype i = 0; i < data.size(); ++i) {
            const char16_t c = data[i].unicode();
            trocado[i] = c == u'.' || c == u',' ? m_separador.unicode() : c;
        }
        if (auto d = ConverteDecimal(QStringView(trocado, data.size()), m_separador)) return d;
    }
    return LeTexto(TrocaSeparadores(data.toString()));
}

std::optional<double> LeitorDataMedida::LeTexto(const QString& texto) const {
    if (auto d = ConverteDecimal(texto, m_separador)) return d;
    const QString t = texto.trimmed();
    if (t.isEmpty()) return std::nullopt;
    for (const Formato& f : m_formatos) {
        QDateTime dt = m_locale.toDateTime(t, f.texto);
        if (!dt.isValid()) continue;
        if (f.anoCurto) {
            // Parsed as 19yy; move it to the century that puts it in the window.
            int ano = (m_pivo / 100) * 100 + (dt.date().year() - 1900);
            if (ano < m_pivo) ano += 100;
            const QDate d(ano, dt.date().month(), dt.date().day());
            if (!d.isValid()) continue;
            dt = QDateTime(d, dt.time());
        }
        return DiaDeDataHora(dt);
    }
    return std::nullopt;
}

} // namespace qb::core
