#pragma once

#include "export/Tabela.h"

#include <QByteArray>
#include <QLocale>
#include <QString>

namespace qb::core {

// CSV as a spreadsheet program in the user's locale opens it with a double
// click: UTF-8 with a byte-order mark, lines ended by CR LF, fields quoted as
// RFC 4180 says (in double quotes, inner quotes doubled) when they hold the
// separator, a quote, a line break, or leading or trailing blanks.

// ";" where the locale writes decimals with a comma, "," otherwise.
QChar SeparadorCsv(const QLocale& locale);

QString CampoCsv(const QString& texto, QChar separador);

// The header line (left out when the table has none) and one line per row,
// every line with the table's full column count.
QByteArray TextoCsv(const Tabela& tabela, const QLocale& locale);

// Writes the file whole or not at all (an earlier file of that name stays when
// writing fails). Returns an empty text on success, otherwise the error in
// Portuguese naming the file.
QString GravaCsv(const QString& arquivo, const Tabela& tabela, const QLocale& locale);

// Writes bytes to a file whole or not at all; the error as GravaCsv gives it.
QString GravaArquivo(const QString& arquivo, const QByteArray& conteudo);

} // namespace qb::core
