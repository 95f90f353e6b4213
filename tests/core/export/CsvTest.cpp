// CSV as a spreadsheet in the user's locale reads it, checked by reading it back.
#include "export/Csv.h"
#include "export/TabelasVistas.h"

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
                    {QString(), QStringLiteral("a\rb")}}};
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

// Every table the program writes: a text that would start a formula gets a
// single quote before it, a number of a numeric column keeps its sign.
TEST(Csv, FormulaTextIsWrittenAsTextAndNumbersKeepTheirSign) {
    const QString hyperlink = QStringLiteral("=HYPERLINK(\"http://x\",\"y\")");
    ListaMaquinas maquinas = ListaMaquinas::Para(Critico);
    maquinas.Linhas = {{hyperlink, {3, -1, -1, -1}}};
    GradeAtraso atraso;
    atraso.Linhas = {{QStringLiteral("-3"), QStringLiteral("@SUM(A1)")},
                     {QStringLiteral("=1"), QStringLiteral("+MAQ")}};
    Pizza pizza;
    pizza.Fatias = {{QStringLiteral("-Desbalanceamento"), 2, {}}};
    ItemPrevisao item{QStringLiteral("-2+3"),
                      QStringLiteral("\tP1"),
                      QStringLiteral("\rV"),
                      QStringLiteral("RMS"),
                      -4.2,
                      qQNaN(),
                      PontoSerie{45000, -1.5F, 1, 2, Normal}};
    GradeEsta esta = GradeEstaVazia();
    esta.Texto[1][1] = QStringLiteral("-7");
    esta.Texto[1][0] = QStringLiteral("-7");
    const struct {
        const char* escritor;
        Tabela tabela;
        QList<QStringList> linhas; // as a spreadsheet reads them back
    } casos[] = {
        {"machines",
         TabelaMaquinas(maquinas, {}, {}),
         {{u'\'' + hyperlink, "Crítico", "", "", ""}}},
        {"overdue", TabelaAtraso(atraso), {{"-3", "'@SUM(A1)"}, {"'=1", "'+MAQ"}}},
        {"defect tally",
         TabelaDefeitos(pizza, {}, {}, QLocale::c()),
         {{"'-Desbalanceamento", "2"}}},
        {"forecast",
         TabelaPrevisao({item}, QLocale::c()),
         {{"-5", "", "'-2+3", "'\tP1", "'\rV", "RMS", "-1.5", "-75 %"}}},
        {"tree", TabelaFolhas({{{"=GRUPO", "+1"}, 1}}), {{"'=GRUPO", "'+1", "Normal"}}},
    };
    for (const auto& c : casos) {
        QList<QStringList> lidas = test::LeCsv(TextoCsv(c.tabela, QLocale::c()), u',');
        lidas.removeFirst(); // the header
        EXPECT_EQ(lidas, c.linhas) << c.escritor;
    }
    // The statistics grid: a count keeps its sign, a caption does not.
    const QByteArray estatistica = TextoCsv(TabelaEstatistica(esta), QLocale::c());
    EXPECT_TRUE(estatistica.contains("\r\n'-7,-7,")) << estatistica.constData();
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
