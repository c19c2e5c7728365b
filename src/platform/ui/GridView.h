#pragma once

#include "platform/ui/GridCell.h"
#include "platform/ui/Insets.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui {

class GridView;

struct GridIndex {
    int section{0};
    int item{0};
    friend bool operator==(const GridIndex&, const GridIndex&) = default;
};

class GridDataSource {
public:
    virtual ~GridDataSource() = default;
    virtual int numberOfSections(GridView&) { return 1; }
    virtual int numberOfItems(GridView& grid, int section) = 0;
    // A cell for the item, usually from grid.dequeueReusableCell().
    virtual std::shared_ptr<GridCell> cellForItem(GridView& grid, GridIndex index) = 0;
};

class GridDelegate {
public:
    virtual ~GridDelegate() = default;
    // After a tap has selected the item.
    virtual void didSelectItem(GridView&, GridIndex) {}
};

// Items of one size in rows that wrap (vertical scrolling), each section starting a new row, centred as a
// block in the width. Content larger than the bounds scrolls by dragging or with the wheel, and is
// clipped. One item at most is selected; a tap selects the item under it and tells the delegate. The data
// source and the delegate are held weakly.
class GridView : public View {
public:
    enum class ScrollPosition { None, Bottom };
    using CellMaker = std::function<std::shared_ptr<GridCell>()>;

    GridView();

    void setDataSource(std::weak_ptr<GridDataSource> dataSource) { m_dataSource = std::move(dataSource); }
    void setDelegate(std::weak_ptr<GridDelegate> delegate) { m_delegate = std::move(delegate); }
    void registerCell(const std::string& reuseIdentifier, CellMaker maker);
    // A cell made for the identifier, or one the grid no longer shows; null for an unknown identifier.
    std::shared_ptr<GridCell> dequeueReusableCell(const std::string& reuseIdentifier, GridIndex index);

    QSizeF itemSize() const { return m_itemSize; }
    void setItemSize(const QSizeF& size);
    void setSpacing(double betweenItems, double betweenRows);
    void setContentInsets(const Insets& insets);

    // Asks the data source for every cell again; the selection is kept when its item still exists.
    virtual void reloadData();
    int numberOfItems(int section);
    GridCell* cellForItem(GridIndex index) const;
    std::optional<GridIndex> indexForItemAt(const QPointF& point) const;

    // Selects the item (the one selected before is deselected) and scrolls it into view at `position`.
    // An index outside the items is refused: false, and nothing changes.
    bool selectItem(GridIndex index, bool animated, ScrollPosition position);
    std::optional<GridIndex> indexForSelectedItem() const { return m_selected; }

    QSizeF contentSize() const;
    QPointF contentOffset() const { return m_contentOffset; }
    // Clamped to the scrollable range.
    void setContentOffset(const QPointF& offset, bool animated = false);

    void layoutSubviews() override;

private:
    struct Item {
        GridIndex index;
        std::shared_ptr<GridCell> cell;
    };
    QRectF frameOfItem(std::size_t flat) const;
    std::optional<std::size_t> flatIndex(GridIndex index) const;
    int columns() const;
    void placeCells();
    void tapped(const QPointF& location);

    std::weak_ptr<GridDataSource> m_dataSource;
    std::weak_ptr<GridDelegate> m_delegate;
    std::map<std::string, CellMaker> m_makers;
    std::map<std::string, std::vector<std::shared_ptr<GridCell>>> m_reusable;
    std::vector<Item> m_items;
    std::optional<GridIndex> m_selected;
    QSizeF m_itemSize{50.0, 50.0};
    double m_itemSpacing{10.0};
    double m_rowSpacing{10.0};
    Insets m_insets;
    QPointF m_contentOffset;
    QPointF m_dragStartOffset;
    bool m_loaded{false};
};

} // namespace ui
