/*
 * Exercises the stored background choice, the picker built from it and the saving of a custom
 * picture, all inside a temporary folder. A choice is encoded as JSON under one defaults key, and
 * reading it back falls to the default gradient when the value cannot be decoded or shown. The
 * custom choice also depends on a picture file, so tests that need it save a picture first. Images
 * are compared by cache key where the same image, not just an equal one, must come back.
 */
#include "TemporaryDefaults.h"
#include "model/GameBackgroundSettingHelper.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>

namespace {

using Setting = GameBackgroundSetting;
using Helper = GameBackgroundSettingHelper;

// Turns literal text into the raw data a store entry holds, so malformed JSON can be stored
// without going through encoded().
std::vector<uint8_t> bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

class GameBackgroundSettingTest : public testing::Test {
protected:
    // The documents folder is static state of the helper. Members are built before this body runs,
    // so defaults.folder() is usable here, and the destructor body resets the path before defaults
    // is destroyed.
    GameBackgroundSettingTest() { Helper::setDocumentsFolder(defaults.folder() / "data"); }
    ~GameBackgroundSettingTest() override { Helper::setDocumentsFolder({}); }

    std::filesystem::path pictureFolder() const {
        return defaults.folder() / "data" / "Game Background Pictures";
    }
    std::filesystem::path pictureFile() const { return pictureFolder() / "CustomBackground.png"; }
    // Searches every line logged so far for a substring. Nothing is cleared between calls, so a
    // match may come from an earlier step of the same test.
    bool logged(const std::string& part) const {
        return std::any_of(defaults.log().begin(), defaults.log().end(),
                           [&](const std::string& line) { return line.find(part) != std::string::npos; });
    }
    static QImage picture(int width, int height, QColor color) {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(color);
        return image;
    }

    TemporaryDefaults defaults;
};

TEST_F(GameBackgroundSettingTest, EveryCaseRoundTripsThroughItsStoredForm) {
    // The exact text pins the stored format. A round trip alone would still pass if encoding and
    // decoding changed together, yet values already stored would become unreadable.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(Setting::presetImage(3).encoded().data()),
                          Setting::presetImage(3).encoded().size()),
              R"({"presetImage":{"index":3}})");
    for (const Setting setting : {Setting::presetGradient(0), Setting::presetImage(0),
                                  Setting::presetImage(4), Setting::customImage(0)}) {
        SCOPED_TRACE(setting.description());
        // Decoding does not look for the picture file: customImage(0) comes back here before any
        // picture has been saved.
        EXPECT_EQ(Setting::decode(setting.encoded()), setting);
    }
    // From here the choice is read through the helper, which shows customImage(0) only when its
    // file exists. Without this save the last case would read as the gradient.
    ASSERT_TRUE(Helper::customGameBackgroundPicturePicked(picture(10, 10, Qt::red)));
    for (const Setting setting :
         {Setting::presetGradient(0), Setting::presetImage(3), Setting::customImage(0)}) {
        SCOPED_TRACE(setting.description());
        Helper::setCurrentUserGameBackground(setting);
        defaults.restart();
        EXPECT_EQ(Helper::currentUserGameBackground(), setting);
        EXPECT_EQ(defaults.store().dataForKey("AppSettings.GameBackground"), setting.encoded());
    }
}

