#include "trend/LeituraTendencia.h"
#include "trend/LeitorTendencia.h"

#include "core/loading/Harness.h"
#include "core/trend/Planta.h"
#include "loading/CacheArquivos.h"
#include "loading/Reconstrucao.h"
#include "trend/PrevisaoPlanta.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

using namespace qb::core;
using qb::test::Arquivo;
using qb::test::B;
using qb::test::Medicao;

namespace {

constexpr double kAgora = 45100;

// Machine GRUPO\BOMBA 1 with two files whose dates overlap, an undated
// technique and a named pipe in a measurement file's place; machine GRUPO
// (files in the group folder itself) with the same names.
void criaPlanta(const QString& raiz) {
    auto grava = [&](const char* rel, const QByteArray& b) {
        qb::test::Grava(raiz + u'/' + QString::fromUtf8(rel), b);
    };
    grava("Grupo/Bomba 1/a.json", Arquivo("Mancal", "Velocidade",
                                          {Medicao("45030", {B("4", "RMS"), B("1", "Pico")}),
                                           Medicao("45020", {B("3", "RMS"), B("2", "Pico")}),
                                           Medicao("45010", {B("2", "RMS"), B("3", "Pico")})}));
    grava("Grupo/Bomba 1/b.json",
          Arquivo("MANCAL", "Velocidade",
                  {Medicao("45030", {B("3.5", "RMS")}), Medicao("45000", {B("1", "RMS")})}));
    grava("Grupo/Bomba 1/c.json",
          "{\"Canais\":[{\"Nome_do_Canal\":\"Mancal\",\"Medidas\":[{\"Norma_da_Medida\":"
          "\"Envelope\",\"Bandas\":[" +
              B("1", "Sem Data") + "]}]}]}");
#ifdef Q_OS_UNIX
    qb::test::CriaFifo(raiz + QStringLiteral("/Grupo/Bomba 1/fifo.json"));
#endif
    grava("Grupo/g.json",
          Arquivo("Mancal", "Velocidade",
                  {Medicao("45000", {B("1", "RMS")}), Medicao("45010", {B("1.5", "RMS")}),
                   Medicao("45020", {B("2", "RMS")})}));
}

QStringList caminhos(const QList<SerieBanda>& series) {
    QStringList r;
    for (const SerieBanda& s : series)
        r << s.Caminho();
    return r;
}

TEST(LeTendencia, ResolvesNodesOfNestedMachines) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    criaPlanta(dir.path());
    const QString rms = QStringLiteral("GRUPO\\BOMBA 1\\Mancal\\Velocidade\\RMS");
    const QString pico = QStringLiteral("GRUPO\\BOMBA 1\\Mancal\\Velocidade\\Pico");
    const QString grupo = QStringLiteral("GRUPO\\Mancal\\Velocidade\\RMS");
    const struct {
        const char* caminho;
        bool encontrado, banda;
        QStringList series;
    } casos[] = {
        {"GRUPO\\BOMBA 1", true, false, {rms, pico}},
        {"GRUPO\\BOMBA 1\\Mancal", true, false, {rms, pico}},
        {"GRUPO\\BOMBA 1\\Mancal\\Velocidade", true, false, {rms, pico}},
        {"GRUPO\\BOMBA 1\\Mancal\\Velocidade\\Pico", true, true, {pico}},
        {"grupo\\bomba 1\\MANCAL\\velocidade\\rms", true, true, {rms}},
        {"GRUPO", true, false, {grupo}}, // its own files only, not the sub-folder's
        {"GRUPO\\Mancal\\Velocidade\\RMS", true, true, {grupo}},
        {"GRUPO\\BOMBA 1\\Mancal\\Envelope\\Sem Data", true, true, {}}, // no series
        {"GRUPO\\BOMBA 1\\Mancal\\Velocidade\\Outra", false, false, {}},
        {"GRUPO\\BOMBA 2", false, false, {}},
        {"OUTRO\\Mancal", false, false, {}},
        {"", false, false, {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caminho);
        const TendenciaNo no =
            LeTendencia(dir.path(), QString::fromUtf8(c.caminho), QLocale::c(), kAgora);
        EXPECT_EQ(no.encontrado, c.encontrado);
        EXPECT_EQ(no.banda, c.banda);
        EXPECT_EQ(caminhos(no.series), c.series);
        EXPECT_EQ(no.indiceBanda, c.banda && !c.series.isEmpty() ? 0 : -1);
    }
    // The band of two files: one point per date, b.json (read last) holding 45030.
    const TendenciaNo no = LeTendencia(dir.path(), rms, QLocale::c(), kAgora);
    ASSERT_EQ(no.series.size(), 1);
    QList<float> valores;
    for (const PontoSerie& p : no.series[0].Pontos)
        valores << p.Valor;
    EXPECT_EQ(valores, (QList<float>{1, 2, 3, 3.5f}));
}

// The rebuild's forecast, made from the files it read once, is the forecast
// of the series read on demand, band by band; a cached rebuild after a change
// of values that keeps every state sees the new values.
TEST(CalculaPrevisaoPlanta, EqualsTheSeriesReadOnDemand) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    criaPlanta(dir.path());
    CacheArquivos cache{std::chrono::milliseconds(0)};
    OpcoesReconstrucao op;
    op.locale = QLocale::c();
    op.cache = &cache;

