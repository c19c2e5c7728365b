#pragma once

#include <QByteArray>
#include <filesystem>
#include <optional>
#include <string>

namespace foundation {

// Replaces `file` by `bytes` all at once: a temporary file beside it ("<name>.XXXXXX") is written, flushed
// to the disk and renamed over it, with the permissions the file had (owner only for a new file). When any
// step fails (a full disk, an error on the device, the folder gone, a file made read-only) the temporary
// file is removed, `file` is left exactly as it was, and the answer says what failed. Nothing when the
// file was replaced.
std::optional<std::string> writeFileAtomically(const std::filesystem::path& file, const QByteArray& bytes);

// Whether `candidate` is a temporary file that writeFileAtomically left beside `file` when it was stopped
// half way (the process killed): the name of `file`, a dot and six letters or digits. Six lower-case
// letters alone are taken for a name a person gave ("defaults.json.backup") and kept.
bool isLeftoverTemporaryOf(const std::filesystem::path& file, const std::filesystem::path& candidate);

} // namespace foundation
