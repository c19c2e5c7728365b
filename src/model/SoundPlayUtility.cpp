/*
 * Plays named sounds through the current factory and keeps one player per resource name in a
 * process-wide map. The public play methods hand their resource name to playSound, which checks
 * the setting, finds or makes the player and starts it. The setting is read from the defaults
 * store for each request, so a change takes effect at the next sound.
 */
#include "model/SoundPlayUtility.h"

#include "model/QtSoundEffectFactory.h"
#include "model/SettingsValues.h"
#include "platform/foundation/Log.h"

#include <map>

namespace {

const std::string soundOffKey = "settings.soundOff";
const std::string soundType = "wav";

// Returned by reference so that setSoundEffectFactory can assign it. The pointer is not owned: an
// installed factory must live until it is replaced.
SoundEffectFactory*& installedFactory() {
    static SoundEffectFactory* factory = nullptr;
    return factory;
}

SoundEffectFactory& factory() {
    static QtSoundEffectFactory qtFactory;
    SoundEffectFactory* installed = installedFactory();
    return installed ? *installed : qtFactory;
}

// One player per sound, kept for the life of the process once it could be made.
std::map<std::string, std::shared_ptr<SoundEffect>>& players() {
    static std::map<std::string, std::shared_ptr<SoundEffect>> held;
    return held;
}

void playSound(const std::string& resource) {
    if (SoundPlayUtility::isSoundOff()) {
        return;
    }
    // A new name adds an empty slot. The slot stays empty when no player could be made, so the
    // next request tries again.
    std::shared_ptr<SoundEffect>& player = players()[resource];
    // Loading may fail after the player was made; dropping it here lets this same call make a new
    // one.
    if (player && player->hasFailed()) {
        player.reset();
    }
    if (!player) {
        player = SoundPlayUtility::_playerForSoundResouce(resource, soundType);
    }
    if (player) {
        player->play();
    }
}

} // namespace

void SoundPlayUtility::setSoundOff(bool soundOff) {
    settings_values::writeBool(soundOffKey, soundOff);
}

bool SoundPlayUtility::isSoundOff() {
    return settings_values::readBool(soundOffKey, true);
}

std::shared_ptr<SoundEffect> SoundPlayUtility::_playerForSoundResouce(const std::string& resource,
                                                                      const std::string& type) {
    SoundEffectFactory::Result made = factory().makeSoundEffect(resource, type);
    if (!made.error.empty()) {
        foundation::logLine("Error: [AVAudioPlayer initWithContentsOfURL:] failed error=" + made.error);
    }
    return std::shared_ptr<SoundEffect>(std::move(made.effect));
}

void SoundPlayUtility::playSoundRotatingCube() {
    playSound("sound_rotating_cube");
}

void SoundPlayUtility::playSoundCameraShutterClick() {
    playSound("camera-shutter-click");
}

void SoundPlayUtility::playSoundCameraFocusBeep() {
    playSound("camera-focus-beep");
}

void SoundPlayUtility::playSoundCameraFocusing() {
    playSound("camera-focusing");
}

void SoundPlayUtility::playSoundCameraFocusingAndBeep() {
    playSound("camera-focusing_and_beep");
}

void SoundPlayUtility::setSoundEffectFactory(SoundEffectFactory* factory) {
    // The held players came from the former factory, and playSound would go on using them if they
    // stayed.
    installedFactory() = factory;
    players().clear();
}
