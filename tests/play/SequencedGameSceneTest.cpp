/*
 * Plays a run of quarter turns through the sequencer on a real game scene, with a loop that moves
 * only when told, and checks order, timing and the final cube. The sequencer's commit callback and
 * the scene's delegate write into one journal, so their entries show which of them came first. The
 * main loop must be set before the scene is made and stay set until the scene is gone.
 */
#include "platform/foundation/DefaultsStore.h"
#include "platform/foundation/ManualRunLoop.h"
#include "platform/scene3d/SceneView.h"
#include "play/GameScenePlayScene.h"
#include "play/TurnSequencer.h"
#include "scene/GameSceneDelegate.h"

#include <QTemporaryDir>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

// Every call of the scene's delegate and of the sequence, with the loop's time.
struct Journal : GameSceneDelegate {
    // Holds the loop by reference to stamp the entries, so the loop has to outlive the journal.
    explicit Journal(const foundation::RunLoop& loop) : loop(loop) {}
    void note(const std::string& what) { entries.push_back({what, loop.now()}); }
    void gameSceneDidRotateWithLayers(GameScene&, const CubeTurn& committed) override {
        note("delegate rotated " + std::to_string(committed.axis));
    }
    struct Entry {
        std::string what;
        double time;
    };
    const foundation::RunLoop& loop;
    std::vector<Entry> entries;
};

class SequencedGameScene : public ::testing::Test {
protected:
    void SetUp() override {
        foundation::DefaultsStore::useStandardFile(std::filesystem::path(m_settings.path().toStdString()) /
                                                   "defaults.json");
        foundation::RunLoop::setMain(&loop);
        view->setBoundsSize({390, 844});
        scene = GameScenePlayScene::make(3, view);
        scene->setupSceneWithVisibleFrame({0, 110, 390, 624}, [] {});
        // Lets the set-up finish before the delegate is attached, so the journal begins with the
        // first turn played.
        loop.runPending();
        scene->scene()->setDelegate(journal);
        sequencer = std::make_shared<TurnSequencer>(scene, loop);
    }
    void TearDown() override {
        // Runs out whatever is still under way, then releases the sequencer before the scene it
        // plays on.
        loop.advance(10);
        sequencer.reset();
        scene.reset();
        foundation::RunLoop::setMain(nullptr);
    }

    QTemporaryDir m_settings;
    foundation::ManualRunLoop loop;
    std::shared_ptr<scene3d::SceneView> view = std::make_shared<scene3d::SceneView>();
    std::shared_ptr<GameScenePlayScene> scene;
    std::shared_ptr<Journal> journal = std::make_shared<Journal>(loop);
    std::shared_ptr<TurnSequencer> sequencer;
};

TEST_F(SequencedGameScene,
       EachQuarterTurnIsCommittedAndRecordedBeforeTheDelegateHearsAndTheSequenceEndsAtNTimesD) {
    constexpr int n = 18;
    constexpr double d = 0.15;
    std::vector<TurnStep> steps;
    for (int k = 0; k < n; ++k) {
        // Eighteen steps go through the six axes three times, with the layers cycling 0, 1, 2.
        steps.push_back(
            {.turn = {.layers = {k % 3}, .axis = k % 6, .rotationDirection = 1}, .quarterTurnDuration = d});
    }
    const double t0 = loop.now();
    // Negative stands for "not ended yet".
    double ended = -1;
    sequencer->play({
        .nextStep = stepsInOrder(steps),
        .didCommitQuarterTurn =
            [&](const CubeTurn& committed) { journal->note("recorded " + std::to_string(committed.axis)); },
        .didEnd = [&] { ended = loop.now(); },
    });
    // 18 turns of 0.15 s end at 2.7 s; this stops a millisecond short.
    loop.advance(n * d - 0.001);
    EXPECT_LT(ended, 0) << "not before the last turn is due";
    loop.advance(1);
    EXPECT_NEAR(ended - t0, n * d, 1e-9);

    ASSERT_EQ(journal->entries.size(), static_cast<size_t>(2 * n));
    for (int k = 0; k < n; ++k) {
        // Turn k owns entries 2k and 2k + 1: the record first, then the delegate. Both carry the
        // time (k + 1) * d, so turn 0 is due at 0.15 s and turn 17 at 2.7 s, with no delay piling
        // up between turns.
        const auto& recorded = journal->entries[2 * k];
        const auto& heard = journal->entries[2 * k + 1];
        EXPECT_EQ(recorded.what, "recorded " + std::to_string(k % 6));
        EXPECT_EQ(heard.what, "delegate rotated " + std::to_string(k % 6))
            << "after the record, before the next turn";
        EXPECT_NEAR(recorded.time - t0, (k + 1) * d, 1e-9) << k;
        EXPECT_NEAR(heard.time - t0, (k + 1) * d, 1e-9) << k;
    }
    // The same turns on a bare model give the facelets that the scene must end with.
    ZZCubeModel replayed(3);
    for (const auto& step : steps) {
        replayed.rotateCubeLayers(step.turn.layers, step.turn.axis, step.turn.rotationDirection);
    }
    EXPECT_EQ(scene->cubeModel().convertCubeToFaceletsString(), replayed.convertCubeToFaceletsString());
}

} // namespace
