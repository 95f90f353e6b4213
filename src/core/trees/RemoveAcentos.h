#pragma once

#include <QString>
#include <QStringView>

namespace qb::core {

// Folds a text in place for the tree searches: the Portuguese accented letters
// (à â ã á ê é í ô õ ó û ú ü ç and their capitals) become their plain letters,
// then ASCII a..z become capitals. Every other character keeps its value and
// case, so "ñ", "è" or "ä" are not folded and "piña" folds to "PIñA".
void RemoveAcentos(QString& texto);

// The folded form as a new value; shares the argument's data when folding
// changes nothing, which is the common case for upper-case names.
QString TextoDobrado(const QString& texto);

// Writes the folded form of `texto` into `destino`, reusing its storage.
void TextoDobrado(QStringView texto, QString& destino);

} // namespace qb::core
