#pragma once

#include "FakePlayCubeScene.h"
#include "RecordingPlayCubeScreenView.h"
#include "platform/foundation/GlobalQueue.h"
#include "platform/foundation/ManualRunLoop.h"
#include "play/PlayCubeViewController.h"

#include <deque>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

// Records the win hand-over; the play screen's logic calls nothing else.
struct RecordingNavigation final : MainMenuNavigationDelegate {
    void domShowPlayCubeViewControllerWithNumLayers(int, ui::Screen&) override {}
    void doReturnBackFromViewController(ui::Screen&) override {}
    void doShowCubeRecognizerViewControllerFrom(ui::Screen&, int) override {}
    void
    doShowSolutionViewControllerWithNumLayers(int, std::shared_ptr<const RecognizedFaces>,
                                              std::vector<std::shared_ptr<recognition::RecognizedCubeGrid>>,
                                              std::string, ui::Screen&) override {}
    void doShowSelectGameRankViewControllerWithInitalNumLayers(int, ui::Screen&) override {}
    struct Win {
        int numLayers;
        long index;
        std::vector<ZZRotationAction> history;
        double time;
    };
    void doShowGameWinViewControllerWithNumLayers(int numLayers, long index,
                                                  std::vector<ZZRotationAction> history,
                                                  double time) override {
        wins.push_back({numLayers, index, std::move(history), time});
    }
    std::vector<Win> wins;
};

// Background work waits until the test runs it; the priority each task was queued with is kept, in order.
class RecordingExecutor final : public foundation::Executor {
public:
    void async(foundation::QueuePriority priority, foundation::Task task) override {
        priorities.push_back(priority);
        m_queue.async(priority, std::move(task));
    }
    int runAll() { return m_queue.runAll(); }
    std::vector<foundation::QueuePriority> priorities;

private:
    foundation::ManualExecutor m_queue;
};

// One call of the solver: the cube and the limits it was given.
struct SolverQuery {
    std::string facelets;
    int maxDepth;
    int64_t timeOut;
    int64_t timeMin;
    int verbose;
};

// The manual loop, installed as the main loop before anything that uses it is made and removed after it has
// gone.
struct InstalledManualLoop {
    InstalledManualLoop() { foundation::RunLoop::setMain(&loop); }
    ~InstalledManualLoop() { foundation::RunLoop::setMain(nullptr); }
    foundation::ManualRunLoop loop;
};

// A play screen on the manual loop with a model-backed scene, a scripted solver and a scripted random
// source (seeded once the script runs out).
class PlayCubeFixture : private InstalledManualLoop, public ::testing::Test {
protected:
    PlayCubeFixture();
    ~PlayCubeFixture() override;

    // Loads a screen of order n, lays it out and shows it.
    void load(int numLayers);
    // The random draws of the next scramble: per turn the axis, then the layer.
    void scriptScramble(const std::vector<std::pair<int, int>>& turns);
    void scramble();

    // Drags from the sticker of the cubie at `position` that faces `currentFace` (or beside the cube for
    // nullopt) in `direction` (1 horizontal, 2 vertical) to `degrees`, released at `releaseSpeed`.
    void drag(std::optional<ZZVector3i> position, ZZFaceIndex currentFace, int direction, double degrees,
              double releaseSpeed = 0.0);
    PlayCubieHit hitOn(ZZVector3i position, ZZFaceIndex currentFace) const;
    void pan(PlayPanEvent::State state, int direction, double translation, double speed);

    // Presses Solve or Hint and lets the solver answer `solution`.
    void answerSolver(std::optional<std::string> solution);

    // A solved model with the whole history applied, as facelets.
    std::string replayedHistory() const;
    std::string facelets() const { return scene->cubeModel().convertCubeToFaceletsString(); }
    void expectModelEqualsReplayedHistory() const { EXPECT_EQ(facelets(), replayedHistory()); }
    size_t historyCount() const { return controller->actionHistory().size(); }

    using InstalledManualLoop::loop;
    RecordingExecutor executor;
    RecordingPlayCubeScreenView view;
    std::shared_ptr<RecordingNavigation> navigation = std::make_shared<RecordingNavigation>();
    std::shared_ptr<PlayCubeViewController> controller;
    FakePlayCubeScene* scene{nullptr};
    std::deque<uint32_t> randomScript;
    std::mt19937 random{7};
    std::optional<std::string> solverAnswer;
    std::vector<SolverQuery> solverQueries;
    bool wideMoves{false};
    // The credit rule the screen is given; unset, every feature runs and nothing is counted.
    PlayCubeViewController::MeteredFeatureGate meteredFeatureGate;
    bool rotatingCubeWithPhone{false};
    int numLayers{3};
};
