/*
 * Runs the list manager against a local HTTP server and checks what its callers receive, on which
 * thread and after which requests. A load fetches the JSON list, drops the running application and
 * filtered or unsafe entries, then fetches the icons one by one and answers all waiting callers
 * together. A list with entries is held for later calls, while failures and empty lists are not.
 * Network work proceeds in real time, so tests wait for requests or replies, but time-outs follow
 * a main loop clock that the test moves by hand.
 */
#include "engagement/MoreAppListManager.h"

#include "LoopbackHttpServer.h"
#include "ReplyCollector.h"
#include "platform/foundation/ManualRunLoop.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <thread>

namespace {

using Route = LoopbackHttpServer::Route;

// Entries with this identifier stand for the running application and must not appear in the
// result.
constexpr const char* ownBundleID = "org.example.cube";
const QByteArray listPath = "/AppInfoList/AppInfoList.json";

// A flat colour makes any pixel a fair sample. PNG returns the colour exactly; JPEG is lossy, so
// checks on it need a tolerance.
QByteArray pictureBytes(QColor colour, const char* format = "PNG") {
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The buffer writes straight into the byte array and has to be open for writing before the
    // image can be saved to it.
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// Carries the description as well as the other fields. Tests remove or overwrite single keys to
// get entries that differ from a good one in one respect.
QJsonObject entry(const QString& bundleID, const QString& icon) {
    return QJsonObject{{"appNameString", "App " + bundleID},
                       {"appDescriptionString", "About " + bundleID},
                       {"appURL", "https://store.example/" + bundleID},
                       {"appIsFree", true},
                       {"appBundleID", bundleID},
                       {"appImageFileName", icon}};
}

QByteArray listOf(const QJsonArray& entries) {
    return QJsonDocument(entries).toJson(QJsonDocument::Compact);
}

// Expects the name already percent-encoded, because it is matched against the path as it is
// requested.
QByteArray iconPath(const char* encodedName) {
    return QByteArray("/AppInfoList/AppIcons/") + encodedName;
}

class MoreApps : public ::testing::Test {
protected:
    // The manager is created later by makeManager, so it finds this loop in place as the main
    // loop.
    MoreApps() { foundation::RunLoop::setMain(&loop); }
    ~MoreApps() override {
        // The manager goes first, while the loop and the server still exist. Left to the member
        // destructors it would outlive replies, which is declared after it and supplied its
        // completions. The main loop pointer is cleared last, before the loop itself is destroyed.
        manager.reset();
        foundation::RunLoop::setMain(nullptr);
    }

    // Each call replaces the previous manager, so a list held from an earlier case cannot answer
    // the next one.
    std::shared_ptr<MoreAppListManager> makeManager() {
        MoreAppListManager::Settings settings;
        settings.baseAddress = server.baseUrl();
        settings.runningBundleID = ownBundleID;
        // The local server is reached over plain HTTP here, which is refused on loopback unless
        // this is set.
        settings.allowPlainHttpOnLoopback = true;
        manager = std::make_shared<MoreAppListManager>(settings);
        return manager;
    }

    // A list of one application with a red icon.
    void serveGoodList() {
        server.setRoute(listPath, Route::answer(200, listOf({entry("org.example.one", "one.png")})));
        server.setRoute(iconPath("one.png"), Route::answer(200, pictureBytes(Qt::red)));
    }

    foundation::ManualRunLoop loop;
    LoopbackHttpServer server;
    std::shared_ptr<MoreAppListManager> manager;
    ReplyCollector replies;
};

TEST_F(MoreApps, TheListArrivesWithItsIconsInFileOrderWithoutOwnOrFilteredEntries) {
    QJsonObject plain = entry("org.example.plain", "My Icon.png");
    plain.remove("appDescriptionString");
    // A video name of the wrong type counts as absent and the entry stays. This differs from
    // appIsFree, where a wrong type makes the whole load fail.
    plain["appVideoFileName"] = 7;
    QJsonObject withMedia = entry("org.example.media", "media.jpg");
    withMedia["appVideoFileName"] = "media.mp4";
    withMedia["appAlbumFileName"] = "media album.png";
    withMedia["appIsFree"] = false;
    withMedia["unknownKey"] = "ignored";
    // The own and the rival entry stand between the others, so the result also shows that removing
    // them keeps the file order.
    server.setRoute(listPath, Route::answer(200, listOf({entry(ownBundleID, "own.png"), plain,
                                                         entry("org.example.rival", "rival.png"), withMedia,
                                                         entry("org.example.last", "last.png")})));
    server.setRoute(iconPath("My%20Icon.png"), Route::answer(200, pictureBytes(Qt::red)));
    server.setRoute(iconPath("media.jpg"), Route::answer(200, pictureBytes(Qt::blue, "JPEG")));
    server.setRoute(iconPath("last.png"), Route::answer(200, pictureBytes(Qt::green)));

    // The filter is set before the load, since it decides which entries stay and which icons are
    // fetched.
    makeManager()->setAppFilterOut([](const std::string& id) { return id == "org.example.rival"; });
    manager->loadAppInfoList(replies.completion());
    const auto received = replies.waitFor(1);
    ASSERT_EQ(received.size(), 1u);
    ASSERT_TRUE(received[0].reply.succeeded()) << received[0].reply.failure;
    // A downloaded list is delivered on the manager's serial queue, not on the thread that asked.
    EXPECT_EQ(received[0].thread, "SerialQueue");

    const auto& items = received[0].reply.list->appsInfoItems;
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].appBundleID, "org.example.plain");
    EXPECT_EQ(items[0].appDescriptionString, std::nullopt);
    EXPECT_EQ(items[0].appVideoFileName, std::nullopt);
    EXPECT_EQ(items[1].appBundleID, "org.example.media");
    EXPECT_EQ(items[1].appNameString, "App org.example.media");
    EXPECT_EQ(items[1].appDescriptionString, "About org.example.media");
    EXPECT_EQ(items[1].appURL, QUrl("https://store.example/org.example.media"));
    EXPECT_EQ(items[1].appIsFree, false);
    EXPECT_EQ(items[1].appVideoFileName, "media.mp4");
    EXPECT_EQ(items[1].appAlbumFileName, "media album.png");
    EXPECT_EQ(items[2].appBundleID, "org.example.last");

