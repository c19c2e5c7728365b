#pragma once

#include "model/ZZGeometry.h"
#include "model/ZZRotationAction.h"
#include "play/ActionKeyboardDelegate.h"
#include "play/MainMenuNavigationDelegate.h"
#include "play/PlayCubeScene.h"
#include "play/PlayCubeScreenView.h"
#include "play/PlaySolver.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace foundation {
class Executor;
class RunLoop;
} // namespace foundation

// The play screen's states; the state is the only guard against overlapping turns.
enum GameState : long {
    GAME_STATE_INIT = 0,
    GAME_STATE_READY = 1,
    GAME_STATE_IN_ROTATION_GESTURE = 2,
    GAME_STATE_IN_ANIMATION_MOMENTUM = 3,
    GAME_STATE_IN_ANIMATION_COMLETING_ROTATION = 4,
    GAME_STATE_IN_ANIMATION_UNDOING = 5,
    GAME_STATE_SHUFFLING = 6,
    GAME_STATE_IN_ANIMATION = 7,
    // The solver is computing a solve or a hint for the cube as it stands; nothing may turn it meanwhile.
    GAME_STATE_IN_PERFORMING_ACTIONS = 8,
    GAME_STATE_SOLVED = 9,
};

enum class PlayMeteredFeature { Undo, AISolve, AIHinting, ShowCubeIn2D };

// A recogniser's report of a one-finger drag on the 3D view, in view points (y down).
struct PlayPanEvent {
    enum class State { Began, Changed, Ended, Cancelled };
    State state{State::Began};
    PlayViewPoint location;
    PlayViewPoint translation;
    PlayViewPoint velocity;
};

enum class PlayPinchState { Began, Changed, Ended, Cancelled };

// The one sign of a vector that dominates, ties going to the later component.
ZZVector3i ZZDominantAxisDirection(float x, float y, float z);

class PlayCubeIn2D;
class PlayDragTurns;
class PlayFaceMarkTaps;
class PlayMoveKeys;
class PlayMovePlayback;
class PlayTools;
class TurnSequencer;

