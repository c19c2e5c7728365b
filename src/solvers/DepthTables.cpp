/*
 * Makes the two distance tables on one background thread and hands them to searches through atomic
 * pointers. prepare() starts the worker, which runs the phase-1 maker and then the phase-2 maker,
 * publishing each table as soon as it is there. Readers poll phaseOne() and phaseTwo() without the
 * lock, and wait() blocks until the worker is through. The free functions supply the makers, which
 * go through the cache folder, and prepareDepthTables() ties them to the shared instance.
 */
#include "solvers/DepthTables.h"

#include "solvers/CachedTable.h"
#include "solvers/SolverLog.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <string>

namespace cubie {

namespace {

// Raised whenever a table's layout or content changes, so that older files are built again.
constexpr uint32_t kPhaseOneVersion = 1;
constexpr uint32_t kPhaseTwoVersion = 1;
constexpr int kMostBuildThreads = 8;

} // namespace

DepthTables::~DepthTables() = default;

DepthTables& DepthTables::shared() {
    // Never destroyed: a search on another thread may still read the tables while the process ends.
    static DepthTables* const tables = new DepthTables();
    // Stops a build still running when the process ends, before the statics it may use are gone.
    static const struct Stopper {
        ~Stopper() {
            tables->worker_.request_stop();
            // When prepare() was never called there is no thread, and joining an empty jthread
            // would throw.
            if (tables->worker_.joinable()) {
                tables->worker_.join();
            }
        }
    } stopper;
    return *tables;
}

void DepthTables::prepare(Makers makers) {
    const std::lock_guard guard(lock_);
    if (started_) {
        return;
    }
    // Set under the lock before the thread starts, so two simultaneous calls cannot both start a
    // worker.
    started_ = true;
    worker_ = std::jthread([this, makers = std::move(makers)](std::stop_token stop) {
        try {
            auto one = makers.phaseOne(stop);
            {
                const std::lock_guard published(lock_);
                ownPhaseOne_ = std::move(one);
                // The release store pairs with the acquire load in phaseOne(): a search that sees
                // the pointer also sees the filled table. The owner is set first and not replaced
                // afterwards, so the pointer stays good as long as this object.
                phaseOne_.store(ownPhaseOne_.get(), std::memory_order_release);
            }
            // A stop during the first maker skips the second; storing null then leaves phaseTwo()
            // as it was.
            auto two = stop.stop_requested() ? nullptr : makers.phaseTwo(stop);
            const std::lock_guard published(lock_);
            ownPhaseTwo_ = std::move(two);
            phaseTwo_.store(ownPhaseTwo_.get(), std::memory_order_release);
        } catch (const std::exception& e) {
            // A failure in the second maker leaves the first table published and usable.
            solverLog(std::string("Distance tables: not made: ") + e.what());
        }
        // Reached after success, stop or a caught exception alike, so wait() is woken in each
        // case. The lock taken inside the try block is already released here; the mutex is not
        // recursive.
        const std::lock_guard done(lock_);
        done_ = true;
        finished_.notify_all();
    });
}

bool DepthTables::wait() const {
    std::unique_lock guard(lock_);
    // Without the test of started_, a call before prepare() would block with nobody to wake it.
    finished_.wait(guard, [&] { return done_ || !started_; });
    return phaseOne() != nullptr && phaseTwo() != nullptr;
}

std::optional<std::filesystem::path> defaultCacheFolder() {
    // A relative XDG folder is to be ignored, as the base directory rules say.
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
    // One hardware thread is left free for the rest of the program: 4 give 3, 16 give 8. An
    // unknown count is reported as 0, which becomes -1 and is raised to 1.
    return std::clamp(static_cast<int>(std::thread::hardware_concurrency()) - 1, 1, kMostBuildThreads);
}

std::unique_ptr<PhaseOneDepths> loadOrBuildPhaseOneDepths(const std::optional<std::filesystem::path>& folder,
                                                          int threads, std::stop_token stop) {
    return loadOrBuild<PhaseOneDepths>("Phase-one table", "phase-one-depths.bin", kPhaseOneVersion, folder,
                                       threads, stop);
}

std::unique_ptr<PhaseTwoDepths> loadOrBuildPhaseTwoDepths(const std::optional<std::filesystem::path>& folder,
                                                          int threads, std::stop_token stop) {
    return loadOrBuild<PhaseTwoDepths>("Phase-two table", "phase-two-depths.bin", kPhaseTwoVersion, folder,
                                       threads, stop);
}

DepthTables::Makers cachedDepthTables(std::optional<std::filesystem::path> folder, int threads) {
    // Each maker holds its own copy of the folder, because it runs on the worker after this call
    // has returned.
    return {
        [folder, threads](std::stop_token stop) { return loadOrBuildPhaseOneDepths(folder, threads, stop); },
        [folder, threads](std::stop_token stop) { return loadOrBuildPhaseTwoDepths(folder, threads, stop); }};
}

void prepareDepthTables(std::optional<std::filesystem::path> folder) {
    DepthTables::shared().prepare(cachedDepthTables(std::move(folder), buildThreads()));
}

} // namespace cubie
