#include "engine/render/shadow_tiles.h"

#include <algorithm>
#include <cmath>

namespace mf::render {
namespace {

int floorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

}  // namespace

void ShadowTiles::reset(int tileTexels, int count, float texel) {
  tile_ = std::max(1, tileTexels);
  count_ = std::max(1, count);
  texel_ = texel;
  slots_.assign(static_cast<std::size_t>(count_) * static_cast<std::size_t>(count_), Slot{});
}

bool ShadowTiles::span(const ShadowCaster& c, int& x0, int& y0, int& x1, int& y1) const {
  // A shape placed at no finite point covers no tile; the frame draws it, and its culling drops it.
  if (!std::isfinite(c.x) || !std::isfinite(c.y) || !std::isfinite(c.radius)) return false;
  const float side = tileMetres();
  auto tileOf = [&](float v) {
    float t = std::floor(v / side);
    return static_cast<int>(std::clamp(t, -1e8f, 1e8f));
  };
  x0 = std::max(ox_, tileOf(c.x - c.radius));
  x1 = std::min(ox_ + count_ - 1, tileOf(c.x + c.radius));
  y0 = std::max(oy_, tileOf(c.y - c.radius));
  y1 = std::min(oy_ + count_ - 1, tileOf(c.y + c.radius));
  return x0 <= x1 && y0 <= y1;
}

void ShadowTiles::recentre(int w0, int w1, int& origin) const { origin = w0 - (count_ - (w1 - w0 + 1)) / 2; }

bool ShadowTiles::plan(const std::vector<ShadowCaster>& casters, int gx, int gy, int size, std::uint64_t settled,
                       std::vector<TileRect>& builds, std::vector<std::uint8_t>& overCache) {
  builds.clear();
  overCache.assign(casters.size(), 1);
  if (slots_.empty()) return false;
  const int wx0 = floorDiv(gx, tile_), wx1 = floorDiv(gx + size - 1, tile_);
  const int wy0 = floorDiv(gy, tile_), wy1 = floorDiv(gy + size - 1, tile_);
  // A ring too small for the map caches nothing: every caster is drawn in the frame.
  if (wx1 - wx0 + 1 > count_ || wy1 - wy0 + 1 > count_) return false;
  // The ring stays centred on the map, so the tiles that come into it are a tile ahead of need.
  recentre(wx0, wx1, ox_);
  recentre(wy0, wy1, oy_);

  // Each slot holds the one tile of the ring that falls on it; one that now holds another tile
  // starts empty.
  for (int sy = 0; sy < count_; ++sy)
    for (int sx = 0; sx < count_; ++sx) {
      Slot& s = slots_[static_cast<std::size_t>(sy * count_ + sx)];
      const int x = ox_ + mod(sx - ox_), y = oy_ + mod(sy - oy_);
      if (s.x != x || s.y != y) s = Slot{.x = x, .y = y};
      s.seen = s.settledCount = 0;
      s.pending = 0;
      s.build = false;
    }
  auto isSettled = [&](const ShadowCaster& c) { return c.changed != 0 && c.changed <= settled; };
  for (const ShadowCaster& c : casters) {
    int x0, y0, x1, y1;
    if (!isSettled(c) || !span(c, x0, y0, x1, y1)) continue;
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        Slot& s = slot(x, y);
        ++s.settledCount;
        if (c.changed <= s.limit) ++s.seen;
        else s.pending += c.triangles;
      }
  }
  // A tile that counts fewer of its casters than it took has one that moved or went.
  for (Slot& s : slots_)
    if (s.valid && s.seen != s.count) s.valid = false;

  // Every out-of-date tile under the frame map now, or a strip of them when there are more (a
  // reset or a cut: the frame then draws its map without the cache); then, a strip of the ring at
  // most, the rest of the ring ahead of need and the tiles with the most settled casters not yet
  // drawn in.
  int needed = 0;
  for (int y = wy0; y <= wy1; ++y)
    for (int x = wx0; x <= wx1; ++x)
      if (!slot(x, y).valid) ++needed;
  const bool complete = needed <= spareBudget();
  for (int y = wy0, budget = spareBudget(); y <= wy1; ++y)
    for (int x = wx0; x <= wx1; ++x)
      if (Slot& s = slot(x, y); !s.valid && (complete || budget > 0)) s.build = true, --budget;
  int spare = complete ? spareBudget() : 0;
  for (Slot& s : slots_)
    if (!s.valid && !s.build && spare > 0) s.build = true, --spare;
  order_.clear();
  for (int y = wy0; y <= wy1; ++y)
    for (int x = wx0; x <= wx1; ++x)
      if (const Slot& s = slot(x, y); !s.build && s.pending > 0) order_.push_back(mod(y) * count_ + mod(x));
  std::sort(order_.begin(), order_.end(), [&](int a, int b) {
    return slots_[static_cast<std::size_t>(a)].pending > slots_[static_cast<std::size_t>(b)].pending;
  });
  for (std::size_t i = 0; i < order_.size() && spare > 0; ++i, --spare) slots_[static_cast<std::size_t>(order_[i])].build = true;
  for (Slot& s : slots_)
    if (s.build) {
      s.valid = true;
      s.limit = settled;
      s.count = s.settledCount;
    }

  // The frame draws what moves, and a settled caster over a tile drawn before it settled.
  for (std::size_t i = 0; i < casters.size(); ++i) {
    const ShadowCaster& c = casters[i];
    int x0, y0, x1, y1;
    if (!isSettled(c) || !span(c, x0, y0, x1, y1)) continue;
    bool cached = true;
    for (int y = std::max(y0, wy0); y <= std::min(y1, wy1) && cached; ++y)
      for (int x = std::max(x0, wx0); x <= std::min(x1, wx1) && cached; ++x) cached = c.changed <= slot(x, y).limit;
    overCache[i] = cached ? 0 : 1;
  }
  mergeBuilds(builds);
  return complete;
}

// Runs of tiles along each row, joined with the same run of the row before, none crossing the
// ring's seam (where a run's slots would no longer lie side by side in the larger map).
void ShadowTiles::mergeBuilds(std::vector<TileRect>& builds) {
  for (int y = oy_; y < oy_ + count_; ++y)
    for (int x = ox_; x < ox_ + count_;) {
      if (!slot(x, y).build) {
        ++x;
        continue;
      }
      int end = x + 1;
      while (end < ox_ + count_ && mod(end) != 0 && slot(end, y).build) ++end;
      auto above = std::find_if(builds.begin(), builds.end(),
                                [&](const TileRect& r) { return r.x0 == x && r.x1 == end && r.y1 == y && mod(y) != 0; });
      if (above != builds.end()) above->y1 = y + 1;
      else builds.push_back({x, y, end, y + 1});
      x = end;
    }
}

}  // namespace mf::render