    // The images are optional, so their presence is asserted before the pixels are read.
    ASSERT_TRUE(items[0].appImage && items[1].appImage && items[2].appImage);
    EXPECT_EQ(items[0].appImage->pixelColor(1, 1), QColor(Qt::red));
    EXPECT_LT(std::abs(items[1].appImage->pixelColor(1, 1).blue() - 255), 8);
    EXPECT_EQ(items[2].appImage->pixelColor(1, 1), QColor(Qt::green));

    // Comparing the whole log proves three things: the list comes first, the icons follow in list
    // order, and nothing is fetched for the two removed entries.
    EXPECT_EQ(server.requestLog(),
              (QStringList{QString(listPath), QString(iconPath("My%20Icon.png")),
                           QString(iconPath("media.jpg")), QString(iconPath("last.png"))}));
}

TEST_F(MoreApps, AHeldListIsAnsweredAtOnceOnTheCallersThreadWithoutNetwork) {
    serveGoodList();
    makeManager()->loadAppInfoList(replies.completion());
    ASSERT_EQ(replies.waitFor(1).size(), 1u);
    // Taken after the first load has finished, so any later increase would come from the second
    // call.
    const int requestsBefore = static_cast<int>(server.requestLog().size());

    // A thread of its own with a known name shows where the completion runs. Asking Qt for the
    // current thread adopts the std::thread, which makes it possible to name it.
    std::thread caller([&] {
        QThread::currentThread()->setObjectName("caller");
        manager->loadAppInfoList(replies.completion(1));
        // Checked on the calling thread right after the call, so the answer must have been given
        // before it returned.
        EXPECT_EQ(replies.count(), 2u) << "answered inside the call";
    });
    caller.join();
    const auto received = replies.waitFor(2);
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[1].thread, "caller");
    EXPECT_EQ(received[1].reply.list, received[0].reply.list);
    EXPECT_EQ(server.requestLog().size(), requestsBefore);
}

