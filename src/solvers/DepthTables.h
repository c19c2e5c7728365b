#pragma once

#include "solvers/PhaseOneDepths.h"
#include "solvers/PhaseTwoDepths.h"

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <thread>

// The exact phase-1 and phase-2 distance tables, made on a background thread so that no search ever waits
// for them: until a table is ready the searches prune with their own smaller tables.
namespace cubie {

class DepthTables {
public:
    // Make the tables, or none when stopped or when they cannot be made.
    struct Makers {
        std::function<std::unique_ptr<PhaseOneDepths>(std::stop_token)> phaseOne;
        std::function<std::unique_ptr<PhaseTwoDepths>(std::stop_token)> phaseTwo;
    };

    DepthTables() = default;
    DepthTables(const DepthTables&) = delete;
    DepthTables& operator=(const DepthTables&) = delete;
    // Stops the makers and waits for them.
    ~DepthTables();

    // The tables every search uses unless given others. They live as long as the process.
    static DepthTables& shared();

    // Starts the makers on a background thread, one after the other; the first call only, later ones do
    // nothing.
    void prepare(Makers makers);
    // Each table once made, else none.
    const PhaseOneDepths* phaseOne() const { return phaseOne_.load(std::memory_order_acquire); }
    const PhaseTwoDepths* phaseTwo() const { return phaseTwo_.load(std::memory_order_acquire); }
    // Waits until the makers have finished; false when a table was not made or nothing was started.
    bool wait() const;

private:
    std::atomic<const PhaseOneDepths*> phaseOne_{nullptr};
    std::atomic<const PhaseTwoDepths*> phaseTwo_{nullptr};
    std::unique_ptr<PhaseOneDepths> ownPhaseOne_;
    std::unique_ptr<PhaseTwoDepths> ownPhaseTwo_;
    mutable std::mutex lock_;
    mutable std::condition_variable finished_;
    bool started_ = false;
    bool done_ = false;
    // Last, so that it stops before anything it uses goes.
    std::jthread worker_;
};

// The folder of the game's own cached files: $XDG_CACHE_HOME/cube, or ~/.cache/cube; none without a home.
std::optional<std::filesystem::path> defaultCacheFolder();

// Threads worth giving a build on this machine.
int buildThreads();

// Each reads its table from its file in the folder; builds it with `threads` threads when the file is
// missing, cut short, damaged or of another version (each logged), and writes it back for the next start.
// Without a folder they only build.
std::unique_ptr<PhaseOneDepths> loadOrBuildPhaseOneDepths(const std::optional<std::filesystem::path>& folder,
                                                          int threads, std::stop_token stop = {});
std::unique_ptr<PhaseTwoDepths> loadOrBuildPhaseTwoDepths(const std::optional<std::filesystem::path>& folder,
                                                          int threads, std::stop_token stop = {});

// Both makers, reading and writing the folder.
DepthTables::Makers cachedDepthTables(std::optional<std::filesystem::path> folder, int threads);

// Starts the shared tables from the cache folder (the default one unless given) on a background thread.
void prepareDepthTables(std::optional<std::filesystem::path> folder = defaultCacheFolder());

} // namespace cubie
