#pragma once

#include "model/CubeTurn.h"

#include <functional>

// What a turn sequencer asks of a 3D scene: an animated turn, the commit of a turn the caller has already
// posed, and the undo of a recorded turn. The model changes only when a turn is committed; completions run
// on the main thread, after the scene has committed, and never inside the call that started the turn.
class TurnScene {
public:
    using TurnCompletion = std::function<void(const CubeTurn& committed)>;

    virtual ~TurnScene() = default;

    // One animated turn of turn.rotationDirection quarter turns, eased in to the half and out to the end,
    // that begins at `beginTime` on the main loop's clock (a time already past starts it part way through);
    // the completion gets the turn as committed, with the guiding lines the commit added.
    virtual void rotateLayers(const CubeTurn& turn, double duration, double beginTime,
                              TurnCompletion completion) = 0;
    // Commits one turn that the caller has posed: turns the model and returns the turn as committed.
    virtual CubeTurn cubeNodesDidRotateWithLayers(const CubeTurn& turn) = 0;
    // Reverses a turn given as it was made linearly over `duration` (> 0), removing the guiding lines it
    // added, then turns the model back.
    virtual void undoRotateLayers(const CubeTurn& turn, double duration,
                                  std::function<void()> completion) = 0;
};
