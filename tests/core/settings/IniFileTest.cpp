/*
 * Checks IniFile, a reader and writer of sectioned key=value settings files. Each case writes raw
 * bytes with Grava, runs IniFile on them, and compares the values returned or the bytes read back
 * with Le. Without load() every read and write goes to the file on disk; after load() the file is
 * held, and beginBatch() gathers writes until commit(). Failures come from real system conditions:
 * a file size rlimit, missing permissions, and folders, pipes or links standing in the file's
 * place. LogCapture checks what gets logged. Each fixture case works inside its own QTemporaryDir.
 */
#include "settings/IniFile.h"

#include "support/LogCapture.h"
#include "support/DescreveCaminho.h"
#include "support/PipeWatchdog.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qb::core {
namespace {

// Returns the whole file, or the marker "<missing>" when it cannot be opened, so a test can tell
// an absent file from an empty one; the batch test reuses that marker to mean no file at all.
QByteArray Le(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Replaces the file with exactly these bytes. ASSERT_TRUE in a void helper only returns from the
// helper, so a failed open does not end the calling test by itself.
void Grava(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

class IniFileTest : public ::testing::Test {
protected:
    // Every case's settings file lives in the fixture's own temporary folder, so cases never see
    // each other's files.
    QString arquivo() const { return dir.filePath(QStringLiteral("Quelbrim.ini")); }
    QTemporaryDir dir;
};

struct CasoInteiro {
    const char* file;
    const char* section;
    const char* key;
    int expected; // the fallback is 77
};

TEST_F(IniFileTest, ReadsIntegersAsTheProfileFunctionsDo) {
    // Each row is written as the whole file and read with fallback 77, so 77 in the last column
    // means the value was rejected. Hex takes 0x or 0X and wraps into 32 bits: 0xFFFFFFFF reads
    // -1, while 0x100000000 needs a 33rd bit and is refused. Decimal must fit an int, so
    // 2147483648 falls back. A sign, leading zeros and surrounding double quotes are accepted;
    // trailing text, an inner space or a decimal point are not.
    const CasoInteiro cases[] = {
        {"[Split]\nBase=30\n", "Split", "Base", 30},
        {"[split]\nBASE=30\n", "SPLIT", "base", 30}, // names are case-blind
        {"  [ Split ]  \n   Base   =   30   \n", "Split", "Base", 30},
        {"[Split]\r\nBase=30\r\n", "Split", "Base", 30},
        {"\xEF\xBB\xBF[Split]\nBase=30\n", "Split", "Base", 30},
        {"[Split]\nBase=0x1F\n", "Split", "Base", 31},
        {"[Split]\nBase=0X1f\n", "Split", "Base", 31},
        {"[Split]\nBase=0xFFFFFFFF\n", "Split", "Base", -1},
        {"[Split]\nBase=0x100000000\n", "Split", "Base", 77},
        {"[Split]\nBase=0x\n", "Split", "Base", 77},
        {"[Split]\nBase=0xG\n", "Split", "Base", 77},
        {"[Split]\nBase=-0x10\n", "Split", "Base", 77},
        {"[Split]\nBase=abc\n", "Split", "Base", 77},
        {"[Split]\nBase=12abc\n", "Split", "Base", 77},
        {"[Split]\nBase=1 2\n", "Split", "Base", 77},
        {"[Split]\nBase=\n", "Split", "Base", 77},
        {"[Split]\nBase=12.5\n", "Split", "Base", 77},
        {"[Split]\nBase=+5\n", "Split", "Base", 5},
        {"[Split]\nBase=-5\n", "Split", "Base", -5},
        {"[Split]\nBase=0007\n", "Split", "Base", 7},
        {"[Split]\nBase=\"40\"\n", "Split", "Base", 40},
        {"[Split]\nBase=2147483647\n", "Split", "Base", 2147483647},
        {"[Split]\nBase=-2147483648\n", "Split", "Base", -2147483647 - 1},
        {"[Split]\nBase=2147483648\n", "Split", "Base", 77},
        {"[Split]\nChart=30\n", "Split", "Base", 77},                  // missing key
        {"[Janela]\nBase=30\n", "Split", "Base", 77},                  // key of another section
        {"Base=30\n[Split]\n", "Split", "Base", 77},                   // key before any section
        {"[Split]\n;Base=30\n", "Split", "Base", 77},                  // comment
        {"[Split]\nBase\n", "Split", "Base", 77},                      // no '='
        {"[Split]\nBase=30\nBase=40\n", "Split", "Base", 30},          // first key counts
        {"[Split]\nChart=1\n[Split]\nBase=30\n", "Split", "Base", 77}, // first section only
        {"[Split]\nBase=30\n[Pie]\n3D=1\n", "Pie", "Base", 77},
    };
    for (const CasoInteiro& c : cases) {
        SCOPED_TRACE(c.file);
        Grava(arquivo(), c.file);
        // A fresh IniFile is made for each row because the file was just rewritten.
        const IniFile ini(arquivo());
        EXPECT_EQ(ini.readInteger(QString::fromUtf8(c.section), QString::fromUtf8(c.key), 77),
                  c.expected);
    }
}

// Neither the file nor its folder exists, yet every reader returns its fallback instead of
// failing.
TEST_F(IniFileTest, MissingFileOrFolderReadsDefaults) {
    const IniFile ini(dir.filePath(QStringLiteral("absent/Quelbrim.ini")));
    EXPECT_EQ(ini.readInteger(u"Janela", u"Height", 700), 700);
    EXPECT_TRUE(ini.readBool(u"Pie", u"3D", true));
    EXPECT_EQ(ini.readString(u"Geral", u"Dir", QStringLiteral("x")), QStringLiteral("x"));
}

// readBool parses an integer and compares it with zero: 2 and -1 are true, 0 and 0x0 are false.
// Text that is no integer gives the fallback, which is why D follows the fallback both ways.
TEST_F(IniFileTest, ReadsBooleansAsIntegers) {
    Grava(arquivo(), "[Pie]\nA=2\nB=0\nC=-1\nD=abc\nE=0x0\n");
    const IniFile ini(arquivo());
    EXPECT_TRUE(ini.readBool(u"Pie", u"A", false));
    EXPECT_FALSE(ini.readBool(u"Pie", u"B", true));
    EXPECT_TRUE(ini.readBool(u"Pie", u"C", false));
    EXPECT_FALSE(ini.readBool(u"Pie", u"D", false));
    EXPECT_TRUE(ini.readBool(u"Pie", u"D", true));
    EXPECT_FALSE(ini.readBool(u"Pie", u"E", true));
    EXPECT_FALSE(ini.readBool(u"Pie", u"Missing", false));
}

TEST_F(IniFileTest, ReadsTextTrimmedWithBackslashesAndAccentsKept) {
    const QByteArray longValue(3000, 'a');
    // Values are trimmed on both sides and backslashes stay as written. UTF-8 is decoded. One
    // matching pair of single or double quotes around the whole value is dropped, while an
    // unmatched or inner quote stays. Only the first '=' splits key from value.
    Grava(arquivo(), "[Geral]\n"
                     "Dir =  C:\\Dados\\Planta\\  \n"
                     "Nome=M\xC3\xA1quinas\n"
                     "Q1='entre aspas'\n"
                     "Q2=\"aberta\n"
                     "Q3=\"a\" e \"b\"\n"
                     "Igual=a=b\n"
                     "Vazio=\n"
                     "Longo=" +
                         longValue + "\n");
    const IniFile ini(arquivo());
    EXPECT_EQ(ini.readString(u"geral", u"DIR"), QStringLiteral("C:\\Dados\\Planta\\"));
    EXPECT_EQ(ini.readString(u"Geral", u"Nome"), QStringLiteral("Máquinas"));
    EXPECT_EQ(ini.readString(u"Geral", u"Q1"), QStringLiteral("entre aspas"));
    EXPECT_EQ(ini.readString(u"Geral", u"Q2"), QStringLiteral("\"aberta"));
    EXPECT_EQ(ini.readString(u"Geral", u"Q3"), QStringLiteral("a\" e \"b"));
    EXPECT_EQ(ini.readString(u"Geral", u"Igual"), QStringLiteral("a=b"));
    // A key present with an empty value returns the empty string, not the fallback, unlike an
    // empty integer in the table above.
    EXPECT_EQ(ini.readString(u"Geral", u"Vazio", QStringLiteral("x")), QString());
    // The 3000-byte value comes back cut to 2047 characters.
    EXPECT_EQ(ini.readString(u"Geral", u"Longo"), QString(2047, u'a'));
}

TEST_F(IniFileTest, WritesCreateTheFileAndReadBack) {
    IniFile ini(arquivo());
    ASSERT_TRUE(ini.writeString(u"Geral", u"Dir", QStringLiteral("/dados/Área 1\\x")));
    ASSERT_TRUE(ini.writeInteger(u"Split", u"Base", -35));
    ASSERT_TRUE(ini.writeInteger(u"Split", u"Chart", 60));
    ASSERT_TRUE(ini.writeBool(u"Pie", u"3D", true));
    ASSERT_TRUE(ini.writeBool(u"Pie", u"Flat", false));
    // A successful write leaves no error text behind.
    EXPECT_TRUE(ini.errorString().isEmpty());
    // A missing file is created. Sections appear in the order first written, each new one after a
    // blank line, with LF endings and UTF-8 text; booleans are stored as 1 and 0.
    EXPECT_EQ(Le(arquivo()), QByteArray("[Geral]\nDir=/dados/\xC3\x81rea 1\\x\n\n"
                                        "[Split]\nBase=-35\nChart=60\n\n"
                                        "[Pie]\n3D=1\nFlat=0\n"));
    const IniFile other(arquivo());
    EXPECT_EQ(other.readString(u"Geral", u"Dir"), QStringLiteral("/dados/Área 1\\x"));
    EXPECT_EQ(other.readInteger(u"Split", u"Base", 50), -35);
    EXPECT_TRUE(other.readBool(u"Pie", u"3D", false));
}

TEST_F(IniFileTest, WriteChangesOnlyItsOwnLine) {
    // CRLF text with a comment, a padded key inside an upper-case section name, and a second
    // [Split] section further down.
    const QByteArray before = "; comentário\r\n"
                              "[SPLIT]\r\n"
                              "  BASE = 10  \r\n"
                              "Chart=20\r\n"
                              "\r\n"
                              "[Janela]\r\n"
                              "Top=5\r\n"
                              "[Split]\r\n"
                              "Base=99\r\n";
    Grava(arquivo(), before);
    IniFile ini(arquivo());
    // Only the first matching section is edited: its line becomes BASE=42, keeping the stored
    // key's spelling and dropping the padding, while the later Base=99 is left alone.
    ASSERT_TRUE(ini.writeInteger(u"Split", u"Base", 42));
    ASSERT_TRUE(ini.writeInteger(u"split", u"CharEsq", 7)); // after the section's last key
    ASSERT_TRUE(ini.writeInteger(u"Janela", u"Left", 3));   // section at the end, no blank line
    // Added lines take the file's CRLF ending, and a key added to a section followed by a blank
    // line goes before that blank line.
    EXPECT_EQ(Le(arquivo()), QByteArray("; comentário\r\n"
                                        "[SPLIT]\r\n"
                                        "BASE=42\r\n"
                                        "Chart=20\r\n"
                                        "CharEsq=7\r\n"
                                        "\r\n"
                                        "[Janela]\r\n"
                                        "Top=5\r\n"
                                        "Left=3\r\n"
                                        "[Split]\r\n"
                                        "Base=99\r\n"));
}

// Without load() nothing is held. Each read reopens the file, so it sees another writer's bytes,
// an outside rewrite and the file's removal. Each write rereads the file before changing it.
TEST_F(IniFileTest, NothingIsCachedBetweenCalls) {
    IniFile writer(arquivo());
    const IniFile reader(arquivo());
    ASSERT_TRUE(writer.writeInteger(u"Split", u"Base", 10));
    EXPECT_EQ(reader.readInteger(u"Split", u"Base", 50), 10);
    Grava(arquivo(), "[Split]\nBase=20\n");
    EXPECT_EQ(reader.readInteger(u"Split", u"Base", 50), 20);
    ASSERT_TRUE(writer.writeInteger(u"Split", u"Chart", 30)); // keeps the outside change
    EXPECT_EQ(reader.readInteger(u"Split", u"Base", 50), 20);
    QFile::remove(arquivo());
    EXPECT_EQ(reader.readInteger(u"Split", u"Base", 50), 50);
}

TEST_F(IniFileTest, RefusesWhatTheFormCannotHold) {
    IniFile ini(arquivo());
    // A line break, a ']' in a section, an '=' in a key and an empty key would not read back as
    // written. Each is refused before the file is touched, so the file is never created, and the
    // error names the path.
    EXPECT_FALSE(ini.writeString(u"Geral", u"Dir", QStringLiteral("a\nb")));
    EXPECT_TRUE(ini.errorString().contains(arquivo()));
    EXPECT_FALSE(ini.writeString(u"Ge]ral", u"Dir", QStringLiteral("a")));
    EXPECT_FALSE(ini.writeString(u"Geral", u"D=ir", QStringLiteral("a")));
    EXPECT_FALSE(ini.writeString(u"Geral", u"", QStringLiteral("a")));
    EXPECT_FALSE(QFile::exists(arquivo()));
}

TEST_F(IniFileTest, FailuresAreLoggedOnlyWhenAsked) {
    // The missing folder makes the write fail. A LogCapture made without a category sees no
    // message; one made for quelbrim.settings sees exactly one, prefixed with the category and
    // naming the path.
    IniFile ini(dir.filePath(QStringLiteral("ausente/Quelbrim.ini"))); // its folder is missing
    {
        test::LogCapture log;
        EXPECT_FALSE(ini.writeInteger(u"Split", u"Base", 20));
        EXPECT_EQ(log.messages(), QStringList());
    }
    test::LogCapture log("quelbrim.settings");
    EXPECT_FALSE(ini.writeInteger(u"Split", u"Base", 20));
    ASSERT_EQ(log.messages().size(), 1);
    EXPECT_TRUE(log.messages()[0].startsWith(QLatin1String("quelbrim.settings: ")));
    EXPECT_TRUE(log.messages()[0].contains(QLatin1String("ausente")))
        << log.messages()[0].toStdString();
}

// Files left in the folder next to the settings file.
QStringList Restos(const QTemporaryDir& dir) {
    // Lists regular and hidden files, so any extra file left beside the settings file makes the
    // comparison fail.
    return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
}

TEST_F(IniFileTest, FailedWriteLeavesTheOldFileWhole) {
    const QByteArray before = "[Split]\nBase=10\n";
    Grava(arquivo(), before);
    // A file size limit makes the write fail half-way, even for root.
    struct rlimit old {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // The soft RLIMIT_FSIZE drops to 64 bytes while SIGXFSZ is ignored, so writing past the limit
    // makes the write call fail instead of ending the process; a 500-character value cannot fit.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    small.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    IniFile ini(arquivo());
    const bool ok = ini.writeString(u"Geral", u"Dir", QString(500, u'x'));
    // Limit and handler are restored right after the call, before any check, so the reads below
    // and later tests run without the cap.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(ok);
    EXPECT_TRUE(ini.errorString().contains(arquivo())) << ini.errorString().toStdString();
    // The old bytes are intact and no extra file remains in the folder.
    EXPECT_EQ(Le(arquivo()), before);
    EXPECT_EQ(Restos(dir), QStringList{QStringLiteral("Quelbrim.ini")});
}

TEST_F(IniFileTest, WriteIntoAReadOnlyFolderFails) {
    // The case relies on a folder without write permission stopping the write, which root ignores.
    if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    const QByteArray before = "[Split]\nBase=10\n";
    Grava(arquivo(), before);
    ASSERT_TRUE(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
    IniFile ini(arquivo());
    const bool ok = ini.writeInteger(u"Split", u"Base", 20);
    // Write permission comes back before the checks, so the temporary folder can still be emptied
    // and removed.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_FALSE(ok);
    EXPECT_FALSE(ini.errorString().isEmpty());
    EXPECT_EQ(Le(arquivo()), before);
}

// The same writes give the same bytes whether each goes to the file on its
// own, into the file held in memory, or into one batch.
TEST_F(IniFileTest, HeldFileAndBatchesWriteWhatSingleWritesWould) {
    // Starting points: no file, an empty file, CRLF text with a padded upper-case section, a later
    // duplicate section and no final newline, a file with a leading byte prefix, an empty and an
    // unknown section, and a key before any section.
    const QByteArray inicios[] = {
        "<missing>",
        "",
        "; comentário\r\n[SPLIT]\r\n  BASE = 10  \r\n\r\n[Outra]\r\nx=1\r\n[Split]\r\nBase=99",
        "\xEF\xBB\xBF[Geral]\nDir=C:\\x\n[Janela]\n\n\n[Desconhecida]\n; nota\nk=v\n",
        "solta=1\n[Pie]\n3D=0",
    };
    struct Escrita {
        const char16_t *secao, *chave;
        QString valor;
    };
    // The writes change existing keys, add keys to existing and new sections, store an empty
    // value, and finally rewrite Split Base under another key case.
    const QList<Escrita> escritas = {
        {u"Split", u"Base", "42"},  {u"split", u"CharEsq", "7"}, {u"Janela", u"Top", "-5"},
        {u"Geral", u"Dir", "/d/Á"}, {u"Pie", u"3D", "1"},        {u"Nova", u"Chave", ""},
        {u"Split", u"BASE", "43"},
    };
    for (const QByteArray& inicio : inicios) {
        SCOPED_TRACE(inicio.toStdString());
        auto comeca = [&] {
            QFile::remove(arquivo());
            if (inicio != "<missing>") Grava(arquivo(), inicio);
        };
        comeca();
        IniFile umAUm(arquivo());
        for (const Escrita& e : escritas)
            ASSERT_TRUE(umAUm.writeString(e.secao, e.chave, e.valor));
        // The reference bytes come from single writes straight to disk; the held and batched runs
        // below must reproduce them exactly.
        const QByteArray esperado = Le(arquivo());

        comeca();
        IniFile guardado(arquivo());
        // load() succeeds even when no file exists, so an absent file can still be held.
        ASSERT_TRUE(guardado.load());
        for (const Escrita& e : escritas)
            ASSERT_TRUE(guardado.writeString(e.secao, e.chave, e.valor));
        EXPECT_EQ(Le(arquivo()), esperado);

        comeca();
        IniFile lote(arquivo());
        ASSERT_TRUE(lote.load());
        lote.beginBatch();
        for (const Escrita& e : escritas)
            ASSERT_TRUE(lote.writeString(e.secao, e.chave, e.valor));
        // Until commit() the disk keeps the starting bytes; for the no-file row, Le's marker
        // equals inicio.
        EXPECT_EQ(Le(arquivo()), inicio) << "nothing reaches the file before commit";
        // Reads see the batch: Base is 43 from the last write, which spells the key BASE.
        EXPECT_EQ(lote.readInteger(u"Split", u"Base", 0), 43); // reads see the batch
        ASSERT_TRUE(lote.commit());
        EXPECT_EQ(Le(arquivo()), esperado);
        // A second commit with nothing pending succeeds and changes no bytes.
        EXPECT_TRUE(lote.commit()); // nothing left to write
        EXPECT_EQ(Le(arquivo()), esperado);
    }
}

TEST_F(IniFileTest, HeldFileKeepsWhatOthersWroteMeanwhile) {
    Grava(arquivo(), "[Split]\nBase=10\n");
    IniFile ini(arquivo());
    ASSERT_TRUE(ini.load());
    EXPECT_EQ(ini.readInteger(u"Split", u"Base", 50), 10);
    Grava(arquivo(), "[Split]\nBase=20\n[Outro]\nx=1\n"); // another program's change
    // A held file is no stale copy: the write applies its change to the file as it now is on disk,
    // so another program's keys survive. The held copy then becomes what was written, hence 20
    // instead of the 10 loaded first.
    ASSERT_TRUE(ini.writeString(u"Geral", u"Dir", QStringLiteral("/dados")));
    EXPECT_EQ(Le(arquivo()), QByteArray("[Split]\nBase=20\n[Outro]\nx=1\n\n[Geral]\nDir=/dados\n"));
    EXPECT_EQ(ini.readInteger(u"Split", u"Base", 50), 20); // what was written is what is held

    // A batch goes into the changed file as well.
    Grava(arquivo(), "[Janela]\nTop=1\n");
    ini.beginBatch();
    ASSERT_TRUE(ini.writeInteger(u"Split", u"Base", 30));
    ASSERT_TRUE(ini.writeInteger(u"Janela", u"Left", 2));
    ASSERT_TRUE(ini.commit());
    // The batch is applied to the file as it is at commit: Left joins the existing Janela section,
    // and Split is appended as a new section after a blank line.
    EXPECT_EQ(Le(arquivo()), QByteArray("[Janela]\nTop=1\nLeft=2\n\n[Split]\nBase=30\n"));
}

TEST_F(IniFileTest, FailedCommitLeavesTheFileWholeAndTheNextWriteBringsTheBatch) {
    const QByteArray before = "[Split]\nBase=10\n";
    Grava(arquivo(), before);
    IniFile ini(arquivo());
    ASSERT_TRUE(ini.load());
    ini.beginBatch();
    ASSERT_TRUE(ini.writeString(u"Geral", u"Dir", QString(500, u'x')));
    ASSERT_TRUE(ini.writeInteger(u"Split", u"Base", 20));
    struct rlimit old {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    small.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool ok = ini.commit();
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    // The failed commit leaves the file and folder as they were.
    EXPECT_FALSE(ok);
    EXPECT_TRUE(ini.errorString().contains(arquivo())) << ini.errorString().toStdString();
    EXPECT_EQ(Le(arquivo()), before);
    EXPECT_EQ(Restos(dir), QStringList{QStringLiteral("Quelbrim.ini")});

    // The batch stays pending after the failed commit, so this plain write carries both batched
    // changes with its own: Base becomes 20 in place, then Geral and Pie are appended in that
    // order.
    ASSERT_TRUE(ini.writeBool(u"Pie", u"3D", true));
    EXPECT_EQ(Le(arquivo()),
              "[Split]\nBase=20\n\n[Geral]\nDir=" + QByteArray(500, 'x') + "\n\n[Pie]\n3D=1\n");
}

TEST_F(IniFileTest, UnreadableFileIsNotHeldNorOverwritten) {
    {
        const QString pasta = dir.filePath(QStringLiteral("pasta.ini")); // a folder by that name
        ASSERT_TRUE(QDir().mkpath(pasta));
        IniFile ini(pasta);
        // A folder in the file's place cannot be loaded. Reads fall back, writes fail with the
        // path in the error, and the folder is left standing.
        EXPECT_FALSE(ini.load());
        EXPECT_EQ(ini.readInteger(u"Split", u"Base", 50), 50);
        EXPECT_FALSE(ini.writeInteger(u"Split", u"Base", 5));
        EXPECT_TRUE(ini.errorString().contains(pasta)) << ini.errorString().toStdString();
        EXPECT_TRUE(QFileInfo(pasta).isDir());
    }
    if (geteuid() == 0) GTEST_SKIP() << "root reads unreadable files";
    const QByteArray before = "[Split]\nBase=10\n";
    Grava(arquivo(), before);
    // With only write permission the file cannot be read, so it is not held, and the commit fails
    // instead of replacing contents it never read.
    ASSERT_TRUE(QFile::setPermissions(arquivo(), QFile::WriteOwner));
    IniFile ini(arquivo());
    EXPECT_FALSE(ini.load());
    EXPECT_FALSE(ini.isLoaded());
    EXPECT_EQ(ini.readInteger(u"Split", u"Base", 50), 50);
    ini.beginBatch();
    ini.writeInteger(u"Split", u"Chart", 5);
    EXPECT_FALSE(ini.commit());
    EXPECT_FALSE(ini.errorString().isEmpty());
    // Read permission returns so Le can confirm the bytes are unchanged.
    QFile::setPermissions(arquivo(), QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(Le(arquivo()), before);
}

// Whatever takes the settings file's place and is no regular file of a sane
// size gives the defaults at once, is logged once, and is neither written
// into nor replaced. The rows that a reader without bounds would read forever
// come last: the first refusal that fails stops the test.
TEST_F(IniFileTest, AFileThatIsNoSettingsFileGivesTheDefaultsAndIsLeftAlone) {
    const QByteArray chave = "[Split]\nBase=10\n";
    const auto comentario = [&](qint64 tamanho) {
        // Builds a file of exactly tamanho bytes: 16 bytes of key lines, ';', tamanho - 18 fillers
        // and a newline, which adds up to 16 + 1 + (tamanho - 18) + 1 = tamanho.
        return chave + ';' + QByteArray(tamanho - chave.size() - 2, 'x') + '\n';
    };
    struct Caso {
        const char* nome;
        std::function<void(const QString&)> cria;
        const char* motivo; // nullptr: read
    };
    // A file of exactly kMaxFileSize bytes is accepted and one byte more is refused as too large.
    // A folder, a FIFO and a symlink to a device are refused as not regular files. motivo is the
    // expected ending of the error text.
    const Caso casos[] = {
        {"as large as allowed",
         [&](const QString& p) { Grava(p, comentario(IniFile::kMaxFileSize)); }, nullptr},
        {"one byte larger",
         [&](const QString& p) { Grava(p, comentario(IniFile::kMaxFileSize + 1)); },
         "grande demais"},
        {"a folder", [](const QString& p) { ASSERT_TRUE(QDir().mkpath(p)); },
         "não é um arquivo comum"},
        {"a named pipe",
         [](const QString& p) { ASSERT_EQ(::mkfifo(QFile::encodeName(p).constData(), 0600), 0); },
         "não é um arquivo comum"},
        {"a link to /dev/zero",
         [](const QString& p) { ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), p)); },
         "não é um arquivo comum"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QTemporaryDir pasta;
        const QString path = pasta.filePath(QStringLiteral("Quelbrim.ini"));
        c.cria(path);
        const QString antes = qb::test::DescreveCaminho(path);
        // Contents are taken only from regular files; opening a FIFO for reading would block, and
        // reading /dev/zero would never end.
        const QByteArray conteudo = QFileInfo(path).isFile() ? Le(path) : QByteArray();
        test::PipeWatchdog guarda(path);
        test::LogCapture log("quelbrim.settings");
        IniFile ini(path);
        // The accepted row must load, read its key, take a write and log nothing.
        if (!c.motivo) {
            ASSERT_TRUE(ini.load());
            EXPECT_EQ(ini.readInteger(u"Split", u"Base", 50), 10);
            EXPECT_TRUE(ini.writeInteger(u"Split", u"Chart", 5));
            EXPECT_EQ(log.messages(), QStringList());
            continue;
        }
        // For each refused row, load fails and the error names the native path and ends with the
        // reason. Reads fall back, and plain and batched writes both fail, yet the whole sequence
        // logs only once.
        ASSERT_FALSE(ini.load());
        EXPECT_FALSE(ini.isLoaded());
        EXPECT_TRUE(ini.errorString().contains(QDir::toNativeSeparators(path)));
        EXPECT_TRUE(ini.errorString().endsWith(QString::fromUtf8(c.motivo)))
            << ini.errorString().toStdString();
        EXPECT_EQ(ini.readInteger(u"Split", u"Base", 50), 50);
        EXPECT_FALSE(ini.writeInteger(u"Split", u"Base", 5));
        ini.beginBatch();
        ini.writeInteger(u"Janela", u"Width", 900);
        EXPECT_FALSE(ini.commit());
        ASSERT_EQ(log.messages().size(), 1) << log.messages().join(u'\n').toStdString();
        EXPECT_TRUE(log.messages()[0].contains(QString::fromUtf8(c.motivo)));
        EXPECT_EQ(IniFile(path).readInteger(u"Split", u"Base", 50), 50); // unloaded alike
        // The path's description, any file bytes and the folder's single entry are unchanged, so
        // the entry was neither replaced nor joined by another.
        EXPECT_EQ(qb::test::DescreveCaminho(path), antes);
        if (!conteudo.isEmpty()) {
            EXPECT_EQ(Le(path), conteudo);
        }
        EXPECT_EQ(
            QDir(pasta.path())
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
            QStringList{QStringLiteral("Quelbrim.ini")});
    }
}

TEST_F(IniFileTest, CreateFolderMakesEveryMissingLevel) {
    const QString nested = dir.filePath(QStringLiteral("a/Drevanto/Quelbrim/"));
    // Each missing level is created, and a folder that already exists also counts as success.
    EXPECT_TRUE(IniFile::createFolder(nested));
    EXPECT_TRUE(QFileInfo(nested).isDir());
    EXPECT_TRUE(IniFile::createFolder(nested)); // already there

    Grava(dir.filePath(QStringLiteral("file")), "x");
    QString error;
    // A level that is a plain file makes creation fail and fills the error text.
    EXPECT_FALSE(IniFile::createFolder(dir.filePath(QStringLiteral("file/sub")), &error));
    EXPECT_FALSE(error.isEmpty());
}

} // namespace
} // namespace qb::core

namespace qb::core {
namespace {

// A failed write says so in Portuguese and names the settings file once, also
// where the system's own reason quotes the path (as root, folders without
// write permission do not fail: a path below a plain file does).
TEST(IniFileErro, FailedWriteNamesTheFileOnce) {
    QTemporaryDir dir;
    // A plain file named Drevanto stands where a folder is needed, so creating the settings folder
    // fails even for root.
    QFile arquivo(dir.filePath(QStringLiteral("Drevanto")));
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.close();
    const QString path = dir.filePath(QStringLiteral("Drevanto/Quelbrim/Quelbrim.ini"));
    IniFile ini(path);
    EXPECT_FALSE(ini.writeString(u"Geral", u"Dir", QStringLiteral("/planta")));
    const QString e = ini.errorString();
    EXPECT_TRUE(e.startsWith(QStringLiteral("Não foi possível gravar as configurações em ")))
        << e.toStdString();
    // Counting Quelbrim.ini catches a message that adds the path on top of a system reason already
    // quoting it. The folder error below must likewise name Drevanto once.
    EXPECT_EQ(e.count(QStringLiteral("Quelbrim.ini")), 1) << e.toStdString();
    QString erroPasta;
    EXPECT_FALSE(IniFile::createFolder(QFileInfo(path).path(), &erroPasta));
    EXPECT_EQ(erroPasta.count(QStringLiteral("Drevanto")), 1) << erroPasta.toStdString();
}

} // namespace
} // namespace qb::core
