/*
 * Runs the app delegate through launches and activations against a fake ad client, then compares
 * what it asked for with the expected journal. The fixture puts the client, a fixed wall clock and
 * a root screen in place; launch() builds a delegate on the shared store, and an activation sets
 * off the ad client's start. That start takes two turns of the main queue: one runPending() before
 * the client is asked to start, and another after finishStarting() before the preloads run.
 */
#include "shell/AppDelegate.h"

#include "ShellFixture.h"
#include "ads/FullScreenAdLoaders.h"
#include "engagement/AppUsageHelper.h"
#include "platform/services/AdClient.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"

#include <thread>

namespace {

// An ad client that writes its calls into the journal and starts when the test says so.
class JournalAdClient final : public services::AdClient {
public:
    explicit JournalAdClient(Journal& journal) : m_journal(journal) {}
    void setTestDeviceIdentifiers(std::vector<std::string> identifiers) override {
        m_journal.push_back("client test devices " + std::to_string(identifiers.size()));
    }
    // Keeps the completion instead of calling it, so a test can look at the state between request
    // and answer and choose the thread that answers.
    void start(std::function<void()> completion) override {
        m_journal.push_back("client start");
        m_started.push_back(std::move(completion));
    }
    // Neither load method writes to the journal or answers, so the "load " entries the tests count
    // do not come from this client.
    void loadAd(services::FullScreenAdKind, const std::string&,
                std::function<void(services::AdLoadAnswer)>) override {}
    void loadBannerAd(const std::string&, std::function<void(services::BannerLoadAnswer)>) override {}
    void finishStarting() {
        // The list is emptied before the first completion runs. Each completion therefore runs
        // once, a second call without a new start does nothing, and a completion that calls
        // start() again cannot disturb the loop.
        for (auto& completion : std::exchange(m_started, {})) {
            completion();
        }
    }

private:
    // A reference to the fixture's journal, which must outlive this client.
    Journal& m_journal;
    std::vector<std::function<void()>> m_started;
};

// A root screen that takes part in the ad client's start.
class ReceivingScreen : public ui::Screen, public AdClientStartReceiver {
public:
    void ATT_authorizationDidComplete_() override { ++told; }
    int told{0};

protected:
    void viewDidLoad() override { view().setName("root"); }
};

class AppDelegateTest : public ShellFixture {
protected:
    AppDelegateTest() {
        services::AdClient::setShared(client);
        // A fixed time keeps the logged last-use date predictable: 1700000000 seconds after the
        // epoch is 2023-11-14 22:13:20 UTC, the date expected from launch 2 on.
        AppUsageHelper::setWallClock([] { return 1700000000.0; });
        harness.window().setRootScreen(root);
    }
    // The shared client and the clock are process-wide, so they are put back here to keep them
    // from reaching the next test.
    ~AppDelegateTest() override {
        AppUsageHelper::setWallClock({});
        services::AdClient::setShared(nullptr);
    }

    // Stands for one start of the app. Calling it again makes a new delegate on the same defaults
    // store, which is how a test plays a later launch. The analytics callback captures the
    // fixture, so the delegate must not outlive it.
    std::shared_ptr<AppDelegate> launch() {
        auto delegate = std::make_shared<AppDelegate>(AppDelegate::Clients{
            [this](int level) { journal.push_back("configure analytics " + std::to_string(level)); },
            [] { return std::string("en"); }});
        delegate->setWindow(harness.windowPtr());
        EXPECT_TRUE(delegate->applicationDidFinishLaunchingWithOptions());
        return delegate;
    }

    // What the start-up asked of the outside world, without the lines that only trace.
    Journal calls() const {
        // Entries are matched by how they begin and keep their journal order. A new kind of
        // outside call needs its prefix here, or the sequence test will not notice it.
        static const std::vector<std::string> kept{"log AppUsageHelper:: current",
                                                   "log AppUsageHelper:: date",
                                                   "log AppDelegate::",
                                                   "log GAD:: ",
                                                   "log AppStoreReviewHelper:: -increase",
                                                   "configure ",
                                                   "load ",
                                                   "present ",
                                                   "event ",
                                                   "client "};
        Journal found;
        for (const std::string& entry : journal) {
            if (std::ranges::any_of(kept, [&](const std::string& p) { return entry.starts_with(p); })) {
                found.push_back(entry);
            }
        }
        return found;
    }

