/*
 * Checks that cubies and whole cube models come back bit for bit from their JSON archive, and that
 * damaged archives are refused with a message naming the faulty entry. The round trips go through
 * text, from encodeWithCoder and write to JsonValue::parse and initWithCoder, so number formatting
 * is tested along with the model. The refusal test damages the archive of a solved 2x2 cube in one
 * place at a time, and depends on the exact spelling and cubie order of that text.
 */
#include "ModelSupport.h"
#include "OrientationSupport.h"
#include "model/ZZCubeModel.h"

#include <cstring>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// Compares stored bits because == calls 0.0 and -0.0 equal, and here the sign of a zero has to
// survive too.
bool sameBits(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

void expectIdentical(const ZZCubie& a, const ZZCubie& b) {
    EXPECT_EQ(a.cubieId(), b.cubieId());
    EXPECT_EQ(a.gridPosition(), b.gridPosition());
    const ZZQuaternion p = a.cubieOrientation(), q = b.cubieOrientation();
    EXPECT_TRUE(sameBits(p.x, q.x) && sameBits(p.y, q.y) && sameBits(p.z, q.z) && sameBits(p.w, q.w))
        << ZZStringFromQuaternion(p) << " vs " << ZZStringFromQuaternion(q);
    for (ZZFaceIndex f = 0; f < 6; ++f) {
        EXPECT_EQ(a.originalFaceletColorAt(f), b.originalFaceletColorAt(f));
    }
}

TEST(Archive, CubieRoundTripsExactly) {
    const ZZQuaternion turned =
        ZZQuaternionMultiply(ZZQuaternionForQuarterTurns(2, 1), ZZQuaternionForQuarterTurns(0, -1));
    // The second quaternion is the identity rotation with its signs turned and a minus zero in x.
    // Code that tidied those signs would keep the same rotation and still fail the bit comparison.
    for (const ZZQuaternion q : {turned, ZZQuaternion{-0.0f, 0, 0, -1}}) {
        const ZZCubie cubie({0, 2, 1}, q, {-1, 3, -1, 0, -1, 5}, 19);
        const std::string text = cubie.encodeWithCoder().write();
        expectIdentical(ZZCubie::initWithCoder(JsonValue::parse(text)), cubie);
    }
    // Fixes the written form itself: the order of the keys, and whole floats without a decimal
    // point. The patterns of the refusal test rely on both.
    EXPECT_EQ(ZZCubie({1, 2, 0}, {}, {0, -1, -1, 3, 4, -1}, 7).encodeWithCoder().write(),
              "{\"cubeId\":7,\"gridPosition\":[1,2,0],\"cubeOrientation\":[0,0,0,1],\"faceColors\":[0,-1,-1,"
              "3,4,-1]}");
}

TEST(Archive, ScrambledModelsRoundTrip) {
    for (int n = 1; n <= 7; ++n) {
        ZZCubeModel model(n);
        applyMoves(model, randomMoves(n, 25, unsigned(n) + 100));
        const ZZCubeModel back =
            ZZCubeModel::initWithCoder(JsonValue::parse(model.encodeWithCoder().write()));
        ASSERT_EQ(back.numLayers(), n);
        ASSERT_EQ(back.allCubies().size(), model.allCubies().size());
        // Cubies are paired by index, so their order in the archive has to survive as well.
        for (size_t i = 0; i < model.allCubies().size(); ++i) {
            expectIdentical(back.allCubies()[i], model.allCubies()[i]);
        }
        EXPECT_EQ(back.convertCubeToFaceletsString(), model.convertCubeToFaceletsString());
    }
}

// A solved 2x2 archive lists the cubies with x outermost: ids 0, 2, 4, 6, 1, 3, 5, 7.
std::string solvedTwoByTwo() {
    return ZZCubeModel(2).encodeWithCoder().write();
}

TEST(Archive, CorruptArchivesAreRefusedWithTheirFault) {
    // One way to damage the archive: the first occurrence of `from` becomes `to`, and the error
    // text must contain `fault`.
    struct Case {
        const char* from;
        const char* to;
        const char* fault;
    };
    // Only the first match changes, so [0,0,0] hits cubie 0, and id 1 is found at index 4, after
    // ids 0, 2, 4 and 6. The closing bracket matters: [0,0,0] matches a grid position but not the
    // orientation [0,0,0,1]. Among the orientations, 0.38268343 and 0.9238795 form a proper
    // rotation of 45 degrees, refused for its angle, while 2 and 1.01 break the unit length.
    const Case cases[] = {
        {"{\"numLayers\":2,", "{", "model.numLayers is missing"},
        {"\"numLayers\":2", "\"numLayers\":\"2\"", "model.numLayers is not an integer"},
        {"\"numLayers\":2", "\"numLayers\":2.0", "model.numLayers is not an integer"},
        {"\"numLayers\":2", "\"numLayers\":0", "model.numLayers is 0, must in 1..7"},
        {"\"numLayers\":2", "\"numLayers\":8", "model.numLayers is 8, must in 1..7"},
        {"\"numLayers\":2", "\"numLayers\":3", "model.allCubes has 8 cubies, a cube of 3 layers has 26"},
        {"\"allCubes\":[", "\"allCubez\":[", "model.allCubes is missing"},
        {"\"allCubes\":[{\"cubeId\":0,", "\"allCubes\":[{", "model.allCubes[0].cubeId is missing"},
        {"\"cubeId\":0,", "\"cubeId\":-1,", "model.allCubes[0].cubeId is -1, must in 0.."},
        {"\"cubeId\":1,", "\"cubeId\":0,", "model.allCubes[4].cubeId is 0, a second time"},
        {"\"cubeId\":1,", "\"cubeId\":8,", "model.allCubes[4].cubeId is 8, not the id of a surface place"},
        {"[0,0,0]", "[0,0]", "model.allCubes[0].gridPosition has 2 entries, must have 3"},
        {"[0,0,0]", "[2,0,0]",
         "model.allCubes[0].gridPosition is [2, 0, 0], not a surface place of the grid 0..1"},
        {"\"gridPosition\":[0,0,1]", "\"gridPosition\":[0,0,0]",
         "model.allCubes[1].gridPosition is [0, 0, 0], taken by another cubie"},
        {"[0,0,0,1]", "[0,0,0]", "model.allCubes[0].cubeOrientation has 3 entries, must have 4"},
        {"[0,0,0,1]", "[0,0,0,\"1\"]", "model.allCubes[0].cubeOrientation entry 3 is not a float number"},
        {"[0,0,0,1]", "[0,0,0.38268343,0.9238795]",
         "model.allCubes[0].cubeOrientation is not a quarter-turn"},
        {"[0,0,0,1]", "[0,0,0,2]", "model.allCubes[0].cubeOrientation is not a quarter-turn"},
        // Found by fuzzing: a huge component overflowed the rounding of the turned axes.
        {"[0,0,0,1]", "[0,-10707.0677,0,0.70710677]",
         "model.allCubes[0].cubeOrientation is not a quarter-turn"},
        {"[0,0,0,1]", "[0,0,0,1.01]", "model.allCubes[0].cubeOrientation is not a quarter-turn"},
        {"[-1,-1,2,3,-1,5]", "[-1,-1,2,3,-1]", "model.allCubes[0].faceColors has 5 entries, must have 6"},
        {"[-1,-1,2,3,-1,5]", "[-1,-1,2,3,-1,6]", "model.allCubes[0].faceColors entry 5 is 6, must in -1..5"},
        {"[-1,-1,2,3,-1,5]", "[-1,-1,2,3,-1,null]", "model.allCubes[0].faceColors entry 5 is not an integer"},
        {"[-1,-1,2,3,-1,5]", "[-1,-1,2,-1,-1,5]",
         "model.allCubes[0].faceColors shows no colour towards the LEFT"},
        {"{\"numLayers\"", "[{\"numLayers\"", "invalid JSON"},
    };
    const std::string valid = solvedTwoByTwo();
    // If the untouched text were refused, the refusals below would prove nothing.
    ASSERT_NO_THROW(ZZCubeModel::initWithCoder(JsonValue::parse(valid)));
    for (const Case& c : cases) {
        std::string text = valid;
        const size_t at = text.find(c.from);
        // A pattern that is not found means the written form has changed. Without this check,
        // replace would throw std::out_of_range and hide which pattern it was.
        ASSERT_NE(at, std::string::npos) << c.from;
        text.replace(at, std::strlen(c.from), c.to);
        try {
            // Parsing sits inside the try as well, so broken JSON has to arrive as
            // std::invalid_argument, like a fault in the model.
            ZZCubeModel::initWithCoder(JsonValue::parse(text));
            ADD_FAILURE() << "accepted: " << text;
        } catch (const std::invalid_argument& error) {
            // A partial match is enough, which lets a case such as "must in 0.." leave the upper
            // end of the range open.
            EXPECT_NE(std::string(error.what()).find(c.fault), std::string::npos)
                << "expected \"" << c.fault << "\", got \"" << error.what() << "\"";
        }
    }
    // Valid JSON of the wrong kind: an array where the model's fields are expected.
    EXPECT_THROW(ZZCubeModel::initWithCoder(JsonValue::parse("[]")), std::invalid_argument);
}

} // namespace
