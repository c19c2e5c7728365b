#pragma once

#include "model/ZZRotationAction.h"

#include <vector>

// Where the play screen hands a won game. Until a win screen is reachable the hand-over is only logged.
class MainMenuNavigationDelegate {
public:
    virtual ~MainMenuNavigationDelegate() = default;

    // `actionHistory` is the screen's history at the win, as a copy of its own.
    virtual void doShowGameWinViewControllerWithNumLayers(int numLayers, long indexAfterCubesScrambled,
                                                          std::vector<ZZRotationAction> actionHistory,
                                                          double timeIntervalElapsed);
};
