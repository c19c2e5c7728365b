/*
 * Computes where the rings of three axes lie in a given area and which sticker sits at each
 * crossing. OrbitLayout::make derives one length unit from the area, places the centres and radii
 * with it, then intersects each pair of rings from different axes and stores the points by their
 * ball coordinates. The pair rules decide which of two crossings belongs to which face, so they
 * depend on the axis order and on the direction of y. Later lookups and the tube and ball sizes
 * only read the finished layout.
 */
#include "scene/OrbitLayout.h"

#include "platform/foundation/Log.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <stdexcept>

namespace {

constexpr double kContentHeightUnits = 3.3660254037844384; // 2.5 + sqrt(3) / 2
constexpr double kContentWidthUnits = 3.5;
constexpr double kTriangleHeight = 0.8660254037844386; // sqrt(3) / 2
constexpr double kTubeRatio = 0.08;
constexpr double kBallRatio = 0.45;
constexpr double kSingleLayerTubeRatio = 0.03;
constexpr double kSingleLayerBallRatio = 0.2;

// For each pair of ring families: the face drawn at the inner crossing (nearer the third family's centre),
// the face at the outer one, and whether the inner crossing lies left of the line from the first family's
// centre to the second's when y grows upwards.
struct PairRule {
    ZZAxisIndex first;
    ZZAxisIndex second;
    ZZFaceIndex innerFace;
    ZZFaceIndex outerFace;
    bool innerOnLeft;
};
constexpr PairRule kPairRules[3] = {
    {0, 2, 0, 2, true},  // X and Y: front inside, back outside
    {0, 4, 4, 5, false}, // X and Z: up inside, down outside
    {2, 4, 1, 3, true},  // Y and Z: right inside, left outside
};

// Only pairs with the smaller axis first are found; a swapped or equal pair throws.
const PairRule& pairRule(ZZAxisIndex a, ZZAxisIndex b) {
    for (const PairRule& rule : kPairRules)
        if (rule.first == a && rule.second == b)
            return rule;
    throw std::logic_error("OrbitLayout:: no rings cross for axes " + std::to_string(a) + " and " +
                           std::to_string(b));
}

// Radii from the smallest ring outwards. For n = 3 and a = 0.25u they are 0.75u, u and 1.25u; for
// even n no ring has radius u itself, as the rings lie half a spacing to either side. From n = 3
// on, the outermost is 1.25u.
std::vector<double> radiiOf(int n, double u, double a) {
    if (n == 1)
        return {u};
    // The even formula below would give 0.875u and 1.125u here instead.
    if (n == 2)
        return {0.75 * u, u};
    std::vector<double> radii;
    if (n % 2 == 1) {
        for (int k = 0; k < n; ++k)
            radii.push_back(u + (k - (n - 1) / 2) * a);
        return radii;
    }
    for (int j = -n / 2; j <= n / 2; ++j)
        if (j != 0)
            radii.push_back(u + (j - (j > 0 ? 0.5 : -0.5)) * a);
    return radii;
}

std::string text(QPointF p) {
    std::ostringstream s;
    s << "(" << p.x() << ", " << p.y() << ")";
    return s.str();
}

} // namespace

double vectorLength(QPointF v) {
    return std::hypot(v.x(), v.y());
}

std::vector<QPointF> circleIntersections(QPointF c0, double r0, QPointF c1, double r1) {
    const QPointF delta = c1 - c0;
    const double d = vectorLength(delta);
    // Rejects equal circles, circles too far apart and one inside the other. Concentric circles
    // fall under the first or last test, so d is above zero in the divisions below.
    if ((d == 0 && r0 == r1) || r0 + r1 < d || d < std::abs(r0 - r1))
        return {};
    const QPointF e = delta / d;
    // m is the distance from c0 along the centre line to the chord, and s is half the chord. Two
    // unit circles with centres 1 apart give m = 0.5 and s = 0.866. The first point returned lies
    // to the left of the line when y grows upwards.
    const double m = (r0 * r0 - r1 * r1 + d * d) / (2 * d);
    const QPointF p = c0 + m * e;
    if (d == r0 + r1)
        return {p};
    const double s = std::sqrt(std::max(0.0, r0 * r0 - m * m));
    const QPointF normal(-e.y(), e.x());
    return {p + s * normal, p - s * normal};
}

