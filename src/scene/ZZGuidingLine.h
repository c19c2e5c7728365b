#pragma once

#include "model/ZZGeometry.h"

#include <memory>
#include <string>

// How one marked sticker moved in one turn, as data: where it was and where it is (grid position of its
// cubie, face of the cube it looked out of), the box side it is painted on, and the turn's notation (empty
// for a middle layer). Never changes after construction.
class ZZGuidingLine {
public:
    ZZGuidingLine(ZZVector3i gridPositionFrom, ZZFaceIndex faceIndexFrom, ZZVector3i toGridPosition,
                  ZZFaceIndex faceIndexTo, ZZFaceIndex originalFaceIndex, std::string notionText)
        : m_gridPositionFrom(gridPositionFrom), m_faceIndexFrom(faceIndexFrom),
          m_gridPositionTo(toGridPosition), m_faceIndexTo(faceIndexTo),
          m_originalFaceIndex(originalFaceIndex), m_notionText(std::move(notionText)) {}

    static std::shared_ptr<ZZGuidingLine>
    guidingLineWithGridPositionFrom(ZZVector3i gridPositionFrom, ZZFaceIndex faceIndexFrom,
                                    ZZVector3i toGridPosition, ZZFaceIndex faceIndexTo,
                                    ZZFaceIndex originalFaceIndex, std::string notionText) {
        return std::make_shared<ZZGuidingLine>(gridPositionFrom, faceIndexFrom, toGridPosition, faceIndexTo,
                                               originalFaceIndex, std::move(notionText));
    }

    ZZVector3i gridPositionFrom() const { return m_gridPositionFrom; }
    ZZFaceIndex faceIndexFrom() const { return m_faceIndexFrom; }
    ZZVector3i gridPositionTo() const { return m_gridPositionTo; }
    ZZFaceIndex faceIndexTo() const { return m_faceIndexTo; }
    ZZFaceIndex originalFaceIndex() const { return m_originalFaceIndex; }
    const std::string& notionText() const { return m_notionText; }

private:
    ZZVector3i m_gridPositionFrom;
    ZZFaceIndex m_faceIndexFrom;
    ZZVector3i m_gridPositionTo;
    ZZFaceIndex m_faceIndexTo;
    ZZFaceIndex m_originalFaceIndex;
    std::string m_notionText;
};
