// Run modes and run controls of the script window: the mode routine, the run command, the
// stop and emergency buttons and the quit number.
#include <cmath>
#include <string>

#include "core/batch_run_state.h"
#include "core/path_helpers.h"
#include "core/state.h"
#include "core/text_helpers.h"
#include "core/view_state.h"
#include "core/model_tables.h"
#include "core/solver_state.h"
#include "forms/TForm1_build.h"
#include "forms/TForm1_busy.h"
#include "forms/TForm1_params.h"
#include "forms/TForm1_toprow.h"
#include "forms/TForm17.h"
#include "forms/TForm2.h"
#include "forms/forms.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "script/busy_state.h"
#include "script/run_driver.h"
#include "script/script_state.h"
#include "script/script_window_support.h"
#include "script/script_window_text.h"
#include "ui/script_window/script_window.h"
#include "ui/startup_panel.h"
#include "ui/startup_slots.h"

namespace ui {

namespace {

// The continuous memory is kept as the replace box's text colour, where it shows.
constexpr gui::Color kMemorySet = gui::clBlue;

// The bevel is more than looks: form2color later reads bevel_outer to tell the pressed button from
// the idle ones.
void pressed(gui::Panel& p) {
  p.bevel_outer = gui::bvLowered;
  p.bevel_width = 2;
  p.font.color = gui::clBlue;
}
void flat(gui::Panel& p) {
  p.bevel_outer = gui::bvNone;
  p.font.color = gui::clGray;
}

bool registered(const State& st, int k) { return !st.script.run.macro_file[std::size_t(k)].empty(); }

// With colours false the bevels and the ticks move to single mode but the font colours stay.
// form2color has to follow, as it does at the end of Renzoku_c.
void single_look(State& st, bool colours) {
  auto& f2 = st.forms.form2;
  if (colours) {
    pressed(f2.tan_rp);
    flat(f2.ren_RP);
    flat(f2.tan_r6);
  } else {
    f2.tan_rp.bevel_outer = gui::bvLowered;
    f2.tan_rp.bevel_width = 2;
    f2.ren_RP.bevel_outer = f2.tan_r6.bevel_outer = gui::bvNone;
  }
  f2.tandoku.checked = true;
  f2.renzoku.checked = f2.tandoku_post.checked = false;
}

// The slot number is stored as a double, so it is rounded, not cut: 2.9999 gives 3.
int current_startup_slot(const State& st) { return int(std::lround(st.slots.kidou_step_tbl[0][0])); }

}  // namespace

// The box's font colour is the stored state itself: code that recolours Edit_Tikan changes what a
// later Renzoku_c(-1) does.
bool continuous_memory(const State& st) { return st.forms.form2.Edit_Tikan.font.color == kMemorySet; }

void form2color(State& st) {
  auto& f2 = st.forms.form2;
  for (gui::Panel* p : {&f2.tan_rp, &f2.ren_RP, &f2.tan_r6})
    p->color = p->bevel_outer == gui::bvLowered ? script::scheme_pressed_colour(st) : script::scheme_idle_colour(st);
}

// Everything is first put back to idle, then the branch for the mode applies its own look. Mode 6
// with slot 6 empty matches no branch, so it gets the reset and the repaint and the mode ticks
// stay as they were.
void Renzoku_c(State& st, std::int32_t ren, bool show_slot_one) {
  auto& f1 = st.forms.form1_params;
  auto& f2 = st.forms.form2;
  auto& f17 = st.forms.form17;
  auto& rs = st.script.run;
  // 1.
  f2.memo_macro.color = gui::clWhite;
  f1.renzoku.bevel_outer = f17.renzoku.bevel_outer = gui::bvRaised;
  f1.renzoku.font.color = gui::clGray;
  f17.renzoku.font.color = f1.renzoku.font.color;
  f2.PrePost_Panel.visible = false;
  // 2.
  if (ren == -1 && f2.macro2.checked && continuous_memory(st)) ren = 3;
  // 3.
  if (f2.macro2.checked && core::lower_ascii(core::Aname(rs.macro_file[2])).rfind("prepost", 0) != 0)
    f1.renzoku.visible = f17.renzoku.visible = true;
  // A -1 has already become 3 here if macro2 is ticked and the memory is blue. A -1 with macro2
  // ticked and the memory not blue stays -1 and passes by the first block of step 5.
  if (ren == 3) {
    // 4.
    f2.Edit_Tikan.font.color = kMemorySet;
    // Slot 1 alone is not enough for continuous mode. With slots 2 to 6 empty the choice is
    // remembered by the colour, but buttons and ticks do not move.
    bool any = false;
    for (int k = 2; k <= 6; ++k) any = any || registered(st, k);
    if (any) {
      pressed(f2.ren_RP);
      flat(f2.tan_rp);
      flat(f2.tan_r6);
      f1.renzoku.bevel_outer = f17.renzoku.bevel_outer = gui::bvLowered;
      f1.renzoku.font.color = gui::clBlue;
      f17.renzoku.font.color = f1.renzoku.font.color;
      f2.renzoku.checked = true;
      f2.tandoku.checked = f2.tandoku_post.checked = false;
      const int s = current_startup_slot(st);
      // The range test guards the index into kidou_sub_file. Script slots 2 and 3 go to entries 1
      // and 2 of the startup slot; an empty one leaves its entry as it was.
      if (s >= 1 && s <= kStartupSlots) {
        if (registered(st, 2)) st.slots.kidou_sub_file[std::size_t(s)][1] = rs.macro_file[2];
        if (registered(st, 3)) st.slots.kidou_sub_file[std::size_t(s)][2] = rs.macro_file[3];
      }
    }
  } else if (ren == 1 || ren == -1) {
    // 5.
    if (ren == 1 || !f2.macro2.checked) {
      single_look(st, true);
      f2.Edit_Tikan.font.color = gui::clBlack;
      // A file that is missing or already shown is not switched to, so the text on screen is not
      // loaded again.
      if (show_slot_one && ren == 1 && registered(st, 1) && platform::file_exists(st.plat, rs.macro_file[1]) &&
          rs.macro_file_now != rs.macro_file[1])
        script::Kirikae_macro(st, 1);
    }
    // Leaves slot 6's script even where the block above was skipped, as for -1 with macro2 ticked:
    // a text that belongs to slot 6 must not stay up in single mode.
    if (show_slot_one && registered(st, 6) && rs.macro_file_now == rs.macro_file[6] &&
        platform::file_exists(st.plat, rs.macro_file[1])) {
      script::Kirikae_macro(st, 1);
      single_look(st, false);
    }
  } else if (ren == 6 && registered(st, 6)) {
    // 6.
    pressed(f2.tan_r6);
    flat(f2.tan_rp);
    flat(f2.ren_RP);
    f2.tandoku_post.checked = true;
    f2.tandoku.checked = f2.renzoku.checked = false;
    f2.PrePost_Panel.visible = true;
    // This tint marks slot 6's text; the white set at the top of the next call removes it.
    f2.memo_macro.color = gui::rgb(228, 255, 255);
  }
  // 7.
  form2color(st);
}

// Tests the same conditions under which Renzoku_c(1) loads slot 1's file, so the question comes up
// only when text would really be replaced. Callers ask here first, because Renzoku_c itself asks
// nothing.
bool single_mode_may_show_slot_one(State& st) {
  const auto& rs = st.script.run;
  const std::string& one = rs.macro_file[1];
  const bool shown_instead = !one.empty() && rs.macro_file_now != one && platform::file_exists(st.plat, one);
  return !shown_instead || may_replace_text(st, one);
}

void Trace_drawClick(State& st) {
  auto& f2 = st.forms.form2;
  // The run reads its scripts from their files, over the text shown: unsaved typing is asked
  // about first while the change warning is on.
  if (script::run_reads_scripts(st) && !script::run_may_discard_typing(st)) return;
  st.script.run.hozon_flag[0] = false;
  // A stop leaves stop_flag true, so it has to be cleared before Macro_jikkou_0 starts the run.
  st.stop_flag = false;
  st.script.run.kari_mode = f2.quit_combo.item_index == 1 ? 1 : 0;
  if (st.script.run.kari_mode == 1) script::set_karix(st);
  script::Macro_jikkou_0(st);
}

namespace {

// Besides raising stop_flag it clears the running marks. panel_lock must return to 0, since
// handlers such as List_fileClick and Replace_bClick do nothing while it is set.
void stop_request(State& st) {
  script::Teisi_Push(st, true);
  st.stop_flag = true;
  st.script.run.hozon_flag[0] = false;
  st.view.men_sort_req = 1;
  st.solver.runs.calc_running = false;
  st.script.run.panel_lock = 0;
}

}  // namespace

void teisiClick(State& st) {
  // The stop works whatever the model's size: a script looping on few nodes can be stopped.
  stop_request(st);
}

// Has two strengths. With more than 100 nodes, or with Button4 hidden, it stops the run and hides
// the stop buttons. Otherwise, say 80 nodes with Button4 showing, it stops nothing and at most
// brings the main window's buttons back.
void kinkyuu_panel_4Click(State& st) {
  auto& f1 = st.forms;
  if (st.model.node_count > 100 || !f1.form1_build.Button4.visible) {
    stop_request(st);
    f1.form1_busy.B_teisi.visible = f1.form1_busy.b_teisi_2.visible = false;
    script::pal_visi(st, 1);
    script::Button_Draw(st);
  } else {
    // Kept because pal_visi and Button_Draw may change it, and this branch must not alter whether
    // the stop button shows.
    const bool teisi = f1.form1_busy.Teisi.visible;
    // Buttons are restored only if neither BitBtn1 nor Button1 can be used, each being disabled or
    // hidden.
    if ((!f1.form1_toprow.BitBtn1.enabled || !f1.form1_toprow.BitBtn1.visible) && (!f1.form1_build.Button1.enabled || !f1.form1_build.Button1.visible)) {
      script::pal_visi(st, 1);
      script::Button_Draw(st);
      f1.form1_busy.Teisi.visible = teisi;
    }
  }
  if (!f1.form1_toprow.Macro_Panel.visible) macro_panel_hyouji(st, 0);
}

void quit_comboChange(State& st) {
  auto& f2 = st.forms.form2;
  // Set before F2_Resize so that the layout is made with the panel's new visibility.
  f2.quit_1kt.visible = f2.quit_combo.item_index == 1;
  script::F2_Resize(st, 0);
  script::set_karix(st);
}

}  // namespace ui
