/*
 * Checks how a scene marks stickers and draws guiding lines along the paths that marked stickers
 * take. A mark puts a label on the sticker's material and a marker node on its cubie; a committed
 * turn with addGuidingLines set then adds a line to each mark whose sticker it moved, and undoing
 * the turn takes that line away. Most tests commit turns directly to skip the animation, and
 * advance the loop by hand where timing matters. The delegate's recorded events show which notices
 * arrived and in what state the scene was by then. The last tests cover the arrow that indicates a
 * turn.
 */
#include "../scene3d/GuiTestSupport.h"
#include "SceneTestSupport.h"
#include "model/GameResource.h"
#include "scene/GuidingLineLabels.h"
#include "scene/GuidingLineNodes.h"

#include <memory>

namespace {

// Records the face-mark notices with the marks' count at the time.
class MarkDelegate : public GameSceneDelegate {
public:
    // The count is read when the notice arrives, not when the mark was set, so the text also shows
    // whether the scene's list was already up to date.
    void gameSceneDidSetFacemarkAt(GameScene& scene, ZZFaceIndex face,
                                   const std::shared_ptr<SCNCubeNode>&) override {
        events.push_back("set " + std::to_string(face) + " of " + std::to_string(scene.faceMarks().size()));
    }
    void gameSceneDidRemoveFacemarkAt(GameScene& scene, ZZFaceIndex face,
                                      const std::shared_ptr<SCNCubeNode>&) override {
        events.push_back("removed " + std::to_string(face) + " of " +
                         std::to_string(scene.faceMarks().size()));
    }
    void gameSceneDidChangeGuidingLinesVisibilityOfFaceMark(GameScene&, const ZZFaceMark& mark) override {
        events.push_back("visibility " + std::to_string(mark.markId()));
    }
    std::vector<std::string> events;
};

class FaceMarks : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        // Qt needs a GUI application before it can draw text into an image, as the mark labels do,
        // so this comes before any mark is set.
        ensureGuiApplication();
        makeScene(3);
        scene->setDelegate(delegate);
    }

    std::shared_ptr<SCNCubeNode> nodeAt(ZZVector3i p) const { return scene->_cubeNodeAtGridPosition(p); }
    bool mark(ZZVector3i p, ZZFaceIndex face) { return scene->setFacemarkAt(face, nodeAt(p)); }
    // Commits a turn straight to the model with guiding lines switched on. The returned turn
    // carries the line nodes it generated, which callers need to undo it or to remove its lines.
    CubeTurn commit(std::set<int> layers, ZZAxisIndex axis, int direction = 1, bool applyToLayer = true) {
        CubeTurn t = turn(std::move(layers), axis, direction, applyToLayer);
        t.addGuidingLines = true;
        return scene->cubeNodesDidRotateWithLayers(t);
    }
    // Materials are stored in the order of the side indices. A null image means that the side has
    // no label.
    const QImage* emissionOf(const std::shared_ptr<SCNCubeNode>& node, ZZFaceIndex side) const {
        return node->geometry()->materials()[static_cast<std::size_t>(side)]->emission.image();
    }

    std::shared_ptr<MarkDelegate> delegate = std::make_shared<MarkDelegate>();
};

// The front face's top-right corner sticker and the front centre, on a solved 3x3.
const ZZVector3i kCorner{2, 2, 2};
const ZZVector3i kCentre{1, 1, 2};
// The front's top edge: a turn of the front layer takes it to {2, 1, 2}, so it gets a line where
// the centre gets none.
const ZZVector3i kTopEdge{1, 2, 2};

} // namespace

// Unicode keeps the circled numbers in three separate blocks, 1 to 20, 21 to 35 and 36 to 50. The
// rows take both ends of each block, where an offset error would show, and 51 as the first plain
// number.
TEST(GuidingLineLabels, NumbersAreCircledUpToFiftyAndOuterTurnsAddTheirNotation) {
    const std::vector<std::pair<std::pair<long, std::string>, std::string>> table{
        {{1, ""}, "\u2460"},  {{2, "R'"}, "\u2461:R'"}, {{20, ""}, "\u2473"},
        {{21, ""}, "\u3251"}, {{35, "U"}, "\u325F:U"},  {{36, ""}, "\u32B1"},
        {{50, ""}, "\u32BF"}, {{51, ""}, "51"},         {{120, "F"}, "120:F"},
    };
    for (const auto& [input, label] : table) {
        EXPECT_EQ(guidingLineLabelText(input.first, input.second), label) << input.first;
    }
}

