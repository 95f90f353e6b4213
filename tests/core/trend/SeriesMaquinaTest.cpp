/*
 * Tests SeriesDaMaquina, which turns the files read for one machine into one series per channel,
 * technique and band, named machine\channel\technique\band, with one point per date, oldest first.
 * Each test reads JSON through qb::test::Leitura, whose samples land in l.modelo.Amostras[0], one
 * entry per file, and passes them with a DobraCaixa for name matching. The tests then compare
 * paths, dates, values, limits and alarm states. The cases cover repeated dates, dates and values
 * that do not convert, limits that change between measurements, names that differ only in case or
 * accents, names that spell alike when run together, and files with many bands.
 */
#include "trend/SeriesMaquina.h"

#include "core/loading/Harness.h"
#include "core/trend/Planta.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

using namespace qb::core;
using qb::test::Arquivo;
using qb::test::B;
using qb::test::Medicao;

namespace {

using Pontos = std::vector<std::tuple<double, float, EstadoAlarme>>;

// One scenario: the JSON files read in order and the points expected for band B.
struct CasoSerie {
    const char* nome;
    QByteArrayList arquivos; // one machine's files in scan order
    Pontos esperado;         // the series of P\T\B; empty: no series at all
};

// The series rules: which measurements give a point, which one holds a date,
// in what order, with what state.
TEST(SeriesDaMaquina, OnePointPerDateOldestFirst) {
    // Every band made by B has limits 2 and 5. Values 0.5 and 1 come out Normal, values from 2.5
    // to 4 Alerta, and 6 Critico.
    const CasoSerie casos[] = {
        {"the same date in two files: the file read last holds",
         {Arquivo("P", "T", {Medicao("45000", {B("3")})}),
          Arquivo("P", "T", {Medicao("45000", {B("0.5")})})},
         {{45000, 0.5f, Normal}}},
        {"the same date twice in one file: the measurement read last holds",
         {Arquivo("P", "T", {Medicao("45000", {B("6")}), Medicao("45000", {B("3")})})},
         {{45000, 3, Alerta}}},
        {"newest first in the file, oldest first in the series; files merge by date",
         {Arquivo("P", "T", {Medicao("45020", {B("3")}), Medicao("45000", {B("1")})}),
          Arquivo("P", "T", {Medicao("45010", {B("6")})})},
         {{45000, 1, Normal}, {45010, 6, Critico}, {45020, 3, Alerta}}},
        {"dates that read as 0 or below have no point",
         {Arquivo("P", "T",
                  {Medicao("\"2024-01-01\"", {B("1")}), Medicao("0", {B("1")}),
                   Medicao("-3", {B("1")}), Medicao("\"45001.5\"", {B("4")})})},
         {{45001.5, 4, Alerta}}},
        {"a band that does not convert gives no point; a decimal comma converts",
         {Arquivo("P", "T",
                  {Medicao("45000", {B("\"1.234,5\"")}), Medicao("45001", {B("\"2,5\"")}),
                   Medicao("45002", {B("true")})})},
         {{45001, 2.5f, Alerta}}},
        {"limits of 0: no alarm",
         {Arquivo("P", "T",
                  {Medicao("45000", {"{\"Nome_da_Banda\":\"B\",\"Valor\":9,\"Alarme_1\":0,"
                                     "\"Alarme_2\":5}"})})},
         {{45000, 9, SemAlarme}}},
        {"the undated shape has no series",
         {"{\"Canais\":[{\"Nome_do_Canal\":\"P\",\"Medidas\":[{\"Norma_da_Medida\":\"T\","
          "\"Bandas\":[" +
          B("1") + "]}]}]}"},
         {}},
        {"a technique read undated after a measurement without a date has no series",
         {Arquivo("P", "T", {Medicao("45000", {B("1")}), "{\"Bandas\":[" + B("1") + "]}"})},
         {}},
    };
    // The C locale fixes how names are matched ignoring case across every case.
    const DobraCaixa dobra(QLocale::c());
    for (const CasoSerie& c : casos) {
        SCOPED_TRACE(c.nome);
        qb::test::Leitura l;
        for (const QByteArray& a : c.arquivos)
            l.Le(a);
        // Every file must have been read, so an empty expectation means no series and not a file
        // that failed to load.
        ASSERT_TRUE(l.ultimo.lido);
        const QList<SerieBanda> series =
            SeriesDaMaquina(QStringLiteral("M"), l.modelo.Amostras[0], dobra, 45100);
        if (c.esperado.empty()) {
            EXPECT_TRUE(series.isEmpty());
            continue;
        }
        ASSERT_EQ(series.size(), 1);
        EXPECT_EQ(series[0].Caminho(), QStringLiteral("M\\P\\T\\B"));
        Pontos obtido;
        for (const PontoSerie& p : series[0].Pontos) {
            obtido.emplace_back(p.Data, p.Valor, p.Estado);
            // Alarme_1 is checked only when there is an alarm; in the case with limits of 0 the
            // point still carries Alarme_2 of 5, which the next check requires.
            if (p.Estado != SemAlarme) {
                EXPECT_EQ(p.Alarme_1, 2);
            }
            EXPECT_EQ(p.Alarme_2, 5);
        }
        // Points are compared as date, value and state, so order counts: the series must be oldest
        // first.
        EXPECT_EQ(obtido, c.esperado);
    }
}

// A band's limits may change from one collection to the next, and bands may
// trade places: every point keeps the limits its own measurement gave.
TEST(SeriesDaMaquina, EveryPointKeepsItsOwnLimits) {
    // Builds a band with its own limits, so that limits can differ from one measurement to the
    // next.
    auto banda = [](const char* nome, const char* valor, const char* a1, const char* a2) {
        return QByteArray("{\"Nome_da_Banda\":\"") + nome + "\",\"Valor\":" + valor +
               ",\"Alarme_1\":" + a1 + ",\"Alarme_2\":" + a2 + "}";
    };
    qb::test::Leitura l;
    // At 45002 band C comes first, so each band is matched by name, not by position. B is worth 3:
    // with limits 2 and 5 it is Alerta, with 4 and 5 Normal, and with 2 and 2.5 Critico. C is
    // worth 1, and its limit of 0.5 at 45002 makes it Alerta.
    l.Le(Arquivo("P", "T",
                 {Medicao("45000", {banda("B", "3", "2", "5"), banda("C", "1", "2", "5")}),
                  Medicao("45001", {banda("B", "3", "4", "5"), banda("C", "1", "2", "5")}),
                  Medicao("45002", {banda("C", "1", "0.5", "5"), banda("B", "3", "4", "5")}),
                  Medicao("45003", {banda("B", "3", "2", "2.5"), banda("C", "1", "2", "5")})}));
    const QList<SerieBanda> series =
        SeriesDaMaquina(QStringLiteral("M"), l.modelo.Amostras[0], DobraCaixa(QLocale::c()), 45100);
    ASSERT_EQ(series.size(), 2);
    using Ponto = std::tuple<double, float, float, EstadoAlarme>;
    auto pontos = [](const SerieBanda& s) {
        std::vector<Ponto> r;
        for (const PontoSerie& p : s.Pontos)
            r.emplace_back(p.Data, p.Alarme_1, p.Alarme_2, p.Estado);
        return r;
    };
    // B comes first because it is the first band read in the first measurement.
    EXPECT_EQ(series[0].Banda, QStringLiteral("B"));
    EXPECT_EQ(pontos(series[0]), (std::vector<Ponto>{{45000, 2, 5, Alerta},
                                                     {45001, 4, 5, Normal},
                                                     {45002, 4, 5, Normal},
                                                     {45003, 2, 2.5f, Critico}}));
    EXPECT_EQ(pontos(series[1]), (std::vector<Ponto>{{45000, 2, 5, Normal},
                                                     {45001, 2, 5, Normal},
                                                     {45002, 0.5f, 5, Alerta},
                                                     {45003, 2, 5, Normal}}));
}

// Bands of one machine are told apart by channel, technique and band names
// ignoring letter case; each keeps the spelling first read, in that order.
TEST(SeriesDaMaquina, NamesMatchIgnoringCaseFirstSpellingKept) {
    // The Portuguese locale is the one the names are folded with, so Ação and AÇÃO can match.
    qb::test::Leitura l(45000, QLocale(QLocale::Portuguese, QLocale::Brazil));
    l.Le(Arquivo("Mancal Ação", "Velocidade", {Medicao("45000", {B("1", "rms"), B("1", "Pico")})}));
    // Same channel, technique and band as the first file, ignoring case, so the point joins the
    // first series and the first spelling stays.
    l.Le(Arquivo("MANCAL AÇÃO", "velocidade", {Medicao("45001", {B("2", "RMS")})}));
    l.Le(Arquivo("Mancal Acao", "Velocidade", {Medicao("45002", {B("3", "rms")})}));
    // The folding uses the locale the reading was made with, so the series match names as the
    // reading did.
    const auto series = SeriesDaMaquina(QStringLiteral("M"), l.modelo.Amostras[0],
                                        DobraCaixa(l.modelo.ListaDetalhe.Locale()), 45100);
    QStringList caminhos;
    QList<qsizetype> tamanhos;
    for (const SerieBanda& s : series) {
        caminhos << s.Caminho();
        tamanhos << s.Pontos.size();
    }
    // Accents are not ignored: "Acao" is another point.
    EXPECT_EQ(caminhos, (QStringList{QStringLiteral("M\\Mancal Ação\\Velocidade\\rms"),
                                     QStringLiteral("M\\Mancal Ação\\Velocidade\\Pico"),
                                     QStringLiteral("M\\Mancal Acao\\Velocidade\\rms")}));
    // rms has points at 45000 and 45001; Pico and the Acao series have one each.
    EXPECT_EQ(tamanhos, (QList<qsizetype>{2, 1, 1}));
}

} // namespace

