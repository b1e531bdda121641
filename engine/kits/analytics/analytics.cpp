/*
 * Keeps the switch, the folder and the sent names in one process-wide state, which is used without
 * a lock, so calls must not overlap across threads. An event goes into memory first and only then
 * to the file, so a failed write still leaves it visible to sentCount and sentSince.
 */
#include "engine/kits/analytics/analytics.h"

#include <chrono>
#include <cstdio>
#include <fstream>

#include "engine/core/log.h"
#include "engine/platform/regular_file.h"

namespace mf::analytics {
namespace {

struct State {
  bool on = true;
  std::string dir;
  std::vector<std::string> sent;
  bool reportedWriteFailure = false;
};

State& state() {
  static State s;
  return s;
}

void appendEscaped(std::string& out, std::string_view text) {
  for (unsigned char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      case '\r': out += "\\r"; break;
      default:
        if (c < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
}

}  // namespace

void setEnabled(bool on) { state().on = on; }
bool enabled() { return state().on; }
void setStateDir(std::string dir) { state().dir = std::move(dir); }

std::string jsonLine(std::string_view event, long long unixSeconds) {
  std::string out = "{\"event\":\"";
  appendEscaped(out, event);
  out += "\",\"time\":" + std::to_string(unixSeconds) + "}";
  return out;
}

void send(std::string_view event) {
  State& s = state();
  if (!s.on) return;
  s.sent.emplace_back(event);
  if (s.dir.empty()) return;
  long long now = std::chrono::duration_cast<std::chrono::seconds>(
                      std::chrono::system_clock::now().time_since_epoch()).count();
  // Only a regular file: a FIFO or a device in its place would block the game or eat the events.
  std::string why;
  std::FILE* file = platform::openRegularStream(s.dir + "/analytics.jsonl", "a", why);
  bool written = false;
  if (file) {
    const std::string line = jsonLine(event, now) + "\n";
    written = std::fwrite(line.data(), 1, line.size(), file) == line.size();
    // The close comes first in the condition so that it runs even after a short write; buffered
    // bytes may fail only when flushed here.
    written = std::fclose(file) == 0 && written;
    if (!written) why = s.dir + "/analytics.jsonl: the event could not be written";
  }
  if (!written && !s.reportedWriteFailure) {
    // Once per process: a read-only state folder should not flood the log.
    s.reportedWriteFailure = true;
    log::warning("analytics: cannot append to " + why);
  }
}

std::size_t sentCount() { return state().sent.size(); }

std::vector<std::string> sentSince(std::size_t mark) {
  const auto& v = state().sent;
  // A mark at or past the end gives an empty list; with three events sent, mark 1 returns the last
  // two.
  if (mark >= v.size()) return {};
  return {v.begin() + static_cast<std::ptrdiff_t>(mark), v.end()};
}

}  // namespace mf::analytics
