/*
 * Scrolls a content view vertically by moving its frame inside a clipping parent. Drags, wheel
 * steps, size changes and layout all go through setContentOffset, which clamps the offset and then
 * places the content and the indicator, so these stay in step. The indicator starts transparent
 * and fades out again after each flash; wheel scrolling flashes it through scrollBy.
 */
#include "platform/ui/ScrollView.h"

#include "platform/foundation/RunLoop.h"
#include "platform/ui/PanGesture.h"
#include "platform/ui/Transaction.h"

#include <algorithm>

namespace ui {
namespace {

constexpr double kIndicatorWidth = 3.0;
constexpr double kIndicatorInset = 2.0;
constexpr double kFlashHold = 0.6;
constexpr double kFadeDuration = 0.3;

// A drag that also takes the wheel.
class ScrollPan final : public PanGesture {
public:
    ScrollPan(Action action, std::function<void(double)> wheel)
        : PanGesture(std::move(action)), m_wheel(wheel) {}
    void wheelTurned(const QPointF&, double steps) override { m_wheel(steps); }

private:
    std::function<void(double)> m_wheel;
};

} // namespace

ScrollView::ScrollView() {
    setClipsToBounds(true);
    addSubview(m_contentView);
    m_indicator->setUserInteractionEnabled(false);
    m_indicator->setAlpha(0);
    m_indicator->layer().setCornerRadius(kIndicatorWidth / 2);
    setIndicatorStyle(IndicatorStyle::Default);
    addSubview(m_indicator);
    m_pan = std::make_shared<ScrollPan>(
        [this](Gesture& gesture) {
            if (!m_scrollEnabled) {
                return;
            }
            const double dy = static_cast<PanGesture&>(gesture).translationInView(this).y();
            if (gesture.state() == Gesture::State::Began) {
                m_panStart = m_contentOffset;
            }
            // Translation counts from the start of the drag, so it is taken off the starting
            // offset rather than the current one: from 100, dragging up 30 points gives 100 -
            // (-30) = 130.
            setContentOffset({m_contentOffset.x(), m_panStart.y() - dy});
        },
        [this](double steps) {
            if (m_scrollEnabled) {
                scrollBy(-steps * wheelStep);
            }
        });
    addGesture(m_pan);
}

void ScrollView::setContentSize(const QSizeF& size) {
    m_contentSize = size;
    setContentOffset(m_contentOffset);
}

void ScrollView::setContentOffset(const QPointF& offset) {
    const double overhang = std::max(0.0, m_contentSize.height() - bounds().height());
    m_contentOffset = {0.0, std::clamp(offset.y(), 0.0, overhang)};
    placeContent();
}

void ScrollView::scrollBy(double dy) {
    setContentOffset({0.0, m_contentOffset.y() + dy});
    flashScrollIndicators();
}

void ScrollView::setIndicatorStyle(IndicatorStyle style) {
    // Default and Black both come out black.
    const double level = style == IndicatorStyle::White ? 1.0 : 0.0;
    m_indicator->setBackgroundColor(foundation::Color{level, level, level, 0.6});
}

void ScrollView::flashScrollIndicators() {
    if (!m_showsIndicator || m_contentSize.height() <= bounds().height()) {
        return;
    }
    m_indicator->setAlpha(1);
    // A weak pointer keeps the pending timer from holding the indicator after the scroll view is
    // gone.
    std::weak_ptr<View> indicator = m_indicator;
    foundation::RunLoop::main().postAfter(kFlashHold, [indicator] {
        if (const auto view = indicator.lock()) {
            animate(kFadeDuration, [&] { view->setAlpha(0); });
        }
    });
}

void ScrollView::layoutSubviews() {
    // Clamps again for new bounds: with 1000 points of content at offset 600, growing from 400 to
    // 500 points high brings the offset to 500.
    setContentOffset(m_contentOffset);
}

void ScrollView::placeContent() {
    m_contentView->setFrame({-m_contentOffset.x(), -m_contentOffset.y(), bounds().width(),
                             std::max(m_contentSize.height(), bounds().height())});
    placeIndicator();
}

void ScrollView::placeIndicator() {
    const double visible = bounds().height();
    const double content = std::max(m_contentSize.height(), visible);
    // The bar takes the visible share of the height, at least 10 points: 400 visible of 1000 gives
    // 160, leaving 240 of travel, so offset 300 of 600 puts it at 120.
    const double length = std::max(10.0, visible * visible / content);
    const double travel = visible - length;
    const double overhang = content - visible;
    const double y = overhang > 0 ? m_contentOffset.y() / overhang * travel : 0;
    // Nothing to scroll, nothing to show.
    m_indicator->setHidden(overhang <= 0);
    m_indicator->setFrame({bounds().width() - kIndicatorWidth - kIndicatorInset, y, kIndicatorWidth, length});
}

} // namespace ui
