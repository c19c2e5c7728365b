#include "platform/services/QtSensorsMotionManager.h"

#include <QRotationSensor>
#include <QSensor>
#include <numbers>

namespace services {
namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;

// Qt derives its "generic" rotation sensor from the default accelerometer; its stand-in accelerometer
// ("dummy.*") reads a constant and is no sensor at all.
bool hasRealRotationSensor() {
    for (const QByteArray& id : QSensor::sensorsForType(QRotationSensor::sensorType)) {
        if (!id.startsWith("generic.")) {
            return true;
        }
        const QByteArray accelerometer = QSensor::defaultSensorForType("QAccelerometer");
        if (!accelerometer.isEmpty() && !accelerometer.startsWith("dummy.")) {
            return true;
        }
    }
    return false;
}

} // namespace

QtSensorsMotionManager::QtSensorsMotionManager() : m_available(hasRealRotationSensor()) {
    if (m_available) {
        m_sensor = std::make_unique<QRotationSensor>();
        m_available = m_sensor->connectToBackend();
    }
}

QtSensorsMotionManager::~QtSensorsMotionManager() = default;

void QtSensorsMotionManager::startDeviceMotionUpdates() {
    if (m_available) {
        m_sensor->start();
    }
}

void QtSensorsMotionManager::stopDeviceMotionUpdates() {
    if (m_sensor) {
        m_sensor->stop();
    }
}

bool QtSensorsMotionManager::isDeviceMotionActive() const {
    return m_sensor && m_sensor->isActive();
}

std::optional<Attitude> QtSensorsMotionManager::deviceMotion() const {
    const QRotationReading* reading = m_sensor && m_sensor->isActive() ? m_sensor->reading() : nullptr;
    if (!reading || reading->timestamp() == 0) {
        return std::nullopt;
    }
    // Qt applies z, then x, then y: the same order as the attitude's yaw, pitch and roll.
    return Attitude::fromEulerAngles(reading->x() * kRadiansPerDegree, reading->y() * kRadiansPerDegree,
                                     reading->z() * kRadiansPerDegree);
}

} // namespace services
