/*
 * Runs the replay as a chain: a timer performs an entry, the entry's completion sets the next
 * timer, and the end of the history sets one for index 0. Every link checks the running flag and
 * the generation it was made with.
 */
#include "play/GameWinReplay.h"

#include "play/GameWinTexts.h"

#include <algorithm>

// The clamp reads the member, not the parameter, which has been moved from by then. This relies on
// m_actionHistory being declared before m_indexAfterCubesScrambled.
GameWinReplay::GameWinReplay(std::vector<ZZRotationAction> actionHistory, long indexAfterCubesScrambled,
                             PlayTurn playTurn, ShowSteps showSteps)
    : m_actionHistory(std::move(actionHistory)),
      m_indexAfterCubesScrambled(
          std::clamp<long>(indexAfterCubesScrambled, 0, static_cast<long>(m_actionHistory.size()))),
      m_playTurn(std::move(playTurn)), m_showSteps(std::move(showSteps)) {}

long GameWinReplay::moves() const {
    return static_cast<long>(m_actionHistory.size()) - m_indexAfterCubesScrambled;
}

void GameWinReplay::start() {
    stop();
    m_running = true;
    continueAt(foundation::RunLoop::main().now() + startDelay, 0);
}

void GameWinReplay::stop() {
    m_running = false;
    // Cancelling the timer does not reach a turn already handed to m_playTurn. Its completion
    // still comes, finds another generation and does nothing.
    ++m_generation;
    m_timer.cancel();
}

void GameWinReplay::continueAt(double dueTime, long index) {
    const double delay = std::max(0.0, dueTime - foundation::RunLoop::main().now());
    m_timer = foundation::RunLoop::main().postAfter(
        delay, [weak = weak_from_this(), generation = m_generation, index] {
            const auto self = weak.lock();
            if (self && self->m_running && self->m_generation == generation) {
                self->_performActionInActionHistoryAtIndex(index);
            }
        });
}

void GameWinReplay::_performActionInActionHistoryAtIndex(long index) {
    const long count = static_cast<long>(m_actionHistory.size());
    const double now = foundation::RunLoop::main().now();
    if (index >= count) {
        m_showSteps(gameWinStepsText(moves()));
        continueAt(now + roundPause, 0);
        return;
    }
    const bool fast = index < m_indexAfterCubesScrambled;
    // With 50 entries and a scramble index of 20, index 20 shows step 1 of 30.
    m_showSteps(fast ? gameWinStepsText(moves())
                     : gameWinStepText(index - m_indexAfterCubesScrambled + 1, moves()));
    const double duration = fast ? fastTurnDuration : playerTurnDuration;
    const double pause = fast ? fastPause : playerPause;
    // Fixed before the turn begins: a player's turn at 10.0 makes the next due at 10.6, so a
    // completion at 10.4 leaves a wait of 0.2 seconds.
    const double nextDue = now + duration + pause;
    m_playTurn(m_actionHistory[static_cast<std::size_t>(index)], duration,
               [weak = weak_from_this(), generation = m_generation, nextDue, index] {
                   const auto self = weak.lock();
                   if (self && self->m_running && self->m_generation == generation) {
                       self->continueAt(nextDue, index + 1);
                   }
               });
}
