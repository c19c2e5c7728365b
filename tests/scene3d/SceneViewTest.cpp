/*
 * Checks how a SceneView maps between world and view points and what it finds under a view point,
 * then the shapes of the built-in meshes. Nothing is rendered: projecting and hit testing need
 * just the scene, the camera node and the bounds size. The hit tests first project a world point
 * to learn where to aim, so an error in projection can make them fail as well.
 */
#include "platform/scene3d/SceneView.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace scene3d;

namespace {

// A 3x3 wall of unit boxes in the z = 0 plane, seen by a camera on +z with a 30 degree horizontal field of
// view, as the game scene sets it up.
struct BoxWall {
    std::shared_ptr<Scene> scene = std::make_shared<Scene>();
    std::shared_ptr<Node> camera = Node::make();
    // Filled row by row from the bottom left, so the box at (x, y) has index (y + 1) * 3 + (x +
    // 1): 4 is the centre and 5 is its right neighbour.
    std::vector<std::shared_ptr<Node>> boxes;
    SceneView view;

    BoxWall() {
        auto cam = Camera::make();
        cam->fieldOfView = 30;
        cam->projectionDirection = ProjectionDirection::Horizontal;
        cam->automaticallyAdjustsZRange = true;
        camera->setCamera(cam);
        camera->setPosition({0, 0, 20});
        scene->rootNode()->addChildNode(camera);
        for (int y = -1; y <= 1; ++y) {
            for (int x = -1; x <= 1; ++x) {
                auto box = Node::make();
                // Boxes 0.95 wide at a spacing of 1 leave gaps of 0.05, and their front faces lie
                // at z = 0.475.
                box->setGeometry(Geometry::box(0.95f, 0.95f, 0.95f, 0.12f));
                box->setPosition({static_cast<float>(x), static_cast<float>(y), 0});
                box->setName("BOX");
                scene->rootNode()->addChildNode(box);
                boxes.push_back(box);
            }
        }
        view.setScene(scene);
        view.setPointOfView(camera);
        view.setBoundsSize({400, 800});
    }
};

} // namespace

TEST(SceneView, ProjectionUsesTheHorizontalFieldOfView) {
    BoxWall wall;
    // Width of 3 units at distance d spans 3 * (W / 2) / (tan 15 * d) points.
    const float d = 20;
    const Vec3 a = wall.view.projectPoint({0, 0, 0});
    const Vec3 b = wall.view.projectPoint({3, 0, 0});
    EXPECT_NEAR(a.x, 200, 1e-3);
    EXPECT_NEAR(a.y, 400, 1e-3);
    // tan 15 is about 0.268, so 600 / 5.36 gives about 112 points. Were the 30 degrees taken
    // vertically, the height of 800 would count and the distance would double.
    EXPECT_NEAR(b.x - a.x, 3 * 200 / (std::tan(M_PI / 12) * d), 1e-2);
    EXPECT_LT(wall.view.projectPoint({0, 1, 0}).y, a.y) << "view y grows downwards";
}

TEST(SceneView, UnprojectInvertsProject) {
    BoxWall wall;
    const Vec3 p{0.7f, -1.2f, 0.4f};
    const Vec3 q = wall.view.projectPoint(p);
    // The z that projectPoint returns carries the depth. Without it the view point would fix only
    // a ray, not one point on it.
    const Vec3 back = wall.view.unprojectPoint(q);
    EXPECT_NEAR(back.x, p.x, 1e-3);
    EXPECT_NEAR(back.y, p.y, 1e-3);
    EXPECT_NEAR(back.z, p.z, 1e-3);
}

TEST(SceneView, HitOnAFaceCentreGivesTheBoxItsExactNormalAndTheFrontSlot) {
    BoxWall wall;
    const auto& target = wall.boxes[5]; // x = +1, y = 0
    // The aim is at the middle of the front face. The box sits off the camera's axis, so its own
    // centre projects to a slightly different view point.
    const Vec3 centre = wall.view.projectPoint({1, 0, 0.475f});
    const auto hits = wall.view.hitTest({centre.x, centre.y});
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits[0].node, target);
    // Compared exactly: on the flat part of a face the normal must be the pure axis, with no share
    // of the rounded edges.
    EXPECT_EQ(hits[0].localNormal, (Vec3{0, 0, 1}));
    EXPECT_EQ(hits[0].geometryIndex, 0) << "front slot";
    EXPECT_NEAR(hits[0].worldCoordinates.z, 0.475f, 1e-4);
}

