#pragma once

#include <functional>

// The one place that tells the host windows to repaint. Layers call invalidateDisplay() when something
// visible changes, and while animations run the display is invalidated on every frame.
namespace ui {

void invalidateDisplay();
// Installs the repaint request of the host (one per process; an empty function removes it).
void setDisplayInvalidator(std::function<void()> invalidator);
// Keeps the display repainting on every frame of the main loop while `active` returns true.
void repaintWhileAnimating(std::function<bool()> active);

} // namespace ui
