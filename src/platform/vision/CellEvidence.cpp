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

bool CellEvidence::looksLikeCell(const cv::Matx33d& toImage, int column, int row) const {
    return looksLike(toImage, column, row, false);
}

bool CellEvidence::looksLikeSticker(const cv::Matx33d& toImage, int column, int row) const {
    return looksLike(toImage, column, row, true);
}

bool CellEvidence::looksLike(const cv::Matx33d& toImage, int column, int row, bool ofOneColour) const {
    const cv::Size size = m_brightness.size();
    std::array<double, 3> sum{}, squares{};
    double brightness = 0;
    int count = 0;
    for (int a = -2; a <= 2; ++a)
        for (int b = -2; b <= 2; ++b) {
            const auto at = pixelAt(toImage, column + 0.15 * a, row + 0.15 * b, size);
            if (!at)
                return false;
            const auto& px = m_bgra.at<cv::Vec4b>(*at);
            for (std::size_t c = 0; c < 3; ++c)
                sum[c] += px[int(c)], squares[c] += double(px[int(c)]) * px[int(c)];
            brightness += m_brightness.at<std::uint8_t>(*at);
            ++count;
        }
    for (std::size_t c = 0; c < 3 && ofOneColour; ++c) {
        const double mean = sum[c] / count;
        if (std::sqrt(std::max(0.0, squares[c] / count - mean * mean)) > m_p.cellMaxSpread)
            return false;
    }
    brightness /= count;
    const double needed = std::max(m_p.cellMinContrast * brightness, 12.0);
    // Each side's gap: along the side, the darkest of a few points across it, since the fitted lattice
    // may miss the gap's middle by a little.
    const std::array<cv::Point, 4> sides{{{1, 0}, {-1, 0}, {0, 1}, {0, -1}}};
    for (const cv::Point& s : sides) {
        double gap = 0;
        for (double along : {-0.25, 0.0, 0.25}) {
            double darkest = 255;
            for (double across : {0.42, 0.5, 0.58}) {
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
