#pragma once

#include "charts/TrendLayout.h"

#include <QImage>
#include <QWidget>

class QAction;

namespace qb::app {

// The trend of one band (values, limits as steps, forecast up to its
// crossing) or of several bands as percentages of their own Alarme_2, with a
// legend whose rows hide and show them.
//
// The wheel zooms the time axis around the pointer, dragging moves it, a
// double click fits the data again. Resting on a point shows its date, value,
// limits and state. The context menu offers "Copiar Como Figura" and
// "Exportar CSV" (the series as given, whatever is hidden or zoomed).
class TrendChart : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TrendChart)

public:
    explicit TrendChart(QWidget* parent = nullptr);
    ~TrendChart() override;

    void setMode(TrendMode mode);
    TrendMode mode() const { return m_mode; }
    void setTitle(const QString& title);
    QString title() const { return m_title; }
    // New lines: the time window goes back to fitting the data.
    void setLines(const QList<TrendLine>& lines);
    const QList<TrendLine>& lines() const { return m_lines; }
    void setLineVisible(int line, bool visible);

    // The time window in day numbers; none while it fits the data.
    std::optional<std::pair<double, double>> window() const { return m_window; }
    // Zooms by factor (< 1 zooms in) keeping the day under pixel x in place.
    void zoomAt(double factor, double x);
    // Moves the window by dx pixels' worth of days (positive: to earlier dates).
    void panBy(double dx);
    void resetZoom();

    // The geometry at the widget's current size.
    TrendLayout currentLayout() const;
    QImage renderToImage(const QSize& size) const;
    void copyToClipboard() const;
    // Writes trendCsv of the lines: an empty text, or why the file could not
    // be written (as core::GravaArquivo words it).
    QString exportCsv(const QString& file) const;

    QAction* copyAction() const { return m_copyAction; }
    QAction* csvAction() const { return m_csvAction; }

    QSize sizeHint() const override { return {640, 320}; }
    QSize minimumSizeHint() const override { return {160, 100}; }

Q_SIGNALS:
    void lineVisibilityChanged(int line, bool visible);
    // "Exportar CSV" failed: the message for the application's error box.
    void exportFailed(const QString& message);

protected:
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    TrendLayoutInput layoutInput() const;
    TrendLayout layoutFor(const QRectF& area) const;
    void setWindow(double lo, double hi);
    void askCsvFile();

    TrendMode m_mode = TrendMode::Band;
    QString m_title;
    QList<TrendLine> m_lines;
    std::optional<std::pair<double, double>> m_window;
    std::optional<QPointF> m_dragFrom;
    std::pair<double, double> m_dragWindow;
    QAction* m_copyAction = nullptr;
    QAction* m_csvAction = nullptr;
};

} // namespace qb::app
