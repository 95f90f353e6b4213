// The main window on the offscreen platform: start-up and settings, the
// rebuild cycle, watching, and what the tabs show.
#include "mainwindow/MainWindow.h"
#include "app/Filho.h"
#include "charts/PieChart.h"
#include "charts/TrendChart.h"
#include "core/loading/Harness.h"
#include "platform/DetachedThread.h"
#include "platform/FolderWatcher.h"
#include "platform/InotifyWatcher.h"
#include "platform/RebuildScheduler.h"
#include "rebuild/RebuildController.h"
#include "rebuild/RebuildDriver.h"
#include "settings/IniFile.h"
#include "support/FrozenShare.h"
#include "support/DescreveCaminho.h"
#include "support/PipeWatchdog.h"
#include "trees/ArvoreModel.h"
#include "views/ArvoreView.h"
#include "views/AtrasoView.h"
#include "views/CaixaFiltro.h"
#include "views/DefeitosView.h"
#include "views/DetalhesView.h"
#include "views/Grade.h"
#include "views/IlegiveisDialog.h"
#include "views/MaquinasView.h"
#include "views/PeriodoView.h"
#include "views/PontosView.h"
#include "views/ResumoView.h"
#include "views/TendenciaView.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QScreen>
#include <QSignalSpy>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QThreadPool>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <random>
#include <thread>

#include <sys/stat.h>

using namespace qb::app;
using qb::app::teste::filho;

namespace {

QByteArray medida(double data, double valor) {
    return QStringLiteral(
               R"({"Canais":[{"Nome_do_Canal":"1H","Medidas":[{"Norma_da_Medida":"Velocidade",
      "Data":[{"Data":%1,"Bandas":[{"Nome_da_Banda":"RMS","Valor":%2,"Alarme_1":1,"Alarme_2":2}]}]}]}]})")
        .arg(data)
        .arg(valor)
        .toUtf8();
}

void escreve(const QString& path, const QByteArray& b) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(b);
}

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(config.isValid());
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
        QApplication::setApplicationName(QStringLiteral("Quelbrim"));
        ini = config.path() + QStringLiteral("/Drevanto/Quelbrim/Quelbrim.ini");
    }
    QString planta(const QString& rel) const { return root.path() + u'/' + rel; }
    std::unique_ptr<MainWindow> abre(const QString& raiz = {}) {
        auto w = std::make_unique<MainWindow>(raiz);
        w->setClock([] { return 45000.0; });
        w->setErrorReporter([this](const QString& t) { erros.append(t); });
        return w;
    }
    // Waits for the next rebuild to finish; false on timeout.
    static bool esperaRebuild(MainWindow& w, int ms = 8000) {
        QSignalSpy spy(&w, &MainWindow::rebuildFinished);
        return spy.wait(ms);
    }

    QTemporaryDir config, root;
    QString ini;
    QStringList erros;
};

TEST_F(MainWindowTest, FirstStartWithoutSettings) {
    auto w = abre();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Varnosk"));
    EXPECT_EQ(w->width(), 700);
    EXPECT_EQ(w->height(), 700);
    EXPECT_EQ(w->x(), 0);
    EXPECT_EQ(w->y(), 0);
    for (const char* nome : {"SplitterBase", "SplitterChart", "SplitterCharEsq", "SplitterCharDir"})
        EXPECT_EQ(ResumoView::percent(filho<QSplitter>(w->resumo(), nome)), 50) << nome;
    EXPECT_FALSE(filho<QToolButton>(w->resumo(), "BtnChar3d")->isChecked());
    EXPECT_FALSE(filho<PieChart>(w->resumo(), "ChartMaq")->isThreeD());
    EXPECT_TRUE(w->DirectoryEdit->text().isEmpty());
    EXPECT_FALSE(w->BtnRefresh->isEnabled());
    EXPECT_FALSE(w->BtnPausar->isEnabled());
    EXPECT_FALSE(w->Timer->isPending());
    EXPECT_EQ(w->BtnPausar->text(), QStringLiteral("Monitorando"));
    EXPECT_EQ(w->PageControl->count(), 8);
    EXPECT_EQ(w->PageControl->tabText(0), QStringLiteral("Resumo"));
    EXPECT_EQ(w->PageControl->tabText(6), QStringLiteral("Máquinas por Período"));
    EXPECT_EQ(w->PageControl->currentIndex(), 0);
    EXPECT_FALSE(QFile::exists(ini)); // nothing written before close
}

TEST_F(MainWindowTest, SettingsRoundTripAndBadValues) {
    {
        auto w = abre();
        ResumoView::setPercent(filho<QSplitter>(w->resumo(), "SplitterChart"), 30);
        filho<QToolButton>(w->resumo(), "BtnChar3d")->setChecked(true);
        w->close();
    }
    qb::core::IniFile f(ini);
    EXPECT_EQ(f.readInteger(u"Split", u"Chart", -1), 30);
    EXPECT_TRUE(f.readBool(u"Pie", u"3D", false));
    EXPECT_EQ(f.readInteger(u"Janela", u"Width", -1), 700);
    EXPECT_TRUE(f.readString(u"Geral", u"Dir").isEmpty());

    ASSERT_TRUE(f.writeString(u"Split", u"Base", QStringLiteral("abc")));
    ASSERT_TRUE(f.writeString(u"Pie", u"3D", QStringLiteral("2")));
    auto w = abre();
    EXPECT_EQ(ResumoView::percent(filho<QSplitter>(w->resumo(), "SplitterBase")), 50);
    EXPECT_EQ(ResumoView::percent(filho<QSplitter>(w->resumo(), "SplitterChart")), 30);
    EXPECT_TRUE(filho<QToolButton>(w->resumo(), "BtnChar3d")->isChecked());
    for (const PieChart* c :
         {filho<PieChart>(w->resumo(), "ChartMaq"), filho<PieChart>(w->resumo(), "ChartBandas"),
          filho<PieChart>(w->defeitos(), "ChartDefAla1"),
          filho<PieChart>(w->defeitos(), "ChartDefAla2")})
        EXPECT_TRUE(c->isThreeD()) << c->objectName().toStdString();
}

