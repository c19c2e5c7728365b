#pragma once

#include <opencv2/core.hpp>

namespace media {

// The turn from a cube's own axes to the camera's (x right, y down, z away from the camera): roll about
// the view axis after yaw about the vertical after pitch about the horizontal, all in degrees.
cv::Matx33d cubeOrientation(double rollDegrees, double yawDegrees, double pitchDegrees);

} // namespace media
