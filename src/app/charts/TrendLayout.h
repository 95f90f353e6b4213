#pragma once

#include "charts/TrendAxis.h"
#include "trend/Tendencia.h"

#include <QColor>
#include <QDate>
#include <QFont>
#include <QLineF>
#include <QList>
#include <QLocale>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <optional>

namespace qb::app {

// Band: one band's values, its two limits as steps and its forecast.
// Percent: several bands, each value as a percentage of that point's own
// Alarme_2, so that bands of any unit share one axis.
enum class TrendMode { Band, Percent };

// One band as the chart is given it: its points oldest first.
struct TrendLine {
    QString path;  // MACHINE\POINT\TECHNIQUE\BAND, for exports
    QString label; // the legend's text in percent mode
    QList<core::PontoSerie> points;
    std::optional<core::PrevisaoBanda> forecast;
    QColor color;
    bool visible = true;
};

struct TrendLayoutInput {
    TrendMode mode = TrendMode::Band;
    QList<TrendLine> lines;
    QString title;
    // The time window in day numbers (zoomed or dragged); none: fit the data.
    std::optional<std::pair<double, double>> xRange;
    QFont font;
    QLocale locale;
};

struct TrendMarker {
    QPointF pos;
    core::EstadoAlarme estado = core::SemAlarme;
    int line = -1;
    int point = -1; // index into the line's points
};

// One line as drawn: its polyline and a marker per point, in pixels.
struct TrendCurve {
    int line = -1;
    QColor color;
    QPolygonF path;
    QList<TrendMarker> markers;
};

struct TrendLegendRow {
    int line = -1;
    QString label;
    QColor color;
    bool visible = true;
    bool drawable = true; // false: no Alarme_2 > 0, cannot be shown as percent
    QRectF swatch;
    QRectF rect; // the row's clickable area
};

// Band mode's key to its lines, in the title's row.
enum class TrendKeyKind { Value, Alarme1, Alarme2, Forecast };
struct TrendKey {
    TrendKeyKind kind;
    QString text;
    QRectF swatch; // a short stretch of the line as drawn
    QRectF textRect;
};

// Geometry of one render. All positions are in the given area's coordinates.
struct TrendLayout {
    QRectF titleRect;
    QString titleText;
    QRectF plotRect;
    QString message; // shown instead of the plot when nothing can be drawn
    QRectF noteRect;
    QString note; // bands left out of the percent axis
    QRectF legendRect;
    QList<TrendLegendRow> legend;
    QList<TrendKey> keys;

    double xMin = 0, xMax = 1, yMin = 0, yMax = 1;
    QList<TrendTick> xTicks, yTicks;
    QList<TrendCurve> curves;

    // Band mode: each limit as steps (one polyline per run of positive limits).
    QList<QPolygonF> alarme1, alarme2;
    // Band mode: the forecast line, dashed; the crossing is marked when it falls
    // inside the time window (crossingShown), its date text labels it.
    std::optional<QLineF> forecast;
    bool crossingShown = false;
    QPointF crossing;
    QString crossingText;
    QRectF crossingLabelRect;

    // Percent mode: the y of the 100 % line (NaN in band mode).
    double limitY = qQNaN();

    bool empty() const { return !message.isEmpty(); }
    QPointF toPixel(double day, double value) const;
    double dayAt(double x) const;
    // The marker nearest to pos within radius pixels, if any.
    std::optional<TrendMarker> markerAt(QPointF pos, double radius) const;
    // The legend row under pos: its line, or -1.
    int legendAt(QPointF pos) const;

    static TrendLayout compute(const TrendLayoutInput& in, const QRectF& area);

    // The data's own time window (forecast crossing included when near enough)
    // before any padding; none when there is nothing to show.
    static std::optional<std::pair<double, double>> dataRange(const TrendLayoutInput& in);

    // Tooltip of one point: date, value, limits, state (and the percentage in
    // percent mode).
    static QString tooltip(const TrendLine& line, int point, TrendMode mode, const QLocale& locale);
    // A value as the chart writes it: up to six significant digits, locale's
    // decimal point, no group separators.
    static QString numberText(double v, const QLocale& locale);
    // The calendar date of a day number (days since 30 December 1899).
    static QDate dateOf(double day);
    // A day number's date and time in the locale's short format.
    static QString dateTimeText(double day, const QLocale& locale);
    // A point's value as a percentage of its own Alarme_2; none when that
    // limit is not positive.
    static std::optional<double> percentOf(const core::PontoSerie& p);

    // The widest and narrowest time window zoom may reach, in days.
    static constexpr double kMinSpan = 1.0;
    static constexpr double kMaxSpan = 3652500.0;
};

} // namespace qb::app
