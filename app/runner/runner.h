#pragma once
// The headless runner: plays a script against a world at a fixed frame step and checks what it
// expects. Exit codes: 0 when every expect held, 1 at the first that did not (with
// "FILE:LINE: expected ..., found ..."), 2 for a script that does not parse.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/runner/frame_log.h"
#include "app/runner/script.h"

namespace mf {
class World;
namespace log {
class Capture;
}
}  // namespace mf

namespace mf::app {

// What the runner reaches outside the engine core; each may be left empty where the build lacks it.
struct RunnerHooks {
  std::function<std::optional<std::string>(const std::string& key)> prefGet;  // the stored value as text
  std::function<bool(const std::string& key, const std::string& type, const std::string& value)> prefSet;
  std::function<std::string()> sceneName;
  std::function<std::vector<std::string>()> eventsSent;  // analytics events since the start
  std::function<bool(const std::string& file)> screenshot;  // false: not possible here
  // The health of the damageable object at a path, or of the player ("player"); none where there is
  // nothing to hurt there.
  std::function<std::optional<int>(World& world, const std::string& pathOrPlayer)> hitPoints;
  // Why the run must end now (the window was closed, the process was asked to terminate), or
  // empty. Checked before every frame.
  std::function<std::string()> stopReason;
};

struct RunnerOptions {
  float dt = 1.0f / 60.0f;
  bool stats = false;     // print the frame times and the slowest frames with their notes at the end
  bool frameLog = false;  // keep every frame's time and notes (frameLog()) without printing them
};

class Runner {
public:
  Runner(World& world, RunnerOptions options, RunnerHooks hooks);
  // Runs the script and returns the exit code; messages go to `out` (stdout) and `err` (stderr).
  int run(const Script& script, std::string& out, std::string& err);

  // Frames run so far and their wall-clock times, for --stats and --frame-log.
  const std::vector<double>& frameTimes() const;
  // Every frame run so far with its script line and notes; null unless asked for.
  const FrameLog* frameLog() const { return log_.get(); }
  static std::string statsLine(const std::vector<double>& frameTimes);
  // The five slowest frames, each with the script line that ran it: "worst frames: 41.2 ms (line 17), ...".
  // A frame run by a played script names that script's file: "(inner.txt:12)".
  static std::string worstFramesLine(const std::vector<double>& frameTimes, const std::vector<int>& lines,
                                     const std::vector<const std::string*>& files = {});
  // The play whose own frames took longest: "slowest played script: FILE 1.234 s (N frames)". Frames
  // are told apart by the played script they ran in, not by its file's name.
  static std::string slowestScriptLine(const std::vector<double>& frameTimes,
                                       const std::vector<const std::string*>& files);

  // What the commands and conditions play against.
  World& world() { return world_; }
  const RunnerHooks& hooks() const { return hooks_; }
  float dt() const { return options_.dt; }
  void step();  // one frame, timed
  // A true result, or the reason why not, for "expected X, found Y".
  bool holds(const Condition& c, std::string& found);
  // The log lines since the script started.
  const std::vector<std::string>& logLines() const;
  // Plays the commands of a script, the top one or one that `play` names; false at the first that
  // fails, with `failure` as "FILE:LINE: expected ..., found ...".
  bool play(const Script& script, std::string& failure);
  // A saved number as it stood when the innermost script being played began (0 if it was not set).
  double baseline(const std::string& key) const;

private:
  World& world_;
  RunnerOptions options_;
  RunnerHooks hooks_;
  std::unique_ptr<FrameLog> log_;  // only with --stats or --frame-log
  int line_ = 0;
  const std::string* file_ = nullptr;  // the played file running now, null in the top script
  // Per script being played, outermost first: the saved numbers its `gain` conditions measure from.
  std::vector<std::map<std::string, double>> baselines_;
  std::string stopped_;             // why the run was ended from outside
  log::Capture* recorder_ = nullptr;  // the log lines since the script started
};

}  // namespace mf::app
