/*
 * Shows the cube's stickers as balls on flat orbit circles and moves them as layers turn. The
 * layout gives places, the cube model gives colours and destinations, and the scene delegate makes
 * and moves the nodes. The order is setupScene, a delegate, createSceneNodes, then turns or drags.
 * Ball nodes are keyed by the place they stand at; a fixed turn changes the keys at once, a drag
 * leaves them alone. Both read the cubies' current grid positions, so they must run while the
 * model still has its state from before the turn.
 */
#include "scene/ZZCubeIn2DScene.h"

#include "platform/foundation/Log.h"
#include "scene/OrbitBallMove.h"

#include <cmath>
#include <sstream>
#include <stdexcept>
#include <utility>

namespace {

constexpr double kHalfPi = 1.5707963267948966;
// U, R, F, D, L, B.
constexpr ZZFaceIndex kFaceOrder[6] = {4, 1, 0, 5, 3, 2};

std::string layersText(const std::set<int>& layers) {
    std::string s = "{";
    for (int layer : layers)
        s += (s.size() > 1 ? ", " : "") + std::to_string(layer);
    return s + "}";
}

// Gives 0 for 0, which lets a drag at angle zero come out as no quarter turn at all.
int signOf(double v) {
    return (v > 0) - (v < 0);
}

} // namespace

void ZZCubeIn2DScene::setupScene(std::shared_ptr<const ZZCubeModel> cubeModel, QSizeF boundingSize,
                                 bool useBottomUpCoordSystem) {
    if (m_sceneDidSetup)
        throw std::logic_error("ZZCubeIn2DScene:: Scene has been set up already!");
    if (!cubeModel)
        throw std::logic_error("ZZCubeIn2DScene:: setupScene() without a cube model");
    m_layout = OrbitLayout::make(cubeModel->numLayers(), boundingSize, useBottomUpCoordSystem);
    m_cubeModel = std::move(cubeModel);
    // Set last, so an exception from the layout leaves the scene still open to a setup.
    m_sceneDidSetup = true;
}

// Lists the visible stickers with their colour and place; a corner cubie yields one entry for each
// side it shows.
std::vector<ZZFaceletBall> ZZCubeIn2DScene::faceletBallsOfCubeModel(const ZZCubeModel& cubeModel) {
    foundation::logLine("cubeModel.allCubies.count=" + std::to_string(cubeModel.allCubies().size()));
    std::vector<ZZFaceletBall> balls;
    for (const ZZCubie& cubie : cubeModel.allCubies())
        for (ZZFaceIndex face : kFaceOrder)
            if (cubie.isCurrentFaceletVisibleAt(face))
                balls.push_back(
                    {cubie.currentFaceletColorAt(face), faceletBallCoords(face, cubie.gridPosition())});
    // Six faces of n by n stickers: 54 for n = 3.
    const int n = cubeModel.numLayers();
    if (balls.size() != static_cast<std::size_t>(6 * n * n))
        throw std::logic_error("ZZCubeIn2DScene:: the model shows " + std::to_string(balls.size()) +
                               " stickers, not " + std::to_string(6 * n * n));
    return balls;
}

void ZZCubeIn2DScene::createSceneNodes() {
    if (!m_sceneDidSetup)
        throw std::logic_error("ZZCubeIn2DScene:: setup scene first!");
    if (m_sceneNodesCreated)
        throw std::logic_error("ZZCubeIn2DScene:: Scene nodes alread created1");
    if (!m_sceneDelegate)
        throw std::logic_error("ZZCubeIn2DScene:: createSceneNodes() without a scene delegate");
    // Read before the delegate is asked for anything, so a model with the wrong sticker count
    // throws with no node made.
    const std::vector<ZZFaceletBall> balls = faceletBallsOfCubeModel(*m_cubeModel);
    m_orbitNodes = createOrbitNodes();
    m_faceletBallNodes = createFaceletBallNodes(balls);
    m_sceneNodesCreated = true;
}

ZZCubeIn2DScene::OrbitNodes ZZCubeIn2DScene::createOrbitNodes() {
    OrbitNodes nodes;
    // The centre depends on the axis alone and the radius on the layer alone, so the orbits of one
    // axis are concentric and equal layers of different axes have equal radii.
    for (const ZZOrbitCoord& orbit : m_layout->allOrbitsCoords)
        nodes[orbit] = m_sceneDelegate->createOrbitNode(
            orbit.orbitAxis, m_layout->orbitCenters.at(orbit.orbitAxis),
            m_layout->orbitRadii[static_cast<std::size_t>(orbit.orbitLayer)], m_layout->tubeRadius());
    return nodes;
}

