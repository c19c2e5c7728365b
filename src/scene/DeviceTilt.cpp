/*
 * Turns successive device attitudes into the tilt shown for the cube. The first update after a
 * reset stores the reference and clears the accumulated state; later ones add the wrapped change
 * since the previous frame, optionally pull the sum towards zero, and return it added to the
 * cube's orientation and clamped.
 */
#include "scene/DeviceTilt.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// A change of an angle as the shorter way round: pitch, roll and yaw each jump by a whole turn where they
// cross +-180 degrees, and that jump is no movement of the device.
double wrapped(double delta) {
    constexpr double pi = std::numbers::pi;
    // Going from 3.1 to -3.1 gives -6.2, which becomes about 0.083 instead of nearly a whole turn
    // back.
    return std::remainder(delta, 2 * pi);
}

float towardsZero(float value, double step) {
    if (value == 0) {
        return value;
    }
    const double moved = std::min(step, static_cast<double>(std::fabs(value)));
    return static_cast<float>(value > 0 ? value - moved : value + moved);
}

} // namespace

std::optional<scene3d::Vec3> DeviceTilt::update(const services::Attitude& attitude,
                                                scene3d::Vec3 cubeOrientation, bool returnsToZero) {
    if (!m_deviceAttitude0) {
        m_deviceAttitude0 = attitude;
        m_previousAttitude = {};
        m_currentDeviceAttitude = {};
        m_deviceMotionSpeed = 0;
        return std::nullopt;
    }
    const services::Attitude relative = attitude.relativeTo(*m_deviceAttitude0);
    const double pitch = relative.pitch();
    const double roll = relative.roll();
    const double yaw = relative.yaw();
    const scene3d::Vec3 delta{static_cast<float>(wrapped(pitch - m_previousAttitude.x)),
                              static_cast<float>(wrapped(roll - m_previousAttitude.y)),
                              static_cast<float>(wrapped(yaw - m_previousAttitude.z))};
    m_currentDeviceAttitude = m_currentDeviceAttitude + delta;
    m_previousAttitude = {static_cast<float>(pitch), static_cast<float>(roll), static_cast<float>(yaw)};
    if (returnsToZero) {
        // Uses the speed from before this frame: at 0 the step is the full 2.5 degrees, at 0.001
        // it is divided by 11, about 0.23 degrees, so a moving device hardly loses its tilt.
        const double step = returnStep / (1 + speedWeight * m_deviceMotionSpeed);
        m_deviceMotionSpeed = speedKeep * m_deviceMotionSpeed + speedTake * scene3d::length(delta);
        m_currentDeviceAttitude = {towardsZero(m_currentDeviceAttitude.x, step),
                                   towardsZero(m_currentDeviceAttitude.y, step),
                                   towardsZero(m_currentDeviceAttitude.z, step)};
    }
    // The limit applies to the returned angles; the accumulated tilt itself may run beyond it.
    const auto limit = static_cast<float>(tiltLimit);
    return scene3d::Vec3{std::clamp(m_currentDeviceAttitude.x + cubeOrientation.x, -limit, limit),
                         std::clamp(m_currentDeviceAttitude.y + cubeOrientation.y, -limit, limit), 0};
}
