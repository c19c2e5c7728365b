#include "platform/vision/CellEvidence.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace vision {
namespace {

std::optional<cv::Point> pixelAt(const cv::Matx33d& H, double x, double y, const cv::Size& size) {
    const cv::Vec3d p = H * cv::Vec3d(x, y, 1);
    if (std::abs(p[2]) < 1e-12)
        return std::nullopt;
    const int px = int(std::lround(p[0] / p[2])), py = int(std::lround(p[1] / p[2]));
    if (px < 0 || py < 0 || px >= size.width || py >= size.height)
        return std::nullopt;
    return cv::Point(px, py);
}

} // namespace

CellEvidence::CellEvidence(const cv::Mat& bgra, const cv::Mat& brightness, const GridDetectorParameters& p)
    : m_bgra(bgra), m_brightness(brightness), m_p(p) {}

bool CellEvidence::looksLike(const cv::Matx33d& toImage, int column, int row, Middle middle,
                             unsigned sides) const {
    const cv::Size size = m_brightness.size();
    // The colour, or the hue as the share of each channel in the sum on a 0..255 scale (which a shadow
    // leaves as it is), of a few points about the middle.
    std::array<double, 3> sum{}, squares{};
    double brightness = 0;
    int count = 0;
    for (int a = -2; a <= 2; ++a)
        for (int b = -2; b <= 2; ++b) {
            const auto at =
                pixelAt(toImage, column + m_p.cellMiddle * a / 2, row + m_p.cellMiddle * b / 2, size);
            if (!at)
                return false;
            const auto& px = m_bgra.at<cv::Vec4b>(*at);
            const double total = std::max(1.0, double(px[0]) + px[1] + px[2]);
            for (std::size_t c = 0; c < 3; ++c) {
                const double v = middle == Middle::OneHue ? 255.0 * px[int(c)] / total : px[int(c)];
                sum[c] += v, squares[c] += v * v;
            }
            brightness += m_brightness.at<std::uint8_t>(*at);
            ++count;
        }
    const double maxSpread = middle == Middle::OneHue ? m_p.cellMaxHueSpread : m_p.cellMaxSpread;
    for (std::size_t c = 0; c < 3 && middle != Middle::Anything; ++c) {
        const double mean = sum[c] / count;
        if (std::sqrt(std::max(0.0, squares[c] / count - mean * mean)) > maxSpread)
            return false;
    }
    brightness /= count;
    const double needed = std::max(m_p.cellMinContrast * brightness, 12.0);
    // Each side's gap: along the side, the darkest of a few points across it, since the fitted lattice
    // may miss the gap's middle by a little.
    const std::array<std::pair<Side, cv::Point>, 4> directions{
        {{Right, {1, 0}}, {Left, {-1, 0}}, {Below, {0, 1}}, {Above, {0, -1}}}};
    for (const auto& [side, s] : directions) {
        if (!(sides & side))
            continue;
        double gap = 0;
        for (double along : {-0.25, 0.0, 0.25}) {
            double darkest = 255;
            for (double across : {0.4, 0.45, 0.5, 0.55, 0.6}) {
                const auto at = pixelAt(toImage, column + s.x * across + std::abs(s.y) * along,
                                        row + s.y * across + std::abs(s.x) * along, size);
                if (!at)
                    return false;
                darkest = std::min(darkest, double(m_brightness.at<std::uint8_t>(*at)));
            }
            gap += darkest / 3;
        }
        if (brightness - gap < needed)
            return false;
    }
    return true;
}

} // namespace vision
