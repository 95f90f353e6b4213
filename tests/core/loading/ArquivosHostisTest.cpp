// Files made to stall or exhaust the reading: named pipes and other
// non-regular files in a measurement file's place, nesting and texts beyond
// the readers' limits. Each gives a clear outcome: the file is not read, and
// the rebuild lists it with the reason.
#include "Harness.h"
#include "ReconstrucaoSequencial.h"
#include "loading/ArquivoLido.h"
#include "loading/CacheArquivos.h"
#include "loading/Json.h"
#include "loading/Reconstrucao.h"
#include "loading/TextoArquivo.h"
#include "loading/Varredura.h"

#include <gtest/gtest.h>

namespace qb::core {
namespace {

QByteArray Utf16(const QByteArray& utf8) {
    const QString s = QString::fromUtf8(utf8);
    QByteArray b("\xFF\xFE", 2);
    b.append(reinterpret_cast<const char*>(s.utf16()), s.size() * 2);
    return b;
}

// A measurement file whose only band has this name (the bytes of a JSON string).
QByteArray ComNomeDeBanda(const QByteArray& nome) {
    return test::ArquivoSimples("P", "T", "45000", test::BandaNormal(nome.constData()));
}

QByteArray Vezes(const QByteArray& pedaco, qsizetype n) {
    return pedaco.repeated(n);
}

// Both readers, the streaming one (measurement files) and the document one
// (registry files and the reference), draw the line at the same place.
TEST(Limites, BeyondTheLimitsAFileDoesNotParseInEitherReader) {
    using M = MotivoIlegivel;
    const qsizetype lim = kTextoMaximo;
    const QByteArray x(lim, 'x');
    struct Caso {
        const char* nome;
        QByteArray bytes;
        MotivoIlegivel motivo;
        qsizetype tamanhoNome = -1; // the band's name when read
    };
    const Caso casos[] = {
        {"nested as deep as allowed", Vezes("[", 512) + Vezes("]", 512), M::Nenhum},
        {"one level more", Vezes("[", 513) + Vezes("]", 513), M::ProfundoDemais},
        {"deep and never closed", Vezes("[", 100000), M::ProfundoDemais},
        {"deep inside a measurement",
         "{\"Canais\":[{\"Nome_do_Canal\":\"P\",\"Nota\":" + Vezes("{\"a\":", 600) + "1" +
             Vezes("}", 600) + "}]}",
         M::ProfundoDemais},
        {"a name as long as allowed", ComNomeDeBanda(x), M::Nenhum, lim},
        {"a name one longer", ComNomeDeBanda(x + 'x'), M::TextoLongoDemais},
        {"a key one longer", "{\"" + x + "x\":1}", M::TextoLongoDemais},
        {"a number as long as allowed", "[0." + QByteArray(lim - 3, '0') + "1]", M::Nenhum},
        {"a number one longer", "[0." + QByteArray(lim - 2, '0') + "1]", M::TextoLongoDemais},
        // Texts are measured in characters (UTF-16 units), whatever the encoding.
        {"UTF-8, as many characters as allowed", ComNomeDeBanda(Vezes("é", lim)), M::Nenhum, lim},
        {"UTF-8, one character more", ComNomeDeBanda(Vezes("é", lim + 1)), M::TextoLongoDemais},
        {"UTF-8, four-byte characters count twice",
         ComNomeDeBanda(Vezes("\xF0\x9F\x98\x80", lim / 2) + "x"), M::TextoLongoDemais},
        {"Latin-1, one character more", ComNomeDeBanda(QByteArray(lim + 1, '\xE9')),
         M::TextoLongoDemais},
        {"UTF-16, as long as allowed", Utf16(ComNomeDeBanda(x)), M::Nenhum, lim},
        {"UTF-16, one longer", Utf16(ComNomeDeBanda(x + 'x')), M::TextoLongoDemais},
        {"not JSON", "{\"Canais\":[1 2]}", M::JsonInvalido},
        {"a long string never closed", "{\"Canais\":[{\"Nome_do_Canal\":\"" + x, M::JsonInvalido},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const ArquivoLido a = LeMedida(c.bytes, u'.');
        EXPECT_EQ(TextoMotivo(a.motivo), TextoMotivo(c.motivo));
        EXPECT_EQ(a.lido, c.motivo == M::Nenhum);
        if (c.tamanhoNome >= 0 && a.lido) {
            ASSERT_EQ(a.canais.size(), 1u);
            EXPECT_EQ(a.canais[0].normas[0].medidas[0].Banda[0].Nome.size(), c.tamanhoNome);
        }
        json::Document doc;
        ErroJson erro = ErroJson::Invalido;
        EXPECT_EQ(json::Parse(DecodificaTexto(c.bytes), doc, &erro), c.motivo == M::Nenhum);
        EXPECT_EQ(TextoMotivo(MotivoDe(erro)), TextoMotivo(c.motivo)) << "document reader";
    }
}

#ifdef Q_OS_UNIX
TEST(LeArquivoMedida, OnlyRegularFilesAreReadAndNothingBlocks) {
    using M = MotivoIlegivel;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    auto em = [&](const char* nome) { return dir.filePath(QString::fromUtf8(nome)); };
    test::Grava(em("bom.json"), test::ArquivoSimples("P", "T", "45000", test::BandaAlerta("a")));
    test::CriaFifo(em("fifo.json")); // reading it the usual way waits forever
    ASSERT_TRUE(QFile::link(em("bom.json"), em("ligacao.json")));
    ASSERT_TRUE(QFile::link(em("fifo.json"), em("ligacao-fifo.json")));
    ASSERT_TRUE(QFile::link(em("nada.json"), em("perdida.json")));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("pasta.json")));
    const std::pair<QString, MotivoIlegivel> casos[] = {
        {em("bom.json"), M::Nenhum},     {em("ligacao.json"), M::Nenhum}, // links are followed
        {em("fifo.json"), M::NaoComum},  {em("ligacao-fifo.json"), M::NaoComum},
        {em("pasta.json"), M::NaoComum}, {em("perdida.json"), M::NaoAbre},
        {em("falta.json"), M::NaoAbre},  {QStringLiteral("/dev/null"), M::NaoComum},
    };
    for (const auto& [path, motivo] : casos) {
        SCOPED_TRACE(path.toStdString());
        const ArquivoLido a = LeArquivoMedida(path, u'.');
        EXPECT_EQ(TextoMotivo(a.motivo), TextoMotivo(motivo));
        EXPECT_EQ(a.lido, motivo == M::Nenhum);
        MotivoIlegivel m = M::Nenhum;
        EXPECT_EQ(LeBytes(path, kMaximoCadastro, &m).has_value(), motivo == M::Nenhum);
        EXPECT_EQ(TextoMotivo(m), TextoMotivo(motivo));
    }
    MotivoIlegivel m = M::Nenhum;
    EXPECT_FALSE(LeBytes(em("bom.json"), 10, &m));
    EXPECT_EQ(TextoMotivo(m), TextoMotivo(M::GrandeDemais));
}

