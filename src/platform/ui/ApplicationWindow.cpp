/*
 * Keeps one weak reference in a function-local static, so a lookup after the window is destroyed
 * gives null.
 */
#include "platform/ui/ApplicationWindow.h"

namespace ui {

namespace {
std::weak_ptr<Window>& installed() {
    static std::weak_ptr<Window> window;
    return window;
}
} // namespace

std::shared_ptr<Window> applicationWindow() {
    return installed().lock();
}

void setApplicationWindow(std::weak_ptr<Window> window) {
    installed() = std::move(window);
}

} // namespace ui
