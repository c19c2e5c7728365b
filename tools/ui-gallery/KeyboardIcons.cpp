// Draws the move keyboard's four whole-cube icons: a small cube with an arrow that shows where its
// front goes. White on transparent; the keyboard tints them.
#include "IconSet.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace {

constexpr int side = 96;

void drawCube(QPainter& p) {
    // An isometric cube seen from above: its top, left and right faces in three levels of white.
    const QPointF c(48, 48); // the near vertical edge's top end
    const double s = 22.0;
    const QPointF down(0, s), right(s * 0.87, -s * 0.5), left(-s * 0.87, -s * 0.5);
    const QPolygonF top({c, c + left, c + left + right, c + right});
    const QPolygonF leftFace({c, c + left, c + left + down, c + down});
    const QPolygonF rightFace({c, c + right, c + right + down, c + down});
    p.setPen(QPen(QColor(255, 255, 255), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(255, 255, 255, 230));
    p.drawPolygon(top);
    p.setBrush(QColor(255, 255, 255, 130));
    p.drawPolygon(leftFace);
    p.setBrush(QColor(255, 255, 255, 60));
    p.drawPolygon(rightFace);
}

void drawArrow(QPainter& p, const QRectF& ellipse, double fromDeg, double spanDeg) {
    QPainterPath arc;
    arc.arcMoveTo(ellipse, fromDeg);
    arc.arcTo(ellipse, fromDeg, spanDeg);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 255), 6.0, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(arc);
    const QPointF tip = arc.pointAtPercent(1.0);
    const QPointF before = arc.pointAtPercent(0.9);
    const double angle = std::atan2(tip.y() - before.y(), tip.x() - before.x());
    const auto at = [&](double along, double across) {
        return tip + QPointF(std::cos(angle) * along - std::sin(angle) * across,
                             std::sin(angle) * along + std::cos(angle) * across);
    };
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255));
    p.drawPolygon(QPolygonF({at(10, 0), at(-6, 10), at(-6, -10)}));
}

QImage icon(bool horizontal, bool frontMovesPositive) {
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    drawCube(p);
    if (horizontal) {
        // Across the front, below the cube's middle: to the right, or to the left.
        const QRectF ring(8, 40, 80, 44);
        frontMovesPositive ? drawArrow(p, ring, 200, 140) : drawArrow(p, ring, 340, -140);
    } else {
        // Down the cube's right side, towards the viewer: downwards, or upwards.
        const QRectF ring(44, 6, 46, 84);
        frontMovesPositive ? drawArrow(p, ring, 70, -140) : drawArrow(p, ring, -70, 140);
    }
    return image;
}

} // namespace

std::vector<NamedIcon> keyboardIcons() {
    return {
        {"icon_rotate_cube_h_ccw.png", icon(true, true)},
        {"icon_rotate_cube_h_cw.png", icon(true, false)},
        {"icon_rotate_cube_v_ccw.png", icon(false, true)},
        {"icon_rotate_cube_v_cw.png", icon(false, false)},
    };
}
