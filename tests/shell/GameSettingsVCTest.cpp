/*
 * Opens the settings sheet over a plain presenter and works its controls by simulated taps, drags
 * and keys. Each change is checked in up to four places: the temporary defaults store, the
 * messages a listening delegate hears, the haptics, and the look of the controls. The fixture
 * sends the background pictures to a temporary folder and replaces the file dialog by a callback.
 * A test writes stored values first, then calls open(), which shows the sheet and clears both
 * records.
 */
#include "shell/GameSettingsVC.h"

#include "TemporaryDefaults.h"
#include "controls/ZZCheckboxButton.h"
#include "controls/ZZCustomSlider.h"
#include "model/GameBackgroundSettingHelper.h"
#include "model/GameSettings.h"
#include "platform/services/Haptics.h"
#include "platform/ui/Alert.h"
#include "platform/ui/Button.h"
#include "platform/ui/GridView.h"
#include "platform/ui/ImagePicker.h"
#include "platform/ui/UiHarness.h"
#include "play/GameSettingsVCPresentationController.h"
#include "shell/GameBackgroundCollectionView.h"

#include <QImage>
#include <fstream>
#include <gtest/gtest.h>

namespace {

using services::Haptic;

// Writes down every message it hears.
class HeardSettings final : public GameSettingsDelegate {
public:
    std::vector<std::string> heard;

    void sceneBackgroundDidChange(const QImage& image) override {
        heard.push_back("background " + std::to_string(image.width()) + "x" + std::to_string(image.height()));
        backgrounds.push_back(image);
    }
    // std::to_string turns a bool into "1" or "0", so switching the floor off is recorded as
    // "floor 0".
    void sceneFloorBackgroundVisibleDidChange(bool v) override {
        heard.push_back("floor " + std::to_string(v));
    }
    // The comma makes one expression of two steps: the message goes to heard and its value to
    // zooms, so both grow together.
    void cubeZoomDidChange(float v) override { heard.push_back("zoom"), zooms.push_back(v); }
    void cubeOrientationDidChange(ZZVector3f) override { heard.push_back("orientation"); }
    void automaticallyDeviceOrientsToZeroAnglesDidChange(bool v) override {
        heard.push_back("autoZero " + std::to_string(v));
    }
    void rotatingCubeWithPhoneDidChange(bool v) override {
        heard.push_back("withPhone " + std::to_string(v));
    }
    void wideMoveEnablingDidChange(bool v) override { heard.push_back("wide " + std::to_string(v)); }
    void physicallyBasedLightingDidChange(bool v) override {
        heard.push_back("lighting " + std::to_string(v));
    }
    void cubieStyleOfBlackEdgedDidChange(bool v) override {
        heard.push_back("blackEdged " + std::to_string(v));
    }

    std::vector<QImage> backgrounds;
    std::vector<float> zooms;
};

class GameSettingsSheet : public ::testing::Test {
protected:
    GameSettingsSheet() {
        // Custom pictures go below the temporary defaults folder, so a test neither finds nor
        // leaves pictures in the real one.
        GameBackgroundSettingHelper::setDocumentsFolder(defaults.folder() / "data");
        services::setHapticObserver([this](Haptic haptic) { haptics.push_back(haptic); });
        GameSettings::sharedInstance().addDelegate(listener);
        h.window().setRootScreen(presenter);
    }
    // The chooser, the haptic observer and the documents folder are process-wide. The observer
    // also captures this fixture and must be gone before the fixture is.
    ~GameSettingsSheet() override {
        ui::ImagePicker::setChooser({});
        services::setHapticObserver({});
        GameBackgroundSettingHelper::setDocumentsFolder({});
    }

