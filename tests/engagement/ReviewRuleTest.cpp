/*
 * Checks when the review helper asks for a store review and which page its manual review opens.
 * The fixture puts fakes in the shared service slots, and the tests write counts and trigger flags
 * to the store the helper reads, so the outcome shows in the fakes, the flags and the log. The
 * rules are tried in order, launches by 13, camera solves by 3, solves by hand by 7, and the first
 * count that is a multiple decides. A request switches that rule's trigger off until its count is
 * increased again.
 */
#include "TemporaryDefaults.h"
#include "engagement/AppStoreReviewHelper.h"
#include "platform/foundation/Log.h"
#include "platform/services/StoreReviewController.h"
#include "platform/services/UrlOpener.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <limits>

namespace {

struct CountingReviewController final : services::StoreReviewController {
    int requests{0};
    void requestReview() override { ++requests; }
};

// Opens whatever it is given, so that only the helper's own check keeps an address away.
struct RecordingOpener final : services::UrlOpener {
    std::vector<QUrl> opened;
    bool openURL(const QUrl& url) override {
        opened.push_back(url);
        return true;
    }
};

// The members exist before the constructor body runs, so it can hand the fakes over. The
// destructor empties the shared slots and the static page address, which would otherwise carry
// over into the next test.
class ReviewRule : public ::testing::Test {
protected:
    ReviewRule() {
        services::StoreReviewController::setShared(reviews);
        services::UrlOpener::setShared(opener);
    }
    ~ReviewRule() override {
        services::StoreReviewController::setShared(nullptr);
        services::UrlOpener::setShared(nullptr);
        AppStoreReviewHelper::setStorePageAddress({});
    }

    void store(std::int64_t launches, std::int64_t camera, std::int64_t player, bool triggers) {
        auto& s = defaults.store();
        s.setInteger("App.LaunchCount", launches);
        s.setInteger("App.CubeSolvedCount", camera);
        s.setInteger("App.PlayerSolvedCubeCount", player);
        for (const char* key : {"App.LaunchTrigger", "App.CubeSolvedTrigger", "App.PlayerSolvedCubeTrigger"})
            s.setBool(key, triggers);
    }
    // A missing flag reads as off, so an expected true also proves that the flag is still stored.
    bool trigger(const char* key) { return defaults.store().boolForKey(key).value_or(false); }

    TemporaryDefaults defaults;
    std::shared_ptr<CountingReviewController> reviews = std::make_shared<CountingReviewController>();
    std::shared_ptr<RecordingOpener> opener = std::make_shared<RecordingOpener>();
};

// With 13, 3 and 7 all three counts are multiples and the launch rule wins. At 14 launches the 3
// camera solves decide, and with 4 camera solves the 7 solves by hand do. A zero or negative count
// stops the prompt even beside a multiple: 13 launches with 0 camera solves ask for nothing.
TEST_F(ReviewRule, TheFirstRuleWhoseCountIsAMultipleDecides) {
    const struct {
        const char* name;
        std::int64_t launches, camera, player;
        bool fires;
        const char* clearedTrigger;
    } cases[] = {
        {"launches 13 win", 13, 3, 7, true, "App.LaunchTrigger"},
        {"camera 3 next", 14, 3, 7, true, "App.CubeSolvedTrigger"},
        {"player 7 last", 14, 4, 7, true, "App.PlayerSolvedCubeTrigger"},
        {"no multiple", 14, 4, 8, false, nullptr},
        {"no camera solve yet", 13, 0, 7, false, nullptr},
        {"no solve by hand yet", 13, 3, 0, false, nullptr},
        {"negative counts", -13, 3, 7, false, nullptr},
    };
    std::vector<std::string> log;
    // The sink holds a reference to the local vector, so it must be replaced before the test
    // returns.
    foundation::setLogSink([&](const std::string& line) { log.push_back(line); });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        store(c.launches, c.camera, c.player, true);
        reviews->requests = 0;
        log.clear();
        EXPECT_EQ(AppStoreReviewHelper::checkAndRequestReview(), c.fires);
        EXPECT_EQ(reviews->requests, c.fires ? 1 : 0);
        EXPECT_EQ(std::ranges::count(log, "AppStoreReviewHelper:: [SKStoreReviewController requestReview]!"),
                  c.fires ? 1 : 0);
        // Only the trigger of the rule that fired may be off; where clearedTrigger is null, all
        // three must still be on.
        for (const char* key : {"App.LaunchTrigger", "App.CubeSolvedTrigger", "App.PlayerSolvedCubeTrigger"})
            EXPECT_EQ(trigger(key), !(c.clearedTrigger && std::string(key) == c.clearedTrigger)) << key;
    }
    foundation::setLogSink({});
}

