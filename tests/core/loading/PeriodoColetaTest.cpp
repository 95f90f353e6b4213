/*
 * Checks LePeriodoColeta, which reads the root object's PeriodoColeta member from a registry file
 * and gives it as an unsigned 16-bit value, or 0 when the file or member cannot be used. Each case
 * is written to a file in a temporary folder with test::Grava and read back by path. The cases
 * cover number wrapping and rounding, text, other JSON types, malformed or decorated JSON, other
 * encodings, missing paths, size and nesting limits, and a named pipe.
 */
#include "Harness.h"
#include "loading/TextoArquivo.h"
#include "loading/Varredura.h"

#include <gtest/gtest.h>

namespace qb::core {
namespace {

// Little-endian UTF-16 with the FF FE byte-order mark, low byte first: 'á' (U+00E1) becomes E1 00.
QByteArray Utf16(const QString& s) {
    QByteArray b("\xFF\xFE", 2);
    for (QChar c : s) {
        b.append(char(c.unicode() & 0xFF));
        b.append(char(c.unicode() >> 8));
    }
    return b;
}

TEST(LePeriodoColeta, ReadsTheLow16BitsOfAnInteger) {
    struct Caso {
        QByteArray conteudo;
        std::uint16_t esperado;
    };
    // Numbers wrap modulo 65536: 65566 gives 30, -1 gives 65535 and -65535 gives 1. A string
    // holding an integer, even space-padded, counts, but "12.5" gives 0.
    const Caso casos[] = {
        {"{\"PeriodoColeta\":30}", 30},
        {"{\"PeriodoColeta\":65536}", 0},
        {"{\"PeriodoColeta\":65566}", 30},
        {"{\"PeriodoColeta\":-1}", 65535},
        {"{\"PeriodoColeta\":-65535}", 1},
        {"{\"PeriodoColeta\":30.5}", 30}, // halves go to the even neighbour
        {"{\"PeriodoColeta\":31.5}", 32},
        {"{\"PeriodoColeta\":30.4999}", 30},
        {"{\"PeriodoColeta\":-0.5}", 0},
        {"{\"PeriodoColeta\":1e3}", 1000},
        {"{\"PeriodoColeta\":\"12\"}", 12},
        {"{\"PeriodoColeta\":\" 12 \"}", 12},
        {"{\"PeriodoColeta\":\"12.5\"}", 0},
        {"{\"PeriodoColeta\":\"doze\"}", 0},
        {"{\"PeriodoColeta\":true}", 0},
        {"{\"PeriodoColeta\":null}", 0},
        {"{\"PeriodoColeta\":[30]}", 0},
        {"{\"PeriodoColeta\":{\"dias\":30}}", 0},
        {"{\"periodocoleta\":30}", 0},
        {"{\"Tabela\":{\"PeriodoColeta\":30}}", 0}, // only the root's member
        {"{}", 0},
        {"[{\"PeriodoColeta\":30}]", 0},
        {"30", 0},
        {"", 0},
        {"não é JSON", 0},
        {"{\"PeriodoColeta\":30", 0},
        {"{\"PeriodoColeta\":45} lixo depois", 45},
        {"/* nota */ {\"PeriodoColeta\":45,}", 45},
        {"{\"Historico\":[{\"Data\":\"01/01/2024\"}],\"PeriodoColeta\":7}", 7},
        {Utf16("{\"Máquina\":\"Ação\",\"PeriodoColeta\":21}"), 21},
        {"\xEF\xBB\xBF{\"PeriodoColeta\":22}", 22},
        {"{\"Obs\":\"M\xE1quina\",\"PeriodoColeta\":23}", 23}, // Latin-1
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    int i = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.conteudo.toStdString());
        // Each case gets its own file (R0.CDT1, R1.CDT1, ...).
        const QString path = dir.filePath(QStringLiteral("R%1.CDT1").arg(i++));
        test::Grava(path, c.conteudo);
        EXPECT_EQ(LePeriodoColeta(path), c.esperado);
    }
}

TEST(LePeriodoColeta, MissingFileOrAFolderGivesZero) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    EXPECT_EQ(LePeriodoColeta(dir.filePath(QStringLiteral("NADA.CDT1"))), 0);
    // An empty path must give 0 like a missing file.
    EXPECT_EQ(LePeriodoColeta(QString()), 0);
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("PASTA.CDT1")));
    EXPECT_EQ(LePeriodoColeta(dir.filePath(QStringLiteral("PASTA.CDT1"))), 0);
}

// The registry reader has the measurement reader's limits, and a size of its own.
TEST(LePeriodoColeta, FilesBeyondTheLimitsGiveZero) {
    const QByteArray inicio = "{\"PeriodoColeta\":30,\"Nota\":";
    // The root object plus n arrays makes n+1 levels, so 511 arrays is the deepest accepted.
    auto aninhado = [&](int niveis) {
        return inicio + QByteArray(niveis, '[') + QByteArray(niveis, ']') + "}";
    };
    auto texto = [&](qsizetype n) { return inicio + '"' + QByteArray(n, 'x') + "\"}"; };
    // Pads with spaces to exactly n bytes, so n must be at least the JSON's own length.
    auto grande = [](qsizetype n) {
        QByteArray b = "{\"PeriodoColeta\":30}";
        return b + QByteArray(n - b.size(), ' ');
    };
    const std::pair<QByteArray, std::uint16_t> casos[] = {
        {aninhado(511), 30}, // the root object is one level
        {aninhado(512), 0},
        {texto(kTextoMaximo), 30},
        {texto(kTextoMaximo + 1), 0},
        {grande(kMaximoCadastro), 30},
        {grande(kMaximoCadastro + 1), 0},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const auto& [conteudo, esperado] : casos) {
        SCOPED_TRACE(conteudo.size());
        // One path is rewritten for every case.
        const QString path = dir.filePath(QStringLiteral("R.CDT1"));
        test::Grava(path, conteudo);
        EXPECT_EQ(LePeriodoColeta(path), esperado);
    }
}

#ifdef Q_OS_UNIX
TEST(LePeriodoColeta, ANamedPipeGivesZeroAtOnce) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // With no writer, a blocking open on the pipe would hang the test, so a 0 proves the reader
    // did not wait.
    test::CriaFifo(dir.filePath(QStringLiteral("M.CDT1")));
    EXPECT_EQ(LePeriodoColeta(dir.filePath(QStringLiteral("M.CDT1"))), 0);
}
#endif

} // namespace
} // namespace qb::core
