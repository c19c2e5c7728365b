#pragma once

#include "TemporaryDefaults.h"
#include "ads/GAD_Network_Ads.h"
#include "platform/services/ManualAdClient.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiHarness.h"

#include <memory>
#include <string>
#include <vector>

// A window on the manual clock with a plain screen as its root, the manual ad client installed, ads on
// and a fresh defaults store. Loaders live for the process, so each test asks for units of its own.
class AdFixture {
public:
    AdFixture() {
        services::AdClient::setShared(client);
        harness.window().setRootScreen(screen);
        harness.runPending();
    }
    ~AdFixture() {
        services::AdClient::setShared(nullptr);
        GAD_Network_Ads::setSettings({});
        GAD_Network_Ads::setRegionProvider({});
    }

    static std::string freshUnit() {
        static int count = 0;
        return "test-unit-" + std::to_string(++count);
    }

    static void enableAds(bool enabled) {
        AdSettings settings;
        settings.adsEnabled = enabled;
        GAD_Network_Ads::setSettings(settings);
    }

    TemporaryDefaults defaults;
    ui::UiHarness harness;
    std::shared_ptr<services::ManualAdClient> client = std::make_shared<services::ManualAdClient>();
    std::shared_ptr<ui::Screen> screen = std::make_shared<ui::Screen>();
};

// The answers a completion received, in order.
struct Answers {
    std::vector<bool> received;
    std::function<void(bool)> completion() {
        return [this](bool success) { received.push_back(success); };
    }
};