    // Presents the current sheet, waits out the half-second animation, and forgets what opening
    // caused, so later checks see only the test's own actions. The ASSERT leaves just this
    // function, not the calling test. After a sheet has been dismissed, the tests put a new one
    // into the member before calling this again.
    void open() {
        GameSettingsVCPresentationController controller(sheet, presenter);
        ASSERT_TRUE(presenter->present(sheet, true, controller.presentation()));
        h.advance(0.5);
        listener->heard.clear();
        haptics.clear();
    }
    // The plain ui::View default is enough for taps and layer checks; name a type to reach its own
    // members.
    template <typename T = ui::View> T& find(const std::string& name) {
        T* found = h.find<T>(name);
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    // A key that was never written reads as false too, so a false result does not prove that the
    // setting was stored.
    bool stored(const std::string& key) { return defaults.store().boolForKey(key).value_or(false); }
    ui::GridView& picker() { return find<ui::GridView>("_collectionViewGameBackground"); }
    // Picks `file` as the file dialog would hand it over.
    void pick(const std::string& file) {
        // The file name is captured by value because the chooser stays installed after this
        // function returns. It answers at once, and the half second afterwards lets an alert
        // finish appearing.
        ui::ImagePicker::setChooser([file](auto done) { done(file); });
        h.tap(find("_buttonChooseCustomBackbroundImage"));
        h.advance(0.5);
    }
    // Null when the sheet presents nothing, or presents a screen that is not an alert.
    ui::Alert* alert() const { return dynamic_cast<ui::Alert*>(sheet->presentedScreen().get()); }

    // Members are built in this order, so the temporary store is in place before the sheet and the
    // listener are made.
    TemporaryDefaults defaults;
    ui::UiHarness h{{390, 844}};
    std::shared_ptr<ui::Screen> presenter = std::make_shared<ui::Screen>();
    std::shared_ptr<GameSettingsVC> sheet = std::make_shared<GameSettingsVC>();
    std::shared_ptr<HeardSettings> listener = std::make_shared<HeardSettings>();
    std::vector<Haptic> haptics;
};

TEST_F(GameSettingsSheet, ShowsTheStoredValues) {
    // The key is the opposite of what the checkbox shows: soundOff stored as false appears as a
    // ticked box.
    defaults.store().setBool("settings.soundOff", false);
    defaults.store().setBool("settings.wideMoveEnabled", true);
    defaults.store().setBool("settings.rotatingCubeWithPhone", false);
    defaults.store().setBool("settings.sceneFloorBackgroundVisible", false);
    defaults.store().setDouble("settings.cubeZoom", 0.25);
    defaults.store().setBool("settings.cubieStyleOfBlackEdged", false);
    GameBackgroundSettingHelper::setCurrentUserGameBackground(GameBackgroundSetting::presetImage(3));
    open();
    EXPECT_TRUE(find<ZZCheckboxButton>("switchSoundOff").on());
    EXPECT_TRUE(find<ZZCheckboxButton>("switchWideMoveEnabled").on());
    EXPECT_FALSE(find<ZZCheckboxButton>("switchCubeRotateWithPhone").on());
    // The automatic return keeps its own tick, but is disabled because turning with the device is
    // stored as off.
    EXPECT_TRUE(find<ZZCheckboxButton>("switchAutoRestoreCubeOrientation").on());
    EXPECT_FALSE(find<ZZCheckboxButton>("switchAutoRestoreCubeOrientation").isEnabled());
    EXPECT_FALSE(find<ZZCheckboxButton>("switchShowingFloorBackground").on());
    EXPECT_DOUBLE_EQ(find<ZZCustomSlider>("sliderZoomCube").value(), 0.25);
    EXPECT_EQ(find("_buttonItemCubeStyleBlackEdged_off").layer().borderWidth(), 1.0);
    EXPECT_EQ(find("_buttonItemCubeStyleBlackEdged_on").layer().borderWidth(), 0.0);
    ASSERT_TRUE(picker().indexForSelectedItem());
    // Item 0 is the default gradient, so the preset images sit one place later: presetImage(3) is
    // item 4.
    EXPECT_EQ(picker().indexForSelectedItem()->item, 4);
    EXPECT_EQ(picker().numberOfItems(0), 6);
    EXPECT_TRUE(listener->heard.empty());
}

TEST_F(GameSettingsSheet, EachCheckboxStoresItsSettingAndIsHeardOnceWithATap) {
    open();
    // A null heard means that the tap must store the setting without any message to the delegate,
    // as for the sound.
    struct Row {
        const char* control;
        const char* key;
        bool storedAfter;
        const char* heard;
    };
    // Fresh defaults: sound off, wide moves off, floor on, turning with the device on.
    const Row rows[] = {
        {"switchSoundOff", "settings.soundOff", false, nullptr},
        {"switchWideMoveEnabled", "settings.wideMoveEnabled", true, "wide 1"},
        {"switchShowingFloorBackground", "settings.sceneFloorBackgroundVisible", false, "floor 0"},
        {"switchAutoRestoreCubeOrientation", "settings.automaticallyDeviceOrientsToZeroAngles", false,
         "autoZero 0"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.control);
        // Both records are emptied per row, so the comparison demands exactly one haptic and no
        // message beyond the expected one.
        listener->heard.clear();
        haptics.clear();
        h.tap(find(row.control));
        EXPECT_EQ(stored(row.key), row.storedAfter);
        EXPECT_EQ(listener->heard,
                  row.heard ? std::vector<std::string>{row.heard} : std::vector<std::string>{});
        EXPECT_EQ(haptics, std::vector{Haptic::ImpactDefault});
    }
    EXPECT_EQ(sheet->presentingScreen(), presenter) << "taps on the sheet leave it open";
}

TEST_F(GameSettingsSheet, TurningWithTheDeviceGovernsTheAutomaticReturn) {
    open();
    auto& turn = find<ZZCheckboxButton>("switchCubeRotateWithPhone");
    auto& restore = find<ZZCheckboxButton>("switchAutoRestoreCubeOrientation");
    // Switching the automatic return off first makes the end of the test meaningful: finding it on
    // again can then only come from the other checkbox.
    h.tap(restore);
    ASSERT_FALSE(stored("settings.automaticallyDeviceOrientsToZeroAngles"));

    // Switching off only disables the dependent checkbox; its stored value is not touched.
    h.tap(turn);
    EXPECT_FALSE(stored("settings.rotatingCubeWithPhone"));
    EXPECT_FALSE(restore.isEnabled());
    EXPECT_FALSE(stored("settings.automaticallyDeviceOrientsToZeroAngles")) << "left as it was";
    listener->heard.clear();
    h.tap(restore);
    EXPECT_FALSE(restore.on()) << "a disabled checkbox cannot be changed";
    EXPECT_TRUE(listener->heard.empty());

    // Switching on does more than undo that: it enables the dependent checkbox, ticks it and
    // stores it as true. The delegate hears of the turning first and of the automatic return
    // second.
    h.tap(turn);
    EXPECT_TRUE(stored("settings.rotatingCubeWithPhone"));
    EXPECT_TRUE(restore.isEnabled());
    EXPECT_TRUE(restore.on());
    EXPECT_TRUE(stored("settings.automaticallyDeviceOrientsToZeroAngles"));
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"withPhone 1", "autoZero 1"}));
}

