/*
 * Tests how a registry request path, made of the root text followed by levels separated by '\', is
 * resolved to files under the root by ResolveCadastro and read into a CadastroMaquina by
 * AbreCadastro. The CadastroEmPastas fixture makes a temporary folder holding "raiz" and a sibling
 * "fora" outside it; its helpers write files, read them back, make links and build request paths.
 * The cases cover lookup in any letter case; empty results for files that are missing, not
 * regular, not JSON or outside the root; text encodings; photos, which need content; and the
 * one-time move of an old-style Cadastro.CDT1 to the machine's name without replacing anything.
 * Records are compared through comoJson, which checks every field at once.
 */
#include "registry/ArquivosCadastro.h"
#include "loading/TextoArquivo.h"
#include "registry/LeituraCadastro.h"
#include "report/RelatorioCadastro.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#if defined(Q_OS_UNIX)
#include <sys/stat.h>
#endif

using namespace qb::core;

namespace {

// The locale passed to every AbreCadastro call.
const QLocale kPtBr("pt_BR");

// A root folder "raiz" with a sibling folder "fora" outside it.
class CadastroEmPastas : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_tmp.isValid());
        QDir(m_tmp.path()).mkpath(QStringLiteral("raiz"));
        QDir(m_tmp.path()).mkpath(QStringLiteral("fora"));
    }
    QString raiz() const { return m_tmp.filePath(QStringLiteral("raiz")); }
    QString fora() const { return m_tmp.filePath(QStringLiteral("fora")); }

    // Writes bytes to a path below the temporary folder, making its folders.
    QString escreve(const QString& rel, const QByteArray& bytes) const {
        const QString p = m_tmp.filePath(rel);
        // Makes the parent folders, so tests can write deep paths in one call.
        QDir().mkpath(QFileInfo(p).path());
        QFile f(p);
        // EXPECT and not ASSERT, since ASSERT only works in a function returning void.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return p;
    }
    QByteArray conteudo(const QString& rel) const {
        QFile f(m_tmp.filePath(rel));
        // The marker keeps a missing file apart from a file that is empty.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
    }
    bool existe(const QString& rel) const {
        const QFileInfo fi(m_tmp.filePath(rel));
        // exists() follows a link and is false for a dangling one; isSymLink still counts the link
        // itself as present.
        return fi.exists() || fi.isSymLink();
    }
    // The path the navigation builds: root text, '\', then the levels.
    QString pedido(const QString& niveis) const { return raiz() + u'\\' + niveis; }
    // Makes a link at rel (below the temporary folder) to alvo (also below it).
    void liga(const QString& alvo, const QString& rel) const {
        QDir().mkpath(QFileInfo(m_tmp.filePath(rel)).path());
        ASSERT_TRUE(QFile::link(m_tmp.filePath(alvo), m_tmp.filePath(rel)));
    }

    QTemporaryDir m_tmp;
};

// Serializes every field inside one object, so two records compare equal only when all their
// fields match.
QString comoJson(const CadastroMaquina& c) {
    JsonEscrita w;
    w.AbreObjeto();
    EscreveCadastroJson(c, w);
    w.FechaObjeto();
    return w.Resultado();
}

// A valid registry whose two fields are checked after each read: PeriodoColeta 30 and Diagnostico
// "ok".
const QByteArray kCadastro = R"({"PeriodoColeta": 30, "Diagnostico": "ok"})";

} // namespace

TEST_F(CadastroEmPastas, AchaPastasArquivoEFotoIgnorandoCaixa) {
    // On disk the registry name is lower case and the photo partly upper case, while every request
    // spells them in upper case.
    escreve(QStringLiteral("raiz/Area1/Bomba 02/bomba 02.cdt1"), kCadastro);
    escreve(QStringLiteral("raiz/Area1/Bomba 02/Bomba 02.JPG"), "jpeg");
    // grid style, tree style (root text with a trailing separator doubles it), '/' levels
    for (const QString& nome : {pedido(QStringLiteral("AREA1\\BOMBA 02\\BOMBA 02.CDT1")),
                                raiz() + QStringLiteral("/\\AREA1\\BOMBA 02\\BOMBA 02.CDT1"),
                                raiz() + QStringLiteral("/area1/bomba 02/BOMBA 02.CDT1")}) {
        SCOPED_TRACE(nome.toStdString());
        const CadastroMaquina c = AbreCadastro(nome, raiz(), kPtBr);
        EXPECT_EQ(c.PeriodoColeta, 30);
        EXPECT_EQ(c.Diagnostico, QStringLiteral("ok"));
        // Legenda is the levels below the root joined by '\'; it is compared in upper case so only
        // the levels are checked, not their letter case.
        EXPECT_EQ(c.Legenda.toUpper(), QStringLiteral("AREA1\\BOMBA 02"));
        EXPECT_TRUE(c.Foto.endsWith(QStringLiteral("Bomba 02.JPG"))) << c.Foto.toStdString();
    }
    // A root given with a trailing '/' gives the same legend as one without it.
    EXPECT_EQ(
        AbreCadastro(pedido(QStringLiteral("AREA1\\BOMBA 02\\BOMBA 02.CDT1")), raiz() + u'/', kPtBr)
            .Legenda,
        QStringLiteral("AREA1\\BOMBA 02"));
}

