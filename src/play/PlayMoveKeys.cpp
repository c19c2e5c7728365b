/*
 * Turns key presses into quarter turns for the screen's sequencer. A layer key is looked up in a
 * table, a whole-cube key is mapped from its gesture direction, and both end in the same play
 * routine. That routine takes the screen out of READY while the turn runs, so presses in between
 * fall at the state checks.
 */
#include "play/PlayMoveKeys.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/WhileAlive.h"
#include "play/PlayCubeViewController.h"
#include "play/TurnSequencer.h"

#include <array>

namespace {

// Each key turns the face it names a quarter turn clockwise (seen from that face), primed keys the other
// way: as +1 about the axis that points into the face, or out of it for primed keys.
struct LayerKey {
    const char* notation;
    bool farLayer;
    ZZAxisIndex axis;
};

// Axis indices pair up as 0/1, 2/3 and 4/5 for opposite directions. A key and its primed form name
// the same layer and swap the two indices of a pair.
constexpr std::array<LayerKey, 12> kLayerKeys{{
    {"F", true, 5},
    {"F'", true, 4},
    {"B", false, 4},
    {"B'", false, 5},
    {"L", false, 0},
    {"L'", false, 1},
    {"R", true, 1},
    {"R'", true, 0},
    {"U", true, 3},
    {"U'", true, 2},
    {"D", false, 2},
    {"D'", false, 3},
}};

} // namespace

// On a cube of 3 layers "R" gives layer 2 about axis 1 and "L" gives layer 0 about axis 0. The
// match is exact, so case and stray spaces matter.
std::optional<CubeTurn> PlayMoveKeys::layerTurnForKey(const std::string& notation, int numLayers) {
    for (const LayerKey& key : kLayerKeys) {
        if (notation == key.notation) {
            return CubeTurn{.layers = {key.farLayer ? numLayers - 1 : 0},
                            .axis = key.axis,
                            .rotationDirection = 1,
                            .addGuidingLines = true};
        }
    }
    return std::nullopt;
}

void PlayMoveKeys::rotatingLayerButtonClicked(const std::string& notation) {
    foundation::logLine("actionKeyPressed: " + notation);
    if (m_screen.m_gameState != GAME_STATE_READY) {
        return;
    }
    // The keyboard sends only its own titles; any other text is refused here rather than trusted.
    const auto turn = layerTurnForKey(notation, m_screen.m_numLayers);
    if (!turn) {
        foundation::logLine("actionString: " + notation + " is  invalid!");
        return;
    }
    playKeyTurn(*turn, true);
}

void PlayMoveKeys::rotatingCubeButtonClickedWithGestureDirection(long gestureDirection,
                                                                 std::int32_t rotationDirection) {
    if (m_screen.m_gameState != GAME_STATE_READY) {
        return;
    }
    // Gesture direction 1 picks axis 2; any other value picks axis 0.
    const ZZAxisIndex axis = gestureDirection == 1 ? 2 : 0;
    playKeyTurn(CubeTurn::wholeCube(m_screen.m_numLayers, axis, rotationDirection), false);
}

// The state must change before the sequencer starts, or a second press could pass the READY check
// during the turn.
void PlayMoveKeys::playKeyTurn(const CubeTurn& turn, bool testsWin) {
    m_screen.setGameState(GAME_STATE_IN_ANIMATION);
    const auto screen = m_screen.weak_from_this();
    m_screen.m_sequencer->play({
        .nextStep = stepsInOrder({{.turn = turn, .quarterTurnDuration = keyTurnDuration}}),
        .didCommitQuarterTurn = foundation::whileAlive(
            screen,
            [](PlayCubeViewController& self, const CubeTurn& committed) {
                self._logRotationActionInHistoryAfterCubeNodesDidRotateOnLayers(committed);
            }),
        .didEnd = foundation::whileAlive(screen,
                                         [testsWin](PlayCubeViewController& self) {
                                             self.setGameState(GAME_STATE_READY);
                                             self._feedBackRotatedWithTapticEngine();
                                             // Whole-cube keys pass false, because such a turn
                                             // moves no layer relative to another.
                                             if (testsWin) {
                                                 self._testWhetherGameSolved();
                                             }
                                         }),
    });
}