TEST_F(MainWindowTest, ClosingKeepsWhatTheSettingsFileHoldsBesides) {
    QDir().mkpath(QFileInfo(ini).path());
    escreve(ini, "; mine\r\n[Outra]\r\nchave=valor\r\n[Janela]\r\nWidth=800\r\n");
    {
        auto w = abre(root.path()); // the folder is written back at once
        EXPECT_EQ(qb::core::IniFile(ini).readString(u"Geral", u"Dir"), root.path());
        EXPECT_EQ(w->width(), 800);
        w->resize(640, 480);
        w->close();
    }
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray texto = f.readAll();
    EXPECT_TRUE(texto.startsWith("; mine\r\n[Outra]\r\nchave=valor\r\n[Janela]\r\nWidth=640\r\n"))
        << texto.toStdString();
    const qb::core::IniFile depois(ini);
    EXPECT_EQ(depois.readInteger(u"Janela", u"Height", 0), 480);
    EXPECT_EQ(depois.readString(u"Geral", u"Dir"), root.path());
    EXPECT_NE(depois.readInteger(u"Split", u"Base", -1), -1);
}

// A settings file that cannot be read (too large, or no file at all) does not
// hold the window up: it comes up at once with the defaults, tells the user
// once, and neither the folder chosen nor the layout written on close reaches
// the file. A reader without bounds would read the last rows forever: the
// first row that fails stops the test.
TEST_F(MainWindowTest, ASettingsFileThatCannotBeReadGivesTheDefaultsAndIsLeftAlone) {
    const QByteArray largura = "[Janela]\r\nWidth=900\r\n";
    const std::pair<const char*, std::function<void()>> casos[] = {
        {"too large",
         [&] { escreve(ini, largura + ';' + QByteArray(qb::core::IniFile::kMaxFileSize, 'x')); }},
        {"a folder", [&] { ASSERT_TRUE(QDir().mkpath(ini)); }},
        {"a named pipe", [&] { ASSERT_EQ(::mkfifo(QFile::encodeName(ini).constData(), 0600), 0); }},
        {"a link to /dev/zero",
         [&] { ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), ini)); }},
    };
    ASSERT_TRUE(QDir().mkpath(QFileInfo(ini).path()));
    for (const auto& [nome, cria] : casos) {
        SCOPED_TRACE(nome);
        erros.clear();
        cria();
        const QString antes = qb::test::DescreveCaminho(ini);
        {
            qb::test::PipeWatchdog guarda(ini);
            auto w = abre();
            EXPECT_EQ(w->width(), 700);
            ASSERT_TRUE(QTest::qWaitFor([&] { return !erros.isEmpty(); }, 5000));
            w->DirectoryEdit->setText(root.path()); // a write: refused, told no more
            ASSERT_TRUE(esperaRebuild(*w));
            w->close();
        }
        ASSERT_EQ(erros.size(), 1) << erros.join(u'\n').toStdString();
        EXPECT_TRUE(erros[0].contains(QDir::toNativeSeparators(ini))) << erros[0].toStdString();
        EXPECT_EQ(qb::test::DescreveCaminho(ini), antes);
        EXPECT_EQ(
            QDir(QFileInfo(ini).path())
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
            QStringList{QFileInfo(ini).fileName()});
        if (QFileInfo(ini).isDir())
            QDir(ini).removeRecursively();
        else
            QFile::remove(ini);
    }
}

// Names from the plant folder that look like markup are shown as written:
// labels and the error box take them as plain text, and a grid's tip (a tip
// guesses rich text from the text itself) is our own rich text with the name
// escaped, so that it renders as the name.
TEST_F(MainWindowTest, NamesThatLookLikeMarkupAreShownAsWritten) {
    const QString maquina = QStringLiteral("<img src=x>");
    const QString ponto = QStringLiteral("<font color=red size=7>X</font>");
    escreve(planta(maquina + QStringLiteral("/m.json")), QString::fromUtf8(medida(44990, 3))
                                                             .replace(QStringLiteral("1H"), ponto)
                                                             .toUtf8()); // critical
    // A settings folder that cannot be made: the error box names it.
    const QString configuracao = config.path() + u'/' + maquina;
    escreve(configuracao, "not a folder");
    qputenv("XDG_CONFIG_HOME", configuracao.toUtf8());

    MainWindow w(QString{});
    w.setClock([] { return 45000.0; });
    w.DirectoryEdit->setText(root.path());
    const QList<QMessageBox*> caixas = w.findChildren<QMessageBox*>();
    ASSERT_EQ(caixas.size(), 1);
    EXPECT_EQ(caixas[0]->textFormat(), Qt::PlainText);
    EXPECT_TRUE(caixas[0]->text().contains(maquina)) << caixas[0]->text().toStdString();
    ASSERT_TRUE(esperaRebuild(w));
    EXPECT_EQ(w.StatusPaneDir->textFormat(), Qt::PlainText); // names while reading

    // Every grid cell that holds one of the names: its tip renders as the text
    // (in the alarm lists, as the worst band's path, which begins with it).
    QStringList vistos;
    for (const Grade* g : w.findChildren<Grade*>()) {
        const QAbstractItemModel* m = g->modelo();
        for (int r = 0; r < m->rowCount(); ++r)
            for (int c = 0; c < m->columnCount(); ++c) {
                const QModelIndex i = m->index(r, c);
                const QString texto = i.data(Qt::DisplayRole).toString();
                // Names are shown in capitals.
                if (!texto.contains(maquina, Qt::CaseInsensitive) &&
                    !texto.contains(ponto, Qt::CaseInsensitive))
                    continue;
                SCOPED_TRACE(g->objectName().toStdString() + ": " + texto.toStdString());
                const QString dica = i.data(Qt::ToolTipRole).toString();
                EXPECT_TRUE(Qt::mightBeRichText(dica)); // ours, not a guess
                QTextDocument doc;
                doc.setHtml(dica);
                const QString pior = QStringLiteral("Pior banda: ") + texto;
                EXPECT_TRUE(doc.toPlainText() == texto || doc.toPlainText().startsWith(pior))
                    << doc.toPlainText().toStdString();
                vistos << g->objectName();
            }
    }
    EXPECT_TRUE(vistos.contains(QStringLiteral("GridMaquAlarme2")))
        << vistos.join(u' ').toStdString();
}

