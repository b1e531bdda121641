// The cached shadow map's tiles: what is drawn again when casters move, settle or go, or when the
// view moves on, and which casters the frame draws itself.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>
#include <vector>

#include "engine/render/shadow_tiles.h"

namespace mf::render {
namespace {

// Tiles of 8 one-metre texels; a 32-texel frame map, which the renderer gives a ring of 7.
constexpr int kTile = 8, kCount = 7, kSize = 32;

struct Fixture {
  ShadowTiles tiles;
  std::vector<ShadowCaster> casters;
  std::vector<TileRect> builds;
  std::vector<std::uint8_t> over;
  bool complete = false;  // the last frame may take its map from the cache

  Fixture() { tiles.reset(kTile, kCount, 1.0f); }
  // The frame map starting at texel (gx, gy); stamps up to `settled` have kept still.
  std::set<std::pair<int, int>> frame(int gx, int gy, std::uint64_t settled) {
    complete = tiles.plan(casters, gx, gy, kSize, settled, builds, over);
    std::set<std::pair<int, int>> built;
    for (const TileRect& r : builds)
      for (int y = r.y0; y < r.y1; ++y)
        for (int x = r.x0; x < r.x1; ++x) EXPECT_TRUE(built.insert({x, y}).second) << "tile " << x << "," << y << " drawn twice";
    return built;
  }
};

// The frame map over texels [4, 36) of both axes covers tiles 0 to 4; the ring holds -1 to 5.
// After a reset the 25 tiles under the map are more than a strip: they are drawn a strip a frame,
// and the frames draw their map without the cache until the last of them is drawn.
TEST(ShadowTiles, AfterAResetTheTilesUnderTheMapComeAStripAFrameAndTheCacheServesOnlyOnceAllAreDrawn) {
  Fixture f;
  std::set<std::pair<int, int>> under, all;
  int frames = 0;
  while (!f.complete && frames < 10) {
    auto built = f.frame(4, 4, 0);
    ++frames;
    if (!f.complete) EXPECT_EQ(built.size(), std::size_t{kCount}) << "frame " << frames;
    for (const auto& t : built) {
      EXPECT_TRUE(all.insert(t).second);
      if (t.first >= 0 && t.first <= 4 && t.second >= 0 && t.second <= 4) under.insert(t);
      else EXPECT_TRUE(f.complete) << "a tile ahead of need drawn before the map's own";
    }
  }
  ASSERT_TRUE(f.complete);
  EXPECT_EQ(frames, 4);  // 7, 7, 7, then the last 4 with the cache
  EXPECT_EQ(under.size(), 25u) << "the cache serves a map with tiles not drawn";
  // The rest of the ring a strip at most a frame after.
  for (int i = 0; i < 10 && all.size() < std::size_t{kCount * kCount}; ++i) {
    auto built = f.frame(4, 4, 0);
    EXPECT_TRUE(f.complete);
    EXPECT_LE(built.size(), std::size_t{kCount});
    all.insert(built.begin(), built.end());
  }
  EXPECT_EQ(all.size(), std::size_t{kCount * kCount});
  EXPECT_TRUE(f.frame(4, 4, 0).empty()) << "nothing left to draw";
}

struct Case {
  const char* what;
  // The change after the casters were cached: stamps given anew, or a caster gone.
  int changed = -1;      // caster whose stamp moves on to 100 (still unsettled)
  bool remove = false;   // that caster goes instead
  std::set<std::pair<int, int>> redrawn;
  std::vector<std::uint8_t> over;  // for the casters left
};

// Three casters over tiles (1,1), (2,1)-(3,1) and (4,4); the view stands still.
TEST(ShadowTiles, ACachedCasterThatMovesOrGoesRedrawsOnlyTheTilesItCoveredAndIsDrawnByTheFrameUntilItSettles) {
  const Case cases[] = {
      {.what = "nothing changes", .redrawn = {}, .over = {0, 0, 0}},
      {.what = "the first moves", .changed = 0, .redrawn = {{1, 1}}, .over = {1, 0, 0}},
      {.what = "the wide one moves", .changed = 1, .redrawn = {{2, 1}, {3, 1}}, .over = {0, 1, 0}},
      {.what = "the last goes", .changed = 2, .remove = true, .redrawn = {{4, 4}}, .over = {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fixture f;
    f.casters = {{.x = 12, .y = 12, .radius = 1, .changed = 5, .triangles = 10},
                 {.x = 24, .y = 12, .radius = 3, .changed = 6, .triangles = 10},
                 {.x = 36, .y = 36, .radius = 1, .changed = 7, .triangles = 10}};
    while (!f.frame(4, 4, 10).empty()) {
    }
    EXPECT_EQ(f.over, (std::vector<std::uint8_t>{0, 0, 0})) << "all cached";
    if (c.changed >= 0) {
      if (c.remove) f.casters.erase(f.casters.begin() + c.changed);
      else f.casters[static_cast<std::size_t>(c.changed)].changed = 100;
    }
    EXPECT_EQ(f.frame(4, 4, 10), c.redrawn);
    EXPECT_EQ(f.over, c.over);
    // Once it has kept still, the tiles it now lies over take it in.
    if (c.changed >= 0 && !c.remove) {
      EXPECT_EQ(f.frame(4, 4, 100), c.redrawn);
      EXPECT_EQ(f.over, (std::vector<std::uint8_t>{0, 0, 0}));
    }
  }
}

// Moving ones, and a settled one at no finite place (a broken transform), which no tile can hold.
TEST(ShadowTiles, MovingCastersAreDrawnByTheFrameAndNeverCached) {
  Fixture f;
  f.casters = {{.x = 12, .y = 12, .radius = 1, .changed = 0},
               {.x = 20, .y = 12, .radius = 1, .changed = 50},
               {.x = std::nanf(""), .y = 12, .radius = 1, .changed = 5}};
  for (int i = 0; i < 10; ++i) {
    f.frame(4, 4, 10);
    EXPECT_EQ(f.over, (std::vector<std::uint8_t>{1, 1, 1}));
  }
}

// A caster that settles over tiles drawn without it is drawn by the frame until they are drawn again.
TEST(ShadowTiles, ACasterThatSettlesOverDrawnTilesIsTakenIn) {
  Fixture f;
  f.casters = {{.x = 12, .y = 12, .radius = 1, .changed = 20, .triangles = 10}};
  while (!f.frame(4, 4, 10).empty()) {
  }
  EXPECT_EQ(f.over, std::vector<std::uint8_t>{1});
  EXPECT_EQ(f.frame(4, 4, 20), (std::set<std::pair<int, int>>{{1, 1}}));
  EXPECT_EQ(f.over, std::vector<std::uint8_t>{0});
}

// The view moving one tile on redraws nothing under the map (the ring held it already), only the
// strip that comes into the ring ahead; moving on within the same tiles redraws nothing.
TEST(ShadowTiles, MovingTheViewATileOnDrawsOnlyTheStripThatComesIntoTheRing) {
  Fixture f;
  f.casters = {{.x = 44, .y = 12, .radius = 1, .changed = 5, .triangles = 10}};
  while (!f.frame(4, 4, 10).empty()) {
  }
  auto strip = f.frame(12, 4, 10);  // the map now covers tiles 1 to 5
  std::set<std::pair<int, int>> expected;
  for (int y = -1; y <= 5; ++y) expected.insert({6, y});
  EXPECT_EQ(strip, expected);
  EXPECT_EQ(f.over, std::vector<std::uint8_t>{0}) << "the caster over tile 5 came from the ring";
  EXPECT_TRUE(f.frame(13, 5, 10).empty());
}

TEST(ShadowTiles, NoDrawnRectangleCrossesTheRingsSeam) {
  Fixture f;
  f.frame(4, 4, 0);
  for (int step = 0; step < 40; ++step) {
    f.frame(4 + step * 5, 4 - step * 3, 0);
    for (const TileRect& r : f.builds) {
      auto slot = [](int v) { return ((v % kCount) + kCount) % kCount; };
      EXPECT_LE(slot(r.x0) + (r.x1 - r.x0), kCount);
      EXPECT_LE(slot(r.y0) + (r.y1 - r.y0), kCount);
    }
  }
}

}  // namespace
}  // namespace mf::render
