/*
 * Feeds dropped scripts one at a time to the slot run. kansi_start drives the cycle: yusen_check
 * finds a script and prepares its output folder, kidou_jikkou runs it, then the loop scans again
 * or waits. Widgets carry the state between these steps: Edit31 holds the script's path, Edit34
 * its output folder, and a blue Edit31 with yusen_panel shown means a script is in hand.
 * yusen_hozon and priority_after_run read those boxes, so they depend on a scan that returned 1.
 * The panel handlers end the loop through stop_flag or by closing the monitor.
 */
#include "ui/priority_monitor.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/app_state.h"
#include "core/message_box.h"
#include "core/path_helpers.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "core/wait.h"
#include "forms/TForm1_build.h"
#include "forms/TForm1_para.h"
#include "forms/TForm1_sets.h"
#include "forms/TForm1_solver.h"
#include "forms/TForm1_toprow.h"
#include "forms/TForm16.h"
#include "forms/TForm17.h"
#include "forms/TForm18.h"
#include "forms/TForm2.h"
#include "forms/TForm4.h"
#include "forms/TForm7.h"
#include "forms/TForm8.h"
#include "forms/forms.h"
#include "gui/widgets.h"
#include "output/deck_save.h"
#include "platform/files.h"
#include "platform/folder_watch.h"
#include "platform/platform.h"
#include "script/messages.h"
#include "script/names.h"
#include "script/script_state.h"
#include "ui/colour_scheme_apply.h"
#include "ui/param_file.h"
#include "ui/startup_slots.h"
#include "view/picture_state.h"

