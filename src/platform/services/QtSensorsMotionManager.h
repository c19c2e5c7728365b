#pragma once

#include "platform/services/MotionManager.h"

#include <memory>

class QRotationSensor;

namespace services {

// The attitude from Qt Sensors' rotation sensor, where the computer has a real motion sensor behind it (an
// accelerometer, or a sensor that reports the rotation itself). Qt's stand-in accelerometer, which reports
// a device standing still whatever happens, counts as no sensor. Needs a QCoreApplication.
class QtSensorsMotionManager final : public MotionManager {
public:
    QtSensorsMotionManager();
    ~QtSensorsMotionManager() override;

    bool isDeviceMotionAvailable() const override { return m_available; }
    void startDeviceMotionUpdates() override;
    void stopDeviceMotionUpdates() override;
    bool isDeviceMotionActive() const override;
    std::optional<Attitude> deviceMotion() const override;

private:
    std::unique_ptr<QRotationSensor> m_sensor;
    bool m_available{false};
};

} // namespace services
