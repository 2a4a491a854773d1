// The NEi Nastran heat-transfer block of the exchanger: one CHBDYG surface element per heated
// face, its CONV card, and a PCONV / MAT4 / SPC triple per ambient point. The faces and the
// ambient points are listed once, so the three passes cannot disagree.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "core/element_kinds.h"
#include "core/heatx_tables.h"
#include "core/mesh_state.h"
#include "core/model_tables.h"
#include "core/number_format.h"
#include "core/output_plan.h"
#include "core/state.h"
#include "forms/TForm1_menus.h"
#include "forms/TForm1_params.h"
#include "forms/forms.h"
#include "heatx/deck_heat.h"
#include "heatx/design_values.h"
#include "heatx/heat_common.h"
#include "heatx/join_rows.h"
#include "heatx/wall_temps.h"
#include "heatx/zones.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "script/queries.h"

namespace heatx {

namespace {

// One heated face, written as one CHBDYG and one CONV. The same element may appear more than once:
// a side-wall solid is listed with both of its faces, and blocks 7, 8 and 10 can list an element
// again.
struct Face {
  std::int32_t e = 0;                 // the model element
  std::array<std::int32_t, 4> g{};    // its face nodes
  std::int32_t P = 0;                 // ambient point
  int block = 0;
};

// An ambient point: P serves as node number, PCONV id and MAT4 id at once, h goes to the MAT4 card
// and T to the SPC card.
struct Point {
  std::int32_t P = 0;
  double h = 0, T = 0;
};

std::string e8(double v) { return efmt(v, 8, 1); }
std::string f15(double v) { return core::float_to_str(finite(v)); }
std::string f6(double v) { return core::henkan_xxx_keta_e2(finite(v), 6, 0); }

// Mean height of the first four corner nodes. The divisor stays 4, so a slot without a node counts
// as height 0: corners at 10, 10, 10 and an empty slot give 7.5.
double mean_y(State& st, std::int32_t e) {
  double s = 0;
  for (std::int32_t k = 1; k <= 4; ++k)
    if (const std::int32_t v = slot_node(st, e, k); v > 0) s += st.model.node_xyz[std::size_t(v)][2];
  return s / 4;
}

double centroid_x(State& st, std::int32_t e) {
  double s = 0;
  for (std::int32_t k = 1; k <= 4; ++k)
    if (const std::int32_t v = slot_node(st, e, k); v > 0) s += st.model.node_xyz[std::size_t(v)][1];
  return s / 4;
}

double y_node1(State& st, std::int32_t e) {
  const std::int32_t v = slot_node(st, e, 1);
  return v > 0 ? st.model.node_xyz[std::size_t(v)][2] : 0;
}

// A half-open range [from, to) of indexes into points, with the comment line that pass 3 writes
// ahead of that pipe's points.
struct PipeNote {
  std::size_t from = 0, to = 0;
  std::string text;
};

// One save's heat block: the inputs read once, then the faces and ambient points as the blocks
// list them, then the three passes that write them.
struct NeiHeat {
  State& st;
  core::ModelTables& m;
  core::HeatxTables& t;

  // Inputs.
  bool sus = false, solid1 = false, solid2 = false, wall = false, has_case = false, hot = false;
  double q_t = 0, q_q = 0, f_q = 0, f_t = 0, skabu = 0, sjyou = 0, sk = 0;
  double douy[4] = {0, 0, 0, 0};
  bool group[4] = {false, false, false, false};
  std::int32_t h = 0, F = 0, f0 = 0, o = 0, tt = 0, nd4 = 0, np10 = 0;
  double qf = 0, A = 0, band_lo = 0, band_hi = 0;
  bool zone = false;
  std::int32_t NZ1 = 0, NZ2 = 0;
  std::int32_t NV[9] = {};
  std::int32_t K3 = 0, K4 = 0, mK = 0, n = 0, N = 0;
  bool joined = false;  // a second exchanger is placed beside the own model
  double hf = 1.0 / 300, hg = 0, kA = 1, h40 = 0, T40 = 0;
  bool pipe_mode = false;

  // What the blocks list.
  std::vector<Face> faces;
  std::vector<Point> points, fin_points;
  // The number handed out last. Ambient points are numbered downward from the highest node number
  // N, so the newest point has the lowest number.
  std::int32_t P = 0;
  std::vector<double> zenmen;
  std::vector<PipeNote> pipe_notes;
  // Indexes into points that mark where one block's points stop and the next start. They let pass
  // 3 put its comment lines between blocks, so each must be taken right after its block is filled.
  std::size_t side_end = 0, end_end = 0, mat10_from = 0, mat10_to = 0;
  std::int64_t side_total = 0;
  std::int32_t counts[4] = {0, 0, 0, 0};

