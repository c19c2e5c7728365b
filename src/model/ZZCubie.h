#pragma once

#include "model/JsonValue.h"
#include "model/ZZGeometry.h"

#include <array>
#include <cstdint>
#include <string>

// One small cube of the puzzle: the sticker colour on each of its six sides in its home frame, where it
// is in the grid now and how it is turned. Colours never change after construction; turns change only the
// position and the orientation, and every "which colour shows towards face g" question maps g back to a
// home side through the orientation.
class ZZCubie {
public:
    // Colour per home face 0..5: a colour number 0..5, or -1 for a side without a sticker.
    using FaceletColors = std::array<int64_t, 6>;

    ZZCubie(ZZVector3i gridPosition, ZZQuaternion orientation, const FaceletColors& faceletColors,
            uint64_t cubieId);

    uint64_t cubieId() const { return m_cubieId; }
    ZZVector3i gridPosition() const { return m_gridPosition; }
    void setGridPosition(ZZVector3i gridPosition) { m_gridPosition = gridPosition; }
    ZZQuaternion cubieOrientation() const { return m_cubieOrientation; }
    void setCubieOrientation(ZZQuaternion orientation) { m_cubieOrientation = orientation; }

    // The face the sticker of home side f points to now.
    ZZFaceIndex currentFaceletIndexAt(ZZFaceIndex homeFace) const;
    // The home side whose sticker points to face g now. Throws std::logic_error when none does (g outside
    // 0..5, or an orientation that does not map axes onto axes).
    ZZFaceIndex inverseLookupForFacelet(ZZFaceIndex currentFace) const;
    // The colour (or -1) this cubie shows towards face g now; throws as inverseLookupForFacelet.
    int64_t currentFaceletColorAt(ZZFaceIndex currentFace) const;
    // Throws std::invalid_argument for a home face outside 0..5.
    int64_t originalFaceletColorAt(ZZFaceIndex homeFace) const;
    bool isCurrentFaceletVisibleAt(ZZFaceIndex currentFace) const;

    std::string description() const;

    // Archive form: {"cubeId": n, "gridPosition": [x, y, z], "cubeOrientation": [x, y, z, w],
    // "faceColors": [six colours by home face]}.
    JsonValue encodeWithCoder() const;
    // Strict: a missing key, a wrong type, a colour list that is not six numbers -1..5 or an orientation
    // that is not a rotation of the axes throws std::invalid_argument naming the fault by its path, which
    // says where the cubie sits in a larger archive.
    static ZZCubie initWithCoder(const JsonValue& archive, const std::string& path = "cubie");

private:
    FaceletColors m_faceletColors;
    uint64_t m_cubieId;
    ZZVector3i m_gridPosition;
    ZZQuaternion m_cubieOrientation;
};
