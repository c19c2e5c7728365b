/*
 * Runs the real play screen in a test window on a manual clock and checks how ads and credits
 * steer it: the metered features, the banner, the interstitial before a scramble and a whole round
 * with the house ads. The fixture puts its own ad client, loaders, analytics and background queue
 * in the shared places, and a case sets credits and loads ads before or after openScreen() as it
 * needs. Time passes through the harness, background work runs when the executor is told to, and
 * the ad client answers when the case says so. Results are read from the views, the stored
 * credits, the logged events and the controller's history.
 */
#include "TemporaryDefaults.h"
#include "ads/AdSettings.h"
#include "ads/GADFullScreenAdLoaders.h"
#include "ads/GAD_Network_Ads.h"
#include "ads/GAD_RewardedAd_Helper.h"
#include "ads/UserAssets.h"
#include "controls/ZZButtonWithBadge.h"
#include "platform/foundation/GlobalQueue.h"
#include "platform/services/AnalyticsSink.h"
#include "platform/services/BannerAdView.h"
#include "platform/services/HouseAdCard.h"
#include "platform/services/HouseAdClient.h"
#include "platform/services/ManualAdClient.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiHarness.h"
#include "play/PlayCubeScreen.h"

#include <gtest/gtest.h>
#include <random>

namespace {

// Keeps the names of the events in order and drops their parameters; a case that loops over rows
// has to clear the list itself.
struct RecordingAnalytics final : services::AnalyticsSink {
    std::vector<std::string> events;
    void logEvent(const std::string& name, const services::AnalyticsParameters&) override {
        events.push_back(name);
    }
    bool logged(const std::string& name) const {
        return std::find(events.begin(), events.end(), name) != events.end();
    }
};

// The play screen of a 2x2 in a window on the manual clock, with the manual ad client (or the house-ad
// network), ads on and settings of the test's own.
class PlayScreenAds : public ::testing::Test {
protected:
    // Opening the screen is left to the cases, so that credits, settings and loaded ads can be in
    // place before it exists.
    PlayScreenAds() {
        services::AdClient::setShared(client);
        FullScreenAdLoaders::setShared(std::make_shared<GADFullScreenAdLoaders>());
        services::AnalyticsSink::setShared(analytics);
        foundation::setGlobalQueue(&background);
        useAds(true);
    }
    ~PlayScreenAds() override {
        // The screen goes first and pending work is run while the shared services are still set;
        // they are taken away only after that, so late callbacks do not meet an empty place.
        screen.reset();
        harness.window().setRootScreen(nullptr);
        harness.runPending();
        foundation::setGlobalQueue(nullptr);
        services::AnalyticsSink::setShared(nullptr);
        FullScreenAdLoaders::setShared(nullptr);
        services::AdClient::setShared(nullptr);
        GAD_Network_Ads::setSettings({});
    }

    // Ads on or off, with units no earlier case has used: each case starts from loaders with no ad.
    static void useAds(bool enabled) {
        // Static, so the count runs on across cases: the first call gives units ending in
        // 100000001 to 100000008, the second goes on from 100000009. A loader looked up by unit is
        // therefore a new one after each call.
        static int generation = 0;
        AdSettings settings;
        settings.adsEnabled = enabled;
        const std::string stem = "demo-units-0000000000000001/2";
        for (std::string* unit :
             {&settings.bannerGamePlay, &settings.interstitialWillStartNewGame,
              &settings.interstitialStartNewGame, &settings.interstitialGameOver, &settings.rewardedUndo,
              &settings.rewardedAIHinting, &settings.rewardedAISolve, &settings.rewardedShowCubeIn2D})
            *unit = stem + std::to_string(100000000 + ++generation);
        GAD_Network_Ads::setSettings(settings);
    }

    void openScreen() {
        screen = std::make_shared<PlayCubeScreen>();
        screen->setNumLayers(2);
        // The engine is held by pointer so that copies of the callable draw from one sequence. The
        // fixed seed makes each opened screen scramble alike.
        auto engine = std::make_shared<std::mt19937>(5);
        screen->setRandomSource([engine](uint32_t bound) {
            // The distribution includes its upper end, hence bound - 1. The bound must be at least
            // 1, since 0 would wrap round to the largest uint32_t.
            return std::uniform_int_distribution<uint32_t>(0, bound - 1)(*engine);
        });
        harness.window().setRootScreen(screen);
        harness.runPending();
    }

