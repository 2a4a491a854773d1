#include "app/startup.h"

#include <cstdio>
#include <string>

#include "app/capacity.h"
#include "app/info_window.h"
#include "app/main_layout.h"
#include "app/main_window.h"
#include "app/table_allocation.h"
#include "core/batch_files.h"
#include "core/model_tables.h"
#include "app/shutdown.h"
#include "core/state.h"
#include "gui/widgets.h"
#include "platform/encoding.h"
#include "platform/files.h"
#include "platform/instances.h"
#include "platform/paths.h"
#include "platform/platform.h"
#include "script/messages.h"
#include "post/frd_reader.h"
#include "solver/install_search.h"
#include "ui/command_line.h"
#include "ui/prepost_panel.h"
#include "ui/axis_dialog.h"
#include "ui/startup_panel.h"
#include "ui/view_commands.h"
#include "ui/startup_slots.h"
#include "ui/settings_positional.h"
#include "core/app_state.h"
#include "core/settings_state.h"
#include "script/script_state.h"
#include "forms/forms.h"
#include "help/help_window.h"
#include "forms/TForm1_busy.h"
#include "forms/TForm1_menus.h"
#include "forms/TForm1_modes.h"
#include "forms/TForm1_panels.h"
#include "forms/TForm1_para.h"
#include "forms/TForm1_read.h"
#include "forms/TForm1_solver.h"
#include "forms/TForm1_toprow.h"
#include "forms/TForm1_view.h"
#include "forms/TForm2.h"
#include "forms/TForm3.h"
#include "forms/TForm7.h"
#include "script/action_guard.h"
#include "forms/TForm13.h"
#include "forms/TForm17.h"

