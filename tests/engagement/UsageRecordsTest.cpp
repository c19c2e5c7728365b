/*
 * Checks what the app records about its own builds and launches. The fixture replaces the clock
 * and the build information, which are static state of the helper, and puts both back afterwards.
 * A test sets a build, saves a launch and reads the stored values back, moving the clock by hand
 * between launches.
 */
#include "TemporaryDefaults.h"
#include "engagement/AppUsageHelper.h"

#include <gtest/gtest.h>

namespace {

class UsageRecords : public ::testing::Test {
protected:
    // The real build information is copied before a test can replace it, so that the destructor
    // can restore it. The clock reads now through this, so it must be reset before the fixture is
    // gone.
    UsageRecords() : m_buildInfo(AppUsageHelper::buildInfo()) {
        AppUsageHelper::setWallClock([this] { return now; });
    }
    ~UsageRecords() override {
        AppUsageHelper::setWallClock({});
        AppUsageHelper::setBuildInfo(m_buildInfo);
    }

    void launchBuild(const std::string& build) {
        AppUsageHelper::setBuildInfo({"1.0", build});
        AppUsageHelper::saveAppBuildVersionUsage();
    }

    const AppBuildInfo m_buildInfo;
    TemporaryDefaults defaults;
    double now{1'700'000'000.0};
};

// The first launch stores build 10 as both initial and current build. A launch one day later moves
// the last use to 1'700'000'000 + 86'400 but leaves the install date alone. Build 11 then replaces
// the current build while the initial one stays 10, so 9 counts as older and not as an update.
TEST_F(UsageRecords, LaunchesRecordInstallOnceAndTellUpdates) {
    AppUsageHelper::setBuildInfo({"1.0", "10"});
    EXPECT_TRUE(AppUsageHelper::isAppUpdatedFromPreviousVersion()) << "nothing saved yet";
    EXPECT_EQ(AppUsageHelper::dateAppLastUsed(), std::nullopt);
    launchBuild("10");
    EXPECT_EQ(AppUsageHelper::initialAppBuildVersion(), 10);
    EXPECT_EQ(AppUsageHelper::savedCurrentAppBuildVersion(), 10);
    EXPECT_EQ(AppUsageHelper::dateAppLastInstalled(), 1'700'000'000.0);

    now += 86'400;
    EXPECT_FALSE(AppUsageHelper::isAppUpdatedFromPreviousVersion()) << "same build";
    launchBuild("10");
    EXPECT_EQ(AppUsageHelper::dateAppLastUsed(), 1'700'086'400.0);
    EXPECT_EQ(AppUsageHelper::dateAppLastInstalled(), 1'700'000'000.0);

    AppUsageHelper::setBuildInfo({"1.1", "11"});
    EXPECT_TRUE(AppUsageHelper::isAppUpdatedFromPreviousVersion()) << "newer build";
    launchBuild("11");
    EXPECT_EQ(AppUsageHelper::initialAppBuildVersion(), 10);
    EXPECT_EQ(AppUsageHelper::savedCurrentAppBuildVersion(), 11);

    AppUsageHelper::setBuildInfo({"1.0", "9"});
    EXPECT_FALSE(AppUsageHelper::isAppUpdatedFromPreviousVersion()) << "older build";
    AppUsageHelper::setBuildInfo({"1.0", "1.2"});
    EXPECT_FALSE(AppUsageHelper::isAppUpdatedFromPreviousVersion()) << "unparseable build";
}

// The whole text must be a number: a dot, an empty text, a leading space or letters give no build,
// while a leading plus sign is accepted. Both save calls report false and leave their keys absent.
TEST_F(UsageRecords, AnUnparseableBuildIsNeverStored) {
    for (const char* build : {"1.2", "", " 42", "abc"}) {
        AppUsageHelper::setBuildInfo({"1.0", build});
        EXPECT_EQ(AppUsageHelper::currentBuildVersion(), std::nullopt) << build;
        EXPECT_FALSE(AppUsageHelper::saveCurrentAppBuildVersion());
        EXPECT_FALSE(AppUsageHelper::saveInitialAppBuildVersion());
    }
    EXPECT_FALSE(defaults.store().objectForKey(AppUsageHelper::currentBuildVersionKey));
    EXPECT_FALSE(defaults.store().objectForKey(AppUsageHelper::initialBuildVersionKey));
    AppUsageHelper::setBuildInfo({"1.0", "+42"});
    EXPECT_EQ(AppUsageHelper::currentBuildVersion(), 42);
}

// The text "12" is not converted to a number. With no readable saved build, build 5 counts as an
// update, just as on a first launch, although 5 is less than 12.
TEST_F(UsageRecords, StoredValuesOfAnotherTypeReadAsAbsent) {
    defaults.store().setString(AppUsageHelper::currentBuildVersionKey, "12");
    defaults.store().setString(AppUsageHelper::dateLastUsedKey, "yesterday");
    EXPECT_EQ(AppUsageHelper::savedCurrentAppBuildVersion(), std::nullopt);
    EXPECT_EQ(AppUsageHelper::dateAppLastUsed(), std::nullopt);
    AppUsageHelper::setBuildInfo({"1.0", "5"});
    EXPECT_TRUE(AppUsageHelper::isAppUpdatedFromPreviousVersion());
}

} // namespace