TEST_F(MainWindowTest, ChoosingAFolderWritesItAndRebuilds) {
    escreve(planta("AREA1/BOMBA 02/m.json"), medida(44990, 3)); // critical
    escreve(planta("AREA1/BOMBA 02/BOMBA 02.CDT1"), R"({"PeriodoColeta": 5})");
    escreve(planta("AREA1/MOTOR/m.json"), medida(44999, 1.5)); // alert
    auto w = abre();
    w->DirectoryEdit->setText(root.path());
    EXPECT_TRUE(w->BtnRefresh->isEnabled());
    EXPECT_TRUE(w->BtnPausar->isEnabled());
    EXPECT_EQ(qb::core::IniFile(ini).readString(u"Geral", u"Dir"), root.path());
    EXPECT_TRUE(w->Timer->isPending());
    ASSERT_TRUE(esperaRebuild(*w));
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
    EXPECT_EQ(w->StatusPaneLidas->text(), QStringLiteral("Lidas = 2"));
    EXPECT_TRUE(w->StatusPaneDir->text().startsWith(QStringLiteral("Atualizado em ")));
    EXPECT_FALSE(w->ProgressStatus->isVisible());

    Grade* atraso = filho<Grade>(w->atraso(), "GridAtraso");
    ASSERT_EQ(atraso->linhasGrade(), 2);
    EXPECT_EQ(atraso->texto(1, 0), QStringLiteral("10"));
    EXPECT_EQ(atraso->texto(1, 1), QStringLiteral("AREA1\\BOMBA 02"));

    QTableWidget* esta = filho<QTableWidget>(w->resumo(), "GridEsta");
    EXPECT_EQ(esta->item(0, 1)->text(), QStringLiteral("2"));
    EXPECT_EQ(esta->item(3, 2)->text(), QStringLiteral("50%"));
    EXPECT_EQ(esta->item(4, 0)->text(), QStringLiteral("Máquinas sem Alarme "));

    EXPECT_EQ(filho<Grade>(w->maquinas(), "GridMaquAlarme2")->texto(1, 0),
              QStringLiteral("AREA1\\BOMBA 02"));
    EXPECT_EQ(filho<Grade>(w->maquinas(), "GridMaquAlarme1")->texto(1, 0),
              QStringLiteral("AREA1\\MOTOR"));
    EXPECT_EQ(filho<PieChart>(w->resumo(), "ChartMaq")->title(),
              QStringLiteral("Maquinas Monitoradas: 2"));
    EXPECT_EQ(w->arvoreDetalhe().Raiz().NumFilhos(), 1);
}

TEST_F(MainWindowTest, WatchingRebuildsAndKeepsOrClearsTrees) {
    escreve(planta("M1/m.json"), medida(44999, 0.5));
    auto w = abre(root.path());
    ASSERT_TRUE(esperaRebuild(*w));
    ArvoreView* tree = filho<ArvoreView>(w->detalhes(), "TreeListDetalhe");
    const QModelIndex top = tree->model()->index(0, 0);
    ASSERT_TRUE(top.isValid());
    tree->expand(top);

    // Same size, new contents: one rebuild, the tree and its expanded node kept.
    const int antes = w->rebuildCount();
    escreve(planta("M1/m.json"), medida(44999, 2.5));
    ASSERT_TRUE(esperaRebuild(*w));
    EXPECT_EQ(w->rebuildCount(), antes + 1);
    EXPECT_TRUE(tree->isExpanded(tree->model()->index(0, 0)));
    EXPECT_EQ(w->arvoreDetalhe().Raiz().Filho(0)->Icone(), 3);

    // A new file: the trees are emptied at once, then rebuilt.
    escreve(planta("M2/m.json"), medida(44999, 0.5));
    QTRY_VERIFY_WITH_TIMEOUT(w->Timer->isPending() || w->rebuilding(), 3000);
    ASSERT_TRUE(esperaRebuild(*w));
    EXPECT_EQ(w->arvoreDetalhe().Raiz().NumFilhos(), 2);
    EXPECT_FALSE(tree->isExpanded(tree->model()->index(0, 0)));
}

TEST_F(MainWindowTest, DefectTreeIconsFollowTheLatestRebuild) {
    escreve(planta("M1/m.json"), medida(44999, 2.5)); // critical
    auto w = abre(root.path());
    ASSERT_TRUE(esperaRebuild(*w));
    const QAbstractItemModel* arvore =
        filho<ArvoreView>(w->defeitos(), "TreeListDefeitos")->model();
    ASSERT_EQ(arvore->rowCount(), 1);
    ASSERT_EQ(arvore->index(0, 0).data().toString(), QStringLiteral("RMS"));
    EXPECT_EQ(arvore->index(0, 0).data(ArvoreModel::PapelIcone).toInt(), 3);

    // Same size, alert only: a rebuild that keeps the trees drops the critical branch.
    QSignalSpy trocou(arvore, &QAbstractItemModel::modelReset);
    escreve(planta("M1/m.json"), medida(44999, 1.5));
    ASSERT_TRUE(esperaRebuild(*w));
    ASSERT_EQ(arvore->rowCount(), 1);
    const QModelIndex rms = arvore->index(0, 0);
    EXPECT_EQ(arvore->rowCount(rms), 1);
    EXPECT_EQ(rms.data(ArvoreModel::PapelIcone).toInt(), 2);
    EXPECT_GE(trocou.count(), 1); // the view hears of the new tree
}

TEST_F(MainWindowTest, BurstGivesOneRebuildAndPauseHoldsBack) {
    escreve(planta("M1/m.json"), medida(44999, 0.5));
    auto w = abre(root.path());
    ASSERT_TRUE(esperaRebuild(*w));
    const int antes = w->rebuildCount();
    for (int i = 0; i < 10; ++i)
        escreve(planta(QStringLiteral("M%1/m.json").arg(i + 2)), medida(44999, 0.5));
    ASSERT_TRUE(esperaRebuild(*w));
    QTest::qWait(1500);
    EXPECT_EQ(w->rebuildCount(), antes + 1);
    EXPECT_EQ(w->StatusPaneLidas->text(), QStringLiteral("Lidas = 11"));

    QTest::mouseClick(w->BtnPausar, Qt::LeftButton);
    EXPECT_EQ(w->BtnPausar->text(), QStringLiteral("Pausado"));
    escreve(planta("M1/m.json"), medida(44999, 2.5));
    QTest::qWait(1600);
    EXPECT_EQ(w->rebuildCount(), antes + 1);
    QTest::mouseClick(w->BtnPausar, Qt::LeftButton);
    EXPECT_EQ(w->BtnPausar->text(), QStringLiteral("Monitorando"));
    ASSERT_TRUE(esperaRebuild(*w));
    EXPECT_EQ(w->rebuildCount(), antes + 2);
}

