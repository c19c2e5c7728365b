/*
 * These tests check how a StopWatch turns elapsed seconds into text and how its Idle, Running,
 * Paused and Stopped states govern the count. The first is a plain table over the static
 * formatter. The others share a fixture that puts the watch on a screen of a UI harness and moves
 * time with advance() instead of waiting, then reads the label, the state and the interval.
 */
#include "play/StopWatch.h"

#include "platform/ui/Font.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiHarness.h"

#include <gtest/gtest.h>

namespace {

TEST(StopWatchFormat, TruncatesToTenthsAndSwitchesFormatAtTheHour) {
    // Tenths are cut off, not rounded: 59.95 must stay 00:59.9, since rounding would give sixty
    // seconds inside a minute. The hour field appears at 3600 and has no leading zero.
    const std::pair<double, const char*> cases[] = {
        {0.0, "00:00.0"},       {0.5, "00:00.5"},        {0.99, "00:00.9"},    {59.95, "00:59.9"},
        {60.0, "01:00.0"},      {754.25, "12:34.2"},     {3599.99, "59:59.9"}, {3600.0, "1:00:00.0"},
        {3661.75, "1:01:01.7"}, {36000.0, "10:00:00.0"},
    };
    for (const auto& [seconds, text] : cases) {
        EXPECT_EQ(StopWatch::formattedTime(seconds), text) << seconds;
    }
}

class StopWatchClock : public ::testing::Test {
protected:
    StopWatchClock() {
        h.window().setRootScreen(screen);
        // The pixel scan in the last test covers this frame, x 20 to 219 and y 20 to 79, so change
        // the two together.
        watch->setFrame({20, 20, 200, 60});
        screen->view().addSubview(watch);
    }
    std::string shown() const { return watch->timeLabel().text(); }

    ui::UiHarness h{{240, 100}};
    std::shared_ptr<ui::Screen> screen = std::make_shared<ui::Screen>();
    std::shared_ptr<StopWatch> watch = std::make_shared<StopWatch>();
};

TEST_F(StopWatchClock, TicksEveryTenthAndKeepsTimeAcrossPauseAndResume) {
    EXPECT_EQ(shown(), "00:00.0") << "the placeholder is replaced at once";
    watch->start();
    EXPECT_EQ(watch->state(), StopWatch::Running);
    h.advance(0.35);
    EXPECT_EQ(shown(), "00:00.3");
    h.advance(12.3 - 0.35);
    EXPECT_EQ(shown(), "00:12.3");
    watch->pause();
    EXPECT_DOUBLE_EQ(watch->timeInterval(), 12.3);
    h.advance(100.0);
    EXPECT_EQ(shown(), "00:12.3") << "no ticks while paused";
    EXPECT_DOUBLE_EQ(watch->timeInterval(), 12.3) << "the pause is not counted";
    watch->resume();
    h.advance(47.7);
    EXPECT_EQ(shown(), "01:00.0");
    watch->stop();
    // The total now sums two running spans, 12.3 and 47.7, so it is compared with a tolerance for
    // rounding.
    EXPECT_NEAR(watch->timeInterval(), 60.0, 1e-9);
    h.advance(10.0);
    EXPECT_NEAR(watch->timeInterval(), 60.0, 1e-9);
}

TEST_F(StopWatchClock, PauseThenStopKeepsThePausedTotal) {
    watch->start();
    h.advance(12.3);
    watch->pause();
    h.advance(5.0);
    watch->stop();
    EXPECT_EQ(watch->state(), StopWatch::Stopped);
    EXPECT_DOUBLE_EQ(watch->timeInterval(), 12.3);
}

TEST_F(StopWatchClock, CallsOutOfStateDoNothing) {
    watch->resume();
    watch->pause();
    watch->stop();
    EXPECT_EQ(watch->state(), StopWatch::Idle);
    watch->start();
    h.advance(2.0);
    watch->start();
    watch->resume();
    EXPECT_DOUBLE_EQ(watch->timeInterval(), 2.0) << "start while running does not zero the time";
    watch->pause();
    // A start while paused does not act as a resume; the state stays Paused until resume or stop.
    watch->start();
    EXPECT_EQ(watch->state(), StopWatch::Paused);
    watch->stop();
    watch->start();
    EXPECT_EQ(watch->state(), StopWatch::Running);
    EXPECT_DOUBLE_EQ(watch->timeInterval(), 0.0) << "a start after a stop begins from zero";
}

TEST_F(StopWatchClock, ResetZeroesTheTimeWithoutChangingTheState) {
    watch->start();
    h.advance(5.0);
    watch->pause();
    // The 5 s before the pause are dropped, so 2 s after the resume the label reads 2.0 and not
    // 7.0.
    watch->resetTimer();
    EXPECT_EQ(shown(), "00:00.0");
    EXPECT_EQ(watch->state(), StopWatch::Paused);
    watch->resume();
    h.advance(2.0);
    EXPECT_EQ(shown(), "00:02.0");
    watch->resetTimer();
    h.advance(0.1);
    EXPECT_EQ(shown(), "00:02.1") << "while running, the next tick shows the time since the latest resume";
}

TEST_F(StopWatchClock, ShowsSecondsLargeAndTenthsSmallInTheSevenSegmentFont) {
    ASSERT_TRUE(ui::fontExists(StopWatch::fontName));
    watch->start();
    h.advance(12.3);
    const auto& runs = watch->timeLabel().runs();
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].text, "00:12");
    EXPECT_EQ(runs[1].text, ".3");
    EXPECT_EQ(runs[0].font.pixelSize(), 48);
    EXPECT_EQ(runs[1].font.pixelSize(), 24);
    EXPECT_EQ(runs[0].font.family(), ui::makeFont(StopWatch::fontName, 48).family());
    // A silent fallback to the system font would fail here.
    EXPECT_NE(runs[0].font.family(), ui::systemFont(48).family());
    EXPECT_DOUBLE_EQ(runs[0].color.a, 0.75);
    // The digits are drawn: dark segments over the white window.
    const QImage picture = h.render();
    int dark = 0;
    for (int y = 20; y < 80; ++y) {
        for (int x = 20; x < 220; ++x) {
            // The comparison adds one for each dark pixel; 300 of the 12,000 scanned is a floor
            // that an empty label misses.
            dark += picture.pixelColor(x, y).lightness() < 128;
        }
    }
    EXPECT_GT(dark, 300);
}

} // namespace
