/*
 * Checks that alerts and overlays laid over a screen keep touches from what lies beneath, and that
 * alerts answer keys and taps with the right action. The fixture puts a counting control under
 * them, so touchesUnder tells whether a tap got through. Tests step time with h.advance() to get
 * past animations and delays, then look at what is left in the window.
 */
#include "platform/ui/Alert.h"
#include "platform/ui/Control.h"
#include "platform/ui/Overlay.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiHarness.h"

#include <gtest/gtest.h>

namespace {

class Modal : public ::testing::Test {
protected:
    Modal() {
        h.window().setRootScreen(screen);
        under->setFrame({0, 0, 390, 844});
        // Counts TouchDown, the start of a touch, so a tap is noticed even if something later
        // stops it from completing.
        under->addAction(ui::ControlEvent::TouchDown, [this](ui::Control&) { ++touchesUnder; });
        screen->view().addSubview(under);
    }
    ui::UiHarness h;
    std::shared_ptr<ui::Screen> screen = std::make_shared<ui::Screen>();
    std::shared_ptr<ui::Control> under = std::make_shared<ui::Control>();
    int touchesUnder{0};
};

TEST_F(Modal, AlertActionDismissesThenRunsItsHandler) {
    auto alert = std::make_shared<ui::Alert>("Solve the cube?", std::nullopt);
    std::vector<std::string> chosen;
    alert->addAction({"Solve", ui::AlertAction::Style::Default, [&] { chosen.push_back("Solve"); }});
    alert->addAction({"Dismiss", ui::AlertAction::Style::Cancel, [&] { chosen.push_back("Dismiss"); }});
    ASSERT_TRUE(screen->present(alert, true, alert->presentation()));
    h.advance(0.3);

    // This point lies in the control underneath and away from the centred alert. The same tap
    // counts once the alert is gone, which shows that the alert was what blocked it.
    h.tap({10, 10});
    EXPECT_EQ(touchesUnder, 0) << "nothing under the alert takes touches";

    ui::View* button = h.find("Solve");
    ASSERT_NE(button, nullptr);
    h.tap(*button);
    // The tap only starts the animated dismissal. The handler has run once 0.25 seconds have
    // passed, by which time the screen no longer presents the alert.
    EXPECT_TRUE(chosen.empty()) << "the handler follows the dismissal";
    h.advance(0.25);
    EXPECT_EQ(chosen, (std::vector<std::string>{"Solve"}));
    EXPECT_EQ(screen->presentedScreen(), nullptr);
    h.tap({10, 10});
    EXPECT_EQ(touchesUnder, 1);
}

TEST_F(Modal, EscapeChoosesTheCancelActionAndReturnTheOther) {
    struct Case {
        ui::Key key;
        std::vector<std::pair<std::string, ui::AlertAction::Style>> actions;
        std::string chosen;
    };
    using S = ui::AlertAction::Style;
    // Escape takes the Cancel action wherever it stands in the list, and Return takes the other
    // one. A lone action also answers Escape, but two Default actions leave Escape with nothing to
    // choose. An empty chosen means that the key must be reported as not handled.
    const std::vector<Case> cases{
        {ui::Key::Escape, {{"Solve", S::Default}, {"Dismiss", S::Cancel}}, "Dismiss"},
        {ui::Key::Return, {{"Dismiss", S::Cancel}, {"Solve", S::Default}}, "Solve"},
        {ui::Key::Escape, {{"OK", S::Default}}, "OK"},
        {ui::Key::Escape, {{"Save", S::Default}, {"Copy", S::Default}}, ""},
        {ui::Key::Left, {{"OK", S::Default}}, ""},
    };
    for (const Case& c : cases) {
        auto alert = std::make_shared<ui::Alert>("Title", std::nullopt);
        std::string chosen;
        for (const auto& [title, style] : c.actions) {
            // A structured binding cannot be captured by name before C++20, so the init-capture
            // gives the handler its own copy of title.
            alert->addAction({title, style, [&chosen, title = title] { chosen = title; }});
        }
        ASSERT_TRUE(screen->present(alert, false, alert->presentation()));
        EXPECT_EQ(h.window().keyPressed(c.key), !c.chosen.empty());
        h.advance(0.3);
        EXPECT_EQ(chosen, c.chosen);
        // Takes down the alert in the cases where the key chose nothing. It would otherwise still
        // be presented when the next case calls present().
        screen->dismiss(false);
    }
}

// A resized window lays the alert and the overlay out again: the alert's dimming covers the new size, and
// the alert and the overlay's panel stay in the middle.
TEST_F(Modal, AnAlertAndAnOverlayStayInTheMiddleOfAResizedWindow) {
    auto overlay = ui::Overlay::show(screen->view(), ui::Overlay::Mode::Spinner);
    auto alert = std::make_shared<ui::Alert>("Solve the cube?", std::nullopt);
    alert->addAction({"Solve", ui::AlertAction::Style::Default, {}});
    ASSERT_TRUE(screen->present(alert, true, alert->presentation()));
    h.advance(0.3);
    // Taken after the opening animation, so that it is the settled size. The resize may move the
    // alert but must not stretch it: 1600 x 1000 puts the middle at (800, 500).
    const QSizeF size = alert->view().frame().size();
    h.window().setSize({1600, 1000});
    h.window().layoutIfNeeded();
    EXPECT_EQ(h.find("presentation")->frame(), QRectF(0, 0, 1600, 1000));
    EXPECT_EQ(alert->view().frame().size(), size);
    EXPECT_EQ(alert->view().frame().center(), QPointF(800, 500));
    EXPECT_EQ(screen->view().frame(), QRectF(0, 0, 1600, 1000));
    EXPECT_EQ(overlay->frame(), QRectF(0, 0, 1600, 1000));
    // The panel is read as the first subview, and front() on an empty list would be undefined.
    ASSERT_FALSE(overlay->subviews().empty());
    EXPECT_EQ(overlay->subviews().front()->frame().center(), QPointF(800, 500));
}

TEST_F(Modal, OverlayTextHidesAfterItsDelayAndSwallowsInputUntilThen) {
    auto overlay = ui::Overlay::show(screen->view(), ui::Overlay::Mode::Text, "Already solved.");
    // Hides with a fade after one second. At 0.95 the overlay must still be there; the next step
    // covers the remaining 0.05 and the whole fade.
    overlay->hide(true, 1.0);
    h.tap({10, 10});
    EXPECT_EQ(touchesUnder, 0);
    h.advance(0.95);
    EXPECT_NE(h.find("overlay"), nullptr);
    h.advance(0.05 + ui::Overlay::fadeDuration);
    EXPECT_EQ(h.find("overlay"), nullptr) << "removed from its view once hidden";
    h.tap({10, 10});
    EXPECT_EQ(touchesUnder, 1);
}

TEST_F(Modal, SpinnerTurnsIntoTextInPlace) {
    auto overlay = ui::Overlay::show(screen->view(), ui::Overlay::Mode::Spinner);
    h.advance(0.5);
    overlay->setText("Error occurred!");
    overlay->setMode(ui::Overlay::Mode::Text);
    h.render();
    // Comparing pointers shows that the overlay on screen is still the one first shown, not a
    // replacement.
    EXPECT_EQ(h.find("overlay"), overlay.get());
    EXPECT_FALSE(h.find("overlay.text")->isHidden());
}

} // namespace
