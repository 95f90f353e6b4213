#pragma once

#include <QStringView>
#include <optional>

namespace qb::core {

// The platform's text-to-integer conversion, as the tree builder applies it to
// the state part of a path entry. Accepted: leading blanks (U+0020 only), one
// optional "+" or "-", then either decimal digits or a hexadecimal number with
// the prefix "$", "x", "X", "0x" or "0X". Nothing may follow the digits (a
// trailing blank fails). Decimal values must fit a signed 32-bit integer;
// hexadecimal ones may use all 32 bits and wrap ("$FFFFFFFF" is -1).
// nullopt when the text does not convert (empty, sign or prefix alone, other
// characters, overflow).
std::optional<int> TextoParaInteiro(QStringView texto);

} // namespace qb::core
