/*
 * Feeds short script texts to the parser and the runner and checks the exit code, the failure text
 * and the state left in a small UI world. A text goes through parseScript first, and a Runner is
 * built only for a script that parsed. The helpers return 2 for a text that does not parse and
 * otherwise pass on the runner's code: 0 when the script held, 1 when a line failed or the run was
 * stopped. Plays within one test share the fixture's world, so clicks and hidden objects carry
 * over unless the test resets them. The statistics tests use hand-made frame times, so their lines
 * can be worked out exactly.
 */
#include <gtest/gtest.h>

#include <map>

#include "app/runner/runner.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/reflect/binding.h"
#include "engine/reflect/describe.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

namespace mf::app {
namespace {

// A tiny panel controller: its button counts clicks into a label.
class Tally : public Behaviour {
  MF_COMPONENT(Tally, Behaviour)
public:
  // Scripts read and write this as Tally.clicks, and it starts at 0, which the failure cases rely
  // on when they report found "0".
  int clicks = 0;
  Ref<SceneObject> panel;
  // Reached through the Ok button's binding. The log line carries the new count, so "click_2"
  // proves that two clicks arrived and not just that one did.
  void count() {
    ++clicks;
    log::line("click_" + std::to_string(clicks));
  }
  // Called both by a script's call line and by name through invoke, so it must stay described
  // under "hide".
  void hide() { panel->setActive(false); }
  void add(int n) { clicks += n; }
};

// Scripts and bindings look members up by these strings. Dropping or renaming one turns a line
// such as "call Tally.add 5" into a parse error of the "has no method" kind, before any frame has
// run.
MF_DESCRIBE(Tally) {
  t.field("clicks", &Tally::clicks).field("panel", &Tally::panel);
  t.method("count", &Tally::count).method("hide", &Tally::hide).method("add", &Tally::add);
}

TEST(Script, MalformedLinesAreNamed) {
  struct Case {
    const char* line;
    const char* error;
  };
  // Each error is a fragment, matched anywhere in the message. The numeric cases cover text that
  // is no number, a fraction where a whole number is due, a negative wait, nan, and 1e30, which is
  // a valid number but still refused as a length of time.
  const Case cases[] = {
      {"jump /A", "unknown command \"jump\""},
      {"click", "click takes 1 argument(s), found 0"},
      {"click Canvas/A", "expected an absolute object path"},
      {"key Space sideways", "expected down or up"},
      {"axis throttle lots", "expected a number"},
      {"wait -1", "expected a number of seconds"},
      {"frames 2.5", "expected a whole number of frames"},
      {"expect", "expected a condition"},
      {"expect sunny /A", "unknown condition \"sunny\""},
      {"expect text /A", "condition text needs 2 argument(s)"},
      {"expect active /A extra", "unexpected \"extra\" after the condition"},
      {"until active /A soon", "expected a timeout in seconds"},
      {"until active /A 1e30", "expected a timeout in seconds"},
      {"until active /A nan", "expected a timeout in seconds"},
      {"wait 1e30", "expected a number of seconds"},
      {"drive-to /A 4 1e30", "expected a timeout in seconds"},
      {"call Nope.run", "unknown type \"Nope\""},
      {"call Tally.fly", "Tally has no method fly"},
      {"set Tally.speed 3", "Tally has no field speed"},
      {"expect field clicks 3", "expected TYPE.FIELD"},
      {"pref set Cash money 3", "expected int or float"},
      {"pref set Cash int 3.5", "expected an int"},
      {"expect coins about 300", "expected one of < <= = >= >"},
      {"expect coins >= lots", "expected a number"},
      {"collect /Coin soon", "expected a timeout in seconds"},
      {"text \"unterminated", "unterminated quote"},
  };
  for (const Case& c : cases) {
    std::string error;
    std::string text = std::string("# a comment\n\n") + c.line + "\n";
    EXPECT_FALSE(parseScript("s.txt", text, error)) << c.line;
    // Searching backwards from position 0 can match only at the start, so this checks that the
    // message begins with the file and line.
    EXPECT_EQ(error.rfind("s.txt:3: ", 0), 0u) << error;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.line << " -> " << error;
  }
  std::string error;
  // The text condition takes two arguments, /A and the quoted words, so the 5 left over becomes
  // the timeout. The quotes are stripped, the space inside them does not split the argument, and
  // the trailing comment is ignored.
  auto ok = parseScript("s.txt", "until text /A \"two words\" 5 # done\nexpect timescale 1\n", error);
  ASSERT_TRUE(ok) << error;
  EXPECT_EQ(ok->commands[0].condition->args[1], "two words");
  EXPECT_EQ(ok->commands[0].timeout, 5.0);
}

class RunnerTest : public ::testing::Test {
protected:
  World world;
  // Bound to the world's scene during construction, so world has to be declared before it.
  Scene& scene = world.scene();
  Tally* tally = nullptr;

