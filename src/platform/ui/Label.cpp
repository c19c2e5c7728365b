/*
 * Measures and paints text held either as one string in the label's own font and colour or as runs
 * that bring theirs. m_text holds the whole text in both cases, which is why draw() can test it
 * alone for emptiness, while m_runs is empty for plain text. The setters here store a value and
 * ask for a redraw; shrinking is worked out afresh from the current bounds and does not alter the
 * stored fonts.
 */
#include "platform/ui/Label.h"

#include "platform/ui/Font.h"
#include "platform/ui/QtColor.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>

namespace ui {

namespace {

double runsWidth(const std::vector<TextRun>& runs) {
    double w = 0.0;
    for (const auto& r : runs) {
        w += QFontMetricsF(r.font).horizontalAdvance(QString::fromStdString(r.text));
    }
    return w;
}

} // namespace

Label::Label() : m_font(systemFont(17.0)) {}

void Label::setText(std::string text) {
    m_text = std::move(text);
    m_runs.clear();
    setNeedsDisplay();
}

void Label::setRuns(std::vector<TextRun> runs) {
    m_runs = std::move(runs);
    m_text.clear();
    for (const auto& r : m_runs) {
        m_text += r.text;
    }
    setNeedsDisplay();
}

void Label::setFont(const QFont& font) {
    m_font = font;
    setNeedsDisplay();
}

void Label::setTextColor(const foundation::Color& color) {
    m_textColor = color;
    setNeedsDisplay();
}

void Label::setAlignment(TextAlignment alignment) {
    m_alignment = alignment;
    setNeedsDisplay();
}

void Label::setNumberOfLines(int lines) {
    // Negative counts become 0. In flags() a count of 1 selects a single line and other counts
    // wrap at words.
    m_numberOfLines = std::max(0, lines);
    setNeedsDisplay();
}

void Label::setAdjustsFontSizeToFitWidth(bool adjusts) {
    m_adjustsToWidth = adjusts;
    setNeedsDisplay();
}

std::vector<TextRun> Label::effectiveRuns() const {
    if (!m_runs.empty()) {
        return m_runs;
    }
    return {TextRun{m_text, m_font, m_textColor}};
}

int Label::flags() const {
    const int h = m_alignment == TextAlignment::Left    ? Qt::AlignLeft
                  : m_alignment == TextAlignment::Right ? Qt::AlignRight
                                                        : Qt::AlignHCenter;
    return h | Qt::AlignVCenter | (m_numberOfLines == 1 ? Qt::TextSingleLine : Qt::TextWordWrap);
}

// Shrinks plain one-line text in proportion: text 200 wide in bounds of 150 gives 0.75, so a
// 20-pixel font becomes 15. m_minimumScale is the floor for that factor. The font must be sized in
// pixels, as QFont::pixelSize() returns -1 for one sized in points.
QFont Label::fittedFont() const {
    QFont f = m_font;
    if (!m_adjustsToWidth || m_numberOfLines != 1 || m_runs.size() > 1) {
        return f;
    }
    const double width = QFontMetricsF(f).horizontalAdvance(QString::fromStdString(m_text));
    if (width <= bounds().width() || width <= 0.0) {
        return f;
    }
    const double scale = std::max(m_minimumScale, bounds().width() / width);
    // Truncated so that rounding up does not widen the text again, and kept at 1 or more because
    // QFont does not accept a pixel size of 0.
    f.setPixelSize(std::max(1, static_cast<int>(f.pixelSize() * scale)));
    return f;
}

QSizeF Label::sizeThatFits(const QSizeF& size) const {
    if (m_numberOfLines == 1) {
        const auto runs = effectiveRuns();
        double height = 0.0;
        for (const auto& r : runs) {
            height = std::max(height, QFontMetricsF(r.font).height());
        }
        return {std::min(size.width(), runsWidth(runs)), height};
    }
    // The huge height leaves wrapped text room for as many lines as the width calls for.
    const QRectF r = QFontMetricsF(m_font).boundingRect(QRectF(0, 0, size.width(), 1e6), flags(),
                                                        QString::fromStdString(m_text));
    return r.size();
}

void Label::draw(QPainter& painter, const QRectF& bounds) const {
    if (m_text.empty()) {
        return;
    }
    painter.save();
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setClipRect(bounds);
    if (m_runs.size() <= 1) {
        painter.setFont(m_runs.empty() ? fittedFont() : m_runs.front().font);
        painter.setPen(toQColor(m_runs.empty() ? m_textColor : m_runs.front().color));
        painter.drawText(bounds, flags(), QString::fromStdString(m_text));
        painter.restore();
        return;
    }
    // Mixed runs share one baseline, placed so the tallest run is centred vertically; when asked, all
    // runs shrink together to fit the width.
    std::vector<TextRun> runs = m_runs;
    const double natural = runsWidth(runs);
    if (m_adjustsToWidth && natural > bounds.width() && natural > 0.0) {
        const double scale = std::max(m_minimumScale, bounds.width() / natural);
        for (auto& r : runs) {
            r.font.setPixelSize(std::max(1, static_cast<int>(r.font.pixelSize() * scale)));
        }
    }
    double ascent = 0.0;
    double descent = 0.0;
    for (const auto& r : runs) {
        const QFontMetricsF m(r.font);
        ascent = std::max(ascent, m.ascent());
        descent = std::max(descent, m.descent());
    }
    // Measured again, because font sizes cut to whole pixels do not add up to exactly the width
    // asked for.
    const double width = runsWidth(runs);
    // Text still wider than the bounds gets a negative x when centred or right-aligned, and the
    // clip cuts off what sticks out.
    double x = m_alignment == TextAlignment::Left    ? 0.0
               : m_alignment == TextAlignment::Right ? bounds.width() - width
                                                     : (bounds.width() - width) / 2.0;
    // A height of 40 with ascent 15 and descent 5 leaves 20 over, half of it above, so the
    // baseline lies at 10 + 15 = 25.
    const double baseline = (bounds.height() - (ascent + descent)) / 2.0 + ascent;
    for (const auto& r : runs) {
        const QString text = QString::fromStdString(r.text);
        painter.setFont(r.font);
        painter.setPen(toQColor(r.color));
        painter.drawText(QPointF(x, baseline), text);
        x += QFontMetricsF(r.font).horizontalAdvance(text);
    }
    painter.restore();
}

} // namespace ui
