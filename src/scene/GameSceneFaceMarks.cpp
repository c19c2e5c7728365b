// The game scene's face marks and their guiding lines.
#include "controls/ColorShades.h"
#include "model/GameResource.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/WhileAlive.h"
#include "platform/scene3d/Transaction.h"
#include "scene/GameScene.h"
#include "scene/GuidingLineLabels.h"
#include "scene/SceneConversions.h"
#include "scene/SceneImages.h"

#include <algorithm>
#include <cmath>

namespace {

// Lets the player mark single facelets of the cube and draws, for each turn that moves a marked
// facelet, a numbered line with an arrow from its old place to its new one. A mark holds its cubie
// node, its original face, a marker node and two lists, the line nodes and their data, which grow
// and shrink together at the end. Lines are built by reading the model after a turn and rotating
// back to find the start, so the model must have taken the turn first. An undo takes lines off
// again from the end of the lists.
constexpr double kMarkerSide = 0.4;
// The marker's centre above the cubie's centre: half a cubie, a gap of 0.1 and half the marker.
constexpr double kMarkerRest = 0.8;
// Added to the resting height at the start: for cubie size 1 the marker falls from 2.8 to 0.8.
constexpr double kMarkerDrop = 2.0;
constexpr double kMarkerDropDuration = 0.1;
constexpr double kTubeRadius = 0.03;
// Not multiplied by the cubie size, unlike the marker's side and the tube's radius.
constexpr double kLabelFontSize = 0.8;
constexpr double kLabelFadeDuration = 0.2;
constexpr const char* kGuidingLineName = "GUDING_LINE";
constexpr const char* kMarkerName = "FACE_MARKER";

scene3d::LightingModel lightingModel(bool physicallyBased) {
    return physicallyBased ? scene3d::LightingModel::PhysicallyBased : scene3d::LightingModel::Blinn;
}

ZZVector3f unit(ZZFaceIndex face) {
    return ZZVector3fFromVector3i(ZZDirectionOfFaceIndex(face));
}

// A matte colour: the labels and arrow heads have no highlight of their own.
std::shared_ptr<scene3d::Material> plainMaterial(foundation::Color color) {
    auto material = scene3d::Material::make();
    material->diffuse.contents = color;
    material->locksAmbientWithDiffuse = true;
    material->specular.contents = foundation::Color{0, 0, 0, 1};
    return material;
}

// A middle layer's turn moves no face, so it has no notation; a wide turn from an outer face is that face's
// wide turn ("Rw'"), not the outer face's own.
std::string notationOfTurn(ZZAxisIndex axis, int rotationDirection, const std::set<int>& layers, int n) {
    // Of 3 layers, {1} alone gives an empty string, while {0, 1} gives the notation of layer 0
    // with a "w" put in after its first letter. When both outer layers turn, layer 0 names the
    // turn.
    const bool fromOuterFace = layers.contains(0) || layers.contains(n - 1);
    if (!fromOuterFace || layers.empty()) {
        return "";
    }
    const int outer = layers.contains(0) ? 0 : n - 1;
    std::string notation = ZZNotationForAxisTurn(axis, rotationDirection, outer);
    if (layers.size() > 1) {
        notation.insert(1, "w");
    }
    return notation;
}

} // namespace

// A mark is identified by its cubie node and the face it had originally, not by where the facelet
// is now, so the answer does not change as the cube turns.
std::optional<std::size_t> GameScene::faceMarkIndexAt(ZZFaceIndex face, const SCNCubeNode& cubeNode) const {
    for (std::size_t i = 0; i < m_faceMarks.size(); ++i) {
        if (m_faceMarks[i]->cubeNode().get() == &cubeNode && m_faceMarks[i]->faceIndexOriginal() == face) {
            return i;
        }
    }
    return std::nullopt;
}

