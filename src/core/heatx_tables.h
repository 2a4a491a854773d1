// Design tables of the heat-exchanger module: filled by the design data reader, kept from one
// design data read to the next (a script run does not clear them). The few design values that
// the deck title carries (tubes across, fin count, tube group counts) and the fin command's
// numbers live in the title record of the output plan, the one place every reader finds them;
// the module reaches them through its own accessors. Whether design data are loaded is the
// post state's Qv_data_on.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "core/model_tables.h"

namespace core {

// One point of the fin profile: x, y, z (words 0 to 2) and three further single-precision words.
struct fin_prof_rec {
  std::array<float, 6> w{};
};

// Points and lines of one block of the design file's block grid.
struct qui_blk_rec {
  std::int32_t pts = 0, lines = 0, extra = 0;
};

struct HeatxTables {
  // Points 1..2999 of the fin profile; point 3000 is the header: word 0 the point count (a
  // single-precision real, rounded on use), words 1 and 2 the fin values F1 and F2.
  static constexpr std::size_t fin_prof_header = 3000;
  std::array<fin_prof_rec, fin_prof_header + 1> fin_prof_pts{};

  // P, the number of fin profile points, rounded to the nearest whole number.
  std::int32_t fin_prof_count() const {
    return std::int32_t(std::lround(double(fin_prof_pts[fin_prof_header].w[0])));
  }

  // Capacities of the tables whose sizes the design file gives.
  static constexpr std::int32_t kPipeMax = 200;   // pipes of one row (3 or 4), order items
  static constexpr std::int32_t kGridNi = 400;    // temperature grid: points of a line group
  static constexpr std::int32_t kGridNk = 400;    // temperature grid: line groups
  static constexpr std::int32_t kBlkPts = 1000;   // wall blocks 8 and 9: points of a line
  static constexpr std::int32_t kBlkLines = 99;   // wall blocks 8 and 9: lines
  static constexpr std::int32_t kQvRows = 121;    // header rows 1..120 of qv_model_values
  static constexpr std::int32_t kKabeMax = 50;    // wall lists of the fin wall command

  // Header block: row r column c (both from 1) at slot 12 (r - 1) + (c - 1). Slots 12 and 289
  // are kept in the title record (see heatx/design_values.h).
  std::array<double, 12 * kQvRows> qv_model_values{};
  std::array<std::int32_t, kQvRows> qv_header{};  // flag digit of header line r
  double qui_data_ver = 0;
  std::int32_t qui_skip_a = 0, qui_skip_b = 0, qui_grid_ni = 0, qui_grid_nk = 0;
  std::array<qui_blk_rec, 10> qui_blk{};      // blocks 1..9
  std::array<double, 10> qui_blk_val{};       // [1] x of the first tube, [2] minus the height, [3] factor, [8], [9]
  std::int32_t qv_line_int87 = 0, qv_line_int91 = 0;
  std::array<std::int32_t, 13> qv_tube_counts{};  // [9] joint-brick columns, [11], [12]
  std::array<std::int32_t, 19> qv_line_counts{};  // [12], [18]
  std::array<std::int32_t, 13> fpipe_set{};

  // Grids: value (a temperature after the end conversion), u, v. Zeroed columns: megabytes that
  // most states (every test makes some) never fill, so they take no pages until written.
  Column<std::array<float, 3>> qui_temp_grid{std::size_t(kGridNi + 1) * (kGridNk + 1)};
  std::array<float, 3>& temp_grid(std::int32_t i, std::int32_t k) {
    return qui_temp_grid[std::size_t(k) * (kGridNi + 1) + std::size_t(i)];
  }
  // Blocks 8 and 9 (side s = 8, 9), point i, line k.
  Column<std::array<float, 3>> qui_blk_grid{std::size_t(2) * (kBlkLines + 1) * (kBlkPts + 1)};
  std::array<float, 3>& blk_grid(std::int32_t i, std::int32_t k, std::int32_t s) {
    return qui_blk_grid[(std::size_t(s - 8) * (kBlkLines + 1) + std::size_t(k)) * (kBlkPts + 1) + std::size_t(i)];
  }

  // One byte per fin profile point: 0 takes part in the wall search, 1 is switched off.
  std::array<std::uint8_t, fin_prof_header + 1> fin_prof_flag{};
  // Fin mesh: entries 4k-4..4k-1 the corner points of fin element k; [11992] first tube-wall
  // element and [11997] first fin element of the last fin command; [11996] the fin parameter
  // line count; [11999] the fin elements per fin.
  std::array<std::int32_t, 12000> fin_elem_idx{};
  // Fin segments: row j = (dx, dy, T); row 3000 the three summary values of the AST line.
  std::array<std::array<double, 3>, fin_prof_header + 1> fin_param_rows{};

  // Pipe layout per row r (3, 4) and pipe p: [0] first order code (a row), [1] second order
  // code (an item), [3] the inverse written by the fin command.
  std::array<std::array<std::array<std::int32_t, 4>, kPipeMax + 2>, 2> pipe_lay{};
  std::array<std::int32_t, 4>& pipe_lay_rec(std::int32_t r, std::int32_t p) {
    return pipe_lay[std::size_t(r - 3)][std::size_t(p)];
  }
  // Coefficients row p column k (1..4); rows 0..kPipeMax + 1.
  std::array<std::array<double, 5>, kPipeMax + 2> dennetu_coef{};
  // Rows j (0..kPipeMax + 1) of 51 columns.
  std::array<std::array<double, 51>, kPipeMax + 2> hx_row_tab{};

  // The film table (rows 1..elem_count of node_vec, components 0 and 1) was last filled for this
  // FrontISTR code (0: not filled) and this element count.
  std::int32_t film_code = 0, film_elems = 0;
  // The calculation count of the last read (0 when not found).
  std::int32_t qv_calc_count = 0;
  // The design data file last chosen.
  std::string Qv_data_file;

  // Wall temperature tables built from the grids (sides 8 and 9).
  struct KabeSide {
    std::vector<std::array<double, 2>> grid;  // (rows + 1) x (cols + 1), point (i, j) at i (cols + 1) + j
    std::int32_t rows = 0, cols = 0;
    std::int32_t count = 0;                   // rows of the profile
    std::vector<double> height;               // 1..count
    std::vector<float> temp;                  // 1..count
  };
  std::array<KabeSide, 2> kondo{};  // [0] side 8, [1] side 9

  // Wall lists of the fin wall command (elements 1..50), not cleared between calls.
  std::array<double, kKabeMax + 1> kabe_x1_list{}, kabe_y1_list{}, kabe_x2_list{}, kabe_y2_list{};
  // Work table of the fin wall command: rows 1..50 of left-wall x, y, right-wall x, y and a work
  // slot (fields 1..5); the reset before every run clears fields 1..4.
  std::array<std::array<double, 6>, kKabeMax + 1> fin_kabe_rec{};
};

}  // namespace core
