#pragma once

#include "model/CubeTurn.h"
#include "model/ZZGeometry.h"
#include "play/PlayCubeScene.h"

#include <cstdint>
#include <memory>
#include <set>

class PlayCubeViewController;
struct PlayPanEvent;

// The play screen's drag turns: the face under the finger, the layers a drag turns, the turn following the
// finger, the coast after release and the rounding to a right angle, whose quarter turns the screen's
// sequencer then commits. It holds the drag's state; the screen owns it and outlives it.
class PlayDragTurns {
public:
    explicit PlayDragTurns(PlayCubeViewController& screen) : m_screen(screen) {}

    void panGestureRecognizerDidFire(const PlayPanEvent& event);

    // The current face of the sticker under the finger, or -1 for a face without sticker or a normal that
    // is not axis-aligned; the home face goes to `originalFaceIndex` when one is given.
    int _getFaceIndexForHitTestOnCubeNode(const PlayCubieHit& hit, ZZFaceIndex* originalFaceIndex) const;

private:
    std::set<int> layersForDragOnLayer(int layer) const;
    void _panGestureRecognizerBegan(const PlayPanEvent& event);
    void _panGestureRecognizerChanged(const PlayPanEvent& event);
    void _panGestureRecognizerEnded(const PlayPanEvent& event);
    void _panGestureRecognizerCancelled();
    double translationAlongDrag(PlayViewPoint p) const;
    void poseDragAtAngle(double angle);
    void _finishRotationGestureByRoundingUpAngle(double angle);
    void commitRoundedTurn(int quarterTurns);

    PlayCubeViewController& m_screen;
    // 0 undecided, 1 horizontal, 2 vertical.
    int64_t m_gestureDirection{0};
    // The layers, axis and whether the drag turns layers or the whole cube.
    CubeTurn m_gestureTurn;
    // Whole quarter turns the drag has passed, for the haptic tick.
    int64_t m_currentNRotationResult{0};
};
