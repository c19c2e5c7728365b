#pragma once

#include "play/PlayCubeScene.h"

#include <functional>
#include <string>
#include <vector>

// The play screen's views and feedback as its controller drives them: the feature buttons, the scramble
// button's look, the heads-up overlay, alerts, the stopwatch, haptics, sound and usage events. The screen
// that owns the real views implements it; tests record it.
enum class PlayButton { Undo, Solve, Hint, CubeIn2D };

struct PlayAlertAction {
    enum class Style { Default, Cancel, Destructive };
    std::string title;
    Style style{Style::Default};
    std::function<void()> handler;
};

// The stopwatch's states: 0 idle, 1 running, 2 paused, 3 stopped.
enum class PlayStopWatchState { Idle = 0, Running = 1, Paused = 2, Stopped = 3 };

class PlayCubeScreenView {
public:
    virtual ~PlayCubeScreenView() = default;

    // The 3D view's size in points.
    virtual PlayViewRect sceneViewBounds() const = 0;

    virtual void setButtonEnabled(PlayButton button, bool enabled) = 0;
    // The 2D view button's picture: greyed while the view is shown, in its colours while hidden.
    virtual void setCubeIn2DButtonShowing(bool showing) = 0;
    // Dims the scramble icon and stops its pulse (true), or shows the plain icon (false).
    virtual void setScrambleButtonScrambled(bool scrambled) = 0;
    virtual void animateScrambleButton() = 0;
    virtual void popUndoButton() = 0;

    // Text overlays hide themselves after `seconds`; a spinner stays until hidden or turned into text.
    virtual void showTextOverlay(const std::string& text, double seconds) = 0;
    virtual void showSpinnerOverlay() = 0;
    virtual void turnSpinnerIntoTextOverlay(const std::string& text, double seconds) = 0;
    virtual void hideOverlay() = 0;

    // A modal alert without title; no other input reaches the screen until an action is chosen.
    virtual void presentAlert(const std::string& message, std::vector<PlayAlertAction> actions) = 0;

    virtual PlayStopWatchState stopWatchState() const = 0;
    virtual void stopWatchStart() = 0;
    virtual void stopWatchPause() = 0;
    virtual void stopWatchResume() = 0;
    virtual void stopWatchStop() = 0;
    virtual void stopWatchResetTimer() = 0;
    virtual double stopWatchTimeInterval() const = 0;

    virtual void playRotationFeedback(bool haptic, bool sound) = 0;
    virtual void playSelectionHaptic() = 0;
    virtual void logUsageEvent(const std::string& name, int numLayers) = 0;
};
