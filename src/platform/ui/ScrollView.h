#pragma once

#include "platform/ui/View.h"

namespace ui {

class PanGesture;

// A view that shows part of a larger content view and scrolls it: a drag moves the content with the
// finger, the wheel moves it by wheelStep points a notch. The offset always stays within the content, and
// the view clips to its bounds. A drag that starts on a control scrolls and cancels the control's touch; a
// tap still reaches it.
class ScrollView : public View {
public:
    static constexpr double wheelStep = 40.0;

    ScrollView();

    // Put the scrolled views here.
    View& contentView() const { return *m_contentView; }
    QSizeF contentSize() const { return m_contentSize; }
    void setContentSize(const QSizeF& size);
    QPointF contentOffset() const { return m_contentOffset; }
    // Held between the top left corner and the last offset that still fills the view.
    void setContentOffset(const QPointF& offset);

    void layoutSubviews() override;

private:
    class WheelGesture;
    QPointF clamped(const QPointF& offset) const;
    void panned(PanGesture& pan);

    std::shared_ptr<View> m_contentView;
    QSizeF m_contentSize;
    QPointF m_contentOffset;
    QPointF m_panStartOffset;
};

} // namespace ui
