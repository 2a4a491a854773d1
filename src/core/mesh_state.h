// State of the node and element commands that lasts from line to line of a run: the current
// coordinate system and the table of local systems, the conversion work triple, the selection
// bases and the named nodes.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/coord_convert.h"

#include "core/lazy_table.h"
#include "core/nearest_index.h"

namespace mesh {

using core::coord_sys_rec;
using core::kCoordGlobal;
using core::kCoordCylindrical;
using core::kCoordSpherical;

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

struct SelectionState;

struct MeshState {
  // The selection is held apart (core/selection_state.h), so that a change to it rebuilds only
  // the code that selects.
  explicit MeshState(SelectionState& selection) : sel(selection) {}

  coord_sys_rec coord_sys{};   // the current system of the run
  // Result triple of every conversion through the current system ([1..3]); [4] the node number
  // found by the k-th rule queries; [7..10] row caches of the command-set variables.
  std::array<double, 11> xyz_work{};

  core::LazyTable<coord_sys_rec> zahyou_table{kLocalSystemMax + 1};  // local systems of the run, rows 1..3200
  // [1] systems defined in the run, [2] first and [3] last system drawn by the axis display.
  std::array<std::int32_t, 4> cyl_sys_count{0, 0, 1, 1};

  // [0] node selection base, [1] element selection base: smaller node numbers and element
  // rows are left out of selections and selection values; 1 after the run reset.
  std::array<std::int32_t, 3> sel_counters{1, 1, 0};
  std::array<std::int32_t, 2> elem_num_min{1, 1};  // [1] the largest element number
  // Largest ([0..2]) and smallest ([6..8]) absolute property, material and type numbers over
  // the elements, as the attribute-range step left them.
  std::array<std::int32_t, 9> elem_attr_max{};

  // Property, material and type numbers ([1..3]) that new elements receive; (1, 1, 1) after the
  // run reset.
  std::array<std::int32_t, 4> elem_pro_current{0, 1, 1, 1};

  core::LazyTable<node_name_rec> node_name_list{kNodeNameMax + 1};  // entries 1..node_name_count
  std::int32_t node_name_count = 0;

  // Cover settings; [7] the judgement angle in degrees of the arc ordering (75 after the run
  // reset): a larger step between neighbouring arc nodes breaks the arc.
  // [1] I, [2] J division counts, [3] core ratio x 1e6, [4] core angle x 1e4, [6] arc division
  // count; [0] and [5] node marks of the latest cover.
  std::array<std::int32_t, 8> bunc{0, 3, 2, 0, 0, 0, 0, 75};
  // Three node lists of the line, outline, surface and cover commands: rows 1..9999 of column
  // k (1..3) hold list k, row 10000 column k its length.
  static constexpr std::int32_t kLineListCountRow = 10000;
  std::vector<std::array<std::int32_t, 4>> line_node_list =
      std::vector<std::array<std::int32_t, 4>>(kLineListCountRow + 1);

  // node_count at which node_num_to_idx was last known to agree with node_num (after a
  // rebuild, kept by the node commands that append); -1 when unknown. Lets a lookup miss skip
  // a rebuild that could change nothing.
  std::int32_t lookup_synced_count = -1;

  // Fill settings: [1..3] the global axes the next node fill writes (all three after the run
  // reset and after every node fill); 1 when cylindrical fills take the shorter way round.
  std::array<std::uint8_t, 4> hokan_axis{0, 1, 1, 1};
  std::uint8_t hokan_short = 0;

  // Run settings of the node and element commands, restored by the run reset.
  bool node_data_mode = false;    // node copies carry node_vec columns 1..4 of their sources
  bool side_block_include = false;  // an included script named "側面ブ..." was read


  // Face-number tables of the solver convention: entry k is the number shown to the user for
  // face k of the element face tables (hexahedron 1..6, wedge and pyramid 1..5, tetrahedron
  // 1..4). The hexahedron table starts as the identity, the others as 0 until a solver is chosen.
  std::array<std::int32_t, 9> men_no_tbl{0, 1, 2, 3, 4, 5, 6, 0, 0};
  std::array<std::int32_t, 6> face_no_prism{};
  std::array<std::int32_t, 6> face_no_pyramid{};
  std::array<std::int32_t, 5> face_no_tetra{};

  SelectionState& sel;  // selection mode, counters, ranges and tolerance

  // Corner slots (element index, slots 1..4) of the second-order shells whose mid-side nodes
  // the selection filter shows in the corner slots; empty while none are swapped.
  std::vector<std::array<std::int32_t, 5>> shell_shadow;

  // The element number of every element index, as a reader recorded it before it replaced or
  // reordered the elements (mesh::change_elem_set); empty when nothing is recorded.
  std::vector<std::int32_t> elem_numbers_before;

  core::NearestIndex nearest_index;  // nearest-node searches, rebuilt when the nodes changed
};

// The run reset's share of this state, called by it in this order at its own points: the pass
// counter first, the selection bases and the numbers new elements receive, the run settings,
// then the coordinate-system table, the fill and cover settings and the selection's tolerance
// and set marks.
void reset_run_start(MeshState& m);
void reset_run_bases(MeshState& m);
void reset_run_settings(MeshState& m);
void reset_run_tables(MeshState& m);

}  // namespace mesh
