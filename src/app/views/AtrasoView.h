#pragma once

#include "views/Grade.h"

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
    Grade* GridAtraso;
    CaixaFiltro* EditFiltroAtraso;
    // rows: (days text, machine name)
    void mostra(const QList<QPair<QString, QString>>& linhas);
    void mostra(const core::Vistas& v); // the overdue machines of a reading
};

} // namespace qb::app
