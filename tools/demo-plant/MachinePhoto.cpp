#include "MachinePhoto.h"

#include "Random.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>
#include <QPolygonF>

#include <map>

namespace qb::demo {

namespace {

constexpr int kW = 320, kH = 240, kFloor = 172;

void Motor(QPainter& p, QRectF body, const QColor& paint) {
    p.setBrush(paint);
    p.drawRoundedRect(body, 10, 10);
    p.setPen(QPen(paint.darker(150), 2));
    for (qreal x = body.left() + 12; x < body.right() - 8; x += 9)
        p.drawLine(QPointF(x, body.top() + 6), QPointF(x, body.bottom() - 6));
    p.setPen(QPen(Qt::black, 1.5));
    p.setBrush(paint.darker(120));
    p.drawRect(QRectF(body.center().x() - 16, body.top() - 16, 32, 16)); // terminal box
    p.setBrush(QColor(190, 190, 195));
    p.drawRect(QRectF(body.right(), body.center().y() - 4, 22, 8)); // shaft
}

void Draw(QPainter& p, Drawing d, const QColor& paint) {
    p.setPen(QPen(Qt::black, 1.5));
    const QColor steel(150, 155, 160);
    switch (d) {
    case Drawing::Motor:
        Motor(p, QRectF(70, 95, 140, 68), paint);
        break;
    case Drawing::Pump:
        Motor(p, QRectF(40, 108, 100, 54), paint);
        p.setBrush(steel);
        p.drawRect(QRectF(162, 128, 14, 16)); // coupling
        p.setBrush(paint.lighter(130));
        p.drawEllipse(QPointF(220, 128), 38, 38); // volute
        p.drawRect(QRectF(208, 62, 24, 30));      // discharge
        p.drawEllipse(QPointF(220, 128), 12, 12);
        break;
    case Drawing::Fan: {
        Motor(p, QRectF(30, 118, 80, 44), paint.darker(110));
        p.setBrush(paint);
        p.drawRect(QRectF(200, 40, 60, 30)); // outlet
        p.drawEllipse(QPointF(200, 110), 58, 58);
        p.setBrush(paint.lighter(140));
        p.drawEllipse(QPointF(200, 110), 40, 40);
        for (int i = 0; i < 8; ++i) {
            p.save();
            p.translate(200, 110);
            p.rotate(45.0 * i);
            p.drawLine(QPointF(0, 0), QPointF(38, 6));
            p.restore();
        }
        break;
    }
    case Drawing::Press:
        p.setBrush(paint);
        p.drawRect(QRectF(90, 58, 22, 104));
        p.drawRect(QRectF(208, 58, 22, 104));
        p.drawRect(QRectF(80, 34, 160, 30));  // crown
        p.drawRect(QRectF(78, 142, 164, 22)); // bed
        p.setBrush(steel);
        p.drawRect(QRectF(118, 64, 84, 34)); // ram
        p.setBrush(paint.darker(130));
        p.drawEllipse(QPointF(72, 48), 26, 26); // flywheel
        break;
    case Drawing::Compressor:
        p.setBrush(steel.lighter(110));
        p.drawRoundedRect(QRectF(40, 124, 240, 40), 20, 20); // receiver
        Motor(p, QRectF(60, 78, 90, 44), paint);
        p.setBrush(paint.darker(115));
        p.drawRect(QRectF(180, 72, 70, 50));
        p.drawLine(QPointF(215, 72), QPointF(215, 50));
        p.drawLine(QPointF(215, 50), QPointF(270, 50));
        break;
    case Drawing::Gearbox:
        p.setBrush(steel);
        p.drawRect(QRectF(52, 128, 40, 10));
        p.drawRect(QRectF(228, 104, 46, 16));
        p.setBrush(paint);
        p.drawRoundedRect(QRectF(92, 82, 136, 82), 6, 6);
        p.setPen(QPen(paint.darker(150), 2));
        for (qreal y = 96; y < 160; y += 12)
            p.drawLine(QPointF(100, y), QPointF(220, y));
        break;
    case Drawing::Drum:
        p.setBrush(steel);
        p.drawRect(QRectF(70, 140, 20, 24));
        p.drawRect(QRectF(230, 140, 20, 24));
        p.setBrush(paint);
        p.drawRoundedRect(QRectF(50, 62, 220, 84), 30, 30);
        p.setPen(QPen(paint.darker(160), 3));
        for (qreal x = 95; x < 240; x += 45)
            p.drawLine(QPointF(x, 64), QPointF(x, 144));
        break;
    case Drawing::Conveyor:
        p.setBrush(steel);
        for (qreal x = 50; x < 290; x += 70)
            p.drawRect(QRectF(x, 130, 8, 36));
        p.setBrush(QColor(50, 50, 50));
        p.drawRoundedRect(QRectF(24, 116, 272, 18), 9, 9);
        p.setBrush(QColor(170, 130, 80));
        for (qreal x = 50; x < 270; x += 60)
            p.drawRect(QRectF(x, 92, 34, 24));
        Motor(p, QRectF(250, 140, 44, 24), paint);
        break;
    case Drawing::Tower: {
        p.setBrush(paint.lighter(150));
        p.drawPolygon(
            QPolygonF({QPointF(70, 164), QPointF(250, 164), QPointF(214, 62), QPointF(106, 62)}));
        p.setBrush(paint);
        p.drawRect(QRectF(126, 36, 68, 26));
        p.setPen(QPen(paint.darker(140), 2));
        for (qreal y = 120; y < 160; y += 8)
            p.drawLine(QPointF(90, y), QPointF(230, y));
        break;
    }
    }
}

// The drawing without texts; one per kind of drawing and paint, reused.
QImage Scene(Drawing d, const QColor& paint) {
    QImage img(kW, kH, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient wall(0, 0, 0, kFloor);
    wall.setColorAt(0, QColor(214, 222, 230));
    wall.setColorAt(1, QColor(172, 182, 192));
    p.fillRect(QRectF(0, 0, kW, kFloor), wall);
    p.fillRect(QRectF(0, kFloor, kW, kH - kFloor), QColor(118, 118, 112));
    p.setPen(QPen(QColor(240, 200, 40), 4));
    p.drawLine(QPointF(0, kFloor + 14), QPointF(kW, kFloor + 14)); // floor marking
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 60));
    p.drawEllipse(QRectF(34, kFloor - 8, 252, 16)); // shadow
    p.setBrush(QColor(70, 72, 76));
    p.drawRect(QRectF(36, 162, 248, 10)); // base plate
    Draw(p, d, paint);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(36, 42, 52));
    p.drawRect(QRectF(0, kH - 36, kW, 36)); // name plate
    return img;
}

} // namespace

