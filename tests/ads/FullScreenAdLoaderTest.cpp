/*
 * Runs the rewarded, interstitial and app-open loaders through shared scenarios, with a manual
 * client and a manual clock deciding when anything happens. A test usually takes a loader for a
 * fresh unit, starts a load, has the client fill or fail it, presents the ad, sends it events and
 * compares the answers received, in order. Requests left waiting stay in the client for the rest
 * of the test, so loops that count them settle leftovers before the next case.
 */
#include "AdTestSupport.h"
#include "ads/GAD_AppOpenAd_Helper.h"
#include "ads/GAD_InterstitialAd_Helper.h"
#include "ads/GAD_RewardedAd_Helper.h"

#include <gtest/gtest.h>

namespace {

using services::FullScreenAdKind;

// One interface over the three loaders, so that the rules they share are one table.
struct Loader {
    FullScreenAdKind kind;
    // The same object that the two functions below call, kept as its base type for the state
    // queries.
    std::shared_ptr<FullScreenAdLoader> loader;
    // An empty completion is allowed, for a caller that doesn't need the answer.
    std::function<void(std::function<void(bool)>)> load;
    std::function<void(const std::shared_ptr<ui::Screen>&, std::function<void(bool)>)> present;

    // The entry points have different names in each class, so each lambda captures the concrete
    // pointer and hides the name behind a common signature.
    static Loader make(FullScreenAdKind kind, const std::string& unit) {
        switch (kind) {
        case FullScreenAdKind::Rewarded: {
            auto l = GAD_RewardedAd_Helper::sharedWithAdUnit(unit);
            return {kind, l, [l](auto c) { l->loadGAD_RewardedAd_objc(c); },
                    [l](auto& vc, auto c) { l->presentGADRewardedAd_objcFromVC(vc, c); }};
        }
        case FullScreenAdKind::Interstitial: {
            auto l = GAD_InterstitialAd_Helper::sharedWithAdUnit(unit);
            return {kind, l, [l](auto c) { l->loadGAD_Interstitial_objc(c); },
                    [l](auto& vc, auto c) { l->presentGADInterstitial_objcFromVC(vc, c); }};
        }
        case FullScreenAdKind::AppOpen: {
            auto l = GAD_AppOpenAd_Helper::sharedWithAdUnit(unit);
            return {kind, l, [l](auto c) { l->loadGad_AppOpenAd_objc(c); },
                    [l](auto& vc, auto c) { l->tryToPresentGAD_AppOpenAd_objcFromVC(vc, c); }};
        }
        }
        // Reached only by a value outside the three kinds; the result has a null loader and empty
        // functions, and calling one of those throws.
        return {};
    }
};

const FullScreenAdKind allKinds[] = {FullScreenAdKind::Rewarded, FullScreenAdKind::Interstitial,
                                     FullScreenAdKind::AppOpen};

const char* kindName(FullScreenAdKind kind) {
    return kind == FullScreenAdKind::Rewarded       ? "rewarded"
           : kind == FullScreenAdKind::Interstitial ? "interstitial"
                                                    : "app-open";
}

// AdFixture as a second base gives each test its own client, window and clock, while loaders made
// by earlier tests live on.
class FullScreenAds : public ::testing::Test, protected AdFixture {
protected:
    // A loader of `kind` holding a loaded ad.
    std::pair<Loader, std::shared_ptr<services::ManualAd>> loaded(FullScreenAdKind kind) {
        Loader loader = Loader::make(kind, freshUnit());
        loader.load({});
        // The ad returned belongs to this loader provided no other request is waiting in the
        // client.
        return {loader, client->fillNextLoad()};
    }

