/*
 * Holds the texts and colours of the house ads and paints their pictures. The full-screen card
 * takes only the cube from here and shows the texts in its own labels, while a banner is painted
 * whole, cube included. Both drawing functions save and restore the painter, so the caller's pen,
 * brush and font survive.
 */
#include "platform/services/HouseAdContent.h"

#include "platform/foundation/Localization.h"
#include "platform/ui/Font.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPolygonF>

namespace services {
namespace {

const QColor white(250, 250, 250);
const QColor red(220, 40, 40);
const QColor green(30, 160, 70);
const QColor blue(30, 90, 210);
const QColor orange(255, 140, 0);
const QColor yellow(250, 210, 20);

// The texts are also the keys handed to localized, so a text changed here no longer matches a
// translation made for the old one.
const std::array<HouseAdStory, 5> stories{{
    {"Turn the whole cube",
     "Drag beside the cube to turn it whole and see every side.",
     "Drag beside the cube to turn it whole",
     {white, red, green}},
    {"Stuck? Ask for a hint",
     "The hint button plays the next few moves of a solution for you.",
     "Stuck? The hint plays the next moves",
     {yellow, orange, blue}},
    {"Try a bigger cube",
     "Choose any order from 1 to 7 in the menu for a new challenge.",
     "Try a 5x5: pick an order in the menu",
     {white, blue, orange}},
    {"Solve your own cube",
     "Show each face of a real cube to the camera and get its solution.",
     "Scan a real cube and get its solution",
     {yellow, green, red}},
    {"Take it back",
     "Undo returns your last turns, one at a time.",
     "Undo takes back your last turns",
     {white, green, orange}},
}};

} // namespace

const HouseAdStory& houseAdStory(std::size_t index) {
    // The remainder lets a caller count up without end: index 7 gives stories[2].
    return stories[index % stories.size()];
}

std::size_t houseAdStoryCount() {
    return stories.size();
}

void drawHouseAdCube(QPainter& painter, const QRectF& box, const HouseAdStory& story) {
    // s is the length of a cube edge. The cube is 1.732 s wide and 2 s high, so the divisors leave
    // a narrow margin; a box of 90 x 205 gives min(50, 100) = 50.
    const double s = std::min(box.width() / 1.8, box.height() / 2.05);
    const QPointF c(box.center().x(), box.center().y() + s * 0.02);
    // The edges that leave the near corner c. y grows downwards, so -0.5 s points up, and with
    // 0.866 s sideways each slanted edge is s long as well.
    const QPointF down(0, s), right(s * 0.866, -s * 0.5), left(-s * 0.866, -s * 0.5);
    // Fills the parallelogram spanned by u and v with a dark colour and lays nine tiles on it; the
    // dark left between them makes the grid lines.
    const auto face = [&](QPointF origin, QPointF u, QPointF v, const QColor& colour) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(20, 20, 24));
        painter.drawPolygon(QPolygonF({origin, origin + u, origin + u + v, origin + v}));
        painter.setBrush(colour);
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                // A tile starts 0.08 into its cell and covers 0.84 of it, so in a cell 10 wide it
                // runs from 0.8 to 9.2.
                const QPointF o = origin + u * (i + 0.08) / 3.0 + v * (j + 0.08) / 3.0;
                painter.drawPolygon(QPolygonF(
                    {o, o + u * 0.84 / 3.0, o + u * 0.84 / 3.0 + v * 0.84 / 3.0, o + v * 0.84 / 3.0}));
            }
    };
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    face(c, left, right, story.faces[0]);
    // A factor above 100 darkens, so the left face is shaded a little, the right face more and the
    // top not at all.
    face(c, left, down, story.faces[1].darker(110));
    face(c, right, down, story.faces[2].darker(125));
    painter.restore();
}

void drawHouseAdBanner(QPainter& painter, const QRectF& bounds, const HouseAdStory& story) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(bounds.topLeft(), bounds.topRight());
    g.setColorAt(0.0, QColor(36, 42, 92));
    g.setColorAt(1.0, QColor(82, 40, 120));
    painter.fillRect(bounds, g);
    const QRectF mark(bounds.left() + 6, bounds.top() + 6, 26, 16);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 200, 0));
    painter.drawRoundedRect(mark, 4, 4);
    painter.setPen(QColor(30, 30, 30));
    painter.setFont(ui::boldSystemFont(10));
    painter.drawText(mark, Qt::AlignCenter, QString::fromStdString(foundation::localized("AD")));
    drawHouseAdCube(painter, QRectF(bounds.left() + 36, bounds.top() + 5, 40, bounds.height() - 10), story);
    painter.setPen(white);
    painter.setFont(ui::boldSystemFont(13));
    // The cube's box ends at 76, so the text starts 8 after it and stops 8 before the right edge:
    // 228 wide in a banner of 320.
    const QRectF text(bounds.left() + 84, bounds.top(), bounds.width() - 92, bounds.height());
    painter.drawText(text, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWordWrap,
                     QString::fromStdString(foundation::localized(story.bannerText)));
    painter.restore();
}

} // namespace services
