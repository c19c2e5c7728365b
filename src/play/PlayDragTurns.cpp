/*
 * Turns a one-finger drag into a turn of one or more layers, or of the whole cube when it starts
 * beside it. The start fixes the direction and the turn, each movement poses the layers, and the
 * release lets them run on, rounds to a quarter turn and commits it through the sequencer. The
 * chosen direction and turn are kept between these steps, and the screen's game state guards them:
 * a drag that did not start from READY turns nothing, even if the screen becomes ready before it
 * ends.
 */
#include "play/PlayDragTurns.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/WhileAlive.h"
#include "play/PlayCubeViewController.h"
#include "play/TurnSequencer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>

namespace {

constexpr double kQuarterTurn = std::numbers::pi / 2;

int signOf(double v) {
    return (v > 0) - (v < 0);
}

// The axis along which a face looks out of the cube.
ZZAxisIndex outwardAxisOfFace(ZZFaceIndex face) {
    ZZAxisIndex axis = 0;
    while (axis < 5 && ZZVectorOfAxisIndex(axis) != ZZDirectionOfFaceIndex(face)) {
        ++axis;
    }
    return axis;
}

std::string twoDecimals(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

} // namespace

// The hit's normal names the face in the cubie's own frame, and the cubie tells where that face
// looks now, since earlier turns may have moved it. Returns -1 when the normal has no unit
// component or the facelet is hidden, and no turn starts then.
int PlayDragTurns::_getFaceIndexForHitTestOnCubeNode(const PlayCubieHit& hit,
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
    const ZZCubie& cubie = m_screen.m_gameScene->cubeModel().cubieAtPosition(hit.gridPosition);
    const ZZFaceIndex currentFace = cubie.currentFaceletIndexAt(homeFace);
    if (!cubie.isCurrentFaceletVisibleAt(currentFace)) {
        foundation::logLine("Invalid gesture: touch on Invisible face!");
        // The side the finger touched, and where it looks now.
        foundation::logLine("ViewController:: " + ZZStringFromVector3i(hit.gridPosition) + ": " +
                            ZZFaceNameOfFaceIndex(homeFace) + "->" +
                            ZZAxisNameOfAxisIndex(outwardAxisOfFace(currentFace)) + " Invisible");
        return -1;
    }
    return currentFace;
}

// With wide moves on, a layer takes along those between it and its nearer outer side. On order 5,
// layer 1 gives 0 and 1, layer 3 gives 3 and 4, and the middle layer 2 stays alone; on order 4,
// layer 2 gives 2 and 3. Up to order 3 a drag moves one layer.
std::set<int> PlayDragTurns::layersForDragOnLayer(int layer) const {
    const int n = m_screen.m_numLayers;
    const auto& wideMoveEnabled = m_screen.m_services.wideMoveEnabled;
    const bool wide = wideMoveEnabled && wideMoveEnabled();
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

void PlayDragTurns::panGestureRecognizerDidFire(const PlayPanEvent& event) {
    // The touch spot follows every drag, whatever the screen's state.
    PlayCubeScene& scene = *m_screen.m_gameScene;
    switch (event.state) {
    case PlayPanEvent::State::Began:
        scene.touchesBeganWithLocationInView(event.location);
        break;
    case PlayPanEvent::State::Changed:
        scene.touchesMovedWithLocationInView(event.location);
        break;
    case PlayPanEvent::State::Ended:
    case PlayPanEvent::State::Cancelled:
        scene.touchesEndedWithLocationInView(event.location);
        break;
    }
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

void PlayDragTurns::_panGestureRecognizerBegan(const PlayPanEvent& event) {
    foundation::logLine("PlayCubeViewController:: _panGestureRecognizerBegan:");
    if (m_screen.m_gameState != GAME_STATE_READY) {
        return;
    }
    m_gestureDirection = ZZGestureDirectionFromTranslation(event.velocity.x, event.velocity.y);
    foundation::logLine("\t_gestureDirection=" + std::to_string(m_gestureDirection));
    // Without a clear direction the state stays READY, so the rest of this drag is ignored and a
    // new one can start.
    if (m_gestureDirection == 0) {
        return;
    }
    const PlayCubeScene& scene = *m_screen.m_gameScene;
    if (const auto hit = scene.hitTestCubie(event.location)) {
        foundation::logLine("\tGesuture on cube node: " + ZZStringFromVector3i(hit->gridPosition));
        const int face = _getFaceIndexForHitTestOnCubeNode(*hit, nullptr);
        if (face < 0) {
            m_gestureDirection = 0;
            return;
        }
        const ZZAxisIndex axis = ZZRotationAxisForGestureOnFace(face, static_cast<int>(m_gestureDirection));
        foundation::logLine("\tfaceIndex=" + ZZFaceNameOfFaceIndex(face) +
                            ", _rotationAxis=" + ZZAxisNameOfAxisIndex(axis));
        const int layer = scene.cubeModel().rotationLayerWithAxis(axis, hit->gridPosition);
        foundation::logLine("\trotationLayer=" + std::to_string(layer));
        m_gestureTurn = {.layers = layersForDragOnLayer(layer), .axis = axis};
    } else {
        foundation::logLine("\tGesuture not on cube node.");
        // A drag beside the cube turns it about axis 0 for direction 2 and about axis 2 otherwise.
        m_gestureTurn = CubeTurn::wholeCube(m_screen.m_numLayers, m_gestureDirection == 2 ? 0 : 2, 0);
    }
    m_gestureTurn.addGuidingLines = true;
    m_currentNRotationResult = 0;
    m_screen.setGameState(GAME_STATE_IN_ROTATION_GESTURE);
}

double PlayDragTurns::translationAlongDrag(PlayViewPoint p) const {
    return m_gestureDirection == 1 ? p.x : p.y;
}

// The angle is the total since the drag began, not a step. Feedback comes when the nearest quarter
// turn changes: going from 40 to 50 degrees raises the count from 0 to 1, and going back gives
// feedback again. The momentum run poses through here too.
void PlayDragTurns::poseDragAtAngle(double angle) {
    m_screen.m_gameScene->rotateLayersByAngle(m_gestureTurn, angle);
    const auto quarterTurns = static_cast<int64_t>(std::lround(angle / kQuarterTurn));
    if (quarterTurns != m_currentNRotationResult) {
        m_currentNRotationResult = quarterTurns;
        m_screen._feedBackRotatedWithTapticEngine();
    }
}

void PlayDragTurns::_panGestureRecognizerChanged(const PlayPanEvent& event) {
    // A movement whose velocity has another direction than the start is skipped, and the layers
    // hold their last pose.
    if (m_screen.m_gameState != GAME_STATE_IN_ROTATION_GESTURE || m_gestureDirection == 0 ||
        ZZGestureDirectionFromTranslation(event.velocity.x, event.velocity.y) != m_gestureDirection) {
        return;
    }
    const double angle = m_screen.m_gameScene->convertGestureRotationAngleFromTranslation(
        translationAlongDrag(event.translation));
    poseDragAtAngle(angle);
    // The angle is cut to whole degrees, so 45.8 counts as 45 and ticks while 46.2 does not. Less
    // than one degree either way counts as 0 and ticks too.
    if (static_cast<long>(angle * 180.0 / std::numbers::pi) % 45 == 0) {
        m_screen.m_view.playSelectionHaptic();
    }
}

void PlayDragTurns::_panGestureRecognizerEnded(const PlayPanEvent& event) {
    if (m_screen.m_gameState != GAME_STATE_IN_ROTATION_GESTURE || m_gestureDirection == 0) {
        return;
    }
    PlayCubeScene& scene = *m_screen.m_gameScene;
    const double t = translationAlongDrag(event.translation);
    const double v = translationAlongDrag(event.velocity);
    const double a0 = scene.convertGestureRotationAngleFromTranslation(t);
    const double quarters = a0 / kQuarterTurn;
    // Rounds away from zero, so 30 degrees aims at 90 and -30 at -90. This is only the aim of the
    // momentum; the final rounding goes to the nearest quarter.
    const double target = (a0 >= 0 ? std::ceil(quarters) : std::floor(quarters)) * kQuarterTurn;
    foundation::logLine(
        "PlayCubeViewController:: _panGestureRecognizerEnded: gestureAngleRoundedUpToRightAngles=" +
        std::to_string(std::lround(target * 180.0 / std::numbers::pi)));
    const double distance = scene.convertGestureTranslationFromRotationAngle(target) - t;
    // Either zero would spoil the divisions below, so the drag goes straight to rounding: let go
    // at rest at 30 degrees it falls back to 0, at 60 it goes on to 90.
    if (distance == 0 || v == 0) {
        _finishRotationGestureByRoundingUpAngle(a0);
        return;
    }
    const PlayViewRect bounds = m_screen.m_view.sceneViewBounds();
    const double floorDeceleration = 5.0 * std::min(bounds.width, bounds.height);
    // v * v / (2 * distance) is the braking that stops exactly at the target, and the floor keeps
    // a slow release from gliding for long. At 600 points a second with 100 to go and a smaller
    // view side of 300, it is 1800 against a floor of 1500, which takes a third of a second and
    // travels 100. With 300 to go the floor wins and the layers stop after 120. The sign opposes
    // v, so the duration comes out positive.
    const double deceleration = -signOf(v) * std::max(std::fabs(v * v / (2.0 * distance)), floorDeceleration);
    const double duration = -v / deceleration;
    const double travel = v * duration + deceleration * duration * duration / 2.0;
    m_screen.setGameState(GAME_STATE_IN_ANIMATION_MOMENTUM);
    const double finalAngle = scene.convertGestureRotationAngleFromTranslation(t + travel);
    foundation::logLine("\t PlayCubeViewController:: _panGestureRecognizerEnded: perform momentum "
                        "rotation...  totalRotationAngle=" +
                        twoDecimals(finalAngle * 180.0 / std::numbers::pi) + " degs");
    scene.runCustomAction(
        duration,
        foundation::whileAlive(m_screen.weak_from_this(), *this,
                               [t, v, deceleration](PlayDragTurns& self, double elapsed) {
                                   // Each frame is worked out from the release values and the
                                   // elapsed time, so uneven frames add up no error.
                                   self.poseDragAtAngle(
                                       self.m_screen.m_gameScene->convertGestureRotationAngleFromTranslation(
                                           t + v * elapsed + deceleration * elapsed * elapsed / 2.0));
                               }),
        foundation::whileAlive(m_screen.weak_from_this(), *this, [finalAngle](PlayDragTurns& self) {
            self._finishRotationGestureByRoundingUpAngle(finalAngle);
        }));
}

void PlayDragTurns::_panGestureRecognizerCancelled() {
    foundation::logLine("PlayCubeViewController:: _panGestureRecognizerCancelled:");
    if (m_screen.m_gameState != GAME_STATE_IN_ROTATION_GESTURE || m_gestureDirection == 0) {
        return;
    }
    // Angle 0 puts the layers back where the drag found them, and nothing is committed.
    m_screen.m_gameScene->rotateLayersByAngle(m_gestureTurn, 0);
    m_screen.setGameState(GAME_STATE_READY);
}

void PlayDragTurns::_finishRotationGestureByRoundingUpAngle(double angle) {
    // Rounds to the nearest quarter, and the remainder keeps the sign: 60 degrees gives 1, -100
    // gives -1, 300 gives 3, and 360 gives 0, so a full turn counts as none.
    const int n = static_cast<int>(std::lround(angle / kQuarterTurn) % 4);
    const double snapped = n * kQuarterTurn;
    foundation::logLine("PlayCubeViewController:: _finishRotationGestureByRoundingUpAngle: n=" +
                        std::to_string(n) + " angle=" + std::to_string(snapped * 180.0 / std::numbers::pi));
    m_screen.setGameState(GAME_STATE_IN_ANIMATION_COMLETING_ROTATION);
    m_screen.m_gameScene->animateLayersToAngle(
        m_gestureTurn, snapped, PlayCubeViewController::roundingDuration,
        foundation::whileAlive(m_screen.weak_from_this(), *this,
                               [n](PlayDragTurns& self) { self.commitRoundedTurn(n); }));
}

// READY is set before the sequencer plays, because a win found at its end sets SOLVED, which a
// later READY could overwrite. It also frees the screen when nothing is committed.
void PlayDragTurns::commitRoundedTurn(int quarterTurns) {
    m_screen.setGameState(GAME_STATE_READY);
    // A drag that snapped back changed nothing, so it commits nothing and cannot win a game.
    if (quarterTurns == 0) {
        return;
    }
    // A turn without applyToLayer is not tested for a win, except on order 1, where the single
    // layer is the whole cube.
    const bool mayWin = m_gestureTurn.applyToLayer || m_screen.m_numLayers == 1;
    // The layers already stand at the snapped angle here. The win test waits for didEnd because a
    // win hands the history over, and the last turn has to be in it.
    m_screen.m_sequencer->play({
        .nextStep = stepsInOrder(
            {{.turn = m_gestureTurn.withRotationDirection(quarterTurns), .motion = TurnMotion::Posed}}),
        .didCommitQuarterTurn = foundation::whileAlive(
            m_screen.weak_from_this(),
            [](PlayCubeViewController& screen, const CubeTurn& committed) {
                screen._logRotationActionInHistoryAfterCubeNodesDidRotateOnLayers(committed);
            }),
        .didEnd = foundation::whileAlive(m_screen.weak_from_this(),
                                         [mayWin](PlayCubeViewController& screen) {
                                             if (mayWin) {
                                                 screen._testWhetherGameSolved();
                                             }
                                         }),
    });
}
