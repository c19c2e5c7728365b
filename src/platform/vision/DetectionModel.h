#pragma once

#include "platform/vision/BgraImage.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace vision {

// What a cube-face detector reports for one picture: per box, its class confidences (one class) and its
// centre x, centre y, width and height as fractions of the picture (origin top left). A detector that
// knows how the face's sticker grid is turned on the picture also gives, per box, the turn of the grid
// axis nearer the picture's x axis (degrees, clockwise, in (-45, 45]); one that does not leaves it empty.
struct DetectionOutput {
    std::vector<std::vector<double>> confidence;
    std::vector<std::array<double, 4>> coordinates;
    std::vector<double> rollDegrees;
};

// A detector of one cube order. It takes a modelInputSide-square BGRA picture; it drops boxes whose
// confidence is below `confidenceThreshold` and merges boxes that overlap by more than `iouThreshold`,
// using its own defaults for thresholds not given. On failure it returns nothing and sets `error`.
class DetectionModel {
public:
    virtual ~DetectionModel() = default;

    virtual std::optional<DetectionOutput> prediction(const BgraView& image,
                                                      std::optional<double> iouThreshold,
                                                      std::optional<double> confidenceThreshold,
                                                      std::string& error) = 0;
};

} // namespace vision
