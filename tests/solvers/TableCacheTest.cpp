/*
 * Tests how a table is kept on disk: built when there is no usable file, written out, and read
 * back the next time. A build counter shows whether a load came from the file, and the solver log
 * gives the reason when it did not. The last test checks which folder the environment selects. The
 * log sink and the environment belong to the whole process, so the tests reset them.
 */
#include "solvers/CachedTable.h"
#include "solvers/DepthTables.h"
#include "solvers/SolverLog.h"

#include <cstdlib>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <random>

namespace {

namespace fs = std::filesystem;

// A table of four words whose builds are counted.
struct SmallTable {
    static constexpr int64_t kWords = 4;
    // Static, because a load returns a new object and the count must carry over from one load to
    // the next.
    static inline int builds = 0;

    std::vector<uint32_t> entries;

    static std::unique_ptr<SmallTable> build(int, std::stop_token) {
        ++builds;
        return std::make_unique<SmallTable>(SmallTable{{0x11111111, 0x22222222, 0x33333333, 0x44444444}});
    }
    static std::unique_ptr<SmallTable> fromWords(std::vector<uint32_t> words) {
        return std::make_unique<SmallTable>(SmallTable{std::move(words)});
    }
    std::span<const uint32_t> words() const { return entries; }
};

class TableCache : public ::testing::Test {
protected:
    void SetUp() override {
        // The random number keeps runs at the same time from sharing a folder. The folder is not
        // made here, so the first load has to create it.
        folder_ = fs::temp_directory_path() / ("table-cache-test-" + std::to_string(std::random_device()()));
        setSolverLogSink([this](std::string_view line) { log_.emplace_back(line); });
        SmallTable::builds = 0;
    }
    void TearDown() override {
        setSolverLogSink({});
        fs::remove_all(folder_);
    }

