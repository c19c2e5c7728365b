/*
 * Keeps the state of one game on the play screen, passes gestures and buttons to the parts that
 * handle them, and decides when the game is won. viewDidLoad makes the scene and the sequencer, so
 * it has to run before anything that uses them, and the first usable layout then sets the scene
 * up. Parts such as the drag turns work back through this object: they set the game state, add
 * committed turns to the history and ask for the win test. A win closes the tools before the
 * result is handed over.
 */
#include "play/PlayCubeViewController.h"

#include "platform/foundation/Localization.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/WhileAlive.h"
#include "play/PlayCubeIn2D.h"
#include "play/PlayDragTurns.h"
#include "play/PlayFaceMarkTaps.h"
#include "play/PlayMoveKeys.h"
#include "play/PlayMovePlayback.h"
#include "play/PlayTools.h"
#include "play/TurnSequencer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

// The comparisons are strict, so (0.7, 0.7, 0.1) fails the test for x and gives (0, 1, 0). A zero
// vector gives (0, 0, 0), which is no direction.
ZZVector3i ZZDominantAxisDirection(float x, float y, float z) {
    const auto sign = [](float v) { return static_cast<int32_t>((v > 0) - (v < 0)); };
    if (std::fabs(x) > std::fabs(y) && std::fabs(x) > std::fabs(z)) {
        return {sign(x), 0, 0};
    }
    if (std::fabs(y) > std::fabs(z)) {
        return {0, sign(y), 0};
    }
    return {0, 0, sign(z)};
}

// The parts receive this object while it is still being built. The scene, the history and the game
// state are declared after them and not yet initialised, so a part's constructor may keep the
// reference but must not read those.
PlayCubeViewController::PlayCubeViewController(PlayCubeScreenView& view, Services services)
    : m_view(view), m_services(std::move(services)), m_dragTurns(std::make_unique<PlayDragTurns>(*this)),
      m_movePlayback(std::make_unique<PlayMovePlayback>(*this)), m_tools(std::make_unique<PlayTools>(*this)),
      m_cubeIn2D(std::make_unique<PlayCubeIn2D>(*this)), m_moveKeys(std::make_unique<PlayMoveKeys>(*this)),
      m_faceMarkTaps(std::make_unique<PlayFaceMarkTaps>(*this)) {
    // These are required for good. Services outside this test, such as storeCubeZoom and
    // rotatingCubeWithPhone, may be empty and are checked where they are used.
    if (!m_services.mainLoop || !m_services.globalQueue || !m_services.makeScene ||
        !m_services.solver.canSolveCubeWithNumLayers || !m_services.solver.solutionForNumLayers ||
        !m_services.randomBelow) {
        throw std::logic_error("PlayCubeViewController: a required service is missing");
    }
    // Without a gate a feature runs at once and gets a spend function that does nothing, so it can
    // call that function either way.
    if (!m_services.meteredFeatureGate) {
        m_services.meteredFeatureGate =
            [](PlayMeteredFeature, std::function<void(std::function<void()>)> perform) { perform([] {}); };
    }
}

PlayCubeViewController::~PlayCubeViewController() = default;

double PlayCubeViewController::scrambleStepDuration(int numLayers) {
    return std::clamp(3.0 / (2.0 * numLayers * numLayers), 0.05, 0.15);
}

// MARK: - State, history and buttons

void PlayCubeViewController::setGameState(GameState state) {
    m_gameState = state;
    foundation::logLine("PlayCubeViewController:: gameState -> " + ZZGameStateName(state));
}

void PlayCubeViewController::setCubeNodesScrambled(bool scrambled) {
    m_cubeNodesScrambled = scrambled;
    m_view.setScrambleButtonScrambled(scrambled);
}

// Stores the value on each call, so a pinch stores every change. viewDidLoad sets the zoom without
// this method, and its reset to 1 is therefore not stored.
void PlayCubeViewController::setCubeZoom(float cubeZoom) {
    m_cubeZoom = cubeZoom;
    if (m_services.storeCubeZoom) {
        m_services.storeCubeZoom(cubeZoom);
    }
    m_gameScene->setCubeZoom(cubeZoom);
}

