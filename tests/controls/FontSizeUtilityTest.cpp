/*
 * Checks the search for the largest font size at which a text fits a box. The search counts down
 * one point at a time from an initial size and stops at the first fit or at the minimum. Expected
 * sizes come from measuring the text with the same font on the running machine, so the tests don't
 * depend on fixed widths. The collected log shows whether a font name failed to resolve.
 */
#include "controls/FontSizeUtility.h"

#include "platform/foundation/Log.h"

#include <QFontMetricsF>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

const std::string family = "DejaVu Sans";
const std::string text = "Scramble";

QSizeF measured(double size) {
    QFont font(QString::fromStdString(family));
    // Pixel size is a whole number, so a fraction is cut off.
    font.setPixelSize(static_cast<int>(size));
    return QFontMetricsF(font).size(0, QString::fromStdString(text));
}

class FontSizeUtilityTest : public testing::Test {
protected:
    void SetUp() override {
        foundation::setLogSink([this](const std::string& line) { m_log.push_back(line); });
    }
    void TearDown() override {
        // Both the sink and the font maker are global; left in place they would reach later tests,
        // and the sink would refer to a destroyed fixture.
        foundation::setLogSink({});
        FontSizeUtility::setFontMaker({});
    }
    std::vector<std::string> m_log;
};

TEST_F(FontSizeUtilityTest, AnswersTheFirstSizeThatFitsStrictlyCountingDownToTheMinimum) {
    const QSizeF at14 = measured(14);
    const QSizeF at15 = measured(15);
    ASSERT_LT(at14.width(), at15.width());
    // Halfway between the two widths, so 14 fits and 15 doesn't. The height of 1000 leaves the
    // width as the one limit.
    const QSizeF holds14((at14.width() + at15.width()) / 2, 1000);
    EXPECT_EQ(FontSizeUtility::calcualteFontSizeForText(text, family, holds14, 20, 9), 14);
    EXPECT_EQ(calculateFontSize(text, family, holds14.width(), holds14.height(), 20, 9), 14);
    QFont font(QString::fromStdString(family));
    EXPECT_EQ(FontSizeUtility::calcualteFontSizeForText(text, font, holds14, 20, 9), 14);

    // Equal to the box is not inside it.
    EXPECT_EQ(FontSizeUtility::calcualteFontSizeForText(text, family, QSizeF(at14.width(), 1000), 20, 9), 13);

    const QSizeF tiny(1, 1);
    EXPECT_EQ(FontSizeUtility::calcualteFontSizeForText(text, family, tiny, 20, 9), 9);
    // Counting down from 18.5 gives 9.5 and then 8.5, where it stops for no longer being above 9.
    // A fractional start can therefore end below the minimum.
    EXPECT_EQ(FontSizeUtility::calcualteFontSizeForText(text, family, tiny, 18.5, 9), 8.5);
    EXPECT_TRUE(m_log.empty());
}

TEST_F(FontSizeUtilityTest, AnInitialSizeAtTheMinimumIsAnsweredWithoutMakingAFont) {
    // The unknown name would be logged if a font were made, so the empty log shows the search
    // ended before that. An initial size below the minimum, 7 against 9, is answered as it is and
    // not raised.
    EXPECT_EQ(FontSizeUtility::calcualteFontSizeForText(text, "No Such Font", QSizeF(1, 1), 9, 9), 9);
    EXPECT_EQ(calculateFontSize(text, "No Such Font", 1, 1, 7, 9), 7);
    EXPECT_TRUE(m_log.empty());
}

TEST_F(FontSizeUtilityTest, AnUnknownFontNameIsReportedNotReplaced) {
    // With no font there is nothing to measure, so the initial 20 comes back although the box is
    // tiny. Each entry point logs its own message.
    EXPECT_EQ(FontSizeUtility::calcualteFontSizeForText(text, "No Such Font", QSizeF(1, 1), 20, 9), 20);
    EXPECT_EQ(calculateFontSize(text, "No Such Font", 1, 1, 20, 9), 20);
    ASSERT_EQ(m_log.size(), 2u);
    EXPECT_EQ(m_log[0], "Resulting font==nil in UIFont(FontSizeUtility):: "
                        "calcualteFontSizeForText:fontName:inBoundSize:withInitialFontSize:minFontSize!\n"
                        "\tfontName=No Such Font");
    EXPECT_EQ(m_log[1], "Warning: resulting font==nil in UIFont(FontSizeUtility):: -calculateFontSize: "
                        "fontName=No Such Font");
}

TEST_F(FontSizeUtilityTest, AnInstalledFontMakerResolvesNamesTheUiRegisters) {
    FontSizeUtility::setFontMaker([](const std::string& name, double size) -> std::optional<QFont> {
        // Resolves this one name to the test family and refuses others, so the result must be the
        // same 14 that the family gives under its own name.
        if (name != "Digital-7Mono") {
            return std::nullopt;
        }
        QFont font(QString::fromStdString(family));
        font.setPixelSize(static_cast<int>(size));
        return font;
    });
    const QSizeF holds14((measured(14).width() + measured(15).width()) / 2, 1000);
    EXPECT_EQ(calculateFontSize(text, "Digital-7Mono", holds14.width(), holds14.height(), 20, 9), 14);
    EXPECT_TRUE(m_log.empty());
}

} // namespace
