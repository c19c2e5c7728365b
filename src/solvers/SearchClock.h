#pragma once

#include <cstdint>

// Time as both two-phase searches read it: milliseconds on a clock that never goes backwards, and
// deadlines that stay at the end of the range instead of wrapping when a caller asks for "forever".
namespace cubie {

int64_t steadyMillis();

// a + b, held at the int64_t limit in the direction it overflows.
int64_t saturatingAdd(int64_t a, int64_t b);

} // namespace cubie
