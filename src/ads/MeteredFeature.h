#pragma once

#include <cstdint>
#include <string>

// The five features that spend reward credits while ads are on.
enum class MeteredFeature { Undo, AISolve, AIHinting, ShowCubeIn2D, ShowCameraCubeSolution };

// Everything the credit rule needs to know about one metered feature.
struct MeteredFeatureInfo {
    const char* defaultsKey;
    std::int64_t startAmount; // read when the key is absent or holds no integer
    std::int64_t rewardPerAd;
    const char* promptIconImage;
    std::string (*rewardedAdUnit)();
    // The camera solution goes on to its screen once the ad has paid; the play screen's features wait for the
    // next press instead.
    bool performsAfterReward;
};

const MeteredFeatureInfo& meteredFeatureInfo(MeteredFeature feature);
