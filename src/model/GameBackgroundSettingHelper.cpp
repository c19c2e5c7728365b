/*
 * Finds the picture behind the cube from the stored setting and translates between settings and
 * positions in the picker. A stored setting is decoded, checked with canProduce() and then drawn,
 * loaded or read from disk; where any of this fails, the default gradient takes its place. The
 * picker shows the custom picture first if there is one, then the gradients, then the preset
 * pictures, and the three functions dealing with positions must agree on that order. A newly
 * picked picture is written to disk before the setting that refers to it is stored.
 */
#include "model/GameBackgroundSettingHelper.h"

#include "controls/ImageOrientation.h"
#include "platform/foundation/AppFolders.h"
#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/Check.h"
#include "platform/foundation/DefaultsStore.h"
#include "platform/foundation/Log.h"

#include <QBuffer>
#include <QImageReader>
#include <QLinearGradient>
#include <QPainter>
#include <map>
#include <system_error>

namespace {

using foundation::logLine;

// The setting and the custom picture are found again by these names; after a change, what was
// saved under the old ones is no longer read.
const std::string settingKey = "AppSettings.GameBackground";
const std::string pictureFolderName = "Game Background Pictures";
const std::string pictureFileName = "CustomBackground.png";
constexpr int gradientWidth = 500;
constexpr int gradientHeight = 1000;

// Holds the one override shared by setDocumentsFolder() and documentsFolder(). An empty path means
// that there is none and the data folder is used.
std::filesystem::path& documentsOverride() {
    static std::filesystem::path folder;
    return folder;
}

std::filesystem::path documentsFolder() {
    if (!documentsOverride().empty()) {
        return documentsOverride();
    }
    return foundation::dataFolder();
}

std::string describe(const QImage& image) {
    return "QImage(" + std::to_string(image.width()) + " x " + std::to_string(image.height()) + ")";
}

// Reads a picture by its content, not its name: the shipped names carry odd extensions ("JPEG").
QImage readUpright(const QString& path) {
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    // Qt's reader does not apply the orientation by itself unless told to, so the pixels arrive as
    // stored and are turned once, by fixedOrientation().
    const ImageOrientation orientation = imageOrientationFromTransformation(reader.transformation());
    const QImage bitmap = reader.read();
    // A null picture is passed on untouched, so that the caller can see the failure.
    return bitmap.isNull() ? bitmap : fixedOrientation(bitmap, orientation);
}

// Leftovers of saves that were stopped half way are never read, but would pile up.
void removeLeftovers(const std::filesystem::path& file) {
    // With an error code, a folder that cannot be opened gives an empty walk, and a file that
    // cannot be removed does not keep the others from being tried.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path(), error)) {
        if (foundation::isLeftoverTemporaryOf(file, entry.path())) {
            std::filesystem::remove(entry.path(), error);
        }
    }
}

} // namespace

// Outside any namespace: the resource initialiser must be declared at global scope.
static void initBackgroundResources() {
    Q_INIT_RESOURCE(backgrounds);
}

// Settings are stored by position in this list, so new gradients belong at the end; reordering
// would change what stored settings show.
const std::vector<std::vector<foundation::Color>>& GameBackgroundSettingHelper::PRESET_GRADIENTS() {
    static const std::vector<std::vector<foundation::Color>> gradients{
        {foundation::Color::fromRGBA255(255, 192, 0), foundation::Color::fromRGBA255(192, 96, 64),
         foundation::Color::fromRGBA255(255, 255, 0)},
    };
    return gradients;
}

// The position here is the stored index, not the number in the file name: index 0 is
// scene_background_3 and index 3 is scene_background_5. New names belong at the end.
const std::vector<std::string>& GameBackgroundSettingHelper::presentImageNames() {
    static const std::vector<std::string> names{"scene_background_3.jpeg", "scene_background_1.jpg",
                                                "scene_background_2.jpeg", "scene_background_5.JPEG",
                                                "scene_background_6.jpeg"};
    return names;
}