namespace {

// Names are told apart whole, whatever characters they hold: a channel and a
// technique whose names, run together, spell the same as another pair's are
// two bands.
TEST(SeriesDaMaquina, NamesThatRunTogetherAlikeStayApart) {
    qb::test::Leitura l;
    // Joined with U+0001 between them, both pairs spell A, U+0001, B, U+0001, C, so only names
    // kept whole keep the two bands apart.
    l.Le(R"({"Canais":[
        {"Nome_do_Canal":"A\u0001B","Medidas":[{"Norma_da_Medida":"C","Data":[
          {"Data":45000,"Bandas":[{"Nome_da_Banda":"R","Valor":1,"Alarme_1":2,"Alarme_2":3}]}]}]},
        {"Nome_do_Canal":"A","Medidas":[{"Norma_da_Medida":"B\u0001C","Data":[
          {"Data":45001,"Bandas":[{"Nome_da_Banda":"R","Valor":2.5,"Alarme_1":2,"Alarme_2":3}]}]}]}]})");
    const QList<SerieBanda> series =
        SeriesDaMaquina(QStringLiteral("M"), l.modelo.Amostras[0], DobraCaixa(QLocale::c()), 45100);
    ASSERT_EQ(series.size(), 2);
    // The series follow the order of the channels in the file.
    EXPECT_EQ(series[0].Ponto, QStringLiteral("A\u0001B"));
    EXPECT_EQ(series[0].Norma, QStringLiteral("C"));
    ASSERT_EQ(series[0].Pontos.size(), 1);
    EXPECT_EQ(series[0].Pontos[0].Valor, 1.0f);
    EXPECT_EQ(series[1].Ponto, QStringLiteral("A"));
    EXPECT_EQ(series[1].Norma, QStringLiteral("B\u0001C"));
    ASSERT_EQ(series[1].Pontos.size(), 1);
    EXPECT_EQ(series[1].Pontos[0].Valor, 2.5f);
}

