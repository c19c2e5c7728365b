#pragma once

namespace media {

// A box as centre and size, fractions of the frame's centre square (the square the detectors see).
struct NormalisedBox {
    double x;
    double y;
    double width;
    double height;
};

} // namespace media