TEST_F(MoreApps, EightConcurrentCallersShareOneListRequest) {
    serveGoodList();
    // Replaces the list route that serveGoodList has just set. The server keeps the answer back,
    // so the calls from all eight threads are made while the first request is still open.
    server.setRoute(listPath, Route::held(listOf({entry("org.example.one", "one.png")})));
    makeManager();
    std::vector<std::thread> callers;
    // The caller number is captured by value because the loop variable changes while the threads
    // run.
    for (int caller = 0; caller < 8; ++caller)
        callers.emplace_back([&, caller] { manager->loadAppInfoList(replies.completion(caller)); });
    for (auto& caller : callers)
        caller.join();
    // The threads are already joined here, so every call has been made before the answer is let
    // go.
    ASSERT_TRUE(server.waitForRequests(listPath, 1));
    server.releaseHeld();

    const auto received = replies.waitFor(8);
    ASSERT_EQ(received.size(), 8u);
    std::set<int> callersAnswered;
    for (const auto& r : received) {
        ASSERT_TRUE(r.reply.succeeded()) << r.reply.failure;
        EXPECT_EQ(r.reply.list, received[0].reply.list) << "one list for all";
        EXPECT_EQ(r.thread, "SerialQueue");
        callersAnswered.insert(r.caller);
    }
    // Eight replies with eight different caller numbers mean that nobody was left out or answered
    // twice.
    EXPECT_EQ(callersAnswered.size(), 8u);
    EXPECT_EQ(server.requestCount(listPath), 1);
    EXPECT_EQ(server.requestCount(iconPath("one.png")), 1);
}

TEST_F(MoreApps, CallersAreAnsweredInTheOrderTheyAsked) {
    serveGoodList();
    server.setRoute(listPath, Route::held(listOf({entry("org.example.one", "one.png")})));
    makeManager();
    // The calls come from a single thread, so their order is defined. Holding the list back makes
    // them wait together and be answered from one download.
    for (int caller = 0; caller < 4; ++caller)
        manager->loadAppInfoList(replies.completion(caller));
    ASSERT_TRUE(server.waitForRequests(listPath, 1));
    server.releaseHeld();
    const auto received = replies.waitFor(4);
    ASSERT_EQ(received.size(), 4u);
    for (int caller = 0; caller < 4; ++caller)
        EXPECT_EQ(received[caller].caller, caller);
}

