/*
 * Reads a chosen design data file into the heat-exchanger state and rebuilds the model from it.
 * Read_qv_Ovant runs the dialog, may first compare the file with the current model, and then does
 * the real read. After that it stops with a message, hands over to Set_Click_Qv_read, or leaves a
 * notice on the main window. The rebuild works on the stop flag and run state set just before it.
 */
#include "ui/design_data_open.h"

#include <cmath>
#include <string>

#include "core/app_state.h"
#include "core/heatx_tables.h"
#include "core/mesh_state.h"
#include "core/number_format.h"
#include "core/output_plan.h"
#include "core/selection_state.h"
#include "core/state.h"
#include "core/text_helpers.h"
#include "forms/TForm1_busy.h"
#include "forms/TForm1_choices.h"
#include "forms/TForm1_panels.h"
#include "forms/TForm1_para.h"
#include "forms/TForm1_params.h"
#include "forms/TForm1_read.h"
#include "forms/TForm1_status.h"
#include "forms/TForm1_view.h"
#include "forms/forms.h"
#include "gui/widgets.h"
#include "heatx/design_reader.h"
#include "heatx/design_values.h"
#include "heatx/wall_temps.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "script/load_refresh.h"
#include "script/messages.h"
#include "script/run_driver.h"
#include "script/run_state.h"
#include "script/script_state.h"
#include "ui/param_apply.h"

