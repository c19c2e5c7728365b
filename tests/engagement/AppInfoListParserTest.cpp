/*
 * Feeds small JSON lists to the parser and checks which entries survive according to the file
 * names they carry. An unsafe or empty name costs just its own entry and one log line, and the
 * parse as a whole still succeeds. Ordinary names with spaces, brackets or several dots pass
 * unchanged.
 */
#include "engagement/AppInfoListParser.h"

#include "platform/foundation/Log.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

// Has no video or album key. An entry built this way is kept, so those keys may be absent although
// an empty value for them is refused.
QJsonObject entry(const QString& bundleID) {
    return QJsonObject{{"appNameString", "App " + bundleID},
                       {"appURL", "https://store.example/" + bundleID},
                       {"appIsFree", false},
                       {"appBundleID", bundleID},
                       {"appImageFileName", bundleID + ".png"}};
}

// The second argument is an identifier that no entry here uses, so a dropped entry cannot be
// explained by it.
AppInfoListParse parse(const QJsonArray& entries) {
    return parseAppInfoList(QJsonDocument(entries).toJson(QJsonDocument::Compact), "org.example.cube", {});
}

// Each row names the files of one entry; the entry goes and a good entry after it stays.
TEST(AppInfoListParser, AnEmptyOrUnsafeNameAnywhereDropsItsEntryAlone) {
    struct Case {
        const char* icon;
        const char* video;
        const char* album;
    };
    const Case cases[] = {
        {"", "v.mp4", "a.png"},   {"i.png", "", "../../x"},   {"i.png", "v.mp4", ""},
        {"i.png", "", "a.png"},   {"", "../../x", "../../x"}, {"i.png", "v.mp4", "../../x"},
        {"i.png", "../../x", ""},
    };
    std::vector<std::string> log;
    // The sink holds a reference to the local log, so it must not receive lines after this test
    // has ended.
    foundation::setLogSink([&log](const std::string& line) { log.push_back(line); });
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.icon) + " | " + c.video + " | " + c.album);
        // Cleared for each row, because exactly one line is expected even where all three names
        // are bad.
        log.clear();
        QJsonObject bad = entry("org.example.bad");
        bad["appImageFileName"] = c.icon;
        bad["appVideoFileName"] = c.video;
        bad["appAlbumFileName"] = c.album;
        // The bad entry comes first, so the good one survives only if parsing goes on after a
        // drop.
        const AppInfoListParse result = parse({bad, entry("org.example.good")});
        ASSERT_TRUE(result.parsed) << result.failure;
        ASSERT_EQ(result.parsed->list.appsInfoItems.size(), 1u);
        EXPECT_EQ(result.parsed->list.appsInfoItems[0].appBundleID, "org.example.good");
        // The icon names must stay in step with the surviving entries, so the dropped entry's icon
        // may not remain here.
        EXPECT_EQ(result.parsed->iconFileNames, std::vector<std::string>{"org.example.good.png"});
        ASSERT_EQ(log.size(), 1u);
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. The number in the line is the entry's position in the input array.
        EXPECT_EQ(log[0].rfind("MoreAppListManager:: dropped entry 0, ", 0), 0u) << log[0];
    }
    foundation::setLogSink({});
}

TEST(AppInfoListParser, SafeNamesOfEveryKindAreKept) {
    QJsonObject full = entry("org.example.full");
    full["appVideoFileName"] = "My Video (1).mp4";
    // Several dots are fine in a name; it is ".." as a whole name or as a path step that is
    // refused.
    full["appAlbumFileName"] = "album.v2.png";
    const AppInfoListParse result = parse({full});
    ASSERT_TRUE(result.parsed) << result.failure;
    ASSERT_EQ(result.parsed->list.appsInfoItems.size(), 1u);
    EXPECT_EQ(result.parsed->list.appsInfoItems[0].appVideoFileName, "My Video (1).mp4");
    EXPECT_EQ(result.parsed->list.appsInfoItems[0].appAlbumFileName, "album.v2.png");
}

} // namespace
