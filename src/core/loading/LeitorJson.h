#pragma once

#include <QtGlobal>

#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define QB_LEITOR_JSON_SSE2 1
#endif

namespace qb::core {

// A JSON reader for measurement files that accepts exactly what the project's
// RapidJSON setup accepts (json.h: text after the first value ignored, /* */ and
// // comments, trailing commas, no recursion, numbers handed on as text, parsed
// in place) and hands the same events to the same kind of handler. It exists
// for speed: measurement files are pretty-printed, and skipping their
// indentation a byte at a time, token by token, was a third of a rebuild. Here
// blanks and plain string characters are skipped sixteen bytes at a time.
//
// Ch is char (UTF-8 or Latin-1 bytes, strings taken as they are) or char16_t
// (UTF-16; a lone low surrogate escape stays one unit, as in json::Encoding).
// The text must end in a NUL and have 16 more readable bytes after it (vector
// loads may look past the end, never past that padding).
template <typename Ch> class LeitorJson {
public:
    // Handler: bool Null(), Bool(bool), RawNumber(const Ch*, unsigned, bool),
    // String(const Ch*, unsigned, bool), StartObject(), Key(const Ch*, unsigned,
    // bool), EndObject(unsigned), StartArray(), EndArray(unsigned); false stops.
    // Returns false when the text does not parse or the handler stopped.
    template <typename H> static bool Le(Ch* texto, H& h) {
        Ch* p = texto;
        if (!espacos(p)) return false;
        std::vector<std::uint8_t> pilha; // 1: object, 0: array
        std::vector<unsigned> contagens;
        pilha.reserve(32); // deeper than measurement files go
        contagens.reserve(32);
        unsigned contagem = 0;
        for (;;) {
            // A value at p.
            switch (*p) {
            case Ch('{'):
                ++p;
                if (!h.StartObject() || !espacos(p)) return false;
                if (*p == Ch('}')) {
                    ++p;
                    if (!h.EndObject(0)) return false;
                    break;
                }
                pilha.push_back(1);
                contagens.push_back(contagem);
                contagem = 0;
                if (!membro(p, h)) return false;
                continue;
            case Ch('['):
                ++p;
                if (!h.StartArray() || !espacos(p)) return false;
                if (*p == Ch(']')) {
                    ++p;
                    if (!h.EndArray(0)) return false;
                    break;
                }
                pilha.push_back(0);
                contagens.push_back(contagem);
                contagem = 0;
                continue;
            case Ch('"'): {
                Ch* s = p + 1;
                unsigned n;
                if (!leTexto(p, n) || !h.String(s, n, false)) return false;
                break;
            }
            case Ch('n'):
                if (!(p[1] == Ch('u') && p[2] == Ch('l') && p[3] == Ch('l')) || !h.Null())
                    return false;
                p += 4;
                break;
            case Ch('t'):
                if (!(p[1] == Ch('r') && p[2] == Ch('u') && p[3] == Ch('e')) || !h.Bool(true))
                    return false;
                p += 4;
                break;
            case Ch('f'):
                if (!(p[1] == Ch('a') && p[2] == Ch('l') && p[3] == Ch('s') && p[4] == Ch('e')) ||
                    !h.Bool(false))
                    return false;
                p += 5;
                break;
            default: {
                Ch* s = p;
                if (!numero(p) || !h.RawNumber(s, unsigned(p - s), false)) return false;
                break;
            }
            }
            // After a value: close what ends here, then find the next value.
            for (;;) {
                if (pilha.empty()) return true; // the first value is all that is read
                ++contagem;
                if (!espacos(p)) return false;
                const bool objeto = pilha.back();
                if (*p == Ch(',')) {
                    ++p;
                    if (!espacos(p)) return false;
                    if (*p != (objeto ? Ch('}') : Ch(']'))) { // a trailing comma closes too
                        if (objeto && !membro(p, h)) return false;
                        break;
                    }
                } else if (*p != (objeto ? Ch('}') : Ch(']'))) {
                    return false;
                }
                ++p;
                pilha.pop_back();
                const unsigned c = contagem;
                contagem = contagens.back();
                contagens.pop_back();
                if (!(objeto ? h.EndObject(c) : h.EndArray(c))) return false;
            }
        }
    }

private:
    static bool branco(Ch c) {
        return c == Ch(' ') || c == Ch('\n') || c == Ch('\r') || c == Ch('\t');
    }

    // The scanning steps below run for every token and are kept inline: as
    // calls they cost about an eighth of the instructions of a file's reading.

    // Skips blanks and comments; false on a broken comment.
    Q_ALWAYS_INLINE static bool espacos(Ch*& p) {
        for (;;) {
            pulaBrancos(p);
            if (*p != Ch('/')) return true;
            if (p[1] == Ch('*')) {
                p += 2;
                for (;;) {
                    if (*p == Ch('\0')) return false;
                    if (*p++ == Ch('*') && *p == Ch('/')) {
                        ++p;
                        break;
                    }
                }
            } else if (p[1] == Ch('/')) {
                p += 2;
                while (*p != Ch('\0') && *p++ != Ch('\n')) {
                }
            } else {
                return false;
            }
        }
    }

#ifdef QB_LEITOR_JSON_SSE2
    // The vector loops take 16 bytes at a time whatever the unit: sixteen
    // bytes or eight UTF-16 units, each unit giving sizeof(Ch) mask bits.
    static constexpr int kUnidades = int(16 / sizeof(Ch));
    static __m128i carrega(const Ch* p) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    }
    static __m128i todas(Ch c) {
        if constexpr (sizeof(Ch) == 1)
            return _mm_set1_epi8(char(c));
        else
            return _mm_set1_epi16(short(c));
    }
    static __m128i iguais(__m128i a, __m128i b) {
        if constexpr (sizeof(Ch) == 1)
            return _mm_cmpeq_epi8(a, b);
        else
            return _mm_cmpeq_epi16(a, b);
    }
    // Units up to 0x1F. SSE2 has no unsigned 16-bit comparison: those are the
    // units a saturating subtraction of 0x1F leaves at zero.
    static __m128i controles(__m128i s) {
        if constexpr (sizeof(Ch) == 1) {
            const __m128i limite = _mm_set1_epi8(0x1F);
            return _mm_cmpeq_epi8(_mm_max_epu8(s, limite), limite);
        } else {
            return _mm_cmpeq_epi16(_mm_subs_epu16(s, _mm_set1_epi16(0x1F)), _mm_setzero_si128());
        }
    }
    // The unit of the first set bit of a mask.
    static int primeira(unsigned mascara) {
        return int(unsigned(std::countr_zero(mascara)) / sizeof(Ch));
    }
#endif