ZZCubeIn2DScene::FaceletBallNodes
ZZCubeIn2DScene::createFaceletBallNodes(const std::vector<ZZFaceletBall>& modelFaceletBalls) {
    // Stickers with equal coordinates would collapse into one entry here, which is why both counts
    // are logged.
    std::map<ZZFaceletBallCoords, int64_t> colors;
    for (const ZZFaceletBall& ball : modelFaceletBalls)
        colors[ball.faceletBallCoords] = ball.faceletColor;
    foundation::logLine("modelFaceletBalls.count=" + std::to_string(modelFaceletBalls.size()) +
                        ", modelFaceletBalls.faceletBallCoords.count=" + std::to_string(colors.size()));
    FaceletBallNodes nodes;
    // Walks the layout's places rather than the stickers, so a place that no sticker fills is an
    // error instead of a gap.
    for (const auto& [coords, position] : m_layout->allFaceletBallsPositions) {
        const auto color = colors.find(coords);
        if (color == colors.end())
            throw std::logic_error("ZZCubeIn2DScene:: no sticker of the model at " + coords[0].description() +
                                   ", " + coords[1].description());
        nodes[coords] =
            m_sceneDelegate->createFaceletBallNode(color->second, position, m_layout->ballRadius());
    }
    foundation::logLine("faceletBallNodes.count=" + std::to_string(nodes.size()));
    return nodes;
}

void ZZCubeIn2DScene::requireNodes(const char* call) const {
    if (!m_sceneNodesCreated)
        throw std::logic_error(std::string("ZZCubeIn2DScene:: ") + call + " before createSceneNodes()");
}

// Chooses the path of one ball for a turn by n about axis. Callers pass a non-negative axis, with
// the sign of the turn carried by n.
ZZCubeIn2DScene::BallMove ZZCubeIn2DScene::ballMove(ZZFaceIndex face, ZZAxisIndex axis,
                                                    const ZZFaceletBallCoords& from,
                                                    const ZZFaceletBallCoords& to, int n) const {
    const QPointF p0 = m_layout->position(from);
    const QPointF p1 = m_layout->position(to);
    // 1 or -1 for the two faces that lie across the axis and turn in their own plane, 0 for the
    // four faces around it. The sign tells the two turned faces apart.
    const int alongAxis = ZZVector3iDot(ZZDirectionOfFaceIndex(face), ZZVectorOfAxisIndex(axis));
    if (alongAxis != 0) {
        // from == to holds for n = 0, but also for the middle sticker of a turned face on an odd
        // cube, so the move is told of it explicitly.
        const OrbitBallMove move = OrbitBallMove::ofTurnedFaceSticker(p0, p1, from == to, alongAxis > 0, n);
        return {move.pivot, move.angle, true};
    }
    const OrbitBallMove move =
        OrbitBallMove::ofRingSticker(m_layout->orbitCenters.at(axis), p0, p1, from == to, n);
    return {move.pivot, move.angle, false};
}

// Computes where each visible sticker of the layers goes and by which path, without changing the
// model or the nodes.
std::vector<ZZRotationActionParams> ZZCubeIn2DScene::rotationActionParams(const std::set<int>& layers,
                                                                          ZZAxisIndex axis, int n) const {
    if (!m_sceneDidSetup)
        throw std::logic_error("ZZCubeIn2DScene:: setup scene first!");
    // A turn about a negative axis is the reverse turn about its opposite: n = 1 becomes n = -1.
    // Orbit centres are then looked up by the non-negative axis.
    if (ZZIsNegativeAxis(axis)) {
        axis = ZZOppositeAxisIndex(axis);
        n = -n;
    }
    const auto affected = m_cubeModel->cubiesAffectedByRotationWithAxis(axis, layers);
    std::vector<ZZRotationActionParams> params;
    for (ZZFaceIndex face : kFaceOrder)
        for (const ZZCubie* cubie : affected) {
            if (!cubie->isCurrentFaceletVisibleAt(face))
                continue;
            const ZZVector3i p = cubie->gridPosition();
            const ZZFaceletBallCoords from = faceletBallCoords(face, p);
            const ZZFaceletBallCoords to =
                faceletBallCoords(m_cubeModel->rotatedFaceIndexOf(face, axis, n),
                                  m_cubeModel->rotatedGridPositionFrom(p, axis, n));
            const BallMove move = ballMove(face, axis, from, to, n);
            RotationActionType type = RotationParallelToRotatingAxis{move.pivot, move.angle};
            // A sticker on a face around the axis rides an orbit of that axis, so the action names
            // whichever of its two coordinates lies there.
            if (!move.onTurnedFace)
                type = RotationAroundRotatingAxis{from[0].orbit.orbitAxis == axis ? from[0] : from[1],
                                                  move.angle};
            params.push_back({from, to, type});
        }
    return params;
}

