// The ANSYS surface loads and the NISA convection cards of the exchanger.
#include <algorithm>
#include <cmath>
#include <string>

#include "core/heatx_tables.h"
#include "core/mesh_state.h"
#include "core/model_tables.h"
#include "core/number_format.h"
#include "core/output_plan.h"
#include "core/state.h"
#include "forms/TForm1_progress.h"
#include "forms/forms.h"
#include "gui/widgets.h"
#include "heatx/deck_heat.h"
#include "heatx/design_values.h"
#include "heatx/heat_common.h"
#include "heatx/wall_temps.h"
#include "heatx/zones.h"
#include "platform/files.h"
#include "platform/platform.h"

namespace heatx {

namespace {

// The defaults never reach the deck through digits(), which fills all three members by position,
// so their order here must match its initialiser.
struct Digits {
  std::int32_t real = 12, exp = 2, integer = 0;
};

Digits digits(const State& st) {
  const auto& c = st.output_plan.out_plan_counts;
  return {c[5], c[6], c[7]};
}

// A slot without a node gives 0, which looks like a real height; callers that take a minimum or
// compare heights test slot_node first.
double y_slot(State& st, std::int32_t e, std::int32_t s) {
  const std::int32_t v = slot_node(st, e, s);
  return v > 0 ? st.model.node_xyz[std::size_t(v)][2] : 0;
}

// The ANSYS command lines.
struct Ansys {
  State& st;
  platform::LineWriter& w;
  Digits d;
  // Clamped before narrowing, so an element number too large for 32 bits stops at the limit
  // instead of wrapping.
  std::string NK(std::int64_t x) const { return core::Num_keta(std::int32_t(std::clamp<std::int64_t>(x, -2147483647, 2147483647)), d.integer); }
  std::string RF(double x) const { return efmt(x, d.real, d.exp); }
  // ESEL,S replaces the current selection and SFE,ALL acts on whatever is selected, so a range or
  // material line must come before its face lines.
  void range(std::int64_t first, std::int64_t last, std::int64_t step) {
    w.write_line("ESEL,S,ELEM,," + NK(first) + "," + NK(last) + "," + NK(step) + ",");
  }
  void material(std::int32_t m) { w.write_line("ESEL,S,MAT,," + NK(m) + "," + NK(m) + "," + NK(1) + ","); }
  // Two lines make one convection load: the film coefficient first, then, with the 2, the bulk
  // temperature.
  void face(std::int32_t f, double h, double T) {
    w.write_line("SFE,ALL," + NK(f) + ",CONV, ," + RF(h) + ",");
    w.write_line("SFE,ALL," + NK(f) + ",CONV,2," + RF(T) + ",");
  }
};

}  // namespace

bool save_dennetu_ansys(State& st, platform::LineWriter& w) {
  auto& m = st.model;
  auto& f1 = st.forms.form1_progress;
  Ansys a{st, w, digits(st)};
  const double qkabu = script_value(st, "skabu_q");
  const double sk = script_value(st, "sk_kyori");
  // 2. The reference node of the title: the node nearest the middle of the exchanger.
  {
    const double px = (qv(st, 12) - 1) * qv(st, 13) / 2, pz = script_value(st, "dnaga1") / 2;
    double best = 1e300;
    std::int32_t found = 0;
    for (std::int32_t v = 1; v <= m.node_count; ++v) {
      const auto* x = m.node_xyz[std::size_t(v)];
      const double dd = (x[1] - px) * (x[1] - px) + x[2] * x[2] + (x[3] - pz) * (x[3] - pz);
      // The strict comparison keeps the first of equally near nodes. The node's output number is
      // kept, not its index, and 0 remains when the model has no nodes.
      if (dd < best) best = dd, found = m.node_num[std::size_t(v)];
    }
    st.mesh.elem_attr_max[4] = found;
  }
  // 3. Body bottom.
  bool bottom = false;
  double ybot = 100;
  for (std::int32_t e = 1; e <= m.elem_count; ++e) {
    const std::int32_t p = m.elem_attr[std::size_t(e)][1];
    if (p < 3 || p > 4) continue;
    bottom = true;
    // Empty slots are passed over because their height of 0 would pull the minimum to 0.
    for (std::int32_t s = 1; s <= 4; ++s)
      if (slot_node(st, e, s) > 0) ybot = std::min(ybot, y_slot(st, e, s));
  }
  bottom = bottom && qkabu > 0;
  // 4.-5.
  const std::int32_t nd4 = script_int(st, "nd4");
  const double ylim = qv(st, 49) < 0.2 ? qv(st, 50) - 8 : qv(st, 37) - 8;
  const std::int32_t nfin = nint(qv(st, 289));
  const double qf = script_value(st, "q_q_qv_ovant") + script_value(st, "f_q_qv_ovant");
  const std::int32_t iuer = script_int(st, "iuer"), np10 = script_int(st, "np10");
  // With qv 12 at 5 and iuer at 2, ihaba is 50 + 4 + 1 = 55. An iuer of 0 replaces both values on
  // the next line.
  std::int32_t ihaba = nint(10 * qv(st, 12)) + 2 * iuer + 1, fmai5 = nfin - 5;
  if (iuer == 0) fmai5 = nfin + 1, ihaba = 0;
  // 6.
  const double F1 = fin_F1(st), F2 = fin_F2(st), R = std::max(fin_R(st), 1.0);
  const double eta = fin_weight(st, F2, true);
  const double k0 = 0.0032;
  // The film factor is a1 + a2 times the absolute temperature. With eta 0.25, F1 1 and R 1, a1 is
  // 0.0024 and a2 0.0008, so 127 degrees (400 K) gives 0.3224.
  const double a1 = (1 - eta) * k0 * F1, a2 = eta * k0 * F1 / R;
  // 7.
  const bool zone = define_nenshou_ryouiki_12e(st, nfin);
  // Both zone routines hand their results back through xyz_work, so these two are copied out
  // before the next call.
  std::int32_t NF1 = nint(st.mesh.xyz_work[1]), NF2 = nint(st.mesh.xyz_work[2]);
  define_nenshou_ryouiki_18(st, nfin - 5, ihaba, nd4);
  std::int32_t NV[9];
  for (int k = 1; k <= 8; ++k) NV[k] = nint(st.mesh.xyz_work[std::size_t(k)]);
  // Fins (none when no fin of the zone is in the output group).
  const std::int32_t S = fin_S(st);
  f1.ProgressBar1.max = std::max(S, 1);
  if (zone)
    for (std::int32_t j = 1; j <= S; ++j) {
      f1.ProgressBar1.position = j;
      // Queued events run here between fins, while the deck is only partly written.
      st.gui.process_messages();
      const auto& r = st.heatx.fin_param_rows[std::size_t(j)];
      const double L = std::sqrt(r[0] * r[0] + r[1] * r[1]);
      const double h = (0.5 * L + 0.3) * (a1 + a2 * (r[2] + 273));
      if (L > 1e-9) {
        // Elements of one fin row lie S apart. With S 3, NF1 101 and NF2 110, elements 104 and 107
        // take the full h, and the end elements 101 and 110 half of it.
        a.range(NF1 + S, NF2 - S, S);
        a.face(1, h, r[2]);
        a.face(2, h, r[2]);
        a.range(NF1, NF1, 1);
        a.face(1, h / 2, r[2]);
        a.face(2, h / 2, r[2]);
        a.range(NF2, NF2, 1);
        a.face(1, h / 2, r[2]);
        a.face(2, h / 2, r[2]);
      }
      // Advanced even for a row without flow, so the following rows keep their own elements.
      ++NF1;
      ++NF2;
    }
  // Pipes of group 3.
  for (std::int32_t k = 0; k <= std::clamp(qui_grp_n(st, 3), 0, core::HeatxTables::kPipeMax); ++k) {
    a.material(10 + k);
    if (k == 0) {
      double Tq = script_value(st, "q_t_qv_ovant"), Ts = Tq + 30, hq = script_value(st, "q_q_qv_ovant") / 100;
      // A Tq of 60 keeps its value and gives Ts 90; a Tq of 80 makes both 85 and raises the
      // coefficient fiftyfold.
      if (Tq > 70) {
        Ts = Tq + 5;
        Tq = Ts;
        hq = 50 * hq;
      }
      a.face(1, hq, Tq);
      a.face(2, 0.002, Ts);
    } else {
      a.face(1, 0.09 * st.heatx.dennetu_coef[std::size_t(k)][3], set_qondo(st, k, 3));
    }
  }
  // Side walls.
  double hw = 0.0002 * F2;
  // The factor is exactly 1 at 1.8, so the coefficient rises without a jump; at 2.8 it has
  // doubled.
  if (sk > 1.8) hw *= sk - 0.8;
  const double hr = 1.0 / 300;
  // The gas side is held at 60 or more, but a qf of 1 or less overrides both sides with 20.
  auto temps = [&](double t, double& Tg, double& Tb) {
    Tg = std::max(t, 60.0), Tb = 50;
    if (qf <= 1) Tg = Tb = 20;
  };
  for (std::int32_t r = 1; r <= nd4 - 1; ++r) {
    // Each row holds 2 * fmai5 elements: with fmai5 20, row 3 starts 80 elements on. The row's
    // height is read from its first element and serves both sides.
    const std::int32_t base = (r - 1) * 2 * fmai5;
    const double y = y_slot(st, base + 1, 1);
    for (int side = 1; side <= 2; ++side) {
      double Tg = 0, Tb = 0;
      temps(side == 1 ? define_Kondo_migi(st, y) : define_Kondo_hida(st, y), Tg, Tb);
      if (y > ylim) continue;
      a.range((side == 1 ? NV[1] : NV[3]) + base, (side == 1 ? NV[2] : NV[4]) + base, 1);
      a.face(1, hw, Tg);
      a.face(2, hr, Tb);
    }
  }
  // End walls.
  if (np10 < 2) {
    st.plat.dialogs.message("ANSYS　出力設定が　不適切です");
  } else {
    for (std::int32_t r = 1; r <= np10 - 1; ++r) {
      // Skips the side wall rows, then the earlier end wall rows. With ihaba 55, fmai5 20 and nd4
      // 11, row 2 gives 110 + 400 + 1 = 511.
      const std::int32_t b1 = (r - 1) * 2 * ihaba + 2 * fmai5 * (nd4 - 1) + 1;
      double Tg = 0, Tb = 0;
      temps(define_Kondo_migi(st, y_slot(st, b1 + 1, 1)), Tg, Tb);
      a.range(NV[5] + b1 - 1, NV[6] + b1 - 1, 1);
      a.face(1, hw, Tg);
      a.face(2, hr, Tb);
      const std::int32_t b2 = (r - 1) * 2 * ihaba + 2 * (nfin - 5) * (nd4 - 1) + 1;
      a.range(NV[7] + b2 - 1, NV[8] + b2 - 1, 1);
      a.face(1, hw, Tg);
      a.face(2, hr, Tb);
    }
  }
  // Body bottom.
  if (bottom) {
    const double h = 0.01 * qkabu;
    for (std::int32_t e = 1; e <= m.elem_count; ++e) {
      const std::int32_t p = m.elem_attr[std::size_t(e)][1];
      if (p != 3 && p != 4 && p != 101 && p != 102) continue;
      bool all = true;
      // An element counts only if all four slots hold nodes less than 0.5 from the lowest height,
      // so one with an empty slot is left out.
      for (std::int32_t s = 1; s <= 4 && all; ++s) all = slot_node(st, e, s) > 0 && std::fabs(y_slot(st, e, s) - ybot) < 0.5;
      if (!all) continue;
      a.range(e, e, 1);
      a.face(1, h, 40);
      a.face(2, h, 40);
    }
  }
  f1.ProgressBar1.position = 1;
  return true;
}

bool Save_Dennetu_Nisa(State& st, platform::LineWriter& w) {
  const Digits d = digits(st);
  auto e = [&](double x) { return efmt(x, d.real, d.exp); };
  const std::int32_t h = nint(qv(st, 289));
  const std::int32_t F = fin_S(st), f0 = fin_first(st);
  const double fa = fin_F1(st), fb = fin_F2(st), fd = std::max(fin_R(st), 1.0);
  // 1. Not capped here.
  const double wgt = fin_weight(st, fb, false);
  const double a = 0.0007 * (1 - wgt) * fa, c = 0.0007 * wgt * fa / fd;
  // 2. The zone.
  std::int64_t e_first = 0, e_last = 0;
  bool zone = false;
  for (std::int32_t m = 1; m <= h; ++m) {
    const std::int64_t el = f0 + std::int64_t(m - 1) * F;
    // The bounds test comes first because the 64-bit number is then narrowed and used to look up a
    // node.
    if (el < 1 || el > st.model.elem_count || !in_latest_group(st, slot_node(st, std::int32_t(el), 1))) continue;
    if (!zone) e_first = el, zone = true;
    e_last = el;
  }
  w.write_line("*CONVBC,");
  // 4. Fins (no lines when no fin of the zone is in the output group).
  if (zone)
    for (std::int32_t b = 1; b <= F; ++b) {
      const double s = gas_speed(st, b), T = gas_temp(st, b);
      const double hb = (0.5 * s + 0.3) * (a + c * (T + 273));
      // Written as a negation so that a speed that is not a number is skipped too.
      if (!(s > 1e-9)) continue;
      for (int j = 1; j <= 2; ++j) {
        w.write_line(std::to_string(e_first + b - 1) + "," + std::to_string(e_last + b - 1) + "," + std::to_string(F) + "," + std::to_string(j) +
                     ",-1,0,0,0,");
        w.write_line(e(hb) + "," + e(T));
      }
    }
  // 5. Pipes.
  std::int64_t e1 = f0 + std::int64_t(F) * h, e2 = e1 + 16 * std::int64_t(h - 1) - 1;
  std::int64_t r1 = script_int(st, "nb_h1"), r2 = script_int(st, "nb_h2");
  // r2 moves on as blocks are used, so its starting value is kept here as the upper limit for r1.
  const std::int64_t nb2 = r2, nb3 = script_int(st, "nb_h3");
  const auto& t = st.heatx;
  for (std::int32_t k = 3; k <= 4; ++k)
    for (std::int32_t p = 1; p <= std::clamp(qui_grp_n(st, k), 0, core::HeatxTables::kPipeMax); ++p) {
      w.write_line(std::to_string(e1) + "," + std::to_string(e2) + ",  1,   1,-1,0,0,0,");
      w.write_line(e(0.1 * t.dennetu_coef[std::size_t(p)][std::size_t(k)]) + "," + e(t.hx_row_tab[std::size_t(p)][std::size_t(16 + k)]));
      const std::string coef = e(0.1 * t.dennetu_coef[std::size_t(p)][std::size_t(k - 2)]) + "," + e(t.hx_row_tab[std::size_t(p)][std::size_t(13 + k)]);
      // Odd pipes draw blocks from r2 and even ones from r1. Neither is reset between the two
      // groups, so group 4 continues where group 3 stopped.
      std::int64_t& r = p % 2 == 1 ? r2 : r1;
      const std::int64_t limit = p % 2 == 1 ? nb3 : nb2;
      // A block is 432 elements, 1000 to 1431 for example, and is written only if it ends within
      // the limit.
      if (r + 431 <= limit) {
        w.write_line(std::to_string(r) + "," + std::to_string(r + 431) + ",  1,   1,-1,0,0,0,");
        w.write_line(coef);
        r += 432;
      }
      // The pipe's own range moves on whether or not a block was written.
      e1 += 16 * std::int64_t(h - 1);
      e2 += 16 * std::int64_t(h - 1);
    }
  return true;
}

}  // namespace heatx
