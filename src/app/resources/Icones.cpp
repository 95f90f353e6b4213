/*
 * Turns named SVG files from the linked resources into multi-size icons. path builds the resource
 * path, and load renders the SVG once per requested size into a transparent, antialiased square
 * pixmap and gathers the pixmaps into one QIcon. Every named accessor and both flag functions go
 * through load, and the resource registration runs once, on the first load.
 */
#include "resources/Icones.h"

#include <QFile>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

// Q_INIT_RESOURCE must be used outside any namespace.
static void initIconResources() {
    Q_INIT_RESOURCE(icons);
}

namespace qb::app {

namespace {

// The order is the state code: flag takes the position in this array, and flags returns them in
// this order.
const char* const kFlags[] = {"bandeira_branca", "flaggreen", "flagyellow", "flagred"};

} // namespace

QString Icones::path(const QString& name) {
    return QStringLiteral(":/icons/") + name + QStringLiteral(".svg");
}

QIcon Icones::load(const QString& name) {
    return load(name, {16, 24, 32, 48, 64, 96});
}

QIcon Icones::load(const QString& name, std::initializer_list<int> sizes) {
    // The resources are linked in; registering them again is harmless and
    // keeps programs that drop unreferenced objects working.
    static const bool registered = (initIconResources(), true);
    Q_UNUSED(registered);
    QSvgRenderer svg(path(name));
    // A name missing from the resources, or an SVG that does not parse, gives a null icon instead
    // of blank pixmaps.
    if (!svg.isValid()) return {};
    QIcon icon;
    for (int size : sizes) {
        QPixmap pixmap(size, size);
        // A new QPixmap's content is undefined, so clearing it keeps the corners the SVG does not
        // paint see-through.
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        svg.render(&p, QRectF(0, 0, size, size));
        // The painter is ended before the pixmap is handed to the icon, so the icon gets the
        // finished drawing.
        p.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

QList<QIcon> Icones::flags() {
    QList<QIcon> list;
    for (const char* name : kFlags)
        list << load(QLatin1String(name));
    return list;
}

QIcon Icones::flag(int estado) {
    // For example, -1 or 4 gives a null icon, while 3 loads "flagred".
    if (estado < 0 || estado >= static_cast<int>(std::size(kFlags))) return {};
    return load(QLatin1String(kFlags[estado]));
}

QList<QIcon> Icones::menu() {
    return {arrowDown(), arrowUp(), refresh(), pause(), play(), table()};
}

QIcon Icones::arrowDown() {
    return load(QStringLiteral("seta_baixo"));
}
QIcon Icones::arrowUp() {
    return load(QStringLiteral("seta_cima"));
}
QIcon Icones::refresh() {
    return load(QStringLiteral("refresh"));
}
QIcon Icones::pause() {
    return load(QStringLiteral("pause"));
}
QIcon Icones::play() {
    return load(QStringLiteral("play"));
}
QIcon Icones::table() {
    return load(QStringLiteral("table"));
}
QIcon Icones::cube3d() {
    return load(QStringLiteral("cube_3d"));
}
QIcon Icones::angle() {
    return load(QStringLiteral("angle"));
}
QIcon Icones::folder() {
    return load(QStringLiteral("folder"));
}
QIcon Icones::application() {
    return load(QStringLiteral("quelbrim"), {16, 22, 24, 32, 48, 64, 96, 128, 256});
}

} // namespace qb::app
