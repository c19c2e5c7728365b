#pragma once

#include "model/CubeTurn.h"
#include "model/ZZCubeModel.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/WhileAlive.h"
#include "platform/scene3d/Scene.h"
#include "platform/scene3d/SceneView.h"
#include "platform/services/MotionManager.h"
#include "scene/DeviceTilt.h"
#include "scene/GameSceneDelegate.h"
#include "scene/SCNCubeNode.h"
#include "scene/SCNGuidingLineNode.h"
#include "scene/SCNScene_CubeIn2D.h"
#include "scene/ZZFaceMark.h"

#include <QImage>
#include <QRectF>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <tuple>
#include <vector>

// The 3D scene of one cube: chamfered cubie boxes with sticker materials, four lights, a wooden floor and a
// background picture, seen by one perspective camera. It draws its ZZCubeModel and turns its layers; the
// model changes only when a turn is committed, and while a layer moves its nodes are placed from the
// unchanged model rotated by the current angle, so nodes and model never drift apart.
//
// Create it with make() (its animations hold it weakly). Main thread only.
class GameScene : public scene3d::Scene, public std::enable_shared_from_this<GameScene> {
public:
    using GuidingLines = std::vector<std::shared_ptr<SCNGuidingLineNode>>;
    using FaceMarks = std::vector<std::shared_ptr<ZZFaceMark>>;
    using TurnCompletion = std::function<void(const CubeTurn& committed)>;

    // A solved cube of order numLayers when no model is given. Zoom and lighting model come from the
    // settings store.
    static std::shared_ptr<GameScene> make(int numLayers, std::shared_ptr<ZZCubeModel> cubeModel = nullptr);
    GameScene(int numLayers, std::shared_ptr<ZZCubeModel> cubeModel);

    // Set-up, once per scene: `visibleFrame` is the part of the view (in its points) not covered by other
    // controls; the cube is centred in it. Later calls only keep the view. The flag has no effect. The scene
    // keeps the view weakly (the view holds the scene); the screen that shows it keeps it.
    void setupSceneWithScnViewVisibleFrame(QRectF visibleFrame, std::shared_ptr<scene3d::SceneView> scnView,
                                           bool withBackground);

    // After set-up, frames the cube again in the view's new size and visible frame (a resized window);
    // before it, does nothing.
    void relayoutInScnViewVisibleFrame(QRectF visibleFrame);

    std::weak_ptr<GameSceneDelegate> delegate() const { return m_delegate; }
    void setDelegate(std::weak_ptr<GameSceneDelegate> delegate) { m_delegate = std::move(delegate); }
    const std::shared_ptr<ZZCubeModel>& cubeModel() const { return m_cubeModel; }
    int numLayers() const { return m_numLayers; }
    // The cubie size of the set-up, in the units of the cube's nodes.
    double cubieSize() const { return m_cubieSize; }
    // The cubie size as the scene shows it now: the set-up's, times the scale of the latest framing.
    double cubieSizeInScene() const { return m_cubieSize * m_layoutScale; }
    const std::shared_ptr<scene3d::Node>& cameraNode() const { return m_cameraNode; }
    const std::vector<std::shared_ptr<SCNCubeNode>>& allCubieNodes() const { return m_allCubieNodes; }
    const std::shared_ptr<scene3d::Node>& cubieNodesContainer() const { return m_cubieNodesContainer; }
    const std::shared_ptr<scene3d::Node>& cubesOrnamentsContainer() const {
        return m_cubesOrnamentsContainer;
    }
    const std::shared_ptr<scene3d::Node>& floorNode() const { return m_floorNode; }
    const std::shared_ptr<scene3d::Node>& cubeRootNode() const { return m_cubeRootNode; }
    bool isSceneSetup() const { return m_isSceneSetup; }

    // Read when materials are next built (set-up or restyle).
    bool showLogo() const { return m_showLogo; }
    void setShowLogo(bool show) { m_showLogo = show; }
    // Sticker colour per colour index in place of the standard colours; must cover every index the cubies
    // carry.
    const std::optional<std::vector<foundation::Color>>& faceColors() const { return m_faceColors; }
    void setFaceColors(std::optional<std::vector<foundation::Color>> colors) {
        m_faceColors = std::move(colors);
    }

