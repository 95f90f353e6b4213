#include "trees/FiltroPalavras.h"
#include "trees/RemoveAcentos.h"

#include <gtest/gtest.h>

namespace qb::core {
namespace {

TEST(FiltroPalavras, EveryWordAnywhereIgnoringCaseAndAccents) {
    const struct {
        const char* digitado;
        const char* texto;
        bool aceita;
    } casos[] = {
        {"bomba incendio", "BOMBA DE INCÊNDIO", true},
        {"incendio bomba", "BOMBA DE INCÊNDIO", true}, // any order
        {"INCÊNDIO", "incendio", true},                // accents typed, none in the text
        {"acao", "Ação", true},
        {"pina", "PIÑA", true}, // beyond the Portuguese letters
        {"resume", "RÉSUMÉ", true},
        {"ubersicht", "Übersicht", true},
        {"rovor", "ŘOVOŘ", true},     // outside Latin-1
        {"cafe\u0301", "CAFÉ", true}, // a decomposed accent typed
        {"cafe", "CAFE\u0301", true}, // a decomposed accent in the text
        {"bo mba", "BOMBA", true},    // each word a part of the text
        {"bomba 03", "BOMBA 02", false},
        {"motor", "MOTO", false},
        {"bomba\tincendio\n", "BOMBA DE INCÊNDIO", true}, // any white space separates
        {"area1\\bomba", "AREA1\\BOMBA 02", true},        // backslashes are text
        {"", "anything", true},
        {"   ", "", true},
        {"x", "", false},
    };
    for (const auto& c : casos) {
        const FiltroPalavras f(QString::fromUtf8(c.digitado));
        EXPECT_EQ(f.Aceita(QString::fromUtf8(c.texto)), c.aceita) << c.digitado << " / " << c.texto;
    }
}

TEST(FiltroPalavras, WordsAreKeptOnceAndBlanksAreNoFilter) {
    EXPECT_TRUE(FiltroPalavras(u"  \t ").Vazio());
    EXPECT_EQ(FiltroPalavras(u"Bomba bomba BÔMBA").Palavras(), QStringList{"bomba"});
    // Blanks and letters that fold alike make the same filter: no refiltering.
    EXPECT_EQ(FiltroPalavras(u"bomba  incêndio "), FiltroPalavras(u"BOMBA INCENDIO"));
    // Words past the 64th are ignored rather than overflowing the mask.
    QString muitas;
    for (int i = 0; i < 70; ++i)
        muitas += QStringLiteral("w%1 ").arg(i, 2, 10, QLatin1Char('0'));
    const FiltroPalavras f(muitas);
    EXPECT_EQ(f.Palavras().size(), 64);
    EXPECT_TRUE(f.Aceita(muitas));
    EXPECT_TRUE(f.Aceita(QString(muitas).remove(QStringLiteral("w65 "))));
    EXPECT_FALSE(f.Aceita(QString(muitas).remove(QStringLiteral("w63 "))));
}

TEST(FiltroPalavras, ARowPassesWhenEachWordIsInSomeCell) {
    const QStringList linha{"12/03/2024", "41", "AREA1\\BOMBA 02"};
    const struct {
        const char* digitado;
        bool aceita;
    } casos[] = {{"bomba 2024", true}, {"bomba 2023", false}, {"41 area1", true},
                 {"", true},           {"03/2024 02", true},  {"2024area1", false}};
    for (const auto& c : casos)
        EXPECT_EQ(FiltroPalavras(QString::fromUtf8(c.digitado)).AceitaAlguma(linha), c.aceita)
            << c.digitado;
}

// The filter finds at least what the trees' own search matches: no two texts
// the tree merges into one node are told apart by the filter.
TEST(FiltroPalavras, FoldsEveryLetterTheTreesFold) {
    const QString letras = QStringLiteral("àâêôûãõáéíóúçüÀÂÊÔÛÃÕÁÉÍÓÚÇÜabcxyzABCXYZ");
    for (QChar c : letras) {
        const QString s(c);
        EXPECT_EQ(FiltroPalavras::Dobra(s), FiltroPalavras::Dobra(TextoDobrado(s)))
            << QString(c).toStdString();
    }
}

} // namespace
} // namespace qb::core
