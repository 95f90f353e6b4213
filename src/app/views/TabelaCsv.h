#pragma once

#include "export/Tabela.h"

#include <QList>
#include <QString>

#include <functional>

class QAbstractItemView;

namespace qb::app {

// A grid or tree of a tab and the table it is in the CSV export: the file name
// the command line's --csv writes it under.
struct TabelaCsv {
    QAbstractItemView* vista;
    QString arquivo;
    // The table to export when the view's own is not enough; empty: TabelaDaView.
    std::function<core::Tabela()> tabela = {};
};

} // namespace qb::app
