/*
 * Builds the bevel from four filled strips kept in m_strips and indexed by Side. Colours come from
 * the background and the dented flag, in updateColors; positions come from the bounds and the line
 * width, in updateShapes. The two are independent, so a setter runs only the one it affects.
 */
#include "controls/ZZFramedUIView.h"

#include "controls/ColorShades.h"
#include "platform/foundation/Log.h"

#include <QPainterPath>

namespace {
constexpr foundation::Color lightGray{2.0 / 3.0, 2.0 / 3.0, 2.0 / 3.0, 1.0};
constexpr foundation::Color darkGray{1.0 / 3.0, 1.0 / 3.0, 1.0 / 3.0, 1.0};
} // namespace

ZZFramedUIView::ZZFramedUIView(const QRectF& frame) {
    setFrame(frame);
    foundation::logLine("ZZFramedView:: _initView()!");
    // Later strips cover earlier ones where they meet at the corners.
    for (const auto& strip : m_strips) {
        layer().addSublayer(strip);
        strip->setLineWidth(0.0);
    }
    updateColors();
}

void ZZFramedUIView::updateColors() {
    foundation::Color light = lightGray;
    foundation::Color dark = darkGray;
    // The dark shade is shifted twice and the light one once, so the shadowed edges stand out more
    // strongly.
    if (const auto b = backgroundColor()) {
        light = shiftedLighter(*b);
        dark = shiftedDarker(shiftedDarker(*b));
    }
    const foundation::Color leftTop = m_isDented ? dark : light;
    const foundation::Color rightBottom = m_isDented ? light : dark;
    m_strips[Left]->setFillColor(leftTop);
    m_strips[Top]->setFillColor(leftTop);
    m_strips[Right]->setFillColor(rightBottom);
    m_strips[Bottom]->setFillColor(rightBottom);
}

void ZZFramedUIView::updateShapes() {
    const double W = bounds().width();
    const double H = bounds().height();
    const double w = m_borderLineWidth;
    // The order must match Side, because the same index picks the strip. For 100 by 50 with a
    // width of 3, the right strip starts at x 97 and the bottom one at y 47.
    const std::array<QRectF, 4> rects{QRectF(0, 0, w, H), QRectF(W - w, 0, w, H), QRectF(0, 0, W, w),
                                      QRectF(0, H - w, W, w)};
    for (std::size_t i = 0; i < rects.size(); ++i) {
        QPainterPath path;
        path.addRect(rects[i]);
        m_strips[i]->setFrame(bounds());
        m_strips[i]->setPath(path);
    }
}

void ZZFramedUIView::setIsDented(bool dented) {
    m_isDented = dented;
    updateColors();
}

void ZZFramedUIView::setBorderLineWidth(double width) {
    m_borderLineWidth = width;
    updateShapes();
}

void ZZFramedUIView::setBorderFramed(Side side, bool framed) {
    // The neighbouring strips run the full length of their edges, so hiding one leaves no gap at
    // its corners.
    m_strips[side]->setHidden(!framed);
}

void ZZFramedUIView::setBackgroundColor(std::optional<foundation::Color> color) {
    // The base must store the colour first, as updateColors reads it back through
    // backgroundColor().
    ui::View::setBackgroundColor(color);
    updateColors();
}

void ZZFramedUIView::layoutSubviews() {
    updateShapes();
}
