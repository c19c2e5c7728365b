#pragma once

#include "platform/ui/View.h"

// A thin divider drawn by its background colour; its natural size is 200 points long and one line thick,
// across or down.
class ZZSeparatorLineView : public ui::View {
public:
    explicit ZZSeparatorLineView(const QRectF& frame = {}) { setFrame(frame); }

    bool horizontal() const { return m_horizontal; }
    void setHorizontal(bool horizontal) { m_horizontal = horizontal; }
    double lineWidth() const { return m_lineWidth; }
    void setLineWidth(double width) { m_lineWidth = width; }

    QSizeF intrinsicContentSize() const override {
        return m_horizontal ? QSizeF(200.0, m_lineWidth) : QSizeF(m_lineWidth, 200.0);
    }

private:
    bool m_horizontal{true};
    double m_lineWidth{1.0};
};