TEST_F(GameSettingsSheet, TheStyleIsStoredOnlyWhenItChangesButTheBordersAndTapAlwaysFollow) {
    open();
    ASSERT_TRUE(GameSettings::sharedInstance().cubieStyleOfBlackEdged())
        << "black edges on a fresh installation";
    // This style is already the stored one, so the tap gives its haptic but no message.
    h.tap(find("_buttonItemCubeStyleBlackEdged_on"));
    EXPECT_TRUE(listener->heard.empty()) << "the style already stored is not stored again";
    EXPECT_EQ(haptics, std::vector{Haptic::ImpactDefault});
    h.tap(find("_buttonItemCubeStyleBlackEdged_off"));
    EXPECT_EQ(listener->heard, std::vector<std::string>{"blackEdged 0"});
    EXPECT_FALSE(stored("settings.cubieStyleOfBlackEdged"));
    EXPECT_EQ(find("_buttonItemCubeStyleBlackEdged_off").layer().borderWidth(), 1.0);
    EXPECT_EQ(find("_buttonItemCubeStyleBlackEdged_off").layer().borderColor(),
              (foundation::Color{0.5, 0.5, 0.5, 1}));
    EXPECT_EQ(find("_buttonItemCubeStyleBlackEdged_on").layer().borderWidth(), 0.0);
    // Counted over both taps, since the record is not cleared between them.
    EXPECT_EQ(haptics.size(), 2u);
}

