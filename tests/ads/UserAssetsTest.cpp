/*
 * Runs the credit counters of UserAssets against a temporary defaults store, both reading and
 * writing. A getter gives the stored integer, or that feature's start amount when the key is
 * absent or holds another type. The tests reach into the store by its raw key names, so renaming a
 * key breaks them just as it would lose a user's saved credits.
 */
#include "ads/UserAssets.h"

#include "TemporaryDefaults.h"

#include <gtest/gtest.h>

namespace {

TEST(UserAssets, AbsentOrNonIntegerCreditsReadAsTheStartAmounts) {
    // Declared first so that the standard store already points at a fresh, empty file when the
    // assets are used.
    TemporaryDefaults defaults;
    const auto assets = UserAssets::shared();
    EXPECT_EQ(assets->userAsset_UNDO(), 3);
    EXPECT_EQ(assets->userAsset_AI_Solve(), 1);
    EXPECT_EQ(assets->userAsset_AI_Hinting(), 1);
    EXPECT_EQ(assets->userAsset_Show_CubeIn2D(), 1);
    EXPECT_EQ(assets->userAsset_Show_CameraCubeSolution(), 1);
    EXPECT_FALSE(defaults.store().objectForKey("KEY_USER_ASSETS_UNDO")) << "start amounts are never written";

    // Each key now exists but with the wrong type. Even 4.0, a whole number stored as a double,
    // isn't taken as 4: the getter answers the start amount 1.
    defaults.store().setString("KEY_USER_ASSETS_UNDO", "abc");
    defaults.store().setString("KEY_USER_ASSETS_AI_SOLVE", " 42");
    defaults.store().setBool("KEY_USER_ASSETS_AI_HINTING", true);
    defaults.store().setDouble("KEY_USER_ASSETS_SHOW_CUBEIN2D", 4.0);
    EXPECT_EQ(assets->userAsset_UNDO(), 3);
    EXPECT_EQ(assets->userAsset_AI_Solve(), 1);
    EXPECT_EQ(assets->userAsset_AI_Hinting(), 1);
    EXPECT_EQ(assets->userAsset_Show_CubeIn2D(), 1);
}

TEST(UserAssets, SettersStoreTheValueUnchangedUnderTheFeaturesKey) {
    TemporaryDefaults defaults;
    const auto assets = UserAssets::shared();
    // Negative and zero credits are stored as given, with no clamping, and -2 reads back as -2
    // rather than as the start amount 3.
    assets->setUserAsset_UNDO(-2);
    assets->setUserAsset_AI_Solve(0);
    assets->setUserAsset_AI_Hinting(5);
    assets->setUserAsset_Show_CubeIn2D(6);
    assets->setUserAsset_Show_CameraCubeSolution(7);
    EXPECT_EQ(defaults.store().integerForKey("KEY_USER_ASSETS_UNDO"), -2);
    EXPECT_EQ(defaults.store().integerForKey("KEY_USER_ASSETS_AI_SOLVE"), 0);
    EXPECT_EQ(defaults.store().integerForKey("KEY_USER_ASSETS_AI_HINTING"), 5);
    EXPECT_EQ(defaults.store().integerForKey("KEY_USER_ASSETS_SHOW_CUBEIN2D"), 6);
    EXPECT_EQ(defaults.store().integerForKey("KEY_USER_ASSETS_SHOW_CAMERA_CUBE_SOLUTION"), 7);
    EXPECT_EQ(assets->userAsset_UNDO(), -2);
}

TEST(UserAssets, AHandEditedFileIsReadStrictly) {
    TemporaryDefaults defaults;
    defaults.restartWith(R"({
        "KEY_USER_ASSETS_UNDO": {"string": "abc"},
        "KEY_USER_ASSETS_AI_SOLVE": {"string": " 42"},
        "KEY_USER_ASSETS_AI_HINTING": {"double": 2.0},
        "KEY_USER_ASSETS_SHOW_CUBEIN2D": {"integer": -2},
        "KEY_USER_ASSETS_SHOW_CAMERA_CUBE_SOLUTION": {"integer": 9}
    })");
    const auto assets = UserAssets::shared();
    // The first three entries have a type other than integer and fall back to 3, 1 and 1; the two
    // integers, -2 and 9, are taken as they are.
    EXPECT_EQ(assets->userAsset_UNDO(), 3);
    EXPECT_EQ(assets->userAsset_AI_Solve(), 1);
    EXPECT_EQ(assets->userAsset_AI_Hinting(), 1);
    EXPECT_EQ(assets->userAsset_Show_CubeIn2D(), -2);
    EXPECT_EQ(assets->userAsset_Show_CameraCubeSolution(), 9);
}

} // namespace
