// Draws the help pages' pictures with the game's own scene and controls, into a folder
// (resources/help); run it by hand, under Xvfb, when a picture or the scene's look changes.
// Usage: help-pictures OUTPUT_FOLDER
#include "model/ZZRotationAction.h"
#include "platform/foundation/ManualRunLoop.h"
#include "platform/foundation/PrivateFolders.h"
#include "platform/scene3d/gl/OffscreenRenderer.h"
#include "platform/ui/Layer.h"
#include "play/ActionKeyboardView.h"
#include "play/PlayResources.h"
#include "scene/GameScene.h"

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <cstdio>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace {

// Picture size in pixels. Studio draws two pixels to the point, so its default view is half of
// this, 320 x 200 points.
constexpr int width = 640;
constexpr int height = 400;
const QColor accent(255, 214, 10);

// Describes one rendering of the cube. The defaults give an order-3 cube with no moves made, so
// each picture sets only what differs.
struct Shot {
    int order{3};
    std::string moves;
    // Euler angles of the cube's resting tilt.
    float tiltX{0.5f};
    // In radians, like tiltX; bothSides adds pi to it for half a turn.
    float tiltY{-0.6f};
    // A layer posed part of the way through a turn: layers, axis, angle in radians.
    std::set<int> posedLayers;
    // The axis and the angle are used only when posedLayers is not empty.
    int posedAxis{0};
    double posedAngle{0.0};
    double zoom{0.3};
    // The share of the view's height, from the top, that the cube is centred in.
    double visibleHeight{1.0};
};

// Owns the run loop and the renderer that all pictures share, and turns a Shot into an image. It
// registers the address of its own loop as the main one, so one Studio at a time should exist and
// it must stay where it was built.
class Studio {
public:
    Studio() { foundation::RunLoop::setMain(&m_loop); }
    // Runs before the members are destroyed, so the main loop pointer is cleared while m_loop
    // still exists.
    ~Studio() { foundation::RunLoop::setMain(nullptr); }
    bool isValid() const { return m_renderer.isValid(); }
    const std::string& error() const { return m_renderer.error(); }

    // The scene of `shot` in a view of `size` points, at twice that in pixels.
    QImage render(const Shot& shot, QSize size = {width / 2, height / 2}) {
        // View and scene are made anew for each shot, so no turns or poses carry over from the
        // picture before.
        auto view = std::make_shared<scene3d::SceneView>();
        view->setBoundsSize({static_cast<float>(size.width()), static_cast<float>(size.height())});
        auto scene = GameScene::make(shot.order);
        scene->setShowLogo(true);
        scene->setCubeOrientation({shot.tiltX, shot.tiltY, 0.0f});
        // A smaller visibleHeight moves the cube up: 0.62 of a 200-point view leaves it centred in
        // the top 124 points, with 76 free below.
        scene->setupSceneWithScnViewVisibleFrame(
            QRectF(0, 0, size.width(), size.height() * shot.visibleHeight), view, false);
        scene->setSceneBackground(defaultSceneBackground());
        scene->setCubeZoom(shot.zoom);
        view->setScene(scene);
        view->setPointOfView(scene->cameraNode());
        for (const ZZRotationAction& a :
             ZZRotationAction::rotationActionsForSolutionString(shot.moves, shot.order, false)) {
            scene->rotateLayers(a.turn(), {});
        }
        // Comes after the moves, so the half-turned layer belongs to the cube as the moves left
        // it.
        if (!shot.posedLayers.empty()) {
            scene->rotateLayersByAngle(CubeTurn{shot.posedLayers, shot.posedAxis, 1}, shot.posedAngle);
        }
        // Nothing else runs this loop, so work waiting in it has to be done here, before the
        // picture is taken.
        m_loop.runPending();
        return m_renderer.render(*view, 2.0);
    }

private:
    foundation::ManualRunLoop m_loop;
    scene3d::OffscreenRenderer m_renderer;
};

QImage canvas() {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels; clearing them also keeps the corners that framed cuts
    // away transparent.
    image.fill(Qt::transparent);
    return image;
}

// The picture with rounded corners.
QImage framed(const QImage& picture) {
    QImage image = canvas();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(0, 0, width, height), 28, 28);
    // The clip has to be set before drawing, as it affects only what is painted afterwards.
    p.setClipPath(clip);
    p.drawImage(QRectF(0, 0, width, height), picture);
    return image;
}

