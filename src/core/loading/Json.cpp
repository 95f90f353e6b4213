#include "loading/Json.h"

#include "loading/TextoParaNumero.h"

#include <rapidjson/error/error.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace qb::core::json {

namespace {
// Parsed in place over a private copy, so that numbers reach the handler as
// their own text (see Construtor below).
constexpr unsigned kFlags = rapidjson::kParseStopWhenDoneFlag | rapidjson::kParseCommentsFlag |
                            rapidjson::kParseTrailingCommasFlag | rapidjson::kParseIterativeFlag |
                            rapidjson::kParseInsituFlag | rapidjson::kParseNumbersAsStringsFlag;

// Plain decimal number with a point: blanks, sign, digits, one point, exponent.
std::optional<double> numeroDeTexto(const QString& s) {
    QByteArray a = s.trimmed().toLatin1();
    if (a.isEmpty()) return std::nullopt;
    for (char c : a)
        if (!(std::isdigit(uchar(c)) || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E'))
            return std::nullopt;
    const char* b = a.constData();
    const char* e = b + a.size();
    if (*b == '+') {
        ++b;
        if (b == e || *b == '-') return std::nullopt; // "+-1" is no number
    }
    double d = 0;
    auto r = std::from_chars(b, e, d, std::chars_format::general);
    if (r.ec != std::errc() || r.ptr != e) return std::nullopt;
    return d;
}

// Passes the reader's events on to a document, copying strings out of the
// parsed buffer and turning number texts into numbers itself: RapidJSON's own
// conversions read far out of bounds on some long numbers (hundreds of zeros
// after the point before the first digit, or exponents below -616), and its
// number-as-text copy is broken for UTF-16 unless parsing in place. from_chars
// rounds correctly and stays in bounds.
struct Construtor {
    using Ch = Encoding::Ch;
    using SizeType = rapidjson::SizeType;
    Document& doc;

    bool Null() { return doc.Null(); }
    bool Bool(bool b) { return doc.Bool(b); }
    bool Int(int i) { return doc.Int(i); }
    bool Uint(unsigned i) { return doc.Uint(i); }
    bool Int64(int64_t i) { return doc.Int64(i); }
    bool Uint64(uint64_t i) { return doc.Uint64(i); }
    bool Double(double d) { return doc.Double(d); }
    bool String(const Ch* s, SizeType n, bool) { return doc.String(s, n, true); }
    bool StartObject() { return doc.StartObject(); }
    bool Key(const Ch* s, SizeType n, bool) { return doc.Key(s, n, true); }
    bool EndObject(SizeType n) { return doc.EndObject(n); }
    bool StartArray() { return doc.StartArray(); }
    bool EndArray(SizeType n) { return doc.EndArray(n); }

    // The text already follows the JSON number grammar. Integers keep the kinds
    // the reader gives them (32-bit, then 64-bit); the rest become doubles.
    bool RawNumber(const Ch* s, SizeType n, bool) {
        std::string t(n, '\0');
        for (SizeType i = 0; i < n; ++i)
            t[i] = char(s[i]);
        const char* fim = t.data() + t.size();
        const bool negativo = !t.empty() && t[0] == '-';
        if (t.find_first_of(".eE") == std::string::npos) {
            std::uint64_t v = 0;
            const auto r = std::from_chars(t.data() + negativo, fim, v);
            if (r.ec == std::errc() && r.ptr == fim) {
                if (!negativo) return v <= 0xFFFFFFFFu ? doc.Uint(unsigned(v)) : doc.Uint64(v);
                if (v <= 0x80000000u) return doc.Int(int(-std::int64_t(v)));
                if (v <= 0x8000000000000000u) return doc.Int64(std::int64_t(0 - v));
            }
        }
        double d = 0;
        const auto r = std::from_chars(t.data(), fim, d);
        if (r.ptr != fim) return false;
        if (r.ec == std::errc::result_out_of_range) {
            if (AcimaDoAlcance(t)) return false; // like the reader's own "number too big"
            d = negativo ? -0.0 : 0.0;
        } else if (r.ec != std::errc()) {
            return false;
        }
        return doc.Double(d);
    }
};

} // namespace

bool Parse(const QString& text, Document& doc) {
    std::u16string copia(reinterpret_cast<const char16_t*>(text.utf16()), size_t(text.size()));
    rapidjson::GenericInsituStringStream<Encoding> ss(copia.data());
    bool ok = false;
    auto gera = [&](Document& d) {
        Construtor c{d};
        rapidjson::GenericReader<Encoding, Encoding> leitor;
        ok = !leitor.Parse<kFlags>(ss, c).IsError();
        return ok;
    };
    doc.Populate(gera);
    return ok;
}

const Value* Membro(const Value& v, const char16_t* name) {
    if (!v.IsObject()) return nullptr;
    auto it = v.FindMember(name);
    if (it == v.MemberEnd() || it->value.IsNull()) return nullptr;
    return &it->value;
}

QString TextoNumero(double d) {
    if (d == std::trunc(d) && std::fabs(d) < 1e15) {
        if (d == 0) return std::signbit(d) ? QStringLiteral("-0") : QStringLiteral("0");
        return QString::number(static_cast<qint64>(d));
    }
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, d);
    return QString::fromLatin1(buf, r.ptr - buf);
}

std::optional<QString> Texto(const Value& v) {
    if (v.IsString())
        return QString::fromUtf16(v.GetString(), qsizetype(v.GetStringLength()));
    if (v.IsInt64()) return QString::number(v.GetInt64());
    if (v.IsUint64()) return QString::number(v.GetUint64());
    if (v.IsNumber()) return TextoNumero(v.GetDouble());
    if (v.IsBool()) return v.GetBool() ? QStringLiteral("true") : QStringLiteral("false");
    return std::nullopt;
}

double Numero(const Value& v) {
    if (v.IsNumber()) return v.GetDouble();
    if (v.IsString()) {
        auto d = numeroDeTexto(QString::fromUtf16(v.GetString(), qsizetype(v.GetStringLength())));
        return d ? *d : 0.0;
    }
    if (v.IsBool()) return v.GetBool() ? 1.0 : 0.0;
    return 0.0;
}

qint64 Inteiro(const Value& v) {
    if (v.IsInt64()) return v.GetInt64();
    if (v.IsUint64()) return static_cast<qint64>(v.GetUint64());
    if (v.IsNumber()) {
        const double r = std::nearbyint(v.GetDouble()); // default rounding: half to even
        if (!std::isfinite(r) || std::fabs(r) >= 9.2e18) return 0;
        return static_cast<qint64>(r);
    }
    if (v.IsString()) {
        const QString s = QString::fromUtf16(v.GetString(), qsizetype(v.GetStringLength()));
        bool ok = false;
        const qint64 i = s.trimmed().toLongLong(&ok, 10);
        return ok ? i : 0;
    }
    return 0;
}

} // namespace qb::core::json
