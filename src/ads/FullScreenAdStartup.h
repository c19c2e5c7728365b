#pragma once

#include <memory>

namespace ui {
class Screen;
}

// The application's own calls into the full-screen loaders, in the order start-up makes them. Main thread
// only.
namespace FullScreenAdStartup {

// At launch, before the launch is counted: loads the app-open ad when the policy allows one.
void loadAppOpenAdAtLaunch();

// Each time the application becomes active: tries to show the app-open ad over `root` when the policy
// allows one.
void tryToPresentAppOpenAd(const std::shared_ptr<ui::Screen>& root);

// Once the ad client has started: loads the three interstitials, then the five rewarded units. (The
// camera solution's unit is loaded here too: otherwise its first ad of every process would find nothing,
// and the finished scan would be thrown away.)
void preloadAfterAdClientStart();

} // namespace FullScreenAdStartup
