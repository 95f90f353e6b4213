/*
 * Hashes a key made of a parent and a text: the parent goes in first, then the text's UTF-16 bytes
 * eight at a time, then the rest, and a final avalanche.
 */
#include "trees/IndiceFilhos.h"

#include <cstdint>
#include <cstring>

namespace qb::core {

namespace {

constexpr std::uint64_t k_mult = 0x9e3779b97f4a7c15ull;

inline std::uint64_t passo(std::uint64_t h, std::uint64_t w) {
    h = (h ^ w) * k_mult;
    // Folds the high half into the low half, so the bits the multiply pushed upward also reach the
    // low bits.
    return h ^ (h >> 32);
}

// Final avalanche (MurmurHash3's fmix64), so every input bit reaches the low
// bits QHash uses for its buckets.
inline std::uint64_t final(std::uint64_t h) {
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdull;
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53ull;
    return h ^ (h >> 33);
}

} // namespace

size_t IndiceFilhos::Chave::espalha(const Chave& c, size_t seed) noexcept {
    std::uint64_t h = passo(std::uint64_t(seed), std::uint64_t(c.pai));
    const auto* p = reinterpret_cast<const unsigned char*>(c.texto.constData());
    size_t n = size_t(c.texto.size()) * sizeof(QChar);
    for (; n >= 8; n -= 8, p += 8) {
        std::uint64_t w;
        std::memcpy(&w, p, 8);
        h = passo(h, w);
    }
    // A 5-character text is 10 bytes: one full word, then 2 zero-padded bytes. Mixing the length
    // into the top bits keeps a text that ends in zero characters apart from a shorter one.
    std::uint64_t resto = 0;
    if (n) std::memcpy(&resto, p, n);
    return size_t(final(passo(h, resto ^ (std::uint64_t(c.texto.size()) << 48))));
}

} // namespace qb::core
