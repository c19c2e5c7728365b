#include "platform/services/MotionManager.h"

#include <algorithm>
#include <cmath>

namespace services {
namespace {

Attitude multiply(const Attitude& a, const Attitude& b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

Attitude aboutAxis(double ax, double ay, double az, double angle) {
    const double s = std::sin(angle / 2);
    return {ax * s, ay * s, az * s, std::cos(angle / 2)};
}

class WithoutSensor final : public MotionManager {
public:
    bool isDeviceMotionAvailable() const override { return false; }
    void startDeviceMotionUpdates() override {}
    void stopDeviceMotionUpdates() override {}
    bool isDeviceMotionActive() const override { return false; }
    std::optional<Attitude> deviceMotion() const override { return std::nullopt; }
};

std::shared_ptr<MotionManager>& installed() {
    static std::shared_ptr<MotionManager> manager = std::make_shared<WithoutSensor>();
    return manager;
}

} // namespace

Attitude Attitude::fromEulerAngles(double pitch, double roll, double yaw) {
    return multiply(multiply(aboutAxis(0, 0, 1, yaw), aboutAxis(1, 0, 0, pitch)), aboutAxis(0, 1, 0, roll));
}

// From the rotation matrix of R = Rz(yaw) Rx(pitch) Ry(roll): its bottom row is (-cos p sin r, sin p,
// cos p cos r) and its middle column (-sin y cos p, cos y cos p, sin p).
double Attitude::pitch() const {
    return std::asin(std::clamp(2 * (y * z + w * x), -1.0, 1.0));
}

double Attitude::roll() const {
    return std::atan2(-2 * (x * z - w * y), 1 - 2 * (x * x + y * y));
}

double Attitude::yaw() const {
    return std::atan2(-2 * (x * y - w * z), 1 - 2 * (x * x + z * z));
}

Attitude Attitude::relativeTo(const Attitude& reference) const {
    return multiply({-reference.x, -reference.y, -reference.z, reference.w}, *this);
}

std::shared_ptr<MotionManager> MotionManager::shared() {
    return installed();
}

void MotionManager::setShared(std::shared_ptr<MotionManager> manager) {
    installed() = manager ? std::move(manager) : std::make_shared<WithoutSensor>();
}

} // namespace services
