// The game scene's presentation of the orbit view: the slides in and out, and the forwards of turns.
#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/scene3d/Action.h"
#include "scene/GameScene.h"

#include <sstream>
#include <stdexcept>

namespace {

// Shares the screen between the 3D cube and a second view built from the same cube model. Showing
// shrinks and moves the cube, then unfolds the view; hiding folds the view away, then brings the
// cube back. The phase in m_cubeIn2D decides whether a request starts a slide, joins it, waits for
// it or interrupts it. Each slide takes a new number, and its callbacks give up once the number
// has moved on. While a view exists, poses and turns are passed on to it, and posedTurn records
// the pose that cubeIn2DFollowPose has begun on it.
constexpr double kCubeSlideDuration = 0.5;
constexpr double kViewSlideDuration = 0.25;
// Not 0 but a small remainder: the view starts from this scale when shown and shrinks back to it
// before it is taken away.
constexpr float kViewFoldedScale = 0.1f;
constexpr double kMarginRatio = 0.05;
constexpr double kCubePartRatio = 0.55;
// Half the width of the GL frame, whose centre is the scene's x = 0.
constexpr double kGLFrameHalfWidth = 10.0;

std::shared_ptr<const scene3d::Action> easedOut(std::shared_ptr<const scene3d::Action> action) {
    return action->withTimingMode(scene3d::TimingFunction::EaseOut);
}

// Scale and move run as one group of equal length, so a completion on the group comes when both
// are done.
std::shared_ptr<const scene3d::Action> cubeSlide(float scale, scene3d::Vec3 position) {
    return scene3d::Action::group({easedOut(scene3d::Action::scaleTo(scale, kCubeSlideDuration)),
                                   easedOut(scene3d::Action::moveTo(position, kCubeSlideDuration))});
}

std::string text(const QRectF& r) {
    std::ostringstream s;
    s << "{{" << r.x() << ", " << r.y() << "}, {" << r.width() << ", " << r.height() << "}}";
    return s.str();
}

} // namespace

// Splits the visible GL frame into the cube's part at low y, a margin, and the view's part above.
// With cubie size 1, 3 layers and a frame of 20 by 20.075 at the origin that fills the bounds, the
// margin is 0.075, the cube's part 11 high and the view's 9. The cube scales by 11 / 20 = 0.55 and
// moves to y = 5.5 - 10.0375 = -4.5375, the view to y = 5.5375.
GameScene::CubeIn2DLayout GameScene::cubeIn2DLayout(QRectF visibleFrame, QSizeF bounds) const {
    const QRectF gl = _visibleFrame_glWithScnViewVisibleFrame(visibleFrame, bounds);
    // The GL height of the whole view.
    const double glH = _visibleFrame_glWithScnViewVisibleFrame(QRectF(QPointF(), bounds), bounds).height();
    const double x = gl.x(), y = gl.y(), w = gl.width(), h = gl.height();
    const double margin = kMarginRatio * m_cubieSize * m_numLayers / 2;
    const double hc = kCubePartRatio * (h - margin);
    const double h2 = h - margin - hc;
    // The frame's x counts from its edge while the scene's 0 is at the centre, hence the shift by
    // half the width; the y values below are shifted by glH / 2 for the same reason.
    const auto cx = static_cast<float>(x + w / 2 - kGLFrameHalfWidth);
    return {gl,
            QRectF(x, y, w, hc),
            std::min(w, hc) / std::min(w, h),
            {cx, static_cast<float>(y + hc / 2 - glH / 2), 0},
            {cx, static_cast<float>(y + h / 2 - glH / 2), 0},
            {cx, static_cast<float>(y + hc + margin + h2 / 2 - glH / 2),
             static_cast<float>(m_cubieSize * m_numLayers / 2)},
            QSizeF(w, h2)};
}

