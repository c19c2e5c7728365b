/*
 * Redirects the process-wide defaults store and log sink for one test, and moves both away again
 * at its end.
 */
#include "TemporaryDefaults.h"

#include "platform/foundation/Log.h"

#include <fstream>

TemporaryDefaults::TemporaryDefaults() {
    foundation::DefaultsStore::useStandardFile(file());
    foundation::setLogSink([this](const std::string& line) { m_log.push_back(line); });
}

TemporaryDefaults::~TemporaryDefaults() {
    // The sink captures this, so it must go before m_log is destroyed.
    foundation::setLogSink({});
    foundation::DefaultsStore::useStandardFile(folder() / "unused.json");
}

void TemporaryDefaults::restartWith(const std::string& json) const {
    // The temporary stream closes here, before the store reopens the file.
    std::ofstream(file(), std::ios::binary) << json;
    restart();
}

void TemporaryDefaults::restart() const {
    foundation::DefaultsStore::useStandardFile(file());
}
