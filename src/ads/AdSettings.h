#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace foundation {
class DefaultsStore;
}

// The ad layer's configuration: the global switch and the ad account's identifiers. The identifiers here are
// test values of the network's form; a release build replaces them with its own account's.
struct AdSettings {
    bool adsEnabled{true};

    std::string appID{"demo-units-0000000000000001~1000000000"};
    std::string bannerGamePlay{"demo-units-0000000000000001/1000000001"};
    std::string appOpen{"demo-units-0000000000000001/1000000002"};
    std::string interstitialWillStartNewGame{"demo-units-0000000000000001/1000000003"};
    std::string interstitialStartNewGame{"demo-units-0000000000000001/1000000004"};
    std::string interstitialGameOver{"demo-units-0000000000000001/1000000005"};
    std::string rewardedUndo{"demo-units-0000000000000001/1000000006"};
    std::string rewardedAIHinting{"demo-units-0000000000000001/1000000007"};
    std::string rewardedAISolve{"demo-units-0000000000000001/1000000008"};
    std::string rewardedShowCubeIn2D{"demo-units-0000000000000001/1000000009"};
    std::string rewardedShowCameraCubeSolution{"demo-units-0000000000000001/1000000010"};

    // The settings for this launch: ads are on unless the command line holds "--no-ads" or the settings file
    // stores the boolean false under adsEnabledKey.
    static AdSettings forLaunch(const std::vector<std::string>& arguments,
                                const foundation::DefaultsStore& store);

    static constexpr std::string_view noAdsArgument{"--no-ads"};
    static constexpr const char* adsEnabledKey{"AdSettings.adsEnabledGlobally"};
};

// An 11-character publisher prefix, 16 figures, `separator` and 10 figures ("/" for units, "~" for the
// application).
bool isAdIdentifier(std::string_view identifier, char separator);
