/*
 * Runs the scramble, undo, solve and hint tools of the play screen. Scramble and undo feed turns
 * straight to the sequencer, while solve and hint send the cube's facelets to the solver on a
 * queue, come back through the main loop and hand the parsed moves to the screen's move playback.
 * Undo, solve and hint pass a metered gate that supplies a `spend` callback, which travels down
 * the chain and is called once the tool has succeeded. The tools share the screen's game state,
 * action history and button states, so the state is settled before a tool's completion runs.
 */
#include "play/PlayTools.h"

#include "platform/foundation/GlobalQueue.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/WhileAlive.h"
#include "play/PlayCubeViewController.h"
#include "play/TurnSequencer.h"

#include <algorithm>
#include <cmath>

using foundation::whileAlive;

// MARK: - Scramble

void PlayTools::button_ScrambleCubesClicked() {
    const GameState state = m_screen.m_gameState;
    if (state != GAME_STATE_READY && state != GAME_STATE_SOLVED) {
        return;
    }
    // A cube not yet scrambled is shuffled at once; only a repeat asks first, since it would
    // destroy the player's progress.
    if (!m_screen.m_cubeNodesScrambled) {
        _doScrambleCubes();
        return;
    }
    m_screen.m_view.presentAlert(
        foundation::localized("You've already scrambled, scramble Again?"),
        {{foundation::localized("Scramble Again"), PlayAlertAction::Style::Destructive,
          whileAlive(m_screen.weak_from_this(), *this, [](PlayTools& self) { self._doScrambleCubes(); })},
         {foundation::localized("Dismiss"), PlayAlertAction::Style::Cancel, {}}});
}

void PlayTools::_doScrambleCubes() {
    // The interstitial service is optional. When it is set, the scramble waits for its callback;
    // otherwise it starts directly.
    if (!m_screen.m_services.interstitialBeforeScramble) {
        _performScrambleCubes();
        return;
    }
    m_screen.m_services.interstitialBeforeScramble(
        whileAlive(m_screen.weak_from_this(), *this, [](PlayTools& self) { self._performScrambleCubes(); }));
}

void PlayTools::_performScrambleCubes() {
    // Leaving READY and SOLVED first makes a further scramble click fail its state check while the
    // cube is being shuffled.
    m_screen.setGameState(GAME_STATE_SHUFFLING);
    m_screen.m_view.stopWatchStop();
    m_screen.m_gameScene->removeAllFaceMarks();
    m_screen._setButtonUndoEnabled(false);
    m_screen._setButtonSolveEnabled(false);
    m_screen._setButtonAIHintingEnabled(false);
    m_screen._setButtonShowHideCubeIn2DEnabled(false);
    // The number of turns grows with the square of the order: 2 * 3 * 3 = 18 for 3 layers, 2 * 4 *
    // 4 = 32 for 4.
    _shuffleCubes(2L * m_screen.m_numLayers * m_screen.m_numLayers,
                  PlayCubeViewController::scrambleStepDuration(m_screen.m_numLayers),
                  whileAlive(m_screen.weak_from_this(), *this, [](PlayTools& self) {
                      PlayCubeViewController& screen = self.m_screen;
                      // By now the shuffle has stored the scramble's end in the history and set
                      // READY. The scrambled flag is set before the undo rule is asked, so the
                      // rule sees the new game.
                      screen.setCubeNodesScrambled(true);
                      screen._setButtonUndoEnabled(screen.undoRuleAllowsUndo());
                      screen._setButtonSolveEnabled(true);
                      screen._setButtonAIHintingEnabled(true);
                      screen._setButtonShowHideCubeIn2DEnabled(true);
                      screen.m_view.stopWatchStart();
                      foundation::logLine("Shuffling completed!");
                      self.startBackgroundSolve();
                  }));
    m_screen.m_view.logUsageEvent("AppUsage_SCRAMBLE_CUBE", m_screen.m_numLayers);
}