    std::shared_ptr<JournalAdClient> client = std::make_shared<JournalAdClient>(journal);
    std::shared_ptr<ReceivingScreen> root = std::make_shared<ReceivingScreen>();
};

// The launch number, counted from 1, and whether full-screen ads are switched on for it.
struct LaunchCase {
    int launch;
    bool ads;
};

class LaunchSequence : public AppDelegateTest, public ::testing::WithParamInterface<LaunchCase> {};

// Launch n and its first activation, after n - 1 earlier launches (each activated) on the same store.
TEST_P(LaunchSequence, CallsTheOutsideWorldInTheOrderOfTheLaunchAndTheActivation) {
    const auto [n, ads] = GetParam();
    useAds(ads);
    // For n = 3 this plays two launches, leaving a stored count of 2. The client's start is not
    // finished in these rounds.
    for (int earlier = 1; earlier < n; ++earlier) {
        launch()->applicationDidBecomeActive();
        harness.runPending();
    }
    // Drops the entries of the earlier launches, so the comparison covers launch n alone.
    journal.clear();
    auto delegate = launch();
    delegate->applicationDidBecomeActive();
    harness.runPending();
    client->finishStarting();
    harness.runPending();

    const std::string appOpen = "demo-units-0000000000000001/1000000002";
    // On a first launch no build and no date are stored, so the saved build reads 0, the log says
    // updated, and the last use is null. Later launches find build 1 and the fixed date.
    Journal expected{
        n == 1 ? "log AppUsageHelper:: currentBuildVersion=1, savedBuildVersion=0, initialAppBuildVersion=0, "
                 "isAppUpdatedFromPreviousVersion-> YES"
               : "log AppUsageHelper:: currentBuildVersion=1, savedBuildVersion=1, initialAppBuildVersion=1, "
                 "isAppUpdatedFromPreviousVersion-> NO",
        n == 1 ? "log AppUsageHelper:: dateAppLastUsed=(null)"
               : "log AppUsageHelper:: dateAppLastUsed=2023-11-14 22:13:20 +0000",
        "configure analytics 5",
        "log AppDelegate:: analytics client configured, loggerLevel=5",
    };
    // The app-open ad is loaded during launch from the third launch on, before the launch count is
    // logged.
    if (ads && n >= 3) {
        expected.insert(expected.end(),
                        {"load app-open " + appOpen, "log GAD:: Load AppOpen ad -> failed to load"});
    }
    // The logged count is the one from before this launch: launch 3 logs 2, while the store holds
    // 3 at the end. The review helper's launchCount already includes the current activation, so it
    // shows 3.
    expected.insert(expected.end(), {"log AppDelegate:: countAppLaunched=" + std::to_string(n - 1),
                                     "log AppDelegate:: applicationDidBecomeActive:!",
                                     "log AppStoreReviewHelper:: -increaseAppUsageCounter! \n\tlaunchCount=" +
                                         std::to_string(n),
                                     "event AppUsage_applicationDidBecomeActive langCode=en"});
    // Presenting is tried one launch earlier than loading. At launch 2 there is thus a present
    // entry without a load before it, and it is expected to fail.
    if (ads && n >= 2) {
        expected.insert(expected.end(),
                        {"present app-open " + appOpen, "log GAD:: Try to prsent AppOpen ad -> failed!"});
    }
    expected.insert(expected.end(),
                    {"client test devices 5", "client start", "log AppDelegate:: ad client started!"});
    // The preloads follow the client's start whether or not ads are switched on: three
    // interstitials, then five rewarded ads, in this order.
    for (const char* unit : {"1000000003", "1000000004", "1000000005"}) {
        expected.push_back(std::string("load interstitial demo-units-0000000000000001/") + unit);
    }
    for (const char* unit : {"1000000006", "1000000007", "1000000008", "1000000009", "1000000010"}) {
        expected.push_back(std::string("load rewarded demo-units-0000000000000001/") + unit);
    }
    EXPECT_EQ(calls(), expected);
    // Guarded by the same condition as the present entry, because without a presentation there is
    // no last element to read.
    if (ads && n >= 2) {
        EXPECT_EQ(loaders->presentedFrom.back(), root.get());
    }
    EXPECT_EQ(AppDelegate::appLog_countAppLaunched(), n);
    EXPECT_EQ(defaults.store().integerForKey("AppLog.countAppLaunched"), n);
}

// The generator turns {3, true} into the test name "Launch3AdsOn"; the names must be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(LaunchesOneToThree, LaunchSequence,
                         ::testing::Values(LaunchCase{1, false}, LaunchCase{2, false}, LaunchCase{3, false},
                                           LaunchCase{1, true}, LaunchCase{2, true}, LaunchCase{3, true}),
                         [](const auto& info) {
                             return "Launch" + std::to_string(info.param.launch) +
                                    (info.param.ads ? "AdsOn" : "AdsOff");
                         });

