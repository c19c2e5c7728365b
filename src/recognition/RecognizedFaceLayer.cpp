/*
 * Draws one face as a grid that shows either an empty outline or coloured cells. The constructor
 * creates the cells and the outline, setFrame gives them their geometry, and the two colour
 * methods switch which of the two layers is hidden. Until one of those methods has run, this code
 * hides neither layer.
 */
#include "recognition/RecognizedFaceLayer.h"

#include "recognition/Cube3dFaceLayer.h"

#include <algorithm>
#include <stdexcept>

namespace recognition {

RecognizedFaceLayer::RecognizedFaceLayer(int numLayers)
    : m_numLayers(numLayers), m_gridsLayer(ui::Layer::make()), m_faceFramingLayer(ui::ShapeLayer::make()) {
    if (numLayers < 1) {
        throw std::invalid_argument("RecognizedFaceLayer: numLayers must be at least 1");
    }
    // Cells are created in row-major order, and the later i * m_numLayers + j lookups depend on
    // it.
    for (int i = 0; i < numLayers * numLayers; ++i) {
        auto cell = ui::ShapeLayer::make();
        m_gridsLayer->addSublayer(cell);
        m_cells.push_back(cell);
    }
    addSublayer(m_gridsLayer);
    m_faceFramingLayer->setStrokeColor(foundation::Color{1, 1, 1, 0.5});
    m_faceFramingLayer->setFillColor(std::nullopt);
    addSublayer(m_faceFramingLayer);
}

void RecognizedFaceLayer::setFrame(const QRectF& frame) {
    // Only the position goes to this layer; the size is passed to the two child layers, which
    // start at its origin.
    ui::Layer::setFrame({frame.topLeft(), QSizeF()});
    const double w = frame.width();
    const double h = frame.height();
    m_gridsLayer->setFrame({0, 0, w, h});
    m_faceFramingLayer->setFrame({0, 0, w, h});
    const double pw = w / m_numLayers;
    const double ph = h / m_numLayers;
    // A width and height of 300 with three layers give a pitch of 100, cells of 80 with a margin
    // of 10 on each side, and a corner radius of 16.
    const double sw = 0.8 * pw;
    const double sh = 0.8 * ph;
    const double radius = 0.2 * std::min(sw, sh);
    for (int i = 0; i < m_numLayers; ++i) {
        for (int j = 0; j < m_numLayers; ++j) {
            auto& cell = m_cells[std::size_t(i * m_numLayers + j)];
            cell->setFrame({j * pw + (pw - sw) / 2, i * ph + (ph - sh) / 2, sw, sh});
            QPainterPath path;
            path.addRoundedRect(QRectF(0, 0, sw, sh), radius, radius);
            cell->setPath(path);
        }
    }
    QPainterPath outline;
    outline.addRect(0, 0, w, h);
    // Only inner lines are added, since the rectangle already draws the border; one layer gets
    // none.
    for (int k = 1; k < m_numLayers; ++k) {
        outline.moveTo(k * pw, 0);
        outline.lineTo(k * pw, h);
        outline.moveTo(0, k * ph);
        outline.lineTo(w, k * ph);
    }
    m_faceFramingLayer->setPath(outline);
}

void RecognizedFaceLayer::setGridColorsWithRecognizedFace(const RecognizedCubeFace& face) {
    m_faceFramingLayer->setHidden(true);
    m_gridsLayer->setHidden(false);
    for (int i = 0; i < m_numLayers; ++i) {
        for (int j = 0; j < m_numLayers; ++j) {
            auto& cell = m_cells[std::size_t(i * m_numLayers + j)];
            // A face of a smaller order than this layer makes getGridAtRow throw
            // std::out_of_range.
            cell->setFillColor(drawableColor(face.getGridAtRow(i, j)->color()));
            cell->setStrokeColor(std::nullopt);
            cell->setLineDashPattern({});
        }
    }
}

// The cells keep their last colours while hidden.
void RecognizedFaceLayer::resetGridColors() {
    m_faceFramingLayer->setHidden(false);
    m_gridsLayer->setHidden(true);
}

} // namespace recognition
