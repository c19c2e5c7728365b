/*
 * Instantiates TwoPhaseSearch for TPSearchTables and owns the mutex behind lock().
 */
#include "solvers/TPSearch.h"

#include "solvers/TwoPhaseSearchImpl.h"

std::mutex& TPSearchTables::lock() {
    static std::mutex lock;
    return lock;
}

template class TwoPhaseSearch<TPSearchTables>;
