#include "platform/vision/GridFaceDetector.h"

#include "platform/vision/ModelInput.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

namespace vision {
namespace {

struct Sticker {
    cv::Point2d centre;
    double side;
    double angle; // degrees in [0, 90): the direction of one edge
};

struct Box {
    double confidence;
    cv::Rect2d rect;
};

double angleDifference(double a, double b) {
    const double d = std::fmod(std::abs(a - b), 90.0);
    return std::min(d, 90.0 - d);
}

std::vector<Sticker> findStickers(const cv::Mat& value, const GridDetectorParameters& p) {
    std::vector<Sticker> stickers;
    const cv::Mat kernel = cv::getStructuringElement(cv::MORPH_RECT, {3, 3});
    for (int block : p.blockSizes) {
        cv::Mat mask;
        cv::adaptiveThreshold(value, mask, 255, cv::ADAPTIVE_THRESH_MEAN_C, cv::THRESH_BINARY, block | 1,
                              p.thresholdOffset);
        // Blur can bridge the thin dark gaps; one erosion cuts the bridges.
        cv::erode(mask, mask, kernel);
        std::vector<std::vector<cv::Point>> contours;
        cv::findContours(mask, contours, cv::RETR_LIST, cv::CHAIN_APPROX_SIMPLE);
        for (const auto& contour : contours) {
            const double area = cv::contourArea(contour);
            const double minArea = p.minStickerSide * p.minStickerSide * 0.6;
            if (area < minArea || area > p.maxStickerSide * p.maxStickerSide)
                continue;
            const cv::RotatedRect rect = cv::minAreaRect(contour);
            const double w = rect.size.width, h = rect.size.height;
            if (std::min(w, h) < p.minStickerSide * 0.8 || std::min(w, h) / std::max(w, h) < p.minAspect)
                continue;
            const double fill = area / (w * h);
            if (fill < p.minFill)
                continue;
            std::vector<cv::Point> hull;
            cv::convexHull(contour, hull);
            if (area / cv::contourArea(hull) < p.minSolidity)
                continue;
            // The erosion took about a pixel from every edge.
            const Sticker s{rect.center, std::sqrt(w * h) + 2.0, std::fmod(double(rect.angle) + 180.0, 90.0)};
            // The same sticker is usually found at several neighbourhood sizes.
            const bool known = std::any_of(stickers.begin(), stickers.end(), [&](const Sticker& o) {
                return cv::norm(o.centre - s.centre) < 0.25 * s.side &&
                       std::abs(o.side - s.side) < 0.25 * s.side;
            });
            if (!known)
                stickers.push_back(s);
        }
    }
    return stickers;
}

// Lattice places of one connected group of stickers, or empty when the links contradict each other.
std::map<int, cv::Point> latticeOf(const std::vector<Sticker>& stickers,
                                   const std::vector<std::vector<int>>& links, int root,
                                   std::vector<bool>& visited) {
    std::map<int, cv::Point> place{{root, {0, 0}}};
    const double theta = stickers[std::size_t(root)].angle * std::numbers::pi / 180.0;
    const cv::Point2d u(std::cos(theta), std::sin(theta)), v(-std::sin(theta), std::cos(theta));
    std::vector<int> queue{root};
    visited[std::size_t(root)] = true;
    bool consistent = true;
    for (std::size_t q = 0; q < queue.size(); ++q) {
        const int i = queue[q];
        for (int j : links[std::size_t(i)]) {
            const cv::Point2d d = stickers[std::size_t(j)].centre - stickers[std::size_t(i)].centre;
            const double du = d.dot(u), dv = d.dot(v);
            const cv::Point step =
                std::abs(du) > std::abs(dv) ? cv::Point(du > 0 ? 1 : -1, 0) : cv::Point(0, dv > 0 ? 1 : -1);
            const cv::Point expected = place[i] + step;
            if (visited[std::size_t(j)]) {
                const auto it = place.find(j);
                consistent = consistent && it != place.end() && it->second == expected;
                continue;
            }
            visited[std::size_t(j)] = true;
            place[j] = expected;
            queue.push_back(j);
        }
    }
    if (!consistent)
        place.clear();
    return place;
}

// Least-squares projective map from lattice places to image points (direct linear transform).
std::optional<cv::Matx33d> fitHomography(const std::vector<cv::Point2d>& lattice,
                                         const std::vector<cv::Point2d>& image) {
    if (lattice.size() < 4)
        return std::nullopt;
    cv::Mat A(int(lattice.size()) * 2, 9, CV_64F, cv::Scalar(0));
    for (std::size_t k = 0; k < lattice.size(); ++k) {
        const double X = lattice[k].x, Y = lattice[k].y;
        const double x = image[k].x / modelInputSide, y = image[k].y / modelInputSide;
        double* r0 = A.ptr<double>(int(2 * k));
        double* r1 = A.ptr<double>(int(2 * k + 1));
        const double row0[9] = {X, Y, 1, 0, 0, 0, -x * X, -x * Y, -x};
        const double row1[9] = {0, 0, 0, X, Y, 1, -y * X, -y * Y, -y};
        std::copy(row0, row0 + 9, r0);
        std::copy(row1, row1 + 9, r1);
    }
    cv::Mat h;
    cv::SVD::solveZ(A, h);
    // The image side was divided out for a well-conditioned system; rows 0 and 1 take it back.
    cv::Matx33d H;
    for (int k = 0; k < 3; ++k) {
        H(0, k) = h.at<double>(k) * modelInputSide;
        H(1, k) = h.at<double>(3 + k) * modelInputSide;
        H(2, k) = h.at<double>(6 + k);
    }
    if (std::abs(H(2, 2)) < 1e-12)
        return std::nullopt;
    return H;
}

cv::Point2d apply(const cv::Matx33d& H, double X, double Y) {
    const cv::Vec3d p = H * cv::Vec3d(X, Y, 1);
    return {p[0] / p[2], p[1] / p[2]};
}

std::optional<Box> faceBox(const std::vector<Sticker>& stickers, const std::map<int, cv::Point>& place,
                           const GridDetectorParameters& p) {
    const int n = p.order;
    if (place.empty())
        return std::nullopt;
    int minI = INT32_MAX, maxI = INT32_MIN, minJ = INT32_MAX, maxJ = INT32_MIN;
    for (const auto& [index, at] : place) {
        minI = std::min(minI, at.x), maxI = std::max(maxI, at.x);
        minJ = std::min(minJ, at.y), maxJ = std::max(maxJ, at.y);
    }
    if (maxI - minI != n - 1 || maxJ - minJ != n - 1)
        return std::nullopt;
    std::map<std::pair<int, int>, int> cells;
    std::vector<cv::Point2d> lattice, image;
    double sideSum = 0;
    for (const auto& [index, at] : place) {
        if (!cells.emplace(std::pair(at.x - minI, at.y - minJ), index).second)
            return std::nullopt;
        lattice.emplace_back(at.x - minI, at.y - minJ);
        image.push_back(stickers[std::size_t(index)].centre);
        sideSum += stickers[std::size_t(index)].side;
    }
    const double occupancy = double(cells.size()) / double(n * n);
    if (occupancy < p.minOccupancy)
        return std::nullopt;
    const auto H = fitHomography(lattice, image);
    if (!H)
        return std::nullopt;

    const double c = (n - 1) / 2.0;
    const cv::Point2d axisI = apply(*H, c + 0.5, c) - apply(*H, c - 0.5, c);
    const cv::Point2d axisJ = apply(*H, c, c + 0.5) - apply(*H, c, c - 0.5);
    const double li = cv::norm(axisI), lj = cv::norm(axisJ);
    if (std::max(li, lj) > p.maxAxisRatio * std::min(li, lj))
        return std::nullopt;
    const double skew =
        std::abs(std::asin(std::clamp(axisI.cross(axisJ) / (li * lj), -1.0, 1.0))) * 180 / std::numbers::pi;
    if (90.0 - skew > p.maxSkewDegrees)
        return std::nullopt;
    const double pitch = (li + lj) / 2;
    const double stickerOverPitch = sideSum / double(cells.size()) / pitch;
    if (stickerOverPitch < 1.0 / p.maxNeighbourDistance || stickerOverPitch > 1.0 / p.minNeighbourDistance)
        return std::nullopt;

    double squaredResidual = 0;
    for (std::size_t k = 0; k < lattice.size(); ++k) {
        const cv::Point2d d = apply(*H, lattice[k].x, lattice[k].y) - image[k];
        squaredResidual += d.dot(d);
    }
    const double residual = std::sqrt(squaredResidual / double(lattice.size())) / pitch;

    // The box is the grid as an upright square: its centre and its extent along the lattice axis nearer
    // each image axis, so that cutting the box into equal cells follows the stickers.
    const cv::Point2d centre = apply(*H, c, c);
    const bool iHorizontal = std::abs(axisI.x) >= std::abs(axisI.y);
    const double width = n * (iHorizontal ? li : lj), height = n * (iHorizontal ? lj : li);
    const double squareness = std::min(li, lj) / std::max(li, lj);
    const double confidence = (0.5 + 0.5 * occupancy * occupancy) *
                              std::clamp(1.0 - residual / 0.3, 0.0, 1.0) *
                              std::clamp(0.5 + squareness / 2, 0.0, 1.0);
    return Box{confidence, cv::Rect2d(centre.x - width / 2, centre.y - height / 2, width, height)};
}

double iou(const cv::Rect2d& a, const cv::Rect2d& b) {
    const double inter = (a & b).area();
    const double uni = a.area() + b.area() - inter;
    return uni > 0 ? inter / uni : 0.0;
}

} // namespace

GridFaceDetector::GridFaceDetector(GridDetectorParameters parameters) : m_parameters(std::move(parameters)) {}

std::optional<DetectionOutput> GridFaceDetector::prediction(const BgraView& image,
                                                            std::optional<double> iouThreshold,
                                                            std::optional<double> confidenceThreshold,
                                                            std::string& error) {
    if (!image.data || image.width != modelInputSide || image.height != modelInputSide ||
        image.stride < std::size_t(image.width) * 4) {
        error = "expected a " + std::to_string(modelInputSide) + "x" + std::to_string(modelInputSide) +
                " BGRA picture, got " + std::to_string(image.width) + "x" + std::to_string(image.height);
        return std::nullopt;
    }
    const GridDetectorParameters& p = m_parameters;
    const cv::Mat bgra(image.height, image.width, CV_8UC4, const_cast<std::uint8_t*>(image.data),
                       image.stride);
    cv::Mat channels[4];
    cv::split(bgra, channels);
    cv::Mat value;
    cv::max(channels[0], channels[1], value);
    cv::max(value, channels[2], value);

    const std::vector<Sticker> stickers = findStickers(value, p);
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
            links[i].push_back(int(j));
            links[j].push_back(int(i));
        }

