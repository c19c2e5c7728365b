/*
 * Holds the fixed table of orders and answers from it, both as lookups between position and order
 * and as the sheet's data source. The table's sequence is the sheet's sequence, so a grid item
 * number is an index into the table, not an order. Both lookups and the cells read the same rows
 * and so cannot disagree.
 */
#include "shell/CubeRanksList.h"

#include "platform/foundation/Check.h"
#include "platform/foundation/Localization.h"
#include "shell/CubeRankCollectionViewCell.h"
#include "shell/ShellResources.h"

#include <string>

// Built on the first call and kept for the rest of the process, so the references given out here
// and by itemAt stay valid.
const std::vector<CubeRankItem>& CubeRanksList::CUBE_RANKS_ITEMS() {
    static const std::vector<CubeRankItem> items{
        {2, "2 x 2", "icon_cube_2.PNG"}, {3, "3 x 3", "icon_cube_3.PNG"}, {4, "4 x 4", "icon_cube_4.PNG"},
        {5, "5 x 5", "icon_cube_5.PNG"}, {6, "6 x 6", "icon_cube_6.PNG"}, {7, "7 x 7", "icon_cube_7.PNG"},
        {1, "1 x 1", "icon_cube_1.PNG"},
    };
    return items;
}

namespace {
const CubeRankItem& itemAt(int index) {
    const auto& items = CubeRanksList::CUBE_RANKS_ITEMS();
    // Checked while still signed: a negative index cast to std::size_t would become a huge one.
    foundation::detail::check(index >= 0 && index < static_cast<int>(items.size()),
                              "ERROR: Index: " + std::to_string(index) +
                                  " outside CubeRanksList.CUBE_RANKS_ITEMS!");
    return items[static_cast<std::size_t>(index)];
}
} // namespace

// Index 0 gives order 2, but index 6 gives order 1, so the order cannot be computed as index + 2.
int CubeRanksList::cubeRankOfIndex(int index) {
    return itemAt(index).numLayers;
}

int CubeRanksList::indexOfCubeRank(int rank) {
    const auto& items = CUBE_RANKS_ITEMS();
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].numLayers == rank) {
            return static_cast<int>(i);
        }
    }
    foundation::detail::failCheck("ERROR: Rank: " + std::to_string(rank) +
                                  " not found in CubeRanksList.CUBE_RANKS_ITEMS!");
}

int CubeRanksList::numberOfItems(ui::GridView&, int) {
    return static_cast<int>(CUBE_RANKS_ITEMS().size());
}

std::shared_ptr<ui::GridCell> CubeRanksList::cellForItem(ui::GridView& grid, ui::GridIndex index) {
    auto cell = std::dynamic_pointer_cast<CubeRankCollectionViewCell>(
        grid.dequeueReusableCell(CubeRankCollectionViewCell::reuseIdentifierName, index));
    // Also null when the grid hands back a cell of another type.
    if (!cell) {
        return nullptr;
    }
    const CubeRankItem& item = itemAt(index.item);
    // A reused cell may still show another order, so name, picture and title are all set anew.
    cell->setName("cubeRank" + std::to_string(item.numLayers));
    cell->imageView().setImage(shellImage(item.picture));
    cell->label().setText(foundation::localized(item.title));
    return cell;
}