// Needs a scene that is set up, and one owned by a shared_ptr, since the callbacks hold it weakly.
void GameScene::showCubeIn2DSceneWithScnViewVisibleFrame(QRectF visibleFrame, QSizeF scnViewBounds,
                                                         std::function<void()> completion) {
    foundation::logLine("GameScene:: -showCubeIn2DScene!");
    if (!m_isSceneSetup)
        throw std::logic_error("Game scene must setup first before setting up CubeIn2D scene.");
    switch (m_cubeIn2D.phase) {
    case CubeIn2DPhase::SlidingOut: {
        std::weak_ptr<GameScene> weak = weak_from_this();
        // A show during the slide out is put off as a whole: it is queued as a completion of that
        // slide and calls this method again once the phase is Hidden. If two are queued, the first
        // starts the slide in and the second joins it.
        m_cubeIn2D.completions.push_back([weak, visibleFrame, scnViewBounds, completion] {
            if (auto self = weak.lock())
                self->showCubeIn2DSceneWithScnViewVisibleFrame(visibleFrame, scnViewBounds, completion);
        });
        return;
    }
    case CubeIn2DPhase::SlidingIn:
        m_cubeIn2D.completions.push_back(std::move(completion));
        return;
    case CubeIn2DPhase::Shown:
        // Posted rather than called, so it runs after the caller's own code has returned.
        foundation::RunLoop::main().post(std::move(completion));
        return;
    case CubeIn2DPhase::Hidden:
        break;
    }
    const CubeIn2DLayout layout = cubeIn2DLayout(visibleFrame, scnViewBounds);
    {
        std::ostringstream line;
        line << "\n\tvisibleFrame_gl=" << text(layout.visibleFrame_gl)
             << " \n\tcube_frame1_gl=" << text(layout.cubeFrame_gl)
             << ", \n\tX_cubeScale=" << layout.cubeScale;
        foundation::logLine(line.str());
    }
    // Callbacks of earlier slides carry a lower number. If a hide interrupts show number 1, the
    // slide becomes 2 and whatever show 1 still delivers is ignored.
    const std::uint64_t slide = ++m_cubeIn2D.slide;
    m_cubeIn2D.phase = CubeIn2DPhase::SlidingIn;
    m_cubeIn2D.completions = {std::move(completion)};

    // Built now, folded and hidden until the cube has made room, so that every turn from here on reaches it.
    auto root = scene3d::Node::make();
    root->setPosition(layout.viewPosition);
    root->setScale({kViewFoldedScale, kViewFoldedScale, kViewFoldedScale});
    root->setHidden(true);
    m_sceneRootNode->addChildNode(root);
    auto view = std::make_shared<SCNScene_CubeIn2D>();
    view->setUpSceneWithCubeModel(m_cubeModel, root, layout.viewSize);
    m_cubeIn2D.rootNode = root;
    m_cubeIn2D.view = view;
    // A hide leaves posedTurn as it was, so a pose begun on the previous view could linger here.
    // The new view has begun none, and cubeIn2DFollowPose would otherwise skip the begin call.
    m_cubeIn2D.posedTurn.reset();

    std::weak_ptr<GameScene> weak = weak_from_this();
    m_cubeRootNode->runAction(
        cubeSlide(static_cast<float>(layout.cubeScale), layout.cubePosition), [weak, slide] {
            auto self = weak.lock();
            if (!self || self->m_cubeIn2D.slide != slide)
                return;
            const auto& root = self->m_cubeIn2D.rootNode;
            root->setHidden(false);
            root->runAction(easedOut(scene3d::Action::scaleTo(1, kViewSlideDuration)), [weak, slide] {
                if (auto self = weak.lock())
                    self->finishCubeIn2DSlide(slide, CubeIn2DPhase::Shown);
            });
        });
}

// Works from every phase and needs no set-up check. An interrupted slide in is not rewound: the
// new actions start from whatever scale and position the cube and the view have reached.
void GameScene::hideCubeIn2DSceneWithScnViewVisibleFrame(QRectF visibleFrame, QSizeF scnViewBounds,
                                                         std::function<void()> completion) {
    foundation::logLine("GameScene:: -hideCubeIn2DScene!");
    switch (m_cubeIn2D.phase) {
    case CubeIn2DPhase::Hidden:
        // Called within this call, unlike the completion of a show that finds the view already
        // there, which is posted.
        if (completion)
            completion();
        return;
    case CubeIn2DPhase::SlidingOut:
        m_cubeIn2D.completions.push_back(std::move(completion));
        return;
    case CubeIn2DPhase::SlidingIn:
        // The view never finished showing: its show ends here, without its completion.
        m_cubeRootNode->removeAllActions();
        m_cubeIn2D.rootNode->removeAllActions();
        break;
    case CubeIn2DPhase::Shown:
        break;
    }
    const CubeIn2DLayout layout = cubeIn2DLayout(visibleFrame, scnViewBounds);
    const std::uint64_t slide = ++m_cubeIn2D.slide;
    m_cubeIn2D.phase = CubeIn2DPhase::SlidingOut;
    m_cubeIn2D.completions = {std::move(completion)};

    std::weak_ptr<GameScene> weak = weak_from_this();
    const scene3d::Vec3 resting = layout.restingCubePosition;
    // The fold takes 0.25 s and the cube's return 0.5 s after it, so a full hide lasts about 0.75
    // s. The view keeps receiving turns until the fold is over.
    m_cubeIn2D.rootNode->runAction(easedOut(scene3d::Action::scaleTo(kViewFoldedScale, kViewSlideDuration)),
                                   [weak, slide, resting] {
                                       auto self = weak.lock();
                                       if (!self || self->m_cubeIn2D.slide != slide)
                                           return;
                                       self->m_cubeIn2D.rootNode->removeFromParentNode();
                                       self->m_cubeIn2D.rootNode.reset();
                                       self->m_cubeIn2D.view.reset();
                                       self->m_cubeRootNode->runAction(cubeSlide(1, resting), [weak, slide] {
                                           if (auto self = weak.lock())
                                               self->finishCubeIn2DSlide(slide, CubeIn2DPhase::Hidden);
                                       });
                                   });
}

