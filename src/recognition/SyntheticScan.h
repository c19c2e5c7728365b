#pragma once

#include "model/ZZCubeModel.h"
#include "platform/media/synthetic/HandHeldScene.h"

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace recognition {

// Scrambles the cube with `turns` random layer turns and then turns it whole a few times, as a player
// might pick it up.
void scrambleAndPickUp(ZZCubeModel& model, std::mt19937_64& random, int turns = 40);

// The six faces a scan of the cube sees, in scan order, as the scanning screen's hints lead the player:
// the face held to the camera, then (turning the cube left each time) its right neighbour, its opposite
// and its left neighbour, then (turning it down) its top and (turning it up twice) its bottom. Each face
// is its facelet letters row by row, as an unmirrored camera sees it. The model ends in the scan's final
// orientation.
std::array<std::string, 6> scannedFaceLetters(ZZCubeModel& model);

// A whole synthetic scan of a random cube, reproducible from the seed: the cube as it was picked up
// (scrambled with `turns` layer turns), and one camera picture per scanned face, drawn by the ray-cast
// renderer: a 1280 x 720 webcam in a room, the cube held face-on in both hands in the middle of the
// picture under one light, its six colours given at random to the six of a printed sticker set. Each
// picture is a few scenes of the cube trembling a little in the hands. With `leadIn` a picture without a cube
// comes first, the moment before the player holds the cube up.
struct SyntheticScan {
    static constexpr int scenesPerFace = 4;
    ZZCubeModel pickedUp;
    std::array<std::string, 6> faces;
    std::vector<std::vector<media::HandHeldScene>> pictures;
};
SyntheticScan syntheticScan(int numLayers, std::uint64_t seed, bool leadIn, int turns = 40);

} // namespace recognition
