/*
 * Tests for the folder scan (VarreDiretorio), the measurement-file name check, the capitalisation
 * of folder names, and the full rebuild (Reconstroi) that turns a scanned tree into a Modelo. Most
 * tests read the fixture tree under kPlanta. The rest build their own tree in a fresh temporary
 * folder through the VarreduraTemp fixture, writing files with test::Grava or raw POSIX calls,
 * then scan it. The tests check scan order, how machine names and registry paths come from folder
 * paths, cancellation, links, permissions, names that are not UTF-8, and text encodings. Results
 * are compared as joined strings so that one expectation covers order and content together.
 */
#include "loading/Varredura.h"
#include "Harness.h"
#include "loading/Reconstrucao.h"

#include <QFile>
#include <gtest/gtest.h>

#include <atomic>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace qb::core {
namespace {

// Fixture plant shared by the scan and rebuild tests; its expected layout is spelt out in
// esperados below.
const QString kPlanta = QStringLiteral(QB_FIXTURES "/planta");
// Fixed "now" passed to Reconstroi so that the ListaAtraso results do not depend on the clock.
constexpr double kAgora = 45100.0;

// Item paths may use native separators, so they are normalised before being made relative; this
// lets the expectations use forward slashes on every platform.
QString Relativo(const QString& raiz, const QString& path) {
    return QDir(raiz).relativeFilePath(QDir::fromNativeSeparators(path));
}

TEST(VarreDiretorio, WalksDepthFirstInNameOrderAndNamesMachines) {
    struct Esperado {
        const char* arquivo;
        const char* maquina;
        const char* nomeMaquina;
        // Machine names join the upper-cased folders below the root with a backslash, for example
        // Grupo/Maq1 gives GRUPO\MAQ1. NomeMaquina is only the last folder.
        const char* cadastro; // relative to the root
    };
    const Esperado esperados[] = {
        {"Grupo/geral.Json", "GRUPO", "GRUPO", "Grupo/GRUPO.CDT1"},
        {"Grupo/Maq1/a.json", "GRUPO\\MAQ1", "MAQ1", "Grupo/Maq1/MAQ1.CDT1"},
        {"Grupo/Maq1/b.JSON", "GRUPO\\MAQ1", "MAQ1", "Grupo/Maq1/MAQ1.CDT1"},
        // A folder whose name ends in .json is a folder like any other.
        {"Grupo/pasta.json/d.json", "GRUPO\\PASTA.JSON", "PASTA.JSON",
         "Grupo/pasta.json/PASTA.JSON.CDT1"},
        {"Maq2/m.json", "MAQ2", "MAQ2", "Maq2/maq2.cdt1"}, // found ignoring case
        {"Maq3/m.json", "MAQ3", "MAQ3", "Maq3/MAQ3.CDT1"},
        {"Maq4/m.json", "MAQ4", "MAQ4", "Maq4/MAQ4.CDT1"},
        {"Maq5/m.json", "MAQ5", "MAQ5", "Maq5/MAQ5.CDT1"},
        {"Maq5/x.json", "MAQ5", "MAQ5", "Maq5/MAQ5.CDT1"},
        // At the root: empty machine, registry named after the root itself.
        {"raiz.json", "", "PLANTA", "Planta.cdt1"},
    };
    // The same root with and without a trailing slash must give identical items, so the trailing
    // slash must not shift the relative paths.
    for (const QString& raiz : {kPlanta, kPlanta + u'/'}) {
        SCOPED_TRACE(raiz.toStdString());
        const QList<ItemVarredura> itens = VarreDiretorio(raiz);
        // An exact count means that nothing outside the listed measurement files was returned,
        // such as the backup copy or the registry files themselves.
        ASSERT_EQ(itens.size(), std::size(esperados));
        for (qsizetype i = 0; i < itens.size(); ++i) {
            const Esperado& e = esperados[i];
            SCOPED_TRACE(e.arquivo);
            EXPECT_EQ(Relativo(kPlanta, itens[i].arquivo), e.arquivo);
            EXPECT_EQ(itens[i].MaquinaAtual, e.maquina);
            EXPECT_EQ(itens[i].NomeMaquina, e.nomeMaquina);
            EXPECT_EQ(Relativo(kPlanta, itens[i].NomeCadastro), e.cadastro);
        }
    }
}

// A name counts as a measurement file only if it ends in ".json", in any mix of ASCII case; an
// empty stem such as ".json" still counts. A trailing space, an extra suffix or a full-width
// letter makes it fail.
TEST(VarreDiretorio, MeasurementExtension) {
    const std::pair<const char*, bool> casos[] = {
        {"a.json", true},   {"a.JSON", true},      {"a.Json", true},   {".json", true},
        {"a.b.json", true}, {"a.json.bak", false}, {"a.jsonx", false}, {"ajson", false},
        {"a.json ", false}, {"a.jso", false},      {"json", false},    {"a.ｊson", false},
    };
    for (const auto& [nome, esperado] : casos) {
        SCOPED_TRACE(nome);
        EXPECT_EQ(EhArquivoMedida(QString::fromUtf8(nome)), esperado);
    }
}

// Each letter becomes a single capital only when that capital is one letter and still compares
// equal ignoring case. ß and ﬁ have multi-letter capitals and dotless ı would turn into a
// different letter, so all three are kept. A lone surrogate is copied unchanged.
TEST(MaiusculaNome, EveryLetterOneForOneAndStillTheSameNameIgnoringCase) {
    const std::pair<const char16_t*, const char16_t*> casos[] = {
        {u"Laminação", u"LAMINAÇÃO"},
        {u"Área 1\\Bomba de Incêndio", u"ÁREA 1\\BOMBA DE INCÊNDIO"},
        {u"pré-aquecedor nº 2 ü ñ è œ ÿ", u"PRÉ-AQUECEDOR Nº 2 Ü Ñ È Œ Ÿ"},
        {u"σοφός", u"ΣΟΦΌΣ"},
        {u"ǆ ſ µ", u"Ǆ S Μ"},
        {u"\U00010428", u"\U00010400"}, // a letter beyond the 16-bit range
        // no one-letter capital: kept
        {u"straße ﬁ", u"STRAßE ﬁ"},
        // the capital "I" is another letter to a case-blind comparison: kept
        {u"kırıkkale", u"KıRıKKALE"},
        {u"a\xD800"
         u"b",
         u"A\xD800"
         u"B"}, // half a character passes through
    };
    for (const auto& [de, para] : casos) {
        const QString texto = QString::fromUtf16(de);
        SCOPED_TRACE(texto.toStdString());
        const QString nome = MaiusculaNome(texto);
        EXPECT_EQ(nome, QString::fromUtf16(para));
        // This holds for every case: the result is always the same name to a case-insensitive
        // comparison, so later lookups by that name still match.
        EXPECT_EQ(nome.compare(texto, Qt::CaseInsensitive), 0);
    }
}

TEST(Reconstroi, FixturePlant) {
    QStringList progresso;
    OpcoesReconstrucao op;
    op.locale = QLocale::c();
    // Records each progress call as "machine lidas feitos/total". The expected list below shows
    // that lidas counts machines while feitos counts files, out of the 10 measurement files in
    // total.
    op.progresso = [&](const QString& maquina, int lidas, int feitos, int total) {
        progresso << QStringLiteral("%1 %2 %3/%4").arg(maquina).arg(lidas).arg(feitos).arg(total);
    };
    // The C locale is set so that reading numbers does not depend on the machine running the test.
    const Modelo m = Reconstroi(kPlanta, kAgora, op);

    QStringList maquinas;
    for (const TMaquina& maq : m.Maquinas)
        maquinas
            << QStringLiteral("%1=%2/%3").arg(maq.Nome).arg(int(maq.Estado)).arg(maq.Ponto.size());
    // Each entry is "name=state/points", in scan order. The empty name at the end is the root,
    // whose measurement file has no machine folder.
    EXPECT_EQ(maquinas, (QStringList{"GRUPO=1/1", "GRUPO\\MAQ1=3/2", "GRUPO\\PASTA.JSON=2/1",
                                     "MAQ2=1/1", "MAQ3=1/1", "MAQ4=0/1", "MAQ5=3/1", "=2/1"}));
    // The backup copy beside a.json was not read.
    EXPECT_FALSE(m.ListaDetalhe.Itens().join(u'|').contains(u"Backup"));
    // Each file is checked against its own folder's period: the folders without a
    // readable period (missing registry, not JSON, no member) never take the
    // period of the folder read before them.
    EXPECT_EQ(m.ListaAtraso.Itens(),
              (QStringList{"0100,GRUPO\\MAQ1", "0050,MAQ2", "0030,MAQ4", "0020,"}));
    // DefeitosAlerta and ContagemAlerta are parallel lists: "Desalinhamento" appears once and
    // "RMS" twice among the alert results.
    EXPECT_EQ(m.DefeitosAlerta.Itens(), (QStringList{"Desalinhamento", "RMS"}));
    EXPECT_EQ(m.ContagemAlerta.Itens(), (QStringList{"1", "2"}));
    EXPECT_EQ(m.DefeitosCritico.Itens(), QStringList{"RMS"});
    EXPECT_EQ(m.ContagemCritico.Itens(), QStringList{"2"});
    // The count is of machines, not files.
    EXPECT_EQ(progresso, (QStringList{"GRUPO 1 1/10", "GRUPO\\MAQ1 2 2/10", "GRUPO\\MAQ1 2 3/10",
                                      "GRUPO\\PASTA.JSON 3 4/10", "MAQ2 4 5/10", "MAQ3 5 6/10",
                                      "MAQ4 6 7/10", "MAQ5 7 8/10", "MAQ5 7 9/10", " 8 10/10"}));
}

// A root that does not exist is not an error: the rebuild simply returns an empty model.
TEST(Reconstroi, MissingRootGivesAnEmptyModel) {
    const Modelo m = Reconstroi(QStringLiteral(QB_FIXTURES "/nao-existe"), kAgora);
    EXPECT_TRUE(m.Maquinas.isEmpty());
    EXPECT_TRUE(m.ListaDetalhe.isEmpty());
}

// Gives each test its own temporary folder. SetUp stops the test if the folder could not be
// created. Em and Grava resolve relative paths inside that folder.
class VarreduraTemp : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    QString Raiz() const { return m_dir.path(); }
    QString Em(const QString& rel) const { return m_dir.filePath(rel); }
    void Grava(const QString& rel, const QByteArray& bytes) const { test::Grava(Em(rel), bytes); }

