/*
 * Plays a cube solution turn by turn on a 3D cube built from the recognised faces. The solution
 * string becomes a list of rotations when the view loads; each appearance then builds a new model
 * and scene, sets m_currentIndex to 0 and ends up paused. Automatic play is a chain of timer,
 * one-turn sequence and completion, and the replay state decides what a button press does to it.
 * m_currentIndex counts the turns applied once the current one ends, so it is also the index of
 * the next turn forward. Delayed work passes through whileShown, which drops what an earlier
 * appearance left behind.
 */
#include "play/ShowCubeSolutionViewController.h"

#include "controls/ImageEffects.h"
#include "engagement/AppStoreReviewHelper.h"
#include "model/GameBackgroundSettingHelper.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/WhileAlive.h"
#include "platform/scene3d/SceneView.h"
#include "platform/scene3d/view/Scene3DView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/Overlay.h"
#include "platform/ui/Slider.h"
#include "play/GameScenePlayScene.h"
#include "play/PlayResources.h"
#include "play/TurnSequencer.h"
#include "recognition/ScannedCubeModel.h"
#include "scene/GameScene.h"

#include <algorithm>
#include <map>
#include <stdexcept>

namespace {

// One key both adds the pulse and removes it, so the two calls have to share it.
constexpr const char* invitingPulseKey = "ANIMATION_CLICK_ME";
constexpr double dimAlpha = 0.5;
constexpr double toastSeconds = 1.0;
constexpr double playButtonSide = 64.0;
constexpr double stepButtonSide = 48.0;
// Set as the image's device pixel ratio, so an icon 96 pixels wide is laid out 48 wide.
constexpr double iconScale = 2.0;
constexpr foundation::Color iconTint{1, 1, 1, 0.9};

QImage buttonIcon(const std::string& name) {
    QImage image = imageTintedWithColor(playImage(name), iconTint);
    image.setDevicePixelRatio(iconScale);
    return image;
}

// Fills the printf-style placeholders from left to right with ready-made strings. A placeholder
// runs from '%' to the next 'd', '@' or 'u', so "%ld/%lu %@" with 3, 20 and R becomes "3/%lu %@",
// then "3/20 %@", then "3/20 R". Values left over once no placeholder remains are ignored.
std::string formatted(std::string pattern, const std::vector<std::string>& values) {
    for (const std::string& value : values) {
        const auto at = pattern.find('%');
        const auto end = pattern.find_first_of("d@u", at + 1);
        if (at == std::string::npos || end == std::string::npos) {
            break;
        }
        pattern.replace(at, end - at + 1, value);
    }
    return pattern;
}

// Brings each channel into 0 to 1 and makes the colour opaque whatever alpha it came with: a red
// of 1.2 becomes 1.0.
foundation::Color clamped(const foundation::Color& c) {
    return {std::clamp(c.r, 0.0, 1.0), std::clamp(c.g, 0.0, 1.0), std::clamp(c.b, 0.0, 1.0), 1.0};
}

} // namespace

ShowCubeSolutionViewController::ShowCubeSolutionViewController() = default;

ShowCubeSolutionViewController::~ShowCubeSolutionViewController() {
    m_timer.cancel();
}

// Wraps a task so that it runs only if the screen still exists, is on screen and is in the same
// appearance as when the task was wrapped. The appearance number matters when the screen leaves
// and comes back before an old callback arrives: m_onScreen is true again by then, but the number
// has moved on.
std::function<void()>
ShowCubeSolutionViewController::whileShown(std::function<void(ShowCubeSolutionViewController&)> task) {
    return foundation::whileAlive(weak_from_this(),
                                  [appearance = m_appearance, task = std::move(task)](ui::Screen& screen) {
                                      auto& self = static_cast<ShowCubeSolutionViewController&>(screen);
                                      if (self.m_onScreen && self.m_appearance == appearance) {
                                          task(self);
                                      }
                                  });
}

