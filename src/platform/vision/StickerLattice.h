#pragma once

#include "platform/vision/CellEvidence.h"
#include "platform/vision/GridDetectorParameters.h"
#include "platform/vision/StickerCandidates.h"

#include <vector>

namespace vision {

// One n x n face found in the picture, in pixels of the detector's input.
struct FaceCandidate {
    double confidence;
    cv::Point2d centre;
    double width;       // n pitches along the lattice axis nearer the picture's x axis
    double height;      // n pitches along the other axis
    double rollDegrees; // turn of that axis from the picture's x axis, clockwise, in (-45, 45]
};

// The faces that groups of linked stickers form. A group is placed on a lattice (neighbour by
// neighbour, so a perspective view still fits); of its n x n windows, the face is the one that shows the
// most stickers (outlines found, or places the picture shows a sticker at), unless the grid goes on
// beyond it (tiles, keys, a larger cube). The face must show enough stickers, and the outlines must fit
// one plane's perspective view of a square grid.
std::vector<FaceCandidate> findFaces(const std::vector<Sticker>& stickers,
                                     const std::vector<std::vector<int>>& links, const CellEvidence& evidence,
                                     const GridDetectorParameters& p);

} // namespace vision
