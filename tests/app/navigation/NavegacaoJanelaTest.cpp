// Clicks in the main window's grids and trees load the registry window; the
// "Cadastro" button shows and hides it; the detail tree's expand buttons.
#include "app/navigation/PlantaNavegacao.h"

#include "app/Filho.h"

#include "views/AtrasoView.h"
#include "views/CaixaFiltro.h"
#include "views/DefeitosView.h"
#include "views/DetalhesView.h"
#include "views/MaquinasView.h"
#include "views/PeriodoView.h"
#include "views/PontosView.h"

#include <QDateEdit>
#include <QTabBar>
#include <QToolButton>

namespace qb::app::teste {
namespace {

// Day count to date, with day 0 on 30/12/1899.
QDate dia(int n) {
    return QDate(1899, 12, 30).addDays(n);
}

class NavegacaoJanelaTest : public JanelaComPlanta {
protected:
    // One machine per state, nested and root-level machines, one overdue, an
    // old-style registry file and a point whose name climbs out of the root.
    // Period 44995..45000: before BOMBA 02, SEM; within MOTOR, OK1, VELHA,
    // FORA; after OK2, OK3 and the root-level machine.
    void abrePlanta() {
        // rel uses backslashes. The folder gets forward slashes, and the registry file is named
        // after the last section: "AREA1\BOMBA 02" gives "AREA1/BOMBA 02/BOMBA 02.CDT1". Only
        // BOMBA 02 gets 5 as cadastroCom's second argument; the others get 0. With cadastro false,
        // no registry is written.
        const auto maquina = [this](const QString& rel, const QByteArray& m, bool cadastro = true) {
            const QString pasta = QString(rel).replace(u'\\', u'/');
            escreve(arquivo(pasta + QStringLiteral("/m.json")), m);
            if (cadastro)
                escreve(
                    arquivo(pasta + u'/' + rel.section(u'\\', -1) + QStringLiteral(".CDT1")),
                    cadastroCom(QStringLiteral("reg ") + rel, rel == u"AREA1\\BOMBA 02" ? 5 : 0));
        };
        // The root-level machine's measurement sits in the root itself, outside any machine
        // folder.
        escreve(arquivo(QStringLiteral("raiz.json")), medida(45020, 0.5));
        escreve(arquivo(QStringLiteral("PLANTA.CDT1")), cadastroCom(QStringLiteral("reg ")));
        maquina(QStringLiteral("AREA1\\BOMBA 02"), medida(44990, 3));
        maquina(QStringLiteral("AREA1\\MOTOR"), medida(44998, 1.5));
        maquina(QStringLiteral("SEM"), medida(44992, 5, 0, 0));
        maquina(QStringLiteral("OK1"), medida(44999, 0.5));
        maquina(QStringLiteral("OK2"), medida(45010, 0.5));
        maquina(QStringLiteral("OK3"), medida(45012, 0.5));
        // VELHA gets no registry of its own, only the old-style Cadastro.CDT1 written next.
        maquina(QStringLiteral("VELHA"), medida(44999, 0.5), false);
        escreve(arquivo(QStringLiteral("VELHA/Cadastro.CDT1")),
                cadastroCom(QStringLiteral("reg VELHA")));
        // FORA's point is named "..\..", so its path climbs above the root.
        maquina(QStringLiteral("FORA"), medida(44999, 0.5, 1, 2, QStringLiteral("..\\..")));
        // This registry is written in base.path(), the folder above the root. The relocation test
        // checks that it stays untouched.
        escreve(base.path() + QStringLiteral("/Cadastro.CDT1"),
                cadastroCom(QStringLiteral("fora")));
        abre([](MainWindow& j) {
            filho<QDateEdit>(j.periodo(), "DateTimeMaqPerIni")->setDate(dia(44995));
            filho<QDateEdit>(j.periodo(), "DateTimeMaqPerFim")->setDate(dia(45000));
        });
    }
};

TEST_F(NavegacaoJanelaTest, EveryGridOpensTheMachineOfTheClickedRow) {
    ASSERT_NO_FATAL_FAILURE(abrePlanta());
    MaquinasView* m = w->maquinas();
    PeriodoView* p = w->periodo();
    Grade* ok = filho<Grade>(m, "GridMaquOk");
    Grade* alerta = filho<Grade>(m, "GridMaquAlarme1");
    Grade* antes = filho<Grade>(p, "GridAntesData");
    Grade* atraso = filho<Grade>(w->atraso(), "GridAtraso");
    struct Caso {
        const char* onde;
        Grade* grade;
        QWidget* aba;
        int colunaMaquina, colunaClicada;
        QString maquina; // with cabecalho: the header text expected in the path
        bool cabecalho = false;
    };
    // Consecutive cases open different files, so each shows its own effect.
    const QList<Caso> casos = {
        {"GridMaquOk", ok, m, 0, 0, "OK1"},
        {"GridMaquAlarme1 header", alerta, m, 0, 0, "Máquinas em Alarme 1", true},
        {"GridMaquOk root-level machine", ok, m, 0, 0, ""},
        {"GridMaquAlarme1", alerta, m, 0, 0, "AREA1\\MOTOR"},
        {"GridMaquAlarme2", filho<Grade>(m, "GridMaquAlarme2"), m, 0, 0, "AREA1\\BOMBA 02"},
        {"GridMaquSemAlarme", filho<Grade>(m, "GridMaquSemAlarme"), m, 0, 0, "SEM"},
        {"GridAtraso days column", atraso, w->atraso(), 1, 0, "AREA1\\BOMBA 02"},
        {"GridAntesData days column", antes, p, 2, 1, "SEM"},
        {"GridAntesData header", antes, p, 2, 0, "Nome Máquina", true},
        {"GridAposData date column", filho<Grade>(p, "GridAposData"), p, 1, 0, "OK3"},
        {"GridDentroData", filho<Grade>(p, "GridDentroData"), p, 1, 1, "AREA1\\MOTOR"},
        {"GridAtraso header", atraso, w->atraso(), 1, 1, "Máquinas", true},
    };
    for (const Caso& c : casos) {
        mostraAba(c.aba);
        // Header cases click grid row 0. Other cases look up the row whose colunaMaquina text is
        // the machine name. colunaClicada may differ, which shows that any cell of the row opens
        // that machine.
        const int linha = c.cabecalho ? 0 : linhaDe(c.grade, c.colunaMaquina, c.maquina);
        ASSERT_GE(linha, 0) << c.onde;
        clicaCelula(c.grade, linha, c.colunaClicada);
        if (c.cabecalho) {
            // A header click still sets NomeCadastro from the header text, but the registry window
            // is expected to be cleared instead of loading a machine.
            EXPECT_EQ(w->NomeCadastro, cadastroDe(c.maquina)) << c.onde;
            esperaLimpa(c.onde);
        } else {
            esperaMaquina(c.maquina, c.onde);
        }
    }
    // None of the clicks shows the registry window; they only load it.
    EXPECT_FALSE(w->cadastro()->isVisible()); // loaded, not shown
}

TEST_F(NavegacaoJanelaTest, ArrowKeysNavigateOnlyInThePeriodGrids) {
    ASSERT_NO_FATAL_FAILURE(abrePlanta());
    PeriodoView* p = w->periodo();
    const struct {
        Grade* grade;
        QWidget* aba;
        int coluna;
        bool navega;
    } casos[] = {{filho<Grade>(p, "GridAntesData"), p, 2, true},
                 {filho<Grade>(p, "GridAposData"), p, 1, true},
                 {filho<Grade>(p, "GridDentroData"), p, 1, true},
                 {filho<Grade>(w->maquinas(), "GridMaquOk"), w->maquinas(), 0, false}};
    for (const auto& c : casos) {
        mostraAba(c.aba);
        const std::string onde = c.grade->objectName().toStdString();
        // Grid rows count the header as row 0, so three grid rows mean a header plus at least two
        // machines.
        ASSERT_GE(c.grade->linhasGrade(), 3) << onde;
        // Tabbing into the grid gives it a current cell; that is no move.
        const QString antes = w->NomeCadastro;
        // A tab-focus event alone must leave NomeCadastro as it was.
        QFocusEvent foco(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(c.grade, &foco);
        EXPECT_EQ(w->NomeCadastro, antes) << onde;
        // Grid row 1 is model row 0, the first machine.
        clicaCelula(c.grade, 1, 0);
        const QString primeira = w->NomeCadastro;
        EXPECT_EQ(primeira, cadastroDe(c.grade->texto(1, c.coluna))) << onde;
        // In the period grids, Down moves from model row 0 to model row 1, which is grid row 2.
        // Both NomeCadastro and the registry window title follow it.
        QTest::keyClick(c.grade, Qt::Key_Down);
        if (c.navega) {
            EXPECT_EQ(c.grade->currentIndex().row(), 1) << onde;
            EXPECT_EQ(w->NomeCadastro, cadastroDe(c.grade->texto(2, c.coluna))) << onde;
            EXPECT_EQ(w->cadastro()->windowTitle(), c.grade->texto(2, c.coluna)) << onde;
            QTest::keyClick(c.grade, Qt::Key_Up);
        }
        // For the period grids, Up has restored the first machine. For GridMaquOk, Down never
        // changed it.
        EXPECT_EQ(w->NomeCadastro, primeira) << onde;
    }
}

// Ctrl+F reaches the shown tab's filter box, typing narrows its grids and marks
// the tab, a sorted and filtered grid opens the machine of the row clicked, and
// Esc brings everything back.
TEST_F(NavegacaoJanelaTest, FilteredAndSortedGridsOpenTheClickedMachine) {
    ASSERT_NO_FATAL_FAILURE(abrePlanta());
    PeriodoView* p = w->periodo();
    mostraAba(p);
    w->activateWindow();
    // Waits until the window is active before Ctrl+F is pressed.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    const int aba = w->PageControl->indexOf(p);
    const QString titulo = w->PageControl->tabText(aba);
    CaixaFiltro* caixa = filho<CaixaFiltro>(p, "EditFiltroPeriodo");
    Grade* g = filho<Grade>(p, "GridAposData");

    // Ctrl+F, sent to the grid, must move focus to the tab's filter box.
    QTest::keyClick(g, Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(caixa->hasFocus());
    QSignalSpy filtrou(caixa, &CaixaFiltro::filtroMudou);
    QTest::keyClicks(caixa, QStringLiteral("ok"));
    EXPECT_EQ(filtrou.size(), 0); // typing waits for a pause
    // filtroMudou fires once, within two seconds of the last key.
    ASSERT_TRUE(filtrou.wait(2000));
    EXPECT_EQ(filtrou.size(), 1);
    // Only the filtered tab gets the " (filtrado)" suffix; tab 0 keeps its plain title.
    EXPECT_EQ(w->PageControl->tabText(aba), titulo + QStringLiteral(" (filtrado)"));
    EXPECT_EQ(w->PageControl->tabText(0), QStringLiteral("Resumo"));

    // After: OK2, OK3 (the root-level machine is filtered out); names descending.
    ASSERT_EQ(g->model()->rowCount(), 2);
    // Two clicks 10 px into the header of column 1 sort it ascending, then descending, so OK3
    // comes before OK2.
    for (int i = 0; i < 2; ++i) {
        const QHeaderView* h = g->horizontalHeader();
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                          QPoint(h->sectionViewportPosition(1) + 10, h->height() / 2));
    }
    EXPECT_EQ(g->model()->index(0, 1).data().toString(), QStringLiteral("OK3"));
    // The header clicks set NomeCadastro from the header text, as the header cases in the grid
    // test do.
    EXPECT_EQ(w->NomeCadastro, cadastroDe(QStringLiteral("Nome Máquina"))); // header: no machine
    const QRect r = g->visualRect(g->model()->index(0, 0));
    // Model row 0 of the sorted, filtered grid must open OK3, not the machine at that row in
    // unsorted order.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
    esperaMaquina(QStringLiteral("OK3"), "first row of the sorted, filtered grid");
    QTest::keyClick(g, Qt::Key_Down); // moving the selection opens the row moved to
    esperaMaquina(QStringLiteral("OK2"), "second row");

    // Esc in the box clears it at once: every row back, the title plain.
    caixa->setFocus();
    // Esc empties the box without waiting for the pause. The root-level machine returns, giving 3
    // rows.
    QTest::keyClick(caixa, Qt::Key_Escape);
    EXPECT_TRUE(caixa->text().isEmpty());
    EXPECT_EQ(w->PageControl->tabText(aba), titulo);
    EXPECT_EQ(g->model()->rowCount(), 3);
    // OK2 stays loaded, so clearing the filter loads nothing new.
    esperaMaquina(QStringLiteral("OK2"), "clearing opens nothing");
}

// Each tree node sets NomeCadastro from a folder and NomeMaquina from its own text. Only machine
// folders load a registry; the others clear it.
TEST_F(NavegacaoJanelaTest, TreeNodesOpenTheirFolderPath) {
    ASSERT_NO_FATAL_FAILURE(abrePlanta());
    DetalhesView* d = w->detalhes();
    PontosView* p = w->pontos();
    DefeitosView* f = w->defeitos();
    ArvoreView* detalhe = filho<ArvoreView>(d, "TreeListDetalhe");
    ArvoreView* defeitos = filho<ArvoreView>(f, "TreeListDefeitos");
    const QString bomba = QStringLiteral("AREA1\\BOMBA 02");
    struct Caso {
        ArvoreView* arvore;
        QWidget* aba;
        QStringList caminho;
        QString pasta;       // the folder the path names, below the root
        bool maquina = true; // a machine folder: its registry shows
    };
    // In the detail tree the folder is the node's full path (1H gives "AREA1\BOMBA 02\1H"). In the
    // defect tree a grouping node maps to its own name ("RMS", "Crítico"), while a machine node
    // maps to the machine's folder, whatever the grouping above it.
    const QList<Caso> casos = {
        {detalhe, d, {"AREA1", "BOMBA 02"}, bomba},
        {detalhe, d, {"AREA1"}, "AREA1", false},
        {filho<ArvoreView>(p, "TreePontoAla2"), p, {"AREA1", "BOMBA 02"}, bomba},
        {detalhe, d, {"AREA1", "BOMBA 02", "1H"}, "AREA1\\BOMBA 02\\1H", false},
        {filho<ArvoreView>(p, "TreePontoAla1"), p, {"AREA1", "MOTOR"}, "AREA1\\MOTOR"},
        {defeitos, f, {"RMS", "Crítico"}, "Crítico", false},
        {filho<ArvoreView>(p, "TreePontoSemAla"), p, {"SEM"}, "SEM"},
        {defeitos, f, {"RMS"}, "RMS", false},
        {defeitos, f, {"RMS", "Crítico", "AREA1", "BOMBA 02"}, bomba},
    };
    for (const Caso& c : casos) {
        mostraAba(c.aba);
        const std::string onde = c.caminho.join(u'/').toStdString();
        clicaNo(c.arvore, c.caminho);
        EXPECT_EQ(w->NomeCadastro, cadastroDe(c.pasta)) << onde;
        EXPECT_EQ(w->NomeMaquina, c.caminho.last()) << onde;
        if (c.maquina) {
            esperaMaquina(c.pasta, onde.c_str());
        } else {
            esperaLimpa(onde.c_str());
        }
    }
}

TEST_F(NavegacaoJanelaTest, ClickOnEmptyTreeAreaUsesTheFocusedNode) {
    ASSERT_NO_FATAL_FAILURE(abrePlanta());
    DetalhesView* d = w->detalhes();
    PontosView* p = w->pontos();
    DefeitosView* f = w->defeitos();
    const struct {
        ArvoreView* arvore;
        QWidget* aba;
        QStringList caminho;
        QString maquina;
    } casos[] = {
        {filho<ArvoreView>(d, "TreeListDetalhe"), d, {"AREA1", "BOMBA 02"}, "AREA1\\BOMBA 02"},
        {filho<ArvoreView>(p, "TreePontoAla2"), p, {"AREA1", "BOMBA 02"}, "AREA1\\BOMBA 02"},
        {filho<ArvoreView>(p, "TreePontoAla1"), p, {"AREA1", "MOTOR"}, "AREA1\\MOTOR"},
        {filho<ArvoreView>(p, "TreePontoSemAla"), p, {"SEM"}, "SEM"},
        {filho<ArvoreView>(f, "TreeListDefeitos"),
         f,
         {"RMS", "Alerta", "AREA1", "MOTOR"},
         "AREA1\\MOTOR"},
    };
    // No node focused yet: nothing happens.
    for (const auto& c : casos) {
        mostraAba(c.aba);
        // With no current node, a click on empty tree space must leave NomeCadastro empty.
        c.arvore->setCurrentIndex({});
        clicaVazio(c.arvore);
        EXPECT_TRUE(w->NomeCadastro.isEmpty()) << c.arvore->objectName().toStdString();
    }
    Grade* outra = filho<Grade>(w->maquinas(), "GridMaquOk");
    for (const auto& c : casos) {
        const std::string onde = c.arvore->objectName().toStdString();
        mostraAba(c.aba);
        clicaNo(c.arvore, c.caminho);
        mostraAba(w->maquinas());
        // Loads OK1 from another tab so that the empty-area click next has something to replace.
        clicaCelula(outra, linhaDe(outra, 0, QStringLiteral("OK1")), 0);
        ASSERT_EQ(w->NomeCadastro, cadastroDe(QStringLiteral("OK1"))) << onde;
        mostraAba(c.aba);
        clicaVazio(c.arvore);
        // The empty-area click reopens the tree's focused node, not OK1.
        esperaMaquina(c.maquina, onde.c_str());
    }
}

TEST_F(NavegacaoJanelaTest, OldStyleRegistryIsMovedOnFirstOpenAndOnlyInsideTheRoot) {
    ASSERT_NO_FATAL_FAILURE(abrePlanta());
    QTest::mouseClick(w->BtnPausar, Qt::LeftButton); // the views stay as they are
    const QString antigo = arquivo(QStringLiteral("VELHA/Cadastro.CDT1"));
    const QString proprio = arquivo(QStringLiteral("VELHA/VELHA.CDT1"));
    const QString foraDaRaiz = base.path() + QStringLiteral("/Cadastro.CDT1");
    // Reading the plant moves nothing.
    EXPECT_TRUE(QFile::exists(antigo));
    EXPECT_FALSE(QFile::exists(proprio));

    Grade* ok = filho<Grade>(w->maquinas(), "GridMaquOk");
    mostraAba(w->maquinas());
    clicaCelula(ok, linhaDe(ok, 0, QStringLiteral("VELHA")), 0);
    // The first open renames VELHA/Cadastro.CDT1 to VELHA/VELHA.CDT1, keeping its contents.
    esperaMaquina(QStringLiteral("VELHA"), "first open");
    EXPECT_FALSE(QFile::exists(antigo));
    EXPECT_EQ(leArquivo(proprio), cadastroCom(QStringLiteral("reg VELHA")));

    // A new old-style file beside the machine's own is left alone.
    escreve(antigo, cadastroCom(QStringLiteral("novo")));
    clicaCelula(ok, linhaDe(ok, 0, QStringLiteral("OK1")), 0);
    clicaCelula(ok, linhaDe(ok, 0, QStringLiteral("VELHA")), 0);
    esperaMaquina(QStringLiteral("VELHA"), "second open");
    // Once VELHA.CDT1 exists, a newer Cadastro.CDT1 beside it is neither moved nor merged.
    EXPECT_EQ(leArquivo(antigo), cadastroCom(QStringLiteral("novo")));

    // The point "..\.." of FORA names the folder above the root.
    mostraAba(w->detalhes());
    clicaNo(filho<ArvoreView>(w->detalhes(), "TreeListDetalhe"), {"FORA", "..", ".."});
    // The last section ".." plus ".CDT1" gives "...CDT1". The path climbs out of the root, so
    // nothing loads.
    EXPECT_EQ(w->NomeCadastro, raiz + QStringLiteral("\\FORA\\..\\..\\...CDT1"));
    esperaLimpa("outside the root");
    EXPECT_TRUE(QFile::exists(foraDaRaiz));
    // The file above the root is neither moved nor joined by another file.
    EXPECT_EQ(QDir(base.path()).entryList(QDir::Files), QStringList{"Cadastro.CDT1"});
}

TEST_F(NavegacaoJanelaTest, CadastroButtonShowsAndHidesTheRegistryWindow) {
    ASSERT_NO_FATAL_FAILURE(abrePlanta());
    FrmCadMaquina* c = w->cadastro();
    QToolButton* btn = w->BtnCadastro;
    QTest::mouseClick(w->BtnPausar, Qt::LeftButton); // stays paused throughout
    ASSERT_FALSE(btn->isChecked());
    ASSERT_FALSE(c->isVisible());

    // Released: a click loads the machine without showing anything.
    Grade* g = filho<Grade>(w->maquinas(), "GridMaquAlarme2");
    mostraAba(w->maquinas());
    clicaCelula(g, 1, 0);
    EXPECT_FALSE(c->isVisible());
    // Checking the button shows the window with the machine clicked while the button was released.
    QTest::mouseClick(btn, Qt::LeftButton);
    EXPECT_TRUE(btn->isChecked());
    EXPECT_TRUE(c->isVisible());
    esperaMaquina(QStringLiteral("AREA1\\BOMBA 02"), "shown after the click");

    // A minimised window comes back in its normal state at once.
    c->showMinimized();
    QTest::mouseClick(btn, Qt::LeftButton);
    EXPECT_TRUE(btn->isChecked());
    EXPECT_TRUE(c->isVisible());
    EXPECT_FALSE(c->isMinimized());

    // The close box hides the window and releases the button without a click.
    QSignalSpy cliques(btn, &QToolButton::clicked);
    // Closing the window hides it and unchecks the button without emitting clicked, so no click
    // handler runs.
    c->close(); // as the close box does
    EXPECT_FALSE(c->isVisible());
    EXPECT_FALSE(btn->isChecked());
    EXPECT_EQ(cliques.count(), 0);
    QTest::mouseClick(btn, Qt::LeftButton);
    EXPECT_TRUE(c->isVisible());
    esperaMaquina(QStringLiteral("AREA1\\BOMBA 02"), "shown again");

    // None of these clicks touched the pause button's state or text.
    EXPECT_TRUE(w->BtnPausar->isChecked());
    EXPECT_EQ(w->BtnPausar->text(), QStringLiteral("Pausado"));
}

TEST_F(NavegacaoJanelaTest, CadastroBringsTheRegistryWindowForwardAndHidesItOnlyInFront) {
    ASSERT_NO_FATAL_FAILURE(abrePlanta());
    FrmCadMaquina* c = w->cadastro();
    QToolButton* btn = w->BtnCadastro;
    // Presses through the main window's native window, as the mouse gives them.
    const auto clica = [this](QWidget* alvo) {
        QTest::mouseClick(w->windowHandle(), Qt::LeftButton, {},
                          alvo->mapTo(w.get(), alvo->rect().center()));
    };
    const auto ativa = [](QWidget* janela) {
        janela->activateWindow();
        return QTest::qWaitForWindowActive(janela);
    };
    clica(btn);
    ASSERT_TRUE(c->isVisible());
    ASSERT_TRUE(QTest::qWaitForWindowActive(c));

    // In front: the click hides it.
    clica(btn);
    EXPECT_FALSE(c->isVisible());
    EXPECT_FALSE(btn->isChecked());

    // Behind the main window, which the user worked in since: the click
    // brings it forward, and only the next one hides it.
    clica(btn);
    ASSERT_TRUE(ativa(c));
    clica(w->PageControl->tabBar());
    ASSERT_TRUE(ativa(w.get()));
    // This click raises and activates the window instead of hiding it, and the button stays
    // checked.
    clica(btn);
    EXPECT_TRUE(c->isVisible());
    EXPECT_TRUE(btn->isChecked());
    EXPECT_TRUE(QTest::qWaitForWindowActive(c));
    clica(btn);
    EXPECT_FALSE(c->isVisible());
    EXPECT_FALSE(btn->isChecked());
}

TEST_F(NavegacaoJanelaTest, ExpandAndCollapseTheFocusedNodeWithItsDescendants) {
    ASSERT_NO_FATAL_FAILURE(abrePlanta());
    DetalhesView* d = w->detalhes();
    ArvoreView* t = filho<ArvoreView>(d, "TreeListDetalhe");
    QToolButton* expande = filho<QToolButton>(d, "BtnEXpand");
    QToolButton* contrai = filho<QToolButton>(d, "BtnContrac");
    mostraAba(d);
    // Every node at or below i that has children.
    const std::function<QModelIndexList(const QModelIndex&)> comFilhos = [&](const QModelIndex& i) {
        QModelIndexList l;
        if (t->model()->rowCount(i) > 0) l << i;
        for (int r = 0; r < t->model()->rowCount(i); ++r)
            l << comFilhos(t->model()->index(r, 0, i));
        return l;
    };
    const auto expandidos = [&](const QModelIndexList& l) {
        int n = 0;
        for (const QModelIndex& i : l)
            n += t->isExpanded(i);
        return n;
    };
    QModelIndexList todos;
    for (int r = 0; r < t->model()->rowCount(); ++r)
        todos << comFilhos(t->model()->index(r, 0));
    const QModelIndex area = no(t, {"AREA1"});
    const QModelIndex bomba = no(t, {"AREA1", "BOMBA 02"});
    const QModelIndexList sobArea = comFilhos(area);
    const QModelIndexList sobBomba = comFilhos(bomba);
    // BOMBA 02, 1H and Velocidade are the three nodes with children under BOMBA 02.
    ASSERT_EQ(sobBomba.size(), 3); // BOMBA 02, 1H, Velocidade
    // AREA1 itself plus two machines, BOMBA 02 and MOTOR, with three expandable nodes each: 7.
    ASSERT_EQ(sobArea.size(), 1 + 2 * 3);

    t->setCurrentIndex({});
    QTest::mouseClick(expande, Qt::LeftButton);
    // With no current node, the expand button does nothing.
    EXPECT_EQ(expandidos(todos), 0) << "no focused node";

    t->setCurrentIndex(area);
    QTest::mouseClick(expande, Qt::LeftButton);
    EXPECT_EQ(expandidos(sobArea), sobArea.size());
    // Expanding AREA1 opens all 7 of its expandable nodes and nothing outside AREA1.
    EXPECT_EQ(expandidos(todos), sobArea.size()) << "only below the focused node";

    t->setCurrentIndex(bomba);
    QTest::mouseClick(contrai, Qt::LeftButton);
    EXPECT_EQ(expandidos(sobBomba), 0);
    // Collapsing BOMBA 02 closes its 3 nodes, leaving 4 open: AREA1 and MOTOR's 3.
    EXPECT_EQ(expandidos(todos), sobArea.size() - sobBomba.size());

    t->setCurrentIndex({});
    QTest::mouseClick(contrai, Qt::LeftButton);
    // With no current node, the collapse button changes nothing.
    EXPECT_EQ(expandidos(todos), sobArea.size() - sobBomba.size()) << "no focused node";

    t->setCurrentIndex(area);
    QTest::mouseClick(contrai, Qt::LeftButton);
    // Collapsing AREA1 closes all of its descendants too, MOTOR's nodes included.
    EXPECT_EQ(expandidos(todos), 0);
}

// Overdue days 12, 40 and 12 for B, A and C: most overdue first, equal days in
// descending name order.
TEST_F(JanelaComPlanta, OverdueGridOrder) {
    const struct {
        const char* nome;
        double data;
    } maquinas[] = {{"B", kAgora - 12}, {"A", kAgora - 40}, {"C", kAgora - 12}};
    for (const auto& m : maquinas) {
        const QString n = QString::fromLatin1(m.nome);
        escreve(arquivo(n + QStringLiteral("/m.json")), medida(m.data, 0.5));
        escreve(arquivo(n + u'/' + n + QStringLiteral(".CDT1")), cadastroCom(n, 1));
    }
    ASSERT_NO_FATAL_FAILURE(abre());
    const Grade* g = filho<Grade>(w->atraso(), "GridAtraso");
    QStringList linhas;
    // Starts at 1 to skip the header row, reading days and name from each row.
    for (int r = 1; r < g->linhasGrade(); ++r)
        linhas << g->texto(r, 0) + u' ' + g->texto(r, 1);
    // A, 40 days overdue, comes first. B and C tie at 12 days and appear as C, then B, in
    // descending name order.
    EXPECT_EQ(linhas, QStringList({"40 A", "12 C", "12 B"}));
}

} // namespace
} // namespace qb::app::teste
