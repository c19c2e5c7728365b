/*
 * Passes repaint requests to one installed invalidator and runs animation steps on the main run
 * loop's frames. The frame callback starts when a step is added and is cancelled once no steps are
 * left.
 */
#include "platform/ui/Display.h"

#include "platform/foundation/RunLoop.h"
#include "platform/ui/Layer.h"

#include <vector>

namespace ui {

namespace {

struct State {
    DisplayInvalidator invalidator;
    std::vector<std::function<bool()>> animating;
    std::vector<std::weak_ptr<const Layer>> backdrops;
    foundation::TimerHandle frames;
    foundation::RunLoop* loop{nullptr};
};

State& state() {
    static State s;
    return s;
}

void tick() {
    auto& s = state();
    // A step may start another animation; it waits for the next frame.
    std::vector<std::function<bool()>> steps = std::move(s.animating);
    // A moved-from vector has unspecified contents, so it is emptied before steps add to it.
    s.animating.clear();
    std::erase_if(steps, [](const auto& step) { return !step(); });
    // Steps that returned true go back ahead of those added during this frame, keeping the order.
    s.animating.insert(s.animating.begin(), std::make_move_iterator(steps.begin()),
                       std::make_move_iterator(steps.end()));
    if (s.animating.empty()) {
        s.frames.cancel();
    }
}

} // namespace

void invalidateDisplay() {
    if (state().invalidator) {
        state().invalidator(nullptr, std::nullopt);
    }
}

void invalidateDisplay(const QRectF& area, const Layer& root) {
    auto& s = state();
    if (!s.invalidator || area.isEmpty()) {
        return;
    }
    QRectF grown = area;
    // Dropping dead entries first means lock() below finds a live layer.
    std::erase_if(s.backdrops, [](const auto& weak) { return weak.expired(); });
    for (const auto& weak : s.backdrops) {
        const auto backdrop = weak.lock();
        const Layer* backdropRoot = nullptr;
        const auto shown = backdrop->areaInRoot(&backdropRoot);
        if (backdropRoot == &root && shown && shown->intersects(grown)) {
            // A backdrop depends on what lies under it, so touching part of it repaints it whole:
            // a change spanning 0 to 10 that meets one spanning 5 to 50 grows to 0 to 50.
            grown |= *shown;
        }
    }
    s.invalidator(&root, grown);
}

void setDisplayInvalidator(DisplayInvalidator invalidator) {
    state().invalidator = std::move(invalidator);
}

void repaintWhileAnimating(std::function<bool()> step) {
    auto& s = state();
    s.animating.push_back(std::move(step));
    auto& loop = foundation::RunLoop::main();
    // If the main loop is now a different object, the callback moves to it.
    if (!s.frames.isActive() || s.loop != &loop) {
        s.frames.cancel();
        s.loop = &loop;
        s.frames = loop.onFrame([](double) { tick(); });
    }
}

void addBackdrop(const std::shared_ptr<const Layer>& layer) {
    state().backdrops.push_back(layer);
}

} // namespace ui
