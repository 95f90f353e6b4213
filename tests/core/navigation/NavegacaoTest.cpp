/*
 * Checks how a clicked entry becomes a machine name and a settings file path, from a grid cell,
 * from a detail or point tree node with its ancestors, and from a defect tree node whose ancestors
 * also hold an alarm level and a defect label. A real folder then checks that upper-cased names
 * still reach files spelt otherwise. Each result is a folder under the root and a file named after
 * that folder's last part with .CDT1 added.
 */
#include "navigation/Navegacao.h"

#include "core/loading/Harness.h"
#include "loading/Reconstrucao.h"
#include "registry/LeituraCadastro.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace qb::core {
namespace {

// One clicked entry, the root text as given, and the destination it must open.
struct Caso {
    const char* nome;
    QString raiz;
    QStringList textos; // grid: the cell alone; trees: the node first, then its ancestors
    DestinoCadastro esperado;
};

// Readable in a failure message.
std::string texto(const DestinoCadastro& d) {
    // Joins both fields into one string, so a single comparison checks them and a failure shows
    // both.
    return (d.NomeMaquina + QStringLiteral(" | ") + d.NomeCadastro).toStdString();
}

const QString kDados = QStringLiteral("C:\\Dados");
const DestinoCadastro kBomba{QStringLiteral("BOMBA 02"),
                             QStringLiteral("C:\\Dados\\AREA1\\BOMBA 02\\BOMBA 02.CDT1")};

TEST(Navegacao, GridCell) {
    // From the grid the root loses any trailing backslash and the cell's last part names the
    // machine: "AREA1\BOMBA 02" under C:\Dados gives C:\Dados\AREA1\BOMBA 02\BOMBA 02.CDT1. An
    // empty cell falls back to the root's own last folder, and a slash root is joined with a
    // backslash as written.
    const QList<Caso> casos = {
        {"machine below the root", kDados, {"AREA1\\BOMBA 02"}, kBomba},
        {"root already ending in a backslash", "C:\\Dados\\", {"AREA1\\BOMBA 02"}, kBomba},
        {"cell ending in a backslash", kDados, {"AREA1\\BOMBA 02\\"}, kBomba},
        {"empty cell: the root's own file", kDados, {""}, {"Dados", "C:\\Dados\\Dados.CDT1"}},
        {"header row",
         kDados,
         {"Máquinas em Alarme 1"},
         {"Máquinas em Alarme 1", "C:\\Dados\\Máquinas em Alarme 1\\Máquinas em Alarme 1.CDT1"}},
        // A root written with slashes still ends in its own folder name.
        {"slash root, empty cell", "/srv/planta", {""}, {"planta", "/srv/planta\\planta.CDT1"}},
        {"slash root ending in a slash",
         "/srv/planta/",
         {""},
         {"planta", "/srv/planta/\\planta.CDT1"}},
        {"slash root, machine",
         "/srv/planta",
         {"AREA1\\BOMBA 02"},
         {"BOMBA 02", "/srv/planta\\AREA1\\BOMBA 02\\BOMBA 02.CDT1"}},
        {"empty root and cell", "", {""}, {"", "\\.CDT1"}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(texto(AbreCadastroDaGrade(c.raiz, c.textos.first())), texto(c.esperado))
            << c.nome;
}

TEST(Navegacao, DetailAndPointTreeNode) {
    // Here the ancestors are laid out root-first before the node, and the root is used as typed,
    // so a trailing backslash doubles. No node gives an empty destination.
    const QList<Caso> casos = {
        {"machine node", kDados, {"BOMBA 02", "AREA1"}, kBomba},
        {"grouping node", kDados, {"AREA1"}, {"AREA1", "C:\\Dados\\AREA1\\AREA1.CDT1"}},
        {"point node",
         kDados,
         {"P1", "BOMBA 02", "AREA1"},
         {"P1", "C:\\Dados\\AREA1\\BOMBA 02\\P1\\P1.CDT1"}},
        // The root text is used as typed.
        {"root ending in a backslash",
         "C:\\Dados\\",
         {"BOMBA 02", "AREA1"},
         {"BOMBA 02", "C:\\Dados\\\\AREA1\\BOMBA 02\\BOMBA 02.CDT1"}},
        {"node with an empty text", kDados, {""}, {"", "C:\\Dados\\\\.CDT1"}},
        {"empty root", "", {"M1"}, {"M1", "\\M1\\M1.CDT1"}},
        {"no focused node", kDados, {}, {}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(texto(AbreCadastroDaArvore(c.raiz, c.textos)), texto(c.esperado)) << c.nome;
}

TEST(Navegacao, DefectTreeNode) {
    // In the defect tree the first level word and the defect label above the machine are dropped
    // and empty ancestors skipped. A trailing backslash on the root does not double here.
    const QList<Caso> casos = {
        {"machine node", kDados, {"BOMBA 02", "AREA1", "Alerta", "Pico Max"}, kBomba},
        {"root ending in a backslash",
         "C:\\Dados\\",
         {"BOMBA 02", "AREA1", "Alerta", "Pico Max"},
         kBomba},
        {"point node",
         kDados,
         {"P1", "BOMBA 02", "AREA1", "Alerta", "Pico Max"},
         {"P1", "C:\\Dados\\AREA1\\BOMBA 02\\P1\\P1.CDT1"}},
        {"level word itself",
         kDados,
         {"Alerta", "Pico Max"},
         {"Alerta", "C:\\Dados\\Alerta\\Alerta.CDT1"}},
        {"defect label itself",
         kDados,
         {"Pico Max"},
         {"Pico Max", "C:\\Dados\\Pico Max\\Pico Max.CDT1"}},
        // Only the first occurrence of the level word goes.
        {"machine folder named like the level word",
         kDados,
         {"Alerta", "AREA1", "Alerta", "RMS"},
         {"Alerta", "C:\\Dados\\AREA1\\Alerta\\Alerta.CDT1"}},
        {"empty ancestors are skipped",
         kDados,
         {"BOMBA 02", "", "AREA1", "", "Crítico", "RMS"},
         kBomba},
        {"node with an empty text", kDados, {""}, {"", "C:\\Dados\\.CDT1"}},
        {"no focused node", kDados, {}, {}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(texto(CadastroDaArvoreDefeitos(c.raiz, c.textos)), texto(c.esperado)) << c.nome;
}

// The machine names are upper-cased, accents and all; on a case-sensitive file
// system a click on one must still reach the folder and files spelt otherwise.
TEST(Navegacao, UpperCasedAccentedNamesFindTheirFolderOnDisk) {
    // Builds a plant whose folder and file names are mixed case and accented, loads it, and opens
    // its only machine by the upper-cased name.
    QTemporaryDir dir;
    const QString raiz = QDir::toNativeSeparators(dir.path());
    test::Grava(dir.filePath(QStringLiteral("Área 1/Laminação/m.json")),
                test::ArquivoSimples("P", "T", "1", test::BandaAlerta("a")));
    test::Grava(dir.filePath(QStringLiteral("Área 1/Laminação/Laminação.CDT1")),
                R"({"PeriodoColeta": 7})");
    test::Grava(dir.filePath(QStringLiteral("Área 1/Laminação/Laminação.jpg")), "jpeg");
    const Modelo m = Reconstroi(raiz, 45100);
    ASSERT_EQ(m.Maquinas.size(), 1);
    ASSERT_EQ(m.Maquinas[0].Nome, QStringLiteral("ÁREA 1\\LAMINAÇÃO"));

    const DestinoCadastro d = AbreCadastroDaGrade(raiz, m.Maquinas[0].Nome);
    EXPECT_EQ(d.NomeMaquina, QStringLiteral("LAMINAÇÃO"));
    const CadastroMaquina c = AbreCadastro(d.NomeCadastro, raiz, QLocale::c());
    // The period 7 exists only in Laminação.CDT1, so the file spelt in mixed case was the one
    // read.
    EXPECT_EQ(c.PeriodoColeta, 7);
    EXPECT_EQ(c.Legenda, QStringLiteral("ÁREA 1\\LAMINAÇÃO"));
    // The photo path keeps the spelling on disk, not the upper-cased one.
    EXPECT_TRUE(c.Foto.endsWith(QStringLiteral("Laminação.jpg"))) << c.Foto.toStdString();
}

} // namespace
} // namespace qb::core
