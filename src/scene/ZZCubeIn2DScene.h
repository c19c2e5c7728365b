#pragma once

#include "model/ZZCubeModel.h"
#include "scene/OrbitLayout.h"
#include "scene/ZZCubeIn2DSceneDelegate.h"
#include "scene/ZZFaceletBall.h"
#include "scene/ZZRotationActionParams.h"

#include <QSizeF>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

// The flat orbit view of one cube model, whatever draws it: it lays out the rings and the 6 N^2 sticker
// balls, has its delegate create a node for each, and moves the balls when layers turn, a fixed quarter
// turn at a time or following the player's finger. It reads the model to know which sticker is where and
// where a turn takes it, and never changes it.
//
// Calling order: setupScene once, createSceneNodes once, then any number of fixed turns and drags. A drag is
// begin, any number of updates, then cancel, or end followed by fixed turns of duration 0 for the quarter
// turns it completed. Misuse of that order is a programming error (std::logic_error). Main thread only.
//
// A fixed turn reads the model but only through the places its layers' stickers occupy, and a turn maps that
// set of places onto itself; so it gives the same moves whether it is asked for before or after the model
// turns, and quarter turns can be chained without turning the model in between.
class ZZCubeIn2DScene {
public:
    using NodePtr = ZZCubeIn2DSceneDelegate::NodePtr;
    using OrbitNodes = std::map<ZZOrbitCoord, NodePtr>;
    using FaceletBallNodes = std::map<ZZFaceletBallCoords, NodePtr>;

    const std::shared_ptr<ZZCubeIn2DSceneDelegate>& sceneDelegate() const { return m_sceneDelegate; }
    void setSceneDelegate(std::shared_ptr<ZZCubeIn2DSceneDelegate> delegate) {
        m_sceneDelegate = std::move(delegate);
    }

    // `useBottomUpCoordSystem` is true when y grows upwards.
    void setupScene(std::shared_ptr<const ZZCubeModel> cubeModel, QSizeF boundingSize,
                    bool useBottomUpCoordSystem);
    void createSceneNodes();

    // One quarter turn (rotationSign -1 or +1; 0 puts the layers' balls back at their places) of the layers
    // about the axis, each ball moving over `duration`; `completion` runs once every ball rests, before this
    // returns when the duration is 0. Ask for it before the model turns.
    void rotateCubeFaceletBalls(const std::set<int>& layers, ZZAxisIndex around, int rotationSign,
                                double duration, std::function<void()> completion);
    // Each ball's move in n quarter turns (n of -1, 0, +1) of the layers about the axis, from the model as it
    // stands.
    std::vector<ZZRotationActionParams> rotationActionParams(const std::set<int>& layers, ZZAxisIndex axis,
                                                             int n) const;

    void beginOnFlyRotatingCubeFaceletBalls(const std::set<int>& layers, ZZAxisIndex rotationAxis);
    // Shows the dragged balls at `currentAngle` radians about the drag's axis (right-hand rule).
    void rotateCubeFaceletBalls_onFly(double currentAngle, double duration);
    // Puts every dragged ball back at its place and ends the drag.
    void cancelOnFlyRotatingCubeFaceletBalls();
    // Ends the drag without moving anything; the caller then asks for the fixed turns it completed.
    void endOnFlyRotatingCubeFaceletBalls();

    const std::optional<OrbitLayout>& layout() const { return m_layout; }
    const OrbitNodes& orbitNodes() const { return m_orbitNodes; }
    // Which node stands at which place.
    const FaceletBallNodes& faceletBallNodes() const { return m_faceletBallNodes; }
    bool isOnFlyRotating() const { return m_onFlyRotatingFaceletBalls.has_value(); }

    // The model's 6 N^2 stickers as balls, cubie by cubie in faces U, R, F, D, L, B.
    static std::vector<ZZFaceletBall> faceletBallsOfCubeModel(const ZZCubeModel& cubeModel);

private:
    OrbitNodes createOrbitNodes();
    FaceletBallNodes createFaceletBallNodes(const std::vector<ZZFaceletBall>& modelFaceletBalls);
    // The pivot and angle of one sticker's move from place `from` to `to` by n about the positive axis.
    struct BallMove {
        QPointF pivot;
        double angle;
        bool onTurnedFace;
    };
    BallMove ballMove(ZZFaceIndex face, ZZAxisIndex positiveAxis, const ZZFaceletBallCoords& from,
                      const ZZFaceletBallCoords& to, int n) const;
    void requireNodes(const char* call) const;

    std::shared_ptr<ZZCubeIn2DSceneDelegate> m_sceneDelegate;
    std::shared_ptr<const ZZCubeModel> m_cubeModel;
    bool m_sceneDidSetup{false};
    std::optional<OrbitLayout> m_layout;
    bool m_sceneNodesCreated{false};
    OrbitNodes m_orbitNodes;
    FaceletBallNodes m_faceletBallNodes;
    std::optional<ZZOnFlyRotatingCubeFaceletBalls> m_onFlyRotatingFaceletBalls;
};
