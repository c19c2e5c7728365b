/*
 * Places a button made of a picture, a label and a badge in a harness window and checks its
 * geometry, press timing, disabled look and badge rules. The fixture records the button's control
 * events in one shared list, so a test can compare the whole list and notice an unwanted event
 * too. Time moves when a test advances the harness, which lets animations and delayed events be
 * checked at chosen moments.
 */
#include "controls/ZZImageTextButton.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiHarness.h"

#include <gtest/gtest.h>

namespace {

// A new QImage has uninitialised pixels, so the fill is what gives every pixel a defined colour.
QImage picture(int side, QColor color) {
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(color);
    return image;
}

class ImageTextButton : public ::testing::Test {
protected:
    // Members are initialised before the constructor body runs, so h and screen already exist here
    // although they are declared further down.
    ImageTextButton() { h.window().setRootScreen(screen); }
    std::shared_ptr<ZZImageTextButton> place(const QRectF& frame) {
        auto button = std::make_shared<ZZImageTextButton>(frame);
        screen->view().addSubview(button);
        button->addAction(ui::ControlEvent::TouchUpInside, [this](ui::Control&) { events.push_back("up"); });
        // These four events are logged under one name, so any of them firing breaks a comparison
        // that expects just "up".
        for (const auto event : {ui::ControlEvent::TouchDown, ui::ControlEvent::TouchUpOutside,
                                 ui::ControlEvent::TouchCancel, ui::ControlEvent::ValueChanged}) {
            button->addAction(event, [this](ui::Control&) { events.push_back("other"); });
        }
        return button;
    }

    ui::UiHarness h{{300, 300}};
    std::shared_ptr<ui::Screen> screen = std::make_shared<ui::Screen>();
    std::vector<std::string> events;
};

TEST_F(ImageTextButton, LayoutOfPictureLabelAndBadge) {
    // The expected frames follow from a 2-point top margin, a 3-point gap and a label 3 points
    // taller than the font size. With a 40-point picture in a width of 60, x is (60 - 40) / 2 = 10
    // and the label starts at 2 + 40 + 3 = 45. In a width of 30 the picture shrinks to 30 - 2 * 4
    // = 22.
    struct Row {
        const char* name;
        QRectF frame;
        // Left empty, the button gets no picture, and its picture frame is still expected to take
        // up room.
        std::optional<int> imageSide;
        double fontSize;
        QRectF picture, label;
    };
    const Row rows[] = {
        {"no picture", {0, 0, 60, 80}, std::nullopt, 12, {18, 2, 24, 24}, {0, 29, 60, 15}},
        {"a 40-point picture", {0, 0, 60, 80}, 40, 12, {10, 2, 40, 40}, {0, 45, 60, 15}},
        {"a picture wider than the room", {0, 0, 30, 80}, 40, 12, {4, 2, 22, 22}, {0, 27, 30, 15}},
        {"a short control", {0, 0, 60, 30}, std::nullopt, 14, {24, 2, 12, 12}, {0, 17, 60, 17}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto button = place(row.frame);
        if (row.imageSide) {
            button->setImage(picture(*row.imageSide, Qt::red));
        }
        button->setFontSize(row.fontSize);
        button->layoutIfNeeded();
        EXPECT_EQ(button->imageView().frame(), row.picture);
        EXPECT_EQ(button->labelView().frame(), row.label);
        button->removeFromSuperview();
    }
    auto button = place({0, 0, 60, 80});
    button->layoutIfNeeded();
    // The badge touches the top right corner, 60 - 21 = 39, and half its side as radius makes it a
    // circle.
    EXPECT_EQ(button->badgeLabelView().frame(), QRectF(39, 0, 21, 21));
    EXPECT_DOUBLE_EQ(button->badgeLabelView().layer().cornerRadius(), 10.5);
}

TEST_F(ImageTextButton, FiresOnceAtTheEndOfThePressWhereverTheFingerGoes) {
    auto button = place({100, 100, 60, 80});
    // The centre of the button. The enlarged scale must show at once, before any time has passed.
    h.touchDown({130, 140});
    EXPECT_NEAR(button->layer().presentedTransform().m11(), 1.2, 1e-9);
    h.advance(0.14);
    EXPECT_TRUE(events.empty());
    // The finger leaves the button before release, yet the result must be "up" and not the outside
    // event. By then 0.14 + 0.02 = 0.16 s have passed since the touch began.
    h.touchMove({290, 290});
    h.touchUp({290, 290});
    h.advance(0.02);
    EXPECT_EQ(events, std::vector<std::string>{"up"});
    h.advance(1.0);
    EXPECT_EQ(events.size(), 1u);

    button->setEnabled(false);
    h.tap({130, 140});
    h.advance(1.0);
    EXPECT_EQ(events.size(), 1u) << "a disabled control takes no touches";
}

TEST_F(ImageTextButton, DisabledLook) {
    auto button = place({100, 100, 60, 80});
    button->setImage(picture(24, QColor(255, 0, 0)));
    button->setTextColor(foundation::Color{0, 0, 1, 1});
    button->setBadgeText("3");
    h.window().layoutIfNeeded();
    // The 24-point picture sits at (118, 102) in the window.
    EXPECT_EQ(h.render().pixelColor(130, 114), QColor(255, 0, 0));
    button->setEnabled(false);
    // The source picture is pure red, so equal red and blue can come only from a picture drawn
    // without colour.
    const QColor dimmed = h.render().pixelColor(130, 114);
    EXPECT_EQ(dimmed.red(), dimmed.blue()) << "drawn grey";
    EXPECT_DOUBLE_EQ(button->labelView().textColor().a, 0.5);
    const QColor shown = button->imageView().image().pixelColor(5, 5);
    EXPECT_EQ(shown.red(), shown.green()) << "grey";
    // A plain conversion of pure red gives a dark grey, 87 by Qt's qGray, so a value above 160
    // needs lightening as well.
    EXPECT_GT(shown.red(), 160) << "lightened";
    EXPECT_DOUBLE_EQ(button->badgeLabelView().alpha(), 0.3);
    button->setEnabled(true);
    // The exact red has to come back, so the grey picture must not replace the stored original.
    EXPECT_EQ(button->imageView().image().pixelColor(5, 5), QColor(255, 0, 0));
    EXPECT_DOUBLE_EQ(button->badgeLabelView().alpha(), 1.0);
    EXPECT_DOUBLE_EQ(button->labelView().textColor().a, 1.0);

    auto plain = place({0, 0, 60, 80});
    plain->setEnabled(false);
    EXPECT_DOUBLE_EQ(plain->badgeLabelView().alpha(), 1.0) << "without a badge text its alpha is left";
    EXPECT_TRUE(plain->imageView().image().isNull());
}

TEST_F(ImageTextButton, BadgeTextRules) {
    auto button = place({0, 0, 60, 80});
    EXPECT_TRUE(button->badgeLabelView().isHidden());
    button->setBadgeText("12", true);
    EXPECT_FALSE(button->badgeLabelView().isHidden());
    EXPECT_TRUE(button->badgeLabelView().layer().hasAnimations()) << "the pop";
    h.advance(0.6);
    button->setBadgeText("");
    EXPECT_TRUE(button->badgeLabelView().isHidden());
    button->setBadgeText("4");
    button->setBadgeTextHidden(true);
    // Text assigned while the badge is hidden by the flag is dropped: the label keeps "4" and
    // stays hidden.
    button->setBadgeText("9");
    EXPECT_EQ(button->badgeLabelView().text(), "4");
    EXPECT_TRUE(button->badgeLabelView().isHidden());
}

} // namespace
