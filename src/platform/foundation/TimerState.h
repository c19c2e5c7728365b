#pragma once

#include "platform/foundation/RunLoop.h"

#include <atomic>

namespace foundation {

// What a TimerHandle shares with the loop that scheduled it. A one-shot timer turns inactive when it runs.
struct TimerHandle::State {
    std::atomic<bool> active{true};
};

} // namespace foundation
