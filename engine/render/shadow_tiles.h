#pragma once
// ShadowTiles: which parts of the sun's cached depth map to draw again in a frame, and which
// casters the frame must draw itself over the cached depth.
//
// Most casters keep still for seconds at a time (parked cars, idle enemies, buildings, props and
// the scenery), so their depth is drawn once into a larger map fixed to the world, and each frame
// copies its part of it into the map the camera passes read; only what moved is drawn every
// frame. The larger map is a ring of square tiles in the light's plane, each a whole number of
// the frame map's texels, so that a copied texel is exactly the one the frame would have drawn.
// When the view moves on, only the tiles that come into range are drawn; when a cached caster
// moves or goes, only the tiles it covered. No caster is known by name: a tile remembers how
// many casters it took, all with change stamps up to its limit, and a caster that moved has a
// newer stamp, so the tile counts one fewer and knows it is out of date.
#include <cstdint>
#include <vector>

namespace mf::render {

// A frame's item as the tiles see it.
struct ShadowCaster {
  float x = 0, y = 0;   // centre in the light's plane, metres
  float radius = 0;     // of its bounding sphere
  std::uint64_t changed = 0;  // RenderItem::changed; 0 is taken as moving
  std::uint32_t triangles = 0;
};

// Tiles [x0, x1) x [y0, y1) of the world's grid, all in one run of the ring (drawn with one
// projection into one rectangle of the larger map).
struct TileRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

class ShadowTiles {
public:
  // Forgets every tile: `count` x `count` tiles of `tileTexels` texels held, each texel `texel`
  // metres. The ring's side must hold the frame map with a tile to spare on each side.
  void reset(int tileTexels, int count, float texel);
  int tileTexels() const { return tile_; }
  int count() const { return count_; }
  // The side of the larger map, in texels.
  int texels() const { return tile_ * count_; }
  float tileMetres() const { return static_cast<float>(tile_) * texel_; }

  // The plan for a frame whose map starts at texel (gx, gy) of the light plane's grid and is
  // `size` texels on a side. Casters with stamps up to `settled` have kept still long enough to
  // be cached. Fills `builds` with the tiles to draw now (every out-of-date tile the frame map
  // covers, then a few more: tiles coming into range ahead of need and tiles with casters that
  // have settled since they were drawn) and `overCache` with 1 for each caster the frame must
  // draw itself. A built tile holds every caster with a stamp from 1 to `settled` over it.
  // Returns whether every tile under the frame map is drawn after the builds: a frame after a
  // reset, a new map size or a cut needs most of them, and draws only a strip of them a frame
  // (so that no single frame pays for the whole map several times over); until they are all
  // drawn, the frame draws its map without the cache and the flags in `overCache` do not apply.
  bool plan(const std::vector<ShadowCaster>& casters, int gx, int gy, int size, std::uint64_t settled,
            std::vector<TileRect>& builds, std::vector<std::uint8_t>& overCache);

  // Tiles beyond those the frame map needs now, drawn at most per frame: a strip of the ring.
  int spareBudget() const { return count_; }

private:
  struct Slot {
    int x = 0, y = 0;  // the world tile held
    bool valid = false;
    std::uint64_t limit = 0;  // stamps up to this were drawn in
    int count = 0;            // casters drawn in
    // This frame's counts.
    int seen = 0, settledCount = 0;
    std::uint64_t pending = 0;  // triangles of casters settled since the tile was drawn
    bool build = false;
  };
  Slot& slot(int x, int y) { return slots_[static_cast<std::size_t>(mod(y) * count_ + mod(x))]; }
  int mod(int v) const { return ((v % count_) + count_) % count_; }
  // The casters' tiles, clipped to the ring; false when it misses the ring.
  bool span(const ShadowCaster& c, int& x0, int& y0, int& x1, int& y1) const;
  void recentre(int wx0, int wx1, int& origin) const;
  void mergeBuilds(std::vector<TileRect>& builds);

  int tile_ = 0, count_ = 0;
  float texel_ = 1;
  int ox_ = 0, oy_ = 0;  // the ring holds tiles [ox, ox + count) x [oy, oy + count)
  std::vector<Slot> slots_;
  std::vector<int> order_;
};

}  // namespace mf::render