  // Builds /Canvas/Panel with Label, Ok and Locked under it, and /Manager beside the canvas.
  // Scripts address the objects by these paths, so renaming or reparenting one breaks the texts
  // below.
  void SetUp() override {
    world.addSystem(std::make_unique<ui::UiSystem>());
    SceneObject& canvas = scene.createObject("Canvas");
    canvas.addComponent<ui::RectTransform>();
    canvas.addComponent<ui::Canvas>();
    SceneObject& panel = scene.createObject("Panel", &canvas);
    panel.addComponent<ui::RectTransform>();
    SceneObject& label = scene.createObject("Label", &panel);
    label.addComponent<ui::RectTransform>();
    label.addComponent<ui::Text>().text = "MISSION 1";
    SceneObject& ok = scene.createObject("Ok", &panel);
    ok.addComponent<ui::RectTransform>();
    ok.addComponent<ui::Image>();
    SceneObject& manager = scene.createObject("Manager");
    tally = &manager.addComponent<Tally>();
    tally->panel = Ref<SceneObject>(panel);
    auto& button = ok.addComponent<ui::Button>();
    Binding b;
    std::string error;
    // Resolves the method by name; the object it is called on is filled in separately on the next
    // line. An ASSERT in SetUp ends the setup here, so a failed lookup leaves the button without a
    // handler.
    ASSERT_TRUE(reflect::prepareBinding("Tally.count", false, "", b, error)) << error;
    b.target = Ref<SceneObject>(manager);
    button.onClick.push_back(b);
    SceneObject& locked = scene.createObject("Locked", &panel);
    locked.addComponent<ui::RectTransform>();
    // A button that exists but refuses clicks, which separates "to be interactable" from "expected
    // a button" in the failure messages.
    locked.addComponent<ui::Button>().interactable = false;
  }

