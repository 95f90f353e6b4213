#pragma once

#include "views/Grade.h"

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
};

} // namespace qb::app
