/*
 * Converts a map of defaults to tagged JSON and back, and merges changed keys into an existing
 * file. Encoding and decoding are each a pair of functions that call one another for nested
 * arrays. Decoding is strict: a helper that meets the wrong kind of payload answers none, which
 * passes up to the top-level entry, and that entry is dropped while the others are still read.
 * Merging shares the reading of the top level but never decodes the entries, so unknown ones pass
 * through.
 */
#include "platform/foundation/DefaultsCodec.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>
#include <limits>
#include <optional>

namespace foundation::detail {

namespace {

// JSON has no NaN or infinity and Qt writes them as null, so they travel as strings under the
// double tag.
QJsonValue encodeDouble(double value) {
    if (std::isnan(value)) {
        return QStringLiteral("nan");
    }
    if (std::isinf(value)) {
        return value > 0 ? QStringLiteral("inf") : QStringLiteral("-inf");
    }
    // The JSON writer prints -0.0 as 0, which reads back without its sign.
    if (value == 0.0 && std::signbit(value)) {
        return QStringLiteral("-0");
    }
    return value;
}

// Declared ahead because arrays and values encode each other.
QJsonObject encodeValue(const DefaultsValue& value);

QJsonArray encodeArray(const DefaultsArray& array) {
    QJsonArray out;
    for (const DefaultsValue& element : array) {
        out.append(encodeValue(element));
    }
    return out;
}

// There is one overload for each type a value can hold. A new type needs an overload here and a
// matching tag in decodeValue, or it could be written and not read back.
QJsonObject encodeValue(const DefaultsValue& value) {
    struct Encoder {
        QJsonObject operator()(bool v) const { return {{"bool", v}}; }
        // QJsonValue keeps a qint64 as an integer, so numbers above 2^53 are not rounded through a
        // double.
        QJsonObject operator()(std::int64_t v) const { return {{"integer", QJsonValue(qint64{v})}}; }
        QJsonObject operator()(double v) const { return {{"double", encodeDouble(v)}}; }
        QJsonObject operator()(const std::string& v) const { return {{"string", QString::fromStdString(v)}}; }
        QJsonObject operator()(const DefaultsData& v) const {
            const QByteArray bytes(reinterpret_cast<const char*>(v.data()), static_cast<qsizetype>(v.size()));
            return {{"data", QString::fromLatin1(bytes.toBase64())}};
        }
        QJsonObject operator()(const DefaultsArray& v) const { return {{"array", encodeArray(v)}}; }
    };
    return std::visit(Encoder{}, value.value);
}

// A double 1.0 may stand in the file as plain 1; any JSON number is accepted because the tag
// already settles the type.
std::optional<double> decodeDouble(const QJsonValue& json) {
    if (json.isDouble()) {
        return json.toDouble();
    }
    // toString() gives an empty string for anything that is not a string, which matches none of
    // the names below.
    const QString text = json.toString();
    if (text == "nan") {
        return std::numeric_limits<double>::quiet_NaN();
    }
    if (text == "inf") {
        return std::numeric_limits<double>::infinity();
    }
    if (text == "-inf") {
        return -std::numeric_limits<double>::infinity();
    }
    if (text == "-0") {
        return -0.0;
    }
    return std::nullopt;
}

std::optional<std::int64_t> decodeInteger(const QJsonValue& json) {
    if (!json.isDouble()) {
        return std::nullopt;
    }
    // toInteger() answers its default for anything that is not a whole number in range; two different
    // defaults tell that case apart from a stored value equal to one of them.
    const qint64 first = json.toInteger(0);
    // A stored 1 answers 1 both times and is accepted. A stored 1.5 answers 0 and then 1, so it is
    // refused.
    if (first != json.toInteger(1)) {
        return std::nullopt;
    }
    return first;
}

std::optional<DefaultsData> decodeData(const QJsonValue& json) {
    if (!json.isString()) {
        return std::nullopt;
    }
    // Without the abort option Qt skips invalid characters and would return different bytes. A
    // character outside Latin-1 becomes a question mark, which is not in the Base64 alphabet, so
    // it fails too.
    const auto decoded =
        QByteArray::fromBase64Encoding(json.toString().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) {
        return std::nullopt;
    }
    return DefaultsData(decoded.decoded.begin(), decoded.decoded.end());
}

std::optional<DefaultsValue> decodeValue(const QJsonValue& json);

std::optional<DefaultsArray> decodeArray(const QJsonValue& json) {
    if (!json.isArray()) {
        return std::nullopt;
    }
    DefaultsArray out;
    for (const QJsonValue& element : json.toArray()) {
        auto value = decodeValue(element);
        // One bad element refuses the whole array; leaving it out would shift the positions of
        // those after it.
        if (!value) {
            return std::nullopt;
        }
        out.push_back(std::move(*value));
    }
    return out;
}

// Lifts a helper's typed result into a DefaultsValue and passes a failure on as none.
template <typename T> std::optional<DefaultsValue> wrap(std::optional<T> value) {
    if (!value) {
        return std::nullopt;
    }
    return DefaultsValue{std::move(*value)};
}

std::optional<DefaultsValue> decodeValue(const QJsonValue& json) {
    const QJsonObject tagged = json.toObject();
    // Exactly one member is required: an empty object has no type, and with two tags there would
    // be no telling which one holds. It also makes begin() below valid.
    if (!json.isObject() || tagged.size() != 1) {
        return std::nullopt;
    }
    const QString tag = tagged.begin().key();
    const QJsonValue payload = tagged.begin().value();
    if (tag == "bool") {
        // The type is checked first because toBool() answers false for a payload that is not a
        // bool.
        return payload.isBool() ? std::optional(DefaultsValue{payload.toBool()}) : std::nullopt;
    }
    if (tag == "integer") {
        return wrap(decodeInteger(payload));
    }
    if (tag == "double") {
        return wrap(decodeDouble(payload));
    }
    // A lone surrogate ("\ud800") has no UTF-8 form; it would come back as a replacement character.
    if (tag == "string") {
        return payload.isString() && payload.toString().isValidUtf16()
                   ? std::optional(DefaultsValue{payload.toString().toStdString()})
                   : std::nullopt;
    }
    if (tag == "data") {
        return wrap(decodeData(payload));
    }
    if (tag == "array") {
        return wrap(decodeArray(payload));
    }
    return std::nullopt;
}

// The top-level object of a defaults file, or why there is none.
std::string readRoot(const QByteArray& bytes, QJsonObject& root) {
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        return "not JSON (" + parseError.errorString().toStdString() + " at offset " +
               std::to_string(parseError.offset) + ")";
    }
    if (!document.isObject()) {
        return "the top level is not a JSON object";
    }
    // The caller's object is set only on success; on an error it stays as it was, which is empty
    // for both callers.
    root = document.object();
    return {};
}

} // namespace

