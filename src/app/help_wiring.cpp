/*
 * Connects the help window to the main and script windows by filling its table of callbacks, one
 * of which runs a complete script build from there. The window is created first and its table
 * filled afterwards. The callbacks hold the State by reference, so the State has to outlive the
 * window.
 */
#include "app/help_wiring.h"

#include "app/main_window.h"
#include "core/heatx_tables.h"
#include "core/mesh_state.h"
#include "core/selection_state.h"
#include "core/state.h"
#include "core/wait.h"
#include "forms/TForm1_coords.h"
#include "forms/TForm1_menus.h"
#include "forms/TForm1_params.h"
#include "forms/TForm17.h"
#include "forms/TForm6.h"
#include "forms/THELP.h"
#include "forms/forms.h"
#include "gui/widgets.h"
#include "help/help_window.h"
#include "help/register_handlers.h"
#include "script/command_picker.h"
#include "script/run_driver.h"
#include "script/script_state.h"
#include "ui/param_state.h"
#include "ui/script_window/script_window.h"
#include "ui/prepost_panel.h"
#include "ui/slot_mark.h"

namespace app {

void Kari_jikkou(State& st) {
  auto& f1 = st.forms.form1_params;
  // The parameter-change history starts again with the new model.
  auto& rec = st.param.para_rireki.back();
  // The counts and both cancel buttons are cleared together, so no button offers a step back into
  // the previous model's changes.
  rec[1] = rec[2] = 0;
  st.forms.form17.cancel_1.enabled = st.forms.form17.cancel_2.enabled = false;
  st.forms.form6.visible = false;
  f1.jyouhou_h.checked = false;
  st.script.run.hozon_flag[0] = false;
  st.mesh.sel.disp_mode = 1;
  ui::Emac_reset(st);
  // The resets above come before the run; the button update below reads macro_file_now and so
  // comes after it.
  script::Macro_jikkou_0(st);
  core::WaitTime_2(st, 0.1);
  // The PrePost buttons follow the companion scripts of the script just run.
  ui::set_post_button_form18_all(st, st.script.run.macro_file_now);
}

void attach_help_window(State& st) {
  help::FormCreate(st);
  auto& c = st.forms.help.calls;
  c.Panel_set = [&st](const std::string& word) { ui::Panel_set(st, word); };
  c.Text_Box_set = [&st] { script::Text_Box_set(st); };
  c.Renzoku_c = [&st](int ren) { ui::Renzoku_c(st, ren); };
  c.Edit_max_set = [&st] { ui::Edit_max_set(st); };
  c.caption_set = [&st] {
    // Emptied first, so that caption_set finds no file name left here.
    st.heatx.Qv_data_file.clear();
    caption_set(st);
  };
  c.Kari_jikkou = [&st] { Kari_jikkou(st); };
  st.forms.form1_menus.SHELP.on_click = [&st] { help::SHELPClick(st); };
  st.forms.form1_coords.HELP_EX.on_click = [&st] { help::HELP_EXClick(st); };
}

}  // namespace app