TEST_F(MainWindowTest, TriggerDuringRebuildGivesExactlyOneMore) {
    escreve(planta("M1/m.json"), medida(44999, 0.5));
    auto w = abre(root.path());
    ASSERT_TRUE(esperaRebuild(*w));
    const int antes = w->rebuildCount();
    QTest::mouseClick(w->BtnRefresh, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(w->rebuilding(), 3000);
    escreve(planta("M1/m.json"), medida(44999, 2.5)); // written while the rebuild runs
    w->BtnRefreshClick();
    ASSERT_TRUE(esperaRebuild(*w));
    ASSERT_TRUE(esperaRebuild(*w));
    QTest::qWait(1500);
    EXPECT_EQ(w->rebuildCount(), antes + 2);
    EXPECT_EQ(w->modelo()->Maquinas[0].Estado, qb::core::Critico);
}

// Each tab's filter box marks its own tab's title, and no other, while it is on.
TEST_F(MainWindowTest, AFilteredTabSaysSoInItsTitle) {
    auto w = abre();
    const auto titulos = [&w] {
        QStringList t;
        for (int i = 0; i < w->PageControl->count(); ++i)
            t << w->PageControl->tabText(i);
        return t;
    };
    const QStringList semFiltro = titulos();
    const struct {
        QWidget* aba;
        const char* caixa;
    } abas[] = {{w->detalhes(), "EditFiltroDetalhe"}, {w->maquinas(), "EditFiltroMaquinas"},
                {w->pontos(), "EditFiltroPontos"},    {w->defeitos(), "EditFiltroDefeitos"},
                {w->atraso(), "EditFiltroAtraso"},    {w->periodo(), "EditFiltroPeriodo"}};
    for (const auto& a : abas) {
        CaixaFiltro* caixa = filho<CaixaFiltro>(a.aba, a.caixa);
        caixa->setText(QStringLiteral("bomba"));
        caixa->aplica();
        QStringList esperados = semFiltro;
        esperados[w->PageControl->indexOf(a.aba)] += QStringLiteral(" (filtrado)");
        EXPECT_EQ(titulos(), esperados) << a.caixa;
        caixa->clear();
        EXPECT_EQ(titulos(), semFiltro) << a.caixa;
    }
}

TEST_F(MainWindowTest, CopyAsPicturePutsTheChartOnTheClipboard) {
    auto w = abre();
    w->show();
    PieChart* norma = filho<PieChart>(w->resumo(), "ChartNorma");
    norma->copyToClipboard();
    const QImage img = QApplication::clipboard()->image();
    EXPECT_FALSE(img.isNull());
    EXPECT_EQ(img.size(), norma->size() * norma->devicePixelRatioF());
}

// Errors in a row share one box, which tells the latest: a run of failures
// leaves one box to close. A write failure reaches it in Portuguese.
TEST_F(MainWindowTest, ErrorsShareOneBoxTellingTheLatest) {
    if (!QFileInfo::exists(QStringLiteral("/dev/full"))) GTEST_SKIP() << "no /dev/full";
    auto w = abre();
    w->setErrorReporter({}); // the window's own box
    w->show();
    w->BtnRelatorioClick(); // nothing read yet: an error
    w->BtnRelatorioClick();
    ASSERT_EQ(w->findChildren<QMessageBox*>().size(), 1);
    EXPECT_TRUE(w->findChild<QMessageBox*>()->text().startsWith(QStringLiteral("Ainda não há")));

    auto* grafico = filho<TrendChart>(w->tendencia(), "ChartTendencia");
    Q_EMIT grafico->exportFailed(grafico->exportCsv(QStringLiteral("/dev/full")));
    const QList<QMessageBox*> caixas = w->findChildren<QMessageBox*>();
    ASSERT_EQ(caixas.size(), 1);
    EXPECT_TRUE(caixas[0]->isVisible());
    EXPECT_EQ(caixas[0]->text(), QStringLiteral("Não foi possível gravar /dev/full. O disco está "
                                                "cheio: libere espaço e tente de novo."));

    caixas[0]->accept();
    w->BtnRelatorioClick(); // the box was closed: the next error opens one again
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->findChildren<QMessageBox*>().size() == 1; }));
    EXPECT_TRUE(w->findChild<QMessageBox*>()->isVisible());
}

// A settings folder that cannot be made: told once while the user types a
// path key by key, the message names the file once, and the folder is read.
TEST_F(MainWindowTest, SettingsWriteFailureIsToldOnceAndTheFolderIsStillRead) {
    escreve(planta("M1/m.json"), medida(44999, 0.5));
    QDir().mkpath(planta("M1/sub"));
    escreve(config.path() + QStringLiteral("/Drevanto"), "not a folder");
    auto w = abre();
    for (const QString& t :
         {root.path(), planta("M"), planta("M1"), planta("M1/sub"), planta("M1")})
        w->DirectoryEdit->setText(t);
    ASSERT_EQ(erros.size(), 1) << erros.join(u'\n').toStdString();
    EXPECT_EQ(erros[0].count(QStringLiteral("Drevanto")), 1) << erros[0].toStdString();
    EXPECT_TRUE(w->Timer->isPending());
    ASSERT_TRUE(esperaRebuild(*w));
    EXPECT_EQ(w->StatusPaneLidas->text(), QStringLiteral("Lidas = 1"));
}

