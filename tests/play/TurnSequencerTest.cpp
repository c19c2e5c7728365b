/*
 * These tests play cube turns through a TurnSequencer against a fake scene on a manual run loop.
 * The sequencer pulls a step from the sequence, has the scene perform it, waits for the completion
 * where the turn is animated, reports the commits and the finished step, and ends when the source
 * has no more steps. Scene and sequence callbacks write to one shared log, so a single vector
 * comparison pins the order of calls across both.
 */
#include "play/TurnSequencer.h"

#include "platform/foundation/ManualRunLoop.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

// A scene that notes every call with the loop's time, and whose completions arrive `lateness` seconds after
// the turn is due, as on a busy loop.
class LateScene final : public TurnScene {
public:
    LateScene(foundation::ManualRunLoop& loop, std::vector<std::string>& log, double lateness)
        : m_loop(loop), m_log(log), m_lateness(lateness) {}

    void rotateLayers(const CubeTurn& turn, double duration, double beginTime,
                      TurnCompletion completion) override {
        beginTimes.push_back(beginTime);
        m_log.push_back("turn " + std::to_string(turn.rotationDirection));
        // beginTime is a loop time while postAfter takes a delay, hence the subtraction of now().
        // With begin 0.15, duration 0.15, lateness 0.004 and a call at 0.154, the delay is 0.15
        // and the completion runs at 0.304, so the scene itself adds up no lateness.
        m_loop.postAfter(beginTime + duration + m_lateness - m_loop.now(), [this, turn, completion] {
            m_log.push_back("commit");
            completion(turn);
        });
    }
    // A posed turn skips the loop: it is committed and returned within the call.
    CubeTurn cubeNodesDidRotateWithLayers(const CubeTurn& turn) override {
        m_log.push_back("commit posed " + std::to_string(turn.rotationDirection));
        return turn;
    }
    // The completion carries no turn, so the reversed turn in the log's "did commit" comes from
    // the sequencer.
    void undoRotateLayers(const CubeTurn& turn, double duration, std::function<void()> completion) override {
        m_log.push_back("undo " + std::to_string(turn.rotationDirection));
        m_loop.postAfter(duration, [this, completion] {
            m_log.push_back("commit");
            completion();
        });
    }

    std::vector<double> beginTimes;

private:
    foundation::ManualRunLoop& m_loop;
    std::vector<std::string>& m_log;
    double m_lateness;
};

class TurnSequencerTest : public ::testing::Test {
protected:
    // Each test calls this before play(), because the lateness differs between tests.
    void make(double lateness) {
        scene = std::make_shared<LateScene>(loop, log, lateness);
        sequencer = std::make_shared<TurnSequencer>(scene, loop);
    }

    // A sequence of `steps` that logs every call it gets, with the time for its end.
    TurnSequence logged(std::vector<TurnStep> steps) {
        return {
            .nextStep =
                [this, source = stepsInOrder(std::move(steps))]() mutable {
                    // The source keeps its place between calls and gives an empty step after the
                    // last one, logged as "no next".
                    auto step = source();
                    log.push_back(step ? "next" : "no next");
                    return step;
                },
            .didCommitQuarterTurn =
                [this](const CubeTurn& committed) {
                    log.push_back("did commit " + std::to_string(committed.rotationDirection));
                },
            .didPlayStep = [this] { log.push_back("did play step"); },
            .didEnd =
                [this] {
                    log.push_back("did end");
                    endTime = loop.now();
                },
        };
    }

    // The sign is the direction and the size is the number of quarter turns: -2 is played as two
    // turns of -1.
    static CubeTurn turn(int rotationDirection) {
        return {.layers = {0}, .axis = 0, .rotationDirection = rotationDirection};
    }

    // The loop and log are declared before the scene, which holds references to them, so they are
    // destroyed after the fixture lets go of it.
    foundation::ManualRunLoop loop;
    std::vector<std::string> log;
    std::shared_ptr<LateScene> scene;
    std::shared_ptr<TurnSequencer> sequencer;
    double endTime{-1};
};

