/*
 * Works out which stress deck a loaded heat result should become, asks the user, has the deck
 * written and records it in a batch slot. The target name comes from the ending of the loaded name
 * and, for .vis_psf results, from the solver code; a joined model replaces it. The writers receive
 * the heat result's name, not the target, so the chain that names the deck and the later chain
 * that picks the writer must cover the same cases.
 */
#include "solver/thermal_menu.h"

#include <string>

#include "core/batch_run_state.h"
#include "core/message_box.h"
#include "core/model_tables.h"
#include "core/path_helpers.h"
#include "core/post_state.h"
#include "core/solver_state.h"
#include "core/state.h"
#include "core/text_helpers.h"
#include "platform/platform.h"
#include "solver/batch_slots.h"
#include "solver/static_stress_decks.h"
#include "solver/stress_decks.h"
#include "forms/forms.h"
#include "forms/TForm1_build.h"
#include "forms/TForm1_choices.h"
#include "forms/TForm1_menus.h"
#include "forms/TForm1_params.h"
#include "forms/TForm1_view.h"
#include "forms/TForm11.h"
#include "heatx/exchanger_panels.h"

namespace solver {
namespace {

std::string lower(const std::string& s) { return core::lower_ascii(s); }
// A name of n characters or fewer gives an empty string, so the unsigned subtraction cannot wrap.
std::string less(const std::string& s, std::size_t n) { return s.size() > n ? s.substr(0, s.size() - n) : std::string(); }

}  // namespace

// Nodes count from 1, so entry 0 stays untouched; st.post.t4p selects the column at the time of
// the call.
void plot_temperatures(State& st) {
  auto& m = st.model;
  for (std::int32_t i = 1; i <= m.node_count; ++i)
    m.node_plot_value[std::size_t(i)] = float(m.node_vec[std::size_t(i)][std::size_t(st.post.t4p)]);
}

void output_3Click(State& st) {
  auto& f1 = st.forms;
  auto& s = st.solver;
  // 1.
  const bool panel26 = f1.form1_view.Panel26.visible;
  std::string field0 = st.post.data_file;
  std::string N = lower(core::Aname(field0));
  const double code = s.solver_code();
  const bool visual = lower(field0).ends_with(".vis_psf.0001.inp") && field0.size() > 17;
  std::string second;
  // 2-4. The thermal-stress deck that this heat result gives.
  if (N.ends_with("heat")) second = less(field0, 8) + "Nisa.nis";
  // Eight characters go, the four-letter ending and a four-character extension: abcNEiH.nas
  // becomes abcNEiS.nas.
  if (N.ends_with("neih")) second = less(field0, 8) + "NEiS.nas";
  if (visual) {
    // The 17 characters are .vis_psf.0001.inp itself. The small margin lets a code of 57.3 pass
    // despite floating-point rounding.
    if (code >= 57 && code <= 57.3 + 1e-9) second = less(field0, 17) + "_S.inp";
    if (code == 58) second = less(field0, 17) + "_S.nas";
    // FrontISTR's own stress run: the control file goes with the mesh name of the chain.
    if (code == 56) second = less(field0, 17) + "_s.msh";
  }
  // 5. Every slot taken: the clean-up first; declined, nothing happens.
  if (s.batch_slot_count >= 8) {
    if (!t_sakujyo(st)) return;
    // The count is read again after the clean-up, because it serves as the slot index below.
    if (s.batch_slot_count >= 8) {
      core::message_box(st, "All 8 batch slots are still in use: untick a slot to clear it first",
               "バッチ登録が８件すべて使用中です。チェックを外した登録を消去してから、やり直して下さい");
      return;
    }
  }
  // 6. A joined model: the deck and the heat result carry both models' names, and the
  // parameter files go with the new name.
  if (f1.form1_params.torikomi.visible && st.forms.form11.visible && f1.form1_choices.CheckBox1.checked() &&
      (f1.form1_menus.hida.bevel_outer == gui::bvLowered || f1.form1_menus.migi.bevel_outer == gui::bvLowered)) {
    const std::string F = core::Dname_path_ya(field0);
    // Five characters are dropped from each caption: inner_NEiH and shell_NEiH give innershell,
    // hence innershell_NEiS.nas. This replaces the name chosen above, whatever the solver code.
    const std::string AB = less(f1.form1_menus.fname_genzai.caption, 5) + less(f1.form1_build.fname_torikomi.caption, 5);
    second = F + AB + "_NEiS.nas";
    field0 = st.post.data_file = F + AB + "_NEiH.nas";
    st.post.data_file_2 = second;
    heatx::GT_para_hozon(st);
  }
  // 7.
  if (second.empty()) {
    st.plat.dialogs.message("読み込みデータが、不適切です。" + field0);
    return;
  }
  // 8.
  const std::string question = "温度データ " + core::Aname_A(field0) + " から、熱応力計算用入力ファイル  " + core::Aname_A(second) +
                               "　を作成します。よろしいですか？";
  if (st.plat.dialogs.ask(question, "", platform::Buttons::YesNo, platform::Answer::No) != platform::Answer::Yes) {
    f1.form1_view.Panel26.visible = panel26;
    return;
  }
  // 9.
  f1.form1_view.Panel26.visible = false;
  bool written = false;
  // field0 may have been renamed in step 6; its _NEiH ending then selects the NEi writer before
  // the solver code is looked at.
  N = lower(core::Aname(field0));
  plot_temperatures(st);
  if (N.ends_with("heat")) written = Output_Stress_nisaFile(st, field0);
  else if (N.ends_with("neih")) written = Output_Stress_NEiFile(st, field0);
  else if (visual && code == 56) written = Output_Stress_FrontFile(st, field0);
  else if (visual && code >= 57 && code <= 57.3 + 1e-9) written = Output_Stress_calculix_fromf(st, field0);
  else if (visual && code == 58) written = Output_Stress_NEiFile(st, field0);
  // 10.
  if (written) {
    // Slots count from 1: for a new name the count is raised first and then used as the index, so
    // seven taken slots put the entry in slot 8.
    if (!bcheck(st, second)) ++s.batch_slot_count;
    s.runs.batch_slot_files[std::size_t(s.batch_slot_count)][1] = second;
    touroku_bfile_a(st, s.batch_slot_count);
    s.batch_solver_code[std::size_t(s.batch_slot_count)] = code;
    if (f1.form1_menus.hida.bevel_outer == gui::bvLowered || f1.form1_menus.migi.bevel_outer == gui::bvLowered)
      f1.form1_params.torikomi.visible = f1.form1_params.torikomi_2.visible = false;
    f1.form1_view.Panel26.visible = panel26;
    return;
  }
  // 11.
  st.plat.dialogs.message("データが不適切です  ファイル＝" + core::Aname(field0));
}

}  // namespace solver
