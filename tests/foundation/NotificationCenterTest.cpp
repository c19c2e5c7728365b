#include "platform/foundation/NotificationCenter.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using foundation::NotificationCenter;

TEST(NotificationCenter, ObserversOfANameRunInOrderUntilTheirObservationGoes) {
    NotificationCenter center;
    std::vector<std::string> heard;
    auto first = center.addObserver("minimised", [&] { heard.push_back("first"); });
    NotificationCenter::Observation second =
        center.addObserver("minimised", [&] { heard.push_back("second"); });
    auto other = center.addObserver("restored", [&] { heard.push_back("other"); });
    center.post("minimised");
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "second"}));

    heard.clear();
    { NotificationCenter::Observation moved = std::move(second); }
    center.post("minimised");
    EXPECT_EQ(heard, (std::vector<std::string>{"first"})) << "a dropped observation stops its observer";
}

TEST(NotificationCenter, AnObserverRemovedByAnEarlierOneInTheSamePostDoesNotRun) {
    NotificationCenter center;
    int laterRuns = 0;
    NotificationCenter::Observation later;
    auto earlier = center.addObserver("n", [&] { later.remove(); });
    later = center.addObserver("n", [&] { ++laterRuns; });
    center.post("n");
    EXPECT_EQ(laterRuns, 0);
}

TEST(NotificationCenter, AnObservationMayOutliveItsCentre) {
    NotificationCenter::Observation kept;
    {
        NotificationCenter center;
        kept = center.addObserver("n", [] {});
    }
    kept.remove();
    EXPECT_FALSE(kept.isActive());
}

} // namespace