    auto confere = [&](qsizetype linhas) {
        const QList<ItemPrevisao> p =
            CalculaPrevisaoPlanta(Reconstroi(dir.path(), kAgora, op), op.locale, kAgora);
        ASSERT_EQ(p.size(), linhas);
        for (const ItemPrevisao& i : p) {
            SCOPED_TRACE(i.Caminho().toStdString());
            // The list keeps every R²: so does this reading.
            const TendenciaNo no = LeTendencia(dir.path(), i.Caminho(), op.locale, kAgora, 0);
            ASSERT_GE(no.indiceBanda, 0);
            const SerieBanda& s = no.series[no.indiceBanda];
            ASSERT_TRUE(s.Previsao.has_value());
            EXPECT_EQ(i.DiasParaCritico, s.Previsao->DiasParaCritico);
            EXPECT_EQ(i.DataCruzamento, s.Previsao->DataCruzamento);
            EXPECT_EQ(i.Ultimo, s.Pontos.last());
        }
    };
    // RMS of BOMBA 1 and of GRUPO rise; Pico falls.
    confere(2);
    const TendenciaNo antes = LeTendencia(
        dir.path(), QStringLiteral("GRUPO\\Mancal\\Velocidade\\RMS"), op.locale, kAgora);
    qb::test::Grava(dir.path() + QStringLiteral("/Grupo/g.json"),
                    Arquivo("Mancal", "Velocidade",
                            {Medicao("45000", {B("1", "RMS")}), Medicao("45010", {B("1.6", "RMS")}),
                             Medicao("45020", {B("2", "RMS")})}));
    confere(2);
    const TendenciaNo depois = LeTendencia(
        dir.path(), QStringLiteral("GRUPO\\Mancal\\Velocidade\\RMS"), op.locale, kAgora);
    ASSERT_EQ(antes.series.size(), 1);
    ASSERT_EQ(depois.series.size(), 1);
    EXPECT_EQ(depois.series[0].Pontos[1].Valor, 1.6f);
}

} // namespace

namespace {

// The reader object the window uses: answers on the owner's thread, and only
// for the latest request.
TEST(LeitorTendencia, OnlyTheLatestRequestIsAnswered) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    criaPlanta(dir.path());
    LeitorTendencia leitor;
    QSignalSpy lido(&leitor, &LeitorTendencia::lido);
    const QString grupo = QStringLiteral("GRUPO\\Mancal\\Velocidade\\RMS");
    leitor.pede(dir.path(), QStringLiteral("GRUPO\\BOMBA 1"), kAgora);
    leitor.pede(dir.path(), grupo, kAgora);
    ASSERT_TRUE(lido.wait(5000));
    QTest::qWait(50); // an answer to the first request would have come by now
    ASSERT_EQ(lido.size(), 1);
    EXPECT_EQ(lido[0][0].toString(), grupo);
    const auto no = lido[0][1].value<TendenciaNo>();
    ASSERT_TRUE(no.banda);
    EXPECT_EQ(no.series.value(no.indiceBanda).Pontos.size(), 3);

    leitor.pede(dir.path(), grupo, kAgora);
    leitor.esquece();
    EXPECT_FALSE(lido.wait(300));
}

TEST(LeitorTendencia, GoingAwayWhileReadingIsSafe) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    criaPlanta(dir.path());
    for (int i = 0; i < 20; ++i) {
        auto leitor = std::make_unique<LeitorTendencia>();
        leitor->pede(dir.path(), QStringLiteral("GRUPO\\BOMBA 1"), kAgora);
        leitor.reset();
    }
    QTest::qWait(200); // the readings end against an owner that is gone
}

} // namespace
