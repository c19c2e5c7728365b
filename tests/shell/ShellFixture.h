#pragma once

#include "TemporaryDefaults.h"
#include "ads/FullScreenAdLoaders.h"
#include "platform/foundation/GlobalQueue.h"
#include "platform/foundation/ManualRunLoop.h"
#include "platform/services/AnalyticsSink.h"
#include "platform/ui/UiHarness.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

class MainMenuViewController;
namespace ui {
class Screen;
}

// One ordered record of what the shell asked of the outside world: log lines, ad loads and presentations,
// analytics events, ad client calls.
using Journal = std::vector<std::string>;

// Ad loaders that write every call into the journal and answer as told.
class JournalAdLoaders final : public FullScreenAdLoaders {
public:
    explicit JournalAdLoaders(Journal& journal) : m_journal(journal) {}

    void loadGAD_Interstitial_objc(const std::string& adUnit, Completion completion) override;
    void presentGADInterstitial_objcFromVC(const std::string& adUnit, ui::Screen& from,
                                           Completion completion) override;
    void loadGAD_RewardedAd_objc(const std::string& adUnit, Completion completion) override;
    void loadGad_AppOpenAd_objc(const std::string& adUnit, Completion completion) override;
    void tryToPresentGAD_AppOpenAd_objcFromVC(const std::string& adUnit, ui::Screen& from,
                                              Completion completion) override;

    // What presentations answer.
    bool presentationsSucceed{false};
    // The screens presentations were asked from, in order.
    std::vector<const ui::Screen*> presentedFrom;

private:
    void answer(const std::string& entry, const Completion& completion, bool result);
    Journal& m_journal;
};

class JournalAnalytics final : public services::AnalyticsSink {
public:
    explicit JournalAnalytics(Journal& journal) : m_journal(journal) {}
    void logEvent(const std::string& name, const services::AnalyticsParameters& parameters) override;

private:
    Journal& m_journal;
};

// A window on the manual clock with the game's screens registered, the menu made afresh, a fresh settings
// store, ads on or off, and every outside client journalled. The window is the application window.
class ShellFixture : public ::testing::Test {
protected:
    ShellFixture();
    ~ShellFixture() override;

    void useAds(bool enabled);
    std::shared_ptr<MainMenuViewController> menu();
    // The journal's entries that start with `prefix`, in order.
    Journal entries(const std::string& prefix) const;
    bool logged(const std::string& line) const;
    // Taps the view with this name; fails the test when there is none.
    void tap(const std::string& name);
    // Play screens made from now on scramble with random draws of this seed. Call it after the game's
    // application is made: that registers the screens anew.
    static void seedPlayScreens(unsigned seed);

    TemporaryDefaults defaults;
    ui::UiHarness harness;
    foundation::ManualExecutor background;
    Journal journal;
    std::shared_ptr<JournalAdLoaders> loaders = std::make_shared<JournalAdLoaders>(journal);
};
