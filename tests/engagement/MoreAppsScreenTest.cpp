/*
 * Drives the more-apps screen and its table cells through a UI harness, with a local HTTP server
 * standing in for the list, icons and albums. Each test first sets the shared manager's base
 * address, then either opens the full screen or configures a single cell. Replies are handled on
 * the manager's own thread, so tests poll the main loop instead of expecting results at once. Taps
 * end up in two recorders installed as the shared URL opener and analytics sink, and the
 * assertions read from these. The fixture owns all of this and clears the shared instances when a
 * test ends.
 */
#include "LoopbackHttpServer.h"
#include "engagement/MoreAppListManager.h"
#include "engagement/MoreAppsListVC.h"
#include "engagement/MyTableViewCell.h"
#include "platform/services/AnalyticsSink.h"
#include "platform/services/UrlOpener.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Overlay.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UiHarness.h"

#include <QBuffer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace {

using Route = LoopbackHttpServer::Route;

// Makes a picture of one solid colour, so a test can tell which file reached a view by reading any
// pixel. PNG is lossless, which lets the colour be compared exactly after decoding.
QByteArray pictureBytes(QColor colour, QSize size = {8, 8}) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Builds one game with the fields all three share. Album and video keys are left out, so a caller
// that wants them adds them afterwards.
QJsonObject entry(const QString& id, const QString& url, bool free) {
    return QJsonObject{{"appNameString", "Game " + id},
                       {"appDescriptionString", "All about " + id},
                       {"appURL", url},
                       {"appIsFree", free},
                       {"appBundleID", "org.example." + id},
                       {"appImageFileName", id + ".png"}};
}

// Reports success for every address while opening nothing, so the list in `opened` is the full
// record of what the code under test asked for, in order.
struct RecordingOpener final : services::UrlOpener {
    std::vector<QUrl> opened;
    bool openURL(const QUrl& url) override {
        opened.push_back(url);
        return true;
    }
};

struct RecordingAnalytics final : services::AnalyticsSink {
    std::vector<std::pair<std::string, services::AnalyticsParameters>> events;
    void logEvent(const std::string& name, const services::AnalyticsParameters& parameters) override {
        events.emplace_back(name, parameters);
    }
};

// Tests must call `useBase` or `serveThreeGames` before creating a screen or cell, because the
// constructor installs the recorders and the root screen but no manager.
class MoreAppsScreen : public ::testing::Test {
protected:
    MoreAppsScreen() {
        services::UrlOpener::setShared(opener);
        services::AnalyticsSink::setShared(analytics);
        harness.window().setRootScreen(menu);
    }
    ~MoreAppsScreen() override {
        // The fixture lets go of the screen while the manager and the services are still
        // installed, and only then clears them. Clearing them also keeps one test's recorders from
        // leaking into the next.
        screen.reset();
        MoreAppListManager::setSharedInstance(nullptr);
        services::UrlOpener::setShared(nullptr);
        services::AnalyticsSink::setShared(nullptr);
    }

    // Replaces the shared manager with a new one, so nothing is carried over from an earlier base.
    // An empty URL stands for an app with no address configured.
    void useBase(const QUrl& base) {
        MoreAppListManager::Settings settings;
        settings.baseAddress = base;
        settings.allowPlainHttpOnLoopback = true;
        MoreAppListManager::setSharedInstance(std::make_shared<MoreAppListManager>(settings));
    }

