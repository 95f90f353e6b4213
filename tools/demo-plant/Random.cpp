/*
 * Implements the seeded generator: splitmix expands one seed into the four state words, Next
 * advances the state and returns one 64-bit value, and Between and Real turn that value into an
 * integer in a range or a double in [0, 1).
 */
#include "Random.h"

namespace qb::demo {

namespace {
std::uint64_t splitmix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
std::uint64_t rotl(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}
} // namespace

Random::Random(std::uint64_t seed) {
    for (std::uint64_t& s : m_s)
        s = splitmix(seed);
}

std::uint64_t Random::Mix(std::uint64_t a, std::uint64_t b) {
    std::uint64_t x = a ^ rotl(b, 32) ^ 0xD1B54A32D192ED03ull;
    splitmix(x);
    return splitmix(x) ^ b;
}

std::uint64_t Random::Next() {
    const std::uint64_t r = rotl(m_s[1] * 5, 7) * 9;
    const std::uint64_t t = m_s[1] << 17;
    m_s[2] ^= m_s[0];
    m_s[3] ^= m_s[1];
    m_s[1] ^= m_s[2];
    m_s[0] ^= m_s[3];
    m_s[2] ^= t;
    m_s[3] = rotl(m_s[3], 45);
    return r;
}

int Random::Between(int lo, int hi) {
    if (hi <= lo) return lo;
    // The span is computed in 64 bits so that hi - lo + 1 cannot overflow int; Between(1, 6)
    // returns Next() % 6 + 1.
    const std::uint64_t span = std::uint64_t(std::int64_t(hi) - lo) + 1;
    return int(std::int64_t(lo) + std::int64_t(Next() % span));
}

double Random::Real() {
    // The top 53 bits scaled by 2^-53 give a double below 1.
    return double(Next() >> 11) * 0x1.0p-53;
}

} // namespace qb::demo
