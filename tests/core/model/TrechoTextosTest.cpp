#include "model/TrechoTextos.h"

#include <gtest/gtest.h>

namespace qb::core {
namespace {

// Every run reads back text by text as it was made, whatever its texts share:
// nothing, a start, everything, or a text that is the start of another.
TEST(TrechoTextos, EveryTextReadsBackAsItWasMade) {
    const struct {
        const char* nome;
        QStringList textos;
    } casos[] = {
        {"one text", {"M\\P\\T\\B\\0"}},
        {"a machine's entries",
         {"MAQ 1\\P1\\T\\RMS\\1", "MAQ 1\\P1\\T\\Pico\\0", "MAQ 1\\P2\\T\\RMS\\3"}},
        {"nothing shared", {"abc", "xyz", ""}},
        {"one the start of the next", {"MAQ", "MAQ\\P", "MAQ\\P\\T"}},
        {"all alike", {"same", "same", "same"}},
        {"empty texts only", {"", ""}},
        {"wider than Latin-1, a pair split where they part",
         {QString::fromUtf8("Çé\xF0\x9F\x98\x80"
                            "a"),
          QString::fromUtf8("Çé\xF0\x9F\x98\x81"
                            "b")}},
        {"an embedded NUL",
         {QStringView(u"a\0b", 3).toString(), QStringView(u"a\0c", 3).toString()}},
        {"accents, all Latin-1",
         {QString::fromUtf8("AÇO\\Bomba Ú\\ç"), QString::fromUtf8("AÇO\\Bomba Ú\\ÿ")}},
        {"the start wider than Latin-1, the rests not",
         {QString::fromUtf8("€ Área\\a"), QString::fromUtf8("€ Área\\bé")}},
        {"one rest wider than Latin-1 among plain ones",
         {QStringLiteral("M\\a"), QString::fromUtf8("M\\Ā"), QStringLiteral("M\\é")}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const TrechoTextos t(c.textos);
        ASSERT_EQ(t.size(), c.textos.size());
        for (qsizetype i = 0; i < t.size(); ++i)
            EXPECT_EQ(t.at(i), c.textos[i]) << i;
        EXPECT_EQ(t.Itens(), c.textos);
        QStringList lidos;
        t.ParaCada([&](const QString& s) { lidos.append(s); }); // copies kept past the call
        EXPECT_EQ(lidos, c.textos);

        // Built apart from the same texts: equal, yet another block.
        TrechoTextos::Construtor k;
        for (const QString& s : c.textos)
            k.Adiciona(s);
        const TrechoTextos outro = k.Termina();
        EXPECT_EQ(outro, t);
        EXPECT_FALSE(outro.MesmoBloco(t));
        const TrechoTextos copia = t;
        EXPECT_TRUE(copia.MesmoBloco(t));
    }
}

TEST(TrechoTextos, RunsThatDifferAnywhereAreNotEqual) {
    const TrechoTextos base{QStringLiteral("M\\a"), QStringLiteral("M\\b")};
    const TrechoTextos outros[] = {
        {},
        {QStringLiteral("M\\a")},
        {QStringLiteral("M\\a"), QStringLiteral("M\\c")},
        {QStringLiteral("N\\a"), QStringLiteral("N\\b")},
        {QStringLiteral("M\\a"), QStringLiteral("M\\b"), QStringLiteral("M\\b")},
        {QStringLiteral("M\\"), QStringLiteral("ab")}, // the same characters, split elsewhere
        {QStringLiteral("M\\b"), QStringLiteral("M\\a")},
        {QStringLiteral("M\\a"), QString::fromUtf8("M\\ƀ")}, // b's place, beyond Latin-1
    };
    for (const TrechoTextos& o : outros) {
        EXPECT_FALSE(o == base) << o.Itens().join(u'|').toStdString();
        EXPECT_FALSE(base == o);
    }
    EXPECT_TRUE(TrechoTextos() == TrechoTextos(QStringList{}));
    EXPECT_TRUE(TrechoTextos(QStringList{}).isEmpty());
}

// A builder hands over what it was given and starts afresh.
TEST(TrechoTextos, TheBuilderStartsAfreshAfterEachRun) {
    TrechoTextos::Construtor k;
    EXPECT_TRUE(k.Termina().isEmpty());
    k.Adiciona(u"AB\\1");
    k.Adiciona(u"AB\\2");
    const TrechoTextos primeiro = k.Termina();
    k.Adiciona(u"C");
    const TrechoTextos segundo = k.Termina();
    EXPECT_EQ(primeiro.Itens(), (QStringList{"AB\\1", "AB\\2"}));
    EXPECT_EQ(segundo.Itens(), QStringList{"C"});

    // Texts written piece by piece; what Recomeca drops is gone.
    k.Adiciona(u"lost");
    k.Escreve() += u"half";
    k.Recomeca();
    k.Escreve() += u"D";
    k.Escreve() += u"E";
    k.Fecha();
    k.Fecha(); // an empty text
    k.Adiciona(u"F");
    EXPECT_EQ(k.Termina().Itens(), (QStringList{"DE", "", "F"}));
    EXPECT_EQ(primeiro.Itens(), (QStringList{"AB\\1", "AB\\2"}));
}

} // namespace
} // namespace qb::core