TEST_F(GameBackgroundSettingTest, StoredValuesThatCannotBeShownReadAsTheDefaultGradient) {
    using Store = foundation::DefaultsStore;
    // Each entry writes one value under the setting's key, except "absent", which leaves it empty.
    // The later entries are well-formed JSON whose index is out of range or whose file is missing,
    // so they get past decoding and must be refused afterwards.
    const std::vector<std::pair<std::string, std::function<void(Store&)>>> cases{
        {"absent", [](Store&) {}},
        {"a flag", [](Store& s) { s.setBool("AppSettings.GameBackground", true); }},
        {"a string",
         [](Store& s) { s.setString("AppSettings.GameBackground", R"({"presetImage":{"index":1}})"); }},
        {"a number", [](Store& s) { s.setInteger("AppSettings.GameBackground", 3); }},
        {"not JSON", [](Store& s) { s.setData("AppSettings.GameBackground", bytes("presetImage 1")); }},
        {"two keys",
         [](Store& s) {
             s.setData("AppSettings.GameBackground",
                       bytes(R"({"presetImage":{"index":1},"customImage":{"index":0}})"));
         }},
        {"no key", [](Store& s) { s.setData("AppSettings.GameBackground", bytes("{}")); }},
        {"a repeated key",
         [](Store& s) {
             s.setData("AppSettings.GameBackground",
                       bytes(R"({"presetImage":{"index":1},"presetImage":{"index":2}})"));
         }},
        {"an unknown case",
         [](Store& s) { s.setData("AppSettings.GameBackground", bytes(R"({"photo":{"index":1}})")); }},
        {"a fraction",
         [](Store& s) {
             s.setData("AppSettings.GameBackground", bytes(R"({"presetImage":{"index":1.5}})"));
         }},
        {"an index as text",
         [](Store& s) {
             s.setData("AppSettings.GameBackground", bytes(R"({"presetImage":{"index":"1"}})"));
         }},
        {"a picture past the table",
         [](Store& s) { s.setData("AppSettings.GameBackground", Setting::presetImage(5).encoded()); }},
        {"a gradient past the table",
         [](Store& s) { s.setData("AppSettings.GameBackground", Setting::presetGradient(1).encoded()); }},
        {"a negative index",
         [](Store& s) { s.setData("AppSettings.GameBackground", Setting::presetImage(-1).encoded()); }},
        {"a second custom picture",
         [](Store& s) { s.setData("AppSettings.GameBackground", Setting::customImage(1).encoded()); }},
        {"a custom picture whose file is missing",
         [](Store& s) { s.setData("AppSettings.GameBackground", Setting::customImage(0).encoded()); }},
    };
    const QImage gradient = Helper::defaultUserGameBackgroundImage();
    for (const auto& [name, store] : cases) {
        SCOPED_TRACE(name);
        // Clears what the previous case wrote, so a case cannot pass or fail on a leftover value.
        defaults.store().removeObjectForKey("AppSettings.GameBackground");
        store(defaults.store());
        EXPECT_EQ(Helper::currentUserGameBackground(), Setting::presetGradient(0));
        // Copies of a QImage share a cache key until one is modified, so equal keys show that the
        // one default image is handed out, not a fresh drawing.
        EXPECT_EQ(Helper::currentUserGameBackgroundImage().cacheKey(), gradient.cacheKey());
        // No custom picture exists here, so the gradient is item 0 of section 0.
        EXPECT_EQ(Helper::indexPathForCurrentUserGameBackgroundImage(), (Helper::IndexPath{0, 0}));
    }
    // Comes from the last case: the value decodes properly but its file is missing, and the log
    // names the refused choice.
    EXPECT_TRUE(logged("customImage(index: 0) cannot be shown"));
}

TEST_F(GameBackgroundSettingTest, TheDefaultIsTheOrangeToYellowGradientDrawnOnce) {
    const QImage image = Helper::currentUserGameBackgroundImage();
    ASSERT_EQ(image.size(), QSize(500, 1000));
    EXPECT_EQ(image.pixelColor(250, 0), QColor(255, 192, 0));
    // Row 500 is halfway down the 1000 rows and has its own colour, not the average of the two
    // ends, so the gradient needs a stop in the middle.
    EXPECT_EQ(image.pixelColor(250, 500), QColor(192, 96, 64));
    const QColor bottom = image.pixelColor(250, 999);
    EXPECT_EQ(bottom.red(), 255);
    // Row 999 lies just short of the gradient's end, so green may still be one step below 255.
    EXPECT_GE(bottom.green(), 254);
    EXPECT_EQ(bottom.blue(), 0);
    // Both calls must share one image; a second drawing would have the same pixels but another
    // cache key.
    EXPECT_EQ(Helper::backgroundImage(Setting::presetGradient(0)).cacheKey(), image.cacheKey());
}

