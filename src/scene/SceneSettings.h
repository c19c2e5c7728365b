#pragma once

#include <string>

// The display settings the scene reads when it is built, from the settings store, with the values a fresh
// installation has.
namespace scene_settings {

double cubeZoom();                             // "settings.cubeZoom", 1.0
bool physicallyBasedLighting();                // "settings.physicallyBasedLighting", true
bool sceneFloorBackgroundVisible();            // "settings.sceneFloorBackgroundVisible", true
bool cubieStyleOfBlackEdged();                 // "settings.cubieStyleOfBlackEdged", true
bool automaticallyDeviceOrientsToZeroAngles(); // "settings.automaticallyDeviceOrientsToZeroAngles", true

} // namespace scene_settings
