/*
 * Builds the main menu and carries the moves between the game's screens. A navigation method asks
 * the screen factory for a screen, checks its type, gives it this menu as navigation delegate
 * along with its data, and then makes it the window's root through _transitionFromViewController.
 * The order sheet is the exception among the game's own screens: it is presented over its caller
 * and starts the game only once it has been dismissed. The kept play screen, if there is one,
 * decides where a return leads, and a screen that cannot be made leaves the current one in place.
 */
#include "shell/MainMenuViewController.h"

#include "ads/FullScreenAdLoaders.h"
#include "ads/GAD_Network_Ads.h"
#include "ads/RewardedCreditGate.h"
#include "ads/UserAssets.h"
#include "controls/CustomMenuButton.h"
#include "engagement/AppStoreReviewHelper.h"
#include "engagement/MoreAppListManager.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/Log.h"
#include "platform/services/AnalyticsSink.h"
#include "platform/ui/ApplicationWindow.h"
#include "platform/ui/BlurView.h"
#include "platform/ui/Font.h"
#include "platform/ui/GradientLayer.h"
#include "platform/ui/Label.h"
#include "platform/ui/Overlay.h"
#include "platform/ui/ScreenFactory.h"
#include "play/GameWinViewController.h"
#include "play/NavigationTargets.h"
#include "play/PlayCubeScreen.h"
#include "shell/CustomPresentationController.h"
#include "shell/GameHelpViewController.h"
#include "shell/SelectGameRankViewController.h"
#include "shell/ShellResources.h"
#include "shell/SolutionCreditGate.h"

#include <algorithm>

namespace {

constexpr double notAvailableSeconds = 2.0;
constexpr double contentWidth = 420.0;
constexpr double sideMargin = 24.0;
constexpr double gap = 12.0;
constexpr double newGameHeight = 76.0;
constexpr double tileHeight = 100.0;
constexpr foundation::Color white{1, 1, 1, 1};
const foundation::Color newGameColor = foundation::Color::fromRGBA255(46, 170, 80);
const foundation::Color solveColor = foundation::Color::fromRGBA255(38, 110, 210);
const foundation::Color helpColor = foundation::Color::fromRGBA255(120, 72, 200);
const foundation::Color moreAppsColor = foundation::Color::fromRGBA255(30, 150, 170);
const foundation::Color rateColor = foundation::Color::fromRGBA255(214, 120, 24);

// A square menu button: the picture in the middle of its upper part, the title across its foot.
class MenuTileButton final : public CustomMenuButton {
public:
    using CustomMenuButton::CustomMenuButton;
    static constexpr double titleHeight = 24.0;
    static constexpr double imageSide = 48.0;

    // Leaves 10 below the title and 4 at each side. In a 100 by 100 tile the title is at x 4, y
    // 66, 92 wide and 24 high.
    QRectF titleRectForContentRect(const QRectF& content) const override {
        return {content.left() + 4, content.bottom() - titleHeight - 10, content.width() - 8, titleHeight};
    }
    // Centres the picture in the space above the title. In the same tile that is (100 - 24 - 10 -
    // 48) / 2 = 9, so the picture runs from y 9 to 57 with another 9 before the title, and starts
    // at x 26.
    QRectF imageRectForContentRect(const QRectF& content) const override {
        const double top = content.top() + (content.height() - titleHeight - 10 - imageSide) / 2;
        return {content.center().x() - imageSide / 2, top, imageSide, imageSide};
    }
};

// A static inside a function is made on first use, so it does not depend on the order in which
// globals are set up. It owns the menu, which therefore lives until it is replaced.
std::shared_ptr<MainMenuViewController>& sharedMenu() {
    static std::shared_ptr<MainMenuViewController> menu;
    return menu;
}

// Empty until setBundleIdentifier has been called.
std::string& bundleID() {
    static std::string identifier;
    return identifier;
}

} // namespace

