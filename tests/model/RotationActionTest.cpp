/*
 * Checks how move notation becomes rotation actions and how an action is reversed. Single tokens
 * are compared field by field, while lists are played on cube models and judged by the facelet
 * string. Parsing yields an axis, a set of layers and a direction; reversing flips the direction
 * alone, so playing reversed actions from last to first must restore the cube.
 */
#include "ModelSupport.h"
#include "model/ZZRotationAction.h"

#include <gtest/gtest.h>
#include <stdexcept>

// What guiding lines are stays opaque to the model (the scene defines it); a stand-in is enough to hold
// some.
struct ZZGuidingLineNodes::Nodes {};

namespace {

TEST(RotationAction, TokensGiveTheirTurn) {
    struct Case {
        const char* token;
        int numLayers;
        ZZAxisIndex axis;
        std::set<int> layers;
        // Direction holds just the sign of the turn, while nRotation also carries the count: R2
        // has -1 and -2. A plain letter is clockwise seen from outside, which is -1 about the axis
        // pointing out of that face. L therefore uses axis 1 with layer 0, and R axis 0 with the
        // last layer. The notation leaves out the 2, because it describes one quarter turn.
        int direction;
        int nRotation;
        const char* notation;
    };
    // The last four tokens fix how unusual spellings are read: the prime may stand before the 2
    // and still count, but after it has no effect, an unknown second letter is passed over, and a
    // w following the prime doesn't widen the turn.
    const Case cases[] = {
        {"R", 3, 0, {2}, -1, -1, "R"},      {"R'", 3, 0, {2}, 1, 1, "R'"},
        {"R2", 3, 0, {2}, -1, -2, "R"},     {"L", 3, 1, {0}, -1, -1, "L"},
        {"F", 2, 4, {1}, -1, -1, "F"},      {"B'", 5, 5, {0}, 1, 1, "B'"},
        {"U", 7, 2, {6}, -1, -1, "U"},      {"D2", 3, 3, {0}, -1, -2, "D"},
        {"Uw", 4, 2, {2, 3}, -1, -1, "Uw"}, {"Dw", 4, 3, {0, 1}, -1, -1, "Dw"},
        {"Rw'", 5, 0, {3, 4}, 1, 1, "Rw'"}, {"Lw2", 6, 1, {0, 1}, -1, -2, "Lw"},
        {"F'2", 3, 4, {2}, 1, 2, "F'"},     {"R2'", 3, 0, {2}, -1, -2, "R"},
        {"Rx", 3, 0, {2}, -1, -1, "R"},     {"U'w", 4, 2, {3}, 1, 1, "U'"},
    };
    for (const Case& c : cases) {
        int nRotation = 0;
        const ZZRotationAction action =
            ZZRotationAction::_rotationActionForNotationString(c.token, c.numLayers, false, nRotation);
        EXPECT_EQ(action.axisIndex(), c.axis) << c.token;
        EXPECT_EQ(action.layers(), c.layers) << c.token;
        EXPECT_EQ(action.rotationDirection(), c.direction) << c.token;
        EXPECT_EQ(nRotation, c.nRotation) << c.token;
        EXPECT_EQ(action.actionNotation(), c.notation) << c.token;
        EXPECT_TRUE(action.applyToLayer()) << c.token;
    }
    int nRotation = 0;
    // The flag flips the direction of the action but not the count handed back, which stays -1 for
    // R. Code that uses both has to keep this in mind.
    EXPECT_EQ(ZZRotationAction::_rotationActionForNotationString("R", 3, true, nRotation).rotationDirection(),
              1);
    EXPECT_EQ(nRotation, -1);
}

TEST(RotationAction, ReadsNoFurtherThanTheTokenItIsGiven) {
    // The view ends after R although the characters of a wide, primed double turn follow in
    // memory. Reading on would show up as layers {2, 3}, a different count or a longer notation.
    const std::string_view text = "Rw'2";
    int nRotation = 0;
    const ZZRotationAction action =
        ZZRotationAction::_rotationActionForNotationString(text.substr(0, 1), 4, false, nRotation);
    EXPECT_EQ(action.layers(), std::set<int>{3});
    EXPECT_EQ(nRotation, -1);
    EXPECT_EQ(action.actionNotation(), "R");
}

TEST(RotationAction, BadTokensAreErrors) {
    struct Case {
        const char* token;
        int numLayers;
        const char* message;
    };
    // Wide moves need at least four layers, 2 is the one digit accepted, and letters are
    // case-sensitive. The messages repeat the whole token, so a user can find it in a longer list.
    const Case cases[] = {
        {"Uw", 3, "Error: notationString contains wide move chara but numLayers=3, notationString=Uw"},
        {"Rw2", 1, "Error: notationString contains wide move chara but numLayers=1, notationString=Rw2"},
        {"R3", 3, "Error: invalid notationString=R3"},
        {"F'0", 3, "Error: invalid notationString=F'0"},
        {"X", 3, "Error: notationString must start with {F, B, L, R, U, D}! notationString=X"},
        {"r", 3, "Error: notationString must start with {F, B, L, R, U, D}! notationString=r"},
        {"'R", 3, "Error: notationString must start with {F, B, L, R, U, D}! notationString='R"},
        {"", 3, "Error: notationString must start with {F, B, L, R, U, D}! notationString="},
        {"R", 0, "Error: parameter numLayers must be 1 or more, numLayers=0."},
    };
    for (const Case& c : cases) {
        int nRotation = 0;
        try {
            ZZRotationAction::_rotationActionForNotationString(c.token, c.numLayers, false, nRotation);
            ADD_FAILURE() << c.token << " was accepted";
        } catch (const std::invalid_argument& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
    // One bad token in the middle refuses the whole list, instead of returning the moves before
    // it.
    EXPECT_THROW(ZZRotationAction::rotationActionsForSolutionString("R U X2 F", 3, false),
                 std::invalid_argument);
}

TEST(RotationAction, MoveListsGiveOneActionPerQuarterTurn) {
    // Spaces and newlines separate tokens, also at the ends. Three tokens give four actions, since
    // F2 is split into two equal quarter turns.
    const auto actions = ZZRotationAction::rotationActionsForSolutionString(" R U'\nF2 ", 3, false);
    ASSERT_EQ(actions.size(), 4u);
    const char* notations[] = {"R", "U'", "F", "F"};
    for (size_t i = 0; i < actions.size(); ++i) {
        EXPECT_EQ(actions[i].actionNotation(), notations[i]);
    }
    EXPECT_EQ(actions[2].axisIndex(), actions[3].axisIndex());
    EXPECT_EQ(actions[2].rotationDirection(), actions[3].rotationDirection());
    EXPECT_TRUE(ZZRotationAction::rotationActionsForSolutionString(" \t\n ", 3, false).empty());
    EXPECT_EQ(faceletsAfter(3, " R U'\nF2 "), faceletsAfter(3, "R U' F F"));
}

TEST(RotationAction, ReversedActionsUndoAMoveList) {
    for (const int n : {2, 3, 4, 6}) {
        ZZCubeModel model(n);
        const auto actions =
            ZZRotationAction::rotationActionsForSolutionString(randomMoves(n, 30, 7), n, false);
        for (const ZZRotationAction& action : actions) {
            model.rotateCubeLayers(action.layers(), action.axisIndex(), action.rotationDirection());
        }
        // Both halves of the undo are needed: the actions are taken from the last to the first,
        // and each is itself reversed. The random list contains wide turns for orders 4 and 6, so
        // sets of two layers are covered as well.
        for (auto action = actions.rbegin(); action != actions.rend(); ++action) {
            const ZZRotationAction reversed = action->reversedAction();
            model.rotateCubeLayers(reversed.layers(), reversed.axisIndex(), reversed.rotationDirection());
        }
        EXPECT_EQ(model.convertCubeToFaceletsString(), ZZCubeModel(n).convertCubeToFaceletsString())
            << "N=" << n;
    }
}

TEST(RotationAction, ReversalKeepsLayersAndNodesAndDropsTheNotation) {
    ZZRotationAction action = ZZRotationAction::actionWithAxisIndex(2, {0, 1}, -1, false);
    // Any text would do here; it is set so that the reversed action has a notation to drop.
    // Keeping it would label the opposite turn with the old move.
    action.setActionNotation("Dw");
    // A non-empty handle is needed, otherwise the later check couldn't tell carried-over nodes
    // from the default.
    const ZZGuidingLineNodes lines(std::make_shared<const ZZGuidingLineNodes::Nodes>());
    action.setGuidingLineNodesGenerated(lines);

    const ZZRotationAction reversed = action.reversedAction();
    EXPECT_EQ(reversed.rotationDirection(), 1);
    EXPECT_EQ(reversed.axisIndex(), 2);
    EXPECT_EQ(reversed.layers(), (std::set<int>{0, 1}));
    EXPECT_FALSE(reversed.applyToLayer());
    EXPECT_FALSE(reversed.actionNotation().has_value());
    ASSERT_FALSE(reversed.guidingLineNodesGenerated().empty());
    EXPECT_EQ(reversed.guidingLineNodesGenerated(), lines);

    // Reversing twice gives back the direction, layers and axis, though not the notation, which
    // was lost on the first reversal. The description at the end is read from the original action,
    // which must still turn by -1.
    const ZZRotationAction twice = reversed.reversedAction();
    EXPECT_EQ(twice.rotationDirection(), -1);
    EXPECT_EQ(twice.layers(), action.layers());
    EXPECT_EQ(twice.axisIndex(), action.axisIndex());
    EXPECT_EQ(action.description(), "RotationAction:[\n\taxisIndex=+Y \n\tlayers={0, 1} \n\tnRotation=-1]");
}

} // namespace