    Q_ALWAYS_INLINE static void pulaBrancos(Ch*& p) {
        if (!branco(*p)) return;
        ++p;
#ifdef QB_LEITOR_JSON_SSE2
        const __m128i esp = todas(Ch(' ')), nl = todas(Ch('\n')), cr = todas(Ch('\r')),
                      tab = todas(Ch('\t'));
        for (;; p += kUnidades) {
            const __m128i s = carrega(p);
            const __m128i b = _mm_or_si128(_mm_or_si128(iguais(s, esp), iguais(s, nl)),
                                           _mm_or_si128(iguais(s, cr), iguais(s, tab)));
            const unsigned outros = unsigned(~_mm_movemask_epi8(b)) & 0xFFFFu;
            if (outros) {
                p += primeira(outros);
                return;
            }
        }
#endif
        while (branco(*p))
            ++p;
    }

    // A key at p (after '{' or ','), then its colon; leaves p at the value.
    template <typename H> Q_ALWAYS_INLINE static bool membro(Ch*& p, H& h) {
        if (*p != Ch('"')) return false;
        Ch* s = p + 1;
        unsigned n;
        if (!leTexto(p, n) || !h.Key(s, n, false) || !espacos(p) || *p != Ch(':')) return false;
        ++p;
        return espacos(p);
    }