  NeiHeat(State& s) : st(s), m(s.model), t(s.heatx) {}

  bool valid(std::int64_t e) const { return e >= 1 && e <= m.elem_count; }
  std::array<std::int32_t, 4> nodes(std::int32_t e, int first) const {
    std::array<std::int32_t, 4> g{};
    for (int k = 0; k < 4; ++k) g[std::size_t(k)] = m.elem_conn[std::size_t(e)][std::size_t(first + k)];
    return g;
  }
  // With flag set, the element is marked as covered and group_block passes over it later. Blocks 7
  // to 10 leave the mark alone, which is why block 8 can pick up elements that block 7 has already
  // listed. The element number must be valid here, since nothing is checked.
  void face(std::int32_t e, int first, std::int32_t p, int block, bool flag) {
    faces.push_back({e, nodes(e, first), p, block});
    if (flag) m.elem_flag[std::size_t(e)][2] = 1;
  }
  std::int32_t point(double ph, double pT) {
    points.push_back({--P, ph, pT});
    return P;
  }
  // Replaces two films on one plate by a single one: with coefficient hf + hg and this
  // temperature, the heat flow equals the sum of both films. Equal coefficients with 60 and 100
  // give 80. The sum must not be zero.
  double mix(double Tf, double Tg) const { return (hf * Tf + hg * Tg) / (hf + hg); }

