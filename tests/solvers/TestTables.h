#pragma once

#include "solvers/DepthTables.h"

// The exact distance tables of the build tree's test cache folder, read (or built and written there) once
// per test process.
inline const cubie::DepthTables& testTables() {
    static cubie::DepthTables tables;
    [[maybe_unused]] static const bool prepared = [] {
        tables.prepare(cubie::cachedDepthTables(TABLE_CACHE_FOLDER, cubie::buildThreads()));
        return tables.wait();
    }();
    return tables;
}
