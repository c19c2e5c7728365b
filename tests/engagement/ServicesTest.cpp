/*
 * Checks two service helpers: the test that decides whether an address may be opened, and the
 * analytics writer that appends each event to a file as one line of JSON.
 */
#include "platform/services/JsonLinesAnalytics.h"
#include "platform/services/UrlOpener.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Both a scheme of https and a host are required. The address with three slashes has the right
// scheme but an empty host, and "store.example/app" parses as a relative path without a scheme, so
// both are refused.
TEST(UrlOpener, OnlyHttpsAddressesWithAHostMayBeOpened) {
    const struct {
        const char* url;
        bool openable;
    } cases[] = {
        {"https://store.example/app", true},
        {"http://store.example/app", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"tel:123", false},
        {"custom-scheme://run", false},
        {"https:///no-host", false},
        {"store.example/app", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(services::canOpenURL(QUrl(c.url)), c.openable) << c.url;
}

// The file is read while the writer is still alive, so an event must have reached the disk by the
// time logEvent returns. The "data" folder does not exist beforehand and has to be made by the
// writer.
TEST(JsonLinesAnalytics, EachEventIsOneParseableLineWhateverItsTexts) {
    QTemporaryDir folder;
    const QString path = folder.filePath("data/analytics.jsonl");
    services::JsonLinesAnalytics analytics(path, [] { return 1'700'000'000.5; });
    // The line break and the quotes in the name must be escaped; a raw line break would split this
    // event in two and make the line count below 4. The fixed clock ends in .5, which a double
    // holds exactly, so the time can be compared with equality.
    analytics.logEvent(
        "AppUsage_MoreAppsDownloadOnAppStore",
        {{"appName", std::string("Two\nLines \"quoted\"")}, {"appBundleID", std::string("org.x")}});
    analytics.logEvent("AppUsage_AISolve", {{"numLayers", std::int64_t{3}}});

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    ASSERT_EQ(lines.size(), 3); // two lines and the empty rest after the last newline
    EXPECT_TRUE(lines[2].isEmpty());
    const QJsonObject first = QJsonDocument::fromJson(lines[0]).object();
    EXPECT_EQ(first["event"].toString(), "AppUsage_MoreAppsDownloadOnAppStore");
    EXPECT_EQ(first["time"].toDouble(), 1'700'000'000.5);
    EXPECT_EQ(first["params"]["appName"].toString(), "Two\nLines \"quoted\"");
    const QJsonObject second = QJsonDocument::fromJson(lines[1]).object();
    EXPECT_EQ(second["params"]["numLayers"].toInt(), 3);
}

} // namespace
