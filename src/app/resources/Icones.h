#pragma once

#include <QIcon>
#include <QList>
#include <QString>

#include <initializer_list>

namespace qb::app {

// The main window's icons, drawn from the SVG files of icons.qrc into
// pixmaps at 16, 24, 32 and 48 pixels so that small sizes stay sharp, and at
// twice those (32 to 96) so that they stay sharp on a 200 % screen too.
class Icones {
public:
    // The four state flags; the index is the alarm state code: 0 white,
    // 1 green, 2 yellow, 3 red.
    static QList<QIcon> flags();
    // The flag of one state code; a null icon for a code outside 0..3.
    static QIcon flag(int estado);

    // Toolbar images in the order of the main window's image list:
    // 0 arrow down, 1 arrow up, 2 refresh, 3 pause, 4 play, 5 table.
    static QList<QIcon> menu();

    static QIcon arrowDown();
    static QIcon arrowUp();
    static QIcon refresh();
    static QIcon pause();
    static QIcon play();
    static QIcon table();
    static QIcon cube3d();
    static QIcon angle();
    static QIcon folder();
    // The application's own icon (windows, task bar), up to 256 pixels.
    static QIcon application();

    // Resource path of an icon, e.g. ":/icons/flagred.svg".
    static QString path(const QString& name);

private:
    static QIcon load(const QString& name, std::initializer_list<int> sizes);
    static QIcon load(const QString& name);
};

} // namespace qb::app
