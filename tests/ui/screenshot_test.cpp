// The screens a player sees, drawn by the real executable in a window under Xvfb with Mesa's
// software renderer, and checked without golden images: the picture has the window's size and many
// colours, and where the scene puts a shown widget the picture shows one, not what lies around it.
// The same script is played headless in this process to learn where the widgets are. The pictures
// stay in the build folder (screens/) for a person to look at.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/engine_setup.h"
#include "engine/core/world.h"
#include "engine/prefs/prefs.h"
#include "engine/render/png_file.h"
#include "tests/support/run_program.h"
#include "engine/scene/scene_manager.h"
#include "menu/MainMenu.h"
#include "tests/app/play_script.h"
#include "tests/ui/layout_check.h"

namespace mf::ui_check {
namespace {

int run(std::vector<std::string> args) { return test::runProgram(std::move(args)); }

using Rgb = std::array<int, 3>;

Rgb at(const render::Image& img, int x, int y) {
  const std::uint8_t* p = &img.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(img.width) + static_cast<std::size_t>(x)) * 4];
  return {p[0], p[1], p[2]};
}
bool near(const Rgb& a, const Rgb& b) { return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) < 24; }

// The commonest colour (to 4 bits a channel) of the ring just outside `r`: what lies round it.
Rgb surroundings(const render::Image& img, const ui::Rect& r) {
  std::map<int, std::pair<int, Rgb>> counts;
  auto add = [&](int x, int y) {
    if (x < 0 || y < 0 || x >= img.width || y >= img.height) return;
    Rgb c = at(img, x, y);
    auto& [n, sample] = counts[(c[0] >> 4) << 8 | (c[1] >> 4) << 4 | (c[2] >> 4)];
    if (n++ == 0) sample = c;
  };
  const int x0 = static_cast<int>(r.x) - 6, y0 = static_cast<int>(r.y) - 6;
  const int x1 = static_cast<int>(r.x + r.width) + 6, y1 = static_cast<int>(r.y + r.height) + 6;
  for (int x = x0; x <= x1; ++x) add(x, y0), add(x, y1);
  for (int y = y0; y <= y1; ++y) add(x0, y), add(x1, y);
  std::pair<int, Rgb> best{0, {0, 0, 0}};
  for (auto& [key, entry] : counts)
    if (entry.first > best.first) best = entry;
  return best.second;
}

struct Screenful {
  const char* name;
  std::vector<std::string> prefs;  // "KEY VALUE", integers
  std::string script;
};

const std::string kMission =
    "load gameplay_KT\nframes 1\nkey Space down\nkey Space up\nframes 2\nkey Tab down\nkey Tab up\nframes 1\n"
    "key PadA down\nkey PadA up\nframes 40\n";

const Screenful kScreens[] = {
    // Each name is also a ctest of its own (tests/ui/CMakeLists.txt), so the screens run side by side.
    {"main_menu", {}, "frames 40\n"},
    {"shop", {}, "frames 3\nclick /Canvas/MainPanel/Play\nframes 40\n"},
    {"level_selection", {"unlockedlevels 9"},
     "frames 3\nclick /Canvas/MainPanel/Play\nframes 3\nclick /Canvas/ShopPanel/SelectionBar/Next\nframes 3\n"
     "click /Canvas/LevelPanel/DayNight/Day\nframes 3\nclick /Canvas/LevelPanel/Season/Mode0\nframes 40\n"},
    {"mission_robot", {"selectedlevel 4"}, kMission},
    {"mission_tiger", {"selectedlevel 1"}, kMission},
    {"mission_car", {"selectedlevel 7"}, kMission},
    {"mission_flying_car", {"selectedlevel 6"}, kMission},
    {"success_panel", {"selectedlevel 4"}, kMission + "call mygamemanager_KT.Success\nwait 2\n"},
    {"failure_panel", {"selectedlevel 4"}, kMission + "call mygamemanager_KT.Failed\nwait 2\n"},
    {"pause_panel", {"selectedlevel 4"}, kMission + "key Escape down\nkey Escape up\nframes 40\n"},
    {"briefing", {"selectedlevel 4"},
     "load gameplay_KT\nframes 1\nkey Space down\nkey Space up\nframes 2\nkey Tab down\nkey Tab up\nframes 40\n"},
    {"settings", {}, "frames 3\nclick /Canvas/MainPanel/Settings\nframes 40\n"},
};

void PrintTo(const Screenful& s, std::ostream* os) { *os << s.name; }

class Screenshots : public ::testing::TestWithParam<Screenful> {};

TEST_P(Screenshots, ShowTheirWidgets) {
  const Screenful& s = GetParam();
  const std::string dir = MF_SCREENS_DIR, user = dir + "/user_" + s.name, shot = dir + "/" + s.name + ".png";
  std::filesystem::create_directories(dir);
  std::filesystem::remove_all(user);
  std::string prefLines;
  for (const std::string& p : s.prefs) prefLines += "pref set " + p.substr(0, p.find(' ')) + " int" + p.substr(p.find(' ')) + "\n";
  const std::string script = dir + "/" + s.name + ".txt";
  std::ofstream(script) << prefLines << s.script;
  ASSERT_EQ(run({MF_EXECUTABLE, "--script", script, "--screenshot", shot, "--user-dir", user}), 0) << s.name;

  render::Image img;
  std::string error;
  ASSERT_TRUE(render::readPng(shot, img, error)) << error;
  ASSERT_EQ(img.width, 1280);
  ASSERT_EQ(img.height, 720);
  std::vector<bool> seen(1 << 15);
  int colours = 0;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      Rgb c = at(img, x, y);
      std::size_t key = static_cast<std::size_t>((c[0] >> 3) << 10 | (c[1] >> 3) << 5 | (c[2] >> 3));
      if (!seen[key]) seen[key] = true, ++colours;
    }
  EXPECT_GT(colours, 300) << s.name << ": a real picture has many colours";

  // The same screen, played headless here: where its widgets are.
  Prefs prefs;
  Prefs::install(prefs);
  for (const std::string& p : s.prefs) prefs.setInt(p.substr(0, p.find(' ')), std::stoi(p.substr(p.find(' ') + 1)));
  World world;
  app::installSystems(world, MF_DATA_DIR);
  MainMenu::gameplayback = false;
  std::string err;
  if (s.script.rfind("load", 0) != 0) {
    ASSERT_TRUE(SceneManager::of(world).loadScene("mainmenu_KT"));  // where the game starts
  }
  ASSERT_EQ(test::playScript(world, s.script, err), 0) << err;
  const std::vector<ShownWidget> widgets = shownWidgets(world);
  ASSERT_GE(widgets.size(), 2u) << s.name;  // every screen has something to press
  for (const ShownWidget& w : widgets) {
    const ui::Rect& r = w.rect;
    if (r.width * r.height > 0.5f * 1280 * 720 || r.width < 8 || r.height < 8) continue;  // a whole-screen tap, or a sliver
    const Rgb around = surroundings(img, r);
    int same = 0, all = 0;
    for (int y = static_cast<int>(r.y) + 2; y < static_cast<int>(r.y + r.height) - 2; ++y)
      for (int x = static_cast<int>(r.x) + 2; x < static_cast<int>(r.x + r.width) - 2; ++x, ++all)
        same += near(at(img, x, y), around);
    EXPECT_LT(same, all / 2) << s.name << ": " << w.path << " looks like what lies round it";
  }
  Prefs::uninstall();
}

INSTANTIATE_TEST_SUITE_P(Screens, Screenshots, ::testing::ValuesIn(kScreens),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace mf::ui_check
