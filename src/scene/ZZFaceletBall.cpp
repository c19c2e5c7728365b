/*
 * Writes a ball as text, its two ring coordinates on separate lines.
 */
#include "scene/ZZFaceletBall.h"

std::string ZZFaceletBall::description() const {
    return "ZZFaceletBall[color=" + std::to_string(faceletColor) + ", coords=\t" +
           faceletBallCoords[0].description() + "\n\t" + faceletBallCoords[1].description() + "]";
}
