/*
 * Parses a signed 32-bit integer over a UTF-16 view, whose accessor reads past the end as NUL so
 * look-aheads need no bounds checks. A hexadecimal prefix picks the base; both branches build an
 * unsigned 32-bit value, refuse overflow and need the digits to reach the end.
 */
#include "trees/TextoParaInteiro.h"

#include <cstdint>

namespace qb::core {

namespace {

int valorHex(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    return -1;
}

} // namespace

std::optional<int> TextoParaInteiro(QStringView texto) {
    const qsizetype n = texto.size();
    auto em = [&](qsizetype i) -> char16_t { return i < n ? texto[i].unicode() : u'\0'; };

    qsizetype i = 0;
    while (em(i) == u' ')
        ++i;
    bool negativo = false;
    if (em(i) == u'-') {
        negativo = true;
        ++i;
    } else if (em(i) == u'+') {
        ++i;
    }

    std::uint32_t valor = 0;
    const qsizetype inicioDigitos = [&] {
        const char16_t c = em(i);
        if (c == u'$' || c == u'x' || c == u'X') return i + 1;
        if (c == u'0' && (em(i + 1) == u'x' || em(i + 1) == u'X')) return i + 2;
        return qsizetype(-1);
    }();

    if (inicioDigitos >= 0) {
        i = inicioDigitos;
        for (int d; (d = valorHex(em(i))) >= 0; ++i) {
            // With any top bit set one more shift would lose digits: $FFFFFFFF passes, $100000000
            // fails, leading zeros aside.
            if (valor & 0xF0000000u) return std::nullopt; // a fifth byte
            valor = (valor << 4) | std::uint32_t(d);
        }
        if (i == inicioDigitos || i != n) return std::nullopt;
        // Negation wraps modulo 2^32: -$1 gives 0xFFFFFFFF, read back as -1.
        const std::uint32_t r = negativo ? 0u - valor : valor;
        return int(std::int32_t(r));
    }

    const qsizetype inicio = i;
    for (char16_t c; (c = em(i)) >= u'0' && c <= u'9'; ++i) {
        // Checking before multiplying keeps valor*10 within 32 bits; the later limit lets
        // 2147483648 through for -2147483648, which without a minus is refused below.
        if (valor > 214748364u) return std::nullopt;
        valor = valor * 10 + std::uint32_t(c - u'0');
        if (valor > 0x80000000u) return std::nullopt;
    }
    if (i == inicio || i != n) return std::nullopt;
    if (!negativo && valor == 0x80000000u) return std::nullopt;
    return negativo ? int(std::int32_t(0u - valor)) : int(valor);
}

} // namespace qb::core
