// CSV as a spreadsheet in the user's locale reads it, checked by reading it back.
#include "export/Csv.h"

#include "core/export/CsvLido.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace qb::core {
namespace {

TEST(Csv, SeparatorFollowsTheLocalesDecimalSeparator) {
    const struct {
        const char* locale;
        char16_t sep;
    } casos[] = {{"pt_BR", u';'}, {"de_DE", u';'}, {"fr_FR", u';'},
                 {"en_US", u','}, {"C", u','},     {"ja_JP", u','}};
    for (const auto& c : casos)
        EXPECT_EQ(SeparadorCsv(QLocale(QString::fromLatin1(c.locale))), QChar(c.sep)) << c.locale;
}

TEST(Csv, ReadsBackFieldForFieldWithBomAndCrLf) {
    const Tabela t{QStringLiteral("T"),
                   QStringLiteral("t"),
                   {QStringLiteral("Máquina"), QStringLiteral("Estado")},
                   {{QStringLiteral("GRUPO\\PRENSA; 3"), QStringLiteral("Crítico")},
                    {QStringLiteral("diz \"oi\""), QStringLiteral("1,5")},
                    {QStringLiteral("duas\nlinhas"), QStringLiteral(" borda ")},
                    {QStringLiteral("só o nome")}, // a short row is padded
                    {QString(), QStringLiteral("\r")}}};
    for (const char* nome : {"pt_BR", "en_US"}) {
        const QLocale locale{QString::fromLatin1(nome)};
        const QByteArray csv = TextoCsv(t, locale);
        ASSERT_TRUE(csv.startsWith("\xEF\xBB\xBF")) << nome;
        EXPECT_TRUE(csv.endsWith("\r\n"));
        // Header and five rows, each ended by CR LF; the LF and the CR inside
        // quoted fields end nothing.
        EXPECT_EQ(csv.count("\r\n"), 6) << nome;

        QList<QStringList> esperado{t.Cabecalho};
        for (QStringList l : t.Linhas) {
            while (l.size() < 2)
                l.append(QString());
            esperado.append(l);
        }
        EXPECT_EQ(test::LeCsv(csv, SeparadorCsv(locale)), esperado) << nome;
    }
    // Plain fields stay unquoted; a comma is quoted only where it separates.
    const QByteArray pt = TextoCsv(t, QLocale(QStringLiteral("pt_BR")));
    EXPECT_TRUE(pt.mid(3).startsWith("Máquina;Estado\r\n"));
    EXPECT_TRUE(pt.contains(";1,5\r\n"));
    EXPECT_TRUE(TextoCsv(t, QLocale::c()).contains(",\"1,5\"\r\n"));
}

TEST(Csv, AGridWithoutHeaderHasNoHeaderLine) {
    const Tabela t{{}, {}, {}, {{QStringLiteral("a"), QStringLiteral("b")}}};
    EXPECT_EQ(TextoCsv(t, QLocale::c()), QByteArray("\xEF\xBB\xBF"
                                                    "a,b\r\n"));
}

TEST(Csv, AFileThatCannotBeWrittenIsAnErrorNamingIt) {
    QTemporaryDir dir;
    const QString semPasta = dir.filePath(QStringLiteral("nao-existe/lista.csv"));
    const QString erro = GravaCsv(semPasta, Tabela{}, QLocale::c());
    EXPECT_TRUE(erro.contains(QDir::toNativeSeparators(semPasta))) << erro.toStdString();
    EXPECT_FALSE(QFile::exists(semPasta));
}

} // namespace
} // namespace qb::core
