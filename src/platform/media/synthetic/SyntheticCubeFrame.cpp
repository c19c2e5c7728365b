/*
 * Renders a synthetic camera picture of a cube from a scene description, and makes up random
 * descriptions from a seed. Rendering works on one float BGR frame with 1 as full brightness:
 * background first, then the cube with its shadows, fingers and glare, then the camera's light,
 * blur and noise, and last the conversion to 8-bit BGRA. Each step covers or scales what is
 * already there, so their order shapes the result. The random choices made while rendering are
 * seeded from the scene's backgroundSeed, while the scene's own values come from a separate
 * stream.
 */
#include "platform/media/synthetic/SyntheticCubeFrame.h"

#include "platform/media/synthetic/CubeOrientation.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <random>
#include <stdexcept>

namespace media {
namespace {

// Maps the engine's output to numbers itself, because the standard fixes the sequence of
// mt19937_64 but not the results of its distributions. Each call takes one step of the engine, so
// adding, removing or moving a call changes the values drawn after it for the same seed.
class Draw {
public:
    explicit Draw(std::uint64_t seed) : m_engine(seed) {}
    double uniform(double lo, double hi) { return lo + (hi - lo) * double(m_engine() >> 11) * 0x1.0p-53; }
    // The bound must be above 0; results run from 0 to bound - 1.
    int below(int bound) { return int(m_engine() % std::uint64_t(bound)); }
    bool chance(double p) { return uniform(0, 1) < p; }

private:
    std::mt19937_64 m_engine;
};

cv::Scalar bgr(const foundation::Color& c) {
    return {c.b, c.g, c.r};
}

// A face of the cube as a picture: dark body, rounded stickers on an n x n grid.
cv::Mat faceTexture(int side, int n, const SyntheticScene& scene,
                    const std::vector<foundation::Color>& colours, std::size_t firstColour, Draw& draw) {
    const foundation::Color& tint = scene.bodyTint;
    cv::Mat tex(side, side, CV_32FC3,
                cv::Scalar(scene.bodyGrey * tint.b, scene.bodyGrey * tint.g, scene.bodyGrey * tint.r));
    // With side 300, n = 3, a fill of 0.88 and a corner round of 0.14, the pitch is 100, the
    // sticker 88 and the radius 12, and the first sticker starts 6 pixels in.
    const double pitch = double(side) / n;
    const double sticker = pitch * scene.stickerFill;
    const int radius = std::max(1, int(sticker * scene.cornerRound));
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) {
            // The modulo lets a short list repeat over the grid and start at any offset; the list
            // must not be empty. The front face passes offset 0 and n * n colours, so there each
            // sticker gets its own entry.
            foundation::Color colour = colours[(firstColour + std::size_t(r * n + c)) % colours.size()];
            // One factor for all three channels varies the brightness and keeps the hue.
            const double jitter = draw.uniform(0.95, 1.03);
            cv::Scalar fillColour = bgr(colour) * jitter;
            const double x0 = c * pitch + (pitch - sticker) / 2, y0 = r * pitch + (pitch - sticker) / 2;
            const cv::Rect2d box(x0, y0, sticker, sticker);
            const int shift = 4;
            // OpenCV reads these coordinates with 4 fractional bits, so 10.5 is passed as 168.
            // This keeps sticker edges at fractions of a pixel when the pitch is not whole.
            auto fixed = [&](double v) { return int(std::lround(v * (1 << shift))); };
            const int rr = radius << shift;
            const cv::Point tl(fixed(box.x), fixed(box.y)),
                br(fixed(box.x + box.width), fixed(box.y + box.height));
            // Two crossing bars leave the four corners open, and a disc in each one rounds it off.
            cv::rectangle(tex, cv::Point(tl.x + rr, tl.y), cv::Point(br.x - rr, br.y), fillColour, cv::FILLED,
                          cv::LINE_AA, shift);
            cv::rectangle(tex, cv::Point(tl.x, tl.y + rr), cv::Point(br.x, br.y - rr), fillColour, cv::FILLED,
                          cv::LINE_AA, shift);
            for (const cv::Point& corner : {cv::Point(tl.x + rr, tl.y + rr), cv::Point(br.x - rr, tl.y + rr),
                                            cv::Point(tl.x + rr, br.y - rr), cv::Point(br.x - rr, br.y - rr)})
                cv::circle(tex, corner, rr, fillColour, cv::FILLED, cv::LINE_AA, shift);
        }
    return tex;
}

// Paints `texture` into `frame` on the quad `corners` (top left, top right, bottom right, bottom left).
void paintQuad(cv::Mat& frame, const cv::Mat& texture, const std::array<cv::Point2f, 4>& corners,
               double shade) {
    // Only the quad's surroundings are warped. The extra pixel on each side leaves room for the
    // soft edge, and clipping to the frame allows for a cube that is partly or wholly outside it.
    cv::Rect bounds = cv::boundingRect(std::vector<cv::Point2f>(corners.begin(), corners.end()));
    bounds.x -= 1, bounds.y -= 1, bounds.width += 2, bounds.height += 2;
    bounds &= cv::Rect(0, 0, frame.cols, frame.rows);
    if (bounds.empty())
        return;
    const float s = float(texture.cols);
    const cv::Point2f src[4] = {{0, 0}, {s, 0}, {s, s}, {0, s}};
    cv::Point2f dst[4];
    // The warp fills an image that starts at the bounds' corner, so the target points have to be
    // relative to it.
    for (int i = 0; i < 4; ++i)
        dst[i] = corners[std::size_t(i)] - cv::Point2f(float(bounds.x), float(bounds.y));
    const cv::Mat h = cv::getPerspectiveTransform(src, dst);
    cv::Mat warped, alpha;
    cv::warpPerspective(texture * shade, warped, h, bounds.size(), cv::INTER_LINEAR, cv::BORDER_CONSTANT);
    // Warping a picture of ones with the same transform gives the coverage: 1 inside the quad, 0
    // outside and values between along the edge.
    cv::warpPerspective(cv::Mat(texture.size(), CV_32FC1, cv::Scalar(1.0)), alpha, h, bounds.size(),
                        cv::INTER_LINEAR, cv::BORDER_CONSTANT);
    // This is a view into the frame. The blended result has the same size and type, so assigning
    // it writes the frame's own pixels.
    cv::Mat roi = frame(bounds);
    cv::Mat alpha3;
    cv::merge(std::vector<cv::Mat>{alpha, alpha, alpha}, alpha3);
    roi = roi.mul(cv::Scalar::all(1.0) - alpha3) + warped.mul(alpha3);
}

void paintBackground(cv::Mat& frame, const SyntheticScene& scene) {
    // The background has its own stream, so changes to the cube's drawing leave it as it was for
    // the same seed.
    Draw draw(scene.backgroundSeed * 0x9E3779B97F4A7C15ull + 7);
    const cv::Scalar a(draw.uniform(0.1, 0.9), draw.uniform(0.1, 0.9), draw.uniform(0.1, 0.9));
    const cv::Scalar b(draw.uniform(0.1, 0.9), draw.uniform(0.1, 0.9), draw.uniform(0.1, 0.9));
    const bool vertical = draw.chance(0.5);
    for (int y = 0; y < frame.rows; ++y) {
        auto* row = frame.ptr<cv::Vec3f>(y);
        for (int x = 0; x < frame.cols; ++x) {
            const double t = vertical ? double(y) / frame.rows : double(x) / frame.cols;
            const cv::Scalar c = a * (1 - t) + b * t;
            row[x] = cv::Vec3f(float(c[0]), float(c[1]), float(c[2]));
        }
    }
    const double scale = std::min(frame.cols, frame.rows);
    for (int i = 0; i < scene.clutterCount; ++i) {
        const cv::Scalar colour(draw.uniform(0, 1), draw.uniform(0, 1), draw.uniform(0, 1));
        const cv::Point2f centre(float(draw.uniform(0, frame.cols)), float(draw.uniform(0, frame.rows)));
        // Two of the four values lead to rectangles, so they make up about half the clutter, with
        // discs and lines at about a quarter each.
        switch (draw.below(4)) {
        case 0:
        case 1: {
            const cv::RotatedRect rect(
                centre,
                cv::Size2f(float(draw.uniform(0.03, 0.4) * scale), float(draw.uniform(0.03, 0.4) * scale)),
                float(draw.uniform(0, 180)));
            cv::Point2f p[4];
            rect.points(p);
            std::vector<cv::Point> poly;
            for (const auto& q : p)
                poly.emplace_back(q);
            cv::fillConvexPoly(frame, poly, colour, cv::LINE_AA);
            break;
        }
        case 2:
            cv::circle(frame, centre, int(draw.uniform(0.02, 0.2) * scale), colour, cv::FILLED, cv::LINE_AA);
            break;
        default:
            cv::line(frame, centre,
                     cv::Point2f(float(draw.uniform(0, frame.cols)), float(draw.uniform(0, frame.rows))),
                     colour, 1 + draw.below(12), cv::LINE_AA);
        }
    }
    for (int i = 0; i < scene.gridClutterCount; ++i) {
        // A panel of square tiles with thin joints, larger than any face.
        const double tile = draw.uniform(0.04, 0.15) * scale;
        const int across = 6 + draw.below(8), down = 6 + draw.below(8);
        // The origin may lie outside the frame, so that a panel can enter from the left or the
        // top; OpenCV clips what falls outside.
        const cv::Point2d origin(draw.uniform(-0.3, 0.9) * frame.cols, draw.uniform(-0.3, 0.9) * frame.rows);
        const double turn = draw.uniform(-20, 20) * std::numbers::pi / 180;
        const cv::Scalar tileColour(draw.uniform(0.3, 1), draw.uniform(0.3, 1), draw.uniform(0.3, 1));
        const cv::Scalar joint = tileColour * draw.uniform(0.2, 0.7);
        const double fill = draw.uniform(0.85, 0.95);
        auto at = [&](double x, double y) {
            return cv::Point2f(float(origin.x + x * std::cos(turn) - y * std::sin(turn)),
                               float(origin.y + x * std::sin(turn) + y * std::cos(turn)));
        };
        std::vector<cv::Point> panel{at(0, 0), at(across * tile, 0), at(across * tile, down * tile),
                                     at(0, down * tile)};
        // The whole panel is filled in the joint colour first; the tiles drawn over it leave the
        // joints showing.
        cv::fillConvexPoly(frame, panel, joint, cv::LINE_AA);
        for (int r = 0; r < down; ++r)
            for (int c = 0; c < across; ++c) {
                // A fill of 0.9 leaves 0.05 of a tile free on each side, so neighbouring tiles
                // stand 0.1 apart.
                const double x0 = (c + (1 - fill) / 2) * tile, y0 = (r + (1 - fill) / 2) * tile,
                             w = fill * tile;
                std::vector<cv::Point> one{at(x0, y0), at(x0 + w, y0), at(x0 + w, y0 + w), at(x0, y0 + w)};
                cv::fillConvexPoly(frame, one, tileColour * draw.uniform(0.95, 1.05), cv::LINE_AA);
            }
    }
    // Soft texture, as of a table or a wall out of focus.
    cv::Mat coarse(9, 16, CV_32FC3), texture;
    cv::RNG rng(scene.backgroundSeed);
    rng.fill(coarse, cv::RNG::UNIFORM, cv::Scalar::all(0.85), cv::Scalar::all(1.15));
    cv::resize(coarse, texture, frame.size(), 0, 0, cv::INTER_CUBIC);
    frame = frame.mul(texture);
}

// The corner order matches the one paintQuad expects, which puts the texture's first row and
// column at the face's top left. The front face must stay first in the table, since paintCube
// recognises it by index 0.
struct CubeFace {
    std::array<cv::Vec3d, 4> corners; // top left, top right, bottom right, bottom left, from outside
    cv::Vec3d normal;
};

// Local cube coordinates: x right, y down, z away from the camera; the front face looks at the camera.
const std::array<CubeFace, 5> cubeFaces{{
    {{{{-.5, -.5, -.5}, {.5, -.5, -.5}, {.5, .5, -.5}, {-.5, .5, -.5}}}, {0, 0, -1}},
    {{{{-.5, -.5, .5}, {.5, -.5, .5}, {.5, -.5, -.5}, {-.5, -.5, -.5}}}, {0, -1, 0}},
    {{{{-.5, .5, -.5}, {.5, .5, -.5}, {.5, .5, .5}, {-.5, .5, .5}}}, {0, 1, 0}},
    {{{{-.5, -.5, .5}, {-.5, -.5, -.5}, {-.5, .5, -.5}, {-.5, .5, .5}}}, {-1, 0, 0}},
    {{{{.5, -.5, -.5}, {.5, -.5, .5}, {.5, .5, .5}, {.5, .5, -.5}}}, {1, 0, 0}},
}};

// Places a unit cube before a pinhole camera at the origin and paints the faces turned towards it,
// then shadows, fingers and glare in the front face's plane. The true box is set only when the
// front face is painted, and it ignores fingers and the frame's edges.
void paintCube(cv::Mat& frame, const SyntheticScene& scene, std::optional<NormalisedBox>& trueBox) {
    const int n = scene.numLayers;
    if (scene.stickerColours.size() != std::size_t(n * n))
        throw std::invalid_argument("renderSyntheticFrame: expected one colour per front sticker");
    const double W = frame.cols, H = frame.rows;
    const double m = std::min(W, H);
    const double x0 = std::floor((W - m) / 2), y0 = std::floor((H - m) / 2);
    const double f = 1.2 * H;
    // A side of length 1 at this depth covers faceFraction * m pixels. For 1280 x 720 and 0.6, f
    // is 864, the face 432 pixels and the depth 2.
    const double depth = f / (scene.faceFraction * m);
    // The cube's middle lies half a side behind the front face, hence the 0.5. The offsets are
    // exact for an untilted cube; rotation about the middle moves the front face's centre, which
    // is why the true box is measured from projected points and not copied from the scene.
    const cv::Vec3d centre((x0 + scene.centreX * m - W / 2) * depth / f,
                           (y0 + scene.centreY * m - H / 2) * depth / f, depth + 0.5);
    const cv::Matx33d R = cubeOrientation(scene.rollDegrees, scene.yawDegrees, scene.pitchDegrees);
    auto project = [&](const cv::Vec3d& local) {
        const cv::Vec3d p = R * local + centre;
        return cv::Point2f(float(f * p[0] / p[2] + W / 2), float(f * p[1] / p[2] + H / 2));
    };

    Draw draw(scene.backgroundSeed ^ 0x5DEECE66Dull);
    const std::vector<foundation::Color> sides =
        scene.sideColours.empty()
            ? std::vector<foundation::Color>(standardStickerColours().begin(), standardStickerColours().end())
            : scene.sideColours;
    // The texture is 1.3 times finer than the face on screen, a 432 pixel face getting 561; the
    // limits bound the cost for large faces and keep small ones legible.
    const int side = std::clamp(int(scene.faceFraction * m * 1.3), 64, 800);
    // Side faces first: the front face is never hidden behind them.
    for (std::size_t i = cubeFaces.size(); i-- > 0;) {
        const CubeFace& face = cubeFaces[i];
        const cv::Vec3d centreOfFace = R * ((face.corners[0] + face.corners[2]) * 0.5) + centre;
        const cv::Vec3d normal = R * face.normal;
        // The camera is at the origin, so the face's centre is also the viewing direction. A
        // normal with a positive component along it points away, and in perspective this test
        // differs from looking at the normal's z alone.
        if (normal.dot(centreOfFace) >= 0)
            continue;
        std::array<cv::Point2f, 4> quad;
        for (std::size_t k = 0; k < 4; ++k)
            quad[k] = project(face.corners[k]);
        const bool front = i == 0;
        // Side faces start at a random place in their colour list, while the front keeps the order
        // given by the scene.
        const cv::Mat tex = faceTexture(side, n, scene, front ? scene.stickerColours : sides,
                                        front ? 0 : std::size_t(draw.below(6)), draw);
        paintQuad(frame, tex, quad, front ? 1.0 : draw.uniform(0.45, 0.7));
        if (front) {
            // The sticker grid as an upright square: the face's centre and its side lengths, which is what
            // the scan cuts into equal cells.
            const cv::Point2f middle = project(cv::Vec3d(0, 0, -0.5));
            // Averaging opposite edges evens out the perspective, and edge lengths do not grow
            // with roll: a face of side 100 rolled by 45 degrees still gives 100, though its
            // bounds are about 141 wide.
            const double width = (cv::norm(quad[1] - quad[0]) + cv::norm(quad[2] - quad[3])) / 2;
            const double height = (cv::norm(quad[3] - quad[0]) + cv::norm(quad[2] - quad[1])) / 2;
            // Pixels become fractions of the centre square: in a 1280 x 720 frame x0 is 280, so a
            // middle at 640 gives (640 - 280) / 720 = 0.5.
            trueBox = NormalisedBox{(middle.x - x0) / m, (middle.y - y0) / m, width / m, height / m};
        }
    }

    // Finger and shadow sizes are fractions of this length, measured across the middle of the
    // projected front face.
    const double faceSide = cv::norm(project(cv::Vec3d(0.5, 0, -0.5)) - project(cv::Vec3d(-0.5, 0, -0.5)));
    if (!scene.occluders.empty() && scene.fingerShadow > 0) {
        // The fingers' soft shadows, cast a little to one side onto the face and its surroundings.
        cv::Mat shadow(frame.size(), CV_32FC1, cv::Scalar(0));
        for (const auto& o : scene.occluders) {
            const cv::Point2f c =
                project(cv::Vec3d(o.u - 0.5 + scene.shadowDx, o.v - 0.5 + scene.shadowDy, -0.5));
            const cv::Size axes(std::max(1, int(o.radiusU * faceSide)),
                                std::max(1, int(o.radiusV * faceSide)));
            // Each ellipse writes the same value instead of adding to it, so overlapping shadows
            // get no darker than one.
            cv::ellipse(shadow, c, axes, o.angleDegrees, 0, 360, cv::Scalar(scene.fingerShadow), cv::FILLED,
                        cv::LINE_AA);
        }
        cv::GaussianBlur(shadow, shadow, cv::Size(), std::max(1.0, 0.03 * faceSide));
        cv::Mat keep;
        cv::merge(std::vector<cv::Mat>(3, cv::Scalar::all(1.0) - shadow), keep);
        // The shadows are applied before the fingers are painted, so they darken the cube and
        // background but not the fingers.
        frame = frame.mul(keep);
    }
    for (const auto& o : scene.occluders) {
        // Fractions from 0 to 1 become cube coordinates from -0.5 to 0.5. Values beyond that stay
        // in the front face's plane, which lets a finger's centre lie outside the face.
        const cv::Point2f c = project(cv::Vec3d(o.u - 0.5, o.v - 0.5, -0.5));
        const double side = faceSide;
        const cv::Size axes(std::max(1, int(o.radiusU * side)), std::max(1, int(o.radiusV * side)));
        cv::ellipse(frame, c, axes, o.angleDegrees, 0, 360, bgr(o.colour), cv::FILLED, cv::LINE_AA);
        // A little shading towards the finger's edge.
        cv::ellipse(frame, c, cv::Size(axes.width * 3 / 5, axes.height * 3 / 5), o.angleDegrees, 0, 360,
                    bgr(o.colour) * 1.08, cv::FILLED, cv::LINE_AA);
    }

    if (scene.glareStrength > 0) {
        const double u = scene.glareU - 0.5, v = scene.glareV - 0.5;
        const cv::Point2f g = project(cv::Vec3d(u, v, -0.5));
        const double radius = scene.glareRadius * scene.faceFraction * m;
        // The glare is a Gaussian with the radius as its sigma. At 3 radii it has fallen to
        // exp(-4.5), about 1% of its peak, so the square can end there without a visible edge.
        const cv::Rect area =
            cv::Rect(int(g.x - 3 * radius), int(g.y - 3 * radius), int(6 * radius) + 1, int(6 * radius) + 1) &
            cv::Rect(0, 0, frame.cols, frame.rows);
        for (int y = area.y; y < area.y + area.height; ++y) {
            auto* row = frame.ptr<cv::Vec3f>(y);
            for (int x = area.x; x < area.x + area.width; ++x) {
                const double d2 = (x - g.x) * (x - g.x) + (y - g.y) * (y - g.y);
                const float add = float(scene.glareStrength * std::exp(-d2 / (2 * radius * radius)));
                // The light is added, so strong glare pushes values above 1 and ends up as clipped
                // white in the 8-bit picture. Blue gets slightly less, which warms it.
                row[x] += cv::Vec3f(add * 0.95f, add, add);
            }
        }
    }
}

// Light and colour balance come first, then blur, then noise. Noise added before the blur would be
// smoothed away, and its strength would then depend on blurSigma.
void applyCamera(cv::Mat& frame, const SyntheticScene& scene) {
    // The order is blue, green, red, so a positive warmth lowers blue and raises red.
    const cv::Scalar balance(1.0 - scene.warmth, 1.0, 1.0 + scene.warmth);
    for (int y = 0; y < frame.rows; ++y) {
        auto* row = frame.ptr<cv::Vec3f>(y);
        for (int x = 0; x < frame.cols; ++x) {
            // A gradient of 0.2 runs from 0.9 of the exposure at the left edge to nearly 1.1 at
            // the right, leaving the middle unchanged.
            const float light =
                float(scene.exposure * (1.0 + scene.lightGradient * (double(x) / frame.cols - 0.5)));
            for (int c = 0; c < 3; ++c)
                row[x][c] *= float(balance[c]) * light;
        }
    }
    if (scene.blurSigma > 0.05)
        cv::GaussianBlur(frame, frame, cv::Size(), scene.blurSigma);
    if (scene.noiseSigma > 0) {
        cv::Mat noise(frame.size(), CV_32FC3);
        cv::RNG rng(scene.backgroundSeed * 2654435761ull + 1);
        // The sigma is given in grey levels, while the frame holds 1 for 255. Each channel gets
        // its own noise, so it shows as coloured grain.
        rng.fill(noise, cv::RNG::NORMAL, cv::Scalar::all(0), cv::Scalar::all(scene.noiseSigma / 255.0));
        frame += noise;
    }
}

// A t of 0 gives a and 1 gives b; the result is opaque whatever the inputs' alpha.
foundation::Color mixed(const foundation::Color& a, const foundation::Color& b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}

// The wider variation for tuning, drawn after everything the narrower one draws.
void widen(SyntheticScene& s, Draw& draw) {
    // Sticker sets differ: a creamy white, a paler yellow, an orange nearer red, darker or lighter
    // colours; the face's stickers are redrawn from this scan's set.
    std::array<foundation::Color, 6> set = standardStickerColours();
    // White is blended before yellow is changed, so it moves towards the standard yellow and not
    // this scan's paler one.
    set[0] = mixed(set[0], set[1], draw.uniform(0, 0.3));
    set[1] = mixed(set[1], foundation::Color{1, 1, 1, 1}, draw.uniform(0, 0.5));
    set[3] = mixed(set[3], set[2], draw.uniform(0, 0.45));
    for (auto& c : set) {
        const double v = draw.uniform(0.8, 1.1);
        c = {std::min(1.0, c.r * v), std::min(1.0, c.g * v), std::min(1.0, c.b * v), 1};
    }
    for (auto& c : s.stickerColours) {
        const auto& standard = standardStickerColours();
        // A colour's place in the standard list selects its replacement, so equal stickers stay
        // equal. The stickers must still hold exact standard colours here: one that is not found
        // would give index 6, past the end of the set.
        c = set[std::size_t(std::find(standard.begin(), standard.end(), c) - standard.begin())];
    }
    s.sideColours.assign(set.begin(), set.end());

    s.exposure = draw.chance(0.25) ? draw.uniform(0.25, 0.5) : draw.uniform(0.6, 1.4);
    // A dim picture is a noisy one: the camera turns its gain up.
    s.noiseSigma = draw.uniform(0.0, 6.0) / s.exposure;
    s.warmth = draw.uniform(-0.35, 0.35);
    s.blurSigma = draw.uniform(0.0, 2.5);
    s.bodyGrey = draw.chance(0.2) ? draw.uniform(0.12, 0.32) : draw.uniform(0.02, 0.12);
    if (draw.chance(0.15))
        s.bodyTint = {draw.uniform(0.3, 1.5), draw.uniform(0.3, 1.5), draw.uniform(0.3, 1.5), 1};
    s.stickerFill = draw.uniform(0.8, 0.95);
    s.cornerRound = draw.uniform(0.0, 0.35);
    // When this chance fails, any glare from the narrower variation stays in place.
    if (draw.chance(0.4)) {
        s.glareStrength = draw.uniform(0.3, 1.5);
        s.glareU = draw.uniform(0.1, 0.9);
        s.glareV = draw.uniform(0.1, 0.9);
        s.glareRadius = draw.uniform(0.03, 0.15);
    }
    s.gridClutterCount = draw.chance(0.3) ? 1 + draw.below(2) : 0;
    // The skin tone is drawn once, so all the fingers in a scene match.
    const foundation::Color skin = mixed({0.95, 0.76, 0.65, 1}, {0.35, 0.22, 0.15, 1}, draw.uniform(0, 1));
    for (int i = draw.below(7); i > 0; --i) {
        // A finger along the left or right edge, its tip now and then over an edge sticker.
        const bool left = draw.chance(0.5);
        const double reach = draw.chance(0.35) ? draw.uniform(0.0, 0.1) : draw.uniform(-0.04, 0.0);
        const double along = draw.uniform(0.15, 0.3);
        // The centre lies one radius back from the tip. With a reach of 0.1 and a length of 0.2, a
        // level left finger is centred at -0.1 and ends at 0.1; a right one is centred at 1.1 and
        // ends at 0.9. A negative reach stops short of the face.
        s.occluders.push_back({left ? reach - along : 1 + along - reach, draw.uniform(0.05, 0.95), along,
                               draw.uniform(0.08, 0.16), draw.uniform(-20, 20), skin});
    }
    s.fingerShadow = draw.uniform(0.0, 0.6);
    s.shadowDx = draw.uniform(-0.06, 0.06);
    s.shadowDy = draw.uniform(-0.06, 0.06);
}

} // namespace

