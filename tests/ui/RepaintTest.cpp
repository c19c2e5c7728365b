/*
 * Checks that layers report the whole area touched by a change, and that some changes report no
 * more than they should. The invalidator gathers the reports in m_dirty, repaint() draws that area
 * alone into the kept picture m_screen, and expectScreenIsCurrent() compares the picture with a
 * fresh render. A test makes a change, repaints, then compares, so an area that was not reported
 * shows as stale pixels.
 */
#include "platform/ui/Animation.h"
#include "platform/ui/BlurView.h"
#include "platform/ui/Display.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiHarness.h"

#include <QPainter>
#include <QRegion>
#include <gtest/gtest.h>

namespace {

const foundation::Color red{1, 0, 0, 1};
const foundation::Color blue{0, 0, 1, 1};
const foundation::Color green{0, 0.6, 0, 1};
const foundation::Color white{1, 1, 1, 1};

// A screen that keeps its picture between repaints, as a host widget's backing store does, and repaints
// only what the layers reported: it matches a fresh picture of the window only if they reported every
// change.
class Repaint : public ::testing::Test {
protected:
    Repaint() {
        // A report without an area means that everything is stale. One with an area counts only if
        // it comes from this window's root layer.
        ui::setDisplayInvalidator([this](const ui::Layer* root, std::optional<QRectF> area) {
            if (!area) {
                m_dirty = QRegion(m_screen.rect());
            } else if (root == &h.window().view().layer()) {
                // Rounds outwards to whole pixels, so an edge at 10.4 takes in pixel 10 and partly
                // covered pixels are not missed.
                m_dirty |= area->toAlignedRect();
            }
        });
        h.window().setRootScreen(screen);
        screen->view().setBackgroundColor(white);
        auto place = [this](const std::shared_ptr<ui::View>& view, QRectF frame, foundation::Color color) {
            view->setFrame(frame);
            view->setBackgroundColor(color);
            screen->view().addSubview(view);
        };
        place(mover, {10, 10, 30, 30}, red);
        place(card, {100, 10, 60, 60}, white);
        card->layer().setCornerRadius(8);
        card->layer().setShadowOpacity(0.6);
        card->layer().setShadowRadius(4);
        card->layer().setShadowOffset({0, 4});
        dot->setFrame({20, 20, 20, 20});
        dot->setBackgroundColor(blue);
        card->addSubview(dot);
        place(under, {20, 130, 40, 40}, green);
        // The blur view is added after the green one and covers it entirely, so any change to the
        // green view shows through the blur.
        pane->setFrame({0, 110, 200, 90});
        screen->view().addSubview(pane);
        h.window().layoutIfNeeded();
        // The first repaint draws the whole window and empties m_dirty. Tests then start from a
        // current picture and see only their own changes.
        m_dirty = QRegion(m_screen.rect());
        repaint();
    }
    // The invalidator captures this fixture, so it must be taken out before the fixture's members
    // go.
    ~Repaint() override { ui::setDisplayInvalidator({}); }

    // Paints what was reported since the last repaint; returns that area.
    QRegion repaint() {
        const QRegion painted = m_dirty & QRegion(m_screen.rect());
        QPainter painter(&m_screen);
        const ui::ScreenPainting onScreen(painter);
        // render() is asked for the whole window, but the clip keeps pixels outside the reported
        // area as they were. Without it a missing report would go unnoticed.
        painter.setClipRegion(painted);
        painter.setRenderHint(QPainter::Antialiasing);
        h.window().render(painter);
        m_dirty = QRegion();
        return painted;
    }

    void expectScreenIsCurrent(const char* after) {
        // Converted to the format of m_screen, so that both sides are stored with the same
        // precision.
        const QImage fresh = h.window().renderImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        int wrong = 0;
        for (int y = 0; y < fresh.height(); ++y) {
            for (int x = 0; x < fresh.width(); ++x) {
                const QColor a = fresh.pixelColor(x, y);
                const QColor b = m_screen.pixelColor(x, y);
                // A pixel counts once if any channel differs by more than 2, which leaves room for
                // rounding in blending.
                wrong += std::abs(a.red() - b.red()) > 2 || std::abs(a.green() - b.green()) > 2 ||
                         std::abs(a.blue() - b.blue()) > 2;
            }
        }
        EXPECT_EQ(wrong, 0) << "pixels left stale after " << after;
    }

