/*
 * Computes the rectangles of the scanning screen from the view size, the safe-area insets and the
 * natural sizes of three controls. It keeps nothing between calls and touches no view, so equal
 * input gives equal output. Later rectangles are derived from earlier ones: the back button places
 * the strip, the strip the small cube, the cube the label, and the label the scan-again button, so
 * the assignments must stay in that order.
 */
#include "recognition/CubeRecognizerLayout.h"

#include <algorithm>

namespace recognition {

namespace {

constexpr double buttonSide = 40.0;
constexpr double sqrt2Minus1 = 0.41421356237309515;

QRectF centredAt(const QPointF& centre, const QSizeF& size) {
    return {centre - QPointF(size.width() / 2, size.height() / 2), size};
}

} // namespace

CubeRecognizerLayout layoutCubeRecognizer(const CubeRecognizerLayoutInput& in) {
    const double W = in.size.width();
    const double H = in.size.height();
    const ui::Insets& safe = in.safeArea;
    const double m = std::min(W, H);
    CubeRecognizerLayout out;
    out.preview = {0, 0, W, H};
    const QSizeF button(buttonSide, buttonSide);
    out.backButton = centredAt({safe.left + 15 + 20, safe.top + 15 + 20}, button);
    out.soundButton = centredAt({W - safe.right - 15 - 20, safe.top + 15 + 20}, button);
    out.autoConfirmButton =
        centredAt({out.soundButton.center().x() - 20 - 20 - 25, out.soundButton.center().y()}, button);
    // A 390 by 844 view has m = 390 and gets a strip 78 high; with m below 250 the height stays at
    // 50.
    out.scannedFacesStrip = {safe.left, out.backButton.center().y() + 20 + 15,
                             out.preview.width() - safe.left - safe.right, std::clamp(0.2 * m, 50.0, 150.0)};
    out.detectionFrameLayer = out.preview;
    const double s = std::clamp(0.2 * m, 50.0, 200.0);
    // A square turned by 45 degrees reaches s * (sqrt 2 - 1) / 2 past each side, and 15 points are
    // added to that. With s = 78 the margin is 16.15 + 15 = 31.15.
    const double f = s * sqrt2Minus1 / 2 + 15;
    out.scanCube = {safe.left + f, out.scannedFacesStrip.bottom() + f + 5, s, s};
    const QSizeF label(0.9 * W, std::max(in.messageLabelNatural.height() + 20, 72.0));
    out.messageLabel = centredAt({W / 2, out.scanCube.center().y() + s / 2 + label.height() / 2 + 10}, label);
    const QSizeF confirm(std::min(0.8 * W, in.confirmButtonNatural.width() + 50),
                         in.confirmButtonNatural.height() + 20);
    out.confirmButton = centredAt({W / 2, H - confirm.height() / 2 - safe.bottom - 50}, confirm);
    const QSizeF again(std::min(in.scanAgainButtonNatural.width() + 20, W),
                       in.scanAgainButtonNatural.height() + 10);
    out.scanAgainButton = centredAt(
        {W / 2, out.messageLabel.center().y() + label.height() / 2 + again.height() / 2 + 15}, again);
    const double debug = 0.3 * m;
    out.debugView = {W - debug, H - debug, debug, debug};
    return out;
}

} // namespace recognition
