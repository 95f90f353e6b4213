#pragma once

#include <QColor>
#include <QWidget>

namespace qb::app {

// A narrow label with its caption written bottom to top in bold, on an
// optional background colour; stands at the left edge of the list panels.
class VerticalLabel : public QWidget {
    Q_OBJECT
public:
    VerticalLabel(const QString& text, const QColor& background, QWidget* parent = nullptr);
    QString text() const { return m_text; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString m_text;
    QColor m_background;
};

} // namespace qb::app
