/*
 * Builds the mark of one sticker, directly or in a shared pointer, at first without guiding lines
 * or a marker node, and describes it as text.
 */
#include "scene/ZZFaceMark.h"

ZZFaceMark::ZZFaceMark(unsigned long markId, std::shared_ptr<SCNCubeNode> cubeNode,
                       ZZFaceIndex faceIndexOriginal)
    : m_markId(markId), m_cubeNode(std::move(cubeNode)), m_faceIndexOriginal(faceIndexOriginal) {}

std::shared_ptr<ZZFaceMark> ZZFaceMark::faceMarkWithId(unsigned long markId,
                                                       std::shared_ptr<SCNCubeNode> cubeNode,
                                                       ZZFaceIndex faceIndexOriginal) {
    return std::make_shared<ZZFaceMark>(markId, std::move(cubeNode), faceIndexOriginal);
}

std::string ZZFaceMark::description() const {
    // A mark without a cubie node prints "(null)" in its place.
    return "FaceMark[" + (m_cubeNode ? m_cubeNode->description() : std::string("(null)")) + ", " +
           ZZFaceNameOfFaceIndex(m_faceIndexOriginal) + "]";
}
