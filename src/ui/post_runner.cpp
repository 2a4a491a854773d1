#include "ui/post_runner.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/colour_scheme.h"
#include "core/command_handlers.h"
#include "core/mesh_state.h"
#include "core/model_tables.h"
#include "core/number_format.h"
#include "core/path_helpers.h"
#include "core/selection_state.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "forms/TForm1_busy.h"
#include "forms/TForm11.h"
#include "forms/TForm2.h"
#include "forms/forms.h"
#include "gui/widgets.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "script/dispatch.h"
#include "script/interpreter.h"
#include "script/loops.h"
#include "script/messages.h"
#include "script/names.h"
#include "script/param_window.h"
#include "script/run_messages.h"
#include "script/script_state.h"
#include "script/status_counts.h"
#include "script/tokenizer.h"

namespace ui {

namespace {

using script::say;

// A stop click queued or waiting in the display reaches the run at the latest this long after
// it was made, whatever the drawing interval.
constexpr std::uint32_t kPumpEveryMs = 50;

// The lines of a script file; false (with the reason listed at line i) when it cannot be read.
bool load_lines(State& st, std::int32_t i, const std::string& path, std::vector<std::string>& lines) {
  platform::FileRead r = platform::read_regular_file(st.plat, path, script::kScriptMaxBytes);
  if (r.failure != platform::ReadFailure::none) {
    script::say_script_unreadable(st, i, path, r.failure);
    return false;
  }
  lines = platform::split_lines(r.bytes);
  return true;
}

void set_list_entry(gui::ListBox& list, int k, const std::string& text) {
  if (k < 0) return;
  while (list.items.count() < k) list.items.add("");
  if (k < list.items.count())
    list.items.set(std::size_t(k), text);
  else
    list.items.add(text);
}

void set_vname(State& st, std::int32_t k, const std::string& path) {
  auto& v = st.script.messages.Vname;
  if (k >= 0 && std::size_t(k) < v.size()) v[std::size_t(k)] = path;
}

const std::string& vname(const State& st, std::int32_t k) {
  static const std::string none;
  const auto& v = st.script.messages.Vname;
  return k >= 0 && std::size_t(k) < v.size() ? v[std::size_t(k)] : none;
}

// Quit counts as the messages show them: right-aligned in 4 characters.
std::string q4(std::int32_t v) {
  std::string s = core::Num_keta(v, -4);
  if (s.size() < 4) s.insert(0, 4 - s.size(), ' ');
  return s;
}

// An include name names a file of the script's own folder: no period (so no ".."), no folder
// separator and no drive.
bool plain_include_name(const std::string& name) {
  return name.find_first_of(".\\/:") == std::string::npos;
}

void mark_existing_entities(core::ModelTables& model) {
  const std::int32_t nodes = std::min<std::int32_t>(model.node_count, std::int32_t(model.node_flag.rows()) - 1);
  const std::int32_t elems = std::min<std::int32_t>(model.elem_count, std::int32_t(model.elem_flag.rows()) - 1);
  for (std::int32_t k = 1; k <= nodes; ++k) model.node_flag[std::size_t(k)][4] = 1;
  for (std::int32_t k = 1; k <= elems; ++k) model.elem_flag[std::size_t(k)][4] = 1;
}

enum class Step { Checkpoint, Read, LoopEnd, Budget, EndOfFile, Finish };

// Where the post run's line loop stands: the lines of the file being read, the line, the counts
// that end a run that lacks its end statement, and the including file to go back to.
struct PostRun {
  bool english = false;  // the interface language when the run started
  std::vector<std::string> lines;
  std::int64_t lines_read = 0;
  bool loop_skip = false;
  std::int32_t draw_interval = 5, status_interval = 1;
  std::int32_t return_line = -100;
  std::string caller_file;
  std::int64_t line_budget = 0;
  std::int32_t line = -1;
  std::int64_t lines_done = 0;
  std::uint32_t last_pump = 0;
};

// 6.
void file_start(State& st, PostRun& R) {
  st.script.run.skip_m = false;
  R.line = -1;
  R.lines_done = 0;
}

// 1 - 6. Reads the file and readies the windows; false when the file cannot be read.
bool start_run(State& st, PostRun& R) {
  script::RunState& rs = st.script.run;
  auto& f1 = st.forms.form1_busy;
  auto& f2 = st.forms.form2;
  R.english = st.english_ui;
  // 1. The lines come from the file on disk.
  const bool loaded = load_lines(st, 0, rs.macro_file_now, R.lines);
  st.script.param_window.para_file_ext[0].clear();

  // 2.
  ++rs.read_file_count;
  const std::string slot_file = rs.macro_slot >= 0 && rs.macro_slot < std::int32_t(rs.macro_file.size())
                                    ? rs.macro_file[std::size_t(rs.macro_slot)]
                                    : std::string();
  set_list_entry(f2.List_Shori_File, rs.read_file_count - 1, core::Aname(slot_file));
  set_vname(st, rs.read_file_count, slot_file);

  // 3.
  R.draw_interval = script::Get_kankaku(st);
  R.status_interval = std::max<std::int32_t>(1, R.draw_interval / 10);
  const auto& ct = st.settings.color_tbl;
  f2.ListBox_Process.color = core::RColor(ct[7], ct[8], ct[9]);

  // 4. The budget is the line count less one: the last line of the file is never run, so a
  // post script keeps a line after its end.
  R.line_budget = std::int64_t(R.lines.size()) - 1;

  // 5.
  f1.B_teisi.visible = false;
  f1.b_teisi_2.visible = false;
  if (!st.forms.form11.visible) core::call(st, st.settings.slots.form18_idou);

  file_start(st, R);
  R.last_pump = st.plat.clock->now_ms();
  return loaded;
}

// 7 - 9.
Step checkpoint(State& st, PostRun& R) {
  // 7.
  if (st.stop_flag || st.script_error) return Step::Finish;
  // 8. No periodic redraw in a post run, whose mode is always checked; only commands draw.
  if (!st.forms.form2.tandoku_post.checked && R.lines_read % R.draw_interval == 1 && st.model.node_count >= 1 &&
      !st.script.run.any_loop_active()) {
    st.mesh.sel.disp_mode = 1;
    const auto& h = st.handlers;
    if (h.Auto_Focus_size_traceend != nullptr) h.Auto_Focus_size_traceend(st);
    if (h.Kaiten != nullptr) h.Kaiten(st);
    if (h.Byouga_nmaru != nullptr) h.Byouga_nmaru(st);
  }
  // 9.
  if (R.lines_read % R.status_interval == 1) script::show_en(st);
  return Step::Read;
}

// 11. The end of the lines without an end statement.
Step past_last_line(State& st, PostRun& R) {
  script::RunState& rs = st.script.run;
  bool in_false_block = false;
  for (std::int32_t d = 1; d <= rs.if_depth; ++d)
    if (rs.if_run[std::size_t(d)] == 0) in_false_block = true;
  if (in_false_block) {
    script::Write_Message(st, rs.if_line[std::size_t(rs.if_depth)],
                          "エラー　if文にミスがあります。endifで閉じていない可能性が高いです。");
    return Step::EndOfFile;
  }
  script::say_end_missing(st, std::max(0, R.line - 1));
  return Step::Finish;
}

// 13, 14. If and endif lines; no value for any other line.
std::optional<Step> if_or_endif(State& st, PostRun& R, const std::string& w, const std::string& text) {
  script::RunState& rs = st.script.run;
  auto& items = st.script.script_items;
  const std::int32_t line = R.line;
  // 13. Every "then","begin" pair opens a block; the dispatcher decides whether it runs.
  if (w == "if") {
    for (std::size_t a = 2; a <= 6; a += 2) {
      if (script::lower_ascii(items[a]) != "then" || script::lower_ascii(items[a + 1]) != "begin") continue;
      if (rs.if_depth >= post_if_depth_max) {
        say(st, line, "ERROR ERROR Too many nested If blocks (10 at most)",
            "エラー　囲まれたIF文処理が多過ぎます（10 段まで）");
        return Step::Finish;
      }
      ++rs.if_depth;
      const std::size_t d = std::size_t(rs.if_depth);
      rs.if_open[d] = 1;
      rs.if_run[d] = 1;
      rs.if_line[d] = line;
    }
    return std::nullopt;
  }
  if (w != "endif") return std::nullopt;
  // 14.
  if (rs.if_depth <= 0) {
    say(st, line, "ERROR ERROR wrong procedure at If EndIf",
        "エラー、設定ミスです。　If　または　Endif　設定に問題があります。");
    return Step::Finish;
  }
  const std::size_t d = std::size_t(rs.if_depth);
  if (rs.if_open[d]) {
    rs.if_open[d] = 0;
    rs.if_run[d] = 1;
    if (!rs.skip_m)
      say(st, line, "** If process was finished  *(" + std::to_string(d) + ")*",
          "★　ＩＦ文の処理区間は、終了です。     　【" + std::to_string(d) + "】　　★");
    else
      say(st, line, "Processing this line has cut.  " + text,
          "goto文 実行のため、ENDIF　文 実行処理を飛ばします。  【" + std::to_string(d - 1) + "】　" + text);
  }
  --rs.if_depth;
  ++R.lines_done;
  ++R.line_budget;
  return Step::Read;
}

// 15, 16. Lines of a failed if block, and lines a pending goto passes over; no value for a line
// that runs.
std::optional<Step> passed_over(State& st, PostRun& R, const std::string& w, const std::string& text) {
  script::RunState& rs = st.script.run;
  auto& items = st.script.script_items;
  const std::int32_t line = R.line;
  // 15.
  for (std::int32_t d = 1; d <= rs.if_depth; ++d)
    if (rs.if_run[std::size_t(d)] == 0) {
      ++R.lines_done;
      ++R.line_budget;
      say(st, line, "Processing this line has cut.", "この文は実行しません。");
      return Step::Read;
    }
  // 16. A pending goto: the label line lands it; loopends on the way end their loops.
  if (!rs.skip_m) return std::nullopt;
  if (items[0] == "!" && script::lower_ascii(items[1]) == rs.jump_label) {
    rs.skip_m = false;
    script::say_jumped(st, line, items[0], text);
    return Step::Budget;
  }
  if (w == "end") return std::nullopt;
  std::string note;
  if (w.rfind("loopend", 0) == 0) {
    const int n = script::loop_number_of(w.data(), w.size(), 7);
    if (n > 0) {
      rs.loop_active[std::size_t(n)] = 0;
      note = "loop" + std::to_string(n) + " 終了";
    }
  }
  say(st, line, "Processing this line has cut.  " + text, "goto文 実行のため、処理を飛ばします。  " + note + text);
  ++R.lines_done;
  return Step::Budget;
}

// 17 - 19. Goto, end and quit lines; no value for any other line.
std::optional<Step> goto_end_or_quit(State& st, PostRun& R, const std::string& w, const std::string& text) {
  script::RunState& rs = st.script.run;
  auto& items = st.script.script_items;
  const std::int32_t line = R.line;
  // 17. Forward jumps only: the label is looked for among the lines below.
  if (w == "goto" && items[1].size() >= 2) {
    rs.jump_label = script::lower_ascii(items[1]);
    rs.skip_m = true;
    say(st, line, "Jump to " + items[1] + ". cannot goes to upper line." + text,
        items[1] + "　にジャンプします。リスト下に飛びます。上には行きません。" + text);
    return Step::Budget;
  }
  // 18.
  if (w == "end") {
    if (rs.skip_m)
      say(st, line, "ERROR ERROR　Goto command has used but line " + rs.jump_label + " does not exist. ",
          "エラー　スクリプト処理のファイル終了です  goto文に記述ミスがあります。行き先 " + rs.jump_label +
              " が存在しません");
    else
      say(st, line, "Processing script has finished.", "スクリプト処理　終了です ");
    rs.skip_m = false;
    return Step::EndOfFile;
  }
  if (w != "quit") return std::nullopt;
  // 19. Only the Japanese interface counts quit lines.
  auto& q = rs.quit_count;
  if (!R.english) {
    ++q[0];
    if (rs.kari_mode && q[0] >= q[1]) {
      script::Write_Message(st, line, "【仮作成】　終了です  　Quit　出現回数=【" + q4(q[0]) + " 】");
      return Step::Finish;
    }
    if (rs.kari_mode)
      script::Write_Message(st, line, "処理を飛ばします。　 【" + q4(q[0]) + " 回目】　 　　quit　出現回数【 " +
                                           q4(q[1]) + "】　で停止します。");
    else
      script::Write_Message(st, line, "処理を飛ばします。 　【" + q4(q[0]) + " 回目】　　 (最後まで実行)　" + text);
  } else {
    if (rs.kari_mode) {
      script::Write_Message(st, line, "Process was finished");
      return Step::Finish;
    }
    script::Write_Message(st, line, "Omit quitting " + text);
  }
  ++R.lines_done;
  return Step::Budget;
}

// 20. Include: one name, run from the script's folder; only the first file may include.
Step include_file(State& st, PostRun& R) {
  script::RunState& rs = st.script.run;
  auto& items = st.script.script_items;
  const std::int32_t line = R.line;
  R.return_line = line;
  if (vname(st, 1) != rs.macro_file_now) {
    say(st, line, "ERROR ERROR input_File can be used only at 1st Script file  " + rs.macro_file_now,
        "エラー 　「ファイル入力」　は、一番目のスクリプトファイル以外に記述できません。");
    return Step::Finish;
  }
  const std::string name = items[1];
  if (!plain_include_name(name)) {
    say(st, line, "ERROR ERROR input_File takes a file name of the script's folder without period, folder or drive: " + name,
        "エラー 　「ファイル入力」　のファイル名に、ピリオド・フォルダ・ドライブは使えません： " + name);
    return Step::Finish;
  }
  R.caller_file = rs.macro_file_now;
  rs.macro_file_now = rs.macro_path + "\\" + name + ".kzt";
  if (!platform::file_exists(st.plat, rs.macro_file_now)) {
    say(st, line, "ERROR  ERROR Script" + rs.macro_file_now + " does not exist",
        "エラー 　ファイル　" + rs.macro_file_now + " が存在しません(4)");
    return Step::Finish;
  }
  say(st, line, "Read script file " + name, "ファイル " + name + " を読込ます。");
  auto& ms = st.script.messages;
  for (std::int32_t k = 1; k <= rs.read_file_count; ++k)
    if (vname(st, k) == R.caller_file) ms.set_memo_to_vlist(line, k, ms.message_count);
  mark_existing_entities(st.model);
  set_list_entry(st.forms.form2.List_Shori_File, rs.read_file_count, name);
  if (!load_lines(st, line, rs.macro_file_now, R.lines)) return Step::Finish;
  R.line_budget += std::int64_t(R.lines.size()) - 1;
  if (rs.read_file_count >= script::read_file_max) {
    script::say_error(st, line, "Total number of times of reading script file exceed limitation ",
                      "エラー 　ファイル　読み込み回数が多すぎます。");
    return Step::Finish;
  }
  ++rs.read_file_count;
  set_vname(st, rs.read_file_count, rs.macro_file_now);
  file_start(st, R);
  return Step::Checkpoint;
}

// 21, 22. A loop statement or a line for the dispatcher.
Step loop_or_command(State& st, PostRun& R, const std::string& w) {
  auto& items = st.script.script_items;
  // 21. Loop statements: loop and loop1..loop5. Only those have loop tables, so any other
  // loop word is refused before it reaches them. The runner keeps no marks of loop
  // statements it has met: each one starts its loop afresh.
  if (w.size() >= 4 && w.size() <= 5 && w.rfind("loop", 0) == 0) {
    const int n = script::loop_number_of(w.data(), w.size(), 4);
    if (n == 0) {
      script::say_no_such_loop(st, R.line, items[0]);
      return Step::Finish;
    }
    R.loop_skip = script::Set_For_1(st, R.line, n);
    ++R.lines_done;
    return st.script.messages.rapid_mode ? Step::Read : Step::Checkpoint;
  }
  // 22.
  const std::int32_t r = R.english ? script::Baai_wake_eng(st, R.line) : script::Baai_wake_jap(st, R.line, true);
  R.line = std::max(R.line, r);
  return Step::LoopEnd;
}

// 10 - 22. The next line and what it is.
Step read_line(State& st, PostRun& R) {
  script::RunState& rs = st.script.run;
  auto& items = st.script.script_items;
  // A pressed stop button acts before the next line, whatever the drawing interval.
  const std::uint32_t now = st.plat.clock->now_ms();
  if (st.gui.pending() > 0 || now - R.last_pump >= kPumpEveryMs) {
    st.gui.process_messages();
    R.last_pump = now;
  }
  // 10.
  if (st.forms.form1_busy.Edit11.visible || st.stop_flag || st.script_error) return Step::Finish;
  // 11. Never past the last line: a file that ends without its end statement stops here.
  ++R.line;
  ++R.lines_read;
  rs.current_line = R.line;
  if (R.line >= std::int32_t(R.lines.size())) return past_last_line(st, R);
  const std::string& text = R.lines[std::size_t(R.line)];
  script::Define_buf2x(st, R.line, text);
  if (st.script_error) return Step::Finish;
  const std::string w = items[0].size() <= 16 ? script::lower_ascii(items[0]) : std::string();

  // 12.
  if (R.loop_skip) {
    script::say_skipped_by_loop(st, R.line, text);
    return Step::LoopEnd;
  }
  if (const auto s = if_or_endif(st, R, w, text)) return *s;
  if (const auto s = passed_over(st, R, w, text)) return *s;
  if (const auto s = goto_end_or_quit(st, R, w, text)) return *s;
  const bool include_word = items[0] == "ファイル入力" || w == "inputfile" || w == "input_file";
  if (include_word && items[2].empty()) return include_file(st, R);
  return loop_or_command(st, R, w);
}

// 23, 24. The jump back at a loopend.
Step loop_end(State& st, PostRun& R) {
  script::RunState& rs = st.script.run;
  auto& items = st.script.script_items;
  // 23.
  if (st.script_error) return Step::Finish;
  // 24.
  const std::string w = items[0].size() <= 16 ? script::lower_ascii(items[0]) : std::string();
  bool loopend_flag = false;
  for (int k = 0; k <= script::loop_level_count; ++k) {
    const int n = std::max(k, 1);
    if (!rs.loop_active[std::size_t(n)]) continue;
    loopend_flag = true;
    const std::string label = k == 0 ? std::string("loopend") : "loopend" + std::to_string(k);
    if (w != label) continue;
    R.line = script::pass_loopend(st, n, R.loop_skip, R.line);
  }
  if (loopend_flag) {
    ++R.line_budget;
    return Step::Read;
  }
  ++R.lines_done;
  return Step::Budget;
}

// 26. In a post run the end of an included file ends the whole run.
Step end_of_file(State& st, PostRun& R) {
  script::RunState& rs = st.script.run;
  auto& f2 = st.forms.form2;
  if (!f2.tandoku_post.checked && R.return_line > 0) {
    rs.macro_file_now = R.caller_file;
    if (!load_lines(st, R.return_line, R.caller_file, R.lines)) return Step::Finish;
    R.line = R.return_line;
    R.return_line = -10;
    ++rs.read_file_count;
    set_list_entry(f2.List_Shori_File, rs.read_file_count - 1, core::Aname(R.caller_file));
    set_vname(st, rs.read_file_count, R.caller_file);
    return Step::Checkpoint;
  }
  for (int n = 1; n <= script::loop_level_count; ++n)
    if (rs.loop_active[std::size_t(n)])
      script::Write_Message(st, rs.loop_start_line[1], "エラー　loopendが定義されていません。" + std::to_string(n));
  f2.ListBox_Process.item_index = f2.ListBox_Process.items.empty() ? -1 : 0;
  return Step::Finish;
}

}  // namespace

void Trace_Memo_4(State& st) {
  PostRun R;
  Step step = start_run(st, R) ? Step::Checkpoint : Step::Finish;
  while (step != Step::Finish) {
    switch (step) {
      case Step::Checkpoint: step = checkpoint(st, R); break;
      case Step::Read: step = read_line(st, R); break;
      case Step::LoopEnd: step = loop_end(st, R); break;
      case Step::Budget:
        // 25.
        if (R.lines_done < R.line_budget) {
          step = Step::Checkpoint;
          break;
        }
        script::say_end_missing(st, R.line);
        step = Step::Finish;
        break;
      case Step::EndOfFile: step = end_of_file(st, R); break;
      case Step::Finish: break;
    }
  }

  // 27.
  script::show_en(st);
  st.script.run.kari_mode = 0;
  if (!script::elem_node_sakusei(st))
    script::say_element_limit(st, R.line + 1);
}

}  // namespace ui