TEST_F(AppDelegateTest, ThreeActivationsAskOnceStartTheClientOnceAndCountEveryUse) {
    auto delegate = launch();
    for (int i = 0; i < 3; ++i) {
        delegate->applicationDidBecomeActive();
        EXPECT_TRUE(delegate->appTrackingTransparencyRequested());
        // In the first round nothing has started yet, since the main queue has not run. Later
        // rounds still see the one start from round one, and their finishStarting() has no
        // completion left to run.
        EXPECT_EQ(entries("client start").size(), i == 0 ? 0u : 1u)
            << "the answer comes through the main queue";
        harness.runPending();
        client->finishStarting();
        harness.runPending();
    }
    EXPECT_EQ(entries("client start").size(), 1u);
    EXPECT_EQ(entries("load interstitial").size(), 3u);
    EXPECT_EQ(entries("load rewarded").size(), 5u);
    EXPECT_EQ(entries("event AppUsage_applicationDidBecomeActive").size(), 3u);
    // One launch but three activations: this counter follows activations, unlike
    // AppLog.countAppLaunched.
    EXPECT_EQ(defaults.store().integerForKey("App.LaunchCount"), 3);
    EXPECT_EQ(root->told, 1) << "the root play screen hears of the start once";
}

// The ad client may finish starting on a thread of its own; the preloads still run on the main thread.
TEST_F(AppDelegateTest, TheStartCompletionComesBackToTheMainThread) {
    auto delegate = launch();
    delegate->applicationDidBecomeActive();
    harness.runPending();
    // Joining first means the completion has already returned on the worker. The empty list after
    // it shows that the preloads were only queued, and the next runPending() on this thread makes
    // the 3 + 5 = 8 loads.
    std::thread worker([this] { client->finishStarting(); });
    worker.join();
    EXPECT_TRUE(entries("load ").empty());
    harness.runPending();
    EXPECT_EQ(entries("load ").size(), 8u);
}

TEST_F(AppDelegateTest, OnlyARootThatTakesPartHearsOfTheStart) {
    auto other = std::make_shared<ui::Screen>();
    harness.window().setRootScreen(other);
    auto delegate = launch();
    delegate->applicationDidBecomeActive();
    harness.runPending();
    client->finishStarting();
    harness.runPending();
    // The replaced root hears nothing, yet all eight loads still happen: the preloads do not
    // depend on a root that takes part.
    EXPECT_EQ(root->told, 0);
    EXPECT_EQ(entries("load ").size(), 8u);
}

// The app-open ad waits until its screen has appeared, and never goes over a sheet that is already up.
TEST_F(AppDelegateTest, TheAppOpenAdWaitsForItsScreenAndIsRefusedOverASheet) {
    useAds(true);
    // A stored count of 5 makes this the sixth launch, well past the second, where presenting
    // begins.
    defaults.store().setInteger("AppLog.countAppLaunched", 5);
    auto delegate = launch();
    auto next = std::make_shared<ReceivingScreen>();
    // The half-second transition leaves the new root not yet appeared when the activation comes;
    // advancing by the same 0.5 completes it and lets the ad through.
    harness.window().setRootScreen(next, ui::Transition::CrossDissolve, 0.5);
    delegate->applicationDidBecomeActive();
    EXPECT_TRUE(entries("present app-open").empty());
    harness.advance(0.5);
    EXPECT_EQ(entries("present app-open").size(), 1u);

    next->present(std::make_shared<ui::Screen>(), false, ui::Presentation::centredSheet({100, 100}));
    delegate->applicationDidBecomeActive();
    EXPECT_EQ(entries("present app-open").size(), 1u);
    EXPECT_TRUE(logged("GAD:: cannot present a full-screen ad: a sheet is already up"));
    // Two failure lines but one present entry: the first attempt reached the loader and failed
    // there, the second was refused before reaching it.
    EXPECT_EQ(entries("log GAD:: Try to prsent AppOpen ad -> failed!").size(), 2u);
}

TEST_F(AppDelegateTest, AStoredCountThatIsNoNumberIsReportedAndCountedAgainFromZero) {
    defaults.store().setString("AppLog.countAppLaunched", "many");
    launch();
    EXPECT_TRUE(logged("AppDelegate:: AppLog.countAppLaunched holds no whole number; the launches are "
                       "counted from 0 again"));
    EXPECT_EQ(AppDelegate::appLog_countAppLaunched(), 1);
}

} // namespace
