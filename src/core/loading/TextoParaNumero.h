#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <string_view>

namespace qb::core {

// Converts a value or limit text to a 32-bit float. The first "," is tried as
// the decimal separator, then the first "." (each replaced by the locale's
// separator), so 12,5 and 12.5 both give 12.5 in any locale. A plain decimal
// number only: blanks around it, a sign, digits with one separator, an
// exponent. nullopt when neither form converts (or the value overflows a float).
std::optional<float> TextoParaNumero(QStringView texto, QChar separadorDecimal);

// TextoParaNumero for its plain forms, straight from the characters (char or
// char16_t), when the separator is "." or ",": blanks, a sign, digits with at
// most one "," or "." among them, blanks. Either mark is then the decimal
// separator, whatever the locale's. nullopt: not such a form (or too long to
// be sure), TextoParaNumero decides.
template <typename C> std::optional<float> NumeroSimples(const C* s, qsizetype n);

// For a decimal number in the C notation ("-12.5e-3") that does not fit a double:
// true when it is too large, false when it is too small (it then reads as zero).
bool AcimaDoAlcance(std::string_view numero);

// std::from_chars for a double, whole text or nothing: false when it does not
// take the whole text, else the value and from_chars' error code. Short numbers
// are converted by one multiplication or division of exactly represented
// values, which rounds the same and costs much less.
bool DecimalParaDouble(std::string_view numero, double& valor, std::errc& erro);

// A decimal number written with separadorDecimal as its separator (the
// locale's notation): blanks around it, a sign, digits with at most one
// separator, an exponent. nullopt for any other text or a value beyond a double.
std::optional<double> ConverteDecimal(QStringView texto, QChar separadorDecimal);

namespace detalhe {
bool DecimalCurto(std::uint64_t digitos, int casas, bool negativo, double& valor);
}

template <typename C> std::optional<float> NumeroSimples(const C* s, qsizetype n) {
    qsizetype i = 0, fim = n;
    while (i < fim && s[i] == C(' '))
        ++i;
    while (fim > i && s[fim - 1] == C(' '))
        --fim;
    bool negativo = false;
    if (i < fim && (s[i] == C('-') || s[i] == C('+'))) negativo = s[i++] == C('-');
    std::uint64_t m = 0;
    int digitos = 0, casas = -1; // casas: digits after the mark, -1 before it
    for (; i < fim; ++i) {
        const C c = s[i];
        if (c >= C('0') && c <= C('9')) {
            if (++digitos > 19) return std::nullopt;
            m = m * 10 + unsigned(c - C('0'));
            if (casas >= 0) ++casas;
        } else if ((c == C(',') || c == C('.')) && casas < 0) {
            casas = 0;
        } else {
            return std::nullopt;
        }
    }
    double d;
    if (digitos == 0 || !detalhe::DecimalCurto(m, casas < 0 ? 0 : casas, negativo, d))
        return std::nullopt;
    return float(d); // at most 19 digits: never beyond a float
}

} // namespace qb::core
