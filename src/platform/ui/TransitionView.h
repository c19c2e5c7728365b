#pragma once

#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace ui {

// Covers the window while the root changes, drawing the picture of the old root and the live new root
// as the transition's effect `progress` of the way through.
class TransitionView : public View {
public:
    TransitionView(QImage from, std::weak_ptr<View> to, Transition transition, double duration);

    double progress() const;
    Transition transition() const { return m_transition; }

protected:
    void draw(QPainter& painter, const QRectF& bounds) const override;

private:
    void drawFlip(QPainter& painter, const QRectF& bounds, double t, double direction) const;
    void drawCurl(QPainter& painter, const QRectF& bounds, double t) const;
    void drawNew(QPainter& painter) const;

    QImage m_from;
    std::weak_ptr<View> m_to;
    Transition m_transition;
    double m_start;
    double m_duration;
};

} // namespace ui