  void read_inputs();
  void fin_faces();
  void side_walls();
  void end_walls();
  void fin_pipes();
  void material_block(std::int32_t mat, int block, int first_slot, double h0, double T0, double rise_num, std::int32_t Kk);
  void material_blocks();
  void group_block(std::int32_t g, int block, double gh, double gT);
  void group_blocks();
  void joined_block();
  void case_surfaces();
  bool ambient_points_free();
  void write(platform::LineWriter& w) const;
};

// Must run before the block methods: it sets the ranges and film values they use, clears the marks
// in elem_flag and starts the point numbering at N.
void NeiHeat::read_inputs() {
  sus = sus_kantai_check(st);
  if (sus)
    for (std::int32_t e = 1; e <= m.elem_count; ++e) {
      // An eight-node element of property 4 or 10 means that the wall is modelled as a solid.
      // Later blocks then use the face in slots 5 to 8 as well as, or instead of, the one in slots
      // 1 to 4.
      const std::int32_t p = m.elem_attr[std::size_t(e)][1];
      const bool eight = core::elem_node_count(m.elem_conn[std::size_t(e)]) == 8;
      solid1 |= p == 4 && eight;
      solid2 |= p == 10 && eight;
    }
  wall = real_kenti(st, 3, 4);
  has_case = real_kenti(st, 100, 100);
  q_t = script_value(st, "q_t_qv_ovant"), q_q = script_value(st, "q_q_qv_ovant");
  f_q = script_value(st, "f_q_qv_ovant"), f_t = script_value(st, "f_t_qv_ovant");
  skabu = script_value(st, "skabu_q"), sjyou = script_value(st, "sjyou_q"), sk = script_value(st, "sk_kyori");
  hot = q_t > 80;
  if (has_case) {
    douy[1] = case_kenti_ymax(st, 2, 100), douy[2] = case_kenti_ymax(st, 2, 3), douy[3] = case_kenti_ymin(st, 2, 100) + 10;
  } else {
    douy[1] = case_kenti_ymin(st, 2, 3), douy[2] = case_kenti_ymax(st, 2, 3);
  }
  group[1] = group[2] = group[3] = has_case && !sus;
  if (skabu <= 0) group[1] = false;
  if (sjyou <= 0) group[2] = false;
  // At least two layers, so that h - 1, the number of gaps along a pipe in fin_pipes, never falls
  // below 1.
  h = std::max(2, nint(qv(st, 289)));
  F = fin_S(st), f0 = fin_first(st);
  o = sus ? h + 1 : h - 5;
  tt = sus ? script_int(st, "nz3") : nint(10 * qv(st, 12)) + 2 * script_int(st, "iuer") + 1;
  nd4 = wall ? script_int(st, "nd4") : 0, np10 = wall ? script_int(st, "np10") : 0;
  qf = q_q + f_q;
  A = qf <= 1 ? 148 : qv(st, 49) < 0.2 ? qv(st, 50) : qv(st, 37);
  // Centres the span from x = 0 to (qv 12 - 1) * qv 13 within the width W. With W = 100, qv 12 = 5
  // and qv 13 = 20 the span is 80, so xL = -10 and xR = 90.
  const double W = qv(st, 0), xL = -(W - (qv(st, 12) - 1) * qv(st, 13)) / 2, xR = xL + W;
  band_lo = xL + qv(st, 672) + 3, band_hi = xR - qv(st, 676) - 3;
  // No fin of the zone in the output group: no fin faces (the fin points are still written).
  zone = define_nenshou_ryouiki_12e(st, h);
  // Copied out at once, because the next call leaves its own results in the same work array, slots
  // 3 and 4 included.
  NZ1 = nint(st.mesh.xyz_work[3]), NZ2 = nint(st.mesh.xyz_work[4]);
  define_nenshou_ryouiki_18(st, o, tt, nd4);
  for (int k = 1; k <= 8; ++k) NV[k] = nint(st.mesh.xyz_work[std::size_t(k)]);
  // The clamp keeps the pipe loops within the tables. Blocks 5 to 8 also read the row after the
  // last pipe, so the row tables need K + 1 as a valid index.
  K3 = std::clamp(qui_grp_n(st, 3), 0, core::HeatxTables::kPipeMax);
  K4 = std::clamp(qui_grp_n(st, 4), 0, core::HeatxTables::kPipeMax);
  mK = std::abs(st.output_plan.title.title_f8_a);
  // The own model ends where the join's kept count says once a placement has greyed the other
  // placement panel's font.
  const auto& fm = st.forms.form1_menus;
  joined = st.forms.form1_params.torikomi.visible && (fm.hida.font.color == gui::clGray || fm.migi.font.color == gui::clGray);
  n = joined ? nint(bcount(st, 0, 2)) : m.elem_count;
  N = script::Nodemax(st);
  // Marks left by an earlier save would make group_block skip elements, so they are cleared before
  // any face is listed.
  for (std::int32_t e = 1; e <= m.elem_count; ++e) m.elem_flag[std::size_t(e)][2] = 0;
  P = N;
  hg = fin_F2(st) * 0.005 / 10;
  // Below a distance of 1.8 the gas film shrinks in proportion: sk = 0.9 halves hg.
  if (sk < 1.8) hg *= sk / 1.8;
}

// Block 1: fins, and the 2F fin points (N - b, N - b - F).
void NeiHeat::fin_faces() {
  const double wgt = fin_weight(st, fin_F2(st), true);
  const double fa = fin_F1(st), fc = fin_R(st);
  // Film coefficient as a straight line in absolute temperature, a + c * (T + 273). The weight wgt
  // splits it between the constant and the rising part; without a reference value fc the rising
  // part is dropped instead of dividing by zero.
  const double a = 0.00345 * (1 - wgt) * fa, c = fc != 0 ? 0.00345 * wgt * fa / fc : 0;
  for (std::int32_t mm = 1; mm <= h; ++mm)
    for (std::int32_t b = 1; b <= F; ++b) {
      // Fins are numbered layer by layer, F to a layer. With f0 = 101 and F = 20, fin 3 of layer 2
      // is element 101 + 20 + 2 = 123.
      const std::int64_t e = f0 + std::int64_t(mm - 1) * F + b - 1;
      // The negated comparison also turns away a speed that is not a number.
      if (!zone || !valid(e) || mm < NZ1 || mm > NZ2 || !(gas_speed(st, b) > 1e-9)) continue;
      const double x = centroid_x(st, std::int32_t(e));
      if (!(band_lo < x && x < band_hi)) continue;
      // The first and last layer of the zone use the second set of points, which carries half the
      // coefficient. With N = 1000, F = 20 and b = 3, inner layers use point 997 and the two outer
      // ones 977.
      face(std::int32_t(e), 1, mm == NZ1 || mm == NZ2 ? N - b - F : N - b, 1, true);
    }
  for (std::int32_t b = 1; b <= F; ++b) {
    const double s = gas_speed(st, b), T = gas_temp(st, b);
    const double hb = 2 * (0.5 * s + 0.3) * (a + c * (T + 273));
    fin_points.push_back({N - b, hb, T});
    fin_points.push_back({N - b - F, hb / 2, T});
  }
  // Fin points get their numbers directly and not through point(), so the counter is moved past
  // them here. The next point is N - 2F - 1; without this step the side walls would reuse fin
  // numbers.
  P = N - 2 * F;
}

// Block 2: side walls.
void NeiHeat::side_walls() {
  for (std::int32_t r = 1; r <= nd4 - 1; ++r) {
    // Side-wall elements are numbered from 1 in rows of 2 * o. With o = 20, row 3 starts at
    // element 81. Rows whose first node lies above A get neither faces nor points.
    const std::int64_t first = 2 * std::int64_t(o) * (r - 1) + 1;
    if (!valid(first) || y_node1(st, std::int32_t(first)) > A) continue;
    const double y = y_node1(st, std::int32_t(first));
    double Tg1 = std::max(define_Kondo_migi(st, y), 50.0), Tf1 = 60;
    double Tg2 = std::max(define_Kondo_hida(st, y), 50.0), Tf2 = 60;
    if (qf <= 1) Tf1 = 20, Tg1 = 20, Tf2 = 40, Tg2 = 20;
    zenmen.push_back(Tg1);
    auto faces_of = [&](int from, int to, int slot, std::int32_t p) {
      for (std::int32_t i = NV[from]; i <= NV[to]; ++i)
        if (valid(first - 1 + i)) face(std::int32_t(first - 1 + i), slot, p, 2, true);
    };
    // A plate takes both films on its one face, merged by mix(). A solid takes the hf film here
    // and the hg film on its opposite face, through two further points below.
    faces_of(1, 2, 1, point(solid1 ? hf : hf + hg, solid1 ? Tf1 : mix(Tf1, Tg1)));
    faces_of(3, 4, 1, point(solid1 ? hf : hf + hg, solid1 ? Tf2 : mix(Tf2, Tg2)));
    if (solid1) {
      faces_of(1, 2, 5, point(hg, std::max(define_Kondo_migi(st, y), 50.0)));
      faces_of(3, 4, 5, point(hg, std::max(define_Kondo_hida(st, y), 50.0)));
    }
  }
  side_end = points.size();
  // End-wall elements follow directly after the side-wall rows, so this total is the offset that
  // end_walls counts from.
  side_total = 2 * std::int64_t(o) * (nd4 - 1);
}

// Block 3: end walls.
void NeiHeat::end_walls() {
  for (std::int32_t r = 1; r <= np10 - 1; ++r) {
    const std::int64_t base = side_total + 2 * std::int64_t(tt) * (r - 1);
    const double y = valid(base + 1) ? y_node1(st, std::int32_t(base + 1)) : 0;
    // Both halves of an end-wall row start from the hotter of the two gas sides. Where the half's
    // own opening value reaches 10 in size, or qf is at most 1, both temperatures become 20 and
    // the mix is 20 too.
    const double Tg = std::max(define_Kondo_migi(st, y), define_Kondo_hida(st, y));
    for (int half = 0; half < 2; ++half) {
      double Tf = 60, g = Tg;
      if (std::fabs(qv(st, half == 0 ? 912 : 916)) >= 10 || qf <= 1) Tf = g = 20;
      const std::int32_t p = point(hf + hg, mix(Tf, g));
      for (std::int32_t i = NV[half == 0 ? 5 : 7]; i <= NV[half == 0 ? 6 : 8]; ++i)
        if (valid(base + i)) face(std::int32_t(base + i), 1, p, 3, true);
    }
  }
  end_end = points.size();
}

// Block 4: fin pipes.
void NeiHeat::fin_pipes() {
  // A missing or tiny factor counts as 1. material_blocks uses the same kA for material 10, so it
  // has to run after this method.
  kA = qv(st, 900);
  if (kA < 0.001) kA = 1.0;
  const double rr = qv(st, 14) / 2;
  // Height on the lower half of a circle of radius rr at angle th below its centre line, raised by
  // 0.2. With rr = 20, z(pi/16) is about -3.70 and z(5 * pi/16) about -16.43.
  auto z = [&](double th) { return 0.2 - rr * std::sin(th); };
  constexpr double pi = std::numbers::pi;
  // Sixteen sectors around the pipe, h - 1 gaps along it and mK elements in each cell. With mK = 2
  // and h = 25 that makes 768 elements per pipe, placed after the F * h fins.
  const std::int64_t per_pipe = 16 * std::int64_t(mK) * (h - 1);
  std::int64_t e = f0 + std::int64_t(F) * h;
  std::int32_t q = 0;
  for (std::int32_t k = 3; k <= 4; ++k)
    for (std::int32_t p = 1; p <= (k == 3 ? K3 : K4); ++p) {
      ++q;
      const double T1 = t.hx_row_tab[std::size_t(p)][std::size_t(19 + k)], T2 = t.hx_row_tab[std::size_t(p)][std::size_t(22 + k)];
      const std::int32_t dir = t.pipe_lay_rec(k, p)[0];
      // An odd direction runs from T1 to T2 along the gaps, an even one from T2 to T1.
      const double Ta = dir % 2 != 0 ? T1 : T2, Tb = dir % 2 != 0 ? T2 : T1;
      double dc = t.dennetu_coef[std::size_t(p)][std::size_t(k)];
      if (k == 3) dc = std::max(dc, 0.07);
      const double hp = dc * 0.15 * kA;
      PipeNote note;
      note.from = points.size();
      note.text = "$$$ dennnetu fin_Pipe $$$" + f6(qv(st, 300)) + " nf1=" + std::to_string(e) + " " + " pelem_16=" + std::to_string(per_pipe) + " " +
                  std::to_string(p) + "," + std::to_string(dir) + "=" + f6(Ta) + "-" + f6(Tb) + "   " + f6(hp);
      const std::int64_t pipe_first = f0 + std::int64_t(F) * h + std::int64_t(q - 1) * per_pipe;
      for (std::int32_t H = 1; H <= 16; ++H) {
        // The first element of the sector stands for the whole sector: its mean height decides the
        // corrections for all gaps along it.
        const std::int64_t probe = pipe_first + std::int64_t(H - 1) * (h - 1) * mK;
        const double yb = valid(probe) ? mean_y(st, std::int32_t(probe)) : 0;
        for (std::int32_t gap = 1; gap <= h - 1; ++gap) {
          // Share of the way through the zone, held at 0 before it and 1 after it; the divisor
          // falls back to 1 when the zone has no length. With NZ1 = 3 and NZ2 = 13, gap 8 gives
          // 0.5, so Ta = 100 and Tb = 200 give 150.
          const double D = NZ2 - NZ1 > 0 ? NZ2 - NZ1 : 1;
          const double qq = std::clamp((gap - NZ1) / D, 0.0, 1.0);
          const double T0 = Ta * (1 - qq) + Tb * qq;
          double T = T0, hh = hp;
          if (qv(st, 17) > 0.01 && yb < z(pi / 16)) {
            hh = hp * qv(st, 29);
            // The limits fall as the angle grows, so a later test that holds overrides the earlier
            // ones and their order matters. With rr = 20, a sector at -17 passes the first two
            // limits but not the third, at about -19.42, and ends with 0.85.
            if (yb < z(5 * pi / 16)) hh = 0.85 * hp * qv(st, 29);
            if (yb < z(7 * pi / 16)) hh = 0.7 * hp * qv(st, 29);
          }
          // The height limit keeps this shift to sectors no higher than rr. As above, the last
          // test that holds wins: with rr = 20 a sector at -17 ends 30 below T0, and one above
          // about 4.10 ends 10 above it.
          if (yb <= rr && std::fabs(qv(st, 300)) <= 3) {
            if (yb < z(pi / 16)) T = T0 - 10;
            if (yb < z(3 * pi / 16)) T = T0 - 20;
            if (yb < z(5 * pi / 16)) T = T0 - 30;
            if (yb > rr * std::sin(pi / 16) + 0.2) T = T0 + 10;
          }
          const std::int32_t pt = point(hh, T);
          // The element counter advances even when the element is not valid, so later cells and
          // pipes keep their numbers.
          for (std::int32_t l = 0; l < mK; ++l, ++e)
            if (valid(e)) face(std::int32_t(e), 1, pt, 4, true);
        }
      }
      note.to = points.size();
      pipe_notes.push_back(note);
    }
}

void NeiHeat::material_block(std::int32_t mat, int block, int first_slot, double h0, double T0, double rise_num, std::int32_t Kk) {
  std::vector<std::int32_t> els;
  for (std::int32_t x = 1; x < n; ++x)
    if (m.elem_attr[std::size_t(x)][2] == mat) els.push_back(x);
  // Points needed, rounded up: 130 elements give 3. With rise_num = 120 the step is 120 / (3 * 40)
  // = 1, so the three points get T0, T0 + 1 and T0 + 2. With fewer than two pipes the temperature
  // stays flat.
  const std::int32_t count = std::int32_t((els.size() + 63) / 64);
  const double rise = Kk >= 2 ? rise_num / (std::max(count, 1) * 40.0) : 0;
  std::int32_t p = 0;
  for (std::size_t k = 0; k < els.size(); ++k) {
    // A point is made when its first face arrives, so a material without elements uses up no
    // number.
    if (k % 64 == 0) p = point(pipe_mode ? 0 : h0, T0 + rise * double(k / 64));
    face(els[k], first_slot, p, block, true);
  }
}

// Blocks 5 and 6: materials 10 and 40, one point per 64 faces.
void NeiHeat::material_blocks() {
  // Set before the first material_block call, because that method and group_block write a zero
  // film coefficient in this mode.
  pipe_mode = std::fabs(qv(st, 300)) <= 3;
  mat10_from = points.size();
  material_block(10, 5, solid2 ? 5 : 1, t.dennetu_coef[1][3] * 0.15 * kA, q_t,
                 t.hx_row_tab[std::size_t(K3 + 1)][16] - t.hx_row_tab[0][16], K3);
  mat10_to = points.size();
  h40 = t.dennetu_coef[1][4] * 0.15, T40 = f_t;
  if (f_q == 0) T40 = 60, h40 = fin_F2(st) * 0.001;
  if (K4 > 0) material_block(40, 6, 1, h40, T40, t.hx_row_tab[std::size_t(K4 + 1)][17] - t.hx_row_tab[0][17], K4);
}

void NeiHeat::group_block(std::int32_t g, int block, double gh, double gT) {
  // Unlike in material_block, the point is made before the search, so an empty group still takes a
  // number and the range stays unbroken.
  const std::int32_t p = point(pipe_mode ? 0 : gh, gT);
  // The sign of the group value is ignored, so 13 and -13 are the same group. Elements already
  // marked by blocks 1 to 6 are left out.
  for (std::int32_t x = 1; x < n; ++x)
    if (m.elem_flag[std::size_t(x)][2] == 0 && std::abs(m.elem_attr[std::size_t(x)][2]) == g) face(x, 1, p, block, false);
}

// Block 7: pipe-row groups; block 8: the last kind-3 group again.
void NeiHeat::group_blocks() {
  for (std::int32_t k = 3; k <= 4; ++k) {
    const std::int32_t Kk = k == 3 ? K3 : K4;
    // One group more than there are pipes, the extra one using the last pipe's row. With three
    // pipes g runs 1 to 4 and Q is 1, 2, 3, 3, so kind 3 covers groups 11 to 14.
    for (std::int32_t g = 1; g <= Kk + 1; ++g) {
      const std::int32_t Q = std::min(g, Kk);
      double gh = t.dennetu_coef[std::size_t(Q)][std::size_t(k)] * 0.15;
      // Weighted towards the pipe's own row: 100 followed by 200 gives 110. Block 8 moves further
      // to the next row, and the same pair gives 140 there.
      double gT = 0.9 * t.hx_row_tab[std::size_t(Q)][std::size_t(13 + k)] + 0.1 * t.hx_row_tab[std::size_t(Q + 1)][std::size_t(13 + k)];
      if (k == 4 && f_q == 0) gT = 60, gh = fin_F2(st) * 0.001;
      group_block((k == 3 ? 10 : 40) + g, 7, gh, gT);
    }
  }
  group_block(K3 + 11, 8, t.dennetu_coef[std::size_t(K3)][3] * 0.15,
              0.6 * t.hx_row_tab[std::size_t(K3)][16] + 0.4 * t.hx_row_tab[std::size_t(K3 + 1)][16]);
}

// Block 9: the first-order elements of a joined model, beyond the own model's elements.
void NeiHeat::joined_block() {
  // Needs more than 100 elements beyond n. Without a join n equals the element count, so the
  // method returns here.
  if (!(std::int64_t(n) < std::int64_t(m.elem_count) - 100)) return;
  const std::int32_t p = point(0.01, joined ? script_value(st, "thondo") : 20);
  for (std::int32_t x = std::max(n + 1, 1); x <= m.elem_count; ++x)
    if (m.elem_attr[std::size_t(x)][3] == 1) face(x, 1, p, 9, false);
}

// Block 10: surface groups of the case.
void NeiHeat::case_surfaces() {
  if (!wall) return;
  for (int k = 1; k <= 3; ++k) {
    if (!group[k]) continue;
    const double gh = hot ? (k == 2 ? sjyou * 0.1 : skabu * 0.01) : (k == 1 ? sjyou * 0.001 : k == 2 ? sjyou * 0.1 : skabu * 0.0005);
    const double gT = hot ? 60 : k == 3 ? 30 : 300;
    const std::int32_t p = point(gh, gT);
    for (std::int32_t x = 1; x <= m.elem_count; ++x) {
      const std::int32_t pro = m.elem_attr[std::size_t(x)][1];
      if (pro != 4 && pro != 100) continue;
      const double yb = mean_y(st, x);
      bool match = false;
      if (!hot) {
        if (pro != 100) continue;
        // Accepts first nodes from just above douy - 16.1 to just below douy - 0.1: with douy[1] =
        // 500, heights between 483.9 and 499.9.
        if (k == 1) match = std::fabs(y_node1(st, x) - douy[1] + 8.1) < 8;
        if (k == 3) match = std::fabs(yb - douy[3]) < 13.5;
      } else {
        match = yb < -50 || std::fabs(yb - douy[k]) < 0.1;
      }
      if (!match) continue;
      face(x, 1, p, 10, false);
      ++counts[k];
    }
  }
}

// The ambient points must be nodes that no element uses: an SPC on a mesh node would fix its
// temperature.
bool NeiHeat::ambient_points_free() {
  // Numbers only go down, so the last point listed holds the lowest one, and the check covers the
  // unbroken range from N - 1 to it. N itself is never handed out.
  const std::int32_t lowest = points.empty() ? N - 2 * F : points.back().P;
  std::vector<std::uint8_t> used(std::size_t(std::max(N, 0)) + 1, 0);
  for (std::int32_t x = 1; x <= m.elem_count; ++x)
    for (int s = 1; s <= 10; ++s) {
      const std::int32_t num = m.elem_conn[std::size_t(x)][std::size_t(s)];
      if (num >= 1 && num <= N) used[std::size_t(num)] = 1;
    }
  for (std::int32_t p = N - 1; p >= lowest; --p) {
    const bool exists = p >= 1 && std::size_t(p) < m.node_num_to_idx.size() && m.node_num_to_idx[std::size_t(p)] > 0;
    // The test for p < 1 has to come first: it stops the evaluation before p is used as an index
    // into used.
    if (p < 1 || !exists || used[std::size_t(p)]) {
      const std::string why_en = p < 1 ? "is not a node number" : !exists ? "names no node" : "is a node of the mesh";
      const std::string why_ja = p < 1 ? "節点番号ではありません" : !exists ? "の節点がありません" : "はメッシュの節点です";
      st.plat.dialogs.message(
          st.english_ui ? "ERROR The NEi Nastran heat block needs the nodes " + std::to_string(N - 1) + " down to " + std::to_string(lowest) +
                              " as ambient points used by no element; node " + std::to_string(p) + " " + why_en + ". The deck is not written."
                        : "エラー　NEi Nastran 伝熱条件には節点 " + std::to_string(N - 1) + "～" + std::to_string(lowest) +
                              " を要素の無い雰囲気点として使います。節点 " + std::to_string(p) + " " + why_ja + "。データを書き込みません。");
      return false;
    }
  }
  return true;
}

// Faces are stored in ascending block order, and the passes rely on it: k moves through the list
// once, stopping between blocks for the comment lines.
void NeiHeat::write(platform::LineWriter& w) const {
  // Pass 1.
  const std::string head = "$$$ dennetu kaisi $$$ fr_kyu(1,2)=(" + e8(skabu) + "," + e8(sjyou) + " ) douy(1,2)=" + e8(douy[1]) + "," + e8(douy[2]);
  w.write_line(head);
  w.write_line("$$$   j=1 NZ=" + std::to_string(NZ1) + "  j=2 NZ=" + std::to_string(NZ2) + " $$$");
  // Surface elements are numbered after the model's own: with 5000 elements the first is 5001.
  const std::int32_t E0 = m.elem_count + 1;
  std::int32_t E = E0;
  auto chbdyg = [&](const Face& f) {
    w.write_line("CHBDYG," + std::to_string(E++) + ",,AREA4,");
    w.write_line("," + std::to_string(f.g[0]) + "," + std::to_string(f.g[1]) + "," + std::to_string(f.g[2]) + "," + std::to_string(f.g[3]));
  };
  std::size_t k = 0;
  for (; k < faces.size() && faces[k].block == 1; ++k) chbdyg(faces[k]);
  std::string line = "$$$ Sokumen-Real-4  ";
  for (int v = 1; v <= 4; ++v) line += "  NV" + std::to_string(v) + "=" + std::to_string(NV[v]);
  w.write_line(line + " $$$");
  for (; k < faces.size() && faces[k].block == 2; ++k) chbdyg(faces[k]);
  line = "$$$ Shoumen-Real-3  ";
  for (int v = 5; v <= 8; ++v) line += "  NV" + std::to_string(v) + "=" + std::to_string(NV[v]);
  w.write_line(line + " $$$  Sokumen kei=" + std::to_string(side_total));
  for (; k < faces.size(); ++k) chbdyg(faces[k]);
  w.write_line(head + " kosuu=(" + std::to_string(counts[1]) + "," + std::to_string(counts[2]) + ")");
  const std::int32_t E1 = E;
  // Pass 2.
  E = E0;
  // The counter restarts at E0 and the list is walked in the same order, so each CONV card gets
  // the number of its CHBDYG. The point number appears twice, as property and as ambient node.
  for (const Face& f : faces) w.write_line("CONV," + std::to_string(E++) + "," + std::to_string(f.P) + ",,," + std::to_string(f.P));
  // Pass 3.
  auto triple = [&](const Point& p) {
    w.write_line("PCONV," + std::to_string(p.P) + "," + std::to_string(p.P));
    w.write_line("MAT4," + std::to_string(p.P) + ",,,," + e8(p.h));
    w.write_line("SPC,1," + std::to_string(p.P) + ",1," + e8(p.T));
  };
  for (const Point& p : fin_points) triple(p);
  w.write_line("$$$$$ dennnetu kaisi 2 Kabe Sokumen $$$$$  den2=" + f15(hg) + " den1=" + f15(1.0 / 300) + " sk_kyori=" + f15(sk));
  // From here the ranges join without gap or overlap: side walls, end walls, pipes, material 10,
  // then the rest. A new block of points must fall inside one of them or its cards will be lost.
  for (std::size_t x = 0; x < side_end; ++x) triple(points[x]);
  line = "$$$ dennnetu kaisi 3 Kabe Zenmen $$$";
  for (double T : zenmen) line += " " + f15(T).substr(0, 6);
  w.write_line(line);
  for (std::size_t x = side_end; x < end_end; ++x) triple(points[x]);
  for (const auto& note : pipe_notes) {
    w.write_line(note.text);
    for (std::size_t x = note.from; x < note.to; ++x) triple(points[x]);
  }
  for (std::size_t x = mat10_from; x < mat10_to; ++x) triple(points[x]);
  w.write_line("$$$$$ dennnetu furo suikan  $$$$$  " + e8(pipe_mode ? 0 : h40));
  for (std::size_t x = mat10_to; x < points.size(); ++x) triple(points[x]);
  const std::int32_t lastP = points.empty() ? (fin_points.empty() ? N : fin_points.back().P) : points.back().P;
  w.write_line("$$$$Nstart=" + std::to_string(N) + " g1,g1x=  (" + std::to_string(lastP) + "," + std::to_string(P) + ")    e1,e1x= (" +
               std::to_string(E) + "," + std::to_string(E1) + ")   " + std::to_string(K3) + "-" + std::to_string(K4));
  w.write_line("$$$$" + f15(skabu) + "  " + f15(sjyou) + "  douy[1]=" + f15(douy[1]) + "  douy[3]=" + f15(douy[3]));
}

}  // namespace

// The block calls must stay in this order, since it fixes point numbers, marks and pass ranges.
// The check comes before the first line is written, so on false this function has put nothing into
// w, though the marks in elem_flag have changed.
bool Save_Dennetu_NEi(State& st, platform::LineWriter& w) {
  NeiHeat heat(st);
  heat.read_inputs();
  heat.fin_faces();
  heat.side_walls();
  heat.end_walls();
  heat.fin_pipes();
  heat.material_blocks();
  heat.group_blocks();
  heat.joined_block();
  heat.case_surfaces();
  if (!heat.ambient_points_free()) return false;
  heat.write(w);
  return true;
}

}  // namespace heatx
