/*
 * Plays a sequence as a loop that the scene interrupts. playSteps fetches a step and counts down
 * its quarter turns; when startQuarterTurn hands one to the scene, the loop returns, and the
 * scene's completion records the commit and enters playSteps again. Posed turns are committed
 * inside the loop, without waiting.
 */
#include "play/TurnSequencer.h"

#include "platform/foundation/Check.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/WhileAlive.h"

std::function<std::optional<TurnStep>()> stepsInOrder(std::vector<TurnStep> steps) {
    // The position lives in the closure, so a copy of the function goes on from its own place.
    return [steps = std::move(steps), next = std::size_t{0}]() mutable -> std::optional<TurnStep> {
        if (next == steps.size()) {
            return std::nullopt;
        }
        return steps[next++];
    };
}

TurnSequencer::TurnSequencer(std::shared_ptr<TurnScene> scene, foundation::RunLoop& loop)
    : m_scene(std::move(scene)), m_loop(loop) {}

void TurnSequencer::play(TurnSequence sequence) {
    foundation::detail::check(!m_sequence, "TurnSequencer: a sequence started while another plays");
    // Posed steps and an empty sequence play within this call, whose callbacks may let go of the sequencer.
    const auto playing = shared_from_this();
    m_sequence = std::move(sequence);
    m_step.reset();
    m_nextBeginTime = m_loop.now();
    playSteps();
}

void TurnSequencer::playSteps() {
    while (m_sequence) {
        if (!m_step) {
            m_step = m_sequence->nextStep ? m_sequence->nextStep() : std::nullopt;
            if (!m_step) {
                // Return rather than loop again: didEnd may have started a new sequence, whose own
                // playSteps call is already driving it.
                endSequence();
                return;
            }
            // An undo reverses the recorded turn whole.
            m_quarterTurnsLeft = m_step->motion == TurnMotion::Undo ? 1 : m_step->turn.quarterTurnCount();
        }
        // Also reached at once by a step of zero quarter turns, which counts as played without
        // touching the scene.
        if (m_quarterTurnsLeft == 0) {
            m_step.reset();
            if (m_sequence->didPlayStep) {
                m_sequence->didPlayStep();
            }
            continue;
        }
        if (startQuarterTurn()) {
            return;
        }
    }
}

bool TurnSequencer::startQuarterTurn() {
    const TurnStep& step = *m_step;
    if (step.motion == TurnMotion::Posed) {
        didCommitQuarterTurn(m_scene->cubeNodesDidRotateWithLayers(step.turn.quarterTurn()));
        return false;
    }
    // Held weakly, so a completion that arrives after the sequencer is gone does nothing.
    auto committed = foundation::whileAlive(weak_from_this(), [](TurnSequencer& self, const CubeTurn& turn) {
        self.didCommitQuarterTurn(turn);
        self.playSteps();
    });
    if (step.motion == TurnMotion::Undo) {
        // An undo is a step of its own, begun when it is asked for.
        m_nextBeginTime = m_loop.now() + step.quarterTurnDuration;
        // The undo completion carries no turn, so the reversed one is prepared here for
        // didCommitQuarterTurn.
        m_scene->undoRotateLayers(step.turn, step.quarterTurnDuration,
                                  [committed = std::move(committed),
                                   reversed = step.turn.withRotationDirection(
                                       -step.turn.rotationDirection)]() mutable { committed(reversed); });
        return true;
    }
    // Begin times add up from the plan: from 10.0 with 0.2 per turn they are 10.0, 10.2 and 10.4,
    // even if a completion runs at 10.23.
    const double beginTime = m_nextBeginTime;
    m_nextBeginTime += step.quarterTurnDuration;
    m_scene->rotateLayers(step.turn.quarterTurn(), step.quarterTurnDuration, beginTime, std::move(committed));
    return true;
}

void TurnSequencer::didCommitQuarterTurn(const CubeTurn& committed) {
    --m_quarterTurnsLeft;
    if (m_sequence && m_sequence->didCommitQuarterTurn) {
        m_sequence->didCommitQuarterTurn(committed);
    }
}

void TurnSequencer::endSequence() {
    // Moved out and cleared first, so that didEnd can call play without failing its check and its
    // own callable outlives the call.
    TurnSequence ended = std::move(*m_sequence);
    m_sequence.reset();
    m_step.reset();
    if (ended.didEnd) {
        ended.didEnd();
    }
}
