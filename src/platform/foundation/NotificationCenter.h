#pragma once

#include "platform/foundation/RunLoop.h"

#include <map>
#include <memory>
#include <string>

// Named notices that any part of the program can post and observe without knowing each other: the
// window's life cycle (minimised, restored) reaches the screens that stop and restart work with it.
// Main thread only.
namespace foundation {

namespace notifications {
// The player can no longer see the program (its window was minimised or hidden), and back again.
inline constexpr const char* applicationWillResignActive = "ApplicationWillResignActive";
inline constexpr const char* applicationDidBecomeActive = "ApplicationDidBecomeActive";
} // namespace notifications

class NotificationCenter {
public:
    // Keeps one observer registered for as long as it lives; moving it moves the registration.
    class Observation {
    public:
        Observation() = default;
        Observation(Observation&& other) noexcept;
        Observation& operator=(Observation&& other) noexcept;
        ~Observation();
        void remove();
        bool isActive() const { return m_id != 0; }

    private:
        friend class NotificationCenter;
        Observation(std::weak_ptr<void> registry, int id) : m_registry(std::move(registry)), m_id(id) {}
        std::weak_ptr<void> m_registry;
        int m_id{0};
    };

    NotificationCenter();

    static NotificationCenter& defaultCenter();

    // `task` runs for each later post of `name`, until the observation is dropped or removed.
    [[nodiscard]] Observation addObserver(const std::string& name, Task task);
    // Runs the observers of `name` now, in the order they registered; an observer removed by an earlier
    // one in the same post does not run.
    void post(const std::string& name);

private:
    struct Registry;
    std::shared_ptr<Registry> m_registry;
};

} // namespace foundation
