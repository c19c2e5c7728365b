/*
 * Draws a single line of text, placed by its alignment. Each setter stores its value and asks for
 * a repaint; the font and the text's width are worked out afresh on each draw.
 */
#include "platform/ui/TextLayer.h"

#include "platform/ui/Font.h"
#include "platform/ui/QtColor.h"

#include <QFontMetricsF>
#include <QPainter>

namespace ui {

void TextLayer::setString(std::optional<std::string> text) {
    m_string = std::move(text);
    setNeedsDisplay();
}

void TextLayer::setFontName(std::string name) {
    m_fontName = std::move(name);
    setNeedsDisplay();
}

void TextLayer::setFontSize(double size) {
    m_fontSize = size;
    setNeedsDisplay();
}

void TextLayer::setForegroundColor(std::optional<foundation::Color> color) {
    m_foregroundColor = color;
    setNeedsDisplay();
}

void TextLayer::setAlignment(TextAlignment alignment) {
    m_alignment = alignment;
    setNeedsDisplay();
}

QFont TextLayer::font() const {
    return makeFont(m_fontName.empty() ? systemFontName() : m_fontName, m_fontSize);
}

void TextLayer::drawContent(QPainter& painter, const QRectF& bounds) const {
    if (!m_string || m_string->empty() || !m_foregroundColor) {
        return;
    }
    const QString text = QString::fromStdString(*m_string);
    const QFont f = font();
    const QFontMetricsF metrics(f);
    const double width = metrics.horizontalAdvance(text);
    double x = 0.0;
    if (m_alignment == TextAlignment::Center) {
        // Text wider than the layer gets a negative x and overhangs both sides equally: 120 points
        // of text in 100 start at -10.
        x = (bounds.width() - width) / 2.0;
    } else if (m_alignment == TextAlignment::Right) {
        x = bounds.width() - width;
    }
    painter.save();
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(f);
    painter.setPen(toQColor(*m_foregroundColor));
    // drawText() takes the baseline's position, so the ascent is added to bring the top of the
    // line to y = 0.
    painter.drawText(QPointF(x, metrics.ascent()), text);
    painter.restore();
}

} // namespace ui
