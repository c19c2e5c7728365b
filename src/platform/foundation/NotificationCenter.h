#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

// Application-wide notices by name ("the application will enter the foreground"). Observers are held
// weakly: one that has gone is dropped and never called, so a notice keeps no screen alive. Main thread
// only.
namespace foundation {

inline constexpr const char* applicationWillEnterForegroundNotification = "applicationWillEnterForeground";
inline constexpr const char* applicationDidEnterBackgroundNotification = "applicationDidEnterBackground";

class NotificationCenter {
public:
    static NotificationCenter& defaultCenter();

    // Calls `method` on `observer` for every notice of `name` while the observer lives.
    template <typename T>
    void addObserver(const std::shared_ptr<T>& observer, std::string name, void (T::*method)()) {
        std::weak_ptr<T> weak = observer;
        add(observer.get(), std::move(name), [weak, method] {
            const auto alive = weak.lock();
            if (alive) {
                (alive.get()->*method)();
            }
            return alive != nullptr;
        });
    }
    void removeObserver(const void* observer);
    void post(const std::string& name);
    // Observers of `name` still registered, gone ones included until the next notice drops them.
    std::size_t observerCount(const std::string& name) const;

private:
    struct Entry {
        const void* observer;
        std::string name;
        // Calls the observer; false once it has gone.
        std::function<bool()> call;
    };
    void add(const void* observer, std::string name, std::function<bool()> call);

    std::vector<Entry> m_entries;
};

} // namespace foundation
