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

TEST(RegistraDefeito, FirstTwoBandsAreTalliedUnderFixedNames) {
    Leitura l;
    l.Le(ArquivoSimples("P", "T", "1",
                        BandaAlerta("Global") + "," + BandaCritica("Pico") + "," +
                            BandaAlerta("Desb") + "," + BandaAlerta("rms") + "," +
                            BandaAlerta("PICO") + "," + BandaNormal("ok")));
    const Modelo& m = l.modelo;
    EXPECT_EQ(m.DefeitosAlerta.Itens(), (QStringList{"RMS", "Desb", "PICO"}));
    EXPECT_EQ(m.ContagemAlerta.Itens(), (QStringList{"2", "1", "1"})); // "rms" joins "RMS"
    EXPECT_EQ(m.DefeitosCritico.Itens(), QStringList{"PICO"});
    EXPECT_EQ(m.ContagemCritico.Itens(), QStringList{"1"});
    // "rms" gives the same entry as the first band (case-blind); a third band called
    // PICO keeps its own label, unlike the second band's "Pico Max".
    EXPECT_EQ(m.ListaDefeitos.Itens(),
              (QStringList{"RMS\\Alerta\\M\\P\\2", "Pico Max\\Crítico\\M\\P\\3",
                           "Desb\\Alerta\\M\\P\\2", "PICO\\Alerta\\M\\P\\2"}));
}

TEST(RegistraDefeito, CountsEveryBandButEntersEachDefectOnce) {
    Leitura l;
    // Two techniques at one point, first bands at alert: one entry, count 2.
    l.Le("{\"Canais\":[{\"Nome_do_Canal\":\"Mancal\",\"Medidas\":["
         "{\"Norma_da_Medida\":\"T1\",\"Data\":[{\"Data\":1,\"Bandas\":[" +
         BandaAlerta("a") +
         "]}]},"
         "{\"Norma_da_Medida\":\"T2\",\"Data\":[{\"Data\":1,\"Bandas\":[" +
         BandaAlerta("b") + "]}]}]}]}");
    // A point differing only in case is another point but the same defect entry.
    l.Le(ArquivoSimples("MANCAL", "T", "1", BandaAlerta("c")));
    // The same defect at the other level on another machine.
    l.Le(ArquivoSimples("Mancal", "T", "1", BandaCritica("d")), QStringLiteral("OUTRA"));
    // A machine at the root (empty name) and a channel with an empty name drop their level.
    l.Le(ArquivoSimples("P", "T", "1", BandaAlerta("e")), QString());
    l.Le(ArquivoSimples("", "T", "1", BandaAlerta("f")), QStringLiteral("X"));

    const Modelo& m = l.modelo;
    EXPECT_EQ(m.Maquinas[0].Ponto.size(), 2);
    EXPECT_EQ(m.DefeitosAlerta.Itens(), QStringList{"RMS"});
    EXPECT_EQ(m.ContagemAlerta.Itens(), QStringList{"5"});
    EXPECT_EQ(m.DefeitosCritico.Itens(), QStringList{"RMS"});
    EXPECT_EQ(m.ContagemCritico.Itens(), QStringList{"1"});
    EXPECT_EQ(m.ListaDefeitos.Itens(),
              (QStringList{"RMS\\Alerta\\M\\Mancal\\2", "RMS\\Crítico\\OUTRA\\Mancal\\3",
                           "RMS\\Alerta\\P\\2", "RMS\\Alerta\\X\\2"}));
}

TEST(RegistraDefeito, UniquenessIgnoresCaseOfAccentedLetters) {
    Leitura l(45000.0, QLocale(QLocale::Portuguese, QLocale::Brazil));
    l.Le(ArquivoSimples("Ação", "T", "1",
                        BandaAlerta("a") + "," + BandaAlerta("b") + "," + BandaAlerta("Folga Ç")));
    l.Le(ArquivoSimples("AÇÃO", "T", "1",
                        BandaAlerta("a") + "," + BandaAlerta("b") + "," + BandaAlerta("folga ç")));
    l.Le(ArquivoSimples("ACAO", "T", "1", BandaAlerta("a")));
    const Modelo& m = l.modelo;
    EXPECT_EQ(m.DefeitosAlerta.Itens(), (QStringList{"RMS", "PICO", "Folga Ç"}));
    EXPECT_EQ(m.ContagemAlerta.Itens(), (QStringList{"3", "2", "2"}));
    // Accents themselves count: ACAO is another entry.
    EXPECT_EQ(m.ListaDefeitos.Itens(),
              (QStringList{"RMS\\Alerta\\M\\Ação\\2", "Pico Max\\Alerta\\M\\Ação\\2",
                           "Folga Ç\\Alerta\\M\\Ação\\2", "RMS\\Alerta\\M\\ACAO\\2"}));
}

TEST(Contabiliza, CountsAreDecimalTexts) {
    ListaTexto nomes(QLocale::c()), contagens(QLocale::c());
    for (int i = 0; i < 12; ++i)
        Carregador::Contabiliza(QStringLiteral("Folga"), nomes, contagens);
    Carregador::Contabiliza(QStringLiteral("FOLGA"), nomes, contagens);
    Carregador::Contabiliza(QStringLiteral("Outro"), nomes, contagens);
    EXPECT_EQ(nomes.Itens(), (QStringList{"Folga", "Outro"}));
    EXPECT_EQ(contagens.Itens(), (QStringList{"13", "1"}));
}

