#pragma once

#include <memory>
#include <string>

// One short sound, loaded once and played on request. Playing it again while it plays is allowed.
class SoundEffect {
public:
    virtual ~SoundEffect() = default;
    virtual void play() = 0;
    // True once the sound is known to be unplayable (a backend may find out only after loading).
    virtual bool hasFailed() const = 0;
};

// Makes sound effects from the program's sound resources. The program uses Qt Multimedia; tests install a
// recording fake, since machines without a sound server cannot play anything.
class SoundEffectFactory {
public:
    virtual ~SoundEffectFactory() = default;

    struct Result {
        std::unique_ptr<SoundEffect> effect; // empty when the resource is missing or could not be loaded
        std::string error;                   // why loading failed; empty for a missing resource
    };
    virtual Result makeSoundEffect(const std::string& resource, const std::string& type) = 0;
};