TEST_F(GameSettingsSheet, EveryStepOfTheZoomSliderZoomsWithoutATap) {
    open();
    auto& slider = find<ZZCustomSlider>("sliderZoomCube");
    // A null target converts to window coordinates, which the simulated drag works in.
    const QRectF track = slider.convertRect(slider.bounds(), nullptr);
    // Starts 13 points inside the left end and stops at the middle in four steps. The middle of
    // the track stands for 0.5, which both the last message and the store must show.
    h.drag({track.left() + 13, track.center().y()}, {track.center().x(), track.center().y()}, 0.2, 4);
    // Has to be an ASSERT, because back() below needs at least one recorded value.
    ASSERT_GE(listener->zooms.size(), 4u) << "heard at each step of the drag";
    EXPECT_TRUE(std::is_sorted(listener->zooms.begin(), listener->zooms.end()));
    EXPECT_NEAR(listener->zooms.back(), 0.5, 1e-6);
    EXPECT_NEAR(*defaults.store().doubleForKey("settings.cubeZoom"), 0.5, 1e-6);
    EXPECT_TRUE(haptics.empty());
    // Ends 40 points beyond the right end of the track, where an unlimited value would pass 1.
    h.drag({track.center().x(), track.center().y()}, {track.right() + 40, track.center().y()}, 0.1, 2);
    EXPECT_FLOAT_EQ(listener->zooms.back(), 1.0f) << "the value stays in 0 to 1";
}

TEST_F(GameSettingsSheet, ChoosingABackgroundStoresItAndShowsItBehindTheCube) {
    open();
    // The point lies at x = 3 + 60 * 4 + 26 = 269 and y = 49 within the picker. With cells 60
    // points apart that falls into the fifth one, item 4, which holds presetImage(3).
    h.tap(find("_collectionViewGameBackground").convertToWindow({3 + 60 * 4 + 26, 3 + 46}));
    EXPECT_EQ(GameBackgroundSettingHelper::currentUserGameBackground(),
              GameBackgroundSetting::presetImage(3));
    EXPECT_EQ(listener->heard, std::vector<std::string>{"background 720x1280"});
    EXPECT_EQ(haptics, std::vector{Haptic::NotificationSuccess});
    EXPECT_EQ(picker().indexForSelectedItem()->item, 4);
    auto* cell = dynamic_cast<GameBackgroundCollectionViewCell*>(picker().cellForItem({0, 4}));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->gameBackgroundImageView().layer().borderColor(), (foundation::Color{0.9, 0.9, 0.9, 1}));
    EXPECT_EQ(cell->gameBackgroundImageView().layer().borderWidth(), 3.0);
    // Item 0, the default gradient, was chosen before; its frame has to go when another cell gets
    // one.
    auto* previous = dynamic_cast<GameBackgroundCollectionViewCell*>(picker().cellForItem({0, 0}));
    EXPECT_EQ(previous->gameBackgroundImageView().layer().borderColor(), std::nullopt);
}

TEST_F(GameSettingsSheet, APickedPhotoIsStoredUprightAndTakesTheFirstPlace) {
    open();
    ASSERT_EQ(picker().numberOfItems(0), 6);
    pick(CUBE_TEST_DATA_DIR "/custom_background_exif6.jpg");
    const std::filesystem::path file =
        defaults.folder() / "data" / "Game Background Pictures" / "CustomBackground.png";
    // Reads the file back from disk, so the check covers what was saved and not just the picture
    // in memory.
    const QImage stored(QString::fromStdString(file.string()));
    ASSERT_EQ(stored.size(), QSize(300, 400)) << "turned upright: the stored bitmap is 400 x 300";
    // The size alone would not tell a turn to the right from one to the left, as both give 300 x
    // 400. Comparing opposite corners does: red at the top left and little of it at the bottom
    // right.
    EXPECT_GT(stored.pixelColor(20, 20).red(), 200) << "its red corner at the top left as it is shown";
    EXPECT_LT(stored.pixelColor(280, 380).red(), 120);
    // The custom picture is put in front, so the six presets move back by one and the count
    // becomes 7.
    EXPECT_EQ(picker().numberOfItems(0), 7);
    EXPECT_EQ(picker().indexForSelectedItem()->item, 0);
    EXPECT_EQ(GameBackgroundSettingHelper::currentUserGameBackground(),
              GameBackgroundSetting::customImage(0));
    EXPECT_EQ(listener->heard, std::vector<std::string>{"background 300x400"});
    EXPECT_EQ(alert(), nullptr);
}