// Needs m_solutionString and m_numLayers to be set beforehand, because the solution is parsed
// here, once, and not again at later appearances.
void ShowCubeSolutionViewController::viewDidLoad() {
    view().setBackgroundColor(foundation::Color{0, 0, 0, 1});
    m_scnView = std::make_shared<scene3d::Scene3DView>();
    m_scnView->setName("scnView");
    m_messageLabel = std::make_shared<ui::Label>();
    m_messageLabel->setName("messageLabel");
    m_messageLabel->setFont(ui::boldSystemFont(22));
    m_messageLabel->setTextColor({1, 1, 1, 1});
    m_messageLabel->setAlignment(ui::TextAlignment::Center);
    m_messageLabel->setAdjustsFontSizeToFitWidth(true);
    m_messageLabel->setUserInteractionEnabled(false);
    m_messageLabel->layer().setShadowOpacity(0.6);
    m_messageLabel->layer().setShadowOffset({0, 1});

    // Builds a button, adds it to the view and binds it to a member function. The action captures
    // a plain `this`, since the screen itself holds the buttons.
    auto makeButton = [this](const char* name, const char* icon,
                             void (ShowCubeSolutionViewController::*action)()) {
        auto button = std::make_shared<ui::Button>(ui::Button::Type::Custom);
        button->setName(name);
        button->setImage(buttonIcon(icon));
        button->addAction(ui::ControlEvent::TouchUpInside,
                          [this, action](ui::Control&) { (this->*action)(); });
        view().addSubview(button);
        return button;
    };
    view().addSubview(m_messageLabel);
    m_buttonStepBackward = makeButton("buttonStepBackward", "iconStepBackward.png",
                                      &ShowCubeSolutionViewController::buttonStepBackward_Clicked);
    m_buttonPlayPause = makeButton("buttonPlayPause", "iconPlayFilled.png",
                                   &ShowCubeSolutionViewController::buttonPlayPause_Clicked);
    m_buttonStepForward = makeButton("buttonStepForward", "iconStepForward.png",
                                     &ShowCubeSolutionViewController::buttonStepForward_Clicked);
    m_buttonClose =
        makeButton("buttonClose", "iconCancel.png", &ShowCubeSolutionViewController::buttonCloseClicked);
    m_actionSpeedSlider = std::make_shared<ui::Slider>();
    m_actionSpeedSlider->setName("actionSpeedSlider");
    m_actionSpeedSlider->setMinimumTrackTintColor({1.0, 0.8, 0.1, 1.0});
    m_actionSpeedSlider->addAction(ui::ControlEvent::ValueChanged, [this](ui::Control& slider) {
        playSpeedSliderDidChangeValue(static_cast<ui::Slider&>(slider));
    });
    view().addSubview(m_actionSpeedSlider);

    // The list keeps this order from here on; playback walks it by index and _resetScene walks it
    // backwards.
    m_rotationActions =
        ZZRotationAction::rotationActionsForSolutionString(m_solutionString, int(m_numLayers), false);
    foundation::logLine("ShowCubeSolutionViewController:: solutionString=" + m_solutionString);
    m_actionSpeedSlider->setValue(0.5);
    // Called directly so that m_actionDuration is derived from the starting slider value before
    // any turn can use it.
    playSpeedSliderDidChangeValue(*m_actionSpeedSlider);
    // Index 0 puts the 3D view behind the controls added above, although it is inserted last.
    view().insertSubview(m_scnView, 0);
}

// Prepares a fresh run: new appearance number, new scene, first step. The number goes up before
// anything is scheduled, so callbacks wrapped earlier no longer match it.
void ShowCubeSolutionViewController::viewWillAppear(bool) {
    ++m_appearance;
    AppStoreReviewHelper::increaseCubeSolvedWithCameraCounter();
    // Allows one review request per appearance, however often the solution is replayed in it.
    m_appStoreReviewRateRequested = false;
    // The 3D view gets its size here, ahead of the scene setup below, which frames the cube for
    // the visible area.
    m_scnView->setFrame(view().bounds());
    m_scnView->layoutIfNeeded();
    // Stands in when no faces were handed over, so the setup always has a valid object to refer
    // to.
    static const recognition::RecognizedFaces noFaces;
    _setupSceneWithNumLayers(int(m_numLayers), m_recognizedCubeFaces ? *m_recognizedCubeFaces : noFaces,
                             m_gridCentroidsColors);
    _transitionToStateInit();
}