  // Parses without a reader, so a script run this way cannot play another. A parse error fails the
  // test at once and gives 2, which no caller here expects; what the script prints to out is
  // dropped.
  int run(const std::string& text, std::string& err) {
    std::string error, out;
    auto script = parseScript("t.txt", text, error);
    EXPECT_TRUE(script) << error;
    if (!script) return 2;
    Runner runner(world, {}, {});
    return runner.run(*script, out, err);
  }
};

TEST_F(RunnerTest, PlaysAScriptAndChecksEveryKindOfState) {
  std::string err;
  int code = run(
      "expect text /Canvas/Panel/Label \"MISSION 1\"\n"
      "click /Canvas/Panel/Ok\n"
      "click /Canvas/Panel/Ok\n"
      "expect field Tally.clicks 2\n"
      "expect log \"click_2\"\n"
      "call Tally.add 5\n"
      "set Tally.clicks 9\n"
      "expect field Tally.clicks 9\n"
      "expect active Tally.panel\n"
      "call Tally.hide\n"
      "expect inactive /Canvas/Panel\n"
      "move /Manager 1 2 3\n"
      "wait 0.5\n"
      "frames 3\n"
      "expect timescale 1\n",
      err);
  EXPECT_EQ(code, 0) << err;
  // Each click takes a frame, wait 0.5 takes 30 at 60 frames a second, and frames 3 takes three.
  // The expect, call, set and move lines take none, so a command that began to step the world
  // would change this sum.
  EXPECT_EQ(world.time().frameCount, 2u + 30u + 3u);
  EXPECT_EQ(scene.findByPath("/Manager")->transform().position(), (Vec3{1, 2, 3}));
}

TEST_F(RunnerTest, FailuresNameTheLineWhatWasExpectedAndWhatWasFound) {
  struct Case {
    const char* script;
    const char* message;
  };
  // All cases run on one world, in order. None of them clicks Ok or hides the panel, so the count
  // stays 0 and the panel stays active for the cases that report them.
  const Case cases[] = {
      {"frames 1\nexpect field Tally.clicks 3\n", "t.txt:2: expected field Tally.clicks 3, found \"0\""},
      {"click /Canvas/Panel/Locked\n", "t.txt:1: expected /Canvas/Panel/Locked to be interactable"},
      {"click /Canvas/Nope\n", "t.txt:1: expected a button at /Canvas/Nope, found none"},
      {"expect text /Canvas/Panel/Label \"MISSION 2\"\n", "found \"MISSION 1\""},
      {"until inactive /Canvas/Panel 0.1\n", "t.txt:1: expected inactive /Canvas/Panel within 0.1 s, found /Canvas/Panel active"},
      {"expect log \"never\"\n", "expected log never, found no such line"},
      {"expect scene gameplay_KT\n", "found untitled"},
  };
  for (const Case& c : cases) {
    std::string err;
    EXPECT_EQ(run(c.script, err), 1) << c.script;
    EXPECT_NE(err.find(c.message), std::string::npos) << err;
  }
}

TEST_F(RunnerTest, UntilStepsFramesUntilTheConditionHolds) {
  // Queues hide for half a second of world time. Nothing else advances the world, so the condition
  // can come true only if until steps frames itself.
  tally->invoke("hide", 0.5f);
  std::string err;
  EXPECT_EQ(run("until inactive /Canvas/Panel\n", err), 0) << err;
  // At 60 frames a second a frame is about 0.017 s, so 0.02 allows the script to end one frame
  // late but not two.
  EXPECT_NEAR(world.time().time, 0.5, 0.02);
}

TEST_F(RunnerTest, AClosedWindowEndsTheScriptAtOnceAndSaysSo) {
  std::string error, out, err;
  auto script = parseScript("t.txt", "wait 1\nwait 100000\nexpect field Tally.clicks 0\n", error);
  ASSERT_TRUE(script) << error;
  int frames = 0;
  RunnerHooks hooks;
  hooks.stopReason = [&]() -> std::string { return ++frames > 100 ? "the window was closed" : ""; };
  Runner runner(world, {}, hooks);
  EXPECT_EQ(runner.run(*script, out, err), 1);
  EXPECT_EQ(err, "t.txt:2: stopped before the end of the script: the window was closed\n");
  EXPECT_EQ(frames, 101);
  EXPECT_TRUE(runner.frameTimes().empty()) << "frame times are kept only with --stats";
}

// Scripts that play other scripts, read from memory, with a store and an event list to check.
class PlayTest : public RunnerTest {
protected:
  std::map<std::string, std::string> files;
  std::map<std::string, std::string> prefs;
  std::vector<std::string> events;

  // Looks up the path already resolved against the playing script's folder, so keys in files are
  // written in full, such as "dir/mission.txt". The lambda holds this, so it must not outlive the
  // fixture.
  ScriptReader reader() {
    return [this](const std::string& file, std::string& text, std::string& why) {
      auto it = files.find(file);
      if (it == files.end()) return why = "no such file", false;
      text = it->second;
      return true;
    };
  }

