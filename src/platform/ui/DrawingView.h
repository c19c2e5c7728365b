#pragma once

#include "platform/ui/View.h"

#include <functional>

namespace ui {

// A view whose content something else draws: it hands its bounds, in window points, to a callback on
// every paint. The 3D view is one, its callback the scene renderer's.
class DrawingView : public View {
public:
    using Drawer = std::function<void(QPainter& painter, const QRectF& bounds, const QRectF& inWindow)>;

    void setDrawer(Drawer drawer);

protected:
    void draw(QPainter& painter, const QRectF& bounds) const override;

private:
    Drawer m_drawer;
};

} // namespace ui
