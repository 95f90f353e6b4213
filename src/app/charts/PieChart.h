#pragma once

#include "charts/PieSlice.h"

#include <QImage>
#include <QList>
#include <QWidget>

class QAction;

namespace qb::core {
struct Pizza;
}

namespace qb::app {

struct PieLayoutInput;

// A pie chart of one series: a title at the top, a sub-footer at the bottom,
// slices in the order they are added (the first at twelve o'clock, the others
// clockwise), a mark with callout and arrow beside every slice that has a
// value, an optional legend on the right, and flat or 3D drawing. The pie
// stays circular whatever the widget's proportions. Slices with a zero,
// negative or non-finite value are not drawn and get no mark (they still get
// a legend row).
//
// The context menu offers "Copiar Como Figura" only when copying is enabled;
// copyAction() is that menu's action, for callers that name or trigger it.
class PieChart : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PieChart)

public:
    explicit PieChart(QWidget* parent = nullptr);
    ~PieChart() override;

    void clear();
    void addSlice(const PieSlice& slice);
    void setSlices(const QList<PieSlice>& slices);
    const QList<PieSlice>& slices() const { return m_slices; }

    // The series' own title; it names the chart for assistive tools and is not drawn.
    void setSeriesTitle(const QString& title);
    QString seriesTitle() const { return m_seriesTitle; }
    void setTitle(const QString& title);
    QString title() const { return m_title; }
    void setTitleAlignment(Qt::Alignment alignment);
    Qt::Alignment titleAlignment() const { return m_titleAlignment; }
    void setSubFooter(const QString& text);
    QString subFooter() const { return m_subFooter; }

    void setLegendVisible(bool visible);
    bool isLegendVisible() const { return m_legend; }
    void setMarkStyle(PieMarkStyle style);
    PieMarkStyle markStyle() const { return m_markStyle; }
    // Moves the biggest slice (the first of equals) out by this percent of the radius.
    void setExplodeBiggest(int percentOfRadius);
    int explodeBiggest() const { return m_explode; }
    // 3D drawing: the pie tilted back by the elevation (270 to 360 degrees,
    // 360 looking straight at it), seen without perspective or rotation.
    void setThreeD(bool on);
    bool isThreeD() const { return m_threeD; }
    void setElevation(int degrees);
    int elevation() const { return m_elevation; }

    void setCopyEnabled(bool enabled);
    bool isCopyEnabled() const { return m_copyEnabled; }
    QAction* copyAction() const { return m_copyAction; }

    // The chart as it would be drawn on a widget of this size.
    QImage renderToImage(const QSize& size) const;
    // Puts the chart at its current size on the clipboard as a bitmap; a
    // failure is ignored.
    void copyToClipboard() const;

    // The marks of the last paint or renderToImage().
    QList<PieMark> marks() const { return m_marks; }
    QList<QRectF> markRects() const;

    // Colours and hatch patterns handed out by slice index, for series that
    // leave the choice to the chart.
    static QColor automaticColor(int index);
    static Qt::BrushStyle automaticPattern(int index);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    PieLayoutInput layoutInput() const;
    void paintChart(QPainter& painter, const QRectF& area) const;
    void append(const PieSlice& slice);

    QList<PieSlice> m_slices;
    QString m_seriesTitle;
    QString m_title;
    Qt::Alignment m_titleAlignment = Qt::AlignLeft;
    QString m_subFooter;
    bool m_legend = false;
    PieMarkStyle m_markStyle = PieMarkStyle::LabelPercent;
    int m_explode = 0;
    bool m_threeD = false;
    int m_elevation = 315;
    bool m_copyEnabled = false;
    QAction* m_copyAction = nullptr;
    mutable QList<PieMark> m_marks;
};

// A pie of a reading on a chart: titles, footer, the biggest slice pulled out,
// and its slices (hatched when padroes).
void mostraPizza(PieChart* c, const core::Pizza& p, bool padroes);

} // namespace qb::app
