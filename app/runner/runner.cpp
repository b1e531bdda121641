#include "app/runner/runner.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "app/runner/conditions.h"
#include "app/runner/verbs.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace mf::app {

Runner::Runner(World& world, RunnerOptions options, RunnerHooks hooks)
    : world_(world), options_(options), hooks_(std::move(hooks)) {}

namespace {
// Thrown out of any command's frames when the run is ended from outside.
struct Stopped {};
}  // namespace

void Runner::step() {
  if (hooks_.stopReason)
    if (std::string why = hooks_.stopReason(); !why.empty()) {
      stopped_ = why;
      throw Stopped{};
    }
  if (!options_.stats) {
    world_.frame(options_.dt);
    return;
  }
  auto t0 = std::chrono::steady_clock::now();
  world_.frame(options_.dt);
  auto t1 = std::chrono::steady_clock::now();
  frameTimes_.push_back(std::chrono::duration<double>(t1 - t0).count());
  frameLines_.push_back(line_);
}

bool Runner::holds(const Condition& c, std::string& found) { return c.def->holds(*this, c, found); }

const std::vector<std::string>& Runner::logLines() const {
  static const std::vector<std::string> none;
  return recorder_ ? recorder_->lines() : none;
}

int Runner::run(const Script& script, std::string& out, std::string& err) {
  log::Capture recorder(false);
  recorder_ = &recorder;
  int code = 0;
  for (const Command& c : script.commands) {
    std::string failure;
    line_ = c.line;
    bool ok = false;
    try {
      ok = c.def->run(*this, c, failure);
    } catch (const Stopped&) {
      failure = "stopped before the end of the script: " + stopped_;
    }
    if (!ok) {
      err += script.file + ":" + std::to_string(c.line) + ": " + failure + "\n";
      code = 1;
      break;
    }
  }
  recorder_ = nullptr;
  if (options_.stats) out += statsLine(frameTimes_) + "\n" + worstFramesLine(frameTimes_, frameLines_) + "\n";
  return code;
}

std::string Runner::worstFramesLine(const std::vector<double>& times, const std::vector<int>& lines) {
  std::vector<std::size_t> order(times.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  const std::size_t n = std::min<std::size_t>(5, order.size());
  std::partial_sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(n), order.end(),
                    [&](std::size_t a, std::size_t b) { return times[a] > times[b]; });
  std::string out = "worst frames:";
  for (std::size_t k = 0; k < n; ++k) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%s %.1f ms (line %d)", k ? "," : "", times[order[k]] * 1e3,
                  order[k] < lines.size() ? lines[order[k]] : 0);
    out += buf;
  }
  return out;
}

std::string Runner::statsLine(const std::vector<double>& times) {
  if (times.empty()) return "frames 0";
  std::vector<double> sorted = times;
  std::sort(sorted.begin(), sorted.end());
  // Nearest rank: the smallest value with at least q of the frames at or below it.
  auto at = [&](double q) {
    auto rank = static_cast<std::size_t>(std::ceil(q * static_cast<double>(sorted.size())));
    return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
  };
  char buf[160];
  std::snprintf(buf, sizeof buf, "frames %zu  median %.3f ms  p99 %.3f ms  max %.3f ms", sorted.size(), at(0.5) * 1e3,
                at(0.99) * 1e3, sorted.back() * 1e3);
  return buf;
}

}  // namespace mf::app
