#pragma once

#include "platform/foundation/Color.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace media {

// A cube held up in front of a webcam in a room, described as a camera would meet it: a body with
// stickers (or coloured tiles) of some palette, the hands that hold it, a table, a wall or the player
// behind it, one lamp and the room's ambient light, then a lens, a sensor and the webcam's own picture
// processing. This is the second, independent way of drawing cube pictures: it ray-casts the scene per
// pixel, where the first renderer paints flat textures. Lengths are in units of the cube's side; the
// camera sits at the origin looking along +z with x to the right and y down.
struct HandHeldScene {
    enum class StickerStyle { Stickers, Tiles }; // printed stickers on a body, or stickerless coloured tiles
    enum class Backdrop { Room, Player };        // a wall across the table, or the player's own shirt
    enum class Shirt { Plain, Stripes, Checks, Dots };

    struct Finger {
        double side;   // -1 left, +1 right side face of the cube
        double height; // along the side face, -0.5 top .. 0.5 bottom
        double reach;  // where the fingertip ends across the front face's edge (> 0 covers the face)
        double radius;
    };

    struct WallThing {
        enum class Kind { Poster, Window, Shelf, Calendar, TilePanel, Frame } kind;
        double x, y, width, height; // on the wall, units of the cube side, centre at the camera axis
        foundation::Color colour;
        std::uint64_t seed;
    };

    // Camera and picture.
    int frameWidth{1280};
    int frameHeight{720};
    double horizontalFieldOfViewDegrees{65};
    double lensDistortion{0};  // division-model coefficient: < 0 barrel, > 0 pincushion
    double defocusPixels{0.6}; // radius of the lens blur disc
    double motionPixels{0};    // length of a straight motion smear
    double motionAngleDegrees{0};
    double chromaticShift{0}; // pixels of red and blue fringe at the picture's corners
    double vignetting{0.2};   // loss of light at the corners
    double exposure{1};
    std::array<double, 3> whiteBalance{1, 1, 1}; // red, green, blue gains the camera applied
    double sensorGain{1};                        // amplifies the noise of a dim picture
    double contrast{1};
    double saturation{1};
    double sharpening{0.3};
    int jpegQuality{85};

    // Light.
    std::array<double, 3> lampColour{1, 1, 1}; // linear, green about 1
    double lampIntensity{1};
    std::array<double, 3> lampPosition{-3, -4, -1};
    double lampRadius{0.2}; // of the lamp's glowing disc, seen in glossy surfaces
    std::array<double, 3> ambientColour{0.25, 0.25, 0.25};

    // Cube.
    bool cubeVisible{true};
    int numLayers{3};
    std::array<foundation::Color, 6> palette{}; // white, yellow, red, orange, blue, green as printed
    std::vector<int> frontStickers; // palette index per front sticker, row-major as seen from outside
    std::vector<int> otherStickers; // palette index per sticker of the five other faces, in turn
    std::array<double, 3> cubeCentre{0, 0, 6};
    double rollDegrees{0}; // about the view axis, positive turns the top edge clockwise on the picture
    double yawDegrees{0};
    double pitchDegrees{0};
    StickerStyle style{StickerStyle::Stickers};
    foundation::Color body{0.03, 0.03, 0.03, 1};
    double edgeRounding{0.04};     // radius of the body's edges
    double gap{0.12};              // space between stickers, fraction of a cubie
    double cornerRadius{0.15};     // sticker corner radius, fraction of a cubie
    double stickerGloss{0.3};      // 0 matte .. 1 mirror-like
    double stickerVariation{0.04}; // per-sticker brightness and tint spread
    std::vector<Finger> fingers;
    foundation::Color skin{0.8, 0.6, 0.5, 1};
    foundation::Color sleeve{0.2, 0.2, 0.3, 1};

    // Surroundings.
    Backdrop backdrop{Backdrop::Room};
    double tableHeight{1.5}; // y of the table top below the camera axis
    foundation::Color table{0.45, 0.3, 0.18, 1};
    double tableGrain{0.5}; // 0 plain laminate .. 1 strong wood grain
    bool keyboardOnTable{false};
    double wallDistance{14};
    foundation::Color wall{0.8, 0.78, 0.72, 1};
    std::vector<WallThing> wallThings;
    Shirt shirt{Shirt::Plain};
    foundation::Color shirtColour{0.3, 0.35, 0.5, 1};
    foundation::Color shirtSecond{0.9, 0.9, 0.9, 1};
    double shirtDistance{4};
    std::uint64_t seed{1};
};

// The conditions the held-out benchmark reports one by one.
enum class HeldOutCondition {
    Neutral,
    Warm,
    Cool,
    Dim,
    WhiteNextToYellow,
    RedNextToOrange,
    Glare,
    Roll0To5,
    Roll5To10,
    Roll10To15,
    Stickerless, // coloured plastic pieces without stickers: measured, but not what the detectors look for
};

inline constexpr std::array<HeldOutCondition, 11> allHeldOutConditions{
    HeldOutCondition::Neutral,
    HeldOutCondition::Warm,
    HeldOutCondition::Cool,
    HeldOutCondition::Dim,
    HeldOutCondition::WhiteNextToYellow,
    HeldOutCondition::RedNextToOrange,
    HeldOutCondition::Glare,
    HeldOutCondition::Roll0To5,
    HeldOutCondition::Roll5To10,
    HeldOutCondition::Roll10To15,
    HeldOutCondition::Stickerless,
};

std::string_view heldOutConditionName(HeldOutCondition condition);

// A random scene of order n under the condition, reproducible from the seed. The lighting conditions
// roll the face by up to 10 degrees; the roll conditions and the stickerless cubes draw their lighting
// from the others. All but the stickerless condition show cubes with stickers. Without
// the cube the hands, room and grid-like things stay (half of these frames put one in the middle).
HandHeldScene randomHandHeldScene(int numLayers, std::uint64_t seed, HeldOutCondition condition,
                                  bool cubeVisible = true);

// Moves the cube, turned as the scene says, so that its front face's centre shows at (u, v) of the
// picture's centre square (fractions of its side) and the face spans `fraction` of that side; returns
// where the front face's centre now is.
std::array<double, 3> placeFrontFace(HandHeldScene& scene, double fraction, double u, double v);

} // namespace media
