// LeitorJson must accept exactly what the RapidJSON setup of json.h accepts and
// report the same events with the same texts, for bytes and for UTF-16 text:
// checked on the JSON test suite, the fuzz regressions, and many random edits
// of JSON-like texts that hit the corners (comments, trailing commas, escapes,
// surrogates, numbers at the edge of "too big", nesting, early ends).
#include "Harness.h"
#include "loading/LeitorJson.h"
#include "loading/Json.h"

#include <QDirIterator>
#include <QFile>
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <tuple>

namespace qb::core {
namespace {

constexpr unsigned kFlags = rapidjson::kParseStopWhenDoneFlag | rapidjson::kParseCommentsFlag |
                            rapidjson::kParseTrailingCommasFlag | rapidjson::kParseIterativeFlag |
                            rapidjson::kParseInsituFlag | rapidjson::kParseNumbersAsStringsFlag;

// Writes every event down, texts included.
template <typename Ch> struct Registro {
    std::u16string s;
    void texto(char tipo, const Ch* p, unsigned n) {
        s += char16_t(tipo);
        s.append(p, p + n);
        s += u'\x01';
    }
    bool Null() { return s += u'N', true; }
    bool Bool(bool b) { return s += b ? u'T' : u'F', true; }
    bool Int(int) { return false; }
    bool Uint(unsigned) { return false; }
    bool Int64(std::int64_t) { return false; }
    bool Uint64(std::uint64_t) { return false; }
    bool Double(double) { return false; }
    bool RawNumber(const Ch* p, unsigned n, bool) { return texto('#', p, n), true; }
    bool String(const Ch* p, unsigned n, bool) { return texto('"', p, n), true; }
    bool Key(const Ch* p, unsigned n, bool) { return texto(':', p, n), true; }
    bool StartObject() { return s += u'{', true; }
    bool EndObject(unsigned c) { return s += u'}' + std::u16string(1, char16_t(c)), true; }
    bool StartArray() { return s += u'[', true; }
    bool EndArray(unsigned c) { return s += u']' + std::u16string(1, char16_t(c)), true; }
};

// Whether it parsed, which limit stopped it, and the events when it parsed.
using Resultado = std::tuple<bool, ErroJson, std::u16string>;

// Both readers run within the same limits (LimitesJson.h), as the system runs them.
template <typename Ch> Resultado comRapidJson(std::basic_string<Ch> t) {
    using Enc = std::conditional_t<sizeof(Ch) == 1, rapidjson::UTF8<char>, json::Encoding>;
    Registro<Ch> r;
    ComLimites<Registro<Ch>, Ch> limites(r);
    rapidjson::GenericInsituStringStream<Enc> ss(t.data());
    rapidjson::GenericReader<Enc, Enc> leitor;
    const bool ok = !leitor.template Parse<kFlags>(ss, limites).IsError();
    return {ok, limites.Erro(), ok ? r.s : std::u16string()};
}

template <typename Ch> Resultado comLeitorJson(std::basic_string<Ch> t) {
    Registro<Ch> r;
    ComLimites<Registro<Ch>, Ch> limites(r);
    t.push_back(Ch(0));
    t.append(16, Ch(0x55)); // readable room after the end mark, not zero
    const bool ok = LeitorJson<Ch>::Le(t.data(), limites);
    return {ok, limites.Erro(), ok ? r.s : std::u16string()};
}

// Both widths: the bytes as they are, and each byte as one UTF-16 unit.
void Confere(const std::string& bytes) {
    const std::string t(bytes.c_str()); // up to the first NUL, as both readers see it
    ASSERT_EQ(comLeitorJson(t), comRapidJson(t)) << t;
    std::u16string u;
    for (char c : bytes)
        u += char16_t(static_cast<unsigned char>(c));
    u = std::u16string(u.c_str());
    ASSERT_EQ(comLeitorJson(u), comRapidJson(u)) << t;
}

TEST(LeitorJson, SameAsRapidJsonOnTheTestSuiteAndFuzzInputs) {
    int n = 0;
    for (const char* pasta : {QB_JSON_SUITE "/test_parsing", QB_FIXTURES "/fuzz"}) {
        QDirIterator it(QString::fromUtf8(pasta), QDir::Files | QDir::Hidden);
        while (it.hasNext()) {
            QFile f(it.next());
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            const QByteArray b = f.readAll();
            SCOPED_TRACE(f.fileName().toStdString());
            Confere(b.toStdString());
            ++n;
        }
    }
    EXPECT_GT(n, 300);
}

TEST(LeitorJson, SameAsRapidJsonOnRandomEdits) {
    const std::string bases[] = {
        R"({"Canais":[{"Nome_do_Canal":"P\u00e9","Medidas":[{"Norma_da_Medida":"T","Data":[{"Data":45000.5,"Bandas":[{"Nome_da_Banda":"a\"b","Valor":1.5e-3,"Alarme_1":"2,5","Alarme_2":-0}]}]}]}]})",
        "  /* c */ [1, 2.5, -3e+2, 0.0001, 123456789012345678901234567890, \"\\ud83d\\ude00\", "
        "\"\\udc00\", true, false, null, {}, [], {\"a\":{\"b\":[,]}}] // x\n",
        "{\"a\" : [ 1 , 2 , ] , \"b\" : { \"c\" : \"\\/\\b\\f\\n\\r\\t\\\\\" , } , }",
        "[1e308, 1.7976931348623157e308, 17976931348623157" + std::string(292, '0') + ", 0." +
            std::string(30, '0') +
            "1e330, 18446744073709551615, 18446744073709551616, "
            "-9223372036854775808, -9223372036854775809, 4294967295, 4294967296, -2147483648, "
            "-2147483649, 9007199254740993.5e300, 1" +
            std::string(320, '0') + "]",
        "\t\r\n {\"\xC3\xA9\": \"\xE9\xFF\x80\", \"x\":\"\x01\"}",
    };
    const char alfabeto[] = "{}[]:,\"\\/*u0123456789abcdefABCDEF.eE+-ntrfl \n\t\x01\x7F\xC3\xFF";
    std::mt19937 rng(7);
    int casos = 0;
    for (const std::string& base : bases) {
        Confere(base);
        for (int k = 0; k < 6000; ++k) {
            const std::string t =
                test::EditaAoAcaso(base, rng, std::string_view(alfabeto, sizeof alfabeto - 1));
            SCOPED_TRACE(t);
            Confere(t);
            ++casos;
        }
    }
    EXPECT_EQ(casos, 30000);
}

