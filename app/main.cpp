// mechform: the game's executable.
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/browser_loop.h"
#include "app/check.h"
#include "app/cli.h"
#include "app/engine_setup.h"
#include "app/inspector.h"
#include "app/narration_command.h"
#include "app/prefs_command.h"
#include "app/runner/frame_log.h"
#include "app/runner/runner.h"
#include "app/test_scene.h"
#include "app/version.h"
#include "app/window_system.h"
#include "combat/DamageManager.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/kits/analytics/analytics.h"
#include "engine/platform/application.h"
#include "engine/platform/network.h"
#include "engine/platform/web_address.h"
#include "engine/platform/regular_file.h"
#include "engine/platform/window.h"
#include "engine/prefs/prefs.h"
#include "engine/reflect/codec.h"
#include "engine/render/render_system.h"
#include "gameplay/focus_hooks.h"

namespace {

mf::app::RunnerHooks runnerHooks(mf::Prefs& prefs, mf::render::RenderSystem* renderer) {
  mf::app::RunnerHooks hooks;
  hooks.prefGet = [&prefs](const std::string& key) -> std::optional<std::string> {
    auto type = prefs.typeOf(key);
    if (!type) return std::nullopt;
    if (*type == mf::Prefs::Type::Int) return std::to_string(prefs.getInt(key));
    return mf::reflect::formatFloat(prefs.getFloat(key, 0));
  };
  hooks.prefSet = [&prefs](const std::string& key, const std::string& type, const std::string& value) {
    int i;
    float f;
    if (type == "int" && mf::reflect::parseInt(value, i)) return prefs.setInt(key, i);
    if (type == "float" && mf::reflect::parseFloat(value, f)) return prefs.setFloat(key, f);
    return false;
  };
  const std::size_t eventMark = mf::analytics::sentCount();
  hooks.eventsSent = [eventMark] { return mf::analytics::sentSince(eventMark); };
  if (renderer)
    hooks.screenshot = [renderer](const std::string& file) {
      std::string error;
      if (renderer->screenshot(file, error)) return true;
      std::fprintf(stderr, "mechform: %s\n", error.c_str());
      return false;
    };
  hooks.hitPoints = [](mf::World& world, const std::string& what) -> std::optional<int> {
    if (what == "player") return DamageManager::playerHP;
    mf::SceneObject* o = world.scene().findByPath(what);
    auto* d = o ? o->getComponent<DamageManager>() : nullptr;
    if (!d) return std::nullopt;
    return d->HP;
  };
  return hooks;  // the scene name is the world's own
}

// The frame log's file, opened before the run so that a path that cannot be written fails at once
// rather than after minutes of play.
struct FrameLogFile {
  std::FILE* file = nullptr;
  ~FrameLogFile() {
    if (file) std::fclose(file);
  }
  bool open(const std::string& path) {
    if (path.empty()) return true;
    file = std::fopen(path.c_str(), "w");
    if (file) return true;
    std::fprintf(stderr, "mechform: cannot write the frame log %s: %s\n", path.c_str(), std::strerror(errno));
    return false;
  }
  void write(const mf::app::FrameLog* log) {
    if (!file || !log) return;
    std::string text = log->text();
    std::fwrite(text.data(), 1, text.size(), file);
  }
};

// A script file's text, from a regular file only: a directory reads as an empty script that would
// pass with nothing run, and a FIFO would block the start. Also how played scripts are read.
bool readScriptFile(const std::string& file, std::string& text, std::string& error) {
  std::FILE* in = mf::platform::openRegularStream(file, "r", error);
  if (!in) return false;
  text.clear();
  char chunk[4096];
  for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, in)) > 0;) text.append(chunk, n);
  std::fclose(in);
  return true;
}

int runScript(mf::World& world, const mf::app::Options& o, mf::Prefs& prefs, mf::render::RenderSystem* renderer,
              FrameLogFile& frameLog, const mf::app::WindowSystem* window = nullptr) {
  std::string error, text;
  if (!readScriptFile(o.script, text, error)) {
    std::fprintf(stderr, "mechform: cannot read the script: %s\n", error.c_str());
    return 2;
  }
  auto script = mf::app::parseScript(o.script, text, error, readScriptFile);
  if (!script) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 2;
  }
  mf::app::RunnerHooks hooks = runnerHooks(prefs, renderer);
  // The close button, and SIGTERM (which the window layer turns into the same event), end a
  // windowed script between two frames, as they end a game without one.
  if (window)
    hooks.stopReason = [window]() -> std::string { return window->closed() ? "the window was closed" : ""; };
  mf::app::Runner runner(world, {.dt = o.dt, .stats = o.stats, .frameLog = !o.frameLog.empty()}, std::move(hooks));
  std::string out, err;
  int code = runner.run(*script, out, err);
  frameLog.write(runner.frameLog());
  std::fputs(out.c_str(), stdout);
  std::fputs(err.c_str(), stderr);
  return code;
}

