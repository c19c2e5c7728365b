#pragma once

#include <memory>
#include <optional>

// The device's attitude as a motion sensor reports it, polled by whoever shows it (once per frame).
namespace services {

// A rotation of the device from a reference frame whose Z axis is vertical, as a unit quaternion (x, y, z,
// w). Its Euler angles follow the usual convention of device attitudes: the rotation is yaw about Z, then
// pitch about X, then roll about Y (R = Rz(yaw) Rx(pitch) Ry(roll)).
struct Attitude {
    double x{0};
    double y{0};
    double z{0};
    double w{1};

    static Attitude fromEulerAngles(double pitch, double roll, double yaw);
    double pitch() const;
    double roll() const;
    double yaw() const;
    // This attitude seen from `reference`: reference^-1 * this.
    Attitude relativeTo(const Attitude& reference) const;
};

class MotionManager {
public:
    virtual ~MotionManager() = default;

    // Whether the computer has a sensor that gives the attitude at all.
    virtual bool isDeviceMotionAvailable() const = 0;
    // Updates are polled with deviceMotion(); starting without a sensor does nothing.
    virtual void startDeviceMotionUpdates() = 0;
    virtual void stopDeviceMotionUpdates() = 0;
    virtual bool isDeviceMotionActive() const = 0;
    // The latest attitude, none before the first sample after a start.
    virtual std::optional<Attitude> deviceMotion() const = 0;

    // The process's motion source; until one is installed, a source without a sensor.
    static std::shared_ptr<MotionManager> shared();
    static void setShared(std::shared_ptr<MotionManager> manager); // nullptr restores the one without
};

} // namespace services