// The order matters to callers: widen picks white, yellow, red and orange by index. The array is
// built on the first call and lives until the program ends, so the reference stays valid.
const std::array<foundation::Color, 6>& standardStickerColours() {
    static const std::array<foundation::Color, 6> colours{
        foundation::Color::fromRGBA255(235, 235, 230), foundation::Color::fromRGBA255(250, 210, 10),
        foundation::Color::fromRGBA255(190, 20, 30),   foundation::Color::fromRGBA255(250, 100, 10),
        foundation::Color::fromRGBA255(10, 70, 180),   foundation::Color::fromRGBA255(10, 155, 70)};
    return colours;
}

// Throws std::invalid_argument for a frame side under 16 pixels, an order under 1 or, when the
// cube is shown, a sticker count other than n * n. Without a cube the true box stays empty.
SyntheticFrame renderSyntheticFrame(const SyntheticScene& scene) {
    if (scene.frameWidth < 16 || scene.frameHeight < 16 || scene.numLayers < 1)
        throw std::invalid_argument("renderSyntheticFrame: frame or order too small");
    cv::Mat frame(scene.frameHeight, scene.frameWidth, CV_32FC3);
    paintBackground(frame, scene);
    SyntheticFrame out;
    if (scene.cubeVisible)
        paintCube(frame, scene, out.trueBox);
    applyCamera(frame, scene);

    out.image = vision::BgraImage(scene.frameWidth, scene.frameHeight);
    // This matrix wraps the output image's memory. Its size and type already fit the conversion's
    // result, so cvtColor writes into the image without allocating another buffer.
    cv::Mat bgr8, bgra(scene.frameHeight, scene.frameWidth, CV_8UC4, out.image.data(), out.image.stride());
    // The conversion rounds and clamps to 0..255, which takes care of values that glare, exposure
    // or noise pushed out of range.
    frame.convertTo(bgr8, CV_8UC3, 255.0);
    cv::cvtColor(bgr8, bgra, cv::COLOR_BGR2BGRA);
    return out;
}