TEST(SceneView, HitsAreSortedNearToFarAndSkipHiddenNodes) {
    BoxWall wall;
    auto blocker = Node::make();
    blocker->setGeometry(Geometry::plane(1, 1));
    // The camera is at z = 20, so a plane at z = 2 lies between it and the wall.
    blocker->setPosition({0, 0, 2});
    wall.scene->rootNode()->addChildNode(blocker);
    const Vec3 centre = wall.view.projectPoint({0, 0, 0});
    auto hits = wall.view.hitTest({centre.x, centre.y});
    ASSERT_GE(hits.size(), 2u);
    EXPECT_EQ(hits[0].node, blocker);
    EXPECT_EQ(hits[1].node, wall.boxes[4]);
    for (std::size_t i = 1; i < hits.size(); ++i)
        EXPECT_LE(hits[i - 1].distance, hits[i].distance);
    // The same ray meets at least two nodes, yet this option ends the list after one hit.
    EXPECT_EQ(wall.view.hitTest({centre.x, centre.y}, {.firstFoundOnly = true}).size(), 1u);

    blocker->setHidden(true);
    hits = wall.view.hitTest({centre.x, centre.y});
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits[0].node, wall.boxes[4]);
}

TEST(SceneView, HitNormalIsInTheNodesOwnSpace) {
    BoxWall wall;
    // Turned a quarter about y, the box shows its left side (-x) to the camera.
    wall.boxes[4]->setOrientation(Quat::fromAxisAngle({0, 1, 0}, static_cast<float>(M_PI / 2)));
    const Vec3 centre = wall.view.projectPoint({0, 0, 0.475f});
    const auto hits = wall.view.hitTest({centre.x, centre.y});
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits[0].node, wall.boxes[4]);
    // In world space this face points along +z; the hit reports it before the node's rotation, as
    // -x.
    EXPECT_NEAR(hits[0].localNormal.x, -1, 1e-6);
    EXPECT_EQ(hits[0].geometryIndex, 3) << "left slot";
}

TEST(SceneGeometry, BoxHasSixSlotsInFaceOrderWithAxisNormalsOnTheFlatParts) {
    const auto box = Geometry::box(2, 2, 2, 0.24f);
    const auto& mesh = *box->mesh();
    ASSERT_EQ(mesh.elements.size(), 6u);
    const Vec3 normals[6] = {{0, 0, 1}, {1, 0, 0}, {0, 0, -1}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}};
    for (int f = 0; f < 6; ++f) {
        // Summed over a whole slot, the tilted normals of the rounded edges cancel sideways, which
        // leaves a vector close to the face's axis.
        Vec3 sum;
        for (std::uint32_t i : mesh.elements[f].indices)
            sum = sum + mesh.vertices[i].normal;
        EXPECT_GT(dot(normalize(sum), normals[f]), 0.9f) << "slot " << f;
    }
    EXPECT_NEAR(mesh.boundsMax.x, 1, 1e-6);
    EXPECT_NEAR(mesh.boundsMin.y, -1, 1e-6);
}

TEST(SceneGeometry, SpheresAndToriHaveTheDetailAskedForAndStayOnTheirSurfaces) {
    // Vertices (n + 1) around by (n / 2 + 1) from pole to pole; two triangles per grid cell.
    for (int segments : {12, 48}) {
        const auto geometry = Geometry::sphere(0.5f, segments);
        const Mesh& sphere = *geometry->mesh();
        // For 12 segments that is 13 * 7 = 91 vertices, and 12 * 6 cells of 6 indices make 432.
        // The extra column and row come from counting both ends of the grid.
        EXPECT_EQ(sphere.vertices.size(), static_cast<std::size_t>((segments + 1) * (segments / 2 + 1)));
        EXPECT_EQ(sphere.elements.front().indices.size(),
                  static_cast<std::size_t>(6 * segments * segments / 2));
        for (const Vertex& v : sphere.vertices)
            ASSERT_NEAR(length(v.position), 0.5f, 1e-6);
    }
    const auto ring = Geometry::torus(3, 0.25f, 40, 6);
    const Mesh& torus = *ring->mesh();
    EXPECT_EQ(torus.vertices.size(), 41u * 7u);
    for (const Vertex& v : torus.vertices) {
        // The ring lies in the xz plane with radius 3. The inner hypot is the distance from the y
        // axis; less 3, and combined with y, it gives the distance from the tube's centre line.
        // Both (3.25, 0, 0) and (3, 0.25, 0) yield 0.25.
        const float fromRing = std::hypot(std::hypot(v.position.x, v.position.z) - 3, v.position.y);
        ASSERT_NEAR(fromRing, 0.25f, 1e-5);
    }
}
