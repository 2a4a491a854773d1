/*
 * Works out a film coefficient and a surrounding temperature for each element and writes the
 * control files FrontISTR reads. Make_CNT_HEAT runs in two passes told apart by the file name:
 * without .msh it fills the film table in node_vec, with .msh it writes that table to the .cnt
 * file. The compute pass must come first; it stamps the solver code and element count, and the
 * write pass refuses when they no longer match. Inside the compute pass later steps overwrite
 * earlier ones, so their order decides which condition an element keeps. The two CTRL functions
 * write hecmw_ctrl.dat, which names the mesh, control and result files.
 */
#include "heatx/frontistr_heat.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/app_state.h"
#include "core/element_kinds.h"
#include "core/heatx_tables.h"
#include "core/mesh_state.h"
#include "core/model_tables.h"
#include "core/number_format.h"
#include "core/path_helpers.h"
#include "core/solver_state.h"
#include "core/state.h"
#include "core/text_helpers.h"
#include "forms/TForm1_solver.h"
#include "forms/TForm13.h"
#include "forms/forms.h"
#include "gui/widgets.h"
#include "heatx/design_values.h"
#include "heatx/heat_common.h"
#include "heatx/wall_temps.h"
#include "heatx/zones.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "platform/solver_programs.h"

namespace heatx {

namespace {

// Only s is lowered, so tail has to be given in lower case.
bool ends_ci(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && core::lower_ascii(s.substr(s.size() - tail.size())) == tail;
}

double y_of(State& st, std::int32_t e, std::int32_t s) {
  const std::int32_t v = slot_node(st, e, s);
  return v > 0 ? st.model.node_xyz[std::size_t(v)][2] : 0;
}

// Mean coordinate kx over the corner nodes (four, or eight for a brick) of element e.
double corner_mean(State& st, std::int32_t e, std::int32_t kx) {
  const std::int32_t* c = st.model.elem_conn[std::size_t(e)];
  const std::int32_t n = core::elem_node_count(c) >= 8 ? 8 : 4;
  double sum = 0;
  std::int32_t k = 0;
  for (std::int32_t s = 1; s <= n; ++s)
    if (const std::int32_t v = slot_node(st, e, s); v > 0) sum += st.model.node_xyz[std::size_t(v)][std::size_t(kx)], ++k;
  // Averages over the corners that resolve to a node, not over n; with none the result is 0.
  return k ? sum / k : 0;
}

// The values both passes work out before they act.
struct Prep {
  double a1 = 0, a2 = 0, eta = 0.9, F1 = 0, F2 = 0;
  std::int32_t NF1 = 0, NF2 = 0, S = 0, first = 0;
  bool zone = false;  // some fin lies in the latest output group
};

Prep prepare(State& st) {
  Prep p;
  p.F1 = fin_F1(st);
  p.F2 = fin_F2(st);
  // R divides below, so values under 1 are raised to 1.
  const double R = fin_R(st) < 1 ? 1 : fin_R(st);
  p.eta = fin_weight(st, p.F2, true);
  p.a1 = 0.00416 * (1 - p.eta) * p.F1;
  p.a2 = 0.00416 * p.eta * p.F1 / R;
  p.S = fin_S(st);
  p.first = fin_first(st);
  p.zone = define_nenshou_ryouiki_12e(st, nint(qv(st, 289)));
  // The zone call leaves its bounds in the work array; they are copied here because Make_CNT_HEAT
  // later reads other bounds from the same places.
  p.NF1 = nint(st.mesh.xyz_work[std::size_t(1)]);
  p.NF2 = nint(st.mesh.xyz_work[std::size_t(2)]);
  return p;
}

}  // namespace

// Sets the condition on every step-th element from first to last; node_vec is indexed by element
// here, and a later call replaces an earlier one. An empty range does nothing, and elements
// outside the model are passed over.
void Front_denF(State& st, std::int32_t first, std::int32_t last, std::int32_t step, double h, double T) {
  if (last < first) return;
  step = std::max(step, 1);
  auto& m = st.model;
  const std::int32_t lo = std::max(first, 1), hi = std::min(last, m.elem_count);
  // Starts at first even when that is below 1, so the stride keeps its phase: first -3 with step 5
  // reaches 2, 7, 12. The 64-bit counter cannot overflow when the step is added near the end of
  // the range.
  for (std::int64_t e = first; e <= hi; e += step) {
    if (e < lo) continue;
    m.node_vec[std::size_t(e)][0] = finite(h);
    m.node_vec[std::size_t(e)][1] = finite(T);
  }
}

namespace {

// What both passes read before they act, in the order the reads must happen (the body and
// zone checks leave their answers in the work triple).
struct FilmInputs {
  bool sus = false, solid = false, banded = false;
  double c[4] = {0, 0, 0, 0};  // pipe-height band limits
  double qjyou = 0, qkabu = 0, sk = 0, case_top = 0, case_bot = 0, n = 0, xlo = 0, xhi = 0, qf = 0;
  Prep pr;
};

FilmInputs film_inputs(State& st, bool write_pass) {
  auto& m = st.model;
  FilmInputs in;
  in.sus = sus_kantai_check(st);
  // A solid body is recognised by one eight-node element of property 4, and only for a stainless
  // one; film_walls then treats the walls differently.
  if (in.sus)
    for (std::int32_t e = 1; e <= m.elem_count && !in.solid; ++e)
      in.solid = m.elem_attr[std::size_t(e)][1] == 4 && core::elem_node_count(m.elem_conn[std::size_t(e)]) == 8;
  in.banded = qv(st, 17) > 0.01;
  const double d = qv(st, 14);
  // Heights on the pipe circle at 11.25, 33.75 and 56.25 degrees from the top: with d 16 they are
  // about 7.85, 6.65 and 4.44, so c[1] is the highest.
  for (int k = 1; k <= 3; ++k) in.c[k] = 0.5 * d * std::cos((22.5 * k - 11.25) * 3.14159265358979323846 / 180);
  // Only the compute pass clears the table; the write pass still needs the values left in it.
  if (!write_pass) {
    for (std::int32_t e = 1; e <= m.elem_count; ++e) m.node_vec[std::size_t(e)][0] = m.node_vec[std::size_t(e)][1] = 0;
  }
  // Both values are read whenever the case step can use them (also for a stainless body).
  in.qjyou = script_value(st, "sjyou_q"), in.qkabu = script_value(st, "skabu_q");
  in.sk = script_value(st, "sk_kyori");
  in.case_top = case_kenti_ymax(st, 2, 100), in.case_bot = case_kenti_ymin(st, 2, 100);
  const double W = qv(st, 0), p = qv(st, 13);
  in.n = qv(st, 12);
  // Centres n positions p apart, the first at x 0, in the width W: W 200, n 8 and p 24 give x0
  // -16. With slots 672 and 676 at 0 the fins count from x -13 to 181.
  const double x0 = -(W - (in.n - 1) * p) / 2;
  in.xlo = x0 + qv(st, 672) + 3, in.xhi = x0 + W - qv(st, 676) - 3;
  in.qf = script_value(st, "q_q_qv_ovant") + script_value(st, "f_q_qv_ovant");
  in.pr = prepare(st);
  return in;
}

// The write pass: the film table goes into the mesh's .cnt, only when a compute pass of this
// run filled it for this code.
void write_film_table(State& st, const std::string& dname, const Prep& pr) {
  auto& m = st.model;
  const std::int32_t code = nint(std::fabs(st.solver.solver_code()));
  // The code guards against a table made for another solver setting, the element count against a
  // mesh that has grown or shrunk since.
  if (st.heatx.film_code != code || st.heatx.film_elems != m.elem_count) {
    st.plat.dialogs.message(st.english_ui ? "ERROR The heat-transfer conditions of this model were not worked out for solver " +
                                                std::to_string(code) + ": " + dname.substr(0, dname.size() - 4) + ".cnt is not written"
                                          : "エラー　このモデルの伝熱条件はソルバー " + std::to_string(code) + " 用に計算されていません。" +
                                                dname.substr(0, dname.size() - 4) + ".cnt は書き込まれません");
    // The compared code is never negative, so -1 also blocks further writes until a compute pass
    // has run again.
    st.heatx.film_code = -1;  // the save reads the refusal
    return;
  }
  const std::string cnt = dname.substr(0, dname.size() - 4) + ".cnt";
  st.forms.form13.fname_out_1.items.add(core::Aname_A(cnt));
  platform::LineWriter w;
  if (!w.open(st.plat, cnt)) {
    st.plat.dialogs.message(st.english_ui ? "ERROR " + cnt + " cannot be written" : "エラー　" + cnt + " を書き込めません");
    st.heatx.film_code = -1;
    return;
  }
  using core::float_to_str;
  w.write_line("### a1=" + float_to_str(pr.a1) + " a2=" + float_to_str(pr.a2) + " Edge18=" + float_to_str(pr.eta) + " Edge19=" + float_to_str(pr.F1));
  w.write_line("### NF1=" + std::to_string(pr.NF1) + " NF2=" + std::to_string(pr.NF2) + "  aelem[3000,4]=" + std::to_string(pr.S) +
               "  aelem[3000,2]=" + std::to_string(pr.first) + " ###");
  for (const char* l : {"##############################", "# Control File for FrontISTR #", "# Generated by QZ_Ovant      #",
                        "# Heat Transfer Analysis     #", "##############################", "!Version", " 4",
                        "##############################", "#     Analysis Control       #", "#     Boundary Condition     #",
                        "##############################", "!SOLUTION,TYPE=HEAT", "!SOLVER,METHOD=CG,PRECOND=1,ITERLOG=YES,TIMELOG=YES",
                        "   50000, 2", "   1.0e-8, 1.0, 0", "!WRITE,VISUAL", "!WRITE,RESULT", "!HEAT", "!FILM"})
    w.write_line(l);
  for (std::int32_t e = 1; e <= m.elem_count; ++e) {
    const double h = m.node_vec[std::size_t(e)][0];
    // Written this way, the test drops a coefficient that is not a number as well as zero and
    // negative ones.
    if (!(h > 0)) continue;
    w.write_line(core::Num_keta(e, 7) + ",F0," + efmt(h, 9, 1) + "," + efmt(m.node_vec[std::size_t(e)][1], 9, 1));
  }
  w.write_line("!END");
  if (!w.commit()) {
    st.plat.dialogs.message(st.english_ui ? "ERROR " + cnt + " cannot be written" : "エラー　" + cnt + " を書き込めません");
    st.heatx.film_code = -1;
  }
}

// Compute pass, step 2: fins, only when a fin of the zone is in the output group.
void film_fins(State& st, const FilmInputs& in) {
  auto& m = st.model;
  const Prep& pr = in.pr;
  const std::int32_t S = pr.S;
  // Local copies, because the bounds move on by one element for each of the S fin columns.
  std::int32_t NF1 = pr.NF1, NF2 = pr.NF2;
  if (!pr.zone || S < 1) return;
  for (std::int32_t j = 1; j <= S; ++j) {
    st.gui.process_messages();
    const auto& r = st.heatx.fin_param_rows[std::size_t(j)];
    const double L = std::sqrt(r[0] * r[0] + r[1] * r[1]);
    // With eta 0.9, F1 1 and R 1, a1 is 0.000416 and a2 0.003744; a column with L 1.4 at 27
    // degrees then gets 1 * 2 * (0.000416 + 0.003744 * 300), about 2.247.
    const double h = (0.5 * L + 0.3) * 2 * (pr.a1 + pr.a2 * (r[2] + 273));
    const double xc = NF1 >= 1 && NF1 <= m.elem_count ? corner_mean(st, NF1, 1) : 0;
    if (in.xlo < xc && xc < in.xhi && L > 1e-9) {
      // The elements of one column lie S apart, and its two end elements get half the coefficient.
      // With S 4, NF1 101 and NF2 121, elements 105 to 117 in steps of 4 get h, 101 and 121 get h
      // / 2; the next column starts at 102.
      Front_denF(st, NF1 + S, NF2 - S, S, h, r[2]);
      Front_denF(st, NF1, NF1, 1, h / 2, r[2]);
      Front_denF(st, NF2, NF2, 1, h / 2, r[2]);
    }
    ++NF1;
    ++NF2;
  }
}

// Compute pass, steps 4 and 5: pipes by material (10 + row or 40 + row; row 0 the water side).
void film_pipes(State& st, const FilmInputs& in) {
  auto& m = st.model;
  double g = qv(st, 900);
  // A slot left near zero counts as factor 1. The factor enters at 60 percent: g 1.5 gives f 1.3,
  // and it reaches only group 3.
  if (g < 0.001) g = 1;
  const double f = (g - 1) * 0.6 + 1;
  for (std::int32_t grp = 3; grp <= 4; ++grp) {
    // The count is held to the table size because k indexes the coefficient table.
    const std::int32_t rows = std::clamp(qui_grp_n(st, grp), 0, core::HeatxTables::kPipeMax);
    for (std::int32_t k = 0; k <= rows; ++k) {
      double h = 0, T = 0, hq = 0, Tq = 0;
      if (k == 0) {
        Tq = script_value(st, grp == 3 ? "q_t_qv_ovant" : "f_t_qv_ovant");
        double Ts = Tq + 30;
        hq = script_value(st, grp == 3 ? "q_q_qv_ovant" : "f_q_qv_ovant") / 100 * 2;
        const double hs = 0.002;
        // Above 70 the water side is taken 5 degrees hotter with a coefficient 50 times as large,
        // and the second temperature follows it.
        if (Tq > 70) {
          Tq = Tq + 5;
          Ts = Tq;
          hq = hq * 50;
        }
        // Mean of the two temperatures weighted by their coefficients: Tq 20 and hq 0.02 with Ts
        // 50 and hs 0.002 give about 22.7. The fixed hs keeps the divisor above zero when the flow
        // is 0.
        T = (Tq * hq + Ts * hs) / (hq + hs);
        h = hq + hs;
      } else {
        T = set_qondo(st, k, grp);
        h = st.heatx.dennetu_coef[std::size_t(k)][std::size_t(grp)] * 0.09 * (grp == 3 ? f : 1);
      }
      // The same numbering that the fin command gives the tube walls, 10 or 40 plus the order;
      // plain 10 and 40 are the water side.
      const std::int32_t mat = (grp == 3 ? 10 : 40) + k;
      for (std::int32_t e = 1; e <= m.elem_count; ++e) {
        if (m.elem_attr[std::size_t(e)][2] != mat) continue;
        if (grp == 4) {
          Front_denF(st, e, e, 1, h, T);
        } else if (k == 0 && m.elem_conn[std::size_t(e)][5] >= 1) {
          Front_denF(st, e, e, 1, hq, Tq);
        } else if (k >= 1 && in.banded) {
          const double y = corner_mean(st, e, 2);
          double hh = h;
          // The lowest band is tested first, since each later limit includes the ones before. With
          // d 16, slot 29 at 2 and h 1, a mean height of 5 gives 1.7, 7 gives 1.4, and above about
          // 7.95 h stays 1.
          if (y <= in.c[3] + 0.1) hh = h * qv(st, 29);
          else if (y <= in.c[2] + 0.1) hh = 0.85 * h * qv(st, 29);
          else if (y <= in.c[1] + 0.1) hh = 0.7 * h * qv(st, 29);
          Front_denF(st, e, e, 1, hh, T);
        } else {
          Front_denF(st, e, e, 1, h, T);
        }
      }
    }
  }
}

// Compute pass, steps 6 to 8: the wall rows by the zone's element ranges NV.
void film_walls(State& st, const FilmInputs& in, std::int32_t fmai5, std::int32_t ihaba, std::int32_t nd4, std::int32_t np10,
                const std::int32_t (&NV)[9]) {
  // 6. Wall coefficients.
  double hw = 0.0002 * in.pr.F2;
  // The factor is 1 at 1.8, so there is no jump there; a distance of 2.8 doubles the coefficient.
  if (in.sk > 1.8) hw *= in.sk - 0.8;
  const double hr = 1.0 / 300;
  const double ylim = qv(st, 49) >= 0.2 ? qv(st, 37) - 5 : qv(st, 50) - 5;
  const double qf = in.qf;
  auto gas = [&](double t) { return qf <= 1 ? 20.0 : std::max(t, 60.0); };
  // Weights gas and room side by hw and hr: with hw 0.002, qf above 1 and gas at 200 the result is
  // 106.25. With qf at 1 or less both sides are 20, and so is the mean.
  auto mix = [&](double t) {
    const double Tb = qf <= 1 ? 20.0 : 50.0;
    return (gas(t) * hw + Tb * hr) / (hw + hr);
  };
  // 7. Side-wall rows.
  for (std::int32_t r = 1; r <= nd4 - 1; ++r) {
    // A row holds fmai5 elements of one side followed by fmai5 of the other, and counting starts
    // at element 1, so the walls have to be the first elements of the model. NV holds the zone
    // bounds of the first row; base shifts them.
    const std::int32_t base = (r - 1) * 2 * fmai5;
    const double y = y_of(st, base + 1, 1);
    if (!in.solid) {
      Front_denF(st, base + 1, NV[1] + base - 1, 1, hw + hr, 40);
      Front_denF(st, fmai5 + base + 1, NV[3] + base - 1, 1, hw + hr, 40);
      Front_denF(st, NV[2] + base + 1, fmai5 + base, 1, hw + hr, 40);
      Front_denF(st, NV[4] + base + 1, 2 * fmai5 + base, 1, hw + hr, 40);
      // Above ylim the middle range is not set here and keeps what an earlier step gave it.
      if (y <= ylim) {
        Front_denF(st, NV[1] + base, NV[2] + base, 1, hw + hr, mix(define_Kondo_migi(st, y)));
        Front_denF(st, NV[3] + base, NV[4] + base, 1, hw + hr, mix(define_Kondo_hida(st, y)));
      }
    } else {
      // Both halves are filled whole first and the zone is laid over them, so these two calls must
      // stay ahead of the zone calls.
      Front_denF(st, base + 1, fmai5 + base, 1, hr, 40);
      Front_denF(st, fmai5 + base + 1, 2 * fmai5 + base, 1, hr, 40);
      if (y <= ylim) {
        Front_denF(st, NV[1] + base, NV[2] + base, 1, hw, gas(define_Kondo_migi(st, y)));
        Front_denF(st, NV[3] + base, NV[4] + base, 1, hw, gas(define_Kondo_hida(st, y)));
      }
    }
  }
  // 8. End-wall rows.
  for (std::int32_t r = 1; r <= np10 - 1; ++r) {
    // End-wall rows follow all side-wall rows, and base is the number of the row's first element,
    // hence the - 1 below. With fmai5 15, nd4 11 and ihaba 91 the first row starts at 301 and the
    // second at 483.
    const std::int32_t base = (r - 1) * 2 * ihaba + 2 * fmai5 * (nd4 - 1) + 1;
    const double t = mix(define_Kondo_migi(st, y_of(st, base, 1)));
    Front_denF(st, NV[5] + base - 1, NV[6] + base - 1, 1, hw + hr, t);
    Front_denF(st, NV[7] + base - 1, NV[8] + base - 1, 1, hw + hr, t);
  }
}

// Compute pass, step 9: the burner case's bottom and top faces in the output group.
void film_case(State& st, const FilmInputs& in) {
  auto& m = st.model;
  // Without a case bottom below y 0 no case face is set.
  if (in.case_bot >= 0) return;
  for (std::int32_t e = 1; e <= m.elem_count; ++e) {
    const std::int32_t pro = m.elem_attr[std::size_t(e)][1];
    if ((pro != 3 && pro != 4 && pro != 100) || !in_latest_group(st, e)) continue;
    const double y = elem_xyz(st, e, 2);
    if (std::fabs(y - in.case_bot) < 10) Front_denF(st, e, e, 1, in.qkabu * 0.1, 30);
    // Tested after the bottom, so an element within 10 of both faces keeps the top condition.
    // Running last, the step also replaces the body-shell values set earlier.
    if (std::fabs(y - in.case_top) < 10) Front_denF(st, e, e, 1, in.qjyou * 0.001, 300);
  }
}

// Result columns 7 and 8 of the last layer, on the rows 71 on that stand for the elements, are
// emptied by every compute pass (the rows that the table holds).
void clear_result_columns(State& st) {
  auto& c = st.model.result_cube;
  const std::size_t l = std::size_t(st.model.layer_end);
  if (st.model.layer_end < 0 || l >= c.layers) return;
  // Element e stands in row e + 70. The cap keeps the loop inside the table, and an empty table
  // gives last 0, so nothing runs.
  const std::size_t last = std::min(std::size_t(std::max(st.model.elem_count, 0)) + 70, c.rows() ? c.rows() - 1 : 0);
  for (std::size_t r = 71; r <= last; ++r) c[r][7][l] = c[r][8][l] = 0;
}

}  // namespace

void Make_CNT_HEAT(State& st, std::int32_t i, const std::string& dname) {
  (void)i;
  auto& m = st.model;
  const bool wp = ends_ci(dname, ".msh");
  // Runs in both passes, because the write pass prints the prepared values in the head of the .cnt
  // file.
  const FilmInputs in = film_inputs(st, wp);
  if (wp) {
    write_film_table(st, dname, in.pr);
    return;
  }
  // Compute pass. 1. Layout values.
  const std::int32_t nfin = nint(qv(st, 289));
  std::int32_t fmai5 = 0, ihaba = 0;
  if (in.sus) {
    fmai5 = nfin + 1;
    ihaba = script_int(st, "nz3");
  } else {
    fmai5 = nfin - 5;
    // With n 8 and iuer 5 the row width is 80 + 10 + 1 = 91.
    ihaba = nint(in.n * 10) + 2 * script_int(st, "iuer") + 1;
  }
  const std::int32_t np10 = script_int(st, "np10"), nd4 = script_int(st, "nd4");
  define_nenshou_ryouiki_18(st, fmai5, ihaba, nd4);
  std::int32_t NV[9] = {};
  // Copied out at once, since the work array is shared with the other zone checks.
  for (int k = 1; k <= 8; ++k) NV[k] = nint(st.mesh.xyz_work[std::size_t(k)]);
  film_fins(st, in);
  // 3. Body shells.
  for (std::int32_t e = 1; e <= m.elem_count; ++e) {
    const std::int32_t pro = std::abs(m.elem_attr[std::size_t(e)][1]);
    // A weak base condition for the body shells; pipes, walls and case faces replace it where they
    // apply.
    if (pro == 3 || pro == 4) Front_denF(st, e, e, 1, 0.001, 100);
  }
  film_pipes(st, in);
  film_walls(st, in, fmai5, ihaba, nd4, np10, NV);
  film_case(st, in);
  clear_result_columns(st);
  // Stamped after the last step, so the write pass accepts only a table that was filled to the
  // end.
  st.heatx.film_code = nint(std::fabs(st.solver.solver_code()));
  st.heatx.film_elems = m.elem_count;
}

namespace {

// The FrontISTR program of the solver settings: an ".exe" in place, or a Linux program, as the
// batch start tests it.
bool front_exe(State& st) {
  const std::string& box = st.forms.form1_solver.E_Front.text();
  return (core::lower_ascii(box).ends_with(".exe") && platform::file_exists(st.plat, box)) || platform::names_linux_program(st.plat, box);
}

bool write_ctrl(State& st, const std::string& path, const std::string& mesh) {
  // Cuts a four-character ending, so Ktemp.msh leads to Ktemp.cnt, Ktemp.res and Ktemp.vis.
  const std::string base = mesh.size() >= 4 ? mesh.substr(0, mesh.size() - 4) : std::string();
  platform::LineWriter w;
  if (!w.open(st.plat, path)) return false;
  for (const std::string& l : {std::string("#"), std::string("!MESH,NAME=fstrMSH,TYPE=HECMW-ENTIRE"), mesh, std::string("#"),
                               std::string("!CONTROL,NAME=fstrCNT"), base + ".cnt", std::string("#"),
                               std::string("!RESULT,NAME=fstrRES,IO=OUT"), base + ".res", std::string("!RESULT,NAME=vis_out,IO=OUT"),
                               base + ".vis"})
    w.write_line(l);
  return w.commit();
}

void path_message(State& st, const std::string& en, const std::string& ja) {
  // A command-line run shows no dialog; there only the false result tells the caller.
  if (!st.app.command_line()) st.plat.dialogs.message(st.english_ui ? en : ja);
}

}  // namespace

bool Make_HECMW_Ktemp_CTRL(State& st, const std::string& deck) {
  (void)deck;
  if (!front_exe(st)) {
    path_message(st, "please set Solver path for FrontISTR", "FrontISTRパス設定が必要です　　　設定⇒ソルバー設定　で実施します");
    return false;
  }
  // The mesh name is fixed and the file goes to the work folder, so deck has no influence here,
  // unlike in Make_HECMW_NYUUR_CTRL, which writes beside the deck.
  return write_ctrl(st, st.app.work_folder + "hecmw_ctrl.dat", "Ktemp.msh");
}

bool Make_HECMW_NYUUR_CTRL(State& st, const std::string& deck) {
  if (!front_exe(st)) {
    path_message(st, "please set Solver path for FrntISTR", "FrontISTRパス設定を実施して下さい");
    return false;
  }
  return write_ctrl(st, core::Dname_path_ya(deck) + "hecmw_ctrl.dat", core::Aname_A(deck));
}

}  // namespace heatx
