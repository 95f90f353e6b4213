#pragma once

#include "charts/TrendLayout.h"

class QPainter;

namespace qb::app {

// Draws one laid-out trend chart: axes with their ticks, the limit steps, the
// lines with their markers, the forecast and its crossing, the legend.
class TrendPainter {
public:
    TrendPainter(QPainter& painter, const TrendLayoutInput& in, const TrendLayout& layout);

    void paint(const QRectF& area);

private:
    void paintAxes();
    void paintLimits();
    void paintCurves();
    void paintForecast();
    void paintLegend();
    void paintKeys();

    QPainter& m_p;
    const TrendLayoutInput& m_in;
    const TrendLayout& m_l;
    QRectF m_area;
};

} // namespace qb::app