    // Dereferences at once, so the button must be on screen; find() below hands back null instead,
    // which cases use to check that something is absent.
    ZZButtonWithBadge& button(const char* name) { return *harness.find<ZZButtonWithBadge>(name); }
    ui::View* find(const char* name) { return harness.find(name); }

    void scramble() {
        harness.tap(*find("buttonScramleCubes"));
        harness.advance(1.3);
        // A failed assertion leaves this helper only, and the calling case runs on.
        ASSERT_TRUE(screen->controller()->cubeNodesScrambled());
    }
    // Adds one turn to the history by way of the controller, with no button and no credit
    // involved. Undo needs such an entry to take back.
    void turnRight() {
        screen->controller()->performRotationActionsBySolutionString("R", true, 0.1, false, {});
        harness.advance(0.2);
    }

    // Declared first and so destroyed last: the settings outlive the window and the screen.
    TemporaryDefaults defaults;
    ui::UiHarness harness;
    foundation::ManualExecutor background;
    std::shared_ptr<services::ManualAdClient> client = std::make_shared<services::ManualAdClient>();
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    std::shared_ptr<PlayCubeScreen> screen;
};

// One metered feature of the play screen: how to get the screen ready for it, how to press it, and what
// tells that it ran.
struct Feature {
    const char* name;
    MeteredFeature metered;
    const char* button;
    // What one watched ad pays. Rows with an ad start from zero credit, so this is also the credit
    // afterwards.
    std::int64_t reward;
    // A function and not a string, because useAds() renames the units for each row and the name
    // has to be looked up after that.
    std::string (*unit)();
    const char* ranEvent;
};

const Feature features[] = {
    {"undo", MeteredFeature::Undo, "buttonUndo", 3, &GAD_Network_Ads::AD_REWARDED_UNDO, "AppUsage_UNDO"},
    {"solve", MeteredFeature::AISolve, "buttonAISolve", 1, &GAD_Network_Ads::AD_REWARDED_AI_SOLVE,
     "AppUsage_AISolve"},
    {"hint", MeteredFeature::AIHinting, "buttonAIHinting", 1, &GAD_Network_Ads::AD_REWARDED_AI_HINTING,
     "AppUsage_AIHinting"},
    {"2D view", MeteredFeature::ShowCubeIn2D, "button_showHideCubeIn2D", 1,
     &GAD_Network_Ads::AD_REWARDED_SHOW_CUBEIN2D, "AppUsage_CubeIn2DScene_Show"},
};

enum class Answer { None, Decline, Watch };
enum class AdState { None, Loaded };

TEST_F(PlayScreenAds, EachMeteredFeatureFollowsTheCreditRule) {
    // With ads on, one credit runs the feature and is spent, while none brings up the question.
    // Watching the ad pays the reward but does not run the feature, so that row expects no run.
    // With ads off the feature runs at zero credit and leaves it at zero.
    const struct {
        const char* name;
        bool adsOn;
        std::int64_t credit;
        Answer answer;
        AdState ad;
        bool rewarded; // the credit after is the reward
        bool ran;
        bool alert;
    } cases[] = {
        {"a credit left", true, 1, Answer::None, AdState::None, false, true, false},
        {"no credit, declined", true, 0, Answer::Decline, AdState::None, false, false, false},
        {"no credit, ad watched to its reward", true, 0, Answer::Watch, AdState::Loaded, true, false, false},
        {"no credit, no ad loaded", true, 0, Answer::Watch, AdState::None, false, false, true},
        {"ads off", false, 0, Answer::None, AdState::None, false, true, false},
    };
    for (const Feature& f : features) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(f.name) + ": " + c.name);
            useAds(c.adsOn);
            analytics->events.clear();
            defaults.store().setInteger("AppLog.countAppLaunched", 0);
            UserAssets::shared()->setCredit(f.metered, c.credit);
            // Settles loads still waiting from earlier rows, so that the fill below goes to the
            // load this row starts.
            client->answerEveryLoadWithNothing();
            std::shared_ptr<services::ManualAd> ad;
            if (c.ad == AdState::Loaded) {
                GAD_RewardedAd_Helper::sharedWithAdUnit(f.unit())->loadGAD_RewardedAd_objc();
                ad = client->fillNextLoad();
            }
            openScreen();
            // The hint is tried on a scrambled cube; the others make do with one R from solved,
            // which is enough to undo or to solve.
            if (f.metered == MeteredFeature::AIHinting)
                scramble();
            else
                turnRight();

