/*
 * Parses move text in one pass: a face letter opens a turn, suffixes adjust its number, and a
 * blank, the next letter or the end stores it.
 */
#include "solvers/four/Util.h"

namespace four::Util {

std::vector<int> tomove(std::string_view s) {
    static constexpr std::string_view kAxes = "URFDLBurfdlb";
    std::vector<int> moves;
    int open = -1;
    auto close = [&] {
        if (open >= 0)
            moves.push_back(open);
        open = -1;
    };
    for (const char ch : s) {
        if (const auto axis = kAxes.find(ch); axis != std::string_view::npos) {
            close();
            open = static_cast<int>(axis) * 3;
        } else if (ch == ' ') {
            close();
        } else if (open >= 0 && ch == 'w') {
            // "Rw2" opens at 3, becomes 21 here and 22 at the '2'.
            open += 18;
        } else if (open >= 0 && ch == '2') {
            open += 1;
        } else if (open >= 0 && ch == '\'') {
            open += 2;
        }
    }
    close();
    return moves;
}

} // namespace four::Util