TEST_F(FaceMarks, MarksTakeTheLowestFreeNumberAndAStickerHoldsOneMark) {
    ASSERT_TRUE(mark({0, 0, 2}, 0));
    ASSERT_TRUE(mark(kCentre, 0));
    ASSERT_TRUE(mark(kCorner, 0));
    EXPECT_FALSE(mark(kCentre, 0));
    EXPECT_EQ(scene->faceMarks().size(), 3u);
    EXPECT_TRUE(mark(kCorner, 1)) << "another side of the same cubie is another sticker";
    // The four marks hold 0, 1, 2 and 3, and removing the centre frees 1. The next mark takes that
    // number but joins the end of the list, which gives 0, 2, 3, 1.
    ASSERT_TRUE(scene->removeFaceMarksAt(0, nodeAt(kCentre)));
    EXPECT_FALSE(scene->removeFaceMarksAt(0, nodeAt(kCentre)));
    ASSERT_TRUE(mark(kTopEdge, 0));
    std::vector<unsigned long> ids;
    for (const auto& m : scene->faceMarks())
        ids.push_back(m->markId());
    EXPECT_EQ(ids, (std::vector<unsigned long>{0, 2, 3, 1}));
    // The result is the place in the list, here 3, and not the mark's number, which is 1.
    EXPECT_EQ(scene->faceMarkIndexAt(0, *nodeAt(kTopEdge)), std::optional<std::size_t>(3));
    EXPECT_EQ(scene->faceMarkIndexAt(4, *nodeAt(kTopEdge)), std::nullopt);
    EXPECT_EQ(scene->faceMarks().front()->description(), "FaceMark[CubeNode [0, 0, 2], FRONT]");
}

TEST_F(FaceMarks, AMarkShowsItsLabelAndDropsItsMarkerOntoTheSticker) {
    ASSERT_TRUE(mark(kCorner, 0));
    const auto& m = *scene->faceMarks().front();
    ASSERT_NE(emissionOf(nodeAt(kCorner), 0), nullptr);
    EXPECT_EQ(emissionOf(nodeAt(kCorner), 0)->size(), QSize(100, 100));
    ASSERT_TRUE(m.markerNode());
    EXPECT_EQ(m.markerNode()->parentNode(), nodeAt(kCorner));
    const float s = static_cast<float>(scene->cubieSize());
    EXPECT_NEAR(m.markerNode()->presentationPosition().z, 2.8f * s, 1e-4f);
    // The marker falls two cubie sizes in 0.1 s, from 2.8 to 0.8 of a cubie out from the cubie's
    // centre. The sticker itself lies at 0.5, so the marker stops a little above it.
    loop.advance(0.1);
    EXPECT_NEAR(m.markerNode()->presentationPosition().z, 0.8f * s, 1e-4f);
    EXPECT_NEAR(m.markerNode()->presentationPosition().x, 0, 1e-4f);

    ASSERT_TRUE(scene->removeFaceMarksAt(0, nodeAt(kCorner)));
    EXPECT_EQ(emissionOf(nodeAt(kCorner), 0), nullptr) << "the label's glow is gone";
    EXPECT_EQ(m.markerNode()->parentNode(), nullptr);
    // Lets notices still in the queue reach the delegate. The first one arrived while the mark was
    // in the list, the second after it had left.
    loop.runPending();
    EXPECT_EQ(delegate->events, (std::vector<std::string>{"set 0 of 1", "removed 0 of 0"}));
}

