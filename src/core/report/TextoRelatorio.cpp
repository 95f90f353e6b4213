#include "report/TextoRelatorio.h"

#include "model/DiaNumero.h"
#include "summary/GradeAtraso.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace qb::core {

namespace {

bool controle(char16_t c) {
    return c < 0x20 || c == 0x7F;
}

// Whether a backslash before c would read as the start of an escape.
bool abreEscape(char16_t c) {
    return controle(c) || c == u'\\' || c == u'n' || c == u'r' || c == u't' || c == u'x';
}

} // namespace

QString EscapaControles(const QString& texto) {
    const auto precisa = [](QChar c) { return controle(c.unicode()); };
    if (std::none_of(texto.begin(), texto.end(), precisa)) {
        // Without controls a backslash can only be ambiguous before "\", n, r, t or x.
        bool ambiguo = false;
        for (qsizetype i = 0; i + 1 < texto.size() && !ambiguo; ++i)
            ambiguo = texto[i] == u'\\' && abreEscape(texto[i + 1].unicode());
        if (!ambiguo) return texto;
    }
    QString r;
    r.reserve(texto.size() + 8);
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const char16_t c = texto[i].unicode();
        switch (c) {
        case u'\n':
            r += QLatin1String("\\n");
            break;
        case u'\r':
            r += QLatin1String("\\r");
            break;
        case u'\t':
            r += QLatin1String("\\t");
            break;
        case u'\\':
            r += i + 1 < texto.size() && abreEscape(texto[i + 1].unicode()) ? QLatin1String("\\\\")
                                                                            : QLatin1String("\\");
            break;
        default:
            if (controle(c))
                r += QStringLiteral("\\x%1").arg(int(c), 2, 16, QLatin1Char('0'));
            else
                r += QChar(c);
        }
    }
    return r;
}

QString TextoTotais(const Estatistica& e) {
    // Where each group sits in the grid: first row, count column.
    struct Grupo {
        const char16_t* nome;
        int linha, coluna;
    };
    constexpr Grupo grupos[] = {
        {u"Máquinas", 0, 1}, {u"Pontos", 0, 5}, {u"Técnicas", 6, 1}, {u"Bandas", 6, 5}};
    // Rows below the total, in the order printed: Críticas, Alerta, OK, sem Alarme.
    constexpr std::pair<int, const char16_t*> estados[] = {
        {3, u"Crítico"}, {2, u"Alerta"}, {1, u"Normal"}, {4, u"Sem Alarme"}};
    const auto& t = e.GridEsta.Texto;
    QString s;
    for (const Grupo& g : grupos) {
        s += QStringLiteral("  %1: Total %2").arg(QString::fromUtf16(g.nome), t[g.linha][g.coluna]);
        for (const auto& [linha, palavra] : estados) {
            const QString& pct = t[g.linha + linha][g.coluna + 1];
            s += QStringLiteral("   %1 %2")
                     .arg(QString::fromUtf16(palavra), t[g.linha + linha][g.coluna]);
            if (!pct.isEmpty()) s += QStringLiteral(" (%1)").arg(pct);
        }
        s += u'\n';
    }
    return s;
}

QString TextoAtraso(const ListaTexto& listaAtraso, const QLocale& locale) {
    QString s;
    for (const LinhaAtraso& l : MontaGradeAtraso(listaAtraso, locale).Linhas)
        s += QStringLiteral("  %1 — %2 %3\n")
                 .arg(l.Maquina.isEmpty() ? QStringLiteral("(raiz)") : EscapaControles(l.Maquina),
                      l.Dias, l.Dias == u"1" ? QStringLiteral("dia") : QStringLiteral("dias"));
    return s;
}

std::optional<double> DiaDoArgumento(const QString& texto) {
    static const QRegularExpression iso(
        QStringLiteral(R"(^(\d{4})-(\d{2})-(\d{2})(?:T(\d{2}):(\d{2})(?::(\d{2}))?)?$)"));
    const QRegularExpressionMatch m = iso.match(texto);
    if (m.hasMatch()) {
        const QDate data(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
        const QTime hora = m.capturedLength(4) == 0
                               ? QTime(0, 0)
                               : QTime(m.captured(4).toInt(), m.captured(5).toInt(),
                                       m.capturedLength(6) ? m.captured(6).toInt() : 0);
        if (!data.isValid() || !hora.isValid()) return std::nullopt;
        // The wall-clock reading as written: held as UTC, which no clock change
        // moves (a local time inside a clock change gap would be shifted).
        return DiaDeDataHora(QDateTime(data, hora, Qt::UTC));
    }
    bool ok = false;
    const double d = texto.toDouble(&ok);
    if (!ok || !std::isfinite(d)) return std::nullopt;
    return d;
}

} // namespace qb::core
