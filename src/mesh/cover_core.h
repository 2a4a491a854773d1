// The core builders of a cover (the square core of a quarter sector, the four-sided core of a
// half circle) and the small geometric routines they use. The cover generator of cover.cpp
// calls them after its rows exist; they read the three node lists of line_node_list.
#pragma once

#include <cstdint>
#include <vector>

#include "core/coord_convert.h"

struct State;

namespace mesh {

// What one cover generation shares between the generator and its core builder: the line it
// reports on, the reference radii (attr_work, single precision as the dome needs no more) and
// the appending of nodes and elements with their capacity checks.
struct CoverWork {
  State& st;
  std::int32_t i;
  std::vector<float> attr_work = std::vector<float>(1);

  CoverWork(State& s, std::int32_t line) : st(s), i(line) {}

  // Appends node `number` at the global point p, not selected. False after reporting when the
  // node table is full or the number lies outside 1..node_num_max - 1.
  bool add_node(std::int64_t number, const core::Point3& p);
  // Appends a quadrilateral shell of node numbers a b c d with the current attributes; with
  // `reverse` its turning sense is reversed. False after reporting when the element table is full.
  bool add_quad(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d, bool reverse = false);
  // attr_work entry k := v (the table grows as needed).
  void set_attr(std::int32_t k, double v);
};

// Item k of line i as an integer; 0 when empty or a word beginning with "rev".
std::int32_t cover_item_int(State& st, std::int32_t i, int k);

// Node index of row j of column c of line_node_list, and the length of column c.
std::int32_t cover_list(const State& st, int c, std::int32_t j);
std::int32_t cover_list_length(const State& st, int c);

// Cylindrical (r, theta, z) of node index k in the current system, and back to global.
core::Point3 cover_cyl(const State& st, std::int32_t k);
core::Point3 cover_global(const State& st, const core::Point3& cyl);

// Row of column j (length n) whose node sticks out furthest in radius, minus 1, over the rows
// that ii selects (see the cover notes); -1 (n for ii = 2) when none exceeds sel_tolerance.
std::int32_t define_kk12(const State& st, std::int32_t ii, std::int32_t j);
// Distance between the global positions of nodes k1 and k2.
double kyori_k(const State& st, std::int32_t k1, std::int32_t k2);
// X (kx 1) or Y (kx 2) of the crossing, in the global X-Y plane, of the line through nodes k1
// and k2 with the line through nodes k3 and k4; `parallel` is set when the lines do not cross.
double kouten_xy(const State& st, std::int32_t k1, std::int32_t k2, std::int32_t k3, std::int32_t k4,
                 std::int32_t kx, bool* parallel = nullptr);

// The quarter-sector core (Cover_make_90) and the half-circle core (cover_make_180): false after
// reporting a refusal; the caller then takes the whole cover back.
bool Cover_make_90(CoverWork& w, std::int32_t nstart, bool boko, bool Rev, double sr, double takasa,
                   double the1);
bool cover_make_180(CoverWork& w, std::int32_t nstart, bool boko, bool Rev, double sr, double takasa,
                    double the1);

}  // namespace mesh
