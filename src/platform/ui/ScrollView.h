#pragma once

#include "platform/ui/View.h"

#include <memory>

namespace ui {

class PanGesture;

// A view that shows part of a larger content: subviews added to contentView() scroll with a drag or the
// wheel, within contentSize, and are clipped to the view. A thin indicator at the right edge shows where the
// visible part lies; it appears while scrolling and when flashed.
class ScrollView : public View {
public:
    enum class IndicatorStyle { Default, Black, White };
    static constexpr double wheelStep = 40.0;

    ScrollView();

    View& contentView() const { return *m_contentView; }
    QSizeF contentSize() const { return m_contentSize; }
    void setContentSize(const QSizeF& size);
    // Kept between 0 and the content's overhang below the view.
    QPointF contentOffset() const { return m_contentOffset; }
    void setContentOffset(const QPointF& offset);
    bool isScrollEnabled() const { return m_scrollEnabled; }
    void setScrollEnabled(bool enabled) { m_scrollEnabled = enabled; }
    void setShowsVerticalScrollIndicator(bool shows) { m_showsIndicator = shows; }
    void setIndicatorStyle(IndicatorStyle style);
    // Shows the indicator for a moment.
    void flashScrollIndicators();

    void layoutSubviews() override;

private:
    void scrollBy(double dy);
    void placeContent();
    void placeIndicator();

    std::shared_ptr<View> m_contentView{std::make_shared<View>()};
    std::shared_ptr<View> m_indicator{std::make_shared<View>()};
    std::shared_ptr<PanGesture> m_pan;
    QSizeF m_contentSize;
    QPointF m_contentOffset;
    QPointF m_panStart;
    bool m_scrollEnabled{true};
    bool m_showsIndicator{true};
};

} // namespace ui
