/*
 * Exercises a sliding switch, a checkbox and a custom slider through touches, property changes and
 * rendered pixels. The fixture places a control in a white root view, lays it out and counts its
 * value changes, while a process-wide observer collects haptics. Tests then compare state, layer
 * geometry and those counters. Animated results are read after the harness clock has been
 * advanced, since the model and the presented layers differ during a glide.
 */
#include "controls/ZZCheckboxButton.h"
#include "controls/ZZCustomSlider.h"
#include "controls/ZZSwitchSquared.h"
#include "platform/services/Haptics.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiHarness.h"

#include <gtest/gtest.h>

namespace {

const foundation::Color white{1, 1, 1, 1};

class ValueControls : public ::testing::Test {
protected:
    ValueControls() {
        h.window().setRootScreen(screen);
        screen->view().setBackgroundColor(white);
        // The observer is global and captures this fixture, so the destructor has to clear it;
        // otherwise a haptic in a later test would call into a destroyed object.
        services::setHapticObserver([this](services::Haptic haptic) { haptics.push_back(haptic); });
    }
    ~ValueControls() override { services::setHapticObserver({}); }
    // Layout runs before the control is returned, so tests can read layer frames straight away.
    // The counter is shared, so it adds up over all controls placed in one test.
    template <typename C> std::shared_ptr<C> place(std::shared_ptr<C> control) {
        screen->view().addSubview(control);
        h.window().layoutIfNeeded();
        control->addAction(ui::ControlEvent::ValueChanged, [this](ui::Control&) { ++valueChanges; });
        return control;
    }

