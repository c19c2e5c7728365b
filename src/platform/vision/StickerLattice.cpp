#include "platform/vision/StickerLattice.h"

#include "platform/vision/ModelInput.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <complex>
#include <map>
#include <numbers>
#include <optional>
#include <set>

namespace vision {
namespace {

using Middle = CellEvidence::Middle;

struct Placed {
    int sticker;
    cv::Point place;
};

// Lattice places of the group reached from `root`, each sticker placed one step from the neighbour that
// reached it first; links that disagree with the places already given are ignored.
std::vector<Placed> placeGroup(const std::vector<Sticker>& stickers,
                               const std::vector<std::vector<int>>& links, int root,
                               std::vector<bool>& visited) {
    const double theta = stickers[std::size_t(root)].angle * std::numbers::pi / 180.0;
    const cv::Point2d u(std::cos(theta), std::sin(theta)), v(-std::sin(theta), std::cos(theta));
    std::vector<Placed> group{{root, {0, 0}}};
    visited[std::size_t(root)] = true;
    for (std::size_t q = 0; q < group.size(); ++q) {
        const Placed from = group[q];
        for (int j : links[std::size_t(from.sticker)]) {
            if (visited[std::size_t(j)])
                continue;
            const cv::Point2d d =
                stickers[std::size_t(j)].centre - stickers[std::size_t(from.sticker)].centre;
            const double du = d.dot(u), dv = d.dot(v);
            const cv::Point step =
                std::abs(du) > std::abs(dv) ? cv::Point(du > 0 ? 1 : -1, 0) : cv::Point(0, dv > 0 ? 1 : -1);
            visited[std::size_t(j)] = true;
            group.push_back({j, from.place + step});
        }
    }
    return group;
}

// Least-squares map from lattice places to picture points: projective (direct linear transform, on
// coordinates scaled to about one for a well-conditioned system) when there are enough points to check
// it, else affine, which three points fix, or for two points the turn and scale that take one to the
// other (the grid assumed square).
std::optional<cv::Matx33d> fitLattice(const std::vector<cv::Point2d>& lattice,
                                      const std::vector<cv::Point2d>& image, double scale) {
    const int count = int(lattice.size());
    if (count < 2)
        return std::nullopt;
    if (count == 2) {
        const std::complex<double> l0(lattice[0].x, lattice[0].y), l1(lattice[1].x, lattice[1].y);
        const std::complex<double> i0(image[0].x, image[0].y), i1(image[1].x, image[1].y);
        if (l1 == l0)
            return std::nullopt;
        const std::complex<double> a = (i1 - i0) / (l1 - l0), b = i0 - a * l0;
        return cv::Matx33d(a.real(), -a.imag(), b.real(), a.imag(), a.real(), b.imag(), 0, 0, 1);
    }
    if (count < 6) {
        cv::Mat A(count, 3, CV_64F), bx(count, 1, CV_64F), by(count, 1, CV_64F), ax, ay;
        for (int k = 0; k < count; ++k) {
            A.at<double>(k, 0) = lattice[std::size_t(k)].x, A.at<double>(k, 1) = lattice[std::size_t(k)].y;
            A.at<double>(k, 2) = 1;
            bx.at<double>(k) = image[std::size_t(k)].x, by.at<double>(k) = image[std::size_t(k)].y;
        }
        if (!cv::solve(A, bx, ax, cv::DECOMP_SVD) || !cv::solve(A, by, ay, cv::DECOMP_SVD))
            return std::nullopt;
        return cv::Matx33d(ax.at<double>(0), ax.at<double>(1), ax.at<double>(2), ay.at<double>(0),
                           ay.at<double>(1), ay.at<double>(2), 0, 0, 1);
    }
    cv::Mat A(count * 2, 9, CV_64F, cv::Scalar(0));
    for (int k = 0; k < count; ++k) {
        const double X = lattice[std::size_t(k)].x, Y = lattice[std::size_t(k)].y;
        const double x = image[std::size_t(k)].x / scale, y = image[std::size_t(k)].y / scale;
        const double row0[9] = {X, Y, 1, 0, 0, 0, -x * X, -x * Y, -x};
        const double row1[9] = {0, 0, 0, X, Y, 1, -y * X, -y * Y, -y};
        std::copy(row0, row0 + 9, A.ptr<double>(2 * k));
        std::copy(row1, row1 + 9, A.ptr<double>(2 * k + 1));
    }
    cv::Mat h;
    cv::SVD::solveZ(A, h);
    cv::Matx33d H;
    for (int k = 0; k < 3; ++k) {
        H(0, k) = h.at<double>(k) * scale;
        H(1, k) = h.at<double>(3 + k) * scale;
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

// A lattice fitted to the stickers of one window; places are those of the group.
struct Fit {
    cv::Matx33d toImage;
    std::vector<Placed> members;
    double pitch;
    double residual; // root mean square distance of the stickers from their places, in pitches
};

// Fits, then drops the sticker furthest off the fitted grid while one is off by much, and fits again.
std::optional<Fit> fitWindow(const std::vector<Sticker>& stickers, std::vector<Placed> members,
                             cv::Point2d middle, const GridDetectorParameters& p) {
    for (;;) {
        if (int(members.size()) < p.minStickers)
            return std::nullopt;
        std::vector<cv::Point2d> lattice, image;
        for (const Placed& m : members) {
            lattice.emplace_back(m.place.x, m.place.y);
            image.push_back(stickers[std::size_t(m.sticker)].centre);
        }
        const auto H = fitLattice(lattice, image, modelInputSide);
        if (!H)
            return std::nullopt;
        const double pitch =
            (cv::norm(apply(*H, middle.x + 0.5, middle.y) - apply(*H, middle.x - 0.5, middle.y)) +
             cv::norm(apply(*H, middle.x, middle.y + 0.5) - apply(*H, middle.x, middle.y - 0.5))) /
            2;
        if (!(pitch > 1))
            return std::nullopt;
        std::size_t worst = 0;
        double worstOff = 0, squares = 0;
        for (std::size_t k = 0; k < members.size(); ++k) {
            const double off = cv::norm(apply(*H, lattice[k].x, lattice[k].y) - image[k]) / pitch;
            squares += off * off;
            if (off > worstOff)
                worst = k, worstOff = off;
        }
        if (worstOff <= p.maxStickerOffset)
            return Fit{*H, std::move(members), pitch, std::sqrt(squares / double(lattice.size()))};
        members.erase(members.begin() + std::ptrdiff_t(worst));
    }
}

// The sides of place (x, y) of an n x n window that face other places of the window: the gaps there
// lie on the face, where the outer ones may be hidden by fingers or run into the background.
unsigned insideSides(int x, int y, int n) {
    return (x < n - 1 ? CellEvidence::Right : 0u) | (x > 0 ? CellEvidence::Left : 0u) |
           (y < n - 1 ? CellEvidence::Below : 0u) | (y > 0 ? CellEvidence::Above : 0u);
}

struct Window {
    cv::Point origin;
    Fit fit;
    int verified; // places without a sticker outline that show a sticker
};

// Whether a window's grid goes on beyond one of its sides: two places just outside it that hold a
// sticker (an outline of any group, or the picture's evidence), or every place along the side showing a
// cell (a calendar's marked days, a keyboard's keys).
bool gridGoesOn(const Window& w, const std::vector<Sticker>& stickers, const CellEvidence& evidence,
                const GridDetectorParameters& p) {
    const int n = p.order;
    auto outline = [&](int x, int y) {
        const cv::Point2d at = apply(w.fit.toImage, x, y);
        return std::any_of(stickers.begin(), stickers.end(), [&](const Sticker& s) {
            return cv::norm(at - s.centre) <= p.maxStickerOffset * w.fit.pitch &&
                   std::max(s.side, w.fit.pitch * 0.8) <=
                       p.maxSizeRatio * std::min(s.side, w.fit.pitch * 0.8);
        });
    };
    for (int side = 0; side < 4; ++side) {
        int stickersBeyond = 0, cellsBeyond = 0;
        for (int k = 0; k < n; ++k) {
            const int x = w.origin.x + (side == 0 ? -1 : side == 1 ? n : k);
            const int y = w.origin.y + (side == 2 ? -1 : side == 3 ? n : k);
            const bool sticker = outline(x, y) || evidence.looksLike(w.fit.toImage, x, y, Middle::OneColour,
                                                                     CellEvidence::AllSides);
            stickersBeyond += sticker;
            cellsBeyond +=
                sticker || evidence.looksLike(w.fit.toImage, x, y, Middle::Anything, CellEvidence::AllSides);
        }
        if (stickersBeyond >= 2 || cellsBeyond == n)
            return true;
    }
    return false;
}

// The n x n window of the group that shows the most stickers and has no sticker grid going on beyond
// it; nullopt when there is none, or two windows show as many.
std::optional<Window> faceWindow(const std::vector<Sticker>& stickers, const std::vector<Placed>& group,
                                 const CellEvidence& evidence, const GridDetectorParameters& p) {
    const int n = p.order;
    std::map<std::pair<int, int>, int> occupied; // the first sticker placed keeps a place
    int minX = INT_MAX, maxX = INT_MIN, minY = INT_MAX, maxY = INT_MIN;
    for (const Placed& m : group) {
        occupied.emplace(std::pair(m.place.x, m.place.y), m.sticker);
        minX = std::min(minX, m.place.x), maxX = std::max(maxX, m.place.x);
        minY = std::min(minY, m.place.y), maxY = std::max(maxY, m.place.y);
    }
    if (int(occupied.size()) < p.minStickers)
        return std::nullopt;
    std::optional<Window> best;
    int bestScore = 0;
    bool tied = false;
    for (int oy = minY - n + 1; oy <= maxY; ++oy)
        for (int ox = minX - n + 1; ox <= maxX; ++ox) {
            std::vector<Placed> members;
            for (const auto& [place, sticker] : occupied)
                if (place.first >= ox && place.first < ox + n && place.second >= oy && place.second < oy + n)
                    members.push_back({sticker, {place.first, place.second}});
            if (int(members.size()) < p.minStickers)
                continue;
            const cv::Point2d middle(ox + (n - 1) / 2.0, oy + (n - 1) / 2.0);
            auto fit = fitWindow(stickers, std::move(members), middle, p);
            if (!fit)
                continue;
            Window w{{ox, oy}, std::move(*fit), 0};
            std::set<std::pair<int, int>> found;
            for (const Placed& m : w.fit.members)
                found.insert({m.place.x, m.place.y});
            for (int y = oy; y < oy + n; ++y)
                for (int x = ox; x < ox + n; ++x)
                    if (!found.count({x, y}) && evidence.looksLike(w.fit.toImage, x, y, Middle::OneHue,
                                                                   insideSides(x - ox, y - oy, n)))
                        ++w.verified;
            const int score = int(w.fit.members.size()) + w.verified;
            if (score < p.minOccupancy * n * n - 1e-9 || score < bestScore)
                continue;
            if (gridGoesOn(w, stickers, evidence, p))
                continue;
            tied = score == bestScore;
            if (score > bestScore)
                best = std::move(w), bestScore = score;
        }
    if (!best || tied)
        return std::nullopt;
    return best;
}

std::optional<FaceCandidate> faceOf(const std::vector<Sticker>& stickers, const Window& w,
                                    const GridDetectorParameters& p) {
    const int n = p.order;
    const cv::Matx33d& H = w.fit.toImage;
    const double cx = w.origin.x + (n - 1) / 2.0, cy = w.origin.y + (n - 1) / 2.0;
    const cv::Point2d axisI = apply(H, cx + 0.5, cy) - apply(H, cx - 0.5, cy);
    const cv::Point2d axisJ = apply(H, cx, cy + 0.5) - apply(H, cx, cy - 0.5);
    const double li = cv::norm(axisI), lj = cv::norm(axisJ);
    if (std::max(li, lj) > p.maxAxisRatio * std::min(li, lj))
        return std::nullopt;
    const double skew =
        std::abs(std::asin(std::clamp(axisI.cross(axisJ) / (li * lj), -1.0, 1.0))) * 180 / std::numbers::pi;
    if (90.0 - skew > p.maxSkewDegrees)
        return std::nullopt;
    double sideSum = 0;
    for (const Placed& m : w.fit.members)
        sideSum += stickers[std::size_t(m.sticker)].side;
    const double stickerOverPitch = sideSum / double(w.fit.members.size()) / w.fit.pitch;
    if (stickerOverPitch < 1.0 / p.maxNeighbourDistance || stickerOverPitch > 1.0 / p.minNeighbourDistance)
        return std::nullopt;
    // The whole face must be in the picture and large enough: a face cut by the edge cannot be read, and
    // small grids of squares abound in rooms.
    if (n * w.fit.pitch < p.minFaceSide)
        return std::nullopt;
    for (double corner : {-0.5, n - 0.5})
        for (double other : {-0.5, n - 0.5}) {
            const cv::Point2d at = apply(H, w.origin.x + corner, w.origin.y + other);
            if (at.x < 0 || at.y < 0 || at.x > modelInputSide || at.y > modelInputSide)
                return std::nullopt;
        }

    // The face as an upright square: its centre and its extent along the lattice axis nearer each
    // picture axis; the roll is the turn of the axis nearer the x axis.
    const bool iHorizontal = std::abs(axisI.x) >= std::abs(axisI.y);
    cv::Point2d horizontal = iHorizontal ? axisI : axisJ;
    if (horizontal.x < 0)
        horizontal = -horizontal;
    if (w.fit.residual > p.maxResidual)
        return std::nullopt;
    // A face that passed every rule is confident (0.7 and up), the more so the more of its stickers have
    // outlines, the better they sit on the grid and the squarer the grid looks.
    const double outlined = double(w.fit.members.size()) / double(n * n);
    const double squareness = std::min(li, lj) / std::max(li, lj);
    const double confidence =
        0.7 + 0.3 * outlined * (1 - w.fit.residual / p.maxResidual) * squareness * squareness;
    return FaceCandidate{confidence, apply(H, cx, cy), n * (iHorizontal ? li : lj),
                         n * (iHorizontal ? lj : li),
                         std::atan2(horizontal.y, horizontal.x) * 180 / std::numbers::pi};
}

} // namespace

std::vector<FaceCandidate> findFaces(const std::vector<Sticker>& stickers,
                                     const std::vector<std::vector<int>>& links, const CellEvidence& evidence,
                                     const GridDetectorParameters& p) {
    std::vector<FaceCandidate> faces;
    std::vector<bool> visited(stickers.size(), false);
    for (std::size_t i = 0; i < stickers.size(); ++i) {
        if (visited[i] || links[i].empty())
            continue;
        const auto window = faceWindow(stickers, placeGroup(stickers, links, int(i), visited), evidence, p);
        if (!window)
            continue;
        if (auto face = faceOf(stickers, *window, p))
            faces.push_back(*face);
    }
    return faces;
}

} // namespace vision
