#pragma once

#include <QWidget>
#include <memory>

namespace ui {

class Window;

// The one Qt widget of a window: paints what changed of the window's view tree, turns mouse, wheel,
// touchpad and touch input into touches and keys into the window's keys, and shows the tip of the view
// under a resting pointer. Escape or losing the mouse mid-drag cancels the touches in progress.
class HostWidget : public QWidget {
public:
    explicit HostWidget(std::shared_ptr<Window> window, QWidget* parent = nullptr);
    ~HostWidget() override;

    Window& window() const { return *m_window; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool event(QEvent* event) override;

private:
    static constexpr int mouseTouchId = -1;

    std::shared_ptr<Window> m_window;
    bool m_mouseDown{false};
};

} // namespace ui