    QTemporaryDir m_dir;
};

// A cancelled scan stops at the next folder, also where no measurement file
// would have given it a chance to ask (a whole disk chosen by mistake).
TEST_F(VarreduraTemp, CancellingStopsAtTheNextFolder) {
    // Thirty empty nested folders sort before "zz", so a scan that is already cancelled would have
    // to cross them all before reaching any measurement file.
    for (int i = 0; i < 30; ++i)
        QDir().mkpath(Raiz() + QStringLiteral("/vazia%1/a/b").arg(i));
    Grava(QStringLiteral("zz/MAQ/m.json"),
          test::ArquivoSimples("P", "T", "1", test::BandaAlerta("a")));
    std::atomic<bool> cancelar{false};
    QList<ItemVarredura> itens;
    VarreDiretorio(
        Raiz(),
        [&](ItemVarredura&& it) {
            itens.append(std::move(it));
            return true;
        },
        nullptr, &cancelar);
    // Without cancelling, the single file behind the empty folders is found.
    EXPECT_EQ(itens.size(), 1);
    // The flag is set before the second scan starts, so the scan must stop at the first folder it
    // enters and return nothing.
    cancelar = true;
    itens.clear();
    VarreDiretorio(
        Raiz(),
        [&](ItemVarredura&& it) {
            itens.append(std::move(it));
            return true;
        },
        nullptr, &cancelar);
    EXPECT_TRUE(itens.isEmpty());
}

