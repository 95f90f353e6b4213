#pragma once

#include <QImage>
#include <QPixmap>
#include <QWidget>

namespace qb::app {

// A photo shown as large as fits inside the widget less a 3-pixel margin,
// keeping its proportions and centred; rescaled when the widget changes size.
class ScaledPhoto : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ScaledPhoto)
public:
    static constexpr int Margin = 3;

    explicit ScaledPhoto(QWidget* parent = nullptr);

    // Reads a JPEG file (readJpegPhoto). False, and no photo, when it cannot
    // be read or decoded.
    bool loadJpeg(const QString& path);
    void clear();

    bool hasPhoto() const { return !m_image.isNull(); }
    const QImage& image() const { return m_image; }
    // Where the photo is drawn at the current size; empty without a photo.
    QRect photoRect() const;

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    QImage m_image;
    QPixmap m_scaled; // m_image at photoRect()'s size, made when first painted
};

} // namespace qb::app
