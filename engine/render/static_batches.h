#pragma once
// StaticBatches: the shapes of static objects, placed in the world once into one vertex and index
// buffer and grouped into cells of the ground plane. A pass then culls a cell at a time and copies
// the index ranges of the cells it sees, nearest first, so static scenery costs no per-shape work
// in a frame. Small props get their own range in each cell, dropped where they would be only a
// few pixels across. Each cell holds its shapes twice, with full and with coarse meshes, so that a
// small view takes the one that costs fewer triangles for the same picture.
#include <cstdint>
#include <vector>

#include "engine/render/culling.h"
#include "engine/render/frame.h"
#include "engine/render/occlusion.h"
#include "engine/render/placement.h"

namespace mf::render {

struct IndexRange {
  std::uint32_t first = 0, count = 0;
  std::uint32_t shapes = 0, vertices = 0;
};

struct CellRanges {
  IndexRange solid, props, transparent;
};

struct StaticCell {
  Vec3 centre;
  float radius = 0;
  float propRadius = 0;  // of the largest prop
  CellRanges full;
  CellRanges coarse;  // the caster meshes: inside the full shapes, a bevel or a segment fewer
};

struct StaticBatches {
  std::vector<WorldVertex> vertices;
  std::vector<std::uint32_t> indices;
  std::vector<StaticCell> cells;

  // Shapes of a bounding radius under this are props.
  static constexpr float kPropRadius = 1.5f;
  // The side of a cell in metres; a shape larger than half of it is a cell of its own.
  static constexpr float kCellSize = 32.0f;

  static StaticBatches build(const std::vector<RenderItem>& items, const ShapeMeshes& meshes);

  // Appends the indices of the shapes `view` sees, nearest cells first: opaque ones to `solid`
  // and, for camera passes, transparent ones to `transparent` (shadow casters take both into
  // `solid`). `coarse` takes the cells' coarse meshes; cells that `hidden` hides are left out.
  // Counts what it took into `stats`.
  void select(const CullView& view, bool casters, bool coarse, const OcclusionMap* hidden, std::vector<std::uint32_t>& solid,
              std::vector<std::uint32_t>& transparent, RenderStats& stats) const;
};

}  // namespace mf::render