namespace app {

namespace {

// Captions of the view control window by which instances find each other.
constexpr const char* kViewJa = "表示関連";
constexpr const char* kViewEn = "Set View";
constexpr const char* kViewJa2 = "表示関連   Task-2";
constexpr const char* kViewEn2 = "Set View   Task-2";

// The sentinel capacity of a refused instance (below the start threshold).
void refuse_instance(State& st, std::int32_t sentinel) {
  core::AppState& a = st.app;
  a.node_ele_max = sentinel;
  a.men_max = a.node_ele_max + 400;
  a.node_num_max = 400;
  a.node_ele_dat = 40;
  a.startup_ok = 0;
  st.forms.form1_toprow.yusen_panel.visible = false;
}

// Says on the console, and as the only line of a named list file, why this start ended.
void tell_declined(State& st) {
  const std::string en = "Tolvanrix is already running and this start was declined; nothing is run.";
  const std::string ja = "Tolvanrix が既に起動しているため、この起動は中止しました。処理は行いません。";
  std::fprintf(stderr, "%s\n", en.c_str());
  if (st.app.args[3].empty()) return;
  const std::string list = ui::out_chok_inpout(st, -1, st.app.args[3]);
  if (list.empty()) return;
  if (auto sink = script::make_list_file_sink(st, list, false)) sink->add(st.english_ui ? en : ja);
}

}  // namespace

std::string argument_text(const char* arg) {
  if (!arg || !*arg) return {};
  if (auto win = platform::linux_to_windows_path(arg)) return *win;
  return platform::utf8_to_cp932(arg);
}

bool window_exists(const State& st, const std::string& caption) {
  if (caption.empty()) return false;
  if (platform::instance_exists(st.plat, caption)) return true;
  return st.gui.find_form(caption) != nullptr;
}

void set_view_caption(State& st, const std::string& caption) {
  st.forms.form7.caption = caption;
  platform::register_instance_caption(st.plat, caption);
}

void start_macro_1(State& st) {
  if (st.app.command_line()) return;
  if (window_exists(st, kViewJa) || window_exists(st, kViewEn)) refuse_instance(st, 61);
}

void start_macro_2(State& st) {
  if (st.app.command_line()) return;
  if ((window_exists(st, kViewJa) && window_exists(st, kViewJa2)) ||
      (window_exists(st, kViewEn) && window_exists(st, kViewEn2)))
    refuse_instance(st, 62);
}

bool kidou_kenti(State& st) {
  core::AppState& a = st.app;
  auto& f = st.forms;
  // 1. Our own view window must not be found.
  set_view_caption(st, "");
  // 2. Look for a first and a second task in the current language.
  const bool en = st.english_ui;
  const bool first_runs = window_exists(st, en ? kViewEn : kViewJa);
  const bool second_runs = window_exists(st, en ? kViewEn2 : kViewJa2);
  // 3. Both run already (or the capacity is a sentinel): this start ends.
  if (first_runs && (second_runs || a.node_ele_max < 10000)) {
    a.instance_declined = true;
    a.startup_ok = 0;
    f.form1_toprow.yusen_panel.visible = false;
    f.form1_window.close();
  }
  // 4. Two allowed and a first task runs: ask.
  bool second_task = false;
  if ((a.task_num_max == 2 || a.task_num_max == -2) && first_runs) {
    const auto answer = st.plat.dialogs.ask("2重起動をしますか？", "", platform::Buttons::YesNo, platform::Answer::No);
    if (answer == platform::Answer::Yes) {
      second_task = true;
    } else {
      a.task_num_max = 0;
      a.instance_declined = true;
    }
  }
  if (!second_task) {
    // 5. First task.
    set_view_caption(st, en ? kViewEn : kViewJa);
    a.captionx = en ? "PrePost Procedure Penel" : "定型処理パネル";
    return false;
  }
  // 6. Second task.
  if (en) {
    set_view_caption(st, kViewEn2);
    a.captionx = "PrePost Procedure Penel　Task-2";
  } else {
    set_view_caption(st, kViewJa2);
    f.form2.caption = "スクリプトウィンドウ　Task-2";
    f.form3.caption = "カラー設定　Task-2";
    f.form13.caption = "Tolvanrix　スクリプトなどの情報　Task-2";
    f.form17.caption = "パラメータウィンドウ　Task-2";
    a.captionx = "定型処理パネル  Task-2";
  }
  a.version_label += "   Task-2";
  f.form1_view.NER1.set_checked(true);
  caption_set(st);
  f.form1_read.kidou_0.enabled = false;
  f.form1_read.mac_num.enabled = false;
  f.form1_read.scrip_set.enabled = false;
  a.task_num_max = -2;
  return true;
}

void menu_ok(State& st, bool okk) {
  auto& f = st.forms;
  f.form1_toprow.BitBtn1.enabled = okk;
  f.form1_toprow.BitBtn2.enabled = okk;
  for (gui::MenuItem* m : {&f.form1_menus.Read, &f.form1_menus.Dread, &f.form1_menus.y_solve, &f.form1_menus.read_nisa_nas, &f.form1_read.Output, &f.form1_read.hyouji_k, &f.form1_read.Version_info})
    m->visible = f.form1_toprow.BitBtn1.enabled;
  if (okk)
    f.form1_menus.File1.caption = st.english_ui ? "File  " : "データ入力　　";
  else
    f.form1_menus.File1.caption = st.english_ui ? "Finish Tolvanrix" : "TOLVANRIX 終了";
}

void Max_del(State& st) {
  if (st.app.startup_ok == 1) return;
  auto& f = st.forms;
  f.form1_toprow.BitBtn1.visible = false;
  f.form1_toprow.BitBtn2.visible = false;
  f.form1_para.para_combo.enabled = false;
  for (gui::MenuItem* m : {&f.form1_menus.Read, &f.form1_menus.Dread, &f.form1_menus.y_solve, &f.form1_para.macro_h}) m->enabled = false;
}

void start_macro(State& st, bool first) {
  core::AppState& a = st.app;
  auto& f = st.forms;
  auto& f1 = f;
  // 1. The batch slots' boxes write in the script's font.
  auto& slots = f1.form1_solver;
  slots.you1.font = f.form2.memo_macro.font;
  slots.you1.font.size = 9;
  for (int k = 1; k <= 8; ++k)
    for (gui::Edit* box : {slots.slot_size_boxes[k], slots.slot_time_boxes[k], slots.slot_file_boxes[k], slots.slot_stage2_size_boxes[k]})
      if (box != nullptr && box != &slots.you1) box->font = slots.you1.font;
  // 2. The script window waits hidden; the caption names this instance.
  f.form2.hide();
  caption_set(st);
  // 3. Another instance?
  if (first) kidou_kenti(st);
  // 4. A declined second task ends here.
  if (a.task_num_max == 0) {
    if (!first)
      st.plat.dialogs.message(std::string(st.english_ui ? "Please Close Tolvanrix and Restart Again."
                                                       : "初期化ミスです　お手数ですが、一旦終了して、再起動願います ") +
                              "Second");
    f1.form1_window.close();
    return;
  }
  // 5. The start panel's first design, the user's start batch file, then the font size 10. All
  // three only before the settings are read: the second run (after the capacity panel) keeps the
  // design and size they gave, which the close saves again, and the user's start batch file runs
  // once per program start, not again (and cut short) when Start is pressed.
  if (first) {
    ui::set_design(st, 1);
    Execute_Batch_top(st);
    core::call(st, st.settings.slots.font_size_set, 10);
  }
  // 6. The positional settings; a newest generation that is not usable ends this start.
  if (first) {
    ui::Readfile_F2(st);
    if (st.gui.terminated) return;
  }
  // 7. The installed solvers, then the command line.
  solver::detect_installed_solvers(st);
  post::read_all_step_cal(st);
  ui::hikisuu_check(st);
  // 8. Appearing, the window is laid out at the size the settings gave it, as a resize would.
  f1.form1_window.resize(f1.form1_window.width, f1.form1_window.height);
  f1.form1_window.show();
  // 9. Presets from the settings file and no list file: wait for the capacity panel.
  if (st.script.messages.L_OUT.empty() && f1.form1_view.Capa_set_panel.visible && f1.form1_view.Capa_set_panel.font.color == gui::clBlue) {
    f1.form1_modes.elf_panel.color = f1.form1_modes.Iro_panel.color;
    f1.form1_modes.i_Panel.color = f1.form1_modes.Iro_panel.color;
    menu_ok(st, false);
    return;
  }
  // 10. Allocate.
  vista_check(st);
  app::Set_array(st);
  help::RENDOU(st, 0);
  caption_set(st);
  f1.form1_menus.y_solve.visible = f1.form1_menus.Dread.visible;
  ui::jiku_color_5(st);
  // 11. Stopped or out of memory: only the way out remains.
  if (st.stop_flag) {
    if (st.model.allocation_failed && !st.script.messages.L_OUT.empty())
      script::say(st, 1, "ERROR Not enough memory for the model tables; nothing is run.",
                  "エラー　メモリが不足してモデルの配列を確保できません。処理を行いません。");
    f1.form1_toprow.Macro_Panel.visible = false;
    f1.form1_view.Panel26.visible = false;
    menu_ok(st, false);
    for (gui::Control* c : {(gui::Control*)&f1.form1_view.kyoyou_panel, (gui::Control*)&f1.form1_modes.Iro_panel, (gui::Control*)&f1.form1_modes.i_Panel,
                            (gui::Control*)&f1.form1_modes.ComboBox4, (gui::Control*)&f1.form1_modes.elf_panel, (gui::Control*)&f1.form1_toprow.KI_panel_1})
      c->visible = false;
    return;
  }
  // 12. Ready: run the start-up slot.
  f1.form1_toprow.Macro_Panel.visible = true;
  f1.form1_view.Capa_set_panel.visible = false;
  // The start-up slot's run (and a command-line start's save) is the start's own action: one
  // that cannot go on (memory short) reports with its error word, and nothing is saved.
  try {
    ui::kidou_jikkou(st);
  } catch (...) {
    script::report_failed_action(st, std::current_exception());
  }
  for (gui::Control* c : {(gui::Control*)&f1.form1_modes.i_Panel, (gui::Control*)&f1.form1_modes.elf_panel, (gui::Control*)&f1.form1_modes.Iro_panel,
                          (gui::Control*)&f1.form1_view.kyoyou_panel})
    c->visible = true;
  Panel_56_set(st);
  if (core::rireki_enable(st)) {
    f1.form1_read.rireki_set.enabled = true;
    f1.form1_read.Rireki_group.font.color = gui::clBlack;
  }
  ui::macro_panel_hyouji(st, 0);
  if (f1.form1_para.macro_h.checked) f.form2.show();
  f.form13.Panel16.visible = true;
  f.form13.Panel4.visible = true;
  f1.form1_para.Version_information_Start.visible = false;
}

int run_program(State& st, int argc, const char* const* argv, const WindowLoop* windows) {
  if (st.plat.env.root.empty()) {
    std::fputs("Tolvanrix: no home folder is known for this user (HOME is unset and the user database has none); "
               "set TOLVANRIX_ROOT to a folder of your own.\n",
               stderr);
    return kExitNoDisplay;
  }
  // A name the program's character set cannot hold would turn into another name.
  for (int i = 1; i <= 3 && i < argc; ++i) {
    if (argv[i] && !platform::utf8_to_cp932_exact(argv[i])) {
      std::fprintf(stderr, "Tolvanrix: argument %d (%s) cannot be written in CP932, the character set of the program's "
                           "names; nothing is run.\n",
                   i, console_text(argv[i]).c_str());
      return 1;
    }
  }
  bool any_argument = false;
  for (int i = 1; i <= 3 && i < argc; ++i) any_argument = any_argument || !argument_text(argv[i]).empty();
  if (!any_argument) {
    if (st.plat.env.has_display && windows && windows->open(st)) {
      if (auto ended = start_program(st, argc, argv, false)) return *ended;
      windows->run(st);
      return end_program(st);
    }
    std::fputs(st.plat.env.has_display
                   ? "Tolvanrix: the window display is not available; only command-line starts run "
                     "(tolvanrix DATA SCRIPT LIST).\n"
                   : "Tolvanrix needs a display for anything but a command-line start (tolvanrix DATA SCRIPT LIST).\n",
               stderr);
    return kExitNoDisplay;
  }
  if (auto ended = start_program(st, argc, argv)) return *ended;
  return end_program(st);
}

std::optional<int> start_program(State& st, int argc, const char* const* argv, bool answer_capacity) {
  core::AppState& a = st.app;
  for (int i = 1; i <= 3; ++i) a.args[i] = i < argc ? argument_text(argv[i]) : std::string();
  // The first start makes drive C.
  platform::create_drive(st.plat, 'C');

  // 1-2. The windows; creating the main window puts the process into its initial state.
  FormCreate(st);
  attach_main_window(st);
  // The drawing-while-moving choices start at their second entries, mirrored in the menu.
  for (gui::ComboBox* c : {&st.forms.form1_panels.ik_idou, &st.forms.form1_panels.m_idou}) {
    c->item_index = 1;
    if (c->items.count() > 1) c->set_text(c->items[1]);
  }
  ui::idou_byouga_set(st);
  info_FormCreate(st);
  // The PrePost panel is made last.
  ui::FormCreate_18(st);
  solver::pc64(st);

  // 3-4. Run only with a real capacity (a refused instance ends here without a message).
  if (a.node_ele_max <= 10010) {
    tell_declined(st);
    return kExitDeclined;
  }
  start_macro(st, true);
  // Where no window shows the capacity panel nobody can answer it: it is started as offered,
  // with the pre-selected row and face factor.
  auto& f1 = st.forms.form1_view;
  if (answer_capacity && !st.gui.terminated && f1.Capa_set_panel.visible && f1.Capa_set_panel.enabled &&
      f1.Capa_set_panel.font.color == gui::clBlue)
    Capa_StartClick(st);
  return std::nullopt;
}

int end_program(State& st) {
  // A start that did not close itself (no data file, a script that was not run, a message loop
  // left without the main window closing) closes now as the main window's close does.
  if (!st.gui.terminated) st.forms.form1_window.close();
  stop_user_batch(st);
  if (st.app.instance_declined) {
    tell_declined(st);
    return kExitDeclined;
  }
  const auto& m = st.script.messages;
  if (st.script_error || st.stop_flag || st.app.startup_ok == 0 || m.list_write_failed) return kExitFailed;
  // A message command ends the run after its line: the script did not reach its end.
  if (m.message_warned && st.app.command_line()) return kExitStoppedByMessage;
  return kExitOk;
}

void report_to_console(const State& st, int code) {
  // No window shows message boxes in this build: their texts go to the console.
  for (const auto& box : st.plat.dialogs.shown)
    std::fprintf(stderr, "%s\n", console_text(platform::cp932_to_utf8(box.text)).c_str());
  // A failed command-line start says why on the console too (the list file may not exist).
  const std::string& error = st.forms.form1_busy.Edit11.text();
  if ((code == kExitFailed || code == kExitStoppedByMessage) && !error.empty())
    std::fprintf(stderr, "%s\n", console_text(platform::cp932_to_utf8(error)).c_str());
  if (st.script.messages.list_write_failed)
    std::fprintf(stderr, "Tolvanrix: the list file %s could not be written completely.\n",
                 console_text(platform::cp932_to_utf8(st.script.messages.L_OUT)).c_str());
}

std::string console_text(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if ((c < 0x20 && c != '\t') || c == 0x7f) {
      static const char hex[] = "0123456789abcdef";
      out += "\\x";
      out += hex[c >> 4];
      out += hex[c & 15];
    } else {
      out += ch;
    }
  }
  return out;
}

}  // namespace app
