// The lists of a reading as tables: the texts the window shows, states as words.
#include "export/TabelasVistas.h"

#include "core/summary/ConstrutorModelo.h"

#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

namespace qb::core {
namespace {

using test::Medida;

// Builds a plant with one machine per state, each with one point and one norm; the first machine's
// three measurements (Crítico, Alerta, Normal) fill its history columns, leaving the fourth column
// empty.
std::shared_ptr<Modelo> planta() {
    test::ConstrutorModelo c;
    c.Maquina(QStringLiteral("GRUPO\\PRENSA 3"), Critico)
        .Ponto(QStringLiteral("P1"), Critico)
        .Norma(QStringLiteral("T"), Critico,
               {Medida(Critico, {Critico}), Medida(Alerta, {Alerta}), Medida(Normal, {Normal})});
    c.Maquina(QStringLiteral("BOMBA"), Alerta)
        .Ponto(QStringLiteral("P1"), Alerta)
        .Norma(QStringLiteral("T"), Alerta, {Medida(Alerta, {Alerta})});
    c.Maquina(QStringLiteral("LIVRE"), SemAlarme)
        .Ponto(QStringLiteral("P1"), SemAlarme)
        .Norma(QStringLiteral("T"), SemAlarme, {Medida(SemAlarme, {SemAlarme})});
    auto m = std::make_shared<Modelo>(c.Pronto());
    // The table turns this entry into two cells, "45" and the machine name, so the leading zeros
    // are dropped and the comma splits the columns.
    m->ListaAtraso.Add(QStringLiteral("0045,GRUPO\\PRENSA 3"));
    m->DefeitosAlerta.Add(QStringLiteral("RMS"));
    // Five digits, so a locale that groups thousands would add a separator here; the table is
    // expected to show the count without one, even under pt_BR.
    m->ContagemAlerta.Add(QStringLiteral("12345"));
    return m;
}

TEST(TabelasVistas, MachineListsGiveNamesAndStatesAsWords) {
    // The views are built in the C locale, while the tables at 423 are made under pt_BR.
    const Vistas v = MontaVistas(planta(), 0, 0, 45000, QLocale::c());

    const Tabela criticas = TabelaMaquinasCriticas(v);
    // The untitled gap column of the grid is left out.
    EXPECT_EQ(criticas.Cabecalho, (QStringList{"Máquinas em Alarme 2", "Estado Atual", "Anterior",
                                               "Anterior -1", "Anterior -2"}));
    // No measurement at position 3: no icon, an empty cell.
    EXPECT_EQ(criticas.Linhas,
              (QList<QStringList>{{"GRUPO\\PRENSA 3", "Crítico", "Alerta", "Normal", ""}}));
    EXPECT_EQ(TabelaMaquinasAlerta(v).Linhas,
              (QList<QStringList>{{"BOMBA", "Alerta", "", "", ""}}));

    const QList<Tabela> todas = TabelasVistas(v, QLocale(QStringLiteral("pt_BR")));
    // Returns the first table with this file name; when there is none, it records a failure and
    // returns an empty Tabela, so the checks that follow fail instead of reading a missing table.
    const auto porArquivo = [&](const QString& a) {
        for (const Tabela& t : todas)
            if (t.Arquivo == a) return t;
        ADD_FAILURE() << "no table " << a.toStdString();
        return Tabela{};
    };
    EXPECT_EQ(porArquivo(QStringLiteral("Maquinas Sem Alarme Definido")).Linhas,
              (QList<QStringList>{{"LIVRE"}}));
    EXPECT_EQ(porArquivo(QStringLiteral("Coletas em Atraso")).Linhas,
              (QList<QStringList>{{"45", "GRUPO\\PRENSA 3"}}));
    // A count is a plain number, without the locale's group separator.
    EXPECT_EQ(porArquivo(QStringLiteral("Defeitos em Alerta")).Linhas,
              (QList<QStringList>{{"RMS", "12345"}}));
    const Tabela esta = porArquivo(QStringLiteral("Estatistica"));
    EXPECT_TRUE(esta.Cabecalho.isEmpty());
    EXPECT_EQ(esta.Linhas.value(0),
              (QStringList{"Máquinas Monitoradas", "3", "", "Pontos Monitorados", "3", ""}));

    // Every list once, under a file name any system takes.
    QSet<QString> arquivos;
    // Only ASCII letters, digits and spaces are allowed, so no accent, dot or path separator can
    // reach a file name.
    const QRegularExpression seguro(QStringLiteral("^[A-Za-z0-9 ]+$"));
    for (const Tabela& t : todas) {
        EXPECT_TRUE(seguro.match(t.Arquivo).hasMatch()) << t.Arquivo.toStdString();
        EXPECT_FALSE(t.Titulo.isEmpty());
        arquivos.insert(t.Arquivo);
    }
    // The set drops repeats, so equal sizes mean no two tables share a file name.
    EXPECT_EQ(arquivos.size(), todas.size());
}

TEST(TabelasVistas, ATreeGivesOneRowPerLeafInDisplayOrder) {
    ArvoreCaminhos a;
    // MontaArvore returns false when it succeeds, and each path's last segment is its state: 3
    // gives Crítico, 2 Alerta, 1 Normal, 0 Sem Alarme.
    for (const char* e : {"M2\\P1\\3", "GRUPO\\M1\\P2\\2", "M2\\A\\0", "bomba\\x\\1"})
        ASSERT_FALSE(a.MontaArvore(QString::fromUtf8(e)));
    const Tabela t = TabelaArvore(&a, QStringLiteral("Pontos"), QStringLiteral("Pontos"),
                                  QLocale(QStringLiteral("pt_BR")));
    // The deepest path, GRUPO\M1\P2, has three levels, so there are three level columns before the
    // state.
    EXPECT_EQ(t.Cabecalho, (QStringList{"Nível 1", "Nível 2", "Nível 3", "Estado"}));
    // Siblings in the locale's collation, as the tree views sort them; the
    // shorter paths leave their last level empty.
    EXPECT_EQ(t.Linhas, (QList<QStringList>{{"bomba", "x", "", "Normal"},
                                            {"GRUPO", "M1", "P2", "Alerta"},
                                            {"M2", "A", "", "Sem Alarme"},
                                            {"M2", "P1", "", "Crítico"}}));
    // A null tree gives no rows.
    EXPECT_TRUE(TabelaArvore(nullptr, {}, {}, QLocale::c()).Linhas.isEmpty());
}

TEST(TabelasVistas, AVeryDeepTreeIsWalkedWithoutRecursion) {
    ArvoreCaminhos a;
    QStringList partes;
    for (int i = 0; i < 200000; ++i)
        partes.append(QStringLiteral("n"));
    partes.append(QStringLiteral("2"));
    // Two hundred thousand levels would overflow the stack if the walk recursed once per level.
    ASSERT_FALSE(a.MontaArvore(partes.join(u'\\')));
    const QList<Folha> folhas = FolhasArvore(a, QLocale::c());
    ASSERT_EQ(folhas.size(), 1);
    // The path holds only the 200000 names: the final "2" becomes the state, not a level.
    EXPECT_EQ(folhas[0].Caminho.size(), 200000);
    EXPECT_EQ(folhas[0].Estado, 2);
}

} // namespace
} // namespace qb::core