// Returns false, with nothing changed or announced, for a null node or a facelet that already has
// a mark.
bool GameScene::setFacemarkAt(ZZFaceIndex face, const std::shared_ptr<SCNCubeNode>& cubeNode) {
    if (!cubeNode || faceMarkIndexAt(face, *cubeNode)) {
        return false;
    }
    unsigned long id = 0;
    // Takes the lowest id not in use: with marks 0, 1 and 3 the new one gets 2. Ids are therefore
    // reused after a removal, while the remaining marks keep theirs.
    while (std::any_of(m_faceMarks.begin(), m_faceMarks.end(),
                       [id](const auto& mark) { return mark->markId() == id; })) {
        ++id;
    }
    auto mark = ZZFaceMark::faceMarkWithId(id, cubeNode, face);
    m_faceMarks.push_back(mark);
    foundation::logLine("mark tapped face!");
    showLabelOfFaceMark(*mark);

    const double s = m_cubieSize;
    auto plane =
        scene3d::Geometry::plane(static_cast<float>(kMarkerSide * s), static_cast<float>(kMarkerSide * s));
    auto material = plane->firstMaterial();
    material->diffuse.contents = bundleImage(":/images/icon_marker.png");
    material->locksAmbientWithDiffuse = true;
    material->doubleSided = true;
    material->lightingModel = lightingModel(m_usesPhysicallyBasedLighting);
    auto marker = scene3d::Node::make();
    marker->setName(kMarkerName);
    marker->setGeometry(std::move(plane));
    const ZZVector3f outward = unit(face);
    // Turns the plane's upward direction to point away from the face. The face is the original one
    // because the marker hangs on the cubie's node and is placed in that node's own frame.
    marker->setOrientation(toSceneQuaternion(ZZQuaternionFromVectors({0, 1, 0}, outward)));
    // The height to fall from is set before the transaction begins, so that just the way down
    // belongs to the animation.
    marker->setPosition(
        toSceneVector(ZZVector3fScale(outward, static_cast<float>((kMarkerRest + kMarkerDrop) * s))));
    cubeNode->addChildNode(marker);
    mark->setMarkerNode(marker);
    scene3d::Transaction::begin();
    scene3d::Transaction::setAnimationDuration(kMarkerDropDuration);
    scene3d::Transaction::setTimingFunction(scene3d::TimingFunction::EaseOut);
    marker->setPosition(toSceneVector(ZZVector3fScale(outward, static_cast<float>(kMarkerRest * s))));
    scene3d::Transaction::commit();

    // The callback runs later, so it keeps its own copy of the face and a shared hold on the node.
    postToDelegate([face, cubeNode](GameSceneDelegate& d, GameScene& scene) {
        d.gameSceneDidSetFacemarkAt(scene, face, cubeNode);
    });
    return true;
}

// The cubie's materials are indexed by original face, and the label goes into the emission of that
// one material, leaving its diffuse colour alone. A geometry with fewer materials gets no label.
void GameScene::showLabelOfFaceMark(const ZZFaceMark& mark) {
    const auto& materials = mark.cubeNode()->geometry()->materials();
    const auto side = static_cast<std::size_t>(mark.faceIndexOriginal());
    if (side < materials.size()) {
        materials[side]->emission.contents =
            faceMarkLabelImage(GameResource::NSStringFromFaceMarkId(mark.markId()));
    }
}

// Undoes what is visible of a mark: the label goes back to black emission, and the marker and
// lines leave the scene. The mark itself stays in m_faceMarks, and the callers take it out.
void GameScene::clearFaceMark(ZZFaceMark& mark) {
    const auto& materials = mark.cubeNode()->geometry()->materials();
    const auto side = static_cast<std::size_t>(mark.faceIndexOriginal());
    if (side < materials.size()) {
        materials[side]->emission.contents = foundation::Color{0, 0, 0, 1};
    }
    if (mark.markerNode()) {
        mark.markerNode()->removeFromParentNode();
    }
    for (const auto& line : mark.guidingLineNodes()) {
        line->removeFromParentNode();
    }
}

// Returns false for a null node or an unmarked facelet, and then sends no notification.
bool GameScene::removeFaceMarksAt(ZZFaceIndex face, const std::shared_ptr<SCNCubeNode>& cubeNode) {
    const auto index = cubeNode ? faceMarkIndexAt(face, *cubeNode) : std::nullopt;
    if (!index) {
        return false;
    }
    clearFaceMark(*m_faceMarks[*index]);
    m_faceMarks.erase(m_faceMarks.begin() + static_cast<std::ptrdiff_t>(*index));
    postToDelegate([face, cubeNode](GameSceneDelegate& d, GameScene& scene) {
        d.gameSceneDidRemoveFacemarkAt(scene, face, cubeNode);
    });
    return true;
}

void GameScene::removeAllFaceMarks() {
    for (const auto& mark : m_faceMarks) {
        clearFaceMark(*mark);
        // Face and node are copied out because m_faceMarks is already empty when the notifications
        // run, one for each mark.
        postToDelegate([face = mark->faceIndexOriginal(), node = mark->cubeNode()](GameSceneDelegate& d,
                                                                                   GameScene& scene) {
            d.gameSceneDidRemoveFacemarkAt(scene, face, node);
        });
    }
    m_faceMarks.clear();
}

// Changes the line nodes that exist now. Lines built later take their visibility from the mark's
// own guidingLinesHidden(), which is not written here.
void GameScene::showHideGuidingLinesOfFaceMark(ZZFaceMark& faceMark, bool hidden) {
    for (const auto& line : faceMark.guidingLineNodes()) {
        line->setHidden(hidden);
    }
    if (auto delegate = m_delegate.lock()) {
        delegate->gameSceneDidChangeGuidingLinesVisibilityOfFaceMark(*this, faceMark);
    }
}

