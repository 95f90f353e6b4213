#pragma once

#include <QString>
#include <optional>
#include <string_view>

namespace qb::core {

// Converts a value or limit text to a 32-bit float. The first "," is tried as
// the decimal separator, then the first "." (each replaced by the locale's
// separator), so 12,5 and 12.5 both give 12.5 in any locale. A plain decimal
// number only: blanks around it, a sign, digits with one separator, an
// exponent. nullopt when neither form converts (or the value overflows a float).
std::optional<float> TextoParaNumero(const QString& texto, QChar separadorDecimal);

// For a decimal number in the C notation ("-12.5e-3") that does not fit a double:
// true when it is too large, false when it is too small (it then reads as zero).
bool AcimaDoAlcance(std::string_view numero);

// "Convert" in the locale's notation, exposed for tests.
std::optional<double> ConverteDecimal(const QString& texto, QChar separadorDecimal);

} // namespace qb::core
