/*
 * Asks the standard defaults store on each call, caches nothing, and fills in a default when a key
 * has no value.
 */
#include "scene/SceneSettings.h"

#include "platform/foundation/DefaultsStore.h"

namespace scene_settings {
namespace {

// Only a missing value becomes true; a stored false stays false.
bool flag(const std::string& key) {
    return foundation::DefaultsStore::standard().boolForKey(key).value_or(true);
}

} // namespace

double cubeZoom() {
    return foundation::DefaultsStore::standard().doubleForKey("settings.cubeZoom").value_or(1.0);
}
bool physicallyBasedLighting() {
    return flag("settings.physicallyBasedLighting");
}
bool sceneFloorBackgroundVisible() {
    return flag("settings.sceneFloorBackgroundVisible");
}
bool cubieStyleOfBlackEdged() {
    return flag("settings.cubieStyleOfBlackEdged");
}
bool automaticallyDeviceOrientsToZeroAngles() {
    return flag("settings.automaticallyDeviceOrientsToZeroAngles");
}

} // namespace scene_settings
