/*
 * Spreads one font size over the windows and holds the typed panel widths to their limits. The
 * edits hold the values as text: a routine reads them as plain digits, replaces or keeps the old
 * value where the text is no number, limits the result and writes it back, so the box shows what
 * is in force. SizeSettings carries what must outlast a call, such as the last accepted widths and
 * the last font size offered. A menu font change goes through the general font routine first and
 * is redrawn afterwards.
 */
#include "app/size_settings.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/app_state.h"
#include "core/state.h"
#include "forms/TForm1_busy.h"
#include "forms/TForm1_coords.h"
#include "forms/TForm1_filter.h"
#include "forms/TForm1_menus.h"
#include "forms/TForm1_panels.h"
#include "forms/TForm1_params.h"
#include "forms/TForm1_read.h"
#include "forms/TForm1_solver.h"
#include "forms/TForm17.h"
#include "forms/TForm2.h"
#include "forms/TForm6.h"
#include "forms/forms.h"
#include "help/help_window.h"
#include "platform/platform.h"
#include "script/run_state.h"
#include "script/script_state.h"
#include "ui/colour_scheme_apply.h"
#include "ui/param_window.h"
#include "core/view_state.h"
#include "gui/canvas.h"
#include "view/zoom.h"

namespace app {

namespace {

// A whole number of at most eight digits, as the edits hold them; false for anything else.
bool digits_value(const std::string& t, int& v) {
  // Eight digits at most keep std::stoi inside the int range (99999999 fits), and the digit test
  // keeps it from throwing. A sign or a space also counts as no number, so "-5" is refused and v
  // stays as it was.
  if (t.empty() || t.size() > 8 || !std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return false;
  v = std::stoi(t);
  return true;
}
int value_or(const gui::Edit& e, int fallback) {
  int v = 0;
  return digits_value(e.text(), v) ? v : fallback;
}

}  // namespace

// The size must not be negative, since the square root would then have no value to convert. Size
// 10 gives 1.054 * 20 = 21.08, so 21.
int label_height_for(int size) { return int(std::nearbyint(std::sqrt(size / 9.0) * 20.0)); }

void font_size_set(State& st, SizeSettings& s, int size) {
  auto& f1 = st.forms;
  auto& f2 = st.forms.form2;
  // Taken before any control is touched, so that whatever the changes below do to the flag is
  // undone at the end. Typing that was already unsaved stays marked.
  const bool changed = st.script.run.macro_changed;
  s.label_box_h = s.maxmin_line_h = label_height_for(size);
  f2.Edit17.set_text(std::to_string(size));  // the script window's font-size box
  // The picture, the main window's canvas and the entity lists write in the script's font.
  auto& pic = st.view.BakBMP.font;
  // The name is copied before memo_macro itself is set to Courier New further down, so these
  // controls get the font the memo had on entry. Moving that loop up would change the result.
  pic.name = f2.memo_macro.font.name;
  pic.size = size;
  f1.form1_window.font.name = f2.memo_macro.font.name;
  f1.form1_window.font.size = size;
  auto& f6 = f1.form6;
  for (gui::Control* c : {(gui::Control*)&f6.ListBox_NXYZ, (gui::Control*)&f6.ListBox_Elem, (gui::Control*)&f6.Memo_NList,
                          (gui::Control*)&f6.Memo_Elist}) {
    c->font.name = f2.memo_macro.font.name;
    c->font.size = size;
  }
  // All nine take the size, but List_file, File_Now, Target_e and Edit11 are missing from the next
  // loop and keep their own font name.
  for (gui::Control* c : {(gui::Control*)&f2.memo_macro, (gui::Control*)&f2.ListBox_Process, (gui::Control*)&f2.List_file,
                          (gui::Control*)&f2.List_Shori_File, (gui::Control*)&f2.File_Now, (gui::Control*)&f2.Target_e,
                          (gui::Control*)&f1.form1_solver.Memo_macro_2, (gui::Control*)&f1.form1_busy.Edit11,
                          (gui::Control*)&f1.form1_panels.list_renzoku}) {
    c->font.size = size;
  }
  for (gui::Control* c : {(gui::Control*)&f2.memo_macro, (gui::Control*)&f2.ListBox_Process,
                          (gui::Control*)&f2.List_Shori_File, (gui::Control*)&f1.form1_solver.Memo_macro_2,
                          (gui::Control*)&f1.form1_panels.list_renzoku})
    c->font.name = "Courier New";
  gui::MenuItem* const ticks[] = {&f1.form1_menus.fsize_9, &f1.form1_menus.fsize_10, &f1.form1_menus.fsize_11, &f1.form1_menus.fsize_12, &f1.form1_menus.fsize_13, &f1.form1_menus.fsize_14};
  for (gui::MenuItem* m : ticks) m->checked = false;
  for (gui::MenuItem* m : f2.fsize_items) m->checked = false;
  // Both tick lists must run from 9 to 14 in order: size 12 ticks entry 3 of each. Any other size
  // leaves them all cleared.
  if (size >= 9 && size <= 14) ticks[size - 9]->checked = f2.fsize_items[size - 9]->checked = true;
  help::font_size_set(st, size);
  // The parameter window's group tabs and its layout follow the new size.
  f1.form17.koumoku.font.size = std::min(size, 11);
  ui::size_set(st);
  // A font change is no edit of the script.
  st.script.run.macro_changed = changed;
}

void font_size_set_b(State& st, SizeSettings& s, int size) {
  font_size_set(st, s, size);
  view::kakudai_Idou(st);
  auto& f = st.forms;
  // The saved size moves only when the strip is shown. With 9 saved, choosing 12 shows it, 12
  // again does not, and going back to 9 does.
  if (st.app.start_panel_mode <= -1 && size != s.saved_font_size) {
    f.form1_menus.Panel51.visible = true;
    f.form1_menus.Panel51.top = f.form1_coords.BitBtn_hida.top + 100;
    f.form1_panels.Panel50.bevel_outer = gui::bvRaised;
    s.saved_font_size = size;
  }
}

void haba_Size_c(State& st, SizeSettings& s) {
  auto& f = st.forms;
  gui::Edit* const edits[4] = {&f.form1_panels.Edit24, &f.form1_panels.Edit26, &f.form1_panels.Edit37, &f.form1_panels.Edit_koum};
  auto& w = s.panel_width_set;
  for (int k = 0; k < 4; ++k) {
    // Text that is no number leaves the last accepted width in place, and that width is written
    // back below.
    int v = 0;
    if (digits_value(edits[k]->text(), v)) w[std::size_t(k)] = v;
  }
  const int lo = st.plat.screen.width < 1300 ? 70 : 80;
  w[0] = std::clamp(w[0], lo, lo + 20);
  // Needs w[0] already limited. On a 1920 wide screen, "120" and "85" become 100 and 100: the
  // second is first raised to 90, then to the first.
  w[1] = std::max(w[0], std::clamp(w[1], 90, 150));
  w[2] = std::max(w[2], 50);
  w[3] = std::clamp(w[3], 30, 65);
  for (int k = 0; k < 4; ++k) edits[k]->set_text(std::to_string(w[std::size_t(k)]));
  for (gui::Edit* e : {&f.form1_filter.Edit20, &f.form1_filter.Edit21})
    if (e->text().size() <= 2) e->set_text("152");
}

void Edit20_21_Check(State& st) {
  auto& f = st.forms;
  // One text of two characters or fewer stops the whole check, so a "15" is not turned into 148.
  if (f.form1_filter.Edit20.text().size() <= 2 || f.form1_filter.Edit21.text().size() <= 2 || f.form1_panels.Edit42.text().size() <= 2) return;
  const int a = std::clamp(value_or(f.form1_filter.Edit20, 152), 148, 240);
  const int b = std::max(a, std::clamp(value_or(f.form1_filter.Edit21, 152), 148, 240));
  // A PrePost panel width that is no number takes the form's 140.
  const int c = std::clamp(value_or(f.form1_panels.Edit42, 140), 120, 160);
  // Rounds down to a multiple of 4. The limits are multiples of 4 themselves, so the result stays
  // in range: "203" and "150" both end as 200.
  f.form1_filter.Edit20.set_text(std::to_string(a / 4 * 4));
  f.form1_filter.Edit21.set_text(std::to_string(b / 4 * 4));
  f.form1_panels.Edit42.set_text(std::to_string(c / 4 * 4));
  f.form1_panels.Panel35.bevel_outer = gui::bvRaised;
  ui::color_set(st);
}

void panel_size_check(State& st) {
  auto& f = st.forms.form1_panels;
  int p = value_or(f.Edit40, 0), b = value_or(f.Edit39, 0), w = value_or(f.Edit42, 0);
  int pr = value_or(f.Edit41, 0), br = value_or(f.Edit38, 0);
  const bool qz = st.app.Qz_mode != 0;
  p = std::max(p, qz ? 270 : 220);
  b = std::max(b, qz ? 35 : 22);
  pr = std::max(pr, 200);
  br = std::max(br, qz ? 25 : 22);
  w = std::clamp(w, 120, 200);
  // Comes after the lower limits. The least pr (200) is below the least p (220 or 270), so this
  // cut cannot undo the minimum; the same holds for br and b. With 250 and 400 typed and Qz_mode
  // 0, both become 250.
  pr = std::min(pr, p);
  br = std::min(br, b);
  f.Edit40.set_text(std::to_string(p));
  f.Edit39.set_text(std::to_string(b));
  f.Edit42.set_text(std::to_string(w));
  f.Edit41.set_text(std::to_string(pr));
  f.Edit38.set_text(std::to_string(br));
}

void Front_Adv_KeikokuClick(State& st) {
  auto& f = st.forms;
  if (f.form1_panels.Set_Whole_Style_drag_auto) return;  // in arrangement mode a click drags
  const std::string& t = f.form1_read.Front_Adv_Keikoku.text();
  int v = 0;
  if (!digits_value(t, v)) return;
  if (!f.form1_params.para_Panel.visible) f.form1_params.para_edit.color = gui::clWhite;
  f.form1_params.para_Panel.visible = f.form1_panels.Para_red.visible = f.form1_panels.para_blue.visible = true;
  f.form1_params.para_Panel.width = v + 10;
  // Both buttons are placed from the panel's right edge. For "200" the panel is 210 wide; with
  // buttons 20 wide, para_blue starts at 187 and Para_red at 166, one pixel apart.
  f.form1_panels.para_blue.left = f.form1_params.para_Panel.width - f.form1_panels.Para_red.width - 3;
  f.form1_panels.Para_red.left = f.form1_params.para_Panel.width - f.form1_panels.Para_red.width - f.form1_panels.para_blue.width - 4;
  const gui::Control& left_one = f.form1_panels.Para_red.left < f.form1_panels.para_blue.left ? (gui::Control&)f.form1_panels.Para_red : f.form1_panels.para_blue;
  const gui::Control& right_one = &left_one == &f.form1_panels.Para_red ? (gui::Control&)f.form1_panels.para_blue : f.form1_panels.Para_red;
  f.form1_params.para_edit.width = left_one.left - 2 - f.form1_params.para_edit.left;
  // With form2 open, para_jyouhou runs on under the buttons to 5 short of the right one's end, and
  // para_edit is narrowed by 3 more. Otherwise para_jyouhou stops 5 before the left button.
  if (st.forms.form2.visible) {
    f.form1_params.para_jyouhou.width = right_one.left + f.form1_panels.Para_red.width - 5 - f.form1_params.para_jyouhou.left;
    f.form1_params.para_edit.width = left_one.left - 5 - f.form1_params.para_edit.left;
  } else {
    f.form1_params.para_jyouhou.width = left_one.left - 5 - f.form1_params.para_jyouhou.left;
  }
}

}  // namespace app
