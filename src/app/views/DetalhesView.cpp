#include "views/DetalhesView.h"

#include "summary/Vistas.h"

#include "export/ExportaCsv.h"
#include "export/TabelasVistas.h"
#include "trees/ArvoreModel.h"
#include "views/DicaBandas.h"

#include "resources/Icones.h"
#include "views/ArvoreView.h"
#include "views/CaixaFiltro.h"

#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace qb::app {

DetalhesView::DetalhesView(const QList<QIcon>& flags, QWidget* parent) : AbaArvores(parent) {
    TreeListDetalhe = new ArvoreView(flags);
    TreeListDetalhe->setObjectName(QStringLiteral("TreeListDetalhe"));
    auto* barra = new QWidget;
    auto* bl = new QHBoxLayout(barra);
    bl->setContentsMargins(4, 2, 4, 2);
    BtnEXpand = new QToolButton;
    BtnEXpand->setObjectName(QStringLiteral("BtnEXpand"));
    BtnEXpand->setIcon(Icones::arrowDown());
    BtnEXpand->setIconSize(QSize(24, 24));
    BtnEXpand->setToolTip(QStringLiteral("Expande (Ctrl++)"));
    BtnEXpand->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Plus));
    BtnContrac = new QToolButton;
    BtnContrac->setObjectName(QStringLiteral("BtnContrac"));
    BtnContrac->setIcon(Icones::arrowUp());
    BtnContrac->setIconSize(QSize(24, 24));
    BtnContrac->setToolTip(QStringLiteral("Contrai (Ctrl+-)"));
    BtnContrac->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Minus));
    bl->addWidget(BtnEXpand);
    bl->addWidget(BtnContrac);
    EditFiltroDetalhe = new CaixaFiltro(this);
    EditFiltroDetalhe->setObjectName(QStringLiteral("EditFiltroDetalhe"));
    bl->addSpacing(12);
    bl->addWidget(EditFiltroDetalhe, 1);
    bl->addStretch(1);
    connect(EditFiltroDetalhe, &CaixaFiltro::filtroMudou, TreeListDetalhe, &ArvoreView::setFiltro);
    connect(EditFiltroDetalhe, &CaixaFiltro::ativoMudou, this, &DetalhesView::filtroAtivoMudou);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->addWidget(barra);
    l->addWidget(TreeListDetalhe, 1);
    connect(BtnEXpand, &QToolButton::clicked, this,
            [this] { TreeListDetalhe->expandeFocado(true); });
    connect(BtnContrac, &QToolButton::clicked, this,
            [this] { TreeListDetalhe->expandeFocado(false); });
    encaminha(TreeListDetalhe);
}

void DetalhesView::mostra(const core::Vistas& v) {
    TreeListDetalhe->modelo()->setDica(DicaBandas(v.bandasEmAlarme));
    TreeListDetalhe->mostra(v.TreeListDetalhe);
    m_modelo = v.modelo;
}

void DetalhesView::limpa() {
    TreeListDetalhe->modelo()->setDica({});
    TreeListDetalhe->mostra(nullptr);
    m_modelo.reset();
}

const core::ArvoreCaminhos& DetalhesView::arvore() const {
    return TreeListDetalhe->arvore();
}

QList<TabelaCsv> DetalhesView::tabelasCsv() const {
    // One row per band with the fixed columns a spreadsheet pivots on.
    const auto bandas = [this] {
        return core::TabelaBandas(FolhasDaView(*TreeListDetalhe),
                                  m_modelo ? *m_modelo : core::Modelo(QLocale()), QLocale());
    };
    return {{TreeListDetalhe, QStringLiteral("Detalhes"), bandas}};
}

} // namespace qb::app
