#include "Harness.h"

#include <gtest/gtest.h>

namespace qb::core {
namespace {

using test::ArquivoSimples;
using test::Banda;
using test::BandaAlerta;
using test::BandaCritica;
using test::BandaNormal;
using test::Leitura;

QStringList Detalhe(const Leitura& l) {
    return l.modelo.ListaDetalhe.Itens();
}

QStringList NomesBandas(const TData_Medida& d) {
    QStringList r;
    for (const TBanda& b : d.Banda)
        r << b.Nome;
    return r;
}

// One technique "T" on channel "P" with the given measurement list.
QByteArray ComMedidas(const QByteArray& dataLista) {
    return "{\"Canais\":[{\"Nome_do_Canal\":\"P\",\"Medidas\":[{\"Norma_da_Medida\":\"T\","
           "\"Data\":" +
           dataLista + "}]}]}";
}

QByteArray Medida(const char* data, const QByteArray& bandas) {
    return QByteArray("{\"Data\":") + data + ",\"Bandas\":[" + bandas + "]}";
}

TEST(LeitorMedida, OnlyTheNewestMeasurementRaisesTheStates) {
    Leitura l;
    // Newest last in the file: the reader finds it by date, not by position.
    l.Le(ComMedidas("[" + Medida("45000.25", BandaCritica("a")) + "," +
                    Medida("45000.5", BandaNormal("b")) + "]"));
    const TNorma& n = l.Norma();
    ASSERT_EQ(n.Data_Medida.size(), 2);
    EXPECT_EQ(n.Data_Medida[0].Data, "45000.25");
    EXPECT_EQ(n.Data_Medida[0].Estado, Critico); // older: only its own state
    EXPECT_EQ(n.Data_Medida[1].Estado, Normal);
    EXPECT_EQ(n.Estado, Normal);
    EXPECT_EQ(l.modelo.Maquinas[0].Ponto[0].Estado, Normal);
    EXPECT_EQ(l.modelo.Maquinas[0].Estado, Normal);
    EXPECT_EQ(Detalhe(l), QStringList{"M\\P\\T\\b\\1"});
    EXPECT_TRUE(l.modelo.DefeitosCritico.isEmpty());
}

TEST(LeitorMedida, NewestDateIsComparedExactly) {
    struct Caso {
        const char* nome;
        const char* data0;
        const char* data1;
        QStringList detalhe;
    };
    const Caso casos[] = {
        {"dates a few ulps apart", "45000.1", "45000.10000000001", {"M\\P\\T\\b\\3"}},
        {"equal dates: both newest", "45000.1", "45000.1", {"M\\P\\T\\a\\1", "M\\P\\T\\b\\3"}},
        {"numeric string equals number",
         "\"45000.5\"",
         "45000.5",
         {"M\\P\\T\\a\\1", "M\\P\\T\\b\\3"}},
        {"date texts read as 0: all newest",
         "\"2024-01-01\"",
         "\"01/02/2024\"",
         {"M\\P\\T\\a\\1", "M\\P\\T\\b\\3"}},
        {"decimal comma in a date string reads as 0", "\"45000,5\"", "1", {"M\\P\\T\\b\\3"}},
        {"a date string with two signs reads as 0", "\"+-5\"", "-1", {"M\\P\\T\\a\\1"}},
        {"negative dates are never newest", "-2", "-1", {}},
        {"negative beside text: the text (0) is newest", "\"x\"", "-1", {"M\\P\\T\\a\\1"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Leitura l;
        l.Le(ComMedidas("[" + Medida(c.data0, BandaNormal("a")) + "," +
                        Medida(c.data1, BandaCritica("b")) + "]"));
        EXPECT_EQ(Detalhe(l), c.detalhe);
        const EstadoAlarme esperado = c.detalhe.isEmpty()               ? SemAlarme
                                      : c.detalhe.last().endsWith(u'3') ? Critico
                                                                        : Normal;
        EXPECT_EQ(l.Norma().Estado, esperado);
        EXPECT_EQ(l.modelo.Maquinas[0].Estado, esperado);
        // Every measurement gets its own state whether newest or not.
        EXPECT_EQ(l.Norma().Data_Medida[0].Estado, Normal);
        EXPECT_EQ(l.Norma().Data_Medida[1].Estado, Critico);
    }
}

TEST(LeitorMedida, DateTextIsKeptAsRendered) {
    Leitura l;
    l.Le(ComMedidas("[" + Medida("45000", BandaNormal("a")) + "," +
                    Medida("\"12/05/2024 10:00\"", BandaNormal("b")) + "," +
                    Medida("45000.75", BandaNormal("c")) + "]"));
    const auto& d = l.Norma().Data_Medida;
    ASSERT_EQ(d.size(), 3);
    EXPECT_EQ(d[0].Data, "45000");
    EXPECT_EQ(d[1].Data, "12/05/2024 10:00");
    EXPECT_EQ(d[2].Data, "45000.75");
    EXPECT_TRUE(d[0].Nome.isEmpty());
}

// A date written as a number is kept as the reader renders the number; a text
// as it is, however long or wide.
TEST(LeitorMedida, DateTextOfEveryShape) {
    const std::pair<QByteArray, QString> casos[] = {
        {"1e3", QStringLiteral("1000")},
        {"-0", QStringLiteral("0")},
        {"-0.0", QStringLiteral("-0")},
        {"0.1", QStringLiteral("0.1")},
        {"45000.123456789012345", QStringLiteral("45000.12345678901")},
        {"123456789012345678901", QStringLiteral("123456789012345683968")},
        {"-1.5e-300", QStringLiteral("-1.5e-300")},
        {"\"2024-05-12T10:00:00.000+03:00\"", QStringLiteral("2024-05-12T10:00:00.000+03:00")},
        {"\"12/05/2024 \u2013 10h\"", QStringLiteral("12/05/2024 \u2013 10h")},
    };
    for (const auto& [data, esperado] : casos) {
        SCOPED_TRACE(data.toStdString());
        Leitura l;
        l.Le(ComMedidas("[" + Medida(data, BandaNormal("a")) + "]"));
        ASSERT_EQ(l.Norma().Data_Medida.size(), 1);
        EXPECT_EQ(l.Norma().Data_Medida[0].Data.toString(), esperado);
    }
}

TEST(LeitorMedida, UndatedTechniqueReadsEveryBandListOverwritingFromTheStart) {
    Leitura l;
    l.Le("{\"Canais\":[{\"Nome_do_Canal\":\"P\",\"Medidas\":[{\"Norma_da_Medida\":\"T\","
         "\"Lista1\":[" +
         BandaNormal("a") + "," + BandaAlerta("b") + "," + BandaAlerta("c") +
         "],\"Outro\":5,\"Lista2\":[" + BandaCritica("d") + "]}]}]}");
    const TNorma& n = l.Norma();
    ASSERT_EQ(n.Data_Medida.size(), 1);
    EXPECT_TRUE(n.Data_Medida[0].Data.isEmpty());
    // The second list starts again at band 0 and cuts the band list to its length.
    EXPECT_EQ(NomesBandas(n.Data_Medida[0]), QStringList{"d"});
    EXPECT_EQ(n.Data_Medida[0].Banda[0].Estado, Critico);
    // Undated bands raise technique, point and machine but not the measurement.
    EXPECT_EQ(n.Data_Medida[0].Estado, SemAlarme);
    EXPECT_EQ(n.Estado, Critico);
    EXPECT_EQ(l.modelo.Maquinas[0].Estado, Critico);
    EXPECT_EQ(Detalhe(l),
              (QStringList{"M\\P\\T\\a\\1", "M\\P\\T\\b\\2", "M\\P\\T\\c\\2", "M\\P\\T\\d\\3"}));
    // Positions restart per list: "c" is third in its list, "d" first in its own.
    EXPECT_EQ(l.modelo.DefeitosAlerta.Itens(), (QStringList{"PICO", "c"}));
    EXPECT_EQ(l.modelo.DefeitosCritico.Itens(), QStringList{"RMS"});
    // Undated techniques are never checked for overdue collection.
    EXPECT_TRUE(l.modelo.ListaAtraso.isEmpty());
}

TEST(LeitorMedida, UndatedListIsCutAtItsFirstUnreadableBand) {
    Leitura l;
    l.Le("{\"Canais\":[{\"Nome_do_Canal\":\"P\",\"Medidas\":[{\"Norma_da_Medida\":\"T\","
         "\"Bandas\":[" +
         BandaAlerta("a") + "," + Banda("x", "\"1.234,5\"") + "," + BandaCritica("c") + "]}]}]}");
    const TNorma& n = l.Norma();
    ASSERT_EQ(n.Data_Medida.size(), 1);
    EXPECT_EQ(NomesBandas(n.Data_Medida[0]), QStringList{"a"});
    EXPECT_EQ(n.Estado, Alerta);
    EXPECT_EQ(Detalhe(l), QStringList{"M\\P\\T\\a\\2"});
}

TEST(LeitorMedida, DatedBandFailuresLeaveAnEmptyEntry) {
    Leitura l;
    l.Le(ComMedidas("[" +
                    Medida("1", BandaCritica("a") +
                                    ",{\"Nome_da_Banda\":\"semValor\","
                                    "\"Alarme_1\":1,\"Alarme_2\":2}," +
                                    Banda("milhar", "\"1.234,5\"") + ",7," +
                                    Banda("virgula", "\"1,5\"")) +
                    "]"));
    const TData_Medida& d = l.Norma().Data_Medida.at(0);
    EXPECT_EQ(NomesBandas(d), (QStringList{"a", "", "", "", "virgula"}));
    EXPECT_EQ(d.Banda[1].Estado, SemAlarme);
    EXPECT_EQ(d.Banda[3].Estado, SemAlarme);
    EXPECT_EQ(d.Banda[4].Estado, Alerta);
    EXPECT_EQ(Detalhe(l), (QStringList{"M\\P\\T\\a\\3", "M\\P\\T\\virgula\\2"}));
    // The fifth band keeps its position: tallied under its own name.
    EXPECT_EQ(l.modelo.DefeitosAlerta.Itens(), QStringList{"virgula"});
}

// Collections in a row often repeat the bands of the one before; each still
// reads as its own, whichever neighbour it resembles.
TEST(LeitorMedida, EveryMeasurementKeepsItsOwnBands) {
    const QByteArray nn = BandaNormal("a") + "," + BandaNormal("b");
    const QByteArray na = BandaNormal("a") + "," + BandaAlerta("b");
    const QByteArray nc = BandaNormal("a") + "," + BandaNormal("c");
    Leitura l;
    l.Le(ComMedidas("[" + Medida("1", nn) + "," + Medida("2", na) + "," + Medida("3", nn) + "," +
                    Medida("4", nc) + "," + Medida("5", na) + "," + Medida("6", BandaNormal("a")) +
                    "," + Medida("7", nn) + "]"));
    const QList<TData_Medida>& m = l.Norma().Data_Medida;
    ASSERT_EQ(m.size(), 7);
    const QList<QStringList> nomes{{"a", "b"}, {"a", "b"}, {"a", "b"}, {"a", "c"},
                                   {"a", "b"}, {"a"},      {"a", "b"}};
    const QList<EstadoAlarme> segunda{Normal, Alerta, Normal, Normal, Alerta, SemAlarme, Normal};
    for (qsizetype i = 0; i < m.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(NomesBandas(m[i]), nomes[i]);
        EXPECT_EQ(m[i].Banda[0].Estado, Normal);
        EXPECT_EQ(m[i].Banda.value(1).Estado, segunda[i]);
        EXPECT_EQ(m[i].Estado, segunda[i] == Alerta ? Alerta : Normal);
    }
    // Changing one measurement's band leaves its look-alikes as they were.
    TData_Medida copia = m[0];
    copia.Banda[1].Estado = Critico;
    EXPECT_EQ(m[2].Banda[1].Estado, Normal);
}

TEST(LeitorMedida, ValuesAsTextOrNumbersClassifyAlike) {
    // Valor "0,1" (decimal comma) or 0.1 against limits 0.05 and 0.2: alert.
    for (const char* valor : {"\"0,1\"", "0.1", "\"0.1\"", "\" 0.1 \""}) {
        SCOPED_TRACE(valor);
        Leitura l;
        l.Le(ArquivoSimples("P", "T", "1", Banda("b", valor, "0.05", "0.2")));
        EXPECT_EQ(l.Norma().Data_Medida[0].Banda[0].Estado, Alerta);
    }
    // Limits 0 or negative: no alarm, and still a detail entry ending in 0.
    Leitura l;
    l.Le(ArquivoSimples("P", "T", "1",
                        Banda("b", "99", "0", "2") + "," + Banda("c", "99", "\"-1\"", "2")));
    EXPECT_EQ(Detalhe(l), (QStringList{"M\\P\\T\\b\\0", "M\\P\\T\\c\\0"}));
    EXPECT_EQ(l.modelo.Maquinas[0].Estado, SemAlarme);
}

TEST(LeitorMedida, SameTechniqueReadTwiceReusesFirstMeasurementAndBand) {
    Leitura l;
    // First reading: newest measurement critical with three bands, an older one alert.
    l.Le(ComMedidas(
        "[" + Medida("2", BandaCritica("a1") + "," + BandaNormal("a2") + "," + BandaNormal("a3")) +
        "," + Medida("1", BandaAlerta("b1")) + "]"));
    ASSERT_EQ(l.Norma().Estado, Critico);
    // Second reading, in a later file: one measurement, first band unreadable, one normal band.
    l.Le(ComMedidas("[" + Medida("3", Banda("x", "\"?\"") + "," + BandaNormal("n2")) + "]"));

    ASSERT_EQ(l.modelo.Maquinas[0].Ponto.size(), 1);
    ASSERT_EQ(l.modelo.Maquinas[0].Ponto[0].Norma.size(), 1);
    const TNorma& n = l.Norma();
    ASSERT_EQ(n.Data_Medida.size(), 1); // cut to this reading's count
    const TData_Medida& d = n.Data_Medida[0];
    EXPECT_EQ(d.Data, "3");
    EXPECT_EQ(d.Estado, Critico); // reused: its maximum never restarts
    ASSERT_EQ(d.Banda.size(), 2);
    EXPECT_EQ(d.Banda[0].Nome, "a1"); // the failed band keeps the reused entry
    EXPECT_EQ(d.Banda[0].Estado, Critico);
    EXPECT_EQ(d.Banda[1], (TBanda{"n2", Normal}));
    EXPECT_EQ(n.Estado, Normal); // the technique restarts on every reading
    EXPECT_EQ(l.modelo.Maquinas[0].Ponto[0].Estado, Critico); // point and machine only rise
    EXPECT_EQ(l.modelo.Maquinas[0].Estado, Critico);

    // A third reading with two measurements: the second one is a fresh entry.
    l.Le(ComMedidas("[" + Medida("5", BandaNormal("c1")) + "," + Medida("4", BandaNormal("d1")) +
                    "]"));
    ASSERT_EQ(l.Norma().Data_Medida.size(), 2);
    EXPECT_EQ(l.Norma().Data_Medida[0].Estado, Critico);
    EXPECT_EQ(l.Norma().Data_Medida[0].Banda.size(), 1);
    EXPECT_EQ(l.Norma().Data_Medida[1].Estado, Normal);
}

// A technique read again keeps the reading's own list, shared and not copied,
// when nothing of the earlier one survives in it.
TEST(AplicaLeitura, ATechniqueReadAgainSharesTheListWhenNothingOldSurvives) {
    auto medida = [](const char* data, EstadoAlarme e, QList<TBanda> bandas) {
        TData_Medida m;
        m.Data = QString::fromLatin1(data);
        m.Estado = e;
        m.Banda = std::move(bandas);
        return m;
    };
    auto leitura = [](QList<TData_Medida> medidas, bool primeiraOk) {
        NormaLida n;
        n.medidas = std::move(medidas);
        n.primeiraBandaOk = primeiraOk;
        return n;
    };
    const NormaLida primeira = leitura({medida("1", Alerta, {{"a", Alerta}})}, true);
    const struct {
        const char* caso;
        NormaLida depois;
        bool partilhada;
        TData_Medida esperada; // the first measurement after it
    } casos[] = {
        {"worse, first band read",
         leitura({medida("2", Critico, {{"a", Critico}, {"b", Normal}}), medida("0", Normal, {})},
                 true),
         true, medida("2", Critico, {{"a", Critico}, {"b", Normal}})},
        {"as bad", leitura({medida("2", Alerta, {{"x", Alerta}})}, true), true,
         medida("2", Alerta, {{"x", Alerta}})},
        {"better: the old state stays", leitura({medida("2", Normal, {{"a", Normal}})}, true),
         false, medida("2", Alerta, {{"a", Normal}})},
        {"first band not read: the old one stays",
         leitura({medida("2", Critico, {{"z", Critico}})}, false), false,
         medida("2", Critico, {{"a", Alerta}})},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        QList<TData_Medida> medidas;
        AplicaLeitura(medidas, primeira);
        EXPECT_TRUE(medidas.isSharedWith(primeira.medidas));
        AplicaLeitura(medidas, c.depois);
        EXPECT_EQ(medidas.isSharedWith(c.depois.medidas), c.partilhada);
        const QList<TData_Medida>& lidas = medidas;
        ASSERT_EQ(lidas.size(), c.depois.medidas.size());
        EXPECT_EQ(lidas[0], c.esperada);
        for (qsizetype i = 1; i < lidas.size(); ++i)
            EXPECT_EQ(lidas[i], c.depois.medidas[i]);
    }
}

TEST(LeitorMedida, SameTechniqueTwiceInOneChannel) {
    Leitura l;
    l.Le("{\"Canais\":[{\"Nome_do_Canal\":\"P\",\"Medidas\":["
         "{\"Norma_da_Medida\":\"T\",\"Data\":[" +
         Medida("1", BandaCritica("a")) +
         "]},"
         "{\"Norma_da_Medida\":\"T\",\"Data\":[" +
         Medida("1", BandaNormal("b")) + "]}]}]}");
    ASSERT_EQ(l.modelo.Maquinas[0].Ponto[0].Norma.size(), 1);
    EXPECT_EQ(l.Norma().Estado, Normal);
    EXPECT_EQ(l.Norma().Data_Medida[0].Estado, Critico);
    EXPECT_EQ(l.Norma().Data_Medida[0].Banda[0].Nome, "b");
    EXPECT_EQ(l.modelo.Maquinas[0].Ponto[0].Estado, Critico);
    EXPECT_EQ(Detalhe(l), (QStringList{"M\\P\\T\\a\\3", "M\\P\\T\\b\\1"}));
}

TEST(LeitorMedida, EmptyListsLeaveTheEarlierReading) {
    Leitura l;
    l.Le(ComMedidas("[" + Medida("2", BandaCritica("a") + "," + BandaNormal("b")) + "," +
                    Medida("1", BandaNormal("c")) + "]"));
    // Empty "Data": nothing changes but the technique's own state.
    l.Le(ComMedidas("[]"));
    EXPECT_EQ(l.Norma().Data_Medida.size(), 2);
    EXPECT_EQ(l.Norma().Estado, SemAlarme);
    // Empty "Bandas": the measurement list is cut, the reused bands stay.
    l.Le(ComMedidas("[" + Medida("7", "") + "]"));
    ASSERT_EQ(l.Norma().Data_Medida.size(), 1);
    EXPECT_EQ(l.Norma().Data_Medida[0].Data, "7");
    EXPECT_EQ(NomesBandas(l.Norma().Data_Medida[0]), (QStringList{"a", "b"}));
    EXPECT_EQ(l.Norma().Estado, SemAlarme);
    EXPECT_EQ(l.modelo.Maquinas[0].Estado, Critico);
}

TEST(LeitorMedida, MeasurementWithoutBandasEndsTheDatedReading) {
    struct Caso {
        const char* nome;
        QByteArray extra; // further members of the technique object
        int medidas;
        QStringList bandas0;
        QStringList detalhe;
    };
    const Caso casos[] = {
        // Newest (3) has no bands: nothing is current, no undated list to read.
        {"no band list beside", "", 2, {"a"}, {}},
        // A band list beside "Data" is read as undated: one measurement, its bands.
        {"band list beside", ",\"Extra\":[" + BandaAlerta("e") + "]", 1, {"e"}, {"M\\P\\T\\e\\2"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Leitura l;
        l.Le("{\"Canais\":[{\"Nome_do_Canal\":\"P\",\"Medidas\":[{\"Norma_da_Medida\":\"T\","
             "\"Data\":[" +
             Medida("2", BandaCritica("a")) + ",{\"Data\":3}," + Medida("1", BandaCritica("z")) +
             "]" + c.extra + "}]}]}");
        const TNorma& n = l.Norma();
        ASSERT_EQ(n.Data_Medida.size(), c.medidas);
        EXPECT_EQ(n.Data_Medida[0].Data, "2");
        EXPECT_EQ(NomesBandas(n.Data_Medida[0]), c.bandas0);
        if (c.medidas == 2) {
            EXPECT_EQ(n.Data_Medida[1].Data, "3");
            EXPECT_TRUE(n.Data_Medida[1].Banda.isEmpty());
        }
        EXPECT_EQ(Detalhe(l), c.detalhe);
    }
}

TEST(LeitorMedida, TechniqueShapesThatReadNothing) {
    struct Caso {
        const char* nome;
        QByteArray tecnica;
        int medidas;
    };
    const Caso casos[] = {
        // "Data" not a list: no measurements and no undated reading, even with a band list.
        {"Data is a number", "\"Data\":5,\"B\":[" + BandaCritica("b") + "]", 0},
        {"Data is a string", "\"Data\":\"45000\",\"B\":[" + BandaCritica("b") + "]", 0},
        {"Data is true", "\"Data\":true", 0},
        // A measurement without "Data" sends the whole technique to the undated reading.
        {"measurement without Data",
         "\"Data\":[" + Medida("1", BandaCritica("a")) + ",{\"Bandas\":[" + BandaCritica("b") +
             "]}]",
         0},
        {"measurement that is not an object", "\"Data\":[" + Medida("1", BandaCritica("a")) + ",7]",
         0},
        {"measurement with null Data", "\"Data\":[{\"Data\":null,\"Bandas\":[]}]", 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Leitura l;
        l.Le("{\"Canais\":[{\"Nome_do_Canal\":\"P\",\"Medidas\":[{\"Norma_da_Medida\":\"T\"," +
             c.tecnica + "}]}]}");
        ASSERT_EQ(l.modelo.Maquinas[0].Ponto[0].Norma.size(), 1);
        EXPECT_EQ(l.Norma().Data_Medida.size(), c.medidas);
        EXPECT_EQ(l.Norma().Estado, SemAlarme);
        EXPECT_EQ(l.modelo.Maquinas[0].Estado, SemAlarme);
        EXPECT_TRUE(l.modelo.ListaDetalhe.isEmpty());
    }
}

TEST(LeitorMedida, TechniqueWithoutReadableNameAddsNothing) {
    Leitura l;
    l.Le("{\"Canais\":[{\"Nome_do_Canal\":\"P\",\"Medidas\":["
         "{\"Data\":[" +
         Medida("1", BandaCritica("a")) +
         "]},"
         "{\"Norma_da_Medida\":null,\"B\":[" +
         BandaCritica("b") +
         "]},"
         "{\"Norma_da_Medida\":[\"T\"],\"B\":[" +
         BandaCritica("c") + "]},7,\"texto\",[]," + "{\"Norma_da_Medida\":\"T\",\"Data\":[" +
         Medida("1", BandaNormal("n")) + "]}]}]}");
    const TPonto& p = l.modelo.Maquinas[0].Ponto.at(0);
    ASSERT_EQ(p.Norma.size(), 1);
    EXPECT_EQ(p.Norma[0].Nome, "T");
    EXPECT_EQ(p.Estado, Normal);
    EXPECT_EQ(Detalhe(l), QStringList{"M\\P\\T\\n\\1"});
}

TEST(LeitorMedida, Channels) {
    Leitura l;
    l.Le("{\"Canais\":["
         "{\"Nome_do_Canal\":\"P\",\"Medidas\":[{\"Norma_da_Medida\":\"T1\",\"Data\":[" +
         Medida("1", BandaAlerta("a")) +
         "]}]},"
         "{\"Medidas\":[{\"Norma_da_Medida\":\"X\",\"Data\":[" +
         Medida("1", BandaCritica("x")) +
         "]}]},"                          // no name: skipped
         "{\"Nome_do_Canal\":\"Vazio\"}," // no "Medidas": the point only
         "{\"Nome_do_Canal\":\"p\",\"Medidas\":[]},"
         "{\"Nome_do_Canal\":\"P\",\"Medidas\":[{\"Norma_da_Medida\":\"T2\",\"Data\":[" +
         Medida("1", BandaNormal("b")) + "]}]}]}");
    const TMaquina& m = l.modelo.Maquinas.at(0);
    ASSERT_EQ(m.Ponto.size(), 3);
    EXPECT_EQ(m.Ponto[0].Nome, "P"); // the same channel twice gives one point
    EXPECT_EQ(m.Ponto[0].Norma.size(), 2);
    EXPECT_EQ(m.Ponto[0].Estado, Alerta);
    EXPECT_EQ(m.Ponto[1].Nome, "Vazio");
    EXPECT_TRUE(m.Ponto[1].Norma.isEmpty());
    EXPECT_EQ(m.Ponto[2].Nome, "p"); // names differing in case are two points
    EXPECT_EQ(m.Estado, Alerta);
    EXPECT_EQ(l.carregador.CanalAtual, "P");
}

TEST(LeitorMedida, FilesThatAddOnlyTheMachine) {
    const QByteArray casos[] = {
        "{\"Canais\":[]}",
        "{\"Canais\":{}}",
        "{\"Canais\":5}",
        "{\"canais\":[{\"Nome_do_Canal\":\"P\"}]}", // names match exactly
        "{}",
        "[{\"Canais\":[{\"Nome_do_Canal\":\"P\"}]}]",
        "",
        "garbage {\"Canais\":[{\"Nome_do_Canal\":\"P\"}]}",
        "{\"Canais\":[{\"Nome_do_Canal\":\"P\"}",
        "\xFF\xFE",
    };
    for (const QByteArray& c : casos) {
        SCOPED_TRACE(c.toStdString());
        Leitura l;
        l.Le(c, QStringLiteral("GRUPO\\MAQ"));
        ASSERT_EQ(l.modelo.Maquinas.size(), 1);
        EXPECT_EQ(l.modelo.Maquinas[0].Nome, "GRUPO\\MAQ");
        EXPECT_TRUE(l.modelo.Maquinas[0].Ponto.isEmpty());
        EXPECT_EQ(l.modelo.Maquinas[0].Estado, SemAlarme);
    }
}

TEST(LeitorMedida, LenientParsing) {
    const QByteArray bandas = BandaAlerta("a");
    const QByteArray arquivo = ArquivoSimples("P", "T", "1", bandas);
    const QByteArray casos[] = {
        arquivo + "\r\nlixo que sobrou }}}",
        arquivo + arquivo,
        "  // comentario\n" + arquivo,
        "{\"Canais\":[{\"Nome_do_Canal\":\"P\",/*c*/\"Medidas\":[{\"Norma_da_Medida\":\"T\","
        "\"Data\":[{\"Data\":1,\"Bandas\":[" +
            bandas + ",],},],},],},],}",
    };
    for (const QByteArray& c : casos) {
        SCOPED_TRACE(c.toStdString());
        Leitura l;
        l.Le(c);
        EXPECT_EQ(Detalhe(l), QStringList{"M\\P\\T\\a\\2"});
    }
}

TEST(LeitorMedida, ObjectsStandInForLists) {
    Leitura l;
    l.Le("{\"Canais\":{\"c1\":{\"Nome_do_Canal\":\"P\",\"Medidas\":{\"t\":{"
         "\"Norma_da_Medida\":\"T\",\"Data\":{\"m1\":{\"Data\":2,\"Bandas\":{\"x\":" +
         BandaNormal("a") + ",\"y\":" + BandaAlerta("b") +
         "}},\"m2\":{\"Data\":1,\"Bandas\":[]}}}}},\"c2\":{\"Nome_do_Canal\":\"Q\"}}}");
    const TMaquina& m = l.modelo.Maquinas.at(0);
    ASSERT_EQ(m.Ponto.size(), 2);
    EXPECT_EQ(m.Ponto[1].Nome, "Q");
    ASSERT_EQ(m.Ponto[0].Norma.size(), 1);
    ASSERT_EQ(m.Ponto[0].Norma[0].Data_Medida.size(), 2);
    EXPECT_EQ(Detalhe(l), (QStringList{"M\\P\\T\\a\\1", "M\\P\\T\\b\\2"}));
}

TEST(LeitorMedida, PathEntriesKeepNamesVerbatim) {
    Leitura l;
    l.Le(ArquivoSimples("Canal\\\\", "Norma", "1", BandaNormal("banda\\\\")), QString());
    l.Le(ArquivoSimples("Sub\\\\Canal", "T", "1", BandaNormal("b")), QStringLiteral("A\\B"));
    // Empty machine: a lone leading backslash; a name ending in a backslash gets no
    // second one, except the band name, which always gets one before the digit.
    EXPECT_EQ(Detalhe(l), (QStringList{"\\Canal\\Norma\\banda\\\\1", "A\\B\\Sub\\Canal\\T\\b\\1"}));
}

// One reading context serves file after file, as each reading thread's does:
// whatever one file leaves (its names, a reading stopped half-way, a long list)
// must not change what the next one gives.
TEST(LeitorMedida, OneContextReadsEachFileAsAFreshOneWould) {
    QByteArray muitas; // more band names than a file looks up by scanning
    for (int i = 0; i < 60; ++i)
        muitas += (i ? "," : "") + BandaNormal(QByteArray("b" + QByteArray::number(i)).constData());
    const QByteArray acentos = ComMedidas(
        "[" + Medida("45000.25", BandaCritica("Vibração") + "," + BandaNormal("Ôx")) + "," +
        Medida("45000.5", BandaAlerta("Vibração") + "," + BandaNormal("Ôx")) + "]");
    QByteArray utf16("\xFF\xFE");
    for (QChar c : QString::fromUtf8(acentos))
        utf16.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
    const std::pair<const char*, QByteArray> arquivos[] = {
        {"UTF-8 names", acentos},
        // The same bytes in a file that is not UTF-8 read as Latin-1 names.
        {"the same bytes as Latin-1", acentos + "\xE9"},
        {"UTF-16", utf16},
        {"stopped half-way", acentos.left(acentos.size() * 2 / 3)},
        {"many names",
         ComMedidas("[" + Medida("45001", muitas) + "," + Medida("45002", muitas) + "]")},
        {"undated bands", "{\"Canais\":[{\"Nome_do_Canal\":\"P\",\"Medidas\":[{"
                          "\"Norma_da_Medida\":\"T\",\"x\":[" +
                              BandaAlerta("Ôx") + "]}]}]}"},
        {"two channels", "{\"Canais\":[{\"Nome_do_Canal\":\"Q\",\"Medidas\":[{"
                         "\"Norma_da_Medida\":\"T\",\"Data\":[" +
                             Medida("45003", BandaNormal("Vibração")) +
                             "]}]},{\"Nome_do_Canal\":\"P\"}]}"},
    };
    const int n = int(std::size(arquivos));
    // Every file after every other one, in both directions.
    ContextoLeitura contexto;
    for (int passo : {1, n - 1}) {
        for (int k = 0; k < 2 * n; ++k) {
            const auto& [nome, bytes] = arquivos[(k * passo) % n];
            SCOPED_TRACE(nome);
            const ArquivoLido esperado = LeMedida(bytes, u'.');
            const ArquivoLido lido = LeMedida(bytes, u'.', &contexto);
            EXPECT_TRUE(lido == esperado);
        }
    }
    const ArquivoLido latin1 = LeMedida(arquivos[1].second, u'.', &contexto);
    ASSERT_TRUE(latin1.lido);
    EXPECT_EQ(latin1.canais.at(0).normas.at(0).atuais.at(0).nome, QString::fromLatin1("Vibração"));
}

} // namespace
} // namespace qb::core
