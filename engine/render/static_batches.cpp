/*
 * Bakes unmoving shapes into shared vertex and index arrays, grouped into cells on the ground
 * plane, and picks the cells a view needs. build places each shape once, or twice when its caster
 * mesh differs from its full one, and records index ranges per cell for a full and a coarse set.
 * select then culls whole cells and appends their indices to the caller's lists, which it does not
 * clear.
 */
#include "engine/render/static_batches.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace mf::render {
namespace {

// The order must match the ranges array in build; kRanges is the count.
enum Range { kSolid, kProps, kTransparent, kRanges };

struct Placed {
  // Points into the items given to build, so it is valid only during that call.
  const RenderItem* item;
  Vec3 centre;
  float radius;
};

void append(std::vector<std::uint32_t>& out, const std::vector<std::uint32_t>& indices, const IndexRange& r) {
  out.insert(out.end(), indices.begin() + r.first, indices.begin() + r.first + r.count);
}

}  // namespace

StaticBatches StaticBatches::build(const std::vector<RenderItem>& items, const ShapeMeshes& meshes) {
  // Cells keyed by grid square; shapes too big for one get a cell each, keyed past the grid.
  std::map<std::pair<long, long>, std::vector<Placed>> groups;
  long alone = 0;
  for (const RenderItem& it : items) {
    const float* m = it.world.m;
    Placed p{&it, {m[12], m[13], m[14]}, meshes[static_cast<std::size_t>(it.mesh)].radius * maxScale(it.world)};
    // A shape without a finite radius or ground position has no grid square and is left out.
    if (!std::isfinite(p.radius) || !std::isfinite(p.centre.x) || !std::isfinite(p.centre.z)) continue;
    // Floored, not truncated: a centre half a cell below zero gives -1, so the squares on either
    // side of zero stay apart.
    std::pair<long, long> key{std::lround(std::floor(p.centre.x / kCellSize)), std::lround(std::floor(p.centre.z / kCellSize))};
    // A shape wider than a cell would swell the bounds of all its neighbours and spoil their
    // culling. The counter keeps each such key unique.
    if (p.radius > kCellSize * 0.5f) key = {0x7fffffffL, alone++};
    groups[key].push_back(p);
  }
  StaticBatches out;
  for (auto& [key, shapes] : groups) {
    StaticCell cell;
    Vec3 lo = shapes.front().centre, hi = lo;
    for (const Placed& p : shapes) {
      lo = {std::min(lo.x, p.centre.x), std::min(lo.y, p.centre.y), std::min(lo.z, p.centre.z)};
      hi = {std::max(hi.x, p.centre.x), std::max(hi.y, p.centre.y), std::max(hi.z, p.centre.z)};
    }
    cell.centre = (lo + hi) * 0.5f;
    // The sphere encloses every shape's own sphere: two of radius 1 with centres 10 apart give a
    // middle 5 from each and a radius of 6.
    for (const Placed& p : shapes) cell.radius = std::max(cell.radius, distance(p.centre, cell.centre) + p.radius);
    // Where a shape's coarse mesh is its full one, both ranges share its vertices.
    std::vector<std::uint32_t> fullBase(shapes.size());
    // The full set must come first, since the coarse pass reads the bases it stores in fullBase.
    for (bool coarse : {false, true}) {
      CellRanges& set = coarse ? cell.coarse : cell.full;
      IndexRange* ranges[kRanges] = {&set.solid, &set.props, &set.transparent};
      // One pass over the shapes per kind keeps each kind's indices contiguous, so a first and a
      // count describe it.
      for (int range = 0; range < kRanges; ++range) {
        IndexRange& r = *ranges[range];
        r.first = static_cast<std::uint32_t>(out.indices.size());
        for (std::size_t j = 0; j < shapes.size(); ++j) {
          const Placed& p = shapes[j];
          bool transparent = p.item->material == Material::Transparent;
          int kind = transparent ? kTransparent : p.radius < kPropRadius ? kProps : kSolid;
          if (kind != range) continue;
          // The largest prop stands for them all when select decides whether the cell's props are
          // worth drawing.
          if (kind == kProps) cell.propRadius = std::max(cell.propRadius, p.radius);
          const ShapeMesh& shape = meshes[static_cast<std::size_t>(p.item->mesh)];
          const MeshData& mesh = coarse ? shape.caster : shape.data;
          auto base = static_cast<std::uint32_t>(out.vertices.size());
          if (coarse && shape.casterIsData()) base = fullBase[j];
          else placeShape(*p.item, mesh, out.vertices);
          if (!coarse) fullBase[j] = base;
          for (std::uint32_t i : mesh.indices) out.indices.push_back(base + i);
          ++r.shapes;
          r.vertices += static_cast<std::uint32_t>(mesh.vertices.size());
        }
        r.count = static_cast<std::uint32_t>(out.indices.size()) - r.first;
      }
    }
    out.cells.push_back(cell);
  }
  return out;
}

void StaticBatches::select(const CullView& view, bool casters, bool coarse, const OcclusionMap* hidden, std::vector<std::uint32_t>& solid,
                           std::vector<std::uint32_t>& transparent, RenderStats& stats) const {
  std::vector<std::pair<float, std::uint32_t>> seen;
  seen.reserve(cells.size());
  for (std::uint32_t i = 0; i < cells.size(); ++i) {
    float dist = 0;
    const StaticCell& c = cells[i];
    // Culled shapes are counted from the full set even for a coarse view; both sets sort shapes
    // into kinds alike, so the counts agree.
    if (view.sees(c.centre, c.radius, dist) && !(hidden && hidden->hides(c.centre, c.radius))) seen.emplace_back(dist, i);
    else if (!casters) stats.itemsCulled += static_cast<int>(c.full.solid.shapes + c.full.props.shapes + c.full.transparent.shapes);
  }
  // Orders cells by distance, nearest first, with the cell index breaking ties.
  std::sort(seen.begin(), seen.end());
  auto take = [&](std::vector<std::uint32_t>& out, const IndexRange& r) {
    append(out, indices, r);
    // Shadow passes leave the statistics alone, so a shape is not counted again for its shadow.
    if (casters) return;
    stats.itemsDrawn += static_cast<int>(r.shapes);
    stats.vertices += r.vertices;
  };
  for (auto [dist, i] : seen) {
    const CellRanges& r = coarse ? cells[i].coarse : cells[i].full;
    const StaticCell& c = cells[i];
    take(solid, r.solid);
    // Judges props by the cell's near side: distance 30 and radius 12 give 18, while distance 5
    // gives 0 rather than a negative value.
    if (view.bigEnough(c.propRadius, std::max(dist - c.radius, 0.0f))) take(solid, r.props);
    else if (!casters) stats.itemsCulled += static_cast<int>(r.props.shapes);
    // Transparent shapes cast shadows like solid ones, so a caster pass puts them in the solid
    // list.
    take(casters ? solid : transparent, r.transparent);
  }
}

}  // namespace mf::render
