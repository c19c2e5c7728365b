#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <functional>

// What the drawn icons share: round strokes, arrow heads and isometric cubes with stickers.
namespace icons {

inline const QColor white(255, 255, 255);

QPen stroke(double width, const QColor& color = white);

// A filled arrow head at the end of `path`, pointing along its last direction.
void arrowHead(QPainter& p, const QPainterPath& path, double length, double halfWidth,
               const QColor& color = white);

// The three visible faces of an isometric cube whose near vertical edge starts at `c`.
struct IsoCube {
    QPointF c;
    double s;
    QPointF down() const { return {0, s}; }
    QPointF right() const { return {s * 0.866, -s * 0.5}; }
    QPointF left() const { return {-s * 0.866, -s * 0.5}; }
    QPolygonF face(QPointF origin, QPointF u, QPointF v) const {
        return QPolygonF({origin, origin + u, origin + u + v, origin + v});
    }
    QPolygonF top() const { return face(c, left(), right()); }
    QPolygonF leftFace() const { return face(c, left(), down()); }
    QPolygonF rightFace() const { return face(c, right(), down()); }
};

// One face split into n x n stickers, each inset a little so the cube's black body shows between them.
void stickers(QPainter& p, QPointF origin, QPointF u, QPointF v, const std::function<QColor(int, int)>& color,
              int n = 3);

// A transparent square picture of `side` pixels.
QImage canvas(int side = 96);

} // namespace icons
