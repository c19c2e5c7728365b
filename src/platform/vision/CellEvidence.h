#pragma once

#include "platform/vision/GridDetectorParameters.h"

#include <opencv2/core.hpp>

namespace vision {

// What the picture shows at a place of a fitted sticker lattice where no sticker outline was found (a
// finger touching the sticker, glare, a bright background running into its edge). `toImage` maps
// lattice places (cell centres at whole numbers) to picture points.
class CellEvidence {
public:
    enum Side : unsigned { Right = 1, Left = 2, Below = 4, Above = 8, AllSides = 15 };

    // `bgra` and `brightness` (the largest channel) are the detector's input; both must outlive this.
    CellEvidence(const cv::Mat& bgra, const cv::Mat& brightness, const GridDetectorParameters& p);

    // What the middle of the place must show: anything, one hue (a shadow across it may darken part of
    // it), or one colour.
    enum class Middle { Anything, OneHue, OneColour };

    // Whether the middle of the place shows what is asked and the gaps on the given sides are darker.
    bool looksLike(const cv::Matx33d& toImage, int column, int row, Middle middle, unsigned sides) const;

private:
    const cv::Mat& m_bgra;
    const cv::Mat& m_brightness;
    const GridDetectorParameters& m_p;
};

} // namespace vision
