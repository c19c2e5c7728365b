/*
 * Stands in for the screen when a controller is tested without a window. Calls from the controller
 * leave their trace in public fields, as last values, counters or lists, which a test reads
 * directly; press() goes the other way and runs the handler of an alert's button. The stopwatch
 * calls are passed on to a real one, so its times follow the loop.
 */
#pragma once

#include "play/PlayCubeScreenView.h"
#include "play/StopWatch.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Records what the controller shows; the stopwatch is the screen's own, on the test's main loop.
class RecordingPlayCubeScreenView final : public PlayCubeScreenView {
public:
    struct Overlay {
        std::string text;
        double seconds;
        friend bool operator==(const Overlay&, const Overlay&) = default;
    };
    struct Alert {
        std::string message;
        std::vector<PlayAlertAction> actions;
    };

    PlayViewRect sceneViewBounds() const override { return {0, 0, 390, 844}; }
    // Keeps the latest value per button; a button missing from the map has not been set yet.
    void setButtonEnabled(PlayButton button, bool enabled) override { buttons[button] = enabled; }
    void setCubeIn2DButtonShowing(bool showing) override { cubeIn2DButtonShowing = showing; }
    void setScrambleButtonScrambled(bool scrambled) override { scrambleIconDimmed = scrambled; }
    void animateScrambleButton() override { ++pulseStarts; }
    void popUndoButton() override { ++undoPops; }
    void showTextOverlay(const std::string& text, double seconds) override {
        overlays.push_back({text, seconds});
    }
    void showSpinnerOverlay() override { spinnerShown = true; }
    void turnSpinnerIntoTextOverlay(const std::string& text, double seconds) override;
    // Clears the spinner alone; the list of text overlays is a record and keeps its entries.
    void hideOverlay() override { spinnerShown = false; }
    void presentAlert(const std::string& message, std::vector<PlayAlertAction> actions) override;

    PlayStopWatchState stopWatchState() const override {
        // The cast relies on both enumerations giving the same states the same numbers, so a
        // change to one has to be made in the other.
        return static_cast<PlayStopWatchState>(stopWatch->state());
    }
    void stopWatchStart() override { stopWatch->start(); }
    void stopWatchPause() override { stopWatch->pause(); }
    void stopWatchResume() override { stopWatch->resume(); }
    void stopWatchStop() override { stopWatch->stop(); }
    void stopWatchResetTimer() override { stopWatch->resetTimer(); }
    double stopWatchTimeInterval() const override { return stopWatch->timeInterval(); }

    void playRotationFeedback(bool haptic, bool sound) override;
    void playSelectionHaptic() override { ++selectionHaptics; }
    // The number that comes with the event is not kept.
    void logUsageEvent(const std::string& name, int) override { usageEvents.push_back(name); }

    // Chooses the action titled `title` of the open alert and closes it; false when there is none.
    bool press(const std::string& title);

    std::map<PlayButton, bool> buttons;
    // Empty until the controller first decides, which tells "not set" from "hidden".
    std::optional<bool> cubeIn2DButtonShowing;
    bool scrambleIconDimmed{false};
    int pulseStarts{0};
    int undoPops{0};
    std::vector<Overlay> overlays;
    bool spinnerShown{false};
    std::optional<Alert> alert;
    int haptics{0};
    int sounds{0};
    int selectionHaptics{0};
    std::vector<std::string> usageEvents;
    std::shared_ptr<StopWatch> stopWatch = std::make_shared<StopWatch>();
};
