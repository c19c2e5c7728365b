/*
 * Checks the help book, from finding its pages in the screen factory to turning and closing them,
 * and the parser that reads a page from JSON. Most book tests first replace the registered pages
 * with small numbered ones, then open the book through the menu's help button and drive it by
 * drag, key, tap or direct call. The factory is shared by the whole process, so the shipped pages
 * are registered again after each test. Clock steps after an action let the transition end before
 * the result is read.
 */
#include "ShellFixture.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScreenFactory.h"
#include "shell/GameHelpPageViewController.h"
#include "shell/GameHelpViewController.h"
#include "shell/HelpPage.h"
#include "shell/MainMenuViewController.h"
#include "shell/ShellResources.h"

namespace {

class HelpTest : public ShellFixture {
protected:
    HelpTest() { harness.window().setRootScreen(menu()); }
    // Without this, a later test that opens the help would find the reduced set of pages left by
    // onlyPages().
    ~HelpTest() override { registerShippedHelpPages(); }

    // The factory holds exactly these pages.
    static void onlyPages(const std::vector<int>& numbers) {
        for (int i = 1; i <= 100; ++i) {
            // An empty factory makes the number count as absent. Clearing comes before adding, so
            // shipped pages cannot show up between the ones a test asks for.
            ui::ScreenFactory::shared().registerScreen("GameHelp", {}, "HELP_PAGE_" + std::to_string(i));
        }
        for (int n : numbers) {
            ui::ScreenFactory::shared().registerScreen(
                "GameHelp",
                [n] {
                    return std::make_shared<GameHelpPageViewController>(
                        HelpPage{"Page " + std::to_string(n), {}, {"Text"}});
                },
                "HELP_PAGE_" + std::to_string(n));
        }
    }

    std::shared_ptr<GameHelpViewController> openHelp() {
        tap("buttonHelp");
        harness.advance(0.6);
        return std::dynamic_pointer_cast<GameHelpViewController>(harness.window().rootScreen());
    }

