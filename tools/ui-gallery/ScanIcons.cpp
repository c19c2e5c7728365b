// Draws the scanning and solution screens' button icons, white on transparent (the screens tint them), at
// twice their size in points (80 x 80 pixels for 40 points).
#include "IconDrawing.h"
#include "IconSet.h"

#include <array>
#include <cmath>
#include <functional>

namespace {

constexpr int side = 80;

QImage drawn(const std::function<void(QPainter&)>& draw) {
    QImage image = icons::canvas(side);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p);
    return image;
}

// A cross in a ring: leave the screen.
QImage cancelIcon() {
    return drawn([](QPainter& p) {
        p.setPen(icons::stroke(5));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(40, 40), 32, 32);
        p.setPen(icons::stroke(7));
        p.drawLine(QPointF(27, 27), QPointF(53, 53));
        p.drawLine(QPointF(53, 27), QPointF(27, 53));
    });
}

void speaker(QPainter& p) {
    p.setPen(icons::stroke(4));
    p.setBrush(icons::white);
    p.drawPolygon(QPolygonF({QPointF(10, 31), QPointF(22, 31), QPointF(38, 16), QPointF(38, 64),
                             QPointF(22, 49), QPointF(10, 49)}));
}

// A speaker with two waves, and the same speaker crossed out.
QImage soundOnIcon() {
    return drawn([](QPainter& p) {
        speaker(p);
        p.setPen(icons::stroke(5));
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(30, 26, 28, 28), -50 * 16, 100 * 16);
        p.drawArc(QRectF(26, 14, 48, 52), -50 * 16, 100 * 16);
    });
}

QImage soundOffIcon() {
    return drawn([](QPainter& p) {
        speaker(p);
        p.setPen(icons::stroke(6));
        p.drawLine(QPointF(50, 29), QPointF(70, 51));
        p.drawLine(QPointF(70, 29), QPointF(50, 51));
    });
}

// The detection frame's four brackets around an "A": faces are confirmed automatically; crossed out when
// the player confirms each face.
void bracketsAndA(QPainter& p) {
    p.setPen(icons::stroke(5));
    p.setBrush(Qt::NoBrush);
    const double a = 8, b = 72, c = 18;
    for (const auto& [x, y, dx, dy] :
         {std::array<double, 4>{a, a, 1, 1}, std::array<double, 4>{b, a, -1, 1},
          std::array<double, 4>{a, b, 1, -1}, std::array<double, 4>{b, b, -1, -1}}) {
        p.drawPolyline(QPolygonF({QPointF(x + dx * c, y), QPointF(x, y), QPointF(x, y + dy * c)}));
    }
    p.setPen(icons::stroke(6));
    p.drawPolyline(QPolygonF({QPointF(26, 58), QPointF(40, 20), QPointF(54, 58)}));
    p.drawLine(QPointF(31, 45), QPointF(49, 45));
}

QImage autoConfirmOnIcon() {
    return drawn(bracketsAndA);
}

QImage autoConfirmOffIcon() {
    return drawn([](QPainter& p) {
        bracketsAndA(p);
        p.setPen(icons::stroke(6));
        p.drawLine(QPointF(16, 64), QPointF(64, 16));
    });
}

QPolygonF triangle(double left, double top, double width, double height, bool pointsRight = true) {
    const double tipX = pointsRight ? left + width : left;
    const double baseX = pointsRight ? left : left + width;
    return QPolygonF({QPointF(baseX, top), QPointF(tipX, top + height / 2), QPointF(baseX, top + height)});
}

// Play: a filled triangle in a ring.
QImage playFilledIcon() {
    return drawn([](QPainter& p) {
        p.setPen(icons::stroke(5));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(40, 40), 33, 33);
        p.setPen(icons::stroke(3));
        p.setBrush(icons::white);
        p.drawPolygon(triangle(30, 22, 30, 36));
    });
}

// Pause: a filled disc with two bars cut out of it.
QImage pauseCircledFillIcon() {
    return drawn([](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(icons::white);
        p.drawEllipse(QPointF(40, 40), 35, 35);
        p.setCompositionMode(QPainter::CompositionMode_Clear);
        p.drawRoundedRect(QRectF(27, 24, 9, 32), 2, 2);
        p.drawRoundedRect(QRectF(44, 24, 9, 32), 2, 2);
    });
}

// Replay: an arrow running round a circle back to its start.
QImage replayIcon() {
    return drawn([](QPainter& p) {
        const QRectF ring(12, 12, 56, 56);
        QPainterPath arc;
        arc.arcMoveTo(ring, 100);
        arc.arcTo(ring, 100, 290);
        p.setPen(icons::stroke(7));
        p.setBrush(Qt::NoBrush);
        p.drawPath(arc);
        icons::arrowHead(p, arc, 24, 12);
    });
}

// Play and pause side by side.
QImage playPauseIcon() {
    return drawn([](QPainter& p) {
        p.setPen(icons::stroke(3));
        p.setBrush(icons::white);
        p.drawPolygon(triangle(8, 20, 30, 40));
        p.drawRoundedRect(QRectF(46, 20, 9, 40), 2, 2);
        p.drawRoundedRect(QRectF(62, 20, 9, 40), 2, 2);
    });
}

// One step back and one step forward: a triangle against a bar.
QImage stepIcon(bool forward) {
    return drawn([forward](QPainter& p) {
        p.setPen(icons::stroke(3));
        p.setBrush(icons::white);
        p.drawPolygon(triangle(forward ? 16 : 30, 16, 34, 48, forward));
        p.drawRoundedRect(QRectF(forward ? 54 : 16, 16, 10, 48), 2, 2);
    });
}

} // namespace

std::vector<NamedIcon> scanIcons() {
    return {
        {"iconCancel.png", cancelIcon()},
        {"sound-on.png", soundOnIcon()},
        {"sound-off.png", soundOffIcon()},
        {"iconAutoConfirmOn.png", autoConfirmOnIcon()},
        {"iconAutoConfirmOff.png", autoConfirmOffIcon()},
    };
}

std::vector<NamedIcon> solutionIcons() {
    return {
        {"iconPlayFilled.png", playFilledIcon()},         {"iconPauseCicledFill.png", pauseCircledFillIcon()},
        {"iconReplayReloadLoopRepeat.png", replayIcon()}, {"iconPlayPause.png", playPauseIcon()},
        {"iconStepBackward.png", stepIcon(false)},        {"iconStepForward.png", stepIcon(true)},
    };
}
