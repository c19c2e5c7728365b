#pragma once

#include <QRectF>
#include <functional>
#include <memory>
#include <optional>

// The one place that tells the host windows to repaint. Layers report the area a change touches, in the
// coordinates of their tree's root layer (a window's points); while animations run they report it again
// on every frame. Nothing is repainted that did not change.
namespace ui {

class Layer;

// Everything may have changed.
void invalidateDisplay();
// Only `area` of the tree whose root layer is `root` changed. An area that meets a backdrop of that tree
// grows to all of the backdrop.
void invalidateDisplay(const QRectF& area, const Layer& root);

// The host's repaint request: the root layer and the area to repaint, or no root and no area when
// everything may have changed. One per process; an empty function removes it.
using DisplayInvalidator = std::function<void(const Layer* root, std::optional<QRectF> area)>;
void setDisplayInvalidator(DisplayInvalidator invalidator);

// Calls `step` on every frame of the main loop until it returns false; the step reports what it changed.
void repaintWhileAnimating(std::function<bool()> step);

// A layer that paints what lies under it (a blur): a change anywhere under it changes all of it. Kept
// weakly; a gone layer drops out.
void addBackdrop(const std::shared_ptr<const Layer>& layer);

} // namespace ui
