/*
 * Checks the order in which screens load, appear and disappear when the root is replaced or a
 * screen is presented and dismissed. The screens write their calls into the fixture's journal,
 * which tests clear after their setup so that only the change under test is compared. Later tests
 * cover tasks held back until a screen has appeared or is uncovered, touches that travel up to a
 * screen, and the screen factory.
 */
#include "platform/ui/Screen.h"
#include "platform/ui/ScreenFactory.h"
#include "platform/ui/UiHarness.h"
#include "platform/ui/View.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Journal = std::vector<std::string>;

// Writes each life-cycle call, with the view's size at viewWillAppear, into a shared journal.
class JournalScreen : public ui::Screen {
public:
    JournalScreen(std::string name, Journal& journal) : m_name(std::move(name)), m_journal(journal) {}

protected:
    void viewDidLoad() override { note("load"); }
    void viewWillAppear(bool) override {
        // The width shows that the view already has its final size at this point: 390 in the
        // window, 300 in the sheet.
        note("willAppear " + std::to_string(static_cast<int>(view().bounds().width())));
    }
    void viewDidLayoutSubviews() override { note("layout"); }
    void viewDidAppear(bool) override { note("didAppear"); }
    void viewWillDisappear(bool) override { note("willDisappear"); }
    void viewDidDisappear(bool) override { note("didDisappear"); }

private:
    void note(const std::string& what) { m_journal.push_back(m_name + " " + what); }
    std::string m_name;
    Journal& m_journal;
};

class ScreenLifeCycle : public ::testing::Test {
protected:
    std::shared_ptr<JournalScreen> make(const std::string& name) {
        return std::make_shared<JournalScreen>(name, journal);
    }
    ui::UiHarness h{{390, 844}};
    Journal journal;
};

TEST_F(ScreenLifeCycle, RootReplacementWithoutAnimationRunsEverythingAtOnce) {
    auto a = make("A");
    h.window().setRootScreen(a);
    journal.clear();
    bool completed = false;
    h.window().setRootScreen(make("B"), ui::Transition::None, 0.5, [&] { completed = true; });
    // The new screen loads before the old one is told to leave, and the old one has fully gone
    // before the new one has appeared. Without animation all of this, and the completion, happens
    // inside the call.
    EXPECT_EQ(journal, (Journal{"B load", "A willDisappear", "B willAppear 390", "B layout", "A didDisappear",
                                "B didAppear"}));
    EXPECT_TRUE(completed);
}

TEST_F(ScreenLifeCycle, AnimatedRootReplacementFinishesAppearingAfterTheTransition) {
    h.window().setRootScreen(make("A"));
    journal.clear();
    auto b = make("B");
    bool completed = false;
    h.window().setRootScreen(b, ui::Transition::FlipFromLeft, 0.5, [&] { completed = true; });
    EXPECT_EQ(h.window().rootScreen(), b) << "the root is replaced at once";
    // The first four calls are made at once. The two that close the change wait for the
    // transition, as does the completion.
    EXPECT_EQ(journal, (Journal{"B load", "A willDisappear", "B willAppear 390", "B layout"}));
    // Stops just short of the 0.5 second transition; the next 0.01 reaches its end.
    h.advance(0.49);
    EXPECT_FALSE(completed);
    h.advance(0.01);
    EXPECT_EQ(journal, (Journal{"B load", "A willDisappear", "B willAppear 390", "B layout", "A didDisappear",
                                "B didAppear"}));
    EXPECT_TRUE(completed);
    EXPECT_EQ(h.find("transition"), nullptr);
}

TEST_F(ScreenLifeCycle, ViewLoadsOnceAndLazily) {
    auto a = make("A");
    // Asking whether the view is loaded must not load it. Later the screen becomes root twice, but
    // loads on the first occasion only.
    EXPECT_FALSE(a->isViewLoaded());
    h.window().setRootScreen(a);
    h.window().setRootScreen(make("B"));
    h.window().setRootScreen(a);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "A load"), 1);
}

TEST_F(ScreenLifeCycle, SheetLeavesThePresenterOnScreenAndFullScreenDoesNot) {
    auto root = make("Root");
    h.window().setRootScreen(root);
    journal.clear();
    auto sheet = make("Sheet");
    ASSERT_TRUE(root->present(sheet, true, ui::Presentation::centredSheet({300, 200})));
    // Root has no entry here, because it can still be seen around the sheet.
    EXPECT_EQ(journal, (Journal{"Sheet load", "Sheet willAppear 300", "Sheet layout"}));
    h.advance(0.3);
    EXPECT_EQ(journal.back(), "Sheet didAppear");
    // Refused while the sheet is up, so the sheet remains what root->dismiss() takes down below.
    EXPECT_FALSE(root->present(make("Second"), false)) << "one presented screen per presenter";
    journal.clear();
    root->dismiss(true);
    h.advance(0.25);
    EXPECT_EQ(journal, (Journal{"Sheet willDisappear", "Sheet didDisappear"}));
    EXPECT_EQ(root->presentedScreen(), nullptr);

    journal.clear();
    root->present(make("Full"), false);
    // Here the new screen has appeared before the covered one is told that it is gone, the reverse
    // of the order used when the root is replaced.
    EXPECT_EQ(journal, (Journal{"Full load", "Root willDisappear", "Full willAppear 390", "Full layout",
                                "Full didAppear", "Root didDisappear"}));
}