void writeScreenshot(mf::render::RenderSystem& renderer, const std::string& file, int& code) {
  std::string error;
  if (!renderer.screenshot(file, error)) {
    std::fprintf(stderr, "mechform: %s\n", error.c_str());
    code = 1;
  }
}

// The scene the run starts in: the renderer's test scene, or a scene of the index.
bool enterScene(mf::World& world, const mf::app::Options& o) {
  if (o.testScene >= 0) {
    std::string error;
    if (mf::app::buildTestScene(world, o.testScene, error)) return true;
    std::fprintf(stderr, "mechform: %s\n", error.c_str());
    return false;
  }
  if (mf::app::enterFirstScene(world, o.scene)) return true;
  std::fprintf(stderr, "mechform: cannot start in scene \"%s\"\n", o.scene.empty() ? "(first of the index)" : o.scene.c_str());
  return false;
}

// Frames of measured time (a fixed step when taking a screenshot, so the picture is the same on
// every machine) until the window closes, the game quits or --frames have run.
int runWindowed(mf::World& world, const mf::app::Options& o, mf::Prefs& prefs, mf::app::WindowSystem& windowSystem,
                mf::render::RenderSystem& renderer, FrameLogFile& frameLogFile) {
  int code = 0;
  if (!o.script.empty()) {
    code = runScript(world, o, prefs, &renderer, frameLogFile, &windowSystem);
    if (!o.screenshot.empty() && code == 0) writeScreenshot(renderer, o.screenshot, code);
    return code;
  }
#ifdef __EMSCRIPTEN__
  // A page that is simply opened plays until it is closed, in the browser's own frames.
  if (o.frames < 0 && o.screenshot.empty() && !o.stats && o.frameLog.empty()) {
    mf::app::runBrowserLoop(world, windowSystem);
    return 0;
  }
#endif
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  std::unique_ptr<mf::app::FrameLog> frameLog;
  if (o.stats || !o.frameLog.empty()) frameLog = std::make_unique<mf::app::FrameLog>();
  long long drawCalls = 0;
  const bool fixedStep = !o.screenshot.empty();
  for (int i = 0; (o.frames < 0 || i < o.frames) && !mf::platform::quitRequested(); ++i) {
    auto now = Clock::now();
    // A stall (a dragged window, a breakpoint) must not throw the game a huge step.
    float dt = fixedStep ? o.dt : std::clamp(std::chrono::duration<float>(now - last).count(), 0.0f, 0.25f);
    last = now;
    world.frame(dt);
    if (frameLog) {
      frameLog->add(std::chrono::duration<double>(Clock::now() - now).count(), 0);
      drawCalls += renderer.stats().drawCalls;
    }
    if (windowSystem.closed()) break;
  }
  if (!o.screenshot.empty()) writeScreenshot(renderer, o.screenshot, code);
  frameLogFile.write(frameLog.get());
  if (o.stats) {
    const std::vector<double>& frameTimes = frameLog->times();
    std::printf("%s\n", mf::app::Runner::statsLine(frameTimes).c_str());
    if (!frameTimes.empty()) {
      std::printf("draw calls per frame: %lld, items drawn: %d, state changes: %d\n",
                  drawCalls / static_cast<long long>(frameTimes.size()), renderer.stats().itemsDrawn,
                  renderer.stats().stateChanges);
      std::printf("worst frames:\n%s", frameLog->worstFrames(5).c_str());
    }
  }
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  auto parsed = mf::app::parseCommandLine(argc, argv);
  if (!parsed.options) {
    std::fprintf(stderr, "mechform: %s (see --help)\n", parsed.error.c_str());
    return 2;
  }
  const mf::app::Options& o = *parsed.options;
  if (o.help) {
    std::fputs(mf::app::usage().c_str(), stdout);
    return 0;
  }
  if (o.version) {
    std::printf("mechform %s\n", mf::app::kVersion);
    return 0;
  }
  if (o.command == "prefs") return mf::app::runPrefsCommand(o, std::cin, std::cout, std::cerr);
  if (o.command == "narration")
    return mf::app::runNarrationCommand(o, mf::app::findDataDir(argv[0]), std::cout, std::cerr);
  if (o.headless && !o.screenshot.empty()) {
    // Asked for a picture that cannot be made, the run fails rather than pretend it succeeded.
    std::fprintf(stderr, "mechform: --screenshot needs a window; drop --headless (xvfb-run gives one anywhere)\n");
    return 2;
  }

  mf::log::setEcho(o.verbose);
  mf::analytics::setEnabled(o.analytics);
  mf::platform::setOfflineOverride(o.offline);
  const bool windowed = !o.headless && !o.checkDir;
  std::optional<mf::app::UserFiles> files;
  if (!o.checkDir) {
    files = mf::app::openUserFiles(o);
    if (!files->error.empty()) {
      std::fprintf(stderr, "mechform: %s\n", files->error.c_str());
      return 1;
    }
  }

  // Declared before the world so that they close after it: the renderer frees its GL objects
  // while the context still exists.
  std::unique_ptr<mf::platform::Window> window;
  std::unique_ptr<mf::render::RenderSystem> renderSystem;
  if (windowed) {
    std::string error;
    const bool fullscreen = o.fullscreen || files->prefs->getInt("fullscreen", 0) != 0;
    window = mf::platform::Window::open({.fullscreen = fullscreen, .vsync = o.vsync}, error);
    if (!window) {
      std::fprintf(stderr, "mechform: %s (--headless runs with no window)\n", error.c_str());
      return 1;
    }
    renderSystem = std::make_unique<mf::render::RenderSystem>();
    if (!renderSystem->ok()) {
      std::fprintf(stderr, "mechform: %s\n", renderSystem->error().c_str());
      return 1;
    }
    // A screenshot must look the same on every machine, so AUTO quality holds its first step.
    renderSystem->setAdaptive(o.screenshot.empty());
#ifndef __EMSCRIPTEN__
    // Straight into the window's back buffer: a software rasteriser spares a full-screen copy a
    // frame. The page keeps its own target (a canvas is composited by the browser), and so does a
    // window that came without the depth buffer asked for.
    renderSystem->renderer().drawToWindow(window->depthBits() >= 16);
#endif
  }

  mf::World world({.headless = !windowed, .seed = o.seed});
  mf::app::WindowSystem* windowSystem = nullptr;
  mf::render::RenderSystem* renderer = renderSystem.get();
  if (windowed) {
    // First in the frame: the window's events reach the UI in the same frame.
    windowSystem = &static_cast<mf::app::WindowSystem&>(
        world.addSystem(std::make_unique<mf::app::WindowSystem>(*window, *renderer)));
    int w = 0, h = 0;
    window->drawableSize(w, h);
    world.screen() = {w, h};
    renderer->warmUp(w, h);
  }
  const std::string dataDir = mf::app::findDataDir(argv[0]);
  mf::app::installSystems(world, dataDir);  // also makes every component type known by name
  if (o.checkDir) return mf::app::runCheck(*o.checkDir);
  std::shared_ptr<mf::app::Inspector> inspector;
  if (windowed) {
    world.addSystem(std::move(renderSystem));  // last: it draws what the others left
    // The developer overlay on F1, where this build has it.
    inspector = mf::app::Inspector::create(*window, *renderer);
    if (inspector) windowSystem->overlay = [inspector](mf::World& w) { inspector->draw(w); };
  }

  if (windowSystem) {
    windowSystem->prefs = files->prefs.get();
    connectFocusPause(windowSystem->focusPause(), world);
  }
  if (!enterScene(world, o)) return 1;
  FrameLogFile frameLogFile;
  if (!frameLogFile.open(o.frameLog)) return 1;

  int code = 0;
  if (windowed) {
    code = runWindowed(world, o, *files->prefs, *windowSystem, *renderer, frameLogFile);
  } else if (!o.script.empty()) {
    code = runScript(world, o, *files->prefs, nullptr, frameLogFile);
  } else {
    const int frames = o.frames < 0 ? 1 : o.frames;
    std::unique_ptr<mf::app::FrameLog> frameLog;
    if (!o.frameLog.empty()) frameLog = std::make_unique<mf::app::FrameLog>();
    for (int i = 0; i < frames && !mf::platform::quitRequested(); ++i) {
      auto start = std::chrono::steady_clock::now();
      world.frame(o.dt);
      if (frameLog) frameLog->add(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 0);
    }
    frameLogFile.write(frameLog.get());
  }
  mf::platform::waitForChildren();
  return code;
}
