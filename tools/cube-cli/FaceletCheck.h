#pragma once

#include <optional>
#include <string>
#include <string_view>

// Why a facelet string is no cube the solver of its order can take, in the solver's own terms (the length,
// the letters and their counts, or the piece check that failed), or nothing when the solver accepts it. An
// order without a solver is a reason too. A string this passes can still find no solution within the
// search limits.
std::optional<std::string> faceletProblem(int order, std::string_view facelets);