    std::vector<Box> boxes;
    std::vector<bool> visited(stickers.size(), false);
    for (std::size_t i = 0; i < stickers.size(); ++i) {
        if (visited[i] || links[i].empty())
            continue;
        if (const auto box = faceBox(stickers, latticeOf(stickers, links, int(i), visited), p))
            boxes.push_back(*box);
    }

    const double minConfidence = confidenceThreshold.value_or(p.defaultConfidenceThreshold);
    const double maxOverlap = iouThreshold.value_or(p.defaultIouThreshold);
    std::sort(boxes.begin(), boxes.end(),
              [](const Box& a, const Box& b) { return a.confidence > b.confidence; });
    DetectionOutput out;
    std::vector<cv::Rect2d> kept;
    const cv::Rect2d frame(0, 0, modelInputSide, modelInputSide);
    for (const Box& box : boxes) {
        if (box.confidence < minConfidence)
            continue;
        if (std::any_of(kept.begin(), kept.end(),
                        [&](const cv::Rect2d& k) { return iou(k, box.rect) > maxOverlap; }))
            continue;
        kept.push_back(box.rect);
        const cv::Rect2d r = box.rect & frame;
        const double s = modelInputSide;
        out.confidence.push_back({box.confidence});
        out.coordinates.push_back(
            {(r.x + r.width / 2) / s, (r.y + r.height / 2) / s, r.width / s, r.height / s});
    }
    return out;
}

} // namespace vision
