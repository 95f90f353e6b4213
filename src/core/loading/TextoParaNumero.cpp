/*
 * Reads decimal numbers written with a given separator into double or float. converte trims spaces
 * and rewrites the text in C notation in a stack buffer, then DecimalParaDouble reads it:
 * decimalExato takes the values that one IEEE operation gives correctly rounded, and
 * std::from_chars takes the rest. Out-of-range results are sorted by AcimaDoAlcance, so underflow
 * gives zero and overflow gives no number. TextoParaNumero lets ',' or '.' stand for the separator
 * and narrows the result to float.
 */
#include "loading/TextoParaNumero.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace qb::core {

// Tells from the C-notation text alone whether an out-of-range result lies above 1, and so is an
// overflow; ordem is the power of ten just above the mantissa. "12.5" gives primeiro 0, fimInteiro
// 2 and ordem 2, while "0.001" gives primeiro 4, fimInteiro 1 and ordem -2, and with "e-400" the
// sum is -402, an underflow.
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
        for (; k < s.size(); ++k)
            exp = std::min(exp * 10 + (s[k] - '0'), 1000000000LL);
        if (negativo) exp = -exp;
    }
    return ordem + exp > 0;
}

namespace {

// "Convert" with the character at index trocado read as the separator (-1: none),
// which spares copying the text to replace it.
std::optional<double> converte(QStringView texto, QChar sep, qsizetype trocado) {
    auto em = [&](qsizetype k) { return k == trocado ? sep : texto[k]; };
    const qsizetype n = texto.size();
    qsizetype i = 0, fim = n;
    // Only spaces are trimmed, so text with a tab or any other blank around it is no number.
    while (i < fim && em(i) == u' ')
        ++i;
    while (fim > i && em(fim - 1) == u' ')
        --fim;
    if (i == fim) return std::nullopt;

    // Normalised to the C notation for from_chars; short texts need no heap.
    char local[64];
    std::string grande;
    char* saida = local;
    // The +2 leaves room for the '0' put before a leading separator or after a trailing one; every
    // other character writes at most one byte.
    if (fim - i + 2 > qsizetype(sizeof local)) {
        grande.resize(size_t(fim - i + 2));
        saida = grande.data();
    }
    size_t tam = 0;
    auto poe = [&](char c) { saida[tam++] = c; };
    qsizetype k = i;
    if (em(k) == u'+' || em(k) == u'-') {
        if (em(k) == u'-') poe('-');
        ++k;
    }
    int digitos = 0;
    bool separador = false;
    // Only the first separator counts. A second one ends the mantissa, and what follows must then
    // be an exponent, so "1,2,3" is no number.
    for (; k < fim; ++k) {
        const QChar c = em(k);
        if (c >= u'0' && c <= u'9') {
            poe(char(c.unicode()));
            ++digitos;
        } else if (c == sep && !separador) {
            separador = true;
            if (digitos == 0) poe('0'); // ".5" is a number; from_chars wants "0.5"
            poe('.');
        } else {
            break;
        }
    }
    if (digitos == 0) return std::nullopt;
    if (k < fim) {
        if (em(k) != u'e' && em(k) != u'E') return std::nullopt;
        poe('e');
        ++k;
        if (k < fim && (em(k) == u'+' || em(k) == u'-')) {
            poe(char(em(k).unicode()));
            ++k;
        }
        int exp = 0;
        for (; k < fim && em(k) >= u'0' && em(k) <= u'9'; ++k, ++exp)
            poe(char(em(k).unicode()));
        // An 'e' without digits, or anything after those digits, fails: "1e" and "1e5x" are no
        // numbers.
        if (exp == 0 || k != fim) return std::nullopt;
    }
    // "5." is a number too
    if (saida[tam - 1] == '.') poe('0');
    const std::string_view s(saida, tam);
    double d = 0;
    std::errc erro;
    if (!DecimalParaDouble(s, d, erro)) return std::nullopt;
    if (erro == std::errc::result_out_of_range) {
        // underflow reads as zero; overflow is no number
        if (AcimaDoAlcance(s)) return std::nullopt;
        return 0.0;
    }
    if (erro != std::errc()) return std::nullopt;
    return d;
}

} // namespace

