// Draws the pictures of the watch-an-ad question at twice their size in points (192 x 192 pixels for
// 96 points): the feature's white icon on a coloured disc, and a coloured cube for the scanned cube's
// solution.
#include "IconDrawing.h"
#include "IconSet.h"

#include <QPainter>
#include <QRadialGradient>
#include <string>

namespace {

constexpr int side = 192;

QImage playIcon(const std::string& name) {
    for (const NamedIcon& icon : playIcons())
        if (name == icon.name)
            return icon.image;
    return {};
}

// A lit disc in `colour` with the white glyph in its middle.
QImage onDisc(const QImage& glyph, const QColor& colour) {
    QImage image = icons::canvas(side);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    QRadialGradient light(QPointF(side * 0.38, side * 0.32), side * 0.7);
    light.setColorAt(0.0, colour.lighter(135));
    light.setColorAt(1.0, colour.darker(125));
    p.setPen(QPen(QColor(255, 255, 255, 200), 5));
    p.setBrush(light);
    p.drawEllipse(QRectF(6, 6, side - 12, side - 12));
    const double g = side * 0.62;
    p.drawImage(QRectF((side - g) / 2, (side - g) / 2, g, g), glyph);
    return image;
}

// A cube in the usual face colours, its stickers drawn, with a green tick over its corner.
QImage solvedCube() {
    QImage image = icons::canvas(side);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c(side * 0.46, side * 0.54);
    const double s = side * 0.36;
    const QPointF down(0, s), right(s * 0.866, -s * 0.5), left(-s * 0.866, -s * 0.5);
    const auto face = [&](QPointF origin, QPointF u, QPointF v, QColor colour) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(24, 24, 24));
        p.drawPolygon(QPolygonF({origin, origin + u, origin + u + v, origin + v}));
        p.setBrush(colour);
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                const QPointF o = origin + u * (i + 0.1) / 3.0 + v * (j + 0.1) / 3.0;
                p.drawPolygon(
                    QPolygonF({o, o + u * 0.8 / 3.0, o + u * 0.8 / 3.0 + v * 0.8 / 3.0, o + v * 0.8 / 3.0}));
            }
    };
    face(c, left, right, QColor(250, 250, 250));
    face(c, left, down, QColor(230, 40, 40));
    face(c, right, down, QColor(30, 160, 70));
    const QPointF t(side * 0.74, side * 0.26);
    p.setBrush(QColor(52, 199, 89));
    p.setPen(QPen(Qt::white, 5));
    p.drawEllipse(t, side * 0.17, side * 0.17);
    p.setPen(QPen(Qt::white, 9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF({t + QPointF(-16, 1), t + QPointF(-4, 13), t + QPointF(17, -11)}));
    return image;
}

} // namespace

std::vector<NamedIcon> adPromptIcons() {
    return {
        {"icon_undo_colored.png", onDisc(playIcon("icon_undo.png"), QColor(255, 149, 0))},
        {"icon_ai_solve_colored.png", onDisc(playIcon("icon_ai_solve.png"), QColor(88, 86, 214))},
        {"icon_solve_cube_colored.PNG", solvedCube()},
    };
}
