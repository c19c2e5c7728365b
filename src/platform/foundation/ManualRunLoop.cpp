/*
 * Runs a loop on a simulated clock that moves only inside advance(). Time jumps from one stop to
 * the next, a stop being the nearest timer, frame boundary or the end of the advance. At each stop
 * due timers run first, then posted tasks, then frame observers, and the callbacks added by
 * beforeWaiting() run once at the end. Posted tasks sit behind a mutex; timers, observers and the
 * clock do not, so they belong to one thread.
 */
#include "platform/foundation/ManualRunLoop.h"

#include "platform/foundation/Check.h"
#include "platform/foundation/LoopScheduling.h"

#include <cmath>
#include <deque>
#include <mutex>

namespace foundation {

using detail::Nanoseconds;

struct ManualRunLoop::Impl {
    double frameInterval;
    Nanoseconds now{0};
    // Frame k is at k * frameInterval; the index of the last frame passed.
    std::int64_t lastFrame{0};

    mutable std::mutex postedMutex;
    std::deque<Task> posted;

    detail::TimerQueue timers;
    detail::FrameObservers frames;
    detail::FrameObservers waiting;

    // Multiplies from frame 0 each time and does not add up intervals, so rounding errors do not
    // pile up.
    Nanoseconds frameTime(std::int64_t frame) const {
        return detail::toNanoseconds(static_cast<double>(frame) * frameInterval);
    }

    // The lock covers only the removal. The task runs after it is released, so it may itself call
    // post().
    bool takePosted(Task& task) {
        std::lock_guard lock(postedMutex);
        if (posted.empty()) {
            return false;
        }
        task = std::move(posted.front());
        posted.pop_front();
        return true;
    }

    void runPosted() {
        Task task;
        while (takePosted(task)) {
            task();
        }
    }

    // Moves lastFrame to the last frame boundary at or before now.
    void catchUpFrames() {
        // The division can land a frame off through rounding, and the two loops below correct it.
        // With an interval of 0.25 s and now at 0.6 s it gives 2; frame 3 is at 0.75 s, so 2
        // stands and a new observer first ticks at 0.75 s.
        std::int64_t frame = static_cast<std::int64_t>(detail::toSeconds(now) / frameInterval);
        while (frameTime(frame + 1) <= now) {
            ++frame;
        }
        while (frame > 0 && frameTime(frame) > now) {
            --frame;
        }
        // Never moves back, so a frame already passed is not ticked again.
        lastFrame = std::max(lastFrame, frame);
    }

    void fireDueTimers() {
        while (auto firing = timers.takeDue(now)) {
            now = firing->due;
            firing->task();
        }
    }
};

ManualRunLoop::ManualRunLoop(double frameInterval) : m_impl(std::make_unique<Impl>()) {
    detail::check(std::isfinite(frameInterval) && frameInterval > 0,
                  "ManualRunLoop needs a positive frame interval");
    m_impl->frameInterval = frameInterval;
}

ManualRunLoop::~ManualRunLoop() {
    detail::forgetMainLoop(this);
}

double ManualRunLoop::now() const {
    return detail::toSeconds(m_impl->now);
}

void ManualRunLoop::post(Task task) {
    std::lock_guard lock(m_impl->postedMutex);
    m_impl->posted.push_back(std::move(task));
}

TimerHandle ManualRunLoop::postAfter(double delay, Task task) {
    const Nanoseconds wait = detail::toNanoseconds(delay);
    // Zero, negative and not-a-number delays all come out as no wait and join the posted queue
    // behind tasks already there.
    if (wait > 0) {
        return m_impl->timers.add(m_impl->now + wait, 0, std::move(task));
    }
    return detail::postCancellable(*this, std::move(task));
}

TimerHandle ManualRunLoop::repeat(double interval, Task task) {
    const Nanoseconds step = detail::toNanoseconds(interval);
    detail::check(step > 0, "RunLoop::repeat() needs a positive interval");
    // The first firing is one full step from now, not at once.
    return m_impl->timers.add(m_impl->now + step, step, std::move(task));
}

TimerHandle ManualRunLoop::onFrame(FrameTask tick) {
    return m_impl->frames.add(std::move(tick));
}

TimerHandle ManualRunLoop::beforeWaiting(Task task) {
    return m_impl->waiting.add([task = std::move(task)](double) { task(); });
}

void ManualRunLoop::advance(double seconds) {
    detail::check(std::isfinite(seconds) && seconds >= 0,
                  "ManualRunLoop::advance() needs a time of 0 or more");
    Impl& loop = *m_impl;
    const Nanoseconds end = loop.now + detail::toNanoseconds(seconds);
    while (true) {
        // Read once per round, so an observer added by a timer or task at this stop does not tick
        // at this same instant.
        const bool observed = loop.frames.activeCount() > 0;
        const Nanoseconds nextFrame = loop.frameTime(loop.lastFrame + 1);
        // Without observers a frame boundary has nothing to do, so time jumps to the next timer.
        Nanoseconds stop = observed ? std::min(end, nextFrame) : end;
        if (const auto due = loop.timers.nextDue()) {
            stop = std::min(stop, *due);
        }
        loop.now = stop;
        if (!observed) {
            loop.catchUpFrames();
        }
        loop.fireDueTimers();
        // Runs before the frame tick, so observers see the effects of the timers and tasks due at
        // that instant; the second call below runs what the observers posted.
        loop.runPosted();
        if (observed && stop == nextFrame) {
            ++loop.lastFrame;
            loop.frames.tick(now());
            loop.runPosted();
        }
        // Tested last, so work due exactly at the end still runs. Anything the waiting callbacks
        // post stays queued for the next advance() or runPending().
        if (stop == end) {
            loop.waiting.tick(now());
            return;
        }
    }
}

// Leaves the clock alone and fires no timers or frames.
void ManualRunLoop::runPending() {
    m_impl->runPosted();
    m_impl->waiting.tick(now());
}

int ManualRunLoop::pendingCount() const {
    std::size_t posted = 0;
    {
        std::lock_guard lock(m_impl->postedMutex);
        posted = m_impl->posted.size();
    }
    // Callbacks from beforeWaiting() are not counted. A cancelled zero-delay post still counts
    // until its turn in the queue comes, whereas cancelled timers drop out at once.
    return static_cast<int>(posted) + m_impl->timers.activeCount() + m_impl->frames.activeCount();
}

} // namespace foundation