    ui::UiHarness h{{200, 200}};
    std::shared_ptr<ui::Screen> screen = std::make_shared<ui::Screen>();
    std::shared_ptr<ui::View> mover = std::make_shared<ui::View>();
    std::shared_ptr<ui::View> card = std::make_shared<ui::View>();
    std::shared_ptr<ui::View> dot = std::make_shared<ui::View>();
    std::shared_ptr<ui::View> under = std::make_shared<ui::View>();
    std::shared_ptr<ui::BlurView> pane = std::make_shared<ui::BlurView>(8.0);

private:
    QImage m_screen{200, 200, QImage::Format_ARGB32_Premultiplied};
    QRegion m_dirty;
};

TEST_F(Repaint, AMovedViewRepaintsWhereItWasAndWhereItIsAndNothingFarFromEither) {
    mover->setFrame({50, 60, 30, 30});
    const QRegion painted = repaint();
    // The view went from 10 to 40 in both directions to x 50 to 80 and y 60 to 90; the two points
    // are the middles of those squares.
    EXPECT_TRUE(painted.contains(QPoint(25, 25))) << "where it was";
    EXPECT_TRUE(painted.contains(QPoint(65, 75))) << "where it is";
    EXPECT_FALSE(painted.intersects(QRect(100, 10, 60, 60))) << "the card is left alone";
    expectScreenIsCurrent("a move");
}

// The card's shadow is made from all it draws, so a change inside it changes the shadow around it too.
TEST_F(Repaint, AChangeInsideAShadowedViewRepaintsItsShadow) {
    dot->setBackgroundColor(red);
    dot->setFrame({0, 40, 60, 20});
    const QRegion painted = repaint();
    // The card ends at y = 70. This point is 6 below it, where the shadow falls with its offset of
    // 4 and its blur.
    EXPECT_TRUE(painted.contains(QPoint(130, 76))) << "the shadow below the card";
    expectScreenIsCurrent("a change inside the card");
}

TEST_F(Repaint, HidingShowingAndRemovingRepaintTheirArea) {
    card->setHidden(true);
    repaint();
    expectScreenIsCurrent("hiding the card");
    card->setHidden(false);
    repaint();
    expectScreenIsCurrent("showing it again");
    mover->removeFromSuperview();
    repaint();
    expectScreenIsCurrent("removing a view");
}

TEST_F(Repaint, AChangeUnderABlurRepaintsAllOfTheBlur) {
    under->setFrame({30, 140, 20, 20});
    const QRegion painted = repaint();
    // A blurred pixel depends on its neighbours, so a small change beneath must bring back the
    // whole pane, although the green view only shrank within its old area.
    EXPECT_TRUE(painted.contains(pane->frame().toAlignedRect()));
    expectScreenIsCurrent("a change under the blur");
}

// An animation repaints its own view's area on each frame, and nothing else.
TEST_F(Repaint, AnAnimationRepaintsOnlyItsViewOnEveryFrame) {
    // The 30-point view grows to 36 at most. About its middle at 25 that reaches from 7 to 43,
    // inside the 50 x 50 square checked below.
    auto pulse = ui::Animation::basic(ui::keypath::scale, 0.8, 1.2, 0.25);
    pulse.autoreverses = true;
    pulse.repeatCount = ui::Animation::repeatForever;
    mover->layer().addAnimation(std::move(pulse), "pulse");
    // 40 steps of 0.01 make 0.4 seconds, enough to pass the turn at 0.25 and run partly back.
    for (int frame = 0; frame < 40; ++frame) {
        h.advance(0.01);
        const QRegion painted = repaint();
        EXPECT_FALSE(painted.isEmpty()) << "frame " << frame;
        EXPECT_TRUE(QRegion(QRect(0, 0, 50, 50)).contains(painted.boundingRect())) << "frame " << frame;
    }
    expectScreenIsCurrent("frames of a pulse");
    // Removing the animation returns the view to its own size, so the area it last covered must be
    // reported as well.
    mover->layer().removeAnimation("pulse");
    repaint();
    expectScreenIsCurrent("the end of the pulse");
    h.advance(1.0);
    EXPECT_TRUE(repaint().isEmpty()) << "nothing changes, nothing is repainted";
}

} // namespace
