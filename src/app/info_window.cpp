/*
 * Sets up the information window held in form13 and fills its boxes from the settings, the model
 * counts and the size typed on the main window. Creation has to run first: it fixes the base
 * layout and hooks up the click and close handlers, and later routines compute positions from
 * edges it has set. The English texts are a second pass over the finished form, so they can also
 * hide controls the first pass showed. Results are kept in the controls themselves, apart from the
 * Windows generation flag, which goes to st.app.
 */
#include "app/info_window.h"

#include <string>

#include "core/state.h"
#include "core/text_helpers.h"
#include "core/wait.h"
#include "platform/system_info.h"
#include "script/queries.h"
#include "core/app_state.h"
#include "forms/forms.h"
#include "forms/TForm1_coords.h"
#include "forms/TForm1_sets.h"
#include "forms/TForm1_toprow.h"
#include "forms/TForm4.h"
#include "forms/TForm7.h"
#include "forms/TForm13.h"
#include "core/model_tables.h"
#include "core/number_format.h"
#include "script/script_state.h"

namespace app {

namespace {

// A size part: one or more digits (an empty part is no number).
bool size_value(const std::string& s, int& v) {
  // Nine digits at most keep std::stoi inside the int range: 999999999 still fits, while a
  // ten-digit text could throw.
  if (s.size() > 9 || !core::Intcheck_s1(s)) return false;
  v = std::stoi(s);
  return true;
}

}  // namespace

// Expects to run once per window: without priority processing, step 4 takes 100 pixels off Edit21,
// and a second pass would take them again.
void info_FormCreate(State& st) {
  auto& w = st.forms.form13;
  auto& f1 = st.forms.form1_sets;
  // The batch file paths are made by appending straight to this text, so it has to end with a
  // backslash.
  const std::string& work = st.app.work_folder;
  // The Japanese form's captions are the window's table's; its first texts:
  w.Edit32.set_text("900-600");
  w.Edit2.set_text("　解法");

  // 1. English title.
  if (st.english_ui) {
    w.caption = "Version Information";
    w.Label2.caption = "Tolvanrix Version Information";
    const double version = st.script.dispatch.script_version;
    w.edit_ver.set_text(core::Sishago(version, version < 0 ? 5 : 4));
    for (gui::Control* c : {(gui::Control*)&w.edit_ver, (gui::Control*)&w.edit4, (gui::Control*)&w.Label2})
      c->font.size = 10;
  }
  // 2. The user's batch files and the work folder.
  w.edit27.set_text(work + "Tolvanrix\\batch_top.bat");
  w.edit28.set_text(work + "Tolvanrix\\batch_end.bat");
  w.Edit21.set_text(work);
  // 3. Layout: as wide inside as the table makes it (room for the whole capacity line and
  // version); the wide boxes stretched across Panel1.
  w.Panel1.width = w.Panel9.width = w.client_w;
  w.Model_info_NE.left = w.Data_Scrip_Model.left = 3;
  w.Model_info_NE.top = w.Para_Edit_E.top + w.Para_Edit_E.height;
  w.Data_Scrip_Model.top = w.Model_info_NE.top + w.Model_info_NE.height;
  w.Data_Scrip_Model.width = w.Panel1.width - 6;
  w.Model_info_LINE.width = 90;
  // The line box sits 3 pixels from the right edge and the model box fills what is left of it.
  // With Panel1 400 wide, the line box starts at 307 and the model box, starting at 3, becomes 304
  // wide.
  w.Model_info_LINE.left = w.Panel1.width - 3 - 90;
  w.Model_info_LINE.top = w.Model_info_NE.top;
  w.Model_info_NE.width = w.Model_info_LINE.left - w.Model_info_NE.left;
  w.Script_Num.width = 18;
  w.Script_Num.left = w.client_w - 18;
  w.edit_kaku.width = 35;
  w.edit_kaku.left = w.client_w - 35;
  w.Panel1.top = w.Script_Path_E.top + w.Script_Path_E.height;
  // 4. The priority box only when priority-script processing can start.
  if (f1.yusen.visible && f1.yusen.enabled) {
    w.Panel13.visible = true;
    w.Edit24.visible = true;
  } else {
    w.Panel13.visible = false;
    w.Edit24.visible = false;
    w.edit_kansuu.width = 100;
    w.edit_kansuu.set_text("");
    w.edit_kansuu.top = w.Edit21.top;
    // The freed space goes to edit_kansuu, which takes the last 100 pixels of Edit21. Its left
    // edge is computed from the old width, so this has to precede the shrinking: an Edit21 at 10,
    // 300 wide, puts edit_kansuu at 210 and is itself cut to 200.
    w.edit_kansuu.left = w.Edit21.left + w.Edit21.width - 100;
    w.Edit21.width = w.edit_kansuu.left - w.Edit21.left;
  }
  // 5.
  if (st.english_ui) info_eng_set(st);
  w.Panel3.on_click = [&st] { Panel3Click(st); };
  w.sver_inf.on_dbl_click = [&st] { sver_infDblClick(st); };
  w.on_close = [&st] { info_FormClose(st); };
}

// Called at the end of creation, after the layout and the priority step, because it overrides
// texts and visibility set there.
void info_eng_set(State& st) {
  auto& w = st.forms.form13;
  const struct {
    gui::Control* c;
    const char* text;
  } captions[] = {
      {&w.Label6, "Read"},          {&w.Label7, "Draw Nodes"},
      {&w.Label11, "Draw Elem."},   {&w.Label8, "Merge Node"},
      {&w.Label9, "Output"},        {&w.Label10, "Total"},
      {&w.Para_Panel, "Parametor file"},
      {&w.Panel17, "Exec. Before Boot Tolvanrix"},
      {&w.Panel18, "Exec. After Closing Tolvanrix"},
      {&w.sver_inf, "Script Information"},
      {&w.Label1, "Data Output"},   {&w.Panel3, "Close"},
      {&w.panel5, "Out."},          {&w.Panel11, "Work Folder"},
  };
  for (const auto& c : captions) c.c->caption = c.text;
  w.Edit8.set_text("Output");
  w.Edit29.set_text("Palametor File");
  w.Para_Edit_E.set_text("");
  // Hides the priority box again even when the priority step of creation has just shown it.
  for (gui::Control* c : {(gui::Control*)&w.stress_name, (gui::Control*)&w.Edit2, (gui::Control*)&w.Panel13,
                          (gui::Control*)&w.Edit24})
    c->visible = false;
  const int tops[] = {2, 23, 44};
  gui::Edit* lines[] = {&w.QV_V0, &w.QV_V1, &w.QV_V2};
  // Edit2 is hidden above but still gets its row position. The tops are 21 apart, equal to the
  // line height, so the rows touch without a gap.
  gui::Edit* names[] = {&w.bname_1, &w.bname_2, &w.Edit2};
  for (int i = 0; i < 3; ++i) {
    lines[i]->top = tops[i];
    lines[i]->height = 21;
    names[i]->top = tops[i];
  }
}

int vista_check_2(const State&) { return int(platform::windows_version().major); }

bool vista_check(State& st) {
  auto& w = st.forms.form13;
  auto& f1 = st.forms.form1_coords;
  auto& f4 = st.forms.form4;
  // 1-2.
  const bool vista = vista_check_2(st) > 5;
  st.app.vista = vista;
  // On the older systems the shell choice is forced to its first entry and locked; otherwise the
  // user's selection stays untouched.
  if (!vista) {
    f1.power_shell.item_index = 0;
    f1.power_shell.set_text("MS-DOS");
    f1.power_shell.enabled = false;
  }
  // 3. Generation label; the filter bar's height follows its boxes.
  const char* text = vista ? (st.english_ui ? "After Vista" : "Vista以降") : (st.english_ui ? "Before XP" : "XP以前");
  w.Vista_XP.caption = text;
  f4.client_h = 2 * f4.e_sunpou.height + 2 * f4.Edit2.height + (vista ? 0 : 1);
  // 4.
  f1.VISTA_XP.caption = text;
  f1.vista_xp2.caption = text;
  f1.VISTA_XP.bevel_width = 1;
  // Copies the height just computed for form4, so it has to follow that assignment.
  st.forms.form7.client_h = f4.client_h;
  // 5.
  w.PC64_32.color = gui::rgb(50, 100, 120);
  w.PC64_32.width = 20;
  // The two labels together take the width of bit_label: at 70 pixels, Vista_XP gets 50 and
  // PC64_32 the remaining 20.
  w.Vista_XP.width = w.bit_label.width - 20;
  w.PC64_32.left = w.Vista_XP.left + w.Vista_XP.width;
  // 6.
  w.bit_label.caption = st.app.bit64 ? "64bit" : "32bit";
  w.bit_label.color = gui::rgb(0, 0, 100);
  return vista;
}

// Returns the width or the height of the size text, or 0 when the text is no size. Each call also
// rewrites both boxes and the lower layout, whichever value is asked for. The colours show the
// outcome: blue text for a plain size, red for a starred one, black for none.
int haba_takasa(State& st, bool yokox) {
  auto& w = st.forms.form13;
  auto& main_box = st.forms.form1_toprow.Edit32;
  // 1. The text without blanks, in both boxes.
  std::string t;
  for (char c : main_box.text())
    if (c != ' ') t += c;
  w.Edit32.set_text(t);
  main_box.set_text(t);
  w.Edit32.color = gui::clWhite;
  w.Edit32.font.color = gui::clBlack;
  int width = 0, height = 0;
  // 2. Split at the last "-" (a text without one is not a size).
  const auto dash = t.rfind('-');
  // The length counts the dash and any stars, after blanks are removed. "900-600" has seven
  // characters and gives 900 and 600; "80-600" has six and gives 0 for both.
  if (t.size() > 6 && dash != std::string::npos) {
    std::string left = t.substr(0, dash), right = t.substr(dash + 1);
    int wv = 0, hv = 0;
    if (size_value(left, wv) && size_value(right, hv)) {
      // 3. A plain size.
      width = wv;
      height = hv;
      w.Edit32.color = gui::rgb(220, 255, 255);
      w.Edit32.font.color = gui::clBlue;
    } else {
      // 4. A starred size is applied always.
      if (!left.empty() && left[0] == '*') left.erase(0, 1);
      // One star is dropped from the front of each part, so "*900-600" and "*900-*600" both give
      // 900 and 600. A part that still is no number leaves both values at 0.
      if (!right.empty() && right[0] == '*') right.erase(0, 1);
      w.Panel2.top = 65;
      if (size_value(left, wv) && size_value(right, hv)) {
        width = wv;
        height = hv;
        w.Edit32.color = gui::rgb(255, 220, 220);
        w.Edit32.font.color = gui::clRed;
      }
    }
  }
  // 5.
  main_box.color = w.Edit32.color;
  main_box.font.color = w.Edit32.font.color;
  // 6. Layout of the lower panels.
  w.QV_V2.visible = false;
  w.QV_V3.visible = false;
  w.Panel2.height = 66;
  w.Panel4.top = 132;
  w.client_h = 401;
  w.Panel1.height = 298;
  // Panel4 is fitted to its path box with 2 pixels to spare before Panel16 is put directly under
  // it, so the heights must be set in this order.
  w.Panel4.height = w.Data_path.top + w.Data_path.height + 2;
  w.Panel16.top = w.Panel4.top + w.Panel4.height;
  return yokox ? width : height;
}

// Switches the window from script to data information: the parameter boxes give way and the
// coloured boxes take the model's figures. The counts are read at the moment of the call, so a
// later change of the model shows only after another call.
void show_info_Predata(State& st, const std::string& data) {
  auto& w = st.forms.form13;
  const core::ModelTables& m = st.model;
  w.Para_Panel.visible = false;
  w.Para_Edit_E.visible = false;
  w.Data_Scrip_Model.set_text(data);
  for (gui::Control* c : {(gui::Control*)&w.Model_info_NE, (gui::Control*)&w.Data_Scrip_Model,
                          (gui::Control*)&w.Model_info_LINE})
    c->color = gui::rgb(255, 220, 255);
  const std::string nodes = std::to_string(m.node_count), elems = std::to_string(m.elem_count);
  const std::string top = std::to_string(script::Nodemax(st)), sets = std::to_string(m.neset_count);
  if (st.english_ui) {
    w.sver_inf.caption = "data info.";
    w.Model_info_NE.set_text("Num. of Nodes=" + nodes + " Elements=" + elems + "  Max. node num.=" + top +
                             " node_elem_set=" + sets);
  } else {
    w.sver_inf.caption = " データ 情報";
    w.Model_info_NE.set_text("節点数=" + nodes + " 要素数=" + elems + "  最大節点番号=" + top + " 節点/要素セット=" + sets);
  }
}

void edit_save_set(State& st, const std::string& kaku) {
  auto& w = st.forms.form13;
  const std::string path = w.Edit_Save.text();
  // Without a drive letter nothing is changed, not even the layout below.
  if (path.size() < 2 || path[1] != ':') return;
  // 2. The extension is a dot within the last six positions.
  for (std::size_t k = 0; k < 6 && k < path.size(); ++k) {
    // Scans from the last character back and stops at the first dot, which is cut off too, so kaku
    // has to bring its own: "C:\out\a.txt" with ".csv" becomes "C:\out\a.csv". Up to five
    // characters may follow the dot; with a longer ending the path stays as it is.
    const std::size_t pos = path.size() - 1 - k;
    if (path[pos] == '.') {
      w.Edit_Save.set_text(path.substr(0, pos) + kaku);
      break;
    }
  }
  // 3-4.
  if (st.forms.form1_coords.Read_para_Tolva.checked) w.edit_kaku.set_text(kaku);
  w.edit_kaku.top = w.Edit_Save.top;
  // Aligns the right edge with that of Script_Num, then lets the path box end where the extension
  // box begins.
  w.edit_kaku.left = w.Script_Num.left + w.Script_Num.width - w.edit_kaku.width;
  w.Edit_Save.width = w.edit_kaku.left - w.Edit_Save.left;
}

void sver_infDblClick(State& st) {
  auto& w = st.forms.form13;
  // A text starting with a star is left alone; the empty test comes first so that the first
  // character exists when it is read.
  if (!w.Model_info_LINE.text().empty() && w.Model_info_LINE.text()[0] == '*') return;
  w.Model_info_LINE.width = 90;
  w.Model_info_LINE.top = w.Data_Scrip_Model.top;
  // Moves the line box down over the last 90 pixels of the script box, then shows the line total
  // there.
  w.Model_info_LINE.left = w.Data_Scrip_Model.left + w.Data_Scrip_Model.width - 90;
  w.Model_info_NE.width = w.Model_info_LINE.left - w.Model_info_NE.left;
  w.Model_info_LINE.set_text("ライン総数=" + std::to_string(st.app.file_lines));
}

void Panel3Click(State& st) { st.forms.form13.close(); }

// Runs as the window's close handler. The colours are set before the wait, so the darkened look is
// in place while it lasts.
void info_FormClose(State& st) {
  auto& w = st.forms.form13;
  w.Panel3.color = gui::clBlack;
  w.Panel3.font.color = gui::clWhite;
  w.Panel3.bevel_outer = gui::bvLowered;
  w.Panel9.color = gui::rgb(145, 105, 55);
  w.Panel1.color = gui::rgb(55, 105, 145);
  w.Panel4.color = gui::rgb(35, 35, 35);
  core::WaitTime_2(st, 0.8);
}

}  // namespace app