TEST_F(GameBackgroundSettingTest, ShippedPicturesAreAllThereAndUpright) {
    const auto& images = Helper::PRESENT_IMAGES();
    ASSERT_EQ(images.size(), 5u);
    // The order matters as much as the names: a stored preset index points into this list, so
    // reordering it would change the picture behind saved choices.
    EXPECT_EQ(Helper::presentImageNames(),
              (std::vector<std::string>{"scene_background_3.jpeg", "scene_background_1.jpg",
                                        "scene_background_2.jpeg", "scene_background_5.JPEG",
                                        "scene_background_6.jpeg"}));
    for (const QImage& image : images) {
        // The size is checked after loading, so a picture whose pixels are stored sideways must
        // already have been turned.
        EXPECT_EQ(image.size(), QSize(720, 1280)) << "portrait, the one stored on its side included";
    }
    EXPECT_EQ(Helper::backgroundImage(Setting::presetImage(3)).cacheKey(), images[3].cacheKey());
}

TEST_F(GameBackgroundSettingTest, PickerListsTheCustomPictureFirstOnceItsFileExists) {
    struct Row {
        int item;
        Setting setting;
    };
    // Without a custom picture item 0 is the gradient and item n is preset n-1, so item 4 is
    // presetImage(3). One gradient and five pictures make six items.
    const std::vector<Row> without{{0, Setting::presetGradient(0)},
                                   {1, Setting::presetImage(0)},
                                   {4, Setting::presetImage(3)},
                                   {5, Setting::presetImage(4)}};
    EXPECT_EQ(Helper::numberOfPickerItems(), 6);
    for (const Row& row : without) {
        EXPECT_EQ(Helper::gameBackgroundSetting(row.item), row.setting);
        Helper::setCurrentUserGameBackground(row.setting);
        // The reverse mapping must agree with the forward one, or the picker would mark a
        // different item from the one chosen.
        EXPECT_EQ(Helper::indexPathForCurrentUserGameBackgroundImage(), (Helper::IndexPath{0, row.item}));
    }

    ASSERT_TRUE(Helper::customGameBackgroundPicturePicked(picture(30, 20, Qt::red)));
    // Picking a picture also makes it the current choice; no separate set call is needed.
    EXPECT_EQ(Helper::currentUserGameBackground(), Setting::customImage(0));
    EXPECT_EQ(Helper::numberOfPickerItems(), 7);
    // The custom picture takes item 0 and moves the rest down by one, so item n is now preset n-2
    // and item 5 is presetImage(3). Item numbers therefore hold only while the file's existence
    // stays the same; the stored setting does not depend on them.
    const std::vector<Row> with{{0, Setting::customImage(0)},
                                {1, Setting::presetGradient(0)},
                                {2, Setting::presetImage(0)},
                                {5, Setting::presetImage(3)},
                                {6, Setting::presetImage(4)}};
    for (const Row& row : with) {
        EXPECT_EQ(Helper::gameBackgroundSetting(row.item), row.setting);
        Helper::setCurrentUserGameBackground(row.setting);
        EXPECT_EQ(Helper::indexPathForCurrentUserGameBackgroundImage(), (Helper::IndexPath{0, row.item}));
    }
}

TEST_F(GameBackgroundSettingTest, AnItemPastTheLastIsAProgrammingError) {
    // With no custom picture, item 6 becomes preset index 6-1=5, one past the last of five. The
    // death test runs the call in a child process, so the abort does not end the test run.
    EXPECT_DEATH(Helper::gameBackgroundSetting(6),
                 "ERROR: presetImageIndex=5 out range of GameBackgroundSetting.PRESENT_IMAGES.count=5!");
}

