/*
 * Checks every token of a move list before the unchanged text goes to the model's parser, so one
 * bad token means no actions at all.
 */
#include "model/StrictNotation.h"

#include <cstdio>
#include <stdexcept>
#include <string>

namespace {

bool isWholeMove(std::string_view token) {
    if (token.empty() || std::string_view("FBLRUD").find(token.front()) == std::string_view::npos) {
        return false;
    }
    // Each suffix is tried once, in the fixed order. "Rw'2" is read to 4 of 4 characters and
    // passes; "R2'" matches only the 2, stops at 2 of 3 and fails.
    std::size_t read = 1;
    for (const char optional : {'w', '\'', '2'}) {
        if (read < token.size() && token[read] == optional) {
            ++read;
        }
    }
    return read == token.size();
}

// The token as it can be shown in one line of a message, whatever bytes it holds.
std::string printable(std::string_view token) {
    std::string out;
    for (const char c : token) {
        // Where char is signed, bytes from 0x80 up would be negative and print as more than two
        // hex digits.
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7f) {
            out += c;
        } else {
            // Room for the backslash, the x, two hex digits and the closing null.
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            out += escaped;
        }
    }
    return out;
}

} // namespace

std::vector<ZZRotationAction> strictRotationActionsForSolutionString(std::string_view moves, int numLayers) {
    for (const std::string_view token : ZZRotationAction::solutionTokens(moves)) {
        if (!isWholeMove(token)) {
            throw std::invalid_argument("Error: \"" + printable(token) +
                                        "\" is not a move: a move is a face letter F, B, L, R, U or D, then "
                                        "optionally w, ' and 2, in this order");
        }
    }
    return ZZRotationAction::rotationActionsForSolutionString(moves, numLayers, false);
}
