/*
 * Cuts the centre square out of a camera frame and resizes it to the detectors' input size.
 */
#include "platform/vision/ModelInput.h"

#include <algorithm>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <stdexcept>

namespace vision {

// 640 x 480 gives x0 = 80, y0 = 0, side 480.
CropSquare centerCropSquare(int width, int height) {
    const int m = std::min(width, height);
    return {(width - m) / 2, (height - m) / 2, m};
}

BgraImage centerCropAndScale(const BgraView& frame) {
    if (!frame.data || frame.width <= 0 || frame.height <= 0)
        throw std::invalid_argument("centerCropAndScale: empty frame");
    const CropSquare crop = centerCropSquare(frame.width, frame.height);
    const cv::Mat source(frame.height, frame.width, CV_8UC4, const_cast<std::uint8_t*>(frame.data),
                         frame.stride);
    BgraImage scaled(modelInputSide, modelInputSide);
    cv::Mat destination(modelInputSide, modelInputSide, CV_8UC4, scaled.data(), scaled.stride());
    // The destination already has the right size and type, so resize writes directly into the
    // memory of scaled. Frames smaller than the target are enlarged linearly.
    cv::resize(source(cv::Rect(crop.x0, crop.y0, crop.side, crop.side)), destination, destination.size(), 0,
               0, crop.side >= modelInputSide ? cv::INTER_AREA : cv::INTER_LINEAR);
    return scaled;
}

} // namespace vision
