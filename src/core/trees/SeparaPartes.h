#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVarLengthArray>
#include <vector>

namespace qb::core {

// The parts of one path entry. Most parts are views into the entry itself; a
// part whose characters differ from the entry's (quoted, or holding "ÿ") keeps
// its own text here. Valid while the entry lives and until the next split.
struct PartesCaminho {
    QVarLengthArray<QStringView, 16> partes;
    std::vector<QString> textosProprios;

    void Clear() {
        partes.clear();
        textosProprios.clear();
    }
};

// Splits a path entry into its parts the way the tree builder always has: the
// platform's delimited-text reading with "\" as delimiter and '"' as quote,
// applied after every blank was swapped for "ÿ" (and swapped back in the parts),
// so that blanks never split while the other rules stay:
// - control characters (U+0001..U+001F) end a part and are dropped; a run of
//   them, or one next to a backslash, counts as one separator, and leading and
//   trailing ones vanish;
// - a part that begins with '"' is quoted text: the quotes are removed, '""'
//   inside stands for one '"', backslashes inside do not split; without a
//   closing quote the part runs to the end of the entry. Anything right after
//   the closing quote starts a new part;
// - a trailing backslash adds an empty last part, "\\" gives an empty part and
//   a leading "\" an empty first part;
// - a NUL ends the entry; an empty entry gives no parts;
// - every "ÿ" of the entry comes out as a blank.
void SeparaPartes(QStringView entrada, PartesCaminho& saida);

QStringList SeparaPartes(const QString& entrada);

} // namespace qb::core
