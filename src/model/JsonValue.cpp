/*
 * Converts between JSON text and JsonValue trees. Parsing is recursive descent in a single forward
 * pass: parseValue picks a method by the first byte, and objects and arrays call back into it one
 * level deeper. Any syntax error throws std::invalid_argument with the byte offset, so a caller
 * never receives a partial tree. Numbers stay as their source text and are converted only when
 * asInt64 or asFloat is called, which lets write repeat them digit for digit. Writing walks the
 * tree and appends to one string, without blanks.
 */
#include "model/JsonValue.h"

#include <charconv>
#include <cmath>
#include <stdexcept>
#include <unordered_set>

namespace {
// Bounds the recursion, and with it the stack used by deeply nested text. The outermost value has
// depth 0, so 64 nested arrays parse when the innermost is empty, while an element inside the 64th
// would be at depth 64 and fails.
constexpr int kMaxDepth = 64;
} // namespace

// Parses one document. The methods share m_pos: each parse method starts at the first byte of its
// piece and leaves m_pos just past the last.
class JsonParser {
public:
    explicit JsonParser(std::string_view text) : m_text(text) {}

    JsonValue document() {
        JsonValue value = parseValue(0);
        skipSpace();
        // Without this test "1 2" would read as 1; it fails at offset 2 instead.
        if (m_pos != m_text.size()) {
            fail("unexpected text after the document");
        }
        return value;
    }

private:
    [[noreturn]] void fail(const std::string& what) const {
        throw std::invalid_argument("Error: invalid JSON at offset " + std::to_string(m_pos) + ": " + what);
    }

    bool atEnd() const { return m_pos >= m_text.size(); }
    // The '\0' given at the end matches no character the parser looks for, so callers can compare
    // without a bounds check. A NUL byte in the text looks the same, which is why parseString asks
    // atEnd() instead.
    char peek() const { return atEnd() ? '\0' : m_text[m_pos]; }

    void skipSpace() {
        while (!atEnd() && (peek() == ' ' || peek() == '\t' || peek() == '\n' || peek() == '\r')) {
            ++m_pos;
        }
    }

    void expect(char c) {
        if (atEnd() || peek() != c) {
            fail(std::string("expected '") + c + "'");
        }
        ++m_pos;
    }

    void expectWord(std::string_view word) {
        // substr shortens itself at the end of the text, so a cut-off "tru" simply compares
        // unequal. For "truex" the word matches and the caller then rejects the x.
        if (m_text.substr(m_pos, word.size()) != word) {
            fail("unknown literal");
        }
        m_pos += word.size();
    }

    JsonValue parseValue(int depth) {
        if (depth >= kMaxDepth) {
            fail("nesting too deep");
        }
        skipSpace();
        switch (peek()) {
        case '{':
            return parseObject(depth);
        case '[':
            return parseArray(depth);
        case '"':
            return JsonValue(parseString());
        case 't':
            expectWord("true");
            return JsonValue(true);
        case 'f':
            expectWord("false");
            return JsonValue(false);
        case 'n':
            expectWord("null");
            return JsonValue();
        default:
            // Anything else lands here, the end of the text included, so empty input fails with
            // "expected a digit".
            return parseNumber();
        }
    }

    JsonValue parseObject(int depth) {
        expect('{');
        JsonValue::Object members;
        // A hashed copy of the keys: a search of the members for each new key made a large object quadratic.
        std::unordered_set<std::string> keys;
        skipSpace();
        if (peek() == '}') {
            ++m_pos;
            return JsonValue(std::move(members));
        }
        while (true) {
            skipSpace();
            if (peek() != '"') {
                fail("expected a key");
            }
            std::string key = parseString();
            if (!keys.insert(key).second) {
                fail("duplicate key \"" + key + "\"");
            }
            skipSpace();
            expect(':');
            JsonValue value = parseValue(depth + 1);
            members.emplace_back(std::move(key), std::move(value));
            skipSpace();
            if (peek() == ',') {
                ++m_pos;
                // After a comma the loop insists on another key, so a trailing comma as in
                // {"a":1,} is an error.
                continue;
            }
            expect('}');
            return JsonValue(std::move(members));
        }
    }

