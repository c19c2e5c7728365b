#pragma once

#include "model/CubeTurn.h"
#include "play/TurnScene.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace foundation {
class RunLoop;
}

// How a step's quarter turns reach the scene.
enum class TurnMotion {
    // Each quarter turn animates over the step's duration, eased in to the half and out to the end.
    Animated,
    // The caller has already shown the turn (a drag that snapped to it): each quarter turn is committed at
    // once, within the call that plays the step.
    Posed,
    // The reverse of a recorded turn, linear over the step's duration; the scene removes the turn's guiding
    // lines and turns the model back.
    Undo,
};

// One step of a sequence: a turn of any number of quarter turns, played one quarter turn at a time.
struct TurnStep {
    CubeTurn turn{};
    TurnMotion motion{TurnMotion::Animated};
    double quarterTurnDuration{0};
};

// A sequence of steps as its owner gives them: asked for each step when the one before has ended, so a
// step can depend on what came before (the screen's state, a pause).
struct TurnSequence {
    // The next step, or nothing to end the sequence. Asked first when the sequence starts.
    std::function<std::optional<TurnStep>()> nextStep{};
    // After each quarter turn's commit, with the quarter turn as committed (its guiding lines attached);
    // for an undo, the reverse turn the model made.
    std::function<void(const CubeTurn& committed)> didCommitQuarterTurn{};
    // After a step's last quarter turn.
    std::function<void()> didPlayStep{};
    // Once, after nextStep gave nothing; the sequencer is free again by then.
    std::function<void()> didEnd{};
};

// A step source that gives `steps` in order, then nothing.
std::function<std::optional<TurnStep>()> stepsInOrder(std::vector<TurnStep> steps);

// Plays turn sequences on a scene, pose to history: each quarter turn is animated (or committed at once when
// already posed), committed, handed to the owner, and the next one follows. Each animated quarter turn
// begins when the one before was due to end on the main loop's clock, not when its completion happened to
// run, so a sequence of n quarter turns of duration d ends after exactly n * d. One sequence plays at a
// time. Main thread only.
class TurnSequencer : public std::enable_shared_from_this<TurnSequencer> {
public:
    TurnSequencer(std::shared_ptr<TurnScene> scene, foundation::RunLoop& loop);

    // Starts `sequence` now; starting one while another plays is a programming error.
    void play(TurnSequence sequence);
    bool isPlaying() const { return m_sequence.has_value(); }

private:
    // Plays steps until one waits for the scene or the sequence ends.
    void playSteps();
    // Starts the current step's next quarter turn; false when it was committed at once.
    bool startQuarterTurn();
    void didCommitQuarterTurn(const CubeTurn& committed);
    void endSequence();

    std::shared_ptr<TurnScene> m_scene;
    foundation::RunLoop& m_loop;
    std::optional<TurnSequence> m_sequence;
    std::optional<TurnStep> m_step;
    int m_quarterTurnsLeft{0};
    double m_nextBeginTime{0};
};