// Builds the model from the cluster ids of the faces, the scene from the model, and the sequencer
// from the scene. Rebuilding all three returns the cube to its recognised position, which is what
// m_currentIndex = 0 means.
void ShowCubeSolutionViewController::_setupSceneWithNumLayers(
    int numLayers, const recognition::RecognizedFaces& recognizedCubeFaces,
    const std::vector<recognition::GridPtr>& gridCentroidsColors) {
    m_cubeModel =
        std::make_shared<ZZCubeModel>(numLayers, recognition::clusterIdsOfFaces(recognizedCubeFaces));
    m_gameScene = GameScene::make(numLayers, m_cubeModel);
    m_sequencer = std::make_shared<TurnSequencer>(
        std::make_shared<GameScenePlayScene>(m_gameScene, m_scnView->sceneView()),
        foundation::RunLoop::main());
    scene3d::SceneView& sceneView = *m_scnView->sceneView();
    sceneView.setScene(m_gameScene);
    m_gameScene->setCubeOrientation({0.43633232f, 0, 0});
    m_gameScene->setUsesPhysicallyBasedLighting(true);
    // The centroids keep their order, so a colour's place in the list is the place of its
    // centroid.
    std::vector<foundation::Color> colours;
    std::string described;
    for (const auto& centroid : gridCentroidsColors) {
        colours.push_back(clamped(centroid->color()));
        described += (described.empty() ? "" : ", ") + centroid->description();
    }
    foundation::logLine("Recognized cube faces: (" + described + ")");
    m_gameScene->setFaceColors(colours);
    m_gameScene->setShowLogo(false);
    m_gameScene->setSceneBackground(GameBackgroundSettingHelper::defaultUserGameBackgroundImage());
    m_gameScene->setupSceneWithScnViewVisibleFrame(view().bounds(), m_scnView->sceneView(), false);
    // The camera node is taken after the scene has been set up for the visible frame.
    sceneView.setPointOfView(m_gameScene->cameraNode());
    m_gameScene->setAutomaticallyDeviceOrientsToZeroAngles(true);
}

// Shows the number of steps, or that there is nothing to do when the list is empty. The index may
// follow the state here because STATE_INIT turns both step buttons off without looking at it.
void ShowCubeSolutionViewController::_transitionToStateInit() {
    setReplayState(ReplayState::STATE_INIT);
    m_currentIndex = 0;
    const std::size_t count = m_rotationActions.size();
    setMessage(count == 0 ? foundation::localized("Already solved.")
                          : formatted(foundation::localized("%d steps to solve"), {std::to_string(count)}),
               1.0);
}

// Opens the gate that whileShown checks, so timers and turns take effect from this point on.
void ShowCubeSolutionViewController::viewDidAppear(bool) {
    m_onScreen = true;
    m_gameScene->startDisplayLinkUpdate();
    auto pulse = ui::Animation::keyframes(ui::keypath::scale, {1.3, 1.0, 1.2, 1.0, 1.1, 1.0}, 2.0);
    // The pulse has no end of its own; the first press of play or of a step button removes it.
    pulse.timing = ui::TimingFunction::easeOut();
    pulse.repeatCount = ui::Animation::repeatForever;
    m_buttonPlayPause->layer().addAnimation(std::move(pulse), invitingPulseKey);
    // Moves from STATE_INIT to paused at once, which lights the forward button if there is a step
    // to take. The step count set earlier stays on the label, as pausing leaves the message alone.
    _replayPause();
}

// Playback stops in every state, not only while waiting between two steps: a turn that ends after the
// screen has left starts nothing.
void ShowCubeSolutionViewController::viewWillDisappear(bool) {
    m_onScreen = false;
    m_gameScene->stopDisplayLinkUpdate();
    m_timer.cancel();
    // The view lets go of the scene, though m_gameScene still holds it until the next appearance
    // replaces it.
    m_scnView->sceneView()->setScene(nullptr);
}