std::array<OrbitCrossing, 2>
faceletBallCoordsAtOrbitIntersections(ZZOrbitCoord o0, ZZOrbitCoord o1,
                                      const std::map<ZZAxisIndex, QPointF>& centers,
                                      const std::vector<double>& radii, bool bottomUp) {
    const PairRule& rule = pairRule(o0.orbitAxis, o1.orbitAxis);
    const auto radius = [&](const ZZOrbitCoord& o) {
        // The negative test comes first, because the cast would turn a negative layer into a huge
        // index.
        if (o.orbitLayer < 0 || static_cast<std::size_t>(o.orbitLayer) >= radii.size())
            throw std::logic_error("OrbitLayout:: no ring for " + o.description());
        return radii[static_cast<std::size_t>(o.orbitLayer)];
    };
    const QPointF c0 = centers.at(o0.orbitAxis);
    const QPointF c1 = centers.at(o1.orbitAxis);
    const std::vector<QPointF> points = circleIntersections(c0, radius(o0), c1, radius(o1));
    if (points.size() != 2)
        throw std::logic_error("OrbitLayout:: " + o0.description() + " and " + o1.description() + " cross " +
                               std::to_string(points.size()) + " times");
    const QPointF direction = c1 - c0;
    const bool sign0 = std::signbit(crossProduct(direction, points[0] - c0));
    const bool sign1 = std::signbit(crossProduct(direction, points[1] - c0));
    // The faces are told apart only by side, so two points on the same side cannot be assigned.
    if (sign0 == sign1)
        throw std::logic_error(">> Fatal error! signVu0=" + std::to_string(sign0) +
                               ", signVu1=" + std::to_string(sign1) + ", vu=" + text(direction) +
                               ", v0=" + text(points[0] - c0) + ", v1=" + text(points[1] - c0));
    // The sign bit is set on the right of the line; with y growing downwards left and right swap.
    const bool firstIsLeft = !sign0;
    const bool innerOnLeft = bottomUp ? rule.innerOnLeft : !rule.innerOnLeft;
    const std::size_t inner = firstIsLeft == innerOnLeft ? 0 : 1;
    // Both crossings share the same two rings; only the quarter on each ring, taken from the face,
    // tells their coordinates apart.
    const auto coordsOf = [&](ZZFaceIndex face) {
        return ZZFaceletBallCoords{
            {{o0, orbitQuarterOfFace(o0.orbitAxis, face)}, {o1, orbitQuarterOfFace(o1.orbitAxis, face)}}};
    };
    return {{{coordsOf(rule.innerFace), points[inner]}, {coordsOf(rule.outerFace), points[1 - inner]}}};
}

OrbitLayout OrbitLayout::make(int n, QSizeF size, bool bottomUp) {
    OrbitLayout layout;
    layout.numLayers = n;
    // Spacing as a fraction of the unit. It shrinks as layers are added, so that the rings keep
    // spanning 0.75u to 1.25u; the fixed value also avoids dividing by zero for n = 1.
    const double f = n <= 2 ? 0.25 : 0.5 / (n - 1);
    // The tighter of height and width sets the unit, so the content fits in both.
    const double u =
        std::min(size.height() / (kContentHeightUnits + f), size.width() / (kContentWidthUnits + f));
    layout.unit = u;
    layout.contentSize = QSizeF((kContentWidthUnits + f) * u, (kContentHeightUnits + f) * u);
    {
        std::ostringstream s;
        s << "ZZCubeIn2DScene:: setupScene() boundingSize=(" << size.width() << ", " << size.height()
          << "), contentBox=(" << layout.contentSize.width() << ", " << layout.contentSize.height() << ")";
        foundation::logLine(s.str());
    }
    layout.a = f * u;

    // Distance from the box edge to the nearest centres: the largest radius of 1.25u plus half a
    // spacing as margin. Twice this plus the triangle's side gives the content width of 3.5 + f
    // units.
    const double o = (1.25 + f / 2) * u;
    const double t = kTriangleHeight * u;
    const QPointF shift(layout.contentSize.width() / 2, layout.contentSize.height() / 2);
    // Swapping the two heights when y grows downwards keeps the centre of axis 2 at the top of the
    // picture.
    const double low = bottomUp ? o : o + t;
    const double high = bottomUp ? o + t : o;
    layout.orbitCenters = {{4, QPointF(o, low) - shift},
                           {0, QPointF(o + u, low) - shift},
                           {2, QPointF(o + u / 2, high) - shift}};
    layout.orbitRadii = radiiOf(n, u, layout.a);

    // The axes go in ascending order, so i < j below hands pairRule the smaller axis first.
    for (ZZAxisIndex axis : {0, 2, 4})
        for (int k = 0; k < n; ++k)
            layout.allOrbitsCoords.push_back({axis, k});
    const auto& rings = layout.allOrbitsCoords;
    for (std::size_t i = 0; i < rings.size(); ++i)
        for (std::size_t j = i + 1; j < rings.size(); ++j) {
            if (rings[i].orbitAxis == rings[j].orbitAxis)
                continue;
            for (const OrbitCrossing& crossing : faceletBallCoordsAtOrbitIntersections(
                     rings[i], rings[j], layout.orbitCenters, layout.orbitRadii, bottomUp))
                layout.allFaceletBallsPositions[crossing.coords] = crossing.point;
        }
    // Three axis pairs, n * n ring pairs each and two crossings per pair make 6n², or 54 for n =
    // 3. A smaller map means that two crossings got the same coordinates.
    if (layout.allFaceletBallsPositions.size() != static_cast<std::size_t>(6 * n * n))
        throw std::logic_error("OrbitLayout:: " + std::to_string(layout.allFaceletBallsPositions.size()) +
                               " ball places for order " + std::to_string(n));
    return layout;
}

double OrbitLayout::tubeRadius() const {
    return numLayers == 1 ? kSingleLayerTubeRatio * orbitRadii.front() : kTubeRatio * a;
}

double OrbitLayout::ballRadius() const {
    // At 0.45 of the spacing, balls on neighbouring rings of one family keep at least a tenth of a
    // spacing between them.
    return numLayers == 1 ? kSingleLayerBallRatio * orbitRadii.front() : kBallRatio * a;
}

QPointF OrbitLayout::position(const ZZFaceletBallCoords& coords) const {
    const auto it = allFaceletBallsPositions.find(coords);
    if (it == allFaceletBallsPositions.end())
        throw std::logic_error("OrbitLayout:: no place for " + coords[0].description() + ", " +
                               coords[1].description());
    return it->second;
}
