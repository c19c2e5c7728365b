#pragma once

#include "platform/vision/BgraImage.h"
#include "recognition/CubeDetectionPrediction.h"

#include <optional>
#include <vector>

namespace recognition {

// Mean sticker colours of a detected face, row-major (index row * n + column), components on 0..1.
struct GridColors {
    std::vector<double> reds;
    std::vector<double> greens;
    std::vector<double> blues;
};

// Cuts the prediction's box (fractions of `image`) into n x n equal cells and averages each whole cell.
// A face the detector found rolled is cut in its own lattice: the cells of the upright box turned by the
// roll about the box's centre, so that each cell holds its own sticker. The box is clipped to the
// picture: no pixel outside it is read, whatever the box holds (negative, oversized, beyond an edge, not
// a number). Returns nullopt when nothing of the box (or of one turned cell) lies inside the picture,
// which callers treat as no detection. Throws std::invalid_argument for n < 1 or an empty image.
std::optional<GridColors> sampleGridColors(const vision::BgraView& image, int numLayers,
                                           const CubeDetectionPrediction& box);

} // namespace recognition
