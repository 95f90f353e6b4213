#pragma once

#include "charts/PieLayout.h"

class QPainter;

namespace qb::app {

// Draws one laid-out pie chart: background, texts, legend, slices (flat or
// with side walls) and the marks with their callouts.
class PiePainter {
public:
    PiePainter(QPainter& painter, const PieLayoutInput& in, const PieLayout& layout);

    void paint(const QRectF& area);

private:
    void paintBackground(const QRectF& area);
    void paintTexts();
    void paintLegend();
    void paintEmpty();
    void paintFlat();
    void paint3D();
    void paintWalls(const PieWedge& w, int index);
    void paintCallouts();
    // Fills with `solid`, or for a hatched slice with its hatching, darkened
    // by `shade` percent as QColor::darker takes it.
    void fill(const QPainterPath& path, const PieSlice& s, const QBrush& solid, int shade);
    QPen outline() const;

    QPainter& m_p;
    const PieLayoutInput& m_in;
    const PieLayout& m_l;
};

} // namespace qb::app
