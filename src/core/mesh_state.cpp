#include "core/mesh_state.h"

#include "core/selection_state.h"

namespace mesh {

void reset_run_start(MeshState& m) { m.sel_counters[2] = 0; }

void reset_run_bases(MeshState& m) {
  m.sel_counters[0] = 1;
  m.sel_counters[1] = 1;
  m.elem_pro_current = {0, 1, 1, 1};
  m.elem_num_min = {1, 1};
}

void reset_run_settings(MeshState& m) {
  m.node_name_count = 0;
  reset_run_settings(m.sel);
  m.node_data_mode = false;
  m.side_block_include = false;
}

void reset_run_tables(MeshState& m) {
  m.cyl_sys_count[1] = 0;
  m.cyl_sys_count[2] = 1;
  m.cyl_sys_count[3] = 1;
  m.coord_sys[0] = kCoordGlobal;
  m.hokan_axis = {0, 1, 1, 1};
  m.hokan_short = 0;
  // Cover settings; entries 0 and 5 (the last cover's node marks) carry over.
  m.bunc[1] = 3;
  m.bunc[2] = 2;
  m.bunc[3] = 0;
  m.bunc[4] = 0;
  m.bunc[6] = 0;
  m.bunc[7] = 75;
  reset_run_tables(m.sel);
}

void reset_run_settings(SelectionState& sel) { sel.sel_tolerance = 0.01; }

void reset_run_tables(SelectionState& sel) {
  reset_run_settings(sel);
  sel.set_max[1] = 0;
  sel.set_max[2] = 0;
  sel.junbanx[6] = 1;  // no surface or range drawing of the parameter drawing stays in force
}

}  // namespace mesh
