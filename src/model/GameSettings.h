#pragma once

#include "model/GameSettingsDelegate.h"
#include "model/ZZGeometry.h"

#include <memory>
#include <vector>

// The player's display and control preferences for the 3D cube. Nothing is cached: every getter reads the
// standard defaults store and every setter writes it at once, then tells every registered delegate, in
// registration order, even when the value did not change. Main thread only.
//
// Delegates are held weakly: a play screen that goes away is dropped from the list and never called, and
// the store never keeps one alive.
class GameSettings {
public:
    static GameSettings& sharedInstance();

    // Appends `delegate`; registering the same one twice makes it hear each change twice.
    void addDelegate(std::weak_ptr<GameSettingsDelegate> delegate);
    // Drops every registration of `delegate`, and those of delegates that have gone (a delegate's
    // destructor calls it with itself, when its own registration has already expired).
    void removeDelegate(const GameSettingsDelegate* delegate);
    std::size_t delegateCount() const { return m_delegates.size(); }

    bool sceneFloorBackgroundVisible() const;
    void setSceneFloorBackgroundVisible(bool visible);
    float cubeZoom() const;
    void setCubeZoom(float zoom);
    bool wideMoveEnabled() const;
    void setWideMoveEnabled(bool enabled);
    bool rotatingCubeWithPhone() const;
    void setRotatingCubeWithPhone(bool enabled);
    // Euler angles in radians.
    ZZVector3f cubeOrientation() const;
    void setCubeOrientation(ZZVector3f eulerAngles);
    bool automaticallyDeviceOrientsToZeroAngles() const;
    void setAutomaticallyDeviceOrientsToZeroAngles(bool enabled);
    bool physicallyBasedLighting() const;
    void setPhysicallyBasedLighting(bool enabled);
    bool cubieStyleOfBlackEdged() const;
    void setCubieStyleOfBlackEdged(bool blackEdged);

    // Stores nothing (the background setting keeps the picture); only tells the delegates.
    void setSceneBackground(const QImage& image);

private:
    template <typename Message, typename... Args> void notify(Message message, const Args&... args);

    std::vector<std::weak_ptr<GameSettingsDelegate>> m_delegates;
};
