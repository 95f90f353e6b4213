// The pieces a path entry goes through before it reaches the tree: splitting,
// the state conversion and the folding used to compare names.
#include "trees/RemoveAcentos.h"
#include "trees/SeparaPartes.h"
#include "trees/TextoParaInteiro.h"

#include <climits>
#include <gtest/gtest.h>

namespace qb::core {
namespace {

struct CasoDivisao {
    QString entrada;
    QStringList partes;
};

TEST(SeparaPartes, FollowsTheDelimitedTextRules) {
    const QChar nul(u'\0');
    const QList<CasoDivisao> casos = {
        {"", {}},
        {"1", {"1"}},
        {"M1\\P1\\T1\\B1\\2", {"M1", "P1", "T1", "B1", "2"}},
        // blanks never split, not even leading or doubled ones; "ÿ" comes out as a blank
        {"Pico Max\\C  D\\1", {"Pico Max", "C  D", "1"}},
        {" A\\1 ", {" A", "1 "}},
        {"AÿB\\ÿ", {"A B", " "}},
        // empty parts
        {"M\\\\B\\1", {"M", "", "B", "1"}},
        {"\\P\\1", {"", "P", "1"}},
        {"M\\", {"M", ""}},
        {"\\", {"", ""}},
        // control characters end a part and vanish, runs of them count once
        {"M\x01N\\1", {"M", "N", "1"}},
        {"\x01\x02M\\1\x1f", {"M", "1"}},
        {"M\x01\\N", {"M", "N"}},
        {"M\\\x01N", {"M", "N"}},
        {"M\\\x01\\N", {"M", "", "N"}},
        {"M\\\x01", {"M"}}, // the backslash is not the last character: no empty part
        {"M\\1\x01\\", {"M", "1", ""}},
        // quoted parts
        {"\"A\\B\"\\1", {"A\\B", "1"}},
        {"\"a\"\"b\"\\1", {"a\"b", "1"}},
        {"\"\"\\1", {"", "1"}},
        {"\"ab\"cd\\1", {"ab", "cd", "1"}},
        {"ab\"cd\"\\1", {"ab\"cd\"", "1"}},
        {"\"a\x01 b\"\\1", {"a\x01 b", "1"}},
        {"\"open\\1", {"open\\1"}},
        {"M\\ \"q\"\\1", {"M", " \"q\"", "1"}}, // the blank comes first: not quoted
        // a NUL ends the entry
        {QString("M") + nul + "N\\1", {"M"}},
    };
    for (const auto& c : casos)
        EXPECT_EQ(SeparaPartes(c.entrada), c.partes) << qPrintable(c.entrada);
}

TEST(TextoParaInteiro, AcceptsWhatThePlatformConversionAccepts) {
    const QList<std::pair<QString, int>> bons = {
        {"0", 0},
        {"3", 3},
        {"  2", 2},
        {" -1", -1},
        {"+2", 2},
        {"007", 7},
        {"$1F", 31},
        {"0x10", 16},
        {"0Xff", 255},
        {"X10", 16},
        {"x1", 1},
        {"-$10", -16},
        {"$FFFFFFFF", -1},
        {"$000000001", 1},
        {"$7FFFFFFF", INT_MAX},
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
    };
    for (const auto& [texto, valor] : bons) {
        const auto r = TextoParaInteiro(texto);
        ASSERT_TRUE(r.has_value()) << qPrintable(texto);
        EXPECT_EQ(*r, valor) << qPrintable(texto);
    }
    const QStringList maus = {
        "",  " ",   "-",    "+", "$",  "0x",         "1 ",          "2.0",        "1a",
        "a", "- 1", "0X1g", "١", "３", "2147483648", "-2147483649", "$100000000", "99999999999"};
    for (const QString& texto : maus)
        EXPECT_FALSE(TextoParaInteiro(texto).has_value()) << qPrintable(texto);
}

TEST(RemoveAcentos, FoldsPortugueseAccentsAndAsciiCaseOnly) {
    const QList<std::pair<QString, QString>> casos = {
        {"àâêôûãõáéíóúçüÀÂÊÔÛÃÕÁÉÍÓÚÇÜ", "AAEOUAOAEIOUCUAAEOUAOAEIOUCU"},
        {"Motor Principál", "MOTOR PRINCIPAL"},
        {"pinã", "PINA"},
        {"PIÑA", "PIÑA"},
        {"piña", "PIñA"}, // ñ keeps its case: it does not meet PIÑA
        {"èìäÿß", "èìäÿß"},
        {"Vel. rms 1x", "VEL. RMS 1X"},
        {"", ""},
    };
    for (const auto& [antes, depois] : casos) {
        QString t = antes;
        RemoveAcentos(t);
        EXPECT_EQ(t, depois) << qPrintable(antes);
    }
}

} // namespace
} // namespace qb::core
