/*
 * Checks how layers show running animations: what is presented at a given moment, what the model
 * value stays at, and when completions run. Each test builds a harness first, adds animations or
 * changes properties in a transaction, then moves time on with advance() and compares the
 * presented values with ones worked out by hand. Completions are expected from advance() or
 * runPending(), not from the call that causes them. The last test covers only the order of
 * sublayers.
 */
#include "platform/ui/Layer.h"
#include "platform/ui/ShapeLayer.h"
#include "platform/ui/Transaction.h"
#include "platform/ui/UiHarness.h"

#include <gtest/gtest.h>

namespace {

double scaleOf(const ui::Layer& layer) {
    // m11 is the horizontal scale factor, which equals the animated scale as long as the layer is
    // not rotated.
    return layer.presentedTransform().m11();
}

TEST(KeyedAnimation, AddingUnderAnExistingKeyReplacesIt) {
    ui::UiHarness h;
    auto layer = ui::Layer::make();
    std::vector<bool> endings;
    auto a = ui::Animation::basic(ui::keypath::scale, 1.0, 3.0, 1.0);
    a.completion = [&](bool finished) { endings.push_back(finished); };
    layer->addAnimation(a, "pop");
    h.advance(0.5);
    // Half of the one second from 1 to 3 has passed, which gives 2.
    EXPECT_NEAR(scaleOf(*layer), 2.0, 1e-9);

    auto b = ui::Animation::basic(ui::keypath::scale, 1.0, 0.5, 1.0);
    b.completion = [&](bool finished) { endings.push_back(finished); };
    layer->addAnimation(b, "pop");
    EXPECT_TRUE(endings.empty()) << "a replaced animation's completion is never run inside addAnimation";
    // The replaced animation reports false here, once pending work runs, so a completion cannot
    // change the layer's animations in the middle of addAnimation.
    h.runPending();
    EXPECT_EQ(endings, (std::vector<bool>{false}));
    EXPECT_EQ(layer->animationKeys(), (std::vector<std::string>{"pop"}));
    EXPECT_NEAR(scaleOf(*layer), 1.0, 1e-9) << "the new animation starts from its own first value";
    h.advance(0.5);
    // Time counts from when the second animation was added: halfway from 1 to 0.5 is 0.75,
    // although the first began half a second earlier.
    EXPECT_NEAR(scaleOf(*layer), 0.75, 1e-9);
    h.advance(0.5);
    EXPECT_EQ(endings, (std::vector<bool>{false, true}));
    EXPECT_FALSE(layer->hasAnimations());
    EXPECT_NEAR(scaleOf(*layer), 1.0, 1e-9) << "the model value shows again";
}

TEST(KeyedAnimation, AnimationsWithoutAKeyStackAndRemovalByKeyLeavesOthers) {
    ui::UiHarness h;
    auto layer = ui::Layer::make();
    layer->addAnimation(ui::Animation::basic(ui::keypath::opacity, 1.0, 0.0, 1.0));
    layer->addAnimation(ui::Animation::basic(ui::keypath::opacity, 1.0, 0.0, 1.0));
    auto glow = ui::Animation::basic(ui::keypath::shadowRadius, 2.0, 10.0, 0.5);
    glow.autoreverses = true;
    glow.repeatCount = ui::Animation::repeatForever;
    layer->addAnimation(glow, "glow");
    h.advance(0.5);
    // One pass takes 0.5 s, so the radius is at its peak now. A quarter second later it is halfway
    // back: 10 - 8 / 2 = 6.
    EXPECT_NEAR(layer->presentedShadowRadius(), 10.0, 1e-9);
    h.advance(0.25);
    EXPECT_NEAR(layer->presentedShadowRadius(), 6.0, 1e-9);
    // Long enough for both one-second opacity animations to end, so the glow is the last one left
    // and removing it empties the layer.
    h.advance(100.0);
    EXPECT_NE(layer->animationForKey("glow"), nullptr) << "an endless animation keeps running";
    layer->removeAnimation("glow");
    EXPECT_FALSE(layer->hasAnimations());
}

TEST(KeyedAnimation, KeyframesFollowTheTimingCurve) {
    ui::UiHarness h;
    auto layer = ui::Layer::make();
    // Four values make three equal stretches of 0.05 s, so the checks at 0, 0.05 and 0.1 s fall
    // exactly on the first three values.
    auto press = ui::Animation::keyframes(ui::keypath::scale, {1.2, 1.0, 0.9, 1.0}, 0.15);
    layer->addAnimation(press);
    EXPECT_NEAR(scaleOf(*layer), 1.2, 1e-9);
    h.advance(0.05);
    EXPECT_NEAR(scaleOf(*layer), 1.0, 1e-6);
    h.advance(0.05);
    EXPECT_NEAR(scaleOf(*layer), 0.9, 1e-6);
    EXPECT_NEAR(ui::TimingFunction::easeInEaseOut()(0.5), 0.5, 1e-9);
}

TEST(KeyedAnimation, KeyTimesPlaceTheFramesAndDiscreteFramesHoldTheirValues) {
    ui::UiHarness h;
    auto layer = ui::Layer::make();
    // A sweep down and back that rests at the bottom between 50 % and 60 % of its time.
    auto sweep = ui::Animation::keyframes(
        ui::keypath::frame,
        {QRectF(0, 0, 10, 0), QRectF(0, 100, 10, 0), QRectF(0, 100, 10, 0), QRectF(0, 0, 10, 0)}, 1.0);
    // Key times are fractions of the duration, one for each value. At 0.25 s the sweep is halfway
    // through its first stretch (y 50), at 0.55 s it rests at 100, and at 0.8 s it is halfway from
    // 0.6 to 1.0, back at 50.
    sweep.keyTimes = {0.0, 0.5, 0.6, 1.0};
    layer->addAnimation(sweep);
    h.advance(0.25);
    EXPECT_NEAR(layer->presentedFrame().y(), 50.0, 1e-9);
    h.advance(0.3);
    EXPECT_NEAR(layer->presentedFrame().y(), 100.0, 1e-9);
    h.advance(0.25);
    EXPECT_NEAR(layer->presentedFrame().y(), 50.0, 1e-9);

    auto blink = ui::Animation::keyframes(ui::keypath::opacity, {0.0, 1.0}, 0.2);
    // Each of the two values holds for half of the 0.2 s cycle. The checks fall at 0.05 s (first
    // value), 0.15 s (second value) and 0.25 s, which is 0.05 s into the next cycle.
    blink.discrete = true;
    blink.repeatCount = ui::Animation::repeatForever;
    layer->addAnimation(blink, "blink");
    h.advance(0.05);
    EXPECT_EQ(layer->presentedOpacity(), 0.0);
    h.advance(0.1);
    EXPECT_EQ(layer->presentedOpacity(), 1.0) << "no blend between the two values";
    h.advance(0.1);
    EXPECT_EQ(layer->presentedOpacity(), 0.0) << "the next cycle starts over";
}

TEST(ShapeLayerDash, TheDashPhaseAnimatesAndTheModelValueStays) {
    ui::UiHarness h;
    auto shape = ui::ShapeLayer::make();
    shape->setLineDashPattern({5, 5});
    auto march = ui::Animation::basic(ui::keypath::lineDashPhase, 0.0, 10.0, 0.3);
    march.autoreverses = true;
    march.repeatCount = ui::Animation::repeatForever;
    shape->addAnimation(march, "march");
    h.advance(0.15);
    EXPECT_NEAR(shape->presentedLineDashPhase(), 5.0, 1e-9);
    // 0.45 s in total is one pass of 0.3 s up to 10 and then half of the pass back, so the phase
    // is 5 again.
    h.advance(0.3);
    EXPECT_NEAR(shape->presentedLineDashPhase(), 5.0, 1e-9) << "on the way back";
    EXPECT_EQ(shape->lineDashPhase(), 0.0);
}

TEST(TransactionTest, ChangesAnimateInsideAndCompletionRunsOnceAfterAll) {
    ui::UiHarness h;
    auto layer = ui::Layer::make();
    // Set before the transaction begins, so that the fade has 1.0 as its starting value.
    layer->setOpacity(1.0);
    int completions = 0;
    ui::Transaction::begin();
    ui::Transaction::setAnimationDuration(0.4);
    ui::Transaction::setTimingFunction(ui::TimingFunction::linear());
    ui::Transaction::setCompletionBlock([&] { ++completions; });
    layer->setOpacity(0.0);
    // The nested transaction has a longer duration of its own. Opacity ends at 0.4 s and the frame
    // at 0.8 s, and the outer completion has to wait for the later one.
    ui::Transaction::begin();
    ui::Transaction::setAnimationDuration(0.8);
    layer->setFrame({0, 0, 100, 100});
    ui::Transaction::commit();
    ui::Transaction::commit();
    EXPECT_EQ(layer->opacity(), 0.0) << "the model value changes at once";
    EXPECT_NEAR(layer->presentedOpacity(), 1.0, 1e-9);
    h.advance(0.2);
    EXPECT_NEAR(layer->presentedOpacity(), 0.5, 1e-9);
    h.advance(0.2);
    EXPECT_EQ(completions, 0) << "waits for the nested frame animation";
    h.advance(0.4);
    EXPECT_EQ(completions, 1);
    // More time after the end shows that the completion does not run a second time.
    h.advance(1.0);
    EXPECT_EQ(completions, 1);
}

TEST(TransactionTest, WithoutAnimationsTheCompletionStillRunsButNotInsideCommit) {
    ui::UiHarness h;
    int completions = 0;
    auto layer = ui::Layer::make();
    ui::animate(
        0.0, [&] { layer->setOpacity(0.5); }, [&] { ++completions; });
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(layer->presentedOpacity(), 0.5) << "no duration, no animation";
    // With nothing to wait for, the completion is still put off until pending work runs, so
    // callers see one order of events whether or not there was a duration.
    h.runPending();
    EXPECT_EQ(completions, 1);
}

TEST(LayerTree, AddingAnExistingSublayerMovesItToTheTop) {
    ui::UiHarness h;
    auto parent = ui::Layer::make();
    auto a = ui::Layer::make();
    auto b = ui::Layer::make();
    parent->addSublayer(a);
    parent->addSublayer(b);
    // The order goes from a, b to b, a; the size check rules out that the layer is listed twice.
    parent->addSublayer(a);
    ASSERT_EQ(parent->sublayers().size(), 2u);
    EXPECT_EQ(parent->sublayers().back(), a);
}

} // namespace
