/*
 * Checks where the log and the application's data end up on disk. The log tests write through a
 * LogFile and read the files back, looking at rotation, appending and the echo to the terminal.
 * The folder test points the XDG variables at a temporary folder and follows data from the old
 * folder name to the new one. Environment variables and the log sink belong to the whole process,
 * so the tests put them back.
 */
#include "platform/foundation/AppFolders.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/LogFile.h"

#include <QByteArray>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A file that cannot be opened gives an empty list, so callers check for that before they use the
// last line.
std::vector<std::string> linesOf(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// Each line keeps its text after the time; before the file passes its limit it becomes NAME.1, so the
// newest lines are kept and the log never takes more than twice the limit.
TEST(LogFile, LinesGoToTheFileWithTheirTimeAndTheFileIsRotatedBeforeItsLimit) {
    QTemporaryDir dir;
    const std::filesystem::path file = std::filesystem::path(dir.path().toStdString()) / "state" / "cube.log";
    foundation::LogFile log(file, 200);
    ASSERT_TRUE(log.isOpen()) << "the folder is made";
    // The 20 lines make 370 bytes with their line ends, and over 400 once a time stands before
    // each. Two files of 200 bytes cannot hold them, so the file is rotated more than once and the
    // oldest lines are lost.
    for (int i = 0; i < 20; ++i) {
        log.write("line " + std::to_string(i) + " of the log");
    }
    const std::vector<std::string> newest = linesOf(file);
    ASSERT_FALSE(newest.empty());
    EXPECT_LE(std::filesystem::file_size(file), 200u);
    EXPECT_LE(std::filesystem::file_size(file.string() + ".1"), 200u);
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".2"));
    const std::string last = newest.back();
    // The time contains no space, so the text starts after the first one.
    EXPECT_EQ(last.substr(last.find(' ') + 1), "line 19 of the log");
    EXPECT_EQ(last.substr(0, 2), "20") << "the time comes first: " << last;
    const std::vector<std::string> older = linesOf(file.string() + ".1");
    ASSERT_FALSE(older.empty());
    EXPECT_EQ(older.back().substr(older.back().find(' ') + 1),
              "line " + std::to_string(19 - static_cast<int>(newest.size())) + " of the log");

    foundation::LogFile again(file, 10000);
    again.write("after a new start");
    EXPECT_EQ(linesOf(file).size(), newest.size() + 1) << "a later start appends";
}

// The echoed line goes to the terminal without a time, while both lines are in the file whether
// echoed or not. The capture starts before the first line, so a wrongly echoed "quiet" would show
// up in the comparison.
TEST(LogFile, TheTerminalShowsTheLogOnlyWhenAsked) {
    QTemporaryDir dir;
    auto log =
        std::make_shared<foundation::LogFile>(std::filesystem::path(dir.path().toStdString()) / "cube.log");
    testing::internal::CaptureStderr();
    foundation::logTo(log, false);
    foundation::logLine("GameScene:: quiet");
    foundation::logTo(log, true);
    foundation::logLine("GameScene:: echoed");
    foundation::setLogSink({});
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "GameScene:: echoed\n");
    const auto lines = linesOf(log->path());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("GameScene:: quiet"), std::string::npos);
}

// The folders follow the XDG variables and share one name; the data of earlier versions, kept under
// "Cube", is moved once to "cube"; when both exist, what only the earlier one holds moves over.
TEST(AppFolders, TheDataOfEarlierVersionsMovesOnceToTheOneFolderName) {
    QTemporaryDir dir;
    const std::filesystem::path root(dir.path().toStdString());
    // The variables are changed for the whole process, so their values are kept here and set again
    // at the end.
    const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
    const QByteArray stateHome = qgetenv("XDG_STATE_HOME");
    qputenv("XDG_DATA_HOME", (root / "data").string().c_str());
    qputenv("XDG_STATE_HOME", (root / "state").string().c_str());
    EXPECT_EQ(foundation::dataFolder(), root / "data" / "cube");
    EXPECT_EQ(foundation::stateFolder(), root / "state" / "cube");
    EXPECT_EQ(foundation::adoptEarlierDataFolder(), std::nullopt) << "nothing earlier";

    // Only the old folder exists now, so its contents arrive under the new name and the old name
    // disappears. The call returns a message when it has done something and nothing when there was
    // no earlier data.
    std::filesystem::create_directories(root / "data" / "Cube" / "Game Background Pictures");
    std::ofstream(root / "data" / "Cube" / "Game Background Pictures" / "CustomBackground.png") << "picture";
    const auto moved = foundation::adoptEarlierDataFolder();
    ASSERT_TRUE(moved);
    EXPECT_NE(moved->find("moved"), std::string::npos) << *moved;
    EXPECT_TRUE(std::filesystem::exists(root / "data" / "cube" / "Game Background Pictures" /
                                        "CustomBackground.png"));
    EXPECT_FALSE(std::filesystem::exists(root / "data" / "Cube"));
    EXPECT_EQ(foundation::adoptEarlierDataFolder(), std::nullopt) << "once";

    // Both folders exist now and both hold the pictures folder. The analytics file is missing in
    // the new one and moves over; the pictures folder collides, so the old one stays where it is
    // and the picture in the new one is not replaced.
    std::filesystem::create_directories(root / "data" / "Cube" / "Game Background Pictures");
    std::ofstream(root / "data" / "Cube" / "analytics.jsonl") << "{}";
    const auto both = foundation::adoptEarlierDataFolder();
    ASSERT_TRUE(both);
    EXPECT_TRUE(std::filesystem::exists(root / "data" / "cube" / "analytics.jsonl")) << *both;
    EXPECT_TRUE(
        std::filesystem::exists(root / "data" / "cube" / "Game Background Pictures" / "CustomBackground.png"))
        << "what the new folder holds is kept";
    EXPECT_TRUE(std::filesystem::exists(root / "data" / "Cube" / "Game Background Pictures")) << *both;

    // The rejected value and the fallback folder both end in "state", so the check for an absolute
    // path is what shows that the relative value was not used.
    qputenv("XDG_STATE_HOME", "relative/state");
    EXPECT_EQ(foundation::stateFolder().filename(), "cube");
    EXPECT_EQ(foundation::stateFolder().parent_path().filename(), "state");
    EXPECT_TRUE(foundation::stateFolder().is_absolute()) << "a relative XDG_STATE_HOME is ignored";
    qputenv("XDG_DATA_HOME", dataHome);
    qputenv("XDG_STATE_HOME", stateHome);
}

} // namespace
