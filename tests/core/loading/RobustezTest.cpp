#include "Harness.h"
#include "loading/Varredura.h"

#include <QDirIterator>
#include <gtest/gtest.h>

namespace qb::core {
namespace {

// Reads bytes as a measurement file in both locales and as a registry file.
void LeDeTodoJeito(const QByteArray& bytes, const QString& copia) {
    for (const QChar sep : {QChar(u'.'), QChar(u',')}) {
        Modelo modelo(QLocale::c());
        Carregador c(modelo, 45000.0);
        c.PeriodoColetaAtual = 1;
        c.CarregaArquivo(LeMedida(bytes, sep));
        c.MaquinaAtual = QStringLiteral("B");
        c.CarregaArquivo(LeMedida(bytes, sep)); // a second reading reuses the entries
        ASSERT_EQ(modelo.Maquinas.size(), 2);
    }
    test::Grava(copia, bytes);
    (void)LePeriodoColeta(copia);
}

QStringList ArquivosEm(const QString& pasta) {
    QStringList r;
    QDirIterator it(pasta, QDir::Files | QDir::Hidden);
    while (it.hasNext())
        r << it.next();
    r.sort();
    return r;
}

TEST(Robustez, JsonTestSuite) {
    const QStringList arquivos = ArquivosEm(QStringLiteral(QB_JSON_SUITE "/test_parsing"));
    ASSERT_GT(arquivos.size(), 300);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const QString& a : arquivos) {
        SCOPED_TRACE(a.toStdString());
        QFile f(a);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        LeDeTodoJeito(f.readAll(), dir.filePath(QStringLiteral("R.CDT1")));
    }
}

// Inputs the fuzzer found troublesome, kept so they stay harmless.
TEST(Robustez, FuzzRegressions) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const QString& a : ArquivosEm(QStringLiteral(QB_FIXTURES "/fuzz"))) {
        SCOPED_TRACE(a.toStdString());
        QFile f(a);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        LeDeTodoJeito(f.readAll(), dir.filePath(QStringLiteral("R.CDT1")));
    }
}

TEST(Robustez, DeepNesting) {
    constexpr int kNiveis = 100000;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray abre(kNiveis, '['), fecha(kNiveis, ']');
    const QByteArray casos[] = {
        abre + fecha,
        abre,
        QByteArray(kNiveis, '{'),
        "{\"Canais\":" + abre + fecha + "}",
        "{\"PeriodoColeta\":" + abre + fecha + "}",
        // Deep values where names, dates and values are expected.
        "{\"Canais\":[{\"Nome_do_Canal\":\"P\",\"Medidas\":[{\"Norma_da_Medida\":\"T\","
        "\"Data\":[{\"Data\":" +
            abre + fecha + ",\"Bandas\":[{\"Nome_da_Banda\":" + abre + fecha + "}]}]}]}]}",
    };
    for (const QByteArray& c : casos) {
        SCOPED_TRACE(c.left(40).toStdString());
        LeDeTodoJeito(c, dir.filePath(QStringLiteral("R.CDT1")));
    }
}

TEST(Robustez, LargeFiles) {
    // About 10 MB of bands in one file: all of it is read.
    QByteArray bandas;
    const QByteArray banda = test::BandaCritica("Banda com um nome bem comprido para pesar");
    constexpr int kBandas = 110000;
    bandas.reserve(kBandas * (banda.size() + 1));
    for (int i = 0; i < kBandas; ++i)
        bandas += (i ? "," : "") + banda;
    const QByteArray grande = test::ArquivoSimples("P", "T", "45000", bandas);
    ASSERT_GT(grande.size(), 10'000'000);
    test::Leitura l;
    l.Le(grande);
    EXPECT_EQ(l.Norma().Data_Medida[0].Banda.size(), kBandas);
    EXPECT_EQ(l.modelo.ListaDetalhe.Count(), kBandas);
    EXPECT_EQ(l.modelo.ListaDefeitos.Count(), 3); // RMS, Pico Max and the band's own name

    // One string as long as a text may be, and 10 MB of an unfinished string.
    const QByteArray longo(kTextoMaximo, 'x');
    test::Leitura l2;
    l2.Le(test::ArquivoSimples("P", "T", "45000", test::BandaNormal(longo.constData())));
    EXPECT_EQ(l2.Norma().Data_Medida[0].Banda[0].Nome.size(), longo.size());
    test::Leitura l3;
    l3.Le("{\"Canais\":[{\"Nome_do_Canal\":\"" + QByteArray(10'000'000, 'x'));
    EXPECT_TRUE(l3.modelo.Maquinas[0].Ponto.isEmpty());
}

} // namespace
} // namespace qb::core
