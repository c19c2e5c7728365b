/*
 * Checks where each menu operation leads: which screen becomes the root, with which transition,
 * and what happens when no such screen is registered. Fake screens and a recording URL opener
 * stand in for the scanner, the solution and the browser, all installed in process-wide registries
 * that the fixture clears at the end. A table drives the root changes with one shared test body,
 * and separate tests cover what does not fit it, such as notes, presented screens and the rating
 * page. A running transition is read right after the action, before the clock moves, because it is
 * gone once it ends.
 */
#include "FakeScreens.h"
#include "ShellFixture.h"
#include "engagement/AppStoreReviewHelper.h"
#include "platform/services/UrlOpener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Overlay.h"
#include "platform/ui/ScreenFactory.h"
#include "platform/ui/TransitionView.h"
#include "play/GameWinViewController.h"
#include "play/PlayCubeScreen.h"
#include "shell/GameHelpViewController.h"
#include "shell/MainMenuViewController.h"

#include <functional>
#include <optional>
#include <typeinfo>

namespace {

class RecordingUrlOpener final : public services::UrlOpener {
public:
    // Reports success without opening anything, so the caller goes on as if a browser had taken
    // the address.
    bool openURL(const QUrl& url) override {
        opened.push_back(url.toString().toStdString());
        return true;
    }
    std::vector<std::string> opened;
};

class NavigationTest : public ShellFixture {
protected:
    NavigationTest() {
        ui::ScreenFactory::shared().registerScreen("CubeRecognizer",
                                                   [] { return std::make_shared<FakeRecognizer>(); });
        ui::ScreenFactory::shared().registerScreen("ShowCubeSolution",
                                                   [] { return std::make_shared<FakeSolution>(); });
        harness.window().setRootScreen(menu());
    }
    ~NavigationTest() override {
        // The list includes the group that a single test registers itself. An empty factory
        // removes a group, so no fake, nor a screen captured by a factory, lives on into other
        // tests.
        for (const char* group : {"CubeRecognizer", "ShowCubeSolution", "MoreAppsListVC"}) {
            ui::ScreenFactory::shared().registerScreen(group, {});
        }
        services::UrlOpener::setShared(nullptr);
        AppStoreReviewHelper::setStorePageAddress({});
    }

    // A play screen of the order on screen once, kept by the menu.
    std::shared_ptr<PlayCubeScreen> keptPlayScreen(int numLayers) {
        // The order is set before the screen is shown. The menu is made root again before it is
        // given the screen to keep, so a case starts on the menu with nothing but the kept pointer
        // as a way back.
        auto play = std::make_shared<PlayCubeScreen>();
        play->setNumLayers(numLayers);
        harness.window().setRootScreen(play);
        harness.window().setRootScreen(menu());
        menu()->setCurrentPlayCubeVC(play);
        return play;
    }

