// State of the node and element commands that lasts from line to line of a run: the current
// coordinate system and the table of local systems, the conversion work triple, the selection
// bases and the named nodes.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "mesh/selection_state.h"

namespace mesh {

// One coordinate system: [0] type (0 global, 11 cylindrical, 12 spherical; a real, compared
// after rounding by the commands and exactly with 11.0 by the conversions), [1..3] origin in
// global coordinates, [4..6] the stored rotation angles A, B, C in degrees.
using coord_sys_rec = std::array<double, 7>;

constexpr double kCoordGlobal = 0.0;
constexpr double kCoordCylindrical = 11.0;
constexpr double kCoordSpherical = 12.0;

// Rows of the local-system table (numbered 1..kLocalSystemMax; row 0 unused).
constexpr std::int32_t kLocalSystemMax = 3200;

// Entries of the named-node list (numbered 1..kNodeNameMax; entry 0 unused).
constexpr std::int32_t kNodeNameMax = 1000;

// A name given to a node by the script item that made it.
struct node_name_rec {
  std::string name;               // the item's text, possibly with "(k)" appended
  std::int32_t node_number = 0;   // the node it names (a number, not an index)
  std::int32_t kind = 0;          // 1 node definition, 2/3 value functions, 5 node copies and fills
};

struct MeshState {
  MeshState() : zahyou_table(kLocalSystemMax + 1), node_name_list(kNodeNameMax + 1) {}

  coord_sys_rec coord_sys{};   // the current system of the run
  // Result triple of every conversion through the current system ([1..3]); [4] the node number
  // found by the k-th rule queries; [7..10] row caches of the command-set variables.
  std::array<double, 11> xyz_work{};

  std::vector<coord_sys_rec> zahyou_table;  // local systems defined in the run, rows 1..3200
  // [1] systems defined in the run, [2] first and [3] last system drawn by the axis display.
  std::array<std::int32_t, 4> cyl_sys_count{0, 0, 1, 1};

  // [0] node selection base, [1] element selection base: smaller node numbers and element
  // rows are left out of selections and selection values; 1 after the run reset.
  std::array<std::int32_t, 3> sel_counters{1, 1, 0};
  std::array<std::int32_t, 2> elem_num_min{1, 1};  // [1] the largest element number

  std::vector<node_name_rec> node_name_list;  // entries 1..node_name_count
  std::int32_t node_name_count = 0;

  // node_count at which node_num_to_idx was last known to agree with node_num (after a
  // rebuild, kept by the node commands that append); -1 when unknown. Lets a lookup miss skip
  // a rebuild that could change nothing.
  std::int32_t lookup_synced_count = -1;

  SelectionState sel;  // selection mode, counters, ranges and tolerance
};

}  // namespace mesh
