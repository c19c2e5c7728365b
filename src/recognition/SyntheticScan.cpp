#include "recognition/SyntheticScan.h"

#include <algorithm>

namespace recognition {

namespace {

constexpr ZZAxisIndex plusX = 0, plusY = 2;
const std::string faceLetters = "URFDLB";

std::string frontFace(const ZZCubeModel& model) {
    const auto n = std::size_t(model.numLayers());
    return model.convertCubeToFaceletsString().substr(2 * n * n, n * n);
}

// The lights a player may scan under; the rolled conditions only add roll, which the guide asks them
// not to, and a stickerless cube is not what the scan is for.
constexpr std::array<media::HeldOutCondition, 7> lightings{
    media::HeldOutCondition::Neutral,
    media::HeldOutCondition::Warm,
    media::HeldOutCondition::Cool,
    media::HeldOutCondition::Dim,
    media::HeldOutCondition::WhiteNextToYellow,
    media::HeldOutCondition::RedNextToOrange,
    media::HeldOutCondition::Glare,
};

// The room, camera, light and cube of a random held-out scene, seen through a 1280 x 720 webcam; the
// camera's blur scales with the picture it was chosen for.
media::HandHeldScene roomOfTheScan(int numLayers, std::uint64_t seed, std::mt19937_64& rng) {
    media::HandHeldScene room =
        media::randomHandHeldScene(numLayers, seed, lightings[std::size_t(rng() % lightings.size())]);
    const double scale = 1280.0 / room.frameWidth;
    room.frameWidth = 1280;
    room.frameHeight = 720;
    room.defocusPixels *= scale;
    room.chromaticShift *= scale;
    // The player holds the cube still for the camera.
    room.motionPixels = 0;
    return room;
}

// Both hands hold the cube by its sides; now and then a hand curls one finger a little over the face's
// edge.
std::vector<media::HandHeldScene::Finger> holdingHands(std::mt19937_64& rng) {
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::vector<media::HandHeldScene::Finger> fingers;
    for (const double side : {-1.0, 1.0}) {
        const int count = 2 + int(rng() % 3);
        const int curled = unit(rng) < 0.25 ? int(rng() % unsigned(count)) : -1;
        for (int f = 0; f < count; ++f) {
            const double height = -0.4 + 0.8 * (f + 0.2 + 0.6 * unit(rng)) / count;
            const double reach = f == curled ? 0.04 * unit(rng) : -0.25 + 0.23 * unit(rng);
            fingers.push_back({side, height, reach, 0.11 + 0.05 * unit(rng)});
        }
    }
    return fingers;
}

} // namespace

void scrambleAndPickUp(ZZCubeModel& model, std::mt19937_64& rng, int turns) {
    const int n = model.numLayers();
    for (int t = 0; t < turns; ++t) {
        const int q = int(rng() % 3) - 1;
        model.rotateCubeLayers({int(rng() % unsigned(n))}, ZZAxisIndex(2 * (rng() % 3)), q == 0 ? 2 : q);
    }
    for (int t = int(rng() % 4); t > 0; --t) {
        model.rotateCubeLayers(ZZAllLayers(n), ZZAxisIndex(2 * (rng() % 3)), 1);
    }
}

std::array<std::string, 6> scannedFaceLetters(ZZCubeModel& model) {
    const std::set<int> all = ZZAllLayers(model.numLayers());
    std::array<std::string, 6> faces;
    faces[0] = frontFace(model);
    for (int i = 1; i <= 3; ++i) {
        model.rotateCubeLayers(all, plusY, -1);
        faces[std::size_t(i)] = frontFace(model);
    }
    model.rotateCubeLayers(all, plusX, 1);
    faces[4] = frontFace(model);
    model.rotateCubeLayers(all, plusX, 2);
    faces[5] = frontFace(model);
    return faces;
}

SyntheticScan syntheticScan(int numLayers, std::uint64_t seed, bool leadIn, int turns) {
    std::mt19937_64 rng(seed);
    ZZCubeModel cube(numLayers);
    scrambleAndPickUp(cube, rng, turns);
    SyntheticScan scan{cube, {}, {}};
    scan.faces = scannedFaceLetters(cube);
    // Which printed colour each of the cube's own colours has.
    std::array<int, 6> colourOfLetter{0, 1, 2, 3, 4, 5};
    std::shuffle(colourOfLetter.begin(), colourOfLetter.end(), rng);

    // One room, one light and one camera; the player holds the cube square to it in the middle and about
    // as large as the guide, with both hands.
    const media::HandHeldScene room = roomOfTheScan(numLayers, seed, rng);
    std::uniform_real_distribution<double> offset(-0.04, 0.04);
    std::uniform_real_distribution<double> size(0.36, 0.44);
    std::uniform_real_distribution<double> tremble(-1.0, 1.0);
    if (leadIn) {
        media::HandHeldScene empty = room;
        // The cube and the hands that hold it are not up yet.
        empty.cubeVisible = false;
        empty.fingers.clear();
        scan.pictures.push_back({empty});
    }
    for (const std::string& face : scan.faces) {
        // The player takes a new grip for every face.
        media::HandHeldScene held = room;
        held.fingers = holdingHands(rng);
        held.frontStickers.clear();
        for (char letter : face) {
            held.frontStickers.push_back(colourOfLetter[faceLetters.find(letter)]);
        }
        const double u = 0.5 + offset(rng), v = 0.5 + offset(rng), fraction = size(rng);
        std::vector<media::HandHeldScene> moments;
        for (int m = 0; m < SyntheticScan::scenesPerFace; ++m) {
            media::HandHeldScene moment = held;
            moment.rollDegrees = tremble(rng);
            moment.yawDegrees = tremble(rng);
            moment.pitchDegrees = tremble(rng);
            media::placeFrontFace(moment, fraction, u + 0.006 * tremble(rng), v + 0.006 * tremble(rng));
            moments.push_back(moment);
        }
        scan.pictures.push_back(std::move(moments));
    }
    return scan;
}

} // namespace recognition