// A file with more bands than a short scan looks through: every band keeps its
// own series, in both channels, whatever order the measurements list them in.
TEST(SeriesDaMaquina, ManyBandsEachKeepTheirOwnSeries) {
    constexpr int kBandas = 70;
    // The band numbered b is worth b plus the days since 45000, so B7 on 45002 is worth 9. When
    // invertida is set, the bands are listed from last to first.
    auto medicao = [](double data, bool invertida) {
        QByteArray m = "{\"Data\":" + QByteArray::number(data, 'f', 0) + ",\"Bandas\":[";
        for (int k = 0; k < kBandas; ++k) {
            const int b = invertida ? kBandas - 1 - k : k;
            if (k) m += ',';
            m += "{\"Nome_da_Banda\":\"B" + QByteArray::number(b) +
                 "\",\"Valor\":" + QByteArray::number(b + data - 45000) +
                 ",\"Alarme_1\":1000,\"Alarme_2\":2000}";
        }
        return m + "]}";
    };
    QByteArray canais;
    for (const char* canal : {"P1", "P2"}) {
        if (!canais.isEmpty()) canais += ',';
        // Each channel has three measurements, and the middle one lists its bands in reverse.
        canais += QByteArray("{\"Nome_do_Canal\":\"") + canal +
                  "\",\"Medidas\":[{\"Norma_da_Medida\":\"T\",\"Data\":[" + medicao(45000, false) +
                  "," + medicao(45001, true) + "," + medicao(45002, false) + "]}]}";
    }
    qb::test::Leitura l;
    l.Le("{\"Canais\":[" + canais + "]}");
    // Each name and each key is kept once in the file.
    ASSERT_EQ(l.modelo.Amostras[0].size(), 1);
    const AmostrasArquivo& arquivo = *l.modelo.Amostras[0][0];
    // 73 names: the 70 band names plus the two channels P1 and P2 and the technique T, each kept
    // once.
    EXPECT_EQ(arquivo.nomes.size(), kBandas + 3);
    // One key per channel and band pair: 2 × 70 = 140.
    EXPECT_EQ(arquivo.chaves.size(), size_t(2 * kBandas));
    const QList<SerieBanda> series =
        SeriesDaMaquina(QStringLiteral("M"), l.modelo.Amostras[0], DobraCaixa(QLocale::c()), 45100);
    ASSERT_EQ(series.size(), 2 * kBandas);
    for (const SerieBanda& s : series) {
        SCOPED_TRACE(s.Caminho().toStdString());
        // The band number is read back from its name to work out the value each point should hold.
        const int b = s.Banda.mid(1).toInt();
        EXPECT_EQ(s.Banda, QStringLiteral("B%1").arg(b));
        ASSERT_EQ(s.Pontos.size(), 3);
        for (int d = 0; d < 3; ++d) {
            EXPECT_EQ(s.Pontos[d].Data, 45000 + d);
            // Each value is the band number plus the day offset, whatever place the band held in
            // its measurement.
            EXPECT_EQ(s.Pontos[d].Valor, float(b + d));
        }
    }
}

} // namespace
