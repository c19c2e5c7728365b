/*
 * Chooses a detector by cube order, runs it on the picture and reduces its output to a single
 * prediction or nothing. A failed run, an unclear result and a face turned too far all come back
 * as nullopt, so callers cannot tell them apart; only an error text from the detector is logged.
 */
#include "recognition/CubeDetectionHelper.h"

#include "recognition/ScanLog.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace recognition {

vision::Cube2x2Detection& CubeDetectionHelper::sharedCube2x2Detection() {
    // Built on the first call and kept until the process ends. The language guards the
    // construction against concurrent first calls, but not later use of the shared object.
    static vision::Cube2x2Detection model;
    return model;
}

vision::Cube3x3Detection& CubeDetectionHelper::sharedCube3x3Detection() {
    static vision::Cube3x3Detection model;
    return model;
}

vision::Cube4x4Detection& CubeDetectionHelper::sharedCube4x4Detection() {
    static vision::Cube4x4Detection model;
    return model;
}

std::optional<CubeDetectionPrediction>
CubeDetectionHelper::predictCubeWithNumLayers(int numLayers, const vision::BgraView& image,
                                              std::optional<double>, std::optional<double>) {
    switch (numLayers) {
    case 2:
        return predictCubeWithModel(sharedCube2x2Detection(), image);
    case 3:
        return predictCubeWithModel(sharedCube3x3Detection(), image);
    case 4:
        return predictCubeWithModel(sharedCube4x4Detection(), image);
    default:
        throw std::invalid_argument("Error: CubeDetectionPrediction with numLayers=" +
                                    std::to_string(numLayers));
    }
}

std::optional<CubeDetectionPrediction>
CubeDetectionHelper::predictCubeWithModel(vision::DetectionModel& model, const vision::BgraView& image) {
    std::string error;
    // Passing nullopt leaves the overlap threshold to the detector.
    const auto output = model.prediction(image, std::nullopt, confidenceThreshold, error);
    if (!output) {
        if (!error.empty())
            scanLog("Prediction error: " + error);
        return std::nullopt;
    }
    // Counts scores over all rows, so two boxes with one score each give 2 and are refused, as is
    // an empty result.
    std::size_t elements = 0;
    for (const auto& row : output->confidence)
        elements += row.size();
    if (elements != 1 || output->coordinates.empty())
        return std::nullopt;
    const auto& box = output->coordinates.front();
    // The single score may sit in a later row, so the first row can be empty; the confidence is
    // then 0.
    const double confidence = output->confidence.front().empty() ? 0.0 : output->confidence.front().front();
    // A missing roll counts as upright. The negated comparison below refuses -35 as well as 35,
    // and also a roll that is not a number.
    const double roll = output->rollDegrees.empty() ? 0.0 : output->rollDegrees.front();
    // Past this roll the face's top row could be any of two sides; the player straightens the cube.
    if (!(std::abs(roll) <= maxRollDegrees))
        return std::nullopt;
    return CubeDetectionPrediction{confidence, box[0], box[1], box[2], box[3], roll};
}

} // namespace recognition
