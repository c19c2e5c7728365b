// The cube archive as read from a file: parse, decode, and what decodes must encode to an archive that
// reads back the same.
#include "model/ZZCubeModel.h"

#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const ZZCubeModel model = ZZCubeModel::initWithCoder(JsonValue::parse(text));
        const std::string written = model.encodeWithCoder().write();
        const ZZCubeModel again = ZZCubeModel::initWithCoder(JsonValue::parse(written));
        if (again.encodeWithCoder().write() != written ||
            again.convertCubeToFaceletsString() != model.convertCubeToFaceletsString()) {
            std::abort();
        }
    } catch (const std::invalid_argument&) {
    }
    return 0;
}
