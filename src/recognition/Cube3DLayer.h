#pragma once

#include "platform/ui/Layer.h"
#include "recognition/Cube3dFaceLayer.h"
#include "recognition/Transform3D.h"

#include <QVector3D>
#include <array>
#include <functional>
#include <map>
#include <optional>

namespace recognition {

// A small cube of six flat faces drawn in perspective: it shows the scanned colours face by face and acts
// out the turns it asks the player for. Its own orientation and scale (the kept transform) is applied
// before a viewing rotation with perspective. Faces are 0 front, 1 right, 2 back, 3 left, 4 up, 5 down.
class Cube3DLayer final : public ui::Layer {
public:
    static constexpr const char* rotationKey = "CUBE3DLAYER_ROTATION";

    // Stickered, on a black body, one-sided.
    explicit Cube3DLayer(int numLayers);
    Cube3DLayer(int numLayers, bool wireframed, const foundation::Color& wireframeColor,
                bool wireframeDoubleSided);

    static foundation::Color unsetGridColor() { return {0.95, 0.95, 0.95, 1.0}; }

    int numLayers() const { return m_numLayers; }

    // Places the cube; every face takes the frame's height as its side.
    void setFrame(const QRectF& frame);

    void setColorsOfFaceIndex(int faceIndex, const RecognizedCubeFace& face);
    void setColorsOfFaceIndex(int faceIndex, const std::vector<foundation::Color>& colors);
    void setColorsOfFaceIndex(int faceIndex, const foundation::Color& color);
    void resetColorsOfFace(int faceIndex);

    // Stops the blinking border and, unless faceIndex is -1, starts it on that face.
    void animateBorderOfFace(int faceIndex);

    // Turns the cube by `angle` about the axis in quarter-turn steps of equal length sharing `duration`;
    // less than half a quarter turn does nothing and never calls the completion. With `saved` the
    // orientation reached becomes the kept one; otherwise the cube shows it until the next turn or until
    // its animations are removed. Removing the animations during the turn ends it silently: the kept
    // orientation stays and the completion is dropped.
    void applyRotationWithAngle(double angle, double axisX, double axisY, double axisZ, double duration,
                                bool saved, std::function<void()> completion);
    // Animates the cube to kept · transform, easing in and out; with `saved` that becomes the kept one.
    void applyTransform(const Transform3D& transform, double duration, bool saved,
                        std::function<void()> completion);
    void setPerspectiveTransform(const Transform3D& perspective);

    // Also ends a turn in progress, as described above, and any orientation shown after an unsaved one.
    void removeAllAnimations();

    const Transform3D& currentTransform() const { return m_currentTransform; }
    const Transform3D& perspectiveTransform() const { return m_perspectiveTransform; }
    // The cube's whole transform (its own, then the view's) as drawn now.
    Transform3D presentedTransform3D() const;
    const Cube3dFaceLayer& faceLayer(int faceIndex) const {
        return *m_cubeFaceLayers.at(std::size_t(faceIndex));
    }
    // Where face i lies in space relative to the cube's centre.
    Transform3D faceTransform(int faceIndex) const;

protected:
    void drawContent(QPainter& painter, const QRectF& bounds) const override;

private:
    using Interpolation = std::function<Transform3D(double progress)>;
    // Adds a 3D animation whose progress runs from 0 to 1; the layer shows `shape(progress)` meanwhile.
    void animate3D(Interpolation shape, double duration, ui::TimingFunction timing, const std::string& key,
                   std::function<void(bool finished)> completion);
    void runRotationStep(int step);
    Cube3dFaceLayer& face(int faceIndex) { return *m_cubeFaceLayers.at(std::size_t(faceIndex)); }

    int m_numLayers;
    std::array<std::shared_ptr<Cube3dFaceLayer>, 6> m_cubeFaceLayers;
    int m_currentAnimatingBorderOfFace{-1};
    Transform3D m_perspectiveTransform;
    Transform3D m_currentTransform;
    Transform3D m_currentTransformOnFly;
    // The transform of the layer itself (kept · perspective unless a transaction changed it).
    Transform3D m_transform;
    // Shown in place of m_transform after an unsaved turn ends, as its last step would leave it.
    std::optional<Transform3D> m_filledTransform;
    bool m_saveTransformAfterCompletion{false};
    std::function<void()> m_completionHandler;
    // The quarter turns of the running rotation: each by `angle` about `axis` in `duration`.
    struct RotationStep {
        double angle{0};
        QVector3D axis;
        double duration{0};
        int count{0};
        Transform3D rotation(double progress) const {
            return Transform3D::rotation(angle * progress, axis.x(), axis.y(), axis.z());
        }
    };
    RotationStep m_step;
    int m_currentAnimationIndex{0};
    std::map<int, Interpolation> m_running;
    int m_nextAnimation{0};
};

} // namespace recognition
