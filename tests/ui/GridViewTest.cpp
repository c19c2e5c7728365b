/*
 * Checks layout, selection, tapping and scrolling of a grid with seven items in one section. One
 * object serves as data source and delegate; it names each cell after its item and records taps,
 * while the cells write their selection changes into its journal. SetUp() lays the window out
 * once, so the tests start with cells in place.
 */
#include "platform/ui/GridView.h"

#include "platform/ui/Screen.h"
#include "platform/ui/UiHarness.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// A cell that writes every change of selection into a journal.
class JournalCell : public ui::GridCell {
public:
    explicit JournalCell(std::vector<std::string>& journal) : m_journal(journal) {}
    void setSelected(bool selected) override {
        // The base class keeps the actual selected state, so it has to be called as well; without
        // it isSelected() would not follow.
        ui::GridCell::setSelected(selected);
        m_journal.push_back((selected ? "select " : "deselect ") + name());
    }

private:
    // Held by reference: the vector must outlive every selection change of the cell.
    std::vector<std::string>& m_journal;
};

class Items : public ui::GridDataSource, public ui::GridDelegate {
public:
    explicit Items(int count) : m_count(count) {}
    int numberOfItems(ui::GridView&, int) override { return m_count; }
    std::shared_ptr<ui::GridCell> cellForItem(ui::GridView& grid, ui::GridIndex index) override {
        auto cell = grid.dequeueReusableCell("CELL", index);
        // Named on every request, since a reused cell may still carry another item's name and the
        // journal relies on it.
        cell->setName("item" + std::to_string(index.item));
        return cell;
    }
    void didSelectItem(ui::GridView&, ui::GridIndex index) override { tapped.push_back(index.item); }

    std::vector<int> tapped;
    std::vector<std::string> journal;

private:
    int m_count;
};

// Seven items of 80 x 100 with 10 between them, in a grid 260 wide: three to a row, rows 110 apart.
class GridViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        grid->setName("grid");
        // The identifier must match the one cellForItem() asks for, and has to be registered
        // before layout requests cells.
        grid->registerCell("CELL", [this] { return std::make_shared<JournalCell>(items->journal); });
        grid->setItemSize({80, 100});
        grid->setSpacing(10, 10);
        grid->setDataSource(items);
        grid->setDelegate(items);
        grid->setFrame({0, 0, 260, 200});
        screen->view().addSubview(grid);
        h.window().setRootScreen(screen);
        h.window().layoutIfNeeded();
    }

    ui::UiHarness h{{270, 400}};
    std::shared_ptr<ui::Screen> screen = std::make_shared<ui::Screen>();
    std::shared_ptr<Items> items = std::make_shared<Items>(7);
    std::shared_ptr<ui::GridView> grid = std::make_shared<ui::GridView>();
};

TEST_F(GridViewTest, ItemsFlowInRowsThatWrap) {
    EXPECT_EQ(grid->cellForItem({0, 0})->frame(), QRectF(0, 0, 80, 100));
    // The third item starts at 2 x (80 + 10) = 180 and ends at exactly 260, so it still fits; the
    // fourth wraps.
    EXPECT_EQ(grid->cellForItem({0, 2})->frame(), QRectF(180, 0, 80, 100));
    EXPECT_EQ(grid->cellForItem({0, 3})->frame(), QRectF(0, 110, 80, 100));
    // Three rows of 100 and two gaps of 10.
    EXPECT_EQ(grid->contentSize().height(), 320);
}

TEST_F(GridViewTest, OneItemAtMostIsSelectedAndAnIndexOutsideIsRefused) {
    EXPECT_TRUE(grid->selectItem({0, 1}, false, ui::GridView::ScrollPosition::None));
    EXPECT_TRUE(grid->selectItem({0, 4}, false, ui::GridView::ScrollPosition::None));
    EXPECT_FALSE(grid->selectItem({0, 7}, false, ui::GridView::ScrollPosition::None));
    EXPECT_FALSE(grid->selectItem({1, 0}, false, ui::GridView::ScrollPosition::None));
    // The old item is deselected before the new one is selected, and the two refused calls leave
    // no trace.
    EXPECT_EQ(items->journal, (std::vector<std::string>{"select item1", "deselect item1", "select item4"}));
    ASSERT_TRUE(grid->indexForSelectedItem());
    EXPECT_EQ(grid->indexForSelectedItem()->item, 4);
}

TEST_F(GridViewTest, ATapSelectsTheItemUnderItAndTellsTheDelegate) {
    // x 130 lies in the second column (90 to 170) and y 150 in the second row (110 to 210), which
    // is item 3 + 1 = 4.
    h.tap(QPointF(130, 150));
    EXPECT_EQ(items->tapped, std::vector<int>{4});
    EXPECT_TRUE(grid->cellForItem({0, 4})->isSelected());
}

TEST_F(GridViewTest, SelectingWithBottomScrollsTheItemUpToTheBottomEdge) {
    grid->selectItem({0, 6}, false, ui::GridView::ScrollPosition::Bottom);
    // The last row ends at 320; the grid is 200 high.
    EXPECT_EQ(grid->contentOffset().y(), 120);
    // Cell frames move with the scroll offset: 320 - 120 = 200.
    EXPECT_EQ(grid->cellForItem({0, 6})->frame().bottom(), 200);
    // Aligning the first row with the bottom edge would need an offset of -100, so it stops at 0.
    grid->selectItem({0, 0}, false, ui::GridView::ScrollPosition::Bottom);
    EXPECT_EQ(grid->contentOffset().y(), 0);
}

TEST_F(GridViewTest, DraggingScrollsWithinTheContent) {
    // The finger travels 150 points, more than the 120 there are to scroll, so both directions
    // stop at their limit.
    h.drag({130, 190}, {130, 40}, 0.3);
    EXPECT_EQ(grid->contentOffset().y(), 120);
    h.drag({130, 40}, {130, 190}, 0.3);
    EXPECT_EQ(grid->contentOffset().y(), 0);
}

} // namespace
