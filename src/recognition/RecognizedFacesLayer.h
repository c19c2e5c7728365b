#pragma once

#include "platform/ui/ShapeLayer.h"
#include "platform/ui/TextLayer.h"
#include "recognition/RecognizedFaceLayer.h"

#include <array>

namespace recognition {

// The strip of six scanned-face thumbnails in scan order, each labelled ("front", "right", "back",
// "left", "top", "bottom"), with a marching dashed outline on the face being scanned.
class RecognizedFacesLayer final : public ui::Layer {
public:
    static constexpr const char* dashPhaseKey = "ANIMATION_LINE_DASH_PHASE";

    explicit RecognizedFacesLayer(int numLayers);

    void setFrame(const QRectF& frame);
    // Slot i of six in the current bounds: squares spread evenly across the strip, at its top.
    QRectF getFrameForFaceIndex(int faceIndex) const;
    RecognizedFaceLayer& faceLayerForFaceIndex(int faceIndex) {
        return *m_faceLayers.at(std::size_t(faceIndex));
    }
    // -1 takes the mark away; anything else outside 0..5 is a programming error.
    void setCurrentFace(int faceIndex);

    const ui::TextLayer& faceLabelLayer(int faceIndex) const {
        return *m_faceLabelLayers.at(std::size_t(faceIndex));
    }
    const ui::ShapeLayer& currentFaceIndicatorLayer() const { return *m_currentFaceIndicatorLayer; }

private:
    std::array<std::shared_ptr<RecognizedFaceLayer>, 6> m_faceLayers;
    std::string m_fontName{"Helvetica"};
    std::array<std::shared_ptr<ui::TextLayer>, 6> m_faceLabelLayers;
    int m_currentFaceIndex{-1};
    std::shared_ptr<ui::ShapeLayer> m_currentFaceIndicatorLayer;
};

} // namespace recognition
