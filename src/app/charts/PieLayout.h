#pragma once

#include "charts/PieSlice.h"

#include <QFont>
#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QString>

namespace qb::app {

// Everything that decides where a pie chart's parts go. Colours are already
// resolved (no invalid colour left).
struct PieLayoutInput {
    QList<PieSlice> slices;
    QString title;
    Qt::Alignment titleAlignment = Qt::AlignLeft;
    QString subFooter;
    bool legend = false;
    PieMarkStyle markStyle = PieMarkStyle::LabelPercent;
    int explodePercent = 0;
    bool threeD = false;
    int elevation = 315;
    // The soft light over a flat pie's slices: a gradient with transparency,
    // which not every PDF reader draws as such (off on paper).
    bool softLight = true;
    QFont titleFont;
    QFont textFont;
    QFont markFont;
};

// A drawn slice: its counter-clockwise angular range in degrees (0 = three
// o'clock) and how far it is moved out of the pie.
struct PieWedge {
    int slice = -1;
    double startDeg = 0;
    double sweepDeg = 0;
    QPointF offset;
    bool exploded = false;

    double midDeg() const { return startDeg + sweepDeg / 2; }
};

// A mark with its callout: the arrow points at `anchor` on the slice's rim,
// the line bends at `elbow` and meets the box at `attach`.
struct PieCallout {
    PieMark mark;
    double value = 0;     // the slice's value: crowded marks of small slices go first
    double rimHeight = 0; // sine of the slice's middle angle: 1 at the top, -1 at the bottom
    QPointF anchor;
    QPointF elbow;
    QPointF attach;
};

enum class PieLegendPlace;

struct PieLegendRow {
    int slice = -1; // -1 for the row that says more rows did not fit
    QString label;
    QString value;
    QRectF swatch;
    QRectF labelRect;
    QRectF valueRect;
};

// Geometry of one render. A radius of 0 means there is no pie to draw (no
// positive value, or no room). In 3D the pie's top face is an ellipse with
// vertical radius radius * ratio and its side wall is `depth` pixels high.
struct PieLayout {
    QRectF titleRect;
    QString titleText;
    QRectF subFooterRect;
    QString subFooterText;
    QRectF legendRect;
    QList<PieLegendRow> legendRows;
    QRectF plotRect;

    QPointF center;
    double radius = 0;
    double ratio = 1;
    double depth = 0;
    QList<PieWedge> wedges;
    QList<PieCallout> callouts;
    qsizetype wholeMarks = 0; // marks whose label did not have to be shortened

    // Point at angle `deg` on the top face's rim scaled to radius r, moved by
    // `offset` (and down by dy for the bottom face).
    QPointF pointAt(double deg, double r, QPointF offset = {}, double dy = 0) const;
    QRectF ellipseRect(QPointF offset = {}, double dy = 0) const;
    QPainterPath wedgePath(const PieWedge& w, double dy = 0) const;
    // The area the pie covers, exploded slice and side wall included.
    QPainterPath shape() const;

    // Lays the chart out in `area`. The legend goes right of the pie unless
    // putting it below lets more marks show their labels whole.
    static PieLayout compute(const PieLayoutInput& in, const QRectF& area);
    static PieLayout compute(const PieLayoutInput& in, const QRectF& area, PieLegendPlace legend);

    // Mark texts, for slices that bring no share of their own (PieSlice::share).
    // A share is a whole percentage, rounded half away from zero, but never 0%
    // for a slice that has a value nor 100% for one that is not the whole; a
    // value is a whole number.
    static QString percentText(double value, double total);
    static QString valueText(double value);
};

} // namespace qb::app
