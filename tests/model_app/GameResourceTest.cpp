/*
 * Pins the lookup tables for sticker colours, colour names, button tints and face mark labels,
 * including numbers outside each table. The last test checks that the installed font can draw the
 * letters these labels use.
 */
#include "model/GameResource.h"

#include <QFontDatabase>
#include <QRawFont>
#include <gtest/gtest.h>

namespace {

TEST(GameResource, StickerColoursAndNamesByColourNumber) {
    struct Case {
        int number;
        std::optional<foundation::Color> color;
        std::optional<std::string> name;
    };
    // Both lookups share one numbering, 0 to 5. The numbers just outside, 6 and -1, must give an
    // empty optional from each, not a substitute colour.
    const Case cases[] = {
        {0, foundation::Color{0.48, 0.84, 0.15, 1.0}, "green"},
        {1, foundation::Color{0.95, 0.27, 0.25, 1.0}, "red"},
        {2, foundation::Color{0.24, 0.72, 0.84, 1.0}, "blue"},
        {3, foundation::Color{0.80, 0.40, 0.20, 1.0}, "orange"},
        {4, foundation::Color{0.81, 0.80, 0.77, 1.0}, "white"},
        {5, foundation::Color{0.86, 0.87, 0.04, 1.0}, "yellow"},
        {6, std::nullopt, std::nullopt},
        {-1, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GameResource::UIColorForFaceIndex(c.number), c.color) << c.number;
        EXPECT_EQ(GameResource::colorNameForFaceIndex(c.number), c.name) << c.number;
    }
}

TEST(GameResource, ButtonTints) {
    EXPECT_EQ(GameResource::buttonTintColor(), (foundation::Color{0.9, 0.9, 0.9, 1.0}));
    EXPECT_EQ(GameResource::buttontTintColorDisabled(), (foundation::Color{0.5, 0.5, 0.5, 1.0}));
}

TEST(GameResource, FaceMarkLabelsAreTheCircledLettersThenNumbers) {
    for (unsigned long mark = 0; mark < 26; ++mark) {
        const char32_t expected = U'\U0001F150' + static_cast<char32_t>(mark);
        // These letters lie above U+FFFF and take two UTF-16 units in a QString, so the comparison
        // is made in UTF-32, where each is one element.
        EXPECT_EQ(QString::fromStdString(GameResource::NSStringFromFaceMarkId(mark)).toStdU32String(),
                  std::u32string(1, expected))
            << mark;
    }
    EXPECT_EQ(GameResource::NSStringFromFaceMarkId(0), "\xF0\x9F\x85\x90");
    EXPECT_EQ(GameResource::NSStringFromFaceMarkId(25), "\xF0\x9F\x85\xA9");
    EXPECT_EQ(GameResource::NSStringFromFaceMarkId(26), "M26");
    // This is 2^32. Cut to 32 bits it would become 0 and give the first letter, so the full width
    // of the argument has to be kept.
    EXPECT_EQ(GameResource::NSStringFromFaceMarkId(4294967296ul), "M4294967296");
}

// The labels are drawn with Symbola (fonts-symbola), the installed font that has these letters.
TEST(GameResource, AnInstalledFontHasEveryFaceMarkLetter) {
    // Asked first because QFont quietly substitutes another family for a missing one, and the loop
    // would then test the wrong font.
    ASSERT_TRUE(QFontDatabase::families().contains("Symbola"));
    QFont font("Symbola");
    font.setPixelSize(32);
    const QRawFont raw = QRawFont::fromFont(font);
    for (char32_t letter = U'\U0001F150'; letter <= U'\U0001F169'; ++letter) {
        EXPECT_TRUE(raw.supportsCharacter(static_cast<uint>(letter)))
            << std::hex << static_cast<uint>(letter);
    }
}

} // namespace
