#pragma once

#include "platform/scene3d/Math.h"

#include <QRectF>
#include <QSizeF>

// Where the game scene puts its cube in a view of any shape. The cube takes 1/1.2 of the shorter side of
// the visible frame at zoom 1, centred in it: exactly the phone's framing in a tall window. The camera's
// field of view spans the width, so in a wide window the tilted cube seen in perspective would reach past
// the frame; there it is made smaller until it keeps, up and down as well as across, the margin it has
// across a tall window.
struct CubeFraming {
    // Edge of one cubie slot and the cube's centre, in scene units.
    double cubieSize{0};
    scene3d::Vec3 centre;

    // `visibleFrame` in the view's points, `viewBounds` the view's size; the cube rests at
    // `cubeOrientation` (Euler angles). Both sizes must be positive.
    static CubeFraming inVisibleFrame(QRectF visibleFrame, QSizeF viewBounds, int numLayers,
                                      scene3d::Vec3 cubeOrientation);
};
