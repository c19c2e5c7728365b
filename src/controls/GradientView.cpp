/*
 * Keeps one gradient layer in two roles: the base view owns it as its own layer, and a typed
 * pointer here lets the colour setters update it.
 */
#include "controls/GradientView.h"

GradientView::GradientView(const QRectF& frame) : GradientView(frame, ui::GradientLayer::make()) {}

// The base is initialised first and gets a copy of the pointer, so moving it into the member
// afterwards is fine.
GradientView::GradientView(const QRectF& frame, std::shared_ptr<ui::GradientLayer> layer)
    : ui::View(layer), m_gradientLayer(std::move(layer)) {
    setFrame(frame);
    configureGradientLayer();
}

void GradientView::setColorStart(std::optional<foundation::Color> color) {
    m_colorStart = color;
    configureGradientLayer();
}

void GradientView::setColorEnd(std::optional<foundation::Color> color) {
    m_colorEnd = color;
    configureGradientLayer();
}

void GradientView::configureGradientLayer() {
    // Clearing a colour later also returns here, so the last complete gradient stays on the layer.
    if (!m_colorStart || !m_colorEnd) {
        return;
    }
    m_gradientLayer->setColors({*m_colorStart, *m_colorEnd});
    m_gradientLayer->setStartPoint({0.5, 0.0});
    m_gradientLayer->setEndPoint({0.5, 1.0});
    m_gradientLayer->setLocations({0.0, 1.0});
}
