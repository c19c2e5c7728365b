#pragma once

#include "platform/vision/CubeGridDetection.h"
#include "recognition/CubeDetectionPrediction.h"

#include <optional>

namespace recognition {

// Finds the one cube face in a detector-sized picture with the shared detector of the cube's order.
class CubeDetectionHelper {
public:
    // The process-wide detectors, each loaded on first use.
    static vision::Cube2x2Detection& sharedCube2x2Detection();
    static vision::Cube3x3Detection& sharedCube3x3Detection();
    static vision::Cube4x4Detection& sharedCube4x4Detection();

    // The face found by the detector of order n, or nullopt when it finds none or several, or fails, or
    // when the face is rolled by more than maxRollDegrees (which of its sides is the top could then not be
    // told safely). The threshold arguments are not used: the detector always runs with its own overlap
    // threshold and a confidence threshold of 0.7. Throws std::invalid_argument for an order other than
    // 2, 3 or 4.
    static std::optional<CubeDetectionPrediction>
    predictCubeWithNumLayers(int numLayers, const vision::BgraView& image, std::optional<double> iouThreshold,
                             std::optional<double> confidenceThreshold);

    // The same rule on a given detector.
    static std::optional<CubeDetectionPrediction> predictCubeWithModel(vision::DetectionModel& model,
                                                                       const vision::BgraView& image);

    static constexpr double confidenceThreshold = 0.7;
    static constexpr double maxRollDegrees = 30.0;
};

} // namespace recognition
