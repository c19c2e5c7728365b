/*
 * Exercises the settings store through its JSON file, where each value is an object with one type
 * tag, such as {"integer": 3}. Most tests write a file by hand or through one store and then open
 * another store on it, since a setter saves before it returns. A save adds the store's own changes
 * to the file as it is at that moment. A file that is no JSON object is renamed with ".corrupt-"
 * in its name, whereas a damaged entry is skipped and left in place. The captured log lets the
 * tests count the messages too.
 */
#include "platform/foundation/DefaultsStore.h"

#include "platform/foundation/Log.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <sys/mount.h>
#include <sys/resource.h>
#include <vector>

using foundation::DefaultsArray;
using foundation::DefaultsData;
using foundation::DefaultsStore;
using foundation::DefaultsValue;

namespace {

class DefaultsStoreTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_folder.isValid());
        // The sink keeps a pointer to this fixture, so TearDown must remove it while the fixture
        // still exists.
        foundation::setLogSink([this](const std::string& line) { m_log.push_back(line); });
    }
    void TearDown() override { foundation::setLogSink({}); }

    std::filesystem::path path(const std::string& name) const {
        return std::filesystem::path(m_folder.path().toStdString()) / name;
    }
    // The temporary stream is closed at the end of its statement, so the text is in the file
    // before the path is returned. Binary mode keeps the bytes as given.
    std::filesystem::path write(const std::string& name, const std::string& text) const {
        std::ofstream(path(name), std::ios::binary) << text;
        return path(name);
    }
    static std::string read(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // Finds set-aside files by a part of their name, because the rest of the name is not fixed.
    std::vector<std::filesystem::path> asideFiles() const {
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::directory_iterator(path(""))) {
            if (entry.path().filename().string().find(".corrupt-") != std::string::npos) {
                found.push_back(entry.path());
            }
        }
        return found;
    }

    QTemporaryDir m_folder;
    std::vector<std::string> m_log;
};

// The largest 64-bit integer must not pass through a double, which is exact only up to 2^53. A
// whole number under the double tag still reads as a double, and not-a-number is written as the
// text "nan" because JSON has no such number.
TEST_F(DefaultsStoreTest, ReadsEveryTypeFromAHandWrittenFile) {
    const auto file = write("defaults.json", R"({
        "flag": {"bool": false},
        "count": {"integer": 9223372036854775807},
        "zoom": {"double": 0.0},
        "whole": {"double": 1},
        "name": {"string": "Grüße"},
        "blob": {"data": "AAH/"},
        "list": {"array": [{"integer": -3}, {"array": [{"string": "x"}]}]},
        "bad": {"double": "nan"}
    })");
    const DefaultsStore store(file);
    EXPECT_EQ(store.boolForKey("flag"), false);
    EXPECT_EQ(store.integerForKey("count"), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(store.doubleForKey("zoom"), 0.0);
    EXPECT_EQ(store.doubleForKey("whole"), 1.0);
    EXPECT_EQ(store.stringForKey("name"), "Grüße");
    EXPECT_EQ(store.dataForKey("blob"), (DefaultsData{0x00, 0x01, 0xff}));
    const DefaultsArray inner{DefaultsValue{std::string("x")}};
    EXPECT_EQ(store.arrayForKey("list"),
              (DefaultsArray{DefaultsValue{std::int64_t{-3}}, DefaultsValue{inner}}));
    EXPECT_TRUE(std::isnan(store.doubleForKey("bad").value()));
    EXPECT_TRUE(m_log.empty());
}

// A typed getter gives nothing in both cases; objectForKey is what tells them apart, as it returns
// the value whatever its type.
TEST_F(DefaultsStoreTest, TellsAnAbsentKeyFromAKeyOfAnotherType) {
    const DefaultsStore store(write("defaults.json", R"({"zoom": {"integer": 1}})"));
    EXPECT_EQ(store.doubleForKey("zoom"), std::nullopt);
    EXPECT_EQ(store.objectForKey("zoom"), DefaultsValue{std::int64_t{1}});
    EXPECT_EQ(store.doubleForKey("missing"), std::nullopt);
    EXPECT_EQ(store.objectForKey("missing"), std::nullopt);
}

