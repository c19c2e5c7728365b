/*
 * Turns a linear light image into a degraded 8-bit picture by passing one float image through
 * successive stages, each working on the result of the one before. Blur, fringes, vignetting and
 * noise act on linear light, and the sRGB curve comes after them. Contrast, saturation and
 * sharpening then work on encoded values. The compression stage writes no JPEG data: it rounds
 * block coefficients and converts straight back to pixels. The noise generator is seeded from the
 * scene, so equal input and settings draw the same grain.
 */
#include "platform/media/synthetic/WebcamPipeline.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <opencv2/imgproc.hpp>

namespace media {
namespace {

// The JPEG standard's baseline quantisation tables (luminance, chrominance), row by row.
constexpr std::array<int, 64> lumaTable{
    16, 11,  10,  16, 24, 40, 51, 61, 12,  12,  14,  19,  26, 58, 60, 55,  14,  13,  16,  24, 40, 57,
    69, 56,  14,  17, 22, 29, 51, 87, 80,  62,  18,  22,  37, 56, 68, 109, 103, 77,  24,  35, 55, 64,
    81, 104, 113, 92, 49, 64, 78, 87, 103, 121, 120, 101, 72, 92, 95, 98,  112, 100, 103, 99};
constexpr std::array<int, 64> chromaTable{17, 18, 24, 47, 99, 99, 99, 99, 18, 21, 26, 66, 99, 99, 99, 99,
                                          24, 26, 56, 99, 99, 99, 99, 99, 47, 66, 99, 99, 99, 99, 99, 99,
                                          99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99,
                                          99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99};

// Quality 50 gives scale 100 and leaves the table as it is. Quality 75 gives scale 50, so the
// first luma step 16 becomes (16 * 50 + 50) / 100 = 8. Quality 100 gives scale 0, and the lower
// clamp then keeps the steps at 1, so that quantiseBlocks never divides by zero.
cv::Mat quantisation(const std::array<int, 64>& base, int quality) {
    quality = std::clamp(quality, 1, 100);
    const int scale = quality < 50 ? 5000 / quality : 200 - 2 * quality;
    cv::Mat q(8, 8, CV_32F);
    for (int i = 0; i < 64; ++i)
        q.at<float>(i / 8, i % 8) = float(std::clamp((base[std::size_t(i)] * scale + 50) / 100, 1, 255));
    return q;
}

// Each 8x8 block's cosine coefficients rounded to the table's steps, as a JPEG encoder stores them.
void quantiseBlocks(cv::Mat& plane, const cv::Mat& table) {
    cv::Mat padded;
    // Whole blocks are needed, so the right and bottom edges are repeated up to a multiple of 8:
    // 13 rows gain 3 and 16 rows gain none. Repeating the edge avoids a false step inside the last
    // block.
    cv::copyMakeBorder(plane, padded, 0, (8 - plane.rows % 8) % 8, 0, (8 - plane.cols % 8) % 8,
                       cv::BORDER_REPLICATE);
    padded -= 128.0f;
    cv::Mat coefficients;
    for (int y = 0; y < padded.rows; y += 8)
        for (int x = 0; x < padded.cols; x += 8) {
            // This is a view into the padded plane, not a copy, so the inverse transform below
            // writes its result straight back into place.
            cv::Mat block = padded(cv::Rect(x, y, 8, 8));
            cv::dct(block, coefficients);
            for (int i = 0; i < 64; ++i) {
                float& c = coefficients.at<float>(i / 8, i % 8);
                const float step = table.at<float>(i / 8, i % 8);
                // Coefficients smaller than half a step become 0, which is where fine detail is
                // lost: with step 16, a value of 7 gives 0 and 25 gives 32.
                c = std::round(c / step) * step;
            }
            cv::idct(coefficients, block);
        }
    padded += 128.0f;
    padded(cv::Rect(0, 0, plane.cols, plane.rows)).copyTo(plane);
}

cv::Mat jpegRoundTrip(const cv::Mat& bgr8, int quality) {
    cv::Mat ycrcb;
    cv::cvtColor(bgr8, ycrcb, cv::COLOR_BGR2YCrCb);
    ycrcb.convertTo(ycrcb, CV_32FC3);
    std::vector<cv::Mat> planes;
    cv::split(ycrcb, planes);
    // The planes come in the order Y, Cr, Cb. The 8-bit conversion centres both colour planes on
    // 128, so quantiseBlocks can subtract the same offset from all three.
    quantiseBlocks(planes[0], quantisation(lumaTable, quality));
    const cv::Mat chroma = quantisation(chromaTable, quality);
    for (int c : {1, 2}) {
        // Colour is stored at half resolution in both directions.
        cv::Mat half;
        // Rounding up keeps the last odd column or row: a width of 641 gives 321.
        cv::resize(planes[std::size_t(c)], half, cv::Size((bgr8.cols + 1) / 2, (bgr8.rows + 1) / 2), 0, 0,
                   cv::INTER_AREA);
        quantiseBlocks(half, chroma);
        cv::resize(half, planes[std::size_t(c)], bgr8.size(), 0, 0, cv::INTER_LINEAR);
    }
    cv::merge(planes, ycrcb);
    cv::Mat back8, bgr;
    // Rounding coefficients can push samples outside 0..255. This conversion saturates them before
    // the colour conversion.
    ycrcb.convertTo(back8, CV_8UC3);
    cv::cvtColor(back8, bgr, cv::COLOR_YCrCb2BGR);
    return bgr;
}

// Builds the blur kernel as a disc spread along a line. Each kernel is divided by its sum, so
// blurring keeps the brightness of the picture.
cv::Mat lensKernel(double discRadius, double motionLength, double motionAngleDegrees) {
    // At the minimum radius of 0.5 the centre has weight 1 and its neighbours, at distance 1, have
    // weight 0, so a focused lens leaves the image unchanged. At radius 2 a cell at distance 2
    // gets 0.5, which softens the rim.
    const double r = std::max(discRadius, 0.5);
    const int half = int(std::ceil(r)) + 1;
    cv::Mat disc(2 * half + 1, 2 * half + 1, CV_32F);
    for (int y = -half; y <= half; ++y)
        for (int x = -half; x <= half; ++x)
            disc.at<float>(y + half, x + half) =
                float(std::clamp(r + 0.5 - std::hypot(double(x), double(y)), 0.0, 1.0));
    disc /= cv::sum(disc)[0];
    if (motionLength < 1)
        return disc;
    const int m = int(std::ceil(motionLength / 2)) + 1;
    cv::Mat line(2 * m + 1, 2 * m + 1, CV_32F, cv::Scalar(0));
    const double a = motionAngleDegrees * std::numbers::pi / 180;
    // Spreads 21 points evenly over the length, centred on the middle cell. Points that round to
    // the same cell add up, and the division below evens out the total. For length 10, s runs from
    // -5 to 5 and the line kernel is 13 cells wide.
    for (int i = 0; i <= 20; ++i) {
        const double s = (i / 20.0 - 0.5) * motionLength;
        line.at<float>(int(std::lround(m + s * std::sin(a))), int(std::lround(m + s * std::cos(a)))) += 1;
    }
    line /= cv::sum(line)[0];
    // The smear's kernel must hold the disc whole: pad the line before spreading it.
    cv::Mat padded, kernel;
    cv::copyMakeBorder(line, padded, half, half, half, half, cv::BORDER_CONSTANT, 0);
    cv::filter2D(padded, kernel, -1, disc, cv::Point(-1, -1), 0, cv::BORDER_CONSTANT);
    return kernel / cv::sum(kernel)[0];
}

// Red and blue focus at slightly different scales: they are magnified about the centre.
void colourFringes(cv::Mat& image, double shiftAtCorner) {
    if (shiftAtCorner < 0.05)
        return;
    std::vector<cv::Mat> planes;
    cv::split(image, planes);
    const double halfDiagonal = std::hypot(image.cols, image.rows) / 2;
    const cv::Point2d c(image.cols / 2.0, image.rows / 2.0);
    for (auto [channel, sign] : {std::pair(2, 1.0), std::pair(0, -1.0)}) {
        // The scale is chosen so that a corner moves by the full shift: at 640x480 the half
        // diagonal is 400, so a shift of 2 gives 1.005 for red and 0.995 for blue. Green stays put
        // as the reference.
        const double a = 1 + sign * shiftAtCorner / halfDiagonal;
        // The translation (1 - a) * c cancels the scaling at the centre, so that point does not
        // move.
        const cv::Matx23d m(a, 0, (1 - a) * c.x, 0, a, (1 - a) * c.y);
        cv::Mat moved;
        cv::warpAffine(planes[std::size_t(channel)], moved, m, image.size(), cv::INTER_LINEAR,
                       cv::BORDER_REPLICATE);
        planes[std::size_t(channel)] = moved;
    }
    cv::merge(planes, image);
}

// The sRGB curve as a table: a pixel needs it three times.
class SrgbCurve {
public:
    SrgbCurve() {
        for (std::size_t i = 0; i < m_table.size(); ++i) {
            // Entries 0 to 4096 cover 0..1. The last entry is a spare that repeats the value at 1,
            // because an input of exactly 1 interpolates between entries 4096 and 4097.
            const double v = double(i) / (m_table.size() - 2);
            m_table[i] = v <= 0.0031308 ? 12.92 * v : 1.055 * std::pow(std::min(v, 1.0), 1 / 2.4) - 0.055;
        }
    }

