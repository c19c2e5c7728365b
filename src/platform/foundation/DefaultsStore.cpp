/*
 * Keeps typed settings in memory and mirrors them to one JSON file. Construction runs load(),
 * which fills m_values or sets a bad file aside; the typed getters then read m_values through
 * objectForKey() and never touch the disk. Each typed setter goes through setObject(), which
 * checks the text, updates m_values, notes the key in m_changed and calls save(). save() holds the
 * lock file while fileWithChanges() merges the changed keys into the file's present content and
 * the result is written. m_writable links the two paths: once setAside() turns it off, save()
 * writes nothing.
 */
#include "platform/foundation/DefaultsStore.h"

#include "platform/foundation/AppFolders.h"
#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/DefaultsCodec.h"
#include "platform/foundation/Log.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <algorithm>
#include <memory>
#include <stdexcept>
#include <system_error>

namespace foundation {

namespace {

QString toQString(const std::filesystem::path& path) {
    return QString::fromStdString(path.string());
}

std::filesystem::path standardFile() {
    return configFolder() / "defaults.json";
}

// The holder starts out null and is filled by whichever of standard() and useStandardFile() runs
// first. Calling useStandardFile() first therefore means that the file in the config folder is not
// opened at all.
std::unique_ptr<DefaultsStore>& standardStore() {
    static std::unique_ptr<DefaultsStore> store;
    return store;
}

// A free name beside `file` that says when and why it was set aside.
std::filesystem::path asideName(const std::filesystem::path& file) {
    // The stamp is exact only to the second, so a second bad file within that second finds the
    // name taken. The loop then tries the same name with "-1", "-2" and so on until one is free,
    // which keeps the later rename from replacing an earlier copy.
    const std::string stamp = QDateTime::currentDateTimeUtc().toString("yyyyMMdd'T'HHmmss'Z'").toStdString();
    std::filesystem::path candidate = file;
    candidate += ".corrupt-" + stamp;
    for (int n = 1; std::filesystem::exists(candidate); ++n) {
        candidate = file;
        candidate += ".corrupt-" + stamp + "-" + std::to_string(n);
    }
    return candidate;
}

constexpr const char* kStartedEmpty = "started with empty defaults";

// Long enough for another instance to finish its save, short enough not to freeze the screen for good.
constexpr int kLockWaitMs = 2000;

QString lockPath(const std::filesystem::path& file) {
    return toQString(file) + ".lock";
}

std::string lockProblem(QLockFile::LockError error) {
    switch (error) {
    case QLockFile::LockFailedError:
        return "another instance kept it locked";
    case QLockFile::PermissionError:
        return "no permission to create its lock file";
    default:
        return "its lock file could not be made";
    }
}

// Only text can fail: booleans, numbers and data pass at once. An array calls this again for each
// element, so a bad string is found at any depth, and an empty array passes.
bool isStorable(const DefaultsValue& value) {
    if (const auto* text = std::get_if<std::string>(&value.value)) {
        return detail::isStorableText(*text);
    }
    if (const auto* array = std::get_if<DefaultsArray>(&value.value)) {
        return std::ranges::all_of(*array, isStorable);
    }
    return true;
}

// Matches the held type exactly and converts nothing. With the integer 1 stored, integerForKey()
// gives 1 while doubleForKey() and boolForKey() give nullopt.
template <typename T> std::optional<T> typed(const std::optional<DefaultsValue>& value) {
    if (!value) {
        return std::nullopt;
    }
    if (const T* held = std::get_if<T>(&value->value)) {
        return *held;
    }
    return std::nullopt;
}

} // namespace

DefaultsStore::DefaultsStore(std::filesystem::path file) : m_file(std::move(file)) {
    load();
}

DefaultsStore& DefaultsStore::standard() {
    auto& store = standardStore();
    if (!store) {
        store = std::make_unique<DefaultsStore>(standardFile());
    }
    return *store;
}

void DefaultsStore::useStandardFile(std::filesystem::path file) {
    // Replaced in place, so references to the standard store stay valid across a test's switch.
    auto& store = standardStore();
    if (store) {
        *store = DefaultsStore(std::move(file));
    } else {
        store = std::make_unique<DefaultsStore>(std::move(file));
    }
}

// A missing file is the normal first start: the store stays empty and writable, and nothing is
// logged. m_changed is left empty here, since values just read from the file need no writing back.
void DefaultsStore::load() {
    // Runs before the existence check, so temporaries are also cleared when a first save was cut
    // short before the file itself appeared.
    removeLeftoverTemporaries();
    std::error_code error;
    if (!std::filesystem::exists(m_file, error)) {
        return;
    }
    QFile input(toQString(m_file));
    if (!input.open(QIODevice::ReadOnly)) {
        return setAside("cannot be read (" + input.errorString().toStdString() + ")", kStartedEmpty);
    }
    detail::DecodedDefaults decoded = detail::decodeDefaults(input.readAll());
    // Closed before setAside() can rename it, because Windows refuses to rename a file that is
    // open like this.
    input.close();
    if (!decoded.error.empty()) {
        return setAside("is not a defaults file: " + decoded.error, kStartedEmpty);
    }
    m_values = std::move(decoded.values);
    for (const std::string& entry : decoded.dropped) {
        logLine("DefaultsStore:: " + m_file.string() + ": " + entry +
                "; it is ignored and left in the file as it is, the other settings are read");
    }
}

void DefaultsStore::removeLeftoverTemporaries() const {
    std::error_code error;
    const std::filesystem::path folder = m_file.parent_path();
    if (!std::filesystem::is_directory(folder, error)) {
        return;
    }
    // Under the lock, so that no other instance is in the middle of a save whose file this would take.
    QLockFile lock(lockPath(m_file));
    // Does not wait: a held lock may mean that a save is under way. The cleaning is optional, so
    // it is left to a later start and does not delay this one.
    if (!lock.tryLock(0)) {
        return;
    }
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        // The name must match and the entry must be a regular file, so a folder with a matching
        // name is left alone. Errors go into `error` and are not reported, as a leftover does no
        // harm to loading.
        if (isLeftoverTemporaryOf(m_file, entry.path()) && entry.is_regular_file(error)) {
            std::filesystem::remove(entry.path(), error);
        }
    }
}

