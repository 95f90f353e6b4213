/*
 * Integer-based number formatting: Scale gives the power of ten, DecimalText uses it to split a
 * scaled integer into whole and fractional digits, and ShortestText wraps std::to_chars for
 * doubles.
 */
#include "NumberText.h"

#include <charconv>

namespace qb::demo {

// When decimals is 0 or less, the loop never runs and the result is 1.
std::int64_t Scale(int decimals) {
    std::int64_t s = 1;
    for (int i = 0; i < decimals; ++i)
        s *= 10;
    return s;
}

std::string DecimalText(std::int64_t scaled, int decimals, char sep) {
    std::string s;
    if (scaled < 0) {
        s += '-';
        scaled = -scaled;
    }
    const std::int64_t scale = Scale(decimals);
    s += std::to_string(scaled / scale);
    std::int64_t frac = scaled % scale;
    // A whole value prints with no separator, so 300 at two decimals gives "3".
    if (frac == 0) return s;
    std::string digits = std::to_string(frac);
    // The fraction is left-padded to decimals digits and then trailing zeros are cut. For 1050 at
    // three decimals, 50 becomes "050", then "05", giving "1.05".
    digits.insert(0, std::size_t(decimals) - digits.size(), '0');
    while (!digits.empty() && digits.back() == '0')
        digits.pop_back();
    s += sep;
    s += digits;
    return s;
}

std::string ShortestText(double v) {
    char buf[32];
    // r.ptr marks the end of the text that to_chars wrote into buf.
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

} // namespace qb::demo
