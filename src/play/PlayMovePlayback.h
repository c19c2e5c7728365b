#pragma once

#include "model/CubeTurn.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class PlayCubeViewController;

// One move of a solution: its token as written and its turn, of as many quarter turns as the token has.
struct NotationMove {
    std::string notation;
    CubeTurn turn;
};

// Moves in notation played on the play screen's cube: a solution is parsed into moves, and the moves play
// one after another through the screen's sequencer, each quarter turn recorded, for as long as the screen
// is ready for the next move. The screen owns it and outlives it.
class PlayMovePlayback {
public:
    explicit PlayMovePlayback(PlayCubeViewController& screen) : m_screen(screen) {}

    // The moves of a solution on the screen's cube, or nothing when a move cannot be read (logged).
    std::optional<std::vector<NotationMove>> parseSolution(const std::string& solution) const;
    // The tokens of moves[from, to) separated by single spaces.
    static std::string joinedNotations(const std::vector<NotationMove>& moves, std::size_t from,
                                       std::size_t to);

    // Plays a solution string, one quarter turn per `duration`; an unreadable one plays nothing.
    void performRotationActionsBySolutionString(const std::string& solution, bool usingClockWise,
                                                double duration, bool testGameWin,
                                                std::function<void()> completion);
    // Plays `moves` in order, one quarter turn per `duration`, each move only while the screen is ready (a
    // move that finds it busy ends the playback there, without the completion); after each move the win
    // test runs when asked for.
    void _performRotationActionsByNotations(std::vector<NotationMove> moves, double duration,
                                            bool testGameWin, std::function<void()> completion);

private:
    PlayCubeViewController& m_screen;
};