// Loads all preset pictures on the first call and keeps them for the rest of the run. Code that
// needs only their number uses presentImageNames(), which loads nothing.
const std::vector<QImage>& GameBackgroundSettingHelper::PRESENT_IMAGES() {
    static const std::vector<QImage> images = [] {
        // The resources must be registered before the first ":/backgrounds/" path is read; when
        // they are linked in from a static library this does not happen by itself.
        initBackgroundResources();
        std::vector<QImage> loaded;
        for (const std::string& name : presentImageNames()) {
            QImage image = readUpright(QString::fromStdString(":/backgrounds/" + name));
            foundation::detail::check(!image.isNull(),
                                      "GameBackgroundSetting: shipped picture missing: " + name);
            loaded.push_back(std::move(image));
        }
        return loaded;
    }();
    return images;
}

// The result is empty both when nothing is stored and when the stored value cannot be decoded, but
// only the second case is logged, since a player who has never chosen is normal.
std::optional<GameBackgroundSetting> GameBackgroundSettingHelper::storedSetting() {
    const auto& store = foundation::DefaultsStore::standard();
    if (!store.objectForKey(settingKey)) {
        return std::nullopt;
    }
    const auto data = store.dataForKey(settingKey);
    const auto setting = data ? GameBackgroundSetting::decode(*data) : std::nullopt;
    if (!setting) {
        logLine("GameBackgroundSetting:: the stored " + settingKey + " is not a background setting; " +
                "the default gradient is used");
    }
    return setting;
}

// With five preset pictures the indexes 0 to 4 pass, and 5 or -1 does not. For the custom picture
// only the file's presence is checked, not whether it can be read. That check goes through
// customPictureLocation(), which may create the folder.
bool GameBackgroundSettingHelper::canProduce(const GameBackgroundSetting& setting) {
    const int64_t i = setting.index();
    switch (setting.kind()) {
    case GameBackgroundSetting::Case::presetGradient:
        return i >= 0 && i < static_cast<int64_t>(PRESET_GRADIENTS().size());
    case GameBackgroundSetting::Case::presetImage:
        return i >= 0 && i < static_cast<int64_t>(presentImageNames().size());
    case GameBackgroundSetting::Case::customImage:
        return i == 0 && customPictureExists();
    }
    return false;
}

// The fallback is only returned, not stored. If a missing custom picture file comes back, the
// player's choice takes effect again.
GameBackgroundSetting GameBackgroundSettingHelper::currentUserGameBackground() {
    const auto stored = storedSetting();
    if (!stored) {
        return GameBackgroundSetting::defaultSetting();
    }
    if (!canProduce(*stored)) {
        logLine("GameBackgroundSetting:: the stored " + stored->description() +
                " cannot be shown (no such preset, or its picture file is missing); the default gradient "
                "is used");
        return GameBackgroundSetting::defaultSetting();
    }
    return *stored;
}

// Stores the setting without checking it; whether it can be shown is decided each time it is read.
void GameBackgroundSettingHelper::setCurrentUserGameBackground(const GameBackgroundSetting& setting) {
    foundation::DefaultsStore::standard().setData(settingKey, setting.encoded());
}

QImage GameBackgroundSettingHelper::currentUserGameBackgroundImage() {
    return backgroundImage(currentUserGameBackground());
}

QImage GameBackgroundSettingHelper::defaultUserGameBackgroundImage() {
    return backgroundImage(GameBackgroundSetting::defaultSetting());
}

// The index must be in range, as the table is accessed without a check. backgroundImage() ensures
// this by calling canProduce() first or by passing the default setting. Each gradient is painted
// once and then served from the cache, the copies sharing their pixels.
QImage GameBackgroundSettingHelper::gradientImage(const GameBackgroundSetting& setting) {
    static std::map<GameBackgroundSetting, QImage> cache;
    if (const auto it = cache.find(setting); it != cache.end()) {
        return it->second;
    }
    const auto& colors = PRESET_GRADIENTS()[static_cast<std::size_t>(setting.index())];
    QImage image(gradientWidth, gradientHeight, QImage::Format_RGB32);
    // Both ends have the same x, so the colours run straight from top to bottom.
    QLinearGradient gradient(gradientWidth * 0.5, 0.0, gradientWidth * 0.5, gradientHeight);
    const double last = static_cast<double>(colors.size() - 1);
    for (std::size_t k = 0; k < colors.size(); ++k) {
        const foundation::Color& c = colors[k];
        // Spreads the colours evenly: three of them get the positions 0, 0.5 and 1. A single
        // colour gets 0, which avoids dividing by zero.
        gradient.setColorAt(last > 0 ? static_cast<double>(k) / last : 0.0,
                            QColor::fromRgbF(c.r, c.g, c.b, c.a));
    }
    QPainter painter(&image);
    painter.fillRect(image.rect(), gradient);
    // Painting ends before the image is copied, so that the cache and the caller share the
    // finished pixels.
    painter.end();
    cache.emplace(setting, image);
    return image;
}

