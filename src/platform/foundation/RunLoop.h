#pragma once

#include <functional>
#include <memory>

// The main thread's loop: monotonic time, posted tasks, timers and per-frame ticks. Everything that waits
// (animations, transactions, the stopwatch, delayed posts, ad intervals) waits on this one loop, so a test
// that swaps in a ManualRunLoop controls time for the whole system.
namespace foundation {

using Task = std::function<void()>;
using FrameTask = std::function<void(double now)>;

// A handle to a scheduled timer or frame observer. Copies share one registration. Dropping a handle does
// not cancel it; cancel() does, and is safe to call more than once or after the timer has fired.
class TimerHandle {
public:
    TimerHandle() = default;
    void cancel();
    bool isActive() const;

    struct State;
    explicit TimerHandle(std::shared_ptr<State> state) : m_state(std::move(state)) {}

private:
    std::shared_ptr<State> m_state;
};

class RunLoop {
public:
    virtual ~RunLoop() = default;

    // Monotonic seconds since an arbitrary origin; never jumps with the wall clock.
    virtual double now() const = 0;

    // Runs `task` later on the main thread, after the tasks posted before it, never inside this call.
    // Safe to call from any thread.
    virtual void post(Task task) = 0;

    // Runs `task` once at now() + delay (a delay of 0 or less behaves like post). Tasks due at the same time
    // run in the order they were scheduled.
    virtual TimerHandle postAfter(double delay, Task task) = 0;

    // Runs `task` at now() + k * interval for k = 1, 2, ... until cancelled. Due times do not drift.
    virtual TimerHandle repeat(double interval, Task task) = 0;

    // Calls `tick(now)` once per display frame until cancelled.
    virtual TimerHandle onFrame(FrameTask tick) = 0;

    // Calls `task` each time the loop has run everything that was due and is about to wait, until
    // cancelled: one look after each burst of work, and none while the loop sleeps. It does not keep the
    // loop awake.
    virtual TimerHandle beforeWaiting(Task task) = 0;

    // The process's main loop. The program installs a Qt-driven loop at start; tests install a
    // ManualRunLoop. Using main() before a loop is installed is a programming error.
    static RunLoop& main();
    static void setMain(RunLoop* loop);
};

} // namespace foundation