// Makes the menu on first request. A registered "MainMenu" screen is preferred; if there is none,
// or it is of another type, the cast gives null and a plain menu is made instead. Callers
// therefore never get null.
std::shared_ptr<MainMenuViewController> MainMenuViewController::sharedInstance() {
    if (!sharedMenu()) {
        sharedMenu() = std::dynamic_pointer_cast<MainMenuViewController>(
            ui::ScreenFactory::shared().makeInitial("MainMenu"));
        if (!sharedMenu()) {
            sharedMenu() = std::make_shared<MainMenuViewController>();
        }
        sharedMenu()->setCurrentPlayCubeVC(nullptr);
    }
    return sharedMenu();
}

void MainMenuViewController::setSharedInstance(std::shared_ptr<MainMenuViewController> menu) {
    sharedMenu() = std::move(menu);
}

const std::string& MainMenuViewController::bundleIdentifier() {
    return bundleID();
}

void MainMenuViewController::setBundleIdentifier(std::string identifier) {
    bundleID() = std::move(identifier);
}

// Needs the menu to be owned by a shared_ptr, so it cannot be used from a constructor. The cast is
// sound because the object is this very menu.
std::shared_ptr<MainMenuViewController> MainMenuViewController::self() {
    return std::static_pointer_cast<MainMenuViewController>(shared_from_this());
}

// Null means there is no game to go back to, which both the dismiss button and
// doReturnBackFromViewController test for.
void MainMenuViewController::setCurrentPlayCubeVC(std::shared_ptr<PlayCubeScreen> screen) {
    m_currentPlayCubeVC = std::move(screen);
}

// Menu look

std::shared_ptr<ui::Button> MainMenuViewController::addMenuButton(const char* name, const char* title,
                                                                  const char* image,
                                                                  const foundation::Color& color,
                                                                  void (MainMenuViewController::*action)()) {
    // The kind of button follows from its name: "buttonNewGame" becomes a wide button and any
    // other name a tile. The string_view makes this a comparison of characters and not of
    // pointers.
    const bool tile = std::string_view(name) != "buttonNewGame";
    auto button = tile ? std::make_shared<MenuTileButton>(QRectF(), color)
                       : std::make_shared<CustomMenuButton>(QRectF(), color);
    button->setName(name);
    button->setImage(shellImage(image));
    button->setTitle(foundation::localized(title));
    button->setTitleColor(white);
    button->titleLabel().setFont(ui::boldSystemFont(16.0));
    button->titleLabel().setAlignment(ui::TextAlignment::Center);
    // The menu's view holds the button and the button holds this action, so a strong reference
    // here would form a ring that keeps the menu alive for good. Locking it also keeps the menu
    // alive while the action runs.
    button->addAction(ui::ControlEvent::TouchUpInside, [weak = weak_from_this(), action](ui::Control&) {
        if (const auto menu = std::static_pointer_cast<MainMenuViewController>(weak.lock())) {
            ((*menu).*action)();
        }
    });
    view().addSubview(button);
    return button;
}

