#pragma once
// The log: plain lines with no level or prefix, to an optional file (mechform.log) and, when echo
// is on (--verbose), to stderr. Diagnostic lines (`line`) stay out of a player's terminal by
// default; warnings and errors (`warning`) always reach stderr. Tests capture the lines instead of
// printing them.
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace mf::log {

namespace detail {
void write(std::string_view text, bool forceStderr);
}

void line(std::string_view text);

// A warning or error, or a line the player must see (a moved-aside save file, progress not
// kept): written like `line`, and to stderr even when echo is off. Capture still keeps it.
void warning(std::string_view text);
// A line the player must see: a warning that is also kept for the screen (see `noticesAfter`).
void notice(std::string_view text);

struct Notice {
  std::uint64_t number = 0;  // counts from 1, in the order the notices were written
  std::string text;
};
// The last few notices numbered above `after`, oldest first.
std::vector<Notice> noticesAfter(std::uint64_t after);

// Also append every line to this file (created if missing). Returns false when it cannot be opened.
bool openFile(const std::string& path);
// Also append every line to this open file, which the log takes over (null: no file).
void useFile(std::FILE* file);
void closeFile();

// Diagnostic lines also go to stderr while this is on (off unless --verbose).
void setEcho(bool echo);
bool echo();

// While alive, collects every line written. A quiet capture keeps them off stderr; a loud one
// lets them through as well (the headless runner records and still shows them).
class Capture {
public:
  explicit Capture(bool quiet = true);
  ~Capture();
  Capture(const Capture&) = delete;
  Capture& operator=(const Capture&) = delete;

  const std::vector<std::string>& lines() const { return lines_; }
  bool contains(std::string_view text) const;
  void clear() { lines_.clear(); }

private:
  friend void detail::write(std::string_view, bool);
  std::vector<std::string> lines_;
  Capture* previous_;
  bool quiet_;
};

}  // namespace mf::log
