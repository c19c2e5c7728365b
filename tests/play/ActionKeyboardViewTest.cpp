/*
 * Drives the on-screen keyboard through a simulated window and checks what its delegate hears, how
 * its keys animate and how its parts are laid out. The fixture puts the keyboard on a screen,
 * gives it a recording delegate and lays it out, after which tests find keys by name and touch
 * them. Time moves when a test advances the harness, so an animation can be looked at halfway and
 * again at rest.
 */
#include "play/ActionKeyboardView.h"

#include "platform/ui/Screen.h"
#include "platform/ui/UiHarness.h"

#include <gtest/gtest.h>

namespace {

// Writes both kinds of callback into one list, so the order between layer keys and cube keys can
// be checked too.
struct RecordingDelegate : ActionKeyboardDelegate {
    void rotatingLayerButtonClicked(const std::string& notation) override { presses.push_back(notation); }
    void rotatingCubeButtonClickedWithGestureDirection(long gesture, std::int32_t rotation) override {
        // The gesture number is followed by the sign of the rotation: gesture 2 with rotation -1
        // is kept as "2-". A rotation of 0 would also read as "-".
        presses.push_back(std::to_string(gesture) + (rotation > 0 ? "+" : "-"));
    }
    std::vector<std::string> presses;
};

class Keyboard : public ::testing::Test {
protected:
    Keyboard() {
        h.window().setRootScreen(screen);
        // The height works out as 384 / 6 * 1.4 = 89.6.
        keyboard->setFrame({3, 300, 384, 384.0 / 6.0 * 1.4});
        keyboard->setActionKeyboardDelegate(delegate);
        screen->view().addSubview(keyboard);
        // The keys need their frames before a test asks for their centres.
        h.window().layoutIfNeeded();
    }
    ui::UiHarness h{{390, 500}};
    std::shared_ptr<ui::Screen> screen = std::make_shared<ui::Screen>();
    std::shared_ptr<ActionKeyboardView> keyboard = std::make_shared<ActionKeyboardView>();
    // The fixture has to hold the delegate itself, because the keyboard doesn't keep it alive.
    std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
};

TEST_F(Keyboard, EachKeySendsItsActionWhenTheFingerLands) {
    const std::vector<std::string> expected = {"F",  "B",  "L",  "R",  "U",  "D",  "F'", "B'",
                                               "L'", "R'", "U'", "D'", "1+", "1-", "2+", "2-"};
    const std::vector<std::string> keys = {"key.F",
                                           "key.B",
                                           "key.L",
                                           "key.R",
                                           "key.U",
                                           "key.D",
                                           "key.F'",
                                           "key.B'",
                                           "key.L'",
                                           "key.R'",
                                           "key.U'",
                                           "key.D'",
                                           "key.icon_rotate_cube_h_ccw",
                                           "key.icon_rotate_cube_h_cw",
                                           "key.icon_rotate_cube_v_ccw",
                                           "key.icon_rotate_cube_v_cw"};
    for (const std::string& name : keys) {
        ui::View* key = h.find(name);
        ASSERT_NE(key, nullptr) << name;
        h.touchDown(h.centreOf(*key));
        // `name` refers to the element inside `keys`, so its address gives its index: "key.F" has
        // index 0 and expects 1 press, "key.B" expects 2. Looping over copies would break this.
        // The check stands before touch up, and a further press sent on release would make the
        // next key's count too high.
        EXPECT_EQ(delegate->presses.size(), static_cast<std::size_t>(&name - keys.data() + 1))
            << name << " reports on touch down";
        h.touchUp(h.centreOf(*key));
        h.advance(0.3);
    }
    EXPECT_EQ(delegate->presses, expected);
}

TEST_F(Keyboard, TagsNumberTheLayerKeysRowByRow) {
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 6; ++c) {
            // Six keys to a row, so row 1, column 2 has tag 1 * 6 + 2 = 8.
            EXPECT_EQ(keyboard->buttons()[r][c]->tag(), r * 6 + c);
        }
    }
}

TEST_F(Keyboard, PressGrowsTheKeyAndReturnsWhileEveryPressIsReported) {
    ui::View* key = h.find("key.R");
    h.tap(*key);
    h.advance(0.05);
    // `m11` is the horizontal scale as shown at this moment of the animation, 0.05 s after the
    // tap.
    EXPECT_GT(key->layer().presentedTransform().m11(), 1.2);
    h.tap(*key); // a second press while the first still animates
    EXPECT_EQ(delegate->presses, (std::vector<std::string>{"R", "R"}));
    h.advance(0.5);
    // Half a second after the second press the key must be back at its own size, so overlapping
    // presses may not add up to a lasting scale.
    EXPECT_NEAR(key->layer().presentedTransform().m11(), 1.0, 1e-9);
}

TEST_F(Keyboard, LayoutSplitsTheKeysAndKeepsANarrowCubeGroup) {
    // Frames are relative to the keyboard, which is why this one starts at 0, 0 although the
    // keyboard itself sits at 3, 300. The separator is expected 4.5 beyond the container's right
    // edge at 264.
    EXPECT_EQ(keyboard->rotatingLayerButtonsContainer().frame(), QRectF(0, 0, 264, 384.0 / 6.0 * 1.4));
    EXPECT_DOUBLE_EQ(keyboard->separatorLineView().frame().x(), 268.5);
    // With a keyboard only 20 wide, the cube group must still be given a width of 5.
    keyboard->setFrame({0, 0, 20, 30});
    h.window().layoutIfNeeded();
    EXPECT_DOUBLE_EQ(keyboard->rotatingCubeButtonsContainer().frame().width(), 5.0);
}

// The keyboard keeps no delegate alive; a key pressed after the delegate has gone still answers the finger
// and reaches no one.
TEST_F(Keyboard, PressesAfterTheDelegateIsGoneAreDropped) {
    // Writes to a list outside itself, so the presses can still be read once the delegate has been
    // destroyed.
    struct JournalDelegate final : ActionKeyboardDelegate {
        explicit JournalDelegate(std::vector<std::string>& journal) : journal(journal) {}
        void rotatingLayerButtonClicked(const std::string& notation) override { journal.push_back(notation); }
        void rotatingCubeButtonClickedWithGestureDirection(long, std::int32_t) override {
            journal.push_back("cube");
        }
        std::vector<std::string>& journal;
    };
    std::vector<std::string> journal;
    auto mine = std::make_shared<JournalDelegate>(journal);
    keyboard->setActionKeyboardDelegate(mine);
    const std::weak_ptr<ActionKeyboardDelegate> weak = mine;
    ui::View* key = h.find("key.U");
    h.tap(*key);
    h.advance(0.5);
    mine.reset();
    // Holds only if `mine` was the last owner, which proves that the keyboard has no share in the
    // delegate.
    EXPECT_TRUE(weak.expired());
    h.tap(*key);
    h.tap(*h.find("key.icon_rotate_cube_h_cw"));
    // The single "U" comes from the tap before the reset; the two later taps, one on a layer key
    // and one on a cube key, must add nothing.
    EXPECT_EQ(journal, std::vector<std::string>{"U"});
    EXPECT_GT(key->layer().presentedTransform().m11(), 1.0) << "the key still grows under the finger";
}

} // namespace