// The values are ones that a careless round trip would change: the smallest 64-bit integer, an
// infinity that JSON cannot express as a number, 0.1, and a float that must come back to the same
// float. False, zero and the empty text must come back as values, not as absent keys. The folders
// in the path do not exist before the first save.
TEST_F(DefaultsStoreTest, EveryChangeIsOnDiskForTheNextStore) {
    const auto file = path("sub/folder/defaults.json");
    {
        DefaultsStore first(file);
        first.setBool("flag", false);
        first.setInteger("count", std::numeric_limits<std::int64_t>::min());
        first.setDouble("zoom", 0.0);
        first.setDouble("float", static_cast<double>(1.4f));
        first.setDouble("tenth", 0.1);
        first.setDouble("infinite", -std::numeric_limits<double>::infinity());
        first.setString("name", "");
        first.setData("blob", {0x00, 0xfe});
        first.setArray("triple", {DefaultsValue{0.34906584}, DefaultsValue{0.0}, DefaultsValue{0.0}});
        first.setString("gone", "soon");
        first.removeObjectForKey("gone");
    }
    const DefaultsStore second(file);
    EXPECT_EQ(second.boolForKey("flag"), false);
    EXPECT_EQ(second.integerForKey("count"), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(second.doubleForKey("zoom"), 0.0);
    EXPECT_EQ(static_cast<float>(second.doubleForKey("float").value()), 1.4f);
    EXPECT_EQ(second.doubleForKey("tenth"), 0.1);
    EXPECT_EQ(second.doubleForKey("infinite"), -std::numeric_limits<double>::infinity());
    EXPECT_EQ(second.stringForKey("name"), "");
    EXPECT_EQ(second.dataForKey("blob"), (DefaultsData{0x00, 0xfe}));
    EXPECT_EQ(second.arrayForKey("triple"),
              (DefaultsArray{DefaultsValue{0.34906584}, DefaultsValue{0.0}, DefaultsValue{0.0}}));
    EXPECT_EQ(second.objectForKey("gone"), std::nullopt);
    EXPECT_TRUE(m_log.empty());
}

// An empty file counts as damaged as well, and so does valid JSON whose top level is an array or a
// text. The damaged bytes must survive twice: when they are set aside and when the store later
// saves a new file under the old name.
TEST_F(DefaultsStoreTest, AFileThatIsNoJsonObjectIsSetAsideUntouchedAndTheStoreStartsEmpty) {
    const std::vector<std::string> badFiles{
        "",
        "{\"zoom\": {\"double\": 1.0}",
        "[1, 2]",
        "\"zoom\"",
    };
    for (const std::string& text : badFiles) {
        SCOPED_TRACE(text);
        // The folder is emptied for each case, since the file set aside by the case before would
        // spoil the count of one below.
        std::filesystem::remove_all(path(""));
        std::filesystem::create_directories(path(""));
        m_log.clear();
        const auto file = write("defaults.json", text);

        DefaultsStore store(file);
        EXPECT_EQ(store.objectForKey("zoom"), std::nullopt);
        const auto aside = asideFiles();
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(read(aside.front()), text);
        ASSERT_EQ(m_log.size(), 1u);
        EXPECT_NE(m_log.front().find("moved it aside"), std::string::npos) << m_log.front();

        store.setBool("fresh", true);
        EXPECT_EQ(DefaultsStore(file).boolForKey("fresh"), true);
        EXPECT_EQ(read(aside.front()), text);
    }
}

// One damaged or unknown entry used to set the whole file aside, losing every other setting for the run.
TEST_F(DefaultsStoreTest, AnEntryThatIsNoTaggedValueIsIgnoredAndEveryOtherIsRead) {
    const std::vector<std::string> badEntries{
        R"({"float": 1.0})",
        R"(1.0)",
        R"({"double": 1.0, "bool": true})",
        R"({"integer": 1.5})",
        R"({"bool": "NO"})",
        R"({"data": "not base64!"})",
        R"({"array": [{"integer": 1}, 2]})",
        R"({"string": 7})",
        R"({"double": "-nan"})",
        R"({"string": "\ud800"})",
        R"({"array": [{"string": "a\udfffb"}]})",
    };
    for (const std::string& entry : badEntries) {
        SCOPED_TRACE(entry);
        std::filesystem::remove_all(path(""));
        std::filesystem::create_directories(path(""));
        m_log.clear();
        const auto file = write("defaults.json", R"({"before": {"bool": true}, "bad": )" + entry +
                                                     R"(, "after": {"integer": 3}})");

        DefaultsStore store(file);
        EXPECT_EQ(store.boolForKey("before"), true);
        EXPECT_EQ(store.integerForKey("after"), 3);
        EXPECT_EQ(store.objectForKey("bad"), std::nullopt);
        EXPECT_TRUE(asideFiles().empty());
        ASSERT_EQ(m_log.size(), 1u);
        EXPECT_NE(m_log.front().find("\"bad\" is not a tagged defaults value"), std::string::npos)
            << m_log.front();

        // A later version's entry survives this version's saves untouched.
        store.setBool("fresh", true);
        const QJsonObject onDisk = QJsonDocument::fromJson(QByteArray::fromStdString(read(file))).object();
        // The entry is wrapped in an array because one of the cases is a bare number, while a JSON
        // document here holds an object or an array at its top.
        EXPECT_EQ(onDisk.value("bad"),
                  QJsonDocument::fromJson(QByteArray::fromStdString("[" + entry + "]")).array().at(0));
        EXPECT_EQ(DefaultsStore(file).boolForKey("fresh"), true);
    }
}

// A lone half of a surrogate pair cannot be turned into UTF-8, so no caller could ask for this
// key. The save must still write the escape back as it stood.
TEST_F(DefaultsStoreTest, AKeyThatIsNoValidTextIsIgnoredAndLeftInTheFile) {
    const auto file = write("defaults.json", R"({"\udc00x": {"bool": true}, "good": {"bool": true}})");
    DefaultsStore store(file);
    EXPECT_EQ(store.boolForKey("good"), true);
    ASSERT_EQ(m_log.size(), 1u);
    EXPECT_NE(m_log.front().find("is a key that is not valid text"), std::string::npos) << m_log.front();
    store.setBool("fresh", true);
    EXPECT_NE(read(file).find(R"("\udc00x")"), std::string::npos) << read(file);
}

// The first half checks that values come back exactly, the second that text which is not UTF-8 is
// refused before anything changes in memory or on disk.
TEST_F(DefaultsStoreTest, ValuesComeBackExactlyAndTextThatWouldNotIsRefused) {
    const auto file = path("defaults.json");
    {
        DefaultsStore store(file);
        store.setDouble("negativeZero", -0.0);
        // The length of 3 is given because a plain literal would end at the zero byte.
        store.setArray("list", {DefaultsValue{-0.0}, DefaultsValue{std::string("a\0b", 3)}});
        store.setString("text", "Grüße \xf0\x9f\xa7\x8a\t\"\\");
        store.setString("Schlüssel", "");
    }
    const DefaultsStore back(file);
    // Minus zero compares equal to zero, so only the sign bit shows that it was kept.
    EXPECT_TRUE(std::signbit(back.doubleForKey("negativeZero").value()));
    const DefaultsArray list = back.arrayForKey("list").value();
    EXPECT_TRUE(std::signbit(std::get<double>(list.at(0).value)));
    EXPECT_EQ(std::get<std::string>(list.at(1).value), std::string("a\0b", 3));
    EXPECT_EQ(back.stringForKey("text"), "Grüße \xf0\x9f\xa7\x8a\t\"\\");
    EXPECT_EQ(back.stringForKey("Schlüssel"), "");

    const std::string before = read(file);
    DefaultsStore store(file);
    // These are a byte that UTF-8 does not use, an overlong form of "/", an encoded surrogate, a
    // Latin-1 letter and a sequence cut off after two of its three bytes. Each is tried as a
    // value, as a key and inside a nested array.
    const std::vector<std::string> notUtf8{"\xff", "\xc0\xaf", "\xed\xa0\x80", "caf\xe9", "\xe2\x82"};
    for (const std::string& bad : notUtf8) {
        EXPECT_THROW(store.setString("text", bad), std::invalid_argument);
        EXPECT_THROW(store.setBool(bad, true), std::invalid_argument);
        EXPECT_THROW(store.setArray("list", {DefaultsValue{DefaultsArray{DefaultsValue{bad}}}}),
                     std::invalid_argument);
    }
    EXPECT_EQ(store.stringForKey("text"), "Grüße \xf0\x9f\xa7\x8a\t\"\\");
    EXPECT_EQ(read(file), before);
}

// Two instances of the game on one settings file: each save adds its own changes to the file as it is.
TEST_F(DefaultsStoreTest, TwoStoresOnOneFileKeepEachOthersChanges) {
    const auto file = path("defaults.json");
    DefaultsStore first(file);
    DefaultsStore second(file);
    first.setDouble("settings.cubeZoom", 1.4);
    second.setBool("settings.wideMoveEnabled", true);
    first.setInteger("count", 2);
    second.setInteger("count", 3);
    DefaultsStore third(file);
    third.removeObjectForKey("settings.cubeZoom");
    first.setString("name", "first");

    const DefaultsStore after(file);
    EXPECT_EQ(after.objectForKey("settings.cubeZoom"), std::nullopt);
    EXPECT_EQ(after.boolForKey("settings.wideMoveEnabled"), true);
    EXPECT_EQ(after.integerForKey("count"), 3);
    EXPECT_EQ(after.stringForKey("name"), "first");
    EXPECT_TRUE(m_log.empty());
}

// The store loaded its values before the damage, and the damaged file offers nothing to merge
// with. The save therefore writes all the store has in memory, which brings "loaded" back beside
// the new "changed".
TEST_F(DefaultsStoreTest, AFileDamagedWhileRunningIsSetAsideAndThisRunsSettingsWrittenInItsPlace) {
    const auto file = write("defaults.json", R"({"loaded": {"integer": 1}})");
    DefaultsStore store(file);
    write("defaults.json", "{\"half");
    store.setBool("changed", true);
    const auto aside = asideFiles();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(read(aside.front()), "{\"half");
    const DefaultsStore after(file);
    EXPECT_EQ(after.integerForKey("loaded"), 1);
    EXPECT_EQ(after.boolForKey("changed"), true);
    ASSERT_EQ(m_log.size(), 1u);
    EXPECT_NE(m_log.front().find("wrote this run's settings in its place"), std::string::npos)
        << m_log.front();
}

// A leftover is a regular file named after the settings file plus a dot and six characters. Length
// alone does not decide, since "backup" also has six and must stay. Files set aside, longer
// endings, files of another store and a folder with a fitting name stay too.
TEST_F(DefaultsStoreTest, TemporaryFilesOfKilledSavesAreRemovedAtStart) {
    const std::vector<std::string> leftovers{"defaults.json.hbBdnP", "defaults.json.Q1w2E3",
                                             "defaults.json.123456"};
    const std::vector<std::string> kept{"defaults.json.backup", "defaults.json.corrupt-20260101T000000Z",
                                        "defaults.json.toolong7", "other.json.hbBdnP", "defaults.json"};
    for (const auto& name : leftovers) {
        write(name, R"({"half": {"bool": true}})");
    }
    for (const auto& name : kept) {
        write(name, R"({"kept": {"bool": true}})");
    }
    std::filesystem::create_directory(path("defaults.json.AB12cd"));

    const DefaultsStore store(path("defaults.json"));
    for (const auto& name : leftovers) {
        EXPECT_FALSE(std::filesystem::exists(path(name))) << name;
    }
    for (const auto& name : kept) {
        EXPECT_TRUE(std::filesystem::exists(path(name))) << name;
    }
    EXPECT_TRUE(std::filesystem::is_directory(path("defaults.json.AB12cd")));
    EXPECT_EQ(store.boolForKey("kept"), true);
}

// A regular file stands where the folder would have to be, so the save cannot succeed. The single
// line also shows that opening the store there logs nothing.
TEST_F(DefaultsStoreTest, AFailedWriteIsLoggedAndTheValueKeptInMemory) {
    write("blocker", "a file where the folder should be");
    DefaultsStore store(path("blocker/defaults.json"));
    store.setDouble("zoom", 1.4);
    EXPECT_EQ(store.doubleForKey("zoom"), 1.4);
    ASSERT_EQ(m_log.size(), 1u);
    EXPECT_NE(m_log.front().find("kept in memory"), std::string::npos) << m_log.front();
}

// Writes a small file, then saves a long value while the object `failing()` returns makes writes fail. The
// old file must stay as it was, one line must say so, the value must live on in memory and reach the file
// with the next save.
class FailedSave : public DefaultsStoreTest {
protected:
    // Takes a function that returns a guard object: making it starts the failure and destroying it
    // ends the failure. The caller must choose a limit that the first two short values fit under
    // and the 6000 characters do not.
    template <typename Failing> void expectNothingLost(const std::filesystem::path& file, Failing failing) {
        DefaultsStore store(file);
        store.setDouble("settings.cubeZoom", 1.4);
        store.setBool("settings.wideMoveEnabled", true);
        const std::string before = read(file);
        m_log.clear();
        const std::string longText(6000, 'x');
        {
            // The guard lives only in this block, so writing works again before the checks and the
            // later save.
            const auto failure = failing();
            store.setString("long", longText);
        }
        EXPECT_EQ(read(file), before);
        ASSERT_EQ(m_log.size(), 1u);
        EXPECT_NE(m_log.front().find("the file is left as it was and the change is kept in memory"),
                  std::string::npos)
            << m_log.front();
        EXPECT_EQ(store.stringForKey("long"), longText);
        // A failed save must clean up after itself: neither its half-written file nor a lock file
        // may remain beside the settings.
        for (const auto& entry : std::filesystem::directory_iterator(file.parent_path())) {
            EXPECT_TRUE(entry.path() == file) << "left behind: " << entry.path();
        }

        // Saving an unrelated value is enough to bring the earlier one to disk, because changes
        // that failed to save are kept and written with the next save.
        store.setBool("settings.physicallyBasedLighting", false);
        const DefaultsStore restarted(file);
        EXPECT_EQ(restarted.doubleForKey("settings.cubeZoom"), 1.4);
        EXPECT_EQ(restarted.stringForKey("long"), longText);
        EXPECT_EQ(restarted.boolForKey("settings.physicallyBasedLighting"), false);
    }
};

// A limit on the size of files the process may write makes every write past it fail, as a full disk does.
TEST_F(FailedSave, AnInjectedWriteFailureLeavesTheFileAsItWas) {
    expectNothingLost(path("defaults.json"), [] {
        struct Limit {
            rlimit before{};
            void (*handler)(int){};
            Limit() {
                getrlimit(RLIMIT_FSIZE, &before);
                // By default SIGXFSZ ends the process when a write passes the limit. Once it is
                // ignored, the write returns an error that the store can handle.
                handler = std::signal(SIGXFSZ, SIG_IGN);
                // Only the soft limit is lowered. The hard limit stays, because an ordinary
                // process could not raise it again in the destructor. 2048 bytes hold the small
                // file but not the 6000 characters.
                const rlimit small{2048, before.rlim_max};
                setrlimit(RLIMIT_FSIZE, &small);
            }
            ~Limit() {
                setrlimit(RLIMIT_FSIZE, &before);
                std::signal(SIGXFSZ, handler);
            }
        };
        return std::make_unique<Limit>();
    });
}

// The real thing: a 16 KB file system filled up. Mounting one needs root.
TEST_F(FailedSave, AFullDiskLeavesTheFileAsItWas) {
    const auto disk = path("disk");
    std::filesystem::create_directory(disk);
    // With pages of 4096 bytes the 16 KB make four blocks. The old settings file takes one and the
    // filler another. The long text needs two blocks for itself, so it runs out of room once the
    // lock file has taken one.
    if (::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=16k") != 0) {
        GTEST_SKIP() << "cannot mount a 16 KB tmpfs here (" << std::strerror(errno) << "); needs root";
    }
    struct Unmount {
        std::filesystem::path at;
        // The detaching unmount works even if something still uses the folder. As a local, it runs
        // before the fixture removes its temporary folder, so the mount is gone by then.
        ~Unmount() { ::umount2(at.c_str(), MNT_DETACH); }
    } unmount{disk};
    const auto folder = disk / "cube";
    std::filesystem::create_directory(folder);
    expectNothingLost(folder / "defaults.json", [&] {
        // Leaves two blocks: one for the lock file, one for the start of the new file.
        struct Filler {
            std::filesystem::path file;
            explicit Filler(std::filesystem::path f) : file(std::move(f)) {
                std::ofstream(file, std::ios::binary) << std::string(4096, '-');
            }
            ~Filler() { std::filesystem::remove(file); }
        };
        return std::make_unique<Filler>(path("disk/filler"));
    });
}

// The standard store changes its contents in place when the file is switched. A reference taken
// earlier therefore stays valid and reads the values of the new file.
TEST_F(DefaultsStoreTest, SwitchingTheStandardFileKeepsReferencesValid) {
    write("one.json", R"({"which": {"string": "one"}})");
    write("two.json", R"({"which": {"string": "two"}})");
    DefaultsStore::useStandardFile(path("one.json"));
    DefaultsStore& standard = DefaultsStore::standard();
    EXPECT_EQ(standard.stringForKey("which"), "one");
    DefaultsStore::useStandardFile(path("two.json"));
    EXPECT_EQ(standard.stringForKey("which"), "two");
    EXPECT_EQ(&DefaultsStore::standard(), &standard);
    EXPECT_EQ(standard.file(), path("two.json"));
}

} // namespace