TEST_F(FaceMarks, TurnsThatMoveAMarkedStickerAddNumberedLinesWithTheirTurnsNotation) {
    ASSERT_TRUE(mark(kCentre, 0));
    ASSERT_TRUE(mark(kTopEdge, 0));
    // F: the front centre turns in place, the edge moves to the right.
    const CubeTurn f = commit({2}, 5);
    EXPECT_EQ(guidingLinesOf(f.guidingLineNodesGenerated).size(), 1u);
    const auto& centre = *scene->faceMarks()[0];
    const auto& edge = *scene->faceMarks()[1];
    // A sticker that only spins in place has not moved, so no line is made for it.
    EXPECT_TRUE(centre.guidingLines().empty());
    ASSERT_EQ(edge.guidingLines().size(), 1u);
    EXPECT_EQ(edge.guidingLines()[0].notionText, "F");
    EXPECT_EQ(edge.guidingLines()[0].gridPositionFrom, kTopEdge);
    EXPECT_EQ(edge.guidingLines()[0].gridPositionTo, (ZZVector3i{2, 1, 2}));
    // The middle layer about +x takes the front centre down; the edge, now at x = 2, stays.
    commit({1}, 0);
    ASSERT_EQ(centre.guidingLines().size(), 1u);
    // An inner layer has no face notation, so the text stays empty, though the line is still made.
    EXPECT_EQ(centre.guidingLines()[0].notionText, "");
    EXPECT_EQ(centre.guidingLines()[0].faceIndexFrom, 0);
    EXPECT_EQ(centre.guidingLines()[0].faceIndexTo, 5);
    // R' (the far layer about +x): the edge moves again; a turn without lines adds none.
    commit({2}, 0);
    ASSERT_EQ(edge.guidingLines().size(), 2u);
    EXPECT_EQ(edge.guidingLines()[1].notionText, "R'");
    // This turn moves the edge as well, but turn() alone leaves addGuidingLines off.
    CubeTurn quiet = turn({2}, 0, 1);
    EXPECT_TRUE(scene->cubeNodesDidRotateWithLayers(quiet).guidingLineNodesGenerated.empty());
    EXPECT_EQ(edge.guidingLines().size(), 2u);
    for (const auto& line : edge.guidingLineNodes()) {
        EXPECT_EQ(line->name(), "GUDING_LINE");
        EXPECT_EQ(line->categoryBitMask(), 2u);
        // Lines hang in the ornaments container and not on the cubie, so a later turn of that
        // cubie doesn't carry them off the path they show.
        EXPECT_EQ(line->parentNode(), scene->cubesOrnamentsContainer());
        ASSERT_TRUE(line->textNode());
        ASSERT_TRUE(line->arrowNode());
    }
    const foundation::Color green = *GameResource::UIColorForFaceIndex(0);
    EXPECT_EQ(edge.guidingLineNodes()[0]->geometry()->firstMaterial()->diffuse.color(), green);
}

TEST_F(FaceMarks, AWideTurnFromAnOuterFaceIsLabelledAsThatFacesWideTurn) {
    makeScene(4);
    ASSERT_TRUE(mark({3, 3, 3}, 0));
    // Layers 2 and 3 are the two outermost of four along this axis. The layer at the face gives
    // the letter, and the second layer makes it a wide turn.
    commit({2, 3}, 0);
    ASSERT_EQ(scene->faceMarks()[0]->guidingLines().size(), 1u);
    EXPECT_EQ(scene->faceMarks()[0]->guidingLines()[0].notionText, "Rw'");
}

TEST_F(FaceMarks, TheLabelFadesInOverAFifthOfASecond) {
    ASSERT_TRUE(mark(kTopEdge, 0));
    commit({2}, 5);
    const auto& label = scene->faceMarks()[0]->guidingLineNodes()[0]->textNode();
    EXPECT_FLOAT_EQ(label->presentationOpacity(), 0);
    loop.advance(0.1);
    // With a steady fade the opacity would be just 0.5 at half time; easing out puts it above
    // that.
    EXPECT_GT(label->presentationOpacity(), 0.5f) << "eased out";
    EXPECT_LT(label->presentationOpacity(), 1);
    loop.advance(0.1);
    EXPECT_FLOAT_EQ(label->presentationOpacity(), 1);
}

