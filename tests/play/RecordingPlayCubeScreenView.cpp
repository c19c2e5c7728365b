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

void RecordingPlayCubeScreenView::stopWatchStart() {
    if (m_state == PlayStopWatchState::Idle || m_state == PlayStopWatchState::Stopped) {
        m_elapsed = 0;
        m_began = m_loop.now();
        m_state = PlayStopWatchState::Running;
    }
}

void RecordingPlayCubeScreenView::stopWatchPause() {
    if (m_state == PlayStopWatchState::Running) {
        m_elapsed += m_loop.now() - m_began;
        m_state = PlayStopWatchState::Paused;
    }
}

void RecordingPlayCubeScreenView::stopWatchResume() {
    if (m_state == PlayStopWatchState::Paused) {
        m_began = m_loop.now();
        m_state = PlayStopWatchState::Running;
    }
}

void RecordingPlayCubeScreenView::stopWatchStop() {
    if (m_state == PlayStopWatchState::Running) {
        m_elapsed += m_loop.now() - m_began;
    }
    if (m_state == PlayStopWatchState::Running || m_state == PlayStopWatchState::Paused) {
        m_state = PlayStopWatchState::Stopped;
    }
}

double RecordingPlayCubeScreenView::stopWatchTimeInterval() const {
    return m_elapsed + (m_state == PlayStopWatchState::Running ? m_loop.now() - m_began : 0.0);
}

void RecordingPlayCubeScreenView::playRotationFeedback(bool haptic, bool sound) {
    haptics += haptic;
    sounds += sound;
}
