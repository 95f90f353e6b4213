// "Exportar CSV…" of the window's grids and trees: what the view shows, in the
// order it shows it, and the same tables the report's --csv writes.
#include "export/ExportaCsv.h"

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
