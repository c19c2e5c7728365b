#pragma once

#include "platform/vision/GridDetectorParameters.h"

#include <opencv2/core.hpp>

namespace vision {

// What the picture shows at a place of a fitted sticker lattice where no sticker outline was found (a
// finger touching the sticker, glare, a bright background running into its edge).
class CellEvidence {
public:
    // `bgra` and `brightness` (the largest channel) are the detector's input; both must outlive this.
    CellEvidence(const cv::Mat& bgra, const cv::Mat& brightness, const GridDetectorParameters& p);

    // A cell: the gaps on all four sides of its middle are darker than the middle. `toImage` maps
    // lattice places (cell centres at whole numbers) to picture points.
    bool looksLikeCell(const cv::Matx33d& toImage, int column, int row) const;

    // A sticker: a cell whose middle is of one colour.
    bool looksLikeSticker(const cv::Matx33d& toImage, int column, int row) const;

private:
    bool looksLike(const cv::Matx33d& toImage, int column, int row, bool ofOneColour) const;

    const cv::Mat& m_bgra;
    const cv::Mat& m_brightness;
    const GridDetectorParameters& m_p;
};

} // namespace vision
