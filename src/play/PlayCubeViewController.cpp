#include "play/PlayCubeViewController.h"

#include "platform/foundation/GlobalQueue.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>
#include <stdexcept>

namespace {

constexpr double kQuarterTurn = std::numbers::pi / 2;

int signOf(double v) {
    return (v > 0) - (v < 0);
}

std::vector<std::string> tokensOf(const std::string& solution) {
    std::istringstream in(solution);
    std::vector<std::string> tokens;
    for (std::string token; in >> token;) {
        tokens.push_back(token);
    }
    return tokens;
}

std::string joined(const std::vector<std::string>& tokens, size_t from, size_t to) {
    std::string text;
    for (size_t i = from; i < to; ++i) {
        text += (i > from ? " " : "") + tokens[i];
    }
    return text;
}

} // namespace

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

PlayCubeViewController::PlayCubeViewController(PlayCubeScreenView& view, Services services)
    : m_view(view), m_services(std::move(services)) {
    if (!m_services.mainLoop || !m_services.globalQueue || !m_services.makeScene ||
        !m_services.solver.canSolveCubeWithNumLayers || !m_services.solver.solutionForNumLayers ||
        !m_services.randomBelow) {
        throw std::logic_error("PlayCubeViewController: a required service is missing");
    }
    if (!m_services.meteredFeatureGate) {
        m_services.meteredFeatureGate =
            [](PlayMeteredFeature, std::function<void(std::function<void()>)> perform) { perform([] {}); };
    }
}

double PlayCubeViewController::scrambleStepDuration(int numLayers) {
    return std::clamp(3.0 / (2.0 * numLayers * numLayers), 0.05, 0.15);
}

template <typename Fn> void PlayCubeViewController::postToMain(Fn fn) {
    m_services.mainLoop->post([weak = weak_from_this(), fn = std::move(fn)]() mutable {
        if (auto self = weak.lock()) {
            fn(*self);
        }
    });
}

