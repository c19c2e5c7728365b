#pragma once

#include "platform/scene3d/Math.h"
#include "platform/scene3d/TimingFunction.h"

#include <functional>
#include <memory>
#include <vector>

// Timed changes run on a node (Node::runAction). An Action is an immutable description and may be run on
// several nodes at once; each run keeps its own start values. A run of duration d is stepped once per frame
// with elapsed time clamped to d, and its last step always has elapsed == d, so it ends exactly at its end
// values. A run of duration 0 takes its one step on the next frame.
namespace scene3d {

class Node;

// The per-run state of an action.
class ActionRun {
public:
    virtual ~ActionRun() = default;
    // Applies the action at `elapsed` seconds since its start; returns true once the action has finished.
    virtual bool step(Node& node, double elapsed) = 0;
};

class Action {
public:
    virtual ~Action() = default;

    double duration() const { return m_duration; }
    TimingFunction timingMode() const { return m_timing; }
    // A copy of this action with another timing mode.
    std::shared_ptr<const Action> withTimingMode(TimingFunction timing) const;

    virtual std::unique_ptr<ActionRun> start(Node& node) const = 0;

    // Calls `block(node, elapsed)` every frame, elapsed in 0..duration, the last call at elapsed == duration.
    static std::shared_ptr<const Action> customAction(double duration,
                                                      std::function<void(Node&, double elapsed)> block);
    // Turns the node by `angle` radians about `axis` (node's parent space) relative to its orientation at the
    // start. The angle itself is interpolated, so turns beyond half a revolution keep their direction.
    static std::shared_ptr<const Action> rotateBy(float angle, Vec3 axis, double duration);
    static std::shared_ptr<const Action> moveTo(Vec3 position, double duration);
    static std::shared_ptr<const Action> moveBy(Vec3 delta, double duration);
    static std::shared_ptr<const Action> scaleTo(float scale, double duration);
    static std::shared_ptr<const Action> fadeOpacityTo(float opacity, double duration);
    static std::shared_ptr<const Action> wait(double duration);
    static std::shared_ptr<const Action> hide();
    static std::shared_ptr<const Action> unhide();
    static std::shared_ptr<const Action> run(std::function<void(Node&)> block);
    // Runs the actions together; finishes with the longest.
    static std::shared_ptr<const Action> group(std::vector<std::shared_ptr<const Action>> actions);
    // Runs the actions one after another.
    static std::shared_ptr<const Action> sequence(std::vector<std::shared_ptr<const Action>> actions);

protected:
    explicit Action(double duration) : m_duration(duration < 0 ? 0 : duration) {}
    // Eased progress 0..1 at `elapsed`.
    double progressAt(double elapsed) const;
    virtual std::shared_ptr<Action> clone() const = 0;

    double m_duration;
    TimingFunction m_timing{TimingFunction::Linear};
};

} // namespace scene3d
