#pragma once

#include "platform/ui/GridView.h"

#include <vector>

// One choice of the order sheet.
struct CubeRankItem {
    int numLayers;
    const char* title;
    const char* picture;
};

// The orders a new game can have, in the sheet's order (order 1 last), and the sheet's data source.
class CubeRanksList : public ui::GridDataSource {
public:
    static const std::vector<CubeRankItem>& CUBE_RANKS_ITEMS();
    // An index outside the table, or an order not in it, is a programming error and stops the process.
    static int cubeRankOfIndex(int index);
    static int indexOfCubeRank(int rank);

    int numberOfSections(ui::GridView&) override { return 1; }
    int numberOfItems(ui::GridView&, int section) override;
    std::shared_ptr<ui::GridCell> cellForItem(ui::GridView& grid, ui::GridIndex index) override;
};