void ShowCubeSolutionViewController::viewDidLayoutSubviews() {
    const QRectF b = view().bounds();
    const ui::Insets safe = view().safeAreaInsets();
    m_scnView->setFrame(b);
    m_buttonClose->setFrame({safe.left + 15, safe.top + 15, 40, 40});
    m_messageLabel->setFrame({20, safe.top + 70, b.width() - 40, 40});
    // Everything in the bottom row hangs on this line: the play button's lower edge sits 30 above
    // the safe area.
    const double centreY = b.height() - safe.bottom - 30 - playButtonSide / 2;
    m_buttonPlayPause->setFrame(
        {b.width() / 2 - playButtonSide / 2, centreY - playButtonSide / 2, playButtonSide, playButtonSide});
    // Distance between button centres: 32 + 40 + 24 = 96, which leaves 40 clear between the edges
    // of the play button and a step button.
    const double stepGap = playButtonSide / 2 + 40 + stepButtonSide / 2;
    m_buttonStepBackward->setFrame({b.width() / 2 - stepGap - stepButtonSide / 2,
                                    centreY - stepButtonSide / 2, stepButtonSide, stepButtonSide});
    m_buttonStepForward->setFrame({b.width() / 2 + stepGap - stepButtonSide / 2, centreY - stepButtonSide / 2,
                                   stepButtonSide, stepButtonSide});
    // A view 400 wide gives a slider of 280; one 500 wide would give 350 and is held at 320.
    const double sliderWidth = std::min(0.7 * b.width(), 320.0);
    m_actionSpeedSlider->setFrame(
        {b.width() / 2 - sliderWidth / 2, centreY - playButtonSide / 2 - 24 - 40, sliderWidth, 40});
}

void ShowCubeSolutionViewController::setMessage(const std::string& text, double alpha) {
    m_messageLabel->setText(text);
    m_messageLabel->setAlpha(alpha);
}

// Changes the flag and the look only. A dimmed button still delivers its presses, and
// _replayStepButtonClicked decides by state what to do with them.
void ShowCubeSolutionViewController::setStepBackButtonEnabled(bool enabled) {
    m_stepBackButtonEnabled = enabled;
    m_buttonStepBackward->setAlpha(enabled ? 1.0 : dimAlpha);
}

void ShowCubeSolutionViewController::setStepForwardButtonEnabled(bool enabled) {
    m_stepForwardButtonEnabled = enabled;
    m_buttonStepForward->setAlpha(enabled ? 1.0 : dimAlpha);
}

// The single place where the state changes, so the buttons' look follows it. When the new state
// uses the position, m_currentIndex must already have its new value: with 3 turns and index 0 only
// forward is lit, with 3 only backward.
void ShowCubeSolutionViewController::setReplayState(ReplayState state) {
    m_replayState = state;
    struct Look {
        bool stepButtonsByPosition;
        const char* icon;
        std::optional<double> playAlpha;
    };
    // Needs an entry for every state, since at() throws for one that is missing. An empty
    // playAlpha leaves the play button as it was: the dimming of a pending pause lasts until the
    // paused state restores 1.0.
    static const std::map<ReplayState, Look> looks = {
        {ReplayState::STATE_INIT, {false, "PLAY", std::nullopt}},
        {ReplayState::STATE_AUTO_STEPPING_FORWARD, {false, "PAUSE", std::nullopt}},
        {ReplayState::STATE_AUTO_STEPPING_PAUSED, {true, "PLAY", 1.0}},
        {ReplayState::STATE_AUTO_STEPPING_FINISHED, {false, "REPLAY", std::nullopt}},
        {ReplayState::STATE_AUTO_STEPPING_IN_ACTION, {false, "PAUSE", std::nullopt}},
        {ReplayState::STATE_WILL_PAUSE_AUTO_STEPPING_FORWARD, {false, "PLAY", dimAlpha}},
        {ReplayState::STATE_MANUAL_STEPPING, {true, "PLAY", std::nullopt}},
    };
    const Look& look = looks.at(state);
    const long count = long(m_rotationActions.size());
    setStepBackButtonEnabled(look.stepButtonsByPosition && m_currentIndex > 0);
    setStepForwardButtonEnabled(look.stepButtonsByPosition && m_currentIndex < count);
    _setPlayButtonIconAs(look.icon);
    if (look.playAlpha) {
        m_buttonPlayPause->setAlpha(*look.playAlpha);
    }
}

