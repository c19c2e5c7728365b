/*
 * Holds the strict move parser to two results: a string with any token it cannot read whole is
 * refused with an error quoting that token, and a well-formed string gives the same actions as the
 * lenient parser.
 */
#include "model/StrictNotation.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

namespace {

// Each of these was read by the lenient parser as a different move than the one written.
TEST(StrictNotation, RefusesEveryTokenThatIsNotReadWhole) {
    struct Case {
        std::string moves;
        std::string shown;
    };
    // Bytes that are not printable ASCII are expected as \x and two hex digits. In "R U F2 X" the
    // quoted token is "X", not the whole string.
    const Case cases[] = {
        {"RU", "RU"},
        {"R\xe2\x80\x99", "R\\xe2\\x80\\x99"},
        {"R2222", "R2222"},
        {std::string("R\x01", 2), "R\\x01"},
        {"R2'", "R2'"},
        {"R3", "R3"},
        {"U'w", "U'w"},
        {"Rx", "Rx"},
        {"r", "r"},
        {"R U F2 X", "X"},
        {std::string("R\0U", 3), "R\\x00U"},
    };
    for (const Case& c : cases) {
        try {
            strictRotationActionsForSolutionString(c.moves, 4);
            ADD_FAILURE() << c.shown << " was accepted";
        } catch (const std::invalid_argument& error) {
            EXPECT_EQ(
                std::string(error.what()),
                "Error: \"" + c.shown +
                    "\" is not a move: a move is a face letter F, B, L, R, U or D, then optionally w, ' "
                    "and 2, in this order");
        }
    }
}

TEST(StrictNotation, WholeMovesGiveTheModelsActions) {
    const std::string moves = " R U'\nF2\tBw Lw'2 D' ";
    const auto strict = strictRotationActionsForSolutionString(moves, 4);
    const auto lenient = ZZRotationAction::rotationActionsForSolutionString(moves, 4, false);
    // Six tokens give eight actions because F2 and Lw'2 each count twice: 1+1+2+1+2+1. The sizes
    // must match before the loop may index both vectors.
    ASSERT_EQ(strict.size(), 8u);
    ASSERT_EQ(strict.size(), lenient.size());
    for (std::size_t i = 0; i < strict.size(); ++i) {
        EXPECT_EQ(strict[i].axisIndex(), lenient[i].axisIndex());
        EXPECT_EQ(strict[i].layers(), lenient[i].layers());
        EXPECT_EQ(strict[i].rotationDirection(), lenient[i].rotationDirection());
        EXPECT_EQ(strict[i].actionNotation(), lenient[i].actionNotation());
    }
    EXPECT_TRUE(strictRotationActionsForSolutionString("  \n", 3).empty());
}

TEST(StrictNotation, KeepsTheModelsRuleForWideMoves) {
    // The second argument decides: Bw is accepted above with 4, while Rw throws with 3.
    EXPECT_THROW(strictRotationActionsForSolutionString("Rw", 3), std::invalid_argument);
}

} // namespace
