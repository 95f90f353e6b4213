#include "loading/Json.h"

#include <rapidjson/error/error.h>

#include <charconv>
#include <cmath>
#include <limits>

namespace qb::core::json {

namespace {
constexpr unsigned kFlags = rapidjson::kParseStopWhenDoneFlag | rapidjson::kParseCommentsFlag |
                            rapidjson::kParseTrailingCommasFlag | rapidjson::kParseIterativeFlag |
                            rapidjson::kParseFullPrecisionFlag;

// Plain decimal number with a point: blanks, sign, digits, one point, exponent.
std::optional<double> numeroDeTexto(const QString& s) {
    QByteArray a = s.trimmed().toLatin1();
    if (a.isEmpty()) return std::nullopt;
    for (char c : a)
        if (!(std::isdigit(uchar(c)) || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E'))
            return std::nullopt;
    const char* b = a.constData();
    const char* e = b + a.size();
    if (*b == '+') ++b;
    double d = 0;
    auto r = std::from_chars(b, e, d, std::chars_format::general);
    if (r.ec != std::errc() || r.ptr != e) return std::nullopt;
    return d;
}
} // namespace

bool Parse(const QString& text, Document& doc) {
    rapidjson::GenericStringStream<Encoding> ss(reinterpret_cast<const char16_t*>(text.utf16()));
    doc.ParseStream<kFlags>(ss);
    return !doc.HasParseError();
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