TEST_F(GameBackgroundSettingTest, SavingAgainReplacesThePictureAndTheFolderIsMadeOnce) {
    ASSERT_TRUE(Helper::customGameBackgroundPicturePicked(picture(30, 20, Qt::red)));
    EXPECT_TRUE(logged(" folder does not exist!"));
    EXPECT_TRUE(logged("Create picture file of  " + pictureFile().string() + " => true"));
    // Imitates a temporary file left beside the picture by an interrupted save. The next save has
    // to remove it, which the entry count at the end proves.
    std::ofstream(pictureFile().string() + ".a1B2c3") << "left by a save that was stopped";
    ASSERT_TRUE(Helper::customGameBackgroundPicturePicked(picture(40, 50, Qt::blue)));
    const QImage stored(QString::fromStdString(pictureFile().string()));
    EXPECT_EQ(stored.size(), QSize(40, 50));
    EXPECT_EQ(stored.pixelColor(0, 0), QColor(Qt::blue));
    // The second picture must be shown at once, so an image kept from the first save may not be
    // returned.
    EXPECT_EQ(Helper::currentUserGameBackgroundImage().size(), QSize(40, 50));
    // The value-initialised second argument is the end iterator, so the distance is the number of
    // entries in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(pictureFolder()), {}), 1)
        << "only the picture is left in its folder";
}

TEST_F(GameBackgroundSettingTest, ALargePictureIsScaledDownToItsLongerSideOf2560) {
    // The longer side sets the factor: 2560/4000 = 0.64, and 3000 * 0.64 = 1920 keeps the
    // proportions.
    ASSERT_TRUE(Helper::customGameBackgroundPicturePicked(picture(4000, 3000, Qt::green)));
    EXPECT_EQ(QImage(QString::fromStdString(pictureFile().string())).size(), QSize(2560, 1920));
}

TEST_F(GameBackgroundSettingTest, AFailedSaveKeepsTheStoredChoiceAndTheOldPicture) {
    // A choice other than the default, so that a kept value can be told from a fall back to the
    // gradient.
    Helper::setCurrentUserGameBackground(Setting::presetImage(2));
    EXPECT_FALSE(Helper::customGameBackgroundPicturePicked(QImage())) << "nothing to encode";
    EXPECT_TRUE(logged("Warning: Failed to encode imagePicked: UIImage into PNG Data!"));

    // The file's place taken by a folder: the write cannot land.
    std::filesystem::create_directories(pictureFile() / "inside");
    // The entry inside keeps the folder at the picture's path from being empty, so a file cannot
    // simply be moved over it.
    EXPECT_FALSE(Helper::customGameBackgroundPicturePicked(picture(10, 10, Qt::red)));
    EXPECT_TRUE(logged(" => false"));
    EXPECT_EQ(Helper::currentUserGameBackground(), Setting::presetImage(2));
    std::filesystem::remove_all(pictureFile());

    // The folder's place taken by a file: there is no location.
    std::filesystem::remove_all(pictureFolder());
    // The temporary stream creates the file and closes it at the end of the statement, before the
    // helper looks at the path.
    std::ofstream(pictureFolder()) << "not a folder";
    EXPECT_FALSE(Helper::customGameBackgroundPicturePicked(picture(10, 10, Qt::red)));
    EXPECT_TRUE(logged(" exists and is a file instead of folder!"));
    EXPECT_FALSE(Helper::customPictureExists());
    // Neither kind of failure may touch the stored choice: it changes only once the picture has
    // been written.
    EXPECT_EQ(Helper::currentUserGameBackground(), Setting::presetImage(2));
}

TEST_F(GameBackgroundSettingTest, ACustomPictureThatNoLongerDecodesShowsTheDefaultGradient) {
    ASSERT_TRUE(Helper::customGameBackgroundPicturePicked(picture(30, 20, Qt::red)));
    // The file still exists, so the stored customImage(0) remains a valid choice and the failure
    // appears only when the image is decoded. The gradient must replace it at that point too.
    std::ofstream(pictureFile(), std::ios::trunc) << "no longer a picture";
    EXPECT_EQ(Helper::currentUserGameBackgroundImage().cacheKey(),
              Helper::defaultUserGameBackgroundImage().cacheKey());
    EXPECT_TRUE(logged("cannot be read"));
}

} // namespace
