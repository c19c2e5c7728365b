#pragma once

#include "platform/ui/View.h"

namespace ui {

// The top of a window's view tree; it knows its window and keeps the root screen's view full size.
class WindowView : public View {
public:
    explicit WindowView(Window* window) : m_window(window) {}

    Window* window() const override { return m_window; }
    void layoutSubviews() override;

private:
    Window* m_window;
};

} // namespace ui
