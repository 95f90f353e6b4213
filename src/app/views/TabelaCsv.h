#pragma once

#include <QList>
#include <QString>

class QAbstractItemView;

namespace qb::app {

// A grid or tree of a tab and the table it is in the CSV export: the file name
// the command line's --csv writes it under.
struct TabelaCsv {
    QAbstractItemView* vista;
    QString arquivo;
};

} // namespace qb::app
