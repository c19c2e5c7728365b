// Facelet strings of orders 2 to 4 through the solver facade; every answer is replayed on the cube model,
// which shares nothing with the solvers. The first byte picks the order and how the rest is read: as the
// facelet string itself (raw bytes, or each byte a face letter), or as moves that scramble a solved cube,
// whose facelets must then be solved.
#include "ModelCheck.h"
#include "solvers/TPSolver.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

constexpr std::string_view kLetters = "URFDLB";

std::string scrambleFrom(const std::uint8_t* data, std::size_t size, int order) {
    std::string moves;
    for (std::size_t i = 0; i < size; ++i) {
        moves += kLetters[data[i] % 6];
        if (order >= 4 && (data[i] & 0x80) != 0) {
            moves += 'w';
        }
        moves += std::string_view("\0'2", 3).substr((data[i] / 6) % 3, 1);
        if (moves.back() == '\0') {
            moves.pop_back();
        }
        moves += ' ';
    }
    return moves;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) {
        return 0;
    }
    const int order = 2 + data[0] % 3;
    const int mode = (data[0] / 3) % 3;
    const std::uint8_t* rest = data + 1;
    const std::size_t restSize = size - 1;
    std::string facelets;
    if (mode == 0) {
        facelets.assign(reinterpret_cast<const char*>(rest), restSize);
    } else if (mode == 1) {
        for (std::size_t i = 0; i < restSize; ++i) {
            facelets += kLetters[rest[i] % 6];
        }
    } else {
        facelets = solvercheck::faceletsAfter(order, scrambleFrom(rest, restSize, order));
    }
    // Loose limits and the first solution found: every legal cube must come back solved, and fast enough for
    // many runs a second.
    const auto solution = TPSolver::solutionForNumLayers(order, facelets, 24, 10000, 0, 0);
    const bool letters = facelets.size() == std::size_t(6 * order * order) &&
                         facelets.find_first_not_of(kLetters) == std::string::npos;
    if (solution && letters && !solvercheck::solvesInAnyOrientation(order, facelets, *solution)) {
        std::abort();
    }
    if (mode == 2 && !solution) {
        std::abort();
    }
    return 0;
}