MainMenuNavigationDelegate& PlayCubeViewController::navigationDelegate() {
    static MainMenuNavigationDelegate loggingOnly;
    auto delegate = m_mainMenuNavigationDelegate.lock();
    return delegate ? *delegate : loggingOnly;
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

void PlayCubeViewController::setCubeZoom(float cubeZoom) {
    m_cubeZoom = cubeZoom;
    if (m_services.storeCubeZoom) {
        m_services.storeCubeZoom(cubeZoom);
    }
    m_gameScene->setCubeZoom(cubeZoom);
}

bool PlayCubeViewController::undoRuleAllowsUndo() const {
    const long count = static_cast<long>(m_actionHistory.size());
    return count > 0 && (!m_cubeNodesScrambled || count > m_indexAfterCubesScrambled);
}

void PlayCubeViewController::_logRotationActionInHistoryAfterCubeNodesDidRotateOnLayers(
    const std::set<int>& layers, ZZAxisIndex axis, int rotationDirection, bool applyToLayer,
    GuidingLineNodes lines) {
    auto action = ZZRotationAction::actionWithAxisIndex(axis, layers, rotationDirection, applyToLayer);
    action.setGuidingLineNodesGenerated(std::move(lines));
    m_actionHistory.push_back(std::move(action));
    if (m_gameState != GAME_STATE_SHUFFLING) {
        _setButtonUndoEnabled(undoRuleAllowsUndo());
    }
}

void PlayCubeViewController::_setButtonUndoEnabled(bool enabled) {
    postToMain(
        [enabled](PlayCubeViewController& self) { self.m_view.setButtonEnabled(PlayButton::Undo, enabled); });
}

void PlayCubeViewController::_setButtonSolveEnabled(bool enabled) {
    postToMain([enabled](PlayCubeViewController& self) {
        self.m_view.setButtonEnabled(
            PlayButton::Solve, enabled && self.m_services.solver.canSolveCubeWithNumLayers(self.m_numLayers));
    });
}

void PlayCubeViewController::_setButtonAIHintingEnabled(bool enabled) {
    postToMain([enabled](PlayCubeViewController& self) {
        self.m_view.setButtonEnabled(
            PlayButton::Hint, enabled && self.m_services.solver.canSolveCubeWithNumLayers(self.m_numLayers));
    });
}

void PlayCubeViewController::_setButtonShowHideCubeIn2DEnabled(bool enabled) {
    m_view.setButtonEnabled(PlayButton::CubeIn2D, enabled);
}

void PlayCubeViewController::_feedBackRotatedWithTapticEngine() {
    m_view.playRotationFeedback(true, true);
}

void PlayCubeViewController::_testWhetherGameSolved() {
    if (m_cubeNodesScrambled && m_gameScene->cubeModel().testIfGameWin()) {
        _playerDidWin();
    }
}

void PlayCubeViewController::_playerDidWin() {
    // Solved at once: nothing may turn the cube between the win and the hand-over.
    setGameState(GAME_STATE_SOLVED);
    m_view.stopWatchStop();
    foundation::logLine("Player Win!");
    m_view.logUsageEvent("AppUsage_PlayerWin", m_numLayers);
    _transitionToGameWinVC();
}

void PlayCubeViewController::_transitionToGameWinVC() {
    navigationDelegate().doShowGameWinViewControllerWithNumLayers(m_gameScene->cubeModel().numLayers(),
                                                                  m_indexAfterCubesScrambled, m_actionHistory,
                                                                  m_view.stopWatchTimeInterval());
}

// MARK: - Life cycle

void PlayCubeViewController::viewDidLoad() {
    setGameState(GAME_STATE_INIT);
    m_actionHistory.clear();
    _setButtonUndoEnabled(false);
    m_cubeNodesScrambled = false;
    m_indexAfterCubesScrambled = 0;
    if (m_numLayers == 0) {
        m_numLayers = 3;
    }
    m_gameScene = m_services.makeScene(m_numLayers);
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

void PlayCubeViewController::viewDidLayoutSubviews(PlayViewRect visibleFrame) {
    if (m_isSceneSetup || visibleFrame.width <= 0 || visibleFrame.height <= 0) {
        return;
    }
    m_isSceneSetup = true;
    m_gameScene->setupSceneWithVisibleFrame(visibleFrame, [weak = weak_from_this()] {
        if (auto self = weak.lock()) {
            self->gameScenedidSetup();
        }
    });
}

void PlayCubeViewController::gameScenedidSetup() {
    m_view.animateScrambleButton();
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
    resumeStopWatchIfPaused();
    if (!m_cubeNodesScrambled && m_isSceneSetup) {
        m_view.animateScrambleButton();
    }
}

void PlayCubeViewController::viewWillDisappear() {
    m_isOnScreen = false;
    pauseStopWatchIfRunning();
}

void PlayCubeViewController::applicationWillEnterForeground() {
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
}

// MARK: - Drag turns and zoom

int PlayCubeViewController::_getFaceIndexForHitTestOnCubeNode(const PlayCubieHit& hit,
                                                              ZZFaceIndex* originalFaceIndex) const {
    const ZZVector3f n = hit.localNormal;
    const ZZVector3i rounded = ZZVector3iFromVector3f(n);
    const auto isUnit = [](int32_t c) { return c == 1 || c == -1; };
    if (!isUnit(rounded.x) && !isUnit(rounded.y) && !isUnit(rounded.z)) {
        foundation::logLine("ViewController:: Warning: invalid Norm: (" + std::to_string(std::lround(n.x)) +
                            ", " + std::to_string(std::lround(n.y)) + ", " +
                            std::to_string(std::lround(n.z)) + ")");
        return -1;
    }
    const ZZFaceIndex homeFace = ZZFaceIndexFromDirection(ZZDominantAxisDirection(n.x, n.y, n.z));
    if (originalFaceIndex) {
        *originalFaceIndex = homeFace;
    }
    const ZZCubie& cubie = m_gameScene->cubeModel().cubieAtPosition(hit.gridPosition);
    const ZZFaceIndex currentFace = cubie.currentFaceletIndexAt(homeFace);
    if (!cubie.isCurrentFaceletVisibleAt(currentFace)) {
        foundation::logLine("Invalid gesture: touch on Invisible face!");
        foundation::logLine("ViewController:: " + ZZStringFromVector3i(hit.gridPosition) + ": " +
                            ZZFaceNameOfFaceIndex(currentFace) + " Invisible");
        return -1;
    }
    return currentFace;
}

std::set<int> PlayCubeViewController::layersForDragOnLayer(int layer) const {
    const int n = m_numLayers;
    const bool wide = m_services.wideMoveEnabled && m_services.wideMoveEnabled();
    if (n <= 3 || !wide || (n % 2 == 1 && layer == (n - 1) / 2)) {
        return {layer};
    }
    const bool belowMiddle = n % 2 == 0 ? layer < n / 2 : layer < (n - 1) / 2;
    std::set<int> layers;
    for (int i = belowMiddle ? 0 : layer; i <= (belowMiddle ? layer : n - 1); ++i) {
        layers.insert(i);
    }
    return layers;
}

void PlayCubeViewController::panGestureRecognizerDidFire(const PlayPanEvent& event) {
    switch (event.state) {
    case PlayPanEvent::State::Began:
        _panGestureRecognizerBegan(event);
        break;
    case PlayPanEvent::State::Changed:
        _panGestureRecognizerChanged(event);
        break;
    case PlayPanEvent::State::Ended:
        _panGestureRecognizerEnded(event);
        break;
    case PlayPanEvent::State::Cancelled:
        _panGestureRecognizerCancelled();
        break;
    }
}

void PlayCubeViewController::_panGestureRecognizerBegan(const PlayPanEvent& event) {
    foundation::logLine("PlayCubeViewController:: _panGestureRecognizerBegan:");
    if (m_gameState != GAME_STATE_READY) {
        return;
    }
    m_gestureDirection = ZZGestureDirectionFromTranslation(event.velocity.x, event.velocity.y);
    foundation::logLine("\t_gestureDirection=" + std::to_string(m_gestureDirection));
    if (m_gestureDirection == 0) {
        return;
    }
    if (const auto hit = m_gameScene->hitTestCubie(event.location)) {
        foundation::logLine("\tGesuture on cube node: " + ZZStringFromVector3i(hit->gridPosition));
        const int face = _getFaceIndexForHitTestOnCubeNode(*hit, nullptr);
        if (face < 0) {
            m_gestureDirection = 0;
            return;
        }
        m_gestureApplyToLayer = true;
        m_gestureRotationAxis = ZZRotationAxisForGestureOnFace(face, static_cast<int>(m_gestureDirection));
        foundation::logLine("\tfaceIndex=" + ZZFaceNameOfFaceIndex(face) +
                            ", _rotationAxis=" + ZZAxisNameOfAxisIndex(m_gestureRotationAxis));
        const int layer =
            m_gameScene->cubeModel().rotationLayerWithAxis(m_gestureRotationAxis, hit->gridPosition);
        foundation::logLine("\trotationLayer=" + std::to_string(layer));
        m_gestureRotationLayers = layersForDragOnLayer(layer);
    } else {
        foundation::logLine("\tGesuture not on cube node.");
        m_gestureApplyToLayer = false;
        m_gestureRotationAxis = m_gestureDirection == 2 ? 0 : 2;
        m_gestureRotationLayers = ZZAllLayers(m_numLayers);
    }
    m_currentNRotationResult = 0;
    setGameState(GAME_STATE_IN_ROTATION_GESTURE);
}

double PlayCubeViewController::translationAlongDrag(PlayViewPoint p) const {
    return m_gestureDirection == 1 ? p.x : p.y;
}

void PlayCubeViewController::poseDragAtAngle(double angle) {
    m_gameScene->rotateLayersByAngle(m_gestureRotationLayers, m_gestureRotationAxis, angle,
                                     m_gestureApplyToLayer);
    const auto quarterTurns = static_cast<int64_t>(std::lround(angle / kQuarterTurn));
    if (quarterTurns != m_currentNRotationResult) {
        m_currentNRotationResult = quarterTurns;
        _feedBackRotatedWithTapticEngine();
    }
}

void PlayCubeViewController::_panGestureRecognizerChanged(const PlayPanEvent& event) {
    if (m_gameState != GAME_STATE_IN_ROTATION_GESTURE || m_gestureDirection == 0 ||
        ZZGestureDirectionFromTranslation(event.velocity.x, event.velocity.y) != m_gestureDirection) {
        return;
    }
    const double angle =
        m_gameScene->convertGestureRotationAngleFromTranslation(translationAlongDrag(event.translation));
    poseDragAtAngle(angle);
    if (static_cast<long>(angle * 180.0 / std::numbers::pi) % 45 == 0) {
        m_view.playSelectionHaptic();
    }
}

void PlayCubeViewController::_panGestureRecognizerEnded(const PlayPanEvent& event) {
    if (m_gameState != GAME_STATE_IN_ROTATION_GESTURE || m_gestureDirection == 0) {
        return;
    }
    const double t = translationAlongDrag(event.translation);
    const double v = translationAlongDrag(event.velocity);
    const double a0 = m_gameScene->convertGestureRotationAngleFromTranslation(t);
    const double quarters = a0 / kQuarterTurn;
    const double target = (a0 >= 0 ? std::ceil(quarters) : std::floor(quarters)) * kQuarterTurn;
    foundation::logLine(
        "PlayCubeViewController:: _panGestureRecognizerEnded: gestureAngleRoundedUpToRightAngles=" +
        std::to_string(std::lround(target * 180.0 / std::numbers::pi)));
    const double distance = m_gameScene->convertGestureTranslationFromRotationAngle(target) - t;
    if (distance == 0 || v == 0) {
        _finishRotationGestureByRoundingUpAngle(a0, m_gestureApplyToLayer);
        return;
    }
    const PlayViewRect bounds = m_view.sceneViewBounds();
    const double floorDeceleration = 5.0 * std::min(bounds.width, bounds.height);
    const double deceleration = -signOf(v) * std::max(std::fabs(v * v / (2.0 * distance)), floorDeceleration);
    const double duration = -v / deceleration;
    const double travel = v * duration + deceleration * duration * duration / 2.0;
    setGameState(GAME_STATE_IN_ANIMATION_MOMENTUM);
    const double finalAngle = m_gameScene->convertGestureRotationAngleFromTranslation(t + travel);
    foundation::logLine("\t PlayCubeViewController:: _panGestureRecognizerEnded: perform momentum "
                        "rotation...  totalRotationAngle=" +
                        std::to_string(finalAngle * 180.0 / std::numbers::pi) + " degs");
    auto weak = weak_from_this();
    m_gameScene->runCustomAction(
        duration,
        [weak, t, v, deceleration](double elapsed) {
            if (auto self = weak.lock()) {
                self->poseDragAtAngle(self->m_gameScene->convertGestureRotationAngleFromTranslation(
                    t + v * elapsed + deceleration * elapsed * elapsed / 2.0));
            }
        },
        [weak, finalAngle] {
            if (auto self = weak.lock()) {
                self->_finishRotationGestureByRoundingUpAngle(finalAngle, self->m_gestureApplyToLayer);
            }
        });
}

void PlayCubeViewController::_panGestureRecognizerCancelled() {
    foundation::logLine("PlayCubeViewController:: _panGestureRecognizerCancelled:");
    if (m_gameState != GAME_STATE_IN_ROTATION_GESTURE || m_gestureDirection == 0) {
        return;
    }
    m_gameScene->rotateLayersByAngle(m_gestureRotationLayers, m_gestureRotationAxis, 0,
                                     m_gestureApplyToLayer);
    setGameState(GAME_STATE_READY);
}

void PlayCubeViewController::_finishRotationGestureByRoundingUpAngle(double angle, bool applyToLayer) {
    const int n = static_cast<int>(std::lround(angle / kQuarterTurn) % 4);
    const double snapped = n * kQuarterTurn;
    foundation::logLine("PlayCubeViewController:: _finishRotationGestureByRoundingUpAngle: n=" +
                        std::to_string(n) + " angle=" + std::to_string(snapped * 180.0 / std::numbers::pi));
    setGameState(GAME_STATE_IN_ANIMATION_COMLETING_ROTATION);
    const std::set<int> layers = m_gestureRotationLayers;
    const ZZAxisIndex axis = m_gestureRotationAxis;
    m_gameScene->animateLayersToAngle(
        layers, axis, snapped, applyToLayer, roundingDuration,
        [weak = weak_from_this(), n, layers, axis, applyToLayer] {
            auto self = weak.lock();
            if (!self) {
                return;
            }
            self->setGameState(GAME_STATE_READY);
            const int direction = signOf(n);
            for (int i = 0; i < std::abs(n); ++i) {
                auto lines = self->m_gameScene->cubeNodesDidRotateWithLayers(layers, axis, direction,
                                                                             applyToLayer, true);
                self->_logRotationActionInHistoryAfterCubeNodesDidRotateOnLayers(
                    layers, axis, direction, applyToLayer, std::move(lines));
            }
            // A drag that snapped back changed nothing, so it cannot win a game.
            if (n != 0 && (applyToLayer || self->m_numLayers == 1)) {
                self->_testWhetherGameSolved();
            }
        });
}

void PlayCubeViewController::cubeZoomingPinchGestureRecognizerFired(PlayPinchState state, double& scale) {
    switch (state) {
    case PlayPinchState::Began:
        scale = m_cubeZoom;
        break;
    case PlayPinchState::Changed:
        setCubeZoom(static_cast<float>(std::clamp(scale, 0.0, 1.0)));
        break;
    case PlayPinchState::Cancelled:
        setCubeZoom(1.0f);
        break;
    case PlayPinchState::Ended:
        break;
    }
}

// MARK: - Scramble, sequencing and undo

void PlayCubeViewController::button_ScrambleCubesClicked() {
    if (m_gameState != GAME_STATE_READY && m_gameState != GAME_STATE_SOLVED) {
        return;
    }
    if (!m_cubeNodesScrambled) {
        _doScrambleCubes();
        return;
    }
    auto weak = weak_from_this();
    m_view.presentAlert(foundation::localized("You've already scrambled, scramble Again?"),
                        {{foundation::localized("Scramble Again"), PlayAlertAction::Style::Destructive,
                          [weak] {
                              if (auto self = weak.lock()) {
                                  self->_doScrambleCubes();
                              }
                          }},
                         {foundation::localized("Dismiss"), PlayAlertAction::Style::Cancel, {}}});
}

void PlayCubeViewController::_doScrambleCubes() {
    _performScrambleCubes();
}

void PlayCubeViewController::_performScrambleCubes() {
    setGameState(GAME_STATE_SHUFFLING);
    m_view.stopWatchStop();
    m_gameScene->removeAllFaceMarks();
    _setButtonUndoEnabled(false);
    _setButtonSolveEnabled(false);
    _setButtonAIHintingEnabled(false);
    _setButtonShowHideCubeIn2DEnabled(false);
    _shuffleCubes(2L * m_numLayers * m_numLayers, scrambleStepDuration(m_numLayers),
                  [weak = weak_from_this()] {
                      auto self = weak.lock();
                      if (!self) {
                          return;
                      }
                      self->setCubeNodesScrambled(true);
                      self->_setButtonUndoEnabled(self->undoRuleAllowsUndo());
                      self->_setButtonSolveEnabled(true);
                      self->_setButtonAIHintingEnabled(true);
                      self->_setButtonShowHideCubeIn2DEnabled(true);
                      self->m_view.stopWatchStart();
                      foundation::logLine("Shuffling completed!");
                      self->startBackgroundSolve();
                  });
    m_view.logUsageEvent("AppUsage_SCRAMBLE_CUBE", m_numLayers);
}

void PlayCubeViewController::_shuffleCubes(long remaining, double stepDuration,
                                           std::function<void()> completion) {
    if (remaining <= 0) {
        m_indexAfterCubesScrambled = static_cast<long>(m_actionHistory.size());
        setGameState(GAME_STATE_READY);
        completion();
        return;
    }
    const auto axis = static_cast<ZZAxisIndex>(m_services.randomBelow(6));
    const auto layer = static_cast<int>(m_services.randomBelow(static_cast<uint32_t>(m_numLayers)));
    _recursivelyRotateCubeNodesOfLayers(
        {layer}, axis, 1, stepDuration, true,
        [weak = weak_from_this(), layer, axis, remaining, stepDuration,
         completion = std::move(completion)](GuidingLineNodes lines, int direction, int left) {
            if (auto self = weak.lock()) {
                self->_logRotationActionInHistoryAfterCubeNodesDidRotateOnLayers({layer}, axis, direction,
                                                                                 true, std::move(lines));
                if (left == 0) {
                    self->_shuffleCubes(remaining - 1, stepDuration, completion);
                }
            }
        });
}

void PlayCubeViewController::_recursivelyRotateCubeNodesOfLayers(std::set<int> layers, ZZAxisIndex axis,
                                                                 int nRotationRemaining, double duration,
                                                                 bool addGuidingLines,
                                                                 QuarterTurnCompletion completion) {
    if (nRotationRemaining == 0) {
        return;
    }
    const int direction = signOf(nRotationRemaining);
    const int remaining = nRotationRemaining - direction;
    m_gameScene->rotateLayers(layers, axis, direction, duration, true, addGuidingLines, false,
                              [weak = weak_from_this(), layers, axis, direction, remaining, duration,
                               addGuidingLines, completion = std::move(completion)](GuidingLineNodes lines) {
                                  // The turn made is the one recorded: `direction`, whatever sense the move
                                  // was parsed in.
                                  completion(std::move(lines), direction, remaining);
                                  if (auto self = weak.lock()) {
                                      self->_recursivelyRotateCubeNodesOfLayers(
                                          layers, axis, remaining, duration, addGuidingLines, completion);
                                  }
                              });
}

void PlayCubeViewController::startBackgroundSolve() {
    const std::string facelets = m_gameScene->cubeModel().convertCubeToFaceletsString();
    m_services.globalQueue->async(
        foundation::QueuePriority::Background,
        [solve = m_services.solver.solutionForNumLayers, n = m_numLayers, facelets] {
            const auto solution = solve(n, facelets, 20, 1000, 100, 0);
            foundation::logLine("Solution: [" + solution.value_or("(null)") + "]");
        });
}

void PlayCubeViewController::button_UndoClicked() {
    m_view.popUndoButton();
    auto weak = weak_from_this();
    m_services.meteredFeatureGate(PlayMeteredFeature::Undo, [weak](std::function<void()> spend) {
        auto self = weak.lock();
        if (!self) {
            return;
        }
        self->_undoLastRotationInHistoryWithCompletion([weak, spend = std::move(spend)](bool result) {
            foundation::logLine(std::string("undo complete! result=") + (result ? "YES" : "NO"));
            if (auto self = weak.lock()) {
                self->_feedBackRotatedWithTapticEngine();
            }
            if (result) {
                spend();
            }
        });
    });
}

void PlayCubeViewController::_undoLastRotationInHistoryWithCompletion(std::function<void(bool)> completion) {
    if (m_actionHistory.empty()) {
        foundation::logLine("No action remained in self.actionHistory!");
        completion(false);
        return;
    }
    if (m_gameState != GAME_STATE_READY) {
        completion(false);
        return;
    }
    if (m_cubeNodesScrambled && static_cast<long>(m_actionHistory.size()) <= m_indexAfterCubesScrambled) {
        return;
    }
    const ZZRotationAction action = m_actionHistory.back();
    m_actionHistory.pop_back();
    setGameState(GAME_STATE_IN_ANIMATION_UNDOING);
    m_gameScene->undoRotateLayers(action.layers(), action.axisIndex(), action.rotationDirection(),
                                  action.applyToLayer(), action.guidingLineNodesGenerated(), undoDuration,
                                  [weak = weak_from_this(), completion = std::move(completion)] {
                                      if (auto self = weak.lock()) {
                                          self->setGameState(GAME_STATE_READY);
                                          self->_setButtonUndoEnabled(self->undoRuleAllowsUndo());
                                          completion(true);
                                      }
                                  });
    m_view.logUsageEvent("AppUsage_UNDO", m_numLayers);
}

// MARK: - Solve and hint

bool PlayCubeViewController::_noteCubeAlreadySolved() {
    if (!m_gameScene->cubeModel().testIfGameWin()) {
        return false;
    }
    foundation::logLine("Cube already solved!");
    m_view.showTextOverlay(foundation::localized("Already solved."), 1.0);
    return true;
}

void PlayCubeViewController::buttonSolveCubeTwoPhase_Clicked() {
    if (m_gameState != GAME_STATE_READY) {
        return;
    }
    if (_noteCubeAlreadySolved()) {
        return;
    }
    auto weak = weak_from_this();
    m_view.presentAlert(foundation::localized("Solve the cube?"),
                        {{foundation::localized("Solve"), PlayAlertAction::Style::Destructive,
                          [weak] {
                              auto self = weak.lock();
                              if (!self) {
                                  return;
                              }
                              self->m_services.meteredFeatureGate(
                                  PlayMeteredFeature::AISolve, [weak](std::function<void()> spend) {
                                      if (auto self = weak.lock()) {
                                          self->_solveCubeByTwoPhase([weak, spend = std::move(spend)] {
                                              if (auto self = weak.lock()) {
                                                  self->setGameState(GAME_STATE_READY);
                                              }
                                              spend();
                                          });
                                      }
                                  });
                          }},
                         {foundation::localized("Dismiss"), PlayAlertAction::Style::Cancel, {}}});
}

void PlayCubeViewController::solveOffMainThread(int maxDepth, int64_t timeOut, int64_t timeMin,
                                                std::function<void(std::optional<std::string>)> onMain) {
    const std::string facelets = m_gameScene->cubeModel().convertCubeToFaceletsString();
    // Until the answer is back the cube must stay as the solver saw it.
    setGameState(GAME_STATE_IN_PERFORMING_ACTIONS);
    m_services.globalQueue->async(
        foundation::QueuePriority::Default,
        [solve = m_services.solver.solutionForNumLayers, loop = m_services.mainLoop, weak = weak_from_this(),
         n = m_numLayers, facelets, maxDepth, timeOut, timeMin, onMain = std::move(onMain)]() mutable {
            auto solution = solve(n, facelets, maxDepth, timeOut, timeMin, 0);
            foundation::logLine("Solution: [" + solution.value_or("(null)") + "]");
            loop->post([weak, solution = std::move(solution), onMain = std::move(onMain)] {
                if (auto self = weak.lock()) {
                    self->setGameState(GAME_STATE_READY);
                    onMain(solution);
                }
            });
        });
}

std::optional<std::vector<PlayCubeViewController::ParsedMove>>
PlayCubeViewController::parseSolution(const std::string& solution) const {
    std::vector<ParsedMove> moves;
    for (const std::string& token : tokensOf(solution)) {
        try {
            int nRotation = 0;
            auto action =
                ZZRotationAction::_rotationActionForNotationString(token, m_numLayers, false, nRotation);
            moves.push_back({token, std::move(action), nRotation});
        } catch (const std::invalid_argument& error) {
            foundation::logLine(std::string("Error: unreadable solution move: ") + error.what());
            return std::nullopt;
        }
    }
    return moves;
}

void PlayCubeViewController::_solveCubeByTwoPhase(std::function<void()> completion) {
    if (!m_services.solver.canSolveCubeWithNumLayers(m_numLayers)) {
        foundation::logLine("Error: Can not solve!");
        m_view.showTextOverlay(foundation::localized("Can only solve 3x3 cube."), 1.5);
        return;
    }
    if (_noteCubeAlreadySolved()) {
        return;
    }
    m_view.showSpinnerOverlay();
    solveOffMainThread(
        20, 2000, 1000,
        [weak = weak_from_this(), completion = std::move(completion)](std::optional<std::string> solution) {
            auto self = weak.lock();
            const auto moves = solution ? self->parseSolution(*solution) : std::nullopt;
            if (!moves) {
                foundation::logLine("Error: No solution found!");
                self->m_view.turnSpinnerIntoTextOverlay(foundation::localized("Error occurred!"), 1.5);
                return;
            }
            self->m_view.hideOverlay();
            self->_setButtonSolveEnabled(false);
            self->_setButtonAIHintingEnabled(false);
            self->_setButtonShowHideCubeIn2DEnabled(false);
            self->m_view.stopWatchStop();
            self->m_view.stopWatchResetTimer();
            self->_recursivelyPerformRotationActions(std::make_shared<const std::vector<ParsedMove>>(*moves),
                                                     0, solvePlaybackDuration, false, [weak, completion] {
                                                         auto self = weak.lock();
                                                         if (!self) {
                                                             return;
                                                         }
                                                         foundation::logLine("Solution actions complete!");
                                                         self->setGameState(GAME_STATE_SOLVED);
                                                         self->_setButtonSolveEnabled(true);
                                                         self->_setButtonAIHintingEnabled(true);
                                                         self->_setButtonShowHideCubeIn2DEnabled(true);
                                                         self->setCubeNodesScrambled(false);
                                                         completion();
                                                     });
        });
    m_view.logUsageEvent("AppUsage_AISolve", m_numLayers);
}

void PlayCubeViewController::buttonAIHinting_Clicked() {
    if (m_gameState != GAME_STATE_READY) {
        return;
    }
    if (_noteCubeAlreadySolved()) {
        return;
    }
    if (!m_cubeNodesScrambled) {
        m_view.showTextOverlay(foundation::localized("Scramble the cube first!"), 1.5);
        return;
    }
    auto weak = weak_from_this();
    m_services.meteredFeatureGate(PlayMeteredFeature::AIHinting, [weak](std::function<void()> spend) {
        if (auto self = weak.lock()) {
            self->_doAIHintingWithCompletion([weak, spend = std::move(spend)](bool result) {
                if (auto self = weak.lock()) {
                    self->setGameState(GAME_STATE_READY);
                }
                if (result) {
                    spend();
                }
            });
        }
    });
}

void PlayCubeViewController::_doAIHintingWithCompletion(std::function<void(bool)> completion) {
    m_view.showSpinnerOverlay();
    solveOffMainThread(
        20, 1000, 100,
        [weak = weak_from_this(), completion = std::move(completion)](std::optional<std::string> solution) {
            auto self = weak.lock();
            self->m_view.hideOverlay();
            const auto moves = solution ? self->parseSolution(*solution) : std::nullopt;
            if (!moves) {
                foundation::logLine("Error: No solution found!");
                self->m_view.showTextOverlay(foundation::localized("Error occurred!"), 1.5);
                completion(false);
                return;
            }
            self->_setButtonSolveEnabled(false);
            self->_setButtonUndoEnabled(false);
            self->_setButtonAIHintingEnabled(false);
            self->_setButtonShowHideCubeIn2DEnabled(false);
            const auto tokens = tokensOf(*solution);
            const size_t hinted = std::min(
                tokens.size(), std::max<size_t>(1, static_cast<size_t>(std::lround(tokens.size() * 0.4))));
            foundation::logLine(
                "GameViewContoller:: _doAIHinting:! aiHintingActionNotations=" + joined(tokens, 0, hinted) +
                " \n\tSolution Actions remaining=" + joined(tokens, hinted, tokens.size()));
            self->_recursivelyPerformRotationActions(
                std::make_shared<const std::vector<ParsedMove>>(moves->begin(), moves->begin() + hinted), 0,
                hintPlaybackDuration, false, [weak, completion] {
                    auto self = weak.lock();
                    if (!self) {
                        return;
                    }
                    self->_setButtonSolveEnabled(true);
                    self->_setButtonUndoEnabled(true);
                    self->_setButtonAIHintingEnabled(true);
                    self->_setButtonShowHideCubeIn2DEnabled(true);
                    self->setGameState(GAME_STATE_READY);
                    completion(true);
                });
        });
    m_view.logUsageEvent("AppUsage_AIHinting", m_numLayers);
}

void PlayCubeViewController::performRotationActionsBySolutionString(const std::string& solution, bool,
                                                                    double duration, bool testGameWin,
                                                                    std::function<void()> completion) {
    auto moves = parseSolution(solution);
    if (!moves) {
        return;
    }
    _recursivelyPerformRotationActions(std::make_shared<const std::vector<ParsedMove>>(std::move(*moves)), 0,
                                       duration, testGameWin, std::move(completion));
}

void PlayCubeViewController::_recursivelyPerformRotationActions(
    std::shared_ptr<const std::vector<ParsedMove>> moves, size_t index, double duration, bool testGameWin,
    std::function<void()> completion) {
    if (index == 0) {
        std::string text;
        for (const auto& move : *moves) {
            text += move.notation + " ";
        }
        foundation::logLine("Perform actions: " + text);
    }
    if (index >= moves->size()) {
        completion();
        return;
    }
    if (m_gameState != GAME_STATE_READY) {
        return;
    }
    setGameState(GAME_STATE_IN_ANIMATION);
    const ParsedMove& move = (*moves)[index];
    const std::set<int> layers = move.action.layers();
    const ZZAxisIndex axis = move.action.axisIndex();
    _recursivelyRotateCubeNodesOfLayers(
        layers, axis, move.nRotation, duration, true,
        [weak = weak_from_this(), moves, index, layers, axis, duration, testGameWin,
         completion = std::move(completion)](GuidingLineNodes lines, int direction, int remaining) {
            auto self = weak.lock();
            if (!self) {
                return;
            }
            self->_logRotationActionInHistoryAfterCubeNodesDidRotateOnLayers(layers, axis, direction, true,
                                                                             std::move(lines));
            self->m_view.playRotationFeedback(true, false);
            if (remaining != 0) {
                return;
            }
            self->setGameState(GAME_STATE_READY);
            if (testGameWin) {
                self->_testWhetherGameSolved();
            }
            self->_recursivelyPerformRotationActions(moves, index + 1, duration, testGameWin, completion);
        });
}