// After a scramble, the turns up to m_indexAfterCubesScrambled stay out of reach. With that index
// at 20, a history of 20 refuses and one of 21 allows an undo; before a scramble a single turn is
// enough.
bool PlayCubeViewController::undoRuleAllowsUndo() const {
    const long count = static_cast<long>(m_actionHistory.size());
    return count > 0 && (!m_cubeNodesScrambled || count > m_indexAfterCubesScrambled);
}

void PlayCubeViewController::_logRotationActionInHistoryAfterCubeNodesDidRotateOnLayers(
    const CubeTurn& committed) {
    m_actionHistory.emplace_back(committed);
    // Undo refuses every press while the scramble or the solver's moves play, so its button stays as those
    // left it until they end.
    if (m_gameState != GAME_STATE_SHUFFLING && !m_isPlayingSolverMoves) {
        _setButtonUndoEnabled(undoRuleAllowsUndo());
    }
}

// The change is posted, so the button follows when the main loop runs the task, with the value
// given now. weak_from_this yields an owner only while a shared_ptr holds the controller.
void PlayCubeViewController::_setButtonUndoEnabled(bool enabled) {
    m_services.mainLoop->post(
        foundation::whileAlive(weak_from_this(), [enabled](PlayCubeViewController& self) {
            self.m_view.setButtonEnabled(PlayButton::Undo, enabled);
        }));
}

void PlayCubeViewController::_setButtonSolveEnabled(bool enabled) {
    m_services.mainLoop->post(foundation::whileAlive(weak_from_this(), [enabled](
                                                                           PlayCubeViewController& self) {
        // The order is checked when the task runs, not when it is posted. A request to enable
        // still leaves the button off for an order the solver cannot handle.
        self.m_view.setButtonEnabled(
            PlayButton::Solve, enabled && self.m_services.solver.canSolveCubeWithNumLayers(self.m_numLayers));
    }));
}

void PlayCubeViewController::_setButtonAIHintingEnabled(bool enabled) {
    m_services.mainLoop->post(foundation::whileAlive(weak_from_this(), [enabled](
                                                                           PlayCubeViewController& self) {
        self.m_view.setButtonEnabled(
            PlayButton::Hint, enabled && self.m_services.solver.canSolveCubeWithNumLayers(self.m_numLayers));
    }));
}

void PlayCubeViewController::_setButtonShowHideCubeIn2DEnabled(bool enabled) {
    m_view.setButtonEnabled(PlayButton::CubeIn2D, enabled);
}

void PlayCubeViewController::_feedBackRotatedWithTapticEngine() {
    m_view.playRotationFeedback(true, true);
}

bool PlayCubeViewController::_noteCubeAlreadySolved() {
    if (!m_gameScene->cubeModel().testIfGameWin()) {
        return false;
    }
    foundation::logLine("Cube already solved!");
    m_view.showTextOverlay(foundation::localized("Already solved."), 1.0);
    return true;
}

// A fresh cube is solved too, so without the scrambled flag turning a layer there and back before
// any scramble would count as a win.
void PlayCubeViewController::_testWhetherGameSolved() {
    if (m_cubeNodesScrambled && m_gameScene->cubeModel().testIfGameWin()) {
        _playerDidWin();
    }
}

// The stopwatch has to stop before the hand-over, because _transitionToGameWinVC reads its
// interval as the game time. The hand-over is given to hideForWin as a callback, so the 2D view
// decides when it follows.
void PlayCubeViewController::_playerDidWin() {
    // Solved at once: nothing may turn the cube between the win and the hand-over. Only the scramble acts
    // from here on, so the other tools look as idle as they are.
    setGameState(GAME_STATE_SOLVED);
    _setButtonUndoEnabled(false);
    _setButtonSolveEnabled(false);
    _setButtonAIHintingEnabled(false);
    _setButtonShowHideCubeIn2DEnabled(false);
    m_view.stopWatchStop();
    foundation::logLine("Player Win!");
    m_cubeIn2D->hideForWin([this] { _transitionToGameWinVC(); });
    m_view.logUsageEvent("AppUsage_PlayerWin", m_numLayers);
}

