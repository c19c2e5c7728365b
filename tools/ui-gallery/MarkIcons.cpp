// Draws the face-mark and keyboard icons of the play screen: the marker that stands on a marked sticker
// (in its own colours, since the 3D scene shows it as it is), and white-on-transparent icons that the
// screen tints: the marks and keyboard buttons and the menu's show, hide and delete keys.
#include "IconDrawing.h"
#include "IconSet.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace {

using namespace icons;

// A map pin: a red drop with a white dot, its point at the bottom middle where it touches the sticker.
QImage markerIcon() {
    QImage image = canvas();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath pin;
    pin.moveTo(48, 92);
    pin.cubicTo(30, 66, 16, 52, 16, 36);
    pin.arcTo(QRectF(16, 4, 64, 64), 180, -180);
    pin.cubicTo(80, 52, 66, 66, 48, 92);
    p.setPen(stroke(4, QColor(120, 10, 20)));
    p.setBrush(QColor(235, 40, 50));
    p.drawPath(pin);
    p.setPen(Qt::NoPen);
    p.setBrush(white);
    p.drawEllipse(QPointF(48, 36), 13, 13);
    return image;
}

void eye(QPainter& p) {
    QPainterPath lids;
    lids.moveTo(8, 48);
    lids.quadTo(48, 6, 88, 48);
    lids.quadTo(48, 90, 8, 48);
    p.setPen(stroke(7));
    p.setBrush(Qt::NoBrush);
    p.drawPath(lids);
    p.setPen(Qt::NoPen);
    p.setBrush(white);
    p.drawEllipse(QPointF(48, 48), 13, 13);
}

QImage visibleIcon() {
    QImage image = canvas();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    eye(p);
    return image;
}

QImage invisibleIcon() {
    QImage image = canvas();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    eye(p);
    // The slash, with a clear gap on each side so that it reads apart from the eye.
    p.setCompositionMode(QPainter::CompositionMode_Clear);
    p.setPen(stroke(16));
    p.drawLine(QPointF(18, 82), QPointF(78, 14));
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.setPen(stroke(7));
    p.drawLine(QPointF(18, 82), QPointF(78, 14));
    return image;
}

QImage trashIcon() {
    QImage image = canvas();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(stroke(7));
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(14, 24), QPointF(82, 24));
    p.drawPolyline(QPolygonF({QPointF(36, 24), QPointF(38, 12), QPointF(58, 12), QPointF(60, 24)}));
    p.drawPolygon(QPolygonF({QPointF(22, 32), QPointF(28, 88), QPointF(68, 88), QPointF(74, 32)}));
    for (double x : {38.0, 48.0, 58.0}) {
        p.drawLine(QPointF(x, 42), QPointF(x, 76));
    }
    return image;
}

// Two marked stickers of a face, a pin on one of them.
QImage marksIcon() {
    QImage image = canvas();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(stroke(5));
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            p.drawRoundedRect(QRectF(10 + i * 26, 22 + j * 22, 20, 17), 3, 3);
        }
    }
    p.setPen(Qt::NoPen);
    p.setBrush(white);
    p.drawRoundedRect(QRectF(36, 44, 20, 17), 3, 3);
    QPainterPath pin;
    pin.moveTo(72, 50);
    pin.cubicTo(62, 36, 56, 28, 56, 20);
    pin.arcTo(QRectF(56, 4, 32, 32), 180, -180);
    pin.cubicTo(88, 28, 82, 36, 72, 50);
    p.drawPath(pin);
    return image;
}

// Two rows of keys.
QImage keyboardIcon() {
    QImage image = canvas();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(stroke(5));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(6, 20, 84, 56), 8, 8);
    p.setPen(Qt::NoPen);
    p.setBrush(white);
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 5; ++column) {
            p.drawRoundedRect(QRectF(15 + column * 14, 30 + row * 15, 10, 10), 2, 2);
        }
    }
    p.drawRoundedRect(QRectF(29, 60, 38, 8), 2, 2);
    return image;
}

} // namespace

std::vector<NamedIcon> markIcons() {
    return {
        {"icon_marker.png", markerIcon()},       {"icon_visible.png", visibleIcon()},
        {"icon_invisible.png", invisibleIcon()}, {"icon_trash.png", trashIcon()},
        {"icon_marks.png", marksIcon()},         {"icon_keyboard.png", keyboardIcon()},
    };
}
