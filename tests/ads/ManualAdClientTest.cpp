/*
 * Checks the ad client that tests steer by hand: a load waits in a queue until the test fills it,
 * fails it or answers it with nothing, and the test itself triggers the reward and the dismissal
 * of a loaded ad. Answers go out in the order of the requests, whatever the kind of ad.
 */
#include "platform/services/ManualAdClient.h"

#include "platform/ui/Screen.h"

#include <gtest/gtest.h>

namespace {

struct RecordingEvents final : services::FullScreenAdEvents {
    std::vector<std::string> events;
    void adDidFailToPresent(const std::string& error) override { events.push_back("fail:" + error); }
    void adWillPresent() override { events.push_back("will"); }
    void adDidDismiss() override { events.push_back("dismiss"); }
};

TEST(ManualAdClient, LoadsWaitForTheTestsAnswerInOrder) {
    services::ManualAdClient client;
    std::vector<std::string> answers;
    const auto record = [&](services::AdLoadAnswer answer) {
        // An answer can hold neither an ad nor an error, so that third case gets a word of its
        // own.
        answers.push_back(answer.ad ? "ad:" + answer.ad->adUnit() : answer.error.value_or("nothing"));
    };
    client.loadAd(services::FullScreenAdKind::Rewarded, "unit-a", record);
    client.loadAd(services::FullScreenAdKind::Interstitial, "unit-b", record);
    client.loadAd(services::FullScreenAdKind::AppOpen, "unit-c", record);
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(client.unansweredLoadCount(), 3u);
    client.fillNextLoad();
    client.failNextLoad("offline");
    client.answerNextLoadWithNothing();
    EXPECT_EQ(answers, (std::vector<std::string>{"ad:unit-a", "offline", "nothing"}));
    EXPECT_EQ(client.loadLog().size(), 3u);
    // With the queue empty there is nothing to fill, and the client throws instead of ignoring the
    // call.
    EXPECT_THROW(client.fillNextLoad(), std::logic_error);
}

TEST(ManualAdClient, ARewardIsPaidOnlyOnceAndOnlyWhileARewardedAdIsOnScreen) {
    services::ManualAdClient client;
    std::shared_ptr<services::FullScreenAd> loaded;
    client.loadAd(services::FullScreenAdKind::Rewarded, "unit",
                  [&](services::AdLoadAnswer a) { loaded = a.ad; });
    const auto ad = client.fillNextLoad();
    auto events = std::make_shared<RecordingEvents>();
    ad->setEvents(events);
    ui::Screen screen;
    int rewards = 0;
    // Comes before the ad is on screen, so it pays nothing. Of the two calls after present(), only
    // the first pays.
    ad->earnReward();
    ad->present(screen, [&] { ++rewards; });
    ad->earnReward();
    ad->earnReward();
    ad->dismiss();
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(events->events, (std::vector<std::string>{"will", "dismiss"}));
    EXPECT_EQ(loaded, ad);

    // This client lets the same ad be presented again. The count stays at 1 because the reward
    // comes after dismiss().
    ad->present(screen, [&] { ++rewards; });
    ad->dismiss();
    ad->earnReward();
    EXPECT_EQ(rewards, 1) << "closed before the reward";
}

} // namespace