// Settles the phase before any completion can run, so a completion that shows or hides again sees
// the finished state.
void GameScene::finishCubeIn2DSlide(std::uint64_t slide, CubeIn2DPhase phase) {
    if (m_cubeIn2D.slide != slide)
        return;
    m_cubeIn2D.phase = phase;
    // The list is emptied first and each completion is posted, so requests made from a completion
    // fill a fresh list.
    for (auto& completion : std::exchange(m_cubeIn2D.completions, {}))
        if (completion)
            foundation::RunLoop::main().post(std::move(completion));
}

// Called again and again with the current angle of a pose. For layers {0} at 0.3, then 0.5, then
// 0, the view gets one begin, two rotations and a cancel. The rotation direction is not compared:
// only other layers or another axis make it a different pose.
void GameScene::cubeIn2DFollowPose(const CubeTurn& turn, double angle) {
    auto& view = m_cubeIn2D.view;
    auto& posed = m_cubeIn2D.posedTurn;
    if (!view)
        return;
    // A pose of other layers, or at rest, ends the one shown; the view reads the model afresh when a pose
    // begins, which the model has not changed since.
    const bool same = posed && posed->layers == turn.layers && posed->axis == turn.axis;
    if (posed && (!same || angle == 0)) {
        view->_cancelOnFlyRotatingCubeFaceletBalls();
        posed.reset();
    }
    if (angle == 0)
        return;
    if (!posed) {
        view->_beginOnFlyRotatingFaceletBallsWithRotationAxis(turn.axis, turn.layers);
        posed = turn;
    }
    view->rotateCubeFaceletBalls_onFlyWithCurrentAngle(angle, 0);
}

// For a committed turn. It always leaves posedTurn empty, so the next pose starts with a begin
// call of its own.
void GameScene::cubeIn2DFollowTurn(const CubeTurn& turn, double quarterTurnDuration) {
    auto& view = m_cubeIn2D.view;
    auto& posed = m_cubeIn2D.posedTurn;
    if (!view)
        return;
    // The pose of these layers ends where it stands, which is where the turn takes the balls; a pose of
    // other layers goes back first.
    if (posed) {
        if (posed->layers == turn.layers && posed->axis == turn.axis)
            view->_endOnFlyRotatingCubeFaceletBalls();
        else
            view->_cancelOnFlyRotatingCubeFaceletBalls();
        posed.reset();
    }
    view->rotateCubeFaceletBallsWithLayers(turn.layers, turn.axis, turn.rotationDirection,
                                           quarterTurnDuration, {});
}

// This forward and the ones below go straight to the view and leave posedTurn untouched, so a pose
// begun here is unknown to cubeIn2DFollowPose.
void GameScene::_cubeIn2D_beginOnFlyRotatingFaceletBallsWithRotationAxis(ZZAxisIndex axis,
                                                                         const std::set<int>& layers) {
    if (m_cubeIn2D.view)
        m_cubeIn2D.view->_beginOnFlyRotatingFaceletBallsWithRotationAxis(axis, layers);
}

void GameScene::_cubeIn2D_rotateCubeFaceletBalls_onFlyWithCurrentAngle(double angle, double duration) {
    if (m_cubeIn2D.view)
        m_cubeIn2D.view->rotateCubeFaceletBalls_onFlyWithCurrentAngle(angle, duration);
}

void GameScene::_cubeIn2D_cancelOnFlyRotatingFaceletBallsWithRotationAxis() {
    if (m_cubeIn2D.view)
        m_cubeIn2D.view->_cancelOnFlyRotatingCubeFaceletBalls();
}

void GameScene::_cubeIn2D_endOnFlyRotatingCubeFaceletBalls() {
    if (m_cubeIn2D.view)
        m_cubeIn2D.view->_endOnFlyRotatingCubeFaceletBalls();
}

// With no view to animate, the completion is called at once, so a caller waiting for it is not
// left hanging.
void GameScene::_cubeIn2D_rotateCubeFaceletBallsWithLayers(const std::set<int>& layers, ZZAxisIndex around,
                                                           int32_t nRotations, double duration,
                                                           std::function<void()> completion) {
    if (m_cubeIn2D.view)
        m_cubeIn2D.view->rotateCubeFaceletBallsWithLayers(layers, around, nRotations, duration,
                                                          std::move(completion));
    else if (completion)
        completion();
}