// Text that is not valid UTF-8 is altered on the way into a QString, keys included; isStorableText
// tells beforehand.
QByteArray encodeDefaults(const DefaultsMap& values) {
    QJsonObject root;
    for (const auto& [key, value] : values) {
        root.insert(QString::fromStdString(key), encodeValue(value));
    }
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

DecodedDefaults decodeDefaults(const QByteArray& bytes) {
    DecodedDefaults decoded;
    QJsonObject root;
    decoded.error = readRoot(bytes, root);
    // After a read error the object is empty, so the loop does nothing and the result carries just
    // the error.
    for (auto it = root.begin(); it != root.end(); ++it) {
        // Keys with different lone surrogates would turn into the same replacement text and
        // collide in the map.
        if (!it.key().isValidUtf16()) {
            decoded.dropped.push_back("\"" + it.key().toStdString() + "\" is a key that is not valid text");
        } else if (auto value = decodeValue(it.value())) {
            decoded.values.emplace(it.key().toStdString(), std::move(*value));
        } else {
            decoded.dropped.push_back("\"" + it.key().toStdString() + "\" is not a tagged defaults value");
        }
    }
    return decoded;
}

// Example: with changedKeys {a, b} and a value only for a, the file's a is set, its b is removed
// and its c stays. Empty bytes are an error here, not an empty object, so a caller starting a new
// file has to pass "{}" or use encodeDefaults.
MergedDefaults mergeDefaults(const QByteArray& current, const DefaultsMap& values,
                             const std::set<std::string>& changedKeys) {
    QJsonObject root;
    // Stopping here keeps an unreadable file from being answered with one that holds only the
    // changed keys.
    if (std::string error = readRoot(current, root); !error.empty()) {
        return {{}, std::move(error)};
    }
    for (const std::string& key : changedKeys) {
        const auto found = values.find(key);
        if (found == values.end()) {
            root.remove(QString::fromStdString(key));
        } else {
            root.insert(QString::fromStdString(key), encodeValue(found->second));
        }
    }
    return {QJsonDocument(root).toJson(QJsonDocument::Indented), {}};
}

// Bytes that are not UTF-8 become U+FFFD in the QString: a lone 0xFF comes back as the three bytes
// EF BF BD, and the comparison fails.
bool isStorableText(const std::string& text) {
    return QString::fromStdString(text).toStdString() == text;
}

} // namespace foundation::detail
