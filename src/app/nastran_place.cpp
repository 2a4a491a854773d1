#include "app/nastran_place.h"

#include <algorithm>

#include "core/state.h"
#include "core/model_tables.h"

namespace app {

void Idou(State& st, std::int32_t read_nodemax_base) {
  core::ModelTables& m = st.model;
  const auto rows = static_cast<std::int64_t>(std::min(m.node_xyz.rows(), m.node_num.size()));
  const std::int64_t count = std::min<std::int64_t>(m.node_count, rows - 1);
  auto is_old = [&](std::int64_t i) { return m.node_num[static_cast<std::size_t>(i)] <= read_nodemax_base; };
  auto x_of = [&](std::int64_t i) -> double& { return m.node_xyz[static_cast<std::size_t>(i)][1]; };
  auto y_of = [&](std::int64_t i) { return m.node_xyz[static_cast<std::size_t>(i)][2]; };

  // Vertical range of the old model; the start values keep small models within +-1000.
  double y_low = 1000, y_high = -1000;
  for (std::int64_t i = 1; i <= count; ++i) {
    if (!is_old(i)) continue;
    y_low = std::min(y_low, y_of(i));
    y_high = std::max(y_high, y_of(i));
  }
  // Compare the two parts along the old model's top and bottom edges only.
  double x_old_max = -1000, x_new_min = 1000;
  for (std::int64_t i = 1; i <= count; ++i) {
    const double y = y_of(i);
    if (y > y_low + 4 && y < y_high - 4) continue;
    if (is_old(i))
      x_old_max = std::max(x_old_max, x_of(i));
    else
      x_new_min = std::min(x_new_min, x_of(i));
  }
  const double shift = x_old_max - x_new_min;
  for (std::int64_t i = 1; i <= count; ++i)
    if (!is_old(i)) x_of(i) += shift;
  // The nearest-node index watches this counter; moved nodes make it stale.
  if (shift != 0) ++m.node_generation;
}

}  // namespace app
