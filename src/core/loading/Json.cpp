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

// A number's text as the reader hands it over (UTF-16 units, all ASCII).
std::optional<NumeroJson> converteUnidades(const Encoding::Ch* s, rapidjson::SizeType n) {
    std::string t(n, '\0');
    for (rapidjson::SizeType i = 0; i < n; ++i)
        t[i] = char(s[i]);
    return ConverteNumero(t);
}

// Inteiro's rules for a number with a fraction and for a string's text.
qint64 inteiroDeReal(double d) {
    const double r = std::nearbyint(d); // default rounding: half to even
    if (!std::isfinite(r) || std::fabs(r) >= 9.2e18) return 0;
    return static_cast<qint64>(r);
}
qint64 inteiroDeTexto(const Encoding::Ch* s, rapidjson::SizeType n) {
    bool ok = false;
    const qint64 i = TextoUtf16(s, qsizetype(n)).trimmed().toLongLong(&ok, 10);
    return ok ? i : 0;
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

    bool RawNumber(const Ch* s, SizeType n, bool) {
        const auto num = converteUnidades(s, n);
        if (!num) return false; // like the reader's own "number too big"
        if (!num->inteiro) return doc.Double(num->real);
        // Integers keep the kinds the reader gives them: 32-bit, then 64-bit.
        const quint64 v = num->modulo;
        if (!num->negativo) return v <= 0xFFFFFFFFu ? doc.Uint(unsigned(v)) : doc.Uint64(v);
        if (v <= 0x80000000u) return doc.Int(int(-std::int64_t(v)));
        return doc.Int64(std::int64_t(0 - v));
    }
};

} // namespace

