/*
 * Keeps each feature's credit under its own defaults key, reached through one shared instance that
 * can be replaced.
 */
#include "ads/UserAssets.h"

#include "ads/StrictNumbers.h"
#include "platform/foundation/DefaultsStore.h"

namespace {

// A function-local static is built on first use, so it does not depend on the initialisation order
// of other globals.
std::shared_ptr<UserAssets>& sharedAssets() {
    static std::shared_ptr<UserAssets> assets;
    return assets;
}

} // namespace

std::shared_ptr<UserAssets> UserAssets::shared() {
    // After setShared(nullptr) the next call makes a fresh instance.
    if (!sharedAssets())
        sharedAssets() = std::make_shared<UserAssets>();
    return sharedAssets();
}

void UserAssets::setShared(std::shared_ptr<UserAssets> assets) {
    sharedAssets() = std::move(assets);
}

std::int64_t UserAssets::credit(MeteredFeature feature) const {
    const MeteredFeatureInfo& info = meteredFeatureInfo(feature);
    return storedInteger(foundation::DefaultsStore::standard(), info.defaultsKey).value_or(info.startAmount);
}

void UserAssets::setCredit(MeteredFeature feature, std::int64_t value) {
    foundation::DefaultsStore::standard().setInteger(meteredFeatureInfo(feature).defaultsKey, value);
}
