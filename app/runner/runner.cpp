/*
 * Plays a parsed script against the world command by command, turning the first failure into a
 * message and an exit code. run() hands the top script to play(), which is entered again by the
 * `play` verb for a nested one. Frames go through step(), which asks the stop hook first and, if
 * there is a frame log, records the time under the line_ and file_ that play() last set. The
 * static functions turn those records into report lines.
 */
#include "app/runner/runner.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "app/runner/conditions.h"
#include "app/runner/verbs.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/reflect/codec.h"

namespace mf::app {

Runner::Runner(World& world, RunnerOptions options, RunnerHooks hooks)
    : world_(world), options_(options), hooks_(std::move(hooks)) {
  // Either option needs the log: run() uses log_ without a null check when stats is set, and
  // step() times a frame only when the log exists.
  if (options_.stats || options_.frameLog) log_ = std::make_unique<FrameLog>();
}

const std::vector<double>& Runner::frameTimes() const {
  static const std::vector<double> none;
  return log_ ? log_->times() : none;
}

namespace {
// Thrown out of any command's frames when the run is ended from outside.
struct Stopped {};
}  // namespace

void Runner::step() {
  // Asked before the frame, so once a reason is given no further frame runs. The throw unwinds
  // whatever command is looping on step(), and play() catches it.
  if (hooks_.stopReason)
    if (std::string why = hooks_.stopReason(); !why.empty()) {
      stopped_ = why;
      throw Stopped{};
    }
  if (!log_) {
    world_.frame(options_.dt);
    return;
  }
  auto t0 = std::chrono::steady_clock::now();
  world_.frame(options_.dt);
  auto t1 = std::chrono::steady_clock::now();
  log_->add(std::chrono::duration<double>(t1 - t0).count(), line_, file_);
}

bool Runner::holds(const Condition& c, std::string& found) { return c.def->holds(*this, c, found); }

const std::vector<std::string>& Runner::logLines() const {
  static const std::vector<std::string> none;
  return recorder_ ? recorder_->lines() : none;
}

double Runner::baseline(const std::string& key) const {
  if (baselines_.empty()) return 0;
  auto it = baselines_.back().find(key);
  return it == baselines_.back().end() ? 0 : it->second;
}

bool Runner::play(const Script& script, std::string& failure) {
  // The saved numbers that this script's gains are measured from, read before its first command.
  std::map<std::string, double> from;
  for (const Command& c : script.commands)
    if (c.condition && c.condition->kind == "gain" && !from.contains(c.condition->args[0])) {
      // A missing hook, an unset key and text that is no number all count as 0. A key shared by
      // several gains is read once.
      std::optional<std::string> v = hooks_.prefGet ? hooks_.prefGet(c.condition->args[0]) : std::nullopt;
      float f = 0;
      from[c.condition->args[0]] = v && reflect::parseFloat(*v, f) ? f : 0.0;
    }
  baselines_.push_back(std::move(from));
  const std::string* outer = file_;
  // The push above makes the size 1 for the top script, whose frames carry a null file_.
  const bool top = baselines_.size() == 1;
  bool ok = true;
  for (const Command& c : script.commands) {
    std::string why;
    line_ = c.line;
    file_ = top ? nullptr : &script.file;
    try {
      ok = c.def->run(*this, c, why);
    } catch (const Stopped&) {
      why = "stopped before the end of the script: " + stopped_;
      ok = false;
    }
    if (!ok) {
      // A failure inside a played script already names its own file and line; the play line is added.
      failure = c.inner ? why + " (played from " + script.file + ":" + std::to_string(c.line) + ")"
                        : script.file + ":" + std::to_string(c.line) + ": " + why;
      break;
    }
  }
  baselines_.pop_back();
  // Gives the caller its file back. line_ can stay as it is: the play command runs no frame after
  // this, and the next command sets its own.
  file_ = outer;
  return ok;
}

int Runner::run(const Script& script, std::string& out, std::string& err) {
  log::Capture recorder(false);
  // Points at a local, so it is cleared again before run() returns; from then on logLines() is
  // empty.
  recorder_ = &recorder;
  std::string failure;
  const int code = play(script, failure) ? 0 : 1;
  if (code) err += failure + "\n";
  recorder_ = nullptr;
  if (options_.stats) {
    out += statsLine(log_->times()) + "\n" + worstFramesLine(log_->times(), log_->lines(), log_->files()) + "\n";
    if (std::string slowest = slowestScriptLine(log_->times(), log_->files()); !slowest.empty()) out += slowest + "\n";
    out += log_->worstFrames(5);
  }
  return code;
}

std::string Runner::worstFramesLine(const std::vector<double>& times, const std::vector<int>& lines,
                                    const std::vector<const std::string*>& files) {
  const std::vector<std::size_t> order = slowestFrames(times, 5);
  std::string out = "worst frames:";
  for (std::size_t k = 0; k < order.size(); ++k) {
    const std::size_t i = order[k];
    const int line = i < lines.size() ? lines[i] : 0;
    const std::string* file = i < files.size() ? files[i] : nullptr;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%s %.1f ms (", k ? "," : "", times[i] * 1e3);
    out += buf + (file ? *file + ":" : std::string("line ")) + std::to_string(line) + ")";
  }
  return out;
}

std::string Runner::slowestScriptLine(const std::vector<double>& times, const std::vector<const std::string*>& files) {
  // Each play line is a script of its own (its file parsed for that line), so a script played
  // twice counts twice, and what a short script does once is not lost in another played forty times.
  std::map<const std::string*, std::pair<double, std::size_t>> total;
  for (std::size_t i = 0; i < times.size() && i < files.size(); ++i)
    if (files[i]) {
      auto& t = total[files[i]];
      t.first += times[i];
      ++t.second;
    }
  if (total.empty()) return "";
  auto worst = std::max_element(total.begin(), total.end(),
                                [](const auto& a, const auto& b) { return a.second.first < b.second.first; });
  char buf[64];
  std::snprintf(buf, sizeof buf, " %.3f s (%zu frames)", worst->second.first, worst->second.second);
  return "slowest played script: " + *worst->first + buf;
}

std::string Runner::statsLine(const std::vector<double>& times) {
  if (times.empty()) return "frames 0";
  std::vector<double> sorted = times;
  std::sort(sorted.begin(), sorted.end());
  // Nearest rank: the smallest value with at least q of the frames at or below it.
  auto at = [&](double q) {
    // With 10 frames the median has rank 5, index 4, and p99 has rank ceil(9.9) = 10, the slowest
    // frame. The clamp keeps the index inside the vector.
    auto rank = static_cast<std::size_t>(std::ceil(q * static_cast<double>(sorted.size())));
    return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
  };
  char buf[160];
  std::snprintf(buf, sizeof buf, "frames %zu  median %.3f ms  p99 %.3f ms  max %.3f ms", sorted.size(), at(0.5) * 1e3,
                at(0.99) * 1e3, sorted.back() * 1e3);
  return buf;
}

}  // namespace mf::app
