// Draws the main menu's button pictures and the order sheet's cube pictures at twice their size in points.
// They keep their colours: the menu shows them as they are.
#include "IconDrawing.h"
#include "IconSet.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <string>

namespace {

using namespace icons;

// The game's sticker colours.
const QColor green(122, 214, 38), red(242, 69, 64), blue(61, 184, 214), orange(204, 102, 51),
    whiteSticker(207, 204, 196), yellow(219, 222, 10);
const QColor body(22, 22, 26);

// A cube of n x n stickers, solved or mixed, centred in a picture of `side` pixels.
void drawCube(QPainter& p, int side, int n, bool mixed, double scale = 0.3) {
    const IsoCube cube{{side / 2.0, side * 0.52}, side * scale};
    p.setPen(stroke(side * 0.035, body));
    p.setBrush(body);
    p.drawPolygon(cube.top());
    p.drawPolygon(cube.leftFace());
    p.drawPolygon(cube.rightFace());
    p.setPen(Qt::NoPen);
    const QColor palette[6] = {green, red, blue, orange, whiteSticker, yellow};
    auto face = [&](int solved) {
        return [&, solved](int i, int j) {
            return mixed ? palette[(solved + i * 2 + j * 5 + (i * j) % 3) % 6] : palette[solved];
        };
    };
    stickers(p, cube.c, cube.left(), cube.right(), face(4), n);
    stickers(p, cube.c, cube.left(), cube.down(), face(0), n);
    stickers(p, cube.c, cube.right(), cube.down(), face(1), n);
}

QImage cubeOfOrder(int n) {
    constexpr int side = 144;
    QImage image = canvas(side);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    drawCube(p, side, n, false, 0.36);
    return image;
}

// A solved cube with a plus on a green disc: a new game.
QImage newGameIcon() {
    QImage image = canvas();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    drawCube(p, 96, 3, false, 0.32);
    const QPointF c(72, 72);
    p.setPen(stroke(3, QColor(255, 255, 255)));
    p.setBrush(QColor(52, 199, 89));
    p.drawEllipse(c, 20, 20);
    p.setPen(stroke(6, QColor(255, 255, 255)));
    p.drawLine(c - QPointF(10, 0), c + QPointF(10, 0));
    p.drawLine(c - QPointF(0, 10), c + QPointF(0, 10));
    return image;
}

// A mixed cube of the order with a camera lens on it: scan a real cube and solve it.
QImage solveRealCubeIcon(int n) {
    QImage image = canvas();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    drawCube(p, 96, n, true, 0.32);
    const QRectF cameraBody(50, 58, 40, 28);
    p.setPen(stroke(3, QColor(255, 255, 255)));
    p.setBrush(QColor(40, 44, 56));
    p.drawRoundedRect(cameraBody, 6, 6);
    p.drawRect(QRectF(60, 52, 14, 7));
    p.setBrush(QColor(61, 184, 214));
    p.drawEllipse(cameraBody.center(), 9, 9);
    return image;
}

// A question mark in a ring.
QImage helpIcon() {
    QImage image = canvas();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(stroke(7, QColor(255, 255, 255)));
    p.setBrush(QColor(10, 132, 255));
    p.drawEllipse(QPointF(48, 48), 38, 38);
    QPainterPath hook;
    hook.moveTo(35, 38);
    hook.cubicTo(35, 22, 61, 22, 61, 38);
    hook.cubicTo(61, 50, 48, 48, 48, 60);
    p.setBrush(Qt::NoBrush);
    p.setPen(stroke(9, QColor(255, 255, 255)));
    p.drawPath(hook);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255));
    p.drawEllipse(QPointF(48, 74), 5.5, 5.5);
    return image;
}

// Four rounded tiles: the maker's other applications.
QImage moreAppsIcon() {
    QImage image = canvas();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor tiles[4] = {QColor(255, 149, 0), QColor(175, 82, 222), QColor(52, 199, 89),
                             QColor(10, 132, 255)};
    for (int k = 0; k < 4; ++k) {
        p.setPen(Qt::NoPen);
        p.setBrush(tiles[k]);
        p.drawRoundedRect(QRectF(12 + (k % 2) * 38, 12 + (k / 2) * 38, 32, 32), 9, 9);
    }
    return image;
}

// A five-pointed star.
QImage rateIcon() {
    QImage image = canvas();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPolygonF star;
    for (int k = 0; k < 10; ++k) {
        const double a = -M_PI / 2 + k * M_PI / 5;
        const double r = k % 2 == 0 ? 40 : 17;
        star << QPointF(48 + r * std::cos(a), 51 + r * std::sin(a));
    }
    p.setPen(stroke(4, QColor(255, 255, 255)));
    p.setBrush(QColor(255, 204, 0));
    p.drawPolygon(star);
    return image;
}

// The application's own icon: a mixed cube on a dark rounded tile, for the window and the launcher.
QImage applicationIcon() {
    constexpr int side = 256;
    QImage image = canvas(side);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient tile(0, 0, 0, side);
    tile.setColorAt(0, QColor(44, 52, 78));
    tile.setColorAt(1, QColor(18, 20, 32));
    p.setPen(Qt::NoPen);
    p.setBrush(tile);
    p.drawRoundedRect(QRectF(8, 8, side - 16, side - 16), 48, 48);
    drawCube(p, side, 3, true, 0.33);
    return image;
}

} // namespace

std::vector<NamedIcon> appIcons() {
    return {{"cube-app-icon.png", applicationIcon()}};
}

std::vector<NamedIcon> menuIcons() {
    std::vector<NamedIcon> drawn{
        {"icon_new_game.PNG", newGameIcon()},
        {"icon_solve_cube_2.PNG", solveRealCubeIcon(2)},
        {"icon_solve_cube_3.PNG", solveRealCubeIcon(3)},
        {"icon_solve_cube_4.PNG", solveRealCubeIcon(4)},
        {"app_icon_Help.png", helpIcon()},
        {"icon_more_apps.png", moreAppsIcon()},
        {"icon_rate_and_review.png", rateIcon()},
    };
    // Names outlive the list: they point into this table.
    static const std::string cubeNames[7] = {"icon_cube_1.PNG", "icon_cube_2.PNG", "icon_cube_3.PNG",
                                             "icon_cube_4.PNG", "icon_cube_5.PNG", "icon_cube_6.PNG",
                                             "icon_cube_7.PNG"};
    for (int n = 1; n <= 7; ++n) {
        drawn.push_back({cubeNames[n - 1].c_str(), cubeOfOrder(n)});
    }
    return drawn;
}