// A file is taken as large as it is when opened: one past the bound is not
// read at all, and one that holds more than its size said (as a file written
// to while it is read does) is read up to that size only. Files of /proc give
// their size as 0 whatever they hold, which shows the second without a writer
// racing the reading.
TEST(LeArquivoMedida, AFileIsTakenAtItsSizeWhenOpened) {
    using M = MotivoIlegivel;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString grande = dir.filePath(QStringLiteral("grande.json"));
    {
        QFile f(grande); // sparse: costs no disk, and reading it costs nothing now
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(kMaximoMedida + (qint64(44) << 20)));
    }
    const ArquivoLido a = LeArquivoMedida(grande, u'.');
    EXPECT_FALSE(a.lido);
    EXPECT_EQ(TextoMotivo(a.motivo), TextoMotivo(M::GrandeDemais));

    const QString proc = QStringLiteral("/proc/self/status");
    if (!QFileInfo(proc).isFile() || QFileInfo(proc).size() != 0)
        GTEST_SKIP() << "no /proc file that holds more than its size says";
    MotivoIlegivel m = M::NaoAbre;
    const std::optional<QByteArray> b = LeBytes(proc, kMaximoMedida, &m);
    EXPECT_EQ(TextoMotivo(m), TextoMotivo(M::Nenhum));
    ASSERT_TRUE(b.has_value());
    EXPECT_EQ(b->size(), 0) << "read past the size seen at opening";
}

TEST(Reconstroi, UnreadableFilesAreListedWithTheirReasons) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    auto em = [&](const char* nome) { return dir.filePath(QString::fromUtf8(nome)); };
    test::Grava(em("A/bom.json"), test::ArquivoSimples("P", "T", "45000", test::BandaAlerta("a")));
    test::Grava(em("A/lixo.json"), "<html>arquivo corrompido</html>");
    test::Grava(em("B/fundo.json"), QByteArray(600, '['));
    test::Grava(em("B/Longo.JSON"), ComNomeDeBanda(QByteArray(kTextoMaximo + 1, 'x')));
    test::CriaFifo(em("C/fifo.json"));
    ASSERT_TRUE(QFile::link(em("C/nada.json"), em("C/perdida.json")));
    test::Grava(em("raiz.json"), "{");
    const QList<ArquivoIlegivel> esperados = {
        {QStringLiteral("A\\lixo.json"), QStringLiteral("JSON inválido")},
        {QStringLiteral("B\\fundo.json"), QStringLiteral("aninhamento profundo demais")},
        {QStringLiteral("B\\Longo.JSON"), QStringLiteral("texto longo demais")},
        {QStringLiteral("C\\fifo.json"), QStringLiteral("não é um arquivo comum")},
        {QStringLiteral("C\\perdida.json"), QStringLiteral("não pôde ser aberto")},
        {QStringLiteral("raiz.json"), QStringLiteral("JSON inválido")},
    };
    CacheArquivos cache;
    for (int rodada = 0; rodada < 3; ++rodada) {
        SCOPED_TRACE(rodada);
        OpcoesReconstrucao op;
        op.locale = QLocale::c();
        op.cache = rodada ? &cache : nullptr; // the third one from the cache
        const Modelo m = Reconstroi(dir.path(), 45100.0, op);
        ASSERT_EQ(m.Ilegiveis.size(), esperados.size());
        for (qsizetype i = 0; i < esperados.size(); ++i) {
            EXPECT_EQ(m.Ilegiveis[i].Arquivo, esperados[i].Arquivo);
            EXPECT_EQ(m.Ilegiveis[i].Motivo, esperados[i].Motivo);
        }
        // Their machines are there all the same, without points.
        QStringList maquinas;
        for (const TMaquina& maq : m.Maquinas)
            maquinas << QStringLiteral("%1/%2").arg(maq.Nome).arg(maq.Ponto.size());
        EXPECT_EQ(maquinas, (QStringList{"A/1", "B/0", "C/0", "/0"}));
        EXPECT_EQ(m.Maquinas[0].Estado, Alerta);
    }
    EXPECT_EQ(
        test::ReconstroiSequencial(VarreDiretorio(dir.path()), 45100.0, QLocale::c()).Ilegiveis,
        esperados);
}
#endif

} // namespace
} // namespace qb::core
