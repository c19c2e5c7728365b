/*
 * Checks that a notification centre calls observers by notification name and lets go of those that
 * have been destroyed.
 */
#include "platform/foundation/NotificationCenter.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

struct Listener {
    int heard{0};
    void hear() { ++heard; }
};

TEST(NotificationCenterTest, ObserversAreHeldWeaklyAndGoneOnesAreDropped) {
    foundation::NotificationCenter center;
    auto kept = std::make_shared<Listener>();
    center.addObserver(kept, "changed", &Listener::hear);
    // Each passing listener dies at the end of its iteration, leaving 50 expired entries beside
    // the kept one when the post comes.
    for (int i = 0; i < 50; ++i) {
        auto passing = std::make_shared<Listener>();
        center.addObserver(passing, "changed", &Listener::hear);
    }
    center.post("changed");
    center.post("other");
    EXPECT_EQ(kept->heard, 1);
    EXPECT_EQ(center.observerCount("changed"), 1u) << "the list does not grow with observers that have gone";
    center.removeObserver(kept.get());
    center.post("changed");
    EXPECT_EQ(kept->heard, 1);
    EXPECT_EQ(center.observerCount("changed"), 0u);
}

} // namespace
