#pragma once

#include "model/ZZGeometry.h"

class QImage;

// Told of every change to the game settings, with the new value. An open play screen forwards each one to
// its scene.
class GameSettingsDelegate {
public:
    virtual ~GameSettingsDelegate() = default;

    virtual void sceneBackgroundDidChange(const QImage& image) = 0;
    virtual void sceneFloorBackgroundVisibleDidChange(bool visible) = 0;
    virtual void cubeZoomDidChange(float zoom) = 0;
    virtual void cubeOrientationDidChange(ZZVector3f eulerAngles) = 0;
    virtual void automaticallyDeviceOrientsToZeroAnglesDidChange(bool enabled) = 0;
    virtual void rotatingCubeWithPhoneDidChange(bool enabled) = 0;
    virtual void wideMoveEnablingDidChange(bool enabled) = 0;
    virtual void physicallyBasedLightingDidChange(bool enabled) = 0;
    virtual void cubieStyleOfBlackEdgedDidChange(bool blackEdged) = 0;
};
