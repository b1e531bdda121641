#pragma once
// The analytics event service. Events are names with no parameters, sent only while the
// process-wide switch is on. Each is kept in memory (the headless runner's `expect event` reads it)
// and, when a state folder is set, appended as one JSON line to analytics.jsonl there. No network.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace mf::analytics {

// On by default; `--analytics off` turns it off for the whole process.
void setEnabled(bool on);
bool enabled();

// The folder that holds analytics.jsonl; empty (the default) writes no file.
void setStateDir(std::string dir);

void send(std::string_view event);

// Events sent so far in this process: a mark, and the events sent after a mark.
std::size_t sentCount();
std::vector<std::string> sentSince(std::size_t mark);

// One JSON line for an event, with its time in Unix seconds.
std::string jsonLine(std::string_view event, long long unixSeconds);

}  // namespace mf::analytics
