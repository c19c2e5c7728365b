/*
 * Shared helpers the icon painters combine: a blank picture, round pens, and shapes that leave the
 * painter's brush changed.
 */
#include "IconDrawing.h"

#include <cmath>

namespace icons {

QPen stroke(double width, const QColor& color) {
    return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void arrowHead(QPainter& p, const QPainterPath& path, double length, double halfWidth, const QColor& color) {
    const QPointF tip = path.pointAtPercent(1.0);
    const double angle = path.angleAtPercent(1.0) * M_PI / 180.0;
    // Qt's angles run counter-clockwise with y up; the image's y runs down.
    const QPointF along(std::cos(angle), -std::sin(angle));
    const QPointF across(-along.y(), along.x());
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    // The head straddles the path's end to cover the line's round cap: length 30 reaches 16.5 past
    // it and 13.5 behind.
    p.drawPolygon(QPolygonF({tip + along * length * 0.55, tip - along * length * 0.45 + across * halfWidth,
                             tip - along * length * 0.45 - across * halfWidth}));
}

void stickers(QPainter& p, QPointF origin, QPointF u, QPointF v, const std::function<QColor(int, int)>& color,
              int n) {
    const double inset = n > 4 ? 0.07 : 0.1;
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            const QPointF o = origin + u * (i + inset) / n + v * (j + inset) / n;
            // For n = 3 a sticker spans 0.8/3 of the edge, leaving 0.2/3 between neighbours.
            const double k = (1.0 - 2 * inset) / n;
            // The pen stays the caller's; one left on would outline the stickers and narrow the
            // gaps.
            p.setBrush(color(i, j));
            p.drawPolygon(QPolygonF({o, o + u * k, o + u * k + v * k, o + v * k}));
        }
    }
}

QImage canvas(int side) {
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, so clear it before painting.
    image.fill(Qt::transparent);
    return image;
}

} // namespace icons
