#pragma once
// The frame log: every frame's wall-clock time, the script line that ran it (0 outside a script),
// the played script file it came from (null in the top script) and the frame notes it left
// (engine/core/frame_notes.h), for --stats and --frame-log.
#include <cstddef>
#include <string>
#include <vector>

namespace mf::app {

// The indices of the `n` slowest of `times` (or all of them when fewer), slowest first.
std::vector<std::size_t> slowestFrames(const std::vector<double>& times, std::size_t n);

class FrameLog {
public:
  // Starts recording frame notes; they are dropped again when the log goes.
  FrameLog();
  ~FrameLog();
  FrameLog(const FrameLog&) = delete;
  FrameLog& operator=(const FrameLog&) = delete;

  // One frame that took `seconds`, with the notes left since the last one. `file` outlives the log.
  void add(double seconds, int line, const std::string* file = nullptr);
  void add(double seconds, int line, const std::string* file, std::vector<std::string> notes);

  const std::vector<double>& times() const { return times_; }
  const std::vector<int>& lines() const { return lines_; }
  const std::vector<const std::string*>& files() const { return files_; }

  // The `n` slowest frames, slowest first, one line each:
  // "  190.8 ms  frame 1204  line 27: scene gameplay_KT activated; starts 14.1 ms", or
  // "inner.txt:12" for the line of a played script.
  std::string worstFrames(std::size_t n) const;
  // Every frame as "frame<TAB>ms<TAB>line<TAB>notes" under a header line; the line as in worstFrames.
  std::string text() const;

private:
  std::string describe(std::size_t frame) const;
  std::string where(std::size_t frame) const;

  std::vector<double> times_;
  std::vector<int> lines_;
  std::vector<const std::string*> files_;
  std::vector<std::vector<std::string>> notes_;
};

}  // namespace mf::app
