/*
 * Turns a tap into a mark toggle: the scene hit-tests the location to a cubie, the drag helper
 * works out which sticker face was hit, and the scene then sets or removes the mark there.
 */
#include "play/PlayFaceMarkTaps.h"

#include "platform/foundation/Log.h"
#include "play/PlayCubeViewController.h"
#include "play/PlayDragTurns.h"

void PlayFaceMarkTaps::_tapGestureRecognizerFired(PlayViewPoint location) {
    if (m_screen.m_gameState != GAME_STATE_READY) {
        return;
    }
    PlayCubeScene& scene = *m_screen.m_gameScene;
    const auto hit = scene.hitTestNearestCubie(location);
    if (!hit) {
        return;
    }
    // Marks are keyed by the home face; the returned current face only tells whether a sticker was
    // hit.
    ZZFaceIndex homeFace = -1;
    if (m_screen.m_dragTurns->_getFaceIndexForHitTestOnCubeNode(*hit, &homeFace) < 0) {
        return;
    }
    foundation::logLine("Tap on faceIndex0=" + ZZFaceNameOfFaceIndex(homeFace) + "\n\tfaceMarks[" +
                        std::to_string(scene.faceMarkCount()) + "]");
    scene.touchSpotTappedWithLocationInView(location);
    if (!scene.hasFaceMarkAt(homeFace, hit->gridPosition)) {
        scene.setFacemarkAt(homeFace, hit->gridPosition);
    } else {
        scene.removeFaceMarksAt(homeFace, hit->gridPosition);
    }
}
