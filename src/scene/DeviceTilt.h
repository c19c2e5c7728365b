#pragma once

#include "platform/scene3d/Math.h"
#include "platform/services/MotionManager.h"

#include <optional>

// The cube's tilt that follows the device: each frame's change of the device's attitude (relative to the
// attitude that counts as zero) adds to an accumulated tilt, which drifts back to zero while the device is
// held still when asked to; the tilt shown is the accumulated one on top of the cube's resting orientation,
// at most 35 degrees forwards, backwards or sideways. Plain state, stepped once per frame by its scene.
class DeviceTilt {
public:
    // Radians per frame at rest (2.5 degrees), the low-pass weights of the motion speed, the speed's weight
    // in the step's divisor and the largest tilt shown (35 degrees).
    static constexpr double returnStep = 0.04363323129985824;
    static constexpr double speedKeep = 0.95;
    static constexpr double speedTake = 0.050000000000000044;
    static constexpr double speedWeight = 10000;
    static constexpr double tiltLimit = 0.6108652353286743;

    // The next frame takes the device's attitude then as its zero.
    void resetReference() { m_deviceAttitude0.reset(); }

    // One frame with the device's `attitude`: the Euler angles to show (z always 0), or nothing in the
    // frame that only takes the reference.
    std::optional<scene3d::Vec3> update(const services::Attitude& attitude, scene3d::Vec3 cubeOrientation,
                                        bool returnsToZero);

    scene3d::Vec3 currentDeviceAttitude() const { return m_currentDeviceAttitude; }
    double deviceMotionSpeed() const { return m_deviceMotionSpeed; }

private:
    std::optional<services::Attitude> m_deviceAttitude0;
    scene3d::Vec3 m_previousAttitude;
    scene3d::Vec3 m_currentDeviceAttitude;
    double m_deviceMotionSpeed{0};
};
