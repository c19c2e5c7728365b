/*
 * Keeps a stack of open transactions and runs each one's completion once nothing holds its group
 * any more. The stack has one reference to each group and holdOpenTransactions() hands out more;
 * releasing the last one posts the completion from the group's destructor. Setters act on the
 * innermost transaction and, like commit(), throw when none is open.
 */
#include "platform/ui/Transaction.h"

#include "platform/foundation/RunLoop.h"

#include <stdexcept>
#include <vector>

namespace ui {

namespace {

struct Group {
    std::function<void()> completion;
    ~Group() {
        if (completion) {
            foundation::RunLoop::main().post(std::move(completion));
        }
    }
};

struct Open {
    std::shared_ptr<Group> group{std::make_shared<Group>()};
    double duration{0.0};
    TimingFunction timing{TimingFunction::easeInEaseOut()};
};

std::vector<Open>& stack() {
    static std::vector<Open> openTransactions;
    return openTransactions;
}

Open& innermost() {
    if (stack().empty()) {
        throw std::logic_error("Transaction: no transaction is open");
    }
    return stack().back();
}

} // namespace

void Transaction::begin() {
    stack().emplace_back();
}

void Transaction::commit() {
    // Called for its check alone: popping an empty vector is undefined behaviour.
    innermost();
    stack().pop_back();
}

void Transaction::setAnimationDuration(double seconds) {
    innermost().duration = seconds;
}

void Transaction::setTimingFunction(const TimingFunction& timing) {
    innermost().timing = timing;
}

void Transaction::setCompletionBlock(std::function<void()> completion) {
    innermost().group->completion = std::move(completion);
}

double Transaction::implicitDuration() {
    return stack().empty() ? 0.0 : stack().back().duration;
}

TimingFunction Transaction::implicitTiming() {
    return stack().empty() ? TimingFunction::linear() : stack().back().timing;
}

// Takes the groups of all open transactions, not just the innermost, so an outer completion also
// waits for animations added inside a nested transaction.
std::shared_ptr<void> Transaction::holdOpenTransactions() {
    if (stack().empty()) {
        return nullptr;
    }
    auto groups = std::make_shared<std::vector<std::shared_ptr<Group>>>();
    for (const Open& open : stack()) {
        groups->push_back(open.group);
    }
    return groups;
}

void animate(double duration, const std::function<void()>& changes, std::function<void()> completion,
             TimingFunction timing) {
    Transaction::begin();
    Transaction::setAnimationDuration(duration);
    Transaction::setTimingFunction(timing);
    Transaction::setCompletionBlock(std::move(completion));
    changes();
    Transaction::commit();
}

} // namespace ui
