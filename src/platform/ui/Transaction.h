#pragma once

#include "platform/ui/Animation.h"

#include <functional>
#include <memory>

// Groups layer changes. Inside a transaction with a duration, changes of animatable layer properties
// animate from what is presented to the new value; the completion runs once every animation added while
// the transaction was open has ended, always on the main loop and never inside commit(). Transactions
// nest; an inner one's settings do not leak to the outer one.
namespace ui {

class Transaction {
public:
    static void begin();
    static void commit();
    static void setAnimationDuration(double seconds);
    static void setTimingFunction(const TimingFunction& timing);
    static void setCompletionBlock(std::function<void()> completion);

    // For layers: the duration that changes take now (0 outside an animated transaction) and its timing.
    static double implicitDuration();
    static TimingFunction implicitTiming();
    // For layers: held by each animation added now, so that open transactions wait for it.
    static std::shared_ptr<void> holdOpenTransactions();
};

// Runs `changes` inside a transaction of `duration`; `completion` follows once everything it started ends.
void animate(double duration, const std::function<void()>& changes, std::function<void()> completion = {},
             TimingFunction timing = TimingFunction::easeInEaseOut());

} // namespace ui