// The play screen's logic: one cube of order numLayers in its own scene, its state, the history of every
// quarter turn, and the win. Its parts each hold one concern: the drag turns (PlayDragTurns), the playback
// of moves in notation (PlayMovePlayback), the tools scramble, undo, solve and hint (PlayTools), the move
// keyboard's keys (PlayMoveKeys), the double tap that sets and removes face marks (PlayFaceMarkTaps) and
// the 2D view button (PlayCubeIn2D); every sequence of turns plays through one TurnSequencer. Everything
// runs on the main thread; solver work leaves it with the facelets taken beforehand and comes back through
// the main loop.
class PlayCubeViewController : public std::enable_shared_from_this<PlayCubeViewController>,
                               public ActionKeyboardDelegate {
public:
    // Lets a metered feature run: `perform` gets the function that takes one credit once the feature has
    // succeeded. With ads off every feature runs and nothing is counted.
    using MeteredFeatureGate = std::function<void(PlayMeteredFeature feature,
                                                  std::function<void(std::function<void()> spend)> perform)>;

    struct Services {
        std::function<std::shared_ptr<PlayCubeScene>(int numLayers)> makeScene;
        foundation::RunLoop* mainLoop{nullptr};
        foundation::Executor* globalQueue{nullptr};
        PlaySolver solver;
        // A uniform integer in 0 .. bound-1.
        std::function<uint32_t(uint32_t bound)> randomBelow;
        std::function<bool()> wideMoveEnabled;
        // The setting that lets the cube follow the device's tilt.
        std::function<bool()> rotatingCubeWithPhone;
        std::function<void(float)> storeCubeZoom;
        MeteredFeatureGate meteredFeatureGate;
        // Shows the interstitial that comes before a scramble, when the ad policy allows one, and then
        // runs `scramble` whether or not an ad was shown. Without it the scramble follows at once.
        std::function<void(std::function<void()> scramble)> interstitialBeforeScramble;
    };

    // `view` outlives the controller (the screen that owns both).
    PlayCubeViewController(PlayCubeScreenView& view, Services services);
    ~PlayCubeViewController();

    // Set before the view loads.
    int numLayers() const { return m_numLayers; }
    void setNumLayers(int numLayers) { m_numLayers = numLayers; }
    void setMainMenuNavigationDelegate(std::weak_ptr<MainMenuNavigationDelegate> delegate) {
        m_mainMenuNavigationDelegate = std::move(delegate);
    }

    GameState gameState() const { return m_gameState; }
    const std::vector<ZZRotationAction>& actionHistory() const { return m_actionHistory; }
    long indexAfterCubesScrambled() const { return m_indexAfterCubesScrambled; }
    bool cubeNodesScrambled() const { return m_cubeNodesScrambled; }
    float cubeZoom() const { return m_cubeZoom; }
    void setCubeZoom(float cubeZoom);
    PlayCubeScene& gameScene() { return *m_gameScene; }
    bool isCubeIn2D_showing() const { return m_isCubeIn2D_showing; }

    // Life cycle, in the platform's order.
    void viewDidLoad();
    void viewDidLayoutSubviews(PlayViewRect visibleFrame);
    void viewDidAppear();
    void viewWillDisappear();
    void applicationWillEnterForeground();
    void applicationDidEnterBackground();
    void gameScenedidSetup();

    // Gestures and buttons.
    void panGestureRecognizerDidFire(const PlayPanEvent& event);
    // On Began `scale` is set to the current zoom, the base the recogniser multiplies from.
    void cubeZoomingPinchGestureRecognizerFired(PlayPinchState state, double& scale);
    void button_ScrambleCubesClicked();
    void button_UndoClicked();
    void buttonSolveCubeTwoPhase_Clicked();
    void buttonAIHinting_Clicked();
    void button_showHideCubeIn2D_Clicked();
    // A double tap on the 3D view.
    void _tapGestureRecognizerFired(PlayViewPoint location);

    // ActionKeyboardDelegate
    void rotatingLayerButtonClicked(const std::string& notation) override;
    void rotatingCubeButtonClickedWithGestureDirection(long gestureDirection,
                                                       std::int32_t rotationDirection) override;

    // Plays a solution string on the cube, one quarter turn per `duration`.
    void performRotationActionsBySolutionString(const std::string& solution, bool usingClockWise,
                                                double duration, bool testGameWin,
                                                std::function<void()> completion);

    static constexpr double undoDuration = 0.15;
    static constexpr double roundingDuration = 0.25;
    static constexpr double solvePlaybackDuration = 0.3;
    static constexpr double hintPlaybackDuration = 0.4;
    static double scrambleStepDuration(int numLayers);

private:
    // The shared operations of the screen, for its parts.
    friend class PlayCubeIn2D;
    friend class PlayDragTurns;
    friend class PlayFaceMarkTaps;
    friend class PlayMoveKeys;
    friend class PlayMovePlayback;
    friend class PlayTools;

    void setGameState(GameState state);
    void setCubeNodesScrambled(bool scrambled);
    // Records one committed quarter turn.
    void _logRotationActionInHistoryAfterCubeNodesDidRotateOnLayers(const CubeTurn& committed);
    bool undoRuleAllowsUndo() const;
    // Shows "Already solved." and says true when the cube is solved; solve and hint stop there.
    bool _noteCubeAlreadySolved();
    void _testWhetherGameSolved();
    void _playerDidWin();
    void _transitionToGameWinVC();
    void _setButtonUndoEnabled(bool enabled);
    void _setButtonSolveEnabled(bool enabled);
    void _setButtonAIHintingEnabled(bool enabled);
    void _setButtonShowHideCubeIn2DEnabled(bool enabled);
    void _feedBackRotatedWithTapticEngine();
    void resumeStopWatchIfPaused();
    void pauseStopWatchIfRunning();
    // Starts or stops the tilt as the setting says.
    void applyRotatingCubeWithPhone();

    PlayCubeScreenView& m_view;
    Services m_services;
    // Their callbacks run while the screen lives (foundation::whileAlive with the screen as owner).
    std::unique_ptr<PlayDragTurns> m_dragTurns;
    std::unique_ptr<PlayMovePlayback> m_movePlayback;
    std::unique_ptr<PlayTools> m_tools;
    std::unique_ptr<PlayCubeIn2D> m_cubeIn2D;
    std::unique_ptr<PlayMoveKeys> m_moveKeys;
    std::unique_ptr<PlayFaceMarkTaps> m_faceMarkTaps;

    std::shared_ptr<PlayCubeScene> m_gameScene;
    std::shared_ptr<TurnSequencer> m_sequencer;
    bool m_isSceneSetup{false};
    // The part of the 3D view the bars leave free, as last laid out.
    PlayViewRect m_visibleFrame;
    float m_cubeZoom{1.0f};
    bool m_isCubeIn2D_showing{false};
    bool m_cubeNodesScrambled{false};
    int m_numLayers{0};
    std::weak_ptr<MainMenuNavigationDelegate> m_mainMenuNavigationDelegate;
    GameState m_gameState{GAME_STATE_INIT};
    std::vector<ZZRotationAction> m_actionHistory;
    long m_indexAfterCubesScrambled{0};
    // Between viewDidAppear and viewWillDisappear: only then may the stopwatch run.
    bool m_isOnScreen{false};
    // While a solve's or a hint's moves play.
    bool m_isPlayingSolverMoves{false};
};
