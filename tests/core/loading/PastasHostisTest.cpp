// Plant folders are outside input: folders the user may not read, links that
// lead out of the root, names holding the level separator. Each gives a clear
// outcome: nothing outside the root is read, and what was not read is listed
// with its reason.
#include "Harness.h"
#include "loading/CacheArquivos.h"
#include "loading/Reconstrucao.h"
#include "loading/Varredura.h"
#include "registry/ArquivosCadastro.h"
#include "trend/LeituraTendencia.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace qb::core {
namespace {

constexpr double kAgora = 45100.0;

QStringList Maquinas(const Modelo& m) {
    QStringList r;
    for (const TMaquina& maq : m.Maquinas)
        r << QStringLiteral("%1=%2/%3").arg(maq.Nome).arg(int(maq.Estado)).arg(maq.Ponto.size());
    return r;
}

QStringList Ilegiveis(const Modelo& m) {
    QStringList r;
    for (const ArquivoIlegivel& a : m.Ilegiveis)
        r << a.Arquivo + QStringLiteral(": ") + a.Motivo;
    return r;
}

// The same tree read three ways: without a cache, into a cache, and from it
// with a watcher that saw nothing change.
template <typename Confere> void TresLeituras(const QString& raiz, Confere confere) {
    CacheArquivos cache{std::chrono::milliseconds(0)};
    const PastasMudadas nenhuma;
    for (int rodada = 0; rodada < 3; ++rodada) {
        SCOPED_TRACE(rodada);
        OpcoesReconstrucao op;
        op.locale = QLocale::c();
        op.cache = rodada ? &cache : nullptr;
        op.mudadas = rodada == 2 ? &nenhuma : nullptr;
        confere(Reconstroi(raiz, kAgora, op));
    }
}

#ifdef Q_OS_UNIX
// Links out of the root are never followed, to a folder or to a file, and the
// registry file of a machine is not read through one; links that stay inside
// are read once.
TEST(PastasHostis, LinksOutOfTheRootAreNotFollowedAndAreListed) {
    QTemporaryDir dir, fora;
    ASSERT_TRUE(dir.isValid() && fora.isValid());
    auto em = [&](const char* rel) { return dir.filePath(QString::fromUtf8(rel)); };
    const QByteArray critico = test::ArquivoSimples("P", "T", "45000", test::BandaCritica("c"));
    // Outside: a whole plant, a measurement file and a registry file.
    test::Grava(fora.filePath(QStringLiteral("OUTRA/m.json")), critico);
    test::Grava(fora.filePath(QStringLiteral("medida.json")), critico);
    test::Grava(fora.filePath(QStringLiteral("MAQ.CDT1")), "{\"PeriodoColeta\":1}");

    test::Grava(em("MAQ/m.json"), test::ArquivoSimples("P", "T", "45000", test::BandaNormal("a")));
    ASSERT_TRUE(QFile::link(QStringLiteral("/"), em("MAQ/disco")));
    ASSERT_TRUE(QFile::link(fora.filePath(QStringLiteral("medida.json")), em("MAQ/fora.json")));
    ASSERT_TRUE(QFile::link(fora.filePath(QStringLiteral("MAQ.CDT1")), em("MAQ/MAQ.CDT1")));
    ASSERT_TRUE(QFile::link(fora.filePath(QStringLiteral("OUTRA")), em("OUTRA")));
    ASSERT_TRUE(QFile::link(fora.filePath(QStringLiteral("medida.json")), em("foto.jpg")));
    // Inside: a link to a folder and one to a file, both read.
    test::Grava(em("ZZ/z.json"), test::ArquivoSimples("Q", "T", "45000", test::BandaAlerta("z")));
    ASSERT_TRUE(QFile::link(em("ZZ"), em("YY")));
    ASSERT_TRUE(QFile::link(em("ZZ/z.json"), em("MAQ/dentro.json")));

    TresLeituras(dir.path(), [](const Modelo& m) {
        EXPECT_EQ(Maquinas(m), (QStringList{"MAQ=2/2", "YY=2/1"}));
        EXPECT_EQ(
            Ilegiveis(m),
            (QStringList{"MAQ\\disco: fora da pasta raiz", "MAQ\\fora.json: fora da pasta raiz",
                         "MAQ\\MAQ.CDT1: fora da pasta raiz", "OUTRA: fora da pasta raiz"}));
        // The registry file outside gave no period: nothing is overdue.
        EXPECT_TRUE(m.ListaAtraso.isEmpty());
    });

    // The trend reader keeps to the root as the scan does.
    EXPECT_FALSE(
        LeTendencia(dir.path(), QStringLiteral("OUTRA\\P\\T\\c"), QLocale::c(), 0).encontrado);
    EXPECT_TRUE(LeTendencia(dir.path(), QStringLiteral("YY\\Q\\T\\z"), QLocale::c(), 0).encontrado);
}

// A backslash is a character like any other in a Unix name: the folder "A\B"
// is not the folder B inside A. Each is its own machine, and each registry is
// reachable from the name the window shows.
TEST(PastasHostis, ABackslashInsideAFolderNameIsNotALevel) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    test::Grava(dir.filePath(QStringLiteral("A/B/m.json")),
                test::ArquivoSimples("P", "T", "45000", test::BandaNormal("n")));
    test::Grava(dir.filePath(QStringLiteral("A/B/B.CDT1")), "{\"PeriodoColeta\":1}");
    test::Grava(dir.filePath(QStringLiteral("A\\B/m.json")),
                test::ArquivoSimples("Q", "T", "45000", test::BandaCritica("c")));
    test::Grava(dir.filePath(QStringLiteral("A\\B/A\\B.CDT1")), "{\"PeriodoColeta\":2}");
    const QString proprio = QStringLiteral("A\u2216B"); // as the window shows the name

