/*
 * Keeps a current and an imported exchanger mesh in spare table space and runs the panel that
 * compares and joins them. torikomi lays out the panel, keeps the current model and places the
 * import again on the pressed side. Buffa_torikomi turns the live model into the import store, and
 * elem_node_modoshi writes the kept copy back over the live rows. elem_node_info measures the live
 * model into its row of the comparison grid, which buffa_check then compares by column. Copies and
 * measurements read the live tables, so each must run while its own model is live.
 */
#include "heatx/join_store.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/app_state.h"
#include "core/colour_scheme.h"
#include "core/message_box.h"
#include "core/mesh_state.h"
#include "core/model_tables.h"
#include "core/quiet_check.h"
#include "core/number_format.h"
#include "core/output_plan.h"
#include "core/selection_state.h"
#include "core/state.h"
#include "forms/TForm1_build.h"
#include "forms/TForm1_choices.h"
#include "forms/TForm1_menus.h"
#include "forms/TForm1_modes.h"
#include "forms/TForm1_panels.h"
#include "forms/TForm1_params.h"
#include "forms/TForm11.h"
#include "forms/TForm2.h"
#include "forms/forms.h"
#include "heatx/design_values.h"
#include "heatx/join_body.h"
#include "heatx/join_place.h"
#include "heatx/join_rows.h"
#include "heatx/join_state.h"
#include "platform/platform.h"
#include "script/dispatch.h"
#include "script/expression.h"
#include "script/messages.h"
#include "script/names.h"
#include "script/run_state.h"
#include "script/script_state.h"
#include "mesh/element_define.h"

