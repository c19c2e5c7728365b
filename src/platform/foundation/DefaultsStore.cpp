#include "platform/foundation/DefaultsStore.h"

#include "platform/foundation/DefaultsCodec.h"
#include "platform/foundation/Log.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <memory>
#include <system_error>

namespace foundation {

namespace {

QString toQString(const std::filesystem::path& path) {
    return QString::fromStdString(path.string());
}

std::filesystem::path standardFile() {
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return std::filesystem::path(config.toStdString()) / "cube" / "defaults.json";
}

std::unique_ptr<DefaultsStore>& standardStore() {
    static std::unique_ptr<DefaultsStore> store;
    return store;
}

// A free name beside `file` that says when and why it was set aside.
std::filesystem::path asideName(const std::filesystem::path& file) {
    const std::string stamp = QDateTime::currentDateTimeUtc().toString("yyyyMMdd'T'HHmmss'Z'").toStdString();
    std::filesystem::path candidate = file;
    candidate += ".corrupt-" + stamp;
    for (int n = 1; std::filesystem::exists(candidate); ++n) {
        candidate = file;
        candidate += ".corrupt-" + stamp + "-" + std::to_string(n);
    }
    return candidate;
}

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

void DefaultsStore::load() {
    std::error_code error;
    if (!std::filesystem::exists(m_file, error)) {
        return;
    }
    QFile input(toQString(m_file));
    std::string problem;
    if (!input.open(QIODevice::ReadOnly)) {
        problem = "cannot be read (" + input.errorString().toStdString() + ")";
    } else {
        detail::DecodedDefaults decoded = detail::decodeDefaults(input.readAll());
        if (decoded.error.empty()) {
            m_values = std::move(decoded.values);
            return;
        }
        problem = "is not a defaults file: " + decoded.error;
    }
    input.close();
    const std::filesystem::path aside = asideName(m_file);
    std::filesystem::rename(m_file, aside, error);
    if (error) {
        m_writable = false;
        logLine("DefaultsStore:: " + m_file.string() + " " + problem + "; it could not be moved aside (" +
                error.message() + "), so it is left untouched and settings are kept in memory only");
        return;
    }
    logLine("DefaultsStore:: " + m_file.string() + " " + problem + "; moved it aside to " + aside.string() +
            " and started with empty defaults");
}

void DefaultsStore::save() const {
    if (!m_writable) {
        logLine("DefaultsStore:: not writing " + m_file.string() +
                ": it holds a file that could not be read or moved aside; the change is kept in memory");
        return;
    }
    const QString path = toQString(m_file);
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder)) {
        logLine("DefaultsStore:: cannot create the folder " + folder.toStdString() +
                "; the change is kept in memory");
        return;
    }
    QSaveFile output(path);
    if (!output.open(QIODevice::WriteOnly) || output.write(detail::encodeDefaults(m_values)) < 0 ||
        !output.commit()) {
        logLine("DefaultsStore:: cannot write " + m_file.string() + " (" +
                output.errorString().toStdString() + "); the change is kept in memory");
    }
}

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

void DefaultsStore::setObject(const std::string& key, DefaultsValue value) {
    m_values.insert_or_assign(key, std::move(value));
    save();
}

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
    if (m_values.erase(key) > 0) {
        save();
    }
}

} // namespace foundation
