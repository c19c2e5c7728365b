#include "platform/foundation/DefaultsStore.h"

#include "platform/foundation/Log.h"

#include <QTemporaryDir>
#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <limits>
#include <string>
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
        foundation::setLogSink([this](const std::string& line) { m_log.push_back(line); });
    }
    void TearDown() override { foundation::setLogSink({}); }

    std::filesystem::path path(const std::string& name) const {
        return std::filesystem::path(m_folder.path().toStdString()) / name;
    }
    std::filesystem::path write(const std::string& name, const std::string& text) const {
        std::ofstream(path(name), std::ios::binary) << text;
        return path(name);
    }
    static std::string read(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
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

TEST_F(DefaultsStoreTest, TellsAnAbsentKeyFromAKeyOfAnotherType) {
    const DefaultsStore store(write("defaults.json", R"({"zoom": {"integer": 1}})"));
    EXPECT_EQ(store.doubleForKey("zoom"), std::nullopt);
    EXPECT_EQ(store.objectForKey("zoom"), DefaultsValue{std::int64_t{1}});
    EXPECT_EQ(store.doubleForKey("missing"), std::nullopt);
    EXPECT_EQ(store.objectForKey("missing"), std::nullopt);
}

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

TEST_F(DefaultsStoreTest, ABadFileIsSetAsideUntouchedAndTheStoreStartsEmpty) {
    const std::vector<std::string> badFiles{
        "",
        "{\"zoom\": {\"double\": 1.0}",
        "[1, 2]",
        R"({"zoom": 1.0})",
        R"({"zoom": {"float": 1.0}})",
        R"({"zoom": {"double": 1.0, "bool": true}})",
        R"({"count": {"integer": 1.5}})",
        R"({"flag": {"bool": "NO"}})",
        R"({"blob": {"data": "not base64!"}})",
        R"({"list": {"array": [{"integer": 1}, 2]}})",
        R"({"good": {"bool": true}, "bad": {"string": 7}})",
    };
    for (const std::string& text : badFiles) {
        SCOPED_TRACE(text);
        std::filesystem::remove_all(path(""));
        std::filesystem::create_directories(path(""));
        m_log.clear();
        const auto file = write("defaults.json", text);

        DefaultsStore store(file);
        EXPECT_EQ(store.objectForKey("zoom"), std::nullopt);
        EXPECT_EQ(store.objectForKey("good"), std::nullopt);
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

TEST_F(DefaultsStoreTest, AFailedWriteIsLoggedAndTheValueKeptInMemory) {
    write("blocker", "a file where the folder should be");
    DefaultsStore store(path("blocker/defaults.json"));
    store.setDouble("zoom", 1.4);
    EXPECT_EQ(store.doubleForKey("zoom"), 1.4);
    ASSERT_EQ(m_log.size(), 1u);
    EXPECT_NE(m_log.front().find("kept in memory"), std::string::npos) << m_log.front();
}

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