void MainMenuViewController::viewDidLoad() {
    view().setName("mainMenu");
    m_backdrop = ui::GradientLayer::make();
    m_backdrop->setColors({foundation::Color::fromRGBA255(26, 40, 92),
                           foundation::Color::fromRGBA255(58, 30, 96),
                           foundation::Color::fromRGBA255(18, 16, 40)});
    // Index 0 puts the gradient beneath the other sublayers. Its frame is set at layout time.
    view().layer().insertSublayer(m_backdrop, 0);

    m_title = std::make_shared<ui::Label>();
    m_title->setName("menuTitle");
    m_title->setText(foundation::localized("Cube"));
    m_title->setFont(ui::boldSystemFont(40.0));
    m_title->setTextColor(white);
    m_title->setAlignment(ui::TextAlignment::Center);
    view().addSubview(m_title);

    m_buttonDismiss = std::make_shared<ui::Button>();
    m_buttonDismiss->setName("buttonDismissMenu");
    m_buttonDismiss->setTitle(foundation::localized("\u2039 Back to game"));
    m_buttonDismiss->setTitleColor(white);
    m_buttonDismiss->titleLabel().setFont(ui::boldSystemFont(16.0));
    m_buttonDismiss->setBackgroundColor(foundation::Color{1, 1, 1, 0.14});
    m_buttonDismiss->layer().setCornerRadius(18.0);
    m_buttonDismiss->addAction(ui::ControlEvent::TouchUpInside, [weak = weak_from_this()](ui::Control&) {
        if (const auto menu = std::static_pointer_cast<MainMenuViewController>(weak.lock())) {
            menu->menuDismessMenuVCClicked();
        }
    });
    view().addSubview(m_buttonDismiss);

    m_buttonNewGame = addMenuButton("buttonNewGame", "New game", "icon_new_game.PNG", newGameColor,
                                    &MainMenuViewController::buttonNewGameClicked);
    // Replaces the size 16 font given by addMenuButton, so it has to come after that call.
    m_buttonNewGame->titleLabel().setFont(ui::boldSystemFont(22.0));
    m_buttonNewGame->setTitleEdgeInsets({0, 12, 0, 0});

    m_solveCaption = std::make_shared<ui::Label>();
    m_solveCaption->setName("solveCaption");
    m_solveCaption->setText(foundation::localized("Solve a real cube with the camera"));
    m_solveCaption->setFont(ui::boldSystemFont(15.0));
    m_solveCaption->setTextColor(foundation::Color{1, 1, 1, 0.75});
    view().addSubview(m_solveCaption);

    m_buttonSolve2x2Cube = addMenuButton("buttonSolve2x2Cube", "2 x 2", "icon_solve_cube_2.PNG", solveColor,
                                         &MainMenuViewController::buttonSolverReal2x2CubeClicked);
    m_buttonSolve3x3Cube = addMenuButton("buttonSolve3x3Cube", "3 x 3", "icon_solve_cube_3.PNG", solveColor,
                                         &MainMenuViewController::buttonSolverReal3x3CubeClicked);
    m_buttonSolve4x4Cube = addMenuButton("buttonSolve4x4Cube", "4 x 4", "icon_solve_cube_4.PNG", solveColor,
                                         &MainMenuViewController::buttonSolverReal4x4CubeClicked);
    m_buttonHelp = addMenuButton("buttonHelp", "Help", "app_icon_Help.png", helpColor,
                                 &MainMenuViewController::buttonHelpClicked);
    m_buttonMoreApps = addMenuButton("buttonMoreApps", "More apps", "icon_more_apps.png", moreAppsColor,
                                     &MainMenuViewController::_buttonMoreAppsClicked);
    m_buttonRateAndReview = addMenuButton("buttonRateAndReview", "Rate", "icon_rate_and_review.png",
                                          rateColor, &MainMenuViewController::buttonAboutClicked);
}

// Centres a column of at most 420 in the window. At 800 by 700 the width is 420, the left edge
// 190, and a tile is (420 - 24) / 3 = 132 wide.
void MainMenuViewController::viewDidLayoutSubviews() {
    const QRectF b = view().bounds();
    m_backdrop->setFrame(b);
    const double width = std::min(b.width() - 2 * sideMargin, contentWidth);
    const double left = (b.width() - width) / 2;
    const double tileWidth = (width - 2 * gap) / 3;
    // Must match the steps of y below: 70 + 76 + 40 + 30 + 200 + 12 + 20 = 448, the distance from
    // the title's top to the foot of the last tile.
    const double contentHeight = 70 + newGameHeight + 40 + 30 + 2 * tileHeight + gap + 20;
    // In a 700 high window the column starts at (700 - 448) / 2 = 126. The floor of 64 keeps the
    // title clear of the dismiss button, which ends at 52, when the window is low.
    double y = std::max(64.0, (b.height() - contentHeight) / 2);

    m_buttonDismiss->setFrame({16, 16, 150, 36});
    m_title->setFrame({left, y, width, 50});
    y += 70;
    m_buttonNewGame->setFrame({left, y, width, newGameHeight});
    y += newGameHeight + 40;
    m_solveCaption->setFrame({left, y, width, 20});
    y += 30;
    // Places one row of tiles from the left and moves y on by 112 for the next. It takes y by
    // reference, so the steps between the calls count.
    const auto tiles = [&](std::initializer_list<ui::Button*> row) {
        double x = left;
        for (ui::Button* tile : row) {
            tile->setFrame({x, y, tileWidth, tileHeight});
            x += tileWidth + gap;
        }
        y += tileHeight + gap;
    };
    tiles({m_buttonSolve2x2Cube.get(), m_buttonSolve3x3Cube.get(), m_buttonSolve4x4Cube.get()});
    // Together with the 12 already added, this sets the two rows 32 apart.
    y += 20;
    tiles({m_buttonHelp.get(), m_buttonMoreApps.get(), m_buttonRateAndReview.get()});
}