TEST_F(CadastroEmPastas, SemArquivoDeCadastroAJanelaFicaLimpa) {
    escreve(QStringLiteral("raiz/M/M.jpg"), "jpeg");
    escreve(QStringLiteral("raiz/M/medida.json"), "{}");
    QDir().mkpath(raiz() + QStringLiteral("/D/D.CDT1"));
    escreve(QStringLiteral("raiz/E/E.CDT1"), kCadastro);
    // Every request below must give a record identical to a default one.
    const QString limpo = comoJson(CadastroMaquina{});
    for (const QString& nome : {
             pedido(QStringLiteral("M\\M.CDT1")),                // photo but no registry file
             pedido(QStringLiteral("NAO\\EXISTE\\EXISTE.CDT1")), // no such folder
             pedido(QStringLiteral("Máquinas em Alarme 1\\Máquinas em Alarme 1.CDT1")),
             pedido(QStringLiteral("M\\P1\\P1.CDT1")), // a point below a machine
             pedido(QStringLiteral("D\\D.CDT1")),      // a folder by that name
             pedido(QStringLiteral("E\\")),            // no file name
             QString(),
         }) {
        SCOPED_TRACE(nome.toStdString());
        EXPECT_EQ(comoJson(AbreCadastro(nome, raiz(), kPtBr)), limpo);
    }
    // With an empty root nothing is read, even though E/E.CDT1 exists.
    EXPECT_EQ(comoJson(AbreCadastro(pedido(QStringLiteral("E\\E.CDT1")), QString(), kPtBr)), limpo);
}

TEST_F(CadastroEmPastas, CadastroDaPropriaRaizTemLegendaVazia) {
    escreve(QStringLiteral("raiz/raiz.CDT1"), kCadastro);
    const CadastroMaquina c = AbreCadastro(pedido(QStringLiteral("raiz.CDT1")), raiz(), kPtBr);
    EXPECT_EQ(c.PeriodoColeta, 30);
    // For a registry in the root folder itself there are no levels, so the legend is empty.
    EXPECT_EQ(c.Legenda, QString());
}

TEST_F(CadastroEmPastas, FotoSoQuandoHaConteudo) {
    struct Caso {
        const char* nome;
        const char* foto; // written below raiz/M; nullptr: none
        QByteArray bytes;
        bool mostra;
    };
    // A photo is shown only when it is a .jpg with the machine's name and has at least one byte.
    const std::vector<Caso> casos = {
        {"foto com bytes", "M.jpg", "jpeg", true},
        {"foto vazia", "M.jpg", "", false},
        {"sem foto", nullptr, "", false},
        {"outra extensao", "M.png", "png", false},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        // The machine folder is removed each time, so a photo from an earlier case cannot be
        // found.
        QDir(raiz() + QStringLiteral("/M")).removeRecursively();
        escreve(QStringLiteral("raiz/M/M.CDT1"), kCadastro);
        if (k.foto) escreve(QStringLiteral("raiz/M/") + QLatin1String(k.foto), k.bytes);
        const ArquivosCadastro a = ResolveCadastro(pedido(QStringLiteral("M\\M.CDT1")), raiz());
        EXPECT_FALSE(a.Cadastro.isEmpty());
        EXPECT_EQ(!a.Foto.isEmpty(), k.mostra);
        if (k.mostra) {
            // LeFoto gives no value when it cannot read, so the marker makes such a failure show
            // as a mismatch.
            EXPECT_EQ(LeFoto(a.Foto).value_or("<nada>"), k.bytes);
        }
    }
}

