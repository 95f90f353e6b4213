/*
 * Tests RelatorioCadastroJson, which takes a machine's registry file path, reads the file with
 * LeCadastro and returns one JSON object for the report. It adds a caption taken from the path and
 * a photo flag. Files are written under a temporary folder. The photo check is passed in as a
 * callback, so the tests record which file it was asked about and choose whether it decodes.
 */
#include "report/RelatorioCadastro.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace qb::core;

namespace {

// Creates the parent folders first. Because ASSERT_TRUE is inside a void helper, a failure ends
// only this helper and not the calling test.
void escreve(const QString& p, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(p).path());
    QFile f(p);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

TEST(RelatorioCadastro, MostraOCadastroComoAJanela) {
    QTemporaryDir tmp;
    const QString raiz = tmp.filePath(QStringLiteral("Dados"));
    escreve(raiz + QStringLiteral("/AREA1/BOMBA 02/BOMBA 02.CDT1"), R"({
        "Cadastro": {"Linhas": [["Fabricante", "WEG", "x"], ["Tag"]], "Bold": [[true]]},
        "PeriodoColeta": 30, "Diagnostico": "Folga\n\"base\"", "DataDiagnostico": 43000,
        "Providencias": "Apertar", "DataProvidencias": 43101.5,
        "Historico": {"Data": [43101, 43000.5], "Titulo": ["B", "A\tb"], "Descritivo": ["d"]}})");
    escreve(raiz + QStringLiteral("/AREA1/BOMBA 02/bomba 02.jpg"), "jpeg");
    // The path is given with backslashes although the files were written with slashes. The caption
    // is the part below the root, joined with a backslash.
    const QString nome = raiz + QStringLiteral("\\AREA1\\BOMBA 02\\BOMBA 02.CDT1");
    // Rows pad to the widest row and Negrito follows that shape. DataProvidencias 43101.5 is empty
    // because pt_BR reads fractions only with a comma. The history is sorted with the half day
    // shown as 12:00:00, and quotes, newlines and tabs are JSON-escaped.
    const QString esperado = QStringLiteral(
        R"({"Legenda":"AREA1\\BOMBA 02","Cadastro":[["Fabricante","WEG","x"],["Tag","",""]],)"
        R"("Negrito":[[true,false,false],[false,false,false]],"PeriodoColeta":30,)"
        R"("Diagnostico":"Folga\n\"base\"","DataDiagnostico":"22/09/2017",)"
        R"("Providencias":"Apertar","DataProvidencias":"",)"
        R"("Historico":[["22/09/2017 12:00:00","A\tb",""],["01/01/2018","B","d"]],"Foto":true})");
    QStringList perguntas;
    // Builds a photo callback that logs the file name it was asked about and returns the chosen
    // answer. perguntas is captured by reference and must outlive every call.
    const auto decodifica = [&](bool sim) {
        return [&perguntas, sim](const QString& foto) {
            perguntas << QFileInfo(foto).fileName();
            return sim;
        };
    };
    EXPECT_EQ(RelatorioCadastroJson(nome, raiz, QLocale(QStringLiteral("pt_BR")), decodifica(true)),
              esperado);
    // The lowercase photo name was found for the uppercase machine name, and it was the only
    // candidate asked about.
    EXPECT_EQ(perguntas, QStringList{"bomba 02.jpg"});
    // a photo file that does not decode is no photo
    EXPECT_TRUE(
        RelatorioCadastroJson(nome, raiz, QLocale(QStringLiteral("pt_BR")), decodifica(false))
            .endsWith(QStringLiteral(R"("Foto":false})")));
    // without a root, the folder above the machine's folder is taken
    EXPECT_TRUE(
        RelatorioCadastroJson(nome, QString(), QLocale(QStringLiteral("pt_BR")), decodifica(true))
            .startsWith(QStringLiteral(R"({"Legenda":"BOMBA 02",)")));
}

// With no registry file the output is the default record, which has the caption "Cadastro
// Máquina", a 2×2 empty grid, one empty history row and no photo.
TEST(RelatorioCadastro, ArquivoAusente) {
    QTemporaryDir tmp;
    const QString esperado = QStringLiteral(
        R"({"Legenda":"Cadastro Máquina","Cadastro":[["",""],["",""]],)"
        R"("Negrito":[[false,false],[false,false]],"PeriodoColeta":0,)"
        R"("Diagnostico":"","DataDiagnostico":"","Providencias":"","DataProvidencias":"",)"
        R"("Historico":[["","",""]],"Foto":false})");
    EXPECT_EQ(RelatorioCadastroJson(tmp.filePath(QStringLiteral("M/M.CDT1")), tmp.path(),
                                    QLocale(QStringLiteral("pt_BR")), {}),
              esperado);
}
