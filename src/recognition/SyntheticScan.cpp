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

} // namespace

void scrambleAndPickUp(ZZCubeModel& model, std::mt19937_64& rng) {
    const int n = model.numLayers();
    for (int t = 0; t < 40; ++t) {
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

SyntheticScan syntheticScan(int numLayers, std::uint64_t seed, bool leadIn) {
    std::mt19937_64 rng(seed);
    ZZCubeModel cube(numLayers);
    scrambleAndPickUp(cube, rng);
    SyntheticScan scan{cube, {}, {}};
    scan.faces = scannedFaceLetters(cube);
    std::array<foundation::Color, 6> palette = media::standardStickerColours();
    std::shuffle(palette.begin(), palette.end(), rng);

    // One room and one camera; the player holds the cube square to it in the middle, as the guide asks.
    media::SyntheticScene room = media::randomSyntheticScene(numLayers, seed, {false, 3.0, 4.0});
    room.frameWidth = 1280;
    room.frameHeight = 720;
    std::uniform_real_distribution<double> offset(-0.04, 0.04);
    std::uniform_real_distribution<double> size(0.45, 0.55);
    std::uniform_real_distribution<double> tremble(-1.0, 1.0);
    if (leadIn) {
        media::SyntheticScene empty = room;
        empty.cubeVisible = false;
        scan.pictures.push_back({empty});
    }
    for (const std::string& face : scan.faces) {
        media::SyntheticScene held = room;
        held.stickerColours.clear();
        for (char letter : face) {
            held.stickerColours.push_back(palette[faceLetters.find(letter)]);
        }
        held.centreX = 0.5 + offset(rng);
        held.centreY = 0.5 + offset(rng);
        held.faceFraction = size(rng);
        std::vector<media::SyntheticScene> moments;
        for (int m = 0; m < SyntheticScan::scenesPerFace; ++m) {
            media::SyntheticScene moment = held;
            moment.centreX += 0.006 * tremble(rng);
            moment.centreY += 0.006 * tremble(rng);
            moment.rollDegrees += tremble(rng);
            moment.yawDegrees += tremble(rng);
            moment.pitchDegrees += tremble(rng);
            moments.push_back(moment);
        }
        scan.pictures.push_back(std::move(moments));
    }
    return scan;
}

} // namespace recognition