TEST_F(VarreduraTemp, HiddenFilesAndFoldersAreRead) {
    Grava(QStringLiteral("MAQ/.oculto.json"),
          test::ArquivoSimples("P", "T", "1", test::BandaAlerta("a")));
    Grava(QStringLiteral(".escondida/.x.JSON"),
          test::ArquivoSimples("Q", "T", "1", test::BandaNormal("b")));
    const Modelo m = Reconstroi(Raiz(), kAgora);
    ASSERT_EQ(m.Maquinas.size(), 2);
    // Hidden entries are scanned like any others, and ".ESCONDIDA" sorts before "MAQ".
    EXPECT_EQ(m.Maquinas[0].Nome, ".ESCONDIDA");
    EXPECT_EQ(m.Maquinas[1].Nome, "MAQ");
    EXPECT_EQ(m.Maquinas[1].Estado, Alerta);
}

TEST_F(VarreduraTemp, LinkedFoldersAreEnteredOnce) {
    Grava(QStringLiteral("A/m.json"), test::ArquivoSimples("P", "T", "1", test::BandaAlerta("a")));
    // Three kinds of link: one looping back to the root, one alias of A, and one pointing to
    // itself. None of them may cause a second visit or an endless walk.
    ASSERT_TRUE(QFile::link(Raiz(), Em(QStringLiteral("A/volta")))); // a loop to the root
    ASSERT_TRUE(QFile::link(Em(QStringLiteral("A")), Em(QStringLiteral("B")))); // an alias
    ASSERT_TRUE(QFile::link(Em(QStringLiteral("C")), Em(QStringLiteral("C")))); // to itself
    const QList<ItemVarredura> itens = VarreDiretorio(Raiz());
    ASSERT_EQ(itens.size(), 1);
    // A sorts before its alias B, so the file is credited to its real folder name.
    EXPECT_EQ(itens[0].MaquinaAtual, "A");
    const Modelo m = Reconstroi(Raiz(), kAgora);
    ASSERT_EQ(m.Maquinas.size(), 1);
    EXPECT_EQ(m.ListaDetalhe.Count(), 1);
}