QByteArray DrawMachinePhoto(const MachineSpec& m, Random& r) {
    static const std::vector<QColor> kPaints = {QColor(0, 110, 80), QColor(30, 80, 160),
                                                QColor(120, 130, 140), QColor(220, 120, 30),
                                                QColor(170, 40, 40)};
    static std::map<std::pair<int, int>, QImage> scenes;
    const int paint = r.Between(0, int(kPaints.size()) - 1);
    const MachineKind& kind = Kinds()[std::size_t(m.kind)];
    const auto key = std::make_pair(int(kind.drawing), paint);
    auto it = scenes.find(key);
    if (it == scenes.end())
        it = scenes.emplace(key, Scene(kind.drawing, kPaints[std::size_t(paint)])).first;

    QImage img = it->second.copy();
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(17);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    const QString name = QString::fromStdString(m.folder);
    p.drawText(QRect(8, kH - 36, kW - 16, 36), Qt::AlignCenter,
               QFontMetrics(f).elidedText(name, Qt::ElideRight, kW - 16));
    f.setPixelSize(11);
    f.setBold(false);
    p.setFont(f);
    p.setPen(QColor(40, 40, 40));
    p.drawText(QRect(8, 6, 200, 16), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("%1-%2")
                   .arg(QLatin1String(kind.tag))
                   .arg(m.number, 2, 10, QLatin1Char('0')));
    p.end();

    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    QImageWriter w(&buf, "jpg");
    w.setQuality(80);
    if (!w.write(img)) return {};
    return bytes;
}

} // namespace qb::demo
