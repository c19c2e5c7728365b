#pragma once

#include "platform/vision/DetectionModel.h"
#include "platform/vision/GridDetectorParameters.h"

namespace vision {

// Finds cube faces of one order by their sticker grid: bright, nearly square stickers separated by the
// dark body, linked into an n x n lattice. Each lattice that fills enough of its n x n places becomes a
// box around the whole face; its confidence grows with the share of stickers found and with how well
// they sit on a regular grid. Tuned on synthetic frames of stickered cubes with dark bodies; stickerless
// cubes and bodies as bright as their stickers are not found.
class GridFaceDetector : public DetectionModel {
public:
    explicit GridFaceDetector(GridDetectorParameters parameters);

    std::optional<DetectionOutput> prediction(const BgraView& image, std::optional<double> iouThreshold,
                                              std::optional<double> confidenceThreshold,
                                              std::string& error) override;

    const GridDetectorParameters& parameters() const { return m_parameters; }

private:
    GridDetectorParameters m_parameters;
};

} // namespace vision
