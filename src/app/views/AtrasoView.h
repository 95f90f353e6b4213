#pragma once

#include "views/Grade.h"
#include "views/TabelaCsv.h"

#include <optional>

namespace qb::core {
struct Vistas;
}

namespace qb::app {

class CaixaFiltro;

// Tab "Coletas em Atraso": days overdue and machine, most overdue first.
class AtrasoView : public QWidget {
    Q_OBJECT
public:
    explicit AtrasoView(QWidget* parent = nullptr);
    // rows: (days text, machine name)
    void mostra(const QList<QPair<QString, QString>>& linhas);
    void mostra(const core::Vistas& v); // the overdue machines of a reading
    QList<TabelaCsv> tabelasCsv() const;

Q_SIGNALS:
    // A cell of the grid was clicked: the machine's name in its row (the
    // header's text on the header row).
    void maquinaEscolhida(const QString& texto);
    void filtroAtivoMudou(bool ativo); // the filter box went on or off

private:
    Grade* GridAtraso;
    CaixaFiltro* EditFiltroAtraso;
    // What the grid shows: a reading that changed none of it leaves it be.
    std::optional<QList<QPair<QString, QString>>> m_mostradas;
};

} // namespace qb::app
