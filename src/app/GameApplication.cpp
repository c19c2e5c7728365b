/*
 * Starts the game on a window and passes the desktop's life cycle on to it. The constructor fills
 * the shared services first (screen factory, scan log, settings, ad client) and then makes the
 * delegate. launch() builds on that: it sets the first screen and runs the delegate's launch step.
 * Much of what is set here is process-wide and not owned by the object, and the destructor clears
 * two pieces of it.
 */
#include "app/GameApplication.h"

#include "ads/GADFullScreenAdLoaders.h"
#include "engagement/AppStoreReviewHelper.h"
#include "engagement/MoreAppListManager.h"
#include "engagement/MoreAppsListVC.h"
#include "platform/foundation/DefaultsStore.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/services/AdClient.h"
#include "platform/services/AnalyticsSink.h"
#include "platform/services/HouseAdClient.h"
#include "platform/services/JsonLinesAnalytics.h"
#include "platform/ui/ApplicationLifeCycle.h"
#include "platform/ui/ScreenFactory.h"
#include "platform/ui/Window.h"
#include "play/PlayCubeScreen.h"
#include "play/ShowCubeSolutionViewController.h"
#include "recognition/CubeRecognizerViewController.h"
#include "recognition/ScanLog.h"
#include "shell/AppDelegate.h"
#include "shell/MainMenuViewController.h"
#include "shell/ShellScreens.h"

namespace {

// The desktop has no ad network: the game serves its own house ads, answering as the environment says.
std::shared_ptr<services::AdClient> houseAdNetwork() {
    // A problem with the environment is only logged; the settings returned alongside it are used
    // all the same.
    std::string problem;
    const services::HouseAdSettings settings = services::HouseAdSettings::fromEnvironment(&problem);
    if (!problem.empty()) {
        foundation::logLine("GameApplication:: " + problem);
    }
    return std::make_shared<services::HouseAdClient>(settings);
}

// Copies the start-up settings from the defaults store into the classes that use them. It runs
// once, from the constructor, so a value changed in the store later is not picked up by this
// object. Absent addresses become empty text, and an absent bundle identifier becomes the default
// one.
void applySettings() {
    const foundation::DefaultsStore& store = foundation::DefaultsStore::standard();
    AppStoreReviewHelper::setStorePageAddress(
        store.stringForKey(GameApplication::storePageAddressKey).value_or(""));
    MainMenuViewController::setBundleIdentifier(store.stringForKey(GameApplication::bundleIdentifierKey)
                                                    .value_or(GameApplication::defaultBundleIdentifier));
    MoreAppListManager::Settings moreApps;
    moreApps.baseAddress = QUrl(
        QString::fromStdString(store.stringForKey(GameApplication::moreAppsBaseAddressKey).value_or("")));
    // Read back from the main menu, so the identifier has to be set above before this line; both
    // then use the same value, including the default.
    moreApps.runningBundleID = MainMenuViewController::bundleIdentifier();
    MoreAppListManager::setSharedSettings(moreApps);
}

} // namespace

GameApplication::GameApplication(std::shared_ptr<ui::Window> window) : m_window(std::move(window)) {
    registerShellScreens();
    // The scan's diagnostic lines join the program's log rather than its standard output.
    recognition::setScanLogSink([](std::string_view line) { foundation::logLine(line); });
    ui::ScreenFactory& factory = ui::ScreenFactory::shared();
    factory.registerScreen("CubeRecognizer",
                           [] { return std::make_shared<recognition::CubeRecognizerViewController>(); });
    factory.registerScreen("ShowCubeSolution",
                           [] { return std::make_shared<ShowCubeSolutionViewController>(); });
    ui::ScreenFactory::shared().registerScreen("MoreAppsListVC",
                                               [] { return std::make_shared<MoreAppsListVC>(); });
    applySettings();
    // In place before launch() makes the first screen, so code that runs from then on finds the
    // house-ad client as the shared one.
    services::AdClient::setShared(houseAdNetwork());
    // The first client is a callback: the analytics sink is installed when the delegate calls it,
    // not while this constructor runs. The logger level it is given is only written to the log.
    // The second client is left empty.
    m_delegate = std::make_shared<AppDelegate>(AppDelegate::Clients{
        [](int loggerLevel) {
            services::AnalyticsSink::setShared(std::make_shared<services::JsonLinesAnalytics>(
                services::JsonLinesAnalytics::defaultFilePath()));
            foundation::logLine("GameApplication:: analytics in " +
                                services::JsonLinesAnalytics::defaultFilePath().toStdString() +
                                ", loggerLevel=" + std::to_string(loggerLevel));
        },
        {}});
    m_delegate->setWindow(m_window);
}

void GameApplication::installFullScreenAdLoaders() {
    FullScreenAdLoaders::setShared(std::make_shared<GADFullScreenAdLoaders>());
}

void GameApplication::launch(int numLayers) {
    // The group's initial screen has to be a PlayCubeScreen, because the cube's order is set
    // through that type.
    auto first =
        std::dynamic_pointer_cast<PlayCubeScreen>(ui::ScreenFactory::shared().makeInitial("GamePlay"));
    // The order is set before the screen becomes the root, so the screen already knows it when the
    // window takes it over.
    first->setNumLayers(numLayers);
    m_window->setRootScreen(first);
    // Runs last, so the delegate finds the root screen in place.
    m_delegate->applicationDidFinishLaunchingWithOptions();
}

// The shared main menu and the scan log sink are process-wide and would outlast this object.
// Clearing them lets another game in the same process, such as a tool's next run, start without
// the old menu or sink.
GameApplication::~GameApplication() {
    MainMenuViewController::setSharedInstance(nullptr);
    recognition::resetScanLogSink();
}

// The callbacks hold a plain `this`, which is why the window must be destroyed before the game.
void GameApplication::followLifeCycleOf(QWidget& window) {
    // The life cycle belongs to the window (its Qt parent), so it goes with it.
    new ui::ApplicationLifeCycle(window, {[this] { didBecomeActive(); }, [this] { willEnterForeground(); },
                                          [this] { didEnterBackground(); }});
}

// Only the delegate hears of this step; no notification is posted.
void GameApplication::didBecomeActive() {
    m_delegate->applicationDidBecomeActive();
}

void GameApplication::willEnterForeground() {
    // The delegate goes first, so observers of the notification run after it has done its part.
    m_delegate->applicationWillEnterForeground();
    foundation::NotificationCenter::defaultCenter().post(
        foundation::applicationWillEnterForegroundNotification);
}

// Here it is the other way round from becoming active: observers are notified and the delegate is
// not called.
void GameApplication::didEnterBackground() {
    foundation::NotificationCenter::defaultCenter().post(
        foundation::applicationDidEnterBackgroundNotification);
}
