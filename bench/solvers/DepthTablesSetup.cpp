/*
 * Gets the shared distance tables ready before a benchmark times anything, and reports how that
 * went. The setup call collects the solver's log lines through a temporary sink, blocks until the
 * tables are finished or given up, and returns the outcome with the time taken. The print function
 * writes that result out.
 */
#include "DepthTablesSetup.h"

#include "solvers/DepthTables.h"
#include "solvers/SolverLog.h"

#include <chrono>
#include <fstream>
#include <iomanip>
#include <mutex>
#include <unistd.h>

namespace solvercheck {

DepthTablesSetup prepareDepthTables(const std::optional<std::filesystem::path>& folder) {
    DepthTablesSetup setup;
    std::mutex logLock;
    setSolverLogSink([&](std::string_view line) {
        // The lock lets log lines arrive from more than one thread.
        const std::lock_guard guard(logLock);
        setup.log.emplace_back(line);
    });
    const auto start = std::chrono::steady_clock::now();
    cubie::prepareDepthTables(folder);
    setup.ready = cubie::DepthTables::shared().wait();
    setup.millis =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    // The sink refers to this function's locals, so it has to be removed before they go out of
    // scope.
    setSolverLogSink({});
    return setup;
}

void printDepthTablesSetup(const DepthTablesSetup& setup, std::ostream& out) {
    for (const std::string& line : setup.log) {
        out << "log: " << line << '\n';
    }
    out << std::fixed << std::setprecision(3) << "distance tables ms: " << setup.millis << '\n';
    out << "distance tables: " << (setup.ready ? "ready" : "not made") << '\n';
}

long residentBytes() {
    std::ifstream statm("/proc/self/statm");
    long size = 0;
    long resident = 0;
    statm >> size >> resident;
    // The second field of statm counts pages, hence the factor. If the file cannot be read, the
    // result is 0.
    return resident * sysconf(_SC_PAGESIZE);
}

} // namespace solvercheck
