#pragma once

// Lenient JSON reading shared by the measurement and registry readers.

// RapidJSON's assertions guard its callers' mistakes, but one of them also
// fires on input: a lone low-surrogate escape ("\uDC00") reaches the UTF-16
// encoder. Such a unit is kept as it is (a QString holds it), so the
// assertion is switched off rather than letting a file abort the program.
#ifndef RAPIDJSON_ASSERT
#define RAPIDJSON_ASSERT(x) ((void)0)
#endif
#include <rapidjson/document.h>

#include "loading/LimitesJson.h"

#include <QString>
#include <optional>
#include <string_view>

namespace qb::core::json {

// UTF-16 whose encoder passes a lone surrogate from a "\uDC00" escape through as
// one code unit, as a UTF-16 string holds it; the stock encoder asserts on it in
// debug builds, so outside input could abort the program.
struct Utf16Livre : rapidjson::UTF16<char16_t> {
    template <typename OutputStream> static void Encode(OutputStream& os, unsigned codepoint) {
        if (codepoint <= 0xFFFF) {
            os.Put(static_cast<Ch>(codepoint));
        } else {
            const unsigned v = codepoint - 0x10000;
            os.Put(static_cast<Ch>((v >> 10) | 0xD800));
            os.Put(static_cast<Ch>((v & 0x3FF) | 0xDC00));
        }
    }
};

using Encoding = Utf16Livre;
using Document = rapidjson::GenericDocument<Encoding>;
using Value = rapidjson::GenericValue<Encoding>;

// Parses the decoded text of a file. Text after the first complete value is
// ignored; comments and trailing commas are accepted; parsing is iterative, so
// deep nesting cannot exhaust the stack. Numbers are rounded correctly to the
// nearest double; one beyond the double's range does not parse, one below it
// reads as zero. A text beyond the limits of LimitesJson.h does not parse
// either. False when the text does not parse; erro, when given, tells why.
bool Parse(const QString& text, Document& doc, ErroJson* erro = nullptr);

// The member called name of an object, or nullptr (also for null values and
// for non-objects).
const Value* Membro(const Value& v, const char16_t* name);

// A value as text: a string's characters, a number's shortest round-trip
// decimal text (point as separator, integers without a fraction), true/false.
// nullopt for null, objects and arrays.
std::optional<QString> Texto(const Value& v);

// A value as a floating number: numbers as such, strings holding a plain
// decimal number with a point, true as 1; anything else 0.
double Numero(const Value& v);

// A value as an integer: integers as such, numbers with a fraction rounded
// half to even, strings holding a decimal integer; anything else 0.
qint64 Inteiro(const Value& v);

// Inteiro(*Membro(doc, nome)) for the document Parse would make of text, read
// as the text goes by without making the document: nullopt where Parse fails,
// the root is no object, or Membro finds nothing (the first member of that
// name is the one, as there).
std::optional<qint64> InteiroNaRaiz(const QString& text, QStringView nome);

// Calls f(element) for each element of a list: an array's elements in order,
// an object's member values in order; nothing for any other value.
template <typename F> void ParaCadaItem(const Value& v, F&& f) {
    if (v.IsArray()) {
        for (const auto& e : v.GetArray())
            f(e);
    } else if (v.IsObject()) {
        for (const auto& m : v.GetObject())
            f(m.value);
    }
}

// Text of a double as the JSON reader renders it.
QString TextoNumero(double d);

// A JSON number as the reader keeps it: integers that fit 64 bits stay
// integers (their text has no fraction or exponent), the rest become doubles.
struct NumeroJson {
    bool inteiro = false;
    bool negativo = false; // integers only
    quint64 modulo = 0;    // integers only: the absolute value
    double real = 0;       // doubles only
};

// Converts the text of a number that follows the JSON grammar. nullopt when it
// does not fit a double (the document then does not parse); one below the
// double's range reads as zero.
std::optional<NumeroJson> ConverteNumero(std::string_view texto);

// The same readings Texto and Numero give for a value holding the number.
QString TextoDe(const NumeroJson& n);
// TextoDe's characters (all ASCII) written to texto; returns how many.
constexpr std::size_t kTamanhoTextoNumero = 32;
std::size_t EscreveTexto(const NumeroJson& n, char (&texto)[kTamanhoTextoNumero]);
double NumeroDe(const NumeroJson& n);

// Numero for a string value's text.
double NumeroDeTexto(QStringView texto);

// A string value's text as this reader has always rendered it: through
// QString::fromUtf16, which drops a leading byte-order mark and reads the rest
// byte-swapped after a reversed one (U+FFFE). Anything else is copied as it is.
QString TextoUtf16(const char16_t* s, qsizetype n);
inline bool MudaNoTextoUtf16(const char16_t* s, qsizetype n) {
    return n > 0 && (s[0] == 0xFEFF || s[0] == 0xFFFE);
}

} // namespace qb::core::json