namespace ui {

namespace {

std::string num(double v) { return core::float_to_str(v); }

// Only the last three letters count, in either case and without a dot: "A.QUI" and "xqui" pass, a
// two-letter name does not.
bool qui_name(const std::string& name) {
  const std::string low = core::lower_ascii(name);
  return low.size() >= 3 && low.compare(low.size() - 3, 3, "qui") == 0;
}

}  // namespace

void Set_Click_Qv_read(State& st) {
  auto& f1 = st.forms.form1_para;
  // Remembered here because the selection is put back after the run, when the list may have
  // another length.
  const int e = f1.para_combo.item_index;
  Combo_to_jyousuu(st);
  // The fin thickness and the zone bounds take the design data just read.
  Combo_jyousuu_Shoki(st, true);
  st.stop_flag = false;
  f1.sansho_para_panel.visible = false;
  script::Macro_jikkou(st);
  // sk_kyori is looked up after the run, so the wall temperatures use the value it has then.
  if (heatx::Qv_data_on(st)) heatx::Define_kabe_ondo_r(st, heatx::script_value(st, "sk_kyori"));
  st.mesh.sel.disp_mode = 1;
  script::kekka_hyouji(st);
  const int items = f1.para_combo.items.count();
  if (items > 1) {
    // A remembered entry 5 in a list that now has 3 items becomes 2, the last one; a remembered -1
    // stays -1.
    f1.para_combo.item_index = std::min(e, items - 1);
    Combo_set(st);
  }
}

// Ktype is taken before any read and used only in the circuit check. A cancelled dialog, a failed
// comparison or an unusable name returns before Qv_data_file changes.
void Read_qv_Ovant(State& st) {
  auto& f1 = st.forms;
  auto& h = st.heatx;
  // 1.
  const std::int32_t Ktype = heatx::script_int(st, "Ktype");
  // 2.
  auto& d = f1.form1_params.OpenDialog1;
  d.filter = "Qv-Ovant DATA files (*.qui)|*.Qui";
  d.filter_index = 1;
  if (!st.app.data_path.empty() && platform::dir_exists(st.plat, st.app.data_path)) d.initial_dir = st.app.data_path;
  if (!d.execute()) return;
  const std::string chosen = d.file_name;
  // 3. Model check of a second exchanger.
  if (f1.form1_params.torikomi.visible && f1.form1_choices.CheckBox1.checked()) {
    // The current length and zone bounds are taken before the trial read, and the bounds as
    // magnitudes, so -1200 compares as 1200.
    const double length = heatx::qv(st, 288), z1 = std::fabs(heatx::qv(st, 912)), z2 = std::fabs(heatx::qv(st, 916));
    const double r = heatx::Read_Qv_data(st, chosen, true);
    bool refused = false;
    std::string text;
    if (std::fabs(length - r) <= 0.01) {
      text = "長さが合致しています　熱交長=" + num(length) + "　読込データ熱交長=" + num(r);
    } else {
      text = "長さが合致しません　熱交長=" + num(length) + "　読込データ熱交長=" + num(r);
      refused = true;
    }
    // After the trial read, entries 1 and 2 of xyz_work hold the file's zone bounds. Each must lie
    // less than 2 from the current one: against 1000, 1001.5 matches and 1002 does not.
    const double x1 = st.mesh.xyz_work[1], x2 = st.mesh.xyz_work[2];
    if (std::fabs(z1 - x1) < 2 && std::fabs(z2 - x2) < 2) {
      text += " 燃焼域が一致しています　(前後非)燃焼域=" + num(z1) + "-" + num(z2);
    } else {
      text += " 燃焼域が一致しません　現在の燃焼域=" + num(z1) + "-" + num(z2) + "　読込データ" + num(x1) + "-" + num(x2);
      refused = true;
    }
    // The message appears for a match as well; only a mismatch in length or zone ends the opening
    // here.
    st.plat.dialogs.message(text);
    if (refused) return;
  }
  // 4. The name is kept only for a file that can be read.
  if (!qui_name(chosen) || !platform::file_exists(st.plat, chosen)) return;
  h.Qv_data_file = chosen;
  // 5.
  heatx::set_Qv_data_on(st, false);
  f1.form1_view.qv_panel.visible = false;
  f1.form1_view.Qv_panel_B.visible = false;
  heatx::Read_Qv_data(st, h.Qv_data_file, false);
  // 6. Output follows the data: a refused read leaves nothing to save with the old mesh.
  f1.form1_read.Output.enabled = heatx::Qv_data_on(st);
  // 7.
  if ((Ktype == 1 && (h.qv_header[20] >= 1 || h.qv_header[55] >= 1)) || (Ktype == 2 && h.qv_header[55] >= 1)) {
    // Ktype 1 stops here when header entry 20 or 55 is at least 1, Ktype 2 only for entry 55. With
    // entry 20 at 1 and entry 55 at 0, Ktype 2 goes on.
    st.plat.dialogs.message(Ktype == 1 ? "本スクリプトは、１缶２回路に対応しておりません" : "本スクリプトは、変則１缶２回路に対応しておりません");
    // New heat cards never go with the old mesh: no save until a rebuild.
    f1.form1_read.Output.enabled = false;
    return;
  }
  // 8.
  if (h.qv_header[1] == 1) {
    // These are set before the rebuild because it runs the script at once.
    st.script.run.kari_mode = f1.form1_panels.qv_zentai.checked ? 0 : 1;
    st.stop_flag = false;
    st.script.run.hozon_flag[0] = false;
    Set_Click_Qv_read(st);
    return;
  }
  // 9.
  st.script.messages.message_warned = true;
  // Values below -1 get the compressed-data wording and lose their sign, so -3 is shown as 3; -1
  // and above are shown as they are.
  const double v = heatx::qv(st, 2);
  const std::string text = v < -1 ? " 圧縮データで利用不可です。QV-Ovant　最新版でデータ確認＆保存を行って下さい。データバージョン情報＝" + num(std::fabs(v))
                                   : " QV-Ovant　最新版でデータ確認＆保存を行って下さい。データバージョン情報＝" + num(v);
  f1.form1_status.StatusBar1.panels[0].text = text;
  f1.form1_busy.Edit11.set_text(text);
  f1.form1_busy.Edit11.color = gui::clAqua;
  f1.form1_busy.Edit11.visible = true;
}

}  // namespace ui
