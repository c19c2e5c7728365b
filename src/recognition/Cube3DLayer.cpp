/*
 * Composes a drawable cube from six flat face layers by chaining transforms in application order:
 * face placement, then the cube's own orientation, then the view. Setters hand colours and the
 * blinking border on to the faces. Turns and transforms go through animate3D, which stores a shape
 * function per animation. On each draw presentedTransform3D looks for a running shape, then a held
 * end position, then the resting transform, and drawContent places, culls, sorts and paints the
 * faces with the result. A turn is a chain of quarter-turn animations in which each completion
 * starts the next.
 */
#include "recognition/Cube3DLayer.h"

#include "platform/foundation/Check.h"
#include "recognition/ScanLog.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace recognition {

namespace {

constexpr double quarterTurn = std::numbers::pi / 2;

double degrees(double d) {
    return d * std::numbers::pi / 180.0;
}

// One key path per animation id keeps the progress values of overlapping animations apart, so
// presentedTransform3D can ask for each of them separately.
std::string animationKeyPath(int id) {
    return "transform3D." + std::to_string(id);
}

} // namespace

Cube3DLayer::Cube3DLayer(int numLayers) : Cube3DLayer(numLayers, false, {0, 0, 0, 1}, false) {}

Cube3DLayer::Cube3DLayer(int numLayers, bool wireframed, const foundation::Color& wireframeColor,
                         bool wireframeDoubleSided)
    : m_numLayers(numLayers) {
    for (auto& face : m_cubeFaceLayers) {
        face = std::make_shared<Cube3dFaceLayer>(numLayers, wireframed, wireframeColor, wireframeDoubleSided);
    }
    // The perspective comes last because it has to act on the cube as already turned for viewing.
    // Both rotations belong to the view, so they stay out of the kept orientation.
    m_perspectiveTransform = Transform3D::rotation(degrees(20), 0, 1, 0)
                                 .then(Transform3D::rotation(degrees(-15), 1, 0, 0))
                                 .then(Transform3D::perspective(-0.002));
    m_transform = m_currentTransform.then(m_perspectiveTransform);
}

void Cube3DLayer::setFrame(const QRectF& frame) {
    ui::Layer::setFrame(frame);
    for (auto& face : m_cubeFaceLayers) {
        // The width plays no part here; faceTransform also works from the height, so the side of a
        // face and its distance from the centre stay in step.
        face->setFaceSize(frame.height());
    }
}

// Pushes the face out along z by half the side and then swings it round the centre. With a height
// of 100, face 1 moves 50 forward and a quarter turn about y carries it to the side. In the
// opposite order all faces would be shifted along the same z axis and the cube would fall apart.
Transform3D Cube3DLayer::faceTransform(int faceIndex) const {
    const double h = frame().height();
    const Transform3D out = Transform3D::translation(0, 0, h / 2);
    switch (faceIndex) {
    case 1:
        return out.then(Transform3D::rotation(quarterTurn, 0, 1, 0));
    case 2:
        return out.then(Transform3D::rotation(2 * quarterTurn, 0, 1, 0));
    case 3:
        return out.then(Transform3D::rotation(3 * quarterTurn, 0, 1, 0));
    case 4:
        return out.then(Transform3D::rotation(quarterTurn, 1, 0, 0));
    case 5:
        return out.then(Transform3D::rotation(-quarterTurn, 1, 0, 0));
    default:
        return out;
    }
}

void Cube3DLayer::setColorsOfFaceIndex(int faceIndex, const RecognizedCubeFace& recognizedFace) {
    face(faceIndex).setGridsColorsWithRecognizedCubeFace(recognizedFace);
}

void Cube3DLayer::setColorsOfFaceIndex(int faceIndex, const std::vector<foundation::Color>& colors) {
    face(faceIndex).setGridsColorsWith(colors);
}

void Cube3DLayer::setColorsOfFaceIndex(int faceIndex, const foundation::Color& color) {
    face(faceIndex).setGridsColorsWith(
        std::vector<foundation::Color>(std::size_t(m_numLayers * m_numLayers), color));
}

void Cube3DLayer::resetColorsOfFace(int faceIndex) {
    setColorsOfFaceIndex(faceIndex, unsetGridColor());
}