void DefaultsStore::setAside(const std::string& problem, const std::string& afterwards) {
    std::error_code error;
    const std::filesystem::path aside = asideName(m_file);
    std::filesystem::rename(m_file, aside, error);
    if (error) {
        // Stays off for the life of this store's contents; only useStandardFile(), which assigns a
        // fresh store over the standard one, brings it back on. Without it the next save() would
        // write over the file that could not be moved.
        m_writable = false;
        logLine("DefaultsStore:: " + m_file.string() + " " + problem + "; it could not be moved aside (" +
                error.message() + "), so it is left untouched and settings are kept in memory only");
        return;
    }
    logLine("DefaultsStore:: " + m_file.string() + " " + problem + "; moved it aside to " + aside.string() +
            " and " + afterwards);
}

// The order matters: the folder must exist before the lock file can be made in it, and the lock
// must be held before the file is read. The lock lasts until the function returns, so no other
// instance using it can save between the read and the write, which would lose that instance's
// change.
void DefaultsStore::save() {
    if (!m_writable) {
        logLine("DefaultsStore:: not writing " + m_file.string() +
                ": it holds a file that could not be read or moved aside; the change is kept in memory");
        return;
    }
    const QString folder = QFileInfo(toQString(m_file)).absolutePath();
    if (!QDir().mkpath(folder)) {
        logLine("DefaultsStore:: cannot create the folder " + folder.toStdString() +
                "; the change is kept in memory");
        return;
    }
    QLockFile lock(lockPath(m_file));
    if (!lock.tryLock(kLockWaitMs)) {
        logLine("DefaultsStore:: cannot lock " + m_file.string() + " (" + lockProblem(lock.error()) +
                "); the file is left as it was and the change is kept in memory");
        return;
    }
    const std::optional<QByteArray> bytes = fileWithChanges();
    // fileWithChanges() has already logged the reason, so nothing is added here.
    if (!bytes) {
        return;
    }
    if (const auto failure = writeFileAtomically(m_file, *bytes)) {
        logLine("DefaultsStore:: cannot write " + m_file.string() + " (" + *failure +
                "); the file is left as it was and the change is kept in memory");
        return;
    }
    // Reached only after a successful write; every earlier return keeps the set. If setting "a"
    // fails on a full disk, m_changed still holds "a", and a later successful save for "b" writes
    // both before the set is emptied.
    m_changed.clear();
}