// Buttons

void MainMenuViewController::buttonNewGameClicked() {
    // The sheet opens on the order of the kept game, or on 3 when there is no game or it has no
    // controller yet. The conditional yields a temporary, whose life the reference extends to the
    // end of the method.
    const auto& kept = m_currentPlayCubeVC ? m_currentPlayCubeVC->controller() : nullptr;
    doShowSelectGameRankViewControllerWithInitalNumLayers(kept ? kept->numLayers() : 3, *this);
}

void MainMenuViewController::buttonSolverReal2x2CubeClicked() {
    doShowCubeRecognizerViewControllerFrom(*this, 2);
}

void MainMenuViewController::buttonSolverReal3x3CubeClicked() {
    doShowCubeRecognizerViewControllerFrom(*this, 3);
}

void MainMenuViewController::buttonSolverReal4x4CubeClicked() {
    doShowCubeRecognizerViewControllerFrom(*this, 4);
}

void MainMenuViewController::buttonHelpClicked() {
    _showHelp();
}

void MainMenuViewController::_buttonMoreAppsClicked() {
    // Set before the list is made, so that this app is already filtered out when the list asks.
    // The identifier is copied into the filter, which may outlive this call.
    MoreAppListManager::sharedInstance()->setAppFilterOut(
        [own = bundleIdentifier()](const std::string& bundle) { return bundle == own; });
    auto list = ui::ScreenFactory::shared().makeInitial("MoreAppsListVC");
    if (list) {
        present(list, true);
    } else {
        showNotAvailable(*this, foundation::localized("The list of other apps is not available yet."));
    }
    // Logged whether the list was shown or only the message, so it counts presses.
    services::AnalyticsSink::shared().logEvent("AppUsage_MoreAppClicked", {});
}

void MainMenuViewController::buttonAboutClicked() {
    AppStoreReviewHelper::requestUerReviewManually();
}

void MainMenuViewController::menuDismessMenuVCClicked() {
    if (!m_currentPlayCubeVC) {
        foundation::logLine("NO currently playing cube view controller exists!");
        return;
    }
    _transitionFromViewController(this, m_currentPlayCubeVC, true, ui::Transition::FlipFromRight);
}

// The third screen, the source of the request, plays no part in the choice.
std::shared_ptr<CustomPresentationController>
MainMenuViewController::presentationControllerForPresentedViewController(
    const std::shared_ptr<ui::Screen>& presented, const std::shared_ptr<ui::Screen>& presenting,
    const std::shared_ptr<ui::Screen>&) {
    return std::make_shared<CustomPresentationController>(presented, presenting);
}

// Screen changes

void MainMenuViewController::_transitionFromViewController(ui::Screen*, const std::shared_ptr<ui::Screen>& to,
                                                           bool animated, ui::Transition animationOptions,
                                                           std::function<void()> completion) {
    // The screen being left is not used: the window simply gets a new root, so callers may pass
    // null for it. Without a window the method returns and the completion is dropped without being
    // run, which callers must allow for when their completion has an effect.
    const auto window = ui::applicationWindow();
    if (!window) {
        foundation::logLine("MainMenuViewController:: no application window to change");
        return;
    }
    window->setRootScreen(to, animated ? animationOptions : ui::Transition::None, transitionDuration,
                          std::move(completion));
}

