#pragma once

#include "platform/foundation/RunLoop.h"

// The loop tests drive. Time stands still until advance() moves it; nothing runs on its own.
namespace foundation {

class ManualRunLoop final : public RunLoop {
public:
    // `frameInterval` is the spacing of frame ticks while advancing.
    explicit ManualRunLoop(double frameInterval = 1.0 / 120.0);
    ~ManualRunLoop() override;

    double now() const override;
    void post(Task task) override;
    TimerHandle postAfter(double delay, Task task) override;
    TimerHandle repeat(double interval, Task task) override;
    TimerHandle onFrame(FrameTask tick) override;
    TimerHandle beforeWaiting(Task task) override;

    // Moves time forward by `seconds` in frame steps that also stop exactly at every due time. At each stop:
    // due timers fire in due order with now() equal to their due time, then posted tasks run (including
    // those they post), then frame observers tick on frame boundaries, then posted tasks run again. At the
    // end the observers of beforeWaiting() look once; what they post runs at the next advance or
    // runPending().
    void advance(double seconds);

    // Runs posted tasks, and the tasks they post, without moving time; then the observers of
    // beforeWaiting() look once.
    void runPending();

    // Posted tasks not yet run plus active timers and frame observers; 0 means the loop is idle. Observers
    // of beforeWaiting() do not count: they never wake the loop.
    int pendingCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace foundation
