#pragma once

#include "platform/foundation/RunLoop.h"
#include "play/PlayCubeScene.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

// A scene without nodes: the real model, turns that complete on the loop when they are due, and a hit
// test that answers what the test put under the finger. A quarter turn is `quarterTurnTranslation` points
// of drag.
class FakePlayCubeScene final : public PlayCubeScene {
public:
    static constexpr double quarterTurnTranslation = 270.0;

    FakePlayCubeScene(int numLayers, foundation::RunLoop& loop) : m_model(numLayers), m_loop(loop) {}

    const ZZCubeModel& cubeModel() const override { return m_model; }
    ZZCubeModel& mutableModel() { return m_model; }

    void setupSceneWithVisibleFrame(PlayViewRect, std::function<void()> didSetup) override;
    void relayoutInVisibleFrame(PlayViewRect) override { ++relayoutCount; }
    void setCubeZoom(float zoom) override { lastZoom = zoom; }
    void removeAllFaceMarks() override {
        ++faceMarkRemovals;
        marks.clear();
    }
    void rotateLayers(const CubeTurn& turn, double duration, double beginTime,
                      TurnCompletion completion) override;
    CubeTurn cubeNodesDidRotateWithLayers(const CubeTurn& turn) override;
    void undoRotateLayers(const CubeTurn& turn, double duration, std::function<void()> completion) override;
    void rotateLayersByAngle(const CubeTurn&, double angle) override { poseAngle = angle; }
    void animateLayersToAngle(const CubeTurn&, double angle, double duration,
                              std::function<void()> completion) override;
    void runCustomAction(double duration, std::function<void(double)> step,
                         std::function<void()> completion) override;
    double convertGestureRotationAngleFromTranslation(double translation) const override;
    double convertGestureTranslationFromRotationAngle(double angle) const override;
    std::optional<PlayCubieHit> hitTestCubie(PlayViewPoint) const override { return nextHit; }
    // The 2D view slides for 0.75 s, as the game scene's does; a hide while hidden completes at once.
    void showCubeIn2DSceneWithScnViewVisibleFrame(PlayViewRect visibleFrame, PlayViewRect scnViewBounds,
                                                  std::function<void()> completion) override;
    void hideCubeIn2DSceneWithScnViewVisibleFrame(PlayViewRect visibleFrame, PlayViewRect scnViewBounds,
                                                  std::function<void()> completion) override;
    std::optional<PlayCubieHit> hitTestNearestCubie(PlayViewPoint) const override { return nextHit; }

    // Marks as (home face, grid position) pairs, in the order they were set.
    std::size_t faceMarkCount() const override { return marks.size(); }
    bool hasFaceMarkAt(ZZFaceIndex homeFace, ZZVector3i gridPosition) const override;
    void setFacemarkAt(ZZFaceIndex homeFace, ZZVector3i gridPosition) override;
    void removeFaceMarksAt(ZZFaceIndex homeFace, ZZVector3i gridPosition) override;

    void touchesBeganWithLocationInView(PlayViewPoint) override { touchSpot.push_back("began"); }
    void touchesMovedWithLocationInView(PlayViewPoint) override { touchSpot.push_back("moved"); }
    void touchesEndedWithLocationInView(PlayViewPoint) override { touchSpot.push_back("ended"); }
    void touchSpotTappedWithLocationInView(PlayViewPoint) override { touchSpot.push_back("tapped"); }

    void startDisplayLinkUpdate() override { tilt.push_back("start"); }
    void stopDisplayLinkUpdate() override { tilt.push_back("stop"); }
    void resetDeviceAttitude() override { tilt.push_back("reset"); }

    std::optional<PlayCubieHit> nextHit;
    double poseAngle{0};
    float lastZoom{-1};
    int setupCount{0};
    int relayoutCount{0};
    int faceMarkRemovals{0};
    int runningTurns{0};
    // Whether the 2D view stands (or is sliding in), and the frames the last show or hide was given.
    bool cubeIn2DShown{false};
    PlayViewRect cubeIn2DVisibleFrame;
    PlayViewRect cubeIn2DBounds;
    std::vector<std::pair<ZZFaceIndex, ZZVector3i>> marks;
    std::vector<std::string> touchSpot;
    std::vector<std::string> tilt;

private:
    ZZCubeModel m_model;
    foundation::RunLoop& m_loop;
};
