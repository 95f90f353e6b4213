/*
 * Relays each tree's click, selection and trend request as the tab's own signals; a click is
 * passed on only when a node is focused.
 */
#include "views/AbaArvores.h"

#include "views/ArvoreView.h"

namespace qb::app {

void AbaArvores::encaminha(ArvoreView* t) {
    connect(t, &ArvoreView::clicada, this, [this, t] {
        if (const QStringList textos = t->textosDoFocado(); !textos.isEmpty())
            Q_EMIT noClicado(textos);
    });
    connect(t, &ArvoreView::noSelecionado, this, &AbaArvores::noSelecionado);
    connect(t, &ArvoreView::verTendencia, this, &AbaArvores::verTendencia);
}

} // namespace qb::app
