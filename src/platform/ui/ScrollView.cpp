#include "platform/ui/ScrollView.h"

#include "platform/ui/PanGesture.h"

#include <algorithm>

namespace ui {

// Turns wheel notches over the view into scrolling; it never claims touches.
class ScrollView::WheelGesture final : public Gesture {
public:
    WheelGesture() : Gesture([](Gesture&) {}) { setCancelsTouchesInView(false); }
    void touchesBegan(const Touches&) override {}
    void touchesMoved(const Touches&) override {}
    void touchesEnded(const Touches&) override {}
    void wheelTurned(const QPointF&, double steps) override {
        if (auto* scroll = static_cast<ScrollView*>(view()))
            scroll->setContentOffset(scroll->contentOffset() - QPointF(0, steps * wheelStep));
    }
};

ScrollView::ScrollView() : m_contentView(std::make_shared<View>()) {
    setClipsToBounds(true);
    m_contentView->setName("scrollContent");
    addSubview(m_contentView);
    // Through the recogniser's view, which is cleared when this view goes, never through `this`.
    addGesture(std::make_shared<PanGesture>([](Gesture& g) {
        if (auto* scroll = static_cast<ScrollView*>(g.view()))
            scroll->panned(static_cast<PanGesture&>(g));
    }));
    addGesture(std::make_shared<WheelGesture>());
}

void ScrollView::setContentSize(const QSizeF& size) {
    m_contentSize = size;
    setContentOffset(m_contentOffset);
}

QPointF ScrollView::clamped(const QPointF& offset) const {
    const double maxX = std::max(0.0, m_contentSize.width() - bounds().width());
    const double maxY = std::max(0.0, m_contentSize.height() - bounds().height());
    return {std::clamp(offset.x(), 0.0, maxX), std::clamp(offset.y(), 0.0, maxY)};
}

void ScrollView::setContentOffset(const QPointF& offset) {
    m_contentOffset = clamped(offset);
    m_contentView->setFrame(QRectF(-m_contentOffset, m_contentSize));
}

void ScrollView::layoutSubviews() {
    setContentOffset(m_contentOffset);
}

void ScrollView::panned(PanGesture& pan) {
    if (pan.state() == Gesture::State::Began)
        m_panStartOffset = m_contentOffset;
    if (pan.state() == Gesture::State::Began || pan.state() == Gesture::State::Changed)
        setContentOffset(m_panStartOffset - pan.translationInView(this));
}

} // namespace ui