#if defined(Q_OS_UNIX)
// A named pipe in the place of the registry file, of the old-style one or of
// the photo is taken as no file: nothing waits for a writer that never comes.
TEST_F(CadastroEmPastas, PipeNoLugarDoArquivoNaoTrava) {
    auto pipe = [&](const QString& rel) {
        const QString p = m_tmp.filePath(rel);
        QDir().mkpath(QFileInfo(p).path());
        // mkfifo makes a named pipe with owner-only read and write; opening it for reading would
        // block until a writer came.
        ASSERT_EQ(::mkfifo(QFile::encodeName(p).constData(), 0600), 0);
    };
    pipe(QStringLiteral("raiz/P/P.CDT1"));
    pipe(QStringLiteral("raiz/V/Cadastro.CDT1"));
    escreve(QStringLiteral("raiz/F/F.CDT1"), kCadastro);
    pipe(QStringLiteral("raiz/F/F.jpg"));

    EXPECT_EQ(comoJson(AbreCadastro(pedido(QStringLiteral("P\\P.CDT1")), raiz(), kPtBr)),
              comoJson(CadastroMaquina{}));
    // Reading the pipe directly with LeBytes also gives no bytes.
    EXPECT_FALSE(LeBytes(m_tmp.filePath(QStringLiteral("raiz/P/P.CDT1"))));

    const ArquivosCadastro v = ResolveCadastro(pedido(QStringLiteral("V\\V.CDT1")), raiz());
    // An old-style pipe is neither moved nor copied to V.CDT1.
    EXPECT_FALSE(v.Movido);
    EXPECT_TRUE(v.Cadastro.isEmpty());
    EXPECT_FALSE(existe(QStringLiteral("raiz/V/V.CDT1")));

    const CadastroMaquina f = AbreCadastro(pedido(QStringLiteral("F\\F.CDT1")), raiz(), kPtBr);
    EXPECT_EQ(f.PeriodoColeta, 30);
    EXPECT_TRUE(f.Foto.isEmpty());
    // The registry beside the pipe is still read; only the photo is left out.
    EXPECT_FALSE(LeFoto(m_tmp.filePath(QStringLiteral("raiz/F/F.jpg"))));
}
#endif

TEST_F(CadastroEmPastas, CodificacoesDoArquivo) {
    const QString json = QStringLiteral("{\"Diagnostico\": \"Ação corretiva\"}");
    // The UTF-16 case starts with the little-endian byte order mark, and each code unit is
    // appended low byte first.
    QByteArray utf16("\xFF\xFE");
    for (const char16_t u : json.toStdU16String())
        utf16.append(char(u & 0xFF)).append(char(u >> 8));
    const std::vector<std::pair<const char*, QByteArray>> casos = {
        {"UTF-16 com marca", utf16},
        {"UTF-8", json.toUtf8()},
        {"UTF-8 com marca", "\xEF\xBB\xBF" + json.toUtf8()},
        {"Latin-1", json.toLatin1()},
    };
    for (const auto& [nome, bytes] : casos) {
        SCOPED_TRACE(nome);
        escreve(QStringLiteral("raiz/M/M.CDT1"), bytes);
        // The accented text must come back the same from every encoding, BOM or none.
        EXPECT_EQ(AbreCadastro(pedido(QStringLiteral("M\\M.CDT1")), raiz(), kPtBr).Diagnostico,
                  QStringLiteral("Ação corretiva"));
    }
}

TEST_F(CadastroEmPastas, ArquivoQueNaoEJsonMostraSoLegendaEFoto) {
    escreve(QStringLiteral("raiz/G/M/M.CDT1"), "isto nao e JSON");
    escreve(QStringLiteral("raiz/G/M/M.jpg"), "jpeg");
    // The expected record is a default one except for the legend and the photo.
    CadastroMaquina esperado;
    esperado.Legenda = QStringLiteral("G\\M");
    const CadastroMaquina c = AbreCadastro(pedido(QStringLiteral("G\\M\\M.CDT1")), raiz(), kPtBr);
    EXPECT_FALSE(c.Foto.isEmpty());
    // The photo's path is copied from the result, since only its presence is checked here.
    esperado.Foto = c.Foto;
    EXPECT_EQ(comoJson(c), comoJson(esperado));
}

