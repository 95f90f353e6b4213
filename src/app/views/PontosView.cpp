/*
 * Builds the points tab: three trees (critical, alert, no alarm), each in a captioned panel,
 * stacked under a filter box. The stack's rule gives the first two panels the height kept in
 * m_altura and the last the rest. m_altura is set to a third of the height the first time the rule
 * runs, and again only when the event filter sees the critical tree resized. mostra sets the band
 * tips on the two alarm trees before loading all three from the reading.
 */
#include "views/PontosView.h"

#include "summary/Vistas.h"

#include "trees/ArvoreModel.h"
#include "views/DicaBandas.h"

#include "views/ArvoreView.h"
#include "views/CaixaFiltro.h"
#include "views/PainelRotulado.h"
#include "views/PilhaPaineis.h"

#include <QEvent>
#include <QVBoxLayout>

namespace qb::app {

PontosView::PontosView(const QList<QIcon>& flags, QWidget* parent) : AbaArvores(parent) {
    TreePontoAla2 = new ArvoreView(flags);
    TreePontoAla1 = new ArvoreView(flags);
    TreePontoSemAla = new ArvoreView(flags);
    TreePontoAla2->setObjectName(QStringLiteral("TreePontoAla2"));
    TreePontoAla1->setObjectName(QStringLiteral("TreePontoAla1"));
    TreePontoSemAla->setObjectName(QStringLiteral("TreePontoSemAla"));
    PanelPontosAlarm2 =
        new PainelRotulado(QStringLiteral("Crítico"), QColor(255, 0, 0), TreePontoAla2);
    PanelAlarm1 = new PainelRotulado(QStringLiteral("Alerta"), QColor(255, 255, 0), TreePontoAla1);
    PanelSemAlarm = new PainelRotulado(QStringLiteral("Sem Alarme"), QColor(), TreePontoSemAla);
    PanelPontosAlarm2->setObjectName(QStringLiteral("PanelPontosAlarm2"));
    PanelAlarm1->setObjectName(QStringLiteral("PanelAlarm1"));
    PanelSemAlarm->setObjectName(QStringLiteral("PanelSemAlarm"));
    m_pilha = new PilhaPaineis({PanelPontosAlarm2, PanelAlarm1, PanelSemAlarm}, [this](int h) {
        // Only the first call fills m_altura; later runs of the rule keep it, so resizing the
        // stack alone leaves the first two heights as they were.
        if (m_altura < 0) m_altura = h / 3;
        return QList<int>{m_altura, m_altura, -1};
    });
    EditFiltroPontos = new CaixaFiltro(this);
    EditFiltroPontos->setObjectName(QStringLiteral("EditFiltroPontos"));
    connect(EditFiltroPontos, &CaixaFiltro::filtroMudou, this,
            [this](const core::FiltroPalavras& f) {
                for (ArvoreView* t : {TreePontoAla2, TreePontoAla1, TreePontoSemAla})
                    t->setFiltro(f);
            });
    connect(EditFiltroPontos, &CaixaFiltro::ativoMudou, this, &PontosView::filtroAtivoMudou);
    for (ArvoreView* t : {TreePontoSemAla, TreePontoAla1, TreePontoAla2})
        encaminha(t);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->addWidget(EditFiltroPontos->emBarra());
    l->addWidget(m_pilha, 1);
    // The filter watches the critical tree so its resizes recompute the shared height.
    TreePontoAla2->installEventFilter(this);
}

// The stack's current height is split in thirds: 600 gives 200 each to the critical and alert
// panels, and the last takes what remains.
void PontosView::TreePontoAla2Resize() {
    m_altura = m_pilha->height() / 3;
    m_pilha->reaplica();
}

bool PontosView::eventFilter(QObject* o, QEvent* e) {
    // Only Resize events of the critical tree recompute heights, and the event still goes on to
    // the base filter.
    if (o == TreePontoAla2 && e->type() == QEvent::Resize) {
        const int antes = m_altura;
        TreePontoAla2Resize();
        Q_UNUSED(antes);
    }
    return QWidget::eventFilter(o, e);
}

void PontosView::mostra(const core::Vistas& v) {
    // Both alarm trees get the tips built from the reading's bands before their contents are
    // replaced.
    for (ArvoreView* t : {TreePontoAla2, TreePontoAla1})
        t->modelo()->setDica(DicaBandas(v.bandasEmAlarme));
    TreePontoAla2->mostra(v.TreePontoAla2);
    TreePontoAla1->mostra(v.TreePontoAla1);
    TreePontoSemAla->mostra(v.TreePontoSemAla);
}

// Passing nullptr empties each tree.
void PontosView::limpa() {
    for (ArvoreView* t : {TreePontoAla2, TreePontoAla1, TreePontoSemAla})
        t->mostra(nullptr);
}

QList<TabelaCsv> PontosView::tabelasCsv() const {
    return {{TreePontoAla2, QStringLiteral("Pontos em Alarme Critico")},
            {TreePontoAla1, QStringLiteral("Pontos em Alerta")},
            {TreePontoSemAla, QStringLiteral("Pontos Sem Alarme")}};
}

} // namespace qb::app
