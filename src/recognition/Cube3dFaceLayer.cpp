/*
 * Builds and colours one flat face as a grid of shape layers, indexed by row and then column, with
 * a border layer above them. The constructor creates the layers without geometry; setFaceSize
 * gives them frames and paths and has to run again whenever the side changes. Colours are
 * independent of size, so they can be set before or after it. Both colour setters end in
 * setGridsColorsWith, which clamps each colour before it reaches a cell.
 */
#include "recognition/Cube3dFaceLayer.h"

#include "platform/foundation/Check.h"
#include "recognition/Cube3DLayer.h"

#include <algorithm>
#include <stdexcept>

namespace recognition {

// Limits each component on its own, so 1.2 becomes 1 and -0.1 becomes 0 while the others keep
// their values.
foundation::Color drawableColor(const foundation::Color& c) {
    return {std::clamp(c.r, 0.0, 1.0), std::clamp(c.g, 0.0, 1.0), std::clamp(c.b, 0.0, 1.0),
            std::clamp(c.a, 0.0, 1.0)};
}

// Double-sidedness takes effect only together with wireframing; a solid face ignores that flag.
Cube3dFaceLayer::Cube3dFaceLayer(int numLayers, bool wireframed, const foundation::Color& wireframeColor,
                                 bool wireframeDoubleSided)
    : m_numLayers(numLayers), m_wireframed(wireframed), m_doubleSided(wireframed && wireframeDoubleSided) {
    // Checked before the resizes below, where a negative count converted to size_t would become an
    // enormous size.
    if (numLayers < 1) {
        throw std::invalid_argument("Cube3dFaceLayer: numLayers must be at least 1");
    }
    // On a solid face the wireframe colour serves as the body colour seen in the gaps between
    // stickers.
    if (!wireframed) {
        setBackgroundColor(wireframeColor);
    }
    m_gridLayers.resize(std::size_t(numLayers));
    if (wireframed) {
        m_wireFrameLayers.resize(std::size_t(numLayers));
    }
    for (int i = 0; i < numLayers; ++i) {
        for (int j = 0; j < numLayers; ++j) {
            auto cell = ui::ShapeLayer::make();
            // Wireframed cells start unfilled, so only their outline shows until a colour is set.
            cell->setFillColor(wireframed ? std::nullopt : std::optional(Cube3DLayer::unsetGridColor()));
            if (wireframed) {
                auto wire = ui::ShapeLayer::make();
                wire->setStrokeColor(wireframeColor);
                wire->setLineWidth(1);
                wire->setFillColor(std::nullopt);
                cell->addSublayer(wire);
                m_wireFrameLayers[std::size_t(i)].push_back(wire);
            }
            addSublayer(cell);
            m_gridLayers[std::size_t(i)].push_back(cell);
        }
    }
    m_animatingFaceBorderLayer = ui::ShapeLayer::make();
    m_animatingFaceBorderLayer->setHidden(true);
    m_animatingFaceBorderLayer->setFillColor(std::nullopt);
    m_animatingFaceBorderLayer->setStrokeColor(foundation::Color{1, 1, 1, 1});
    m_animatingFaceBorderLayer->setLineWidth(1);
    m_animatingFaceBorderLayer->setLineDashPattern({5, 5});
    // Added after the cells, so that it comes last in the sublayer order.
    addSublayer(m_animatingFaceBorderLayer);
}

// Divides the side into n equal cells. For a side of 90 and n = 3 the pitch is 30, a solid sticker
// is 27 wide and the inset is 1.5, so row 1, column 2 starts at x 61.5, y 31.5. Wireframed cells
// fill the whole pitch, so neighbouring outlines meet.
void Cube3dFaceLayer::setFaceSize(double s) {
    setFrame({0, 0, s, s});
    const double p = s / m_numLayers;
    const double q = m_wireframed ? p : 0.9 * p;
    const double inset = (p - q) / 2;
    for (int i = 0; i < m_numLayers; ++i) {
        for (int j = 0; j < m_numLayers; ++j) {
            const QRectF cellRect(j * p + inset, i * p + inset, q, q);
            QPainterPath rounded;
            rounded.addRoundedRect(cellRect, 0.2 * p, 0.2 * p);
            auto& cell = m_gridLayers[std::size_t(i)][std::size_t(j)];
            // Each cell's frame spans the whole face, so its path can be given directly in face
            // coordinates.
            cell->setFrame({0, 0, s, s});
            cell->setPath(rounded);
            if (m_wireframed) {
                QPainterPath square;
                square.addRect(cellRect);
                auto& wire = m_wireFrameLayers[std::size_t(i)][std::size_t(j)];
                wire->setFrame({0, 0, s, s});
                wire->setPath(square);
            }
        }
    }
    QPainterPath border;
    // Set in by 1 so that the line, 1 wide and centred on the path, stays inside the face.
    border.addRect(1, 1, s - 2, s - 2);
    m_animatingFaceBorderLayer->setFrame({0, 0, s, s});
    m_animatingFaceBorderLayer->setPath(border);
}

// Surplus colours are ignored. With n = 3, row 1, column 2 takes colour 5.
void Cube3dFaceLayer::setGridsColorsWith(const std::vector<foundation::Color>& colors) {
    foundation::detail::check(colors.size() >= std::size_t(m_numLayers * m_numLayers),
                              "Cube3dFaceLayer:: setGridsColorsWith: fewer colours than stickers");
    for (int i = 0; i < m_numLayers; ++i) {
        for (int j = 0; j < m_numLayers; ++j) {
            m_gridLayers[std::size_t(i)][std::size_t(j)]->setFillColor(
                drawableColor(colors[std::size_t(i * m_numLayers + j)]));
        }
    }
}

// Flattens the rows in order into the list that setGridsColorsWith expects. Every grid must be
// present, since each is dereferenced, and a face of smaller order fails the count check there.
void Cube3dFaceLayer::setGridsColorsWithRecognizedCubeFace(const RecognizedCubeFace& face) {
    std::vector<foundation::Color> colors;
    for (const auto& row : face.grids()) {
        for (const auto& grid : row) {
            colors.push_back(grid->color());
        }
    }
    setGridsColorsWith(colors);
}

void Cube3dFaceLayer::_beginAnimatingBorder() {
    m_animatingFaceBorderLayer->setHidden(false);
    auto blink = ui::Animation::keyframes(ui::keypath::opacity, {0.0, 1.0}, 0.2);
    // Makes the opacity jump between its two values instead of fading. The blinking has no end of
    // its own and lasts until _stopAnimatingBorder removes it by the same key.
    blink.discrete = true;
    blink.repeatCount = ui::Animation::repeatForever;
    m_animatingFaceBorderLayer->addAnimation(std::move(blink), borderBlinkingKey);
}

void Cube3dFaceLayer::_stopAnimatingBorder() {
    m_animatingFaceBorderLayer->removeAnimation(borderBlinkingKey);
    m_animatingFaceBorderLayer->setHidden(true);
}

} // namespace recognition
