#pragma once

// Lenient JSON reading shared by the measurement and registry readers.
#include <rapidjson/document.h>

#include <QString>
#include <optional>

namespace qb::core::json {

using Encoding = rapidjson::UTF16<char16_t>;
using Document = rapidjson::GenericDocument<Encoding>;
using Value = rapidjson::GenericValue<Encoding>;

// Parses the decoded text of a file. Text after the first complete value is
// ignored; comments and trailing commas are accepted; parsing is iterative, so
// deep nesting cannot exhaust the stack. False when the text does not parse.
bool Parse(const QString& text, Document& doc);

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

// Calls f(element) for each element of a list: an array's elements in order,
// an object's member values in order; nothing for any other value.
template <typename F> void ParaCadaItem(const Value& v, F&& f) {
    if (v.IsArray()) {
        for (const auto& e : v.GetArray()) f(e);
    } else if (v.IsObject()) {
        for (const auto& m : v.GetObject()) f(m.value);
    }
}

// Text of a double as the JSON reader renders it.
QString TextoNumero(double d);

} // namespace qb::core::json
