/*
 * Holds the decoded photo and a pixmap cache of it scaled to photoRect at the device pixel ratio.
 * Loading or clearing drops both, a resize drops only the cache, and painting rebuilds the cache
 * whenever its size differs.
 */
#include "registry/ScaledPhoto.h"

#include "JpegPhoto.h"

#include <QPainter>

namespace qb::app {

ScaledPhoto::ScaledPhoto(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

bool ScaledPhoto::loadJpeg(const QByteArray& bytes) {
    clear();
    // A photo that cannot be decoded yields a null image, so the result is false.
    m_image = decodeJpegPhoto(bytes);
    update();
    return !m_image.isNull();
}

void ScaledPhoto::clear() {
    m_image = QImage();
    m_scaled = QPixmap();
    update();
}

QRect ScaledPhoto::photoRect() const {
    if (m_image.isNull()) return {};
    const QRect area = rect().adjusted(Margin, Margin, -Margin, -Margin);
    if (area.isEmpty()) return {};
    const QSize size = m_image.size().scaled(area.size(), Qt::KeepAspectRatio);
    QRect r(QPoint(), size);
    r.moveCenter(area.center());
    return r;
}

void ScaledPhoto::paintEvent(QPaintEvent*) {
    const QRect r = photoRect();
    if (r.isEmpty()) return;
    const qreal dpr = devicePixelRatioF();
    // For example, a 200 by 150 rectangle at ratio 2 gives a 400 by 300 pixmap, drawn at 200 by
    // 150 logical pixels.
    const QSize device = r.size() * dpr;
    if (m_scaled.size() != device) {
        m_scaled = QPixmap::fromImage(
            m_image.scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        m_scaled.setDevicePixelRatio(dpr);
    }
    QPainter p(this);
    p.drawPixmap(r.topLeft(), m_scaled);
}

void ScaledPhoto::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    m_scaled = QPixmap(); // remade at the new size on the next paint
}

} // namespace qb::app
