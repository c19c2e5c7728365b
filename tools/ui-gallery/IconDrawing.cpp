#include "IconDrawing.h"

#include <cmath>

QPen iconStroke(double width, const QColor& color) {
    return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void iconArrowHead(QPainter& p, const QPainterPath& path, double length, double halfWidth,
                   const QColor& color) {
    const QPointF tip = path.pointAtPercent(1.0);
    const double angle = path.angleAtPercent(1.0) * M_PI / 180.0;
    // Qt's angles run counter-clockwise with y up; the image's y runs down.
    const QPointF along(std::cos(angle), -std::sin(angle));
    const QPointF across(-along.y(), along.x());
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawPolygon(QPolygonF({tip + along * length * 0.55, tip - along * length * 0.45 + across * halfWidth,
                             tip - along * length * 0.45 - across * halfWidth}));
}

QImage iconCanvas(int side) {
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}
