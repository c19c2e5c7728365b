#pragma once

#include "platform/ui/Layer.h"

#include <QFont>

namespace ui {

enum class TextAlignment { Left, Center, Right };

// One line of text drawn from the top of the layer's bounds, in the given font at `fontSize` points.
// The text is not clipped: a string wider than the layer runs past its edge, as a text layer does.
class TextLayer : public Layer {
public:
    static std::shared_ptr<TextLayer> make() { return std::make_shared<TextLayer>(); }

    const std::optional<std::string>& string() const { return m_string; }
    void setString(std::optional<std::string> text);
    // The family (or registered name) of the font; a "-Bold" suffix asks for the bold face.
    const std::string& fontName() const { return m_fontName; }
    void setFontName(std::string name);
    double fontSize() const { return m_fontSize; }
    void setFontSize(double size);
    std::optional<foundation::Color> foregroundColor() const { return m_foregroundColor; }
    void setForegroundColor(std::optional<foundation::Color> color);
    TextAlignment alignment() const { return m_alignment; }
    void setAlignment(TextAlignment alignment);

    QFont font() const;

protected:
    void drawContent(QPainter& painter, const QRectF& bounds) const override;

private:
    std::optional<std::string> m_string;
    std::string m_fontName;
    double m_fontSize{36.0};
    std::optional<foundation::Color> m_foregroundColor{foundation::Color{1, 1, 1, 1}};
    TextAlignment m_alignment{TextAlignment::Left};
};

} // namespace ui