    // Three games: a free one with an album and a video, a paid one with a video but no album, and one
    // whose address the desktop must not open.
    void serveThreeGames(bool holdList = false) {
        QJsonObject first = entry("one", "https://store.example/one", true);
        first["appAlbumFileName"] = "one album.png";
        first["appVideoFileName"] = "one.mp4";
        QJsonObject second = entry("two", "https://store.example/two", false);
        second["appVideoFileName"] = "two.mp4";
        // A file address still gets a row in the list; only opening it must be refused.
        const QJsonObject third = entry("three", "file:///etc/passwd", true);
        const QByteArray list = QJsonDocument(QJsonArray{first, second, third}).toJson();
        // A held list keeps the screen in its loading state until the test calls `releaseHeld`,
        // which makes that state observable without racing the reply.
        server.setRoute("/AppInfoList/AppInfoList.json",
                        holdList ? Route::held(list) : Route::answer(200, list));
        server.setRoute("/AppInfoList/AppIcons/one.png", Route::answer(200, pictureBytes(Qt::red)));
        server.setRoute("/AppInfoList/AppIcons/two.png", Route::answer(200, pictureBytes(Qt::green)));
        server.setRoute("/AppInfoList/AppIcons/three.png", Route::answer(200, pictureBytes(Qt::blue)));
        // The JSON carries the name with a plain space, while the request path has it
        // percent-encoded, so this route also checks the encoding. The picture is 160 by 90,
        // unlike the 8 by 8 icons.
        server.setRoute("/AppInfoList/AppAlbum/one%20album.png",
                        Route::answer(200, pictureBytes(Qt::yellow, {160, 90})));
        useBase(server.baseUrl());
    }

    // Makes a new screen on each call and advances 0.3 seconds so that the animated presentation
    // can finish before the test looks at it or taps.
    void open() {
        screen = std::make_shared<MoreAppsListVC>();
        menu->present(screen, true);
        harness.advance(0.3);
    }

    // The manager answers on its own thread; the screen hears of it on the main loop.
    bool waitUntil(const std::function<bool()>& done) {
        // The deadline uses the steady clock, so real time limits the wait, not the harness's
        // simulated time. It is checked only after `done` has failed, so a condition that already
        // holds never counts as a timeout.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            harness.runPending();
            std::this_thread::yield();
        }
        return true;
    }
    // Ends on any state other than Loading, including Failed and Empty, so callers still have to
    // check which one was reached.
    bool waitForList() {
        return waitUntil([this] { return screen->listState() != MoreAppsListVC::ListState::Loading; });
    }

    // Declared first and therefore destroyed last, after the server, the screens and the
    // recorders.
    ui::UiHarness harness;
    LoopbackHttpServer server;
    std::shared_ptr<ui::Screen> menu = std::make_shared<ui::Screen>();
    std::shared_ptr<MoreAppsListVC> screen;
    std::shared_ptr<RecordingOpener> opener = std::make_shared<RecordingOpener>();
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
};

TEST_F(MoreAppsScreen, TheListShowsOneRowPerGameWithIconBadgeAndAlbumOnceItArrives) {
    serveThreeGames(true);
    open();
    // Once the server has seen the request, the hidden table is due to the outstanding reply and
    // not to a load that has not started.
    ASSERT_TRUE(server.waitForRequests("/AppInfoList/AppInfoList.json", 1));
    harness.runPending();
    EXPECT_TRUE(screen->tableView().isHidden()) << "hidden until the list arrives";
    EXPECT_EQ(screen->numberOfSectionsInTableView(), 0);
    server.releaseHeld();
    ASSERT_TRUE(waitForList());
    ASSERT_EQ(screen->listState(), MoreAppsListVC::ListState::Listed);
    harness.window().layoutIfNeeded();

    EXPECT_FALSE(screen->tableView().isHidden());
    EXPECT_EQ(screen->numberOfSectionsInTableView(), 1);
    EXPECT_EQ(screen->tableView_numberOfRowsInSection(), 3);
    // Three rows of 120 make 360.
    EXPECT_EQ(screen->tableView().frame().height(), 360) << "exactly as tall as its rows";
    const auto& cells = screen->cells();
    ASSERT_EQ(cells.size(), 3u);
    EXPECT_EQ(cells[0]->appNameLabel().text(), "Game one");
    EXPECT_EQ(cells[1]->appDescriptionLabel().text(), "All about two");
    EXPECT_EQ(cells[0]->appImageView().image().pixelColor(1, 1), QColor(Qt::red));
    EXPECT_EQ(cells[2]->appImageView().image().pixelColor(1, 1), QColor(Qt::blue));
    EXPECT_FALSE(cells[0]->appIsFreeLabel().isHidden());
    EXPECT_TRUE(cells[1]->appIsFreeLabel().isHidden());

    // Icons are already in place when the list is reported, but the album comes separately and
    // later, so the video button needs its own wait.
    ASSERT_TRUE(waitUntil([&] { return !cells[0]->appVideoButton().isHidden(); }));
    EXPECT_TRUE(cells[0]->appVideoButton().isEnabled());
    EXPECT_FALSE(cells[0]->appVideoOverlayImageView().isHidden());
    EXPECT_EQ(cells[0]->appVideoButton().imageForState(ui::Control::Normal).pixelColor(1, 1),
              QColor(Qt::yellow));
    EXPECT_TRUE(cells[1]->appVideoButton().isHidden()) << "no album, no video part, even with a video";

    // Reading the rendered window at the icon's centre shows that the picture is really drawn
    // there, which the image property alone would not prove.
    const QImage picture = harness.render();
    const QPointF icon = cells[0]->appImageView().convertToWindow(cells[0]->appImageView().bounds().center());
    EXPECT_EQ(picture.pixelColor(icon.toPoint()), QColor(Qt::red));
}

