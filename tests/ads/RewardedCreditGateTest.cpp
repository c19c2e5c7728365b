/*
 * Follows a press on a metered feature through the credit gate: with credit the feature runs and
 * spends one, without it the gate asks, presents a rewarded ad and refills the credit only for an
 * earned reward. FakeScreen answers during the call, so press() can return the outcome directly.
 * The local screen types keep a callback back instead, to test answers that come late or after the
 * screen has been destroyed. Credits are read through the shared UserAssets, and ads are switched
 * by global settings that the fixture resets.
 */
#include "ads/RewardedCreditGate.h"

#include "TemporaryDefaults.h"
#include "ads/GAD_Network_Ads.h"
#include "ads/UserAssets.h"

#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace {

// A screen whose prompt and rewarded ad answer as the test says; "closed early" never answers.
enum class AdResult { Rewarded, NotShown, ClosedEarly };

// Plays the user and the ad at once: the two switches choose the answers, and the lists and the
// counter keep what the gate asked of the screen.
class FakeScreen final : public RewardedCreditHost {
public:
    bool acceptsPrompt{true};
    AdResult adResult{AdResult::Rewarded};

    std::vector<std::pair<std::string, std::string>> prompts;
    std::vector<std::string> presentedUnits;
    int alerts{0};
    std::vector<std::int64_t> badgeCredits;

    void askWatchingRewardedAd(const std::string& icon, const std::string& text,
                               std::function<void(bool)> completion) override {
        prompts.emplace_back(icon, text);
        // Answers inside the call, so the ad and its result also run before request() returns.
        completion(acceptsPrompt);
    }
    void presentRewardedAd(const std::string& unit, std::function<void(bool)> completion) override {
        presentedUnits.push_back(unit);
        // For an ad closed early the completion is dropped uncalled, and the gate hears nothing
        // more about this press.
        if (adResult != AdResult::ClosedEarly)
            completion(adResult == AdResult::Rewarded);
    }
    void alertUserAwardedAdNotLoaded() override { ++alerts; }
    void creditDidChange(MeteredFeature, std::int64_t credit) override { badgeCredits.push_back(credit); }
};

class CreditGate : public ::testing::Test {
protected:
    // The settings are global and outlive the fixture, so a test that turned ads off would affect
    // the next one. The defaults have ads on: the tests that expect a prompt never call
    // enableAds().
    ~CreditGate() override { GAD_Network_Ads::setSettings({}); }

    void enableAds(bool enabled) {
        AdSettings settings;
        settings.adsEnabled = enabled;
        GAD_Network_Ads::setSettings(settings);
    }

    // Presses the feature once; a performed feature succeeds and spends its credit.
    std::optional<CreditGateOutcome> press(MeteredFeature feature) {
        // Stays empty when the gate reports no outcome. The callback below refers to this local,
        // which works because FakeScreen either answers during request() or drops its callback.
        std::optional<CreditGateOutcome> outcome;
        RewardedCreditGate::request(
            feature, screen,
            [this](const RewardedCreditGate::SpendCredit& spend) {
                ++performed;
                spend();
            },
            [&](CreditGateOutcome o) { outcome = o; });
        return outcome;
    }

    TemporaryDefaults defaults;
    std::shared_ptr<FakeScreen> screen = std::make_shared<FakeScreen>();
    int performed{0};
};

TEST_F(CreditGate, FreshInstallAllowsEachFeatureItsStartAmountBeforeThePrompt) {
    // Undo starts with 3, so its credit goes 3, 2, 1, 0 and the fourth press is the first to ask.
    // The others ask at the second press.
    const struct {
        MeteredFeature feature;
        int freeUses;
    } cases[] = {{MeteredFeature::Undo, 3},
                 {MeteredFeature::AISolve, 1},
                 {MeteredFeature::AIHinting, 1},
                 {MeteredFeature::ShowCubeIn2D, 1},
                 {MeteredFeature::ShowCameraCubeSolution, 1}};
    for (const auto& c : cases) {
        performed = 0;
        screen->prompts.clear();
        // Refusing the prompt keeps the extra press from reaching an ad and refilling the credit.
        screen->acceptsPrompt = false;
        for (int use = 0; use < c.freeUses; ++use)
            EXPECT_EQ(press(c.feature), CreditGateOutcome::Performed);
        EXPECT_TRUE(screen->prompts.empty());
        EXPECT_EQ(UserAssets::shared()->credit(c.feature), 0);
        EXPECT_EQ(press(c.feature), CreditGateOutcome::Declined);
        EXPECT_EQ(performed, c.freeUses);
        EXPECT_EQ(screen->prompts.size(), 1u);
    }
}

