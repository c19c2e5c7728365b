#pragma once

#include <QByteArray>
#include <QDir>
#include <QTemporaryDir>
#include <QtGlobal>

// Points the XDG base folders (config, data, cache, state) of this test process into a temporary folder of
// its own, before anything reads them: no test writes the user's settings, data or log, and test programs
// running at the same time (under one ctest or several) never share a file there.
class PrivateFolders {
public:
    PrivateFolders() {
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"}) {
            qputenv(name, QDir(m_root.path()).filePath(QString::fromLatin1(name).toLower()).toLocal8Bit());
        }
    }
    PrivateFolders(const PrivateFolders&) = delete;
    PrivateFolders& operator=(const PrivateFolders&) = delete;

private:
    QTemporaryDir m_root;
};