void PlayCubeViewController::_transitionToGameWinVC() {
    const auto delegate = m_mainMenuNavigationDelegate.lock();
    if (!delegate) {
        // A play screen on its own (a tool, a test) has no win screen to go to.
        foundation::logLine(
            "PlayCubeViewController:: no navigation hub for the win of " +
            std::to_string(static_cast<long>(m_actionHistory.size()) - m_indexAfterCubesScrambled) +
            " moves");
        return;
    }
    // The whole history goes along with the index where the scramble ends, so 45 entries with an
    // index of 20 mean 25 turns after it.
    delegate->doShowGameWinViewControllerWithNumLayers(m_gameScene->cubeModel().numLayers(),
                                                       m_indexAfterCubesScrambled, m_actionHistory,
                                                       m_view.stopWatchTimeInterval());
}

// MARK: - Life cycle

void PlayCubeViewController::viewDidLoad() {
    // The state stays INIT until the scene and the sequencer exist; READY is what lets a drag
    // begin.
    setGameState(GAME_STATE_INIT);
    m_actionHistory.clear();
    _setButtonUndoEnabled(false);
    m_cubeNodesScrambled = false;
    m_indexAfterCubesScrambled = 0;
    if (m_numLayers == 0) {
        m_numLayers = 3;
    }
    m_gameScene = m_services.makeScene(m_numLayers);
    m_sequencer = std::make_shared<TurnSequencer>(m_gameScene, *m_services.mainLoop);
    m_cubeZoom = 1.0f;
    m_gameScene->setCubeZoom(m_cubeZoom);
    m_isSceneSetup = false;
    m_isCubeIn2D_showing = false;
    setGameState(GAME_STATE_READY);
    _setButtonSolveEnabled(true);
    _setButtonAIHintingEnabled(true);
    _setButtonShowHideCubeIn2DEnabled(true);
    m_view.logUsageEvent("AppUsage_PlayingCube", m_numLayers);
}

// An empty rectangle is ignored and leaves the setup for a later layout. The first usable one sets
// the scene up, and those after it only fit the scene to the new frame.
void PlayCubeViewController::viewDidLayoutSubviews(PlayViewRect visibleFrame) {
    if (visibleFrame.width <= 0 || visibleFrame.height <= 0) {
        return;
    }
    m_visibleFrame = visibleFrame;
    if (m_isSceneSetup) {
        m_gameScene->relayoutInVisibleFrame(visibleFrame);
        return;
    }
    // Set before the setup starts, so a layout that arrives ahead of the setup callback does not
    // set the scene up a second time.
    m_isSceneSetup = true;
    m_gameScene->setupSceneWithVisibleFrame(
        visibleFrame, foundation::whileAlive(weak_from_this(),
                                             [](PlayCubeViewController& self) { self.gameScenedidSetup(); }));
}

void PlayCubeViewController::gameScenedidSetup() {
    applyRotatingCubeWithPhone();
    m_view.animateScrambleButton();
}

void PlayCubeViewController::applyRotatingCubeWithPhone() {
    if (m_services.rotatingCubeWithPhone && m_services.rotatingCubeWithPhone()) {
        m_gameScene->startDisplayLinkUpdate();
    } else {
        m_gameScene->stopDisplayLinkUpdate();
    }
}

void PlayCubeViewController::resumeStopWatchIfPaused() {
    if (m_view.stopWatchState() == PlayStopWatchState::Paused) {
        m_view.stopWatchResume();
    }
}

void PlayCubeViewController::pauseStopWatchIfRunning() {
    if (m_view.stopWatchState() == PlayStopWatchState::Running) {
        m_view.stopWatchPause();
    }
}

