#pragma once

#include <QColor>
#include <QRectF>
#include <array>
#include <cstddef>
#include <string>

class QPainter;

namespace services {

// What the house ads advertise: tips for the game and its own features, each with the colours of the
// cube drawn beside it. The network hands them out in turn.
struct HouseAdStory {
    const char* headline;
    const char* body;
    const char* bannerText;
    std::array<QColor, 3> faces; // top, left, right
};

const HouseAdStory& houseAdStory(std::size_t index);
std::size_t houseAdStoryCount();

// A cube seen from above a corner, its three faces in the story's colours, filling `box`.
void drawHouseAdCube(QPainter& painter, const QRectF& box, const HouseAdStory& story);
// A banner strip: an "AD" mark, a small cube and the story's one-line text.
void drawHouseAdBanner(QPainter& painter, const QRectF& bounds, const HouseAdStory& story);

} // namespace services