// The type must be a key of this table; another string throws and leaves the current icon in
// place.
void ShowCubeSolutionViewController::_setPlayButtonIconAs(const std::string& iconType) {
    static const std::map<std::string, std::string> icons = {{"PLAY", "iconPlayFilled.png"},
                                                             {"PAUSE", "iconPauseCicledFill.png"},
                                                             {"REPLAY", "iconReplayReloadLoopRepeat.png"},
                                                             {"PLAY_PAUSE", "iconPlayPause.png"}};
    const auto icon = icons.find(iconType);
    if (icon == icons.end()) {
        throw std::invalid_argument("Parameter iconType in {PLAY, PAUSE, REPLAY}");
    }
    m_buttonPlayPause->setImage(buttonIcon(icon->second));
}

void ShowCubeSolutionViewController::buttonPlayPause_Clicked() {
    stopInvitingPulse();
    switch (m_replayState) {
    case ReplayState::STATE_INIT:
        _replayStart();
        break;
    case ReplayState::STATE_AUTO_STEPPING_FORWARD:
        _replayPause();
        break;
    case ReplayState::STATE_AUTO_STEPPING_PAUSED:
        _transitionToAutoSteppingForward();
        break;
    case ReplayState::STATE_AUTO_STEPPING_FINISHED:
        _replayReStart();
        break;
    case ReplayState::STATE_AUTO_STEPPING_IN_ACTION:
        // A turn under way is not cut short. The state only records the wish, and the turn's
        // completion in _timerFired carries it out.
        setReplayState(ReplayState::STATE_WILL_PAUSE_AUTO_STEPPING_FORWARD);
        break;
    case ReplayState::STATE_MANUAL_STEPPING:
        foundation::logLine("GameReplayScene:: Manual Stepping in progress!");
        break;
    // The pause is already on its way, so a further press changes nothing.
    case ReplayState::STATE_WILL_PAUSE_AUTO_STEPPING_FORWARD:
        break;
    }
}

void ShowCubeSolutionViewController::_replayStart() {
    m_currentIndex = 0;
    setReplayState(ReplayState::STATE_AUTO_STEPPING_FORWARD);
    _scheduleAutoSteppingForwardTimer();
}

// Starts over from the finished state, where every turn has been applied. _resetScene relies on
// that, because it takes back the whole list and not just the part up to m_currentIndex.
void ShowCubeSolutionViewController::_replayReStart() {
    m_currentIndex = 0;
    _resetScene();
    setReplayState(ReplayState::STATE_AUTO_STEPPING_FORWARD);
    _scheduleAutoSteppingForwardTimer();
}

// Resumes at m_currentIndex, unlike the two starts above, which return to the first turn.
void ShowCubeSolutionViewController::_transitionToAutoSteppingForward() {
    setReplayState(ReplayState::STATE_AUTO_STEPPING_FORWARD);
    _scheduleAutoSteppingForwardTimer();
}

// Cancelling the timer first keeps a step that was due from starting after the pause.
void ShowCubeSolutionViewController::_replayPause() {
    m_timer.cancel();
    setReplayState(ReplayState::STATE_AUTO_STEPPING_PAUSED);
}

// Leaves a pause of stepPause before the next step. Cancelling the previous timer keeps one chain
// running, however often this is called.
void ShowCubeSolutionViewController::_scheduleAutoSteppingForwardTimer() {
    m_timer.cancel();
    m_timer = foundation::RunLoop::main().postAfter(
        stepPause, whileShown([](ShowCubeSolutionViewController& self) { self._timerFired(); }));
}

