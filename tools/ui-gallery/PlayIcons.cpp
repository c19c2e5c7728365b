// Draws the play screen's button icons at twice their size in points (96 x 96 pixels for 48 points).
// Undo, solve and hint are white on transparent, since the screen tints them; the scramble icon keeps its
// colours, and the screen dims it once the cube is scrambled.
#include "IconDrawing.h"
#include "IconSet.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace {

using namespace icons;

// A bent arrow that turns back to the left: the usual sign for taking the last move back.
QImage undoIcon() {
    QImage image = canvas();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.moveTo(30, 78);
    path.lineTo(54, 78);
    path.arcTo(QRectF(36, 34, 44, 44), -90, 180);
    path.lineTo(30, 34);
    p.setPen(stroke(9));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    QPainterPath head;
    head.moveTo(40, 34);
    head.lineTo(26, 34);
    arrowHead(p, head, 30, 15);
    return image;
}

// A cube in outline with its layer lines, and a spark: the cube solves itself.
QImage solveIcon() {
    QImage image = canvas();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const IsoCube cube{{44, 52}, 30};
    p.setPen(stroke(5));
    p.setBrush(QColor(255, 255, 255, 70));
    p.drawPolygon(cube.top());
    p.setBrush(QColor(255, 255, 255, 150));
    p.drawPolygon(cube.leftFace());
    p.setBrush(QColor(255, 255, 255, 35));
    p.drawPolygon(cube.rightFace());
    p.setPen(stroke(2.5));
    for (double k : {1.0 / 3.0, 2.0 / 3.0}) {
        p.drawLine(cube.c + cube.left() * k, cube.c + cube.left() * k + cube.right());
        p.drawLine(cube.c + cube.right() * k, cube.c + cube.right() * k + cube.left());
        p.drawLine(cube.c + cube.down() * k, cube.c + cube.down() * k + cube.left());
        p.drawLine(cube.c + cube.down() * k, cube.c + cube.down() * k + cube.right());
        p.drawLine(cube.c + cube.left() * k, cube.c + cube.left() * k + cube.down());
        p.drawLine(cube.c + cube.right() * k, cube.c + cube.right() * k + cube.down());
    }
    // A four-pointed spark above the right face.
    const QPointF s(78, 20);
    QPainterPath spark;
    spark.moveTo(s + QPointF(0, -15));
    spark.quadTo(s, s + QPointF(15, 0));
    spark.quadTo(s, s + QPointF(0, 15));
    spark.quadTo(s, s + QPointF(-15, 0));
    spark.quadTo(s, s + QPointF(0, -15));
    p.setPen(Qt::NoPen);
    p.setBrush(white);
    p.drawPath(spark);
    p.drawEllipse(QPointF(62, 8), 3.5, 3.5);
    return image;
}

// A light bulb with a few rays: an idea for the next moves.
QImage hintIcon() {
    QImage image = canvas();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath bulb;
    bulb.moveTo(38, 66);
    bulb.cubicTo(38, 56, 27, 50, 27, 38);
    bulb.arcTo(QRectF(27, 17, 42, 42), 180, -180);
    bulb.cubicTo(69, 50, 58, 56, 58, 66);
    bulb.closeSubpath();
    p.setPen(stroke(6));
    p.setBrush(QColor(255, 255, 255, 90));
    p.drawPath(bulb);
    p.setPen(stroke(6));
    p.drawLine(QPointF(39, 75), QPointF(57, 75));
    p.drawLine(QPointF(42, 84), QPointF(54, 84));
    p.setPen(stroke(4));
    const QPointF centre(48, 38);
    for (double deg : {-150.0, -115.0, -90.0, -65.0, -30.0}) {
        const double a = deg * M_PI / 180.0;
        const QPointF d(std::cos(a), std::sin(a));
        p.drawLine(centre + d * 30, centre + d * 38);
    }
    // A glint on the glass.
    p.setPen(stroke(4));
    p.drawArc(QRectF(35, 26, 26, 26), 110 * 16, 60 * 16);
    return image;
}