    static int hex(Ch c) {
        if (c >= Ch('0') && c <= Ch('9')) return int(c - Ch('0'));
        if (c >= Ch('A') && c <= Ch('F')) return int(c - Ch('A')) + 10;
        if (c >= Ch('a') && c <= Ch('f')) return int(c - Ch('a')) + 10;
        return -1;
    }
    static bool hex4(Ch*& p, unsigned& cp) {
        cp = 0;
        for (int i = 0; i < 4; ++i) {
            const int d = hex(p[i]);
            if (d < 0) return false;
            cp = cp * 16 + unsigned(d);
        }
        p += 4;
        return true;
    }
    static void codifica(Ch*& o, unsigned cp) {
        if constexpr (sizeof(Ch) == 1) {
            if (cp < 0x80) {
                *o++ = Ch(cp);
            } else if (cp < 0x800) {
                *o++ = Ch(0xC0 | (cp >> 6));
                *o++ = Ch(0x80 | (cp & 0x3F));
            } else if (cp < 0x10000) {
                *o++ = Ch(0xE0 | (cp >> 12));
                *o++ = Ch(0x80 | ((cp >> 6) & 0x3F));
                *o++ = Ch(0x80 | (cp & 0x3F));
            } else {
                *o++ = Ch(0xF0 | (cp >> 18));
                *o++ = Ch(0x80 | ((cp >> 12) & 0x3F));
                *o++ = Ch(0x80 | ((cp >> 6) & 0x3F));
                *o++ = Ch(0x80 | (cp & 0x3F));
            }
        } else {
            if (cp <= 0xFFFF) {
                *o++ = Ch(cp);
            } else {
                const unsigned v = cp - 0x10000;
                *o++ = Ch((v >> 10) | 0xD800);
                *o++ = Ch((v & 0x3FF) | 0xDC00);
            }
        }
    }

    // A string at p (its opening quote): unescaped in place, p left after the
    // closing quote, n its length in units.
    Q_ALWAYS_INLINE static bool leTexto(Ch*& p, unsigned& n) {
        Ch* const inicio = ++p;
        Ch* o = p; // writing lags behind reading once an escape was met
        for (;;) {
#ifdef QB_LEITOR_JSON_SSE2
            if (o == p) { // nothing to move: just look for the end
                const __m128i aspas = todas(Ch('"')), barra = todas(Ch('\\'));
                for (;; p += kUnidades) {
                    const __m128i s = carrega(p);
                    const __m128i x = _mm_or_si128(_mm_or_si128(iguais(s, aspas), iguais(s, barra)),
                                                   controles(s));
                    if (const unsigned m = unsigned(_mm_movemask_epi8(x))) {
                        p += primeira(m);
                        break;
                    }
                }
                o = p;
            }
#endif
            const Ch c = *p;
            if (c == Ch('"')) {
                ++p;
                n = unsigned(o - inicio);
                return true;
            }
            if (c == Ch('\\')) {
                const Ch e = p[1];
                p += 2;
                switch (e) {
                case Ch('"'):
                    *o++ = Ch('"');
                    break;
                case Ch('\\'):
                    *o++ = Ch('\\');
                    break;
                case Ch('/'):
                    *o++ = Ch('/');
                    break;
                case Ch('b'):
                    *o++ = Ch('\b');
                    break;
                case Ch('f'):
                    *o++ = Ch('\f');
                    break;
                case Ch('n'):
                    *o++ = Ch('\n');
                    break;
                case Ch('r'):
                    *o++ = Ch('\r');
                    break;
                case Ch('t'):
                    *o++ = Ch('\t');
                    break;
                case Ch('u'): {
                    unsigned cp;
                    if (!hex4(p, cp)) return false;
                    if (cp >= 0xD800 && cp <= 0xDBFF) { // a high surrogate needs its low half
                        unsigned cp2;
                        if (p[0] != Ch('\\') || p[1] != Ch('u')) return false;
                        p += 2;
                        if (!hex4(p, cp2) || cp2 < 0xDC00 || cp2 > 0xDFFF) return false;
                        cp = (((cp - 0xD800) << 10) | (cp2 - 0xDC00)) + 0x10000;
                    }
                    codifica(o, cp);
                    break;
                }
                default:
                    return false;
                }
                continue;
            }
            if (static_cast<std::make_unsigned_t<Ch>>(c) < 0x20)
                return false; // unescaped control or end
            *o++ = *p++;
        }
    }

