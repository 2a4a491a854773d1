// State of the post-processing panel that lasts from one result load to the next: the kind of
// the loaded result, the step bookkeeping of the result readers, the contour range and the
// counted extremes. The panel's controls are in forms/TForm11.h.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/value_rank.h"

namespace post {

// One arrow of the vector display in screen pixels: from the node to the tip, and the head's two
// wing lines from w1 to the tip and on to w2. The view draws it in the contour colour of the
// node's display value.
struct VectorArrow {
  std::int32_t node;
  std::int32_t sx, sy, ex, ey, w1x, w1y, w2x, w2y;
};

// Values derived once from the current step of the loaded result, for every node: the von Mises
// stress from the principal stresses and the principal stresses by magnitude (the items 0..3 of
// the principal stress mapping), with what they were derived from, so that a contour of one of
// them takes them instead of solving each node's cubic again.
struct PrincipalValues {
  std::uint64_t result_serial = 0;
  std::uint64_t node_generation = 0;
  std::int32_t node_count = -1;
  const void* source = nullptr;  // the result rows they were derived from
  // Four planes of `size` entries, item kx's value of node index i at values[kx * size + i]
  // (entries 1..node_count); left unset at allocation (every entry is written).
  std::unique_ptr<float[]> values;
  std::size_t size = 0;
  // Entries 1..derived are derived; the rest are derived when first asked for (a load derives
  // the first ones beside its drawing).
  std::size_t derived = 0;
};

// The extremes and the rank list that the last extremes count left (post/contour_range.cpp), with
// the fingerprint of all it read (the node values, the node marks, the shown nodes, the active
// count, the item's rule): a count asked again over the same is taken from here instead of being
// counted and sorted again. Emptied ({}), the next count is made afresh.
struct KeptExtremes {
  bool valid = false;
  std::uint64_t inputs = 0;
  double cmax = 0, cmin = 0, mmax = 0, mmin = 0;  // conter_para slots 3, 1, 9 and 7
  std::int32_t counted_nodes = 0;
  core::LazyRank ranked;  // the counted nodes by decreasing value, ranked when read (its buffer kept)
};

// The node marks that the element display's last walk left (bytes 1 of nodes 1..node_count),
// whether it saw a selected element and the first shell and solid it found, with the fingerprint
// of all it read (the element rows, the node numbering, the counts): a walk asked again over the
// same puts the marks back instead of walking (inside a button's run, whose face list's build
// takes the element rows' fingerprint anyway, or outside one while marks are kept). Emptied ({}),
// the next walk is made afresh.
struct KeptMarks {
  bool valid = false;
  std::uint64_t inputs = 0;
  bool any = false;
  std::size_t first_shell = SIZE_MAX, first_solid = SIZE_MAX;
  std::vector<std::uint8_t> marks;
};

// The lists the .frd reader fills on every load, kept from one load to the next
// (post/frd_reader.cpp).
struct FrdKept;

struct PostState {
  // Solver code of the loaded result (set by the result loading from the file name; 41 for a
  // CalculiX heat-transfer result). The solver settings keep their own code.
  double solver_code = 0;
  // Full name (Windows path) of the loaded result file.
  std::string data_file;
  // The second name beside it: the thermal-stress deck that a joined heat model is saved as.
  std::string data_file_2;
  // Folder of the last loaded result, with its trailing separator (the open dialogs start there).
  std::string last_result_file;
  // Parameter file written with the deck of the loaded result.
  std::string para_file;
  // Heat-exchanger design data belong to the loaded result.
  bool Qv_data_on = false;

  // Step bookkeeping: step_mode is data_iter[0] (0 = one step at a time, >= 1 = steps held in
  // memory); data_iter[s] (s >= 1) the line number of step s's value line, as the first read
  // found it. Every step is held, beyond 100 too.
  std::int32_t step_mode = 0;
  std::vector<std::int64_t> data_iter = std::vector<std::int64_t>(1, 0);
  // Byte offset of each step's value line, beside data_iter, so a step read starts there.
  std::vector<std::int64_t> step_offset = std::vector<std::int64_t>(1, 0);
  std::int32_t iter_before = -1;  // step last made current; -1 after creation
  // Counted up by every result load and step change: values derived from the result rows
  // (principal) are derived again after it moves.
  std::uint64_t result_serial = 0;
  PrincipalValues principal;
  // What the .frd reader filled at the last load, emptied and kept for the next one, so that a
  // second load writes pages already mapped in (the result file reader's alone).
  std::shared_ptr<FrdKept> frd_kept;
  std::int32_t tuika = 0;         // positive while the step panel is shown
  // Size and modification time of the result file at its first read: a step read refuses a
  // file that changed since, instead of reading from stale offsets.
  std::int64_t file_size = -1;
  std::int64_t file_mtime_ns = -1;

  // 1 when the model was read from heat-transfer results for a thermal-stress run.
  std::uint8_t stress_from_heat = 0;
  std::int32_t ura_omo_ari = 0;  // 1 after a first read that split 20-node records
  bool principal_read = false;   // the NISA reader stored principal stresses
  std::int32_t Layer = 1;        // layer index chosen by the last value setter
  std::int32_t t4p = 4;          // node_vec column of the temperature
  std::int32_t marc_value_columns = 0;  // value columns per node of a Marc result (its reader sets it)
  // Header values of the last full read of a Marc result: [0] their field width, [1..] the
  // integers of the header record; a one-increment read relies on them.
  std::vector<std::int64_t> marc_header;
  // Step tables of an NEi Nastran static result (entries 0..100): the lines at which the
  // element-stress and grid-point stress blocks of each step begin and end.
  std::vector<std::int64_t> data_eiter_start, data_eiter_end, data_niter_start, data_niter_end;
  // Property rows of the last NEi Nastran listing, in listing order, for a thermal-stress deck:
  // property number, material number, shell thickness (0 when none), 1 for an element property.
  std::vector<std::array<double, 4>> nei_property_rows;

  // Contour range: see the contour range routines for the meaning of each slot.
  std::array<double, 10> conter_para{16, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  std::int32_t counted_nodes = 0;      // nodes counted by the last extremes (sel_counters word 0)
  std::int32_t maxmin_rank = 1;        // extreme that the value labels show
  KeptExtremes kept_extremes;
  KeptMarks kept_marks;
  std::uint8_t bunpu_drawn = 0;        // 1 once a contour has been drawn
  std::vector<VectorArrow> vector_arrows;  // arrows of the last vector display
  double heni_bai = 10.0;              // displacement magnification of the deformed shape (x, y, z alike)

  // Tube smoothing of heat-exchanger models. Section levels: zza (levels 1-3), zzb (4-6), zz1
  // (7-9), zz2 (10-12). Triples (lower neighbour, midway node, upper neighbour; node indices)
  // of groups 1..4, at most pipe_triples_max kept a group; pipe_mid_flag[g] the count found
  // for group g, cleared before every script run.
  static constexpr std::size_t pipe_triples_max = 3840;
  std::array<double, 3> zza{}, zzb{}, zz1{}, zz2{};
  std::array<std::vector<std::array<std::int32_t, 3>>, 5> pipe_triples;
  std::array<std::int32_t, 5> pipe_mid_flag{};
};

}  // namespace post