// The text is shown as given, so callers localise it first. The message is also logged and goes
// away by itself after notAvailableSeconds.
void MainMenuViewController::showNotAvailable(ui::Screen& on, const std::string& text) {
    foundation::logLine("MainMenuViewController:: " + text);
    ui::Overlay::show(on.view(), ui::Overlay::Mode::Text, text)->hide(true, notAvailableSeconds);
}

void MainMenuViewController::_showHelp() {
    // The cast gives null both for a missing screen and for one of another type, so a single test
    // covers the two.
    auto help = std::dynamic_pointer_cast<GameHelpViewController>(
        ui::ScreenFactory::shared().makeInitial("GameHelp"));
    if (!help) {
        showNotAvailable(*this, foundation::localized("Help is not available."));
        return;
    }
    // Given before the change, so the help screen has its way back by the time it is shown.
    help->setMainMenuNavigationDelegate(self());
    _transitionFromViewController(this, help, true, ui::Transition::CurlUp);
}

// Navigation operations

void MainMenuViewController::domShowPlayCubeViewControllerWithNumLayers(int numLayers, ui::Screen& fromVC) {
    foundation::logLine("GameWinViewController::completionHandler()! numLayerSelected=" +
                        std::to_string(numLayers));
    auto play =
        std::dynamic_pointer_cast<PlayCubeScreen>(ui::ScreenFactory::shared().makeInitial("GamePlay"));
    if (!play) {
        showNotAvailable(fromVC, foundation::localized("The game is not available."));
        return;
    }
    // The order is set before the screen becomes the root, so it is known by the time the screen
    // appears. The kept play screen is not changed here; that is left to setCurrentPlayCubeVC.
    play->setMainMenuNavigationDelegate(self());
    play->setNumLayers(numLayers);
    // The completion holds the screen weakly, so a pending ad does not keep a game alive that has
    // been left meanwhile; in that case no ad is requested.
    _transitionFromViewController(&fromVC, play, false, ui::Transition::None, [weak = std::weak_ptr(play)] {
        const auto screen = weak.lock();
        if (!screen || !GAD_Network_Ads::SHOULD_SHOW_INTERSTITIAL_WILL_START_NEW_GAME()) {
            return;
        }
        // The ad waits until the play screen has appeared. The empty last argument means that
        // nothing further is to happen after it.
        presentFullScreenAdWhenAppeared(*screen,
                                        [](ui::Screen& from, FullScreenAdLoaders::Completion done) {
                                            FullScreenAdLoaders::shared().presentGADInterstitial_objcFromVC(
                                                GAD_Network_Ads::AD_INTERSTITIAL_WILL_START_NEW_GAME(), from,
                                                std::move(done));
                                        },
                                        {});
    });
}

// Goes back to the kept game if there is one and otherwise to this menu, the two flipping in
// opposite directions.
void MainMenuViewController::doReturnBackFromViewController(ui::Screen& viewController) {
    if (m_currentPlayCubeVC) {
        _transitionFromViewController(&viewController, m_currentPlayCubeVC, true,
                                      ui::Transition::FlipFromRight);
    } else {
        _transitionFromViewController(&viewController, shared_from_this(), true,
                                      ui::Transition::FlipFromLeft);
    }
}

void MainMenuViewController::doShowCubeRecognizerViewControllerFrom(ui::Screen& viewController,
                                                                    int numLayersToSolve) {
    auto recognizer = ui::ScreenFactory::shared().makeInitial("CubeRecognizer");
    // The screen has to implement the setup interface besides being a screen. The cast also gives
    // null for a null screen, so the test below covers both cases. The result points into the
    // object that recognizer owns and must not outlive it.
    auto* setup = dynamic_cast<CubeRecognizerSetup*>(recognizer.get());
    if (!setup) {
        showNotAvailable(viewController, foundation::localized("Scanning a real cube is not available yet."));
        return;
    }
    setup->setNumLayers(numLayersToSolve);
    setup->setMainMenuNavigationDelegate(self());
    _transitionFromViewController(&viewController, recognizer, true, ui::Transition::FlipFromLeft);
}