TEST_F(MoreApps, EveryFailedDownloadAnswersTheWaitingCallersAndTheNextRequestTriesAgain) {
    // A missing or wrongly typed main field fails the whole load, while an unsafe file name drops
    // just its entry.
    QJsonObject withoutUrl = entry("org.example.one", "one.png");
    withoutUrl.remove("appURL");
    QJsonObject numericFree = entry("org.example.one", "one.png");
    // The number 1 is not accepted in place of true.
    numericFree["appIsFree"] = 1;
    // A null description is an error although a missing one is allowed.
    QJsonObject nullDescription = entry("org.example.one", "one.png");
    nullDescription["appDescriptionString"] = QJsonValue::Null;
    QJsonObject emptyUrl = entry("org.example.one", "one.png");
    emptyUrl["appURL"] = "";
    // A well-formed SVG picture, so its refusal is about the format and not about damaged data.
    const QByteArray svg =
        "<svg xmlns='http://www.w3.org/2000/svg' width='4' height='4'><rect width='4' height='4'/></svg>";
    const QByteArray png = pictureBytes(Qt::red);
    // The .invalid domain is reserved and never resolves, so the test cannot reach a real host
    // even if the redirect were followed.
    const Route redirectElsewhere = Route::redirect("http://other.host.invalid/x.json");
    const Route goodList = Route::answer(200, listOf({entry("org.example.one", "one.png")}));

    // The rows before the size cap end in a bad list and the last five in a bad icon. The
    // oversized list is 2 << 20 = 2097152 spaces between brackets, which would otherwise be a
    // valid empty array, so its size is the only thing that can make it fail.
    const struct {
        const char* name;
        Route list;
        Route icon;
    } cases[] = {
        {"list not found", Route::answer(404, "missing"), Route::answer(200, png)},
        {"server error", Route::answer(500, "oops"), Route::answer(200, png)},
        {"empty reply", Route::answer(200, ""), Route::answer(200, png)},
        {"bad JSON", Route::answer(200, "[{\"appNameString\": "), Route::answer(200, png)},
        {"top level object", Route::answer(200, "{\"apps\": []}"), Route::answer(200, png)},
        {"array of numbers", Route::answer(200, "[1]"), Route::answer(200, png)},
        {"array with null", Route::answer(200, "[null]"), Route::answer(200, png)},
        {"empty object", Route::answer(200, "[{}]"), Route::answer(200, png)},
        {"entry without appURL", Route::answer(200, listOf({withoutUrl})), Route::answer(200, png)},
        {"appIsFree as number", Route::answer(200, listOf({numericFree})), Route::answer(200, png)},
        {"null description", Route::answer(200, listOf({nullDescription})), Route::answer(200, png)},
        {"empty appURL", Route::answer(200, listOf({emptyUrl})), Route::answer(200, png)},
        {"list redirected to another host", redirectElsewhere, Route::answer(200, png)},
        {"list above the size cap", Route::answer(200, "[" + QByteArray(2 << 20, ' ') + "]"),
         Route::answer(200, png)},
        {"icon not found", goodList, Route::answer(404, "missing")},
        {"icon is no picture", goodList, Route::answer(200, "hello")},
        {"icon truncated", goodList, Route::answer(200, png.left(png.size() / 2))},
        {"icon is SVG", goodList, Route::answer(200, svg)},
        {"icon redirected to another host", goodList, redirectElsewhere},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The collector counts replies from its last clearing, so the waits below ask for 2 and
        // then 3 in total.
        replies.clear();
        server.setRoute(listPath, c.list);
        server.setRoute(iconPath("one.png"), c.icon);
        makeManager()->loadAppInfoList(replies.completion(0));
        // The second call may join the first download or, if that has already failed, start
        // another with the same routes. Both ways it must end in a failure.
        manager->loadAppInfoList(replies.completion(1));
        auto received = replies.waitFor(2);
        ASSERT_EQ(received.size(), 2u);
        for (const auto& r : received) {
            EXPECT_FALSE(r.reply.succeeded());
            EXPECT_FALSE(r.reply.failure.empty());
        }

        // The same manager is used again with good routes, which shows that a failure is neither
        // kept nor blocks the next download.
        serveGoodList();
        manager->loadAppInfoList(replies.completion(2));
        received = replies.waitFor(3);
        ASSERT_EQ(received.size(), 3u);
        ASSERT_TRUE(received[2].reply.succeeded()) << received[2].reply.failure;
        EXPECT_EQ(received[2].reply.list->appsInfoItems.size(), 1u);
    }
    // Covers the requests of all rows together: a redirect must not have led to a path outside the
    // list folder on this server either.
    for (const QString& path : server.requestLog())
        EXPECT_TRUE(path.startsWith("/AppInfoList/")) << path.toStdString();
}

// A list that names no app to show is an answer, not a failure; it is not kept, so a later request looks
// again.
TEST_F(MoreApps, AListWithNoAppToShowAnswersEmptyAndTheNextRequestLooksAgain) {
    // The two lists become empty in different ways, one from the start and one after the running
    // application's entry has been removed.
    const struct {
        const char* name;
        QByteArray list;
    } cases[] = {{"empty array", "[]"}, {"only this game", listOf({entry(ownBundleID, "one.png")})}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        replies.clear();
        server.setRoute(listPath, Route::answer(200, c.list));
        makeManager()->loadAppInfoList(replies.completion(0));
        auto received = replies.waitFor(1);
        ASSERT_EQ(received.size(), 1u);
        ASSERT_TRUE(received[0].reply.succeeded()) << received[0].reply.failure;
        EXPECT_TRUE(received[0].reply.list->appsInfoItems.empty());

        serveGoodList();
        // The manager that has just answered with an empty list is asked again. An empty list held
        // by mistake would hide the new entry.
        manager->loadAppInfoList(replies.completion(1));
        received = replies.waitFor(2);
        ASSERT_EQ(received.size(), 2u);
        ASSERT_TRUE(received[1].reply.succeeded()) << received[1].reply.failure;
        EXPECT_EQ(received[1].reply.list->appsInfoItems.size(), 1u);
    }
}

