#pragma once

#include "platform/media/synthetic/HandHeldScene.h"
#include "platform/media/synthetic/NormalisedBox.h"
#include "platform/vision/BgraImage.h"

#include <optional>

namespace media {

struct HandHeldFrame {
    vision::BgraImage image;
    // The front face's sticker grid as an upright square (its projected centre, the mean lengths of its
    // top and bottom and of its left and right edges) when the cube is shown.
    std::optional<NormalisedBox> trueBox;
    double trueRollDegrees{0}; // direction of the face's top edge on the picture, clockwise positive
};

// Ray-casts the scene and passes the picture through the camera (lens, sensor, processing, JPEG).
// Throws std::invalid_argument for a frame smaller than 16 pixels, an order below 1 or a sticker list
// that does not fit the order.
HandHeldFrame renderHandHeldFrame(const HandHeldScene& scene);

} // namespace media