// The second check stops at the launch rule, since 13 is still a multiple and its trigger is off;
// it does not go on to the camera rule, although 3 is a multiple with its trigger on.
TEST_F(ReviewRule, AClearedTriggerBlocksLaterRulesUntilItsCountMoves) {
    store(13, 3, 7, true);
    EXPECT_TRUE(AppStoreReviewHelper::checkAndRequestReview());
    EXPECT_FALSE(AppStoreReviewHelper::checkAndRequestReview())
        << "the launch rule applies first, its trigger is off";
    EXPECT_EQ(reviews->requests, 1);
    AppStoreReviewHelper::increaseAppUsageCounter(); // 14: the camera rule is first now
    EXPECT_TRUE(AppStoreReviewHelper::checkAndRequestReview());
    EXPECT_EQ(reviews->requests, 2);
}

// One solve of either kind makes both counts positive without being a multiple of 3 or 7, so only
// the launch rule can fire. The increase before each check sets the launch trigger again, which
// lets 26 and 39 prompt after 13.
TEST_F(ReviewRule, ASequenceOfLaunchesAndSolvesPromptsAtEachMultiple) {
    AppStoreReviewHelper::increasePlayerSolveCubeCounter();
    AppStoreReviewHelper::increaseCubeSolvedWithCameraCounter();
    AppStoreReviewHelper::checkAndRequestReview();
    std::vector<int> promptedAtLaunch;
    for (int launch = 1; launch <= 40; ++launch) {
        AppStoreReviewHelper::increaseAppUsageCounter();
        if (AppStoreReviewHelper::checkAndRequestReview())
            promptedAtLaunch.push_back(launch);
    }
    EXPECT_EQ(promptedAtLaunch, (std::vector<int>{13, 26, 39}));
    EXPECT_EQ(defaults.store().integerForKey("App.LaunchCount"), 40);
}

// A count of -4 restarts at 1 instead of moving to -3, and so does one stored as text. The largest
// 64-bit count stays where it is, because adding one would overflow, yet its trigger is still set.
TEST_F(ReviewRule, IncreasesStartFromOneAndSetTheirTrigger) {
    auto& s = defaults.store();
    s.setInteger("App.CubeSolvedCount", -4);
    s.setString("App.PlayerSolvedCubeCount", "NO");
    s.setInteger("App.LaunchCount", std::numeric_limits<std::int64_t>::max());
    AppStoreReviewHelper::increaseCubeSolvedWithCameraCounter();
    AppStoreReviewHelper::increasePlayerSolveCubeCounter();
    AppStoreReviewHelper::increaseAppUsageCounter();
    EXPECT_EQ(s.integerForKey("App.CubeSolvedCount"), 1);
    EXPECT_EQ(s.integerForKey("App.PlayerSolvedCubeCount"), 1);
    EXPECT_EQ(s.integerForKey("App.LaunchCount"), std::numeric_limits<std::int64_t>::max());
    EXPECT_TRUE(trigger("App.CubeSolvedTrigger"));
    EXPECT_TRUE(trigger("App.PlayerSolvedCubeTrigger"));
    EXPECT_TRUE(trigger("App.LaunchTrigger"));
}

// The review action joins an existing query with "&" and starts one with "?" otherwise. The
// recording opener accepts any address, so an empty list means the helper itself held the address
// back.
TEST_F(ReviewRule, TheManualReviewOpensOnlyAnHttpsStorePage) {
    const struct {
        const char* address;
        const char* opened;
    } cases[] = {
        {"https://store.example/app/id1", "https://store.example/app/id1?action=write-review"},
        {"https://store.example/app?id=1", "https://store.example/app?id=1&action=write-review"},
        {"", nullptr},
        {"http://store.example/app", nullptr},
        {"file:///etc/passwd", nullptr},
        {"not a url", nullptr},
    };
    for (const auto& c : cases) {
        opener->opened.clear();
        AppStoreReviewHelper::setStorePageAddress(c.address);
        AppStoreReviewHelper::requestUerReviewManually();
        if (c.opened)
            EXPECT_EQ(opener->opened, std::vector<QUrl>{QUrl(c.opened)}) << c.address;
        else
            EXPECT_TRUE(opener->opened.empty()) << c.address;
    }
}

} // namespace