// Draws the path as a thick line and puts a filled triangle at its end, pointing the way the path
// runs there.
void arrow(QPainter& p, const QPainterPath& path) {
    p.setPen(QPen(accent, 12, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    const QPointF tip = path.pointAtPercent(1.0);
    const double angle = path.angleAtPercent(1.0) * std::numbers::pi / 180.0;
    // Qt measures path angles counter-clockwise with y pointing up, but image y grows downwards,
    // hence the minus. A path ending straight up has angle 90, which gives (0, -1).
    const QPointF along(std::cos(angle), -std::sin(angle));
    const QPointF across(-along.y(), along.x());
    p.setPen(Qt::NoPen);
    p.setBrush(accent);
    // The point lies 22 pixels beyond the end of the path and the base 16 before it, 40 wide, so
    // the head covers the rounded end of the line.
    p.drawPolygon(
        QPolygonF({tip + along * 22, tip - along * 16 + across * 20, tip - along * 16 - across * 20}));
}

QImage turning(Studio& studio) {
    Shot shot;
    shot.posedLayers = {2};
    shot.posedAxis = 2;
    // About 26 degrees, so the layer is plainly caught in mid-turn.
    shot.posedAngle = -0.45;
    QImage image = framed(studio.render(shot));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath drag;
    // Arrow positions are fixed picture pixels, chosen for the default tilt and zoom; they do not
    // follow the cube if the shot changes.
    drag.moveTo(215, 185);
    drag.quadTo(330, 150, 450, 165);
    arrow(p, drag);
    QPainterPath whole;
    whole.moveTo(560, 300);
    whole.quadTo(600, 200, 560, 100);
    arrow(p, whole);
    return image;
}

QImage scrambled(Studio& studio) {
    Shot shot;
    shot.moves = "R U F' L2 D B' R' U2 F D' L B2 U' R2";
    return framed(studio.render(shot));
}

QImage undoHintSolve(Studio& studio) {
    Shot shot;
    shot.moves = "R U R' U'";
    QImage image = framed(studio.render(shot));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const char* icons[] = {"icon_undo.png", "icon_ai_hinting.png", "icon_ai_solve.png"};
    for (int i = 0; i < 3; ++i) {
        // The discs start at x 60, 160 and 260, with gaps of 12, and end 28 pixels above the
        // bottom edge. The inset of 14 leaves each icon 60 pixels square.
        const QRectF disc(60 + i * 100, height - 116, 88, 88);
        p.setPen(QPen(QColor(255, 255, 255, 90), 3));
        p.setBrush(QColor(20, 22, 40, 210));
        p.drawEllipse(disc);
        p.drawImage(disc.adjusted(14, 14, -14, -14), playImage(icons[i]));
    }
    return image;
}

// The front and the back of one cube side by side: the flat view shows both at once.
QImage bothSides(Studio& studio) {
    Shot front;
    front.moves = "R U R' F2";
    // Copying the front keeps the moves identical, so both halves show the same cube state and
    // only the tilt differs.
    Shot back = front;
    back.tiltY = front.tiltY + static_cast<float>(std::numbers::pi);
    back.tiltX = -front.tiltX;
    // A view of 160 x 200 points gives 320 x 400 pixels, which fills one half of the canvas
    // without stretching.
    const QImage a = studio.render(front, {width / 4, height / 2});
    const QImage b = studio.render(back, {width / 4, height / 2});
    QImage joined = canvas();
    {
        // The inner block ends this painter before framed reads the joined picture.
        QPainter p(&joined);
        p.drawImage(QRectF(0, 0, width / 2, height), a);
        p.drawImage(QRectF(width / 2, 0, width / 2, height), b);
        p.fillRect(QRectF(width / 2 - 2, 0, 4, height), QColor(255, 255, 255, 160));
    }
    return framed(joined);
}

QImage faceMark(Studio& studio) {
    Shot shot;
    shot.moves = "F R";
    QImage image = framed(studio.render(shot));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(accent, 8));
    p.setBrush(Qt::NoBrush);
    // Two rings around the fixed point (262.4, 248), which is not worked out from the scene and
    // has to be moved by hand if the tilt or zoom changes.
    p.drawEllipse(QPointF(width * 0.41, height * 0.62), 38, 38);
    p.drawEllipse(QPointF(width * 0.41, height * 0.62), 54, 54);
    return image;
}

QImage keyboard(Studio& studio) {
    Shot shot;
    shot.moves = "R";
    shot.visibleHeight = 0.62;
    shot.zoom = 0.2;
    QImage image = framed(studio.render(shot));
    ActionKeyboardView keys;
    // In points: 260 wide with 30 on each side makes up the 320-point width, and the height comes
    // to about 60.7.
    const QRectF frame(30, 0, 260, 260 / 6.0 * 1.4);
    keys.setFrame(frame);
    keys.setBackgroundColor(foundation::Color{0, 0, 0, 0.85});
    keys.layer().setCornerRadius(10);
    // The keys need their places before the layer is drawn, and no window is shown here that would
    // lay them out.
    keys.layoutIfNeeded();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The keyboard is measured in points and the image in pixels, so the scale comes first and the
    // translation after it counts in points. It moves down by 200 - 60.7 - 12, about 127, just
    // below the 124 points the cube is centred in.
    p.scale(2.0, 2.0);
    p.translate(0, height / 2.0 - frame.height() - 12);
    keys.layer().render(p);
    return image;
}

// The cube face-on, as the camera sees it, inside a scanning frame.
QImage scanning(Studio& studio) {
    Shot shot;
    shot.moves = "R U R' U' F";
    shot.tiltX = 0.0f;
    shot.tiltY = 0.0f;
    QImage image = framed(studio.render(shot));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(52, 199, 89), 10, Qt::SolidLine, Qt::RoundCap));
    const QRectF box(width / 2.0 - 130, height / 2.0 - 130, 260, 260);
    const double arm = 50;
    for (const QPointF& corner : {box.topLeft(), box.topRight(), box.bottomLeft(), box.bottomRight()}) {
        // The signs point each arm towards the inside of the box: from the top left corner (190,
        // 70) the lines run to (240, 70) and (190, 120).
        const double sx = corner.x() < box.center().x() ? 1 : -1;
        const double sy = corner.y() < box.center().y() ? 1 : -1;
        p.drawLine(corner, corner + QPointF(sx * arm, 0));
        p.drawLine(corner, corner + QPointF(0, sy * arm));
    }
    return image;
}

} // namespace