TEST_F(MoreAppsScreen, TheStoreButtonOpensOnlyHttpsAddressesAndEveryTapIsLogged) {
    serveThreeGames();
    open();
    ASSERT_TRUE(waitForList());
    harness.window().layoutIfNeeded();
    const auto& cells = screen->cells();
    harness.tap(cells[0]->appStoreLinkButton());
    harness.tap(cells[2]->appStoreLinkButton());
    // Two taps give one opened address but two events: the file address of the third game is
    // logged and then not opened.
    EXPECT_EQ(opener->opened, std::vector<QUrl>{QUrl("https://store.example/one")});
    ASSERT_EQ(analytics->events.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i)
        EXPECT_EQ(analytics->events[i].first, "AppUsage_MoreAppsDownloadOnAppStore");
    EXPECT_EQ(analytics->events[0].second,
              (services::AnalyticsParameters{{"appName", "Game one"}, {"appBundleID", "org.example.one"}}));
    EXPECT_EQ(
        analytics->events[1].second,
        (services::AnalyticsParameters{{"appName", "Game three"}, {"appBundleID", "org.example.three"}}));
}

TEST_F(MoreAppsScreen, AStoreButtonWithoutAnAddressDoesNothingAtAll) {
    useBase({});
    MyTableViewCell cell;
    AppInfoItem item;
    item.appNameString = "Nameless";
    cell.configure(item);
    // The action is sent directly because this cell belongs to no window and has no position to
    // tap.
    cell.appStoreLinkButton().sendActions(ui::ControlEvent::TouchUpInside);
    EXPECT_TRUE(opener->opened.empty());
    EXPECT_TRUE(analytics->events.empty());
}

TEST_F(MoreAppsScreen, AVideoTapWithoutAVideoSaysSoForAMoment) {
    useBase({});
    auto cell = std::make_shared<MyTableViewCell>();
    cell->setFrame({0, 0, 358, 120});
    menu->view().addSubview(cell);
    AppInfoItem item;
    item.appNameString = "Silent";
    item.appBundleID = "org.example.silent";
    cell->configure(item);
    // Sending the action skips hit testing, which matters here because an item without an album
    // leaves the video button hidden.
    cell->appVideoButton().sendActions(ui::ControlEvent::TouchUpInside);
    auto* notice = dynamic_cast<ui::Overlay*>(cell->findByName("overlay"));
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->text(), "No video available");
    ASSERT_EQ(analytics->events.size(), 1u);
    EXPECT_EQ(analytics->events[0].first, "AppUsage_MoreAppsPlayAppVideo");
    // The notice stays for 1.5 seconds and then fades, so both spans must pass before it is gone
    // from the cell.
    harness.advance(1.5 + ui::Overlay::fadeDuration);
    EXPECT_EQ(cell->findByName("overlay"), nullptr);
}

