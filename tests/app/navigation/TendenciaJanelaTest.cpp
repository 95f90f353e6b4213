// The main window's "Tendência" tab: where it sits, which node the trees ask
// a trend for, the forecast grid's clicks, the horizon kept in the settings.
#include "app/navigation/PlantaNavegacao.h"

#include "app/Filho.h"

#include "charts/TrendChart.h"
#include "settings/IniFile.h"
#include "views/DefeitosView.h"
#include "views/DetalhesView.h"
#include "views/PontosView.h"
#include "views/TendenciaView.h"

#include <QAction>
#include <QMenu>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

namespace qb::app::teste {
namespace {

class TendenciaJanelaTest : public JanelaComPlanta {
protected:
    void abrePlanta() {
        escreve(arquivo(QStringLiteral("AREA1/BOMBA 02/m.json")), medida(44990, 3)); // critical
        escreve(arquivo(QStringLiteral("AREA1/BOMBA 02/BOMBA 02.CDT1")),
                cadastroCom(QStringLiteral("reg AREA1\\BOMBA 02")));
        escreve(arquivo(QStringLiteral("AREA1/MOTOR/m.json")), medida(44998, 1.5)); // alert
        abre();
    }
    QString iniPath() const {
        return config.path() + QStringLiteral("/Drevanto/Quelbrim/Quelbrim.ini");
    }
};

TEST_F(TendenciaJanelaTest, TheTabFollowsMaquinasPorPeriodo) {
    ASSERT_NO_FATAL_FAILURE(abrePlanta());
    const int i = w->PageControl->indexOf(w->tendencia());
    EXPECT_EQ(w->PageControl->tabText(i), QStringLiteral("Tendência"));
    EXPECT_EQ(w->PageControl->tabText(i - 1), QStringLiteral("Máquinas por Período"));
}

// Right-clicks the node at caminho through the window, as the mouse does, and
// returns the texts of the menu that opens (empty: none opened); the item
// named escolhe is chosen with the keyboard, any other menu is closed.
QStringList menuDoNo(ArvoreView* t, const QModelIndex& i, const QString& escolhe) {
    t->scrollTo(i);
    QApplication::processEvents();
    const QPoint p = t->viewport()->mapTo(t->window(), t->visualRect(i).center());
    QStringList itens;
    QObject vigia; // stops the polling below when the menu never came
    int tentativas = 0;
    std::function<void()> procura = [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) {
            if (++tentativas < 500) QTimer::singleShot(10, &vigia, procura);
            return;
        }
        QAction* escolhida = nullptr;
        for (QAction* a : menu->actions()) {
            if (a->isSeparator()) continue;
            itens.append(a->text());
            if (a->text() == escolhe && a->isEnabled()) escolhida = a;
        }
        if (!escolhida) {
            menu->close();
            return;
        }
        menu->setActiveAction(escolhida);
        QTest::keyClick(menu, Qt::Key_Return);
    };
    QTimer::singleShot(0, &vigia, procura);
    QTest::mouseClick(t->window()->windowHandle(), Qt::RightButton, {}, p);
    // Without a menu nothing comes: the caller sees no items.
    (void)QTest::qWaitFor([&] { return !itens.isEmpty(); }, 3000);
    EXPECT_TRUE(QTest::qWaitFor([] { return !QApplication::activePopupWidget(); }, 5000));
    return itens;
}

TEST_F(TendenciaJanelaTest, TheTreesTellTheNodeSelectedAndTheirMenuShowsVerTendencia) {
    escreve(arquivo(QStringLiteral("SEM/m.json")), medida(44998, 0.5, 0, 0)); // no limits
    ASSERT_NO_FATAL_FAILURE(abrePlanta());
    DetalhesView* d = w->detalhes();
    PontosView* p = w->pontos();
    DefeitosView* f = w->defeitos();
    ArvoreView* detalhe = filho<ArvoreView>(d, "TreeListDetalhe");
    ArvoreView* defeitos = filho<ArvoreView>(f, "TreeListDefeitos");
    struct Caso {
        ArvoreView* arvore;
        QWidget* aba;
        QStringList no;
    };
    const QList<Caso> casos = {
        {detalhe, d, {"AREA1", "BOMBA 02", "1H", "Velocidade", "RMS"}},
        {detalhe, d, {"AREA1", "BOMBA 02", "1H"}},
        {filho<ArvoreView>(p, "TreePontoAla2"), p, {"AREA1", "BOMBA 02", "1H"}},
        {filho<ArvoreView>(p, "TreePontoAla1"), p, {"AREA1", "MOTOR"}},
        {filho<ArvoreView>(p, "TreePontoSemAla"), p, {"SEM"}},
        {defeitos, f, {"RMS", "Crítico", "AREA1", "BOMBA 02"}},
    };
    const QString ver = QStringLiteral("Ver Tendência");
    for (const Caso& c : casos) {
        const QString caminho = c.no.join(u'\\');
        const std::string onde = caminho.toStdString();
        mostraAba(c.aba);
        c.arvore->expandAll();
        clicaNo(c.arvore, c.no);
        // The defect tree's node names its machine and point below the defect and level.
        const QString pedido = c.arvore == defeitos ? c.no.mid(2).join(u'\\') : caminho;
        EXPECT_EQ(w->caminhoTendencia(), pedido) << onde;
        EXPECT_EQ(c.arvore->caminhoDoFocado(), caminho) << onde;

        // A right click on the node (none focused before) opens the menu with
        // both items; "Ver Tendência" asks for that node and shows the tab.
        w->pedeTendencia({});
        c.arvore->setCurrentIndex({});
        mostraAba(c.aba);
        const QStringList itens = menuDoNo(c.arvore, no(c.arvore, c.no), ver);
        EXPECT_EQ(itens, (QStringList{ver, QStringLiteral("Exportar CSV…")})) << onde;
        EXPECT_EQ(c.arvore->caminhoDoFocado(), caminho) << onde;
        EXPECT_EQ(w->caminhoTendencia(), pedido) << onde;
        EXPECT_EQ(w->PageControl->currentWidget(), w->tendencia()) << onde;
    }
}

TEST_F(TendenciaJanelaTest, AForecastRowAsksForItsBandAndItsMachineOpensTheRegistry) {
    ASSERT_NO_FATAL_FAILURE(abrePlanta());
    TendenciaView* t = w->tendencia();
    t->mostraPrevisao({core::ItemPrevisao{
        QStringLiteral("AREA1\\BOMBA 02"), QStringLiteral("1H"), QStringLiteral("Velocidade"),
        QStringLiteral("RMS"), 5, 44995, core::PontoSerie{44990, 1.5, 1, 2, core::Alerta}}});
    mostraAba(t);
    clicaCelula(filho<Grade>(t, "GridPrevisao"), 1, 2);
    esperaMaquina(QStringLiteral("AREA1\\BOMBA 02"), "machine cell");
    EXPECT_EQ(w->caminhoTendencia(), QStringLiteral("AREA1\\BOMBA 02\\1H\\Velocidade\\RMS"));
}

TEST_F(TendenciaJanelaTest, TheHorizonIsKeptInTheSettingsFile) {
    {
        MainWindow j;
        EXPECT_EQ(j.tendencia()->horizonte(), core::kHorizontePadrao);
        filho<QSpinBox>(j.tendencia(), "SpinHorizonte")->setValue(30);
        j.close();
    }
    core::IniFile ini(iniPath());
    EXPECT_EQ(ini.readInteger(u"Tendencia", u"Horizonte", -1), 30);
    {
        MainWindow j;
        EXPECT_EQ(j.tendencia()->horizonte(), 30);
    }
    ASSERT_TRUE(ini.writeString(u"Tendencia", u"Horizonte", QStringLiteral("muito")));
    MainWindow j;
    EXPECT_EQ(j.tendencia()->horizonte(), core::kHorizontePadrao);
}

TEST_F(TendenciaJanelaTest, TheNodeSelectedShowsItsSeriesAndTheReadingsForecastFillsTheGrid) {
    // Three rising readings of one band: a forecast within the horizon.
    escreve(arquivo(QStringLiteral("AREA1/BOMBA 02/a.json")), medida(44960, 1.1, 1, 2));
    escreve(arquivo(QStringLiteral("AREA1/BOMBA 02/b.json")), medida(44970, 1.2, 1, 2));
    escreve(arquivo(QStringLiteral("AREA1/BOMBA 02/c.json")), medida(44980, 1.3, 1, 2));
    abre();
    TendenciaView* t = w->tendencia();
    const Grade* previsao = filho<Grade>(t, "GridPrevisao");
    const TrendChart* grafico = filho<TrendChart>(t, "ChartTendencia");
    ASSERT_EQ(previsao->modelo()->rowCount(), 1);
    EXPECT_EQ(previsao->modelo()->index(0, 2).data().toString(), QStringLiteral("AREA1\\BOMBA 02"));

    DetalhesView* d = w->detalhes();
    ArvoreView* detalhe = filho<ArvoreView>(d, "TreeListDetalhe");
    mostraAba(d);
    detalhe->expandAll();
    clicaNo(detalhe, {"AREA1", "BOMBA 02", "1H", "Velocidade", "RMS"});
    QTRY_COMPARE(grafico->lines().size(), 1);
    EXPECT_EQ(grafico->mode(), TrendMode::Band);
    EXPECT_EQ(grafico->lines()[0].points.size(), 3);
    EXPECT_TRUE(grafico->lines()[0].forecast.has_value());

    // A horizon shorter than the days to go empties the grid; no reading needed.
    filho<QSpinBox>(t, "SpinHorizonte")->setValue(1);
    EXPECT_EQ(previsao->modelo()->rowCount(), 0);
}

} // namespace
} // namespace qb::app::teste
