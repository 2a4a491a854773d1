#include "script/interpreter.h"

#include "script/status_counts.h"

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/face_rows.h"
#include "core/number_format.h"
#include "core/path_helpers.h"
#include "core/read_file.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "core/view_state.h"
#include "gui/widgets.h"
#include "platform/files.h"
#include "script/command_vars.h"
#include "script/action_guard.h"
#include "script/dispatch.h"
#include "script/if_statements.h"
#include "script/loops.h"
#include "script/messages.h"
#include "script/not_available.h"
#include "script/run_messages.h"
#include "core/command_handlers.h"
#include "core/mesh_state.h"
#include "script/tokenizer.h"
#include "script/script_state.h"
#include "forms/forms.h"
#include "forms/TForm1_busy.h"
#include "forms/TForm1_menus.h"
#include "forms/TForm1_toprow.h"
#include "forms/TForm1_view.h"
#include "forms/TForm2.h"
#include "forms/TForm4.h"
#include "forms/TForm7.h"
#include "forms/TForm13.h"
#include "core/model_tables.h"
#include "core/selection_state.h"

namespace script {

namespace {

// A control word of the line loop: item 0 lowered, kept only when short (no control word is
// longer than 12 bytes, so a long item 0 is never one).
struct Word {
  char text[17];
  std::size_t size = 0;
  explicit Word(const std::string& item0) {
    if (item0.size() > 16) {
      size = 17;  // longer than every control word
      text[0] = 0;
      return;
    }
    size = item0.size();
    for (std::size_t k = 0; k < size; ++k) {
      char c = item0[k];
      text[k] = c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
    }
    text[size] = 0;
  }
  bool is(std::string_view w) const { return size == w.size() && std::string_view(text, size) == w; }
  bool starts(std::string_view w) const {
    return size <= 16 && size >= w.size() && std::string_view(text, w.size()) == w;
  }
};

// Entry k of a list box, appended (with empty entries between) when the list is shorter.
void set_list_entry(gui::ListBox& list, int k, const std::string& text) {
  if (k < 0) return;
  while (list.items.count() < k) list.items.add("");
  if (k < list.items.count())
    list.items.set(std::size_t(k), text);
  else
    list.items.add(text);
}

// The intermediate picture of a run: the view fitted to the model, projected, and the nodes
// drawn.
void draw_run_nodes(State& st) {
  const auto& h = st.handlers;
  if (h.Auto_Focus_size_traceend != nullptr) h.Auto_Focus_size_traceend(st);
  if (h.Kaiten != nullptr) h.Kaiten(st);
  if (h.Byouga_nmaru != nullptr) h.Byouga_nmaru(st);
}

// The node display and its picture. Nobody sees a command-line start's picture: the picture is
// owed (core::pay_owed_picture), drawn before the next line runs or when something reads it,
// and left out by a run's end that redraws the whole model (leave_out_run_node_picture). A
// picture owed before is drawn first, as it would have been.
void redraw_nodes_during_run(State& st) {
  st.mesh.sel.disp_mode = 1;
  core::pay_owed_picture(st);
  if (!core::picture_seen(st) && !core::read_tuning().plain_drawing) {
    st.view.picture_owed = &draw_run_nodes;
    return;
  }
  draw_run_nodes(st);
}

// A line that only ends the text: it reads nothing of the view.
bool bare_end(std::string_view line) {
  while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r')) line.remove_suffix(1);
  while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
  return line.size() == 3 && (line[0] | 0x20) == 'e' && (line[1] | 0x20) == 'n' && (line[2] | 0x20) == 'd';
}

// Refreshes the status counts and lets pending window messages run, so a stop click is seen.
void status_counts(State& st) { script::show_en(st); }

bool error_box_visible(State& st) { return st.forms.form1_busy.Edit11.visible; }

// The name of a script file without folder and extension, as the processed-files list shows it.
std::string file_title(const std::string& path) { return core::Aname(path); }

void set_vname(State& st, std::int32_t k, const std::string& path) {
  auto& v = st.script.messages.Vname;
  if (k >= 0 && std::size_t(k) < v.size()) v[std::size_t(k)] = path;
}

const std::string& vname(State& st, std::int32_t k) {
  static const std::string none;
  auto& v = st.script.messages.Vname;
  return k >= 0 && std::size_t(k) < v.size() ? v[std::size_t(k)] : none;
}

void link_line_to_message(State& st, std::int32_t line, std::int32_t file) {
  MessageState& ms = st.script.messages;
  // Links are made only once the run has linked a message.
  if (!ms.memo_links_made()) return;
  ms.set_memo_to_vlist(line, file, ms.message_count);
}

std::string n_right(std::int32_t v, std::int32_t width) { return core::Num_keta(v, -width); }

}  // namespace

bool script_file_exists(State& st, const std::string& windows_path) {
  return platform::file_exists(st.plat, windows_path);
}

platform::ReadFailure load_script_into_memo(State& st, const std::string& windows_path, bool append_blank) {
  platform::FileRead r = platform::read_regular_file(st.plat, windows_path, kScriptMaxBytes);
  if (r.failure != platform::ReadFailure::none) return r.failure;
  std::vector<std::string> lines = platform::split_lines(r.bytes);
  r.bytes = std::string();
  if (append_blank) lines.push_back(" ");
  st.forms.form2.memo_macro.lines.assign(std::move(lines));
  return platform::ReadFailure::none;
}

void say_script_unreadable(State& st, std::int32_t i, const std::string& windows_path, platform::ReadFailure why) {
  using platform::ReadFailure;
  std::string en, ja;
  switch (why) {
    case ReadFailure::missing: en = "it does not exist"; ja = "存在しません"; break;
    case ReadFailure::not_regular: en = "it is not a regular file"; ja = "通常のファイルではありません"; break;
    case ReadFailure::too_large:
      en = "it is larger than " + std::to_string(kScriptMaxBytes >> 20) + " MB";
      ja = std::to_string(kScriptMaxBytes >> 20) + " MB を超えています";
      break;
    default: en = "it cannot be read (no permission or a read error)"; ja = "読み取れません（権限がないか読み取りエラーです）"; break;
  }
  say(st, i, "ERROR ERROR Script " + windows_path + " cannot be read: " + en,
      "エラー　スクリプト " + windows_path + " を読み込めません。" + ja);
}

std::string set_jumpbuf(State& st, std::int32_t i) {
  const std::string& label = st.script.script_items[1];
  if (label.empty())
    say(st, i, "ERROR Please set jump name ", "エラー　ジャンプ先を記述願います ");
  else
    say(st, i, "Jump to " + label + ". cannot goes to upper line.",
        label + "　にジャンプします。リスト下に飛びます。上には行きません。");
  return label;
}

namespace {

// What the line loop keeps about an included file.
struct IncludeMarks {
  std::int32_t return_line = -100;  // line of the including file to go back to; negative: none
  std::string saved_file;           // the including file
  std::int32_t node_max = 0;        // highest rows whose "existed before" mark was set
  std::int32_t elem_max = 0;
};

enum class Include { NotInclude, Skipped, Started, Refused };

// Refuses a script-file input outside the first script file or with a period in the name.
bool include_refused(State& st, std::int32_t G, const std::string& name) {
  const RunState& rs = st.script.run;
  const auto& items = st.script.script_items;
  if (rs.macro_file_now != vname(st, 1) && rs.macro_file_now != rs.macro_file[2] &&
      rs.macro_file_now != rs.macro_file[3]) {
    say(st, G, "ERROR ERROR input_File can be used only at 1st Script file  " + rs.macro_file_now,
        "エラー 　(1)「ファイル入力」　は、一番目のスクリプトファイル以外に記述できません。  " + items[1] +
            " " + items[2]);
    return true;
  }
  if (name.find('.') != std::string::npos) {
    say(st, G, "ERROR ERROR use of period is not acceptable " + name,
        "エラー(1) スペルに問題があります ピリオド使用不可 " + name);
    return true;
  }
  return false;
}

// Entities made so far existed before the included file; rows marked for an earlier file and
// not in use now lose the mark.
void mark_existing_entities(core::ModelTables& model, IncludeMarks& inc) {
  const std::int32_t nodes = std::min<std::int32_t>(model.node_count, std::int32_t(model.node_flag.rows()) - 1);
  const std::int32_t elems = std::min<std::int32_t>(model.elem_count, std::int32_t(model.elem_flag.rows()) - 1);
  for (std::int32_t k = 1; k <= nodes; ++k) model.node_flag[std::size_t(k)][4] = 1;
  for (std::int32_t k = 1; k <= elems; ++k) model.elem_flag[std::size_t(k)][4] = 1;
  inc.node_max = std::max(inc.node_max, nodes);
  inc.elem_max = std::max(inc.elem_max, elems);
  for (std::int32_t k = nodes + 1; k <= inc.node_max; ++k) model.node_flag[std::size_t(k)][4] = 0;
  for (std::int32_t k = elems + 1; k <= inc.elem_max; ++k) model.elem_flag[std::size_t(k)][4] = 0;
}

// Loads the included file into the memo, checks its lines when the editor shows, and adds its
// lines to the counts (to the script total only on its first reading).
bool load_included_file(State& st, std::int32_t G, bool read_before, std::int64_t& line_count,
                        std::int64_t& line_budget, std::int64_t& script_line_total) {
  RunState& rs = st.script.run;
  auto& f2 = st.forms.form2;
  const auto& memo = f2.memo_macro.lines;
  bool editor = f2.visible;
  if (const auto why = load_script_into_memo(st, rs.macro_file_now, editor); why != platform::ReadFailure::none) {
    if (why == platform::ReadFailure::missing)
      say(st, G, "ERROR  ERROR Script" + rs.macro_file_now + " does not exist",
          "エラー 　ファイル　" + rs.macro_file_now + " が存在しません (2)");
    else
      say_script_unreadable(st, G, rs.macro_file_now, why);
    return false;
  }
  if (editor)
    for (int k = 0; k < memo.count(); ++k) Line_check(st, k, memo[std::size_t(k)]);
  // A priority run keeps every script it includes with its priority scripts.
  if (st.forms.form1_toprow.yusen_panel.visible && st.handlers.yusen_hozon) st.handlers.yusen_hozon(st, rs.macro_file_now);
  line_count = memo.count();
  line_budget += line_count - 1;
  if (!read_before) script_line_total += line_count - 1;
  ++rs.read_file_count;
  set_vname(st, rs.read_file_count, rs.macro_file_now);
  return true;
}

// The script-file input step of line G: refusals, the marks of existing entities, the links of
// the line, loading the file into the memo and the line counts it adds.
Include include_file_step(State& st, std::int32_t G, IncludeMarks& inc, std::int64_t& line_count,
                          std::int64_t& line_budget, std::int64_t& script_line_total) {
  RunState& rs = st.script.run;
  auto& items = st.script.script_items;
  auto& f1 = st.forms.form1_view;
  auto& f2 = st.forms.form2;
  std::int32_t r = file_input_line_check(st, G);
  if (r < 0) return Include::NotInclude;
  std::size_t p = r == 0 ? 1 : std::size_t(2 * r + 2);
  bool read = fread_hantei(st, G, r);
  const std::string name = items[p];
  if (include_refused(st, G, name)) return Include::Refused;
  if (!read) return Include::Skipped;
  inc.return_line = G;
  inc.saved_file = rs.macro_file_now;
  if (rs.read_file_count >= read_file_max) {
    // The English text does not read as an error, but the run must fail as the Japanese one does.
    say_error(st, G, "Total number of times of reading script file exceed limitation ",
              "エラー 　ファイル　読込み回数が多過ぎます。");
    return Include::Refused;
  }
  rs.macro_file_now = rs.macro_path + "\\" + name + ".kzt";
  mark_existing_entities(st.model, inc);
  if (!script_file_exists(st, rs.macro_file_now)) {
    say(st, G, "ERROR  ERROR Script" + rs.macro_file_now + " does not exist",
        "エラー 　ファイル　" + rs.macro_file_now + " が存在しません (2)");
    return Include::Refused;
  }
  bool read_before = false;
  for (std::int32_t f = 1; f <= rs.read_file_count; ++f) {
    if (vname(st, f) == inc.saved_file && G <= MessageState::kLineMax) link_line_to_message(st, G, f);
    if (vname(st, f) == rs.macro_file_now) read_before = true;
  }
  f2.List_Shori_File.items.add(name);
  // A side block read in: the selected-node copy's "auto" numbering then starts at copy 1.
  if (name.compare(0, 6, "側面ブ") == 0) {
    f1.ENE3.left = 0;
    st.mesh.side_block_include = true;
  }
  if (!load_included_file(st, G, read_before, line_count, line_budget, script_line_total)) return Include::Refused;
  return Include::Started;
}

}  // namespace

std::int32_t Get_kankaku(const State& st) {
  static constexpr std::int32_t values[] = {5, 10, 20, 30, 40, 50, 100, 200, 500, 1000, 2000};
  std::int32_t n = 5;
  for (int k = 0; k < 11; ++k)
    if (st.forms.form1_menus.drawing_interval_items[k]->checked) n = values[k];
  return n;
}

namespace {

enum class Step { CycleHead, NextLine, LoopScan, Count, BudgetTest, EndOfFile, EndRun };

// Where the line loop of a run stands: the line, the counts that end a run that lacks its end
// statement, and the included file to go back to.
struct LineLoop {
  std::int32_t N = 5, M = 1;  // drawing and status intervals, in lines read
  std::int32_t redraw_count = 0;
  std::int64_t lines_read = 0;
  bool loop_skip = false;
  IncludeMarks include;
  std::int64_t line_count = 0, line_budget = 0, script_line_total = 0;
  std::int64_t lines_counted = 0;
  std::int32_t G = -1;
};

void restart(RunState& rs, LineLoop& L) {
  rs.skip_m = false;
  std::fill(rs.eq_n.begin(), rs.eq_n.end(), 0);
  L.G = -1;
  L.lines_counted = 0;
}

// 1. Start of the run.
void start_run(State& st, LineLoop& L) {
  RunState& rs = st.script.run;
  auto& f1 = st.forms;
  auto& f2 = st.forms.form2;
  // 1.1 The view and filter windows are locked (their controls greyed, and the main window's
  // view steps and choice combos with them), busy panels hidden.
  st.forms.form7.enabled = false;
  st.forms.form4.enabled = false;
  if (st.handlers.Form7_True) st.handlers.Form7_True(st, 0);
  if (st.handlers.Form4_True) st.handlers.Form4_True(st, 0);
  for (gui::Control* c : std::initializer_list<gui::Control*>{&f1.form1_view.Edit_box, &f1.form1_view.nryk_hyojyo, &f1.form1_busy.B_teisi, &f1.form1_busy.b_teisi_2})
    c->visible = false;
  f2.Full_path_Panel.visible = false;
  f2.Edit_check_sita.visible = false;
  f2.shori_kekka_P.font.color = gui::clRed;
  // A shape check of an earlier run no longer holds the model's selection.
  st.view.elem_check_ng = 0;

  // 1.2
  L.redraw_count = std::atoi(st.forms.form13.Edit25.text().c_str());
  rs.jump_label = "aa";

  // 1.3 The file of the running slot.
  ++rs.read_file_count;
  const std::string& slot_file =
      rs.macro_slot >= 0 && rs.macro_slot < std::int32_t(rs.macro_file.size()) ? rs.macro_file[std::size_t(rs.macro_slot)] : rs.macro_file[1];
  set_list_entry(f2.List_Shori_File, rs.read_file_count - 1, file_title(slot_file));
  set_vname(st, rs.read_file_count, slot_file);

  // 1.4 Drawing and status intervals.
  L.N = Get_kankaku(st);
  L.M = std::max<std::int32_t>(1, L.N / 10);
  const auto& ct = st.settings.color_tbl;
  f2.ListBox_Process.color = core::RColor(ct[7], ct[8], ct[9]);  // the text-box colour of the scheme

  // 1.5
  L.line_count = f2.memo_macro.lines.count();
  L.line_budget = L.line_count - 1;
  L.script_line_total = L.line_count - 1;
  restart(rs, L);
}

// 2. The cycle head.
Step cycle_head(State& st, LineLoop& L) {
  if (st.stop_flag || st.script_error) return Step::EndRun;
  if (L.lines_read % L.N == 1 && st.model.node_count >= 1 && !st.script.run.any_loop_active()) {
    redraw_nodes_during_run(st);
    ++L.redraw_count;
  }
  if (L.lines_read % L.M == 1) status_counts(st);
  return Step::NextLine;
}

// A line passed over inside an active loop (by a pending goto, or a quit) is part of the loop's
// body, so it widens the end guard as every other line of a loop does; otherwise a long loop
// whose body is mostly passed over would end with the missing-end error though the script has
// its end. Lines past the end of the text still count against the guard.
Step count_passed_over(const State& st, LineLoop& L) {
  if (st.script.run.any_loop_active() && L.G < L.line_count) ++L.line_budget;
  return Step::Count;
}

// 4.3 - 4.7 The lines of goto and its landing, end and quit; no value for any other line.
std::optional<Step> jump_end_or_quit(State& st, LineLoop& L, const Word& w, const std::string& line) {
  RunState& rs = st.script.run;
  auto& items = st.script.script_items;
  const std::int32_t G = L.G;
  // 4.3 The landing line of a pending goto.
  if (rs.skip_m && w.is("!") && lower_ascii(items[1]) == rs.jump_label) {
    rs.skip_m = false;
    say_jumped(st, G, items[0], line);
    return Step::BudgetTest;
  }
  // 4.4 Lines passed over by a pending goto; a loopend on the way ends its loop.
  if (rs.skip_m && !w.is("end")) {
    const Step counted = count_passed_over(st, L);
    std::string t;
    if (w.starts("loopend")) {
      int n = loop_number_of(w.text, w.size, 7);
      if (n > 0) {
        rs.loop_active[std::size_t(n)] = 0;
        t = "loop" + std::to_string(n) + " 終了";
      }
    }
    say(st, G, "Processing this line has cut.  " + line, "goto文 実行のため、処理を飛ばします。  " + t + line);
    return counted;
  }
  // 4.5 goto
  if (w.is("goto")) {
    rs.jump_label = lower_ascii(set_jumpbuf(st, G));
    rs.skip_m = true;
    return Step::CycleHead;
  }
  // 4.6 end
  if (w.is("end")) {
    if (rs.skip_m)
      say(st, G, "ERROR ERROR　Goto command has used but line " + rs.jump_label + " does not exist. ",
          "エラー　スクリプト処理のファイル終了です  goto文に記述ミスがあります。行き先 " + rs.jump_label +
              " が存在しません");
    else
      say(st, G, "Processing script has finished.", "スクリプト処理　終了です ");
    rs.skip_m = false;
    return Step::EndOfFile;
  }
  // 4.7 quit
  if (w.is("quit")) {
    auto& q = rs.quit_count;
    ++q[0];
    if (rs.kari_mode && q[0] >= q[1]) {
      say(st, G, "Finish Construction of Model",
          "【仮作成】　終了です  　Quit　出現回数=【" + n_right(q[0], 4) + " 】");
      return Step::EndRun;
    }
    if (rs.kari_mode)
      say(st, G,
          "Quitting Process.  Quit appear " + std::to_string(q[0]) + " times.   Omit quit until" + n_right(q[1], 3),
          "処理を飛ばします　 【" + n_right(q[0], 4) + " 回目】　 　　quit　出現回数【 " + n_right(q[1], 4) +
              "】　で停止します");
    else
      say(st, G,
          "Quitting Process.  Quit appear " + std::to_string(q[0]) + " times.  " + line +
              " process proceed to the end",
          "処理を飛ばします 　【" + n_right(q[0], 4) + " 回目】　　 (最後まで実行)　" + line);
    return count_passed_over(st, L);
  }
  return std::nullopt;
}

// 4.8 - 4.10 A loop statement, a script-file input, or a line for the dispatcher.
Step loop_include_or_command(State& st, LineLoop& L, const Word& w) {
  RunState& rs = st.script.run;
  auto& items = st.script.script_items;
  // 4.8 Loop statement.
  if ((w.size == 4 || w.size == 5) && w.starts("loop")) {
    int n = loop_number_of(w.text, w.size, 4);
    if (n == 0) {
      // Only loop and loop1..loop5 have loop tables.
      say_no_such_loop(st, L.G, items[0]);
      L.loop_skip = false;
    } else if (L.G <= eq_n_max && rs.eq_n[std::size_t(L.G)] >= 1) {
      L.loop_skip = Set_For_2(st, L.G, n);
    } else {
      if (rs.loop_active[std::size_t(n)])
        say(st, L.G, "Error  loop" + std::to_string(n) + "has already in use",
            "エラー　　loop" + std::to_string(n) + "　は、既に利用されています");
      L.loop_skip = Set_For_1(st, L.G, n);
    }
    ++L.lines_counted;
    return st.script.messages.rapid_mode ? Step::NextLine : Step::CycleHead;
  }
  // 4.9 Script-file input.
  const Include inc = include_file_step(st, L.G, L.include, L.line_count, L.line_budget, L.script_line_total);
  if (inc != Include::NotInclude) {
    if (inc == Include::Started) restart(rs, L);
    return inc == Include::Refused ? Step::EndRun : inc == Include::Skipped ? Step::NextLine : Step::CycleHead;
  }
  // 4.10 Every other line goes to the dispatcher of the interface language. A command that
  // throws (memory that could not be had) ends the run with an error on its line.
  try {
    if (st.english_ui)
      L.G = Baai_wake_eng(st, L.G);
    else
      L.G = std::max(L.G, Baai_wake_jap(st, L.G, true));
  } catch (...) {
    report_failed_action(st, std::current_exception(), L.G);
    return Step::EndRun;
  }
  return Step::LoopScan;
}

// 3. The next line, 4. what it is.
Step next_line(State& st, LineLoop& L) {
  static const std::string empty_line;
  RunState& rs = st.script.run;
  const auto& memo = st.forms.form2.memo_macro.lines;
  if (error_box_visible(st) || st.stop_flag || st.script_error) return Step::EndRun;
  ++L.G;
  ++L.lines_read;
  rs.current_line = L.G;
  L.line_count = memo.count();
  const std::string& line = L.G >= 0 && L.G < L.line_count ? memo[std::size_t(L.G)] : empty_line;
  // A node picture the run owes is drawn before a line that might read the view.
  if (st.view.picture_owed == &draw_run_nodes && !bare_end(line)) core::pay_owed_picture(st);
  Define_buf2x(st, L.G, line);
  if (st.script_error) return Step::EndRun;
  const Word w(st.script.script_items[0]);

  // 4.1 The lines of a loop with an empty range are passed over.
  if (L.loop_skip) {
    say_skipped_by_loop(st, L.G, line);
    return Step::LoopScan;
  }
  // 4.2 If blocks.
  const IfBlockStep ib = if_block_bookkeeping(st, L.G, line);
  if (ib == IfBlockStep::EndRun) return Step::EndRun;
  if (ib == IfBlockStep::Skipped && L.G >= L.line_count) {
    // A failed block ran past the end of the text without its endif.
    report_unclosed_if(st);
    return Step::EndOfFile;
  }
  if (ib != IfBlockStep::Go) {
    ++L.lines_counted;
    ++L.line_budget;
    return Step::NextLine;
  }
  if (const auto s = jump_end_or_quit(st, L, w, line)) return *s;
  return loop_include_or_command(st, L, w);
}

// 5.1 The loop scan: the jump back at a loopend and the loop variables' values.
Step loop_scan(State& st, LineLoop& L) {
  RunState& rs = st.script.run;
  if (st.script_error || error_box_visible(st)) return Step::EndRun;
  const Word w(st.script.script_items[0]);
  bool inside = false;
  for (int k = 0; k <= loop_level_count; ++k) {
    int m = std::max(k, 1);
    if (!rs.loop_active[std::size_t(m)]) continue;
    inside = true;
    bool ends_here = k == 0 ? w.is("loopend") : (w.size == 8 && w.starts("loopend") && w.text[7] == char('0' + k));
    if (ends_here) L.G = pass_loopend(st, m, L.loop_skip, L.G);
    if (rs.loop_var_is_hensuu[std::size_t(m)]) set_hensuu_to_futeisuu_k(st, m);
  }
  // Lines past the end of the text are counted even inside a loop, so that a loop without
  // an end statement after it cannot run for ever.
  if (inside && L.G < L.line_count) {
    // Loops pass by the cycle head, where messages are processed: pumping here too lets
    // a stop request end a long loop.
    if ((L.lines_read & 0xFFF) == 0) show_en(st);
    ++L.line_budget;
    return Step::NextLine;
  }
  return Step::Count;
}

// 6. End of a file: back to the including file, or the end of the run.
Step end_of_file(State& st, LineLoop& L) {
  RunState& rs = st.script.run;
  auto& f2 = st.forms.form2;
  IncludeMarks& include = L.include;
  if (include.return_line >= 0) {
    rs.macro_file_now = include.saved_file;
    // The including file changed under the run: going on would run other lines.
    if (const auto why = load_script_into_memo(st, include.saved_file, false); why != platform::ReadFailure::none) {
      say_script_unreadable(st, include.return_line, include.saved_file, why);
      return Step::EndRun;
    }
    L.line_count = f2.memo_macro.lines.count();
    L.G = include.return_line;
    include.return_line = -10;
    std::fill(rs.eq_n.begin(), rs.eq_n.end(), 0);  // marks of the included file's lines
    ++rs.read_file_count;
    set_list_entry(f2.List_Shori_File, rs.read_file_count - 1, file_title(include.saved_file));
    set_vname(st, rs.read_file_count, include.saved_file);
    return Step::CycleHead;
  }
  for (int n = 1; n <= loop_level_count; ++n)
    if (rs.loop_active[std::size_t(n)])
      say(st, rs.loop_start_line[1], "Error Require Loopend but has not used.",
          "エラー　loopendが定義されていません。" + std::to_string(n));
  f2.ListBox_Process.item_index = f2.ListBox_Process.items.empty() ? -1 : 0;
  return Step::EndRun;
}

}  // namespace

bool leave_out_run_node_picture(State& st) {
  if (st.view.picture_owed != &draw_run_nodes) return false;
  st.view.picture_owed = nullptr;
  st.view.run_fit_scale_owed = true;
  return true;
}

std::int32_t Trace_memo(State& st) {
  LineLoop L;
  start_run(st, L);
  Step step = Step::CycleHead;
  while (step != Step::EndRun) {
    switch (step) {
      case Step::CycleHead: step = cycle_head(st, L); break;
      case Step::NextLine: step = next_line(st, L); break;
      case Step::LoopScan: step = loop_scan(st, L); break;
      case Step::Count:
        // 5.2
        ++L.lines_counted;
        step = Step::BudgetTest;
        break;
      case Step::BudgetTest:
        // 5.3 The end guard.
        if (L.lines_counted < L.line_budget) {
          step = Step::CycleHead;
          break;
        }
        say_end_missing(st, L.G);
        step = Step::EndRun;
        break;
      case Step::EndOfFile: step = end_of_file(st, L); break;
      case Step::EndRun: break;
    }
  }

  // 8. End of the run.
  status_counts(st);
  if (!elem_node_sakusei(st)) {
    ++L.G;
    say_element_limit(st, L.G);
  }
  st.forms.form13.Edit25.set_text(std::to_string(L.redraw_count));
  return std::int32_t(std::min<std::int64_t>(L.script_line_total, INT32_MAX));
}

}  // namespace script
