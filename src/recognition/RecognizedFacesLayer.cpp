/*
 * Lays out six face thumbnails with their captions in a row and moves a single dashed outline
 * between them. The constructor only builds and styles the sublayers; setFrame() gives the
 * thumbnails and captions their places. Both setFrame() and setCurrentFace() take positions from
 * getFrameForFaceIndex(), so the outline matches its thumbnail. The chosen index is remembered so
 * that a resize can redraw the outline.
 */
#include "recognition/RecognizedFacesLayer.h"

#include "controls/FontSizeUtility.h"
#include "platform/foundation/Check.h"
#include "platform/foundation/Localization.h"
#include "platform/ui/Font.h"

#include <algorithm>

namespace recognition {

namespace {
constexpr std::array<const char*, 6> faceLabels = {"front", "right", "back", "left", "top", "bottom"};
constexpr double dashLength = 5.0;
} // namespace

RecognizedFacesLayer::RecognizedFacesLayer(int numLayers)
    : m_currentFaceIndicatorLayer(ui::ShapeLayer::make()) {
    for (std::size_t i = 0; i < 6; ++i) {
        m_faceLayers[i] = std::make_shared<RecognizedFaceLayer>(numLayers);
        m_faceLayers[i]->resetGridColors();
        addSublayer(m_faceLayers[i]);
        auto label = ui::TextLayer::make();
        label->setFontName(m_fontName);
        label->setFontSize(24);
        label->setForegroundColor(foundation::Color{1, 1, 1, 0.9});
        label->setAlignment(ui::TextAlignment::Center);
        label->setString(foundation::localized(faceLabels[i]));
        addSublayer(label);
        m_faceLabelLayers[i] = label;
    }
    m_currentFaceIndicatorLayer->setStrokeColor(foundation::Color{1, 1, 1, 0.5});
    m_currentFaceIndicatorLayer->setLineWidth(2);
    m_currentFaceIndicatorLayer->setFillColor(std::nullopt);
    m_currentFaceIndicatorLayer->setLineDashPattern({dashLength, dashLength});
    m_currentFaceIndicatorLayer->setHidden(true);
    addSublayer(m_currentFaceIndicatorLayer);
}

QRectF RecognizedFacesLayer::getFrameForFaceIndex(int faceIndex) const {
    const QRectF b = bounds();
    // The width term leaves at least a tenth of the strip for the seven gaps. For a 690 x 100
    // strip a = min(103.5, 80) = 80, g = (690 - 480) / 7 = 30 and d = 72, so slot 1 starts at x =
    // 110 + 30 = 140 and y = 4.
    const double a = std::min(0.9 * b.width() / 6, 0.8 * b.height());
    const double g = std::max((b.width() - 6 * a) / 7, 0.0);
    const double d = 0.9 * a;
    return {(a + g) * faceIndex + g, (a - d) / 2, d, d};
}

void RecognizedFacesLayer::setFrame(const QRectF& frame) {
    // The slots below are computed from bounds(), so the new frame has to be set first.
    ui::Layer::setFrame(frame);
    double fontSize = 100;
    for (std::size_t i = 0; i < 6; ++i) {
        const QRectF slot = getFrameForFaceIndex(int(i));
        m_faceLayers[i]->setFrame(slot);
        // The caption fills what is left under the thumbnail, with 2 points free above and below:
        // in a strip 100 high a slot ending at 76 leaves 100 - 76 - 4 = 20.
        const QRectF labelFrame(slot.x(), slot.bottom() + 2, slot.width(),
                                frame.height() - slot.bottom() - 4);
        m_faceLabelLayers[i]->setFrame(labelFrame);
        // The smallest of the six fitting sizes wins, so all captions share one size that the
        // tightest of them allows.
        fontSize = std::min(fontSize, FontSizeUtility::calcualteFontSizeForText(
                                          *m_faceLabelLayers[i]->string(), ui::makeFont(m_fontName, 100),
                                          labelFrame.size(), 100, 8));
    }
    for (auto& label : m_faceLabelLayers) {
        label->setFontSize(fontSize);
    }
    if (m_currentFaceIndex >= 0) {
        setCurrentFace(m_currentFaceIndex);
    }
}

void RecognizedFacesLayer::setCurrentFace(int faceIndex) {
    foundation::detail::check(faceIndex >= -1 && faceIndex <= 5,
                              "RecognizedFacesLayer:: setCurrentFace: index outside -1..5");
    m_currentFaceIndex = faceIndex;
    if (faceIndex == -1) {
        m_currentFaceIndicatorLayer->setHidden(true);
        // Removing the animation lets the check further down add a new one when a face is marked
        // again.
        m_currentFaceIndicatorLayer->removeAnimation(dashPhaseKey);
        return;
    }
    const QRectF slot = getFrameForFaceIndex(faceIndex);
    m_currentFaceIndicatorLayer->setHidden(false);
    m_currentFaceIndicatorLayer->setFrame(slot);
    QPainterPath path;
    // The path is in the outline's own coordinates, hence 0, 0 and not the slot's position.
    path.addRect(0, 0, slot.width(), slot.height());
    m_currentFaceIndicatorLayer->setPath(path);
    // An outline that is already marching keeps its animation when it moves to another face or is
    // resized.
    if (!m_currentFaceIndicatorLayer->animationForKey(dashPhaseKey)) {
        auto march = ui::Animation::basic(ui::keypath::lineDashPhase, 0.0, 2 * dashLength, 0.3);
        march.autoreverses = true;
        march.repeatCount = ui::Animation::repeatForever;
        m_currentFaceIndicatorLayer->addAnimation(std::move(march), dashPhaseKey);
    }
}

} // namespace recognition
