#pragma once

#include "model/SoundEffect.h"

// Sound effects on Qt Multimedia, read from the sounds built into the program (":/sounds/<name>.<type>").
class QtSoundEffectFactory final : public SoundEffectFactory {
public:
    Result makeSoundEffect(const std::string& resource, const std::string& type) override;

    // Where a sound resource lives; used to tell a missing resource from one that fails to load.
    static std::string resourcePath(const std::string& resource, const std::string& type);
};