TEST_F(CreditGate, AnEmptyCreditAsksAndTheAdsAnswerDecidesTheCredit) {
    // Each row starts at a credit of 0. A reward brings it to 3, an ad that could not be shown
    // raises one alert, an ad closed early gives no outcome at all, and a refusal never gets as
    // far as the ad.
    const struct {
        const char* name;
        bool accepts;
        AdResult ad;
        std::optional<CreditGateOutcome> outcome;
        std::int64_t creditAfter;
        std::size_t adsPresented;
        int alerts;
    } cases[] = {
        {"accepted and rewarded", true, AdResult::Rewarded, CreditGateOutcome::Rewarded, 3, 1, 0},
        {"accepted and not shown", true, AdResult::NotShown, CreditGateOutcome::AdNotShown, 0, 1, 1},
        {"accepted and closed early", true, AdResult::ClosedEarly, std::nullopt, 0, 1, 0},
        {"declined", false, AdResult::Rewarded, CreditGateOutcome::Declined, 0, 0, 0},
    };
    // One screen object serves all rows. Assigning a new FakeScreen to it empties its lists, so
    // each row counts from zero.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        *screen = FakeScreen{};
        screen->acceptsPrompt = c.accepts;
        screen->adResult = c.ad;
        performed = 0;
        UserAssets::shared()->setUserAsset_UNDO(0);

        EXPECT_EQ(press(MeteredFeature::Undo), c.outcome);
        EXPECT_EQ(performed, 0) << "the play screen's features wait for the next press";
        EXPECT_EQ(UserAssets::shared()->userAsset_UNDO(), c.creditAfter);
        // Stops the test here if there was no prompt, since the next lines index the first one.
        ASSERT_EQ(screen->prompts.size(), 1u);
        EXPECT_EQ(screen->prompts[0].first, "icon_undo_colored.png");
        EXPECT_EQ(screen->prompts[0].second, "+3");
        // Builds a list of that many copies of the unit: empty for the refusal, one entry
        // otherwise.
        EXPECT_EQ(screen->presentedUnits,
                  std::vector<std::string>(c.adsPresented, GAD_Network_Ads::AD_REWARDED_UNDO()));
        EXPECT_EQ(screen->alerts, c.alerts);
    }
}

TEST_F(CreditGate, EachFeatureAsksWithItsIconAndUnitAndRefillsByItsReward) {
    // Icon names are compared exactly, including the one without an extension and the one ending
    // in capitals.
    const struct {
        MeteredFeature feature;
        const char* icon;
        const char* text;
        std::string unit;
        std::int64_t creditAfterReward;
    } cases[] = {
        {MeteredFeature::Undo, "icon_undo_colored.png", "+3", GAD_Network_Ads::AD_REWARDED_UNDO(), 3},
        {MeteredFeature::AISolve, "icon_ai_solve_colored.png", "+1", GAD_Network_Ads::AD_REWARDED_AI_SOLVE(),
         1},
        {MeteredFeature::AIHinting, "icon_ai_hinting.png", "+1", GAD_Network_Ads::AD_REWARDED_AI_HINTING(),
         1},
        {MeteredFeature::ShowCubeIn2D, "icon_cubein2d", "+1", GAD_Network_Ads::AD_REWARDED_SHOW_CUBEIN2D(),
         1},
        // The camera solution goes on to its screen at once, which takes the credit again.
        {MeteredFeature::ShowCameraCubeSolution, "icon_solve_cube_colored.PNG", "+1",
         GAD_Network_Ads::AD_REWARDED_SHOW_CAMERA_CUBE_SOLUTION(), 0},
    };
    for (const auto& c : cases) {
        *screen = FakeScreen{};
        // An empty credit is what makes the single press below ask.
        UserAssets::shared()->setCredit(c.feature, 0);
        EXPECT_EQ(press(c.feature), CreditGateOutcome::Rewarded);
        ASSERT_EQ(screen->prompts.size(), 1u);
        EXPECT_EQ(screen->prompts[0].first, c.icon);
        EXPECT_EQ(screen->prompts[0].second, c.text);
        EXPECT_EQ(screen->presentedUnits, std::vector<std::string>{c.unit});
        EXPECT_EQ(UserAssets::shared()->credit(c.feature), c.creditAfterReward) << c.icon;
    }
}

