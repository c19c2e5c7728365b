#pragma once

#include "platform/vision/GridDetectorParameters.h"

#include <opencv2/core.hpp>
#include <vector>

namespace vision {

// A bright, nearly square patch that may be one sticker of a face.
struct Sticker {
    cv::Point2d centre;
    double side;
    double angle;      // degrees in [0, 90): the direction of one edge
    double brightness; // mean of the brightness picture over the sticker's middle
};

// The picture the stickers are sought in: of the BGRA input, the largest channel of each pixel (stickers
// of every colour are bright in it, the dark body is not), a dim picture brightened and lightly smoothed.
cv::Mat stickerBrightness(const cv::Mat& bgra, const GridDetectorParameters& p);

// Stickers of a picture: the patches brighter than their surroundings (at each neighbourhood size and
// offset of the parameters) whose outline is a filled, convex, nearly square shape. A patch found at
// several settings is kept once.
std::vector<Sticker> findStickers(const cv::Mat& brightness, const GridDetectorParameters& p);

// For each sticker, the stickers that could be its neighbour on a face: of similar size and turn,
// about one pitch away along one of its edge directions, with a gap between them darker than both.
std::vector<std::vector<int>> linkNeighbours(const std::vector<Sticker>& stickers, const cv::Mat& brightness,
                                             const GridDetectorParameters& p);

} // namespace vision