// Reads the file anew on each call, so a picture that has just replaced another is seen at once.
std::optional<QImage> GameBackgroundSettingHelper::customPicture() {
    const auto file = customPictureLocation();
    if (!file) {
        return std::nullopt;
    }
    QImageReader reader(QString::fromStdString(file->string()));
    reader.setDecideFormatFromContent(true);
    const QImage image = reader.read();
    if (image.isNull()) {
        logLine("GameBackgroundSetting:: the custom picture " + file->string() + " cannot be read (" +
                reader.errorString().toStdString() + "); the default gradient is used");
        return std::nullopt;
    }
    return image;
}

// Accepts any setting, as it repeats the check even for one that currentUserGameBackground() has
// already approved.
QImage GameBackgroundSettingHelper::backgroundImage(const GameBackgroundSetting& setting) {
    if (!canProduce(setting)) {
        logLine("GameBackgroundSetting:: no picture for " + setting.description() +
                "; the default gradient is used");
        return gradientImage(GameBackgroundSetting::defaultSetting());
    }
    switch (setting.kind()) {
    case GameBackgroundSetting::Case::presetImage:
        return PRESENT_IMAGES()[static_cast<std::size_t>(setting.index())];
    case GameBackgroundSetting::Case::customImage:
        // canProduce() has only seen that the file exists; a damaged one is noticed here and leads
        // to the default gradient as well.
        if (auto picture = customPicture()) {
            return *picture;
        }
        return gradientImage(GameBackgroundSetting::defaultSetting());
    case GameBackgroundSetting::Case::presetGradient:
        break;
    }
    return gradientImage(setting);
}

// One gradient and five preset pictures make 6 items, or 7 with a custom picture.
int GameBackgroundSettingHelper::numberOfPickerItems() {
    return static_cast<int>(PRESET_GRADIENTS().size() + presentImageNames().size()) +
           (customPictureExists() ? 1 : 0);
}

// Takes the leading groups off the position one by one. With a custom picture, item 0 is that
// picture, item 1 is gradient 0 and item 2 is preset picture 0 (2 - 1 - 1). Without one,
// everything moves up by one. Whether the custom picture exists is looked up on each call, so a
// position is valid only until that changes.
GameBackgroundSetting GameBackgroundSettingHelper::gameBackgroundSetting(int item) {
    int r = item;
    if (customPictureExists()) {
        if (r == 0) {
            return GameBackgroundSetting::customImage(0);
        }
        r -= 1;
    }
    const int gradients = static_cast<int>(PRESET_GRADIENTS().size());
    const int pictures = static_cast<int>(presentImageNames().size());
    if (r >= 0 && r < gradients) {
        return GameBackgroundSetting::presetGradient(r);
    }
    const int presetImageIndex = r - gradients;
    // Catches positions at both ends: with a custom picture item 7 gives index 5 of 5 pictures,
    // and a negative item is caught by r < 0.
    if (r < 0 || presetImageIndex >= pictures) {
        const std::string message =
            "ERROR: presetImageIndex=" + std::to_string(presetImageIndex) +
            " out range of GameBackgroundSetting.PRESENT_IMAGES.count=" + std::to_string(pictures) + "!";
        logLine(message);
        foundation::detail::failCheck(message);
    }
    return GameBackgroundSetting::presetImage(presetImageIndex);
}

