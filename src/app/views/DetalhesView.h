#pragma once

#include "views/AbaArvores.h"
#include "views/TabelaCsv.h"

#include <QStringList>
#include <QWidget>

#include <memory>

class QToolButton;

namespace qb::core {
struct Vistas;
struct Modelo;
class ArvoreCaminhos;
} // namespace qb::core

namespace qb::app {

class ArvoreView;
class CaixaFiltro;

// Tab "Detalhes": the detail tree under a toolbar that expands or collapses
// the focused node with everything below it.
class DetalhesView : public AbaArvores {
    Q_OBJECT
public:
    DetalhesView(const QList<QIcon>& flags, QWidget* parent = nullptr);

    void mostra(const core::Vistas& v); // the detail tree of a reading
    void limpa();                       // the tree emptied
    const core::ArvoreCaminhos& arvore() const;
    QList<TabelaCsv> tabelasCsv() const;

private:
    ArvoreView* TreeListDetalhe;
    QToolButton* BtnEXpand;
    QToolButton* BtnContrac;
    CaixaFiltro* EditFiltroDetalhe;
    std::shared_ptr<const core::Modelo> m_modelo; // the reading shown
};

} // namespace qb::app
