#pragma once

#include "model/CubeTurn.h"

#include <cstdint>
#include <optional>
#include <string>

class PlayCubeViewController;

// The move keyboard's presses on the play screen: a layer key turns its outer layer a quarter turn, a
// whole-cube key turns the cube; each is animated, recorded in the history and followed by the rotation
// feedback (and, after a layer key, the win test). Presses outside READY are ignored. The screen owns it.
class PlayMoveKeys {
public:
    static constexpr double keyTurnDuration = 0.25;

    explicit PlayMoveKeys(PlayCubeViewController& screen) : m_screen(screen) {}

    void rotatingLayerButtonClicked(const std::string& notation);
    void rotatingCubeButtonClickedWithGestureDirection(long gestureDirection, std::int32_t rotationDirection);

    // The turn of a layer key on a cube of numLayers (recorded with direction +1 about the axis that makes
    // it so), or nothing for a text that is not on the keyboard.
    static std::optional<CubeTurn> layerTurnForKey(const std::string& notation, int numLayers);

private:
    void playKeyTurn(const CubeTurn& turn, bool testsWin);

    PlayCubeViewController& m_screen;
};
