/*
 * Connects the game's shell to test doubles, so that log lines, ad calls and analytics events land
 * as text in one journal in the order they happen. The constructor puts the doubles into slots
 * shared by the whole process, registers the screens and drops the old menu; the destructor
 * empties the window first and then the slots. In between, tests tap views by name and search the
 * journal by prefix or by whole line.
 */
#include "ShellFixture.h"

#include "ads/AdSettings.h"
#include "ads/GAD_Network_Ads.h"
#include "platform/foundation/GlobalQueue.h"
#include "platform/foundation/Log.h"
#include "platform/ui/ApplicationWindow.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScreenFactory.h"
#include "platform/ui/View.h"
#include "play/PlayCubeScreen.h"
#include "shell/MainMenuViewController.h"
#include "shell/ShellScreens.h"

#include <algorithm>
#include <random>

void JournalAdLoaders::answer(const std::string& entry, const Completion& completion, bool result) {
    // The entry is written before the completion runs, so whatever the completion sets off stands
    // after it in the journal. The answer comes within the call itself, and the completion may be
    // empty.
    m_journal.push_back(entry);
    if (completion) {
        completion(result);
    }
}

void JournalAdLoaders::loadGAD_Interstitial_objc(const std::string& adUnit, Completion completion) {
    // Loads answer false, so the shell goes on as it does when no ad could be had.
    answer("load interstitial " + adUnit, completion, false);
}

void JournalAdLoaders::presentGADInterstitial_objcFromVC(const std::string& adUnit, ui::Screen& from,
                                                         Completion completion) {
    // Noted before the answer, which may change screens. Only the address is kept, so it serves
    // for comparing and may outlive the screen.
    presentedFrom.push_back(&from);
    answer("present interstitial " + adUnit, completion, presentationsSucceed);
}

void JournalAdLoaders::loadGAD_RewardedAd_objc(const std::string& adUnit, Completion completion) {
    answer("load rewarded " + adUnit, completion, false);
}

void JournalAdLoaders::loadGad_AppOpenAd_objc(const std::string& adUnit, Completion completion) {
    answer("load app-open " + adUnit, completion, false);
}

void JournalAdLoaders::tryToPresentGAD_AppOpenAd_objcFromVC(const std::string& adUnit, ui::Screen& from,
                                                            Completion completion) {
    presentedFrom.push_back(&from);
    answer("present app-open " + adUnit, completion, presentationsSucceed);
}

void JournalAnalytics::logEvent(const std::string& name, const services::AnalyticsParameters& parameters) {
    // Gives one line such as "event AppUsage_CubeSolutionShown numLayers=3".
    std::string entry = "event " + name;
    for (const auto& [key, value] : parameters) {
        entry += " " + key + "=" +
                 std::visit(
                     [](const auto& v) {
                         // std::to_string takes no string, so text is passed through; both
                         // branches return std::string, as std::visit needs one result type.
                         if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>) {
                             return v;
                         } else {
                             return std::to_string(v);
                         }
                     },
                     value);
    }
    m_journal.push_back(entry);
}

ShellFixture::ShellFixture() {
    // The sink holds `this`, so the destructor must remove it before the journal is gone.
    foundation::setLogSink([this](const std::string& line) { journal.push_back("log " + line); });
    foundation::setGlobalQueue(&background);
    FullScreenAdLoaders::setShared(loaders);
    services::AnalyticsSink::setShared(std::make_shared<JournalAnalytics>(journal));
    ui::setApplicationWindow(harness.windowPtr());
    registerShellScreens();
    MainMenuViewController::setSharedInstance(nullptr);
    useAds(false);
}

ShellFixture::~ShellFixture() {
    // The root screen goes first, while the loaders, the queue and the log sink it may still use
    // are in place.
    harness.window().setRootScreen(nullptr);
    MainMenuViewController::setSharedInstance(nullptr);
    FullScreenAdLoaders::setShared(nullptr);
    services::AnalyticsSink::setShared(nullptr);
    foundation::setGlobalQueue(nullptr);
    foundation::setLogSink({});
}

void ShellFixture::useAds(bool enabled) {
    // Starts from default settings, so ad units set earlier are replaced as well.
    AdSettings ads;
    ads.adsEnabled = enabled;
    GAD_Network_Ads::setSettings(ads);
}

std::shared_ptr<MainMenuViewController> ShellFixture::menu() {
    return MainMenuViewController::sharedInstance();
}

Journal ShellFixture::entries(const std::string& prefix) const {
    Journal found;
    std::copy_if(journal.begin(), journal.end(), std::back_inserter(found),
                 [&](const std::string& entry) { return entry.starts_with(prefix); });
    return found;
}

bool ShellFixture::logged(const std::string& line) const {
    // The whole line must match; for part of a line use entries() with the "log " prefix.
    return std::ranges::find(journal, "log " + line) != journal.end();
}

void ShellFixture::tap(const std::string& name) {
    ui::View* view = harness.find(name);
    // A failed assertion returns from tap() only, and the calling test carries on.
    ASSERT_NE(view, nullptr) << "no view named " << name;
    harness.tap(*view);
}

void ShellFixture::seedPlayScreens(unsigned seed) {
    ui::ScreenFactory::shared().registerScreen("GamePlay", [seed] {
        auto play = std::make_shared<PlayCubeScreen>();
        // Every play screen gets an engine of its own, so each new game starts the same sequence
        // again. It is shared so that copies of the source draw from one state.
        auto engine = std::make_shared<std::mt19937>(seed);
        play->setRandomSource([engine](uint32_t bound) {
            // The distribution includes its upper end, hence bound - 1: a bound of 6 gives 0 to 5.
            // The bound must be at least 1.
            return std::uniform_int_distribution<uint32_t>(0, bound - 1)(*engine);
        });
        return play;
    });
}
