#pragma once

#include "platform/foundation/RunLoop.h"

#include <memory>

// The program's main loop on Qt's event loop of the thread that creates it (the GUI thread). One precise
// Qt timer wakes the loop for the earliest due timer or frame; frames tick only while an observer is
// registered, so an idle program does not wake at the display's rate.
namespace foundation {

class QtRunLoop final : public RunLoop {
public:
    // Needs a QCoreApplication. `frameInterval` is the display's frame spacing in seconds.
    explicit QtRunLoop(double frameInterval = 1.0 / 60.0);
    ~QtRunLoop() override;

    double now() const override;
    void post(Task task) override;
    TimerHandle postAfter(double delay, Task task) override;
    TimerHandle repeat(double interval, Task task) override;
    TimerHandle onFrame(FrameTask tick) override;
    TimerHandle beforeWaiting(Task task) override;

    // The window sets this from its screen's refresh rate; it applies from the next frame on.
    void setFrameInterval(double seconds);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace foundation