  // Unlike run, treats a parse error as a result: its text goes to err and the code is 2. Tests
  // can then expect a script that fails to load as well as one that fails while running.
  int play(const std::string& text, std::string& err) {
    std::string error, out;
    auto script = parseScript("dir/top.txt", text, error, reader());
    if (!script) return err = error, 2;
    RunnerHooks hooks;
    // An unset key gives nullopt and not "0", which leaves it to the runner to count a gain from
    // 0.
    hooks.prefGet = [this](const std::string& key) -> std::optional<std::string> {
      auto it = prefs.find(key);
      return it == prefs.end() ? std::nullopt : std::optional(it->second);
    };
    hooks.prefSet = [this](const std::string& key, const std::string&, const std::string& value) {
      prefs[key] = value;
      return true;
    };
    hooks.eventsSent = [this] { return events; };
    Runner runner(world, {}, hooks);
    return runner.run(*script, out, err);
  }
};

TEST_F(PlayTest, APlayedScriptRunsInPlaceAndItsFailuresNameItsOwnLine) {
  files["dir/mission.txt"] = "click /Canvas/Panel/Ok\nexpect field Tally.clicks 1\n";
  files["dir/sub/twice.txt"] = "play ../mission.txt\n";
  files["dir/loop.txt"] = "frames 1\nplay sub/back.txt\n";
  files["dir/sub/back.txt"] = "play ../loop.txt\n";
  files["dir/typo.txt"] = "# a comment\njump /A\n";
  struct Case {
    const char* script;
    int code;
    const char* message;  // empty: none
  };
  const Case cases[] = {
      {"play mission.txt\nexpect field Tally.clicks 1\n", 0, ""},
      // The same played script fails where its own lines no longer hold, and says who played it.
      {"play mission.txt\nplay sub/twice.txt\n", 1,
       "dir/mission.txt:2: expected field Tally.clicks 1, found \"2\" (played from dir/sub/twice.txt:1) "
       "(played from dir/top.txt:2)"},
      {"play missing.txt\n", 2, "dir/top.txt:1: cannot play dir/missing.txt: no such file"},
      {"frames 1\nplay typo.txt\n", 2, "dir/typo.txt:2: unknown command \"jump\""},
      {"play loop.txt\n", 2, "dir/sub/back.txt:1: cannot play dir/loop.txt: it is already being played"},
  };
  for (const Case& c : cases) {
    std::string err;
    // The cases share one world, so without this reset the clicks of one case would fail the next.
    tally->clicks = 0;
    EXPECT_EQ(play(c.script, err), c.code) << c.script << err;
    if (*c.message) EXPECT_NE(err.find(c.message), std::string::npos) << err;
    else EXPECT_EQ(err, "");
  }
  std::string error;
  EXPECT_FALSE(parseScript("t.txt", "play mission.txt\n", error));
  EXPECT_NE(error.find("t.txt:1: cannot play mission.txt: no other script can be read here"), std::string::npos) << error;
}

TEST_F(PlayTest, AGainIsMeasuredFromTheStartOfTheScriptThatHoldsIt) {
  prefs["Cash"] = "500";
  files["dir/mission.txt"] = "expect gain Cash 0\npref set Cash int 1710\nexpect gain Cash 1110\n";
  std::string err;
  // The outer script starts at 500 and the played one at 600, after the first line has run. With
  // Cash at 1710 the inner gain is 1710 - 600 = 1110 and the outer one 1710 - 500 = 1210.
  EXPECT_EQ(play("pref set Cash int 600\nplay mission.txt\nexpect gain Cash 1210\n", err), 0) << err;
  prefs["Cash"] = "600";
  EXPECT_EQ(play("play mission.txt\nexpect gain Cash 1000\n", err), 1);
  EXPECT_NE(err.find("dir/top.txt:2: expected gain Cash 1000, found 1110 (Cash 1710)"), std::string::npos) << err;
  // An unset number counts from 0.
  prefs.clear();
  EXPECT_EQ(play("pref set Cash int 5\nexpect gain Cash 5\n", (err = "")), 0) << err;
}

TEST_F(PlayTest, SentCountsEachEvent) {
  events = {"LevelCompleted_1", "level_started_2", "LevelCompleted_1"};
  std::string err;
  // An event that was not sent counts as 0 and is no error, so a script can check that something
  // did not happen.
  EXPECT_EQ(play("expect sent \"LevelCompleted_1\" 2\nexpect sent \"LevelCompleted_3\" 0\n", err), 0) << err;
  EXPECT_EQ(play("expect sent \"level_started_2\" 2\n", err), 1);
  EXPECT_NE(err.find("expected sent level_started_2 2, found 1 time(s)"), std::string::npos) << err;
}

TEST(RunnerStats, MedianP99AndMax) {
  std::vector<double> t;
  for (int i = 1; i <= 100; ++i) t.push_back(i * 1e-3);
  // The median is 50 ms, a frame that occurred, and not the 50.5 ms average of the two middle
  // ones.
  EXPECT_EQ(Runner::statsLine(t), "frames 100  median 50.000 ms  p99 99.000 ms  max 100.000 ms");
}

TEST(RunnerStats, TheFiveSlowestFramesWithTheirScriptLines) {
  const std::vector<double> t = {0.010, 0.050, 0.020, 0.040, 0.001, 0.030, 0.002};
  const std::vector<int> lines = {1, 2, 2, 3, 3, 4, 5};
  EXPECT_EQ(Runner::worstFramesLine(t, lines),
            "worst frames: 50.0 ms (line 2), 40.0 ms (line 3), 30.0 ms (line 4), 20.0 ms (line 2), 10.0 ms (line 1)");
  EXPECT_EQ(Runner::worstFramesLine({0.003}, {7}), "worst frames: 3.0 ms (line 7)");
  const std::string inner = "mission.txt";
  EXPECT_EQ(Runner::worstFramesLine({0.003, 0.004}, {7, 2}, {nullptr, &inner}),
            "worst frames: 4.0 ms (mission.txt:2), 3.0 ms (line 7)");
}

TEST(RunnerStats, TheSlowestPlayedScriptSumsItsOwnFrames) {
  const std::string a = "a.txt", b = "b.txt", bAgain = "b.txt";
  // b.txt sums to 0.4 s and a.txt to 0.2 + 0.1 = 0.3 s. The 0.5 s frame has a null script, so it
  // belongs to the top one and does not compete.
  EXPECT_EQ(Runner::slowestScriptLine({0.5, 0.2, 0.2, 0.2, 0.1}, {nullptr, &a, &b, &b, &a}),
            "slowest played script: b.txt 0.400 s (2 frames)");
  // The same file played twice is two plays.
  EXPECT_EQ(Runner::slowestScriptLine({0.2, 0.2, 0.3}, {&b, &bAgain, &a}), "slowest played script: a.txt 0.300 s (1 frames)");
  EXPECT_EQ(Runner::slowestScriptLine({0.5}, {nullptr}), "");
}

// The frame log keeps each frame's script line and the notes it left, and lists the slowest with
// what they did, so a hitch can be read off without a profiler.
TEST(RunnerStats, TheFrameLogKeepsEachFramesLineAndNotes) {
  World world;
  std::string error, out, err;
  auto script = parseScript("t.txt", "frames 2\nframes 1\n", error);
  ASSERT_TRUE(script) << error;
  Runner runner(world, {.frameLog = true}, {});
  world.replaceSceneAtEndOfFrame(world.makeScene("next"));
  ASSERT_EQ(runner.run(*script, out, err), 0) << err;
  EXPECT_EQ(out, "") << "a frame log alone prints nothing";
  const FrameLog* log = runner.frameLog();
  ASSERT_TRUE(log);
  ASSERT_EQ(log->times().size(), 3u);
  EXPECT_EQ(log->lines(), (std::vector<int>{1, 1, 2}));
  const std::string text = log->text();
  EXPECT_EQ(text.substr(0, text.find('\n')), "frame\tms\tline\tnotes");
  EXPECT_NE(text.find("\t1\tscene next activated; scene swap "), std::string::npos) << text;

  FrameLog made;
  const std::string inner = "inner.txt";
  // Times go in as seconds and come out as milliseconds, and frames are numbered from 1 in the
  // order they were added.
  made.add(0.010, 3, nullptr, {});
  made.add(0.120, 5, nullptr, {"scene gameplay activated", "starts 14.0 ms"});
  made.add(0.040, 6, &inner, {"first draw: sky"});
  EXPECT_EQ(made.worstFrames(2),
            "  120.0 ms  frame 2  line 5: scene gameplay activated; starts 14.0 ms\n"
            "  40.0 ms  frame 3  line inner.txt:6: first draw: sky\n");
  // Asking for more frames than exist lists all three. Cutting off the length of the two-row
  // answer leaves just the third row.
  EXPECT_EQ(made.worstFrames(9).substr(made.worstFrames(2).size()), "  10.0 ms  frame 1  line 3\n") << "no notes, no colon";
}

}  // namespace
}  // namespace mf::app
