#pragma once

#include "platform/foundation/Color.h"
#include "platform/media/synthetic/NormalisedBox.h"
#include "platform/vision/BgraImage.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace media {

// Everything that decides how one synthetic camera frame looks. The cube is drawn in perspective with its
// front face towards the camera; the side faces that the tilt reveals carry stickers too.
struct SyntheticScene {
    int frameWidth{1280};
    int frameHeight{720};
    int numLayers{3};
    bool cubeVisible{true};
    // Front-face stickers, row-major, row 0 at the top and column 0 at the left as seen from outside.
    std::vector<foundation::Color> stickerColours;
    // Colours of the stickers on the side faces, drawn in turn.
    std::vector<foundation::Color> sideColours;
    double faceFraction{0.6}; // front face side over the centre square's side
    double centreX{0.5};      // front face centre in the centre square, fractions
    double centreY{0.5};
    double rollDegrees{0.0};
    double yawDegrees{0.0};
    double pitchDegrees{0.0};
    double stickerFill{0.88}; // sticker side over the grid pitch
    double cornerRound{0.14}; // sticker corner radius over the sticker side
    double bodyGrey{0.08};
    foundation::Color bodyTint{1, 1, 1, 1}; // multiplies the body's grey
    double blurSigma{0.0};                  // pixels of the camera frame
    double noiseSigma{0.0};                 // grey levels of 255
    double exposure{1.0};
    double warmth{0.0};        // > 0 shifts towards red, < 0 towards blue
    double lightGradient{0.0}; // left-to-right change of illumination
    double glareStrength{0.0};
    double glareU{0.5}; // glare centre on the front face, fractions
    double glareV{0.5};
    double glareRadius{0.2}; // over the face side
    std::uint64_t backgroundSeed{1};
    int clutterCount{12};
    int gridClutterCount{0}; // panels of square tiles among the clutter
    // Skin-coloured ellipses over the cube's edges, as fingers holding it: centres and radii in
    // fractions of the front face's side (centre 0.5, 0.5), painted after the cube.
    struct Occluder {
        double u, v, radiusU, radiusV, angleDegrees;
        foundation::Color colour;
    };
    std::vector<Occluder> occluders;
    double fingerShadow{0};          // how much light the fingers' shadows take, 0..1
    double shadowDx{0}, shadowDy{0}; // where the shadows fall, fractions of the face's side
};

struct SyntheticFrame {
    vision::BgraImage image;
    // The front face's sticker grid as an upright square (its centre, its mean width and height), when a
    // cube is shown; for a face turned in the picture it is smaller than the face's bounds.
    std::optional<NormalisedBox> trueBox;
};

SyntheticFrame renderSyntheticFrame(const SyntheticScene& scene);

struct SyntheticLimits {
    bool varied{true}; // blur, noise, exposure, colour temperature, gradient and glare
    double maxRollDegrees{15.0};
    double maxTiltDegrees{15.0};
    // Wider still, for tuning: sticker sets that differ from the standard colours, stronger colour casts,
    // dim and noisy pictures, bright and tinted bodies, sharp and round sticker corners, fingers over the
    // edges, clipping glare and tiled panels in the background. Scenes drawn without it do not change.
    bool wide{false};
};

// A random scene of order n, reproducible from the seed. The front stickers are random standard colours.
SyntheticScene randomSyntheticScene(int numLayers, std::uint64_t seed, const SyntheticLimits& limits,
                                    bool cubeVisible = true);

// The six usual sticker colours: white, yellow, red, orange, blue, green.
const std::array<foundation::Color, 6>& standardStickerColours();

} // namespace media