void PlayTools::_shuffleCubes(long remaining, double stepDuration, std::function<void()> completion) {
    // The counter outlives this call, because the sequencer asks for steps later; it is shared so
    // that the step callback can count down through its const capture.
    auto left = std::make_shared<long>(remaining);
    m_screen.m_sequencer->play({
        .nextStep = whileAlive(m_screen.weak_from_this(), *this,
                               [left, stepDuration](PlayTools& self) -> std::optional<TurnStep> {
                                   if (*left <= 0) {
                                       return std::nullopt;
                                   }
                                   --*left;
                                   PlayCubeViewController& screen = self.m_screen;
                                   // The axis is drawn from 0 to 5, which includes both directions
                                   // about each line, so the rotation direction can stay at +1.
                                   const auto axis =
                                       static_cast<ZZAxisIndex>(screen.m_services.randomBelow(6));
                                   const auto layer = static_cast<int>(screen.m_services.randomBelow(
                                       static_cast<uint32_t>(screen.m_numLayers)));
                                   return TurnStep{.turn = {.layers = {layer},
                                                            .axis = axis,
                                                            .rotationDirection = 1,
                                                            .addGuidingLines = true},
                                                   .quarterTurnDuration = stepDuration};
                               }),
        .didCommitQuarterTurn = whileAlive(
            m_screen.weak_from_this(), *this,
            [](PlayTools& self, const CubeTurn& committed) {
                // Scramble turns go into the same history as the player's moves, which is why
                // their end has to be remembered below.
                self.m_screen._logRotationActionInHistoryAfterCubeNodesDidRotateOnLayers(committed);
            }),
        .didEnd = whileAlive(m_screen.weak_from_this(), *this,
                             [completion = std::move(completion)](PlayTools& self) {
                                 PlayCubeViewController& screen = self.m_screen;
                                 // Undo stops at this size. With 18 entries here, a player's move
                                 // makes 19 and can be taken back, but the 18 that remain cannot.
                                 screen.m_indexAfterCubesScrambled =
                                     static_cast<long>(screen.m_actionHistory.size());
                                 screen.setGameState(GAME_STATE_READY);
                                 completion();
                             }),
    });
}

void PlayTools::startBackgroundSolve() {
    // The facelets are read here, before queueing, so the job works on a copied string and does
    // not touch the scene while the cube turns. Its answer goes to the log only.
    const std::string facelets = m_screen.m_gameScene->cubeModel().convertCubeToFaceletsString();
    m_screen.m_services.globalQueue->async(
        foundation::QueuePriority::Background,
        [solve = m_screen.m_services.solver.solutionForNumLayers, n = m_screen.m_numLayers, facelets] {
            const auto solution = solve(n, facelets, 20, 1000, 100, 0);
            foundation::logLine("Solution: [" + solution.value_or("(null)") + "]");
        });
}

// MARK: - Undo

void PlayTools::button_UndoClicked() {
    m_screen.m_view.popUndoButton();
    // The gate decides whether and when the undo goes ahead; nothing is spent yet at this point.
    m_screen.m_services.meteredFeatureGate(
        PlayMeteredFeature::Undo,
        whileAlive(m_screen.weak_from_this(), *this, [](PlayTools& self, std::function<void()> spend) {
            self.undoWithCredit(std::move(spend));
        }));
}

void PlayTools::undoWithCredit(std::function<void()> spend) {
    _undoLastRotationInHistoryWithCompletion(whileAlive(
        m_screen.weak_from_this(), *this, [spend = std::move(spend)](PlayTools& self, bool result) {
            foundation::logLine(std::string("undo complete! result=") + (result ? "YES" : "NO"));
            self.m_screen._feedBackRotatedWithTapticEngine();
            // A refused undo reports false and costs nothing.
            if (result) {
                spend();
            }
        }));
}

