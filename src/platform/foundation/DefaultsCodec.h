#pragma once

#include "platform/foundation/DefaultsStore.h"

#include <QByteArray>
#include <map>
#include <set>
#include <string>
#include <vector>

// The file form of the defaults: one JSON object from key to a tagged value, a one-member object whose
// name is the type: {"bool": true}, {"integer": 42}, {"double": 0.5}, {"string": "x"}, {"data": "<base64>"},
// {"array": [tagged values]}. The tags keep a double 1.0 apart from an integer 1 and data apart from a
// string, which bare JSON cannot. A double that JSON cannot hold exactly is written as "nan", "inf", "-inf"
// or "-0".
namespace foundation::detail {

using DefaultsMap = std::map<std::string, DefaultsValue>;

QByteArray encodeDefaults(const DefaultsMap& values);

struct DecodedDefaults {
    DefaultsMap values;
    // One line per entry that is not a tagged value ("\"key\" ..."); such entries are not in `values`.
    std::vector<std::string> dropped;
    std::string error; // empty when the bytes were a JSON object; otherwise nothing was read
};
DecodedDefaults decodeDefaults(const QByteArray& bytes);

// `current`, a defaults file, with each of `changedKeys` set to its value in `values`, or removed when
// `values` has none. Every other entry stays exactly as it is, also one this program cannot read.
struct MergedDefaults {
    QByteArray bytes;
    std::string error; // as for decodeDefaults; then `bytes` is empty
};
MergedDefaults mergeDefaults(const QByteArray& current, const DefaultsMap& values,
                             const std::set<std::string>& changedKeys);

// Whether the text survives the file's JSON form unchanged: valid UTF-8 does, anything else would come
// back altered.
bool isStorableText(const std::string& text);

} // namespace foundation::detail