TEST_F(MoreApps, AnEntryNamingAHostileFileIsDroppedAndNothingOutsideTheFolderIsRequested) {
    // Covers parent steps, other hosts, both kinds of slash, and query and fragment marks. The
    // last name has its slash percent-encoded, so a check for literal slashes alone would let it
    // through.
    const char* hostileNames[] = {"../x.png",
                                  "//other.host/x.png",
                                  "https://other.host/x.png",
                                  "a/b.png",
                                  "..",
                                  "a\\b.png",
                                  "x.png?size=9",
                                  "x.png#top",
                                  "..%2fx.png"};
    for (const char* name : hostileNames) {
        SCOPED_TRACE(name);
        replies.clear();
        QJsonObject hostile = entry("org.example.hostile", name);
        // The unsafe entry comes first and a good one follows, so the load must go on after the
        // drop and fetch the remaining icon.
        server.setRoute(listPath, Route::answer(200, listOf({hostile, entry("org.example.one", "one.png")})));
        server.setRoute(iconPath("one.png"), Route::answer(200, pictureBytes(Qt::red)));
        makeManager()->loadAppInfoList(replies.completion());
        const auto received = replies.waitFor(1);
        ASSERT_EQ(received.size(), 1u);
        ASSERT_TRUE(received[0].reply.succeeded()) << received[0].reply.failure;
        ASSERT_EQ(received[0].reply.list->appsInfoItems.size(), 1u);
        EXPECT_EQ(received[0].reply.list->appsInfoItems[0].appBundleID, "org.example.one");
    }
    // The icon name is good here and the album name is not. One bad name is enough to drop the
    // entry, even though the album file is not downloaded during a load.
    QJsonObject hostileAlbum = entry("org.example.one", "one.png");
    hostileAlbum["appAlbumFileName"] = "../../etc/passwd";
    server.setRoute(listPath, Route::answer(200, listOf({hostileAlbum})));
    replies.clear();
    makeManager()->loadAppInfoList(replies.completion());
    const auto received = replies.waitFor(1);
    ASSERT_EQ(received.size(), 1u);
    ASSERT_TRUE(received[0].reply.succeeded()) << received[0].reply.failure;
    // Losing the only entry leaves an empty list, which is still reported as success.
    EXPECT_TRUE(received[0].reply.list->appsInfoItems.empty()) << "the only entry was dropped";

    // Nothing but the list and the good icon may have been requested in any of the cases.
    for (const QString& path : server.requestLog())
        EXPECT_TRUE(path == QString(listPath) || path == QString(iconPath("one.png"))) << path.toStdString();
}

TEST_F(MoreApps, ASilentServerTimesOutAfterSixtySecondsOfTheMainClock) {
    server.setRoute(listPath, Route::silent());
    makeManager()->loadAppInfoList(replies.completion());
    ASSERT_TRUE(server.waitForRequests(listPath, 1));
    // Work already queued on the main loop runs before the clock moves, so a timer set up by it
    // counts from the start and not from a later moment.
    loop.runPending();
    // The two steps add up to exactly 60 s. Stopping at 59.9 shows that the time-out does not come
    // early.
    loop.advance(59.9);
    EXPECT_EQ(replies.count(), 0u) << "still waiting before the time-out";
    loop.advance(0.1);
    const auto received = replies.waitFor(1);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_FALSE(received[0].reply.succeeded());
    EXPECT_NE(received[0].reply.failure.find("no answer within 60"), std::string::npos)
        << received[0].reply.failure;

    serveGoodList();
    // After a time-out the manager must be free to download again. The collector is not cleared,
    // so the new reply is the second one.
    manager->loadAppInfoList(replies.completion());
    ASSERT_EQ(replies.waitFor(2).size(), 2u);
    EXPECT_TRUE(replies.waitFor(2)[1].reply.succeeded());
}

TEST_F(MoreApps, ASlowIconAlsoTimesOut) {
    serveGoodList();
    server.setRoute(iconPath("one.png"), Route::silent());
    makeManager()->loadAppInfoList(replies.completion());
    // Waiting for the icon request makes sure that the list has been read and that the time-out
    // falls in the icon phase.
    ASSERT_TRUE(server.waitForRequests(iconPath("one.png"), 1));
    loop.runPending();
    loop.advance(60);
    const auto received = replies.waitFor(1);
    ASSERT_EQ(received.size(), 1u);
    // The message has to name the entry whose icon was late, counted from 0.
    EXPECT_NE(received[0].reply.failure.find("icon of entry 0"), std::string::npos)
        << received[0].reply.failure;
}

