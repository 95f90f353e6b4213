#pragma once

#include <QColor>
#include <QRectF>
#include <QString>

namespace qb::app {

// One slice of a PieChart. An invalid colour asks the chart for its automatic
// colour (PieChart::automaticColor of the slice's index); any pattern other
// than Qt::SolidPattern is drawn as hatching in the colour over a light tint.
struct PieSlice {
    QString label;
    double value = 0;
    QColor color;
    Qt::BrushStyle pattern = Qt::SolidPattern;
    // The share a LabelPercent mark shows ("7%"), when whoever supplies the
    // slices has its own figure for it; empty: the chart works it out
    // (PieLayout::percentText).
    QString share{};
};

// What a slice's mark reads besides the label: its share ("Normal 67%") or
// its value ("Desbalanceamento 3").
enum class PieMarkStyle { LabelPercent, LabelValue };

// A mark as placed by the last render: the index of its slice, its text and
// its box in widget (or image) coordinates.
struct PieMark {
    int slice = -1;
    QString text;
    QRectF rect;
};

} // namespace qb::app
