/*
 * Exercises the ad client that draws its own ads: loads answer after a configured latency,
 * full-screen ads appear as a card in the harness window, and banners paint into a view. The
 * HouseAds fixture loads an ad, attaches an event recorder and presents it; the tests then advance
 * the harness to reach the unlocking of the close button, the reward and the dismissal. The Banner
 * fixture works with the client of the shared ad fixture instead, so its answers come exactly when
 * a test gives them.
 */
#include "platform/services/HouseAdClient.h"

#include "AdTestSupport.h"
#include "platform/services/BannerAdView.h"
#include "platform/services/HouseAdCard.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

using services::FullScreenAdKind;
using services::HouseAdSettings;

// Keeps the callbacks as text in one list, so a single comparison checks which events came, in
// what order and how often.
struct RecordingEvents final : services::FullScreenAdEvents {
    std::vector<std::string> events;
    void adDidFailToPresent(const std::string& error) override { events.push_back("fail:" + error); }
    void adWillPresent() override { events.push_back("will"); }
    void adDidDismiss() override { events.push_back("dismiss"); }
};

class HouseAds : public ::testing::Test {
protected:
    // The card and the screen's visibility are both checked through this window, so the screen has
    // to be its root before an ad is presented.
    HouseAds() { harness.window().setRootScreen(screen); }

    std::shared_ptr<services::FullScreenAd> load(FullScreenAdKind kind) {
        std::shared_ptr<services::FullScreenAd> ad;
        client.loadAd(kind, "house-unit", [&](services::AdLoadAnswer a) { ad = a.ad; });
        // The callback writes to a local variable by reference, so the answer has to arrive within
        // this wait; without it, the next line would use a null ad.
        harness.advance(0.3);
        ad->setEvents(events);
        return ad;
    }
    // Looks the card up anew on each call and gives null once it has gone, so the result must not
    // be kept across a dismissal.
    services::HouseAdCard* card() { return harness.find<services::HouseAdCard>("houseAdCard"); }

    // Presents the ad and lets its presentation finish.
    void present(const std::shared_ptr<services::FullScreenAd>& ad, std::function<void()> reward = {}) {
        // The tests count their seconds from the end of the wait below: the close button is still
        // locked 1.9 s after it and opens at 2.0 s.
        ad->present(*screen, std::move(reward));
        harness.advance(0.3);
    }

    ui::UiHarness harness;
    std::shared_ptr<ui::Screen> screen = std::make_shared<ui::Screen>();
    services::HouseAdClient client;
    std::shared_ptr<RecordingEvents> events = std::make_shared<RecordingEvents>();
};

TEST_F(HouseAds, LoadsAnswerAfterTheLatencyAsTheSettingsSay) {
    // NoFill and Error look alike to the caller: no ad, but an error.
    const struct {
        HouseAdSettings::Outcome outcome;
        bool ad;
        bool error;
    } cases[] = {{HouseAdSettings::Outcome::Fill, true, false},
                 {HouseAdSettings::Outcome::NoFill, false, true},
                 {HouseAdSettings::Outcome::Error, false, true}};
    for (const auto& c : cases) {
        services::HouseAdClient configured({c.outcome, 1.5});
        std::optional<services::AdLoadAnswer> full;
        std::optional<services::BannerLoadAnswer> banner;
        configured.loadAd(FullScreenAdKind::Interstitial, "u", [&](services::AdLoadAnswer a) { full = a; });
        configured.loadBannerAd("b", [&](services::BannerLoadAnswer a) { banner = a; });
        // Just short of the 1.5 s latency; the next 0.01 s completes it for both loads.
        harness.advance(1.49);
        EXPECT_FALSE(full || banner);
        harness.advance(0.01);
        ASSERT_TRUE(full && banner);
        EXPECT_EQ(full->ad != nullptr, c.ad);
        EXPECT_EQ(full->error.has_value(), c.error);
        EXPECT_EQ(banner->ad != nullptr, c.ad);
        EXPECT_EQ(banner->error.has_value(), c.error);
    }
}