namespace heatx {

namespace {

// A side panel counts as pressed while its outer bevel is lowered; the placement and the colours
// both go by this.
bool lowered(const gui::Control& c) { return c.bevel_outer == gui::bvLowered; }


// The name of a script file without its folder and extension.
std::string bare_name(const std::string& path) {
  std::string s = path;
  // The folder goes first, so a dot in a folder name cannot cut the result: "C:\a.b\12x.txt" gives
  // "12x".
  const auto cut = s.find_last_of("\\/:");
  if (cut != std::string::npos) s.erase(0, cut + 1);
  const auto dot = s.find_last_of('.');
  if (dot != std::string::npos) s.resize(dot);
  return s;
}

std::string num(double v) { return core::float_to_str(v); }

// The number of a grid cell, or nothing for "*" and empty cells.
bool cell_number(const std::string& s, double& v) {
  // On false v keeps its old value, and buffa_check relies on that to carry a number over from the
  // previous column.
  if (s.empty() || s == "*") return false;
  char* end = nullptr;
  const double d = std::strtod(s.c_str(), &end);
  if (end == s.c_str()) return false;
  v = d;
  return true;
}

void end_panel_colours(State& st) {
  auto& f1 = st.forms;
  const bool placed = lowered(f1.form1_menus.migi) || lowered(f1.form1_menus.hida);
  // The tint shows only while the box is ticked and no side is pressed. The box colour has to be
  // set before the loop below, which gives it to the unpressed panels.
  f1.form1_choices.CheckBox1.color = placed || !f1.form1_choices.CheckBox1.checked() ? f1.form1_panels.torikomi_panel.color : gui::rgb(255, 205, 205);
  const std::uint32_t accent = core::RColor_P2(f1.form1_modes.ComboBox4.item_index);
  for (gui::Panel* p : {&f1.form1_menus.migi, &f1.form1_menus.hida}) p->color = lowered(*p) ? accent : f1.form1_choices.CheckBox1.color;
  f1.form1_build.naka.font.color = placed ? gui::clBlack : gui::clGray;
}

}  // namespace

// Reads the mode from script item 1 and the difference between fin count and B nodes from item 3.
// The steps up to 8 sit in a loop that runs once, so an error can break out and still reach the
// final panel state and colours.
void torikomi(State& st, std::int32_t i) {
  auto& f1 = st.forms;
  auto& m = st.model;
  auto& items = st.script.script_items;
  // 1.
  const std::int32_t mode = script::Buf_to_Int(st, i, items[1]);
  const std::int32_t item3 = script::Buf_to_Int(st, i, items[3]);
  const bool design = Qv_data_on(st) && qv(st, 228) < 9;
  do {
    // 2.
    if (std::max(m.node_count, m.elem_count) >= ie_max(st)) {
      // At this size the live rows would run into the kept copy, which begins right after row
      // ie_max, so nothing is kept or placed.
      script::Write_Message(st, i, "エラー　適応上限を超えています　要素・節点数　上限は" + std::to_string(ie_max(st)) + "　以内です");
      break;
    }
    // 3.
    const bool series12 = bare_name(st.script.run.macro_file[0]).rfind("12", 0) == 0;
    // 4.
    f1.form1_panels.torikomi_panel.width = series12 ? 136 : 33;
    // naka's visibility decides for the whole group of join controls set in the loop below, so it
    // has to be set before that loop.
    f1.form1_build.naka.visible = series12;
    if (series12) {
      f1.form1_params.Label_gyakunen.top = 1, f1.form1_params.Label_gyakunen.left = 110;
    } else {
      f1.form1_params.Label_gyakunen.top = 19, f1.form1_params.Label_gyakunen.left = 4;
    }
    f1.form1_params.Label_gyakunen.visible = false;
    for (gui::Control* c : {static_cast<gui::Control*>(&f1.form1_menus.migi), static_cast<gui::Control*>(&f1.form1_menus.hida),
                            static_cast<gui::Control*>(&f1.form1_build.Label5), static_cast<gui::Control*>(&f1.form1_build.Edit43),
                            static_cast<gui::Control*>(&f1.form1_build.ComboBox10), static_cast<gui::Control*>(&f1.form1_choices.CheckBox1)})
      c->visible = f1.form1_build.naka.visible;
    f1.form1_params.torikomi.width = f1.form1_panels.torikomi_panel.width + 2 * f1.form1_panels.torikomi_panel.left;
    f1.form1_build.naka.left = f1.form1_menus.hida.left + f1.form1_menus.hida.width;
    // naka fills the gap between the two side panels but is never narrower than 30: with its left
    // at 30 and migi at 50 the gap is 20 and the width becomes 30.
    f1.form1_build.naka.width = std::max(30, f1.form1_menus.migi.left - f1.form1_build.naka.left);
    f1.form1_build.label27.color = gui::rgb(215, 255, 220);
    // 5.
    if (!series12 && design && mode >= 1) {
      // Other scripts get the panel greyed out, as a sign that design data is loaded; step 9
      // enables it again if the box is ticked.
      f1.form1_params.torikomi.visible = true;
      f1.form1_params.torikomi.enabled = false;
    }
    // 6.
    set_bcount(st, 0, 8, item3);
    // 7.
    if (series12 && design && mode >= 1) {
      auto& t = st.output_plan.title;
      set_bcount(st, 0, 1, m.node_count);
      set_bcount(st, 0, 2, m.elem_count);
      set_bcount(st, 0, 3, t.title_node_k);
      // Slot 4, the length, is written here because elem_node_info fills the other counts but not
      // this one.
      set_bcount(st, 0, 4, qv(st, 288));
      set_bcount(st, 0, 5, nint(qv(st, 289)));
      if (mode == 2) {
        f1.form1_build.ComboBox10.color = gui::rgb(255, 225, 225);
        f1.form1_params.torikomi_2.caption = "show";
        f1.form1_params.torikomi_2.visible = true;
      } else {
        f1.form1_build.ComboBox10.color = gui::clWhite;
        f1.form1_params.torikomi_2.caption = "no_show";
      }
      // The copy has to be taken before any placement, while the tables hold the current model
      // alone. The result is tested further down, so the panel is set up even when the copy fails.
      const bool kept = elem_node_keep(st);
      f1.form1_build.Edit43.color = f1.form1_build.ComboBox10.color;
      f1.form1_params.torikomi.visible = true;
      f1.form1_params.torikomi.enabled = true;
      f1.form1_build.Label5.font.color = gui::clBlack;
      f1.form1_build.label27.font.color = f1.form1_build.Edit43.font.color = f1.form1_build.ComboBox10.font.color = f1.form1_build.Label5.font.color;
      f1.form1_build.ComboBox10.enabled = true;
      if (!kept) {
        script::Write_Message(st, i, "エラー　節点数オーバーでデータを保持できません");
        break;
      }
      script::Write_Message(st, i,
                            " 取込パネル表示　節点数=" + num(bcount(st, 0, 1)) + "  要素数= " + num(bcount(st, 0, 2)) +
                                "  フィン開始番号= " + num(bcount(st, 0, 3)) + " フィン枚数とＢ節点の差=" + num(item3));
      // 7.6: every rebuild places the imported model again on the pressed side.
      if (f1.form1_params.torikomi.visible && f1.form1_choices.CheckBox1.checked()) {
        // A placement appends to the live model, and a rebuild replaces that model, so the import
        // has to be placed anew each time the script gets here.
        if (lowered(f1.form1_menus.migi)) {
          Buffa_Out(st, true, 0);
          f1.form1_menus.hida.font.color = gui::clGray;
        }
        if (lowered(f1.form1_menus.hida)) {
          Buffa_Out(st, false, 0);
          f1.form1_menus.migi.font.color = gui::clGray;
        }
      }
      // 7.7: the pipe distance matters to the integral join only.
      f1.form1_build.Edit43.visible = f1.form1_build.ComboBox10.text() != "分離";
      f1.form1_build.label27.visible = f1.form1_build.Edit43.visible;
    }
    // 8.
    if (!Qv_data_on(st) && items[1] != "1")
      script::Write_Message(st, i, "　--QV-Ovantデータを読んでいないため　取込パネルは表示されません--　");
  } while (false);
  // 9.
  if (f1.form1_choices.CheckBox1.checked()) {
    // Overrides what the steps above left, also after an error, so that a ticked import can still
    // be operated and unticked.
    f1.form1_params.torikomi.visible = true;
    f1.form1_params.torikomi.enabled = true;
    f1.form1_params.torikomi_2.visible = true;
  }
  end_panel_colours(st);
}

// Copies the live model into the rows raised by ie_max. The size test comes before any write, so
// on false the earlier copy and its counts are still whole.
bool elem_node_keep(State& st) {
  auto& m = st.model;
  const std::int32_t ie = ie_max(st), n = m.node_count, e = m.elem_count;
  // The rows of the nodes and of the elements must both fit below the tables' ends.
  const std::size_t last = std::size_t(ie) + std::size_t(std::max(n, e));
  // The higher of the two counts decides, since nodes and elements use the same offset: 500000
  // with 1200 nodes and 1000 elements needs row 501200 in each table.
  if (n < 0 || e < 0 || last >= m.node_xyz.rows() || last >= m.elem_conn.rows() || last >= m.node_vec.rows() ||
      last >= m.node_num.size())
    return false;
  for (std::int32_t k = 1; k <= n; ++k) {
    const std::size_t r = std::size_t(k + ie);
    m.node_num[r] = m.node_num[std::size_t(k)];
    // Only slots 1 to 3: slots 4 to 6 of these rows belong to the import store and must survive a
    // new copy of the current model.
    for (int c = 1; c <= 3; ++c) m.node_xyz[r][c] = m.node_xyz[std::size_t(k)][c];
    m.node_vec[r][4] = m.node_vec[std::size_t(k)][4];
  }
  for (std::int32_t k = 1; k <= e; ++k) {
    const std::size_t r = std::size_t(k + ie);
    // All ten node slots: second-order elements come back whole.
    for (int s = 1; s <= 10; ++s) m.elem_conn[r][s] = m.elem_conn[std::size_t(k)][s];
    for (int s = 1; s <= 4; ++s) m.elem_attr[r][s] = m.elem_attr[std::size_t(k)][s];
    // node_vec is indexed by element in slots 0 and 1 but by node in slot 4, which is why it is
    // copied in both loops.
    for (int s = 0; s <= 1; ++s) m.node_vec[r][s] = m.node_vec[std::size_t(k)][s];
  }
  // These counts say how much of the kept rows is valid; elem_node_modoshi and the placement read
  // them back instead of the live counts.
  set_bcount(st, 0, 1, n);
  set_bcount(st, 0, 2, e);
  elem_node_info(st, 1);
  return true;
}

// Undoes a join by writing the kept copy over the live rows. It needs an earlier elem_node_keep;
// counts that do not fit the tables make it return with the live model untouched.
void elem_node_modoshi(State& st) {
  auto& m = st.model;
  const std::int32_t ie = ie_max(st);
  const std::int32_t n = bcount_i(st, 0, 1), e = bcount_i(st, 0, 2);
  const std::size_t last = std::size_t(ie) + std::size_t(std::max(std::max(n, e), 0));
  if (n < 0 || e < 0 || last >= m.node_xyz.rows() || last >= m.elem_conn.rows() || last >= m.node_vec.rows()) return;
  const std::int32_t old = m.node_count;
  // Takes the joined model's numbers out of the lookup while its rows still hold them. After the
  // copy below, numbers that exist only in the imported part could no longer be found.
  for (std::int32_t k = 1; k <= old; ++k) {
    const std::int32_t num_k = m.node_num[std::size_t(k)];
    if (num_k >= 1 && std::size_t(num_k) < m.node_num_to_idx.size()) m.node_num_to_idx[std::size_t(num_k)] = 0;
  }
  for (std::int32_t k = 1; k <= n; ++k) {
    const std::size_t r = std::size_t(k + ie);
    m.node_num[std::size_t(k)] = m.node_num[r];
    for (int c = 1; c <= 3; ++c) m.node_xyz[std::size_t(k)][c] = m.node_xyz[r][c];
    m.node_vec[std::size_t(k)][4] = m.node_vec[r][4];
  }
  for (std::int32_t k = 1; k <= e; ++k) {
    const std::size_t r = std::size_t(k + ie);
    for (int s = 1; s <= 10; ++s) m.elem_conn[std::size_t(k)][s] = m.elem_conn[r][s];
    for (int s = 1; s <= 4; ++s) m.elem_attr[std::size_t(k)][s] = m.elem_attr[r][s];
    for (int s = 0; s <= 1; ++s) m.node_vec[std::size_t(k)][s] = m.node_vec[r][s];
  }
  // Both counts come before relookup, which enters rows 1 to node_count.
  m.node_count = n;
  m.elem_count = e;
  relookup(st, 0);
  mesh::define_elem_0(st);
}

// Drops the nodes that no element corner refers to and closes the gaps, keeping the order. Node
// numbers do not change, only their rows, so the connectivity needs no update.
void elem_to_node(State& st) {
  auto& m = st.model;
  const std::int32_t old = m.node_count;
  std::vector<std::uint8_t> used(m.node_num_to_idx.size(), 0);
  for (std::int32_t e = 1; e <= m.elem_count; ++e) {
    const std::int32_t* c = m.elem_conn[std::size_t(e)];
    const int k = corner_slots(c, true);
    for (int s = 1; s <= k; ++s) {
      // The sign is stripped because a negative entry still refers to its node; corner_slots is
      // asked for the non-zero rule for the same reason.
      const std::int32_t n = std::abs(c[s]);
      if (n >= 1 && std::size_t(n) < used.size()) used[std::size_t(n)] = 1;
    }
  }
  // Compacts in place: kept never passes k, so a row is read before it can be overwritten. Numbers
  // 5, 8, 9 with 8 unused become rows 1 and 2 holding 5 and 9.
  std::int32_t kept = 0;
  for (std::int32_t k = 1; k <= old; ++k) {
    const std::int32_t n = m.node_num[std::size_t(k)];
    if (n < 1 || std::size_t(n) >= used.size() || !used[std::size_t(n)]) continue;
    ++kept;
    m.node_num[std::size_t(kept)] = n;
    for (int c = 1; c <= 3; ++c) m.node_xyz[std::size_t(kept)][c] = m.node_xyz[std::size_t(k)][c];
  }
  // Clears by number and not by row, since the rows of dropped nodes may already be overwritten;
  // relookup then enters the new rows of the others.
  for (std::size_t n = 1; n < used.size(); ++n)
    if (!used[n]) m.node_num_to_idx[n] = 0;
  m.node_count = kept;
  relookup(st, 0);
}

// Takes the live model as the imported one. Unused nodes are removed first so that the store gets
// a dense list. Every refusal comes before the first write to the store and unticks CheckBox1, so
// the panel does not claim an import that was not made.
void Buffa_torikomi(State& st) {
  auto& f1 = st.forms;
  auto& m = st.model;
  const std::int32_t ie = ie_max(st);
  // 1.
  elem_to_node(st);
  // 2. and 3.
  std::int32_t p = 0;
  for (std::int32_t e = 1; e <= m.elem_count; ++e) {
    const std::int32_t pr = m.elem_attr[std::size_t(e)][1];
    // Values above 30 are left out of the maximum: 3, 22 and 100 give 22, which is refused while
    // form11 is visible, whereas 3, 4 and 100 give 4.
    if (pr <= 30) p = std::max(p, pr);
  }
  if (st.forms.form11.visible && p >= 22) {
    st.plat.dialogs.message("給湯熱交換器を取込むことは、できません");
    core::untick_quietly(f1.form1_choices.CheckBox1);
    migi_hida_color(st);
    return;
  }
  // 4.
  if (!f1.form1_choices.CheckBox1.checked()) {
    // An unticked box clears only the imported row of the grid; the stored model itself stays in
    // the tables.
    elem_node_info(st, -2);
    migi_hida_color(st);
    return;
  }
  // 5. Body extent over the nodes below the fin start number.
  const std::int32_t fin_start = st.output_plan.title.title_node_k;
  double ylo = 1000, yhi = -1000;
  for (std::int32_t k = 1; k <= m.node_count; ++k) {
    if (m.node_num[std::size_t(k)] >= fin_start) continue;
    ylo = std::min(ylo, m.node_xyz[std::size_t(k)][2]);
    yhi = std::max(yhi, m.node_xyz[std::size_t(k)][2]);
  }
  double bmin = 1000, bmax = -1000, tmin = 1000, tmax = -1000;
  for (std::int32_t k = 1; k <= m.node_count; ++k) {
    if (m.node_num[std::size_t(k)] >= fin_start) continue;
    const double x = m.node_xyz[std::size_t(k)][1], y = m.node_xyz[std::size_t(k)][2];
    // Each band is 4 high: for a body from 0 to 120 the nodes below 4 and those above 116 are
    // compared. Without body nodes both bands keep the same starting values and the width check
    // passes.
    if (y < ylo + 4) bmin = std::min(bmin, x), bmax = std::max(bmax, x);
    if (y > yhi - 4) tmin = std::min(tmin, x), tmax = std::max(tmax, x);
  }
  // 6.
  const std::string script1 = bare_name(st.script.run.macro_file[1]);
  // The equal flange width is demanded only when the second script's name begins with 1 in half or
  // full width, or with 一; other scripts import without it.
  if (script1.rfind("1", 0) == 0 || script1.rfind("１", 0) == 0 || script1.rfind("一", 0) == 0) {
    if (std::fabs(bmin - tmin) > 0.01 || std::fabs(bmax - tmax) > 0.01) {
      st.plat.dialogs.message("給排気フランジ幅を同一設定にして下さい。【　下から2・3番目　右から3番目です　】");
      core::untick_quietly(f1.form1_choices.CheckBox1);
      migi_hida_color(st);
      return;
    }
  }
  // The store holds eight node slots an element and needs its result rows: a model that does
  // not fit is refused whole, and the store keeps what it held.
  bool second_order = false;
  for (std::int32_t e = 1; e <= m.elem_count && !second_order; ++e)
    second_order = m.elem_conn[std::size_t(e)][9] != 0 || m.elem_conn[std::size_t(e)][10] != 0;
  if (second_order || !store_fits(st, m.node_count, m.elem_count)) {
    core::message_box(st,
                      second_order ? "ERROR Elements of nine or ten nodes cannot be taken as the imported model"
                                   : "ERROR The model is too large to be taken as the imported model",
                      second_order ? "エラー　９・１０節点の要素を含むモデルは取込できません"
                                   : "エラー　モデルが大き過ぎて取込できません");
    core::untick_quietly(f1.form1_choices.CheckBox1);
    migi_hida_color(st);
    return;
  }
  // 7. The import store.
  const std::size_t imp = std::size_t(m.layer_end), cur = std::size_t(m.layer_cur);
  // Coordinates go to slots 4 to 6 of the kept rows, beside the kept copy and without touching it.
  // Numbers and values go to the result rows at layer_end, in the places ImportStore reads.
  for (std::int32_t n = 1; n <= m.node_count; ++n) {
    for (int c = 1; c <= 3; ++c) m.node_xyz[std::size_t(n + ie)][3 + c] = m.node_xyz[std::size_t(n)][c];
    m.result_cube[std::size_t(n + 1)][5][imp] = m.node_num[std::size_t(n)];
    m.result_cube[std::size_t(n + 70)][6][imp] = m.node_vec[std::size_t(n)][4];
  }
  for (std::int32_t e = 1; e <= m.elem_count; ++e) {
    const std::size_t r = std::size_t(e + 1);
    // Connectivity goes to layer_cur and attributes to layer_end. Both use slots 1 to 4 of the
    // same rows, so the two steps must differ or one would overwrite the other.
    for (int s = 1; s <= 8; ++s) m.result_cube[r][std::size_t(s)][cur] = m.elem_conn[std::size_t(e)][s];
    for (int s = 1; s <= 4; ++s) m.result_cube[r][std::size_t(s)][imp] = m.elem_attr[std::size_t(e)][s];
    // Attribute 1 is stored as 2 where the model has 1; other values go in as they are, so a
    // placed import never brings in the value 1.
    if (m.elem_attr[std::size_t(e)][1] == 1) m.result_cube[r][1][imp] = 2;
    // Slots 2 and 3 hold the import's element values. elem_node_keep and elem_node_modoshi copy
    // only slots 0, 1 and 4, so these stay when the current model is rebuilt or restored.
    m.node_vec[std::size_t(e)][2] = m.node_vec[std::size_t(e)][0];
    m.node_vec[std::size_t(e)][3] = m.node_vec[std::size_t(e)][1];
  }
  // 8.
  elem_node_info(st, 2);
  // The imported model's length, which the separate placement compares.
  set_bcount(st, 1, 4, qv(st, 288));
  f1.form1_build.Fname_FT.caption = num(std::fabs(qv(st, 290)));
  const double v12 = qv(st, 12), v24 = qv(st, 24);
  // Picks one of three design values by row. With v12 = 3 and v24 = 4, rows 1 to 3 take item 15,
  // rows 4 to 7 item 27 and rows 8 to 19 item 471.
  for (int r = 1; r <= 19; ++r) {
    double v = qv(st, 15);
    if (r >= v12 + 1) v = qv(st, 27);
    if (r >= v12 + v24 + 1) v = qv(st, 471);
    m.result_cube[std::size_t(r)][6][imp] = v;
  }
  m.result_cube[20][6][imp] = script_value(st, "ddou_t");
  // 9.
  migi_hida_color(st);
}

// Row 1 of the grid is the current model and row 2 the imported one; the live model is measured in
// either case. A negative m_row clears instead: -2 empties cells 1 to 7 of row 2. Outside Qz_mode
// nothing happens, so the counts and seam references are not written either.
void elem_node_info(State& st, std::int32_t m_row) {
  if (!st.app.Qz_mode) return;
  auto& f1 = st.forms;
  auto& g = f1.form1_build.StringGrid2;
  auto& m = st.model;
  if (g.col_count() != 10 || g.row_count() != 3) g.set_size(10, 3);
  if (m_row < 0) {
    if (-m_row <= 2)
      for (int c = 1; c <= 7; ++c) g.set_cell(c, -m_row, "");
    f1.form1_build.fname_torikomi.caption.clear();
    return;
  }
  if (m_row < 1 || m_row > 2) return;
  // 1. Body extent over corners 1..4 of the body shells.
  double xlo = 1000, xhi = -1000, ylo = 1000, yhi = -1000, zlo = 1000, zhi = -1000;
  // Connectivity entries can be negative, so the sign is dropped before the lookup; 0 means no
  // such node and the callers skip it.
  const auto node_at = [&](std::int32_t n) { return node_idx(st, std::abs(n)); };
  for (std::int32_t e = 1; e <= m.elem_count; ++e) {
    const std::int32_t pr = m.elem_attr[std::size_t(e)][1];
    if (pr != 3 && pr != 4) continue;
    for (int s = 1; s <= 4; ++s) {
      const std::int32_t k = node_at(m.elem_conn[std::size_t(e)][s]);
      if (k == 0) continue;
      const double* p = m.node_xyz[std::size_t(k)];
      xlo = std::min(xlo, p[1]), xhi = std::max(xhi, p[1]);
      ylo = std::min(ylo, p[2]), yhi = std::max(yhi, p[2]);
      if (p[2] > -5 && p[2] < 12) zlo = std::min(zlo, p[3]), zhi = std::max(zhi, p[3]);
    }
  }
  // 2. The burner case: its bottom and, below the body, its corner x.
  double case_bottom = 1000, case_x = 1000;
  // Needs a pass of its own: the limit for case_x is ylo - 10, and ylo is known only after all
  // body elements have been seen.
  for (std::int32_t e = 1; e <= m.elem_count; ++e) {
    if (m.elem_attr[std::size_t(e)][1] != 100) continue;
    for (int s = 1; s <= 4; ++s) {
      const std::int32_t k = node_at(m.elem_conn[std::size_t(e)][s]);
      if (k == 0) continue;
      const double* p = m.node_xyz[std::size_t(k)];
      case_bottom = std::min(case_bottom, p[2]);
      if (p[2] < ylo - 10) case_x = std::min(case_x, p[1]);
    }
  }
  // 3. B points.
  const double tol2 = std::max(st.mesh.sel.sel_tolerance, 0.001);
  std::int32_t bpoints = 0;
  for (std::int32_t k = 1; k <= m.node_count; ++k) {
    const double* p = m.node_xyz[std::size_t(k)];
    // Counts the nodes on the line through the case's bottom corner, whatever their z, which gives
    // the number of divisions along that edge. The tolerance is kept at 0.001 or more so that
    // rounding in the coordinates does not lose nodes.
    if (std::fabs(p[1] - case_x) <= tol2 && std::fabs(p[2] - case_bottom) <= tol2) ++bpoints;
  }
  // 4.
  double ypoint = 0;
  // Without script variables the values cannot be looked up, so the cells get "*", which
  // buffa_check reads as no number. Only the corner radius can be measured from the mesh instead,
  // and it is shown from 0.3 up.
  if (st.script.names.script_var_count < 1) {
    g.set_cell(6, m_row, "*");
    g.set_cell(8, m_row, "*");
    g.set_cell(9, m_row, "*");
    const double uer = define_uer(st);
    if (uer >= 0.3) g.set_cell(6, m_row, num(uer));
  } else {
    g.set_cell(6, m_row, num(script_value(st, "uer")));
    g.set_cell(8, m_row, num(script_value(st, "rhz_sho")));
    const auto& files = st.forms.form2.List_file.items;
    const bool new12 = files.count() > 0 && files[0].rfind("12", 0) == 0 && st.script.dispatch.script_version > 1.718;
    ypoint = script_int(st, new12 ? "nd4_mae" : "nd4");
    g.set_cell(9, m_row, num(ypoint));
  }
  // 5. The counts of this model.
  const std::int32_t step = m.layer_cur == 1 ? m_row : m_row - 1;
  // The step has to be the one bcount reads. With layer_cur = 1 the current model goes to step 1
  // and the imported one to step 2, otherwise to steps 0 and 1.
  if (step >= 0 && std::size_t(step) < m.result_cube.layers && m.result_cube.rows() > 1) {
    auto row = m.result_cube[1];
    row[1][std::size_t(step)] = m.node_count;
    row[2][std::size_t(step)] = m.elem_count;
    row[3][std::size_t(step)] = st.output_plan.title.title_node_k;
    row[5][std::size_t(step)] = qv(st, 289);
    row[7][std::size_t(step)] = bpoints;
    row[0][std::size_t(step)] = ypoint;
  }
  // 6. Seam references.
  auto& j = st.join;
  // define_migi and define_pipe measure the live model, so both sets of references are right only
  // if each call comes while that model is live.
  j.buffa_migi_x[m_row - 1] = define_migi(st, true);
  j.buffa_hida_x[m_row - 1] = define_migi(st, false);
  j.buffa_pipe_x[m_row - 1] = define_pipe(st);
  // 7.
  static const char* const titles[10] = {"", "ケ-ス", "胴下", "胴上", "熱長", "Ｆ枚", "角Ｒ", "B点", "フラZ", "Y点"};
  for (int c = 0; c < 10; ++c) g.set_cell(c, 0, titles[c]);
  g.set_cell(0, 1, "現在");
  g.set_cell(0, 2, "取込");
  g.set_cell(1, m_row, num(case_bottom));
  g.set_cell(2, m_row, num(ylo));
  g.set_cell(3, m_row, num(yhi));
  g.set_cell(4, m_row, num(qv(st, 288)));
  g.set_cell(5, m_row, num(qv(st, 289)));
  g.set_cell(7, m_row, num(bpoints));
  (void)xlo, (void)xhi, (void)zlo, (void)zhi;
  // 8.
  buffa_check(st, false);
  // 9. Layout.
  g.fixed_cols = g.fixed_rows = 0;
  g.default_col_width = 34;
  g.default_row_height = 15;
  g.left = 2;
  // Ten columns of 34 plus a line each, and 4 for the border, make 354; the labels beside the grid
  // then start at 2 + 354 + 2 = 358.
  g.width = (g.default_col_width + 1) * g.col_count() + 4;
  const int right = g.left + g.width + 2;
  f1.form1_build.fname_t.left = f1.form1_menus.fname_genzai.left = f1.form1_build.fname_torikomi.left = right;
  f1.form1_build.fname_t.top = 2;
  f1.form1_menus.fname_genzai.top = f1.form1_build.fname_t.top + f1.form1_build.fname_t.height;
  f1.form1_build.fname_torikomi.top = f1.form1_menus.fname_genzai.top + f1.form1_menus.fname_genzai.height;
  f1.form1_params.torikomi_2.width = right + f1.form1_menus.fname_genzai.width + 2;
  if (f1.form1_choices.CheckBox1.checked()) {
    f1.form1_build.Fname_FT.width = 30, f1.form1_build.fin_FT2.width = 60;
    f1.form1_build.Fname_FT.visible = f1.form1_build.fin_FT2.visible = true;
    // fname_t gives up 30 + 60 of its width so that the two extra labels fit beside it and the
    // line still ends where fname_genzai does.
    f1.form1_build.fname_t.width = f1.form1_menus.fname_genzai.width - f1.form1_build.Fname_FT.width - f1.form1_build.fin_FT2.width;
    f1.form1_build.Fname_FT.left = f1.form1_build.fname_t.left + f1.form1_build.fname_t.width;
    f1.form1_build.fin_FT2.left = f1.form1_build.Fname_FT.left + f1.form1_build.Fname_FT.width;
    f1.form1_build.Fname_FT.top = f1.form1_build.fin_FT2.top = f1.form1_build.fname_t.top;
  } else {
    f1.form1_build.Fname_FT.visible = f1.form1_build.fin_FT2.visible = false;
    f1.form1_build.fname_t.width = f1.form1_menus.fname_genzai.width;
  }
  // 10.
  mesh::define_elem_0(st);
}

// Measures the corner radius from fixed node numbers when no script variable gives it; -1 means
// the mesh does not show one.
double define_uer(State& st) {
  const auto& m = st.model;
  double y[5];
  for (int k = 0; k < 5; ++k) {
    const std::int32_t idx = node_idx(st, 101 + 100 * k);
    // Looks at nodes 101, 201, 301, 401 and 501; a missing one counts as height 100.
    y[k] = idx ? m.node_xyz[std::size_t(idx)][2] : 100;
  }
  // Five equal heights carry no information, and this also covers a mesh that has none of the five
  // nodes, since all then read 100.
  if (std::all_of(y, y + 5, [&](double v) { return v == y[0]; })) return -1;
  const std::int32_t k905 = node_idx(st, 905);
  // The radius is the z of node 905, accepted only when that node exists and lies at a height of
  // 50 or more.
  if (k905 && m.node_xyz[std::size_t(k905)][2] >= 50) return m.node_xyz[std::size_t(k905)][3];
  return -1;
}

// Compares the two grid rows and colours the panel by the result. With hyouji true it also shows a
// message for each mismatch; with false only the colours and the return value tell.
bool buffa_check(State& st, bool hyouji) {
  auto& f1 = st.forms;
  auto& g = f1.form1_build.StringGrid2;
  // 1. and 2.
  const double a = bcount(st, 0, 5), b = bcount(st, 1, 5);
  const double tol = st.mesh.sel.sel_tolerance;
  // Below 8 fins in either model, for instance when no import has been stored and its count reads
  // 0, it returns before the colours or the selected cell change.
  if (std::min(a, b) < 8) return false;
  bool ok = true;
  // 3.
  if (std::nearbyint(a - b) != 0 && f1.form1_build.ComboBox10.text() == "分離") {
    // Unequal fin counts matter only to the separate placement; the integral join accepts them.
    ok = false;
    if (hyouji) st.plat.dialogs.message("フィン枚数が不適切です  (1,2)=(" + num(a) + "," + num(b));
  }
  // 4. A "*" or empty cell repeats the value of the column before it.
  static const char* const messages[10] = {"",
                                           "バーナケース高さが不一致です",
                                           "熱交下部高さが不一致です",
                                           "熱交上部高さが不一致です",
                                           "熱交長さが不一致です",
                                           "",
                                           "（パラメータ入力２行目）熱交コーナーＲが不一致です",
                                           "バーナケース分割数が不一致です",
                                           "バーナケースフランジ幅　（Z方向）が不一致です",
                                           ""};
  g.col = g.row = 0;
  double v1 = 0, v2 = 0;
  for (int c = 1; c < std::min(g.col_count(), 10); ++c) {
    cell_number(g.cell(c, 1), v1);
    cell_number(g.cell(c, 2), v2);
    // Columns 5 and 9 are not compared here. Zeroing also resets the carried values: "*" in both
    // cells of column 6 then compares 0 with 0 and passes, while "*" against 5 is a mismatch.
    if (c == 5 || c == 9) v1 = v2 = 0;
    if (std::fabs(v1 - v2) > tol) {
      ok = false;
      if (hyouji) {
        std::string text = messages[c];
        if (c == 7) text += num(v1) + "," + num(v2);
        st.plat.dialogs.message(text);
      }
      // Overwritten on each mismatch, so the last differing column ends up selected.
      g.col = c, g.row = 1;
    }
  }
  // 5.
  g.color = ok ? gui::rgb(255, 230, 230) : gui::rgb(230, 255, 255);
  f1.form1_build.Fname_FT.color = ok ? gui::rgb(255, 210, 210) : gui::rgb(210, 255, 255);
  f1.form1_build.fin_FT2.color = f1.form1_build.Fname_FT.color;
  f1.form1_menus.fname_genzai.color = f1.form1_build.fname_torikomi.color = f1.form1_build.fname_t.color = g.color;
  return ok;
}

// True means the caller should stop, because the dimensions have changed since the import. The
// test order matters: buffa_check recolours the panel, so it runs only while the panel is visible
// and the box ticked.
bool joined_model_mismatch(State& st) {
  const auto& f1 = st.forms;
  if (!f1.form1_params.torikomi.visible || !f1.form1_choices.CheckBox1.checked() || buffa_check(st, false)) return false;
  st.plat.dialogs.message("高さ　又は　フランジ等　取込データと一致しません　設定が変化したと思われます　寸法一致させ　再構築願います");
  return true;
}

// Paints the side panels after an import attempt. An unpressed side gets black text when the box
// is ticked, meaning it can be chosen, and grey text otherwise.
void migi_hida_color(State& st) {
  auto& f1 = st.forms;
  const std::uint32_t accent = core::RColor_P2(f1.form1_modes.ComboBox4.item_index);
  for (gui::Panel* p : {&f1.form1_menus.migi, &f1.form1_menus.hida}) {
    if (lowered(*p)) {
      p->color = accent;
      p->font.color = gui::clWhite;
    } else {
      p->color = f1.form1_panels.torikomi_panel.color;
      p->font.color = f1.form1_choices.CheckBox1.checked() ? gui::clBlack : gui::clGray;
    }
  }
}

// Carries node flags over to the elements: an element is flagged as soon as one of its corner
// nodes is, and the old element flag is cleared first, so earlier marks do not survive.
void Eok_to_nok(State& st) {
  auto& m = st.model;
  for (std::int32_t e = 1; e <= m.elem_count; ++e) {
    std::uint8_t& flag = m.elem_flag[std::size_t(e)][1];
    flag = 0;
    const std::int32_t* c = m.elem_conn[std::size_t(e)];
    const int k = corner_slots(c, false);
    for (int s = 1; s <= k; ++s) {
      // corner_slots returns at least 2 without looking at slots 1 and 2, so these may still be
      // empty or negative here.
      if (c[s] <= 0) continue;
      const std::int32_t idx = node_idx(st, c[s]);
      if (idx && m.node_flag[std::size_t(idx)][1]) {
        flag = 1;
        break;
      }
    }
  }
}

}  // namespace heatx
