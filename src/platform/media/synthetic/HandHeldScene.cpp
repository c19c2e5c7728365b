/*
 * Turns a seed, a cube order and a condition into a complete scene description, and works out
 * where the cube must stand to appear at a wanted place and size. One random source passes through
 * the steps: camera, light, pose, cube, hands, surroundings and lamp. A draw added, dropped or
 * moved therefore changes the values drawn after it for the same seed. The pose comes before the
 * surroundings and the lamp, because both are placed relative to the cube's centre.
 */
#include "platform/media/synthetic/HandHeldScene.h"

#include "platform/media/synthetic/CubeOrientation.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <random>

namespace media {
namespace {

using foundation::Color;

// The standard fixes this engine's number sequence but not the algorithms of its distributions, so
// the conversions are done here by hand and do not depend on the library in use.
class Dice {
public:
    explicit Dice(std::uint64_t seed) : m_engine(seed) {}
    // The shift keeps the top 53 bits, as many as a double holds exactly, and the factor 2^-53
    // brings them into 0 up to but not including 1.
    double between(double lo, double hi) { return lo + (hi - lo) * double(m_engine() >> 11) * 0x1.0p-53; }
    // The bound must be above zero, since the remainder divides by it. For the small bounds used
    // here the remainder's bias is negligible.
    int below(int bound) { return int(m_engine() % std::uint64_t(bound)); }
    bool odds(double p) { return between(0, 1) < p; }
    double sign() { return odds(0.5) ? 1.0 : -1.0; }
    std::uint64_t next() { return m_engine(); }

