#pragma once

#include "solvers/TwoPhaseSearch.h"
#include "solvers/four/SearchTables.h"

// The second two-phase 3x3 solver, the last stage of the 4x4 solver. Its tables are its own, built once
// per process by initTable() (safe from any thread). Its searches are serialised by a lock of this solver
// alone, so a solve of the first 3x3 solver never waits for it, nor it for one.
extern template class TwoPhaseSearch<four::SearchTables>;

namespace four {

class Search : public TwoPhaseSearch<SearchTables> {
public:
    using TwoPhaseSearch::TwoPhaseSearch;

    static void initTable() { SearchTables::build(); }
};

} // namespace four
