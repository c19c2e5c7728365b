#pragma once

#include "platform/media/synthetic/HandHeldScene.h"

#include <opencv2/core.hpp>

namespace media {

// What a webcam makes of the light that reaches it: `radiance` (linear, blue-green-red floats, 1 the
// level that fills a pixel at exposure 1) goes through the lens (blur, motion smear, colour fringes,
// vignetting), the sensor (exposure, white-balance gains, noise, clipping) and the camera's processing
// (tone curve, contrast, saturation, sharpening, JPEG compression). Returns 8-bit blue-green-red.
cv::Mat webcamPicture(const cv::Mat& radiance, const HandHeldScene& scene);

} // namespace media