TEST_F(FaceMarks, UndoRemovesOnlyLinesThatAreStillTheNewestOfTheirMark) {
    ASSERT_TRUE(mark(kTopEdge, 0));
    const CubeTurn first = commit({2}, 5);
    const CubeTurn second = commit({2}, 5);
    // A reference, so the sizes below follow each removal. The older node is copied instead, which
    // keeps it alive for the parent check at the end.
    const auto& lines = scene->faceMarks()[0]->guidingLineNodes();
    ASSERT_EQ(lines.size(), 2u);
    const auto older = lines[0];
    // The second turn's line is newer, so taking out the first would leave a gap in the path. The
    // call changes nothing.
    scene->_removeGuidingLines(guidingLinesOf(first.guidingLineNodesGenerated));
    EXPECT_EQ(lines.size(), 2u) << "not the newest: stays";
    // Undoing in reverse order makes each turn's line the newest at its moment. The node and its
    // record in guidingLines go together.
    scene->undoRotateLayers(second, 0.15, {});
    loop.advance(0.2);
    EXPECT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], older);
    EXPECT_EQ(scene->faceMarks()[0]->guidingLines().size(), 1u);
    scene->undoRotateLayers(first, 0.15, {});
    loop.advance(0.2);
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(older->parentNode(), nullptr);
}

TEST_F(FaceMarks, LinesTurnWithTheWholeCubeAndStayOnTheirPath) {
    ASSERT_TRUE(mark(kTopEdge, 0));
    commit({2}, 5);
    const auto line = scene->faceMarks()[0]->guidingLineNodes()[0];
    // Both lambdas read the line's transform afresh on each call, so the same expression gives the
    // place before and after the turn.
    auto endOf = [&] { return line->localTransform().transformPoint(toSceneVector(line->pointTo())); };
    auto labelAt = [&] { return line->localTransform().transformPoint(line->textNode()->position()); };
    const scene3d::Vec3 end = endOf();
    const scene3d::Vec3 label = labelAt();
    // A whole-cube turn about +y: every point of the line goes where the cube takes it.
    scene->rotateLayers(turn(ZZAllLayers(3), 2, 1, false), 0.25, {});
    loop.advance(0.5);
    // The expected places come from turning the old ones by a quarter about +y with the model's
    // own quaternion functions, independently of the line's transform.
    const ZZQuaternion q = ZZQuaternionMakeWithAxisAngle(ZZVector3i{0, 1, 0}, 1.5707963267948966f);
    const scene3d::Vec3 wantEnd = toSceneVector(ZZQuaternionRotateVector3f(toModelVector(end), q));
    const scene3d::Vec3 wantLabel = toSceneVector(ZZQuaternionRotateVector3f(toModelVector(label), q));
    EXPECT_LT(scene3d::length(endOf() - wantEnd), 1e-4f);
    EXPECT_LT(scene3d::length(labelAt() - wantLabel), 1e-4f);
    // The marked sticker (now looking right) is where the line ends: half a cubie out of its cubie.
    const ZZCubie& cubie = *scene->faceMarks()[0]->cubeNode()->cubie();
    // currentFaceletIndexAt(0) tells which way the sticker that began on side 0 faces now; half a
    // cubie in that direction from the cubie's centre is the sticker's middle.
    const scene3d::Vec3 sticker =
        modelPosition(cubie) +
        toSceneVector(ZZDirectionOfFaceIndex(cubie.currentFaceletIndexAt(0))) * float(scene->cubieSize() / 2);
    // The line's end need not meet the middle exactly, so a tenth of a cubie is allowed.
    EXPECT_LT(scene3d::length(endOf() - sticker), 0.1f * float(scene->cubieSize()));
}

TEST_F(FaceMarks, HidingLinesLeavesTheMarksFlagToTheCallerAndTellsTheDelegateAtOnce) {
    ASSERT_TRUE(mark(kTopEdge, 0));
    commit({2}, 5);
    // Delivers the notice of the new mark first, so that it can't turn up among the events checked
    // below.
    loop.runPending();
    delegate->events.clear();
    ZZFaceMark& m = *scene->faceMarks()[0];
    // Hides the existing line nodes only. A caller who wants later lines hidden too must also set
    // the mark's flag, as done further down.
    scene->showHideGuidingLinesOfFaceMark(m, true);
    EXPECT_TRUE(m.guidingLineNodes()[0]->isHidden());
    EXPECT_FALSE(m.guidingLinesHidden());
    EXPECT_EQ(delegate->events, (std::vector<std::string>{"visibility 0"}));
    m.setGuidingLinesHidden(true);
    commit({2}, 5);
    EXPECT_TRUE(m.guidingLineNodes()[1]->isHidden()) << "a hidden mark's new lines start hidden";
}