void Cube3DLayer::animateBorderOfFace(int faceIndex) {
    // An index of -1 means that no border is blinking. Asking for the face that already blinks
    // stops and restarts it.
    if (m_currentAnimatingBorderOfFace >= 0) {
        scanLog("Cube3DLayer:: _stopAnimatingBorder: " + std::to_string(m_currentAnimatingBorderOfFace) +
                "!");
        face(m_currentAnimatingBorderOfFace)._stopAnimatingBorder();
    }
    m_currentAnimatingBorderOfFace = faceIndex;
    if (faceIndex != -1) {
        scanLog("Cube3DLayer:: _beginAnimatingBorder: " + std::to_string(faceIndex) + "!");
        face(faceIndex)._beginAnimatingBorder();
    }
}

// The shape is stored under a fresh id before the animation is added, so a draw can find it as
// soon as progress is reported.
void Cube3DLayer::animate3D(Interpolation shape, double duration, ui::TimingFunction timing,
                            const std::string& key, std::function<void(bool finished)> completion) {
    const int id = ++m_nextAnimation;
    m_running[id] = std::move(shape);
    auto progress = ui::Animation::basic(animationKeyPath(id), 0.0, 1.0, duration);
    progress.timing = timing;
    progress.completion = [weak = std::weak_ptr<ui::Layer>(weak_from_this()), id,
                           completion = std::move(completion)](bool finished) {
        // The locked pointer keeps the layer alive until the completion returns, which
        // runRotationStep relies on when it captures a bare this.
        auto self = std::static_pointer_cast<Cube3DLayer>(weak.lock());
        if (!self) {
            return;
        }
        // The shape goes before the completion runs, so the finished animation no longer counts as
        // running when the completion starts another one or asks for the presented transform.
        self->m_running.erase(id);
        if (completion) {
            completion(finished);
        }
    };
    addAnimation(std::move(progress), key);
}

void Cube3DLayer::applyRotationWithAngle(double angle, double axisX, double axisY, double axisZ,
                                         double duration, bool saved, std::function<void()> completion) {
    // The angle is rounded to whole quarter turns and its sign moves into the step. An angle of -π
    // over 0.6 seconds gives two steps of -π/2 lasting 0.3 seconds each.
    const int quarters = int(std::lround(std::abs(angle) / quarterTurn));
    if (quarters == 0) {
        return;
    }
    m_saveTransformAfterCompletion = saved;
    m_completionHandler = std::move(completion);
    // The turn starts from the kept orientation, so one still held from an earlier unsaved turn is
    // given up here.
    m_currentTransformOnFly = m_currentTransform;
    m_filledTransform.reset();
    m_step = {angle < 0 ? -quarterTurn : quarterTurn, QVector3D(float(axisX), float(axisY), float(axisZ)),
              duration / quarters, quarters};
    runRotationStep(0);
}

// The step copies its start, view and turn, so changes to the members while it runs do not disturb
// it. A new perspective set meanwhile is picked up by the next step.
void Cube3DLayer::runRotationStep(int step) {
    m_currentAnimationIndex = step;
    const Transform3D from = m_currentTransformOnFly;
    const Transform3D perspective = m_perspectiveTransform;
    const RotationStep turn = m_step;
    Interpolation shape = [from, perspective, turn](double t) {
        return from.then(turn.rotation(t)).then(perspective);
    };
    animate3D(std::move(shape), turn.duration, ui::TimingFunction::easeInEaseOut(), rotationKey,
              [this, turn](bool finished) {
                  // A step removed before its end ends the whole turn, silently.
                  if (!finished) {
                      return;
                  }
                  // Adds the exact full quarter to the running orientation, then holds that
                  // position so that the cube does not jump back to m_transform once this step's
                  // shape is gone.
                  m_currentTransformOnFly = m_currentTransformOnFly.then(turn.rotation(1.0));
                  m_filledTransform = m_currentTransformOnFly.then(m_perspectiveTransform);
                  if (m_currentAnimationIndex + 1 < turn.count) {
                      runRotationStep(m_currentAnimationIndex + 1);
                      return;
                  }
                  // Once the kept orientation and m_transform include the turn, the held copy is
                  // no longer needed.
                  if (m_saveTransformAfterCompletion) {
                      m_currentTransform = m_currentTransformOnFly;
                      m_transform = m_currentTransform.then(m_perspectiveTransform);
                      m_filledTransform.reset();
                  }
                  // The handler is taken out and the member cleared before the call, because the
                  // handler may start another turn, which stores its own completion in the same
                  // member.
                  if (auto done = std::move(m_completionHandler)) {
                      m_completionHandler = nullptr;
                      done();
                  }
              });
}