            harness.tap(button(f.button));
            harness.advance(0.5);
            // Solving takes a second press: its button brings up a choice, and the credit rule
            // applies once "Solve" is tapped there.
            if (f.metered == MeteredFeature::AISolve) {
                ASSERT_NE(find("Solve"), nullptr);
                harness.tap(*find("Solve"));
                harness.advance(0.5);
            }
            // Looked up after both presses, so it covers the features that ask at once as well as
            // solving.
            const bool asked = find("confirmWatchingAdVideo") != nullptr;
            EXPECT_EQ(asked, c.answer != Answer::None);
            if (asked) {
                harness.tap(*find(c.answer == Answer::Watch ? "buttonConfirm" : "buttonClose"));
                harness.advance(0.5);
            }
            if (ad) {
                ASSERT_EQ(ad->presentCount(), 1);
                // The reward is earned while the ad is still up, and then the ad is closed.
                ad->earnReward();
                ad->dismiss();
            }
            // Work sent to the global queue waits for this call. The clock moves on afterwards, so
            // that whatever it hands back to the screen can play out.
            background.runAll();
            harness.advance(10.0);

            // For example, undo with a watched ad ends at 3, a row with one credit ends at 0, and
            // the declined and ads-off rows stay at 0.
            const std::int64_t after = c.rewarded ? f.reward : (c.ran && c.adsOn ? c.credit - 1 : c.credit);
            EXPECT_EQ(UserAssets::shared()->credit(f.metered), after);
            EXPECT_EQ(analytics->logged(f.ranEvent), c.ran);
            auto* title = harness.find<ui::Label>("alert.title");
            EXPECT_EQ(title != nullptr, c.alert);
            if (title) {
                EXPECT_EQ(title->text(), "Could not load Ad");
            }
            if (c.adsOn) {
                // Zero credit shows as no badge at all, not as "0".
                EXPECT_EQ(button(f.button).badgeText(),
                          after == 0 ? std::nullopt : std::optional(std::to_string(after)));
            } else {
                EXPECT_TRUE(button(f.button).badgeTextHidden());
            }
        }
    }
}

TEST_F(PlayScreenAds, TheBannerAreaHasItsHeightOnlyWithAdsOnAndShowsTheBannerOnceAnAdArrives) {
    for (const bool adsOn : {true, false}) {
        SCOPED_TRACE(adsOn ? "ads on" : "ads off");
        useAds(adsOn);
        openScreen();
        harness.window().layoutIfNeeded();
        ui::View* area = find("gadBannerAdContainerView");
        ASSERT_NE(area, nullptr);
        const double height = adsOn ? 50.0 : 0.0;
        // The area sits at the bottom of the 390 by 844 window: with ads its top is at 844 - 50 =
        // 794, without them it has no height and the container above reaches down to 844.
        EXPECT_EQ(area->frame(), QRectF(0, 844 - height, 390, height));
        EXPECT_EQ(area->isHidden(), !adsOn);
        EXPECT_EQ(find("bottomContainerView")->frame().bottom(), 844 - height);
        const std::size_t bannersBefore = client->bannerLoadLog().size();
        harness.advance(1.0);
        EXPECT_EQ(client->bannerLoadLog().size(), bannersBefore)
            << "no request before the ad client has started";

        // Both logs run on through the two passes, so the checks use differences. The start of the
        // ad client brings three interstitial loads and one banner load with ads on, and none with
        // ads off.
        const std::size_t interstitialsBefore = client->loadLog().size();
        screen->ATT_authorizationDidComplete_();
        EXPECT_EQ(client->loadLog().size() - interstitialsBefore, adsOn ? 3u : 0u);
        EXPECT_EQ(client->bannerLoadLog().size() - bannersBefore, adsOn ? 1u : 0u);
        if (!adsOn)
            continue;
        auto* banner = harness.find<services::BannerAdView>("gadBannerView");
        EXPECT_TRUE(banner->isHidden());
        client->fillNextBannerLoad();
        EXPECT_FALSE(banner->isHidden());
        // A banner 320 wide is centred in 390: (390 - 320) / 2 = 35.
        EXPECT_EQ(banner->frame(), QRectF(35, 0, 320, 50));
        // Half-way across the window and half-way up the banner, so this pixel shows the banner's
        // own picture.
        EXPECT_EQ(harness.render().pixelColor(195, 844 - 25), QColor(0, 128, 255));
        // Answers the interstitial loads still open, so none is carried into the pass with ads
        // off.
        client->answerEveryLoadWithNothing();
    }
}