void PlayTools::_undoLastRotationInHistoryWithCompletion(std::function<void(bool)> completion) {
    if (m_screen.m_actionHistory.empty()) {
        foundation::logLine("No action remained in self.actionHistory!");
        completion(false);
        return;
    }
    if (m_screen.m_gameState != GAME_STATE_READY) {
        completion(false);
        return;
    }
    if (m_screen.m_cubeNodesScrambled &&
        static_cast<long>(m_screen.m_actionHistory.size()) <= m_screen.m_indexAfterCubesScrambled) {
        return;
    }
    // The turn is copied out because pop_back destroys the entry it came from.
    const CubeTurn undone = m_screen.m_actionHistory.back().turn();
    m_screen.m_actionHistory.pop_back();
    m_screen.setGameState(GAME_STATE_IN_ANIMATION_UNDOING);
    // No commit callback is given, so the undo turn is not recorded as a new move; otherwise the
    // next undo would just reverse it.
    m_screen.m_sequencer->play({
        .nextStep = stepsInOrder({{.turn = undone,
                                   .motion = TurnMotion::Undo,
                                   .quarterTurnDuration = PlayCubeViewController::undoDuration}}),
        .didEnd = whileAlive(m_screen.weak_from_this(), *this,
                             [completion = std::move(completion)](PlayTools& self) {
                                 PlayCubeViewController& screen = self.m_screen;
                                 screen.setGameState(GAME_STATE_READY);
                                 // The history is one entry shorter, so the undo rule may give a
                                 // different answer than before the click.
                                 screen._setButtonUndoEnabled(screen.undoRuleAllowsUndo());
                                 completion(true);
                             }),
    });
    m_screen.m_view.logUsageEvent("AppUsage_UNDO", m_screen.m_numLayers);
}

// MARK: - Solve and hint

void PlayTools::buttonSolveCubeTwoPhase_Clicked() {
    // The checks run before the question, so a player is not asked to confirm a solve for a cube
    // that is busy or already solved.
    if (m_screen.m_gameState != GAME_STATE_READY || m_screen._noteCubeAlreadySolved()) {
        return;
    }
    m_screen.m_view.presentAlert(
        foundation::localized("Solve the cube?"),
        {{foundation::localized("Solve"), PlayAlertAction::Style::Destructive,
          whileAlive(m_screen.weak_from_this(), *this, [](PlayTools& self) { self.askForSolveCredit(); })},
         {foundation::localized("Dismiss"), PlayAlertAction::Style::Cancel, {}}});
}

void PlayTools::askForSolveCredit() {
    m_screen.m_services.meteredFeatureGate(
        PlayMeteredFeature::AISolve,
        whileAlive(m_screen.weak_from_this(), *this, [](PlayTools& self, std::function<void()> spend) {
            self.solveWithCredit(std::move(spend));
        }));
}

void PlayTools::solveWithCredit(std::function<void()> spend) {
    _solveCubeByTwoPhase(
        whileAlive(m_screen.weak_from_this(), *this, [spend = std::move(spend)](PlayTools& self) {
            // The playback finishes in SOLVED; this moves on to READY before the credit is spent.
            // On the paths where no solution is played the completion is not called, so nothing is
            // spent.
            self.m_screen.setGameState(GAME_STATE_READY);
            spend();
        }));
}

void PlayTools::solveOffMainThread(int maxDepth, int64_t timeOut, int64_t timeMin,
                                   std::function<void(PlayTools&, std::optional<std::string>)> onMain) {
    // The cube is read on the calling side, before the state changes and the job is queued, so the
    // worker needs only the string.
    const std::string facelets = m_screen.m_gameScene->cubeModel().convertCubeToFaceletsString();
    // Until the answer is back the cube must stay as the solver saw it.
    m_screen.setGameState(GAME_STATE_IN_PERFORMING_ACTIONS);
    auto answer =
        whileAlive(m_screen.weak_from_this(), *this,
                   [onMain = std::move(onMain)](PlayTools& self, std::optional<std::string> solution) {
                       // READY has to be back before onMain runs, because the move playback it may
                       // start hands out a move only in that state.
                       self.m_screen.setGameState(GAME_STATE_READY);
                       onMain(self, std::move(solution));
                   });
    // The job captures copies of the solver function, the loop and the numbers instead of reaching
    // through the screen, which may be gone when the worker gets to it.
    m_screen.m_services.globalQueue->async(
        foundation::QueuePriority::Default,
        [solve = m_screen.m_services.solver.solutionForNumLayers, loop = m_screen.m_services.mainLoop,
         n = m_screen.m_numLayers, facelets, maxDepth, timeOut, timeMin,
         answer = std::move(answer)]() mutable {
            auto solution = solve(n, facelets, maxDepth, timeOut, timeMin, 0);
            foundation::logLine("Solution: [" + solution.value_or("(null)") + "]");
            // The answer changes screen state and views, so it is posted to the main loop rather
            // than called on the worker.
            loop->post([answer = std::move(answer), solution = std::move(solution)]() mutable {
                answer(std::move(solution));
            });
        });
}