    std::unique_ptr<SmallTable> load(uint32_t version = 1) {
        // Clearing the log first makes logged() speak of the latest load alone.
        log_.clear();
        return cubie::loadOrBuild<SmallTable>("Small table", "small.bin", version, folder_, 1, {});
    }
    bool logged(std::string_view part) const {
        return std::any_of(log_.begin(), log_.end(),
                           [&](const std::string& l) { return l.find(part) != l.npos; });
    }
    fs::path file() const { return folder_ / "small.bin"; }
    std::string bytes() const {
        std::ifstream in(file(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    void setBytes(const std::string& b) const {
        // The unnamed stream closes at the end of this statement, so the bytes are written before
        // the next load. trunc drops the old content, which may be longer than the new.
        std::ofstream(file(), std::ios::binary | std::ios::trunc) << b;
    }

    fs::path folder_;
    std::vector<std::string> log_;
};

TEST_F(TableCache, AFreshBuildIsWrittenAndReadBack) {
    const auto built = load();
    EXPECT_EQ(SmallTable::builds, 1);
    EXPECT_TRUE(logged("no file at")) << log_[0];
    EXPECT_TRUE(logged("written to"));
    // The header, then the four words.
    EXPECT_EQ(fs::file_size(file()), 32u + 16u);
    const auto read = load();
    EXPECT_EQ(SmallTable::builds, 1);
    EXPECT_TRUE(logged("loaded from"));
    EXPECT_EQ(read->entries, built->entries);
}

// Whatever is wrong with the file, the table is built again, the reason is logged, and the file written
// afresh reads back.
TEST_F(TableCache, AnUnusableFileIsBuiltAgainWithTheReasonLogged) {
    // A good file has 48 bytes: 32 of header and 16 of words. Cutting 3 leaves 45 - 32 = 13 of the
    // 16. Offset 40 lies in the third word, so a change there is caught by the checksum; offset 16
    // lies in the header's word count.
    const struct {
        const char* name;
        std::function<void(std::string&)> damage;
        uint32_t version;
        const char* reason;
    } cases[] = {
        {"truncated", [](std::string& b) { b.resize(b.size() - 3); }, 1, "truncated: 13 of 16"},
        {"header cut", [](std::string& b) { b.resize(20); }, 1, "truncated in its header"},
        {"a flipped byte", [](std::string& b) { b.replace(40, 1, 1, static_cast<char>(b.at(40) ^ 0x10)); }, 1,
         "checksum does not match"},
        {"another version", [](std::string&) {}, 2, "version 1, not 2"},
        {"another size", [](std::string& b) { b.replace(16, 1, 1, '\5'); }, 1, "holds 5 words, not 4"},
        {"longer", [](std::string& b) { b += 'x'; }, 1, "longer than its table"},
        {"not a table", [](std::string& b) { b.assign(64, 'z'); }, 1, "not a table file"},
    };
    for (const auto& c : cases) {
        SmallTable::builds = 0;
        fs::remove_all(folder_);
        load(1);
        std::string damaged = bytes();
        c.damage(damaged);
        setBytes(damaged);
        const auto table = load(c.version);
        ASSERT_NE(table, nullptr) << c.name;
        // One build made the good file and one replaced the damaged one. The load below must not
        // add a third, which proves that the new file was written with the version asked for.
        EXPECT_EQ(SmallTable::builds, 2) << c.name;
        EXPECT_TRUE(logged(c.reason)) << c.name;
        EXPECT_TRUE(logged("building it again")) << c.name;
        load(c.version);
        EXPECT_EQ(SmallTable::builds, 2) << c.name << ": the file written again does not read back";
    }
}

TEST_F(TableCache, AFolderThatCannotBeMadeStillGivesTheTable) {
    fs::create_directories(folder_);
    std::ofstream(folder_ / "file") << "in the way";
    log_.clear();
    // A plain file already stands at this path, so no folder can be made there. load() uses
    // folder_ itself, hence the direct call.
    const auto table = cubie::loadOrBuild<SmallTable>("Small table", "small.bin", 1, folder_ / "file", 1, {});
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(logged("cannot make its folder"));
    EXPECT_FALSE(logged("written to"));
}

TEST(CacheFolder, FollowsTheBaseDirectoryRules) {
    // Copies the value, since the pointer from getenv() may not stay valid once the variable is
    // set again. Unset and empty are kept apart.
    const auto keep = [](const char* name) {
        const char* v = std::getenv(name);
        return v != nullptr ? std::optional<std::string>(v) : std::nullopt;
    };
    const std::optional<std::string> xdg = keep("XDG_CACHE_HOME");
    const std::optional<std::string> home = keep("HOME");
    // A null pointer means unset. By the XDG rules, an empty or relative XDG_CACHE_HOME is
    // ignored, so those cases fall back to .cache under HOME; with neither variable there is no
    // folder.
    const struct {
        const char* xdg;
        const char* home;
        std::optional<fs::path> folder;
    } cases[] = {
        {"/var/cache-of-user", "/home/user", fs::path("/var/cache-of-user/cube")},
        {nullptr, "/home/user", fs::path("/home/user/.cache/cube")},
        {"relative/cache", "/home/user", fs::path("/home/user/.cache/cube")},
        {"", "/home/user", fs::path("/home/user/.cache/cube")},
        {nullptr, nullptr, std::nullopt},
    };
    for (const auto& c : cases) {
        c.xdg != nullptr ? setenv("XDG_CACHE_HOME", c.xdg, 1) : unsetenv("XDG_CACHE_HOME");
        c.home != nullptr ? setenv("HOME", c.home, 1) : unsetenv("HOME");
        // EXPECT rather than ASSERT, because a failure must not skip the lines that restore the
        // variables.
        EXPECT_EQ(cubie::defaultCacheFolder(), c.folder) << (c.xdg ? c.xdg : "no XDG_CACHE_HOME");
    }
    xdg ? setenv("XDG_CACHE_HOME", xdg->c_str(), 1) : unsetenv("XDG_CACHE_HOME");
    home ? setenv("HOME", home->c_str(), 1) : unsetenv("HOME");
}

} // namespace