    std::string currentTitle(GameHelpViewController& help) {
        // Searches only the current page, since the other pages have titles under the same name. A
        // page without a title gives an empty string.
        return help.currentPage()->view().findByName("helpPageTitle") != nullptr
                   ? static_cast<ui::Label*>(help.currentPage()->view().findByName("helpPageTitle"))->text()
                   : "";
    }
};

TEST_F(HelpTest, PagesAreFoundByNumberWithGapsSkippedInOrder) {
    onlyPages({1, 2, 4});
    auto help = openHelp();
    ASSERT_NE(help, nullptr);
    ASSERT_EQ(help->pages().size(), 3u);
    // Positions count the pages found, not their numbers: with page 3 absent, page 4 sits at index
    // 2. The search therefore goes on past a gap instead of ending there.
    EXPECT_EQ(help->pages()[2]->page().title, "Page 4");
    EXPECT_TRUE(logged("pageVC: HELP_PAGE_3 does not exist in GameHelp."));
    EXPECT_TRUE(logged("pageVC: HELP_PAGE_4 added to GameHelp."));
    EXPECT_TRUE(logged("GameHelpViewController:: Total 3 pages in GameHelp!"));
    EXPECT_EQ(help->presentationCount(*help), 3);
    EXPECT_EQ(help->presentationIndex(*help), 0);
    EXPECT_EQ(help->pageBefore(*help, *help->pages()[0]), nullptr);
    EXPECT_EQ(help->pageAfter(*help, *help->pages()[2]), nullptr);
    EXPECT_EQ(help->pageAfter(*help, *help->pages()[1]), help->pages()[2]);

    EXPECT_EQ(currentTitle(*help), "Page 1");
    // A quick drag of 240 points to the left turns one page forward.
    harness.drag({300, 400}, {60, 400}, 0.2);
    harness.advance(0.5);
    EXPECT_EQ(currentTitle(*help), "Page 2");
    // From page 2 one turn back can succeed, but the second has nowhere to go, so the two cannot
    // both report success.
    EXPECT_FALSE(help->turnBackward(false) && help->turnBackward(false)) << "nothing before the first page";
}

TEST_F(HelpTest, ClosingFromAnyPageGoesBack) {
    onlyPages({1, 2, 4});
    auto help = openHelp();
    help->turnForward(false);
    help->turnForward(false);
    // The button is tapped at its place on screen, so the page just turned to must be laid out
    // first.
    harness.window().layoutIfNeeded();
    ui::View* close = help->currentPage()->view().findByName("dismissButton");
    ASSERT_NE(close, nullptr);
    harness.tap(*close);
    harness.advance(0.6);
    EXPECT_EQ(harness.window().rootScreen(), std::static_pointer_cast<ui::Screen>(menu()));
}

// Escape and Return close the book from any page, as the close button does; the arrows turn its pages.
TEST_F(HelpTest, EscapeAndReturnCloseTheBook) {
    onlyPages({1, 2});
    for (const ui::Key key : {ui::Key::Escape, ui::Key::Return}) {
        // Each pass opens a new book from the menu, which works only because the pass before ended
        // with the menu as root.
        auto help = openHelp();
        EXPECT_TRUE(harness.window().keyPressed(ui::Key::Right));
        harness.advance(0.5);
        EXPECT_EQ(currentTitle(*help), "Page 2");
        EXPECT_TRUE(harness.window().keyPressed(key));
        harness.advance(0.6);
        EXPECT_EQ(harness.window().rootScreen(), std::static_pointer_cast<ui::Screen>(menu()));
    }
}

TEST_F(HelpTest, ABookWithoutPagesStillHasOneThatCloses) {
    onlyPages({});
    auto help = openHelp();
    ASSERT_NE(help, nullptr);
    // The log counts the registered pages, zero, while the book holds one page of its own making;
    // without it there would be no close button to tap.
    ASSERT_EQ(help->pages().size(), 1u);
    EXPECT_TRUE(logged("GameHelpViewController:: Total 0 pages in GameHelp!"));
    tap("dismissButton");
    harness.advance(0.6);
    EXPECT_EQ(harness.window().rootScreen(), std::static_pointer_cast<ui::Screen>(menu()));
}

TEST_F(HelpTest, EveryShippedPageReadsAndHasItsPicture) {
    // Does not call onlyPages(), so the book shows the shipped set.
    auto help = openHelp();
    ASSERT_NE(help, nullptr);
    ASSERT_EQ(help->pages().size(), 7u);
    for (const auto& page : help->pages()) {
        EXPECT_FALSE(page->page().title.empty());
        EXPECT_FALSE(page->page().paragraphs.empty());
        EXPECT_FALSE(helpPicture(page->page().picture).isNull()) << page->page().picture;
    }
}

TEST(HelpPageTest, AFileThatIsNoPageIsRefusedWithItsReason) {
    struct Case {
        const char* json;
        const char* reason;
    };
    // The cases go from broken syntax to a wrong type deep inside: an array instead of an object,
    // no text, a number as the picture, and a number among the paragraphs, which has a reason of
    // its own.
    for (const Case& c :
         {Case{"{", "not JSON"}, Case{R"([1, 2])", "a page needs"},
          Case{R"({"title": "T", "picture": "p.png"})", "a page needs"},
          Case{R"({"title": "T", "picture": 3, "text": []})", "a page needs"},
          Case{R"({"title": "T", "picture": "p.png", "text": ["a", 2]})", "something other than a string"}}) {
        std::string error;
        EXPECT_FALSE(HelpPage::parse(c.json, error)) << c.json;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    std::string error;
    const auto page = HelpPage::parse(R"({"title": "T", "picture": "p.png", "text": ["a", "b"]})", error);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->paragraphs, (std::vector<std::string>{"a", "b"}));
}

} // namespace
