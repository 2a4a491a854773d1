/*
 * Runs the panel of fifteen buttons, each tied to a companion script PrePost_k.kzt whose path is
 * derived from the main script in slot 1. When a main script is set, set_post_button_form18_all
 * looks up the companions, labels the buttons from the scripts' first lines and chooses the grid.
 * A click goes to PrePost_jikkou, which resets the state, puts the companion in slot 6, runs it
 * and brings the controls back. panel_init_temp repaints the buttons from the files on disk, so a
 * mark on one button must be made after it. attach_prepost_panel connects the clicks and the slots
 * and has to run before either is used.
 */
#include "ui/prepost_panel.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/app_state.h"
#include "core/colour_scheme.h"
#include "core/command_handlers.h"
#include "core/message_box.h"
#include "core/mesh_state.h"
#include "core/model_tables.h"
#include "core/path_helpers.h"
#include "core/selection_state.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "core/view_state.h"
#include "forms/TForm1_build.h"
#include "forms/TForm1_busy.h"
#include "forms/TForm1_modes.h"
#include "forms/TForm1_panels.h"
#include "forms/TForm1_para.h"
#include "forms/TForm1_sets.h"
#include "forms/TForm1_view.h"
#include "forms/TForm11.h"
#include "forms/TForm18.h"
#include "forms/TForm2.h"
#include "forms/TForm3.h"
#include "forms/TForm4.h"
#include "forms/TForm7.h"
#include "forms/forms.h"
#include "gui/widgets.h"
#include "mesh/entity_list.h"
#include "mesh/filter_bar.h"
#include "platform/files.h"
#include "script/busy_state.h"
#include "script/names.h"
#include "script/prepost_items.h"
#include "script/run_driver.h"
#include "script/run_reset.h"
#include "script/script_state.h"
#include "script/script_window_text.h"
#include "script/tokenizer.h"
#include "ui/script_window/script_window.h"