// Must be called with the lock held, as save() does. A removed key is in m_changed but no longer
// in m_values, which is what tells a removal from a new value when the two are passed to the
// merge.
std::optional<QByteArray> DefaultsStore::fileWithChanges() {
    QFile current(toQString(m_file));
    if (!current.exists()) {
        // With no file to merge into, every value in memory is written and not just the changed
        // ones. This covers the first save and also a file deleted while the program runs.
        return detail::encodeDefaults(m_values);
    }
    if (!current.open(QIODevice::ReadOnly)) {
        logLine("DefaultsStore:: cannot read " + m_file.string() + " (" +
                current.errorString().toStdString() +
                ") to add the change to it; the file is left as it was and the change is kept in memory");
        return std::nullopt;
    }
    detail::MergedDefaults merged = detail::mergeDefaults(current.readAll(), m_values, m_changed);
    current.close();
    if (merged.error.empty()) {
        return std::move(merged.bytes);
    }
    // Damaged since it was read: kept aside, and this store's values written in its place.
    setAside("is not a defaults file: " + merged.error, "wrote this run's settings in its place");
    // setAside() turns this off when its rename fails. The damaged file is then still in place,
    // and returning bytes would make save() overwrite it.
    if (!m_writable) {
        return std::nullopt;
    }
    return detail::encodeDefaults(m_values);
}

// Returns a copy, so a later set or remove does not affect what the caller holds.
std::optional<DefaultsValue> DefaultsStore::objectForKey(const std::string& key) const {
    const auto it = m_values.find(key);
    if (it == m_values.end()) {
        return std::nullopt;
    }
    return it->second;
}

std::optional<bool> DefaultsStore::boolForKey(const std::string& key) const {
    return typed<bool>(objectForKey(key));
}

std::optional<std::int64_t> DefaultsStore::integerForKey(const std::string& key) const {
    return typed<std::int64_t>(objectForKey(key));
}

std::optional<double> DefaultsStore::doubleForKey(const std::string& key) const {
    return typed<double>(objectForKey(key));
}

std::optional<std::string> DefaultsStore::stringForKey(const std::string& key) const {
    return typed<std::string>(objectForKey(key));
}

std::optional<DefaultsData> DefaultsStore::dataForKey(const std::string& key) const {
    return typed<DefaultsData>(objectForKey(key));
}

std::optional<DefaultsArray> DefaultsStore::arrayForKey(const std::string& key) const {
    return typed<DefaultsArray>(objectForKey(key));
}

// Both checks come before the first change, so a throw leaves memory and file alone. The new value
// is not compared with the old one: setting an equal value still marks the key and saves.
void DefaultsStore::setObject(const std::string& key, DefaultsValue value) {
    if (!detail::isStorableText(key)) {
        throw std::invalid_argument("DefaultsStore:: a key must be valid UTF-8 text");
    }
    if (!isStorable(value)) {
        throw std::invalid_argument("DefaultsStore:: the value of \"" + key +
                                    "\" holds a string that is not valid UTF-8 text; store bytes as data");
    }
    m_values.insert_or_assign(key, std::move(value));
    m_changed.insert(key);
    save();
}

// The argument's exact type picks the variant's alternative, here and in the setters below, and so
// decides which typed getter will find the value again.
void DefaultsStore::setBool(const std::string& key, bool value) {
    setObject(key, DefaultsValue{value});
}

void DefaultsStore::setInteger(const std::string& key, std::int64_t value) {
    setObject(key, DefaultsValue{value});
}

void DefaultsStore::setDouble(const std::string& key, double value) {
    setObject(key, DefaultsValue{value});
}

void DefaultsStore::setString(const std::string& key, std::string value) {
    setObject(key, DefaultsValue{std::move(value)});
}

void DefaultsStore::setData(const std::string& key, DefaultsData value) {
    setObject(key, DefaultsValue{std::move(value)});
}

void DefaultsStore::setArray(const std::string& key, DefaultsArray value) {
    setObject(key, DefaultsValue{std::move(value)});
}

void DefaultsStore::removeObjectForKey(const std::string& key) {
    // Removing a key the store does not hold changes nothing, so neither the lock nor the file is
    // touched.
    if (m_values.erase(key) > 0) {
        m_changed.insert(key);
        save();
    }
}

} // namespace foundation