TEST_F(FaceMarks, RemovingAllMarksClearsEveryMarkAndTellsOncePerMark) {
    ASSERT_TRUE(mark(kTopEdge, 0));
    ASSERT_TRUE(mark(kCorner, 1));
    commit({2}, 5);
    loop.runPending();
    delegate->events.clear();
    // A copy, because the marks and their own lists are gone after the removal.
    const auto lines = scene->faceMarks()[0]->guidingLineNodes();
    scene->removeAllFaceMarks();
    EXPECT_TRUE(scene->faceMarks().empty());
    EXPECT_EQ(emissionOf(nodeAt(kTopEdge), 0), nullptr);
    EXPECT_EQ(lines[0]->parentNode(), nullptr);
    loop.runPending();
    // Both notices report zero marks left: they arrive after the whole list has been emptied, not
    // between single removals.
    EXPECT_EQ(delegate->events, (std::vector<std::string>{"removed 0 of 0", "removed 1 of 0"}));
}

TEST_F(FaceMarks, ARestyleKeepsTheLabelsOfMarkedStickers) {
    ASSERT_TRUE(mark(kCorner, 0));
    // The label is an image in the sticker's material, the same place a change of style works on,
    // so it must still be there afterwards.
    scene->setCubieStyleOfBlackEdged(false);
    EXPECT_NE(emissionOf(nodeAt(kCorner), 0), nullptr);
}

TEST_F(FaceMarks, TheTurnArrowRunsFromTheLayersNextAxisRoundToTheThird) {
    const float s = static_cast<float>(scene->cubieSize());
    // R (layer 2 about -x): e = -x, v = -y, w = -x cross -y = +z; the layer's centre at x = s.
    const auto holder =
        scene->_buildRotationIndicationNodeFromRotationWithAxisIndex(1, {2}, 1, {0, 0, 1, 1}, {0, 0, 1, 0});
    ASSERT_EQ(holder->childNodes().size(), 1u);
    const auto& arrow = holder->childNodes()[0];
    const scene3d::Mesh& tube = *arrow->geometry()->mesh();
    // Half the layer's side is 1.5 * s, and times the root of 2 that is the distance to its
    // corners, about 2.12 * s. The arrow's ring therefore goes round the layer's square through
    // its corners.
    const float R = s * 1.5f * 1.4142135f;
    const float r = 0.1f * s;
    const scene3d::Vec3 startCentre{s, -R, 0};
    const scene3d::Vec3 endCentre{s, 0, R};
    // The first and last vertices lie on the tube's skin, so they are one tube radius away from
    // the centre line's ends, not on them.
    EXPECT_NEAR(scene3d::length(tube.vertices.front().position - startCentre), r, 1e-3f);
    EXPECT_NEAR(scene3d::length(tube.vertices.back().position - endCentre), r, 1e-3f);
    ASSERT_EQ(arrow->childNodes().size(), 1u);
    EXPECT_LT(scene3d::length(arrow->childNodes()[0]->position() - endCentre), 1e-4f);
}

TEST_F(FaceMarks, AnIndicatedTurnShowsItsArrowUntilTheTurnCommits) {
    CubeTurn r = turn({2}, 1, 1);
    r.showingRotationIndication = true;
    bool done = false;
    scene->rotateLayers(r, 0.25, [&](const CubeTurn&) { done = true; });
    const auto children = [&] { return scene->cubieNodesContainer()->childNodes().size(); };
    // A 3x3 has 26 cubie nodes, as there is none in the middle; the arrow is the 27th child.
    EXPECT_EQ(children(), 27u);
    loop.advance(0.125);
    // The arrow was added last, so back() finds it. Halfway through the turn it is not fully
    // opaque.
    EXPECT_LT(scene->cubieNodesContainer()->childNodes().back()->presentationOpacity(), 1);
    loop.advance(0.2);
    EXPECT_TRUE(done);
    // The commit takes the arrow away again, leaving just the cubies in the container.
    EXPECT_EQ(children(), 26u);
}