// A cube with mixed-up stickers inside two chasing arrows: turn it into a random state.
QImage scrambleIcon() {
    QImage image = canvas();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor g(76, 187, 52), r(226, 62, 52), w(245, 245, 240), y(250, 214, 30), o(255, 140, 30),
        b(40, 120, 230);
    const QColor top[3][3] = {{r, w, w}, {y, w, g}, {w, o, b}};
    const QColor left[3][3] = {{g, y, g}, {r, g, w}, {g, b, o}};
    const QColor right[3][3] = {{r, g, y}, {b, r, r}, {o, w, r}};
    const IsoCube cube{{48, 50}, 29};
    p.setPen(stroke(4, QColor(20, 20, 24)));
    p.setBrush(QColor(20, 20, 24));
    p.drawPolygon(cube.top());
    p.drawPolygon(cube.leftFace());
    p.drawPolygon(cube.rightFace());
    p.setPen(Qt::NoPen);
    stickers(p, cube.c, cube.left(), cube.right(), [&](int i, int j) { return top[i][j]; });
    stickers(p, cube.c, cube.left(), cube.down(), [&](int i, int j) { return left[i][j]; });
    stickers(p, cube.c, cube.right(), cube.down(), [&](int i, int j) { return right[i][j]; });
    const QColor arrow(255, 196, 0);
    const QRectF ring(6, 6, 84, 84);
    for (double from : {120.0, -60.0}) {
        QPainterPath arc;
        arc.arcMoveTo(ring, from);
        arc.arcTo(ring, from, 80);
        p.setPen(stroke(7, arrow));
        p.setBrush(Qt::NoBrush);
        p.drawPath(arc);
        arrowHead(p, arc, 22, 11, arrow);
    }
    return image;
}

// The flat view's picture: three rings in its colours, crossing in a triangle, with balls where they meet.
// It keeps its colours; the screen greys it while the view is shown.
QImage cubeIn2DIcon() {
    QImage image = canvas();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const double radius = 25;
    const QPointF top(48, 32), left(34, 56), right(62, 56);
    const struct {
        QPointF centre;
        QColor color;
    } rings[] = {{left, QColor(26, 26, 255)}, {right, QColor(255, 51, 26)}, {top, QColor(0, 204, 26)}};
    p.setBrush(Qt::NoBrush);
    for (const auto& ring : rings) {
        p.setPen(stroke(4.5, ring.color));
        p.drawEllipse(ring.centre, radius, radius);
    }
    // Where two rings cross, nearer the third ring's centre, as the view places the front, up and right.
    const QColor balls[] = {QColor(122, 214, 38), QColor(242, 69, 64), QColor(245, 245, 240)};
    const QPointF centres[] = {left, right, top};
    p.setPen(stroke(1.5, QColor(20, 20, 24)));
    for (int i = 0; i < 3; ++i) {
        const QPointF a = centres[(i + 1) % 3], b = centres[(i + 2) % 3], c = centres[i];
        const QPointF mid = (a + b) / 2;
        const QPointF along = b - a;
        const double half = std::hypot(along.x(), along.y()) / 2;
        QPointF across(-along.y(), along.x());
        across /= std::hypot(across.x(), across.y());
        const double reach = std::sqrt(radius * radius - half * half);
        const QPointF p1 = mid + across * reach, p2 = mid - across * reach;
        const auto distance = [&](QPointF q) { return std::hypot(q.x() - c.x(), q.y() - c.y()); };
        p.setBrush(balls[i]);
        p.drawEllipse(distance(p1) < distance(p2) ? p1 : p2, 7.5, 7.5);
    }
    return image;
}

// Three bars: the menu.
QImage menuIcon() {
    QImage image = canvas();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(stroke(9));
    for (double y : {28.0, 48.0, 68.0}) {
        p.drawLine(QPointF(22, y), QPointF(74, y));
    }
    return image;
}

// A cog wheel: the settings.
QImage settingsIcon() {
    QImage image = canvas();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c(48, 48);
    QPainterPath cog;
    constexpr int teeth = 8;
    for (int k = 0; k < teeth * 4; ++k) {
        const double a = (k - 0.5) * M_PI / (teeth * 2);
        const double r = (k % 4 == 0 || k % 4 == 1) ? 38 : 29;
        const QPointF point = c + QPointF(std::cos(a), std::sin(a)) * r;
        if (k == 0) {
            cog.moveTo(point);
        } else {
            cog.lineTo(point);
        }
    }
    cog.closeSubpath();
    cog.addEllipse(c, 12, 12);
    p.setPen(Qt::NoPen);
    p.setBrush(white);
    p.drawPath(cog);
    return image;
}

} // namespace

std::vector<NamedIcon> playIcons() {
    return {
        {"icon_scramble.png", scrambleIcon()}, {"icon_undo.png", undoIcon()},
        {"icon_ai_solve.png", solveIcon()},    {"icon_ai_hinting.png", hintIcon()},
        {"icon_cubein2d.png", cubeIn2DIcon()}, {"icon_menu.png", menuIcon()},
        {"icon_settings.png", settingsIcon()},
    };
}