    JsonValue parseArray(int depth) {
        expect('[');
        JsonValue::Array items;
        skipSpace();
        if (peek() == ']') {
            ++m_pos;
            return JsonValue(std::move(items));
        }
        while (true) {
            // Also rejects a trailing comma: in [1,] the ']' reaches parseNumber, which finds no
            // digit.
            items.push_back(parseValue(depth + 1));
            skipSpace();
            if (peek() == ',') {
                ++m_pos;
                continue;
            }
            expect(']');
            return JsonValue(std::move(items));
        }
    }

    unsigned parseHex4() {
        if (m_text.size() - m_pos < 4) {
            fail("short \\u escape");
        }
        unsigned value = 0;
        const auto [end, error] =
            std::from_chars(m_text.data() + m_pos, m_text.data() + m_pos + 4, value, 16);
        // from_chars stops quietly at the first character that is not a hex digit, so "12G4" would
        // give 0x12; comparing the end pointer catches that.
        if (error != std::errc() || end != m_text.data() + m_pos + 4) {
            fail("bad \\u escape");
        }
        m_pos += 4;
        return value;
    }

    // Writes one code point in one to four bytes. U+20AC takes the three-byte branch and becomes
    // E2 82 AC. Surrogates never arrive here, because parseEscapedCodePoint rejects or combines
    // them.
    static void appendUtf8(std::string& out, unsigned cp) {
        if (cp < 0x80) {
            out += char(cp);
        } else if (cp < 0x800) {
            out += char(0xC0 | (cp >> 6));
            out += char(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += char(0xE0 | (cp >> 12));
            out += char(0x80 | ((cp >> 6) & 0x3F));
            out += char(0x80 | (cp & 0x3F));
        } else {
            out += char(0xF0 | (cp >> 18));
            out += char(0x80 | ((cp >> 12) & 0x3F));
            out += char(0x80 | ((cp >> 6) & 0x3F));
            out += char(0x80 | (cp & 0x3F));
        }
    }

    unsigned parseEscapedCodePoint() {
        const unsigned first = parseHex4();
        if (first >= 0xDC00 && first <= 0xDFFF) {
            fail("lone low surrogate");
        }
        if (first < 0xD800 || first > 0xDBFF) {
            return first;
        }
        if (m_text.substr(m_pos, 2) != "\\u") {
            fail("lone high surrogate");
        }
        m_pos += 2;
        const unsigned second = parseHex4();
        if (second < 0xDC00 || second > 0xDFFF) {
            fail("bad surrogate pair");
        }
        return 0x10000 + ((first - 0xD800) << 10) + (second - 0xDC00);
    }

    std::string parseString() {
        expect('"');
        std::string out;
        while (true) {
            if (atEnd()) {
                fail("unterminated string");
            }
            const char c = m_text[m_pos++];
            if (c == '"') {
                return out;
            }
            // The cast matters where char is signed: bytes of UTF-8 sequences would be negative
            // and be refused as control characters.
            if (static_cast<unsigned char>(c) < 0x20) {
                fail("control character in string");
            }
            if (c != '\\') {
                out += c;
                continue;
            }
            const char escape = peek();
            ++m_pos;
            switch (escape) {
            case '"':
            case '\\':
            case '/':
                out += escape;
                break;
            case 'b':
                out += '\b';
                break;
            case 'f':
                out += '\f';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case 'u':
                appendUtf8(out, parseEscapedCodePoint());
                break;
            default:
                // Steps back so that the offset names the offending character. At the end of the
                // text the increment above has moved one past the size, and this undoes it.
                --m_pos;
                fail("bad escape");
            }
        }
    }

    bool isDigit() const { return !atEnd() && peek() >= '0' && peek() <= '9'; }

    void digits() {
        if (!isDigit()) {
            fail("expected a digit");
        }
        while (isDigit()) {
            ++m_pos;
        }
    }

    // Only checks the form and keeps the text, so no digits are lost and size does not matter yet:
    // 1e999 parses here, and asFloat later returns nothing for it.
    JsonValue parseNumber() {
        const size_t start = m_pos;
        if (peek() == '-') {
            ++m_pos;
        }
        if (peek() == '0') {
            // No digit may follow a leading zero; in "012" the number ends here and the caller
            // rejects the "12".
            ++m_pos;
        } else {
            digits();
        }
        if (peek() == '.') {
            ++m_pos;
            digits();
        }
        if (peek() == 'e' || peek() == 'E') {
            ++m_pos;
            if (peek() == '+' || peek() == '-') {
                ++m_pos;
            }
            digits();
        }
        return JsonValue::fromNumberText(std::string(m_text.substr(start, m_pos - start)));
    }

    // A view, not a copy, so the text must outlive the parser.
    std::string_view m_text;
    size_t m_pos = 0;
};

namespace {

void writeString(std::string& out, const std::string& s) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    for (const char c : s) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u < 0x20) {
            out += "\\u00";
            out += kHex[u >> 4];
            out += kHex[u & 0xF];
        } else {
            out += c;
        }
    }
    out += '"';
}