// Prepares the solution screen and then leaves it to the credit gate whether it is shown. Two
// callbacks carry the result: perform changes to the solution, finished goes back when the credit
// was declined or no ad could be shown. Without a solution screen the gate is never asked, so no
// credit is at stake.
void MainMenuViewController::doShowSolutionViewControllerWithNumLayers(
    int numLayers, std::shared_ptr<const RecognizedFaces> recognizedFaces,
    std::vector<std::shared_ptr<recognition::RecognizedCubeGrid>> gridCentroidsColors,
    std::string solutionString, ui::Screen& fromViewController) {
    auto solution = ui::ScreenFactory::shared().makeInitial("ShowCubeSolution");
    auto* setup = dynamic_cast<ShowCubeSolutionSetup*>(solution.get());
    if (!setup) {
        showNotAvailable(fromViewController,
                         foundation::localized("The solution screen is not available yet."));
        return;
    }
    // The screen is filled completely before the gate is asked, because perform may run much later
    // and only has to show it.
    setup->setMainMenuNavigationDelegate(self());
    setup->setNumLayers(numLayers);
    setup->setRecognizedCubeFaces(std::move(recognizedFaces));
    setup->setGridCentroidsColors(std::move(gridCentroidsColors));
    setup->setSolutionString(std::move(solutionString));
    services::AnalyticsSink::shared().logEvent("AppUsage_CubeSolutionShown",
                                               {{"numLayers", std::int64_t{numLayers}}});
    // This only writes a log line when the count is below 1; the decision itself is made by the
    // gate.
    if (GAD_Network_Ads::GAD_AD_ENABLED_GLOBALLY() &&
        UserAssets::shared()->userAsset_Show_CameraCubeSolution() < 1) {
        foundation::logLine("-doShowSolutionViewControllerWithNumLayers: fromVC=" +
                            fromViewController.view().name());
    }
    // Both screens are held weakly, since the gate may answer after either of them has gone.
    const std::weak_ptr<Screen> weakMenu = weak_from_this();
    const std::weak_ptr<Screen> weakFrom = fromViewController.weak_from_this();
    auto host = std::make_shared<SolutionGateHost>(fromViewController);
    // A reward arrives while its ad is still up: the screen changes once the ad has closed.
    auto perform = [weakMenu, weakFrom, solution](RewardedCreditGate::SpendCredit spend) {
        auto change = [weakMenu, weakFrom, solution, spend = std::move(spend)] {
            if (const auto menu = std::static_pointer_cast<MainMenuViewController>(weakMenu.lock())) {
                // The credit is spent as the completion of the screen change and not before it. If
                // the change cannot be made for want of a window, the completion is not run and
                // the credit is kept. The first argument may be null here, which the transition
                // allows.
                menu->_transitionFromViewController(weakFrom.lock().get(), solution, false,
                                                    ui::Transition::FlipFromLeft, spend);
            }
        };
        // If the calling screen has gone, there is no cover to wait for and the change is made at
        // once.
        if (const auto from = weakFrom.lock()) {
            from->whenUncovered(std::move(change));
        } else {
            change();
        }
    };
    // Capturing host keeps it alive for as long as the gate holds this callback.
    auto finished = [weakMenu, weakFrom, host](CreditGateOutcome outcome) {
        const auto menu = std::static_pointer_cast<MainMenuViewController>(weakMenu.lock());
        const auto from = weakFrom.lock();
        // Only a refusal or a missing ad leads back. Other outcomes end here, because showing the
        // solution is the work of perform.
        if (!menu || !from ||
            (outcome != CreditGateOutcome::Declined && outcome != CreditGateOutcome::AdNotShown)) {
            return;
        }
        menu->doReturnBackFromViewController(*from);
        if (outcome == CreditGateOutcome::AdNotShown) {
            // The alert goes on the window's root as it is after the return, not on the screen
            // that was just asked to leave.
            if (const auto window = ui::applicationWindow(); window && window->rootScreen()) {
                presentAdNotLoadedAlert(*window->rootScreen());
            }
        }
    };
    RewardedCreditGate::request(MeteredFeature::ShowCameraCubeSolution, host, std::move(perform),
                                std::move(finished));
}

