// Files written for the user: whole or not at all, a set of them as one, and
// failures told in Portuguese with what to do.
#include "export/Gravacao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>

namespace qb::core {
namespace {

QByteArray conteudo(const QString& arquivo) {
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(ausente)");
}

void escreve(const QString& arquivo, const QByteArray& bytes) {
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Real failures as the system reports them: the message names the file, says
// why in Portuguese and what to do, and the earlier file stays as it was.
TEST(Gravacao, AFailureSaysWhyInPortugueseAndKeepsTheEarlierFile) {
    QTemporaryDir dir;
    const QString pasta = dir.filePath(QStringLiteral("pasta.csv"));
    ASSERT_TRUE(QDir().mkpath(pasta));
    const QString arquivo = dir.filePath(QStringLiteral("lista.csv"));
    escreve(arquivo, "velho");
    const struct {
        QString caminho;
        const char* motivo;
    } casos[] = {
        {QStringLiteral("/dev/full"), "O disco está cheio: libere espaço e tente de novo."},
        {dir.filePath(QStringLiteral("nao-existe/lista.csv")),
         "A pasta não existe: escolha uma pasta que exista."},
        {pasta, "Já existe uma pasta com esse nome: escolha outro nome."},
        {arquivo + QStringLiteral("/dentro.csv"),
         "Parte do caminho é um arquivo, não uma pasta: escolha outra pasta."},
        // sysfs refuses new files even to root.
        {QStringLiteral("/sys/lista.csv"),
         "Sem permissão para gravar ali: escolha outra pasta ou peça acesso ao administrador."},
    };
    for (const auto& c : casos) {
        if (c.caminho.startsWith(QLatin1String("/dev/")) && !QFileInfo::exists(c.caminho)) continue;
        if (c.caminho.startsWith(QLatin1String("/sys/")) &&
            !QFileInfo(QStringLiteral("/sys")).isDir())
            continue;
        EXPECT_EQ(GravaArquivo(c.caminho, "novo"),
                  QStringLiteral("Não foi possível gravar %1. %2")
                      .arg(QDir::toNativeSeparators(c.caminho), QString::fromUtf8(c.motivo)));
    }
    EXPECT_EQ(conteudo(arquivo), "velho");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              (QStringList{"lista.csv", "pasta.csv"}));
}

// Failures this machine cannot bring about for a test (a read-only disk, a
// quota, a failing disk): each told in Portuguese with what to do; an unknown
// code still gives advice.
TEST(Gravacao, EveryReasonIsPortugueseAndSaysWhatToDo) {
    const struct {
        int codigo;
        const char* motivo;
    } casos[] = {
        {EROFS, "o disco só permite leitura: escolha uma pasta em outro disco"},
        {EDQUOT, "a cota de disco do usuário acabou: libere espaço e tente de novo"},
        {EFBIG, "o arquivo passa do tamanho que o sistema permite: grave em outro disco ou peça "
                "ao administrador que aumente o limite"},
        {EIO, "o disco ou a rede falhou ao gravar: verifique a conexão ou o disco e tente de "
              "novo"},
        {0, "o sistema recusou a gravação: verifique o espaço livre e as permissões da pasta e "
            "tente de novo"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(MotivoFalhaGravacao(c.codigo), QString::fromUtf8(c.motivo)) << c.codigo;
}

// A set is written as one: when one file fails, none is replaced and no
// temporary is left behind.
TEST(Gravacao, ASetThatFailsLeavesTheEarlierSetWhole) {
    if (!QFileInfo::exists(QStringLiteral("/dev/full"))) GTEST_SKIP() << "no /dev/full";
    QTemporaryDir dir;
    const QString a = dir.filePath(QStringLiteral("a.csv"));
    const QString b = dir.filePath(QStringLiteral("b.csv"));
    escreve(a, "velho a");
    escreve(b, "velho b");
    const QString erro =
        GravaArquivos({{a, "novo a"}, {b, "novo b"}, {QStringLiteral("/dev/full"), "novo"}});
    EXPECT_TRUE(erro.contains(QStringLiteral("O disco está cheio"))) << erro.toStdString();
    EXPECT_EQ(conteudo(a), "velho a");
    EXPECT_EQ(conteudo(b), "velho b");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{"a.csv", "b.csv"}));

    EXPECT_EQ(GravaArquivos({{a, "novo a"}, {b, "novo b"}}), QString());
    EXPECT_EQ(conteudo(a), "novo a");
    EXPECT_EQ(conteudo(b), "novo b");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{"a.csv", "b.csv"}));
}

// Replacing a file keeps what the user set on it: its permissions, and a link
// stays a link to the file it names.
TEST(Gravacao, AReplacedFileKeepsItsPermissionsAndLinks) {
    QTemporaryDir dir;
    const QString alvo = dir.filePath(QStringLiteral("alvo.csv"));
    const QString link = dir.filePath(QStringLiteral("link.csv"));
    escreve(alvo, "velho");
    const auto modo = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
    ASSERT_TRUE(QFile::setPermissions(alvo, modo));
    ASSERT_TRUE(QFile::link(alvo, link));
    EXPECT_EQ(GravaArquivo(link, "novo"), QString());
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(conteudo(alvo), "novo");
    const QFile::Permissions unix = QFile::Permissions(0x7077); // owner, group, others
    EXPECT_EQ(QFileInfo(alvo).permissions() & unix, modo);
}

} // namespace
} // namespace qb::core