// Rekeys the ball nodes to their places after the turn, then starts the movements. The map
// therefore describes the end state while the balls are still moving, and a following turn can be
// computed from it.
void ZZCubeIn2DScene::rotateCubeFaceletBalls(const std::set<int>& layers, ZZAxisIndex around,
                                             int rotationSign, double duration,
                                             std::function<void()> completion) {
    requireNodes("rotateCubeFaceletBalls()");
    foundation::logLine("ZZCubeIn2DScene:: rotateCubeFaceletBalls()! axis=" + ZZAxisNameOfAxisIndex(around) +
                        ", layers=" + layersText(layers) + ", rotationSign=" + std::to_string(rotationSign));
    const std::vector<ZZRotationActionParams> moves = rotationActionParams(layers, around, rotationSign);

    // All the old keys go before any new one is added, because one ball's destination is usually
    // another's source: in a cycle A to B to C to D to A, adding B first would clash with the ball
    // still listed there. Working on a copy leaves the member map untouched if a check throws.
    FaceletBallNodes rekeyed = m_faceletBallNodes;
    for (const auto& move : moves)
        rekeyed.erase(move.faceletBallCoords0);
    for (const auto& move : moves) {
        const auto node = m_faceletBallNodes.find(move.faceletBallCoords0);
        if (node == m_faceletBallNodes.end())
            throw std::logic_error("ZZCubeIn2DScene:: no ball node at " +
                                   move.faceletBallCoords0[0].description());
        if (!rekeyed.emplace(move.faceletBallCoords1, node->second).second)
            throw std::logic_error("ZZCubeIn2DScene:: two balls moved to " +
                                   move.faceletBallCoords1[0].description());
    }
    // The loop below needs the nodes by their old places, which the member map no longer has.
    const FaceletBallNodes previous = std::exchange(m_faceletBallNodes, std::move(rekeyed));

    // With no ball to move, no callback would ever arrive, so completion is called here.
    if (moves.empty()) {
        if (completion)
            completion();
        return;
    }
    // Every move is counted before the first starts: with duration 0 each one completes at once.
    struct Running {
        // The balls still moving, named by their starting places, which are distinct within a
        // turn.
        std::set<ZZFaceletBallCoords> moves;
        std::function<void()> completion;
    };
    auto running = std::make_shared<Running>();
    running->completion = std::move(completion);
    for (const auto& move : moves)
        running->moves.insert(move.faceletBallCoords0);
    // The angles in the moves already carry the sign for the non-negative axis; only the centre
    // has to be looked up again.
    const ZZAxisIndex axis = ZZIsNegativeAxis(around) ? ZZOppositeAxisIndex(around) : around;
    const QPointF center = m_layout->orbitCenters.at(axis);
    for (const auto& move : moves) {
        // Balls riding an orbit turn about its centre; those on a turned face replace this with a
        // pivot of their own.
        QPointF pivot = center;
        double angle = 0;
        if (const auto* swing = std::get_if<RotationParallelToRotatingAxis>(&move.actionType)) {
            pivot = swing->rotationPivot;
            angle = swing->byAngle;
        } else {
            angle = std::get<RotationAroundRotatingAxis>(move.actionType).byAngle;
        }
        const ZZFaceletBallCoords from = move.faceletBallCoords0;
        m_sceneDelegate->rotateFaceletBallNode(
            previous.at(from),
            [running, from] {
                running->moves.erase(from);
                // Completion is taken out before it is called, so it runs at most once, even if it
                // starts the next turn from inside the call.
                if (running->moves.empty() && running->completion)
                    std::exchange(running->completion, nullptr)();
            },
            pivot, angle, m_layout->position(from), m_layout->position(move.faceletBallCoords1), duration);
    }
}

// Starts a drag by fixing its layers, axis and cubies. The drag holds pointers to the cubies and
// each step reads their positions afresh, so the model must not turn until the drag is over.
void ZZCubeIn2DScene::beginOnFlyRotatingCubeFaceletBalls(const std::set<int>& layers,
                                                         ZZAxisIndex rotationAxis) {
    foundation::logLine(":: beginOnFlyRotatingCubeFaceletBalls()! rotationAxis=" +
                        ZZAxisNameOfAxisIndex(rotationAxis) + ", layers=" + layersText(layers));
    requireNodes("beginOnFlyRotatingCubeFaceletBalls()");
    if (m_onFlyRotatingFaceletBalls)
        throw std::logic_error(
            "Previous on-fly rotatingCubeFaceletBalls not ended correctly "
            "(-endOnFlyRotatingCubeFaceletBalls: or -cancelOnFlyRotatingCubeFaceletBalls not "
            "get called.)");
    m_onFlyRotatingFaceletBalls = ZZOnFlyRotatingCubeFaceletBalls{
        layers, rotationAxis, m_cubeModel->cubiesAffectedByRotationWithAxis(rotationAxis, layers)};
}

