#pragma once

#include <memory>

namespace ui {

class Window;

// The application's one window, where screens that change the root screen find it even while they are
// not on screen themselves. Held weakly: the application owns its window. Null until set.
std::shared_ptr<Window> applicationWindow();
void setApplicationWindow(std::weak_ptr<Window> window);

} // namespace ui