void PlayTools::_solveCubeByTwoPhase(std::function<void()> completion) {
    PlayCubeViewController& screen = m_screen;
    if (!screen.m_services.solver.canSolveCubeWithNumLayers(screen.m_numLayers)) {
        foundation::logLine("Error: Can not solve!");
        screen.m_view.showTextOverlay(foundation::localized("Can only solve 3x3 cube."), 1.5);
        return;
    }
    // Asked again because the alert and the gate lie between the first check and this one, and the
    // cube may have changed meanwhile.
    if (screen._noteCubeAlreadySolved()) {
        return;
    }
    screen.m_view.showSpinnerOverlay();
    // The limits are maxDepth 20, timeOut 2000 and timeMin 1000; the hint below passes a smaller
    // timeOut and timeMin.
    solveOffMainThread(
        20, 2000, 1000,
        [completion = std::move(completion)](PlayTools& self, std::optional<std::string> solution) {
            self.playSolution(solution, completion);
        });
    screen.m_view.logUsageEvent("AppUsage_AISolve", screen.m_numLayers);
}

void PlayTools::playSolution(const std::optional<std::string>& solution, std::function<void()> completion) {
    // A missing solution and one that cannot be parsed end up as the same empty value, so one
    // branch handles both.
    auto moves = solution ? m_screen.m_movePlayback->parseSolution(*solution) : std::nullopt;
    if (!moves) {
        foundation::logLine("Error: No solution found!");
        m_screen.m_view.turnSpinnerIntoTextOverlay(foundation::localized("Error occurred!"), 1.5);
        return;
    }
    m_screen.m_view.hideOverlay();
    // The playback returns to READY after every move, a state that the click handlers accept, so
    // the buttons are disabled for the whole run.
    m_screen._setButtonSolveEnabled(false);
    m_screen._setButtonUndoEnabled(false);
    m_screen._setButtonAIHintingEnabled(false);
    m_screen._setButtonShowHideCubeIn2DEnabled(false);
    m_screen.m_view.stopWatchStop();
    m_screen.m_view.stopWatchResetTimer();
    m_screen.m_isPlayingSolverMoves = true;
    // The win test is off, as the completion itself puts the game into SOLVED when the last move
    // is done.
    m_screen.m_movePlayback->_performRotationActionsByNotations(
        std::move(*moves), PlayCubeViewController::solvePlaybackDuration, false,
        whileAlive(m_screen.weak_from_this(), *this, [completion = std::move(completion)](PlayTools& self) {
            PlayCubeViewController& screen = self.m_screen;
            foundation::logLine("Solution actions complete!");
            screen.m_isPlayingSolverMoves = false;
            screen.setGameState(GAME_STATE_SOLVED);
            screen._setButtonSolveEnabled(true);
            screen._setButtonAIHintingEnabled(true);
            screen._setButtonShowHideCubeIn2DEnabled(true);
            // The flag is cleared before the undo rule is asked, so the rule judges a cube that no
            // longer counts as scrambled.
            screen.setCubeNodesScrambled(false);
            screen._setButtonUndoEnabled(screen.undoRuleAllowsUndo());
            completion();
        }));
}

