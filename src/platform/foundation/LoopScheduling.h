#pragma once

#include "platform/foundation/RunLoop.h"

#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

// The timer and frame bookkeeping both loops share. Times are whole nanoseconds on the loop's clock, so a
// sum of delays and a multiple of an interval name exactly the same instant and repeating timers never
// drift.
namespace foundation::detail {

using Nanoseconds = std::int64_t;

Nanoseconds toNanoseconds(double seconds);
double toSeconds(Nanoseconds time);

// Timers ordered by due time, ties by the order they were scheduled in.
class TimerQueue {
public:
    // `interval` 0 makes a one-shot timer; otherwise it is due at due + k * interval for k = 0, 1, ...
    TimerHandle add(Nanoseconds due, Nanoseconds interval, Task task);

    // The earliest due time of a timer that is still active.
    std::optional<Nanoseconds> nextDue();

    struct Firing {
        Nanoseconds due;
        Task task;
    };
    // Takes the earliest active timer due at or before `time`. A repeating timer is re-armed for its next
    // due time before it is handed out, so its task may cancel it; a one-shot timer turns inactive.
    std::optional<Firing> takeDue(Nanoseconds time);

    int activeCount() const;

private:
    struct Entry {
        Nanoseconds start;
        Nanoseconds interval;
        std::int64_t firings;
        Task task;
        std::shared_ptr<TimerHandle::State> state;
    };
    void dropCancelledFront();

    std::map<std::pair<Nanoseconds, std::uint64_t>, Entry> m_entries;
    std::uint64_t m_nextSequence{0};
};

// Frame observers in registration order.
class FrameObservers {
public:
    TimerHandle add(FrameTask tick);
    // Ticks every observer that is active and was registered before this call.
    void tick(double now);
    int activeCount() const;

private:
    struct Observer {
        FrameTask tick;
        std::shared_ptr<TimerHandle::State> state;
    };
    std::vector<Observer> m_observers;
};

// postAfter() with no wait: an ordinary post that the returned handle can still cancel.
TimerHandle postCancellable(RunLoop& loop, Task task);

// Called by a loop's destructor so that RunLoop::main() never hands out a destroyed loop.
void forgetMainLoop(RunLoop* loop);

} // namespace foundation::detail