namespace ui {

namespace {

constexpr gui::Color kGrey = gui::rgb(128, 128, 128);

// An unregistered slot holds an empty path, which counts as missing without asking the platform.
bool exists(State& st, const std::string& path) { return !path.empty() && platform::file_exists(st.plat, path); }

// Face colour of a live button: the fixed-procedure colour, or button 2's for a refused task.
gui::Color live_colour(const State& st) {
  return st.app.task_num_max < 1 ? st.forms.form3.p_ve2.color : st.forms.form3.P_tei.color;
}

// Only the word is lowered, so the prefix must be given in lower case. A word shorter than the
// prefix, including an empty one, does not match.
bool starts_lower(const std::string& word, const char* prefix) {
  return script::lower_ascii(word.substr(0, std::char_traits<char>::length(prefix))) == prefix;
}

// The whole model is the displayed part.
void show_whole_model(State& st) {
  // Both loops write the same table, nodes in column 1 and elements in column 2, so both counts
  // are limited by its rows. With 101 rows and 500 nodes, rows 1 to 100 are set; row 0 is not
  // used, and an empty table gives a limit of -1 and no pass at all.
  auto& m = st.model;
  const std::int32_t nodes = std::min<std::int32_t>(m.node_count, std::int32_t(m.elem_draw_flag.rows()) - 1);
  const std::int32_t elems = std::min<std::int32_t>(m.elem_count, std::int32_t(m.elem_draw_flag.rows()) - 1);
  for (std::int32_t n = 1; n <= nodes; ++n) m.elem_draw_flag[std::size_t(n)][1] = 1;
  for (std::int32_t e = 1; e <= elems; ++e) m.elem_draw_flag[std::size_t(e)][2] = 1;
}

// The controls of button k's items, for loops over all five.
std::vector<gui::Control*> item_controls(TForm18& f, std::int32_t k) {
  // The pointers refer to the form's own controls and are not owned by the vector. k must be 1 to
  // 15.
  return {f.text_item_1[k], f.text_item_2[k], f.text_item_3[k], f.choice_item_1[k], f.choice_item_2[k]};
}

}  // namespace

// Only the part that Dname_path_ya returns enters the result, so main scripts for which it returns
// the same text share one set of companions. The file need not exist.
std::string Define_Post_Name_k(const std::string& mfile, std::int32_t k) {
  return core::Dname_path_ya(mfile) + "PrePost_" + std::to_string(k) + ".kzt";
}

// The reverse of Define_Post_Name_k: gives the button number of a script path, or 0 if it is no
// companion. The last four characters are taken as the extension without looking at them, and
// letter case does not matter.
std::int32_t define_k(const std::string& mname) {
  const std::string lower = script::lower_ascii(mname);
  for (std::int32_t k = 1; k <= 15; ++k) {
    const std::string want = "prepost_" + std::to_string(k);
    // Sizes are unsigned, so without this test the subtraction below would wrap for a short name
    // and compare would throw.
    if (lower.size() < want.size() + 4) continue;
    // The prefix is part of the comparison, so numbers cannot be confused: for "PrePost_12.kzt", k
    // = 2 compares "repost_12" with "prepost_2" and fails, and k = 12 matches.
    if (lower.compare(lower.size() - 4 - want.size(), want.size(), want) == 0) return k;
  }
  return 0;
}

// Puts the panel back to its unlabelled state: items hidden and default captions. Whatever
// Read_and_set_button had set up is lost, so it must come before the script heads are read, not
// after.
void panel_init_comp(State& st) {
  auto& f = st.forms.form18;
  f.spanel.enabled = true;
  f.spanel.bevel_outer = gui::bvRaised;
  f.spanel.bevel_width = 2;
  f.caption = st.app.captionx;
  for (std::int32_t k = 1; k <= 15; ++k) {
    for (gui::Control* c : item_controls(f, k)) c->visible = false;
    f.prepost_button[k]->caption = "PrePost_" + std::to_string(k);
  }
  if (st.english_ui) {
    f.spanel.caption.clear();
    f.Label1.caption.clear();
  }
  panel_init_temp(st);
}

// Without a main script on disk nothing is repainted, and the buttons keep their last look.
void panel_init_temp(State& st) {
  const std::string& main = st.script.run.macro_file[1];
  if (exists(st, main)) panel_init_temp_buf(st, main);
}

// Returns whether at least one companion exists. Captions and item boxes are not touched, so this
// may be called on each click. A path of three characters or fewer is refused before anything
// changes.
bool panel_init_temp_buf(State& st, const std::string& buf) {
  if (buf.size() <= 3) return false;
  auto& f = st.forms.form18;
  // 1. Grey: no companion script.
  for (std::int32_t k = 1; k <= 15; ++k) {
    // Every button is greyed first, so one whose script has since been deleted does not stay live.
    // The zero bevel width also tells form18color that the button is dead.
    gui::Panel& b = *f.prepost_button[k];
    b.font.color = kGrey;
    b.color = st.forms.form7.color;
    b.bevel_width = 0;
  }
  // 2. Live: the companion script exists.
  std::int32_t lowest = 0;
  // The loop counts down so that the last hit is the lowest number: with companions 2, 5 and 9,
  // lowest ends at 2.
  for (std::int32_t k = 15; k >= 1; --k) {
    if (!exists(st, Define_Post_Name_k(buf, k))) continue;
    gui::Panel& b = *f.prepost_button[k];
    b.color = live_colour(st);
    b.bevel_width = st.forms.form1_build.Button1.bevel_width;
    b.font.color = gui::clBlack;
    lowest = k;
  }
  // 3. A free slot 6 takes the lowest companion script that exists, never a missing one.
  auto& list = st.forms.form2.List_file.items;
  // The list counts from 0, so item 5 is the line of slot 6. A line that already has text is kept,
  // and macro_file[6] with it.
  const bool line6_empty = list.count() < 6 || list[5].empty();
  if (line6_empty && lowest > 0) {
    const std::string path = Define_Post_Name_k(buf, lowest);
    st.script.run.macro_file[6] = path;
    while (list.count() < 6) list.add("");
    // The list gets the shorter display name, while macro_file[6] keeps the full path that is
    // opened. The loop before this fills missing lines so that item 5 exists.
    list.set(5, core::Aname(path));
  }
  // 4.
  for (std::int32_t k = 1; k <= 15; ++k) f.prepost_button[k]->bevel_outer = gui::bvRaised;
  for (gui::Panel* p : {&f.nsel_b_1, &f.nsel_r_1, &f.esel_b_1, &f.esel_r_1}) p->enabled = false;
  return lowest > 0;
}

// The layout and labels follow mfile, whereas panel_init_comp colours the buttons from
// macro_file[1]; the two agree when mfile is the script registered in slot 1. The order matters:
// reset first, then the grid, then the labels and docking at the end.
void set_post_button_form18_all(State& st, const std::string& mfile) {
  auto& f = st.forms.form18;
  auto& f2 = st.forms.form2;
  // 1.
  panel_init_comp(st);
  // 2.
  std::int32_t kmax = 0;
  // The highest number that exists is wanted, not how many there are, because the grid has to
  // reach that button.
  for (std::int32_t k = 15; k >= 1 && kmax == 0; --k)
    if (exists(st, Define_Post_Name_k(mfile, k))) kmax = k;
  // 3.
  if (kmax >= 1) post_set(st, kmax <= 9 ? 3 : kmax <= 12 ? 4 : 5);
  // 4. Slot 6 ends with the lowest companion script.
  for (std::int32_t k = 15; k >= 1; --k) {
    // Slot 6 is overwritten at each script found, and the path is stored before the head is read.
    // Counting down leaves the lowest one there.
    const std::string path = Define_Post_Name_k(mfile, k);
    if (!exists(st, path)) continue;
    st.script.run.macro_file[6] = path;
    Read_and_set_button(st, path);
    f.prepost_button[k]->font.color = gui::clBlack;
  }
  // 5.
  if (kmax == 0) {
    f.visible = false;
  } else {
    f.visible = true;
    f2.macrok6.enabled = true;
    script::F2_Resize(st, 0);
    f2.ren_RP.enabled = true;
  }
  // 6.
  auto& f7 = st.forms.form7;
  // form11 is moved before the panel is docked, because form18_idou may place the panel against
  // form11's right side.
  if (st.forms.form11.visible) {
    st.forms.form11.left = f7.left;
    st.forms.form11.top = f7.top + f7.height;
  }
  // 7.
  form18_idou(st);
}

// Reads the labels from the first eight lines of a companion script without running it. The first
// button line counts and later ones are ignored; reading stops after four item lines or at a word
// that begins with "end".
void Read_and_set_button(State& st, const std::string& pfile) {
  std::vector<std::string> lines;
  // A head that cannot be read (missing, binary) labels nothing; the run says why.
  if (!script::read_script_file(st, pfile, lines).ok) return;
  auto& items = st.script.script_items;
  bool button_done = false;
  int item_lines = 0;
  const std::size_t n_max = std::min<std::size_t>(lines.size(), 8);
  for (std::size_t n = 1; n <= n_max; ++n) {
    const std::int32_t i = -std::int32_t(n);
    // A negative line lists nothing and rewrites no shorthand.
    script::Define_buf2x(st, i, lines[n - 1]);
    // Define_buf2x fills the shared script_items, so the first word is taken again for each line,
    // and the Define calls below must come before the next line is split.
    const std::string& w = items[0];
    // Three letters are enough and case is ignored, so "Button" and "BUT" both match.
    if (w.compare(0, 4, "ボタ") == 0 || starts_lower(w, "but")) {
      if (!button_done) script::Define_button_f18(st, i);
      button_done = true;
    } else if (w.compare(0, 4, "アイ") == 0 || starts_lower(w, "ite")) {
      script::Define_item_text_f18(st, i);
      if (++item_lines >= 4) break;
    } else if (starts_lower(w, "end")) {
      break;
    }
  }
}

// Everything that can refuse the run comes before the reset: button number, running script, main
// script, companion, unsaved text. A refused click therefore leaves the model and the script slots
// as they were. After the run, the steps that restore the controls do not depend on how the script
// ended.
void PrePost_jikkou(State& st, std::int32_t j) {
  if (j < 1 || j > 15) return;
  auto& f1 = st.forms;
  auto& f2 = st.forms.form2;
  auto& f18 = st.forms.form18;
  auto& rs = st.script.run;
  // 1. Not while a run is in progress.
  if (rs.panel_lock || f1.form1_busy.Teisi.visible) return;
  // 2.
  st.stop_flag = false;
  st.script_error = false;
  f1.form1_busy.Edit11.visible = false;
  // Kept from before the reset and the run, then given back to Button8, Button4 and Button1 alike
  // in step 13.
  const bool button8 = f1.form1_build.Button8.visible;
  // 3. A missing script is named, so the user knows why nothing ran.
  const std::string main = rs.macro_file[1];
  if (!exists(st, main)) {
    if (main.empty())
      core::message_box(st, "ERROR No main script is registered (slot 1): the PrePost button has nothing to run",
                        "エラー　メインスクリプト（登録１）がありません。定型処理ボタンは実行できません");
    else
      core::message_box(st, "ERROR The main script does not exist: " + main,
                        "エラー　メインスクリプトが存在しません： " + main);
    return;
  }
  // The name is built from the main script at each click, so a companion added or removed since
  // the last repaint is judged by what is on disk now.
  const std::string comp = Define_Post_Name_k(main, j);
  if (!exists(st, comp)) {
    core::message_box(st, "ERROR The PrePost script does not exist: " + comp,
                      "エラー　定型処理スクリプトが存在しません： " + comp);
    return;
  }
  // The companion script is read over the script window's text: unsaved typing is asked about
  // before anything is reset.
  if (!script::run_may_discard_typing(st)) return;
  // 4. Reset for a PrePost run.
  script::Trace_Shokica_prepost(st);
  mesh::Form6_reset(st);
  mesh::all_white(st);
  core::call(st, st.settings.slots.push_surface, 0);
  st.mesh.sel.sel_mode = 0;
  st.script.messages.message_count = -1;
  st.script.messages.message_calls = 0;
  // 5.
  show_whole_model(st);
  // 6.
  rs.macro_file[6] = comp;
  // The slot and the current name are set together; the slot is what Renzoku_c(st, 6) selects, and
  // the current name identifies the script for the window and the panel.
  rs.macro_file_now = comp;
  f2.macro6.checked = true;
  Renzoku_c(st, 6);
  // Checked once more after Renzoku_c, so that slot 6 is the selected one when the run starts,
  // whatever that call did to the choice.
  f2.macro6.checked = true;
  // 7.
  script::Macro_jikkou_0(st);
  // 8.
  button_ena(st, true);
  list_hyouji(st);
  // 9.
  if (!f1.form1_view.Panel26.visible && f1.form1_para.para_combo.left > 10) f1.form1_view.Panel26.visible = true;
  // 10.
  const auto& s = st.settings;
  f2.tan_rp.color = core::colour_of(s, 13);
  f2.ren_RP.color = core::colour_of(s, 13);
  f2.tan_r6.color = core::colour_of(s, 19);
  // 11.
  st.forms.form11.b_button.bevel_outer = gui::bvRaised;
  f18.spanel.enabled = true;
  // label_check repaints form11's button only while it is raised, so the bevel is set first.
  label_check(st);
  // 12.
  if (st.model.neset_count > 0) f1.form1_sets.NodeElem_setp.visible = f1.form1_sets.Combo_NE.enabled;
  // 13.
  f1.form1_build.Button8.visible = f1.form1_build.Button4.visible = f1.form1_build.Button1.visible = button8;
  // 14.
  item_show_A(st, j);
}

// Builds the window caption from the button's name and its filled items. With captionx "K", button
// 3 labelled "Stress", texts 10 and 20 and choice "max", it reads "K PrePost_3 Stress   [10-20]
// [max]". The third text appears only when all three are filled.
void item_show_A(State& st, std::int32_t j) {
  if (j < 1 || j > 15) return;
  auto& f = st.forms.form18;
  std::string c = st.app.captionx + " " + "PrePost_" + std::to_string(j) + " " + f.prepost_button[j]->caption;
  // Hidden items count as empty, since a box may still hold text from before it was hidden.
  auto text_of = [](const gui::Edit* e) { return e->visible && !e->text().empty() ? e->text() : std::string(); };
  const std::string x1 = text_of(f.text_item_1[j]), x2 = text_of(f.text_item_2[j]), x3 = text_of(f.text_item_3[j]);
  if (!x1.empty() && !x2.empty() && !x3.empty()) {
    c += "   [" + x1 + "-" + x2 + "-" + x3 + "]";
  } else if (!x1.empty() && !x2.empty()) {
    c += "   [" + x1 + "-" + x2 + "]";
  } else {
    if (!x1.empty()) c += "   [" + x1 + "]";
    if (!x2.empty()) c += "   [" + x2 + "]";
  }
  auto choice_of = [](const gui::ComboBox* b) { return b->visible && !b->text().empty() ? b->text() : std::string(); };
  const std::string c1 = choice_of(f.choice_item_1[j]), c2 = choice_of(f.choice_item_2[j]);
  if (!c1.empty() && !c2.empty()) {
    c += "  [" + c1 + "-" + c2 + "]";
  } else {
    if (!c1.empty()) c += "  [" + c1 + "]";
    if (!c2.empty()) c += "  [" + c2 + "]";
  }
  f.caption = c;
}

void item_show_B(State& st, std::int32_t j) { item_show_A(st, j); }

// A script that is not a companion clears the mark from the buttons but leaves Label1 as it was.
void prepost_edit1_set(State& st, const std::string& Mname) {
  const std::int32_t k = define_k(Mname);
  auto& f = st.forms.form18;
  if (k >= 1) {
    panel_set(st, k);
    f.Label1.caption = "PrePost_" + std::to_string(k);
    f.spanel.font.color = gui::clBlack;
  } else {
    panel_init_temp(st);
  }
}

void panel_set(State& st, std::int32_t j) {
  // The repaint raises whichever button was lowered before, so at most one is marked. It also
  // means that a number outside 1 to 15 simply clears the mark.
  panel_init_temp(st);
  if (j < 1 || j > 15) return;
  gui::Panel& b = *st.forms.form18.prepost_button[j];
  b.bevel_outer = gui::bvLowered;
  b.font.color = gui::clWhite;
  b.color = core::RColor_P(st.forms.form1_modes.ComboBox4.item_index);
}

void panel_cansel_k(State& st, std::int32_t j) {
  // The repaint has to come first, or it would undo the grey text set below. The button ends
  // raised with a live face and grey text, whether or not its script exists.
  panel_init_temp(st);
  if (j < 1 || j > 15) return;
  gui::Panel& b = *st.forms.form18.prepost_button[j];
  b.bevel_outer = gui::bvRaised;
  b.font.color = kGrey;
  b.color = live_colour(st);
}

// The script error flag is cleared for both values of okk, so code that needs the result of a run
// must read it before this call.
void button_ena(State& st, bool okk) {
  st.forms.form18.ComboBox1.enabled = okk;
  st.script_error = false;
}

void list_hyouji(State& st) {
  auto& m = st.model;
  const std::int32_t nodes = std::min<std::int32_t>(m.node_count, std::int32_t(m.node_flag.rows()) - 1);
  const std::int32_t elems = std::min<std::int32_t>(m.elem_count, std::int32_t(m.elem_flag.rows()) - 1);
  // Column 1 is overwritten from column 2 for nodes and elements before the list is rebuilt.
  // Counts are limited to the table rows, so a table smaller than the model is not overrun.
  for (std::int32_t n = 1; n <= nodes; ++n) m.node_flag[std::size_t(n)][1] = m.node_flag[std::size_t(n)][2];
  for (std::int32_t e = 1; e <= elems; ++e) m.elem_flag[std::size_t(e)][1] = m.elem_flag[std::size_t(e)][2];
  mesh::jyouhou_list(st);
}

void label_check(State& st) {
  auto& f4 = st.forms.form4;
  auto& f = st.forms.form18;
  auto& sel = st.mesh.sel;
  for (int k = 0; k < 6; ++k) {
    f4.slot_label[k]->visible = false;
    f4.slot_check[k]->visible = false;
  }
  // The third entry is the selection mode at this moment, so the table must be written again after
  // sel_mode changes.
  const std::int32_t order[7] = {1, 10, sel.sel_mode, 1, 1, 1, -21};
  for (int k = 0; k < 7; ++k) sel.junbanx[k] = order[k];
  // Hidden by default and shown again only by the test below; label10's click handler looks at
  // this visibility before it acts.
  f.Checkbox10.visible = false;
  f.label10.visible = true;
  f.label10.color = gui::clBtnFace;
  f.label10.caption = std::to_string(sel.junbanx[0]);
  // Modes 1 and 11, set by the two b buttons, pass this test; 2 and 12 do not.
  if (sel.disp_mode % 10 == 1) {
    show_whole_model(st);
    auto& m = st.model;
    const std::int32_t elems = std::min<std::int32_t>(m.elem_count, std::int32_t(m.elem_flag.rows()) - 1);
    std::int32_t flagged = 0;
    for (std::int32_t e = 1; e <= elems; ++e) flagged += m.elem_flag[std::size_t(e)][1] != 0;
    // The box is offered only for a partial selection: 40 of 100 elements show it, 0 or 100 do
    // not.
    if (sel.disp_mode == 11 && flagged >= 1 && flagged < elems) f.Checkbox10.visible = true;
  }
  auto& b = st.forms.form11.b_button;
  if (b.bevel_outer == gui::bvRaised) {
    b.color = st.forms.form3.P_tei.color;
    b.font.color = gui::clBlack;
  }
}

// The mode is stored before the calls that follow, so that they work with the new one. The click
// handlers run label_check afterwards, which relies on the button i_panel_draw has raised.
void node_draw(State& st, std::int32_t mode) {
  st.mesh.sel.disp_mode = mode;
  st.mesh.sel.junbanx[0] = 1;
  mesh::setten_sel(st, 4);
  mesh::Pcolor_set(st, -1);
  if (st.handlers.Byouga_nmaru != nullptr) st.handlers.Byouga_nmaru(st);
  mesh::jyouhou_list(st);
  i_panel_draw(st);
}

void Elem_draw(State& st, std::int32_t mode) {
  st.mesh.sel.disp_mode = mode;
  // These entries and the sort request are set before men_make_mac and the drawing handler are
  // called, so both see them. Handlers may be unset, in which case that step is skipped.
  st.mesh.men_no_tbl[7] = -1;
  st.mesh.men_no_tbl[8] = -1;
  st.view.men_sort_req = 1;
  mesh::Pcolor_set(st, -1);
  script::Button_shoukyo(st);
  if (st.handlers.men_make_mac != nullptr) st.handlers.men_make_mac(st, 2);
  if (st.handlers.Byouga_e != nullptr) st.handlers.Byouga_e(st, 1);
  script::Button_Draw(st);
  i_panel_draw(st);
}

void i_panel_draw(State& st) { st.forms.form11.b_button.bevel_outer = gui::bvRaised; }

// The handlers keep a pointer to st, so the State must stay at the same address for as long as the
// forms can send events. k is captured by value, which gives each button its own number.
void attach_prepost_panel(State& st) {
  auto& f = st.forms.form18;
  State* s = &st;
  for (std::int32_t k = 1; k <= 15; ++k) {
    f.prepost_button[k]->on_click = [s, k] { PrePost_jikkou(*s, k); };
    for (gui::ComboBox* c : {f.choice_item_1[k], f.choice_item_2[k]})
      c->on_click = [s, k] {
        // Changing a choice raises a marked button again, and the caption then shows the new
        // value.
        panel_init_temp(*s);
        item_show_A(*s, k);
      };
    for (gui::Edit* e : {f.text_item_1[k], f.text_item_2[k], f.text_item_3[k]})
      e->on_click = [s] { panel_init_temp(*s); };
  }
  f.nsel_b_1.on_click = [s] { node_draw(*s, 1), label_check(*s); };
  f.nsel_r_1.on_click = [s] { node_draw(*s, 2), label_check(*s); };
  f.esel_b_1.on_click = [s] { Elem_draw(*s, 11), label_check(*s); };
  f.esel_r_1.on_click = [s] { Elem_draw(*s, 12), label_check(*s); };
  f.Checkbox10.on_click = [s] { mesh::E_Check(*s, 10); };
  f.label10.on_click = [s] {
    if (s->forms.form18.Checkbox10.visible) mesh::E_Check(*s, 10);
  };
  // ComboBox1 is disabled whenever the panel is shown; the end of a PrePost run enables it again.
  f.on_show = [s] { button_ena(*s, false); };
  // The order is fixed: form11 goes to its place first, then the docking choice is updated from
  // where the panel was dragged, and form18_idou snaps the panel by that choice.
  f.on_mouse_move = [s](unsigned, int, int) {
    auto& f11 = s->forms.form11;
    const auto& f7 = s->forms.form7;
    if (f11.visible) {
      f11.left = f7.left;
      f11.top = f7.top + f7.height;
    }
    mouse_set_idou(*s);
    form18_idou(*s);
  };
  // The main window's docking choice re-docks the panel.
  st.forms.form1_panels.Location_Teikei.on_click = [s] {
    if (!s->forms.form1_panels.Set_Whole_Style_drag_auto) form18_idou(*s);  // in arrangement mode a click drags
  };
  // Other modules reach the panel through these slots. They share one signature, so functions
  // without a number ignore the argument, and each takes the State it is called with instead of
  // the captured one.
  auto& sl = st.settings.slots;
  sl.panel_init_temp = [](State& x, std::int32_t) { panel_init_temp(x); };
  // The companion script now shown in the script window is marked on the panel.
  sl.prepost_edit1_set = [](State& x, std::int32_t) { prepost_edit1_set(x, x.script.run.macro_file_now); };
  sl.post_set = [](State& x, std::int32_t k) { post_set(x, k); };
  sl.Bsize_set = [](State& x, std::int32_t i) { Bsize_set(x, i); };
  sl.form18_idou = [](State& x, std::int32_t) { form18_idou(x); };
  sl.form18color = [](State& x, std::int32_t) { form18color(x); };
}

}  // namespace ui
