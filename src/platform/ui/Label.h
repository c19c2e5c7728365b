#pragma once

#include "platform/ui/TextLayer.h"
#include "platform/ui/View.h"

#include <QFont>

namespace ui {

// A run of text with its own font and colour, for labels that mix sizes on one line.
struct TextRun {
    std::string text;
    QFont font;
    foundation::Color color{0, 0, 0, 1};
};

// Text centred vertically in the bounds: one line (clipped, or shrunk to fit the width when asked) or
// several, wrapped at words.
class Label : public View {
public:
    Label();

    const std::string& text() const { return m_text; }
    void setText(std::string text);
    // Text in runs of different fonts on one line; setText() replaces them.
    void setRuns(std::vector<TextRun> runs);
    const std::vector<TextRun>& runs() const { return m_runs; }
    const QFont& font() const { return m_font; }
    void setFont(const QFont& font);
    foundation::Color textColor() const { return m_textColor; }
    void setTextColor(const foundation::Color& color);
    TextAlignment alignment() const { return m_alignment; }
    void setAlignment(TextAlignment alignment);
    // 1 for a single line; 0 for as many as the text needs.
    int numberOfLines() const { return m_numberOfLines; }
    void setNumberOfLines(int lines);
    void setAdjustsFontSizeToFitWidth(bool adjusts);
    void setMinimumScaleFactor(double factor) { m_minimumScale = factor; }

    QSizeF sizeThatFits(const QSizeF& size) const override;
    QSizeF intrinsicContentSize() const override { return sizeThatFits({1e6, 1e6}); }
    // The font the single-line text is drawn with in the current bounds, after any shrinking.
    QFont fittedFont() const;

protected:
    void draw(QPainter& painter, const QRectF& bounds) const override;

private:
    std::vector<TextRun> effectiveRuns() const;
    int flags() const;

    std::string m_text;
    std::vector<TextRun> m_runs;
    QFont m_font;
    foundation::Color m_textColor{0, 0, 0, 1};
    TextAlignment m_alignment{TextAlignment::Left};
    int m_numberOfLines{1};
    bool m_adjustsToWidth{false};
    double m_minimumScale{0.0};
};

} // namespace ui
