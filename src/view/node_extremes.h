// The smallest and largest coordinates of a set of nodes, taken on several threads for a large
// model with the result of one loop over the rows.
#pragma once

#include <cstdint>
#include <functional>

namespace core {
struct ModelTables;
}

namespace view {

// The smallest and largest of node_xyz columns [column, column + 3) over the rows 1..rows that
// `take` accepts, from `lo` and `hi` on. A value replaces the one kept only when strictly beyond
// it (of equal values the first row's stays, as one loop in row order keeps it); the pieces of
// a large model are taken side by side and combined in row order. Whether any row was taken.
bool node_extremes(const core::ModelTables& m, std::int32_t rows, int column,
                   const std::function<bool(std::int32_t)>& take, double lo[3], double hi[3]);
// The same over every row.
bool node_extremes(const core::ModelTables& m, std::int32_t rows, int column, double lo[3], double hi[3]);

}  // namespace view
