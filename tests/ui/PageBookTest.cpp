/*
 * Checks how ui::PageBook turns pages by call, swipe, arrow key and a tap on the dots, and which
 * appearance calls the pages receive. The test's Book is its own data source: asked for a
 * neighbour, it searches its pages vector and answers null where there is none. The pages write
 * their appearance calls into one journal, so the order between two pages can be compared.
 */
#include "platform/ui/PageBook.h"

#include "platform/ui/UiHarness.h"
#include "platform/ui/View.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Journal = std::vector<std::string>;

class PageScreen : public ui::Screen {
public:
    PageScreen(std::string name, Journal& journal) : m_name(std::move(name)), m_journal(journal) {}

protected:
    void viewWillAppear(bool) override { m_journal.push_back(m_name + " willAppear"); }
    void viewDidAppear(bool) override { m_journal.push_back(m_name + " didAppear"); }
    void viewWillDisappear(bool) override { m_journal.push_back(m_name + " willDisappear"); }
    void viewDidDisappear(bool) override { m_journal.push_back(m_name + " didDisappear"); }

private:
    std::string m_name;
    Journal& m_journal;
};

class Book : public ui::PageBook, public ui::PageBookDataSource {
public:
    std::vector<std::shared_ptr<ui::Screen>> pages;

    std::shared_ptr<ui::Screen> pageBefore(ui::PageBook&, ui::Screen& page) override {
        return step(page, -1);
    }
    std::shared_ptr<ui::Screen> pageAfter(ui::PageBook&, ui::Screen& page) override { return step(page, +1); }
    int presentationCount(ui::PageBook&) override { return static_cast<int>(pages.size()); }

private:
    // Finds the page by identity and steps from its index. The sum is signed so that 0 - 1 gives
    // -1 and is refused instead of wrapping round; with three pages, 2 + 1 = 3 is refused as well.
    // A page that is not in the list also gives null.
    std::shared_ptr<ui::Screen> step(ui::Screen& page, int by) {
        for (std::size_t i = 0; i < pages.size(); ++i) {
            if (pages[i].get() == &page) {
                const long next = static_cast<long>(i) + by;
                return next >= 0 && next < static_cast<long>(pages.size())
                           ? pages[static_cast<std::size_t>(next)]
                           : nullptr;
            }
        }
        return nullptr;
    }
};

class PageBookTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"one", "two", "three"}) {
            book->pages.push_back(std::make_shared<PageScreen>(name, journal));
        }
        book->setDataSource(book);
        // The pages are in place before the first one is set, since neighbours are looked up in
        // that list.
        book->setPage(book->pages[0], ui::PageBook::Direction::Forward, false);
        h.window().setRootScreen(book);
        // Showing the book makes page one appear. Clearing here leaves the journal with only what
        // a test's own turns cause.
        journal.clear();
    }

    ui::UiHarness h{{300, 500}};
    std::shared_ptr<Book> book = std::make_shared<Book>();
    Journal journal;
};

TEST_F(PageBookTest, APageAppearsWithTheBookAndTurningHandsTheAppearanceOver) {
    EXPECT_TRUE(book->turnForward(true));
    // The extra 0.01 steps past the end of the turn, after which both closing calls must have been
    // made.
    h.advance(ui::PageBook::turnDuration + 0.01);
    EXPECT_EQ(journal, (Journal{"one willDisappear", "two willAppear", "one didDisappear", "two didAppear"}));
    EXPECT_EQ(book->currentPage(), book->pages[1]);
    EXPECT_EQ(book->currentDot(), 1);
}

TEST_F(PageBookTest, NothingLiesBeforeTheFirstPageOrAfterTheLast) {
    EXPECT_FALSE(book->turnBackward(false));
    EXPECT_TRUE(book->turnForward(false));
    EXPECT_TRUE(book->turnForward(false));
    // Two turns reach index 2, the last of three pages. The refused third turn must leave the
    // current page as it was.
    EXPECT_FALSE(book->turnForward(false));
    EXPECT_EQ(book->currentPage(), book->pages[2]);
}

TEST_F(PageBookTest, SwipesArrowKeysAndTapsBesideTheLitDotTurnPages) {
    // Dragging left goes forward and dragging right goes back.
    h.drag({250, 250}, {50, 250}, 0.2);
    h.advance(0.5);
    EXPECT_EQ(book->currentPage(), book->pages[1]);
    EXPECT_TRUE(h.window().keyPressed(ui::Key::Right));
    h.advance(0.5);
    EXPECT_EQ(book->currentPage(), book->pages[2]);
    const ui::View& dots = *h.find("pageDots");
    // Tapping at x = 10 falls to the left of the lit third dot and goes back a single page, not
    // straight to the first. tap() takes window coordinates, hence the conversion.
    h.tap(dots.convertToWindow(QPointF(10, dots.bounds().height() / 2)));
    h.advance(0.5);
    EXPECT_EQ(book->currentPage(), book->pages[1]);
    h.drag({50, 250}, {250, 250}, 0.2);
    h.advance(0.5);
    EXPECT_EQ(book->currentPage(), book->pages[0]);
}

} // namespace