// A link met before the folder it names: the folder is entered once, through
// the link, and not again under its own name.
TEST_F(VarreduraTemp, AFolderMetFirstThroughALinkIsNotEnteredAgain) {
    Grava(QStringLiteral("A/B/m.json"),
          test::ArquivoSimples("P", "T", "1", test::BandaAlerta("a")));
    // "0atalho" sorts before "A", so the folder is first reached through the link. The machine
    // therefore takes the link's name, and A/B is skipped when it comes up later.
    ASSERT_TRUE(QFile::link(Em(QStringLiteral("A/B")), Em(QStringLiteral("0atalho"))));
    const QList<ItemVarredura> itens = VarreDiretorio(Raiz());
    ASSERT_EQ(itens.size(), 1);
    EXPECT_EQ(itens[0].MaquinaAtual, "0ATALHO");
}

#ifdef Q_OS_LINUX
TEST_F(VarreduraTemp, UnreadableFilesAndFoldersGiveNothing) {
    Grava(QStringLiteral("MAQ/a.json"),
          test::ArquivoSimples("P", "T", "1", test::BandaAlerta("a")));
    Grava(QStringLiteral("MAQ/b.json"),
          test::ArquivoSimples("Q", "T", "1", test::BandaCritica("b")));
    Grava(QStringLiteral("SO/x.json"),
          test::ArquivoSimples("P", "T", "1", test::BandaCritica("x")));
    Grava(QStringLiteral("FECHADA/y.json"),
          test::ArquivoSimples("P", "T", "1", test::BandaCritica("y")));
    Grava(QStringLiteral("ZZ/ZZ.CDT1"), "{\"PeriodoColeta\":1}");
    Grava(QStringLiteral("ZZ/z.json"), test::ArquivoSimples("P", "T", "1", test::BandaNormal("z")));
    // Full owner rights and read/enter rights for everyone else; they are set explicitly so that
    // the umask cannot change the outcome.
    const auto todos = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                       QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
    QFile::setPermissions(Raiz(), todos);
    for (const char* pasta : {"MAQ", "SO", "ZZ"})
        QFile::setPermissions(Em(QString::fromLatin1(pasta)), todos);
    // Removes every right from one measurement file in MAQ, from SO's only file, and from ZZ's
    // registry.
    for (const char* arquivo : {"MAQ/b.json", "SO/x.json", "ZZ/ZZ.CDT1"})
        QFile::setPermissions(Em(QString::fromLatin1(arquivo)), QFile::Permissions());
    // Given back at the end so that the temporary folder can be removed.
    struct Devolve {
        QString pasta;
        QFile::Permissions modo;
        // The destructor restores FECHADA's rights even when the test stops early, so that the
        // temporary folder can still be deleted.
        ~Devolve() { QFile::setPermissions(pasta, modo); }
    } devolve{Em(QStringLiteral("FECHADA")), todos};
    // FECHADA can no longer be listed at all.
    QFile::setPermissions(devolve.pasta, QFile::Permissions());

    Modelo m;
    {
        test::AcessoComum acesso;
        QFile controle(Em(QStringLiteral("MAQ/b.json")));
        // The test is skipped where the modes are not enforced, for example when it runs with
        // rights that ignore them: the locked file opens, or the readable one fails to open.
        if (controle.open(QIODevice::ReadOnly) ||
            !QFile(Em(QStringLiteral("MAQ/a.json"))).open(QIODevice::ReadOnly))
            GTEST_SKIP() << "file modes are not enforced here";
        m = Reconstroi(Raiz(), kAgora);
    }
    QStringList maquinas;
    for (const TMaquina& maq : m.Maquinas)
        maquinas
            << QStringLiteral("%1=%2/%3").arg(maq.Nome).arg(int(maq.Estado)).arg(maq.Ponto.size());
    // An unreadable file still adds its machine; an unlistable folder adds nothing.
    EXPECT_EQ(maquinas, (QStringList{"MAQ=2/1", "SO=0/0", "ZZ=1/1"}));
    // An unreadable registry gives period 0.
    EXPECT_TRUE(m.ListaAtraso.isEmpty());
}
#endif