TEST_F(CadastroEmPastas, CaminhoQueSaiDaRaizNaoLeNemMove) {
    escreve(QStringLiteral("fora/x/x.CDT1"), kCadastro);
    escreve(QStringLiteral("fora/y/Cadastro.CDT1"), kCadastro);
    escreve(QStringLiteral("fora/fora.CDT1"), kCadastro);
    escreve(QStringLiteral("raiz2/M/M.CDT1"), kCadastro);
    escreve(QStringLiteral("raiz/A/A.CDT1"), kCadastro);
    // Each request leaves the root: by ".." levels, through a sibling whose name extends the
    // root's, or by naming the outside folder directly.
    for (const QString& nome : {
             pedido(QStringLiteral("..\\fora\\x\\x.CDT1")),
             pedido(QStringLiteral("A\\..\\..\\fora\\x\\x.CDT1")),
             pedido(QStringLiteral("..\\..\\x")),
             pedido(QStringLiteral("..\\fora\\y\\y.CDT1")),
             pedido(QStringLiteral("..\\fora.CDT1")),
             raiz() + QStringLiteral("2\\M\\M.CDT1"), // a sibling whose name starts like the root
             fora() + QStringLiteral("\\x\\x.CDT1"),
         }) {
        SCOPED_TRACE(nome.toStdString());
        const ArquivosCadastro a = ResolveCadastro(nome, raiz());
        EXPECT_TRUE(a.Cadastro.isEmpty());
        EXPECT_FALSE(a.Movido);
    }
    // The old-style file outside the root was neither moved nor copied.
    EXPECT_TRUE(existe(QStringLiteral("fora/y/Cadastro.CDT1")));
    EXPECT_FALSE(existe(QStringLiteral("fora/y/y.CDT1")));
    // ".." that stays inside the root is just a path
    EXPECT_FALSE(
        ResolveCadastro(pedido(QStringLiteral("B\\..\\A\\A.CDT1")), raiz()).Cadastro.isEmpty());
}

#if defined(Q_OS_UNIX)
TEST_F(CadastroEmPastas, LigacaoQueSaiDaRaizContaComoAusente) {
    escreve(QStringLiteral("fora/M/M.CDT1"), kCadastro);
    escreve(QStringLiteral("fora/M/Cadastro.CDT1"), kCadastro);
    escreve(QStringLiteral("fora/arquivo.CDT1"), kCadastro);
    escreve(QStringLiteral("fora/foto.jpg"), "jpeg");
    // Links inside the root that point to a folder or files in "fora"; R/R.CDT1 points to a file
    // that stays inside the root.
    liga(QStringLiteral("fora/M"), QStringLiteral("raiz/M"));                   // folder link
    liga(QStringLiteral("fora/arquivo.CDT1"), QStringLiteral("raiz/N/N.CDT1")); // file link
    liga(QStringLiteral("fora/arquivo.CDT1"), QStringLiteral("raiz/P/Cadastro.CDT1"));
    escreve(QStringLiteral("raiz/Q/Q.CDT1"), kCadastro);
    liga(QStringLiteral("fora/foto.jpg"), QStringLiteral("raiz/Q/Q.jpg"));
    liga(QStringLiteral("fora/M"), QStringLiteral("raiz/G/Atalho"));
    escreve(QStringLiteral("raiz/R/real.CDT1"), kCadastro);
    liga(QStringLiteral("raiz/R/real.CDT1"), QStringLiteral("raiz/R/R.CDT1"));

    struct Caso {
        const char* niveis;
        bool le;
        bool foto;
    };
    // le: the registry is read; foto: a photo is found.
    const std::vector<Caso> casos = {
        {"M\\M.CDT1", false, false},
        {"N\\N.CDT1", false, false},
        {"P\\P.CDT1", false, false},
        {"G\\ATALHO\\M.CDT1", false, false},
        {"Q\\Q.CDT1", true, false},
        {"R\\R.CDT1", true, false}, // a link that stays inside the root is followed
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.niveis);
        const ArquivosCadastro a = ResolveCadastro(pedido(QString::fromUtf8(k.niveis)), raiz());
        EXPECT_EQ(!a.Cadastro.isEmpty(), k.le);
        EXPECT_EQ(!a.Foto.isEmpty(), k.foto);
        EXPECT_FALSE(a.Movido);
    }
    // The old-style link was not moved, so no P.CDT1 appears.
    EXPECT_TRUE(existe(QStringLiteral("raiz/P/Cadastro.CDT1")));
    EXPECT_FALSE(existe(QStringLiteral("raiz/P/P.CDT1")));
    EXPECT_TRUE(existe(QStringLiteral("fora/M/Cadastro.CDT1")));
}
#endif

