#pragma once

#include "platform/vision/DetectionModel.h"
#include "platform/vision/GridDetectorParameters.h"

namespace vision {

// Finds cube faces of one order by their sticker grid: bright, nearly square stickers separated by the
// darker body, linked into a lattice whose best n x n window is the face. Places of the window without a
// sticker outline count when the picture shows a sticker there (a finger or glare may break an outline);
// a grid that goes on beyond the window (tiles, keys, a larger cube) is no face. Each face is a box round
// its sticker grid with the grid's roll; its confidence, 0.7 and up, grows with the share of stickers
// outlined and with how well they sit on a square grid. Tuned on synthetic frames of stickered cubes;
// bodies as bright as their stickers are not found, and stickerless cubes only in part.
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