// Adds at most one line to each mark whose cubie lies in the turned layers, and returns the new
// lines in the form _removeGuidingLines takes. It is safe to look up the affected cubies after the
// turn, since a turn keeps its cubies within the same layers.
GameScene::GuidingLines GameScene::_buildGuidingLineNodesResultingFromRotationWithAxisIndex(
    ZZAxisIndex axis, const std::set<int>& layers, int rotationDirection) {
    GuidingLines result;
    const auto affected = m_cubeModel->cubiesAffectedByRotationWithAxis(axis, layers);
    const std::string notation = notationOfTurn(axis, rotationDirection, layers, m_numLayers);
    for (const auto& mark : m_faceMarks) {
        const ZZCubie* cubie = mark->cubeNode()->cubie();
        if (std::find(affected.begin(), affected.end(), cubie) == affected.end()) {
            continue;
        }
        const ZZVector3i p1 = cubie->gridPosition();
        const ZZFaceIndex f1 = cubie->currentFaceletIndexAt(mark->faceIndexOriginal());
        // The model already stands at the end of the turn, so the start is found by turning the
        // present place and face back by the same count.
        const ZZVector3i p0 = m_cubeModel->rotatedGridPositionFrom(p1, axis, -rotationDirection);
        const ZZFaceIndex f0 = m_cubeModel->rotatedFaceIndexOf(f1, axis, -rotationDirection);
        // Numbers run separately for each mark: one that has two lines gets 3 next.
        const long number = static_cast<long>(mark->guidingLineNodes().size()) + 1;
        auto line = _buildGuidingLineNodeFromGridPosition(p0, f0, p1, f1, mark->faceIndexOriginal(),
                                                          guidingLineLabelText(number, notation));
        // A facelet that ends where it began, such as the centre of a turned outer face, has no
        // path to draw. It gets no line and uses up no number.
        if (!line) {
            continue;
        }
        line->setName(kGuidingLineName);
        line->setHidden(mark->guidingLinesHidden());
        result.push_back(line);
        // The line hangs on the ornaments container and not on the cubie's node, so later moves of
        // that node do not drag it along.
        m_cubesOrnamentsContainer->addChildNode(line);
        // Both lists must get their entry together, because _removeGuidingLines drops the last of
        // each as a pair.
        mark->guidingLineNodes().push_back(line);
        mark->guidingLines().push_back({p0, f0, p1, f1, mark->faceIndexOriginal(), notation});
        // The label fades in.
        const auto& label = line->textNode();
        label->setOpacity(0);
        scene3d::Transaction::begin();
        scene3d::Transaction::setAnimationDuration(kLabelFadeDuration);
        scene3d::Transaction::setTimingFunction(scene3d::TimingFunction::EaseOut);
        label->setOpacity(1);
        scene3d::Transaction::commit();
    }
    return result;
}

