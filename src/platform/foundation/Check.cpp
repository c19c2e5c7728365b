/*
 * Writes the message to stderr and aborts; the explicit length is needed because a string_view
 * need not end in a null.
 */
#include "platform/foundation/Check.h"

#include <cstdio>
#include <cstdlib>

namespace foundation::detail {

void failCheck(std::string_view message) {
    std::fprintf(stderr, "Programming error: %.*s\n", static_cast<int>(message.size()), message.data());
    std::fflush(stderr);
    std::abort();
}

} // namespace foundation::detail
