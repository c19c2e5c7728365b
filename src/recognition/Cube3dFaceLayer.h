#pragma once

#include "platform/ui/ShapeLayer.h"
#include "recognition/RecognizedCubeFace.h"

#include <vector>

namespace recognition {

// One face of the small cube: n x n stickers (or, wireframed, n x n empty outlines) and a dashed border
// that blinks to mark the face being scanned. Drawn flat in its own points; the cube places it in space.
class Cube3dFaceLayer final : public ui::Layer {
public:
    static constexpr const char* borderBlinkingKey = "BORDER_BLIKING";

    // Throws std::invalid_argument for n < 1.
    Cube3dFaceLayer(int numLayers, bool wireframed, const foundation::Color& wireframeColor,
                    bool wireframeDoubleSided);

    int numLayers() const { return m_numLayers; }
    bool isDoubleSided() const { return m_doubleSided; }

    void setFaceSize(double side);
    // Colours in row-major order; fewer than n * n is a programming error.
    void setGridsColorsWith(const std::vector<foundation::Color>& colors);
    // Colours from a face of the same order (components outside 0..1 are drawn clamped).
    void setGridsColorsWithRecognizedCubeFace(const RecognizedCubeFace& face);

    void _beginAnimatingBorder();
    void _stopAnimatingBorder();

private:
    int m_numLayers;
    bool m_wireframed;
    bool m_doubleSided;
    std::vector<std::vector<std::shared_ptr<ui::ShapeLayer>>> m_gridLayers;
    std::vector<std::vector<std::shared_ptr<ui::ShapeLayer>>> m_wireFrameLayers;
    std::shared_ptr<ui::ShapeLayer> m_animatingFaceBorderLayer;
};

// A sticker colour as drawn: each component within 0..1.
foundation::Color drawableColor(const foundation::Color& color);

} // namespace recognition
