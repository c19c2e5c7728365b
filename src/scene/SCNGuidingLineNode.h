#pragma once

#include "model/ZZGeometry.h"
#include "platform/scene3d/Node.h"

#include <memory>
#include <string>

// A tube showing how a marked sticker moved in one turn, from the sticker's centre before the turn to its
// centre after it, in the coordinates of the cube's ornament container. A move within one face is a
// quadratic arc whose apex stands half a cubie above the chord's middle; a move across an edge is a cubic
// curve bulging outwards along the edge's diagonal. Category bit mask 2.
class SCNGuidingLineNode : public scene3d::Node {
public:
    // cFrom and cTo are the cubie centres before and after the turn, s the cubie size, r the tube radius. The
    // home face index and the label are kept for the caller that adds the label and colours the tube.
    SCNGuidingLineNode(ZZVector3f cFrom, ZZFaceIndex fFrom, ZZVector3f cTo, ZZFaceIndex fTo,
                       ZZFaceIndex originalFaceIndex, const std::string& labelText, double s, double r);

    static std::shared_ptr<SCNGuidingLineNode>
    guidingLineNodeWithGridCenterPosFrom(ZZVector3f cFrom, ZZFaceIndex fFrom, ZZVector3f cTo, ZZFaceIndex fTo,
                                         ZZFaceIndex originalFaceIndex, const std::string& labelText,
                                         double s, double r);

    // 0: quadratic (same face), 1: cubic (across an edge).
    long bezierCurveType() const { return m_bezierCurveType; }
    void setBezierCurveType(long type) { m_bezierCurveType = type; }
    ZZVector3f pointFrom() const { return m_pointFrom; }
    void setPointFrom(ZZVector3f p) { m_pointFrom = p; }
    ZZVector3f pointTo() const { return m_pointTo; }
    void setPointTo(ZZVector3f p) { m_pointTo = p; }
    ZZVector3f cp1() const { return m_cp1; }
    void setCp1(ZZVector3f p) { m_cp1 = p; }
    // (0, 0, 0) for a quadratic curve.
    ZZVector3f cp2() const { return m_cp2; }
    void setCp2(ZZVector3f p) { m_cp2 = p; }
    // Where the line stands off its path when not turned (its position then); a whole-cube rotation turns
    // this offset with the line.
    ZZVector3f standOff() const { return m_standOff; }
    void setStandOff(ZZVector3f offset) { m_standOff = offset; }
    // The whole-cube rotation applied to this line since it was built.
    ZZQuaternion currentOrientation() const { return m_currentOrientation; }
    void setCurrentOrientation(ZZQuaternion q) { m_currentOrientation = q; }
    const std::shared_ptr<scene3d::Node>& textNode() const { return m_textNode; }
    void setTextNode(std::shared_ptr<scene3d::Node> node) { m_textNode = std::move(node); }
    const std::shared_ptr<scene3d::Node>& arrowNode() const { return m_arrowNode; }
    void setArrowNode(std::shared_ptr<scene3d::Node> node) { m_arrowNode = std::move(node); }

private:
    long m_bezierCurveType{0};
    ZZVector3f m_pointFrom;
    ZZVector3f m_pointTo;
    ZZVector3f m_cp1;
    ZZVector3f m_cp2;
    ZZVector3f m_standOff;
    ZZQuaternion m_currentOrientation;
    std::shared_ptr<scene3d::Node> m_textNode;
    std::shared_ptr<scene3d::Node> m_arrowNode;
};
