#include "app/GameApplication.h"

#include "ShellFixture.h"
#include "engagement/AppStoreReviewHelper.h"
#include "platform/foundation/NotificationCenter.h"
#include "play/PlayCubeScreen.h"
#include "shell/AppDelegate.h"
#include "shell/MainMenuViewController.h"

namespace {

class GameApplicationTest : public ShellFixture {
protected:
    ~GameApplicationTest() override { AppStoreReviewHelper::setStorePageAddress({}); }
};

TEST_F(GameApplicationTest, StartsOnThePlayScreenOfTheOrderWithTheStoredSettings) {
    defaults.store().setString("AppSettings.storePageAddress", "https://store.example/app/cube");
    GameApplication game(harness.windowPtr());
    EXPECT_EQ(AppStoreReviewHelper::storePageAddress(), "https://store.example/app/cube");
    EXPECT_EQ(MainMenuViewController::bundleIdentifier(), "cube.desktop");
    game.launch(5);
    auto play = std::dynamic_pointer_cast<PlayCubeScreen>(harness.window().rootScreen());
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->controller()->numLayers(), 5);
    EXPECT_EQ(AppDelegate::appLog_countAppLaunched(), 1);
    EXPECT_EQ(game.delegate().window(), harness.windowPtr());
}

TEST_F(GameApplicationTest, TheDesktopsLifeCycleReachesTheDelegateAndTheObservers) {
    struct Observer {
        Journal& journal;
        void foreground() { journal.push_back("observer foreground"); }
        void background() { journal.push_back("observer background"); }
    };
    auto observer = std::make_shared<Observer>(Observer{journal});
    auto& center = foundation::NotificationCenter::defaultCenter();
    center.addObserver(observer, "applicationWillEnterForeground", &Observer::foreground);
    center.addObserver(observer, "applicationDidEnterBackground", &Observer::background);
    GameApplication game(harness.windowPtr());
    game.launch(3);
    journal.clear();
    game.didBecomeActive();
    game.didEnterBackground();
    game.willEnterForeground();
    game.didBecomeActive();
    EXPECT_EQ(entries("observer"), (Journal{"observer background", "observer foreground"}));
    EXPECT_EQ(entries("log AppDelegate:: applicationDidBecomeActive:!").size(), 2u);
    EXPECT_EQ(entries("log AppDelegate:: applicationWillEnterForeground:!").size(), 1u);
    center.removeObserver(observer.get());
}

} // namespace
