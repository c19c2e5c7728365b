#include "platform/vision/GridFaceDetector.h"

#include "platform/vision/ModelInput.h"
#include "platform/vision/StickerLattice.h"

#include <algorithm>
#include <opencv2/imgproc.hpp>

namespace vision {
namespace {

cv::Rect2d uprightBox(const FaceCandidate& face) {
    return {face.centre.x - face.width / 2, face.centre.y - face.height / 2, face.width, face.height};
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
    brightenDimPicture(value, p.maxGain);
    // Sensor noise would break a dark sticker's outline into specks.
    if (p.smoothing > 0)
        cv::GaussianBlur(value, value, cv::Size(), p.smoothing);

    const std::vector<Sticker> stickers = findStickers(value, p);
    const CellEvidence evidence(bgra, value, p);
    std::vector<FaceCandidate> faces = findFaces(stickers, linkNeighbours(stickers, value, p), evidence, p);

    const double minConfidence = confidenceThreshold.value_or(p.defaultConfidenceThreshold);
    const double maxOverlap = iouThreshold.value_or(p.defaultIouThreshold);
    std::sort(faces.begin(), faces.end(),
              [](const FaceCandidate& a, const FaceCandidate& b) { return a.confidence > b.confidence; });
    DetectionOutput out;
    std::vector<cv::Rect2d> kept;
    const cv::Rect2d frame(0, 0, modelInputSide, modelInputSide);
    for (const FaceCandidate& face : faces) {
        const cv::Rect2d box = uprightBox(face);
        if (face.confidence < minConfidence ||
            std::any_of(kept.begin(), kept.end(),
                        [&](const cv::Rect2d& k) { return iou(k, box) > maxOverlap; }))
            continue;
        kept.push_back(box);
        const cv::Rect2d r = box & frame;
        const double s = modelInputSide;
        out.confidence.push_back({face.confidence});
        out.coordinates.push_back(
            {(r.x + r.width / 2) / s, (r.y + r.height / 2) / s, r.width / s, r.height / s});
        out.rollDegrees.push_back(face.rollDegrees);
    }
    return out;
}

} // namespace vision
