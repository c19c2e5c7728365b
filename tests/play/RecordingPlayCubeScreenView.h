#pragma once

#include "platform/foundation/RunLoop.h"
#include "play/PlayCubeScreenView.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

// Records what the controller shows; its stopwatch keeps time on the test's loop.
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

    explicit RecordingPlayCubeScreenView(foundation::RunLoop& loop) : m_loop(loop) {}

    PlayViewRect sceneViewBounds() const override { return {0, 0, 390, 844}; }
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
    void hideOverlay() override { spinnerShown = false; }
    void presentAlert(const std::string& message, std::vector<PlayAlertAction> actions) override;

    PlayStopWatchState stopWatchState() const override { return m_state; }
    void stopWatchStart() override;
    void stopWatchPause() override;
    void stopWatchResume() override;
    void stopWatchStop() override;
    void stopWatchResetTimer() override { m_elapsed = 0; }
    double stopWatchTimeInterval() const override;

    void playRotationFeedback(bool haptic, bool sound) override;
    void playSelectionHaptic() override { ++selectionHaptics; }
    void logUsageEvent(const std::string& name, int) override { usageEvents.push_back(name); }

    // Chooses the action titled `title` of the open alert and closes it; false when there is none.
    bool press(const std::string& title);

    std::map<PlayButton, bool> buttons;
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

private:
    foundation::RunLoop& m_loop;
    PlayStopWatchState m_state{PlayStopWatchState::Idle};
    double m_began{0};
    double m_elapsed{0};
};
