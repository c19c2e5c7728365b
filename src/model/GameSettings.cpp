/*
 * Reads and writes the cube preferences through settings_values and passes changes on to the
 * registered delegates. A stored preference has one key, shared by its getter and setter, and the
 * getter names the fallback value. A setter writes first and then calls notify, which runs the
 * delegates synchronously before the setter returns. The delegate list is the only state held in
 * the object, and it belongs to the one shared instance that is built on first use.
 */
#include "model/GameSettings.h"

#include "model/SettingsValues.h"

#include <QImage>
#include <string>

namespace {

// These strings name values already stored by earlier runs, so changing one cuts the setting off
// from what was saved under the old name.
const std::string floorKey = "settings.sceneFloorBackgroundVisible";
const std::string zoomKey = "settings.cubeZoom";
const std::string wideMoveKey = "settings.wideMoveEnabled";
const std::string rotateWithPhoneKey = "settings.rotatingCubeWithPhone";
const std::string orientationKey = "settings.cubeOrientation";
const std::string autoZeroKey = "settings.automaticallyDeviceOrientsToZeroAngles";
const std::string lightingKey = "settings.physicallyBasedLighting";
const std::string blackEdgedKey = "settings.cubieStyleOfBlackEdged";

// 20 degrees about x.
constexpr ZZVector3f defaultOrientation{0.34906584f, 0.0f, 0.0f};

} // namespace

GameSettings& GameSettings::sharedInstance() {
    static GameSettings settings;
    return settings;
}

void GameSettings::addDelegate(std::weak_ptr<GameSettingsDelegate> delegate) {
    m_delegates.push_back(std::move(delegate));
}

void GameSettings::removeDelegate(const GameSettingsDelegate* delegate) {
    std::erase_if(m_delegates, [delegate](const auto& weak) {
        // A delegate inside its own destructor no longer locks, so it is dropped by the null test
        // and not by the address comparison.
        const auto alive = weak.lock();
        return !alive || alive.get() == delegate;
    });
}

// The message is a pointer to a GameSettingsDelegate method, and the arguments go by const
// reference, so a QImage is not copied on the way.
template <typename Message, typename... Args>
void GameSettings::notify(Message message, const Args&... args) {
    // A copy, so that a delegate may register another one (heard from the next change on) or release one
    // (skipped from here on) while it is being told.
    const std::vector<std::weak_ptr<GameSettingsDelegate>> delegates = m_delegates;
    for (const auto& weak : delegates) {
        // The locked pointer keeps the delegate alive until its method returns, even if the call
        // releases its last other owner.
        if (const auto delegate = weak.lock()) {
            ((*delegate).*message)(args...);
        }
    }
    // Prunes the member list and not the copy, and only after the loop, so registrations made
    // during the round are kept.
    std::erase_if(m_delegates, [](const auto& weak) { return weak.expired(); });
}

bool GameSettings::sceneFloorBackgroundVisible() const {
    return settings_values::readBool(floorKey, true);
}

void GameSettings::setSceneFloorBackgroundVisible(bool visible) {
    // Stored before the delegates are told, so one that calls the getter from its callback reads
    // the new value. The other storing setters keep this order.
    settings_values::writeBool(floorKey, visible);
    notify(&GameSettingsDelegate::sceneFloorBackgroundVisibleDidChange, visible);
}

float GameSettings::cubeZoom() const {
    return settings_values::readFloat(zoomKey, 1.0f);
}

void GameSettings::setCubeZoom(float zoom) {
    settings_values::writeFloat(zoomKey, zoom);
    notify(&GameSettingsDelegate::cubeZoomDidChange, zoom);
}

bool GameSettings::wideMoveEnabled() const {
    // The one switch here whose fallback is off; the other boolean settings fall back to true.
    return settings_values::readBool(wideMoveKey, false);
}

void GameSettings::setWideMoveEnabled(bool enabled) {
    settings_values::writeBool(wideMoveKey, enabled);
    notify(&GameSettingsDelegate::wideMoveEnablingDidChange, enabled);
}

bool GameSettings::rotatingCubeWithPhone() const {
    return settings_values::readBool(rotateWithPhoneKey, true);
}

void GameSettings::setRotatingCubeWithPhone(bool enabled) {
    settings_values::writeBool(rotateWithPhoneKey, enabled);
    notify(&GameSettingsDelegate::rotatingCubeWithPhoneDidChange, enabled);
}

ZZVector3f GameSettings::cubeOrientation() const {
    return settings_values::readVector3f(orientationKey, defaultOrientation);
}

void GameSettings::setCubeOrientation(ZZVector3f eulerAngles) {
    settings_values::writeVector3f(orientationKey, eulerAngles);
    notify(&GameSettingsDelegate::cubeOrientationDidChange, eulerAngles);
}

bool GameSettings::automaticallyDeviceOrientsToZeroAngles() const {
    return settings_values::readBool(autoZeroKey, true);
}

void GameSettings::setAutomaticallyDeviceOrientsToZeroAngles(bool enabled) {
    settings_values::writeBool(autoZeroKey, enabled);
    notify(&GameSettingsDelegate::automaticallyDeviceOrientsToZeroAnglesDidChange, enabled);
}

bool GameSettings::physicallyBasedLighting() const {
    return settings_values::readBool(lightingKey, true);
}

void GameSettings::setPhysicallyBasedLighting(bool enabled) {
    settings_values::writeBool(lightingKey, enabled);
    notify(&GameSettingsDelegate::physicallyBasedLightingDidChange, enabled);
}

bool GameSettings::cubieStyleOfBlackEdged() const {
    return settings_values::readBool(blackEdgedKey, true);
}

void GameSettings::setCubieStyleOfBlackEdged(bool blackEdged) {
    settings_values::writeBool(blackEdgedKey, blackEdged);
    notify(&GameSettingsDelegate::cubieStyleOfBlackEdgedDidChange, blackEdged);
}

void GameSettings::setSceneBackground(const QImage& image) {
    // Delegates receive a reference to the caller's image, so one that needs the picture after the
    // call must keep its own QImage.
    notify(&GameSettingsDelegate::sceneBackgroundDidChange, image);
}
