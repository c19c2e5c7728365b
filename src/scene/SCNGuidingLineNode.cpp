/*
 * Works out in the constructor the tube that traces a sticker's move: both cubie centres are
 * pushed out to their faces, the control points depend on whether the face changes, and
 * SCNBezierGeometry builds the mesh. Later calls to the point and curve type setters change the
 * stored values only, not the tube.
 */
#include "scene/SCNGuidingLineNode.h"

#include "scene/SCNBezierGeometry.h"

namespace {

constexpr double kSqrt2 = 1.4142135623730951;
constexpr std::uint32_t kPointSamples = 30;
constexpr std::uint32_t kCircleSamples = 5;

} // namespace

SCNGuidingLineNode::SCNGuidingLineNode(ZZVector3f cFrom, ZZFaceIndex fFrom, ZZVector3f cTo, ZZFaceIndex fTo,
                                       ZZFaceIndex, const std::string&, double s, double r) {
    const ZZVector3f dFrom = ZZVector3fFromVector3i(ZZDirectionOfFaceIndex(fFrom));
    const ZZVector3f dTo = ZZVector3fFromVector3i(ZZDirectionOfFaceIndex(fTo));
    const auto h = static_cast<float>(s / 2);
    m_pointFrom = ZZVector3fAdd(cFrom, ZZVector3fScale(dFrom, h));
    m_pointTo = ZZVector3fAdd(cTo, ZZVector3fScale(dTo, h));
    std::shared_ptr<scene3d::Geometry> geometry;
    if (fFrom == fTo) {
        m_bezierCurveType = 0;
        const ZZVector3f mid = ZZVector3fScale(ZZVector3fAdd(m_pointFrom, m_pointTo), 0.5f);
        // At its middle a quadratic curve gets only halfway to its control point, so the point
        // stands twice as high as the apex: for s = 1, h is 0.5 and the control point is 1 above
        // mid.
        m_cp1 = ZZVector3fSubtract(ZZVector3fScale(ZZVector3fAdd(mid, ZZVector3fScale(dFrom, h)), 2.0f), mid);
        geometry = SCNBezierGeometry::bezierQuadCurveGeometryFrom(
            m_pointFrom, m_pointTo, m_cp1, static_cast<float>(r), kPointSamples, kCircleSamples, true);
    } else {
        m_bezierCurveType = 1;
        // The two faces must share an edge: opposite normals would cancel to a zero vector.
        const ZZVector3f nrm = ZZVector3fNormalize(ZZVector3fAdd(dFrom, dTo)).vector;
        // For neighbouring faces nrm is (dFrom + dTo) / sqrt 2, so this length puts each control
        // point s out along both normals.
        const auto bulge = static_cast<float>(s * kSqrt2);
        m_cp1 = ZZVector3fAdd(m_pointFrom, ZZVector3fScale(nrm, bulge));
        m_cp2 = ZZVector3fAdd(m_pointTo, ZZVector3fScale(nrm, bulge));
        geometry = SCNBezierGeometry::bezierCubicCurveGeometryFrom(
            m_pointFrom, m_pointTo, m_cp1, m_cp2, static_cast<float>(r), kPointSamples, kCircleSamples, true);
    }
    setGeometry(std::move(geometry));
    setCategoryBitMask(2);
}

std::shared_ptr<SCNGuidingLineNode>
SCNGuidingLineNode::guidingLineNodeWithGridCenterPosFrom(ZZVector3f cFrom, ZZFaceIndex fFrom, ZZVector3f cTo,
                                                         ZZFaceIndex fTo, ZZFaceIndex originalFaceIndex,
                                                         const std::string& labelText, double s, double r) {
    return std::make_shared<SCNGuidingLineNode>(cFrom, fFrom, cTo, fTo, originalFaceIndex, labelText, s, r);
}
