/*
 * Builds the overdue-collections tab, with a filter box stacked above a two-column grid. mostra
 * turns the rows into grid cells and does nothing when the rows equal those already shown. A click
 * on a cell reports the machine text of that row, and the box's filter goes straight to the grid.
 */
#include "views/AtrasoView.h"

#include "export/TabelasVistas.h"
#include "summary/Vistas.h"

#include "views/CaixaFiltro.h"

#include <QVBoxLayout>

namespace qb::app {

AtrasoView::AtrasoView(QWidget* parent) : QWidget(parent), GridAtraso(new Grade(this)) {
    GridAtraso->setObjectName(QStringLiteral("GridAtraso"));
    GridAtraso->modelo()->setCabecalhos(
        {QStringLiteral("Dias de Atraso"), QStringLiteral("Máquinas")});
    GridAtraso->modelo()->setColunaFixa(0);
    GridAtraso->modelo()->setNumerica(core::TabelaAtraso({}).Numerica);
    EditFiltroAtraso = new CaixaFiltro(this);
    EditFiltroAtraso->setObjectName(QStringLiteral("EditFiltroAtraso"));
    connect(EditFiltroAtraso, &CaixaFiltro::filtroMudou, GridAtraso, &Grade::setFiltro);
    connect(EditFiltroAtraso, &CaixaFiltro::ativoMudou, this, &AtrasoView::filtroAtivoMudou);
    connect(GridAtraso, &Grade::celulaClicada, this,
            [this](int linha, int) { Q_EMIT maquinaEscolhida(GridAtraso->texto(linha, 1)); });
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->addWidget(EditFiltroAtraso->emBarra());
    l->addWidget(GridAtraso, 1);
}

void AtrasoView::mostra(const QList<QPair<QString, QString>>& linhas) {
    // If a new reading brings the same rows, the grid is not rebuilt.
    if (m_mostradas && *m_mostradas == linhas) return;
    m_mostradas = linhas;
    QList<LinhaGrade> ls;
    ls.reserve(linhas.size());
    for (const auto& [dias, maquina] : linhas) {
        bool numero = false;
        const qlonglong n = dias.toLongLong(&numero);
        // If the days text parses as a whole number, it also carries that number, e.g. "12"
        // carries 12; any other text carries nothing.
        CelulaGrade d{dias, -1, Qt::AlignCenter, numero ? QVariant(n) : QVariant()};
        CelulaGrade m{maquina, -1, Qt::AlignLeft | Qt::AlignVCenter};
        ls.append({d, m});
    }
    GridAtraso->modelo()->setLinhas(std::move(ls));
    GridAtraso->ajustaColunas(4, true);
}

void AtrasoView::mostra(const core::Vistas& v) {
    QList<QPair<QString, QString>> linhas;
    linhas.reserve(v.atraso.Linhas.size());
    for (const auto& l : v.atraso.Linhas)
        linhas.append({l.Dias, l.Maquina});
    mostra(linhas);
}

QList<TabelaCsv> AtrasoView::tabelasCsv() const {
    return {{GridAtraso, QStringLiteral("Coletas em Atraso")}};
}

} // namespace qb::app