void MainMenuViewController::doShowGameWinViewControllerWithNumLayers(
    int numLayers, long indexAfterCubesScrambled, std::vector<ZZRotationAction> actionHistory,
    double timeIntervalElapsed) {
    // Here a missing screen is only logged, with no message to the player, as the method is not
    // given a calling screen to show one on.
    auto win =
        std::dynamic_pointer_cast<GameWinViewController>(ui::ScreenFactory::shared().makeInitial("GameWin"));
    if (!win) {
        foundation::logLine("MainMenuViewController:: the win screen is not available");
        return;
    }
    win->setMainMenuNavigationDelegate(self());
    win->setNumLayers(numLayers);
    win->setTimeIntervalElapsed(timeIntervalElapsed);
    win->setIndexAfterCubesScrambled(indexAfterCubesScrambled);
    win->setActionHistory(std::move(actionHistory));
    // Null stands for the screen being left, which the transition does not use.
    _transitionFromViewController(nullptr, win, true, ui::Transition::CrossDissolve);
}

void MainMenuViewController::doShowSelectGameRankViewControllerWithInitalNumLayers(
    int initalNumLayers, ui::Screen& fromViewController) {
    auto sheet = std::dynamic_pointer_cast<SelectGameRankViewController>(
        ui::ScreenFactory::shared().makeInitial("SelectGameRank"));
    if (!sheet) {
        showNotAvailable(fromViewController, foundation::localized("The order sheet is not available."));
        return;
    }
    sheet->setMainMenuNavigationDelegate(self());
    sheet->setNumLayersSelected(initalNumLayers);
    // The blur lies over the caller's view beneath the sheet. It is not part of the sheet, so it
    // has to be removed separately on each way out.
    auto blur = std::make_shared<ui::BlurView>();
    blur->setFrame(fromViewController.view().bounds());
    fromViewController.view().addSubview(blur);
    // Runs when the sheet reports its result. The blur goes first, even if the caller no longer
    // exists. The handler holds weak references, so an open sheet keeps neither the menu nor the
    // caller alive.
    sheet->setCompletionHandler([weakMenu = weak_from_this(), weakFrom = fromViewController.weak_from_this(),
                                 weakBlur = std::weak_ptr<ui::View>(blur)](int numLayers) {
        if (const auto view = weakBlur.lock()) {
            view->removeFromSuperview();
        }
        const auto from = weakFrom.lock();
        if (!from) {
            return;
        }
        // The game starts only after the sheet has been dismissed, so the root is not changed
        // while the sheet still lies over the caller. A result of 4 starts a game of order 4; a
        // result of 0 or less only closes the sheet.
        from->dismiss(true, [weakMenu, weakFrom, numLayers] {
            const auto menu = std::static_pointer_cast<MainMenuViewController>(weakMenu.lock());
            const auto caller = weakFrom.lock();
            if (menu && caller && numLayers > 0) {
                menu->domShowPlayCubeViewControllerWithNumLayers(numLayers, *caller);
            }
        });
    });
    const auto controller = presentationControllerForPresentedViewController(
        sheet, fromViewController.shared_from_this(), shared_from_this());
    // A sheet that was not presented will not report a result, so its handler cannot take the blur
    // away and it is done here.
    if (!fromViewController.present(sheet, true, controller->presentation())) {
        blur->removeFromSuperview();
    }
}
