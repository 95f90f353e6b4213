#pragma once

#include <cstdint>

namespace qb::core {

// Limits that bound what one file can cost the readers. No measurement or
// registry file comes near them (their nesting is about ten levels, their
// texts are names, dates and notes); a file beyond them counts as one that
// does not parse. Without them, a file of 200 MB of nested arrays took the
// streaming reader 2 GB and 17 s, the document reader 5 GB and 45 s, and long
// names were copied several times over.
inline constexpr unsigned kProfundidadeMaxima = 512; // objects and arrays open at once
inline constexpr unsigned kTextoMaximo = 1u << 20;   // UTF-16 units of one string, key or number

// Why a JSON text was not read.
enum class ErroJson : std::uint8_t {
    Nenhum,
    Invalido,   // not JSON (as the lenient reader takes it)
    Profundo,   // nested deeper than kProfundidadeMaxima
    TextoLongo, // a string, key or number longer than kTextoMaximo
};

// Number of UTF-16 units that n bytes of well-formed UTF-8 decode to: one per
// sequence, two for a four-byte one.
inline std::uint64_t UnidadesUtf8(const char* s, std::uint64_t n) {
    std::uint64_t u = 0;
    for (std::uint64_t i = 0; i < n; ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        u += (c & 0xC0) != 0x80;
        u += c >= 0xF0;
    }
    return u;
}

// Passes a JSON reader's events on to a handler H and stops the reading (the
// handler's false) where the file goes beyond the limits, noting which one in
// erro. Ch is the reader's unit; utf8 tells that char units are UTF-8 (else
// Latin-1: one unit per byte), for the length of texts in UTF-16 units.
template <typename H, typename Ch> class ComLimites {
public:
    explicit ComLimites(H& h, bool utf8 = false) : m_h(h), m_utf8(utf8) {}

    ErroJson Erro() const { return m_erro; }

    bool Null() { return m_h.Null(); }
    bool Bool(bool b) { return m_h.Bool(b); }
    bool Int(int i) { return m_h.Int(i); }
    bool Uint(unsigned i) { return m_h.Uint(i); }
    bool Int64(std::int64_t i) { return m_h.Int64(i); }
    bool Uint64(std::uint64_t i) { return m_h.Uint64(i); }
    bool Double(double d) { return m_h.Double(d); }
    bool RawNumber(const Ch* s, unsigned n, bool c) { return cabe(s, n) && m_h.RawNumber(s, n, c); }
    bool String(const Ch* s, unsigned n, bool c) { return cabe(s, n) && m_h.String(s, n, c); }
    bool Key(const Ch* s, unsigned n, bool c) { return cabe(s, n) && m_h.Key(s, n, c); }
    bool StartObject() { return entra() && m_h.StartObject(); }
    bool StartArray() { return entra() && m_h.StartArray(); }
    bool EndObject(unsigned n) {
        --m_profundidade;
        return m_h.EndObject(n);
    }
    bool EndArray(unsigned n) {
        --m_profundidade;
        return m_h.EndArray(n);
    }

private:
    bool entra() {
        if (++m_profundidade <= kProfundidadeMaxima) return true;
        m_erro = ErroJson::Profundo;
        return false;
    }
    bool cabe(const Ch* s, unsigned n) {
        if (n <= kTextoMaximo) return true; // units never outnumber the reader's own
        if constexpr (sizeof(Ch) == 1) {
            if (m_utf8 && UnidadesUtf8(s, n) <= kTextoMaximo) return true;
        }
        m_erro = ErroJson::TextoLongo;
        return false;
    }

    H& m_h;
    const bool m_utf8;
    unsigned m_profundidade = 0;
    ErroJson m_erro = ErroJson::Nenhum;
};

} // namespace qb::core
