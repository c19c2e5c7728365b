#pragma once

#include "platform/ui/ShapeLayer.h"
#include "recognition/RecognizedCubeFace.h"

#include <vector>

namespace recognition {

// A thumbnail of one scanned face: an empty grid outline until the face is known, then its n x n
// stickers. It hangs from its origin, so a scale turns it about its top left corner.
class RecognizedFaceLayer final : public ui::Layer {
public:
    // Throws std::invalid_argument for n < 1.
    explicit RecognizedFaceLayer(int numLayers);

    // Places the thumbnail's top left at (x, y) and draws it w x h.
    void setFrame(const QRectF& frame);
    void setGridColorsWithRecognizedFace(const RecognizedCubeFace& face);
    void resetGridColors();

private:
    int m_numLayers;
    std::shared_ptr<ui::Layer> m_gridsLayer;
    std::vector<std::shared_ptr<ui::ShapeLayer>> m_cells;
    std::shared_ptr<ui::ShapeLayer> m_faceFramingLayer;
};

} // namespace recognition
