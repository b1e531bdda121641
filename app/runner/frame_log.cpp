/*
 * Collects one record per frame and turns the records into two text reports. The four vectors run
 * in parallel: index i means the same frame in each, so every add must push to all of them. Both
 * reports build their lines from where() and describe().
 */
#include "app/runner/frame_log.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/frame_notes.h"

namespace mf::app {

std::vector<std::size_t> slowestFrames(const std::vector<double>& times, std::size_t n) {
  std::vector<std::size_t> order(times.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  // Keeps the sort's middle iterator within the range when fewer than n frames exist.
  n = std::min(n, order.size());
  // Orders only the first n places: times {5, 9, 7} with n = 2 give {1, 2}. Equal times come in no
  // fixed order.
  std::partial_sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(n), order.end(),
                    [&](std::size_t a, std::size_t b) { return times[a] > times[b]; });
  order.resize(n);
  return order;
}

FrameLog::FrameLog() { frame_notes::setRecording(true); }
FrameLog::~FrameLog() { frame_notes::setRecording(false); }

void FrameLog::add(double seconds, int line, const std::string* file) { add(seconds, line, file, frame_notes::take()); }

void FrameLog::add(double seconds, int line, const std::string* file, std::vector<std::string> notes) {
  times_.push_back(seconds);
  lines_.push_back(line);
  files_.push_back(file);
  notes_.push_back(std::move(notes));
}

std::string FrameLog::describe(std::size_t i) const {
  std::string out;
  for (const std::string& n : notes_[i]) out += (out.empty() ? "" : "; ") + n;
  return out;
}

std::string FrameLog::where(std::size_t i) const {
  // Reads the file name through the stored pointer at report time, so the string must still exist
  // then.
  return (files_[i] ? *files_[i] + ":" : std::string()) + std::to_string(lines_[i]);
}

std::string FrameLog::worstFrames(std::size_t n) const {
  std::string out;
  for (std::size_t i : slowestFrames(times_, n)) {
    char buf[96];
    // Only the numbers go through the fixed buffer; text of unbounded length is appended as
    // strings.
    std::snprintf(buf, sizeof buf, "  %.1f ms  frame %zu  line ", times_[i] * 1e3, i + 1);
    std::string what = describe(i);
    out += buf + where(i) + (what.empty() ? std::string() : ": " + what) + "\n";
  }
  return out;
}

std::string FrameLog::text() const {
  std::string out = "frame\tms\tline\tnotes\n";
  for (std::size_t i = 0; i < times_.size(); ++i) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%zu\t%.3f\t", i + 1, times_[i] * 1e3);
    out += buf + where(i) + "\t" + describe(i) + "\n";
  }
  return out;
}

}  // namespace mf::app