namespace {

// One pass for the usual numbers: up to 19 digits, and for fractions a value
// that one exact IEEE operation gives correctly rounded. False: not handled.
bool numeroCurto(std::string_view t, NumeroJson& n) {
    static constexpr double kPotencias[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                            1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                            1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    const char* p = t.data();
    const char* const fim = p + t.size();
    const bool negativo = p < fim && *p == '-';
    p += negativo;
    std::uint64_t m = 0;
    int digitos = 0, casas = 0;
    for (; p < fim && unsigned(*p - '0') < 10; ++p, ++digitos)
        m = m * 10 + unsigned(*p - '0');
    if (p == fim) { // an integer: the reader keeps it as one when it fits
        if (digitos == 0 || digitos > 19 || (negativo && m > 0x8000000000000000u)) return false;
        n.inteiro = true;
        n.negativo = negativo;
        n.modulo = m;
        return true;
    }
    if (*p != '.') return false; // an exponent: the general way
    for (++p; p < fim && unsigned(*p - '0') < 10; ++p, ++digitos, ++casas)
        m = m * 10 + unsigned(*p - '0');
    if (p != fim || digitos > 19 || casas > 22 || m > (std::uint64_t(1) << 53)) return false;
    const double r = double(m) / kPotencias[casas];
    n.real = negativo ? -r : r;
    return true;
}

} // namespace

std::optional<NumeroJson> ConverteNumero(std::string_view t) {
    NumeroJson n;
    if (numeroCurto(t, n)) return n;
    const char* fim = t.data() + t.size();
    const bool negativo = !t.empty() && t[0] == '-';
    if (t.find_first_of(".eE") == std::string_view::npos) {
        std::uint64_t v = 0;
        const auto r = std::from_chars(t.data() + negativo, fim, v);
        if (r.ec == std::errc() && r.ptr == fim && (!negativo || v <= 0x8000000000000000u)) {
            n.inteiro = true;
            n.negativo = negativo;
            n.modulo = v;
            return n;
        }
    }
    std::errc erro;
    if (!DecimalParaDouble(t, n.real, erro)) return std::nullopt;
    if (erro == std::errc::result_out_of_range) {
        if (AcimaDoAlcance(t)) return std::nullopt;
        n.real = negativo ? -0.0 : 0.0;
    } else if (erro != std::errc()) {
        return std::nullopt;
    }
    return n;
}

std::size_t EscreveTexto(const NumeroJson& n, char (&texto)[kTamanhoTextoNumero]) {
    char* const fim = texto + kTamanhoTextoNumero;
    std::to_chars_result r{};
    if (!n.inteiro) {
        const double d = n.real;
        if (d == std::trunc(d) && std::fabs(d) < 1e15) {
            if (d == 0) {
                const bool menos = std::signbit(d);
                if (menos) texto[0] = '-';
                texto[menos ? 1 : 0] = '0';
                return menos ? 2 : 1;
            }
            r = std::to_chars(texto, fim, static_cast<qint64>(d));
        } else {
            r = std::to_chars(texto, fim, d);
        }
    } else if (n.negativo) {
        r = std::to_chars(texto, fim, qint64(0 - n.modulo)); // "-0" reads as 0
    } else {
        r = std::to_chars(texto, fim, n.modulo);
    }
    return std::size_t(r.ptr - texto);
}

QString TextoDe(const NumeroJson& n) {
    char texto[kTamanhoTextoNumero];
    return QString::fromLatin1(texto, qsizetype(EscreveTexto(n, texto)));
}

double NumeroDe(const NumeroJson& n) {
    if (!n.inteiro) return n.real;
    return n.negativo ? double(qint64(0 - n.modulo)) : double(n.modulo);
}

// Plain decimal number with a point: blanks, sign, digits, one point, exponent.
double NumeroDeTexto(QStringView s) {
    s = s.trimmed();
    if (s.isEmpty()) return 0.0;
    std::string a;
    a.reserve(size_t(s.size()));
    for (QChar c : s) {
        const char16_t u = c.unicode();
        if (!((u >= u'0' && u <= u'9') || u == u'.' || u == u'-' || u == u'+' || u == u'e' ||
              u == u'E'))
            return 0.0;
        a.push_back(char(u));
    }
    const char* b = a.data();
    const char* e = b + a.size();
    if (*b == '+') {
        ++b;
        if (b == e || *b == '-') return 0.0; // "+-1" is no number
    }
    double d = 0;
    std::errc erro;
    if (!DecimalParaDouble(std::string_view(b, size_t(e - b)), d, erro) || erro != std::errc())
        return 0.0;
    return d;
}

QString TextoUtf16(const char16_t* s, qsizetype n) {
    if (MudaNoTextoUtf16(s, n)) return QString::fromUtf16(s, n);
    return QString(reinterpret_cast<const QChar*>(s), n);
}

bool Parse(const QString& text, Document& doc, ErroJson* erro) {
    std::u16string copia(reinterpret_cast<const char16_t*>(text.utf16()), size_t(text.size()));
    rapidjson::GenericInsituStringStream<Encoding> ss(copia.data());
    bool ok = false;
    ErroJson e = ErroJson::Nenhum;
    auto gera = [&](Document& d) {
        Construtor c{d};
        ComLimites<Construtor, Encoding::Ch> limites(c);
        rapidjson::GenericReader<Encoding, Encoding> leitor;
        ok = !leitor.Parse<kFlags>(ss, limites).IsError();
        e = ok ? ErroJson::Nenhum
               : (limites.Erro() != ErroJson::Nenhum ? limites.Erro() : ErroJson::Invalido);
        return ok;
    };
    doc.Populate(gera);
    if (erro) *erro = e;
    return ok;
}

namespace {

// The events of one document, keeping only what Inteiro would make of the
// root's first member called nome. Numbers are converted as Construtor does
// (a number that does not convert fails the whole text there too).
struct MembroNaRaiz {
    using Ch = Encoding::Ch;
    using SizeType = rapidjson::SizeType;
    QStringView nome;
    int abertos = 0;         // objects and arrays open
    bool raizObjeto = false; // the root is an object
    bool proximo = false;    // the next value is the member's
    bool achado = false;
    std::optional<qint64> valor; // nullopt: the member is null

