/*
 * Builds a rotation matrix from three angles by multiplying one matrix per axis.
 */
#include "platform/media/synthetic/CubeOrientation.h"

#include <cmath>
#include <numbers>

namespace media {

cv::Matx33d cubeOrientation(double rollDegrees, double yawDegrees, double pitchDegrees) {
    const double r = rollDegrees * std::numbers::pi / 180, y = yawDegrees * std::numbers::pi / 180,
                 p = pitchDegrees * std::numbers::pi / 180;
    const cv::Matx33d roll(std::cos(r), -std::sin(r), 0, std::sin(r), std::cos(r), 0, 0, 0, 1);
    // A yaw of 90 degrees takes the cube's x axis to (0, 0, -1), so its right side faces the
    // camera.
    const cv::Matx33d yaw(std::cos(y), 0, std::sin(y), 0, 1, 0, -std::sin(y), 0, std::cos(y));
    const cv::Matx33d pitch(1, 0, 0, 0, std::cos(p), -std::sin(p), 0, std::sin(p), std::cos(p));
    return roll * yaw * pitch;
}

} // namespace media