TEST_F(MoreApps, WithoutABaseAddressTheListIsEmptyAndNothingIsDownloaded) {
    // An empty address, a wrong scheme, a query, and plain HTTP without permission are all treated
    // as having no address.
    for (const char* base : {"", "ftp://example.org/", "https://example.org/?q=1", "http://example.org/"}) {
        replies.clear();
        MoreAppListManager::Settings settings;
        settings.baseAddress = QUrl(base);
        // A separate local manager is used because makeManager always sets the server's address.
        MoreAppListManager empty(settings);
        empty.loadAppInfoList(replies.completion());
        // There is no download to wait for, so the reply must be there as soon as the call
        // returns.
        ASSERT_EQ(replies.count(), 1u) << "answered inside the call";
        const auto received = replies.waitFor(1);
        ASSERT_TRUE(received[0].reply.succeeded()) << base;
        EXPECT_TRUE(received[0].reply.list->appsInfoItems.empty());
    }
    EXPECT_TRUE(server.requestLog().isEmpty());
}

TEST_F(MoreApps, DestroyingTheManagerDuringADownloadAnswersNobodyAndStopsCleanly) {
    server.setRoute(listPath, Route::held(listOf({entry("org.example.one", "one.png")})));
    makeManager()->loadAppInfoList(replies.completion());
    ASSERT_TRUE(server.waitForRequests(listPath, 1));
    // The request has reached the server and its answer is still held, so the manager is destroyed
    // in the middle of a download.
    manager.reset();
    server.releaseHeld();
    // Moves past the 60 s limit as well, so neither the late answer nor a left-over timer may call
    // the completion.
    loop.advance(60);
    EXPECT_EQ(replies.count(), 0u);
}

// A certificate that nobody trusts, made for this test by the openssl command.
std::optional<QSslConfiguration> selfSignedServerConfiguration(const QTemporaryDir& folder) {
    const QString key = folder.filePath("key.pem");
    const QString certificate = folder.filePath("cert.pem");
    const int exitCode = QProcess::execute(
        "openssl", {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                    "-days", "2", "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1",
                    "-keyout", key, "-out", certificate});
    QFile keyFile(key);
    const auto certificates = QSslCertificate::fromPath(certificate);
    // Any failed step gives an empty result, which the caller turns into a skipped test. The key
    // file is opened here because QSslKey reads from an open device.
    if (exitCode != 0 || certificates.isEmpty() || !keyFile.open(QIODevice::ReadOnly))
        return std::nullopt;
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificate(certificates.first());
    configuration.setPrivateKey(QSslKey(&keyFile, QSsl::Ec));
    return configuration;
}

TEST(MoreAppsOverTls, AnUntrustedCertificateIsRefused) {
    // Without TLS support in Qt, or without a certificate below, there is nothing to check, so the
    // test is skipped and not failed.
    if (!QSslSocket::supportsSsl())
        GTEST_SKIP() << "no TLS backend";
    QTemporaryDir folder;
    const auto tls = selfSignedServerConfiguration(folder);
    if (!tls)
        GTEST_SKIP() << "the openssl command could not make a certificate";
    foundation::ManualRunLoop loop;
    // This test does not use the fixture, so it installs and removes its own main loop.
    foundation::RunLoop::setMain(&loop);
    {
        // The inner scope destroys the manager and the server while the main loop is still set.
        LoopbackHttpServer server(tls);
        server.setRoute(listPath, Route::answer(200, listOf({entry("org.example.one", "one.png")})));
        MoreAppListManager::Settings settings;
        settings.baseAddress = server.baseUrl();
        // Makes sure the server really offers TLS; over plain HTTP the checks below would say
        // nothing about certificates.
        ASSERT_EQ(settings.baseAddress.scheme(), "https");
        MoreAppListManager manager(settings);
        ReplyCollector replies;
        manager.loadAppInfoList(replies.completion());
        const auto received = replies.waitFor(1);
        ASSERT_EQ(received.size(), 1u);
        EXPECT_FALSE(received[0].reply.succeeded());
        // The handshake comes before any HTTP data, so a refused certificate must leave the server
        // without a single request.
        EXPECT_TRUE(server.requestLog().isEmpty()) << "no request passes an untrusted handshake";
    }
    foundation::RunLoop::setMain(nullptr);
}

} // namespace
