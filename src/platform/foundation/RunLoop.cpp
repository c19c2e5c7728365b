/*
 * Holds the process-wide pointer behind RunLoop::main() and lets timer handles switch off the
 * state they share with their loop. The pointer does not own the loop.
 */
#include "platform/foundation/RunLoop.h"

#include "platform/foundation/Check.h"
#include "platform/foundation/LoopScheduling.h"
#include "platform/foundation/TimerState.h"

#include <atomic>

namespace foundation {

namespace {

std::atomic<RunLoop*> mainLoop{nullptr};

} // namespace

void TimerHandle::cancel() {
    if (m_state) {
        m_state->active = false;
    }
}

bool TimerHandle::isActive() const {
    return m_state && m_state->active;
}

RunLoop& RunLoop::main() {
    RunLoop* loop = mainLoop.load();
    detail::check(loop != nullptr,
                  "RunLoop::main() called before a loop was installed with RunLoop::setMain()");
    return *loop;
}

void RunLoop::setMain(RunLoop* loop) {
    mainLoop = loop;
}

namespace detail {

// Clears the pointer only if it still names this loop: when loop A is destroyed after B was
// installed, B stays.
void forgetMainLoop(RunLoop* loop) {
    RunLoop* expected = loop;
    mainLoop.compare_exchange_strong(expected, nullptr);
}

} // namespace detail

} // namespace foundation