TEST_F(TurnSequencerTest, ChainedStepsPlayEachQuarterTurnInOrderAndEndAtTheSumOfTheirDurations) {
    make(0);
    const double t0 = loop.now();
    sequencer->play(logged(
        {{.turn = turn(-2), .quarterTurnDuration = 0.3}, {.turn = turn(1), .quarterTurnDuration = 0.15}}));
    EXPECT_TRUE(sequencer->isPlaying());
    // At 0.3 the first completion falls due and starts the second quarter turn in the same call,
    // so the log ends with a turn not yet committed.
    loop.advance(0.3);
    EXPECT_EQ(log, (std::vector<std::string>{"next", "turn -1", "commit", "did commit -1", "turn -1"}));
    loop.advance(10);
    const std::vector<std::string> expected{"next",          "turn -1", "commit",        "did commit -1",
                                            "turn -1",       "commit",  "did commit -1", "did play step",
                                            "next",          "turn 1",  "commit",        "did commit 1",
                                            "did play step", "no next", "did end"};
    EXPECT_EQ(log, expected);
    // The duration is per quarter turn, so the -2 step takes 0.3 twice and the total is 0.75.
    EXPECT_DOUBLE_EQ(endTime - t0, 0.3 + 0.3 + 0.15);
    EXPECT_FALSE(sequencer->isPlaying());
}

TEST_F(TurnSequencerTest, EachQuarterTurnBeginsWhenTheOneBeforeWasDueHoweverLateItsCompletionRan) {
    make(0.004);
    const double t0 = loop.now();
    constexpr int n = 18;
    constexpr double d = 0.15;
    sequencer->play(logged(std::vector<TurnStep>(n, {.turn = turn(1), .quarterTurnDuration = d})));
    loop.advance(10);
    ASSERT_EQ(scene->beginTimes.size(), static_cast<size_t>(n));
    for (int k = 0; k < n; ++k) {
        // If each turn began when the late completion ran, the 4 ms would add up: the last turn
        // would begin at 2.618 instead of 17 * 0.15 = 2.55.
        EXPECT_NEAR(scene->beginTimes[k] - t0, k * d, 1e-9) << "quarter turn " << k;
    }
    // Only the last completion's own lateness shows at the end.
    EXPECT_NEAR(endTime - t0, n * d + 0.004, 1e-9);
}

TEST_F(TurnSequencerTest, PosedStepsCommitWithinTheCallAndASourceWithoutStepsEndsAtOnce) {
    make(0);
    sequencer->play(logged({{.turn = turn(-3), .motion = TurnMotion::Posed}}));
    // The loop has not been advanced, so all three quarter turns and the end must have happened
    // inside play().
    EXPECT_EQ(log, (std::vector<std::string>{"next", "commit posed -1", "did commit -1", "commit posed -1",
                                             "did commit -1", "commit posed -1", "did commit -1",
                                             "did play step", "no next", "did end"}));
    log.clear();
    sequencer->play(logged({}));
    EXPECT_EQ(log, (std::vector<std::string>{"no next", "did end"}));
}

TEST_F(TurnSequencerTest, AnUndoReversesTheRecordedTurnWholeAndReportsTheReverse) {
    make(0);
    sequencer->play(logged({{.turn = turn(1), .motion = TurnMotion::Undo, .quarterTurnDuration = 0.15}}));
    loop.advance(0.15);
    EXPECT_EQ(log, (std::vector<std::string>{"next", "undo 1", "commit", "did commit -1", "did play step",
                                             "no next", "did end"}));
}

TEST_F(TurnSequencerTest, ASequenceStartedWhileAnotherPlaysIsAProgrammingError) {
    make(0);
    sequencer->play(logged({{.turn = turn(1), .quarterTurnDuration = 0.15}}));
    // The death test runs the statement in a child process, so the sequence playing here is not
    // disturbed.
    EXPECT_DEATH(sequencer->play(logged({})), "a sequence started while another plays");
}

TEST_F(TurnSequencerTest, NothingIsCalledAfterTheSequencerIsGone) {
    make(0);
    sequencer->play(logged({{.turn = turn(1), .quarterTurnDuration = 0.15}}));
    sequencer.reset();
    loop.advance(1);
    // The scene's own task still runs and logs "commit", but its completion no longer leads to a
    // "did commit".
    EXPECT_EQ(log, (std::vector<std::string>{"next", "turn 1", "commit"}));
}

} // namespace
