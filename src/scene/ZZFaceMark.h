#pragma once

#include "scene/SCNCubeNode.h"
#include "scene/SCNGuidingLineNode.h"
#include "scene/ZZGuidingLine.h"

#include <memory>
#include <string>
#include <vector>

// A marked sticker: the cubie node that carries it and the box side it is painted on, so the mark follows
// the sticker through every turn. Its guiding lines (nodes and records, oldest first) grow by one for each
// turn that moves the sticker and shrink only by undo or with the mark. The scene owns the marks; the
// face-mark menu shows them.
class ZZFaceMark {
public:
    ZZFaceMark(unsigned long markId, std::shared_ptr<SCNCubeNode> cubeNode, ZZFaceIndex faceIndexOriginal);
    static std::shared_ptr<ZZFaceMark> faceMarkWithId(unsigned long markId,
                                                      std::shared_ptr<SCNCubeNode> cubeNode,
                                                      ZZFaceIndex faceIndexOriginal);

    unsigned long markId() const { return m_markId; }
    void setMarkId(unsigned long markId) { m_markId = markId; }
    const std::shared_ptr<SCNCubeNode>& cubeNode() const { return m_cubeNode; }
    ZZFaceIndex faceIndexOriginal() const { return m_faceIndexOriginal; }
    // The owner's show or hide choice for the lines; the scene's visibility call does not change it.
    bool guidingLinesHidden() const { return m_guidingLinesHidden; }
    void setGuidingLinesHidden(bool hidden) { m_guidingLinesHidden = hidden; }
    std::vector<std::shared_ptr<SCNGuidingLineNode>>& guidingLineNodes() { return m_guidingLineNodes; }
    const std::vector<std::shared_ptr<SCNGuidingLineNode>>& guidingLineNodes() const {
        return m_guidingLineNodes;
    }
    std::vector<ZZGuidingLine>& guidingLines() { return m_guidingLines; }
    const std::vector<ZZGuidingLine>& guidingLines() const { return m_guidingLines; }
    const std::shared_ptr<scene3d::Node>& markerNode() const { return m_markerNode; }
    void setMarkerNode(std::shared_ptr<scene3d::Node> node) { m_markerNode = std::move(node); }

    // The same sticker: the identical node and the same box side.
    bool isEqual(const ZZFaceMark& other) const {
        return m_cubeNode == other.m_cubeNode && m_faceIndexOriginal == other.m_faceIndexOriginal;
    }
    // "FaceMark[<node>, <face name>]".
    std::string description() const;

private:
    unsigned long m_markId;
    std::shared_ptr<SCNCubeNode> m_cubeNode;
    ZZFaceIndex m_faceIndexOriginal;
    bool m_guidingLinesHidden{false};
    std::vector<std::shared_ptr<SCNGuidingLineNode>> m_guidingLineNodes;
    std::vector<ZZGuidingLine> m_guidingLines;
    std::shared_ptr<scene3d::Node> m_markerNode;
};
