#pragma once

#include "play/PlayMovePlayback.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class PlayCubeViewController;

// The play screen's tools, each from its button to the turns it plays: scramble (random quarter turns,
// then a solve in the background whose answer is only logged), undo of the last turn, solve (the whole
// solution played) and hint (its first two fifths). The screen owns it and outlives it.
class PlayTools {
public:
    explicit PlayTools(PlayCubeViewController& screen) : m_screen(screen) {}

    void button_ScrambleCubesClicked();
    void button_UndoClicked();
    void buttonSolveCubeTwoPhase_Clicked();
    void buttonAIHinting_Clicked();

private:
    void _doScrambleCubes();
    void _performScrambleCubes();
    // Plays `remaining` random single-layer quarter turns of `stepDuration` each, then `completion`.
    void _shuffleCubes(long remaining, double stepDuration, std::function<void()> completion);
    void startBackgroundSolve();
    void _undoLastRotationInHistoryWithCompletion(std::function<void(bool)> completion);
    void undoWithCredit(std::function<void()> spend);
    void askForSolveCredit();
    void solveWithCredit(std::function<void()> spend);
    void hintWithCredit(std::function<void()> spend);
    void _solveCubeByTwoPhase(std::function<void()> completion);
    void playSolution(const std::optional<std::string>& solution, std::function<void()> completion);
    void _doAIHintingWithCompletion(std::function<void(bool)> completion);
    void playHint(const std::optional<std::string>& solution, std::function<void(bool)> completion);
    // Runs the solver off the main thread on the cube as it stands; `onMain` gets the answer on the main
    // loop while the screen lives.
    void solveOffMainThread(int maxDepth, int64_t timeOut, int64_t timeMin,
                            std::function<void(PlayTools&, std::optional<std::string>)> onMain);

    PlayCubeViewController& m_screen;
};