template <typename T> std::string numberText(T value) {
    // The longest 64-bit integers take 20 characters and the shortest form of a float fewer, so
    // to_chars cannot run out of room and the error is not examined.
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, end);
}

} // namespace

// Does not check the text, which writeTo later emits as it stands, so callers must pass a
// well-formed JSON number.
JsonValue JsonValue::fromNumberText(std::string text) {
    return JsonValue(Number{std::move(text)});
}

JsonValue JsonValue::integer(int64_t value) {
    return fromNumberText(numberText(value));
}

JsonValue JsonValue::integer(uint64_t value) {
    return fromNumberText(numberText(value));
}

JsonValue JsonValue::real(float value) {
    // to_chars would write "inf" or "nan", which are not JSON.
    if (!std::isfinite(value)) {
        throw std::invalid_argument("Error: JSON cannot hold a non-finite number");
    }
    // The shortest text that reads back as the same float, "-0" included.
    return fromNumberText(numberText(value));
}

JsonValue JsonValue::parse(std::string_view text) {
    return JsonParser(text).document();
}

std::string JsonValue::write() const {
    std::string out;
    writeTo(out);
    return out;
}

std::optional<int64_t> JsonValue::asInt64() const {
    const Number* number = asNumber();
    if (number == nullptr) {
        return std::nullopt;
    }
    int64_t value = 0;
    const char* end = number->text.data() + number->text.size();
    const auto [last, error] = std::from_chars(number->text.data(), end, value);
    // The whole text must be an integer in range, so "1.0", "1e3" and 9223372036854775808 all give
    // nothing.
    if (error != std::errc() || last != end) {
        return std::nullopt;
    }
    return value;
}

std::optional<float> JsonValue::asFloat() const {
    const Number* number = asNumber();
    if (number == nullptr) {
        return std::nullopt;
    }
    float value = 0;
    const char* end = number->text.data() + number->text.size();
    const auto [last, error] = std::from_chars(number->text.data(), end, value);
    if (error != std::errc() || last != end) {
        return std::nullopt;
    }
    return value;
}

// Null means either not an object or no such key; a member holding JSON null gives a non-null
// pointer. The search is linear, and the pointer refers into this value, so it must not outlive
// it.
const JsonValue* JsonValue::find(std::string_view key) const {
    const Object* object = asObject();
    if (object == nullptr) {
        return nullptr;
    }
    for (const auto& member : *object) {
        if (member.first == key) {
            return &member.second;
        }
    }
    return nullptr;
}

void JsonValue::writeTo(std::string& out) const {
    // One overload for each kind of value m_value can hold; a new kind needs its own here.
    // Containers recurse through writeTo into the same string.
    struct Writer {
        std::string& out;
        void operator()(std::monostate) const { out += "null"; }
        void operator()(bool value) const { out += value ? "true" : "false"; }
        void operator()(const Number& number) const { out += number.text; }
        void operator()(const std::string& s) const { writeString(out, s); }
        void operator()(const Array& items) const {
            out += '[';
            for (size_t i = 0; i < items.size(); ++i) {
                if (i > 0) {
                    out += ',';
                }
                items[i].writeTo(out);
            }
            out += ']';
        }
        void operator()(const Object& members) const {
            out += '{';
            for (size_t i = 0; i < members.size(); ++i) {
                if (i > 0) {
                    out += ',';
                }
                writeString(out, members[i].first);
                out += ':';
                members[i].second.writeTo(out);
            }
            out += '}';
        }
    };
    std::visit(Writer{out}, m_value);
}