    const QImage& sceneBackground() const { return m_sceneBackground; }
    // Shows `image` behind the scene, filling the view without distortion. Before the view has a size the
    // image is kept and fitted at set-up.
    void setSceneBackground(const QImage& image);
    // Euler angles of the cube's resting orientation, applied to the cube's containers at set-up.
    scene3d::Vec3 cubeOrientation() const { return m_cubeOrientation; }
    void setCubeOrientation(scene3d::Vec3 angles) { m_cubeOrientation = angles; }
    double cubeZoom() const { return m_cubeZoom; }
    // After set-up the camera moves at once.
    void setCubeZoom(double zoom);
    bool automaticallyDeviceOrientsToZeroAngles() const { return m_automaticallyDeviceOrientsToZeroAngles; }
    void setAutomaticallyDeviceOrientsToZeroAngles(bool value) {
        m_automaticallyDeviceOrientsToZeroAngles = value;
    }
    bool usesPhysicallyBasedLighting() const { return m_usesPhysicallyBasedLighting; }
    void setUsesPhysicallyBasedLighting(bool value);
    // Rebuilds every cubie's materials in that style.
    void setCubieStyleOfBlackEdged(bool blackEdged);
    void sceneFloorBackgroundVisible(bool visible);

    // Frame maths, public for the screens and tests.
    static QRectF _visibleFrame_glWithScnViewVisibleFrame(QRectF frame, QSizeF scnViewBounds);
    double _cameraZByCubeZoom(double zoom) const;
    static ZZVector3f _cubieNodePositionAtGridPosition(ZZVector3i gridPosition, double cubieSize,
                                                       int numLayers);
    // 200 x 200 sticker picture: background, then a square (rounded in the black-edged style) or the tinted
    // octagon, then the icon upright in the middle.
    static QImage _imageForFaceMaterialOfColor(foundation::Color color, foundation::Color backgroundColor,
                                               bool showOctagonShape, const QImage* showIconImage,
                                               bool styleOfBlackEdged);

    // Drag distance (points) and turn angle (radians): a drag across one cube width is a quarter turn.
    double convertGestureRotationAngleFromTranslation(double translation) const;
    double convertGestureTranslationFromRotationAngle(double angle) const;

    // The node whose cubie has that grid position in the model; a programming error (std::logic_error)
    // when none has.
    std::shared_ptr<SCNCubeNode> _cubeNodeAtGridPosition(ZZVector3i gridPosition) const;
    std::vector<std::shared_ptr<SCNCubeNode>>
    _cubeNodesForCubes(const std::vector<const ZZCubie*>& cubes) const;
    void _rotateCubeNode(SCNCubeNode& node, ZZVector3i withRotationAxisVector, double byAngle);
    void _rotateCubeNodesOfLayers(const std::set<int>& layers, ZZAxisIndex aroundAxisIndex, double byAngle);
    void _rotateGuidingLineNodesAroundAxisIndex(ZZAxisIndex axis, double byAngle);
    // The same, animated linearly from 0 to rotationDirection quarter turns over `duration`.
    void _rotateGuidingLinesAroundAxisIndex(ZZAxisIndex axis, int rotationDirection, double duration,
                                            std::function<void()> completion);

