#pragma once

#include "platform/ui/Insets.h"

#include <QRectF>
#include <QSizeF>

namespace recognition {

// The scanning screen's layout for a view of `size` with its safe-area insets. The label, the confirm
// button and the scan-again button bring the size their text needs (the label's at 0.9 of the width).
struct CubeRecognizerLayoutInput {
    QSizeF size;
    ui::Insets safeArea;
    QSizeF messageLabelNatural;
    QSizeF confirmButtonNatural;
    QSizeF scanAgainButtonNatural;
};

struct CubeRecognizerLayout {
    QRectF preview;
    QRectF backButton;
    QRectF soundButton;
    QRectF autoConfirmButton;
    QRectF scannedFacesStrip;
    QRectF detectionFrameLayer;
    QRectF scanCube;
    QRectF messageLabel;
    QRectF confirmButton;
    QRectF scanAgainButton;
    QRectF debugView;
};

CubeRecognizerLayout layoutCubeRecognizer(const CubeRecognizerLayoutInput& input);

} // namespace recognition