TEST_F(MoreAppsScreen, ARowReusedForAnotherGameIgnoresTheEarlierAlbum) {
    serveThreeGames();
    // Replaces the album route set just above, and has to do so before `configure` sends the
    // request.
    server.setRoute("/AppInfoList/AppAlbum/one%20album.png", Route::held(pictureBytes(Qt::yellow)));
    auto cell = std::make_shared<MyTableViewCell>();
    AppInfoItem withAlbum;
    withAlbum.appAlbumFileName = "one album.png";
    cell->configure(withAlbum);
    ASSERT_TRUE(server.waitForRequests("/AppInfoList/AppAlbum/one%20album.png", 1));
    // Reuses the row while the first album is still held, so the late reply belongs to a game the
    // row no longer shows.
    cell->configure(AppInfoItem{});
    server.releaseHeld();
    // A second, unrelated request tells when the first reply has been handled on the queue.
    MoreAppListManager::sharedInstance()->loadAppInfoList([](const AppsInfoListReply&) {});
    // The third game is the last in the list, so a request for its icon means the queue has moved
    // on past the album reply.
    ASSERT_TRUE(server.waitForRequests("/AppInfoList/AppIcons/three.png", 1));
    // Delivers whatever the album reply posted to the main loop. Without this step the button
    // would be hidden simply because nothing had run yet.
    harness.runPending();
    EXPECT_TRUE(cell->appVideoButton().isHidden());
}

TEST_F(MoreAppsScreen, AFailingOrEmptyServerAndAMissingAddressEachSayWhyThereIsNoList) {
    const char* failed = "The list of apps could not be loaded. Check your internet connection.";
    // A 500 reply counts as Failed, while a valid empty array and a missing address both count as
    // Empty with the same text. The website button tells those two apart, since it depends on the
    // address and not on the list.
    const struct {
        const char* name;
        std::optional<Route> list; // nullopt: no base address at all
        MoreAppsListVC::ListState state;
        const char* status;
    } cases[] = {
        {"server error", Route::answer(500, "broken"), MoreAppsListVC::ListState::Failed, failed},
        {"empty list", Route::answer(200, "[]"), MoreAppsListVC::ListState::Empty,
         "No other apps to show yet."},
        {"no address", std::nullopt, MoreAppsListVC::ListState::Empty, "No other apps to show yet."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.list) {
            server.setRoute("/AppInfoList/AppInfoList.json", *c.list);
            useBase(server.baseUrl());
        } else {
            useBase({});
        }
        open();
        ASSERT_TRUE(waitForList());
        EXPECT_EQ(screen->listState(), c.state);
        EXPECT_TRUE(screen->tableView().isHidden());
        EXPECT_EQ(screen->statusLabel().text(), c.status);
        EXPECT_EQ(screen->buttonVisitWebsite().isHidden(), !c.list)
            << "no web site to show without an address";
        // Dismisses without animation so that the next case can present its own screen from the
        // same menu straight away.
        screen->dismiss(false);
    }
}

TEST_F(MoreAppsScreen, TheWebsiteButtonShowsTheAddressAndOpensIt) {
    useBase(QUrl(server.baseUrl().toString() + "maker/"));
    // The test never waits for the list: the website button has to work from the base address
    // alone.
    server.setRoute("/maker/AppInfoList/AppInfoList.json", Route::silent());
    open();
    const std::string expected = server.baseUrl().toString().toStdString() + "maker";
    EXPECT_EQ(screen->buttonVisitWebsite().currentTitle(), expected) << "without the trailing slash";
    harness.tap(screen->buttonVisitWebsite());
    // Only the title drops the slash. The opened address keeps it, and `QUrl` treats the two forms
    // as different.
    EXPECT_EQ(opener->opened, std::vector<QUrl>{QUrl(server.baseUrl().toString() + "maker/")});
    ASSERT_EQ(analytics->events.size(), 1u);
    EXPECT_EQ(analytics->events[0].first, "AppUsage_buttonVisitWebsite_clicked");
    EXPECT_TRUE(analytics->events[0].second.empty());
}

TEST_F(MoreAppsScreen, TheCloseButtonShowsOnEveryAppearanceAndDismissesTheScreen) {
    useBase({});
    open();
    EXPECT_FALSE(screen->buttonClose().isHidden());
    harness.tap(screen->buttonClose());
    harness.advance(0.3);
    EXPECT_EQ(menu->presentedScreen(), nullptr);
    // Presents a second, new screen from the same menu, which also shows that closing the first
    // left the menu able to present again.
    open();
    EXPECT_FALSE(screen->buttonClose().isHidden());
}

} // namespace