// Places the dragged balls for currentAngle, measured in radians from the start of the drag and
// not from the previous step, so steps may skip or go backwards without adding up errors.
void ZZCubeIn2DScene::rotateCubeFaceletBalls_onFly(double currentAngle, double duration) {
    if (!m_onFlyRotatingFaceletBalls)
        throw std::logic_error("-beginOnFlyRotatingCubeFaceletBalls: must be called first!");
    const ZZOnFlyRotatingCubeFaceletBalls& drag = *m_onFlyRotatingFaceletBalls;
    ZZAxisIndex axis = drag.rotationAxis;
    double theta = currentAngle;
    if (ZZIsNegativeAxis(axis)) {
        axis = ZZOppositeAxisIndex(axis);
        theta = -theta;
    }
    // q quarter turns begun, of which c are complete; phi is how far into the current one the drag is.
    const int q = signOf(theta) * static_cast<int>(std::ceil(std::abs(theta) / kHalfPi));
    const int s = signOf(q);
    const int c = q - s;
    // For theta = 2.0, q = 2, s = 1 and c = 1, leaving 2.0 - 1.5708 = 0.4292 and phi = 0.27. For
    // theta = -2.0 the signs of q, s and c flip and phi is the same.
    const double inQuarter = std::abs(q) >= 2 ? theta - (std::abs(q) - 1) * kHalfPi * signOf(theta) : theta;
    const double phi = std::abs(inQuarter) / kHalfPi;
    // Steps without a duration are not logged; the logged currentAngle is in degrees.
    if (duration > 0) {
        std::ostringstream line;
        line << "ZZCubeIn2DScene:: rotateCubeFaceletBalls_onFly()! currentAngle="
             << std::lround(currentAngle * 90 / kHalfPi) << ", duration=" << duration
             << ", nRotations_all=" << q << ", rotationSign_in_turn=" << s << ", angle_in_turn=" << inQuarter;
        foundation::logLine(line.str());
    }
    for (ZZFaceIndex face : kFaceOrder)
        for (const ZZCubie* cubie : drag.cubiesAffected) {
            if (!cubie->isCurrentFaceletVisibleAt(face))
                continue;
            const ZZVector3i p = cubie->gridPosition();
            // Found by the place from before the drag, since a drag does not rekey the map however
            // far it goes.
            const NodePtr& node = m_faceletBallNodes.at(faceletBallCoords(face, p));
            // The completed quarters are applied to face and position first, so that the path
            // below belongs to the quarter in progress. Below two quarters c is 0 and the
            // sticker's own place is the start.
            const ZZFaceIndex turnedFace =
                std::abs(q) >= 2 ? m_cubeModel->rotatedFaceIndexOf(face, axis, c) : face;
            const ZZVector3i turnedPosition =
                std::abs(q) >= 2 ? m_cubeModel->rotatedGridPositionFrom(p, axis, c) : p;
            const ZZFaceletBallCoords start = faceletBallCoords(turnedFace, turnedPosition);
            const ZZFaceletBallCoords end =
                faceletBallCoords(m_cubeModel->rotatedFaceIndexOf(turnedFace, axis, s),
                                  m_cubeModel->rotatedGridPositionFrom(turnedPosition, axis, s));
            const BallMove move = ballMove(turnedFace, axis, start, end, s);
            // move.angle is the signed angle for the whole quarter and phi the part of it covered.
            // The pivot can differ from one quarter to the next, so the ball is placed from this
            // quarter's start.
            m_sceneDelegate->rotateFaceletBallNode_onFly(node, move.pivot, m_layout->position(start),
                                                         phi * move.angle, duration);
        }
}

// Angle 0 makes s and phi 0, which puts each dragged ball back at its starting place without
// animation. Without a drag the first call throws.
void ZZCubeIn2DScene::cancelOnFlyRotatingCubeFaceletBalls() {
    rotateCubeFaceletBalls_onFly(0, 0);
    m_onFlyRotatingFaceletBalls.reset();
}

// Forgets the drag and leaves the balls where the last step put them. Their keys are still those
// from before the drag, so a drag that ends in a real turn needs rotateCubeFaceletBalls to bring
// the map along.
void ZZCubeIn2DScene::endOnFlyRotatingCubeFaceletBalls() {
    if (!m_onFlyRotatingFaceletBalls)
        throw std::logic_error("ZZCubeIn2DScene:: endOnFlyRotatingCubeFaceletBalls() without a drag; "
                               "-beginOnFlyRotatingCubeFaceletBalls: must be called first!");
    m_onFlyRotatingFaceletBalls.reset();
}
