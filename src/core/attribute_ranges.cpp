#include "core/attribute_ranges.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

#include "core/command_handlers.h"
#include "core/mesh_state.h"
#include "core/model_tables.h"
#include "core/node_table.h"
#include "core/parallel.h"
#include "core/state.h"

namespace core {

namespace {

// True when the element numbers are 1..elem_count, each once.
bool numbers_are_permutation(const core::ModelTables& m) {
  std::vector<bool> seen(std::size_t(m.elem_count) + 1, false);
  for (std::int32_t e = 1; e <= m.elem_count; ++e) {
    const std::int32_t v = m.elem_attr[std::size_t(e)][4];
    if (v < 1 || v > m.elem_count || seen[std::size_t(v)]) return false;
    seen[std::size_t(v)] = true;
  }
  return true;
}

}  // namespace

void Define_EPmax(State& st) {
  const auto shown = st.handlers.numbering_shown;
  // 1.-2.
  if (shown) shown(st, 1);
  node_lookup_rebuild(st);
  attribute_ranges(st.model, st.mesh);
  // 6.
  if (shown) shown(st, 0);
}

void attribute_ranges(ModelTables& m, mesh::MeshState& mesh) {
  // 3.-4. Largest and smallest absolute property, material and type numbers, and element
  // numbers: one pass over rows apart on several threads (a largest and a smallest combine to
  // the serial ones in any order). The pass sees too whether every element's number is its
  // index (as a deck numbered in order gives them): those are the numbers 1..n once each.
  struct Range {
    std::array<std::int32_t, 4> hi{-1000000, -1000000, -1000000, -1000000}, lo{1000000, 1000000, 1000000, 1000000};
    bool indices = true;
  };
  const auto [hi, lo, indices] = fold_ranges(
      std::size_t(std::max(m.elem_count, 0)), 65536, Range{},
      [&m](Range& r, std::size_t a, std::size_t b) {
        bool indices = true;
        for (std::size_t e = a + 1; e <= b; ++e) {
          for (std::size_t j = 0; j < 4; ++j) {
            const std::int32_t v = std::abs(m.elem_attr[e][j + 1]);
            r.hi[j] = std::max(r.hi[j], v);
            r.lo[j] = std::min(r.lo[j], v);
          }
          indices &= m.elem_attr[e][4] == std::int32_t(e);
        }
        r.indices = indices;
      },
      [](Range& all, const Range& r) {
        for (std::size_t j = 0; j < 4; ++j) all.hi[j] = std::max(all.hi[j], r.hi[j]), all.lo[j] = std::min(all.lo[j], r.lo[j]);
        all.indices = all.indices && r.indices;
      });
  auto& r = mesh.elem_attr_max;
  for (std::size_t j = 0; j < 3; ++j) {
    r[j] = hi[j];
    r[j + 6] = lo[j];
  }
  auto& num = mesh.elem_num_min;
  num = {lo[3], hi[3]};
  // 5. Numbers that do not exceed the element count are replaced by the indices, unless they
  // already are the numbers 1..n in some order: a deck's own numbering stays as it was read.
  if (m.elem_count >= 1 && num[1] <= m.elem_count && !indices && !numbers_are_permutation(m)) {
    for (std::int32_t e = 1; e <= m.elem_count; ++e) m.elem_attr[std::size_t(e)][4] = e;
    num = {1, m.elem_count};
  }
}

}  // namespace core
