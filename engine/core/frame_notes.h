#pragma once
// Frame notes: what a frame did that may explain its time (a scene swap, a first draw with a
// program, a narration started, the physics steps it took, a phase that ran long). The frame log
// (--stats, --frame-log) takes them after every frame and prints them beside the slowest frames.
// While nothing records, a note costs one relaxed load and nothing is kept.
#include <atomic>
#include <chrono>
#include <string>
#include <vector>

namespace mf::frame_notes {

namespace detail {
extern std::atomic<bool> recording;
}

inline bool recording() { return detail::recording.load(std::memory_order_relaxed); }
void setRecording(bool on);

// Adds a note to the frame in progress. Only the thread that started recording (the one that runs
// the frames) leaves notes: work on a loader or worker thread does not explain a frame's time, and
// the same code (a clip made, a model built) runs on both.
void add(std::string text);
// The notes since the last take, oldest first; clears them.
std::vector<std::string> take();

// Notes "what 12.3 ms" when the scope took at least `thresholdMs` (and something records).
class Timed {
public:
  explicit Timed(const char* what, double thresholdMs = 1.0);
  ~Timed();
  Timed(const Timed&) = delete;
  Timed& operator=(const Timed&) = delete;

private:
  const char* what_;
  double thresholdMs_;
  bool on_;
  std::chrono::steady_clock::time_point start_;
};

}  // namespace mf::frame_notes