TEST_F(ScreenLifeCycle, ReplacingTheRootTakesDownWhatItPresents) {
    auto root = make("Root");
    h.window().setRootScreen(root);
    root->present(make("Sheet"), false, ui::Presentation::centredSheet({300, 200}));
    journal.clear();
    h.window().setRootScreen(make("Next"));
    // The presented screen is told to leave before the new root even loads, since the first entry
    // is the sheet's and not "Next load".
    EXPECT_EQ(journal.front(), "Sheet willDisappear");
    EXPECT_EQ(h.find("presentation"), nullptr);
}

TEST_F(ScreenLifeCycle, TasksWaitUntilTheScreenHasAppearedOrIsUncovered) {
    auto root = make("Root");
    Journal ran;
    // Queued before the screen is in any window, so it has to be kept until the screen has
    // appeared.
    root->whenAppeared([&] { ran.push_back("appeared, not yet on screen"); });
    EXPECT_TRUE(ran.empty());
    h.window().setRootScreen(make("Before"));
    // The screen is root from here on, but the task still waits for the end of the dissolve.
    h.window().setRootScreen(root, ui::Transition::CrossDissolve, 0.5);
    EXPECT_TRUE(ran.empty()) << "still appearing";
    h.advance(0.5);
    EXPECT_EQ(ran, Journal{"appeared, not yet on screen"});

    auto full = make("Full");
    root->present(full, false);
    root->whenUncovered([&] { ran.push_back("uncovered after full screen"); });
    auto sheet = make("Sheet");
    full->present(sheet, false, ui::Presentation::centredSheet({100, 100}));
    // The sheet leaves its presenter visible, so the screen counts as appeared and the task runs
    // at once. The uncovered task on the next line must wait until the sheet is gone.
    full->whenAppeared([&] { ran.push_back("appeared under a sheet"); });
    full->whenUncovered([&] { ran.push_back("uncovered after sheet"); });
    EXPECT_EQ(ran.back(), "appeared under a sheet");
    // dismiss() is called on the presenter: this removes the sheet, and the call on root then
    // removes the full screen. Each one releases only the task waiting on that presenter.
    full->dismiss(false);
    EXPECT_EQ(ran.back(), "uncovered after sheet");
    root->dismiss(false);
    EXPECT_EQ(ran.back(), "uncovered after full screen");
}

// Touches that no control takes travel up the views to the screen that owns them.
TEST(ResponderChain, UnclaimedTouchesReachTheScreen) {
    struct TouchedScreen : ui::Screen {
        void touchesBegan(const ui::Touches& touches) override {
            where = touches.front()->locationIn(&view());
        }
        // Starts at a point that no tap in the window gives, so an untouched value shows that
        // nothing arrived.
        QPointF where{-1, -1};
    };
    ui::UiHarness h({200, 200});
    auto screen = std::make_shared<TouchedScreen>();
    h.window().setRootScreen(screen);
    auto inner = std::make_shared<ui::View>();
    inner->setFrame({50, 50, 100, 100});
    screen->view().addSubview(inner);
    h.tap({60, 70});
    // The tap lands in the inner view, where it would be (10, 20). The screen measures it in its
    // own view and gets (60, 70).
    EXPECT_EQ(screen->where, QPointF(60, 70));
}

TEST(ScreenFactoryTest, MakesRegisteredScreensAndNothingElse) {
    auto& factory = ui::ScreenFactory::shared();
    factory.registerScreen("Help", [] { return std::make_shared<ui::Screen>(); });
    // The same name is registered twice, without and with an identifier, and neither replaces the
    // other. An unknown identifier or name gives null.
    factory.registerScreen(
        "Help", [] { return std::make_shared<ui::Screen>(); }, "HELP_PAGE_1");
    EXPECT_NE(factory.makeInitial("Help"), nullptr);
    EXPECT_NE(factory.make("Help", "HELP_PAGE_1"), nullptr);
    EXPECT_EQ(factory.make("Help", "HELP_PAGE_9"), nullptr);
    EXPECT_EQ(factory.makeInitial("Nowhere"), nullptr);
}

} // namespace