// One link of the automatic chain: it either starts the next turn or, with none left, finishes.
// For 3 turns it fires at index 0, 1, 2 and then 3, so the finished state comes one stepPause
// after the last turn. An empty solution finishes at the first firing.
void ShowCubeSolutionViewController::_timerFired() {
    m_timer.cancel();
    if (m_replayState != ReplayState::STATE_AUTO_STEPPING_FORWARD) {
        return;
    }
    if (m_currentIndex == long(m_rotationActions.size())) {
        setReplayState(ReplayState::STATE_AUTO_STEPPING_FINISHED);
        if (!m_appStoreReviewRateRequested) {
            m_appStoreReviewRateRequested = true;
            AppStoreReviewHelper::checkAndRequestReview();
        }
        return;
    }
    // The state changes before the turn starts, so a press during the animation is taken as a wish
    // to pause.
    setReplayState(ReplayState::STATE_AUTO_STEPPING_IN_ACTION);
    const long index = m_currentIndex++;
    // The completion reads the state afresh, as a press may have changed it during the turn: still
    // in action, the chain goes on; with a pause pending, it stops here and no timer is set.
    _performActionAtIndex(index, false, m_actionDuration, [this] {
        if (m_replayState == ReplayState::STATE_AUTO_STEPPING_IN_ACTION) {
            setReplayState(ReplayState::STATE_AUTO_STEPPING_FORWARD);
            _scheduleAutoSteppingForwardTimer();
        } else if (m_replayState == ReplayState::STATE_WILL_PAUSE_AUTO_STEPPING_FORWARD) {
            _replayPause();
        }
    });
}

// Plays one turn of the list, or its reverse, as a sequence with a single animated step. The index
// must lie within the list, otherwise at() throws. The completion runs after the label has been
// updated, and is skipped if the screen has left or appeared anew in the meantime.
void ShowCubeSolutionViewController::_performActionAtIndex(long index, bool undoingAction, double duration,
                                                           std::function<void()> completion) {
    const ZZRotationAction& entry = m_rotationActions.at(std::size_t(index));
    const ZZRotationAction action = undoingAction ? entry.reversedAction() : entry;
    _willPerformActionAtIndex(index);
    TurnStep step;
    step.turn = {action.layers(), action.axisIndex(), action.rotationDirection(), true, false, true, {}};
    step.motion = TurnMotion::Animated;
    step.quarterTurnDuration = duration;
    TurnSequence sequence;
    sequence.nextStep = stepsInOrder({step});
    sequence.didEnd =
        whileShown([index, completion = std::move(completion)](ShowCubeSolutionViewController& self) {
            self._didPerformActionAtIndex(index);
            completion();
        });
    m_sequencer->play(std::move(sequence));
}

// Shows the one-based step at full strength, with the turn's notation if it has one: index 2 of 20
// reads "3/20 R" for a turn noted R. Stepping backward shows the number of the turn being taken
// back.
void ShowCubeSolutionViewController::_willPerformActionAtIndex(long index) {
    const auto& notation = m_rotationActions.at(std::size_t(index)).actionNotation();
    const std::string step = std::to_string(index + 1);
    const std::string count = std::to_string(m_rotationActions.size());
    setMessage(notation ? formatted(foundation::localized("%ld/%lu %@"), {step, count, *notation})
                        : formatted(foundation::localized("%ld/%lu"), {step, count}),
               1.0);
}

// Dims the label and drops the notation, which marks the turn as done until the next one starts.
void ShowCubeSolutionViewController::_didPerformActionAtIndex(long index) {
    setMessage(formatted(foundation::localized("%ld/%lu"),
                         {std::to_string(index + 1), std::to_string(m_rotationActions.size())}),
               dimAlpha);
}

// Returns the cube to its starting position by applying the reverse of each turn, last turn first.
// The order matters because turns about different axes do not commute: R then U is undone by U
// reversed, then R reversed. The calls go straight to the scene, not through the sequencer.
void ShowCubeSolutionViewController::_resetScene() {
    for (auto entry = m_rotationActions.rbegin(); entry != m_rotationActions.rend(); ++entry) {
        const ZZRotationAction back = entry->reversedAction();
        m_gameScene->rotateLayers(
            {back.layers(), back.axisIndex(), back.rotationDirection(), true, false, false, {}}, {});
    }
}

