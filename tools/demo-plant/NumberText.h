#pragma once

#include <cstdint>
#include <string>

namespace qb::demo {

// scaled / 10^decimals as decimal text with sep as separator, trailing zeros
// dropped ("4.5", "3", "0,25"). Integer arithmetic only, so the text never
// depends on the C library's float printing.
std::string DecimalText(std::int64_t scaled, int decimals, char sep = '.');

// Shortest text that reads back as the same double (std::to_chars).
std::string ShortestText(double v);

// 10^decimals for the small precisions used here.
std::int64_t Scale(int decimals);

} // namespace qb::demo