    // Picks index i with the weight weights[i].
    template <std::size_t N> int weighted(const std::array<double, N>& weights) {
        double total = 0;
        for (double w : weights)
            total += w;
        // The weights need not add up to 1. With 55, 23, 11 and 11, an x of 60 passes the first,
        // leaves 5, and falls below 23: index 1.
        double x = between(0, total);
        for (std::size_t i = 0; i < N; ++i) {
            if (x < weights[i])
                return int(i);
            x -= weights[i];
        }
        // Rounding in the subtractions can leave x just above the last weight; the last index then
        // stands in.
        return int(N - 1);
    }

private:
    std::mt19937_64 m_engine;
};

// Indices into the palettes below and into the scene's palette, so they must follow the same
// colour order.
constexpr int white = 0, yellow = 1, red = 2, orange = 3;

// Printed sticker sets as sRGB, in the order white, yellow, red, orange, blue, green.
using Palette = std::array<Color, 6>;
const std::array<Palette, 4> printedPalettes{{
    {{{0.92, 0.92, 0.90},
      {1.0, 0.84, 0.0},
      {0.72, 0.04, 0.10},
      {1.0, 0.42, 0.0},
      {0.0, 0.27, 0.68},
      {0.0, 0.58, 0.27}}},
    {{{0.97, 0.97, 0.97},
      {1.0, 0.95, 0.12},
      {0.92, 0.10, 0.18},
      {1.0, 0.55, 0.08},
      {0.08, 0.45, 0.95},
      {0.25, 0.85, 0.22}}},
    {{{0.86, 0.86, 0.83},
      {0.93, 0.77, 0.05},
      {0.55, 0.02, 0.07},
      {0.90, 0.32, 0.02},
      {0.02, 0.14, 0.50},
      {0.0, 0.42, 0.20}}},
    {{{0.90, 0.90, 0.90},
      {1.0, 0.88, 0.2},
      {0.80, 0.06, 0.08},
      {1.0, 0.48, 0.05},
      {0.05, 0.35, 0.80},
      {0.05, 0.65, 0.30}}},
}};
// Sets where two colours come close: a cream white with a pale yellow, a bright red with a deep orange.
const Palette creamAndPaleYellow{{{0.95, 0.93, 0.82},
                                  {1.0, 0.92, 0.48},
                                  {0.80, 0.08, 0.10},
                                  {0.98, 0.50, 0.10},
                                  {0.10, 0.40, 0.80},
                                  {0.15, 0.70, 0.35}}};
const Palette redAndDeepOrange{{{0.92, 0.92, 0.90},
                                {1.0, 0.86, 0.05},
                                {0.86, 0.10, 0.07},
                                {0.95, 0.30, 0.04},
                                {0.03, 0.30, 0.72},
                                {0.02, 0.60, 0.28}}};

// Colour of a lamp of the given colour temperature, linear, green 1 (a fit to the black body's colour).
std::array<double, 3> lampOfTemperature(double kelvin) {
    // The fit works in hundreds of kelvin and gives encoded values on a scale of 0 to 255.
    const double t = kelvin / 100;
    const double r = t <= 66 ? 255 : 329.698727446 * std::pow(t - 60, -0.1332047592);
    const double g = t <= 66 ? 99.4708025861 * std::log(t) - 161.1195681661
                             : 288.1221695283 * std::pow(t - 60, -0.0755148492);
    const double b = t >= 66 ? 255 : t <= 19 ? 0 : 138.5177312231 * std::log(t - 10) - 305.0447927307;
    // Undoes the sRGB encoding, after clamping because the fit can leave the range.
    auto lin = [](double v) {
        v = std::clamp(v / 255, 0.0, 1.0);
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    const double lg = lin(g);
    // Dividing by green leaves brightness to the lamp's intensity. The floor under blue matters at
    // low temperatures, where the fit reaches 0 and the white balance would divide by it.
    return {lin(r) / lg, 1.0, std::max(lin(b), 0.02) / lg};
}

// Each channel gets its own factor, so the hue shifts along with the brightness; a channel at 0
// stays there.
Color jittered(const Color& c, Dice& dice, double amount) {
    auto j = [&](double v) { return std::clamp(v * dice.between(1 - amount, 1 + amount), 0.0, 1.0); };
    return {j(c.r), j(c.g), j(c.b), 1};
}

Color anyColour(Dice& dice, double lo, double hi) {
    // Braces fix the order of the draws: red, green, blue.
    return {dice.between(lo, hi), dice.between(lo, hi), dice.between(lo, hi), 1};
}

// lightFor fills this by position, so the order of the fields matters.
struct Light {
    double temperature;
    double cameraTemperature; // what the camera's white balance took the light to be
    double exposure;
    double gain;
    // Makes chooseCube pick glossy stickers and randomHandHeldScene put the lamp where the face
    // mirrors it.
    bool glare;
};

Light lightFor(HeldOutCondition condition, Dice& dice) {
    switch (condition) {
    case HeldOutCondition::Warm: {
        const double t = dice.between(2500, 3400);
        // The camera moves at most halfway from the true temperature to 5600 K, so a warm cast
        // remains. At 3000 K and a draw of 0.5 it assumes 4300 K and corrects too little.
        return {t, t + (5600 - t) * dice.between(0.0, 0.5), dice.between(0.8, 1.15), dice.between(1, 2),
                false};
    }
    case HeldOutCondition::Cool: {
        const double t = dice.between(6800, 11000);
        // The same from the other side: 9000 K with a draw of 0.5 is taken for 7300 K, which
        // leaves a blue cast.
        return {t, t - (t - 5600) * dice.between(0.0, 0.5), dice.between(0.8, 1.15), dice.between(1, 2),
                false};
    }
    case HeldOutCondition::Dim: {
        const double t = dice.between(2700, 6500);
        // A low exposure goes with a high gain, so the picture is both dark and noisy.
        return {t, t * dice.between(0.85, 1.15), dice.between(0.18, 0.4), dice.between(3, 6), false};
    }
    case HeldOutCondition::WhiteNextToYellow:
    case HeldOutCondition::RedNextToOrange: {
        const double t = dice.between(3000, 5000);
        return {t, t + (5600 - t) * dice.between(0.2, 0.8), dice.between(0.75, 1.2), dice.between(1, 2.5),
                false};
    }
    case HeldOutCondition::Glare: {
        const double t = dice.between(3500, 7000);
        return {t, t * dice.between(0.9, 1.1), dice.between(0.8, 1.1), dice.between(1, 2), true};
    }
    // Serves Neutral. The roll and stickerless conditions do not arrive here from
    // randomHandHeldScene, which replaces them by one of the first seven.
    default: {
        const double t = dice.between(4200, 6500);
        return {t, t * dice.between(0.93, 1.07), dice.between(0.85, 1.15), dice.between(1, 1.8), false};
    }
    }
}

void chooseStickers(HandHeldScene& s, HeldOutCondition condition, Dice& dice) {
    const int cells = s.numLayers * s.numLayers;
    s.frontStickers.clear();
    s.otherStickers.clear();
    // Two colours that come close, put side by side over much of the face.
    std::optional<std::pair<int, int>> pair;
    if (condition == HeldOutCondition::WhiteNextToYellow)
        pair = {white, yellow};
    if (condition == HeldOutCondition::RedNextToOrange)
        pair = {red, orange};
    for (int i = 0; i < cells; ++i) {
        const int r = i / s.numLayers, c = i % s.numLayers;
        // Without a pair no odds are drawn, so the conditions use up different numbers of draws.
        // The remaining 30 percent come from the six colours and may be one of the pair again.
        if (pair && dice.odds(0.7))
            s.frontStickers.push_back((r + c) % 2 ? pair->first : pair->second);
        else
            s.frontStickers.push_back(dice.below(6));
    }
    // Stickers are drawn independently, so the number of each colour need not match a real cube.
    for (int i = 0; i < 5 * cells; ++i)
        s.otherStickers.push_back(dice.below(6));
}

// Relies on numLayers being set and on the style still having its default, which is changed here
// for stickerless cubes alone.
void chooseCube(HandHeldScene& s, HeldOutCondition condition, bool glare, Dice& dice) {
    Palette palette = printedPalettes[std::size_t(dice.below(int(printedPalettes.size())))];
    if (condition == HeldOutCondition::WhiteNextToYellow && dice.odds(0.7))
        palette = creamAndPaleYellow;
    if (condition == HeldOutCondition::RedNextToOrange && dice.odds(0.7))
        palette = redAndDeepOrange;
    // Shifts each colour once for the whole cube; the spread from sticker to sticker is
    // stickerVariation.
    for (std::size_t i = 0; i < palette.size(); ++i)
        s.palette[i] = jittered(palette[i], dice, 0.05);

    // The weighted draw returns 0 to 3, so the default branch belongs to the stickerless
    // condition. The others are a dark, a medium, a lighter and a tinted body.
    switch (condition == HeldOutCondition::Stickerless
                ? 4
                : dice.weighted(std::array<double, 4>{55, 23, 11, 11})) {
    case 0:
        s.body = anyColour(dice, 0.015, 0.05);
        break;
    case 1:
        s.body = anyColour(dice, 0.06, 0.15);
        break;
    case 2:
        s.body = anyColour(dice, 0.18, 0.3);
        break;
    case 3: {
        const Color tint = anyColour(dice, 0.0, 1.0);
        s.body = {0.02 + 0.12 * tint.r, 0.02 + 0.12 * tint.g, 0.02 + 0.12 * tint.b, 1};
        break;
    }
    default:
        s.style = HandHeldScene::StickerStyle::Tiles;
        s.body = anyColour(dice, 0.01, 0.03);
    }
    // Read after the switch above, which may have set the style: tiles sit closer together and
    // have tighter corners.
    const bool tiles = s.style == HandHeldScene::StickerStyle::Tiles;
    s.gap = tiles ? dice.between(0.04, 0.08) : dice.between(0.07, 0.18);
    s.cornerRadius = tiles ? dice.between(0.02, 0.12) : dice.between(0.0, 0.3);
    s.edgeRounding = dice.between(0.01, 0.05);
    // Glare forces the glossiest range, because a matte face would not show the lamp's reflection.
    // A fifth of the other cubes get it too.
    switch (glare ? 2 : dice.weighted(std::array<double, 3>{40, 40, 20})) {
    case 0:
        s.stickerGloss = dice.between(0.0, 0.3);
        break;
    case 1:
        s.stickerGloss = dice.between(0.4, 0.7);
        break;
    default:
        s.stickerGloss = dice.between(0.85, 0.97);
    }
    s.stickerVariation = dice.between(0.02, 0.08);
    chooseStickers(s, condition, dice);
}

void chooseHands(HandHeldScene& s, Dice& dice) {
    // One number moves the three channels together from light to dark skin: 0.5 gives 0.65, 0.49,
    // 0.40 before the jitter.
    const double tone = dice.between(0, 1);
    s.skin = {0.95 - 0.6 * tone, 0.76 - 0.54 * tone, 0.65 - 0.5 * tone, 1};
    s.skin = jittered(s.skin, dice, 0.06);
    s.sleeve = anyColour(dice, 0.05, 0.8);
    const int hands = dice.weighted(std::array<double, 3>{15, 35, 50});
    const double first = dice.sign();
    for (int h = 0; h < hands; ++h) {
        const double side = h == 0 ? first : -first;
        // Fingers along the cube's side; a hand now and then curls one of them over the face's edge.
        const int count = 2 + dice.below(3);
        // -1 equals no finger's index, so nothing curls over the face.
        const int curled = dice.odds(0.25) ? dice.below(count) : -1;
        for (int f = 0; f < count; ++f) {
            // Gives each finger its own slot of the side and keeps it off the slot's ends, so
            // heights stay in order. Finger 1 of 4 with a draw of 0.5 lies at -0.4 + 0.8 * 1.5 / 4
            // = -0.1.
            const double height = -0.4 + 0.8 * (f + dice.between(0.2, 0.8)) / count;
            const double reach = f == curled ? dice.between(0.0, 0.04) : dice.between(-0.25, -0.02);
            s.fingers.push_back({side, height, reach, dice.between(0.11, 0.16)});
        }
    }
}

// Needs the cube's final centre, so placeFrontFace must have run before.
void chooseSurroundings(HandHeldScene& s, Dice& dice) {
    using Kind = HandHeldScene::WallThing::Kind;
    s.backdrop = dice.odds(0.6) ? HandHeldScene::Backdrop::Room : HandHeldScene::Backdrop::Player;
    // y points down, so adding puts the table below the cube. The least distance, 0.9, exceeds
    // half the cube's space diagonal, about 0.87, so no turn pushes a corner into the table.
    s.tableHeight = s.cubeCentre[1] + dice.between(0.9, 3.0);
    const std::array<Color, 5> tables{
        {{0.45, 0.3, 0.18}, {0.62, 0.45, 0.28}, {0.85, 0.85, 0.82}, {0.08, 0.08, 0.08}, {0.4, 0.4, 0.42}}};
    s.table = jittered(tables[std::size_t(dice.below(5))], dice, 0.1);
    s.tableGrain = dice.odds(0.5) ? dice.between(0.3, 1.0) : dice.between(0, 0.1);
    s.keyboardOnTable = dice.odds(0.25);
    s.shirtDistance = s.cubeCentre[2] + dice.between(1.5, 4.0);
    // The wall must stay behind whatever stands before it: at least 2 behind the shirt, or 3
    // behind the cube's centre.
    s.wallDistance = s.backdrop == HandHeldScene::Backdrop::Player ? s.shirtDistance + dice.between(2, 6)
                                                                   : s.cubeCentre[2] + dice.between(3, 16);
    s.wall = dice.odds(0.7) ? anyColour(dice, 0.55, 0.95) : anyColour(dice, 0.1, 0.7);
    // The weights follow the order of the Shirt enumerators; reordering those would change the
    // odds.
    s.shirt = HandHeldScene::Shirt(dice.weighted(std::array<double, 4>{40, 20, 25, 15}));
    s.shirtColour = anyColour(dice, 0.05, 0.85);
    s.shirtSecond = anyColour(dice, 0.3, 0.95);
    // Grows with the wall's distance, so the things spread over a similar part of the view. Their
    // centres reach only half as far down as up, where y is negative.
    const double reach = s.wallDistance * 0.7;
    const int things = 2 + dice.below(5);
    for (int i = 0; i < things; ++i) {
        // The 6 is the number of Kind enumerators and must change with them.
        const Kind kind = Kind(dice.below(6));
        const double w = dice.between(1.5, 6),
                     h = kind == Kind::Window ? w * dice.between(1.2, 1.8) : dice.between(1.5, 6);
        s.wallThings.push_back({kind, dice.between(-reach, reach), dice.between(-reach, reach * 0.5), w, h,
                                anyColour(dice, 0.1, 0.95), dice.next()});
    }
}

// One of the things that look most like a face of stickers, in the middle of a frame without a cube.
void putGridInTheMiddle(HandHeldScene& s, Dice& dice) {
    using Kind = HandHeldScene::WallThing::Kind;
    // Values 2 and 3 share the default branch, so half of these frames get a thing on the wall.
    switch (dice.below(4)) {
    case 0:
        s.backdrop = HandHeldScene::Backdrop::Player;
        s.shirt = HandHeldScene::Shirt::Checks;
        // The wall may have been chosen for a room and stand nearer than the shirt, so it is moved
        // behind it.
        s.wallDistance = s.shirtDistance + 3;
        break;
    case 1:
        s.keyboardOnTable = true;
        s.tableHeight = s.cubeCentre[1] + 0.9;
        break;
    default: {
        s.backdrop = HandHeldScene::Backdrop::Room;
        const std::array<Kind, 4> grids{Kind::TilePanel, Kind::Calendar, Kind::Shelf, Kind::Window};
        const double side = s.wallDistance * dice.between(0.2, 0.5);
        // Follows the ray through the cube's centre out to the wall, so the thing appears where
        // the cube would: x = 0.6 at depth 6 becomes 1.5 at a wall 15 away.
        s.wallThings.push_back({grids[std::size_t(dice.below(4))],
                                s.cubeCentre[0] * s.wallDistance / s.cubeCentre[2],
                                s.cubeCentre[1] * s.wallDistance / s.cubeCentre[2], side, side,
                                anyColour(dice, 0.5, 0.95), dice.next()});
    }
    }
}

} // namespace

std::string_view heldOutConditionName(HeldOutCondition condition) {
    switch (condition) {
    case HeldOutCondition::Neutral:
        return "neutral";
    case HeldOutCondition::Warm:
        return "warm";
    case HeldOutCondition::Cool:
        return "cool";
    case HeldOutCondition::Dim:
        return "dim";
    case HeldOutCondition::WhiteNextToYellow:
        return "white next to yellow";
    case HeldOutCondition::RedNextToOrange:
        return "red next to orange";
    case HeldOutCondition::Glare:
        return "glare";
    case HeldOutCondition::Roll0To5:
        return "roll 0-5";
    case HeldOutCondition::Roll5To10:
        return "roll 5-10";
    case HeldOutCondition::Roll10To15:
        return "roll 10-15";
    case HeldOutCondition::Stickerless:
        return "stickerless";
    }
    // Reached for a value that is no enumerator.
    return "";
}

// Reads the frame size, field of view, lens distortion and the three angles, so these must be set
// first; fraction must be above zero. It overwrites cubeCentre and leaves the table, walls and
// lamp where they are.
std::array<double, 3> placeFrontFace(HandHeldScene& s, double fraction, double u, double v) {
    const double w = s.frameWidth, h = s.frameHeight, m = std::min(w, h);
    // Focal length in pixels; pi / 360 both halves the angle and turns it into radians. 1280
    // pixels at 65 degrees give about 1005.
    const double focal = w / 2.0 / std::tan(s.horizontalFieldOfViewDegrees * std::numbers::pi / 360);
    // A side of length 1 spans focal / depth pixels when it faces the camera squarely. Half of a
    // 720 pixel square is 360 pixels, so depth is about 2.79.
    const double depth = focal / (fraction * m);
    // The wanted pixel's offset from the picture's centre in focal lengths; u = v = 0.5 gives 0
    // for both.
    const double xd = ((w - m) / 2 + u * m - w / 2.0) / focal, yd = ((h - m) / 2 + v * m - h / 2.0) / focal;
    // The division model leads from the distorted point on the picture to the straight ray, so the
    // face lands on the wanted pixel after the lens has bent it.
    const double k = 1 / (1 + s.lensDistortion * (xd * xd + yd * yd));
    // The front face's centre lies on that pixel's ray; the cube's centre is half a side behind it.
    const cv::Matx33d pose = cubeOrientation(s.rollDegrees, s.yawDegrees, s.pitchDegrees);
    const cv::Vec3d faceCentre(xd * k * depth, yd * k * depth, depth);
    const cv::Vec3d centre = faceCentre + pose * cv::Vec3d(0, 0, 0.5);
    s.cubeCentre = {centre[0], centre[1], centre[2]};
    return {faceCentre[0], faceCentre[1], faceCentre[2]};
}

HandHeldScene randomHandHeldScene(int numLayers, std::uint64_t seed, HeldOutCondition condition,
                                  bool cubeVisible) {
    // The condition is mixed in, so one seed gives different scenes under different conditions.
    // The order and cubeVisible are not: camera, light and pose stay the same with or without the
    // cube.
    Dice dice(seed * 0x9FB21C651E98DF25ull + 0x7F4A7C15ull + std::uint64_t(condition) * 0x51ED27ull);
    HandHeldScene s;
    s.seed = seed;
    s.numLayers = numLayers;
    s.cubeVisible = cubeVisible;

    double rollLo = 0, rollHi = 10;
    HeldOutCondition lighting = condition;
    if (condition == HeldOutCondition::Roll0To5 || condition == HeldOutCondition::Roll5To10 ||
        condition == HeldOutCondition::Roll10To15) {
        rollLo = condition == HeldOutCondition::Roll0To5    ? 0
                 : condition == HeldOutCondition::Roll5To10 ? 5
                                                            : 10;
        rollHi = rollLo + 5;
    }
    // A span of 5 marks the roll conditions. The draw covers the first seven enumerators, Neutral
    // to Glare, so their order matters. It changes the light alone: chooseCube still gets the
    // original condition, so a drawn RedNextToOrange does not pair the stickers.
    if (rollHi - rollLo == 5 || condition == HeldOutCondition::Stickerless)
        lighting = HeldOutCondition(dice.below(7));

    const std::array<std::pair<int, int>, 4> sizes{{{640, 480}, {1280, 720}, {1920, 1080}, {960, 540}}};
    const auto [w, h] = sizes[std::size_t(dice.weighted(std::array<double, 4>{25, 50, 15, 10}))];
    s.frameWidth = w, s.frameHeight = h;
    // Blur, smear and fringe are drawn for a picture 1280 wide and scaled, so they look alike at
    // other sizes; at 640 they are halved.
    const double scale = w / 1280.0;
    s.horizontalFieldOfViewDegrees = dice.between(55, 78);
    s.lensDistortion = dice.between(-0.15, 0.03);
    s.defocusPixels = dice.between(0.3, 2.0) * scale;
    if (dice.odds(0.2))
        s.motionPixels = dice.between(1, 6) * scale, s.motionAngleDegrees = dice.between(0, 180);
    s.chromaticShift = dice.between(0, 1.5) * scale;
    s.vignetting = dice.between(0, 0.4);
    s.contrast = dice.between(0.9, 1.2);
    s.saturation = dice.between(0.85, 1.3);
    s.sharpening = dice.between(0, 0.8);
    s.jpegQuality = 60 + dice.below(36);

    const Light light = lightFor(lighting, dice);
    s.lampColour = lampOfTemperature(light.temperature);
    const auto assumed = lampOfTemperature(light.cameraTemperature);
    // The inverse of the lamp the camera assumes. If it assumed the true temperature, lamp and
    // gains would cancel to neutral.
    s.whiteBalance = {1 / assumed[0], 1.0, 1 / assumed[2]};
    s.exposure = light.exposure;
    s.sensorGain = light.gain;
    s.lampIntensity = dice.between(0.6, 0.95);
    const double ambient = dice.between(0.12, 0.4);
    const Color roomTint = anyColour(dice, 0.7, 1.0);
    s.ambientColour = {ambient * s.lampColour[0] * roomTint.r, ambient * roomTint.g,
                       ambient * s.lampColour[2] * roomTint.b};

    // Where the face sits: its side over the centre square's side, its centre in that square.
    const double fraction = dice.between(0.3, 0.75);
    s.rollDegrees = dice.sign() * dice.between(rollLo, rollHi);
    s.yawDegrees = dice.between(-10, 10);
    s.pitchDegrees = dice.between(-10, 10);
    // Side of the upright square around a unit square rolled by this angle: about 1.16 at 10
    // degrees.
    const double turn = std::abs(std::sin(s.rollDegrees * std::numbers::pi / 180)) +
                        std::abs(std::cos(s.rollDegrees * std::numbers::pi / 180));
    // How far the centre may stray while the rolled face keeps a margin of 0.04 in the centre
    // square. A fraction of 0.5 at 10 degrees leaves about 0.17; where nothing is left, the face
    // stays centred.
    const double slack = std::max(0.0, 0.5 - fraction * turn / 2 - 0.04);
    const double u = 0.5 + dice.between(-slack, slack), v = 0.5 + dice.between(-slack, slack);
    const auto [fx, fy, fz] = placeFrontFace(s, fraction, u, v);
    const cv::Matx33d pose = cubeOrientation(s.rollDegrees, s.yawDegrees, s.pitchDegrees);
    const cv::Vec3d faceCentre(fx, fy, fz);
    const cv::Vec3d centre(s.cubeCentre[0], s.cubeCentre[1], s.cubeCentre[2]);

    chooseCube(s, condition, light.glare, dice);
    chooseHands(s, dice);
    chooseSurroundings(s, dice);

    if (light.glare) {
        // The lamp where the face mirrors it into the camera, so that the highlight lies on the face.
        const cv::Vec3d q =
            faceCentre + pose * cv::Vec3d(dice.between(-0.35, 0.35), dice.between(-0.35, 0.35), 0);
        // The front face looks along the cube's own -z. The camera is at the origin, so the view
        // direction is -q made unit length.
        const cv::Vec3d normal = pose * cv::Vec3d(0, 0, -1), view = -cv::normalize(q);
        const double distance = dice.between(3, 8);
        // Reflects the view direction about the normal. For a squarely held face on the axis at
        // depth 3 and a distance of 5, the lamp lands at z = -2, behind the camera.
        const cv::Vec3d lamp = q + distance * (2 * normal.dot(view) * normal - view);
        s.lampPosition = {lamp[0], lamp[1], lamp[2]};
        // Its mirror image covers from a small spot to about two stickers' width.
        s.lampRadius = distance * dice.between(0.02, 0.08);
    } else {
        // Above the cube and on the camera's side of it, since y points down and z away from the
        // camera, so light reaches the front face.
        s.lampPosition = {centre[0] + dice.sign() * dice.between(1, 5), centre[1] - dice.between(2, 6),
                          centre[2] - dice.between(2, 8)};
        s.lampRadius = dice.between(0.1, 0.5);
    }
    // Comes last, and draws nothing when the cube is shown, so the rest of the scene is the same
    // either way.
    if (!cubeVisible && dice.odds(0.5))
        putGridInTheMiddle(s, dice);
    return s;
}

} // namespace media