TEST_F(CreditGate, CameraSolutionGoesOnAfterTheRewardAndEndsWhereItStarted) {
    UserAssets::shared()->setUserAsset_Show_CameraCubeSolution(0);
    EXPECT_EQ(press(MeteredFeature::ShowCameraCubeSolution), CreditGateOutcome::Rewarded);
    // The feature ran without a second press, unlike undo, which waits for one after its reward.
    EXPECT_EQ(performed, 1);
    EXPECT_EQ(UserAssets::shared()->userAsset_Show_CameraCubeSolution(), 0);
    // The badge is told twice: 0 + 1 = 1 for the reward, then 1 - 1 = 0 when the feature spends
    // it.
    EXPECT_EQ(screen->badgeCredits, (std::vector<std::int64_t>{1, 0}));
}

TEST_F(CreditGate, WithAdsOffEveryFeatureIsFreeAndNothingIsAsked) {
    enableAds(false);
    // With ads on, a credit of 0 would lead to the prompt, so the three performed presses below
    // are due to the switch alone. Each of them calls spend(), yet the credit stays at 0.
    UserAssets::shared()->setUserAsset_AI_Solve(0);
    for (int press_ = 0; press_ < 3; ++press_)
        EXPECT_EQ(press(MeteredFeature::AISolve), CreditGateOutcome::Performed);
    EXPECT_EQ(performed, 3);
    EXPECT_EQ(UserAssets::shared()->userAsset_AI_Solve(), 0);
    EXPECT_TRUE(screen->prompts.empty());
    EXPECT_TRUE(screen->badgeCredits.empty());
    EXPECT_EQ(defaults.store().integerForKey("KEY_USER_ASSETS_AI_SOLVE"), 0) << "not written with ads off";
}

TEST_F(CreditGate, ASpenderTakesOneCreditOnceAndNeverGoesBelowZero) {
    // A single credit for two requests. Keeping the spenders separates the check for credit, made
    // at the press, from the spending, which comes later.
    UserAssets::shared()->setUserAsset_AI_Hinting(1);
    std::vector<RewardedCreditGate::SpendCredit> spenders;
    // Two presses before either feature finishes: both find the credit, only one can take it.
    for (int i = 0; i < 2; ++i)
        RewardedCreditGate::request(
            MeteredFeature::AIHinting, screen,
            [&](RewardedCreditGate::SpendCredit spend) { spenders.push_back(spend); });
    ASSERT_EQ(spenders.size(), 2u);
    // The first call takes the credit from 1 to 0 and its repeat takes nothing. The second spender
    // then finds 0 and must leave it there instead of going to -1.
    spenders[0]();
    spenders[0]();
    spenders[1]();
    EXPECT_EQ(UserAssets::shared()->userAsset_AI_Hinting(), 0);
}

