// "Exportar CSV…" of the window's grids and trees: what the view shows, in the
// order it shows it, and the same tables the report's --csv writes.
#include "export/ExportaCsv.h"

#include "charts/TrendCsv.h"
#include "export/Csv.h"

#include "export/TabelasVistas.h"
#include "mainwindow/MainWindow.h"
#include "views/Grade.h"

#include <QAction>
#include <QApplication>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace qb::app {
namespace {

TEST(TabelaDaView, FollowsTheViewsSortFilterAndHiddenRows) {
    Grade g;
    g.modelo()->setCabecalhos(
        {QStringLiteral("Máquinas em Alarme 2"), QString(), QStringLiteral("Estado Atual")});
    const auto linha = [](const char* nome, int icone) {
        return LinhaGrade{CelulaGrade{QString::fromUtf8(nome)}, CelulaGrade{},
                          CelulaGrade{QString(), icone}};
    };
    g.modelo()->setLinhas({linha("B", 3), linha("C", -1), linha("A", 2)});
    QSortFilterProxyModel proxy;
    proxy.setSourceModel(g.modelo());
    proxy.setFilterRegularExpression(QStringLiteral("^[AB]$"));
    proxy.sort(0, Qt::AscendingOrder);
    g.setModel(&proxy);

    core::Tabela t = TabelaDaView(g);
    EXPECT_EQ(t.Cabecalho, (QStringList{"Máquinas em Alarme 2", "Estado Atual"}));
    EXPECT_EQ(t.Linhas, (QList<QStringList>{{"A", "Alerta"}, {"B", "Crítico"}}));

    g.setRowHidden(0, true);
    EXPECT_EQ(TabelaDaView(g).Linhas, (QList<QStringList>{{"B", "Crítico"}}));
}

// The window's own CSV writers, a grid's export and the trend's series: text
// that would start a formula is written after a single quote, a number of a
// numeric column keeps its sign.
TEST(ExportarCsv, FormulaTextIsWrittenAsTextAndNumbersKeepTheirSign) {
    Grade g;
    g.modelo()->setCabecalhos({QStringLiteral("Dias"), QStringLiteral("Máquinas")});
    g.modelo()->setNumerica({true});
    g.modelo()->setLinhas(
        {{CelulaGrade{QStringLiteral("-3")}, CelulaGrade{QStringLiteral("=1+1")}},
         {CelulaGrade{QStringLiteral("@A1")}, CelulaGrade{QStringLiteral("-2")}}});
    TrendLine l;
    l.path = QStringLiteral("=HYPERLINK(\"http://x\",\"y\")");
    l.points = {core::PontoSerie{45000, -1.5F, -1, 2, core::Normal}};
    const struct {
        const char* escritor;
        QByteArray csv;
        QByteArray linhas;
    } casos[] = {
        {"grid", core::TextoCsv(TabelaDaView(g), QLocale::c()), "-3,'=1+1\r\n'@A1,'-2\r\n"},
        {"trend", trendCsv({l}, QLocale::c()), "\"'=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\","},
    };
    for (const auto& c : casos)
        EXPECT_TRUE(c.csv.contains(c.linhas)) << c.escritor << "\n" << c.csv.constData();
    EXPECT_TRUE(trendCsv({l}, QLocale::c()).contains(",-1.5,-1,2,Normal\r\n"));
}

TEST(ExportarCsv, EveryGridAndTreeOfTheWindowExportsWhatTheReportWrites) {
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    QApplication::setApplicationName(QStringLiteral("Quelbrim"));
    MainWindow w(QStringLiteral(QB_FIXTURES "/planta"));
    w.setClock([] { return 45100.0; });
    QStringList erros;
    w.setErrorReporter([&](const QString& t) { erros.append(t); });
    QSignalSpy fim(&w, &MainWindow::rebuildFinished);
    ASSERT_TRUE(fim.wait(8000));
    ASSERT_TRUE(w.vistas());

    const QList<core::Tabela> relatorio = core::TabelasVistas(*w.vistas(), QLocale());
    QStringList exportadas;
    for (QAbstractItemView* v : w.findChildren<QAbstractItemView*>()) {
        const QAction* acao = v->findChild<QAction*>(QStringLiteral("ExportarCsv"));
        if (!acao) continue;
        EXPECT_EQ(acao->text(), QStringLiteral("Exportar CSV…"));
        EXPECT_TRUE(v->actions().contains(acao));
        const QString arquivo = acao->data().toString();
        exportadas.append(arquivo);
        const auto r = std::find_if(relatorio.begin(), relatorio.end(),
                                    [&](const core::Tabela& t) { return t.Arquivo == arquivo; });
        ASSERT_NE(r, relatorio.end()) << arquivo.toStdString();
        const core::Tabela t = TabelaDaView(*v);
        EXPECT_EQ(t.Cabecalho, r->Cabecalho) << arquivo.toStdString();
        EXPECT_EQ(t.Linhas, r->Linhas) << arquivo.toStdString();
        EXPECT_EQ(t.Numerica, r->Numerica) << arquivo.toStdString();
    }
    // Every list the report writes, but the two defect tallies, which the
    // window shows as pies.
    QStringList esperadas;
    for (const core::Tabela& t : relatorio)
        if (!t.Arquivo.startsWith(QStringLiteral("Defeitos em "))) esperadas.append(t.Arquivo);
    exportadas.sort();
    esperadas.sort();
    EXPECT_EQ(exportadas, esperadas);
    EXPECT_TRUE(erros.isEmpty());
}

} // namespace
} // namespace qb::app