TEST(VerificaAtraso, ComparesWholeDaysWithThePeriod) {
    struct Caso {
        const char* nome;
        double agora;
        const char* data; // the newest measurement's date
        std::uint16_t periodo;
        QStringList atraso;
    };
    const Caso casos[] = {
        {"30.9 days: not overdue", 45031.0, "45000.1", 30, {}},
        {"31.0 days", 45031.0, "45000", 30, {"0031,G\\M"}},
        {"31.0 days with time of day", 45031.75, "45000.75", 30, {"0031,G\\M"}},
        {"in the future counts too", 45031.0, "45071", 30, {"0040,G\\M"}},
        {"30.5 days in the future", 45031.0, "45061.5", 30, {}},
        {"period 0: never", 45031.0, "1", 0, {}},
        {"five digits", 45031.0, "1", 30, {"45030,G\\M"}},
        {"date text reads as day 0", 45031.0, "\"2023-04-15\"", 30, {"45031,G\\M"}},
        {"period 1", 45031.0, "45029", 1, {"0002,G\\M"}},
        {"days wrap at 16 bits", 65546.0, "0", 30, {}}, // 65546 -> 10
        {"wrapped days still above", 70000.0, "0", 30, {"4464,G\\M"}},
        {"largest period", 45031.0, "0", 65535, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Leitura l(c.agora);
        l.Le(ArquivoSimples("P", "T", c.data, BandaNormal("b")), QStringLiteral("G\\M"), c.periodo);
        EXPECT_EQ(l.modelo.ListaAtraso.Itens(), c.atraso);
        EXPECT_EQ(l.modelo.MaquinasAtrasadas.Itens(),
                  c.atraso.isEmpty() ? QStringList{} : QStringList{"G\\M"});
    }
}

TEST(VerificaAtraso, FirstFindingDecidesTheMachine) {
    Leitura l(45100.0);
    // The first technique is recent, the second 40 days old, the third 100.
    l.Le("{\"Canais\":[{\"Nome_do_Canal\":\"P\",\"Medidas\":["
         "{\"Norma_da_Medida\":\"A\",\"Data\":[{\"Data\":45099,\"Bandas\":[" +
             BandaNormal("a") +
             "]}]},"
             "{\"Norma_da_Medida\":\"B\",\"Data\":[{\"Data\":45060,\"Bandas\":[" +
             Banda("b", "1", "0", "0") +
             "]}]},"
             "{\"Norma_da_Medida\":\"C\",\"Data\":[{\"Data\":45000,\"Bandas\":[" +
             BandaCritica("c") + "]}]}]}]}",
         QStringLiteral("MAQ"), 30);
    // A later file of the same machine, older still, and one of another machine.
    l.Le(ArquivoSimples("Q", "T", "44000", BandaNormal("d")), QStringLiteral("MAQ"), 30);
    l.Le(ArquivoSimples("Q", "T", "45050", BandaNormal("e")), QStringLiteral("OUTRA"), 30);
    // Machine names differing only in case count as the same overdue machine.
    l.Le(ArquivoSimples("Q", "T", "44000", BandaNormal("f")), QStringLiteral("maq"), 30);
    EXPECT_EQ(l.modelo.ListaAtraso.Itens(), (QStringList{"0040,MAQ", "0050,OUTRA"}));
    EXPECT_EQ(l.modelo.MaquinasAtrasadas.Itens(), (QStringList{"MAQ", "OUTRA"}));
    EXPECT_EQ(l.carregador.DiasAtraso, 1100);
}

TEST(VerificaAtraso, NeedsAReadableBandOfTheNewestMeasurement) {
    Leitura l(45100.0);
    const QByteArray casos[] = {
        // Newest measurement with unreadable bands only.
        ArquivoSimples("P", "T", "45000", Banda("x", "\"n/a\"")),
        // Newest measurement without bands, an older one with a band.
        "{\"Canais\":[{\"Nome_do_Canal\":\"P\",\"Medidas\":[{\"Norma_da_Medida\":\"T\","
        "\"Data\":[{\"Data\":45000,\"Bandas\":[]},{\"Data\":44000,\"Bandas\":[" +
            BandaNormal("b") + "]}]}]}]}",
        // Undated technique.
        "{\"Canais\":[{\"Nome_do_Canal\":\"P\",\"Medidas\":[{\"Norma_da_Medida\":\"T\","
        "\"Bandas\":[" +
            BandaCritica("b") + "]}]}]}",
    };
    for (const QByteArray& c : casos)
        l.Le(c, QStringLiteral("MAQ"), 30);
    EXPECT_TRUE(l.modelo.ListaAtraso.isEmpty());
}

TEST(EntradaAtraso, FourDigitsAtLeast) {
    EXPECT_EQ(EntradaAtraso(0, QStringLiteral("A")), "0000,A");
    EXPECT_EQ(EntradaAtraso(45, QStringLiteral("GRUPO\\PRENSA 3")), "0045,GRUPO\\PRENSA 3");
    EXPECT_EQ(EntradaAtraso(9999, QString()), "9999,");
    EXPECT_EQ(EntradaAtraso(65535, QStringLiteral("A,B")), "65535,A,B");
}

} // namespace
} // namespace qb::core
