/*
 * Makes a large distance table on one background thread, from a cache file or by a fresh build,
 * and hands it to the searches through an atomic pointer. The maker passed to prepare() runs
 * without the lock; its result is then stored, published and flagged as finished under the lock.
 * Readers see null until that moment and the whole table after it. A maker that throws a standard
 * exception or returns nothing also ends in the finished state, so waiters wake with null. The
 * started flag is not reset, so a failed attempt is not repeated by a later prepare().
 */
#include "solvers/PhaseOneTable.h"

#include "solvers/SolverLog.h"
#include "solvers/TableFile.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <exception>
#include <string>

namespace cubie {

namespace {

// Raised whenever the table's layout or content changes, so that older files are built again.
constexpr uint32_t kFileVersion = 1;
constexpr const char* kFileName = "phase-one-depths.bin";
constexpr int kMostBuildThreads = 8;

double millisSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

PhaseOneTable::~PhaseOneTable() = default;

PhaseOneTable& PhaseOneTable::shared() {
    // Never destroyed: a search on another thread may still read the table while the process ends.
    static PhaseOneTable* const table = new PhaseOneTable();
    // Stops a build still running when the process ends, before the statics it may use are gone.
    static const struct Stopper {
        ~Stopper() {
            // The thread member stops and joins by itself only when its table is destroyed, which
            // does not happen here, so both are done by hand. If prepare() was never called the
            // thread is not joinable, and join() would throw.
            table->worker_.request_stop();
            if (table->worker_.joinable()) {
                table->worker_.join();
            }
        }
    } stopper;
    return *table;
}

void PhaseOneTable::prepare(Maker make) {
    const std::lock_guard guard(lock_);
    if (started_) {
        return;
    }
    // Set under the lock before the thread exists, so two callers arriving together cannot both
    // start a worker.
    started_ = true;
    worker_ = std::jthread([this, make = std::move(make)](std::stop_token stop) {
        std::unique_ptr<PhaseOneDepths> table;
        try {
            // Runs without lock_, so a second prepare() returns at once instead of blocking for
            // the length of a build.
            table = make(stop);
        } catch (const std::exception& e) {
            // An exception that left the thread function would end the process. Here the table
            // stays null and the steps below still run.
            solverLog(std::string("Phase-one table: not made: ") + e.what());
        }
        const std::lock_guard done(lock_);
        table_ = std::move(table);
        // The release store pairs with the acquire load in ready(): a reader that sees the pointer
        // also sees the filled table behind it. table_ already owns the object by then.
        ready_.store(table_.get(), std::memory_order_release);
        done_ = true;
        finished_.notify_all();
    });
}

const PhaseOneDepths* PhaseOneTable::wait() const {
    std::unique_lock guard(lock_);
    // Without !started_ a call before prepare() would sleep with nobody to wake it; done_ covers a
    // worker that finished before the wait began.
    finished_.wait(guard, [&] { return done_ || !started_; });
    return ready();
}

std::optional<std::filesystem::path> defaultCacheFolder() {
    // A relative XDG folder is not to be used, as the base directory rules say.
    if (const char* xdg = std::getenv("XDG_CACHE_HOME");
        xdg != nullptr && std::filesystem::path(xdg).is_absolute()) {
        return std::filesystem::path(xdg) / "cube";
    }
    if (const char* home = std::getenv("HOME");
        home != nullptr && std::filesystem::path(home).is_absolute()) {
        return std::filesystem::path(home) / ".cache" / "cube";
    }
    return std::nullopt;
}

int buildThreads() {
    // One hardware thread is left free: 4 give 3, and 16 give 15, cut to 8. The library may report
    // 0 for "unknown", which becomes -1 and is raised to 1.
    return std::clamp(static_cast<int>(std::thread::hardware_concurrency()) - 1, 1, kMostBuildThreads);
}

std::unique_ptr<PhaseOneDepths> loadOrBuildPhaseOneDepths(const std::optional<std::filesystem::path>& folder,
                                                          int threads, std::stop_token stop) {
    const auto start = std::chrono::steady_clock::now();
    const std::optional<std::filesystem::path> file =
        folder ? std::optional(*folder / kFileName) : std::nullopt;
    if (file && std::filesystem::exists(*file)) {
        // Both the file reader and fromWords() must accept the content; a refusal by either falls
        // through to the build.
        if (auto words = readTableFile(*file, kFileVersion, PhaseOneDepths::kWords)) {
            if (auto table = PhaseOneDepths::fromWords(std::move(*words))) {
                solverLog("Phase-one table: loaded from " + file->string() + " in " +
                          std::to_string(millisSince(start)) + " ms");
                return table;
            }
            solverLog("Phase-one table: " + file->string() + " does not hold the table");
        }
        solverLog("Phase-one table: building it again");
    } else if (file) {
        solverLog("Phase-one table: no file at " + file->string() + " yet; building it");
    }
    auto table = PhaseOneDepths::build(threads, stop);
    if (!table) {
        // Returns before the write below, so a stopped build puts nothing in the cache.
        return nullptr;
    }
    solverLog("Phase-one table: built in " + std::to_string(millisSince(start)) + " ms with " +
              std::to_string(threads) + " threads");
    // A failed write costs only the next start its shortcut; the table is returned all the same.
    if (file && writeTableFile(*file, kFileVersion, table->words())) {
        solverLog("Phase-one table: written to " + file->string());
    }
    return table;
}

void preparePhaseOneTable(std::optional<std::filesystem::path> folder) {
    // The closure owns the folder because the worker uses it after this function has returned.
    PhaseOneTable::shared().prepare([folder = std::move(folder)](std::stop_token stop) {
        return loadOrBuildPhaseOneDepths(folder, buildThreads(), stop);
    });
}

} // namespace cubie
