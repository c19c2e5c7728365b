#pragma once

#include "model/ZZRotationAction.h"
#include "platform/foundation/RunLoop.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// The win screen's replay of a game, from the solved cube: every recorded turn up to the last scramble
// quickly, then the player's turns at a readable pace, a pause, and again from the start (the game ends
// solved, so each round starts from a solved cube). Each turn starts when the one before it was due to
// end plus its pause, on the main loop's clock, so late completions do not add up. Steps hold the replay
// weakly: a replay that has gone, or was stopped, schedules nothing more.
class GameWinReplay : public std::enable_shared_from_this<GameWinReplay> {
public:
    // Turns one recorded entry in `duration` seconds and calls `done` once it has.
    using PlayTurn =
        std::function<void(const ZZRotationAction& entry, double duration, std::function<void()> done)>;
    using ShowSteps = std::function<void(const std::string& text)>;

    static constexpr double startDelay = 0.5;
    static constexpr double fastTurnDuration = 0.15;
    static constexpr double fastPause = 0.1;
    static constexpr double playerTurnDuration = 0.35;
    static constexpr double playerPause = 0.25;
    static constexpr double roundPause = 3.0;

    GameWinReplay(std::vector<ZZRotationAction> actionHistory, long indexAfterCubesScrambled,
                  PlayTurn playTurn, ShowSteps showSteps);

    // The moves the player made after the last scramble (whole-cube turns included).
    long moves() const;
    // Starts at index 0 after the start delay; a running replay starts over.
    void start();
    void stop();
    bool isRunning() const { return m_running; }

    void _performActionInActionHistoryAtIndex(long index);

private:
    void continueAt(double dueTime, long index);

    std::vector<ZZRotationAction> m_actionHistory;
    long m_indexAfterCubesScrambled;
    PlayTurn m_playTurn;
    ShowSteps m_showSteps;
    bool m_running{false};
    // Bumped by start() and stop(), so that a step scheduled before belongs to no replay.
    unsigned m_generation{0};
    foundation::TimerHandle m_timer;
};
