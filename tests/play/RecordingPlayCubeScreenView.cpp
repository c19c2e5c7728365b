/*
 * Holds the longer methods of the recording view: they store what the controller asked to show,
 * and press() plays the user's answer to an alert.
 */
#include "RecordingPlayCubeScreenView.h"

void RecordingPlayCubeScreenView::turnSpinnerIntoTextOverlay(const std::string& text, double seconds) {
    spinnerShown = false;
    overlays.push_back({text, seconds});
}

void RecordingPlayCubeScreenView::presentAlert(const std::string& message,
                                               std::vector<PlayAlertAction> actions) {
    alert = Alert{message, std::move(actions)};
}

bool RecordingPlayCubeScreenView::press(const std::string& title) {
    if (!alert) {
        return false;
    }
    // The actions are moved out and the alert cleared before a handler runs, so a handler may
    // present a new alert and have it stay.
    const auto actions = std::move(alert->actions);
    alert.reset();
    for (const auto& action : actions) {
        if (action.title == title) {
            if (action.handler) {
                action.handler();
            }
            return true;
        }
    }
    return false;
}

void RecordingPlayCubeScreenView::playRotationFeedback(bool haptic, bool sound) {
    // A bool adds 0 or 1.
    haptics += haptic;
    sounds += sound;
}
