#include "platform/vision/StickerCandidates.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <opencv2/imgproc.hpp>

namespace vision {
namespace {

double angleDifference(double a, double b) {
    const double d = std::fmod(std::abs(a - b), 90.0);
    return std::min(d, 90.0 - d);
}

// The darkest of a few points about the middle between two sticker centres: the gap between them, even
// when the middle is off by a little.
double gapBrightness(const cv::Mat& brightness, cv::Point2d a, cv::Point2d b) {
    double darkest = 255;
    for (double t : {0.4, 0.45, 0.5, 0.55, 0.6}) {
        const cv::Point p(int(std::lround(a.x + t * (b.x - a.x))), int(std::lround(a.y + t * (b.y - a.y))));
        if (p.x >= 0 && p.y >= 0 && p.x < brightness.cols && p.y < brightness.rows)
            darkest = std::min(darkest, double(brightness.at<std::uint8_t>(p)));
    }
    return darkest;
}

// A dim picture is stretched so that its brightest few percent reach full brightness (by at most
// `maxGain`): the thresholds then mean the same in a dark room as in daylight.
void brightenDimPicture(cv::Mat& brightness, double maxGain) {
    int histogram[256] = {};
    for (int y = 0; y < brightness.rows; ++y) {
        const std::uint8_t* row = brightness.ptr<std::uint8_t>(y);
        for (int x = 0; x < brightness.cols; ++x)
            ++histogram[row[x]];
    }
    const int brightest = brightness.rows * brightness.cols / 50;
    int level = 255;
    for (int seen = 0; level > 0 && (seen += histogram[level]) < brightest;)
        --level;
    const double gain = std::min(maxGain, 255.0 / std::max(level, 1));
    if (gain > 1.05)
        brightness.convertTo(brightness, -1, gain);
}

} // namespace

cv::Mat stickerBrightness(const cv::Mat& bgra, const GridDetectorParameters& p) {
    cv::Mat channels[4];
    cv::split(bgra, channels);
    cv::Mat value;
    cv::max(channels[0], channels[1], value);
    cv::max(value, channels[2], value);
    brightenDimPicture(value, p.maxGain);
    // Sensor noise would break a dark sticker's outline into specks.
    if (p.smoothing > 0)
        cv::GaussianBlur(value, value, cv::Size(), p.smoothing);
    return value;
}

std::vector<Sticker> findStickers(const cv::Mat& brightness, const GridDetectorParameters& p) {
    std::vector<Sticker> stickers;
    const cv::Mat kernel = cv::getStructuringElement(cv::MORPH_RECT, {3, 3});
    cv::Mat mask;
    std::vector<std::vector<cv::Point>> contours;
    std::vector<cv::Point> hull;
    cv::Mat wide, mean, floor;
    brightness.convertTo(wide, CV_16S);
    for (int block : p.blockSizes) {
        // A pixel belongs to a sticker when it is brighter than its neighbourhood's mean less the offset;
        // the mean is the same for every offset.
        cv::boxFilter(brightness, mean, CV_16S, {block | 1, block | 1}, {-1, -1}, true,
                      cv::BORDER_REPLICATE | cv::BORDER_ISOLATED);
        for (double offset : p.thresholdOffsets) {
            cv::subtract(mean, cv::Scalar(std::ceil(offset)), floor);
            cv::compare(wide, floor, mask, cv::CMP_GT);
            // Blur can bridge the thin dark gaps; one erosion cuts the bridges.
            cv::erode(mask, mask, kernel);
            cv::findContours(mask, contours, cv::RETR_LIST, cv::CHAIN_APPROX_SIMPLE);
            for (const auto& contour : contours) {
                const double area = cv::contourArea(contour);
                if (area < p.minStickerSide * p.minStickerSide * 0.6 ||
                    area > p.maxStickerSide * p.maxStickerSide)
                    continue;
                const cv::RotatedRect rect = cv::minAreaRect(contour);
                const double w = rect.size.width, h = rect.size.height;
                if (std::min(w, h) < p.minStickerSide * 0.8 || std::min(w, h) / std::max(w, h) < p.minAspect)
                    continue;
                if (area / (w * h) < p.minFill)
                    continue;
                cv::convexHull(contour, hull);
                if (area / cv::contourArea(hull) < p.minSolidity)
                    continue;
                // The erosion took about a pixel from every edge.
                const double side = std::sqrt(w * h) + 2.0;
                const double half = std::max(1.0, 0.2 * side);
                const cv::Rect middle =
                    cv::Rect(cv::Point(int(rect.center.x - half), int(rect.center.y - half)),
                             cv::Point(int(rect.center.x + half) + 1, int(rect.center.y + half) + 1)) &
                    cv::Rect(0, 0, brightness.cols, brightness.rows);
                if (middle.empty())
                    continue;
                const Sticker s{rect.center, side, std::fmod(double(rect.angle) + 180.0, 90.0),
                                cv::mean(brightness(middle))[0]};
                const bool known = std::any_of(stickers.begin(), stickers.end(), [&](const Sticker& o) {
                    return cv::norm(o.centre - s.centre) < 0.25 * s.side &&
                           std::abs(o.side - s.side) < 0.25 * s.side;
                });
                if (!known)
                    stickers.push_back(s);
            }
        }
    }
    return stickers;
}

std::vector<std::vector<int>> linkNeighbours(const std::vector<Sticker>& stickers, const cv::Mat& brightness,
                                             const GridDetectorParameters& p) {
    std::vector<std::vector<int>> links(stickers.size());
    for (std::size_t i = 0; i < stickers.size(); ++i)
        for (std::size_t j = i + 1; j < stickers.size(); ++j) {
            const Sticker &a = stickers[i], &b = stickers[j];
            const double side = (a.side + b.side) / 2;
            if (std::max(a.side, b.side) > p.maxSizeRatio * std::min(a.side, b.side))
                continue;
            const cv::Point2d d = b.centre - a.centre;
            const double distance = cv::norm(d) / side;
            if (distance < p.minNeighbourDistance || distance > p.maxNeighbourDistance)
                continue;
            const double direction = std::atan2(d.y, d.x) * 180 / std::numbers::pi + 360.0;
            if (angleDifference(a.angle, b.angle) > p.maxAngleDifference ||
                angleDifference(direction, a.angle) > p.maxAngleDifference)
                continue;
            if (gapBrightness(brightness, a.centre, b.centre) >
                p.maxGapBrightness * std::min(a.brightness, b.brightness))
                continue;
            links[i].push_back(int(j));
            links[j].push_back(int(i));
        }
    return links;
}

} // namespace vision
