/*
 * Checks how the button classes lay themselves out, colour themselves, animate and respond to
 * touches. Each test places a button on a white 300 by 300 window, forces a layout and reads the
 * layers back; animations are sampled by moving the harness clock by hand. Log lines are collected
 * too, because some tests expect a certain message. Expected frames are worked out from the
 * button's size, so changing a margin or depth in a control shows up here.
 */
#include "controls/ButtonGlowing.h"
#include "controls/CustomMenuButton.h"
#include "controls/ZZButton.h"
#include "controls/ZZButtonImageAndText.h"
#include "controls/ZZButtonWithBadge.h"
#include "platform/foundation/Log.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiHarness.h"

#include <gtest/gtest.h>

namespace {

const foundation::Color white{1, 1, 1, 1};
const foundation::Color orange{1.0, 0.6, 0.0, 1.0};

class ButtonFamily : public ::testing::Test {
protected:
    ButtonFamily() {
        // The sink holds `this` and writes to the fixture's `log`, so the destructor has to remove
        // it while that vector still exists.
        foundation::setLogSink([this](const std::string& line) { log.push_back(line); });
        h.window().setRootScreen(screen);
        screen->view().setBackgroundColor(white);
    }
    ~ButtonFamily() override { foundation::setLogSink({}); }
    template <typename B> std::shared_ptr<B> place(std::shared_ptr<B> button) {
        screen->view().addSubview(button);
        // Layers get their frames during layout, so a test that changes a title or picture
        // afterwards has to lay out again before it reads them.
        h.window().layoutIfNeeded();
        return button;
    }