    TresLeituras(dir.path(), [&](const Modelo& m) {
        EXPECT_EQ(Maquinas(m), (QStringList{"A\\B=1/1", proprio + "=3/1"}));
        EXPECT_TRUE(m.Ilegiveis.isEmpty());
        // Each folder's own registry file gave its period.
        EXPECT_EQ(m.ListaAtraso.Itens(),
                  (QStringList{QStringLiteral("0100,A\\B"), QStringLiteral("0100,") + proprio}));
    });

    const QString raiz = QDir::toNativeSeparators(dir.path());
    const ArquivosCadastro aninhado =
        ResolveCadastro(raiz + QStringLiteral("\\A\\B\\B.CDT1"), raiz);
    const ArquivosCadastro proprioCad =
        ResolveCadastro(raiz + u'\\' + proprio + u'\\' + proprio + QStringLiteral(".CDT1"), raiz);
    EXPECT_EQ(QDir::fromNativeSeparators(aninhado.Cadastro),
              dir.filePath(QStringLiteral("A/B/B.CDT1")));
    EXPECT_EQ(QDir::fromNativeSeparators(proprioCad.Cadastro),
              dir.filePath(QStringLiteral("A\\B/A\\B.CDT1")));
    EXPECT_TRUE(
        LeTendencia(dir.path(), proprio + QStringLiteral("\\Q\\T\\c"), QLocale::c(), 0).encontrado);
    EXPECT_FALSE(
        LeTendencia(dir.path(), QStringLiteral("A\\B\\Q\\T\\c"), QLocale::c(), 0).encontrado);
}
#endif

#ifdef Q_OS_LINUX
// A folder the user may not list is unreadable, with its reason, exactly as a
// file is; its machines are not made up, and the rest of the plant is read.
TEST(PastasHostis, AFolderThatCannotBeListedIsListedAsUnreadable) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto todos = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                       QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
    for (const char* rel : {"A/m.json", "Grupo/FECHADA/m.json", "Grupo/FECHADA/X/m.json",
                            "Grupo/M2/m.json", "Z/m.json"})
        test::Grava(dir.filePath(QString::fromUtf8(rel)),
                    test::ArquivoSimples("P", "T", "45000", test::BandaCritica("c")));
    QFile::setPermissions(dir.path(), todos);
    for (const char* pasta : {"A", "Grupo", "Grupo/M2", "Z"})
        QFile::setPermissions(dir.filePath(QString::fromUtf8(pasta)), todos);
    // Given back at the end so that the temporary folder can be removed.
    struct Devolve {
        QString pasta;
        QFile::Permissions modo;
        ~Devolve() { QFile::setPermissions(pasta, modo); }
    } devolve{dir.filePath(QStringLiteral("Grupo/FECHADA")), todos};
    QFile::setPermissions(devolve.pasta, QFile::Permissions());

    test::AcessoComum acesso;
    if (QDir(devolve.pasta).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size() > 0)
        GTEST_SKIP() << "folder modes are not enforced here";
    TresLeituras(dir.path(), [](const Modelo& m) {
        EXPECT_EQ(Maquinas(m), (QStringList{"A=3/1", "GRUPO\\M2=3/1", "Z=3/1"}));
        EXPECT_EQ(Ilegiveis(m), (QStringList{"Grupo\\FECHADA: pasta sem permissão de leitura"}));
    });
}
#endif

} // namespace
} // namespace qb::core