    // Presents and lets the rewarded loader's posted task run.
    void present(Loader& loader, Answers& answers, std::shared_ptr<ui::Screen> from = nullptr) {
        loader.present(from ? from : screen, answers.completion());
        harness.runPending();
    }
};

// The second caller is dropped, not queued: its completion does not run even when the shared
// request succeeds.
TEST_F(FullScreenAds, TwoLoadsInARowMakeOneRequestAndOnlyTheFirstCompletes) {
    for (const FullScreenAdKind kind : allKinds) {
        SCOPED_TRACE(kindName(kind));
        Loader loader = Loader::make(kind, freshUnit());
        Answers first, second;
        loader.load(first.completion());
        loader.load(second.completion());
        ASSERT_EQ(client->unansweredLoadCount(), 1u);
        EXPECT_EQ(client->loadLog().back().first, kind);
        client->fillNextLoad();
        EXPECT_EQ(first.received, std::vector<bool>{true});
        EXPECT_TRUE(second.received.empty());
        // With an ad already held, a load neither asks the network nor answers its caller, so a
        // caller cannot rely on its completion being run.
        loader.load(second.completion());
        EXPECT_EQ(client->unansweredLoadCount(), 0u) << "an ad is held";
        EXPECT_TRUE(second.received.empty());
    }
}

TEST_F(FullScreenAds, AFailedLoadReportsFailureAndTheNextLoadAsksAgain) {
    for (const FullScreenAdKind kind : allKinds) {
        SCOPED_TRACE(kindName(kind));
        Loader loader = Loader::make(kind, freshUnit());
        Answers answers;
        loader.load(answers.completion());
        client->failNextLoad("offline");
        loader.load(answers.completion());
        // An answer with neither an ad nor an error counts as a failure too. This request exists
        // only because the first failure ended the loading state.
        client->answerNextLoadWithNothing();
        EXPECT_EQ(answers.received, (std::vector<bool>{false, false}));
        EXPECT_FALSE(loader.loader->isLoading());
        EXPECT_FALSE(loader.loader->hasLoadedAd());
    }
}

TEST_F(FullScreenAds, ALoadTheNetworkNeverAnswersEndsAsAFailureAfterSixtySeconds) {
    for (const FullScreenAdKind kind : allKinds) {
        SCOPED_TRACE(kindName(kind));
        Loader loader = Loader::make(kind, freshUnit());
        Answers answers;
        loader.load(answers.completion());
        // 59.9 and then 0.1 seconds land just before and exactly on the limit.
        harness.advance(59.9);
        EXPECT_TRUE(loader.loader->isLoading());
        harness.advance(0.1);
        EXPECT_EQ(answers.received, std::vector<bool>{false});
        EXPECT_FALSE(loader.loader->isLoading());
        // The late answer is dropped; the next load asks again.
        client->fillNextLoad();
        // The timed-out request was still waiting in the client, so this fill reaches a loader
        // that has given up on it.
        EXPECT_FALSE(loader.loader->hasLoadedAd());
        loader.load(answers.completion());
        client->fillNextLoad();
        // Two entries, one for each load: the late fill added none.
        EXPECT_EQ(answers.received, (std::vector<bool>{false, true}));
    }
}

TEST_F(FullScreenAds, PresentingWithoutAnAdFailsAndOnlyRewardedAndInterstitialStartALoad) {
    // The second column is the number of requests waiting after the failed presentation.
    const struct {
        FullScreenAdKind kind;
        std::size_t loadsAfter;
    } cases[] = {
        {FullScreenAdKind::Rewarded, 1}, {FullScreenAdKind::Interstitial, 1}, {FullScreenAdKind::AppOpen, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(kindName(c.kind));
        Loader loader = Loader::make(c.kind, freshUnit());
        Answers answers;
        present(loader, answers);
        EXPECT_EQ(answers.received, std::vector<bool>{false});
        EXPECT_EQ(client->unansweredLoadCount(), c.loadsAfter);
        if (c.loadsAfter == 0)
            continue;
        client->fillNextLoad();
        present(loader, answers);
        // The ad requested by the failed attempt has arrived, and the second attempt does not
        // release it: a loader gives up its ad when the ad closes, not when it is presented.
        EXPECT_TRUE(loader.loader->hasLoadedAd());
    }
}

TEST_F(FullScreenAds, EachKindReportsItsPresentationAsItsOwnRuleSays) {
    // The columns list all answers so far, not just the new ones. Rewarded answers at the first
    // reward, interstitial at dismissal, and app-open twice, once when shown and once when
    // dismissed, hence {true} growing to {true, true}.
    const struct {
        FullScreenAdKind kind;
        std::vector<bool> afterPresent;
        std::vector<bool> afterReward;
        std::vector<bool> afterDismiss;
    } cases[] = {
        {FullScreenAdKind::Rewarded, {}, {true}, {true}},
        {FullScreenAdKind::Interstitial, {}, {}, {true}},
        {FullScreenAdKind::AppOpen, {true}, {true}, {true, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(kindName(c.kind));
        auto [loader, ad] = loaded(c.kind);
        Answers answers;
        present(loader, answers);
        EXPECT_EQ(ad->presentCount(), 1);
        EXPECT_EQ(ad->presentedFrom(), screen.get());
        EXPECT_EQ(answers.received, c.afterPresent);
        // Sent twice to every kind: a repeated reward must not answer again, and the kinds without
        // a reward must ignore it.
        ad->earnReward();
        ad->earnReward();
        EXPECT_EQ(answers.received, c.afterReward);
        ad->dismiss();
        // A stray second event must not run the caller's completion again (it may scramble the cube).
        ad->dismiss();
        EXPECT_EQ(answers.received, c.afterDismiss);
        EXPECT_FALSE(loader.loader->hasLoadedAd());
        EXPECT_EQ(client->unansweredLoadCount(), 1u) << "the next ad is loaded at once";
        // Answers the request the dismissal started, so the next kind's count begins at zero.
        client->fillNextLoad();
    }
}

// Closing early gives no answer at all, not even false, and a reward that arrives after the close
// is ignored. The next ad is still requested.
TEST_F(FullScreenAds, ARewardedAdClosedBeforeItsRewardReportsNothingAndLoadsTheNext) {
    auto [loader, ad] = loaded(FullScreenAdKind::Rewarded);
    Answers answers;
    present(loader, answers);
    ad->dismiss();
    ad->earnReward();
    EXPECT_TRUE(answers.received.empty());
    EXPECT_EQ(client->unansweredLoadCount(), 1u);
}

TEST_F(FullScreenAds, AnAdThatFailsOnScreenReportsFailureOnceAndTheNextIsLoaded) {
    for (const FullScreenAdKind kind : allKinds) {
        SCOPED_TRACE(kindName(kind));
        auto [loader, ad] = loaded(kind);
        Answers answers;
        present(loader, answers);
        // App-open has already answered true on being shown; clearing leaves only what the failure
        // adds.
        answers.received.clear();
        ad->failToPresent("the ad's view broke");
        ad->failToPresent("again");
        EXPECT_EQ(answers.received, std::vector<bool>{false});
        EXPECT_FALSE(loader.loader->hasLoadedAd());
        EXPECT_EQ(client->unansweredLoadCount(), 1u);
        client->fillNextLoad();
    }
}

// A refusal is the ad's own fault, so the ad is given up and a replacement requested. This holds
// for app-open as well, although presenting it with no ad at all starts no load.
TEST_F(FullScreenAds, AnAdThatRefusesToShowIsDroppedSoTheUnitLoadsAFreshOne) {
    for (const FullScreenAdKind kind : allKinds) {
        SCOPED_TRACE(kindName(kind));
        auto [loader, ad] = loaded(kind);
        ad->setCannotPresentReason("expired");
        Answers answers;
        present(loader, answers);
        EXPECT_EQ(answers.received, std::vector<bool>{false});
        EXPECT_EQ(ad->presentCount(), 0);
        EXPECT_EQ(client->unansweredLoadCount(), 1u);
        const auto fresh = client->fillNextLoad();
        present(loader, answers);
        // The clock has not moved since the refusal, so a refused app-open ad does not start the
        // minimum interval.
        EXPECT_EQ(fresh->presentCount(), 1);
        // Closing the ad starts another load, which is answered next so that the following kind
        // finds no request waiting.
        fresh->dismiss();
        client->fillNextLoad();
    }
}

TEST_F(FullScreenAds, NoAdIsShownOverAScreenThatIsLeavingHiddenOrBusyAndTheAdStays) {
    // Each presenter puts a screen into an unsuitable state and returns it. This one starts a
    // cross-dissolve to another root and hands back the screen on its way out.
    const auto leaving = [this] {
        auto other = std::make_shared<ui::Screen>();
        harness.window().setRootScreen(other, ui::Transition::CrossDissolve);
        return screen;
    };
    const auto neverShown = [] { return std::make_shared<ui::Screen>(); };
    const auto presentingASheet = [this] {
        screen->present(std::make_shared<ui::Screen>(), false, ui::Presentation::centredSheet({100, 100}));
        return screen;
    };
    const struct {
        const char* name;
        std::function<std::shared_ptr<ui::Screen>()> presenter;
    } cases[] = {
        {"being replaced", leaving}, {"never on screen", neverShown}, {"showing a sheet", presentingASheet}};
    for (const FullScreenAdKind kind : allKinds) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(kindName(kind)) + ", " + c.name);
            // The presenters replace or cover the current screen, so each case needs a new root to
            // start from.
            screen = std::make_shared<ui::Screen>();
            harness.window().setRootScreen(screen);
            auto [loader, ad] = loaded(kind);
            Answers answers;
            present(loader, answers, c.presenter());
            EXPECT_EQ(answers.received, std::vector<bool>{false});
            EXPECT_EQ(ad->presentCount(), 0);
            // Here the screen is at fault, not the ad: the ad is kept for a later attempt and no
            // replacement is requested, unlike after a refusal.
            EXPECT_TRUE(loader.loader->hasLoadedAd());
            EXPECT_EQ(client->unansweredLoadCount(), 0u);
            // Moves the clock on, giving a cross-dissolve time to run before the next case sets
            // its root.
            harness.advance(1.0);
        }
    }
}

TEST_F(FullScreenAds, ARewardedPresentationWaitsForTheMainQueueAndFailsWhenItsScreenHasGoneMeanwhile) {
    auto [loader, ad] = loaded(FullScreenAdKind::Rewarded);
    Answers answers;
    auto doomed = std::make_shared<ui::Screen>();
    harness.window().setRootScreen(doomed);
    // Called directly because the fixture's helper would run the posted task at once and hide the
    // wait.
    loader.present(doomed, answers.completion());
    EXPECT_TRUE(answers.received.empty()) << "never inside the call";
    harness.window().setRootScreen(screen);
    // With the root replaced and this reference dropped, the task runs after its screen has gone;
    // it must answer false and leave the ad unshown.
    doomed.reset();
    harness.runPending();
    EXPECT_EQ(answers.received, std::vector<bool>{false});
    EXPECT_EQ(ad->presentCount(), 0);
}

TEST_F(FullScreenAds, AppOpenAdsKeepTheirMinimumIntervalAfterADismissal) {
    // The wait counts from the dismissal and its end is inclusive: 299.999 seconds is refused and
    // 300 is accepted, or 180 where the region is China.
    const struct {
        std::optional<std::string> region;
        double after;
        bool shown;
    } cases[] = {
        {"US", 100, false},         {"US", 299.999, false}, {"US", 300, true},
        {std::nullopt, 299, false}, {"cn", 179.9, false},   {"CN", 180, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.region.value_or("no region") + " after " + std::to_string(c.after));
        GAD_Network_Ads::setRegionProvider([region = c.region] { return region; });
        auto [loader, ad] = loaded(FullScreenAdKind::AppOpen);
        Answers answers;
        present(loader, answers);
        ad->dismiss();
        // Filled before the clock moves, since a request left waiting would time out after 60
        // seconds and leave no ad to test.
        const auto next = client->fillNextLoad();
        harness.advance(c.after);
        // Drops the answers of the first showing, so the list holds just the second attempt's.
        answers.received.clear();
        present(loader, answers);
        EXPECT_EQ(answers.received, std::vector<bool>{c.shown});
        EXPECT_EQ(next->presentCount(), c.shown ? 1 : 0) << "the interval is tested before the ad is asked";
        // Only a shown ad needs closing, and the load that follows is failed so the next row
        // starts with no request waiting. A refusal for the interval makes no request.
        if (c.shown) {
            next->dismiss();
            client->failNextLoad("not needed");
        }
    }
}

TEST_F(FullScreenAds, WithAdsOffEverythingSucceedsAtOnceAndNothingIsRequestedOrShown) {
    enableAds(false);
    for (const FullScreenAdKind kind : allKinds) {
        SCOPED_TRACE(kindName(kind));
        Loader loader = Loader::make(kind, freshUnit());
        Answers loads, presentations;
        loader.load(loads.completion());
        // True here tells the caller to carry on, not that an ad is held.
        EXPECT_EQ(loads.received, std::vector<bool>{true});
        loader.present(screen, presentations.completion());
        EXPECT_EQ(presentations.received.size(), kind == FullScreenAdKind::Rewarded ? 0u : 1u)
            << "only the rewarded presentation waits for the main queue";
        harness.runPending();
        EXPECT_EQ(presentations.received, std::vector<bool>{true});
    }
    // The client is new for this test, so an empty log covers all three kinds.
    EXPECT_TRUE(client->loadLog().empty());
}

TEST_F(FullScreenAds, EachUnitHasOneLoaderPerKind) {
    const std::string unit = freshUnit();
    EXPECT_EQ(GAD_RewardedAd_Helper::sharedWithAdUnit(unit), GAD_RewardedAd_Helper::sharedWithAdUnit(unit));
    EXPECT_NE(GAD_RewardedAd_Helper::sharedWithAdUnit(unit),
              GAD_RewardedAd_Helper::sharedWithAdUnit(freshUnit()));
    // The interstitial loader for the same unit must stay idle, which shows that loaders are kept
    // per kind as well as per unit.
    GAD_RewardedAd_Helper::sharedWithAdUnit(unit)->loadGAD_RewardedAd_objc();
    EXPECT_FALSE(GAD_InterstitialAd_Helper::sharedWithAdUnit(unit)->isLoading());
}

} // namespace
