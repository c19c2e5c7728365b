/*
 * Counts launches and solved cubes in the defaults store and decides from those counts when to ask
 * for a review. Every increase also sets that counter's trigger flag, and checkAndRequestReview
 * uses the flag up, so one count leads to one request at most. The manual route is separate: it
 * ignores the counters and opens the store page address kept in memory, which has to be set
 * beforehand.
 */
#include "engagement/AppStoreReviewHelper.h"

#include "ads/StrictNumbers.h"
#include "platform/foundation/DefaultsStore.h"
#include "platform/foundation/Log.h"
#include "platform/services/StoreReviewController.h"
#include "platform/services/UrlOpener.h"

#include <QUrl>
#include <QUrlQuery>
#include <algorithm>
#include <array>
#include <cstdint>

namespace {

// One rule: where its count and its trigger flag are stored, and the step whose multiples call for
// a request.
struct ReviewCounter {
    const char* countKey;
    const char* triggerKey;
    std::int64_t step;
    const char* increaseLog;
};

const ReviewCounter launches{AppStoreReviewHelper::launchCountKey, AppStoreReviewHelper::launchTriggerKey, 13,
                             "AppStoreReviewHelper:: -increaseAppUsageCounter! \n\tlaunchCount="};
const ReviewCounter cameraSolves{AppStoreReviewHelper::cameraSolvedCountKey,
                                 AppStoreReviewHelper::cameraSolvedTriggerKey, 3,
                                 "AppStoreReviewHelper:: increaseCubeSolvedCounter! \n\tcubeSolvedCount="};
const ReviewCounter playerSolves{
    AppStoreReviewHelper::playerSolvedCountKey, AppStoreReviewHelper::playerSolvedTriggerKey, 7,
    "AppStoreReviewHelper:: increasePlayerSolveCubeCounter! \n\tplayerSolvedCubeCount="};

// The order in which the rules are tried.
const std::array<const ReviewCounter*, 3> ruleOrder{&launches, &cameraSolves, &playerSolves};

foundation::DefaultsStore& store() {
    return foundation::DefaultsStore::standard();
}

std::int64_t count(const ReviewCounter& counter) {
    return storedInteger(store(), counter.countKey).value_or(0);
}

void increase(const ReviewCounter& counter) {
    const std::int64_t stored = count(counter);
    // A missing, zero or negative stored count restarts at 1.
    const std::int64_t next = stored < 1 ? 1 : saturatingAdd(stored, 1);
    store().setInteger(counter.countKey, next);
    store().setBool(counter.triggerKey, true);
    foundation::logLine(counter.increaseLog + std::to_string(next));
}

// Held for the life of the process and not written to the store, so each run must set it again.
std::string& storePage() {
    static std::string address;
    return address;
}

} // namespace

void AppStoreReviewHelper::increaseAppUsageCounter() {
    increase(launches);
}
void AppStoreReviewHelper::increasePlayerSolveCubeCounter() {
    increase(playerSolves);
}
void AppStoreReviewHelper::increaseCubeSolvedWithCameraCounter() {
    increase(cameraSolves);
}

bool AppStoreReviewHelper::checkAndRequestReview() {
    // Negative counts are shown as 0 in the log; the rules below work on the stored values.
    const auto shown = [](std::int64_t value) { return std::to_string(std::max<std::int64_t>(value, 0)); };
    foundation::logLine("AppStoreReviewHelper:: -checkAndRequestReview! \n\tlaunchCount=" +
                        shown(count(launches)) + " \n\tplayerSolvedCubeCount=" + shown(count(playerSolves)) +
                        "  \n\tcubeSolvedWithCameraCount=" + shown(count(cameraSolves)));
    // Nothing is asked until all three counters have reached 1. This also keeps a count of 0,
    // which divides by every step, from matching a rule.
    if (std::ranges::any_of(ruleOrder, [](const ReviewCounter* counter) { return count(*counter) < 1; }))
        return false;
    // Only the first matching rule is considered. With 13 launches, 2 camera solves and 7 player
    // solves the launches rule is chosen; if its flag is already used up, the result is false
    // although the player rule matches too. At 14 launches the player rule gets its turn.
    const auto chosen = std::ranges::find_if(
        ruleOrder, [](const ReviewCounter* counter) { return count(*counter) % counter->step == 0; });
    if (chosen == ruleOrder.end() || !storedBool(store(), (*chosen)->triggerKey).value_or(false))
        return false;
    // Cleared so that a repeated check at the same count does not ask again; the next increase
    // sets it anew.
    store().setBool((*chosen)->triggerKey, false);
    services::StoreReviewController::shared().requestReview();
    foundation::logLine("AppStoreReviewHelper:: [SKStoreReviewController requestReview]!");
    return true;
}

void AppStoreReviewHelper::requestUerReviewManually() {
    QUrl url(QString::fromStdString(storePage()), QUrl::StrictMode);
    if (!services::canOpenURL(url)) {
        foundation::logLine("AppStoreReviewHelper:: no valid https store page address: \"" + storePage() +
                            "\"");
        return;
    }
    // Starts from the query the address already has, so its own parameters are kept and the action
    // is added after them.
    QUrlQuery query(url);
    query.addQueryItem(QStringLiteral("action"), QStringLiteral("write-review"));
    url.setQuery(query);
    services::UrlOpener::shared().openURL(url);
}

const std::string& AppStoreReviewHelper::storePageAddress() {
    return storePage();
}
void AppStoreReviewHelper::setStorePageAddress(std::string address) {
    storePage() = std::move(address);
}
