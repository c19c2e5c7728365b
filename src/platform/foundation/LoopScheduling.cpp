#include "platform/foundation/LoopScheduling.h"

#include "platform/foundation/TimerState.h"

#include <algorithm>
#include <cmath>

namespace foundation::detail {

Nanoseconds toNanoseconds(double seconds) {
    // About 146 years either way: far enough to mean "never", near enough that adding it to any time on
    // the clock cannot overflow. Not a number counts as no wait at all.
    constexpr double limit = 4.6e18;
    if (std::isnan(seconds)) {
        return 0;
    }
    return std::llround(std::clamp(seconds * 1e9, -limit, limit));
}

double toSeconds(Nanoseconds time) {
    return static_cast<double>(time) / 1e9;
}

TimerHandle TimerQueue::add(Nanoseconds due, Nanoseconds interval, Task task) {
    auto state = std::make_shared<TimerHandle::State>();
    m_entries.emplace(std::pair{due, m_nextSequence++}, Entry{due, interval, 0, std::move(task), state});
    return TimerHandle(state);
}

void TimerQueue::dropCancelledFront() {
    while (!m_entries.empty() && !m_entries.begin()->second.state->active) {
        m_entries.erase(m_entries.begin());
    }
}

std::optional<Nanoseconds> TimerQueue::nextDue() {
    dropCancelledFront();
    if (m_entries.empty()) {
        return std::nullopt;
    }
    return m_entries.begin()->first.first;
}

std::optional<TimerQueue::Firing> TimerQueue::takeDue(Nanoseconds time) {
    dropCancelledFront();
    if (m_entries.empty() || m_entries.begin()->first.first > time) {
        return std::nullopt;
    }
    auto node = m_entries.extract(m_entries.begin());
    Entry& entry = node.mapped();
    const Nanoseconds due = node.key().first;
    if (entry.interval == 0) {
        entry.state->active = false;
        return Firing{due, std::move(entry.task)};
    }
    // Keeping the original sequence number keeps a repeating timer's place among timers due at the same
    // instant: it was scheduled before anything scheduled after it.
    ++entry.firings;
    Firing firing{due, entry.task};
    node.key().first = entry.start + entry.firings * entry.interval;
    m_entries.insert(std::move(node));
    return firing;
}

int TimerQueue::activeCount() const {
    return static_cast<int>(std::count_if(m_entries.begin(), m_entries.end(), [](const auto& entry) {
        return entry.second.state->active.load();
    }));
}

TimerHandle FrameObservers::add(FrameTask tick) {
    auto state = std::make_shared<TimerHandle::State>();
    m_observers.push_back({std::move(tick), state});
    return TimerHandle(state);
}

void FrameObservers::tick(double now) {
    // Observers may register or cancel observers while they tick; index and copy so that neither breaks
    // the walk, and those registered now wait for the next frame.
    const std::size_t count = m_observers.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (m_observers[i].state->active) {
            FrameTask tick = m_observers[i].tick;
            tick(now);
        }
    }
    std::erase_if(m_observers, [](const Observer& observer) { return !observer.state->active; });
}

int FrameObservers::activeCount() const {
    return static_cast<int>(
        std::count_if(m_observers.begin(), m_observers.end(),
                      [](const Observer& observer) { return observer.state->active.load(); }));
}

TimerHandle postCancellable(RunLoop& loop, Task task) {
    auto state = std::make_shared<TimerHandle::State>();
    loop.post([state, task = std::move(task)] {
        if (state->active.exchange(false)) {
            task();
        }
    });
    return TimerHandle(state);
}

} // namespace foundation::detail
