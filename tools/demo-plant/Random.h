#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

namespace qb::demo {

// Seeded generator (xoshiro256**, seeded through splitmix64). The standard
// distributions differ between library versions, so every draw of the demo
// plant goes through here to keep the output byte-identical for one seed.
class Random {
public:
    explicit Random(std::uint64_t seed);

    // A seed derived from two numbers, for independent sub-streams (one per machine).
    static std::uint64_t Mix(std::uint64_t a, std::uint64_t b);

    std::uint64_t Next();
    int Between(int lo, int hi); // inclusive; lo when hi < lo
    double Real();               // [0, 1)
    double Real(double lo, double hi) { return lo + (hi - lo) * Real(); }
    bool Chance(double p) { return Real() < p; }

    template <class T> const T& Pick(const std::vector<T>& v) {
        return v[std::size_t(Between(0, int(v.size()) - 1))];
    }
    template <class T> T Pick(std::initializer_list<T> v) {
        return *(v.begin() + Between(0, int(v.size()) - 1));
    }
    template <class T> void Shuffle(std::vector<T>& v) {
        for (std::size_t i = v.size(); i > 1; --i)
            std::swap(v[i - 1], v[std::size_t(Between(0, int(i) - 1))]);
    }

private:
    std::uint64_t m_s[4];
};

} // namespace qb::demo