TEST_F(PlayScreenAds, TheScrambleWaitsForItsInterstitialAndFollowsWhetherOrNotOneWasShown) {
    defaults.store().setInteger("AppLog.countAppLaunched", 1);
    openScreen();
    screen->ATT_authorizationDidComplete_();
    // The three interstitial loads are answered in the order they were made, and just the second
    // gets an ad. The check on the log's index 1 confirms that this is the scramble's unit.
    client->answerNextLoadWithNothing();
    const auto ad = client->fillNextLoad(); // the scramble's
    client->answerNextLoadWithNothing();
    ASSERT_EQ(client->loadLog()[1].second, GAD_Network_Ads::AD_INTERSTITIAL_START_NEW_GAME());

    harness.tap(*find("buttonScramleCubes"));
    EXPECT_EQ(ad->presentCount(), 1);
    // More than twice the 1.3 s that a scramble is given below, so an empty history means that it
    // has not begun.
    harness.advance(3.0);
    EXPECT_TRUE(screen->controller()->actionHistory().empty()) << "no scramble behind the ad";
    ad->dismiss();
    harness.advance(1.3);
    EXPECT_TRUE(screen->controller()->cubeNodesScrambled());

    // No ad loaded now (the next one is still loading): the scramble follows at once.
    harness.tap(*find("buttonScramleCubes"));
    harness.advance(0.5);
    // The cube is scrambled by now, so the button asks first and the new scramble starts from this
    // answer.
    harness.tap(*find("Scramble Again"));
    harness.advance(0.5);
    EXPECT_EQ(screen->controller()->gameState(), GAME_STATE_SHUFFLING);
}

TEST_F(PlayScreenAds, WithTheHouseAdsAPlayerOutOfUndosWatchesAnAdAndUndoesAgain) {
    // Replaces the manual client before the rewarded ad is loaded, since the load goes to
    // whichever client is shared at that time.
    services::AdClient::setShared(std::make_shared<services::HouseAdClient>());
    UserAssets::shared()->setUserAsset_UNDO(0);
    openScreen();
    GAD_RewardedAd_Helper::sharedWithAdUnit(GAD_Network_Ads::AD_REWARDED_UNDO())->loadGAD_RewardedAd_objc();
    harness.advance(0.3);
    turnRight();
    turnRight();
    EXPECT_EQ(button("buttonUndo").badgeText(), std::nullopt);

    harness.tap(button("buttonUndo"));
    harness.advance(0.5);
    harness.tap(*find("buttonConfirm"));
    // The question leaves in 0.25 s, then the ad comes up in 0.3 s and starts its countdown.
    harness.advance(0.6);
    auto* card = harness.find<services::HouseAdCard>("houseAdCard");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->countdownLabel().text(), "Reward in 5 s");
    // The question and the entrance took 0.55 of the 0.6 s, so the countdown is 0.05 s old here.
    // After 2 s more it stands at 2.05 and shows 3; after another 3 s it has passed 5 and the
    // reward is due.
    harness.advance(2.0);
    EXPECT_EQ(card->countdownLabel().text(), "Reward in 3 s");
    EXPECT_EQ(UserAssets::shared()->userAsset_UNDO(), 0);
    harness.advance(3.0);
    EXPECT_EQ(card->countdownLabel().text(), "Reward earned!");
    // Paid when the countdown ends, with the card still open; closing it adds nothing.
    EXPECT_EQ(UserAssets::shared()->userAsset_UNDO(), 3);
    harness.tap(card->closeButton());
    harness.advance(0.5);
    EXPECT_EQ(find("houseAdCard"), nullptr);
    EXPECT_EQ(button("buttonUndo").badgeText(), std::optional<std::string>("3"));
    EXPECT_EQ(screen->controller()->actionHistory().size(), 2u) << "the reward does not undo by itself";

    // Now the undo itself: the credit goes from 3 to 2 and the history from two turns to one.
    harness.tap(button("buttonUndo"));
    harness.advance(0.5);
    EXPECT_EQ(screen->controller()->actionHistory().size(), 1u);
    EXPECT_EQ(button("buttonUndo").badgeText(), std::optional<std::string>("2"));
}

} // namespace
