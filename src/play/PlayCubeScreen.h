#pragma once

#include "platform/ui/Screen.h"
#include "play/MainMenuNavigationDelegate.h"
#include "play/PlayCubeScreenView.h"
#include "play/PlayCubeViewController.h"

#include <QImage>
#include <memory>

class StopWatch;
class ZZButtonWithBadge;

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

// The play screen as the window shows it: the cube over its background picture, a top bar with the
// stopwatch's face and the round scramble button, a bottom bar of round icon buttons over their labels
// (undo, solve, hint, the 2D view), the overlay and the alerts. Its logic is PlayCubeViewController's; this
// class builds the views, feeds them the life cycle and the gestures, and shows what the controller asks for.
class PlayCubeScreen final : public ui::Screen, public PlayCubeScreenView {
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

    const std::shared_ptr<PlayCubeViewController>& controller() const { return m_controller; }
    void applicationWillEnterForeground();
    void applicationDidEnterBackground();

    static constexpr double topBarHeight = 110.0;
    static constexpr double bottomBarHeight = 110.0;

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

private:
    // One of the bottom bar's feature buttons: the round button, its label and its untinted icon.
    struct FeatureButton {
        std::shared_ptr<ZZButtonWithBadge> button;
        std::shared_ptr<ui::Label> label;
        QImage icon;
    };

    void makeTopBar();
    void makeBottomBar();
    FeatureButton makeFeatureButton(const char* name, const char* labelName, const char* title,
                                    const char* icon, std::function<void(PlayCubeViewController&)> action);
    FeatureButton* featureButton(PlayButton which);
    void panDidFire(ui::PanGesture& gesture);
    void pinchDidFire(ui::PinchGesture& gesture);

    int m_numLayers{0};
    std::weak_ptr<MainMenuNavigationDelegate> m_navigationDelegate;
    std::function<uint32_t(uint32_t)> m_randomBelow;
    std::shared_ptr<PlayCubeViewController> m_controller;

    std::shared_ptr<scene3d::Scene3DView> m_scnView;
    std::shared_ptr<ui::View> m_visiblePortionView;
    std::shared_ptr<ui::View> m_topContainerView;
    std::shared_ptr<ui::View> m_bottomContainerView;
    std::shared_ptr<StopWatch> m_stopWatch;
    std::shared_ptr<ui::View> m_stopWatchFace;
    std::shared_ptr<ui::Button> m_buttonScramleCubes;
    FeatureButton m_buttonUndo;
    FeatureButton m_buttonAISolve;
    FeatureButton m_buttonAIHinting;
    FeatureButton m_button_showHideCubeIn2D;
    std::shared_ptr<ui::Overlay> m_overlay;
};