// The root goes away and comes back: the views keep the last reading, the
// status says so, the error is given once, and watching comes back by itself.
TEST_F(MainWindowTest, RootGoneAndBackKeepsTheViewsAndWatchesAgain) {
    QTemporaryDir base;
    const QString raiz = base.path() + QStringLiteral("/planta");
    escreve(raiz + QStringLiteral("/M1/m.json"), medida(44999, 3)); // critical
    escreve(raiz + QStringLiteral("/M2/m.json"), medida(44999, 0.5));
    auto w = abre();
    w->controle()->setVerificacao(std::chrono::milliseconds(50));
    w->DirectoryEdit->setText(raiz);
    ASSERT_TRUE(esperaRebuild(*w));
    ASSERT_EQ(w->estatistica().GridMaquAlarme2.Linhas.size(), 1);

    ASSERT_TRUE(QDir(raiz).removeRecursively());
    // The watcher reports the deletion; the next rebuild finds no root.
    ASSERT_TRUE(esperaRebuild(*w));
    EXPECT_TRUE(w->controle()->indisponivel());
    EXPECT_TRUE(w->StatusPaneDir->text().startsWith(QStringLiteral("Pasta indisponível desde ")))
        << w->StatusPaneDir->text().toStdString();
    EXPECT_EQ(w->estatistica().GridMaquAlarme2.Linhas.size(), 1); // last reading kept
    EXPECT_EQ(w->StatusPaneLidas->text(), QStringLiteral("Lidas = 2"));
    EXPECT_EQ(erros.size(), 1);

    w->BtnRefresh->click(); // still away: no second box
    ASSERT_TRUE(esperaRebuild(*w));
    EXPECT_EQ(erros.size(), 1);
    EXPECT_EQ(w->estatistica().GridMaquAlarme2.Linhas.size(), 1);

    escreve(raiz + QStringLiteral("/M3/m.json"), medida(44999, 1.5)); // back, with one machine
    ASSERT_TRUE(esperaRebuild(*w));
    EXPECT_FALSE(w->controle()->indisponivel());
    EXPECT_TRUE(w->StatusPaneDir->text().startsWith(QStringLiteral("Atualizado em ")));
    EXPECT_EQ(w->StatusPaneLidas->text(), QStringLiteral("Lidas = 1"));
    EXPECT_TRUE(w->ChangeNotify()->isEnabled());

    // Watching works on the new folder: a change is seen without any click.
    escreve(raiz + QStringLiteral("/M4/m.json"), medida(44999, 3));
    ASSERT_TRUE(esperaRebuild(*w));
    EXPECT_EQ(w->StatusPaneLidas->text(), QStringLiteral("Lidas = 2"));
    EXPECT_EQ(erros.size(), 1);
}

// The box telling that the folder cannot be watched goes once it is back.
TEST_F(MainWindowTest, TheOutageBoxClosesWhenTheRootComesBack) {
    QTemporaryDir base;
    const QString raiz = base.path() + QStringLiteral("/planta");
    escreve(raiz + QStringLiteral("/M1/m.json"), medida(44999, 3));
    auto w = abre();
    w->setErrorReporter({}); // the real box
    w->controle()->setVerificacao(std::chrono::milliseconds(50));
    w->DirectoryEdit->setText(raiz);
    ASSERT_TRUE(esperaRebuild(*w));
    const auto caixas = [&] {
        QStringList t;
        for (const QMessageBox* b : w->findChildren<QMessageBox*>())
            if (b->isVisible()) t << b->text();
        return t;
    };
    ASSERT_TRUE(QDir(raiz).removeRecursively());
    QTRY_COMPARE_WITH_TIMEOUT(caixas().size(), 1, 5000);
    EXPECT_TRUE(caixas().first().startsWith(QStringLiteral("Não é possível monitorar")))
        << caixas().first().toStdString();
    escreve(raiz + QStringLiteral("/M2/m.json"), medida(44999, 3));
    QTRY_VERIFY_WITH_TIMEOUT(!w->controle()->indisponivel(), 5000);
    QTRY_COMPARE_WITH_TIMEOUT(caixas(), QStringList(), 5000);
}

// While paused nothing is read, but a root that goes away is told all the same.
TEST_F(MainWindowTest, RootGoneWhilePausedIsToldWithoutRebuilding) {
    QTemporaryDir base;
    const QString raiz = base.path() + QStringLiteral("/planta");
    escreve(raiz + QStringLiteral("/M1/m.json"), medida(44999, 3));
    auto w = abre();
    w->controle()->setVerificacao(std::chrono::milliseconds(50));
    w->DirectoryEdit->setText(raiz);
    ASSERT_TRUE(esperaRebuild(*w));
    w->BtnPausar->click();
    const int rebuilds = w->rebuildCount();
    ASSERT_TRUE(QDir(raiz).removeRecursively());
    QTRY_VERIFY_WITH_TIMEOUT(w->controle()->indisponivel(), 5000);
    EXPECT_TRUE(w->StatusPaneDir->text().startsWith(QStringLiteral("Pasta indisponível desde ")));
    EXPECT_EQ(w->rebuildCount(), rebuilds);
    EXPECT_EQ(erros.size(), 1);
    // Back while paused: watched again, read once the user resumes.
    escreve(raiz + QStringLiteral("/M2/m.json"), medida(44999, 3));
    QTRY_VERIFY_WITH_TIMEOUT(!w->controle()->indisponivel(), 5000);
    EXPECT_FALSE(w->StatusPanePausa->isHidden());
    w->BtnPausar->click();
    ASSERT_TRUE(esperaRebuild(*w));
    EXPECT_EQ(w->StatusPaneLidas->text(), QStringLiteral("Lidas = 1"));
}

// An existing but empty root is a real empty plant.
TEST_F(MainWindowTest, EmptyRootShowsZeros) {
    escreve(planta("M1/m.json"), medida(44999, 3));
    auto w = abre();
    w->DirectoryEdit->setText(root.path());
    ASSERT_TRUE(esperaRebuild(*w));
    ASSERT_TRUE(QFile::remove(planta("M1/m.json")));
    ASSERT_TRUE(esperaRebuild(*w));
    EXPECT_FALSE(w->controle()->indisponivel());
    EXPECT_EQ(w->StatusPaneLidas->text(), QStringLiteral("Lidas = 0"));
    EXPECT_TRUE(w->estatistica().GridMaquAlarme2.Linhas.isEmpty());
}

// An error escaping the reading ends that cycle with the error box; the next
// request rebuilds normally.
TEST_F(MainWindowTest, AFailedReadingDoesNotWedgeTheCycle) {
    escreve(planta("M1/m.json"), medida(44999, 3));
    auto w = abre();
    bool falha = true;
    w->driver()->setLeitura(
        [&falha](const QString& r, double a, const qb::core::OpcoesReconstrucao& op) {
            if (falha) throw std::runtime_error("disco falhou");
            return qb::core::Reconstroi(r, a, op);
        });
    w->DirectoryEdit->setText(root.path());
    ASSERT_TRUE(esperaRebuild(*w));
    EXPECT_EQ(erros, QStringList{QStringLiteral("disco falhou")});
    EXPECT_FALSE(w->rebuilding());
    falha = false;
    w->BtnRefresh->click();
    ASSERT_TRUE(esperaRebuild(*w));
    EXPECT_EQ(w->StatusPaneLidas->text(), QStringLiteral("Lidas = 1"));
    EXPECT_EQ(erros.size(), 1);
}

