#pragma once

#include "platform/vision/BgraImage.h"

namespace vision {

// The detectors look at a fixed square: the centre square of the camera frame, scaled.
constexpr int modelInputSide = 416;

struct CropSquare {
    int x0;
    int y0;
    int side;
};

// The largest centred square of a W x H frame (integer halves).
CropSquare centerCropSquare(int width, int height);

// The centre square of `frame` scaled to modelInputSide x modelInputSide with area averaging. Throws
// std::invalid_argument for an empty frame.
BgraImage centerCropAndScale(const BgraView& frame);

} // namespace vision
