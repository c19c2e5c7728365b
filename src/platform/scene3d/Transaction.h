#pragma once

#include "platform/scene3d/TimingFunction.h"

#include <functional>

// Implicit animation. Between begin() and commit(), changes of a node's position, orientation, scale or
// opacity animate from the value presented at that moment to the new value over the transaction's duration:
// positions, scales and opacities linearly, orientations along the shorter arc. Outside any transaction,
// or with a duration of 0 or actions disabled, changes apply at once.
//
// A transaction's animations begin when the changes are made, or at the begin time it was given on the main
// loop's clock: a time already past starts them part way through, as if they had begun then, which keeps a
// chain of animations on its schedule however late each completion runs.
//
// Transactions nest; an inner one starts with the settings of the one around it. The completion block runs
// once on the main loop after every animation the transaction (and the transactions nested in it) started
// has ended, on a later frame and never inside commit(); a transaction that animated nothing completes on
// the next frame. Main thread only.
namespace scene3d {

class Transaction {
public:
    static void begin();
    // Committing without a matching begin() is a programming error.
    static void commit();

    static double animationDuration();
    static void setAnimationDuration(double seconds);
    // The innermost transaction's begin time, or the loop's present time when it has none.
    static double beginTime();
    static void setBeginTime(double seconds);
    static TimingFunction timingFunction();
    static void setTimingFunction(TimingFunction timing);
    static bool disableActions();
    static void setDisableActions(bool disable);
    static void setCompletionBlock(std::function<void()> completion);
};

} // namespace scene3d
