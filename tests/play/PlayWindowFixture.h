#pragma once

#include "ads/AdSettings.h"
#include "ads/GAD_Network_Ads.h"
#include "platform/foundation/DefaultsStore.h"
#include "platform/foundation/GlobalQueue.h"
#include "platform/ui/UiHarness.h"
#include "play/PlayCubeScreen.h"

#include <QApplication>
#include <QTemporaryDir>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <string>

// The widget application the host widget needs, made on first use and gone before static objects are.
class WidgetApplication : public ::testing::Environment {
public:
    static void ensure() {
        if (!QApplication::instance()) {
            app() = std::make_unique<QApplication>(s_argc, s_argv);
        }
    }
    void TearDown() override { app().reset(); }

private:
    static std::unique_ptr<QApplication>& app() {
        static std::unique_ptr<QApplication> instance;
        return instance;
    }
    static inline int s_argc = 1;
    static inline char s_name[] = "play_window_tests";
    static inline char* s_argv[] = {s_name, nullptr};
};

inline ::testing::Environment* const kWidgetApplication =
    ::testing::AddGlobalTestEnvironment(new WidgetApplication);

// A window on the manual clock, with ads off and settings in a file of the test's own.
class PlayCubeWindowTest : public ::testing::Test {
protected:
    void SetUp() override { useAds(false); }
    void TearDown() override { foundation::setGlobalQueue(nullptr); }

    void useAds(bool enabled) {
        const auto file = std::filesystem::path(m_settings.path().toStdString()) / "defaults.json";
        std::filesystem::remove(file);
        foundation::DefaultsStore::useStandardFile(file);
        AdSettings ads;
        ads.adsEnabled = enabled;
        GAD_Network_Ads::setSettings(ads);
        foundation::setGlobalQueue(&background);
    }

    std::shared_ptr<PlayCubeScreen> openScreen(int numLayers) {
        auto screen = std::make_shared<PlayCubeScreen>();
        screen->setNumLayers(numLayers);
        auto engine = std::make_shared<std::mt19937>(5);
        screen->setRandomSource([engine](uint32_t bound) {
            return std::uniform_int_distribution<uint32_t>(0, bound - 1)(*engine);
        });
        harness.window().setRootScreen(screen);
        harness.runPending();
        return screen;
    }

    // The settings file's folder, of this test alone: other test programs may run this test meanwhile.
    QTemporaryDir m_settings;
    // The application comes first: the harness's window needs it.
    bool m_hasApplication = (WidgetApplication::ensure(), true);
    ui::UiHarness harness;
    foundation::ManualExecutor background;
};