namespace ui {

namespace {

// This colour is also a state: priority_script_found compares Edit31's font with it, so painting
// that font the same blue elsewhere would report a script in hand.
constexpr gui::Color kFoundText = gui::rgb(0, 0, 255);
constexpr gui::Color kFoundFace = gui::rgb(210, 255, 255);

// The name is appended directly, so work_folder has to end with a backslash.
std::string watch_folder(const State& st, char letter) {
  return st.app.work_folder + "START_" + std::string(1, letter);
}

void colour_boxes(State& st, gui::Color face) {
  auto& f1 = st.forms.form1_toprow;
  auto& f16 = st.forms.form16;
  f16.Edit31.color = face;
  for (gui::Control* c : {static_cast<gui::Control*>(&f1.Edit32), static_cast<gui::Control*>(&f1.Edit34),
                          static_cast<gui::Control*>(&f1.Edit35), static_cast<gui::Control*>(&f16.edit32x)})
    c->color = face;
}

// A size of the window-size text: digits, with the leading "*" of a size applied always.
int size_part(std::string t) {
  if (!t.empty() && t[0] == '*') t.erase(0, 1);
  // Anything but 1 to 9 digits gives 0, which the caller takes as no size; with at most 9 digits
  // the value fits an int and atoi cannot overflow.
  if (t.empty() || t.size() > 9 || t.find_first_not_of("0123456789") != std::string::npos) return 0;
  return std::atoi(t.c_str());
}

// The main window's size for priority runs: the size text Edit32 ("width-height", split at its
// last "-"), read and coloured by the information window; a text that gives no size keeps the
// default 900-600 rather than a window of no size. Height, then width, each as a resize of the
// window, so the layout follows.
void size_main_window(State& st) {
  auto& f1 = st.forms;
  core::call(st, st.settings.slots.haba_takasa, 1);
  std::string t;
  for (char c : f1.form1_toprow.Edit32.text())
    if (c != ' ') t += c;
  int w = 0, h = 0;
  const auto dash = t.rfind('-');
  // The shortest text accepted has 7 characters, such as "900-600". "*1200-800" splits into
  // "*1200" and "800" and gives 1200 by 800.
  if (t.size() > 6 && dash != std::string::npos) w = size_part(t.substr(0, dash)), h = size_part(t.substr(dash + 1));
  // One bad half drops both: "1200-8x0" ends as 900 by 600, not as 1200 by 600.
  if (w <= 0 || h <= 0) w = 900, h = 600;
  auto& win = f1.form1_window;
  win.resize(win.width, h);
  win.resize(w, win.height);
}

void place_monitor(State& st) {
  auto& f16 = st.forms.form16;
  const auto& f1 = st.forms.form1_window;
  // Centred over the main window: with that window at 100 and 900 wide, a monitor 300 wide gets
  // 100 + 600 / 2 = 400.
  f16.left = f1.left + (f1.width - f16.width) / 2;
  f16.top = f1.top + 120;
}

// Undoes the watching layout of kansi_start: the start and close panels return in place of the
// stop panel, and the row goes back from top 9 to 15.
void idle_look(State& st) {
  auto& f16 = st.forms.form16;
  f16.Panel2.visible = f16.Label1.visible = false;
  f16.Panel3.visible = f16.Panel4.visible = true;
  f16.Panel3.top = 15;
  f16.Panel2.top = f16.Panel5.top = f16.Panel4.top = 15;
  f16.Panel6.visible = f16.Panel7.visible = false;
}

// A candidate is taken only when it is a whole file of the user's own.
bool complete(State& st, const std::string& folder, const std::string& name, const std::string& path,
              const platform::FolderWatch* watch, PollMemory* memory) {
  if (!platform::own_regular_file(st.plat, path)) return false;
  // A watch decides alone; the memory of size and time below serves polling.
  if (watch != nullptr) return !watch->being_written(folder, name);
  if (memory == nullptr) return true;
  // These values are compared with those kept from the last check and then replace them. A path
  // other than the remembered one fails the comparison, so a new file is refused at first sight.
  const std::int64_t size = platform::file_size(st.plat, path).value_or(-1);
  const std::int64_t modified = platform::file_modified_ns(st.plat, path).value_or(-1);
  const bool steady = memory->path == path && memory->size == size && memory->modified == modified;
  *memory = PollMemory{path, size, modified};
  return steady;
}

// Waits for the next cycle: for a notice in the watch folders, or without notification the
// cycle's 4 s; a stop click or closing the monitor ends the wait.
void wait_for_cycle(State& st, platform::FolderWatch* watch) {
  auto& f16 = st.forms.form16;
  if (watch == nullptr) {
    core::WaitTime(st, 4.0);
    return;
  }
  // Both tests are needed: the stop panel sets the flag but leaves the monitor shown, while
  // closing clears the flag in FormClose_16 and shows only in the visibility.
  while (f16.visible && !st.stop_flag) {
    if (watch->wait(100)) break;
    st.gui.process_messages();
  }
}

void watch_folders(State& st, platform::FolderWatch& watch) {
  // The work folder is watched too, since a START_ folder made later appears there. kansi_start
  // calls this before each scan, so such a folder is taken in while the monitor runs.
  watch.add(st.plat, st.app.work_folder);
  for (char c = 'A'; c <= 'Z'; ++c)
    if (platform::dir_exists(st.plat, watch_folder(st, c))) watch.add(st.plat, watch_folder(st, c));
}

}  // namespace

// Collects the existing folders first, then tries the numbers against each folder's list of names
// and stops at the first complete match. The path and output folder go back to the caller in
// Edit31 and Edit34, not in the return value.
int yusen_check(State& st, const platform::FolderWatch* watch, PollMemory* memory) {
  auto& f1 = st.forms;
  auto& f16 = st.forms.form16;
  auto& bar = st.forms.form16.ProgressBar1;
  // 1.
  f1.form1_toprow.yusen_panel.visible = true;
  f1.form1_toprow.Edit34.width = f1.form1_toprow.Edit32.left - f1.form1_toprow.Edit34.left;
  f1.form1_toprow.Edit32.visible = true;
  f1.form1_sets.ToolBar1.color = gui::clBlack;
  // 2.
  std::vector<char> folders;
  for (char c = 'A'; c <= 'Z'; ++c) {
    f1.form1_toprow.Edit35.set_text("START_" + std::string(1, c));
    if (platform::dir_exists(st.plat, watch_folder(st, c))) folders.push_back(c);
  }
  // At least 1000 even without a folder, so the range is not empty. Three folders give 3000, and
  // number 1 of the second folder stands at 1001.
  bar.max = 1000 * std::max<int>(1, int(folders.size()));
  int counter = 0;
  // 3.
  std::string found, out;
  for (char c : folders) {
    const std::string name = "START_" + std::string(1, c);
    const std::string folder = st.app.work_folder + name;
    f1.form1_toprow.Edit35.set_text(name);
    f16.Edit31.set_text(folder + "\\Start");
    f1.form1_toprow.Edit34.set_text("");
    f16.Edit31.font.color = gui::clBlack;
    colour_boxes(st, gui::clWhite);
    core::WaitTime(st, -0.8);
    // The folder is read once; the numbers are then tried in order against its names.
    std::set<std::string> names;
    // A folder that cannot be listed leaves the set empty and so offers no script.
    if (const auto entries = platform::list_dir(st.plat, folder))
      for (const auto& e : *entries)
        if (!e.is_dir) names.insert(script::lower_ascii(e.name));
    for (int n = 1; n <= 1000 && found.empty(); ++n) {
      ++counter;
      // Messages are processed at 1, 11, 21 and so on, which keeps the windows responsive during a
      // long scan.
      if (n % 10 == 1) {
        bar.position = counter;
        st.gui.process_messages();
      }
      for (const char* sep : {"_", "-"}) {
        const std::string file = std::string("Start") + sep + std::to_string(n) + ".kzt";
        if (!names.count(script::lower_ascii(file))) continue;
        const std::string path = folder + "\\" + file;
        // An incomplete script is passed over, not waited for: if Start_1 is still being written
        // and Start_2 is whole, this scan takes Start_2.
        if (!complete(st, folder, file, path, watch, memory)) continue;
        found = path;
        // The closing backslash matters, because the subfolders, the script's copy and LIST.txt
        // are appended directly. Start_12.kzt in START_B gets START_B\Start_12\.
        out = folder + "\\Start" + sep + std::to_string(n) + "\\";
        break;
      }
    }
    if (!found.empty()) break;
  }
  bar.position = 1;
  // 4.
  if (found.empty()) {
    f1.form1_toprow.Edit35.set_text("");
    return 0;
  }
  f16.Edit31.set_text(found);
  f1.form1_toprow.Edit34.set_text(out);
  // 5.
  f1.form1_toprow.yusen_panel.visible = true;
  f1.form1_window.enabled = false;
  size_main_window(st);
  f16.Edit31.font.color = kFoundText;
  colour_boxes(st, kFoundFace);
  // The empty name comes first and makes the output folder itself, which the subfolders need.
  // Folders left from an earlier try are used again.
  for (const std::string& sub : {std::string(), std::string("Gazou"), std::string("Files"), std::string("Script")}) {
    const std::string dir = out + sub;
    if (platform::dir_exists(st.plat, dir) || platform::create_dir(st.plat, dir)) continue;
    // The script stays for a later try; the program goes on.
    f16.Edit31.font.color = gui::clBlack;
    st.script.messages.message_warned = false;
    core::message_box(st, "ERROR The output folder " + dir + " cannot be created: the priority scripts are not watched any more",
                      "エラー　出力フォルダ " + dir + " を作成できません。優先スクリプトの監視を停止します");
    // Edit31 is black again by now, so priority_script_found denies a script in hand, and
    // kansi_start ends the watch as a stop click would.
    return -1;
  }
  return 1;
}

bool yusen_hozon(State& st, const std::string& path) {
  auto& f1 = st.forms;
  const std::string target = f1.form1_toprow.Edit34.text() + "Script\\" + core::Aname(path) + ".kzt";
  const auto bytes = platform::read_file(st.plat, path);
  // Nothing is written when the read failed. Either failure returns before the script text panel
  // is touched.
  if (!bytes || !platform::write_file_atomic(st.plat, target, *bytes)) {
    core::message_box(st, "ERROR The priority script cannot be copied to " + target,
                      "エラー　優先スクリプトを " + target + " にコピーできません");
    return false;
  }
  // The panel takes the same bytes that were just copied, so its text counts as unchanged.
  f1.form1_solver.Memo_macro_2.lines.assign(platform::split_lines(*bytes));
  st.script.run.macro_changed = false;
  return true;
}

bool priority_script_found(const State& st) {
  const auto& f1 = st.forms.form1_toprow;
  const auto& f16 = st.forms.form16;
  // The colour alone is not enough: stopping the monitor hides the panel but can leave Edit31
  // blue.
  return f1.yusen_panel.visible && f16.Edit31.font.color == kFoundText;
}

void priority_after_run(State& st) {
  auto& f1 = st.forms.form1_toprow;
  const auto& f16 = st.forms.form16;
  const std::string path = f16.Edit31.text();
  if (st.script_error || st.stop_flag) {
    // The messages of a failed run stay with its copy, as LIST.txt of the output folder.
    std::string text;
    for (const auto& line : st.forms.form2.ListBox_Process.items.items()) text += line + "\r\n";
    platform::write_file_atomic(st.plat, f1.Edit34.text() + "LIST.txt", text);
  }
  // Deletion follows a failed run too; a script left in its folder would be found again by a later
  // scan.
  platform::delete_file(st.plat, path);
}

void save_priority_model(State& st) {
  const output::SaveResult r = output::hozon(st);
  if (!r.ok) core::message_box(st, r.en, r.ja);
  // A saved data set has its parameter files beside its decks.
  else write_parameter_files(st);
}

void yusenClick(State& st) {
  auto& f16 = st.forms.form16;
  // 1-2.
  place_monitor(st);
  // A click while the monitor is open just moves it back over the main window.
  if (f16.visible) return;
  // 3.
  if (st.plat.dialogs.ask("優先スクリプトの実行を開始します　良いですか ?", "", platform::Buttons::YesNo,
                          platform::Answer::No) != platform::Answer::Yes)
    return;
  // 4.
  st.forms.form8.hide();
  st.picture.clip_frame.shown = false;
  f16.show();
  FormShow_16(st);
  f16.Panel2.color = gui::rgb(255, 180, 180);
  f16.Panel1.color = gui::rgb(225, 210, 210);
  // The monitor opens idle; watching starts with a click on Panel3.
  f16.Panel2.visible = f16.Label1.visible = false;
  f16.Panel3.visible = f16.Panel4.visible = true;
  st.forms.form2.hide();
}

void FormShow_16(State& st) {
  auto& f16 = st.forms.form16;
  // Closing goes through Panel4, which kansi_start hides, so a user stops the watch first and then
  // closes the window.
  f16.system_close_enabled = false;
  f16.Panel6.visible = f16.Panel7.visible = false;
  f16.Panel3.top = 15;
  f16.Panel2.top = f16.Panel5.top = f16.Panel4.top = 15;
}

void Panel3Click_16(State& st) {
  place_monitor(st);
  kansi_start(st);
}

void kansi_start(State& st, bool notify) {
  auto& f16 = st.forms.form16;
  auto& f1 = st.forms.form1_window;
  // 1.
  place_monitor(st);
  // read_nisa_nas_rr holds this lock while it reads a file, so a watch does not start in the
  // middle of a read.
  if (st.script.run.panel_lock) return;
  // 2.
  f16.Panel6.visible = f16.Panel7.visible = true;
  f16.Panel6.color = f16.Panel7.color = f16.Panel1.color;
  f16.Panel3.top = 9;
  f16.Panel2.top = f16.Panel5.top = f16.Panel4.top = 9;
  f16.Panel2.height = f16.Panel3.height;
  f16.Panel2.left = f16.Panel3.left;
  // The stop panel covers the places of Panel3 and Panel4: with Panel3 at 10 and Panel4 at 110 and
  // 90 wide, it becomes 110 + 90 - 10 = 190 wide.
  f16.Panel2.width = f16.Panel4.left + f16.Panel4.width - f16.Panel3.left;
  // 3.
  st.stop_flag = false;
  f1.enabled = false;
  st.forms.form17.enabled = false;
  st.forms.form17.hide();
  f16.Panel2.visible = f16.Label1.visible = true;
  f16.Panel3.visible = f16.Panel4.visible = false;
  st.forms.form4.hide();
  st.forms.form7.hide();
  st.forms.form18.hide();
  // 4-5. A cycle waits for a notice in the watch folders; without notification it polls.
  std::unique_ptr<platform::FolderWatch> watch = notify ? platform::make_inotify_watch() : nullptr;
  // Kept outside the loop, because the completeness test compares a scan with an earlier one.
  PollMemory memory;
  while (f16.visible && !st.stop_flag) {
    st.stop_flag = false;
    if (watch) watch_folders(st, *watch);
    const int scan = yusen_check(st, watch.get(), &memory);
    if (scan < 0) {
      Panel2Click_16(st);
      break;
    }
    std::string taken;
    if (scan == 1) {
      if (!watch) core::WaitTime(st, 4.0);
      if (!f16.visible || st.stop_flag) break;
      // Kept so that the file can be looked for after the run. If it is gone, the next scan
      // follows at once; if it is still there, the loop waits instead of spinning on it.
      taken = f16.Edit31.text();
      kidou_jikkou(st);
    }
    // A script that was not run (no slot to run it) waits for a change like an empty cycle.
    if (scan == 0 || platform::file_exists(st.plat, taken)) wait_for_cycle(st, watch.get());
  }
}

void Panel2Click_16(State& st) {
  auto& f16 = st.forms.form16;
  auto& f1 = st.forms;
  // The click can arrive while kansi_start is still in its loop; the flag makes that loop end at
  // its next test.
  st.stop_flag = true;
  f1.form1_window.enabled = true;
  f1.form1_toprow.yusen_panel.visible = false;
  idle_look(st);
  // Panel5 may have hidden the main window and moved the monitor to the corner; this call and the
  // next two lines undo that.
  f1.form1_window.show();
  place_monitor(st);
  f16.Panel5.caption = "画面非表示";
  color_set(st);
}

void Panel4Click_16(State& st) { st.forms.form16.close(); }

void Panel5Click_16(State& st) {
  auto& f16 = st.forms.form16;
  auto& f1 = st.forms.form1_window;
  // The main window's visibility is the state of the toggle. The other windows hidden here are not
  // shown again on the way back.
  if (f1.visible) {
    f1.hide();
    st.forms.form17.hide();
    st.forms.form4.hide();
    st.forms.form7.hide();
    st.forms.form18.hide();
    f16.left = st.plat.screen.width - f16.width;
    f16.top = 0;
    f16.Panel5.caption = "画面表示";
  } else {
    f1.show();
    place_monitor(st);
    f16.Panel5.caption = "画面非表示";
  }
}

void FormClose_16(State& st) {
  auto& f1 = st.forms;
  // Has to be tested before the panel is hidden below. After a stop click it is already hidden,
  // and these controls are left alone.
  if (f1.form1_toprow.yusen_panel.visible) {
    f1.form1_build.Button8.visible = f1.form1_build.Button4.visible = f1.form1_build.Button1.visible = false;
    f1.form1_para.para_combo.visible = false;
    st.forms.form17.hide();
  }
  st.stop_flag = false;
  f1.form1_toprow.yusen_panel.visible = false;
  f1.form1_window.enabled = true;
  st.forms.form17.enabled = true;
  f1.form1_window.show();
  f1.form1_toprow.Macro_Panel.enabled = true;
}

void attach_priority_monitor(State& st) {
  auto& f16 = st.forms.form16;
  // The handlers keep this pointer, so the State has to outlive them and stay at its address.
  State* s = &st;
  st.forms.form1_sets.yusen.on_click = [s] { yusenClick(*s); };
  f16.Panel3.on_click = [s] { Panel3Click_16(*s); };
  f16.Panel2.on_click = [s] { Panel2Click_16(*s); };
  f16.Panel4.on_click = [s] { Panel4Click_16(*s); };
  f16.Panel5.on_click = [s] { Panel5Click_16(*s); };
  f16.on_show = [s] { FormShow_16(*s); };
  f16.on_close = [s] { FormClose_16(*s); };
}

}  // namespace ui
