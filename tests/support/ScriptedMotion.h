/*
 * Feeds code that reads device motion with an attitude chosen by the caller instead of a sensor.
 * Starting updates copies available into active, and the attitude is handed out only while active
 * is true.
 */
#pragma once

#include "platform/services/MotionManager.h"

#include <numbers>
#include <optional>

// A motion source whose attitude the test sets; without a sensor (available false) nothing starts.
class ScriptedMotion final : public services::MotionManager {
public:
    bool isDeviceMotionAvailable() const override { return available; }
    void startDeviceMotionUpdates() override { active = available; }
    void stopDeviceMotionUpdates() override { active = false; }
    bool isDeviceMotionActive() const override { return active; }
    std::optional<services::Attitude> deviceMotion() const override {
        return active ? std::optional(attitude) : std::nullopt;
    }
    void tiltForwards(double degrees) {
        // Turns degrees into radians, so 90 becomes pi / 2; the other two angles return to zero.
        attitude = services::Attitude::fromEulerAngles(degrees * std::numbers::pi / 180.0, 0, 0);
    }

    bool available{true};
    bool active{false};
    services::Attitude attitude;
};
