#pragma once

#include <QObject>
#include <functional>

class QWidget;

namespace ui {

// The application's life cycle on a desktop, read from its one top-level window: the application becomes
// active when the window is first shown and each time it comes back from being minimised or hidden, and
// enters the background when it is minimised or hidden. Focus moving between windows is neither, so
// counters of uses do not count clicks.
class ApplicationLifeCycle : public QObject {
public:
    struct Handlers {
        std::function<void()> didBecomeActive;
        std::function<void()> willEnterForeground;
        std::function<void()> didEnterBackground;
    };

    ApplicationLifeCycle(QWidget& window, Handlers handlers);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class State { NotShown, Active, Background };

    void becomeActive();
    void enterBackground();

    QWidget& m_window;
    Handlers m_handlers;
    State m_state{State::NotShown};
};

} // namespace ui
