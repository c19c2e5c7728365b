/*
 * Paints by calling a replaceable callback with the bounds in its own and in window coordinates;
 * without one, nothing is drawn.
 */
#include "platform/ui/DrawingView.h"

namespace ui {

void DrawingView::setDrawer(Drawer drawer) {
    m_drawer = std::move(drawer);
    setNeedsDisplay();
}

void DrawingView::draw(QPainter& painter, const QRectF& bounds) const {
    if (m_drawer) {
        m_drawer(painter, bounds, convertRect(bounds, nullptr));
    }
}

} // namespace ui