TEST_F(CadastroEmPastas, CadastroAntigoMovidoUmaVez) {
    escreve(QStringLiteral("raiz/A/Bomba/cadastro.cdt1"), kCadastro);
    const QString nome = pedido(QStringLiteral("A\\BOMBA\\BOMBA.CDT1"));

    // The first resolve renames cadastro.cdt1 to BOMBA.CDT1, taking the name from the request, and
    // reports that it moved it.
    const ArquivosCadastro primeiro = ResolveCadastro(nome, raiz());
    EXPECT_TRUE(primeiro.Movido);
    EXPECT_FALSE(existe(QStringLiteral("raiz/A/Bomba/cadastro.cdt1")));
    EXPECT_EQ(conteudo(QStringLiteral("raiz/A/Bomba/BOMBA.CDT1")), kCadastro);
    EXPECT_EQ(AbreCadastro(nome, raiz(), kPtBr).PeriodoColeta, 30);

    // A new old-style file is not moved over the existing BOMBA.CDT1, whose content stays 30.
    escreve(QStringLiteral("raiz/A/Bomba/Cadastro.CDT1"), "{\"PeriodoColeta\": 9}");
    const ArquivosCadastro segundo = ResolveCadastro(nome, raiz());
    EXPECT_FALSE(segundo.Movido);
    EXPECT_EQ(conteudo(QStringLiteral("raiz/A/Bomba/BOMBA.CDT1")), kCadastro);
    EXPECT_TRUE(existe(QStringLiteral("raiz/A/Bomba/Cadastro.CDT1")));
    EXPECT_EQ(AbreCadastro(nome, raiz(), kPtBr).PeriodoColeta, 30);
}

TEST_F(CadastroEmPastas, CadastroAntigoNuncaSubstituiNada) {
    // D: the target name is taken by a folder. E: the old-style name is a folder. L: a dangling
    // link holds the target name.
    QDir().mkpath(raiz() + QStringLiteral("/D/D.CDT1")); // a folder holds the name
    escreve(QStringLiteral("raiz/D/Cadastro.CDT1"), kCadastro);
    QDir().mkpath(raiz() + QStringLiteral("/E/Cadastro.CDT1")); // the old-style name is a folder
#if defined(Q_OS_UNIX)
    escreve(QStringLiteral("raiz/L/Cadastro.CDT1"), kCadastro);
    ASSERT_TRUE(
        QFile::link(raiz() + QStringLiteral("/L/nada"), raiz() + QStringLiteral("/L/L.CDT1")));
#endif
    for (const char* m : {"D", "E", "L"}) {
        SCOPED_TRACE(m);
        const QString n = QString::fromLatin1(m);
        const ArquivosCadastro a =
            ResolveCadastro(pedido(n + u'\\' + n + QStringLiteral(".CDT1")), raiz());
        EXPECT_FALSE(a.Movido);
        EXPECT_TRUE(a.Cadastro.isEmpty());
    }
    EXPECT_EQ(conteudo(QStringLiteral("raiz/D/Cadastro.CDT1")), kCadastro);
    // The old-style file in D was left in place, and D.CDT1 is still a folder.
    EXPECT_TRUE(QFileInfo(raiz() + QStringLiteral("/D/D.CDT1")).isDir());
}

TEST_F(CadastroEmPastas, MoveSemSubstituir) {
    const QString a = escreve(QStringLiteral("raiz/a"), "A");
    const QString b = escreve(QStringLiteral("raiz/b"), "B");
    // The target exists, so the move is refused and both files keep their contents.
    EXPECT_FALSE(MoveSemSubstituir(a, b));
    EXPECT_EQ(conteudo(QStringLiteral("raiz/a")), "A");
    EXPECT_EQ(conteudo(QStringLiteral("raiz/b")), "B");
    // A free target: the file is moved, and its old name is gone.
    EXPECT_TRUE(MoveSemSubstituir(a, raiz() + QStringLiteral("/c")));
    EXPECT_FALSE(existe(QStringLiteral("raiz/a")));
    EXPECT_EQ(conteudo(QStringLiteral("raiz/c")), "A");
}