    double operator()(double v) const {
        const double x = std::clamp(v, 0.0, 1.0) * double(m_table.size() - 2);
        const auto i = std::size_t(x);
        return m_table[i] + (m_table[i + 1] - m_table[i]) * (x - double(i));
    }

private:
    std::array<double, 4098> m_table;
};

} // namespace

cv::Mat webcamPicture(const cv::Mat& radiance, const HandHeldScene& scene) {
    // The rows are read as three-float pixels below, and the filter keeps the input's depth, so
    // `radiance` must be a three-channel float image.
    cv::Mat image;
    cv::filter2D(radiance, image, -1,
                 lensKernel(scene.defocusPixels, scene.motionPixels, scene.motionAngleDegrees),
                 cv::Point(-1, -1), 0, cv::BORDER_REPLICATE);
    colourFringes(image, scene.chromaticShift);

    cv::RNG rng(scene.seed * 0x9E3779B97F4A7C15ull + 0xB5);
    cv::Mat grain(image.size(), CV_32FC3), luma(image.size(), CV_32F);
    rng.fill(grain, cv::RNG::NORMAL, 0, 1);
    rng.fill(luma, cv::RNG::NORMAL, 0, 1);
    const double halfDiagonal = std::hypot(image.cols, image.rows) / 2;
    const double readNoise = 0.003 * scene.sensorGain, shotNoise = 0.0006 * scene.sensorGain;
    for (int y = 0; y < image.rows; ++y) {
        auto* row = image.ptr<cv::Vec3f>(y);
        const auto* g = grain.ptr<cv::Vec3f>(y);
        const float* l = luma.ptr<float>(y);
        for (int x = 0; x < image.cols; ++x) {
            const double dx = x - image.cols / 2.0, dy = y - image.rows / 2.0;
            // This is 0 at the centre and 1 at the corners, where the light falls to exposure * (1
            // - vignetting).
            const double r2 = (dx * dx + dy * dy) / (halfDiagonal * halfDiagonal);
            const double light = scene.exposure * (1 - scene.vignetting * r2);
            for (int c = 0; c < 3; ++c) {
                // The channels are blue, green, red; the gains are given as red, green, blue.
                const double v = row[x][c] * light * scene.whiteBalance[std::size_t(2 - c)];
                // Variances add: a constant part plus a part that grows with the signal. At gain 1
                // and v = 0.5 this is sqrt(0.000009 + 0.0003), about 0.018.
                const double sigma = std::sqrt(readNoise * readNoise + shotNoise * std::max(v, 0.0));
                // The weights satisfy 0.36 + 0.64 = 1, so the mixed noise keeps the spread sigma.
                // The shared part moves all three channels together, which makes the grain mostly
                // a change of brightness.
                row[x][c] = float(std::clamp(v + sigma * (0.6 * g[x][c] + 0.8 * l[x]), 0.0, 1.0));
            }
        }
    }

    static const SrgbCurve encodeSrgb;
    for (int y = 0; y < image.rows; ++y) {
        auto* row = image.ptr<cv::Vec3f>(y);
        for (int x = 0; x < image.cols; ++x) {
            cv::Vec3d v;
            for (int c = 0; c < 3; ++c)
                v[c] = 0.5 + (encodeSrgb(row[x][c]) - 0.5) * scene.contrast;
            // The weights follow the blue, green, red channel order. Saturation 0 leaves this grey
            // in all channels and 1 leaves the colour unchanged.
            const double grey = 0.114 * v[0] + 0.587 * v[1] + 0.299 * v[2];
            for (int c = 0; c < 3; ++c)
                row[x][c] = float(grey + (v[c] - grey) * scene.saturation);
        }
    }
    if (scene.sharpening > 0) {
        cv::Mat soft;
        cv::GaussianBlur(image, soft, cv::Size(), 1.2);
        // Adds back the detail that the blur removed. Overshoot beyond 0..1 is allowed here, and
        // the 8-bit conversion below saturates it.
        image = image + (image - soft) * scene.sharpening;
    }
    cv::Mat bgr8;
    image.convertTo(bgr8, CV_8UC3, 255.0);
    return jpegRoundTrip(bgr8, scene.jpegQuality);
}

} // namespace media