// Returns a line that is not yet in the scene, or null when neither place nor face changes. The
// tube comes from SCNGuidingLineNode; the stand-off, colours, label and arrow head are added here.
std::shared_ptr<SCNGuidingLineNode>
GameScene::_buildGuidingLineNodeFromGridPosition(ZZVector3i from, ZZFaceIndex faceIndexFrom, ZZVector3i to,
                                                 ZZFaceIndex faceIndexTo, ZZFaceIndex originalFaceIndex,
                                                 const std::string& labelText) {
    foundation::logLine("_buildGuidingLineFromGrid:" + ZZStringFromVector3i(from) + " faceIndexFrom:" +
                        ZZFaceNameOfFaceIndex(faceIndexFrom) + " toGridPosition:" + ZZStringFromVector3i(to) +
                        " faceIndexTo:" + ZZFaceNameOfFaceIndex(faceIndexTo) +
                        " originalFaceIndex:" + ZZFaceNameOfFaceIndex(originalFaceIndex));
    if (ZZVector3iEqual(from, to) && faceIndexFrom == faceIndexTo) {
        return nullptr;
    }
    const double s = m_cubieSize;
    const double r = kTubeRadius * s;
    auto line = SCNGuidingLineNode::guidingLineNodeWithGridCenterPosFrom(
        _cubieNodePositionAtGridPosition(from, s, m_numLayers), faceIndexFrom,
        _cubieNodePositionAtGridPosition(to, s, m_numLayers), faceIndexTo, originalFaceIndex, labelText, s,
        r);

    const ZZVector3f d0 = unit(faceIndexFrom);
    const ZZVector3f d1 = unit(faceIndexTo);
    ZZVector3f pMid;
    ZZVector3f p52;
    ZZVector3f tangent;
    ZZVector3f m;
    // Type 1 is a cubic curve with two control points, and the other case a quadratic one using
    // cp1 alone. The arrow sits at the middle, 0.5, and the label slightly further on, at 0.52.
    // The quadratic tangent is normalised because it also goes into m, where its length would
    // stretch the stand-off.
    if (line->bezierCurveType() == 1) {
        pMid = ZZBezierCubicPoint(line->pointFrom(), line->cp1(), line->cp2(), line->pointTo(), 0.5f);
        p52 = ZZBezierCubicPoint(line->pointFrom(), line->cp1(), line->cp2(), line->pointTo(), 0.52f);
        tangent = ZZBezierCubicTangent(line->pointFrom(), line->cp1(), line->cp2(), line->pointTo(), 0.5f);
        m = ZZVector3fCross(d0, d1);
    } else {
        pMid = ZZBezierQuadraticPoint(line->pointFrom(), line->cp1(), line->pointTo(), 0.5f);
        p52 = ZZBezierQuadraticPoint(line->pointFrom(), line->cp1(), line->pointTo(), 0.52f);
        tangent = ZZVector3fNormalize(
                      ZZBezierQuadraticTangent(line->pointFrom(), line->cp1(), line->pointTo(), 0.5f))
                      .vector;
        m = ZZVector3fCross(d0, tangent);
    }
    // The whole line stands off its path a little, and keeps standing off the same way as the cube turns.
    line->setStandOff(ZZVector3fScale(m, static_cast<float>(std::max(0.05 * s, 3 * r))));
    line->setPosition(toSceneVector(line->standOff()));

    // A face without a colour of its own falls back to mid grey.
    const foundation::Color color =
        GameResource::UIColorForFaceIndex(originalFaceIndex).value_or(foundation::Color{0.5, 0.5, 0.5, 1});
    auto tube = line->geometry()->firstMaterial();
    tube->diffuse.contents = color;
    tube->locksAmbientWithDiffuse = true;
    tube->specular.contents = foundation::Color{1, 1, 1, 1};
    tube->shininess = 4;
    tube->roughness.contents = foundation::Color{0.5, 0.5, 0.5, 1};
    tube->metalness.contents = foundation::Color{0, 0, 0, 1};
    tube->lightingModel = lightingModel(m_usesPhysicallyBasedLighting);
    const foundation::Color shade = darker(color);

    // The outline is made at size 100 and scaled by 0.8 / 100 = 0.008, which brings it to the
    // label size.
    auto text = scene3d::Geometry::extrudedOutline(guidingLineLabelOutline(labelText, 100.0),
                                                   static_cast<float>(r), kLabelFontSize / 100.0);
    text->setMaterials({plainMaterial(shade)});
    auto label = scene3d::Node::make();
    label->setGeometry(text);
    label->setPosition(toSceneVector(p52));
    const scene3d::Vec3 lo = text->mesh()->boundsMin;
    const scene3d::Vec3 hi = text->mesh()->boundsMax;
    const scene3d::Vec3 size = hi - lo;
    const scene3d::Vec3 centre = (lo + hi) * 0.5f;
    // The pivot is the point of the text that lands on p52. With m = (0, 1, 0) and text 0.5 high
    // it lies 0.3 above the text's centre, so the text hangs below p52 with a gap of 0.05 to its
    // upper edge. A factor of 0.5 would make them touch.
    label->setPivot(scene3d::Mat4::translation(
        centre + scene3d::Vec3{m.x * 0.6f * size.x, m.y * 0.6f * size.y, m.z * 0.6f * size.z}));
    line->addChildNode(label);
    line->setTextNode(label);

    auto cone =
        scene3d::Geometry::cone(static_cast<float>(r), static_cast<float>(2 * r), static_cast<float>(8 * r));
    cone->setMaterials({plainMaterial(shade)});
    auto arrow = scene3d::Node::make();
    arrow->setGeometry(std::move(cone));
    arrow->setPosition(toSceneVector(pMid));
    arrow->setOrientation(toSceneQuaternion(ZZQuaternionFromVectors({0, 1, 0}, tangent)));
    line->addChildNode(arrow);
    line->setArrowNode(arrow);
    return line;
}

void GameScene::_removeGuidingLines(const GuidingLines& lines) {
    for (const auto& line : lines) {
        for (const auto& mark : m_faceMarks) {
            auto& nodes = mark->guidingLineNodes();
            if (!nodes.empty() && nodes.back() == line) {
                nodes.pop_back();
                mark->guidingLines().pop_back();
                line->removeFromParentNode();
            }
        }
    }
}
