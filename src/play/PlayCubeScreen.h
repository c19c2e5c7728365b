#pragma once

#include "ads/FullScreenAdLoaders.h"
#include "ads/MeteredFeature.h"
#include "model/GameSettingsDelegate.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "play/MainMenuNavigationDelegate.h"
#include "play/PlayCubeScreenView.h"
#include "play/PlayCubeViewController.h"

#include <QImage>
#include <memory>
#include <optional>

class ActionKeyboardView;
class FaceMarksMenuView;
class GameScenePlayScene;
class GameScene;
class GameplayBannerArea;
class ScreenRewardedCreditHost;
class StopWatch;
class ZZButtonWithBadge;
class ZZFaceMark;

namespace scene3d {
class Scene3DView;
}

namespace ui {
class Button;
class Label;
class Overlay;
class PanGesture;
class PinchGesture;
} // namespace ui

// The play screen as the window shows it: the cube over its background picture, a top bar with the menu
// button, the stopwatch's face, the round scramble button and the settings button, a bottom bar of round
// icon buttons over their labels (undo, solve, hint, the 2D view, keyboard, marks), the banner area along the
// bottom edge, the move keyboard and the face-mark menu when open, the overlay and the alerts. Its logic is
// PlayCubeViewController's; this class builds the views, feeds them the life cycle and the gestures, and
// shows what the controller asks for. It keeps itself with the main menu when its view loads, hears the
// application's notices and the settings' changes while it lives (both hold it weakly), and passes the
// changes on to its scene.
class PlayCubeScreen final : public ui::Screen,
                             public PlayCubeScreenView,
                             public GameSettingsDelegate,
                             public AdClientStartReceiver {
public:
    PlayCubeScreen();
    ~PlayCubeScreen() override;

    // Before the view loads.
    void setNumLayers(int numLayers) { m_numLayers = numLayers; }
    void setMainMenuNavigationDelegate(std::weak_ptr<MainMenuNavigationDelegate> delegate) {
        m_navigationDelegate = std::move(delegate);
    }

    // The scramble's random source (a uniform integer below the bound); a seeded one makes scrambles
    // repeatable for demonstrations and tests.
    void setRandomSource(std::function<uint32_t(uint32_t)> randomBelow) {
        m_randomBelow = std::move(randomBelow);
    }
    // The solver in place of the solver facade, before the view loads; one whose answer does not depend
    // on the time it searches makes solutions repeatable for demonstrations.
    void setSolver(PlaySolver solver) { m_solver = std::move(solver); }

    const std::shared_ptr<PlayCubeViewController>& controller() const { return m_controller; }
    void applicationWillEnterForeground();
    void applicationDidEnterBackground();

    void buttonShowMenu_Clicked();
    void buttonShowGameSettings_Clicked();

    // AdClientStartReceiver: the ad client has started while this screen is the root. Loads the
    // interstitials of the new game, the scramble and the win, and asks for the banner's ad: the only banner
    // request there is.
    void ATT_authorizationDidComplete_() override;

    // The reward credits as the screen shows them: the setter stores the credit and then, on the main
    // queue, shows it on the feature's badge (no number at 0).
    std::int64_t _userAsset(MeteredFeature feature) const;
    void set_userAsset(MeteredFeature feature, std::int64_t credit);

    // GameSettingsDelegate
    void sceneBackgroundDidChange(const QImage& image) override;
    void sceneFloorBackgroundVisibleDidChange(bool visible) override;
    void cubeZoomDidChange(float zoom) override;
    void cubeOrientationDidChange(ZZVector3f eulerAngles) override;
    void automaticallyDeviceOrientsToZeroAnglesDidChange(bool enabled) override;
    void rotatingCubeWithPhoneDidChange(bool enabled) override;
    void wideMoveEnablingDidChange(bool enabled) override;
    void physicallyBasedLightingDidChange(bool enabled) override;
    void cubieStyleOfBlackEdgedDidChange(bool blackEdged) override;

    static constexpr double topBarHeight = 110.0;
    static constexpr double bottomBarHeight = 110.0;
    // The smallest window in which the bars' buttons stay apart and some of the cube shows between them.
    static QSizeF minimumSize();

    bool keyPressed(ui::Key key) override;

    // PlayCubeScreenView
    PlayViewRect sceneViewBounds() const override;
    void setButtonEnabled(PlayButton button, bool enabled) override;
    void setCubeIn2DButtonShowing(bool showing) override;
    void setScrambleButtonScrambled(bool scrambled) override;
    void animateScrambleButton() override;
    void popUndoButton() override;
    void showTextOverlay(const std::string& text, double seconds) override;
    void showSpinnerOverlay() override;
    void turnSpinnerIntoTextOverlay(const std::string& text, double seconds) override;
    void hideOverlay() override;
    void presentAlert(const std::string& message, std::vector<PlayAlertAction> actions) override;
    PlayStopWatchState stopWatchState() const override;
    void stopWatchStart() override;
    void stopWatchPause() override;
    void stopWatchResume() override;
    void stopWatchStop() override;
    void stopWatchResetTimer() override;
    double stopWatchTimeInterval() const override;
    void playRotationFeedback(bool haptic, bool sound) override;
    void playSelectionHaptic() override;
    void logUsageEvent(const std::string& name, int numLayers) override;

protected:
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    // A touch outside an open keyboard closes it; outside an open face-mark menu, only while no face is
    // marked.
    void touchesBegan(const ui::Touches& touches) override;

private:
    // One of the bottom bar's feature buttons: the round button, its label and its untinted icon.
    struct FeatureButton {
        std::shared_ptr<ZZButtonWithBadge> button;
        std::shared_ptr<ui::Label> label;
        QImage icon;
    };

    std::shared_ptr<PlayCubeScreen> self();
    void _transitionFromViewController(ui::Screen* from, const std::shared_ptr<ui::Screen>& to, bool animated,
                                       ui::Transition animationOptions);
    void makeTopBar();
    std::shared_ptr<ui::Button> makeBarButton(const char* name, const char* icon, const char* tip,
                                              void (PlayCubeScreen::*action)());
    void makeBottomBar();
    FeatureButton makeFeatureButton(const char* name, const char* labelName, const char* title,
                                    const char* icon, std::function<void(PlayCubeViewController&)> action);
    FeatureButton* featureButton(PlayButton which);
    void showCreditOnBadge(MeteredFeature feature, std::int64_t credit);
    void showBadgesAtLoad();
    void meteredFeatureGate(PlayMeteredFeature feature, std::function<void(std::function<void()>)> perform);
    void interstitialBeforeScramble(std::function<void()> scramble);
    void panDidFire(ui::PanGesture& gesture);
    void pinchDidFire(ui::PinchGesture& gesture);
    // The scene's touch spot blinks at the view's centre.
    void tapTouchSpotAtCentreOf(const ui::View& view);
    static void popImageOf(ui::Button& button);

    // The move keyboard and the face-mark menu (PlayCubeScreenPanels.cpp).
    void button_showHideActionKeyboard();
    void _showKeyboardView();
    void _dismissKeyboardView();
    QRectF keyboardFrame() const;
    void button_showHideFaceMarksMenuView();
    void _dismissFaceMarkMenuView();
    QRectF faceMarkMenuFrame() const;
    void _showHideFaceMark(const std::shared_ptr<ZZFaceMark>& faceMark);
    void _removeFaceMark(const std::shared_ptr<ZZFaceMark>& faceMark);
    void faceMarksDidChange();
    // A 1 x 1 frame at the centre of the button that opens a panel, where the panel grows from.
    QRectF closedFrameAt(const ui::View& button) const;

    int m_numLayers{0};
    std::weak_ptr<MainMenuNavigationDelegate> m_navigationDelegate;
    std::function<uint32_t(uint32_t)> m_randomBelow;
    std::optional<PlaySolver> m_solver;
    std::shared_ptr<PlayCubeViewController> m_controller;

    std::shared_ptr<scene3d::Scene3DView> m_scnView;
    std::shared_ptr<ui::View> m_visiblePortionView;
    std::shared_ptr<ui::View> m_topContainerView;
    std::shared_ptr<ui::View> m_bottomContainerView;
    std::shared_ptr<StopWatch> m_stopWatch;
    std::shared_ptr<ui::View> m_stopWatchFace;
    std::shared_ptr<ui::Button> m_buttonScramleCubes;
    std::shared_ptr<ui::Button> m_buttonShowMenu;
    std::shared_ptr<ui::Button> m_buttonShowGameSettings;
    // The scene the controller made, for the settings' changes; the controller owns it.
    std::weak_ptr<GameScene> m_gameScene;
    FeatureButton m_buttonUndo;
    FeatureButton m_buttonAISolve;
    FeatureButton m_buttonAIHinting;
    FeatureButton m_button_showHideCubeIn2D;
    FeatureButton m_buttonShowKeyboard;
    FeatureButton m_buttonShowMarks;
    std::shared_ptr<GameScenePlayScene> m_playScene;
    std::shared_ptr<ActionKeyboardView> m_keyboardView;
    std::shared_ptr<FaceMarksMenuView> m_faceMarkMenuView;
    std::shared_ptr<ui::Overlay> m_overlay;
    std::shared_ptr<GameplayBannerArea> m_bannerArea;
    std::shared_ptr<ScreenRewardedCreditHost> m_creditHost;
};
