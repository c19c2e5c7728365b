#pragma once

#include "platform/foundation/DefaultsStore.h"

#include <QByteArray>
#include <map>
#include <string>

// The file form of the defaults: one JSON object from key to a tagged value, a one-member object whose
// name is the type: {"bool": true}, {"integer": 42}, {"double": 0.5}, {"string": "x"}, {"data": "<base64>"},
// {"array": [tagged values]}. The tags keep a double 1.0 apart from an integer 1 and data apart from a
// string, which bare JSON cannot. A double that JSON cannot hold is written as "nan", "inf" or "-inf".
namespace foundation::detail {

using DefaultsMap = std::map<std::string, DefaultsValue>;

QByteArray encodeDefaults(const DefaultsMap& values);

struct DecodedDefaults {
    DefaultsMap values;
    std::string error; // empty when the bytes were a well-formed defaults file
};
DecodedDefaults decodeDefaults(const QByteArray& bytes);

} // namespace foundation::detail