void ShowCubeSolutionViewController::buttonStepBackward_Clicked() {
    stopInvitingPulse();
    _replayStepButtonClicked(2);
}

void ShowCubeSolutionViewController::buttonStepForward_Clicked() {
    stopInvitingPulse();
    _replayStepButtonClicked(1);
}

// Takes 1 as forward and other values as backward. A step is made only from the paused state;
// elsewhere the press gives a hint, a log line or nothing.
void ShowCubeSolutionViewController::_replayStepButtonClicked(int direction) {
    const bool forward = direction == 1;
    const long count = long(m_rotationActions.size());
    switch (m_replayState) {
    case ReplayState::STATE_AUTO_STEPPING_PAUSED: {
        // Stepping past the last turn ends the replay directly, without the review request that
        // automatic play makes.
        if (forward && m_currentIndex == count) {
            setReplayState(ReplayState::STATE_AUTO_STEPPING_FINISHED);
            return;
        }
        if (!forward && m_currentIndex == 0) {
            foundation::logLine("ShowCubeSolutionViewController:: could not step forward/backward!");
            return;
        }
        // Forward plays the turn at m_currentIndex, backward takes back the one before it. With
        // index 3, forward plays entry 3 and leaves 4, while backward reverses entry 2 and leaves
        // 2.
        const long index = forward ? m_currentIndex : m_currentIndex - 1;
        m_currentIndex += forward ? 1 : -1;
        // Leaving the paused state shuts out further steps until this turn ends, so two manual
        // turns do not overlap. The index has moved already, so the step buttons show the position
        // after the turn.
        setReplayState(ReplayState::STATE_MANUAL_STEPPING);
        _performActionAtIndex(index, !forward, manualStepDuration,
                              [this] { setReplayState(ReplayState::STATE_AUTO_STEPPING_PAUSED); });
        return;
    }
    case ReplayState::STATE_AUTO_STEPPING_FORWARD:
    case ReplayState::STATE_AUTO_STEPPING_IN_ACTION:
        _showToastMessage(foundation::localized("Pause first"));
        return;
    case ReplayState::STATE_WILL_PAUSE_AUTO_STEPPING_FORWARD:
        foundation::logLine(
            "step button will be enabled  when transition STATE_WILL_PAUSE_AUTO_STEPPING_FORWARD -> "
            "STATE_AUTO_STEPPING_PAUSED!");
        return;
    case ReplayState::STATE_INIT:
    case ReplayState::STATE_AUTO_STEPPING_FINISHED:
    case ReplayState::STATE_MANUAL_STEPPING:
        return;
    }
}

void ShowCubeSolutionViewController::_showToastMessage(const std::string& text) {
    auto toast = ui::Overlay::show(view(), ui::Overlay::Mode::Text, text);
    toast->setName("toast");
    toast->setMargin(10);
    // The offset grows with the view: a height of 800 gives 240.
    toast->setOffset({0, 0.3 * view().bounds().height()});
    toast->hide(true, toastSeconds);
}

// Maps the slider's position to seconds per quarter turn, so further along means faster: 5.0 at
// the minimum, 2.575 halfway, 0.15 at the maximum. The maximum must be above the minimum for the
// division. A turn already started keeps its duration, and manual steps use their own.
void ShowCubeSolutionViewController::playSpeedSliderDidChangeValue(ui::Slider& slider) {
    const double f =
        (slider.value() - slider.minimumValue()) / (slider.maximumValue() - slider.minimumValue());
    m_actionDuration = 5.0 - 4.85 * f;
}

void ShowCubeSolutionViewController::stopInvitingPulse() {
    m_buttonPlayPause->layer().removeAnimation(invitingPulseKey);
}

void ShowCubeSolutionViewController::buttonCloseClicked() {
    // The delegate is held weakly, so it may be gone by now; the screen then stays where it is and
    // only logs.
    if (const auto menu = m_mainMenuNavigationDelegate.lock()) {
        menu->doReturnBackFromViewController(*this);
    } else {
        foundation::logLine("ShowCubeSolutionViewController:: no main menu to go back to");
    }
}