namespace {

// The value when one IEEE operation gives it correctly rounded: at most 2^53 in
// the digits and a power of ten up to 10^22 (both exact in a double).
bool decimalExato(std::string_view s, double& out) {
    static constexpr double kPotencias[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                            1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                            1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    const char* p = s.data();
    const char* fim = p + s.size();
    auto digito = [&] { return p < fim && *p >= '0' && *p <= '9'; };
    const bool negativo = p < fim && *p == '-'; // no '+': from_chars takes none
    if (negativo) ++p;
    std::uint64_t m = 0;
    int digitos = 0, exp10 = 0;
    bool algum = false;
    for (; digito(); ++p) {
        algum = true;
        // Leading zeros are skipped without being counted, so "0.000123" gives m 123 and exp10 -6.
        // Past 19 significant digits m could overflow, so from_chars takes over.
        if (m == 0 && *p == '0') continue;
        if (++digitos > 19) return false;
        m = m * 10 + unsigned(*p - '0');
    }
    if (p < fim && *p == '.') {
        for (++p; digito(); ++p) {
            algum = true;
            --exp10;
            if (m == 0 && *p == '0') continue;
            if (++digitos > 19) return false;
            m = m * 10 + unsigned(*p - '0');
        }
    }
    if (!algum) return false;
    if (p < fim && (*p == 'e' || *p == 'E')) {
        ++p;
        const bool menos = p < fim && *p == '-';
        if (p < fim && (*p == '+' || *p == '-')) ++p;
        if (!digito()) return false;
        int x = 0;
        for (; digito(); ++p)
            if (x < 100000) x = x * 10 + (*p - '0');
        exp10 += menos ? -x : x;
    }
    if (p != fim) return false;
    // Zero keeps its sign whatever the exponent, so "-0e999" gives -0.0.
    if (m == 0) {
        out = negativo ? -0.0 : 0.0;
        return true;
    }
    // Both m and 10^|exp10| are exact here, so the single multiply or divide rounds once; "1.25"
    // is computed as 125 / 100.
    if (m > (std::uint64_t(1) << 53) || exp10 < -22 || exp10 > 22) return false;
    const double r = exp10 < 0 ? double(m) / kPotencias[-exp10] : double(m) * kPotencias[exp10];
    out = negativo ? -r : r;
    return true;
}

} // namespace

// The same single rounding for digits already gathered as an integer: the result is m / 10^casas,
// refused past 2^53 or 22 places. For example m 75 with casas 2 and negativo gives -0.75.
bool detalhe::DecimalCurto(std::uint64_t m, int casas, bool negativo, double& valor) {
    static constexpr double kPotencias[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                            1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                            1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    if (m > (std::uint64_t(1) << 53) || casas > 22) return false;
    const double r = double(m) / kPotencias[casas];
    valor = negativo ? -r : r;
    return true;
}

// True only when the whole text was read; erro then tells a good value from an out-of-range one,
// which converte sorts out.
bool DecimalParaDouble(std::string_view s, double& d, std::errc& erro) {
    if (decimalExato(s, d)) {
        erro = std::errc();
        return true;
    }
    const auto r = std::from_chars(s.data(), s.data() + s.size(), d);
    erro = r.ec;
    return r.ptr == s.data() + s.size();
}

std::optional<double> ConverteDecimal(QStringView texto, QChar sep) {
    return converte(texto, sep, -1);
}

// Either ',' or '.' may stand for sep. With sep ',' and "3.5", the first pass finds no ',' and
// fails at the '.', and the second pass reads that '.' as ',' and gives 3.5.
std::optional<float> TextoParaNumero(QStringView texto, QChar sep) {
    // The first "," as the separator, else the first "." of the text itself.
    auto primeiro = [&](char16_t c) {
        for (qsizetype k = 0; k < texto.size(); ++k)
            if (texto[k] == c) return k;
        return qsizetype(-1);
    };
    std::optional<double> d = converte(texto, sep, primeiro(u','));
    if (!d) d = converte(texto, sep, primeiro(u'.'));
    if (!d) return std::nullopt;
    const float f = static_cast<float>(*d);
    // A value beyond float's range is refused, as an overflow is in converte.
    if (std::isinf(f)) return std::nullopt;
    return f;
}

} // namespace qb::core