// Draws the scene's values in a fixed order from one stream. Layout and stickers come before the
// optional variations, so switching those on or off keeps the pose and position for the same seed
// and limits.
SyntheticScene randomSyntheticScene(int numLayers, std::uint64_t seed, const SyntheticLimits& limits,
                                    bool cubeVisible) {
    Draw draw(seed * 0xD1B54A32D192ED03ull + 0x2545F4914F6CDD1Dull);
    SyntheticScene s;
    s.numLayers = numLayers;
    s.cubeVisible = cubeVisible;
    s.backgroundSeed = seed;
    s.clutterCount = 4 + draw.below(24);
    if (draw.chance(0.3))
        std::swap(s.frameWidth, s.frameHeight);
    const auto& palette = standardStickerColours();
    for (int i = 0; i < numLayers * numLayers; ++i)
        s.stickerColours.push_back(palette[std::size_t(draw.below(6))]);
    s.faceFraction = draw.uniform(0.35, 0.72);
    // The margin exceeds half the face, leaving room for its turned corners. A face of 0.35 gives
    // 0.247, so centres range from 0.247 to 0.753; the largest, 0.72, gives 0.476 and stays near
    // the middle. At 0.5 or more the range would turn inside out, hence the fixed centre.
    const double margin = 0.62 * s.faceFraction + 0.03;
    s.centreX = margin < 0.5 ? draw.uniform(margin, 1 - margin) : 0.5;
    s.centreY = margin < 0.5 ? draw.uniform(margin, 1 - margin) : 0.5;
    s.rollDegrees = draw.uniform(-limits.maxRollDegrees, limits.maxRollDegrees);
    s.yawDegrees = draw.uniform(-limits.maxTiltDegrees, limits.maxTiltDegrees);
    s.pitchDegrees = draw.uniform(-limits.maxTiltDegrees, limits.maxTiltDegrees);
    s.stickerFill = draw.uniform(0.84, 0.92);
    s.bodyGrey = draw.uniform(0.04, 0.12);
    if (limits.varied) {
        s.blurSigma = draw.uniform(0.0, 1.8);
        s.noiseSigma = draw.uniform(0.0, 8.0);
        s.exposure = draw.uniform(0.6, 1.3);
        s.warmth = draw.uniform(-0.15, 0.15);
        s.lightGradient = draw.uniform(-0.25, 0.25);
        if (draw.chance(0.6)) {
            s.glareStrength = draw.uniform(0.2, 0.6);
            s.glareU = draw.uniform(0.1, 0.9);
            s.glareV = draw.uniform(0.1, 0.9);
            s.glareRadius = draw.uniform(0.06, 0.2);
        }
    }
    // This replaces many of the values set above, such as blur, noise, exposure and warmth, but
    // keeps the pose and the light gradient.
    if (limits.wide)
        widen(s, draw);
    return s;
}

} // namespace media
