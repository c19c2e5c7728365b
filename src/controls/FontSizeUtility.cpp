/*
 * Finds a font size by trial: one shared loop, fit(), makes a font at each size, measures the text
 * and steps down. The public functions differ only in how they supply that font and what they log
 * when there is none. Lookups by name go through a replaceable maker held for the whole process,
 * with the font database as the fallback.
 */
#include "controls/FontSizeUtility.h"

#include "platform/foundation/Log.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

namespace {

// Qt takes whole pixel sizes of at least 1, so the size is rounded: 11.5 is measured at 12 pixels,
// although fit() still answers 11.5. The font is taken by value, which leaves the caller's font
// unchanged.
QFont atSize(QFont font, double size) {
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(size))));
    return font;
}

std::optional<QFont> fontDatabaseFont(const std::string& fontName, double size) {
    const QString family = QString::fromStdString(fontName);
    // Constructing a QFont with an unknown family would silently give a substitute, so the name is
    // checked first.
    if (!QFontDatabase::hasFamily(family)) {
        return std::nullopt;
    }
    return atSize(QFont(family), size);
}

// Returns a reference to a static made on first use, so setFontMaker can assign through it and
// makeFont sees the change on its next call.
FontSizeUtility::FontMaker& installedMaker() {
    static FontSizeUtility::FontMaker maker;
    return maker;
}

std::optional<QFont> makeFont(const std::string& fontName, double size) {
    const auto& maker = installedMaker();
    return maker ? maker(fontName, size) : fontDatabaseFont(fontName, size);
}

// Text exactly as wide or as high as the box does not fit: 100 in a box of 100 counts as too
// large.
bool fitsStrictly(const QString& text, const QFont& font, QSizeF box) {
    const QSizeF measured = QFontMetricsF(font).size(0, text);
    return measured.width() < box.width() && measured.height() < box.height();
}

// The counting-down loop; `fontAt` makes the font of a size, or none when it cannot be made, in which
// case `onMissingFont` reports it and the size tried is the answer.
template <typename FontAt, typename OnMissing>
double fit(const std::string& text, QSizeF box, double initial, double minimum, FontAt fontAt,
           OnMissing onMissingFont) {
    double size = initial;
    if (size <= minimum) {
        return size;
    }
    const QString qtext = QString::fromStdString(text);
    while (true) {
        // The font is made anew for each size. A maker that fails on the first try makes the
        // initial size the answer; one that fails later makes it the size reached by then.
        const std::optional<QFont> font = fontAt(size);
        if (!font) {
            onMissingFont();
            return size;
        }
        if (fitsStrictly(qtext, *font, box)) {
            return size;
        }
        size -= 1;
        // The check follows the step, so from 14 with minimum 12 the sizes 14 and 13 are measured
        // and 12 is returned even if the text overflows there.
        if (size <= minimum) {
            return size;
        }
    }
}

} // namespace

double FontSizeUtility::calcualteFontSizeForText(const std::string& text, const std::string& fontName,
                                                 QSizeF boundSize, double initialFontSize,
                                                 double minFontSize) {
    return fit(
        text, boundSize, initialFontSize, minFontSize, [&](double size) { return makeFont(fontName, size); },
        [&] {
            foundation::logLine(
                "Resulting font==nil in UIFont(FontSizeUtility):: "
                "calcualteFontSizeForText:fontName:inBoundSize:withInitialFontSize:minFontSize!"
                "\n\tfontName=" +
                fontName);
        });
}

// A font passed in can be resized at will, so the optional is always filled and the empty callback
// is never called.
double FontSizeUtility::calcualteFontSizeForText(const std::string& text, const QFont& font, QSizeF boundSize,
                                                 double initialFontSize, double minFontSize) {
    return fit(
        text, boundSize, initialFontSize, minFontSize,
        [&](double size) { return std::optional(atSize(font, size)); }, [] {});
}

void FontSizeUtility::setFontMaker(FontMaker maker) {
    installedMaker() = std::move(maker);
}

// Gives the same sizes as the by-name member function; only the logged text differs.
double calculateFontSize(const std::string& text, const std::string& fontName, double boxWidth,
                         double boxHeight, double initialFontSize, double minFontSize) {
    return fit(
        text, QSizeF(boxWidth, boxHeight), initialFontSize, minFontSize,
        [&](double size) { return makeFont(fontName, size); },
        [&] {
            foundation::logLine(
                "Warning: resulting font==nil in UIFont(FontSizeUtility):: -calculateFontSize: "
                "fontName=" +
                fontName);
        });
}
