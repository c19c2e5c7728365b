#pragma once

#include <QByteArray>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

// A typed key-value store kept in one JSON file and written atomically on every change. It tells a key
// that is absent from a key that holds a value of another type: typed getters return nullopt for both,
// objectForKey() tells them apart. Used from the main thread.
//
// Several processes may use one file: a save takes a lock beside the file ("<name>.lock"), reads the file
// as it is now and writes onto it only the keys this store changed, so no process loses another's changes.
// A save that cannot be made (a full disk, no lock, an unreadable file) leaves the file as it was, logs one
// line and keeps the change in memory; the next save writes it again.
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
    // Reads `file` if it exists and removes the temporary files that saves stopped half way left beside
    // it. A file that cannot be read or is not a JSON object is renamed aside (never overwritten), the fact
    // is logged, and the store starts empty; an entry that is not a tagged value is logged and ignored
    // (it stays in the file) while every other entry is read.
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

    // Each setter saves before it returns. Keys and strings (also inside arrays) must be valid UTF-8, so
    // that they come back exactly: anything else throws std::invalid_argument and changes nothing; bytes
    // belong in data.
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
    void removeLeftoverTemporaries() const;
    void save();
    // The bytes to write: the file as it is now with this store's changes, or all of this store's values
    // when there is no usable file; nothing (after a log line) when the file must not be written over.
    std::optional<QByteArray> fileWithChanges();
    // Renames the unusable file aside and logs `problem` and what follows; when the rename fails the file
    // is kept and never written over.
    void setAside(const std::string& problem, const std::string& afterwards);

    std::filesystem::path m_file;
    std::map<std::string, DefaultsValue> m_values;
    // Keys set or removed since the last save that reached the file.
    std::set<std::string> m_changed;
    // Off when a bad file could not be moved aside: it is then kept as it is and never written over.
    bool m_writable{true};
};

} // namespace foundation
