/*
 * Keeps a stack of nested animation settings. begin pushes a copy of the frame around it, the
 * setters change the top frame alone, and commit pops it and hands its group to the Animator.
 * Getters fall back to defaults on an empty stack, while setters and commit throw.
 */
#include "platform/scene3d/Transaction.h"

#include "platform/foundation/RunLoop.h"
#include "platform/scene3d/Animator.h"

#include <stdexcept>
#include <vector>

namespace scene3d {
namespace {

std::vector<TransactionFrame>& stack() {
    static std::vector<TransactionFrame> frames;
    return frames;
}

TransactionFrame& top() {
    if (stack().empty())
        throw std::logic_error("scene3d::Transaction used outside begin()/commit()");
    return stack().back();
}

} // namespace

// The pointer goes into the stack's vector, so it must not be kept across a begin or commit.
const TransactionFrame* currentTransaction() {
    return stack().empty() ? nullptr : &stack().back();
}

void Transaction::begin() {
    TransactionFrame frame = stack().empty() ? TransactionFrame{} : stack().back();
    auto group = std::make_shared<TransactionGroup>();
    group->parent = stack().empty() ? nullptr : stack().back().group;
    // An inner group counts as one pending item of its parent.
    if (group->parent)
        ++group->parent->pending;
    // The copied frame still holds the outer group; replacing it gives the inner transaction a
    // completion of its own.
    frame.group = std::move(group);
    stack().push_back(std::move(frame));
}

void Transaction::commit() {
    // Held here because popping destroys the frame.
    auto group = top().group;
    stack().pop_back();
    Animator::shared().groupCommitted(group);
}

double Transaction::animationDuration() {
    return stack().empty() ? 0 : stack().back().duration;
}
void Transaction::setAnimationDuration(double seconds) {
    top().duration = seconds;
}
double Transaction::beginTime() {
    const TransactionFrame* frame = currentTransaction();
    return frame && frame->beginTime ? *frame->beginTime : foundation::RunLoop::main().now();
}
void Transaction::setBeginTime(double seconds) {
    top().beginTime = seconds;
}
TimingFunction Transaction::timingFunction() {
    return stack().empty() ? TimingFunction::Linear : stack().back().timing;
}
void Transaction::setTimingFunction(TimingFunction timing) {
    top().timing = timing;
}
bool Transaction::disableActions() {
    return !stack().empty() && stack().back().disableActions;
}
void Transaction::setDisableActions(bool disable) {
    top().disableActions = disable;
}
void Transaction::setCompletionBlock(std::function<void()> completion) {
    top().group->completion = std::move(completion);
}

} // namespace scene3d