    // Animated turn of turn.rotationDirection quarter turns: ease-in to the half angle over half the
    // duration, then ease-out to the full angle; durations up to 0.0001 s jump on the next frame. The turn
    // begins at the begin time of the transaction around the call, if any, else now. The completion gets
    // the committed turn (with the guiding lines it added) after the commit, before the delegate hears of
    // the turn. With turn.showingRotationIndication an arrow turns with the layers and fades meanwhile.
    void rotateLayers(const CubeTurn& turn, double duration, TurnCompletion completion);
    // The same at once; the completion runs before this returns.
    void rotateLayers(const CubeTurn& turn, TurnCompletion completion);
    // Whole-cube turn: about +Y for a horizontal gesture (1), else about +X.
    void rotateCubeWithGestureDirection(int gestureDirection, int rotationDirection, double duration,
                                        std::function<void()> completion);
    // Places the turn's layers (and, for the whole cube, the guiding lines) at `byAngle`; the turn's
    // direction plays no part. The orbit view, when shown, poses the same layers at the same angle; an
    // angle of 0 puts them back at rest.
    void rotateLayersByAngle(const CubeTurn& turn, double byAngle);
    // Reverses a turn given as it was made, with the guiding lines it added, linearly over `duration`.
    void undoRotateLayers(const CubeTurn& turn, double duration, std::function<void()> completion);
    // The commit of a turn the caller has posed: turns the model and posts the delegate notification;
    // returns the turn as committed, with the guiding lines it added for the face marks it moved (a layer
    // turn with turn.addGuidingLines), and for a whole-cube turn records it in every guiding line's
    // orientation.
    //
    // Every turn reaches the orbit view while it is shown, from here and from the turns above: an animated
    // turn turns its balls over nine tenths of the turn's time, a turn at once or a commit of a pose (and
    // the end of an undo) at once, always before the model turns.
    CubeTurn cubeNodesDidRotateWithLayers(const CubeTurn& turn);

    // Face marks: a label on a sticker and a small marker standing on it, and a guiding line for every
    // later layer turn that moves the sticker. A sticker is a cubie node (by identity) and a box side.
    const FaceMarks& faceMarks() const { return m_faceMarks; }
    // The index in faceMarks() of the sticker's mark, if it has one.
    std::optional<std::size_t> faceMarkIndexAt(ZZFaceIndex face, const SCNCubeNode& cubeNode) const;
    // Marks the sticker with the lowest number no mark uses; false (and nothing changes) when it has a mark.
    bool setFacemarkAt(ZZFaceIndex face, const std::shared_ptr<SCNCubeNode>& cubeNode);
    // False when the sticker has no mark.
    bool removeFaceMarksAt(ZZFaceIndex face, const std::shared_ptr<SCNCubeNode>& cubeNode);
    void removeAllFaceMarks();
    // Hides or shows the mark's lines; the caller keeps the mark's own flag. The delegate hears of it
    // before this returns.
    void showHideGuidingLinesOfFaceMark(ZZFaceMark& faceMark, bool hidden);
    // The lines of a layer turn the model has just made, for the marks on those layers whose sticker moved.
    GuidingLines _buildGuidingLineNodesResultingFromRotationWithAxisIndex(ZZAxisIndex axis,
                                                                          const std::set<int>& layers,
                                                                          int rotationDirection);
    // One line from the sticker's place before a turn to its place after it; none when it did not move.
    std::shared_ptr<SCNGuidingLineNode>
    _buildGuidingLineNodeFromGridPosition(ZZVector3i from, ZZFaceIndex faceIndexFrom, ZZVector3i to,
                                          ZZFaceIndex faceIndexTo, ZZFaceIndex originalFaceIndex,
                                          const std::string& labelText);
    // Undo's removal: each node that is still the newest line of its mark goes; any other stays.
    void _removeGuidingLines(const GuidingLines& lines);

    // The arrow of a turn: a tube around the turned layers' centre, its colour running from `endColor` at
    // its tail to `arrowColor` at the cone of its head.
    std::shared_ptr<scene3d::Node>
    _buildRotationIndicationNodeFromRotationWithAxisIndex(ZZAxisIndex axis, const std::set<int>& layers,
                                                          int rotationDirection, foundation::Color arrowColor,
                                                          foundation::Color endColor) const;
    static std::shared_ptr<scene3d::Node>
    _rotationIndicationNodeForPointStart(ZZVector3f start, ZZVector3f by, ZZVector3f end, double r,
                                         foundation::Color arrowColor, foundation::Color endColor);

