/*
 * Builds actions out of closures instead of one class per effect. Starting an action calls its
 * factory, which reads the node's current values and returns a step function, and a FunctionRun
 * wraps that function for the caller to step. The steps compute values from the stored start and
 * the elapsed time, so frame rate does not accumulate error. Step functions that need timing refer
 * back to the action, so an action must outlive its runs. Groups and sequences are built the same
 * way, by starting and stepping the runs of their children.
 */
#include "platform/scene3d/Action.h"

#include "platform/scene3d/Node.h"

#include <algorithm>

namespace scene3d {
namespace {

using StepFunction = std::function<bool(Node&, double elapsed)>;

// Adapts a step function to the ActionRun interface. The start values live inside the function's
// captures.
class FunctionRun final : public ActionRun {
public:
    explicit FunctionRun(StepFunction step) : m_step(std::move(step)) {}
    bool step(Node& node, double elapsed) override { return m_step(node, elapsed); }

private:
    StepFunction m_step;
};

// An action whose run is made by a factory from the node and the action's own eased progress.
class FunctionAction final : public Action {
public:
    using Factory = std::function<StepFunction(Node&, const FunctionAction&)>;
    FunctionAction(double duration, Factory factory) : Action(duration), m_factory(std::move(factory)) {}

    // Passing *this, rather than capturing an action when the factory is written, lets a copy with
    // another timing mode use its own timing. The factory may keep this reference in the step it
    // returns.
    std::unique_ptr<ActionRun> start(Node& node) const override {
        return std::make_unique<FunctionRun>(m_factory(node, *this));
    }
    double eased(double elapsed) const { return progressAt(elapsed); }
    bool finishedAt(double elapsed) const { return elapsed >= m_duration; }

protected:
    std::shared_ptr<Action> clone() const override { return std::make_shared<FunctionAction>(*this); }

private:
    Factory m_factory;
};

std::shared_ptr<const Action> make(double duration, FunctionAction::Factory factory) {
    return std::make_shared<FunctionAction>(duration, std::move(factory));
}

} // namespace

// The copy shares the factory's captured values but has its own timing field, so runs of the
// original are unaffected. Groups, sequences and custom actions pass on raw elapsed time, so their
// own timing mode has no influence on their children or block.
std::shared_ptr<const Action> Action::withTimingMode(TimingFunction timing) const {
    auto copy = clone();
    copy->m_timing = timing;
    return copy;
}

// A zero duration counts as complete, which also avoids dividing by zero. Otherwise 0.5 s into a 2
// s action gives 0.25 before easing.
double Action::progressAt(double elapsed) const {
    if (m_duration <= 0)
        return 1;
    return applyTiming(m_timing, elapsed / m_duration);
}

std::shared_ptr<const Action> Action::customAction(double duration,
                                                   std::function<void(Node&, double)> block) {
    return make(duration, [block](Node&, const FunctionAction& self) -> StepFunction {
        return [block, &self](Node& node, double elapsed) {
            // The block never sees a time beyond the duration, while the finish test below uses
            // the unclamped time. The block runs before that test, so the finishing step calls it
            // too.
            const double t = std::min(elapsed, self.duration());
            block(node, t);
            return self.finishedAt(elapsed);
        };
    });
}

std::shared_ptr<const Action> Action::rotateBy(float angle, Vec3 axis, double duration) {
    return make(duration, [angle, axis](Node& node, const FunctionAction& self) -> StepFunction {
        const Quat start = node.orientation();
        return [angle, axis, start, &self](Node& n, double elapsed) {
            const float a = angle * static_cast<float>(self.eased(elapsed));
            // Multiplying on the left applies the turn in the parent's space, after the starting
            // orientation. A turn of 3 radians at progress 0.5 is 1.5 radians from the start,
            // however many steps came before.
            n.setOrientation(Quat::fromAxisAngle(axis, a) * start);
            return self.finishedAt(elapsed);
        };
    });
}

std::shared_ptr<const Action> Action::moveTo(Vec3 position, double duration) {
    return make(duration, [position](Node& node, const FunctionAction& self) -> StepFunction {
        const Vec3 start = node.position();
        return [position, start, &self](Node& n, double elapsed) {
            n.setPosition(lerp(start, position, static_cast<float>(self.eased(elapsed))));
            return self.finishedAt(elapsed);
        };
    });
}

// The start position is read when the run begins, so the same action can be repeated and moves on
// from wherever the node is then. Steps write an absolute position, so two moves running on one
// node overwrite each other rather than add up.
std::shared_ptr<const Action> Action::moveBy(Vec3 delta, double duration) {
    return make(duration, [delta](Node& node, const FunctionAction& self) -> StepFunction {
        const Vec3 start = node.position();
        return [delta, start, &self](Node& n, double elapsed) {
            n.setPosition(start + delta * static_cast<float>(self.eased(elapsed)));
            return self.finishedAt(elapsed);
        };
    });
}

std::shared_ptr<const Action> Action::scaleTo(float scale, double duration) {
    return make(duration, [scale](Node& node, const FunctionAction& self) -> StepFunction {
        const Vec3 start = node.scale();
        return [scale, start, &self](Node& n, double elapsed) {
            // The start scale may differ per axis. All three axes reach the same target.
            n.setScale(lerp(start, {scale, scale, scale}, static_cast<float>(self.eased(elapsed))));
            return self.finishedAt(elapsed);
        };
    });
}

std::shared_ptr<const Action> Action::fadeOpacityTo(float opacity, double duration) {
    return make(duration, [opacity](Node& node, const FunctionAction& self) -> StepFunction {
        const float start = node.opacity();
        return [opacity, start, &self](Node& n, double elapsed) {
            n.setOpacity(start + (opacity - start) * static_cast<float>(self.eased(elapsed)));
            return self.finishedAt(elapsed);
        };
    });
}

// Changes nothing on the node. In a sequence it delays the actions that follow.
std::shared_ptr<const Action> Action::wait(double duration) {
    return make(duration, [](Node&, const FunctionAction& self) -> StepFunction {
        return [&self](Node&, double elapsed) { return self.finishedAt(elapsed); };
    });
}

std::shared_ptr<const Action> Action::hide() {
    return run([](Node& node) { node.setHidden(true); });
}

std::shared_ptr<const Action> Action::unhide() {
    return run([](Node& node) { node.setHidden(false); });
}

// With duration 0 and a step that returns true at once, the block is called once per run, at the
// first step rather than at the start.
std::shared_ptr<const Action> Action::run(std::function<void(Node&)> block) {
    return make(0, [block](Node&, const FunctionAction&) -> StepFunction {
        return [block](Node& node, double) {
            block(node);
            return true;
        };
    });
}

std::shared_ptr<const Action> Action::group(std::vector<std::shared_ptr<const Action>> actions) {
    double longest = 0;
    for (const auto& a : actions)
        longest = std::max(longest, a->duration());
    return make(longest, [actions](Node& node, const FunctionAction&) -> StepFunction {
        // The runs are held through a shared pointer because std::function needs a copyable target
        // and a vector of unique_ptr is not copyable.
        auto runs = std::make_shared<std::vector<std::unique_ptr<ActionRun>>>();
        auto done = std::make_shared<std::vector<bool>>(actions.size(), false);
        for (const auto& a : actions)
            runs->push_back(a->start(node));
        // All children were started before any is stepped, so they read the same initial state of
        // the node. An empty group finishes on its first step.
        return [runs, done](Node& n, double elapsed) {
            bool all = true;
            for (std::size_t i = 0; i < runs->size(); ++i) {
                // A finished child is not stepped again. Without the flag, a child made by run()
                // would repeat its block while longer children continue.
                if (!(*done)[i])
                    (*done)[i] = (*runs)[i]->step(n, elapsed);
                all = all && (*done)[i];
            }
            return all;
        };
    });
}

std::shared_ptr<const Action> Action::sequence(std::vector<std::shared_ptr<const Action>> actions) {
    double total = 0;
    for (const auto& a : actions)
        total += a->duration();
    // The state is created for each start, so several nodes can be at different points of the same
    // sequence.
    return make(total, [actions](Node&, const FunctionAction&) -> StepFunction {
        struct State {
            std::size_t index{0};
            double offset{0};
            std::unique_ptr<ActionRun> run;
        };
        auto state = std::make_shared<State>();
        return [actions, state](Node& n, double elapsed) {
            // Later actions start from the values the earlier ones left, so each starts when reached.
            while (state->index < actions.size()) {
                const auto& action = actions[state->index];
                if (!state->run)
                    state->run = action->start(n);
                // The loop can pass through several actions in one step. With durations 1 and 2
                // and a step at 1.5, the first action finishes, the offset becomes 1, and the
                // second starts and is stepped with 0.5.
                if (!state->run->step(n, elapsed - state->offset))
                    return false;
                // The offset advances by the planned duration, not by the time of the step, so a
                // late frame does not delay the later actions.
                state->offset += action->duration();
                state->run.reset();
                ++state->index;
            }
            return true;
        };
    });
}

} // namespace scene3d
