#pragma once

#include "platform/ui/GradientLayer.h"
#include "platform/ui/View.h"

#include <optional>

// A view whose own layer is a vertical two-colour gradient, top to bottom. Until both colours are set the
// layer is left as it is.
class GradientView : public ui::View {
public:
    explicit GradientView(const QRectF& frame = {});

    const std::optional<foundation::Color>& colorStart() const { return m_colorStart; }
    void setColorStart(std::optional<foundation::Color> color);
    const std::optional<foundation::Color>& colorEnd() const { return m_colorEnd; }
    void setColorEnd(std::optional<foundation::Color> color);

    const ui::GradientLayer& gradientLayer() const { return *m_gradientLayer; }

private:
    GradientView(const QRectF& frame, std::shared_ptr<ui::GradientLayer> layer);
    void configureGradientLayer();

    std::shared_ptr<ui::GradientLayer> m_gradientLayer;
    std::optional<foundation::Color> m_colorStart;
    std::optional<foundation::Color> m_colorEnd;
};