    // A number at p, checked as RapidJSON checks it (also its "too big" cases,
    // which depend on how it accumulates the digits); p left after it.
    Q_ALWAYS_INLINE static bool numero(Ch*& p) {
        auto digito = [](Ch c) { return c >= Ch('0') && c <= Ch('9'); };
        // Most numbers are short and have no exponent: none of RapidJSON's "too
        // big" cases can apply to at most 18 digits, so only the shape is checked.
        {
            Ch* q = p + (*p == Ch('-'));
            Ch* const d0 = q;
            if (*q == Ch('0'))
                ++q;
            else if (*q >= Ch('1') && *q <= Ch('9'))
                while (digito(*q))
                    ++q;
            else
                return false;
            std::ptrdiff_t digitos = q - d0;
            if (*q == Ch('.')) {
                Ch* const f0 = ++q;
                while (digito(*q))
                    ++q;
                if (q == f0) return false;
                digitos += q - f0;
            }
            if (*q != Ch('e') && *q != Ch('E') && digitos <= 18) {
                p = q;
                return true;
            }
        }
        const bool menos = *p == Ch('-');
        if (menos) ++p;
        unsigned i = 0;
        std::uint64_t i64 = 0;
        bool use64 = false, useDouble = false;
        double d = 0;
        int significativos = 0;
        if (*p == Ch('0')) {
            ++p;
        } else if (*p >= Ch('1') && *p <= Ch('9')) {
            i = unsigned(*p++ - Ch('0'));
            const unsigned lim = menos ? 214748364u : 429496729u;
            const Ch ultimo = menos ? Ch('8') : Ch('5');
            while (digito(*p)) {
                if (i >= lim && (i != lim || *p > ultimo)) {
                    i64 = i;
                    use64 = true;
                    break;
                }
                i = i * 10 + unsigned(*p++ - Ch('0'));
                ++significativos;
            }
        } else {
            return false;
        }
        if (use64) {
            const std::uint64_t lim = menos ? 0x0CCCCCCCCCCCCCCCull : 0x1999999999999999ull;
            const Ch ultimo = menos ? Ch('8') : Ch('5');
            while (digito(*p)) {
                if (i64 >= lim && (i64 != lim || *p > ultimo)) {
                    d = double(i64);
                    useDouble = true;
                    break;
                }
                i64 = i64 * 10 + unsigned(*p++ - Ch('0'));
                ++significativos;
            }
        }
        if (useDouble) {
            while (digito(*p)) {
                if (d >= 1.7976931348623157e307) return false; // "number too big"
                d = d * 10 + int(*p++ - Ch('0'));
            }
        }
        int expFrac = 0;
        if (*p == Ch('.')) {
            ++p;
            if (!digito(*p)) return false;
            if (!useDouble) {
                if (!use64) i64 = i;
                while (digito(*p)) {
                    if (i64 > 0x1FFFFFFFFFFFFFull) break;
                    i64 = i64 * 10 + unsigned(*p++ - Ch('0'));
                    --expFrac;
                    if (i64 != 0) ++significativos;
                }
                d = double(i64);
                useDouble = true;
            }
            while (digito(*p)) {
                if (significativos < 17) {
                    d = d * 10.0 + int(*p++ - Ch('0'));
                    --expFrac;
                    if (d > 0.0) ++significativos;
                } else {
                    ++p;
                }
            }
        }
        if (*p == Ch('e') || *p == Ch('E')) {
            ++p;
            bool expMenos = false;
            if (*p == Ch('+'))
                ++p;
            else if (*p == Ch('-'))
                expMenos = true, ++p;
            if (!digito(*p)) return false;
            int exp = int(*p++ - Ch('0'));
            if (expMenos) {
                while (digito(*p)) {
                    exp = exp * 10 + int(*p++ - Ch('0'));
                    if (exp >= 214748364)
                        while (digito(*p))
                            ++p;
                }
            } else {
                const int maxExp = 308 - expFrac;
                while (digito(*p)) {
                    exp = exp * 10 + int(*p++ - Ch('0'));
                    if (exp > maxExp) return false; // "number too big"
                }
            }
        }
        return true;
    }
};

} // namespace qb::core
