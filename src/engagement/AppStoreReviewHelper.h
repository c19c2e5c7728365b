#pragma once

#include <string>

// Counts three kinds of success (activations, cubes solved by hand, cubes solved from a camera scan) in the
// standard defaults store and asks for a store review when one count reaches a multiple of its step
// (13, 7 and 3) and has not been rewarded since its last increase. Every count and trigger is read fresh
// from the store. Main thread only.
class AppStoreReviewHelper {
public:
    static void increaseAppUsageCounter();
    static void increasePlayerSolveCubeCounter();
    static void increaseCubeSolvedWithCameraCounter();

    // Asks the store review prompt when the rule allows it; returns whether it asked. No prompt before one
    // activation, one solve by hand and one camera solve. The first rule whose count is a multiple decides,
    // in the order launches, camera solves, solves by hand; a cleared trigger there means no prompt.
    static bool checkAndRequestReview();

    // Opens the store's write-a-review page of the store page address. An address that is no https address
    // is refused with a log line.
    static void requestUerReviewManually();

    static const std::string& storePageAddress();
    static void setStorePageAddress(std::string address);

    static constexpr const char* launchCountKey{"App.LaunchCount"};
    static constexpr const char* launchTriggerKey{"App.LaunchTrigger"};
    static constexpr const char* cameraSolvedCountKey{"App.CubeSolvedCount"};
    static constexpr const char* cameraSolvedTriggerKey{"App.CubeSolvedTrigger"};
    static constexpr const char* playerSolvedCountKey{"App.PlayerSolvedCubeCount"};
    static constexpr const char* playerSolvedTriggerKey{"App.PlayerSolvedCubeTrigger"};
};
