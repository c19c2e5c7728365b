#pragma once

#include "platform/foundation/RunLoop.h"
#include "platform/scene3d/Math.h"
#include "platform/scene3d/TimingFunction.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// The engine behind actions and transactions: it keeps what is running and steps it on the main loop's
// frames, plus one extra step exactly at each end time, so that ends and completions land on their due time
// whatever the frame rate. It registers with the loop only while something runs, so an idle scene leaves the
// loop idle. Internal to scene3d; callers use Node::runAction and Transaction.
namespace scene3d {

class Node;
class Action;
class ActionRun;

enum class AnimatedProperty { Position, Orientation, Scale, Opacity };

struct TransactionGroup {
    int pending{0};
    bool committed{false};
    bool finished{false};
    std::function<void()> completion;
    std::shared_ptr<TransactionGroup> parent;
};

// The innermost open transaction, or null outside any.
struct TransactionFrame {
    double duration{0};
    std::optional<double> beginTime;
    TimingFunction timing{TimingFunction::Linear};
    bool disableActions{false};
    std::shared_ptr<TransactionGroup> group;
};
const TransactionFrame* currentTransaction();

class Animator {
public:
    static Animator& shared();

    // Without a begin time the animation begins now.
    void addAnimation(const std::shared_ptr<Node>& node, AnimatedProperty property, Quat from, Quat to,
                      double duration, std::optional<double> beginTime, TimingFunction timing,
                      std::shared_ptr<TransactionGroup> group);
    // Ends a running animation of that property at once (its transaction counts it as finished).
    void cancelAnimation(const Node* node, AnimatedProperty property);
    // Completes the group on a later frame once nothing of it runs.
    void groupCommitted(const std::shared_ptr<TransactionGroup>& group);

    void runAction(const std::shared_ptr<Node>& node, std::shared_ptr<const Action> action,
                   std::function<void()> completion);
    void removeActions(const Node* node);
    bool hasActions(const Node* node) const;

    // One step at the loop's current time (public for the loop callbacks).
    void tick();

private:
    struct PropertyAnimation;
    struct RunningAction;

    void schedule(double endTime);
    void releaseGroup(const std::shared_ptr<TransactionGroup>& group);
    void updateRegistration();

    std::vector<std::unique_ptr<PropertyAnimation>> m_animations;
    std::vector<std::unique_ptr<RunningAction>> m_actions;
    std::vector<std::shared_ptr<TransactionGroup>> m_readyGroups;
    foundation::RunLoop* m_loop{nullptr};
    foundation::TimerHandle m_frame;
    std::vector<foundation::TimerHandle> m_endTimers;
    bool m_tickPosted{false};
};

} // namespace scene3d
