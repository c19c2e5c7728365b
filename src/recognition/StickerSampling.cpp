#include "recognition/StickerSampling.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace recognition {
namespace {

// A pixel coordinate from a fraction of the side: dropped fractions, negatives and NaN as 0, at most side.
int toPixels(double value, int side) {
    if (!(value > 0))
        return 0;
    return value >= side ? side : int(value);
}

} // namespace

std::optional<GridColors> sampleGridColors(const vision::BgraView& image, int numLayers,
                                           const CubeDetectionPrediction& box) {
    if (numLayers < 1)
        throw std::invalid_argument("sampleGridColors: numLayers must be at least 1");
    if (!image.data || image.width <= 0 || image.height <= 0)
        throw std::invalid_argument("sampleGridColors: empty image");
    const int W = image.width, H = image.height;
    const int x0 = toPixels((box.x - box.width / 2) * W, W);
    const int y0 = toPixels((box.y - box.height / 2) * H, H);
    const int cropW = std::min(toPixels(box.width * W, W), W - x0);
    const int cropH = std::min(toPixels(box.height * H, H), H - y0);
    if (cropW <= 0 || cropH <= 0)
        return std::nullopt;

    // Each cell is cut from the face as if it were upright, then turned with the face about the crop's
    // centre; with no roll that reads every pixel of the upright cell, as it stands.
    const double roll = std::isfinite(box.rollDegrees) ? box.rollDegrees * std::numbers::pi / 180 : 0.0;
    const double c = std::cos(roll), s = std::sin(roll);
    const double cx = x0 + cropW / 2.0, cy = y0 + cropH / 2.0;
    const int cw = cropW / numLayers, ch = cropH / numLayers;
    const int windowW = std::max(cw, 1), windowH = std::max(ch, 1);
    GridColors colours;
    for (int j = 0; j < numLayers; ++j)
        for (int k = 0; k < numLayers; ++k) {
            double sum[3] = {0, 0, 0};
            double count = 0;
            for (int y = y0 + j * ch; y < y0 + j * ch + windowH; ++y)
                for (int x = x0 + k * cw; x < x0 + k * cw + windowW; ++x) {
                    const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
                    const int px = int(std::floor(cx + c * dx - s * dy)), py = int(std::floor(cy + s * dx + c * dy));
                    if (px < 0 || py < 0 || px >= W || py >= H)
                        continue;
                    const auto* p = image.pixel(px, py);
                    sum[0] += p[0], sum[1] += p[1], sum[2] += p[2];
                    ++count;
                }
            // A turned cell wholly outside the picture has nothing to read.
            if (count == 0)
                return std::nullopt;
            colours.blues.push_back(sum[0] / 255.0 / count);
            colours.greens.push_back(sum[1] / 255.0 / count);
            colours.reds.push_back(sum[2] / 255.0 / count);
        }
    return colours;
}

} // namespace recognition
