/*
 * Shows a data source's cells in wrapping rows and scrolls by moving the cells' frames.
 * reloadData() fills a flat item list in section order, and every position is computed from that
 * list, the metrics and the content offset. Drags, wheel turns and selectItem() all scroll through
 * setContentOffset(), which clamps before it places the cells. Replaced cells go into a pool for
 * each identifier, which dequeueReusableCell() empties before it makes new ones. The first layout
 * or selection loads the data if nothing has done so.
 */
#include "platform/ui/GridView.h"

#include "platform/ui/Gesture.h"
#include "platform/ui/PanGesture.h"
#include "platform/ui/TapGesture.h"
#include "platform/ui/Transaction.h"

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

constexpr double scrollDuration = 0.3;
constexpr double pointsPerWheelNotch = 40.0;

// Hands wheel turns over the grid on; touches are the other gestures' business.
class WheelGesture final : public Gesture {
public:
    explicit WheelGesture(std::function<void(double)> turned) : Gesture({}), m_turned(std::move(turned)) {}
    void touchesBegan(const Touches&) override {}
    void touchesMoved(const Touches&) override {}
    void touchesEnded(const Touches&) override {}
    void wheelTurned(const QPointF&, double steps) override { m_turned(steps); }

private:
    std::function<void(double)> m_turned;
};

} // namespace

GridView::GridView() {
    setClipsToBounds(true);
    addGesture(std::make_shared<TapGesture>([this](Gesture& g) { tapped(g.locationInView(this)); }));
    addGesture(std::make_shared<PanGesture>([this](Gesture& g) {
        auto& pan = static_cast<PanGesture&>(g);
        if (pan.state() == Gesture::State::Began) {
            // The pan's translation counts from its start, so each step is applied to the offset
            // saved here and not to the current one, which would add earlier movement again.
            m_dragStartOffset = m_contentOffset;
        }
        setContentOffset(m_dragStartOffset - QPointF(0, pan.translationInView(this).y()));
    }));
    addGesture(std::make_shared<WheelGesture>([this](double steps) {
        // Turning away from the user moves towards the top: two notches lower the offset by 80
        // points.
        setContentOffset(m_contentOffset - QPointF(0, steps * pointsPerWheelNotch));
    }));
}

void GridView::registerCell(const std::string& reuseIdentifier, CellMaker maker) {
    m_makers[reuseIdentifier] = std::move(maker);
}

std::shared_ptr<GridCell> GridView::dequeueReusableCell(const std::string& reuseIdentifier, GridIndex) {
    auto& pool = m_reusable[reuseIdentifier];
    if (!pool.empty()) {
        auto cell = std::move(pool.back());
        pool.pop_back();
        return cell;
    }
    const auto maker = m_makers.find(reuseIdentifier);
    if (maker == m_makers.end() || !maker->second) {
        return nullptr;
    }
    // The maker must return a cell, as the result is used unchecked. The identifier set here later
    // decides which pool the cell returns to.
    auto cell = maker->second();
    cell->m_reuseIdentifier = reuseIdentifier;
    return cell;
}

void GridView::setItemSize(const QSizeF& size) {
    m_itemSize = size;
    setNeedsLayout();
}

void GridView::setSpacing(double betweenItems, double betweenRows) {
    m_itemSpacing = betweenItems;
    m_rowSpacing = betweenRows;
    setNeedsLayout();
}

void GridView::setContentInsets(const Insets& insets) {
    m_insets = insets;
    setNeedsLayout();
}

int GridView::numberOfItems(int section) {
    const auto source = m_dataSource.lock();
    return source ? source->numberOfItems(*this, section) : 0;
}

void GridView::reloadData() {
    // The old cells are pooled before the source is asked, so that it can get the same ones back.
    // Each is deselected first, or it would show the old selection on another item.
    for (Item& item : m_items) {
        item.cell->removeFromSuperview();
        item.cell->setSelected(false);
        m_reusable[item.cell->reuseIdentifier()].push_back(std::move(item.cell));
    }
    m_items.clear();
    // Set before the source is called, so a selectItem() made from there does not start another
    // load.
    m_loaded = true;
    const auto source = m_dataSource.lock();
    if (!source) {
        m_selected.reset();
        return;
    }
    const int sections = source->numberOfSections(*this);
    for (int section = 0; section < sections; ++section) {
        const int count = source->numberOfItems(*this, section);
        for (int item = 0; item < count; ++item) {
            auto cell = source->cellForItem(*this, {section, item});
            if (!cell) {
                // An item without a cell leaves no gap: the ones after it move up in the flat
                // list.
                continue;
            }
            addSubview(cell);
            m_items.push_back({{section, item}, std::move(cell)});
        }
    }
    if (m_selected) {
        // The selection is an index, not a cell, so after a reload it marks whatever item now has
        // that section and number.
        if (const auto flat = flatIndex(*m_selected)) {
            m_items[*flat].cell->setSelected(true);
        } else {
            m_selected.reset();
        }
    }
    setNeedsLayout();
}

GridCell* GridView::cellForItem(GridIndex index) const {
    const auto flat = flatIndex(index);
    return flat ? m_items[*flat].cell.get() : nullptr;
}

