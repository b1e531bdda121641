/*
 * Collects text notes from one thread behind a mutex until someone takes them. Timed feeds the
 * same path, turning a slow scope into a note through add.
 */
#include "engine/core/frame_notes.h"

#include <cstdio>
#include <mutex>
#include <thread>

namespace mf::frame_notes {

namespace detail {
std::atomic<bool> recording{false};
}

namespace {
std::mutex notesMutex;
std::vector<std::string> notes;
std::thread::id recorder;  // the thread that runs the frames
}  // namespace

void setRecording(bool on) {
  {
    std::lock_guard lock(notesMutex);
    // Whichever thread calls this becomes the only one whose notes are kept.
    recorder = std::this_thread::get_id();
  }
  detail::recording.store(on, std::memory_order_relaxed);
  // Discards leftovers, so that a later recording does not begin with old notes.
  if (!on) take();
}

void add(std::string text) {
  if (!recording()) return;
  std::lock_guard lock(notesMutex);
  // Tested under the lock, because setRecording writes recorder under the same mutex.
  if (std::this_thread::get_id() != recorder) return;
  notes.push_back(std::move(text));
}

std::vector<std::string> take() {
  std::lock_guard lock(notesMutex);
  std::vector<std::string> out;
  out.swap(notes);
  return out;
}

// on_ is fixed here, so a scope that began unrecorded never reads an unset start_ when it ends.
Timed::Timed(const char* what, double thresholdMs) : what_(what), thresholdMs_(thresholdMs), on_(recording()) {
  if (on_) start_ = std::chrono::steady_clock::now();
}

Timed::~Timed() {
  if (!on_) return;
  double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_).count();
  if (ms < thresholdMs_) return;
  char buf[32];
  std::snprintf(buf, sizeof buf, " %.1f ms", ms);
  add(std::string(what_) + buf);
}

}  // namespace mf::frame_notes