    ui::UiHarness h{{400, 400}};
    std::shared_ptr<ui::Screen> screen = std::make_shared<ui::Screen>();
    std::vector<services::Haptic> haptics;
    int valueChanges{0};
};

TEST_F(ValueControls, SwitchTracksAndThumbFollowTheState) {
    auto toggle = place(std::make_shared<ZZSwitchSquared>(QRectF(100, 100, 200, 50)));
    // The numbers come from a track 0.95 times as high as the switch: 50 * 0.95 = 47.5, inset (50
    // - 47.5) / 2 = 1.25 and full width 200 - 2 * 1.25 = 197.5. The track of the other state
    // shrinks to zero width at its own end, so the right one ends up at 1.25 + 197.5 = 198.75.
    struct Row {
        bool on;
        QRectF left, right;
        // Half a thumb from either end: 25 when off and 200 - 25 = 175 when on.
        double thumbCentre;
        double leftTextOpacity;
    };
    // Thumb 50, track 47.5 high at 1.25, inset 1.25, full width 197.5.
    const Row rows[] = {
        {false, {1.25, 1.25, 0, 47.5}, {1.25, 1.25, 197.5, 47.5}, 25.0, 0.0},
        {true, {1.25, 1.25, 197.5, 47.5}, {198.75, 1.25, 0, 47.5}, 175.0, 1.0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.on);
        toggle->setIsOn(row.on);
        // Long enough for the glide to end; the tap test finds the thumb half way after 0.125 s.
        h.advance(0.3);
        EXPECT_EQ(toggle->leftTrackLayer().frame(), row.left);
        EXPECT_EQ(toggle->rightTrackLayer().frame(), row.right);
        EXPECT_EQ(toggle->thumbLayer().frame().size(), QSizeF(50, 50));
        EXPECT_DOUBLE_EQ(toggle->thumbLayer().frame().center().x(), row.thumbCentre);
        EXPECT_DOUBLE_EQ(toggle->leftLabelTextLayer().opacity(), row.leftTextOpacity);
        EXPECT_DOUBLE_EQ(toggle->rightLabelTextLayer().opacity(), 1.0 - row.leftTextOpacity);
    }
    EXPECT_EQ(toggle->leftLabelTextLayer().string(), "ON");
    EXPECT_EQ(toggle->rightLabelTextLayer().string(), "OFF");
}

TEST_F(ValueControls, SwitchTextsShrinkToALowTrackAndStayShrunkUntilTheFontSizeIsSet) {
    // The limit is 0.9 of the track height, 15.2 * 0.9 = 13.68, which is below the font size in
    // force.
    auto toggle = place(std::make_shared<ZZSwitchSquared>(QRectF(0, 0, 100, 16)));
    // t = 16, track 15.2 high: the texts shrink to 13.68.
    EXPECT_NEAR(toggle->leftLabelTextLayer().fontSize(), 13.68, 1e-9);
    EXPECT_NEAR(toggle->rightLabelTextLayer().fontSize(), 13.68, 1e-9);
    // A taller frame alone does not restore the texts, because shrinking has overwritten the size
    // in use. Assigning the font size is what brings back 16.
    toggle->setFrame({0, 0, 200, 50});
    h.window().layoutIfNeeded();
    EXPECT_NEAR(toggle->leftLabelTextLayer().fontSize(), 13.68, 1e-9);
    toggle->setFontSize(16);
    EXPECT_DOUBLE_EQ(toggle->leftLabelTextLayer().fontSize(), 16.0);
}

TEST_F(ValueControls, SwitchSizeThatFits) {
    ZZSwitchSquared toggle;
    // The ratio is 2.5 to 1 with a minimum of 60 by 24. A height of 23 is raised to 24 and the
    // width follows as 60, however much is offered. For 200 by 40 the height decides, 40 * 2.5 =
    // 100; for 80 by 40 the width decides, 80 / 2.5 = 32.
    EXPECT_EQ(toggle.sizeThatFits({500, 23}), QSizeF(60, 24));
    EXPECT_EQ(toggle.sizeThatFits({10, 10}), QSizeF(60, 24));
    EXPECT_EQ(toggle.sizeThatFits({200, 40}), QSizeF(100, 40));
    EXPECT_EQ(toggle.sizeThatFits({80, 40}), QSizeF(80, 32));
    EXPECT_EQ(toggle.intrinsicContentSize(), QSizeF(77.5, 31));
}

TEST_F(ValueControls, SwitchTapTogglesWithAHapticAndGlides) {
    auto toggle = place(std::make_shared<ZZSwitchSquared>(QRectF(100, 100, 200, 50)));
    toggle->setIsOn(false);
    EXPECT_FALSE(toggle->thumbLayer().hasAnimations()) << "setting the same value starts nothing";
    // A touch does three things that an assignment does not do together: it flips the state, sends
    // one value change and gives one medium haptic.
    h.tap(*toggle);
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(valueChanges, 1);
    EXPECT_EQ(haptics, std::vector{services::Haptic::ImpactMedium});
    h.advance(0.3);

    toggle->setIsOn(false);
    EXPECT_EQ(valueChanges, 1) << "an assignment sends nothing";
    // The thumb travels from 175 to 25, so its middle is (175 + 25) / 2 = 100. The presented frame
    // is read because it is the one that follows the animation.
    h.advance(0.125);
    EXPECT_NEAR(toggle->thumbLayer().presentedFrame().center().x(), 100.0, 1e-6) << "half way at half time";
    h.advance(0.2);
    EXPECT_DOUBLE_EQ(toggle->thumbLayer().presentedFrame().center().x(), 25.0);

    toggle->setEnabled(false);
    h.tap(*toggle);
    EXPECT_FALSE(toggle->isOn()) << "a disabled switch takes no taps";
    EXPECT_EQ(valueChanges, 1);
}

TEST_F(ValueControls, SwitchPicturesShowTheTrackOfItsState) {
    auto toggle = place(std::make_shared<ZZSwitchSquared>(QRectF(100, 100, 200, 50)));
    // The switch covers x 100 to 300 and y 100 to 150. When off, the thumb takes x 100 to 150, so
    // x 250 is on the track, and 5 points below the top edge keeps the sample away from the middle
    // where a text could be.
    const QColor blue = h.render().pixelColor(250, 105);
    EXPECT_EQ(blue, QColor(0, 122, 255)) << "off: the blue track on the right of the thumb";
    toggle->setIsOn(true);
    h.advance(0.3);
    const QImage on = h.render();
    EXPECT_EQ(on.pixelColor(150, 105), QColor(52, 199, 89)) << "on: the green track on the left";
    // The thumb's centre when on is 100 + 175 = 275. The track there would have a green of 199, so
    // a value below 140 shows that the thumb covers it.
    EXPECT_LT(on.pixelColor(275, 125).green(), 140) << "the grey thumb at the right end";
}

TEST_F(ValueControls, CheckboxTogglesOnlyWhenReleasedWithin80Points) {
    auto box = place(std::make_shared<ZZCheckboxButton>(QRectF(150, 150, 40, 40)));
    struct Row {
        // Distance beyond the right edge at x 190; -1 is a release still inside the box. The limit
        // lies between 79 and 81 points.
        double outside;
        bool toggles;
    };
    for (const Row row : {Row{-1, true}, Row{79, true}, Row{81, false}}) {
        SCOPED_TRACE(row.outside);
        // The state carries over from row to row, so the expected result is relative to the value
        // read just before the touch.
        const bool before = box->on();
        h.touchDown({170, 170});
        h.touchUp({190 + row.outside, 170});
        EXPECT_EQ(box->on(), row.toggles ? !before : before);
    }
    // Two of the three rows toggle, and the release at 81 points must not have been reported
    // either.
    EXPECT_EQ(valueChanges, 2);
    h.touchDown({170, 170});
    h.window().touchCancelled(0);
    EXPECT_EQ(valueChanges, 2) << "a touch that never ends toggles nothing";
}

TEST_F(ValueControls, CheckboxContainerShapesAndTickInTheLargestCentredSquare) {
    auto box = place(std::make_shared<ZZCheckboxButton>(QRectF(0, 0, 60, 40)));
    // Line width 2: the square of side 40 at x 10, inset by 1.
    EXPECT_EQ(box->boxFrame(), QRectF(11, 1, 38, 38));
    // The sampled corner point is about 25 from the centre (30, 20), beyond the circle's radius of
    // 19, so style 0 must leave it out while the other two shapes include it.
    for (long style : {0L, 1L, 2L}) {
        SCOPED_TRACE(style);
        box->setCheckBoxBorderStyle(style);
        const QPainterPath& path = box->containerLayer().path();
        EXPECT_EQ(path.boundingRect(), QRectF(11, 1, 38, 38));
        EXPECT_EQ(path.contains(QPointF(11.5, 3.0)), style != 0) << "only the circle leaves the corner out";
    }
    // The property accepts any number. One without a matching shape clears the container path
    // instead of keeping the previous one.
    box->setCheckBoxBorderStyle(7);
    EXPECT_TRUE(box->containerLayer().path().isEmpty()) << "no shape for a style outside 0..2";
    EXPECT_FALSE(checkBoxTypeFromRaw(3));
    EXPECT_EQ(checkBoxTypeFromRaw(1), CheckBoxType::Rectangle);
    // The tick is drawn on a grid of 33 units scaled to a square of side 36, which is the box of
    // 38 inset by 1 again and starts at (12, 2). The first point, 7 units across and 18 down,
    // lands at about (19.64, 21.64). Three elements mean one move and two lines.
    const double u = 36.0 / 33.0;
    const QPainterPath& tick = box->checkLayer().path();
    ASSERT_EQ(tick.elementCount(), 3);
    EXPECT_NEAR(tick.elementAt(0).x, 12 + 7 * u, 1e-9);
    EXPECT_NEAR(tick.elementAt(0).y, 2 + 18 * u, 1e-9);
    EXPECT_NEAR(tick.elementAt(1).x, 12 + 14 * u, 1e-9);
    EXPECT_NEAR(tick.elementAt(2).y, 2 + 10 * u, 1e-9);
}

TEST_F(ValueControls, CheckboxColoursByStateFillAndEnabling) {
    const foundation::Color teal{0.0, 0.5, 0.5, 1.0};
    const foundation::Color grey{0.5, 0.5, 0.5, 1.0};
    auto box = place(std::make_shared<ZZCheckboxButton>(QRectF(150, 150, 40, 40)));
    box->setContainerColor(teal);
    box->setContainerFillsOnToggleOn(true);
    // The fill option alone changes nothing while the box is off; it needs the on state as well.
    EXPECT_EQ(box->containerLayer().fillColor(), std::nullopt) << "off: only the outline";
    EXPECT_EQ(box->checkLayer().strokeColor(), std::nullopt) << "off: no tick";
    box->setOn(true);
    EXPECT_EQ(box->containerLayer().fillColor(), teal);
    EXPECT_EQ(box->checkLayer().strokeColor(), (foundation::Color{0, 0, 0, 1}));

    box->setEnabled(false);
    // Disabling overrides the container colour with grey but leaves the tick's colour alone.
    EXPECT_EQ(box->containerLayer().fillColor(), grey);
    EXPECT_EQ(box->checkLayer().strokeColor(), (foundation::Color{0, 0, 0, 1})) << "the tick stays";
    h.tap(*box);
    EXPECT_TRUE(box->on()) << "a disabled checkbox takes no touches";
    // The state can still be changed from code while disabled, but the grey fill has priority over
    // the off look. Enabling again recomputes the fill from the current state, so it disappears.
    box->setOn(false);
    EXPECT_EQ(box->containerLayer().fillColor(), grey) << "still grey while disabled";
    box->setEnabled(true);
    EXPECT_EQ(box->containerLayer().fillColor(), std::nullopt);
    box->setOn(true);

    const QImage picture = h.render();
    // The container starts at x 151 and the tick at about x 159.6, so x 155 shows plain fill. A
    // channel of 0.5 becomes 128 of 255.
    EXPECT_EQ(picture.pixelColor(155, 170), QColor(0, 128, 128)) << "the filled container";
    EXPECT_EQ(picture.pixelColor(148, 170), QColor(255, 255, 255)) << "nothing outside it";
}

TEST_F(ValueControls, SliderTrackThumbAndValueRange) {
    auto slider = place(std::make_shared<ZZCustomSlider>(QRectF(50, 100, 300, 40)));
    const QRectF track = slider->trackRectForBounds(slider->bounds());
    EXPECT_DOUBLE_EQ(track.height(), 4.0);
    slider->setTrackLineWidth(10);
    const QRectF thick = slider->trackRectForBounds(slider->bounds());
    EXPECT_DOUBLE_EQ(thick.height(), 10.0);
    // The track keeps its top left corner when it gets thicker, so the added height extends
    // downwards.
    EXPECT_EQ(thick.topLeft(), track.topLeft()) << "origin and width kept";
    EXPECT_DOUBLE_EQ(thick.width(), track.width());

    const QImage thumb = slider->thumbImage(ui::Control::Normal);
    // The picture may have more pixels than points on a dense display, so its size is divided by
    // the pixel ratio before it is compared.
    EXPECT_EQ(QSizeF(thumb.size()) / thumb.devicePixelRatio(), QSizeF(31, 31));
    EXPECT_EQ(thumb.pixelColor(0, 0).alpha(), 0) << "a round thumb";
    EXPECT_EQ(thumb.pixelColor(thumb.width() / 2, thumb.height() / 2), QColor(255, 255, 255));
    EXPECT_EQ(slider->thumbImage(ui::Control::Highlighted), thumb);
    slider->setThumbColor({1, 0, 0, 1});
    EXPECT_EQ(slider->thumbImage(ui::Control::Normal).pixelColor(15, 15), QColor(255, 0, 0));

    // The touch starts on the thumb at the low end, which covers x 50 to 81, and finishes past the
    // slider's right edge at 350.
    h.drag({60, 120}, {400, 120}, 0.1, 3);
    EXPECT_DOUBLE_EQ(slider->value(), 1.0) << "past the end is the maximum";
    h.drag({334, 120}, {200, 120}, 0.1, 3);
    // The thumb is 31 wide, so its centre can travel 300 - 31 = 269 points, starting 15.5 from the
    // edge. Window x 200 is 150 inside the slider, which gives 134.5 / 269 = 0.5. The thumb
    // centres itself on the finger: keeping the half-point offset of the grab at 334 would give
    // 135 / 269 instead.
    EXPECT_NEAR(slider->value(), (150 - 15.5) / (300 - 31), 1e-9);
    // Two drags give at least two changes; the exact number depends on how many move steps report
    // one.
    EXPECT_GE(valueChanges, 2);
    const QImage picture = h.render();
    EXPECT_EQ(picture.pixelColor(200, 120), QColor(255, 0, 0)) << "the red thumb under the finger";

    slider->setVerticalSlider(true);
    EXPECT_TRUE(slider->transform() == QTransform().rotate(-90));
    // Clearing the flag has to restore the identity transform, not add a further turn.
    slider->setVerticalSlider(false);
    EXPECT_TRUE(slider->transform().isIdentity());
}

} // namespace