TEST_F(HouseAds, AnInterstitialCardCoversTheScreenAndClosesOnlyAfterTwoSeconds) {
    const auto ad = load(FullScreenAdKind::Interstitial);
    // No reason means that the ad can be presented. The same call gives a reason while the ad is
    // up and again after it has closed.
    EXPECT_EQ(ad->cannotPresentReason(*screen), std::nullopt);
    present(ad);
    ASSERT_NE(card(), nullptr);
    EXPECT_EQ(card()->frame(), QRectF(0, 0, 390, 844));
    EXPECT_EQ(harness.find<ui::Label>("houseAdBadge")->text(), "AD");
    EXPECT_EQ(events->events, std::vector<std::string>{"will"});
    EXPECT_FALSE(screen->isVisible()) << "the screen under the ad has disappeared (its stopwatch pauses)";
    EXPECT_TRUE(ad->cannotPresentReason(*screen)) << "one ad at a time";

    harness.advance(1.9);
    EXPECT_FALSE(card()->closeButton().isEnabled());
    // A tap on the locked button must have no effect. Had it closed the card, the lookups that
    // follow would find none.
    harness.tap(card()->closeButton());
    harness.advance(0.1);
    EXPECT_TRUE(card()->closeButton().isEnabled());
    harness.tap(card()->closeButton());
    // Leaves time for the card to disappear before it is looked up again.
    harness.advance(0.25);
    EXPECT_EQ(card(), nullptr);
    EXPECT_TRUE(screen->isVisible());
    EXPECT_EQ(events->events, (std::vector<std::string>{"will", "dismiss"}));
    EXPECT_TRUE(ad->cannotPresentReason(*screen)) << "an ad is shown once";
}

TEST_F(HouseAds, ARewardedCardCountsDownAndPaysOnceAtZeroWhileItIsStillUp) {
    const auto ad = load(FullScreenAdKind::Rewarded);
    int rewards = 0;
    present(ad, [&] { ++rewards; });
    EXPECT_EQ(card()->countdownLabel().text(), "Reward in 5 s");
    // Four of the five seconds have passed, so the label shows 5 - 4 = 1 and nothing is paid yet.
    harness.advance(4.0);
    EXPECT_EQ(card()->countdownLabel().text(), "Reward in 1 s");
    EXPECT_EQ(rewards, 0);
    harness.advance(1.0);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(card()->countdownLabel().text(), "Reward earned!");
    EXPECT_EQ(events->events, std::vector<std::string>{"will"}) << "the card stays until closed";
    // A long wait after the reward must neither pay a second time nor take the card away, since
    // the next line still taps its button.
    harness.advance(10.0);
    harness.tap(card()->closeButton());
    harness.advance(0.25);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(events->events, (std::vector<std::string>{"will", "dismiss"}));
}

TEST_F(HouseAds, ClosingARewardedCardEarlyPaysNothing) {
    const auto ad = load(FullScreenAdKind::Rewarded);
    int rewards = 0;
    present(ad, [&] { ++rewards; });
    // A tenth of a second before the reward is due.
    harness.advance(4.9);
    EXPECT_EQ(card()->closeButton().currentTitle(), "Close without reward");
    harness.tap(card()->closeButton());
    // Runs well past the moment of the reward, 9.9 s in all, so a countdown that went on after
    // closing would pay here.
    harness.advance(5.0);
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(events->events, (std::vector<std::string>{"will", "dismiss"}));
}

TEST_F(HouseAds, AScreenChangeWhileTheAdIsUpEndsTheAd) {
    const auto ad = load(FullScreenAdKind::Rewarded);
    int rewards = 0;
    present(ad, [&] { ++rewards; });
    harness.advance(5.0);
    // Replaces the screen under the ad after the reward has been paid. Running the pending work is
    // enough to end the ad, with no further time, and the dismissal is still reported once.
    harness.window().setRootScreen(std::make_shared<ui::Screen>());
    harness.runPending();
    EXPECT_EQ(card(), nullptr);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(events->events, (std::vector<std::string>{"will", "dismiss"}));
}

TEST_F(HouseAds, TheCardIsALabelledPictureOfOurOwn) {
    const auto ad = load(FullScreenAdKind::Rewarded);
    present(ad, [] {});
    harness.advance(1.0);
    const QImage picture = harness.render(1.0);
    const QRectF badge = harness.find("houseAdBadge")->frame();
    // The badge's frame serves directly as a pixel position, so the picture and the layout have to
    // share one scale. The offset lands just inside the badge's left edge.
    EXPECT_EQ(picture.pixelColor(badge.topLeft().toPoint() + QPoint(3, 11)), QColor(255, 200, 0));
    // The backdrop is dark: the card hides the screen under it.
    EXPECT_LT(picture.pixelColor(5, 400).lightness(), 60);
}

