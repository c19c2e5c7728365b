#pragma once

#include "model/SoundEffect.h"

#include <memory>
#include <string>

// The game's five sound effects and the sound-off setting that silences them. A fresh installation is
// silent until the player switches sound on. Main thread only.
class SoundPlayUtility {
public:
    // Stored as a boolean under "settings.soundOff"; true when the key is absent.
    static void setSoundOff(bool soundOff);
    static bool isSoundOff();

    // A player for a sound resource, or none when the resource is missing or cannot be loaded.
    static std::shared_ptr<SoundEffect> _playerForSoundResouce(const std::string& resource,
                                                               const std::string& type);

    static void playSoundRotatingCube();
    static void playSoundCameraShutterClick();
    static void playSoundCameraFocusBeep();
    static void playSoundCameraFocusing();
    static void playSoundCameraFocusingAndBeep();

    // Replaces the backend (tests install a recording fake; nullptr restores Qt Multimedia) and drops the
    // players made so far.
    static void setSoundEffectFactory(SoundEffectFactory* factory);
};
