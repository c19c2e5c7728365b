/*
 * Turns move notation into quarter-turn actions and builds, reverses and prints single actions. A
 * move list is first cut at white space; each piece is then read from left to right as a face
 * letter, an optional w, an optional apostrophe and an optional 2, in that order only. The parsed
 * move becomes one action holding a sense of +1 or -1, and the list parser repeats it once for
 * each quarter turn. An error in one move throws, so a list gives all its actions or none.
 */
#include "model/ZZRotationAction.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <stdexcept>

namespace {

// Opposite faces have different axis indices, but their layers are numbered along the same line.
// That is why farSide is needed: on 5 layers R is layer 4 and L is layer 0.
struct FaceLetter {
    char letter;
    ZZAxisIndex axis;
    // Whether the face's outer layer is the last one along its axis (R, U, F) or the first (L, D, B).
    bool farSide;
};

constexpr std::array<FaceLetter, 6> kFaceLetters{{
    {'F', 4, true},
    {'B', 5, false},
    {'L', 1, false},
    {'R', 0, true},
    {'U', 2, true},
    {'D', 3, false},
}};

// With 4 layers Rw takes {2, 3} and Lw takes {0, 1}. With 3 layers the two would share the middle
// layer.
constexpr int kFewestLayersForWideMoves = 4;

// Unlike std::isspace, this does not depend on the locale and is defined for negative char values.
bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

} // namespace

ZZRotationAction::ZZRotationAction(ZZAxisIndex axisIndex, std::set<int> layers, int rotationDirection,
                                   bool applyToLayer)
    : m_turn{.layers = std::move(layers),
             .axis = axisIndex,
             .rotationDirection = rotationDirection,
             .applyToLayer = applyToLayer} {}

ZZRotationAction ZZRotationAction::actionWithAxisIndex(ZZAxisIndex axisIndex, std::set<int> layers,
                                                       int rotationDirection, bool applyToLayer) {
    return ZZRotationAction(axisIndex, std::move(layers), rotationDirection, applyToLayer);
}

// Building from the turn alone is what leaves the notation behind.
ZZRotationAction ZZRotationAction::reversedAction() const {
    return ZZRotationAction(m_turn.withRotationDirection(-m_turn.rotationDirection));
}

std::string ZZRotationAction::description() const {
    std::string layers = "{";
    for (const int layer : m_turn.layers) {
        // The text holds just "{" before the first layer, so a size above 1 means a separator is
        // due: {0, 1} prints as "{0, 1}".
        layers += (layers.size() > 1 ? ", " : "") + std::to_string(layer);
    }
    layers += "}";
    return "RotationAction:[\n\taxisIndex=" + ZZAxisNameOfAxisIndex(m_turn.axis) + " \n\tlayers=" + layers +
           " \n\tnRotation=" + std::to_string(m_turn.rotationDirection) + "]";
}

// Example: "Uw'" on 4 layers with usingClockWise false gives layers {2, 3}, nRotation 1 and
// direction 1. nRotation is written only once the whole move has been accepted.
ZZRotationAction ZZRotationAction::_rotationActionForNotationString(std::string_view notationString,
                                                                    int numLayers, bool usingClockWise,
                                                                    int& nRotation) {
    const std::string token(notationString);
    if (numLayers < 1) {
        throw std::invalid_argument(
            "Error: parameter numLayers must be 1 or more, numLayers=" + std::to_string(numLayers) + ".");
    }
    // An empty token matches no letter, so it ends in the same error as an unknown face.
    const auto face = std::find_if(kFaceLetters.begin(), kFaceLetters.end(), [&token](const FaceLetter& f) {
        return !token.empty() && token[0] == f.letter;
    });
    if (face == kFaceLetters.end()) {
        throw std::invalid_argument(
            "Error: notationString must start with {F, B, L, R, U, D}! notationString=" + token);
    }
    // Every look at the read position is bounded by the token's end: a bare letter is a whole move.
    size_t read = 1;
    const auto at = [&token, &read](char c) { return read < token.size() && token[read] == c; };

    const int far = numLayers - 1;
    std::set<int> layers{face->farSide ? far : 0};
    if (at('w')) {
        if (numLayers < kFewestLayersForWideMoves) {
            throw std::invalid_argument("Error: notationString contains wide move chara but numLayers=" +
                                        std::to_string(numLayers) + ", notationString=" + token);
        }
        layers = face->farSide ? std::set<int>{far - 1, far} : std::set<int>{0, 1};
        ++read;
    }
    // A plain letter turns clockwise as seen from outside the face: -pi/2 about the outward axis.
    int turns = -1;
    if (at('\'')) {
        turns = 1;
        ++read;
    }
    // The apostrophe has to come before the digit: "R'2" gives +2. Any digit other than 2 is
    // refused, while a character that is not a digit ends the move.
    if (read < token.size() && token[read] >= '0' && token[read] <= '9') {
        if (token[read] != '2') {
            throw std::invalid_argument("Error: invalid notationString=" + token);
        }
        turns *= 2;
    }
    nRotation = turns;
    // The action keeps just the sense; the count leaves through nRotation. usingClockWise flips
    // the action's direction but not nRotation, so a plain "R" gives direction -1 without it and
    // +1 with it, and nRotation is -1 both times.
    const int direction = turns > 0 ? 1 : -1;
    ZZRotationAction action(face->axis, std::move(layers), usingClockWise ? -direction : direction, true);
    // The read position was not moved past a 2, so "F2" is recorded as "F", which fits the single
    // quarter turn this action stands for.
    action.setActionNotation(token.substr(0, read));
    return action;
}

std::vector<ZZRotationAction>
ZZRotationAction::rotationActionsForSolutionString(std::string_view solutionString, int numLayer,
                                                   bool usingClockWise) {
    std::vector<ZZRotationAction> actions;
    for (const std::string_view token : solutionTokens(solutionString)) {
        int nRotation = 0;
        const ZZRotationAction action =
            _rotationActionForNotationString(token, numLayer, usingClockWise, nRotation);
        // The sign is already in the action's direction, so only the size of nRotation counts: -2
        // appends two equal actions.
        for (int i = 0; i < std::abs(nRotation); ++i) {
            actions.push_back(action);
        }
    }
    return actions;
}

// The pieces are views into the caller's text and are valid only as long as that text is. " R  U2
// " gives "R" and "U2"; blank text gives an empty list.
std::vector<std::string_view> ZZRotationAction::solutionTokens(std::string_view solutionString) {
    std::vector<std::string_view> tokens;
    size_t start = 0;
    while (start < solutionString.size()) {
        if (isSpace(solutionString[start])) {
            ++start;
            continue;
        }
        size_t end = start;
        while (end < solutionString.size() && !isSpace(solutionString[end])) {
            ++end;
        }
        tokens.push_back(solutionString.substr(start, end - start));
        start = end;
    }
    return tokens;
}
