#pragma once

#include "solvers/TPSearchTables.h"
#include "solvers/TwoPhaseSearch.h"

// The 3x3 solver behind the facade and the random-state scrambler. Its searches wait only for each other,
// never for the second two-phase solver's.
using TPSearch = TwoPhaseSearch<TPSearchTables>;

extern template class TwoPhaseSearch<TPSearchTables>;
