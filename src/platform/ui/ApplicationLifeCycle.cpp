/*
 * Turns the show, hide and state-change events of one window into callbacks. The filter picks a
 * direction and the two transition methods compare it with the stored state, so a Show followed by
 * a WindowStateChange reports activation once.
 */
#include "platform/ui/ApplicationLifeCycle.h"

#include <QEvent>
#include <QWidget>

namespace ui {

ApplicationLifeCycle::ApplicationLifeCycle(QWidget& window, Handlers handlers)
    : QObject(&window), m_window(window), m_handlers(std::move(handlers)) {
    window.installEventFilter(this);
}

bool ApplicationLifeCycle::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &m_window) {
        return false;
    }
    const bool minimised = m_window.windowState() & Qt::WindowMinimized;
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::WindowStateChange:
        if (minimised) {
            enterBackground();
        } else if (m_window.isVisible()) {
            becomeActive();
        }
        break;
    case QEvent::Hide:
        enterBackground();
        break;
    default:
        break;
    }
    // False lets the window go on to handle the event itself.
    return false;
}

void ApplicationLifeCycle::becomeActive() {
    if (m_state == State::Active) {
        return;
    }
    if (m_state == State::Background && m_handlers.willEnterForeground) {
        m_handlers.willEnterForeground();
    }
    m_state = State::Active;
    if (m_handlers.didBecomeActive) {
        m_handlers.didBecomeActive();
    }
}

void ApplicationLifeCycle::enterBackground() {
    // A window first shown minimised is still NotShown here, so nothing is reported and restoring
    // it later calls didBecomeActive without willEnterForeground.
    if (m_state != State::Active) {
        return;
    }
    m_state = State::Background;
    if (m_handlers.didEnterBackground) {
        m_handlers.didEnterBackground();
    }
}

} // namespace ui
