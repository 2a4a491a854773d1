#include "core/attribute_ranges.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "core/command_handlers.h"
#include "core/mesh_state.h"
#include "core/model_tables.h"
#include "core/node_table.h"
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
  // 3. Largest and smallest absolute property, material and type numbers.
  auto& r = mesh.elem_attr_max;
  for (int j = 1; j <= 3; ++j) {
    std::int32_t hi = -1000000, lo = 1000000;
    for (std::int32_t e = 1; e <= m.elem_count; ++e) {
      const std::int32_t v = std::abs(m.elem_attr[std::size_t(e)][j]);
      hi = std::max(hi, v);
      lo = std::min(lo, v);
    }
    r[std::size_t(j - 1)] = hi;
    r[std::size_t(j + 5)] = lo;
  }
  // 4. Element numbers.
  auto& num = mesh.elem_num_min;
  num = {1000000, -1000000};
  for (std::int32_t e = 1; e <= m.elem_count; ++e) {
    const std::int32_t v = std::abs(m.elem_attr[std::size_t(e)][4]);
    num[0] = std::min(num[0], v);
    num[1] = std::max(num[1], v);
  }
  // 5. Numbers that do not exceed the element count are replaced by the indices, unless they
  // already are the numbers 1..n in some order: a deck's own numbering stays as it was read.
  if (m.elem_count >= 1 && num[1] <= m.elem_count && !numbers_are_permutation(m)) {
    for (std::int32_t e = 1; e <= m.elem_count; ++e) m.elem_attr[std::size_t(e)][4] = e;
    num = {1, m.elem_count};
  }
}

}  // namespace core
