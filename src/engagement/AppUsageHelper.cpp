/*
 * Writes and reads the launch record, build numbers and dates, under fixed keys in the standard
 * defaults store. The getters go to the store on each call; the only state held here is the build
 * texts and the clock, in function-local statics that setBuildInfo() and setWallClock() replace.
 * Ask isAppUpdatedFromPreviousVersion() before saveAppBuildVersionUsage() in a launch, because the
 * save overwrites the build number that the question compares with.
 */
#include "engagement/AppUsageHelper.h"

#include "ads/StrictNumbers.h"
#include "platform/foundation/DefaultsStore.h"
#include "platform/foundation/Log.h"

#include <chrono>

namespace {

AppBuildInfo& currentBuildInfo() {
    // Filled from the two build macros on first use; later changes go through the returned
    // reference.
    static AppBuildInfo info{CUBE_SHORT_VERSION, CUBE_BUILD_VERSION};
    return info;
}

std::function<double()>& wallClock() {
    static std::function<double()> clock;
    return clock;
}

double now() {
    if (wallClock())
        return wallClock()();
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

foundation::DefaultsStore& store() {
    return foundation::DefaultsStore::standard();
}

std::optional<double> storedDate(const char* key) {
    const auto object = store().objectForKey(key);
    if (!object)
        return std::nullopt;
    if (const auto* seconds = std::get_if<double>(&object->value))
        return *seconds;
    // A date may also be held as an integer, so both number types are accepted; a value of another
    // type counts as no date.
    if (const auto* seconds = std::get_if<std::int64_t>(&object->value))
        return static_cast<double>(*seconds);
    return std::nullopt;
}

} // namespace

std::optional<std::int64_t> AppUsageHelper::currentBuildVersion() {
    const AppBuildInfo& info = buildInfo();
    foundation::logLine("AppUsageHelper:: version=" + info.shortVersion + " build=" + info.buildVersion);
    return parseWholeNumber(info.buildVersion);
}

std::optional<std::int64_t> AppUsageHelper::savedCurrentAppBuildVersion() {
    return storedInteger(store(), currentBuildVersionKey);
}

std::optional<std::int64_t> AppUsageHelper::initialAppBuildVersion() {
    return storedInteger(store(), initialBuildVersionKey);
}

bool AppUsageHelper::saveCurrentAppBuildVersion() {
    const auto build = currentBuildVersion();
    if (!build)
        return false;
    store().setInteger(currentBuildVersionKey, *build);
    return true;
}

bool AppUsageHelper::saveInitialAppBuildVersion() {
    // The test is whether a value is present, not whether it reads as a number, so this method
    // does not overwrite a first record.
    if (store().objectForKey(initialBuildVersionKey))
        return false;
    const auto build = currentBuildVersion();
    if (!build)
        return false;
    store().setInteger(initialBuildVersionKey, *build);
    return true;
}

bool AppUsageHelper::isAppUpdatedFromPreviousVersion() {
    const auto saved = savedCurrentAppBuildVersion();
    if (!saved)
        return true;
    // Saved 41 and current 42 give true; once this launch has saved, both are 42 and the answer is
    // false. A downgrade is false as well.
    const auto current = currentBuildVersion();
    return current && *saved < *current;
}

std::optional<double> AppUsageHelper::dateAppLastUsed() {
    return storedDate(dateLastUsedKey);
}
std::optional<double> AppUsageHelper::dateAppLastInstalled() {
    return storedDate(dateLastInstalledKey);
}

void AppUsageHelper::saveDateAppLastUsed() {
    store().setDouble(dateLastUsedKey, now());
}

void AppUsageHelper::saveDateAppLastInstalled() {
    if (!store().objectForKey(dateLastInstalledKey))
        store().setDouble(dateLastInstalledKey, now());
}

void AppUsageHelper::saveAppBuildVersionUsage() {
    saveCurrentAppBuildVersion();
    saveInitialAppBuildVersion();
    saveDateAppLastUsed();
    saveDateAppLastInstalled();
}

const AppBuildInfo& AppUsageHelper::buildInfo() {
    return currentBuildInfo();
}
void AppUsageHelper::setBuildInfo(AppBuildInfo info) {
    currentBuildInfo() = std::move(info);
}
void AppUsageHelper::setWallClock(std::function<double()> clock) {
    wallClock() = std::move(clock);
}