    // Tilt: while running, the cube follows the device's attitude frame by frame. Starting needs the
    // set-up and a motion sensor; without one nothing starts and nothing runs per frame. Stopping puts the
    // cube back at its resting orientation; resetting takes the device's next attitude as zero.
    void setMotionManager(std::shared_ptr<services::MotionManager> manager) {
        m_motionManager = std::move(manager);
    }
    void startDisplayLinkUpdate();
    void stopDisplayLinkUpdate();
    void resetDeviceAttitude();
    bool isDisplayLinkUpdateActive() const { return m_isDisplayLinkUpdateActive; }
    void _displayLinkUpdate();

    // The touch spot under a finger, in view points: shown faint while the finger rests, brighter while it
    // touches, blinking twice on a tap.
    void touchesBeganWithLocationInView(double x, double y);
    void touchesMovedWithLocationInView(double x, double y);
    void touchesEndedWithLocationInView(double x, double y);
    void __touchSpotTappedWithLocationInView(double x, double y);
    const std::shared_ptr<scene3d::Node>& touchSpotNode() const { return m_touchSpotNode; }

    // The flat orbit view of the cube above the cube, which shrinks into the lower 55 % of the visible frame
    // (in view points) to make room; the view is built from the model as it is when the show begins. Both
    // slides take 0.75 s; each completion is posted to the main loop, except that of a hide while nothing
    // is shown, which runs before the call returns. Showing before set-up is a programming error
    // (std::logic_error).
    //
    // The view receives the forwards below from the moment a show begins until the hide removes it, so a
    // turn that starts while the cube is still shrinking reaches it too. A hide during a show's slide ends
    // that show, whose completion then never runs; a hide during a hide completes with it; a show during a
    // hide follows it; a show while shown or showing completes with that show.
    void showCubeIn2DSceneWithScnViewVisibleFrame(QRectF visibleFrame, QSizeF scnViewBounds,
                                                  std::function<void()> completion);
    void hideCubeIn2DSceneWithScnViewVisibleFrame(QRectF visibleFrame, QSizeF scnViewBounds,
                                                  std::function<void()> completion);
    // Present from a show's start until its hide removes them.
    const std::shared_ptr<scene3d::Node>& cubeIn2DRootNode() const { return m_cubeIn2D.rootNode; }
    const std::shared_ptr<SCNScene_CubeIn2D>& scnScene_cubeIn2D() const { return m_cubeIn2D.view; }
    // Forwards to the orbit view; each does nothing while there is none, but for calling the completion.
    // The turns above forward by themselves; these are for callers that drive the view alone.
    void _cubeIn2D_beginOnFlyRotatingFaceletBallsWithRotationAxis(ZZAxisIndex axis,
                                                                  const std::set<int>& layers);
    void _cubeIn2D_rotateCubeFaceletBalls_onFlyWithCurrentAngle(double angle, double duration = 0);
    void _cubeIn2D_cancelOnFlyRotatingFaceletBallsWithRotationAxis();
    void _cubeIn2D_endOnFlyRotatingCubeFaceletBalls();
    void _cubeIn2D_rotateCubeFaceletBallsWithLayers(const std::set<int>& layers, ZZAxisIndex around,
                                                    int32_t nRotations, double duration,
                                                    std::function<void()> completion);

private:
    // Where the cube and the orbit view stand for one visible frame, in scene units.
    struct CubeIn2DLayout {
        QRectF visibleFrame_gl;
        // The lower part, which the cube shrinks into.
        QRectF cubeFrame_gl;
        double cubeScale;
        scene3d::Vec3 cubePosition;
        scene3d::Vec3 restingCubePosition;
        scene3d::Vec3 viewPosition;
        QSizeF viewSize;
    };
    CubeIn2DLayout cubeIn2DLayout(QRectF visibleFrame, QSizeF scnViewBounds) const;
    // The orbit view's part of a pose, and of a turn played or committed.
    void cubeIn2DFollowPose(const CubeTurn& turn, double angle);
    void cubeIn2DFollowTurn(const CubeTurn& turn, double quarterTurnDuration);
    void placeLayersAtAngle(const CubeTurn& turn, double angle);
    CubeTurn commitTurn(const CubeTurn& turn);
    enum class CubeIn2DPhase { Hidden, SlidingIn, Shown, SlidingOut };
    void finishCubeIn2DSlide(std::uint64_t slide, CubeIn2DPhase phase);

