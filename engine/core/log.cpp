/*
 * Sends every line through detail::write, which under one mutex hands it to the current capture,
 * stderr and the file, as each applies. A notice is also queued under a rising number, so a reader
 * can ask for what came after the last one it saw.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <deque>
#include <mutex>

namespace mf::log {
namespace {
std::mutex gMutex;
std::FILE* gFile = nullptr;
bool gEcho = false;
Capture* gCapture = nullptr;
constexpr std::size_t kKeptNotices = 8;
std::deque<Notice> gNotices;
std::uint64_t gNoticeCount = 0;
}  // namespace

void detail::write(std::string_view text, bool forceStderr) {
  std::lock_guard lock(gMutex);
  if (gCapture) gCapture->lines_.emplace_back(text);
  // A quiet capture holds back even forced lines; the file below still gets them.
  if ((!gCapture || !gCapture->quiet_) && (gEcho || forceStderr)) {
    // The precision bounds the read, because a string_view need not end in a null character.
    std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
  }
  if (gFile) {
    std::fprintf(gFile, "%.*s\n", static_cast<int>(text.size()), text.data());
    std::fflush(gFile);
  }
}

void line(std::string_view text) { detail::write(text, false); }

void warning(std::string_view text) { detail::write(text, true); }

void notice(std::string_view text) {
  detail::write(text, true);
  // Locked only after write has returned, since write takes this same non-recursive mutex.
  std::lock_guard lock(gMutex);
  gNotices.push_back({++gNoticeCount, std::string(text)});
  // Numbers keep rising as old entries fall out: after nine notices the queue holds 2 to 9.
  if (gNotices.size() > kKeptNotices) gNotices.pop_front();
}

std::vector<Notice> noticesAfter(std::uint64_t after) {
  std::lock_guard lock(gMutex);
  std::vector<Notice> out;
  for (const Notice& n : gNotices)
    if (n.number > after) out.push_back(n);
  return out;
}

bool openFile(const std::string& path) {
  std::lock_guard lock(gMutex);
  if (gFile) std::fclose(gFile);
  gFile = std::fopen(path.c_str(), "a");
  return gFile != nullptr;
}

void useFile(std::FILE* file) {
  std::lock_guard lock(gMutex);
  if (gFile) std::fclose(gFile);
  gFile = file;
}

void closeFile() {
  std::lock_guard lock(gMutex);
  if (gFile) std::fclose(gFile);
  gFile = nullptr;
}

void setEcho(bool on) {
  std::lock_guard lock(gMutex);
  gEcho = on;
}

bool echo() {
  std::lock_guard lock(gMutex);
  return gEcho;
}

Capture::Capture(bool quiet) : quiet_(quiet) {
  std::lock_guard lock(gMutex);
  // Captures nest: only the innermost collects lines, and the outer one resumes when it ends, so
  // they must end in reverse order of creation.
  previous_ = gCapture;
  gCapture = this;
}

Capture::~Capture() {
  std::lock_guard lock(gMutex);
  gCapture = previous_;
}

bool Capture::contains(std::string_view text) const {
  for (const auto& l : lines_)
    if (l.find(text) != std::string::npos) return true;
  return false;
}

}  // namespace mf::log
