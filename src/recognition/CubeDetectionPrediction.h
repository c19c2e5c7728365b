#pragma once

namespace recognition {

// One detected cube face: the detector's confidence (0..1) and the box's centre and size as fractions of
// the detector input's width and height, origin at the top left. The box is the face's sticker grid as
// an upright square; `rollDegrees` is how far that grid is turned on the picture (clockwise, 0 when the
// detector does not tell).
struct CubeDetectionPrediction {
    double confidence{0.0};
    double x{0.0};
    double y{0.0};
    double width{0.0};
    double height{0.0};
    double rollDegrees{0.0};
};

} // namespace recognition