    // A value: the member's, when it is the next one.
    bool valorDe(std::optional<qint64> v) {
        if (proximo) {
            proximo = false;
            achado = true;
            valor = v;
        }
        return true;
    }
    bool Null() { return valorDe(std::nullopt); }
    bool Bool(bool) { return valorDe(0); }
    bool Int(int) { return false; } // numbers come as text (kFlags)
    bool Uint(unsigned) { return false; }
    bool Int64(int64_t) { return false; }
    bool Uint64(uint64_t) { return false; }
    bool Double(double) { return false; }
    bool RawNumber(const Ch* s, SizeType n, bool) {
        const auto num = converteUnidades(s, n);
        if (!num) return false;
        if (!proximo) return true;
        if (num->inteiro)
            return valorDe(num->negativo ? qint64(0 - num->modulo) : qint64(num->modulo));
        return valorDe(inteiroDeReal(num->real));
    }
    bool String(const Ch* s, SizeType n, bool) {
        return !proximo || valorDe(inteiroDeTexto(s, n));
    }
    bool abre(bool objeto) {
        if (abertos == 0)
            raizObjeto = objeto;
        else
            valorDe(0); // an object or a list: no integer
        ++abertos;
        return true;
    }
    bool StartObject() { return abre(true); }
    bool StartArray() { return abre(false); }
    bool Key(const Ch* s, SizeType n, bool) {
        if (abertos == 1 && raizObjeto && !achado &&
            QStringView(reinterpret_cast<const QChar*>(s), qsizetype(n)) == nome)
            proximo = true;
        return true;
    }
    bool EndObject(SizeType) {
        --abertos;
        return true;
    }
    bool EndArray(SizeType) {
        --abertos;
        return true;
    }
};

} // namespace

std::optional<qint64> InteiroNaRaiz(const QString& text, QStringView nome) {
    std::u16string copia(reinterpret_cast<const char16_t*>(text.utf16()), size_t(text.size()));
    rapidjson::GenericInsituStringStream<Encoding> ss(copia.data());
    MembroNaRaiz m;
    m.nome = nome;
    ComLimites<MembroNaRaiz, Encoding::Ch> limites(m);
    rapidjson::GenericReader<Encoding, Encoding> leitor;
    if (leitor.Parse<kFlags>(ss, limites).IsError() || !m.raizObjeto || !m.achado)
        return std::nullopt;
    return m.valor;
}

const Value* Membro(const Value& v, const char16_t* name) {
    if (!v.IsObject()) return nullptr;
    auto it = v.FindMember(name);
    if (it == v.MemberEnd() || it->value.IsNull()) return nullptr;
    return &it->value;
}

QString TextoNumero(double d) {
    NumeroJson n;
    n.real = d;
    return TextoDe(n);
}

std::optional<QString> Texto(const Value& v) {
    if (v.IsString()) return TextoUtf16(v.GetString(), qsizetype(v.GetStringLength()));
    if (v.IsInt64()) return QString::number(v.GetInt64());
    if (v.IsUint64()) return QString::number(v.GetUint64());
    if (v.IsNumber()) return TextoNumero(v.GetDouble());
    if (v.IsBool()) return v.GetBool() ? QStringLiteral("true") : QStringLiteral("false");
    return std::nullopt;
}

double Numero(const Value& v) {
    if (v.IsNumber()) return v.GetDouble();
    if (v.IsString()) {
        const char16_t* t = v.GetString();
        const qsizetype n = qsizetype(v.GetStringLength());
        if (MudaNoTextoUtf16(t, n)) return NumeroDeTexto(TextoUtf16(t, n));
        return NumeroDeTexto(QStringView(t, n));
    }
    if (v.IsBool()) return v.GetBool() ? 1.0 : 0.0;
    return 0.0;
}

qint64 Inteiro(const Value& v) {
    if (v.IsInt64()) return v.GetInt64();
    if (v.IsUint64()) return static_cast<qint64>(v.GetUint64());
    if (v.IsNumber()) return inteiroDeReal(v.GetDouble());
    if (v.IsString()) return inteiroDeTexto(v.GetString(), v.GetStringLength());
    return 0;
}

} // namespace qb::core::json