TEST_F(GameSettingsSheet, APictureThatCannotBeReadIsRefusedAndChangesNothing) {
    // A background other than the default, so that a fall back to the default gradient would show
    // up at the end.
    GameBackgroundSettingHelper::setCurrentUserGameBackground(GameBackgroundSetting::presetImage(1));
    open();
    const std::filesystem::path broken = defaults.folder() / "broken.jpg";
    std::ofstream(broken) << "not a picture at all";
    const std::filesystem::path empty = defaults.folder() / "empty.png";
    // Creates an empty file: the temporary stream opens it and closes it within the statement. The
    // braces matter, because with parentheses the line would declare a variable called empty.
    std::ofstream{empty};
    // Three ways to fail: bytes that are no picture, a file with nothing in it, and a path that
    // does not exist. They must all end in the same alert.
    for (const auto& file : {broken, empty, defaults.folder() / "missing.png"}) {
        SCOPED_TRACE(file.filename().string());
        pick(file.string());
        ASSERT_NE(alert(), nullptr);
        EXPECT_EQ(alert()->message(), "Failed to load picture");
        EXPECT_EQ(alert()->title(), std::nullopt);
        ASSERT_EQ(alert()->actions().size(), 1u);
        EXPECT_EQ(alert()->actions()[0].title, "OK");
        // This point lies outside the sheet, where a touch would close it if no alert were up.
        h.tap(h.window().view().bounds().topLeft() + QPointF(5, 5));
        h.advance(0.5);
        EXPECT_EQ(sheet->presentingScreen(), presenter)
            << "a touch beside the alert does not close the sheet";
        // The alert has to be gone before the next round, or that round could find the old one and
        // pass wrongly.
        ASSERT_TRUE(alert()->choose("OK"));
        h.advance(0.5);
        EXPECT_EQ(alert(), nullptr);
    }
    EXPECT_TRUE(listener->heard.empty()) << "the background behind the cube stays";
    EXPECT_EQ(GameBackgroundSettingHelper::currentUserGameBackground(),
              GameBackgroundSetting::presetImage(1));
    EXPECT_FALSE(GameBackgroundSettingHelper::customPictureExists());
    EXPECT_EQ(picker().numberOfItems(0), 6);
}

TEST_F(GameSettingsSheet, APictureThatCannotBeSavedIsNotShownEither) {
    open();
    // Puts a directory, and not an empty one, where the picture file should go. Reading the photo
    // still works, so the failure happens in the saving step and brings the other message.
    std::filesystem::create_directories(defaults.folder() / "data" / "Game Background Pictures" /
                                        "CustomBackground.png" / "in the way");
    pick(CUBE_TEST_DATA_DIR "/custom_background_exif6.jpg");
    ASSERT_NE(alert(), nullptr);
    EXPECT_EQ(alert()->message(), "Failed to save picture");
    EXPECT_TRUE(listener->heard.empty());
    // Nothing was chosen before, so the setting must still be the default gradient.
    EXPECT_EQ(GameBackgroundSettingHelper::currentUserGameBackground(),
              GameBackgroundSetting::presetGradient(0));
}

