/*
 * Gets the shared phase-one table ready before a benchmark times anything, and reports how that
 * went. The setup call gathers the solver's log lines through a temporary sink, blocks until the
 * wait for the table ends, and returns the outcome with the time taken. The print function writes
 * that result out.
 */
#include "PhaseOneSetup.h"

#include "solvers/PhaseOneTable.h"
#include "solvers/SolverLog.h"

#include <chrono>
#include <fstream>
#include <iomanip>
#include <mutex>
#include <unistd.h>

namespace solvercheck {

PhaseOneSetup preparePhaseOneTable(const std::optional<std::filesystem::path>& folder) {
    PhaseOneSetup setup;
    std::mutex logLock;
    setSolverLogSink([&](std::string_view line) {
        // Log lines may come from another thread while this one waits, so appending is locked.
        const std::lock_guard guard(logLock);
        setup.log.emplace_back(line);
    });
    const auto start = std::chrono::steady_clock::now();
    cubie::preparePhaseOneTable(folder);
    // A null pointer from the wait means there is no table to use.
    setup.ready = cubie::PhaseOneTable::shared().wait() != nullptr;
    setup.millis =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    // The sink holds references to the local setup and lock and must not outlive them.
    setSolverLogSink({});
    return setup;
}

void printPhaseOneSetup(const PhaseOneSetup& setup, std::ostream& out) {
    for (const std::string& line : setup.log) {
        out << "log: " << line << '\n';
    }
    out << std::fixed << std::setprecision(3) << "phase-one table ms: " << setup.millis << '\n';
    out << "phase-one table: " << (setup.ready ? "ready" : "none") << '\n';
}

long residentBytes() {
    std::ifstream statm("/proc/self/statm");
    long size = 0;
    long resident = 0;
    statm >> size >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

} // namespace solvercheck
