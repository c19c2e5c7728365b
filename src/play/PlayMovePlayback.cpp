/*
 * Reads a solution string into turns and plays them through the screen's sequencer. The sequencer
 * pulls one move at a time: handing out a move sets the state to IN_ANIMATION, each committed
 * quarter turn is recorded and gives feedback, and the finished move sets READY again so that the
 * next one may follow. A position shared by the callbacks tells at the end whether the list was
 * played through.
 */
#include "play/PlayMovePlayback.h"

#include "model/ZZRotationAction.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/WhileAlive.h"
#include "play/PlayCubeViewController.h"
#include "play/TurnSequencer.h"

#include <sstream>
#include <stdexcept>

// Tokens are split at white space. One unreadable token discards the moves read before it, while
// an empty string is no error and gives an empty list.
std::optional<std::vector<NotationMove>> PlayMovePlayback::parseSolution(const std::string& solution) const {
    std::vector<NotationMove> moves;
    std::istringstream in(solution);
    for (std::string token; in >> token;) {
        try {
            int nRotation = 0;
            const auto action = ZZRotationAction::_rotationActionForNotationString(
                token, m_screen.m_numLayers, false, nRotation);
            // The parser reports the quarter turns of the token separately in nRotation, so they
            // have to be put into the turn here.
            CubeTurn turn = action.turn().withRotationDirection(nRotation);
            turn.addGuidingLines = true;
            moves.push_back({token, std::move(turn)});
        } catch (const std::invalid_argument& error) {
            foundation::logLine(std::string("Error: unreadable solution move: ") + error.what());
            return std::nullopt;
        }
    }
    return moves;
}

std::string PlayMovePlayback::joinedNotations(const std::vector<NotationMove>& moves, std::size_t from,
                                              std::size_t to) {
    std::string text;
    for (std::size_t i = from; i < to; ++i) {
        text += (i > from ? " " : "") + moves[i].notation;
    }
    return text;
}

void PlayMovePlayback::performRotationActionsBySolutionString(const std::string& solution, bool,
                                                              double duration, bool testGameWin,
                                                              std::function<void()> completion) {
    // An unreadable solution also leaves the completion uncalled.
    if (auto moves = parseSolution(solution)) {
        _performRotationActionsByNotations(std::move(*moves), duration, testGameWin, std::move(completion));
    }
}

void PlayMovePlayback::_performRotationActionsByNotations(std::vector<NotationMove> moves, double duration,
                                                          bool testGameWin,
                                                          std::function<void()> completion) {
    std::string text;
    for (const auto& move : moves) {
        text += move.notation + " ";
    }
    foundation::logLine("Perform actions: " + text);
    struct Playback {
        std::vector<NotationMove> moves;
        std::size_t next{0};
        bool allPlayed() const { return next >= moves.size(); }
    };
    // Shared ownership keeps the moves alive after this method returns, and lets the end callback
    // see how far the step callback got.
    auto playback = std::make_shared<Playback>(Playback{std::move(moves)});
    const auto screen = m_screen.weak_from_this();
    m_screen.m_sequencer->play({
        .nextStep = foundation::whileAlive(
            screen,
            [playback, duration](PlayCubeViewController& self) -> std::optional<TurnStep> {
                // With three moves `next` goes to 1, 2 and 3 as they are handed out, and the
                // following call ends the playback because 3 >= 3. A state other than READY ends
                // it earlier, with `next` still below the size.
                if (playback->allPlayed() || self.m_gameState != GAME_STATE_READY) {
                    return std::nullopt;
                }
                self.setGameState(GAME_STATE_IN_ANIMATION);
                return TurnStep{.turn = playback->moves[playback->next++].turn,
                                .quarterTurnDuration = duration};
            }),
        .didCommitQuarterTurn = foundation::whileAlive(
            screen,
            [](PlayCubeViewController& self, const CubeTurn& committed) {
                self._logRotationActionInHistoryAfterCubeNodesDidRotateOnLayers(committed);
                self.m_view.playRotationFeedback(true, false);
            }),
        .didPlayStep = foundation::whileAlive(screen,
                                              [testGameWin](PlayCubeViewController& self) {
                                                  // The step callback insists on READY, so without
                                                  // this the playback would stop after its first move.
                                                  // It comes before the win test, which thus sees the
                                                  // move as finished.
                                                  self.setGameState(GAME_STATE_READY);
                                                  if (testGameWin) {
                                                      self._testWhetherGameSolved();
                                                  }
                                              }),
        .didEnd =
            [playback, completion = std::move(completion)] {
                // An empty list counts as all played, so its completion still runs. A playback cut
                // short by the state leaves moves over and skips it.
                if (playback->allPlayed() && completion) {
                    completion();
                }
            },
    });
}
