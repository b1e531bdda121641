#pragma once
// Looks at a store file with a connection of its own, the way a second process would.
#include <optional>
#include <string>

namespace mf::test {

// PRAGMA integrity_check's first line ("ok" for a sound file), or SQLite's error.
std::string integrityCheck(const std::string& file);
// The value stored under `key` as text ("12", "0.5"), or nothing when absent.
std::optional<std::string> rawValue(const std::string& file, const std::string& key);
// Runs SQL on the file (for preparing damaged or odd stores). Returns SQLite's error, or "".
std::string rawExec(const std::string& file, const std::string& sql);

}  // namespace mf::test
