/*
 * Advances actions and property animations against the main loop's clock. Adding work registers a
 * frame callback and schedules a tick for its end time, and the callbacks all lead to tick(). A
 * tick steps actions first, then animations, drops what is done, and then calls completions.
 * Cancelled work is marked done rather than erased, so the lists stay stable until that point.
 * Transaction groups count their unfinished parts and wait in a ready queue once they are
 * committed and the count reaches zero.
 */
#include "platform/scene3d/Animator.h"

#include "platform/scene3d/Action.h"
#include "platform/scene3d/Node.h"

#include <algorithm>

namespace scene3d {
namespace {

// A step that lands this close to an end time counts as the end: due times come back from the loop with
// rounding of their own.
constexpr double kEndTolerance = 1e-9;

} // namespace

// One animated property of one node. `from` and `to` are quaternions for all properties: position
// and scale use x, y and z, and opacity uses x alone.
struct Animator::PropertyAnimation {
    std::weak_ptr<Node> node;
    // Compared but never dereferenced, so finding a node's entries needs no lock on the weak
    // pointer.
    const Node* key{nullptr};
    AnimatedProperty property{AnimatedProperty::Position};
    Quat from;
    Quat to;
    double start{0};
    double duration{0};
    TimingFunction timing{TimingFunction::Linear};
    std::shared_ptr<TransactionGroup> group;
    bool done{false};
};

// A started action on a node. `action` is declared before `run`, so the run is destroyed first,
// while the action that its step function may refer to still exists.
struct Animator::RunningAction {
    std::weak_ptr<Node> node;
    const Node* key{nullptr};
    std::shared_ptr<const Action> action;
    std::unique_ptr<ActionRun> run;
    std::function<void()> completion;
    double start{0};
    bool done{false};
};

Animator& Animator::shared() {
    static Animator animator;
    return animator;
}

void Animator::addAnimation(const std::shared_ptr<Node>& node, AnimatedProperty property, Quat from, Quat to,
                            double duration, std::optional<double> beginTime, TimingFunction timing,
                            std::shared_ptr<TransactionGroup> group) {
    // At most one animation per node and property stays live, as two would overwrite each other's
    // presented value.
    cancelAnimation(node.get(), property);
    // This must come before m_loop is used, as it picks the current main loop. The second call at
    // the end sees the new entry and registers for frames.
    updateRegistration();
    auto a = std::make_unique<PropertyAnimation>();
    a->node = node;
    a->key = node.get();
    a->property = property;
    a->from = from;
    a->to = to;
    a->start = beginTime.value_or(m_loop->now());
    a->duration = duration;
    a->timing = timing;
    a->group = std::move(group);
    if (a->group)
        ++a->group->pending;
    schedule(a->start + duration);
    m_animations.push_back(std::move(a));
    updateRegistration();
}

void Animator::cancelAnimation(const Node* node, AnimatedProperty property) {
    for (auto& a : m_animations) {
        if (!a->done && a->key == node && a->property == property) {
            a->done = true;
            if (a->group)
                releaseGroup(a->group);
        }
    }
    // Ending the animation may have completed its group. The completion is left to a scheduled
    // tick, so it does not run inside the caller's cancel.
    if (!m_readyGroups.empty()) {
        updateRegistration();
        schedule(m_loop->now());
    }
}

// A group with nothing left to run becomes ready here. Otherwise the last releaseGroup queues it.
void Animator::groupCommitted(const std::shared_ptr<TransactionGroup>& group) {
    group->committed = true;
    if (group->pending == 0) {
        m_readyGroups.push_back(group);
        updateRegistration();
        schedule(m_loop->now());
    }
}

void Animator::releaseGroup(const std::shared_ptr<TransactionGroup>& group) {
    --group->pending;
    // The count can drop to zero while the transaction is still open and about to add more, so an
    // uncommitted group must not be queued yet.
    if (group->committed && group->pending == 0 && !group->finished)
        m_readyGroups.push_back(group);
}

void Animator::runAction(const std::shared_ptr<Node>& node, std::shared_ptr<const Action> action,
                         std::function<void()> completion) {
    updateRegistration();
    auto r = std::make_unique<RunningAction>();
    r->node = node;
    r->key = node.get();
    // The run reads the node's start values now, not at the first tick. It is made before `action`
    // is moved away; the move leaves the action object itself where it is.
    r->run = action->start(*node);
    r->action = std::move(action);
    r->completion = std::move(completion);
    r->start = m_loop->now();
    schedule(r->start + r->action->duration());
    m_actions.push_back(std::move(r));
    updateRegistration();
}

// A removed action leaves the node as its last step set it, and its completion is not called.
void Animator::removeActions(const Node* node) {
    for (auto& r : m_actions)
        if (r->key == node)
            r->done = true;
}

bool Animator::hasActions(const Node* node) const {
    return std::any_of(m_actions.begin(), m_actions.end(),
                       [node](const auto& r) { return !r->done && r->key == node; });
}

void Animator::tick() {
    updateRegistration();
    const double now = m_loop->now();
    std::vector<std::function<void()>> completions;

    // Actions started by a step or a completion begin on a later step, so only those present now run.
    const std::size_t actionCount = m_actions.size();
    for (std::size_t i = 0; i < actionCount; ++i) {
        // The entries are separate heap objects, so this reference stays valid when a step starts
        // another action and the vector grows.
        RunningAction& r = *m_actions[i];
        if (r.done)
            continue;
        auto node = r.node.lock();
        if (!node) {
            // An action whose node is gone ends without its completion being called.
            r.done = true;
            continue;
        }
        double elapsed = now - r.start;
        // For a duration of 0.3, an elapsed time of 0.29999999995 is raised to 0.3, so the action
        // finishes in this tick instead of a frame later.
        if (elapsed >= r.action->duration() - kEndTolerance)
            elapsed = std::max(elapsed, r.action->duration());
        if (r.run->step(*node, elapsed)) {
            r.done = true;
            if (r.completion)
                completions.push_back(std::move(r.completion));
        }
    }

    for (std::size_t i = 0; i < m_animations.size(); ++i) {
        PropertyAnimation& a = *m_animations[i];
        if (a.done)
            continue;
        auto node = a.node.lock();
        // With a begin time still to come, the maximum holds the progress of a timed animation at
        // 0.
        double progress = a.duration > 0 ? std::max(0.0, now - a.start) / a.duration : 1;
        if (now - a.start >= a.duration - kEndTolerance)
            progress = 1;
        const float t = static_cast<float>(applyTiming(a.timing, progress));
        if (node) {
            switch (a.property) {
            case AnimatedProperty::Position:
                // At the end the model value is taken instead of `to`, so the presented value
                // matches the model exactly, without interpolation rounding.
                node->m_position.presented =
                    progress >= 1 ? node->m_position.model
                                  : lerp({a.from.x, a.from.y, a.from.z}, {a.to.x, a.to.y, a.to.z}, t);
                break;
            case AnimatedProperty::Orientation:
                node->m_orientation.presented =
                    progress >= 1 ? node->m_orientation.model : slerp(a.from, a.to, t);
                break;
            case AnimatedProperty::Scale:
                node->m_scale.presented =
                    progress >= 1 ? node->m_scale.model
                                  : lerp({a.from.x, a.from.y, a.from.z}, {a.to.x, a.to.y, a.to.z}, t);
                break;
            case AnimatedProperty::Opacity:
                node->m_opacity.presented =
                    progress >= 1 ? node->m_opacity.model : a.from.x + (a.to.x - a.from.x) * t;
                break;
            }
        }
        // Unlike an action's completion, a group is still released when the node is gone, so its
        // transaction can complete.
        if (progress >= 1 || !node) {
            a.done = true;
            if (a.group)
                releaseGroup(a.group);
        }
    }

    std::erase_if(m_actions, [](const auto& r) { return r->done; });
    std::erase_if(m_animations, [](const auto& a) { return a->done; });

    // Called after the lists are cleaned and no loop over them is active, so a completion may
    // freely start or remove actions.
    for (auto& completion : completions)
        completion();
    while (!m_readyGroups.empty()) {
        auto group = m_readyGroups.front();
        // Removed before the completion is called, because that call may add to this queue. Groups
        // added meanwhile are handled by the same loop.
        m_readyGroups.erase(m_readyGroups.begin());
        if (group->finished)
            continue;
        group->finished = true;
        if (auto completion = std::move(group->completion))
            completion();
        if (group->parent)
            releaseGroup(group->parent);
    }
    updateRegistration();
}

void Animator::schedule(double endTime) {
    const double delay = endTime - m_loop->now();
    if (delay <= 0) {
        if (m_tickPosted)
            return;
        // Several requests that are already due share one posted tick.
        m_tickPosted = true;
        m_loop->post([this, loop = m_loop] {
            // A callback from a replaced loop must not clear the flag of the current one. The flag
            // is cleared before ticking, so work added during the tick can post again.
            if (loop == m_loop)
                m_tickPosted = false;
            tick();
        });
        return;
    }
    m_endTimers.push_back(m_loop->postAfter(delay, [this] { tick(); }));
}

void Animator::updateRegistration() {
    foundation::RunLoop* loop = &foundation::RunLoop::main();
    if (loop != m_loop) {
        // A new main loop (tests install one each): what was registered with the old one is gone with it.
        m_loop = loop;
        m_frame = {};
        m_endTimers.clear();
        m_tickPosted = false;
    }
    std::erase_if(m_endTimers, [](const auto& t) { return !t.isActive(); });
    // Ready groups count as work too: their completions may be all that is left to do.
    const bool busy = !m_actions.empty() || !m_animations.empty() || !m_readyGroups.empty();
    if (busy && !m_frame.isActive())
        m_frame = m_loop->onFrame([this](double) { tick(); });
    else if (!busy && m_frame.isActive())
        m_frame.cancel();
}

} // namespace scene3d
