#pragma once

#include <QFont>
#include <QSizeF>
#include <functional>
#include <optional>
#include <string>

// Font sizes that make a text fit a box. Counting down in steps of 1 from the initial size, the answer is
// the first size at which the text's width and height are both strictly smaller than the box's; the
// count stops at the first step that reaches the minimum, which is answered without measuring. An initial
// size not above the minimum is answered at once. Sizes are points (one point is one logical pixel).
class FontSizeUtility {
public:
    // A font name that no installed or registered font answers to is logged and the initial size returned:
    // a fallback font's measurements would fit the wrong font.
    static double calcualteFontSizeForText(const std::string& text, const std::string& fontName,
                                           QSizeF boundSize, double initialFontSize, double minFontSize);
    static double calcualteFontSizeForText(const std::string& text, const QFont& font, QSizeF boundSize,
                                           double initialFontSize, double minFontSize);

    // How a font is made by name at a size, or none when the name is unknown. By default only the font
    // database's families are known; the UI layer installs its own maker so that the names it registers
    // for shipped fonts resolve too. An empty maker restores the default.
    using FontMaker = std::function<std::optional<QFont>(const std::string& fontName, double size)>;
    static void setFontMaker(FontMaker maker);
};

// The same fitting by font name, with the box given as width and height.
double calculateFontSize(const std::string& text, const std::string& fontName, double boxWidth,
                         double boxHeight, double initialFontSize, double minFontSize);