TEST_F(GameSettingsSheet, ATouchOutsideOrTheCloseButtonDismissesATouchInsideDoesNot) {
    open();
    // Read after open(), when the sheet has come to rest; during the animation the frame could
    // still differ.
    const QRectF frame = sheet->view().frame();
    h.tap(frame.center());
    h.advance(0.5);
    EXPECT_EQ(presenter->presentedScreen(), sheet);
    // Four points left of and above the corner, just outside the sheet.
    h.tap({frame.left() - 4, frame.top() - 4});
    h.advance(0.5);
    EXPECT_EQ(presenter->presentedScreen(), nullptr);

    // The first sheet is dismissed, so a fresh one is used for the close button.
    sheet = std::make_shared<GameSettingsVC>();
    open();
    h.tap(find("_buttonClose"));
    h.advance(0.5);
    EXPECT_EQ(presenter->presentedScreen(), nullptr);
    // A touch after closing must find no recogniser left behind; one that remained could act on a
    // sheet that is gone.
    h.tap({5, 5});
    EXPECT_TRUE(h.window().view().gestures().empty()) << "the window keeps no recogniser of a closed sheet";
}

TEST_F(GameSettingsSheet, EscapeAndReturnCloseTheSheet) {
    for (const ui::Key key : {ui::Key::Escape, ui::Key::Return}) {
        sheet = std::make_shared<GameSettingsVC>();
        open();
        // A key the sheet has no use for is reported as not handled. The following key press shows
        // that the sheet was still there to close.
        EXPECT_FALSE(h.window().keyPressed(ui::Key::Left));
        EXPECT_TRUE(h.window().keyPressed(key));
        h.advance(0.5);
        EXPECT_EQ(presenter->presentedScreen(), nullptr);
    }
}

TEST_F(GameSettingsSheet, TheSheetIsCentredAndFitsTheWindow) {
    open();
    const QRectF frame = sheet->view().frame();
    // For this window that is 370.5 wide and at most 675.2 high, centred on (195, 422).
    EXPECT_DOUBLE_EQ(frame.width(), 0.95 * 390);
    EXPECT_LE(frame.height(), 0.8 * 844);
    EXPECT_DOUBLE_EQ(frame.center().x(), 195);
    EXPECT_DOUBLE_EQ(frame.center().y(), 422);
    // The callback supplies the height for a given width. Here 0.95 * 1000 = 950 wide and 500
    // high, below the limit of 0.8 * 800 = 640, so the left edge is (1000 - 950) / 2 = 25 and the
    // top (800 - 500) / 2 = 150.
    EXPECT_EQ(
        GameSettingsVCPresentationController::frameOfPresentedViewInContainerView(
            {1000, 800}, {0, 0, 1000, 800}, [](const QSizeF& target) { return QSizeF(target.width(), 500); }),
        QRectF(25, 150, 950, 500));
}

} // namespace

namespace {

TEST_F(GameSettingsSheet, DrawnSheet) {
    // White makes the dimming measurable: 153 is 0.6 * 255, what a black layer of opacity 0.4
    // leaves of it.
    presenter->view().setBackgroundColor(foundation::Color{1, 1, 1, 1});
    open();
    const QImage picture = h.render();
    // Takes an offset inside the named view and reads the pixel there; the render is indexed by
    // window coordinates.
    const auto at = [&](const std::string& name, QPointF offset) {
        return picture.pixelColor(find(name).convertToWindow(offset).toPoint());
    };
    EXPECT_EQ(at("switchShowingFloorBackground", {13, 5}), QColor(10, 132, 255)) << "a ticked box is filled";
    const ui::View* chosen = picker().cellForItem({0, 0});
    ASSERT_NE(chosen, nullptr);
    // One point in from the edge lies within the 3-point border, whose grey of 0.9 comes out as
    // 230 of 255.
    EXPECT_EQ(picture.pixelColor(chosen->convertToWindow({1, 40}).toPoint()), QColor(230, 230, 230))
        << "the chosen background's frame";
    // Eight points down is past the border, so this reads the picture itself near its top.
    const QColor top = picture.pixelColor(chosen->convertToWindow({26, 8}).toPoint());
    EXPECT_GT(top.red(), 230) << "the default gradient's amber top inside it";
    EXPECT_LT(top.blue(), 30);
    EXPECT_EQ(picture.pixelColor(5, 5), QColor(153, 153, 153)) << "the screen under the sheet is dimmed";
}

} // namespace
