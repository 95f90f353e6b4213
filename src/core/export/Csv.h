#pragma once

#include "export/Gravacao.h"
#include "export/Tabela.h"

#include <QByteArray>
#include <QLocale>
#include <QString>

namespace qb::core {

// CSV as a spreadsheet program in the user's locale opens it with a double
// click: UTF-8 with a byte-order mark, lines ended by CR LF, fields quoted as
// RFC 4180 says (in double quotes, inner quotes doubled) when they hold the
// separator, a quote, a line break, or leading or trailing blanks.
//
// A text cell that begins with "=", "+", "-", "@", a tab or a carriage return
// would run as a formula (a machine folder named =HYPERLINK(...)): it is
// written after a single quote, which spreadsheets take as "this is text".
// A number (a cell of a column the table marks numeric) keeps its sign.

// ";" where the locale writes decimals with a comma, "," otherwise.
QChar SeparadorCsv(const QLocale& locale);

// One cell as written: protected when text, then quoted when needed.
QString CampoCsv(const QString& texto, QChar separador, bool numero = false);

// The header line (left out when the table has none) and one line per row,
// every line with the table's full column count.
QByteArray TextoCsv(const Tabela& tabela, const QLocale& locale);

// TextoCsv through GravaArquivo: whole or not at all, the error in Portuguese.
QString GravaCsv(const QString& arquivo, const Tabela& tabela, const QLocale& locale);

} // namespace qb::core