void PlayCubeViewController::viewDidAppear() {
    m_isOnScreen = true;
    applyRotatingCubeWithPhone();
    resumeStopWatchIfPaused();
    // Before the first usable layout the button is left alone here, and gameScenedidSetup animates
    // it once the scene is up.
    if (!m_cubeNodesScrambled && m_isSceneSetup) {
        m_view.animateScrambleButton();
    }
}

void PlayCubeViewController::viewWillDisappear() {
    m_isOnScreen = false;
    m_gameScene->stopDisplayLinkUpdate();
    pauseStopWatchIfRunning();
}

void PlayCubeViewController::applicationWillEnterForeground() {
    m_gameScene->resetDeviceAttitude();
    // A screen the player has left keeps its game time paused until it is shown again.
    if (!m_isOnScreen) {
        return;
    }
    resumeStopWatchIfPaused();
    if (!m_cubeNodesScrambled && m_isSceneSetup) {
        m_view.animateScrambleButton();
    }
}

void PlayCubeViewController::applicationDidEnterBackground() {
    pauseStopWatchIfRunning();
    m_gameScene->resetDeviceAttitude();
}

// MARK: - Gestures and buttons, each handled by the part that holds its concern

void PlayCubeViewController::panGestureRecognizerDidFire(const PlayPanEvent& event) {
    m_dragTurns->panGestureRecognizerDidFire(event);
}

void PlayCubeViewController::cubeZoomingPinchGestureRecognizerFired(PlayPinchState state, double& scale) {
    switch (state) {
    case PlayPinchState::Began:
        // The recogniser multiplies on from this value: a pinch begun at zoom 0.5 and spread to
        // 1.4 times reports 0.7, and at 2.5 times it reports 1.25, which Changed cuts to 1.
        scale = m_cubeZoom;
        break;
    case PlayPinchState::Changed:
        setCubeZoom(static_cast<float>(std::clamp(scale, 0.0, 1.0)));
        break;
    case PlayPinchState::Cancelled:
        // A cancelled pinch goes to zoom 1, not back to the zoom it began with, while Ended keeps
        // what the last Changed set.
        setCubeZoom(1.0f);
        break;
    case PlayPinchState::Ended:
        break;
    }
}

void PlayCubeViewController::button_ScrambleCubesClicked() {
    m_tools->button_ScrambleCubesClicked();
}

void PlayCubeViewController::button_UndoClicked() {
    m_tools->button_UndoClicked();
}

void PlayCubeViewController::buttonSolveCubeTwoPhase_Clicked() {
    m_tools->buttonSolveCubeTwoPhase_Clicked();
}

void PlayCubeViewController::buttonAIHinting_Clicked() {
    m_tools->buttonAIHinting_Clicked();
}

void PlayCubeViewController::button_showHideCubeIn2D_Clicked() {
    m_cubeIn2D->button_showHideCubeIn2D_Clicked();
}

void PlayCubeViewController::_tapGestureRecognizerFired(PlayViewPoint location) {
    m_faceMarkTaps->_tapGestureRecognizerFired(location);
}

void PlayCubeViewController::rotatingLayerButtonClicked(const std::string& notation) {
    m_moveKeys->rotatingLayerButtonClicked(notation);
}

void PlayCubeViewController::rotatingCubeButtonClickedWithGestureDirection(long gestureDirection,
                                                                           std::int32_t rotationDirection) {
    m_moveKeys->rotatingCubeButtonClickedWithGestureDirection(gestureDirection, rotationDirection);
}

void PlayCubeViewController::performRotationActionsBySolutionString(const std::string& solution,
                                                                    bool usingClockWise, double duration,
                                                                    bool testGameWin,
                                                                    std::function<void()> completion) {
    m_movePlayback->performRotationActionsBySolutionString(solution, usingClockWise, duration, testGameWin,
                                                           std::move(completion));
}
