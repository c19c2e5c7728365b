/*
 * Maps each metered feature to one row of constants: its storage key, amounts, icon and rewarded
 * unit. The unit is held as a pointer to the policy's getter, not as a string, so the table can be
 * built before the launch settings are stored and still give the current unit when called.
 */
#include "ads/MeteredFeature.h"

#include "ads/GAD_Network_Ads.h"
#include "ads/UserAssetsManager.h"

#include <array>

namespace {

using M = UserAssetsManager;

// In the order of the MeteredFeature cases.
const std::array<MeteredFeatureInfo, 5> featureTable{{
    {"KEY_USER_ASSETS_UNDO", M::USER_ASSET_UNDO, M::USER_UNDOS_REWARD_WATCHING_AD, "icon_undo_colored.png",
     &GAD_Network_Ads::AD_REWARDED_UNDO, false},
    {"KEY_USER_ASSETS_AI_SOLVE", M::USER_ASSET_AI_SOLVE, M::USER_AI_SOLVES_REWARD_WATCHING_AD,
     "icon_ai_solve_colored.png", &GAD_Network_Ads::AD_REWARDED_AI_SOLVE, false},
    {"KEY_USER_ASSETS_AI_HINTING", M::USER_ASSEET_AI_HINTING, M::USER_AI_HINTING_REWARDED_WARTCHING_AD,
     "icon_ai_hinting.png", &GAD_Network_Ads::AD_REWARDED_AI_HINTING, false},
    {"KEY_USER_ASSETS_SHOW_CUBEIN2D", M::USER_ASSET_SHOW_CUBEIN2D, M::USER_SHOW_CUBEIN2D_REWARD_WATCHING_AD,
     "icon_cubein2d", &GAD_Network_Ads::AD_REWARDED_SHOW_CUBEIN2D, false},
    {"KEY_USER_ASSETS_SHOW_CAMERA_CUBE_SOLUTION", M::USER_ASSET_SHOW_CAMERA_CUBE_SOLUTION,
     M::USER_SHOW_CAMERA_CUBE_SOLUTION_REWARD_WATCHING_AD, "icon_solve_cube_colored.PNG",
     &GAD_Network_Ads::AD_REWARDED_SHOW_CAMERA_CUBE_SOLUTION, true},
}};

} // namespace

// The enum value is the row index, so a new feature needs its row at the same position. A value
// beyond the five rows makes at() throw std::out_of_range. The returned reference points into the
// static table and stays valid while the program runs.
const MeteredFeatureInfo& meteredFeatureInfo(MeteredFeature feature) {
    return featureTable.at(static_cast<std::size_t>(feature));
}
