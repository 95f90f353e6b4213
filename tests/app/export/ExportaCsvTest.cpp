// "Exportar CSV…" of the window's grids and trees: what the view shows, in the
// order it shows it, and the same tables the report's --csv writes.
#include "export/ExportaCsv.h"

#include "charts/TrendCsv.h"
#include "export/Csv.h"

#include "export/TabelasVistas.h"
#include "mainwindow/MainWindow.h"
#include "views/Grade.h"

#include "summary/PiorBanda.h"
#include "views/MaquinasView.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QTextDocumentFragment>
#include <QUrl>

#include <gtest/gtest.h>

namespace qb::app {
namespace {

TEST(TabelaDaView, FollowsTheViewsSortFilterAndHiddenRows) {
    Grade g;
    // The middle column has an empty header, and the export leaves it out, header and cells alike.
    g.modelo()->setCabecalhos(
        {QStringLiteral("Máquinas em Alarme 2"), QString(), QStringLiteral("Estado Atual")});
    // The name goes in column 0, and column 2 carries only an icon code, which the export writes
    // as a state's name.
    const auto linha = [](const char* nome, int icone) {
        return LinhaGrade{CelulaGrade{QString::fromUtf8(nome)}, CelulaGrade{},
                          CelulaGrade{QString(), icone}};
    };
    // The expected rows tie icon 3 to Crítico and icon 2 to Alerta. C's row is removed by the
    // filter, so its -1 icon never reaches the output.
    g.modelo()->setLinhas({linha("B", 3), linha("C", -1), linha("A", 2)});
    QSortFilterProxyModel proxy;
    proxy.setSourceModel(g.modelo());
    proxy.setFilterRegularExpression(QStringLiteral("^[AB]$"));
    proxy.sort(0, Qt::AscendingOrder);
    // The grid shows the proxy, so the export must read rows in the proxy's order: A before B, C
    // filtered out.
    g.setModel(&proxy);

    core::Tabela t = TabelaDaView(g);
    EXPECT_EQ(t.Cabecalho, (QStringList{"Máquinas em Alarme 2", "Estado Atual"}));
    EXPECT_EQ(t.Linhas, (QList<QStringList>{{"A", "Alerta"}, {"B", "Crítico"}}));

    // Row 0 of the view is A after sorting, so hiding it leaves only B.
    g.setRowHidden(0, true);
    EXPECT_EQ(TabelaDaView(g).Linhas, (QList<QStringList>{{"B", "Crítico"}}));
}

// The window's own CSV writers, a grid's export and the trend's series: text
// that would start a formula is written after a single quote, a number of a
// numeric column keeps its sign.
TEST(ExportarCsv, FormulaTextIsWrittenAsTextAndNumbersKeepTheirSign) {
    Grade g;
    g.modelo()->setCabecalhos({QStringLiteral("Dias"), QStringLiteral("Máquinas")});
    // Only the first column, Dias, is numeric, so "-3" there is written as a number. "-2" in
    // Máquinas is written after a quote.
    g.modelo()->setNumerica({true});
    g.modelo()->setLinhas(
        {{CelulaGrade{QStringLiteral("-3")}, CelulaGrade{QStringLiteral("=1+1")}},
         {CelulaGrade{QStringLiteral("@A1")}, CelulaGrade{QStringLiteral("-2")}}});
    TrendLine l;
    l.path = QStringLiteral("=HYPERLINK(\"http://x\",\"y\")");
    // The negative value and Alarme_1 must come out as -1.5 and -1, with no quote in front.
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
    // Points the settings at an empty temporary folder, so earlier runs' settings cannot change
    // what the window shows.
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    QApplication::setApplicationName(QStringLiteral("Quelbrim"));
    MainWindow w(QStringLiteral(QB_FIXTURES "/planta"));
    // A fixed clock, so any table that depends on today's date comes out the same in the window
    // and in the report.
    w.setClock([] { return 45100.0; });
    QStringList erros;
    w.setErrorReporter([&](const QString& t) { erros.append(t); });
    QSignalSpy fim(&w, &MainWindow::rebuildFinished);
    // The window loads the plant in the background, and tables exist only after rebuildFinished,
    // waited for up to 8 seconds.
    ASSERT_TRUE(fim.wait(8000));
    ASSERT_TRUE(w.vistas());

    const QList<core::Tabela> relatorio = core::TabelasVistas(*w.vistas(), QLocale());
    QStringList exportadas;
    for (QAbstractItemView* v : w.findChildren<QAbstractItemView*>()) {
        const QAction* acao = v->findChild<QAction*>(QStringLiteral("ExportarCsv"));
        if (!acao) continue;
        EXPECT_EQ(acao->text(), QStringLiteral("Exportar CSV…"));
        EXPECT_TRUE(v->actions().contains(acao));
        // The action's data holds the report file name its view matches, which pairs each view
        // with one report table.
        const QString arquivo = acao->data().toString();
        exportadas.append(arquivo);
        const auto r = std::find_if(relatorio.begin(), relatorio.end(),
                                    [&](const core::Tabela& t) { return t.Arquivo == arquivo; });
        ASSERT_NE(r, relatorio.end()) << arquivo.toStdString();
        const core::Tabela t = TabelaExportada(*v);
        EXPECT_EQ(t.Cabecalho, r->Cabecalho) << arquivo.toStdString();
        EXPECT_EQ(t.Linhas, r->Linhas) << arquivo.toStdString();
        EXPECT_EQ(t.Numerica, r->Numerica) << arquivo.toStdString();
    }
    // Every list the report writes, but the two defect tallies, which the
    // window shows as pies.
    QStringList esperadas;
    for (const core::Tabela& t : relatorio)
        if (!t.Arquivo.startsWith(QStringLiteral("Defeitos em "))) esperadas.append(t.Arquivo);
    // Sorted on both sides, so the comparison ignores the order in which widgets and tables are
    // found.
    exportadas.sort();
    esperadas.sort();
    EXPECT_EQ(exportadas, esperadas);
    EXPECT_TRUE(erros.isEmpty());
}

// The reading of the fixture plant, shown in a window.
struct JanelaPlanta {
    QTemporaryDir config;
    std::unique_ptr<MainWindow> w;
    QStringList erros;
    // It uses EXPECT instead of ASSERT because it is a constructor; a timeout is reported and the
    // test goes on.
    JanelaPlanta() {
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
        QApplication::setApplicationName(QStringLiteral("Quelbrim"));
        w = std::make_unique<MainWindow>(QStringLiteral(QB_FIXTURES "/planta"));
        w->setClock([] { return 45100.0; });
        w->setErrorReporter([this](const QString& t) { erros.append(t); });
        QSignalSpy fim(w.get(), &MainWindow::rebuildFinished);
        EXPECT_TRUE(fim.wait(8000));
    }
};

QString dica(const QModelIndex& i) {
    // Tooltips are HTML, and this turns them into plain text for comparing.
    return QTextDocumentFragment::fromHtml(i.data(Qt::ToolTipRole).toString()).toPlainText();
}

TEST(PiorBanda, MachineRowsAndTreeNodesInAlarmTellTheirWorstBand) {
    JanelaPlanta j;
    ASSERT_TRUE(j.w->vistas());
    const core::Vistas& v = *j.w->vistas();
    const QLocale locale;
    int vistos = 0;
    for (const char* nome : {"GridMaquAlarme2", "GridMaquAlarme1"}) {
        const auto* g = j.w->findChild<Grade*>(QString::fromLatin1(nome));
        ASSERT_TRUE(g);
        // The worst band's columns are for the CSV only.
        for (int c = 6; c < g->model()->columnCount(); ++c)
            EXPECT_TRUE(g->isColumnHidden(c)) << nome << c;
        for (int r = 0; r < g->model()->rowCount(); ++r) {
            const QString maquina = g->model()->index(r, 0).data().toString();
            // Every row of these two grids is a machine in alarm, so each must have a worst band.
            const auto pior = v.bandasEmAlarme->DaMaquina(v.modelo->IndiceMaquina(maquina));
            ASSERT_TRUE(pior) << maquina.toStdString();
            EXPECT_TRUE(dica(g->model()->index(r, 0)).startsWith(QStringLiteral("Pior banda: ")));
            for (int c : {0, 2})
                EXPECT_EQ(dica(g->model()->index(r, c)), core::DicaPiorBanda(*pior, locale));
            ++vistos;
        }
    }
    EXPECT_GT(vistos, 0);

    // Every node of the detail tree in alarm, folders and points included.
    const QTreeView* arvore = nullptr;
    for (const QTreeView* t : j.w->findChildren<QTreeView*>())
        if (const QAction* a = t->findChild<QAction*>(QStringLiteral("ExportarCsv"));
            a && a->data().toString() == QStringLiteral("Detalhes"))
            arvore = t;
    ASSERT_TRUE(arvore);
    const QAbstractItemModel* m = arvore->model();
    int nos = 0;
    // A depth-first walk with an explicit stack, starting from the invalid root index, so every
    // node at any depth is visited.
    std::vector<QModelIndex> pilha{QModelIndex()};
    while (!pilha.empty()) {
        const QModelIndex pai = pilha.back();
        pilha.pop_back();
        for (int r = 0; r < m->rowCount(pai); ++r) {
            const QModelIndex i = m->index(r, 0, pai);
            pilha.push_back(i);
            const int icone = i.data(kPapelIcone).toInt();
            const QString d = dica(i);
            // Nodes below Alerta have no worst band, so their tooltip must be empty.
            if (icone < core::Alerta) {
                EXPECT_TRUE(d.isEmpty()) << d.toStdString();
                continue;
            }
            ++nos;
            EXPECT_TRUE(d.startsWith(QStringLiteral("Pior banda: "))) << d.toStdString();
            // The band named lies below the node.
            QStringList partes;
            // Rebuilds the node's path from the root down, joined with backslashes. The named
            // band's path must contain it.
            for (QModelIndex k = i; k.isValid(); k = k.parent())
                partes.prepend(k.data().toString());
            EXPECT_TRUE(d.contains(partes.join(u'\\'))) << d.toStdString();
        }
    }
    EXPECT_GT(nos, 0);
    EXPECT_TRUE(j.erros.isEmpty());
}

// Answers the save dialog a view is about to open with `arquivo`.
void respondeDialogo(const QString& arquivo) {
    // Trigger runs the modal save dialog and blocks, so this timer polls every 10 ms from the
    // dialog's event loop until the dialog appears.
    auto* t = new QTimer;
    QObject::connect(t, &QTimer::timeout, t, [t, arquivo] {
        auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!d) return;
        d->selectFile(arquivo);
        // Queued, so the dialog closes after this slot has returned, not while it runs inside it.
        QMetaObject::invokeMethod(d, "accept", Qt::QueuedConnection);
        // The timer deletes itself only once it has answered a dialog. Until then it keeps firing.
        t->deleteLater();
    });
    t->start(10);
}

class AbreUrl : public QObject {
    Q_OBJECT
public:
    QList<QUrl> abertas;
public Q_SLOTS:
    // Looked up by name through the Q_OBJECT meta-object, which needs the moc include at the end
    // of the file.
    void abre(const QUrl& u) { abertas.append(u); }
};

TEST(ExportarCsv, TheStatusBarTellsWhereTheFileWentAndOpensIt) {
    JanelaPlanta j;
    QTemporaryDir destino;
    auto* salvo = j.w->findChild<QToolButton*>(QStringLiteral("StatusPaneSalvo"));
    ASSERT_TRUE(salvo);
    EXPECT_TRUE(salvo->isHidden());

    const auto* g = j.w->findChild<Grade*>(QStringLiteral("GridMaquAlarme2"));
    ASSERT_TRUE(g);
    QAction* acao = g->findChild<QAction*>(QStringLiteral("ExportarCsv"));
    ASSERT_TRUE(acao);
    const QString arquivo = destino.filePath(QStringLiteral("críticas & cia.csv"));
    respondeDialogo(arquivo);
    acao->trigger();
    ASSERT_TRUE(QFileInfo::exists(arquivo));
    EXPECT_FALSE(salvo->isHidden());
    // The button shows '&' as a mnemonic marker, so a literal '&' in the path appears in its text
    // doubled.
    EXPECT_TRUE(salvo->text().contains(QDir::toNativeSeparators(arquivo).replace(
        u'&', QStringLiteral("&&"))))
        << salvo->text().toStdString();
    // The CSV holds the worst band's columns the grid does not show.
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(f.readLine()).contains(QStringLiteral("Pior Banda")));

    AbreUrl abre;
    // The file handler is replaced only around the click, so the test records the URL instead of
    // opening a real program.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &abre, "abre");
    QTest::mouseClick(salvo, Qt::LeftButton);
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    EXPECT_EQ(abre.abertas, (QList<QUrl>{QUrl::fromLocalFile(arquivo)}));
    EXPECT_TRUE(j.erros.isEmpty());
}

} // namespace
} // namespace qb::app

#include "ExportaCsvTest.moc"
