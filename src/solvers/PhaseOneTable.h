#pragma once

#include "solvers/PhaseOneDepths.h"

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <thread>

// A phase-1 distance table made on a background thread, so that no search ever waits for it: until it is
// ready the searches prune with their own smaller tables.
namespace cubie {

class PhaseOneTable {
public:
    // Makes the table; none when stopped or when it cannot be made.
    using Maker = std::function<std::unique_ptr<PhaseOneDepths>(std::stop_token)>;

    PhaseOneTable() = default;
    PhaseOneTable(const PhaseOneTable&) = delete;
    PhaseOneTable& operator=(const PhaseOneTable&) = delete;
    // Stops the maker and waits for it.
    ~PhaseOneTable();

    // The table every search uses unless given another. It lives as long as the process.
    static PhaseOneTable& shared();

    // Starts make on a background thread; the first call only, later ones do nothing.
    void prepare(Maker make);
    // The table once made, else none.
    const PhaseOneDepths* ready() const { return ready_.load(std::memory_order_acquire); }
    // Waits until the maker has finished; none when it made nothing or was never started.
    const PhaseOneDepths* wait() const;

private:
    std::atomic<const PhaseOneDepths*> ready_{nullptr};
    std::unique_ptr<PhaseOneDepths> table_;
    mutable std::mutex lock_;
    mutable std::condition_variable finished_;
    bool started_ = false;
    bool done_ = false;
    // Last, so that it stops before anything it uses goes.
    std::jthread worker_;
};

// The folder of the game's own cached files: $XDG_CACHE_HOME/cube, or ~/.cache/cube; none without a home.
std::optional<std::filesystem::path> defaultCacheFolder();

// Threads worth giving the build on this machine.
int buildThreads();

// Reads the table from its file in the folder; builds it with `threads` threads when the file is missing,
// cut short, damaged or of another version (each logged), and writes it back for the next start. Without
// a folder it only builds.
std::unique_ptr<PhaseOneDepths> loadOrBuildPhaseOneDepths(const std::optional<std::filesystem::path>& folder,
                                                          int threads, std::stop_token stop = {});

// Starts the shared table from the cache folder (the default one unless given) on a background thread.
void preparePhaseOneTable(std::optional<std::filesystem::path> folder = defaultCacheFolder());

} // namespace cubie