TEST_F(HouseAds, TheSettingsComeFromTwoEnvironmentVariables) {
    // A null pointer stands for an unset variable. In the last three rows a value that can't be
    // used gives way to the default and is reported: an unknown word, a latency that is no number,
    // or one out of range. A latency of 0 is accepted, while -1 and 61 are not.
    const struct {
        const char* outcome;
        const char* latency;
        HouseAdSettings::Outcome expectedOutcome;
        double expectedLatency;
        bool problem;
    } cases[] = {
        {nullptr, nullptr, HouseAdSettings::Outcome::Fill, 0.3, false},
        {"no-fill", "2", HouseAdSettings::Outcome::NoFill, 2.0, false},
        {"error", "0", HouseAdSettings::Outcome::Error, 0.0, false},
        {"nofill", "-1", HouseAdSettings::Outcome::Fill, 0.3, true},
        {"fill", "soon", HouseAdSettings::Outcome::Fill, 0.3, true},
        {"fill", "61", HouseAdSettings::Outcome::Fill, 0.3, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.outcome ? c.outcome : "unset") + " " + (c.latency ? c.latency : "unset"));
        // The environment belongs to the whole process, so a null has to remove what the previous
        // row set.
        c.outcome ? qputenv("CUBE_HOUSE_ADS", c.outcome) : qunsetenv("CUBE_HOUSE_ADS");
        c.latency ? qputenv("CUBE_HOUSE_AD_LATENCY", c.latency) : qunsetenv("CUBE_HOUSE_AD_LATENCY");
        std::string problem;
        const HouseAdSettings settings = HouseAdSettings::fromEnvironment(&problem);
        EXPECT_EQ(settings.outcome, c.expectedOutcome);
        EXPECT_EQ(settings.latency, c.expectedLatency);
        EXPECT_EQ(!problem.empty(), c.problem) << problem;
    }
    // Later tests in the same process would otherwise read the last row's values.
    qunsetenv("CUBE_HOUSE_ADS");
    qunsetenv("CUBE_HOUSE_AD_LATENCY");
}

struct BannerDelegate final : services::BannerAdViewDelegate {
    std::vector<std::string> calls;
    void bannerViewDidReceiveAd(services::BannerAdView&) override { calls.push_back("received"); }
    void bannerViewDidFailToReceiveAd(services::BannerAdView&, const std::string& error) override {
        calls.push_back("failed:" + error);
    }
};

class Banner : public ::testing::Test, protected AdFixture {
protected:
    Banner() {
        banner->setAdUnitID("banner-unit");
        banner->setDelegate(delegate);
        // Spans x from 35 to 355 and y from 100 to 150, so the pixel that the tests probe at (190,
        // 125) lies well inside.
        banner->setFrame({35, 100, 320, 50});
        screen->view().addSubview(banner);
    }
    std::shared_ptr<services::BannerAdView> banner = std::make_shared<services::BannerAdView>();
    std::shared_ptr<BannerDelegate> delegate = std::make_shared<BannerDelegate>();
};

TEST_F(Banner, ARequestPaintsTheAdThatArrivesAndTellsTheDelegate) {
    EXPECT_EQ(banner->intrinsicContentSize(), QSizeF(320, 50));
    banner->loadRequest();
    EXPECT_EQ(client->bannerLoadLog(), std::vector<std::string>{"banner-unit"});
    // The same pixel is read before and after the answer, which ties the colour to the ad and not
    // to the view's background.
    EXPECT_NE(harness.render().pixelColor(190, 125), QColor(0, 128, 255)) << "nothing before the ad";
    client->fillNextBannerLoad();
    EXPECT_EQ(delegate->calls, std::vector<std::string>{"received"});
    EXPECT_TRUE(banner->hasAd());
    EXPECT_EQ(harness.render().pixelColor(190, 125), QColor(0, 128, 255));
}

TEST_F(Banner, AFailedOrOutdatedAnswerLeavesTheBannerEmpty) {
    banner->loadRequest();
    banner->loadRequest();
    // Both requests are still waiting, and this answers the older one. The banner must ignore that
    // ad, as only the answer to its latest request counts.
    client->fillNextBannerLoad();
    EXPECT_TRUE(delegate->calls.empty()) << "the first request was replaced";
    client->failNextBannerLoad("offline");
    EXPECT_EQ(delegate->calls, std::vector<std::string>{"failed:offline"});
    EXPECT_FALSE(banner->hasAd());
}

} // namespace