std::optional<std::size_t> GridView::flatIndex(GridIndex index) const {
    // Searched rather than calculated, because skipped items make list positions differ from item
    // numbers.
    const auto it = std::ranges::find_if(m_items, [&](const Item& item) { return item.index == index; });
    if (it == m_items.end()) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(it - m_items.begin());
}

std::optional<GridIndex> GridView::indexForItemAt(const QPointF& point) const {
    for (const Item& item : m_items) {
        // Frames already include the scrolling, so the point is in the grid's coordinates, not the
        // content's; a point in a gap finds nothing.
        if (item.cell->frame().contains(point)) {
            return item.index;
        }
    }
    return std::nullopt;
}

bool GridView::selectItem(GridIndex index, bool animated, ScrollPosition position) {
    if (!m_loaded) {
        reloadData();
    }
    const auto flat = flatIndex(index);
    if (!flat) {
        return false;
    }
    if (m_selected && !(*m_selected == index)) {
        if (GridCell* previous = cellForItem(*m_selected)) {
            previous->setSelected(false);
        }
    }
    m_selected = index;
    m_items[*flat].cell->setSelected(true);
    if (position == ScrollPosition::Bottom) {
        // Pending layout is settled first, so the scroll starts from placed cells.
        layoutIfNeeded();
        const QRectF frame = frameOfItem(*flat);
        // Brings the item's lower edge, plus the inset, to the bottom of the bounds: an edge at
        // 400 with an inset of 10 and a height of 300 gives an offset of 110.
        setContentOffset({m_contentOffset.x(), frame.bottom() + m_insets.bottom - bounds().height()},
                         animated);
    }
    return true;
}

int GridView::columns() const {
    const double width = bounds().width() - m_insets.left - m_insets.right;
    // n columns need only n - 1 gaps, hence the spacing added to the width: 320 points with items
    // of 50 and gaps of 10 give 330 / 60, so 5 columns. There is at least one column, even when
    // the item is wider than the grid.
    return std::max(
        1, static_cast<int>(std::floor((width + m_itemSpacing) / (m_itemSize.width() + m_itemSpacing))));
}

// Where the item lies in the content, before scrolling.
QRectF GridView::frameOfItem(std::size_t flat) const {
    // Walks the items before this one, adding a section's rows, rounded up, whenever the section
    // changes. With 3 columns and sections of 4 and 2 items, flat index 5 passes the first section
    // as (4 + 2) / 3 = 2 rows and then one more item, so it lands in row 2, column 1.
    const int cols = columns();
    const double blockWidth = cols * m_itemSize.width() + (cols - 1) * m_itemSpacing;
    const double left =
        m_insets.left + std::max(0.0, (bounds().width() - m_insets.left - m_insets.right - blockWidth) / 2);
    int row = 0;
    int indexInSection = 0;
    for (std::size_t i = 0; i < flat; ++i) {
        ++indexInSection;
        if (m_items[i + 1].index.section != m_items[i].index.section) {
            row += (indexInSection + cols - 1) / cols;
            indexInSection = 0;
        }
    }
    row += indexInSection / cols;
    const int col = indexInSection % cols;
    return {QPointF(left + col * (m_itemSize.width() + m_itemSpacing),
                    m_insets.top + row * (m_itemSize.height() + m_rowSpacing)),
            m_itemSize};
}

QSizeF GridView::contentSize() const {
    if (m_items.empty()) {
        return {bounds().width(), m_insets.top + m_insets.bottom};
    }
    // The last item is in the lowest row, so its bottom edge gives the height.
    return {bounds().width(), frameOfItem(m_items.size() - 1).bottom() + m_insets.bottom};
}

void GridView::setContentOffset(const QPointF& offset, bool animated) {
    const double maximum = std::max(0.0, contentSize().height() - bounds().height());
    // Scrolling is vertical only, so x is dropped. Content shorter than the bounds has a maximum
    // of 0 and stays at the top.
    const QPointF clamped(0.0, std::clamp(offset.y(), 0.0, maximum));
    if (clamped == m_contentOffset) {
        return;
    }
    // The offset takes its final value at once, even when animated; only the frames are animated.
    m_contentOffset = clamped;
    if (animated) {
        animate(scrollDuration, [this] { placeCells(); });
    } else {
        placeCells();
    }
}

void GridView::placeCells() {
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        m_items[i].cell->setFrame(frameOfItem(i).translated(-m_contentOffset));
    }
}

void GridView::layoutSubviews() {
    if (!m_loaded) {
        reloadData();
    }
    // Clamps the old offset again, since the size or the items may have changed. It returns early
    // when the offset is unchanged, so the cells are placed separately below.
    setContentOffset(m_contentOffset);
    placeCells();
}

void GridView::tapped(const QPointF& location) {
    const auto index = indexForItemAt(location);
    if (!index) {
        return;
    }
    // Selected before the delegate hears of it, so the delegate already finds the new selection in
    // the grid.
    selectItem(*index, false, ScrollPosition::None);
    if (const auto delegate = m_delegate.lock()) {
        delegate->didSelectItem(*this, *index);
    }
}

} // namespace ui