// The inverse of gameBackgroundSetting(), always in section 0. With a custom picture, preset
// picture 2 is at 1 + 2 + 1 = 4, and item 4 leads back to picture 2.
GameBackgroundSettingHelper::IndexPath
GameBackgroundSettingHelper::indexPathForCurrentUserGameBackgroundImage() {
    const GameBackgroundSetting setting = currentUserGameBackground();
    const int custom = customPictureExists() ? 1 : 0;
    const int index = static_cast<int>(setting.index());
    switch (setting.kind()) {
    case GameBackgroundSetting::Case::customImage:
        return {0, index};
    case GameBackgroundSetting::Case::presetImage:
        return {0, static_cast<int>(PRESET_GRADIENTS().size()) + index + custom};
    case GameBackgroundSetting::Case::presetGradient:
        break;
    }
    return {0, index + custom};
}

// Gives the path where the custom picture belongs, whether or not the file exists, and creates its
// folder on the way. The result is empty when the folder cannot be created or a file has its name.
std::optional<std::filesystem::path> GameBackgroundSettingHelper::customPictureLocation() {
    const std::filesystem::path folder = documentsFolder() / pictureFolderName;
    std::error_code error;
    if (!std::filesystem::exists(folder, error)) {
        logLine(folder.string() + " folder does not exist!");
        // create_directories() also returns false when the folder already exists, for instance
        // because it was created just after the test above, so the second test decides whether
        // this is a failure.
        if (!std::filesystem::create_directories(folder, error) && !std::filesystem::is_directory(folder)) {
            logLine("Error when createDirectory()! urlUserPuzzleImaagsDir=" + folder.string());
            return std::nullopt;
        }
    } else if (!std::filesystem::is_directory(folder, error)) {
        logLine(folder.string() + " exists and is a file instead of folder!");
        return std::nullopt;
    }
    return folder / pictureFileName;
}

// Only a regular file counts; a folder with the picture's name does not.
bool GameBackgroundSettingHelper::customPictureExists() {
    const auto file = customPictureLocation();
    std::error_code error;
    return file && std::filesystem::is_regular_file(*file, error);
}

// Scales, encodes and writes the picked picture, then makes it the current background. A failure
// at any step returns false and leaves the stored setting as it was.
bool GameBackgroundSettingHelper::customGameBackgroundPicturePicked(const QImage& image) {
    QImage picture = image;
    // Smaller pictures are not enlarged. The longer side becomes the maximum and the proportions
    // stay, so a picture twice as wide as high ends at the maximum by half of it. A null picture
    // has size 0, skips this and is refused below.
    if (std::max(picture.width(), picture.height()) > customPictureMaximumSide) {
        picture = picture.scaled(customPictureMaximumSide, customPictureMaximumSide, Qt::KeepAspectRatio,
                                 Qt::SmoothTransformation);
        logLine("GameBackgroundSetting:: the picked picture " + describe(image) + " is scaled down to " +
                describe(picture));
    }
    // The PNG is made in memory first, so a picture that cannot be encoded never reaches the file
    // on disk.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (picture.isNull() || !picture.save(&buffer, "PNG")) {
        logLine("Warning: Failed to encode imagePicked: UIImage into PNG Data!\n\timagePicked=" +
                describe(image) + ".");
        return false;
    }
    const auto file = customPictureLocation();
    if (!file) {
        return false;
    }
    removeLeftovers(*file);
    // The result is a description of what went wrong, so having a value means failure and being
    // empty means success.
    const auto problem = foundation::writeFileAtomically(*file, png);
    logLine("Create picture file of  " + file->string() + " => " + (problem ? "false" : "true"));
    if (problem) {
        logLine("GameBackgroundSetting:: " + *problem);
        return false;
    }
    // Comes last on purpose: stored earlier, the setting could name a picture that was never
    // written.
    setCurrentUserGameBackground(GameBackgroundSetting::customImage(0));
    return true;
}

// Affects later lookups only; a picture in the former folder is not moved. An empty path brings
// back the data folder.
void GameBackgroundSettingHelper::setDocumentsFolder(std::filesystem::path folder) {
    documentsOverride() = std::move(folder);
}
