#pragma once

#include "model/ZZCubeModel.h"
#include "model/ZZRotationAction.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Screen.h"
#include "play/MainMenuNavigationDelegate.h"
#include "play/NavigationTargets.h"
#include "play/ReplayState.h"
#include "recognition/RecognizedCube.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class GameScene;
class TurnSequencer;

namespace scene3d {
class Scene3DView;
}

namespace ui {
class Button;
class Label;
class Slider;
} // namespace ui

// The solution of a scanned cube, played on a 3D copy of it in the scanned colours: automatically, one
// quarter turn at a time at the slider's speed with a 0.3 s pause between turns, with pause and replay,
// or step by step forwards and backwards. Each step is announced with its number and move. The menu
// sets the scan's data before the screen first appears; each appearance starts again from the scanned
// cube. Main thread only.
class ShowCubeSolutionViewController final : public ui::Screen, public ShowCubeSolutionSetup {
public:
    static constexpr double stepPause = 0.3;
    static constexpr double manualStepDuration = 0.2;

    ShowCubeSolutionViewController();
    ~ShowCubeSolutionViewController() override;

    // Before the view loads.
    void setMainMenuNavigationDelegate(std::weak_ptr<MainMenuNavigationDelegate> delegate) override {
        m_mainMenuNavigationDelegate = std::move(delegate);
    }
    void setNumLayers(int numLayers) override { m_numLayers = numLayers; }
    void setRecognizedCubeFaces(std::shared_ptr<const recognition::RecognizedFaces> faces) override {
        m_recognizedCubeFaces = std::move(faces);
    }
    void setGridCentroidsColors(std::vector<recognition::GridPtr> colors) override {
        m_gridCentroidsColors = std::move(colors);
    }
    void setSolutionString(std::string solution) override { m_solutionString = std::move(solution); }

    ReplayState replayState() const { return m_replayState; }
    long currentIndex() const { return m_currentIndex; }
    double actionDuration() const { return m_actionDuration; }
    bool stepBackButtonEnabled() const { return m_stepBackButtonEnabled; }
    bool stepForwardButtonEnabled() const { return m_stepForwardButtonEnabled; }
    const std::vector<ZZRotationAction>& rotationActions() const { return m_rotationActions; }
    // The cube as the scene shows it now (its turns committed so far); null before the first appearance.
    const ZZCubeModel* cubeModel() const { return m_cubeModel.get(); }
    const std::shared_ptr<GameScene>& gameScene() const { return m_gameScene; }

    void buttonPlayPause_Clicked();
    void buttonStepBackward_Clicked();
    void buttonStepForward_Clicked();
    void playSpeedSliderDidChangeValue(ui::Slider& slider);
    void buttonCloseClicked();

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;

private:
    void _setupSceneWithNumLayers(int numLayers, const recognition::RecognizedFaces& recognizedCubeFaces,
                                  const std::vector<recognition::GridPtr>& gridCentroidsColors);
    void _transitionToStateInit();
    void setReplayState(ReplayState state);
    void setStepBackButtonEnabled(bool enabled);
    void setStepForwardButtonEnabled(bool enabled);
    void _scheduleAutoSteppingForwardTimer();
    void _timerFired();
    void _replayStart();
    void _replayReStart();
    void _resetScene();
    void _transitionToAutoSteppingForward();
    void _replayPause();
    void _performActionAtIndex(long index, bool undoingAction, double duration,
                               std::function<void()> completion);
    void _willPerformActionAtIndex(long index);
    void _didPerformActionAtIndex(long index);
    void _replayStepButtonClicked(int direction);
    void _setPlayButtonIconAs(const std::string& iconType);
    void _showToastMessage(const std::string& text);
    void setMessage(const std::string& text, double alpha);
    void stopInvitingPulse();
    // Runs `task` later only while the screen lives and shows the playback it was made for.
    std::function<void()> whileShown(std::function<void(ShowCubeSolutionViewController&)> task);

    std::weak_ptr<MainMenuNavigationDelegate> m_mainMenuNavigationDelegate;
    std::int64_t m_numLayers{3};
    std::shared_ptr<const recognition::RecognizedFaces> m_recognizedCubeFaces;
    std::vector<recognition::GridPtr> m_gridCentroidsColors;
    std::string m_solutionString;
    std::vector<ZZRotationAction> m_rotationActions;
    std::shared_ptr<ZZCubeModel> m_cubeModel;
    std::shared_ptr<GameScene> m_gameScene;
    std::shared_ptr<TurnSequencer> m_sequencer;
    bool m_appStoreReviewRateRequested{false};
    bool m_stepBackButtonEnabled{false};
    bool m_stepForwardButtonEnabled{false};
    ReplayState m_replayState{ReplayState::STATE_INIT};
    long m_currentIndex{0};
    foundation::TimerHandle m_timer;
    double m_actionDuration{0.0};
    // Counts the appearances: a turn that ends after the screen has left belongs to an old one.
    int m_appearance{0};
    bool m_onScreen{false};

    std::shared_ptr<scene3d::Scene3DView> m_scnView;
    std::shared_ptr<ui::Label> m_messageLabel;
    std::shared_ptr<ui::Button> m_buttonStepBackward;
    std::shared_ptr<ui::Button> m_buttonStepForward;
    std::shared_ptr<ui::Button> m_buttonPlayPause;
    std::shared_ptr<ui::Button> m_buttonClose;
    std::shared_ptr<ui::Slider> m_actionSpeedSlider;
};