#ifdef Q_OS_UNIX
// Folder and file names copied from old Windows shares hold Latin-1 bytes that
// are not UTF-8: they are read by their real bytes and shown with U+FFFD.
TEST_F(VarreduraTemp, NamesThatAreNotUtf8AreReadAndShownWithReplacement) {
    // Names are built from raw bytes with POSIX calls, because going through QString would
    // re-encode the Latin-1 bytes as UTF-8.
    const QByteArray raiz = QFile::encodeName(Raiz());
    auto pasta = [&](const QByteArray& rel) {
        ASSERT_EQ(::mkdir((raiz + '/' + rel).constData(), 0755), 0) << rel.toStdString();
    };
    auto grava = [&](const QByteArray& rel, const QByteArray& bytes) {
        const int fd = ::open((raiz + '/' + rel).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(fd, 0) << rel.toStdString();
        ASSERT_EQ(::write(fd, bytes.constData(), size_t(bytes.size())), bytes.size());
        ::close(fd);
    };
    pasta("Bomba");
    grava("Bomba/m.json", test::ArquivoSimples("P", "T", "45000", test::BandaNormal("b")));
    pasta("m\xC7quina"); // "mÇquina" in Latin-1
    grava("m\xC7quina/medi\xE3o.json",
          test::ArquivoSimples("Mancal", "T", "45000", test::BandaCritica("c")));
    grava("m\xC7quina/M\xC7QUINA.CDT1", "{\"PeriodoColeta\":30}");
    // A link from the Latin-1 folder back to the root; the scan must not follow it.
    ASSERT_EQ(::symlink(raiz.constData(), (raiz + "/m\xC7quina/volta").constData()), 0);
    pasta("Zeta");
    // Content that is not JSON; the file ends up in Ilegiveis instead of adding points.
    grava("Zeta/x\xE3.json", "<html>");

    const QString fffd(QChar::ReplacementCharacter);
    const QString maquina = QStringLiteral("M") + fffd + QStringLiteral("QUINA");
    const Modelo m = Reconstroi(Raiz(), kAgora);
    QStringList maquinas;
    for (const TMaquina& maq : m.Maquinas)
        maquinas
            << QStringLiteral("%1=%2/%3").arg(maq.Nome).arg(int(maq.Estado)).arg(maq.Ponto.size());
    // In name order ignoring case, as shown; the link back to the root is not followed.
    EXPECT_EQ(maquinas, (QStringList{"BOMBA=1/1", maquina + "=3/1", "ZETA=0/0"}));
    // Detail entries are "machine\point\measurement\band\state", using the name as shown with
    // U+FFFD.
    EXPECT_TRUE(m.ListaDetalhe.Itens().contains(maquina + QStringLiteral("\\Mancal\\T\\c\\3")));
    // Its registry file was found and read by its bytes too.
    EXPECT_EQ(m.ListaAtraso.Itens(), QStringList{QStringLiteral("0100,") + maquina});
    ASSERT_EQ(m.Ilegiveis.size(), 1);
    // Unreadable files are reported relative to the root, with backslashes and the displayed name.
    EXPECT_EQ(m.Ilegiveis[0].Arquivo, QStringLiteral("Zeta\\x") + fffd + QStringLiteral(".json"));
}
#endif

TEST_F(VarreduraTemp, AccentedFoldersGiveWholeCapitalsAndFindTheirRegistry) {
    // A case-sensitive file system: the registry file is spelt as the folder is.
    Grava(QStringLiteral("Área 1/Laminação/m.json"),
          test::ArquivoSimples("P", "T", "1", test::BandaAlerta("a")));
    // The registry is spelt exactly like the accented folder. On a case-sensitive file system it
    // would not be found if it were spelt from the upper-cased name.
    Grava(QStringLiteral("Área 1/Laminação/Laminação.CDT1"), R"({"PeriodoColeta": 5})");
    const QList<ItemVarredura> itens = VarreDiretorio(Raiz());
    ASSERT_EQ(itens.size(), 1);
    EXPECT_EQ(itens[0].MaquinaAtual, QStringLiteral("ÁREA 1\\LAMINAÇÃO"));
    EXPECT_EQ(itens[0].NomeMaquina, QStringLiteral("LAMINAÇÃO"));
    // The registry path keeps the folder's real spelling, while the machine name is upper-cased.
    EXPECT_EQ(Relativo(Raiz(), itens[0].NomeCadastro),
              QStringLiteral("Área 1/Laminação/Laminação.CDT1"));
    const Modelo m = Reconstroi(Raiz(), kAgora);
    EXPECT_EQ(m.ListaAtraso.Itens(), QStringList{QStringLiteral("45099,ÁREA 1\\LAMINAÇÃO")});
}

TEST_F(VarreduraTemp, TextEncodingsGiveTheSameNames) {
    const QString texto = QStringLiteral(
        "{\"Canais\":[{\"Nome_do_Canal\":\"Ventilação Nº1\",\"Medidas\":[{\"Norma_da_Medida\":"
        "\"Análise ½\",\"Data\":[{\"Data\":1,\"Bandas\":[{\"Nome_da_Banda\":\"Nível\",\"Valor\":"
        "\"2,5\",\"Alarme_1\":1,\"Alarme_2\":2}]}]}]}]}");
    // FF FE is the little-endian byte order mark. The code units are appended in host byte order,
    // which matches the mark on little-endian hosts.
    QByteArray utf16("\xFF\xFE", 2);
    utf16.append(reinterpret_cast<const char*>(texto.utf16()), texto.size() * 2);
    Grava(QStringLiteral("A_UTF8/m.json"), texto.toUtf8());
    Grava(QStringLiteral("B_BOM/m.json"), "\xEF\xBB\xBF" + texto.toUtf8());
    Grava(QStringLiteral("C_UTF16/m.json"), utf16);
    // Every character in the text exists in Latin-1, so this file is a faithful single-byte copy
    // of the same content.
    Grava(QStringLiteral("D_LATIN1/m.json"), texto.toLatin1());
    const Modelo m = Reconstroi(Raiz(), kAgora);
    ASSERT_EQ(m.Maquinas.size(), 4);
    for (const TMaquina& maq : m.Maquinas) {
        SCOPED_TRACE(maq.Nome.toStdString());
        ASSERT_EQ(maq.Ponto.size(), 1);
        EXPECT_EQ(maq.Ponto[0].Nome, QStringLiteral("Ventilação Nº1"));
        ASSERT_EQ(maq.Ponto[0].Norma.size(), 1);
        EXPECT_EQ(maq.Ponto[0].Norma[0].Nome, QStringLiteral("Análise ½"));
        // The value "2,5" uses a decimal comma, is read as 2.5, and is above Alarme_2 = 2, so the
        // band is critical in every encoding.
        EXPECT_EQ(maq.Ponto[0].Norma[0].Data_Medida[0].Banda[0],
                  (TBanda{QStringLiteral("Nível"), Critico}));
    }
}

} // namespace
} // namespace qb::core