void PlayTools::buttonAIHinting_Clicked() {
    if (m_screen.m_gameState != GAME_STATE_READY || m_screen._noteCubeAlreadySolved()) {
        return;
    }
    // Unlike solve, a hint needs a scrambled cube, and this is checked before the gate so that a
    // refusal costs nothing.
    if (!m_screen.m_cubeNodesScrambled) {
        m_screen.m_view.showTextOverlay(foundation::localized("Scramble the cube first!"), 1.5);
        return;
    }
    m_screen.m_services.meteredFeatureGate(
        PlayMeteredFeature::AIHinting,
        whileAlive(m_screen.weak_from_this(), *this, [](PlayTools& self, std::function<void()> spend) {
            self.hintWithCredit(std::move(spend));
        }));
}

void PlayTools::hintWithCredit(std::function<void()> spend) {
    _doAIHintingWithCompletion(whileAlive(m_screen.weak_from_this(), *this,
                                          [spend = std::move(spend)](PlayTools& self, bool result) {
                                              self.m_screen.setGameState(GAME_STATE_READY);
                                              // Only a hint whose moves were all played reports
                                              // true and is charged.
                                              if (result) {
                                                  spend();
                                              }
                                          }));
}

void PlayTools::_doAIHintingWithCompletion(std::function<void(bool)> completion) {
    m_screen.m_view.showSpinnerOverlay();
    solveOffMainThread(
        20, 1000, 100,
        [completion = std::move(completion)](PlayTools& self, std::optional<std::string> solution) {
            self.playHint(solution, completion);
        });
    m_screen.m_view.logUsageEvent("AppUsage_AIHinting", m_screen.m_numLayers);
}

void PlayTools::playHint(const std::optional<std::string>& solution, std::function<void(bool)> completion) {
    m_screen.m_view.hideOverlay();
    auto moves = solution ? m_screen.m_movePlayback->parseSolution(*solution) : std::nullopt;
    if (!moves) {
        foundation::logLine("Error: No solution found!");
        m_screen.m_view.showTextOverlay(foundation::localized("Error occurred!"), 1.5);
        completion(false);
        return;
    }
    m_screen._setButtonSolveEnabled(false);
    m_screen._setButtonUndoEnabled(false);
    m_screen._setButtonAIHintingEnabled(false);
    m_screen._setButtonShowHideCubeIn2DEnabled(false);
    const size_t count = moves->size();
    // About 40 percent of the solution is shown, rounded, but at least one move: 18 moves give
    // lround(7.2) = 7, and a single move gives lround(0.4) = 0, raised to 1. The outer min keeps
    // an empty solution at 0, so the range never runs past the list.
    const size_t hinted = std::min(
        count, std::max<size_t>(1, static_cast<size_t>(std::lround(static_cast<double>(count) * 0.4))));
    // The log reads the moves after the hint too, so it must come before the list is cut.
    foundation::logLine(
        "GameViewContoller:: _doAIHinting:! aiHintingActionNotations=" +
        PlayMovePlayback::joinedNotations(*moves, 0, hinted) +
        " \n\tSolution Actions remaining=" + PlayMovePlayback::joinedNotations(*moves, hinted, count));
    moves->resize(hinted);
    m_screen.m_isPlayingSolverMoves = true;
    m_screen.m_movePlayback->_performRotationActionsByNotations(
        std::move(*moves), PlayCubeViewController::hintPlaybackDuration, false,
        whileAlive(m_screen.weak_from_this(), *this, [completion = std::move(completion)](PlayTools& self) {
            PlayCubeViewController& screen = self.m_screen;
            // Clearing the flag and restoring buttons and state come before the completion, so the
            // credit is spent with the screen usable again.
            screen.m_isPlayingSolverMoves = false;
            screen._setButtonSolveEnabled(true);
            screen._setButtonUndoEnabled(true);
            screen._setButtonAIHintingEnabled(true);
            screen._setButtonShowHideCubeIn2DEnabled(true);
            screen.setGameState(GAME_STATE_READY);
            completion(true);
        }));
}