// Where RapidJSON's "number too big" depends on how it accumulates digits and
// counts fraction digits, and comment forms around their ends.
TEST(LeitorJson, SameAsRapidJsonAtTheEdges) {
    std::vector<std::string> numeros;
    for (const char* mantissa :
         {"1", "10", "0.1", "1.5", "123.456", "0.0001", "9.99", "0.12345678901234567890",
          "1234567890123456789012.5", "12345678901234567.89", "0.000000000000000000000001"})
        for (int e = 280; e <= 345; ++e)
            numeros.push_back(std::string(mantissa) + "e" + std::to_string(e));
    for (const char* inicio : {"1", "17976931348623157", "17976931348623158", "17976931348623156",
                               "99999999999999999", "2", "179769313486231570000001"})
        for (int digitos = 305; digitos <= 312; ++digitos) {
            std::string n = inicio;
            n.resize(size_t(digitos), '0');
            numeros.push_back(n);
            numeros.push_back("-" + n);
            numeros.push_back(n + ".5");
            numeros.push_back(n + "e0");
        }
    for (const std::string& n : numeros) {
        SCOPED_TRACE(n);
        Confere("[" + n + "]");
        Confere(n);
    }
    for (const char* t : {"/**/1", "/***/1", "/* * / */1", "/*/1", "/*1", "/**1", "//\n1", "// x",
                          "/ /1", "[1/**/,/*,*/2]", "[1//]\n,2]", "{\"a\"/**/:/**/1/**/}",
                          "/*/**/1", "1/*", "[/*]*/1]", "/*\0*/1", "/* */*/1", "[1/**/*/]"})
        Confere(t);
}

TEST(LeitorJson, DeepNestingNeedsNoRecursion) {
    const std::string fundo = std::string(200000, '[') + std::string(200000, ']');
    Confere(fundo);
    Confere(std::string(200000, '{'));
    // Right at the nesting limit: the deepest allowed parses, one more does not.
    for (unsigned n : {kProfundidadeMaxima, kProfundidadeMaxima + 1}) {
        SCOPED_TRACE(n);
        const std::string t = std::string(n - 1, '[') + "{\"a\":1}" + std::string(n - 1, ']');
        Confere(t);
        EXPECT_EQ(std::get<0>(comLeitorJson(t)), n <= kProfundidadeMaxima);
        EXPECT_EQ(std::get<1>(comLeitorJson(t)) == ErroJson::Profundo, n > kProfundidadeMaxima);
    }
}

} // namespace
} // namespace qb::core
