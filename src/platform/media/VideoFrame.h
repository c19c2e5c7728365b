#pragma once

#include "platform/vision/BgraImage.h"

#include <memory>

namespace media {

// One camera picture: its pixels as the camera saw them (never mirrored), in blue, green, red, alpha byte
// order, and when it arrived, in seconds of the main loop's monotonic clock. Frames share their pixels,
// so passing one on copies no picture.
struct VideoFrame {
    std::shared_ptr<const vision::BgraImage> image;
    double timestamp{0.0};
};

} // namespace media
