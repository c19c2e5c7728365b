#include "FaceletCheck.h"

#include "solvers/CubeSolver_BiDi_BFS.h"
#include "solvers/TPSearch.h"
#include "solvers/four/Search4.h"

#include <algorithm>
#include <initializer_list>
#include <map>

namespace {

constexpr int kLargestSolvedOrder = 4;

std::string lengthProblem(int order, std::size_t expected, std::size_t length) {
    return "a facelet string of an order-" + std::to_string(order) + " cube has " + std::to_string(expected) +
           " letters, this one has " + std::to_string(length);
}

// Six letters, each the same number of times.
bool sixLettersOfEqualCount(std::string_view letters) {
    std::map<char, std::size_t> counts;
    for (const char c : letters) {
        ++counts[c];
    }
    return counts.size() == 6 &&
           std::ranges::all_of(counts, [&](const auto& entry) { return entry.second * 6 == letters.size(); });
}

// The 3x3 and 4x4 checks answer 0 or a negative code; texts[i] says what code -(i + 1) found.
std::optional<std::string> codeProblem(int code, std::initializer_list<const char*> texts) {
    if (code == 0) {
        return std::nullopt;
    }
    const auto index = std::size_t(-code - 1);
    return index < texts.size() ? texts.begin()[index]
                                : "the solver's check failed with code " + std::to_string(code);
}

std::optional<std::string> problemOf3x3(std::string_view facelets) {
    if (facelets.size() != 54) {
        return lengthProblem(3, 54, facelets.size());
    }
    TPCubieCube cube;
    return codeProblem(
        TPSearch::verify(facelets, cube),
        {"the letters must be the six centre letters, nine of each", "an edge is missing or shown twice",
         "an edge is flipped", "a corner is missing or shown twice", "a corner is twisted",
         "two pieces are swapped (the corners and edges have permutations of different parity)"});
}

std::optional<std::string> problemOf4x4(std::string_view facelets) {
    if (facelets.size() != 96) {
        return lengthProblem(4, 96, facelets.size());
    }
    return codeProblem(four::Search4().verify(facelets),
                       {"the letters must be U, R, F, D, L and B, sixteen of each",
                        "an edge piece is missing or shown twice", "the centres do not make a cube",
                        "a corner is missing or shown twice", "a corner is twisted"});
}

std::optional<std::string> problemOf2x2(std::string_view facelets) {
    // The 2x2 solver ignores blanks and takes any six letters.
    std::string letters(facelets);
    std::erase(letters, ' ');
    if (letters.size() != 24) {
        return lengthProblem(2, 24, letters.size());
    }
    if (!sixLettersOfEqualCount(letters)) {
        return "the letters must be six different ones, four of each";
    }
    // The 2x2 solver answers a solved cube at once and checks the corners of any other before it searches;
    // it reads its clock only once the search starts. So no answer and a clock never read mean the corners
    // were refused. No time is given: the search stops at its first look at the clock.
    bool searched = false;
    CubeSolver_BiDi_BFS probe([&searched] {
        searched = true;
        return int64_t{0};
    });
    if (!probe.solveWithColorString(facelets, true, -1) && !searched) {
        return "the corners do not make a 2x2 cube (a corner is missing, shown twice or twisted)";
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> faceletProblem(int order, std::string_view facelets) {
    switch (order) {
    case 1:
        return facelets.size() == 6 && sixLettersOfEqualCount(facelets)
                   ? std::nullopt
                   : std::optional<std::string>(
                         "a facelet string of an order-1 cube is six different letters");
    case 2:
        return problemOf2x2(facelets);
    case 3:
        return problemOf3x3(facelets);
    case 4:
        return problemOf4x4(facelets);
    default:
        return "no solver for order-" + std::to_string(order) + " cubes (orders 1 to " +
               std::to_string(kLargestSolvedOrder) + " can be solved)";
    }
}
