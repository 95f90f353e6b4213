/*
 * Turns a Tabela into CSV bytes. SeparadorCsv picks the separator from the locale, and CampoCsv
 * guards and quotes each cell. TextoCsv joins the cells and lines, and GravaCsv hands the bytes to
 * GravaArquivo.
 */
#include "export/Csv.h"

namespace qb::core {

QChar SeparadorCsv(const QLocale& locale) {
    // Example: a locale that writes 3,5 gets ';', so a cell "3,5" needs no quotes. Every other
    // locale gets ','.
    return locale.decimalPoint() == QLatin1String(",") ? u';' : u',';
}

namespace {

// What a spreadsheet reads as the start of a formula.
bool comecaFormula(const QString& t) {
    if (t.isEmpty()) return false;
    switch (t.front().unicode()) {
    case u'=':
    case u'+':
    case u'-':
    case u'@':
    case u'\t':
    case u'\r':
        return true;
    default:
        return false;
    }
}

// A number's own sign: "-" or "+" and a digit ("-3,5"), nothing else.
bool sinalDeNumero(const QString& t) {
    return t.size() > 1 && (t[0] == u'-' || t[0] == u'+') && t[1].isDigit();
}

} // namespace

QString CampoCsv(const QString& celula, QChar separador, bool numero) {
    // A cell of a numeric column keeps a real sign: "-3,5" stays as it is. A text cell "-x"
    // becomes "'-x". A numeric "-" with no digit after it also gets the quote.
    const QString texto =
        comecaFormula(celula) && !(numero && sinalDeNumero(celula)) ? u'\'' + celula : celula;
    // The check runs on the guarded text. Example: with ';' as separator, a"b is written as
    // "a""b". A cell " x" is quoted because of its leading blank.
    const bool aspas = texto.contains(separador) || texto.contains(u'"') || texto.contains(u'\n') ||
                       texto.contains(u'\r') ||
                       (!texto.isEmpty() && (texto.front().isSpace() || texto.back().isSpace()));
    if (!aspas) return texto;
    QString r = texto;
    r.replace(QLatin1String("\""), QLatin1String("\"\""));
    return u'"' + r + u'"';
}

QByteArray TextoCsv(const Tabela& tabela, const QLocale& locale) {
    const QChar sep = SeparadorCsv(locale);
    const int colunas = tabela.Colunas();
    QString texto;
    // Each line runs to the full column count. l.value(c) gives an empty cell past the end of a
    // short row, and numerica.value(c) gives false past the end of the flag list, so those cells
    // are handled as text.
    const auto linha = [&](const QStringList& l, const QList<bool>& numerica) {
        for (int c = 0; c < colunas; ++c) {
            if (c > 0) texto += sep;
            texto += CampoCsv(l.value(c), sep, numerica.value(c));
        }
        texto += QLatin1String("\r\n");
    };
    // The header goes in with no flags, so every header cell is guarded as text, even over a
    // numeric column.
    if (!tabela.Cabecalho.isEmpty()) linha(tabela.Cabecalho, {}); // header texts are text
    for (const QStringList& l : tabela.Linhas)
        linha(l, tabela.Numerica);
    // The three prefix bytes come once, before the whole UTF-8 text.
    return QByteArrayLiteral("\xEF\xBB\xBF") + texto.toUtf8();
}

QString GravaCsv(const QString& arquivo, const Tabela& tabela, const QLocale& locale) {
    return GravaArquivo(arquivo, TextoCsv(tabela, locale));
}

} // namespace qb::core
