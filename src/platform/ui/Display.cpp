#include "platform/ui/Display.h"

#include "platform/foundation/RunLoop.h"

#include <vector>

namespace ui {

namespace {

struct State {
    std::function<void()> invalidator;
    std::vector<std::function<bool()>> animating;
    foundation::TimerHandle frames;
    foundation::RunLoop* loop{nullptr};
};

State& state() {
    static State s;
    return s;
}

void tick() {
    auto& s = state();
    std::erase_if(s.animating, [](const auto& active) { return !active(); });
    invalidateDisplay();
    if (s.animating.empty()) {
        s.frames.cancel();
    }
}

} // namespace

void invalidateDisplay() {
    if (state().invalidator) {
        state().invalidator();
    }
}

void setDisplayInvalidator(std::function<void()> invalidator) {
    state().invalidator = std::move(invalidator);
}

void repaintWhileAnimating(std::function<bool()> active) {
    auto& s = state();
    s.animating.push_back(std::move(active));
    auto& loop = foundation::RunLoop::main();
    if (!s.frames.isActive() || s.loop != &loop) {
        s.frames.cancel();
        s.loop = &loop;
        s.frames = loop.onFrame([](double) { tick(); });
    }
}

} // namespace ui