    ui::UiHarness h{{300, 300}};
    std::shared_ptr<ui::Screen> screen = std::make_shared<ui::Screen>();
    std::vector<std::string> log;
};

void expectColorNear(const foundation::Color& actual, const foundation::Color& expected) {
    // Shades come from subtraction on doubles, such as 0.6 - 0.2, which needn't equal the written
    // 0.4 to the last bit.
    EXPECT_NEAR(actual.r, expected.r, 1e-12);
    EXPECT_NEAR(actual.g, expected.g, 1e-12);
    EXPECT_NEAR(actual.b, expected.b, 1e-12);
    EXPECT_NEAR(actual.a, expected.a, 1e-12);
}

QImage squareImage(int side) {
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
}

TEST_F(ButtonFamily, RaisedKeyLaysOutFacesTextAndPicture) {
    auto key = place(std::make_shared<ZZButton>(QRectF(20, 20, 200, 60)));
    key->setBackgroundColor(orange);
    key->setTitle("PLAY");
    h.window().layoutIfNeeded();
    // depth 6, faces 194 x 54
    EXPECT_EQ(key->frontLayer().frame(), QRectF(0, 0, 194, 54));
    EXPECT_EQ(key->backLayer().frame(), QRectF(6, 6, 194, 54));
    EXPECT_DOUBLE_EQ(key->frontLayer().cornerRadius(), 8.0);
    EXPECT_EQ(key->textLayer().alignment(), ui::TextAlignment::Center);
    // With no picture the text has a margin of 10 on both sides: 194 - 2 * 10 = 174.
    EXPECT_DOUBLE_EQ(key->textLayer().frame().x(), 10.0);
    EXPECT_DOUBLE_EQ(key->textLayer().frame().width(), 174.0);

    key->setImage(squareImage(30), ui::Control::Highlighted);
    h.window().layoutIfNeeded();
    // The picture is a square of three quarters of the face height, 40.5, centred at y = 6.75. The
    // text then turns to left alignment and starts 10 points after the picture, at 10 + 40.5 + 10
    // = 60.5.
    const double s = 0.75 * 54;
    EXPECT_EQ(key->imageLayer().frame(), QRectF(10, (54 - s) / 2, s, s));
    EXPECT_EQ(key->textLayer().alignment(), ui::TextAlignment::Left);
    EXPECT_DOUBLE_EQ(key->textLayer().frame().x(), s + 20);
    // The picture was set for the highlighted state, yet the key draws it from its own store,
    // whatever the state. The base button's picture has to stay empty.
    EXPECT_TRUE(key->imageForState(ui::Control::Normal).isNull()) << "the plain button's picture stays unset";
    EXPECT_FALSE(key->buttonImage().isNull());

    // Shades: back face 0.2 darker, borders 0.3 darker, floored at 0.
    expectColorNear(*key->backLayer().backgroundColor(), {0.8, 0.4, 0.0, 1.0});
    // Orange (1.0, 0.6, 0.0) less 0.3 gives (0.7, 0.3, 0.0); the blue channel would be -0.3 and
    // stops at 0.
    expectColorNear(*key->frontLayer().borderColor(), {0.7, 0.3, 0.0, 1.0});
    EXPECT_EQ(key->layer().backgroundColor(), std::nullopt) << "only the faces show";
    EXPECT_NE(std::find(log.begin(), log.end(), "ZZButton:: setTitle()!"), log.end());
}

TEST_F(ButtonFamily, LongTitleShrinksOnePointAtATimeDownToNine) {
    auto key = place(std::make_shared<ZZButton>(QRectF(20, 20, 120, 50)));
    key->setTitle("Scramble");
    h.window().layoutIfNeeded();
    const double fitted = key->textLayer().fontSize();
    // The title has to land between the limits, so this shows real shrinking rather than the
    // starting size or the minimum. A whole result fits steps of one point.
    EXPECT_LE(fitted, 18.0);
    EXPECT_GT(fitted, ZZButton::MIN_FONT_SIZE);
    EXPECT_EQ(fitted, std::floor(fitted));
    key->setTitle("A title far too long for any key of this size at all");
    h.window().layoutIfNeeded();
    // At the minimum the shrinking stops, even though this title still doesn't fit.
    EXPECT_EQ(key->textLayer().fontSize(), ZZButton::MIN_FONT_SIZE);
}

TEST_F(ButtonFamily, PressPlaysTheBounceAndStillSendsTheAction) {
    auto key = place(std::make_shared<ZZButton>(QRectF(20, 20, 200, 60)));
    int ups = 0;
    key->addAction(ui::ControlEvent::TouchUpInside, [&](ui::Control&) { ++ups; });
    // The point lies inside the key, which covers 20 to 220 across and 20 to 80 down. The scale
    // jumps to 1.2 on the press itself and is back at 1.0 after 0.15 s.
    h.touchDown({100, 50});
    EXPECT_NEAR(key->layer().presentedTransform().m11(), 1.2, 1e-9);
    h.advance(0.15);
    EXPECT_NEAR(key->layer().presentedTransform().m11(), 1.0, 1e-9);
    // The release comes after the bounce and must count as one action, so the animation may not
    // swallow the touch.
    h.touchUp({100, 50});
    EXPECT_EQ(ups, 1);
}

TEST_F(ButtonFamily, BadgeIsDrawnOutsideTheButtonsRightEdge) {
    auto tool = place(std::make_shared<ZZButtonWithBadge>(QRectF(100, 100, 40, 40)));
    tool->setBadgeBackgroundColor({1, 0, 0, 1});
    tool->setBadgeText("3");
    // Lets the pop that each new text starts run out, since a scaled badge would cover other
    // pixels.
    h.advance(0.5);
    // In the button's own coordinates the badge starts at x = 40, the right edge, so it covers 140
    // to 156 across and 100 to 116 down in the window.
    EXPECT_EQ(tool->badgeLayer().frame(), QRectF(40, 0, 16, 16));
    const QImage picture = h.render();
    // The badge circle's centre is at (148, 108) in the window, 8 points past the button's edge.
    const QColor inside = picture.pixelColor(148, 102);
    EXPECT_GT(inside.red(), 200);
    EXPECT_LT(inside.green(), 60);
    EXPECT_EQ(picture.pixelColor(138, 102), QColor(255, 255, 255)) << "nothing inside the button there";
    EXPECT_EQ(picture.pixelColor(141, 101), QColor(255, 255, 255)) << "the badge is round";
}

TEST_F(ButtonFamily, BadgeTextRules) {
    auto tool = place(std::make_shared<ZZButtonWithBadge>(QRectF(10, 10, 40, 40)));
    EXPECT_TRUE(tool->badgeLayer().isHidden()) << "no text, no badge";
    tool->setBadgeText("3");
    EXPECT_FALSE(tool->badgeLayer().isHidden());
    EXPECT_NE(tool->badgeLayer().animationForKey("ANIM_SCALING"), nullptr) << "each new text pops";
    // The pop is over before the text is emptied, so hiding is checked on a badge at rest.
    h.advance(0.4);
    tool->setBadgeText("");
    EXPECT_TRUE(tool->badgeLayer().isHidden());
    tool->setBadgeText("2");
    // Hiding by this call is separate from hiding for lack of text. While it holds, "9" is
    // dropped, not kept for later, and the string stays "2".
    tool->setBadgeTextHidden(true);
    tool->setBadgeText("9");
    EXPECT_EQ(tool->badgeLayer().string(), "2") << "a hidden badge ignores new texts";
    EXPECT_TRUE(tool->badgeLayer().isHidden());
    tool->setBadgeTextHidden(false);
    tool->setEnabled(false);
    // A disabled button dims its badge to a quarter, and enabling it brings back full opacity.
    EXPECT_DOUBLE_EQ(tool->badgeLayer().opacity(), 0.25);
    tool->setEnabled(true);
    EXPECT_DOUBLE_EQ(tool->badgeLayer().opacity(), 1.0);
}

TEST_F(ButtonFamily, ImageAndTextStacksThePictureAboveTheTitle) {
    auto button = place(std::make_shared<ZZButtonImageAndText>(QRectF(0, 0, 80, 70)));
    button->setImage(squareImage(40));
    button->setTitle("Rotate");
    h.window().layoutIfNeeded();
    // The title takes the bottom 12 of 70 points, from y = 58. The 40-point picture is centred in
    // the rest: (58 - 40) / 2 = 9 down and (80 - 40) / 2 = 20 across.
    EXPECT_EQ(button->titleLabel().frame(), QRectF(0, 58, 80, 12));
    EXPECT_EQ(button->imageView().frame(), QRectF(20, 9, 40, 40));
    EXPECT_DOUBLE_EQ(button->intrinsicContentSize().height(), 64.0);
    EXPECT_GE(button->intrinsicContentSize().width(), 40.0);
}

TEST_F(ButtonFamily, MenuButtonShadowIsADarkerShadeOfItsColour) {
    auto menu = place(std::make_shared<CustomMenuButton>(QRectF(0, 0, 120, 40), orange));
    // The same 0.3 step as the raised key's border, so orange gives (0.7, 0.3, 0.0) here too.
    expectColorNear(menu->layer().shadowColor(), {0.7, 0.3, 0.0, 1.0});
    EXPECT_EQ(menu->layer().shadowOffset(), QPointF(4, 6));
    EXPECT_DOUBLE_EQ(menu->layer().cornerRadius(), 8.0);
    EXPECT_NE(std::find(log.begin(), log.end(), "CustomButton:: _configureButton!"), log.end());
}

TEST_F(ButtonFamily, GlowPulsesUntilStoppedAndTheStillGlowStays) {
    auto button = place(std::make_shared<ui::Button>());
    controls::startAnimatingGlowingWithDuration(*button, 0.5);
    h.advance(0.25);
    // The duration covers one direction, so the pulse turns at 0.5 s. The samples at 0.25 s and
    // 0.75 s are both halfway and read the same radius, 6.
    EXPECT_NEAR(button->layer().presentedShadowRadius(), 6.0, 1e-9);
    h.advance(0.5);
    EXPECT_NEAR(button->layer().presentedShadowRadius(), 6.0, 1e-9) << "on its way back";
    controls::stopAnimatingGlowing(*button);
    // Stopping removes the animation but leaves a steady glow of radius 8; it takes
    // hideGlowingEffect to bring the radius down to 0.
    EXPECT_EQ(button->layer().animationForKey(controls::glowingAnimationKey), nullptr);
    EXPECT_DOUBLE_EQ(button->layer().presentedShadowRadius(), 8.0);
    EXPECT_DOUBLE_EQ(button->layer().shadowOpacity(), 0.9);
    controls::hideGlowingEffect(*button);
    EXPECT_DOUBLE_EQ(button->layer().shadowRadius(), 0.0);
}

} // namespace
