#include "views/DefeitosView.h"

#include "summary/Vistas.h"

#include "charts/PieChart.h"
#include "views/ArvoreView.h"
#include "views/CaixaFiltro.h"

#include <QSplitter>
#include <QVBoxLayout>

namespace qb::app {

namespace {
PieChart* graficoDefeitos(const QString& nome, const QString& serie) {
    auto* c = new PieChart;
    c->setObjectName(nome);
    c->setSeriesTitle(serie);
    c->setSubFooter(serie);
    c->setLegendVisible(true);
    c->setTitleAlignment(Qt::AlignLeft);
    c->setMarkStyle(PieMarkStyle::LabelValue);
    c->setExplodeBiggest(10);
    c->setElevation(315);
    return c;
}
} // namespace

DefeitosView::DefeitosView(const QList<QIcon>& flags, QWidget* parent) : AbaArvores(parent) {
    TreeListDefeitos = new ArvoreView(flags);
    TreeListDefeitos->setObjectName(QStringLiteral("TreeListDefeitos"));
    ChartDefAla1 =
        graficoDefeitos(QStringLiteral("ChartDefAla1"), QStringLiteral("Defeitos em Alerta"));
    ChartDefAla2 =
        graficoDefeitos(QStringLiteral("ChartDefAla2"), QStringLiteral("Defeitos em Crítico"));
    Splitter_Def_Graf = new QSplitter(Qt::Vertical);
    Splitter_Def_Graf->setObjectName(QStringLiteral("Splitter_Def_Graf"));
    Splitter_Def_Graf->addWidget(ChartDefAla1);
    Splitter_Def_Graf->addWidget(ChartDefAla2);
    Splitter_Def_Base = new QSplitter(Qt::Horizontal);
    Splitter_Def_Base->setObjectName(QStringLiteral("Splitter_Def_Base"));
    Splitter_Def_Base->addWidget(TreeListDefeitos);
    Splitter_Def_Base->addWidget(Splitter_Def_Graf);
    Splitter_Def_Base->setStretchFactor(0, 1);
    Splitter_Def_Base->setStretchFactor(1, 1);
    EditFiltroDefeitos = new CaixaFiltro(this);
    EditFiltroDefeitos->setObjectName(QStringLiteral("EditFiltroDefeitos"));
    connect(EditFiltroDefeitos, &CaixaFiltro::filtroMudou, TreeListDefeitos,
            &ArvoreView::setFiltro);
    connect(EditFiltroDefeitos, &CaixaFiltro::ativoMudou, this, &DefeitosView::filtroAtivoMudou);
    encaminha(TreeListDefeitos);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->addWidget(EditFiltroDefeitos->emBarra());
    l->addWidget(Splitter_Def_Base, 1);
}

void DefeitosView::mostra(const core::Vistas& v) {
    mostraGraficos(v);
    mostraLista(v);
}

void DefeitosView::mostraGraficos(const core::Vistas& v) {
    mostraPizza(ChartDefAla1, v.graficos.ChartDefAla1, true);
    mostraPizza(ChartDefAla2, v.graficos.ChartDefAla2, true);
}

void DefeitosView::mostraLista(const core::Vistas& v) {
    TreeListDefeitos->mostra(v.TreeListDefeitos);
}

void DefeitosView::limpaLista() {
    TreeListDefeitos->mostra(nullptr);
}

const core::ArvoreCaminhos& DefeitosView::arvore() const {
    return TreeListDefeitos->arvore();
}

void DefeitosView::setGraficos3d(bool on) {
    ChartDefAla1->setThreeD(on);
    ChartDefAla2->setThreeD(on);
}

QList<TabelaCsv> DefeitosView::tabelasCsv() const {
    return {{TreeListDefeitos, QStringLiteral("Defeitos")}};
}

} // namespace qb::app