// A reading is told which folders the watcher saw change since the last one
// that ran to its end, and only then: not before watching is set up, not
// after a reading that failed.
TEST_F(MainWindowTest, TheWatcherTellsTheReadingWhichFoldersChanged) {
    escreve(planta("M1/m.json"), medida(44999, 3));
    escreve(planta("M2/m.json"), medida(44999, 3));
    auto w = abre();
    std::mutex mtx;
    std::vector<std::optional<qb::core::PastasMudadas>> ditas;
    std::atomic<bool> falha{false};
    w->driver()->setLeitura(
        [&](const QString& r, double a, const qb::core::OpcoesReconstrucao& op) {
            {
                std::lock_guard lk(mtx);
                ditas.push_back(op.mudadas ? std::optional(*op.mudadas) : std::nullopt);
            }
            if (falha) throw std::runtime_error("disco falhou");
            return qb::core::Reconstroi(r, a, op);
        });
    auto ultima = [&] {
        std::lock_guard lk(mtx);
        return ditas.back();
    };
    w->DirectoryEdit->setText(root.path());
    ASSERT_TRUE(esperaRebuild(*w));
    EXPECT_EQ(ultima(), std::nullopt);
    QTRY_VERIFY_WITH_TIMEOUT(w->controle()->watcher()->isEnabled(), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(!w->rebuilding(), 5000);

    escreve(planta("M1/m.json"), medida(44999, 0.5)); // the first since watching began
    ASSERT_TRUE(esperaRebuild(*w));
    EXPECT_EQ(ultima(), std::nullopt);
    escreve(planta("M2/m.json"), medida(44999, 0.5));
    ASSERT_TRUE(esperaRebuild(*w));
    EXPECT_EQ(ultima(), qb::core::PastasMudadas{*qb::core::IdentificaPasta(planta("M2"))});

    falha = true;
    escreve(planta("M1/m.json"), medida(44999, 3));
    ASSERT_TRUE(esperaRebuild(*w));
    falha = false;
    escreve(planta("M2/m.json"), medida(44999, 3));
    ASSERT_TRUE(esperaRebuild(*w));
    EXPECT_EQ(ultima(), std::nullopt);
    EXPECT_EQ(w->StatusPaneLidas->text(), QStringLiteral("Lidas = 2"));
}

// The machine, overdue, period and forecast grids show the rows of the views
// the window holds, whatever readings came before.
void gradesMostramAsVistas(const MainWindow& w) {
    const qb::core::Vistas& v = *w.vistas();
    // Rows one per line, cells apart by '|': a difference reads as text.
    auto texto = [](const QList<QStringList>& linhas) {
        QStringList r;
        for (const QStringList& l : linhas)
            r << l.join(u'|');
        return r.join(u'\n').toStdString();
    };
    auto linhas = [&](const Grade* g, int colunas) {
        QList<QStringList> r;
        for (int i = 1; i < g->linhasGrade(); ++i) {
            QStringList l;
            for (int c = 0; c < colunas; ++c)
                l << g->texto(i, c);
            r << l;
        }
        return texto(r);
    };
    const std::pair<const char*, const qb::core::ListaMaquinas*> maquinas[] = {
        {"GridMaquAlarme2", &v.estatistica.GridMaquAlarme2},
        {"GridMaquAlarme1", &v.estatistica.GridMaquAlarme1},
        {"GridMaquOk", &v.estatistica.GridMaquOk},
        {"GridMaquSemAlarme", &v.estatistica.GridMaquSemAlarme}};
    for (const auto& [nome, lista] : maquinas) {
        QList<QStringList> esperado;
        for (const auto& l : lista->Linhas)
            esperado << QStringList{l.Nome};
        EXPECT_EQ(linhas(filho<Grade>(w.maquinas(), nome), 1), texto(esperado)) << nome;
    }
    QList<QStringList> atraso;
    for (const auto& l : v.atraso.Linhas)
        atraso << QStringList{l.Dias, l.Maquina};
    EXPECT_EQ(linhas(filho<Grade>(w.atraso(), "GridAtraso"), 2), texto(atraso));
    const std::pair<const char*, const qb::core::GradePeriodo*> periodo[] = {
        {"GridAntesData", &v.periodo.GridAntesData},
        {"GridAposData", &v.periodo.GridAposData},
        {"GridDentroData", &v.periodo.GridDentroData}};
    for (const auto& [nome, grade] : periodo)
        EXPECT_EQ(linhas(filho<Grade>(w.periodo(), nome), 3), texto(grade->Linhas)) << nome;
    const auto previsao = qb::core::CortaHorizonte(v.Previsao, w.tendencia()->horizonte());
    const Grade* gridPrevisao = filho<Grade>(w.tendencia(), "GridPrevisao");
    ASSERT_EQ(gridPrevisao->linhasGrade() - 1, previsao.size());
    for (qsizetype i = 0; i < previsao.size(); ++i)
        EXPECT_EQ(gridPrevisao->texto(int(i) + 1, 2), previsao[i].Maquina);
}

// Files written, added, removed and renamed, folders made, renamed and
// removed under a watched plant: once the window has caught up, what it shows
// is what a reading from nothing gives (nothing kept from a folder the watcher
// vouched for may hide a change).
TEST_F(MainWindowTest, AfterChangesUnderItTheWindowShowsWhatAFreshReadingGives) {
    std::mt19937 rng(20261213);
    auto sorteia = [&](int n) { return int(rng() % unsigned(n)); };
    auto arquivo = [&] { return medida(44000 + sorteia(900), 0.1 * (1 + sorteia(40))); };
    for (int a = 0; a < 3; ++a)
        for (int m = 0; m < 5; ++m)
            for (int f = 0; f < 2; ++f)
                escreve(planta(QStringLiteral("A%1/M%2/m%3.json").arg(a).arg(m).arg(f)), arquivo());
    auto w = abre();
    w->DirectoryEdit->setText(root.path());
    ASSERT_TRUE(esperaRebuild(*w));
    QTRY_VERIFY_WITH_TIMEOUT(w->controle()->watcher()->isEnabled() && !w->rebuilding(), 5000);

    auto algumaPasta = [&](const QString& sob) {
        QStringList pastas;
        QDirIterator it(planta(sob), QDir::Dirs | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            pastas << it.next();
        return pastas.isEmpty() ? QString() : pastas[sorteia(int(pastas.size()))];
    };
    auto algumArquivo = [&] {
        QStringList arquivos;
        QDirIterator it(root.path(), {QStringLiteral("*.json")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            arquivos << it.next();
        return arquivos.isEmpty() ? QString() : arquivos[sorteia(int(arquivos.size()))];
    };
    qb::core::OpcoesReconstrucao frio;
    for (int rodada = 0; rodada < 8; ++rodada) {
        SCOPED_TRACE(rodada);
        for (int k = 0; k < 3; ++k) {
            const QString a = algumArquivo();
            switch (sorteia(6)) {
            case 0: // rewritten
            case 1:
                if (!a.isEmpty()) escreve(a, arquivo());
                break;
            case 2: // added, maybe in a new folder
                escreve(algumaPasta(QString()) +
                            QStringLiteral("/N%1/n%2.json")
                                .arg(sorteia(2) ? QString() : QStringLiteral("x"))
                                .arg(rodada * 10 + k),
                        arquivo());
                break;
            case 3: // removed
                if (!a.isEmpty()) QFile::remove(a);
                break;
            case 4: { // a folder renamed
                const QString p = algumaPasta(QString());
                if (!p.isEmpty()) QDir().rename(p, p + QStringLiteral("r"));
                break;
            }
            default: // a registry period
                if (const QString p = algumaPasta(QString()); !p.isEmpty())
                    escreve(p + u'/' + QFileInfo(p).fileName().toUpper() + QStringLiteral(".CDT1"),
                            QByteArray("{\"PeriodoColeta\":") +
                                QByteArray::number(sorteia(3) * 300) + "}");
            }
        }
        // Caught up: no reading running or due, and none coming after a pause.
        const auto quieta = [&] { return !w->rebuilding() && !w->Timer->isPending(); };
        QTest::qWait(400);
        QTRY_VERIFY_WITH_TIMEOUT(quieta(), 15000);
        QTest::qWait(400);
        QTRY_VERIFY_WITH_TIMEOUT(quieta(), 15000);
        const qb::core::Modelo fresco = qb::core::Reconstroi(root.path(), 45000.0, frio);
        ASSERT_EQ(qb::test::Descreve(*w->modelo()), qb::test::Descreve(fresco));
        gradesMostramAsVistas(*w);
    }
}

// Choosing another folder while one is read stops that reading at once; the
// folder finally chosen is read right after.
TEST_F(MainWindowTest, ChoosingAnotherFolderCancelsTheRunningReading) {
    escreve(planta("A/M1/m.json"), medida(44999, 3));
    escreve(planta("B/M1/m.json"), medida(44999, 0.5));
    escreve(planta("B/M2/m.json"), medida(44999, 0.5));
    auto w = abre();
    std::atomic<bool> solta{false};
    std::atomic<bool> cancelada{false};
    w->driver()->setLeitura(
        [&](const QString& r, double a, const qb::core::OpcoesReconstrucao& op) {
            if (r.endsWith(u'A')) { // a reading that runs until it is told to stop
                while (!op.cancelar->load() && !solta.load())
                    std::this_thread::yield();
                cancelada = op.cancelar->load();
            }
            return qb::core::Reconstroi(r, a, op);
        });
    w->DirectoryEdit->setText(planta("A"));
    QTRY_VERIFY_WITH_TIMEOUT(w->driver()->running(), 5000);
    w->DirectoryEdit->setText(planta("B"));
    ASSERT_TRUE(esperaRebuild(*w)); // the cancelled one
    EXPECT_TRUE(cancelada.load());
    ASSERT_TRUE(esperaRebuild(*w)); // then B
    EXPECT_EQ(w->StatusPaneLidas->text(), QStringLiteral("Lidas = 2"));
    solta = true;
}

// Closing never waits for a reading stuck in the system (a dead share).
TEST_F(MainWindowTest, ClosingDoesNotWaitForAStuckReading) {
    escreve(planta("M1/m.json"), medida(44999, 3));
    auto w = abre();
    std::atomic<bool> solta{false};
    w->driver()->setEsperaAoFechar(std::chrono::milliseconds(50));
    w->driver()->setLeitura([&](const QString&, double, const qb::core::OpcoesReconstrucao&) {
        while (!solta.load()) // deaf to cancelling, as a blocked system call is
            std::this_thread::yield();
        return qb::core::Modelo(QLocale::c());
    });
    w->DirectoryEdit->setText(root.path());
    QTRY_VERIFY_WITH_TIMEOUT(w->driver()->running(), 5000);
    w->close();
    w.reset(); // returns although the reading goes on
    EXPECT_GE(qb::core::DetachedThread::running(), 1);
    solta = true;
    QTRY_COMPARE_WITH_TIMEOUT(qb::core::DetachedThread::running(), 0, 5000);
}

// Closing does not wait for a walk of the folder stuck on a share that stopped
// answering: neither the window's destruction nor the application's teardown
// (which waits for Qt's global thread pool), and the program's end knows that a
// thread is left behind, so it leaves the process without any teardown.
TEST_F(MainWindowTest, ClosingDoesNotWaitForAFrozenShare) {
    escreve(planta("planta/M1/m.json"), medida(44999, 3));
    qb::test::FrozenShare share(planta("planta"), planta("share"));
    if (!share.whyNot().isEmpty()) GTEST_SKIP() << share.whyNot().toStdString();
    auto w = abre();
    auto* vigia = qobject_cast<qb::core::InotifyWatcher*>(w->ChangeNotify());
    ASSERT_NE(vigia, nullptr);
    vigia->setPollingInterval(std::chrono::milliseconds(20));
    w->DirectoryEdit->setText(planta("share"));
    ASSERT_TRUE(esperaRebuild(*w));
    EXPECT_EQ(w->StatusPaneLidas->text(), QStringLiteral("Lidas = 1"));
    QTRY_VERIFY_WITH_TIMEOUT(vigia->isPolling(), 5000); // no change events come from FUSE

    share.freeze(std::chrono::seconds(20));
    QTRY_VERIFY_WITH_TIMEOUT(qb::test::FrozenShare::aThreadWaits(), 5000);
    QElapsedTimer fechando;
    fechando.start();
    w->close();
    w.reset();
    EXPECT_LT(fechando.elapsed(), 3000);
    EXPECT_GE(qb::core::DetachedThread::running(), 1);
    EXPECT_TRUE(QThreadPool::globalInstance()->waitForDone(3000));
    EXPECT_TRUE(qb::test::FrozenShare::aThreadWaits()); // still frozen all along

    share.thaw();
    QTRY_COMPARE_WITH_TIMEOUT(qb::core::DetachedThread::running(), 0, 5000);
}

// Bounds saved on an unplugged monitor or at a larger scale factor, and
// splitters saved at an edge, still give a usable window.
TEST_F(MainWindowTest, SavedBoundsOffEveryScreenAreBroughtBack) {
    {
        QDir().mkpath(QFileInfo(ini).path());
        qb::core::IniFile f(ini);
        ASSERT_TRUE(f.writeInteger(u"Janela", u"Left", 5000));
        ASSERT_TRUE(f.writeInteger(u"Janela", u"Top", -900));
        ASSERT_TRUE(f.writeInteger(u"Janela", u"Width", 3000));
        ASSERT_TRUE(f.writeInteger(u"Janela", u"Height", 2500));
        ASSERT_TRUE(f.writeInteger(u"Split", u"Base", 0));
        ASSERT_TRUE(f.writeInteger(u"Split", u"Chart", 100));
    }
    auto w = abre();
    const QRect tela = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(tela.contains(QRect(w->pos(), w->size())))
        << w->x() << "," << w->y() << " " << w->width() << "x" << w->height();
    w->show();
    QApplication::processEvents();
    for (QSplitter* s : {filho<QSplitter>(w->resumo(), "SplitterBase"),
                         filho<QSplitter>(w->resumo(), "SplitterChart")}) {
        const QList<int> lados = s->sizes();
        ASSERT_EQ(lados.size(), 2);
        EXPECT_GT(lados[0], 0); // no side collapsed for good
        EXPECT_GT(lados[1], 0);
    }
}

// Files that could not be read are counted in their own pane, shown only when
// there are any, and listed with their reasons on a click.
TEST_F(MainWindowTest, UnreadableFilesAreCountedAndListed) {
    escreve(planta("M1/m.json"), medida(44999, 3));
    escreve(planta("M1/quebrado.json"), "{\"Canais\": [");
    auto w = abre();
    w->DirectoryEdit->setText(root.path());
    ASSERT_TRUE(esperaRebuild(*w));
    EXPECT_FALSE(w->StatusPaneIlegiveis->isHidden());
    EXPECT_EQ(w->StatusPaneIlegiveis->text(), QStringLiteral("Ilegíveis = 1"));
    w->StatusPaneIlegiveis->click();
    ASSERT_NE(w->ilegiveis(), nullptr);
    const QTableWidget* g = w->ilegiveis()->grade();
    ASSERT_EQ(g->rowCount(), 1);
    EXPECT_EQ(g->item(0, 0)->text(), QStringLiteral("M1\\quebrado.json"));
    EXPECT_FALSE(g->item(0, 1)->text().isEmpty());

    escreve(planta("M1/quebrado.json"), medida(44999, 0.5));
    ASSERT_TRUE(esperaRebuild(*w));
    EXPECT_TRUE(w->StatusPaneIlegiveis->isHidden());
    EXPECT_EQ(w->ilegiveis()->grade()->rowCount(), 0);
}

// Showing a reading goes phase by phase in the cycle's order, each phase's
// text painted as it starts, and the event loop runs between phases (on a
// large plant the window would not answer for the whole of it otherwise).
TEST_F(MainWindowTest, EachPhaseIsOnScreenInATurnOfItsOwn) {
    escreve(planta("M1/m.json"), medida(44999, 3));
    auto w = abre();
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    int voltas = 0; // turns of the event loop, counted by a zero timer
    QTimer volta;
    QObject::connect(&volta, &QTimer::timeout, [&] { ++voltas; });
    volta.start(0);
    struct Pintura {
        QString texto;
        int volta;
    };
    QList<Pintura> pinturas;
    struct Filtro : QObject {
        std::function<void()> aoPintar;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint) aoPintar();
            return false;
        }
    } filtro;
    filtro.aoPintar = [&] {
        const QString t = w->StatusPaneDir->text();
        if (pinturas.isEmpty() || pinturas.last().texto != t) pinturas.append({t, voltas});
    };
    w->StatusPaneDir->installEventFilter(&filtro);
    w->DirectoryEdit->setText(root.path());
    ASSERT_TRUE(esperaRebuild(*w));
    w->StatusPaneDir->removeEventFilter(&filtro);

    const QStringList fases = {
        QStringLiteral("Criando Lista Atrazo"),         QStringLiteral("Criando Estatística"),
        QStringLiteral("Criando Gráficos Estatística"), QStringLiteral("Criando Lista de Pontos"),
        QStringLiteral("Criando Lista Defeitos"),       QStringLiteral("Atualizado em ")};
    qsizetype k = 0;
    int ultimaVolta = -1;
    for (const Pintura& p : pinturas) {
        if (k == fases.size() || !p.texto.startsWith(fases[k])) continue;
        EXPECT_GT(p.volta, ultimaVolta) << p.texto.toStdString();
        ultimaVolta = p.volta;
        ++k;
    }
    QStringList vistos;
    for (const Pintura& p : pinturas)
        vistos.append(p.texto);
    EXPECT_EQ(k, fases.size()) << vistos.join(u'|').toStdString();
}

TEST_F(MainWindowTest, WhilePausedTheStatusShowsChangesWaiting) {
    escreve(planta("M1/m.json"), medida(44999, 3));
    auto w = abre();
    w->DirectoryEdit->setText(root.path());
    ASSERT_TRUE(esperaRebuild(*w));
    w->BtnPausar->click();
    EXPECT_TRUE(w->StatusPanePausa->isHidden());
    escreve(planta("M2/m.json"), medida(44999, 3));
    QTRY_VERIFY_WITH_TIMEOUT(!w->StatusPanePausa->isHidden(), 5000);
    EXPECT_FALSE(w->Timer->isPending());
    w->BtnPausar->click();
    EXPECT_TRUE(w->StatusPanePausa->isHidden());
    ASSERT_TRUE(esperaRebuild(*w));
    EXPECT_EQ(w->StatusPaneLidas->text(), QStringLiteral("Lidas = 2"));
}

} // namespace