void Cube3DLayer::applyTransform(const Transform3D& transform, double duration, bool saved,
                                 std::function<void()> completion) {
    // Read before m_transform and the held orientation change, so that the motion starts from what
    // is on screen, even in the middle of a turn.
    const Transform3D from = presentedTransform3D();
    const Transform3D next = m_currentTransform.then(transform);
    // The target becomes the resting transform even when unsaved; only m_currentTransform is left
    // alone then, so the next turn starts without it.
    m_transform = next.then(m_perspectiveTransform);
    m_filledTransform.reset();
    if (saved) {
        m_currentTransform = next;
    }
    const Transform3D to = m_transform;
    // Unlike a turn, this passes the end on to the caller whether or not the animation finished.
    animate3D([from, to](double t) { return Transform3D::interpolate(from, to, t); }, duration,
              ui::TimingFunction::easeInEaseOut(), {},
              [completion = std::move(completion)](bool) {
                  if (completion) {
                      completion();
                  }
              });
}

// Rebuilds the resting transform from the kept orientation, which also drops the target of an
// unsaved applyTransform.
void Cube3DLayer::setPerspectiveTransform(const Transform3D& perspective) {
    m_perspectiveTransform = perspective;
    m_transform = m_currentTransform.then(m_perspectiveTransform);
    setNeedsDisplay();
}

void Cube3DLayer::removeAllAnimations() {
    // The held orientation and the completion are cleared first, so nothing that runs during the
    // removal can still find them.
    m_filledTransform.reset();
    m_completionHandler = nullptr;
    ui::Layer::removeAllAnimations();
}

Transform3D Cube3DLayer::presentedTransform3D() const {
    // Ids only grow and the map is ordered by them, so walking backwards lets the newest animation
    // win. Entries that report no progress are passed over.
    for (auto it = m_running.rbegin(); it != m_running.rend(); ++it) {
        if (const auto progress = runningValue(animationKeyPath(it->first));
            progress && std::holds_alternative<double>(*progress)) {
            return it->second(std::get<double>(*progress));
        }
    }
    return m_filledTransform.value_or(m_transform);
}

void Cube3DLayer::drawContent(QPainter& painter, const QRectF& bounds) const {
    const Transform3D cube = presentedTransform3D();
    struct Placed {
        const Cube3dFaceLayer* face;
        Transform3D transform;
    };
    std::vector<Placed> faces;
    const double w = bounds.width();
    const double h = bounds.height();
    for (int i = 0; i < 6; ++i) {
        // The face is placed within the cube first and then follows the cube's whole transform, so
        // one cube transform moves all six together.
        const Transform3D placed = faceTransform(i).then(cube);
        const Cube3dFaceLayer& layer = *m_cubeFaceLayers[std::size_t(i)];
        // One-sided faces turned away from the viewer are left out; double-sided ones stay, so the
        // far side of a wireframe can show through.
        if (!layer.isHidden() && (layer.isDoubleSided() || placed.facesViewer(w, h))) {
            faces.push_back({&layer, placed});
        }
    }
    // Far faces first, so that nearer ones cover them.
    std::stable_sort(faces.begin(), faces.end(), [](const Placed& a, const Placed& b) {
        // A smaller centre depth is farther away. Faces of equal depth keep their index order, so
        // the result does not vary between draws.
        return a.transform.centreDepth() < b.transform.centreDepth();
    });
    for (const Placed& placed : faces) {
        painter.save();
        // The projection is combined with the painter's existing transform instead of replacing
        // it, and save and restore stop one face's projection from carrying over to the next.
        painter.setTransform(placed.transform.planeProjection(w, h), true);
        placed.face->renderInOwnCoordinates(painter);
        painter.restore();
    }
}

} // namespace recognition