    // The transition running now, if any.
    std::optional<ui::Transition> transitionRunning() {
        // A transition runs as a cover view directly under the window's own view. Looking there
        // shows the kind as well as the presence of one, which isTransitioning() alone would not
        // tell.
        for (const auto& view : harness.window().view().subviews()) {
            if (const auto* cover = dynamic_cast<const ui::TransitionView*>(view.get())) {
                return cover->transition();
            }
        }
        return std::nullopt;
    }
};

struct NavigationCase {
    const char* name;
    bool kept;
    // Done with the menu on screen (or, for going back, a help screen).
    std::function<void(MainMenuViewController&, ui::Screen& onScreen)> act;
    std::function<bool(const ui::Screen&)> isTarget;
    // Tells the kept screen from a new one of the same type, which isTarget cannot do.
    bool sameAsKept;
    // Empty means that the root changes, or stays, without an animation.
    std::optional<ui::Transition> transition;
};

template <typename T> std::function<bool(const ui::Screen&)> is() {
    // The cast also accepts classes derived from T.
    return [](const ui::Screen& s) { return dynamic_cast<const T*>(&s) != nullptr; };
}

class NavigationTable : public NavigationTest, public ::testing::WithParamInterface<NavigationCase> {};

TEST_P(NavigationTable, ChangesTheRootWithTheTransitionOfTheTable) {
    const NavigationCase& c = GetParam();
    std::shared_ptr<PlayCubeScreen> kept = c.kept ? keptPlayScreen(4) : nullptr;
    std::shared_ptr<ui::Screen> onScreen = menu();
    // The name carries meaning here: a row whose name starts with "back" begins on a help screen,
    // while the "menuBack" rows begin on the menu. Renaming a row can change what it tests.
    if (std::string(c.name).starts_with("back")) {
        onScreen = std::make_shared<GameHelpViewController>();
        harness.window().setRootScreen(onScreen);
    }
    c.act(*menu(), *onScreen);
    // Must come before the clock moves: 0.6 s later the transition is over and nothing would be
    // found.
    EXPECT_EQ(transitionRunning(), c.transition);
    harness.advance(0.6);
    const auto root = harness.window().rootScreen();
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(c.isTarget(*root)) << typeid(*root).name();
    // When nothing is kept the pointer is null, and the root was just found not to be, so the
    // comparison is false and such rows must say false.
    EXPECT_EQ(root == std::static_pointer_cast<ui::Screen>(kept), c.sameAsKept);
    EXPECT_EQ(harness.window().isTransitioning(), false);
}

const auto flipLeft = ui::Transition::FlipFromLeft;
const auto flipRight = ui::Transition::FlipFromRight;

// The rows come in pairs where the kept screen matters: going back flips from the right to the
// kept play screen, but from the left to the menu when there is none. In "newPlayScreen" a screen
// is kept and the target has the same type, yet the root must be a different object. The names
// also become test names, so they have to be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Operations, NavigationTable,
    ::testing::Values(
        NavigationCase{"menuBackToKept", true, [](auto& m, auto&) { m.menuDismessMenuVCClicked(); },
                       is<PlayCubeScreen>(), true, flipRight},
        NavigationCase{"menuBackWithoutKept", false, [](auto& m, auto&) { m.menuDismessMenuVCClicked(); },
                       is<MainMenuViewController>(), false, std::nullopt},
        NavigationCase{"backToKept", true, [](auto& m, auto& s) { m.doReturnBackFromViewController(s); },
                       is<PlayCubeScreen>(), true, flipRight},
        NavigationCase{"backWithoutKept", false,
                       [](auto& m, auto& s) { m.doReturnBackFromViewController(s); },
                       is<MainMenuViewController>(), false, flipLeft},
        NavigationCase{"help", true, [](auto& m, auto&) { m.buttonHelpClicked(); },
                       is<GameHelpViewController>(), false, ui::Transition::CurlUp},
        NavigationCase{"newPlayScreen", true,
                       [](auto& m, auto& s) { m.domShowPlayCubeViewControllerWithNumLayers(5, s); },
                       is<PlayCubeScreen>(), false, std::nullopt},
        NavigationCase{"win", true,
                       [](auto& m, auto&) { m.doShowGameWinViewControllerWithNumLayers(3, 0, {}, 12.3); },
                       is<GameWinViewController>(), false, ui::Transition::CrossDissolve},
        NavigationCase{"scanning", false, [](auto& m, auto&) { m.buttonSolverReal4x4CubeClicked(); },
                       is<FakeRecognizer>(), false, flipLeft},
        NavigationCase{
            "solution", true,
            [](auto& m, auto& s) { m.doShowSolutionViewControllerWithNumLayers(3, {}, {}, "R U ", s); },
            is<FakeSolution>(), false, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NavigationTest, TheScanningScreenGetsItsOrderAndTheHub) {
    for (auto [button, order] : {std::pair{&MainMenuViewController::buttonSolverReal2x2CubeClicked, 2},
                                 std::pair{&MainMenuViewController::buttonSolverReal3x3CubeClicked, 3},
                                 std::pair{&MainMenuViewController::buttonSolverReal4x4CubeClicked, 4}}) {
        // Each pass starts again from the menu, and the 0.6 s at its end lets the flip finish
        // first. The new root can be read at once, while the transition still runs.
        harness.window().setRootScreen(menu());
        ((*menu()).*button)();
        auto scanning = std::dynamic_pointer_cast<FakeRecognizer>(harness.window().rootScreen());
        ASSERT_NE(scanning, nullptr);
        EXPECT_EQ(scanning->numLayers, order);
        // The scanner's link back to the menu is weak, so it has to be locked before it can be
        // compared.
        EXPECT_EQ(scanning->navigation.lock(), std::static_pointer_cast<MainMenuNavigationDelegate>(menu()));
        harness.advance(0.6);
    }
}

// Screens other parts of the game have not built yet are named in a short note; nothing changes.
TEST_F(NavigationTest, AScreenThisBuildLacksIsNamedInANoteAndTheRootStays) {
    // Takes back the fakes the fixture registered. The list of other apps needs no such step, as
    // the fixture never registers it.
    for (const char* group : {"CubeRecognizer", "ShowCubeSolution"}) {
        ui::ScreenFactory::shared().registerScreen(group, {});
    }
    for (const auto& act : std::vector<std::function<void()>>{
             [&] { menu()->buttonSolverReal3x3CubeClicked(); },
             [&] { menu()->doShowSolutionViewControllerWithNumLayers(3, {}, {}, "R ", *menu()); },
             [&] { menu()->_buttonMoreAppsClicked(); }}) {
        act();
        EXPECT_EQ(harness.window().rootScreen(), menu());
        EXPECT_EQ(menu()->presentedScreen(), nullptr);
        auto* note = harness.find<ui::Overlay>("overlay");
        ASSERT_NE(note, nullptr);
        EXPECT_NE(note->text().find("not available yet"), std::string::npos) << note->text();
        // The note must be gone before the next action, or the lookup could find the old one and
        // pass for the wrong reason.
        harness.advance(3.0);
        EXPECT_EQ(harness.find("overlay"), nullptr);
    }
    // The click is recorded, exactly once, even though no list could be shown.
    EXPECT_EQ(entries("event AppUsage_MoreAppClicked"), Journal{"event AppUsage_MoreAppClicked"});
}

TEST_F(NavigationTest, OtherAppsArePresentedOverTheMenuWithoutARootChange) {
    auto list = std::make_shared<ui::Screen>();
    // The factory hands out this one object each time, so the presented screen can be compared by
    // pointer.
    ui::ScreenFactory::shared().registerScreen("MoreAppsListVC", [list] { return list; });
    menu()->_buttonMoreAppsClicked();
    EXPECT_EQ(menu()->presentedScreen(), list);
    EXPECT_EQ(harness.window().rootScreen(), menu());
}

TEST_F(NavigationTest, RateOpensTheStoresReviewPageOnlyWhenAnAddressIsSet) {
    auto opener = std::make_shared<RecordingUrlOpener>();
    services::UrlOpener::setShared(opener);
    tap("buttonRateAndReview");
    // Without an address the tap must do nothing but log; the same tap works as soon as one is
    // set, so the address is read on each tap.
    EXPECT_TRUE(opener->opened.empty());
    EXPECT_TRUE(logged("AppStoreReviewHelper:: no valid https store page address: \"\""));
    AppStoreReviewHelper::setStorePageAddress("https://store.example/app/cube");
    tap("buttonRateAndReview");
    // The query that asks for the review form is added by the helper and is not part of the
    // address that was set.
    EXPECT_EQ(opener->opened, std::vector<std::string>{"https://store.example/app/cube?action=write-review"});
}

TEST_F(NavigationTest, EveryMenuButtonIsOnScreenWithItsPicture) {
    // Positions are compared below, and before the layout they would not be final.
    harness.window().layoutIfNeeded();
    for (const char* name : {"buttonNewGame", "buttonSolve2x2Cube", "buttonSolve3x3Cube",
                             "buttonSolve4x4Cube", "buttonHelp", "buttonMoreApps", "buttonRateAndReview"}) {
        auto* button = harness.find<ui::Button>(name);
        ASSERT_NE(button, nullptr) << name;
        EXPECT_FALSE(button->imageForState(ui::Control::Normal).isNull()) << name;
        // The button's bounds are converted to window coordinates and must lie wholly inside the
        // window, so a button cut off at an edge fails too.
        EXPECT_TRUE(QRectF(QPointF(), harness.window().size())
                        .contains(button->convertRect(button->bounds(), nullptr)))
            << name;
    }
}

} // namespace
