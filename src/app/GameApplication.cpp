#include "app/GameApplication.h"

#include "engagement/AppStoreReviewHelper.h"
#include "platform/foundation/DefaultsStore.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/services/AdClient.h"
#include "platform/services/AnalyticsSink.h"
#include "platform/services/JsonLinesAnalytics.h"
#include "platform/ui/ScreenFactory.h"
#include "platform/ui/Window.h"
#include "play/PlayCubeScreen.h"
#include "shell/AppDelegate.h"
#include "shell/MainMenuViewController.h"
#include "shell/ShellScreens.h"

namespace {

// Until an ad network is built in, the ad client starts at once and no ad ever loads.
class NoAdNetworkClient final : public services::AdClient {
public:
    void setTestDeviceIdentifiers(std::vector<std::string>) override {}
    void start(std::function<void()> completion) override {
        foundation::RunLoop::main().post(std::move(completion));
    }
    void loadAd(services::FullScreenAdKind, const std::string&,
                std::function<void(services::AdLoadAnswer)> answer) override {
        foundation::RunLoop::main().post([answer = std::move(answer)] {
            answer({nullptr, "no ad network"});
        });
    }
};

void applySettings() {
    const foundation::DefaultsStore& store = foundation::DefaultsStore::standard();
    AppStoreReviewHelper::setStorePageAddress(
        store.stringForKey(GameApplication::storePageAddressKey).value_or(""));
    MainMenuViewController::setBundleIdentifier(store.stringForKey(GameApplication::bundleIdentifierKey)
                                                    .value_or(GameApplication::defaultBundleIdentifier));
}

} // namespace

GameApplication::GameApplication(std::shared_ptr<ui::Window> window) : m_window(std::move(window)) {
    registerShellScreens();
    applySettings();
    services::AdClient::setShared(std::make_shared<NoAdNetworkClient>());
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

void GameApplication::launch(int numLayers) {
    auto first =
        std::dynamic_pointer_cast<PlayCubeScreen>(ui::ScreenFactory::shared().makeInitial("GamePlay"));
    first->setNumLayers(numLayers);
    m_window->setRootScreen(first);
    m_delegate->applicationDidFinishLaunchingWithOptions();
}

GameApplication::~GameApplication() {
    MainMenuViewController::setSharedInstance(nullptr);
}

void GameApplication::didBecomeActive() {
    m_delegate->applicationDidBecomeActive();
}

void GameApplication::willEnterForeground() {
    m_delegate->applicationWillEnterForeground();
    foundation::NotificationCenter::defaultCenter().post(
        foundation::applicationWillEnterForegroundNotification);
}

void GameApplication::didEnterBackground() {
    foundation::NotificationCenter::defaultCenter().post(
        foundation::applicationDidEnterBackgroundNotification);
}
