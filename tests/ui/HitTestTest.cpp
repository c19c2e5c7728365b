/*
 * Checks which view a point reaches and which events a control then sends. Every test builds its
 * own small tree of three nested views and either asks the window's view for a hit or sends
 * touches through the harness. Together they cover depth, views that are skipped, disabled
 * controls, transforms and releases outside a control.
 */
#include "platform/ui/Control.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiHarness.h"

#include <gtest/gtest.h>

namespace {

// Back (full window) holds a control at (10,10,100,100), which holds a child at (0,0,50,50).
struct Tree {
    Tree() {
        h.window().setRootScreen(screen);
        back = &screen->view();
        control->setFrame({10, 10, 100, 100});
        child->setFrame({0, 0, 50, 50});
        control->addSubview(child);
        back->addSubview(control);
    }
    ui::View* at(double x, double y) { return h.window().view().hitTest({x, y}); }

    ui::UiHarness h{{200, 200}};
    std::shared_ptr<ui::Screen> screen = std::make_shared<ui::Screen>();
    ui::View* back{nullptr};
    std::shared_ptr<ui::Control> control = std::make_shared<ui::Control>();
    std::shared_ptr<ui::View> child = std::make_shared<ui::View>();
};

TEST(HitTest, FindsTheDeepestViewUnderThePoint) {
    Tree t;
    EXPECT_EQ(t.at(20, 20), t.child.get());
    // The point is (80, 80) inside the control, beyond the child's 50 x 50.
    EXPECT_EQ(t.at(90, 90), t.control.get());
    EXPECT_EQ(t.at(150, 150), t.back);
}

TEST(HitTest, SkipsHiddenTransparentAndNonInteractiveViews) {
    const std::vector<std::function<void(ui::View&)>> ways = {
        [](ui::View& v) { v.setHidden(true); },
        [](ui::View& v) { v.setAlpha(0.0); },
        [](ui::View& v) { v.setUserInteractionEnabled(false); },
    };
    for (const auto& makeUnreachable : ways) {
        // A new tree for each way, so that one way's changes do not hide the effect of the next.
        Tree t;
        makeUnreachable(*t.child);
        EXPECT_EQ(t.at(20, 20), t.control.get());
        makeUnreachable(*t.control);
        EXPECT_EQ(t.at(20, 20), t.back) << "the whole subtree is skipped";
    }
}

TEST(HitTest, DisabledControlPassesTouchesToWhatLiesBehind) {
    Tree t;
    int downs = 0;
    t.control->addAction(ui::ControlEvent::TouchDown, [&](ui::Control&) { ++downs; });
    t.control->setEnabled(false);
    EXPECT_EQ(t.at(90, 90), t.back);
    t.h.tap({90, 90});
    EXPECT_EQ(downs, 0);
    t.control->setEnabled(true);
    t.h.tap({90, 90});
    EXPECT_EQ(downs, 1);
}

TEST(HitTest, TransformedViewIsHitWhereItIsDrawn) {
    Tree t;
    // Scaling works about the centre (60, 60), not the corner. The child then covers 35 to 60, and
    // (40, 40) maps back to (10, 10) within it.
    t.control->setTransform(QTransform::fromScale(0.5, 0.5)); // now covers (35,35)-(85,85)
    EXPECT_EQ(t.at(20, 20), t.back);
    EXPECT_EQ(t.at(40, 40), t.child.get());
}

TEST(ControlEvents, UpInsideOnlyWhenReleasedOverTheControl) {
    Tree t;
    std::vector<std::string> events;
    t.control->addAction(ui::ControlEvent::TouchUpInside, [&](ui::Control&) { events.push_back("inside"); });
    t.control->addAction(ui::ControlEvent::TouchUpOutside,
                         [&](ui::Control&) { events.push_back("outside"); });
    t.h.tap({90, 90});
    // The control ends at 110 on both axes, so this release is 85 points beyond its edge; the next
    // drag's release is only 40 beyond.
    t.h.drag({90, 90}, {195, 195}, 0.1, 2);
    // Within the tracking slop a release still counts as inside.
    t.h.drag({90, 90}, {150, 150}, 0.1, 2);
    EXPECT_EQ(events, (std::vector<std::string>{"inside", "outside", "inside"}));
}

} // namespace
