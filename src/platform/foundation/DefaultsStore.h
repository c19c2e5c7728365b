#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

// A typed key-value store kept in one JSON file and written atomically on every change. It tells a key
// that is absent from a key that holds a value of another type: typed getters return nullopt for both,
// objectForKey() tells them apart. Used from the main thread.
namespace foundation {

struct DefaultsValue;
using DefaultsData = std::vector<std::uint8_t>;
using DefaultsArray = std::vector<DefaultsValue>;

struct DefaultsValue {
    std::variant<bool, std::int64_t, double, std::string, DefaultsData, DefaultsArray> value;
    friend bool operator==(const DefaultsValue&, const DefaultsValue&) = default;
};

class DefaultsStore {
public:
    // Reads `file` if it exists. A file that cannot be read or parsed is renamed aside (never overwritten),
    // the fact is logged, and the store starts empty.
    explicit DefaultsStore(std::filesystem::path file);

    // The process's store, in the user's config folder: $XDG_CONFIG_HOME (or ~/.config)/cube/defaults.json.
    static DefaultsStore& standard();
    // Replaces the process's store with a fresh one on `file` (tests point it at a temporary file).
    static void useStandardFile(std::filesystem::path file);

    std::optional<DefaultsValue> objectForKey(const std::string& key) const;
    std::optional<bool> boolForKey(const std::string& key) const;
    std::optional<std::int64_t> integerForKey(const std::string& key) const;
    std::optional<double> doubleForKey(const std::string& key) const;
    std::optional<std::string> stringForKey(const std::string& key) const;
    std::optional<DefaultsData> dataForKey(const std::string& key) const;
    std::optional<DefaultsArray> arrayForKey(const std::string& key) const;

    // Each setter writes the whole file before it returns; a failed write is logged and the value is kept
    // in memory.
    void setObject(const std::string& key, DefaultsValue value);
    void setBool(const std::string& key, bool value);
    void setInteger(const std::string& key, std::int64_t value);
    void setDouble(const std::string& key, double value);
    void setString(const std::string& key, std::string value);
    void setData(const std::string& key, DefaultsData value);
    void setArray(const std::string& key, DefaultsArray value);
    void removeObjectForKey(const std::string& key);

    const std::filesystem::path& file() const { return m_file; }

private:
    void load();
    void save() const;

    std::filesystem::path m_file;
    std::map<std::string, DefaultsValue> m_values;
    // Off when a bad file could not be moved aside: it is then kept as it is and never written over.
    bool m_writable{true};
};

} // namespace foundation