    void _setupSceneWithCubieSize(double s, scene3d::Vec3 cubeCenter0_gl);
    void _placeCameraLightsAndFloor();
    void _buildCubieNodesWithCubeModel();
    std::shared_ptr<scene3d::Material> _materialForFace(int64_t color, ZZFaceIndex face, ZZFaceIndex homeFace,
                                                        ZZVector3i gridPosition, bool styleOfBlackEdged);
    std::shared_ptr<scene3d::Material> _materialForInvisibleFace() const;
    QImage cachedStickerImage(foundation::Color color, foundation::Color background, bool octagon, bool logo,
                              bool blackEdged);
    foundation::Color stickerColor(int64_t color) const;
    void applyBackgroundTransform();
    GuidingLines guidingLineNodes() const;
    void clearFaceMark(ZZFaceMark& mark);
    void showLabelOfFaceMark(const ZZFaceMark& mark);
    void placeTouchSpot(double x, double y);
    static std::shared_ptr<scene3d::Node> makeTouchSpotNode();
    // Adds the turn's arrow, turning a quarter and fading over `duration`; the caller removes it.
    std::shared_ptr<scene3d::Node> showRotationIndication(const CubeTurn& turn, double duration);
    template <typename Call> void postToDelegate(Call call) {
        // The delegate is read when the message arrives: a screen may assign it right after the call that
        // posts.
        foundation::RunLoop::main().post(foundation::whileAlive(weak_from_this(), [call](GameScene& self) {
            if (auto target = self.m_delegate.lock())
                call(*target, self);
        }));
    }

    int m_numLayers;
    std::shared_ptr<ZZCubeModel> m_cubeModel;
    std::weak_ptr<GameSceneDelegate> m_delegate;
    // Weak: the view holds this scene, and a strong reference back would keep both alive for ever.
    std::weak_ptr<scene3d::SceneView> m_scnView;
    double m_cubieSize{0};
    double m_layoutScale{1.0};
    std::shared_ptr<scene3d::Node> m_sceneRootNode;
    std::shared_ptr<scene3d::Node> m_cubeRootNode;
    std::shared_ptr<scene3d::Node> m_cameraNode;
    std::shared_ptr<scene3d::Node> m_cubieNodesContainer;
    std::shared_ptr<scene3d::Node> m_cubesOrnamentsContainer;
    std::shared_ptr<scene3d::Node> m_floorNode;
    std::shared_ptr<scene3d::Node> m_directionalLightNode1;
    std::shared_ptr<scene3d::Node> m_directionalLightNode2;
    std::vector<std::shared_ptr<SCNCubeNode>> m_allCubieNodes;
    bool m_isSceneSetup{false};
    bool m_showLogo{false};
    std::optional<std::vector<foundation::Color>> m_faceColors;
    QImage m_sceneBackground;
    scene3d::Vec3 m_cubeOrientation;
    double m_cubeZoom{1.0};
    bool m_automaticallyDeviceOrientsToZeroAngles{true};
    bool m_usesPhysicallyBasedLighting{true};
    std::map<std::tuple<unsigned, unsigned, bool, bool, bool>, QImage> m_stickerImages;
    struct CubeIn2D {
        CubeIn2DPhase phase{CubeIn2DPhase::Hidden};
        // Counts the slides begun, so that the steps of a slide that was overtaken do nothing.
        std::uint64_t slide{0};
        std::shared_ptr<scene3d::Node> rootNode;
        std::shared_ptr<SCNScene_CubeIn2D> view;
        // The layers the view shows posed at an angle, while a drag or an undo poses them.
        std::optional<CubeTurn> posedTurn;
        // Run when the slide under way ends.
        std::vector<std::function<void()>> completions;
    } m_cubeIn2D;
    FaceMarks m_faceMarks;
    std::shared_ptr<services::MotionManager> m_motionManager;
    foundation::TimerHandle m_displayLink;
    bool m_isDisplayLinkUpdateActive{false};
    DeviceTilt m_tilt;
    std::shared_ptr<scene3d::Node> m_touchSpotNode;
};
