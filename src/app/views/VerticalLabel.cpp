/*
 * Paints a caption rotated to read bottom to top. The widget's width comes from the font height
 * and its height from the caption's length. Its width is fixed while its height can grow.
 */
#include "views/VerticalLabel.h"

#include <QPainter>

namespace qb::app {

VerticalLabel::VerticalLabel(const QString& text, const QColor& background, QWidget* parent)
    : QWidget(parent), m_text(text), m_background(background) {
    QFont f = font();
    f.setBold(true);
    f.setPixelSize(16);
    setFont(f);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    setAccessibleName(text);
}

QSize VerticalLabel::sizeHint() const {
    const QFontMetrics fm(font());
    // Width and height are swapped because the text is rotated: width is the font height plus 10,
    // height is the text's advance plus 16.
    return {fm.height() + 10, fm.horizontalAdvance(m_text) + 16};
}

void VerticalLabel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (m_background.isValid()) p.fillRect(rect(), m_background);
    p.setPen(QColor(0x80, 0x80, 0x80));
    p.drawLine(width() - 1, 0, width() - 1, height());
    // A background with lightness below 110 gets white text. A light background, or none, gets
    // black.
    const bool escuro = m_background.isValid() && m_background.lightness() < 110;
    p.setPen(escuro ? Qt::white : Qt::black);
    p.setFont(font());
    // Moves the origin to the bottom-left corner and turns it -90°, so x runs upward. The text box
    // is therefore height() wide and width() tall.
    p.translate(0, height());
    p.rotate(-90);
    p.drawText(QRect(0, 0, height(), width()), Qt::AlignCenter, m_text);
}

} // namespace qb::app
