/*
 * Runs the whole search for cube faces on one picture and reports the surviving boxes. The picture
 * becomes a brightness image, from which sticker outlines are taken, linked to neighbours and
 * grouped into face candidates. Candidates then pass the confidence limit and greedy overlap
 * removal. A picture without faces gives an empty output, not a failure. A call changes no member,
 * so calls do not depend on each other.
 */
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

// Two 100 x 100 boxes shifted by 50 share 5000 of 15000, so 0.33; with a limit of 0.45 both stay.
// Two empty boxes give 0 instead of a division by zero.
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
    // Wraps the caller's pixels without copying, so they must stay valid during the call.
    const cv::Mat bgra(image.height, image.width, CV_8UC4, const_cast<std::uint8_t*>(image.data),
                       image.stride);
    const cv::Mat value = stickerBrightness(bgra, p);
    const std::vector<Sticker> stickers = findStickers(value, p);
    const CellEvidence evidence(bgra, value, p);
    std::vector<FaceCandidate> faces = findFaces(stickers, linkNeighbours(stickers, value, p), evidence, p);

    const double minConfidence = confidenceThreshold.value_or(p.defaultConfidenceThreshold);
    const double maxOverlap = iouThreshold.value_or(p.defaultIouThreshold);
    // Best first, so that of overlapping faces the most confident one is kept.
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
        // Overlap is judged on the full box, but the reported one is cut to the picture: x from
        // -16 to 192 becomes 0 to 192, centre 96 / 416 = 0.23.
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
