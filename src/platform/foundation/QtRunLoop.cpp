/*
 * Runs timers, frame ticks and posted tasks on Qt's event loop, with a single-shot QTimer as the
 * one wake-up. Timers and frame observers wait in their queues, arm() sets the wake-up for the
 * earliest due time, and onWake() runs what is due and arms again. Posted tasks bypass that timer
 * and travel as queued Qt calls. Code that adds a timer has to call arm() afterwards, or the loop
 * may sleep past the new due time.
 */
#include "platform/foundation/QtRunLoop.h"

#include "platform/foundation/Check.h"
#include "platform/foundation/LoopScheduling.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <algorithm>
#include <limits>

namespace foundation {

using detail::Nanoseconds;

struct QtRunLoop::Impl {
    QElapsedTimer clock;
    // Context object of the queued calls and connections. When it is destroyed with Impl, Qt drops
    // the calls still queued for it and disconnects the lambdas, which hold a bare Impl pointer.
    QObject receiver;
    QTimer wake;
    detail::TimerQueue timers;
    detail::FrameObservers frames;
    detail::FrameObservers waiting;
    Nanoseconds frameInterval{0};
    bool ticking{false};
    // Meaningful only while ticking is true; onFrame() sets it afresh when ticking begins.
    Nanoseconds nextFrame{0};

    Nanoseconds nowNs() const { return clock.nsecsElapsed(); }

    void arm() {
        std::optional<Nanoseconds> next = timers.nextDue();
        if (ticking) {
            next = next ? std::min(*next, nextFrame) : nextFrame;
        }
        if (!next) {
            wake.stop();
            return;
        }
        // Rounded up: waking a little late costs less than waking early and sleeping again. A wait beyond
        // what a Qt timer holds wakes early, finds nothing due and sleeps again.
        const Nanoseconds wait = std::max<Nanoseconds>(0, *next - nowNs());
        // A wait of 1'500'000 ns becomes 2 ms and one of exactly 1'000'000 ns stays 1 ms. An
        // overdue time gives 0, so the timer fires as soon as the event loop reaches it.
        const Nanoseconds milliseconds = (wait + 999'999) / 1'000'000;
        wake.start(static_cast<int>(std::min<Nanoseconds>(milliseconds, std::numeric_limits<int>::max())));
    }

    void onWake() {
        // Read once for the whole batch: against a fresh reading, a repeating task slower than its
        // own interval could keep the loop below going for ever.
        const Nanoseconds time = nowNs();
        while (auto firing = timers.takeDue(time)) {
            firing->task();
        }
        // The next frame stays on the old grid and lands after `time`: with an interval of 10,
        // nextFrame 100 and time 137, the step is 10 * (37 / 10 + 1) = 40, giving 140.
        if (ticking && nextFrame <= time) {
            frames.tick(detail::toSeconds(nowNs()));
            // Frames missed while the thread was busy are dropped, not caught up in a burst.
            nextFrame += frameInterval * ((time - nextFrame) / frameInterval + 1);
        }
        // Cancelling the last frame observer takes effect here, at the next wake; from then on
        // arm() looks at timers alone.
        ticking = frames.activeCount() > 0;
        arm();
    }
};

QtRunLoop::QtRunLoop(double frameInterval) : m_impl(std::make_unique<Impl>()) {
    detail::check(QCoreApplication::instance() != nullptr, "QtRunLoop needs a QCoreApplication");
    setFrameInterval(frameInterval);
    m_impl->clock.start();
    m_impl->wake.setSingleShot(true);
    m_impl->wake.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_impl->wake, &QTimer::timeout, &m_impl->receiver,
                     [impl = m_impl.get()] { impl->onWake(); });
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                     &m_impl->receiver, [impl = m_impl.get()] {
                         if (impl->waiting.activeCount() > 0) {
                             impl->waiting.tick(detail::toSeconds(impl->nowNs()));
                         }
                     });
}

QtRunLoop::~QtRunLoop() {
    detail::forgetMainLoop(this);
}

double QtRunLoop::now() const {
    return detail::toSeconds(m_impl->nowNs());
}

void QtRunLoop::post(Task task) {
    // A queued call always goes through the event queue, also from the loop's own thread, and Qt keeps
    // queued calls to one receiver in the order they were made.
    QMetaObject::invokeMethod(&m_impl->receiver, std::move(task), Qt::QueuedConnection);
}

TimerHandle QtRunLoop::postAfter(double delay, Task task) {
    const Nanoseconds wait = detail::toNanoseconds(delay);
    // A delay that comes to zero or less is posted, so it keeps its place behind the tasks already
    // posted.
    if (wait > 0) {
        TimerHandle handle = m_impl->timers.add(m_impl->nowNs() + wait, 0, std::move(task));
        m_impl->arm();
        return handle;
    }
    return detail::postCancellable(*this, std::move(task));
}

TimerHandle QtRunLoop::repeat(double interval, Task task) {
    const Nanoseconds step = detail::toNanoseconds(interval);
    detail::check(step > 0, "RunLoop::repeat() needs a positive interval");
    TimerHandle handle = m_impl->timers.add(m_impl->nowNs() + step, step, std::move(task));
    m_impl->arm();
    return handle;
}

TimerHandle QtRunLoop::onFrame(FrameTask tick) {
    TimerHandle handle = m_impl->frames.add(std::move(tick));
    // Only the first observer starts the frame grid, one interval from now; later ones join the
    // grid already running.
    if (!m_impl->ticking) {
        m_impl->ticking = true;
        m_impl->nextFrame = m_impl->nowNs() + m_impl->frameInterval;
        m_impl->arm();
    }
    return handle;
}

TimerHandle QtRunLoop::beforeWaiting(Task task) {
    // The observer list passes a time to its callbacks, which this wrapper drops.
    return m_impl->waiting.add([task = std::move(task)](double) { task(); });
}

void QtRunLoop::setFrameInterval(double seconds) {
    const Nanoseconds interval = detail::toNanoseconds(seconds);
    // onWake() divides by the interval, so zero must never be stored.
    detail::check(interval > 0, "QtRunLoop needs a positive frame interval");
    m_impl->frameInterval = interval;
}

} // namespace foundation
