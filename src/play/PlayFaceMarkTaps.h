#pragma once

#include "play/PlayCubeScene.h"

class PlayCubeViewController;

// The play screen's double tap on a sticker: it marks the sticker, or removes the mark it has. Only in
// READY, and only on a sticker. The screen owns it.
class PlayFaceMarkTaps {
public:
    explicit PlayFaceMarkTaps(PlayCubeViewController& screen) : m_screen(screen) {}

    void _tapGestureRecognizerFired(PlayViewPoint location);

private:
    PlayCubeViewController& m_screen;
};