int main(int argc, char** argv) {
    // Must exist before the keyboard view is made. It also takes Qt's own options out of argc and
    // argv, so the count below sees just the remaining arguments.
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: help-pictures OUTPUT_FOLDER\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    // Settings of its own, so that the player's stored preferences cannot change the pictures, and no
    // other run shares them.
    const foundation::PrivateFolders folders(foundation::PrivateFolders::Cache::Shared);
    // Declared after the private folders, so it is destroyed before them and the scenes never
    // outlive their settings.
    Studio studio;
    if (!studio.isValid()) {
        std::fprintf(stderr, "help-pictures: %s\n", studio.error().c_str());
        return 1;
    }
    const std::vector<std::pair<const char*, std::function<QImage(Studio&)>>> pictures{
        {"help_turning.png", turning},
        {"help_scramble.png", scrambled},
        {"help_undo_hint_solve.png", undoHintSolve},
        {"help_2d_view.png", bothSides},
        {"help_face_marks.png", faceMark},
        {"help_keyboard.png", keyboard},
        {"help_scanning.png", scanning},
    };
    for (const auto& [name, draw] : pictures) {
        // The folder is not created here, so a missing one makes the save fail. The run stops at
        // the first failure with status 1, and pictures already written stay.
        if (!draw(studio).save(out.filePath(name))) {
            std::fprintf(stderr, "help-pictures: cannot write %s\n", name);
            return 1;
        }
        std::printf("wrote %s\n", qPrintable(out.filePath(name)));
    }
    return 0;
}