TEST_F(CreditGate, ARewardOnAHugeCreditDoesNotOverflow) {
    UserAssets::shared()->setUserAsset_UNDO(0);
    // The prompt answers later, by which time a hand-edited file holds the largest credit.
    std::function<void(bool)> answer;
    // A local class can't use the variables of the function around it, so the screen gets a
    // pointer to the place where the callback is to be kept.
    struct LateScreen final : RewardedCreditHost {
        std::function<void(bool)>* answer;
        void askWatchingRewardedAd(const std::string&, const std::string&,
                                   std::function<void(bool)> c) override {
            *answer = std::move(c);
        }
        // Rewards at once, so the ad and the refill both happen inside the later answer(true).
        void presentRewardedAd(const std::string&, std::function<void(bool)> c) override { c(true); }
        void alertUserAwardedAdNotLoaded() override {}
    };
    auto late = std::make_shared<LateScreen>();
    late->answer = &answer;
    // The credit has to be 0 at this point, or the gate would run the feature and never ask.
    RewardedCreditGate::request(MeteredFeature::Undo, late, [](RewardedCreditGate::SpendCredit) {});
    UserAssets::shared()->setUserAsset_UNDO(std::numeric_limits<std::int64_t>::max());
    // Adding 3 to the largest value would overflow a signed integer, which is undefined in C++.
    // The credit has to stay at the maximum.
    answer(true);
    EXPECT_EQ(UserAssets::shared()->userAsset_UNDO(), std::numeric_limits<std::int64_t>::max());
}

TEST_F(CreditGate, AnAnswerAfterTheScreenHasGoneDoesNothing) {
    std::function<void(bool)> answer;
    struct LateScreen final : RewardedCreditHost {
        std::function<void(bool)>* answer;
        int presented{0};
        void askWatchingRewardedAd(const std::string&, const std::string&,
                                   std::function<void(bool)> c) override {
            *answer = std::move(c);
        }
        void presentRewardedAd(const std::string&, std::function<void(bool)>) override { ++presented; }
        void alertUserAwardedAdNotLoaded() override {}
    };
    auto late = std::make_shared<LateScreen>();
    late->answer = &answer;
    UserAssets::shared()->setUserAsset_UNDO(0);
    bool finished = false;
    RewardedCreditGate::request(
        MeteredFeature::Undo, late, [](RewardedCreditGate::SpendCredit) {},
        [&](CreditGateOutcome) { finished = true; });
    // Watches the screen without owning it. If the gate or the kept callback held a strong
    // reference, the screen would outlive the reset and the assertion below would fail.
    std::weak_ptr<LateScreen> gone = late;
    late.reset();
    ASSERT_TRUE(gone.expired());
    // The callback itself lives on in the test's variable, so it can still be called. Even a yes
    // must then lead to no outcome and no credit.
    answer(true);
    EXPECT_FALSE(finished);
    EXPECT_EQ(UserAssets::shared()->userAsset_UNDO(), 0);
}

TEST_F(CreditGate, ARewardEarnedAfterTheScreenHasGoneIsStillCredited) {
    std::function<void(bool)> reward;
    struct AdScreen final : RewardedCreditHost {
        std::function<void(bool)>* reward;
        void askWatchingRewardedAd(const std::string&, const std::string&,
                                   std::function<void(bool)> c) override {
            // Accepts at once, so the ad is already up when request() returns and the screen can
            // go away during it.
            c(true);
        }
        void presentRewardedAd(const std::string&, std::function<void(bool)> c) override {
            *reward = std::move(c);
        }
        void alertUserAwardedAdNotLoaded() override {}
    };
    auto adScreen = std::make_shared<AdScreen>();
    adScreen->reward = &reward;
    UserAssets::shared()->setUserAsset_UNDO(0);
    bool finished = false;
    RewardedCreditGate::request(
        MeteredFeature::Undo, adScreen, [](RewardedCreditGate::SpendCredit) {},
        [&](CreditGateOutcome) { finished = true; });
    adScreen.reset();
    // Shows that the ad was presented, and guards the next line, as calling an empty std::function
    // throws.
    ASSERT_TRUE(reward);
    reward(true);
    // The reward was earned, so 0 + 3 is stored without the screen. A late yes to the prompt is
    // dropped, but a late reward is not.
    EXPECT_EQ(UserAssets::shared()->userAsset_UNDO(), 3);
    EXPECT_FALSE(finished) << "nobody is left to tell";
}

} // namespace
