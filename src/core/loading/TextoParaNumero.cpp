#include "loading/TextoParaNumero.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace qb::core {

bool AcimaDoAlcance(std::string_view s) {
    // The decimal order of the first significant digit plus the exponent: a long
    // mantissa can shift the value either way, whatever the exponent's sign.
    const size_t inicio = !s.empty() && s[0] == '-' ? 1 : 0;
    const size_t fimMantissa = std::min(s.find_first_of("eE"), s.size());
    const size_t fimInteiro = std::min(s.find('.'), fimMantissa);
    const size_t primeiro = s.find_first_of("123456789", inicio);
    if (primeiro >= fimMantissa) return false;
    const long long ordem = primeiro < fimInteiro ? (long long)(fimInteiro - primeiro)
                                                  : -(long long)(primeiro - fimInteiro - 1);
    long long exp = 0;
    if (fimMantissa + 1 < s.size()) {
        size_t k = fimMantissa + 1;
        const bool negativo = s[k] == '-';
        if (s[k] == '+' || s[k] == '-') ++k;
        for (; k < s.size(); ++k) exp = std::min(exp * 10 + (s[k] - '0'), 1000000000LL);
        if (negativo) exp = -exp;
    }
    return ordem + exp > 0;
}

std::optional<double> ConverteDecimal(const QString& texto, QChar sep) {
    const qsizetype n = texto.size();
    qsizetype i = 0, fim = n;
    while (i < fim && texto[i] == u' ') ++i;
    while (fim > i && texto[fim - 1] == u' ') --fim;
    if (i == fim) return std::nullopt;

    std::string s; // normalised to the C notation for from_chars
    s.reserve(size_t(fim - i));
    qsizetype k = i;
    if (texto[k] == u'+' || texto[k] == u'-') {
        if (texto[k] == u'-') s.push_back('-');
        ++k;
    }
    int digitos = 0;
    bool separador = false;
    for (; k < fim; ++k) {
        const QChar c = texto[k];
        if (c >= u'0' && c <= u'9') {
            s.push_back(char(c.unicode()));
            ++digitos;
        } else if (c == sep && !separador) {
            separador = true;
            s.push_back('.');
        } else {
            break;
        }
    }
    if (digitos == 0) return std::nullopt;
    if (k < fim) {
        if (texto[k] != u'e' && texto[k] != u'E') return std::nullopt;
        s.push_back('e');
        ++k;
        if (k < fim && (texto[k] == u'+' || texto[k] == u'-')) {
            s.push_back(char(texto[k].unicode()));
            ++k;
        }
        int exp = 0;
        for (; k < fim && texto[k] >= u'0' && texto[k] <= u'9'; ++k, ++exp)
            s.push_back(char(texto[k].unicode()));
        if (exp == 0 || k != fim) return std::nullopt;
    }
    // "5." and ".5" are numbers; from_chars takes both once a digit is present
    if (s.back() == '.') s.push_back('0');
    if (s[0] == '.' || (s[0] == '-' && s.size() > 1 && s[1] == '.'))
        s.insert(s[0] == '-' ? 1 : 0, "0");
    double d = 0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), d);
    if (r.ptr != s.data() + s.size()) return std::nullopt;
    if (r.ec == std::errc::result_out_of_range) {
        // underflow reads as zero; overflow is no number
        if (AcimaDoAlcance(s)) return std::nullopt;
        return 0.0;
    }
    if (r.ec != std::errc()) return std::nullopt;
    return d;
}

std::optional<float> TextoParaNumero(const QString& texto, QChar sep) {
    std::optional<double> d;
    if (const qsizetype v = texto.indexOf(u','); v >= 0) {
        QString t = texto;
        t[v] = sep;
        d = ConverteDecimal(t, sep);
    } else {
        d = ConverteDecimal(texto, sep);
    }
    if (!d) {
        if (const qsizetype p = texto.indexOf(u'.'); p >= 0) {
            QString t = texto;
            t[p] = sep;
            d = ConverteDecimal(t, sep);
        } else {
            d = ConverteDecimal(texto, sep);
        }
    }
    if (!d) return std::nullopt;
    const float f = static_cast<float>(*d);
    if (std::isinf(f)) return std::nullopt;
    return f;
}

} // namespace qb::core
