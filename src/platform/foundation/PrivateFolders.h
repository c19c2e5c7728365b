#pragma once

#include <QByteArray>
#include <QDir>
#include <QTemporaryDir>
#include <QtGlobal>
#include <vector>

namespace foundation {

// Points this process's XDG base folders (config, data and state, and the cache unless it is shared) into
// a temporary folder of its own, before anything reads them, for programs that must never touch the
// player's settings, data or log: tests, benchmarks, the tour. Programs running at the same time never
// share a file there. A shared cache keeps the solvers' tables that were built once.
class PrivateFolders {
public:
    enum class Cache { Private, Shared };

    explicit PrivateFolders(Cache cache = Cache::Private) {
        std::vector<const char*> names{"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"};
        if (cache == Cache::Private) {
            names.push_back("XDG_CACHE_HOME");
        }
        for (const char* name : names) {
            qputenv(name, QDir(m_root.path()).filePath(QString::fromLatin1(name).toLower()).toLocal8Bit());
        }
    }
    PrivateFolders(const PrivateFolders&) = delete;
    // False when the temporary folder could not be made (the variables then name folders that do not exist).
    bool isValid() const { return m_root.isValid(); }
    PrivateFolders& operator=(const PrivateFolders&) = delete;

private:
    QTemporaryDir m_root;
};

} // namespace foundation
