#pragma once

#include "model/GameBackgroundSetting.h"
#include "platform/foundation/Color.h"

#include <QImage>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// The catalogue of pictures behind the cube and the player's choice among them: the preset gradients drawn
// by the program, the preset pictures shipped with it and one picture of the player's own, kept as
// "Game Background Pictures/CustomBackground.png" in the data folder. The choice is stored under
// "AppSettings.GameBackground". The settings sheet's picker lists the custom picture first when its file
// exists, then the gradients, then the pictures. Main thread only.
//
// A stored choice that cannot be produced (not the stored form, an index past its table, a custom picture
// other than 0 or one whose file has gone) reads as the default gradient, with a log line, so neither the
// scene nor the picker ever meets it.
class GameBackgroundSettingHelper {
public:
    // Where a setting sits in the picker; the section is always 0.
    struct IndexPath {
        int section{0};
        int item{0};
        friend bool operator==(const IndexPath&, const IndexPath&) = default;
    };

    // A picked picture whose longer side is above this many pixels is scaled down to it before it is
    // stored: a background never needs more, and a full-size photo would make a file of tens of megabytes.
    static constexpr int customPictureMaximumSide = 2560;

    // Each gradient's colours, top to bottom.
    static const std::vector<std::vector<foundation::Color>>& PRESET_GRADIENTS();
    // The shipped pictures, upright, in picker order; loaded once.
    static const std::vector<QImage>& PRESENT_IMAGES();
    // Their file names, in the same order.
    static const std::vector<std::string>& presentImageNames();

    static GameBackgroundSetting currentUserGameBackground();
    static void setCurrentUserGameBackground(const GameBackgroundSetting& setting);

    static QImage currentUserGameBackgroundImage();
    // The default gradient (the solution screen always shows it).
    static QImage defaultUserGameBackgroundImage();
    // Stores the picture as the custom picture (scaled down past the limit) and, once the file is written,
    // makes it the current choice. False, with the stored choice and any earlier file unchanged, when the
    // picture cannot be encoded or written.
    static bool customGameBackgroundPicturePicked(const QImage& image);
    static IndexPath indexPathForCurrentUserGameBackgroundImage();

    // The picture of a setting. Gradients are drawn once per process; a setting that cannot be produced,
    // or a custom file that does not decode, gives the default gradient (and a log line).
    static QImage backgroundImage(const GameBackgroundSetting& setting);
    // The setting at a picker item; an item past the last is a programming error.
    static GameBackgroundSetting gameBackgroundSetting(int item);
    static int numberOfPickerItems();

    static bool customPictureExists();
    // The custom picture's file, its folder made when missing; none when the folder cannot be made or a
    // file stands in its place.
    static std::optional<std::filesystem::path> customPictureLocation();

    // The folder the custom picture's folder lives in: the XDG data folder of the program unless set
    // (tests and tools point it at a folder of their own); an empty path restores the default.
    static void setDocumentsFolder(std::filesystem::path folder);

private:
    static std::optional<GameBackgroundSetting> storedSetting();
    static bool canProduce(const GameBackgroundSetting& setting);
    static QImage gradientImage(const GameBackgroundSetting& setting);
    static std::optional<QImage> customPicture();
};
