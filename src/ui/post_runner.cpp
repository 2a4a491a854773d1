#include "ui/post_runner.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "core/colour_scheme.h"
#include "core/command_handlers.h"
#include "core/mesh_state.h"
#include "core/model_tables.h"
#include "core/number_format.h"
#include "core/path_helpers.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "core/app_state.h"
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

}  // namespace

void Trace_Memo_4(State& st) {
  script::RunState& rs = st.script.run;
  auto& items = st.script.script_items;
  auto& f1 = st.forms.form1_busy;
  auto& f2 = st.forms.form2;
  const bool english = st.english_ui;

  // 1. The lines come from the file on disk.
  std::vector<std::string> lines;
  const bool loaded = load_lines(st, 0, rs.macro_file_now, lines);
  st.script.param_window.para_file_ext[0].clear();
  std::int64_t lines_read = 0;
  bool loop_skip = false;

  // 2.
  ++rs.read_file_count;
  const std::string slot_file = rs.macro_slot >= 0 && rs.macro_slot < std::int32_t(rs.macro_file.size())
                                    ? rs.macro_file[std::size_t(rs.macro_slot)]
                                    : std::string();
  set_list_entry(f2.List_Shori_File, rs.read_file_count - 1, core::Aname(slot_file));
  set_vname(st, rs.read_file_count, slot_file);

  // 3.
  const std::int32_t draw_interval = script::Get_kankaku(st);
  const std::int32_t status_interval = std::max<std::int32_t>(1, draw_interval / 10);
  const auto& ct = st.settings.color_tbl;
  f2.ListBox_Process.color = core::RColor(ct[7], ct[8], ct[9]);

  // 4. The budget counts every line of the file, the last one included, so a final end runs.
  std::int32_t return_line = -100;
  std::string caller_file;
  std::int64_t line_budget = std::int64_t(lines.size());

  // 5.
  f1.B_teisi.visible = false;
  f1.b_teisi_2.visible = false;
  if (!st.forms.form11.visible) core::call(st, st.settings.slots.form18_idou);

  std::int32_t line = -1;
  std::int64_t lines_done = 0;
  auto file_start = [&] {
    // 6.
    rs.skip_m = false;
    line = -1;
    lines_done = 0;
  };
  file_start();

  std::uint32_t last_pump = st.plat.clock->now_ms();
  Step step = loaded ? Step::Checkpoint : Step::Finish;
  while (step != Step::Finish) {
    switch (step) {
      case Step::Checkpoint: {
        // 7.
        if (st.stop_flag || st.script_error) {
          step = Step::Finish;
          break;
        }
        // 8. No periodic redraw in a post run, whose mode is always checked; only commands draw.
        if (!f2.tandoku_post.checked && lines_read % draw_interval == 1 && st.model.node_count >= 1 &&
            !rs.any_loop_active()) {
          st.mesh.sel.disp_mode = 1;
          const auto& h = st.handlers;
          if (h.Auto_Focus_size_traceend != nullptr) h.Auto_Focus_size_traceend(st);
          if (h.Kaiten != nullptr) h.Kaiten(st);
          if (h.Byouga_nmaru != nullptr) h.Byouga_nmaru(st);
        }
        // 9.
        if (lines_read % status_interval == 1) script::show_en(st);
        step = Step::Read;
        break;
      }
      case Step::Read: {
        // A pressed stop button acts before the next line, whatever the drawing interval.
        const std::uint32_t now = st.plat.clock->now_ms();
        if (st.gui.pending() > 0 || now - last_pump >= kPumpEveryMs) {
          st.gui.process_messages();
          last_pump = now;
        }
        // 10.
        if (f1.Edit11.visible || st.stop_flag || st.script_error) {
          step = Step::Finish;
          break;
        }
        // 11. Never past the last line: a file that ends without its end statement stops here.
        ++line;
        ++lines_read;
        rs.current_line = line;
        if (line >= std::int32_t(lines.size())) {
          bool in_false_block = false;
          for (std::int32_t d = 1; d <= rs.if_depth; ++d)
            if (rs.if_run[std::size_t(d)] == 0) in_false_block = true;
          if (in_false_block) {
            script::Write_Message(st, rs.if_line[std::size_t(rs.if_depth)],
                                  "エラー　if文にミスがあります。endifで閉じていない可能性が高いです。");
            step = Step::EndOfFile;
          } else {
            script::say_end_missing(st, std::max(0, line - 1));
            step = Step::Finish;
          }
          break;
        }
        const std::string& text = lines[std::size_t(line)];
        script::Define_buf2x(st, line, text);
        if (st.script_error) {
          step = Step::Finish;
          break;
        }
        const std::string w = items[0].size() <= 16 ? script::lower_ascii(items[0]) : std::string();

        // 12.
        if (loop_skip) {
          script::say_skipped_by_loop(st, line, text);
          step = Step::LoopEnd;
          break;
        }
        // 13. Every "then","begin" pair opens a block; the dispatcher decides whether it runs.
        if (w == "if") {
          bool refused = false;
          for (std::size_t a = 2; a <= 6 && !refused; a += 2) {
            if (script::lower_ascii(items[a]) != "then" || script::lower_ascii(items[a + 1]) != "begin") continue;
            if (rs.if_depth >= post_if_depth_max) {
              say(st, line, "ERROR ERROR Too many nested If blocks (10 at most)",
                  "エラー　囲まれたIF文処理が多過ぎます（10 段まで）");
              refused = true;
              break;
            }
            ++rs.if_depth;
            const std::size_t d = std::size_t(rs.if_depth);
            rs.if_open[d] = 1;
            rs.if_run[d] = 1;
            rs.if_line[d] = line;
          }
          if (refused) {
            step = Step::Finish;
            break;
          }
        } else if (w == "endif") {
          // 14.
          if (rs.if_depth <= 0) {
            say(st, line, "ERROR ERROR wrong procedure at If EndIf",
                "エラー、設定ミスです。　If　または　Endif　設定に問題があります。");
            step = Step::Finish;
            break;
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
          ++lines_done;
          ++line_budget;
          step = Step::Read;
          break;
        }
        // 15.
        {
          bool skipped = false;
          for (std::int32_t d = 1; d <= rs.if_depth; ++d)
            if (rs.if_run[std::size_t(d)] == 0) skipped = true;
          if (skipped) {
            ++lines_done;
            ++line_budget;
            say(st, line, "Processing this line has cut.", "この文は実行しません。");
            step = Step::Read;
            break;
          }
        }
        // 16. A pending goto: the label line lands it; loopends on the way end their loops.
        if (rs.skip_m) {
          if (items[0] == "!" && script::lower_ascii(items[1]) == rs.jump_label) {
            rs.skip_m = false;
            script::say_jumped(st, line, items[0], text);
            step = Step::Budget;
            break;
          }
          if (w != "end") {
            std::string note;
            if (w.rfind("loopend", 0) == 0) {
              const int n = script::loop_number_of(w.data(), w.size(), 7);
              if (n > 0) {
                rs.loop_active[std::size_t(n)] = 0;
                note = "loop" + std::to_string(n) + " 終了";
              }
            }
            say(st, line, "Processing this line has cut.  " + text, "goto文 実行のため、処理を飛ばします。  " + note + text);
            ++lines_done;
            step = Step::Budget;
            break;
          }
        }
        // 17. Forward jumps only: the label is looked for among the lines below.
        if (w == "goto" && items[1].size() >= 2) {
          rs.jump_label = script::lower_ascii(items[1]);
          rs.skip_m = true;
          say(st, line, "Jump to " + items[1] + ". cannot goes to upper line." + text,
              items[1] + "　にジャンプします。リスト下に飛びます。上には行きません。" + text);
          step = Step::Budget;
          break;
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
          step = Step::EndOfFile;
          break;
        }
        // 19. Only the Japanese interface counts quit lines.
        if (w == "quit") {
          auto& q = rs.quit_count;
          if (!english) {
            ++q[0];
            if (rs.kari_mode && q[0] >= q[1]) {
              script::Write_Message(st, line, "【仮作成】　終了です  　Quit　出現回数=【" + q4(q[0]) + " 】");
              step = Step::Finish;
              break;
            }
            if (rs.kari_mode)
              script::Write_Message(st, line, "処理を飛ばします。　 【" + q4(q[0]) + " 回目】　 　　quit　出現回数【 " +
                                                   q4(q[1]) + "】　で停止します。");
            else
              script::Write_Message(st, line, "処理を飛ばします。 　【" + q4(q[0]) + " 回目】　　 (最後まで実行)　" + text);
          } else {
            if (rs.kari_mode) {
              script::Write_Message(st, line, "Process was finished");
              step = Step::Finish;
              break;
            }
            script::Write_Message(st, line, "Omit quitting " + text);
          }
          ++lines_done;
          step = Step::Budget;
          break;
        }
        // 20. Include: one name, run from the script's folder; only the first file may include.
        const bool include_word = items[0] == "ファイル入力" || w == "inputfile" || w == "input_file";
        if (include_word && items[2].empty()) {
          return_line = line;
          if (vname(st, 1) != rs.macro_file_now) {
            say(st, line, "ERROR ERROR input_File can be used only at 1st Script file  " + rs.macro_file_now,
                "エラー 　「ファイル入力」　は、一番目のスクリプトファイル以外に記述できません。");
            step = Step::Finish;
            break;
          }
          const std::string name = items[1];
          if (!plain_include_name(name)) {
            say(st, line, "ERROR ERROR input_File takes a file name of the script's folder without period, folder or drive: " + name,
                "エラー 　「ファイル入力」　のファイル名に、ピリオド・フォルダ・ドライブは使えません： " + name);
            step = Step::Finish;
            break;
          }
          caller_file = rs.macro_file_now;
          rs.macro_file_now = rs.macro_path + "\\" + name + ".kzt";
          if (!platform::file_exists(st.plat, rs.macro_file_now)) {
            say(st, line, "ERROR  ERROR Script" + rs.macro_file_now + " does not exist",
                "エラー 　ファイル　" + rs.macro_file_now + " が存在しません(4)");
            step = Step::Finish;
            break;
          }
          say(st, line, "Read script file " + name, "ファイル " + name + " を読込ます。");
          auto& ms = st.script.messages;
          for (std::int32_t k = 1; k <= rs.read_file_count; ++k)
            if (vname(st, k) == caller_file) ms.set_memo_to_vlist(line, k, ms.message_count);
          mark_existing_entities(st.model);
          set_list_entry(f2.List_Shori_File, rs.read_file_count, name);
          if (!load_lines(st, line, rs.macro_file_now, lines)) {
            step = Step::Finish;
            break;
          }
          line_budget += std::int64_t(lines.size());
          if (rs.read_file_count >= script::read_file_max) {
            script::say_error(st, line, "Total number of times of reading script file exceed limitation ",
                              "エラー 　ファイル　読み込み回数が多すぎます。");
            step = Step::Finish;
            break;
          }
          ++rs.read_file_count;
          set_vname(st, rs.read_file_count, rs.macro_file_now);
          file_start();
          step = Step::Checkpoint;
          break;
        }
        // 21. Loop statements: loop and loop1..loop5. Only those have loop tables, so any other
        // loop word is refused before it reaches them. The runner keeps no marks of loop
        // statements it has met: each one starts its loop afresh.
        if (w.size() >= 4 && w.size() <= 5 && w.rfind("loop", 0) == 0) {
          const int n = script::loop_number_of(w.data(), w.size(), 4);
          if (n == 0) {
            script::say_no_such_loop(st, line, items[0]);
            step = Step::Finish;
            break;
          }
          loop_skip = script::Set_For_1(st, line, n);
          ++lines_done;
          step = st.script.messages.rapid_mode ? Step::Read : Step::Checkpoint;
          break;
        }
        // 22.
        const std::int32_t r = english ? script::Baai_wake_eng(st, line) : script::Baai_wake_jap(st, line, true);
        line = std::max(line, r);
        step = Step::LoopEnd;
        break;
      }
      case Step::LoopEnd: {
        // 23.
        if (st.script_error) {
          step = Step::Finish;
          break;
        }
        // 24. The jump back at a loopend.
        const std::string w = items[0].size() <= 16 ? script::lower_ascii(items[0]) : std::string();
        bool loopend_flag = false;
        for (int k = 0; k <= script::loop_level_count; ++k) {
          const int n = std::max(k, 1);
          if (!rs.loop_active[std::size_t(n)]) continue;
          loopend_flag = true;
          const std::string label = k == 0 ? std::string("loopend") : "loopend" + std::to_string(k);
          if (w != label) continue;
          line = script::pass_loopend(st, n, loop_skip, line);
        }
        if (loopend_flag) {
          ++line_budget;
          step = Step::Read;
        } else {
          ++lines_done;
          step = Step::Budget;
        }
        break;
      }
      case Step::Budget:
        // 25.
        if (lines_done < line_budget) {
          step = Step::Checkpoint;
          break;
        }
        script::say_end_missing(st, line);
        step = Step::Finish;
        break;
      case Step::EndOfFile: {
        // 26. In a post run the end of an included file ends the whole run.
        if (!f2.tandoku_post.checked && return_line > 0) {
          rs.macro_file_now = caller_file;
          if (!load_lines(st, return_line, caller_file, lines)) {
            step = Step::Finish;
            break;
          }
          line = return_line;
          return_line = -10;
          ++rs.read_file_count;
          set_list_entry(f2.List_Shori_File, rs.read_file_count - 1, core::Aname(caller_file));
          set_vname(st, rs.read_file_count, caller_file);
          step = Step::Checkpoint;
          break;
        }
        for (int n = 1; n <= script::loop_level_count; ++n)
          if (rs.loop_active[std::size_t(n)])
            script::Write_Message(st, rs.loop_start_line[1], "エラー　loopendが定義されていません。" + std::to_string(n));
        f2.ListBox_Process.item_index = f2.ListBox_Process.items.empty() ? -1 : 0;
        step = Step::Finish;
        break;
      }
      case Step::Finish:
        break;
    }
  }

  // 27.
  script::show_en(st);
  rs.kari_mode = 0;
  if (!script::elem_node_sakusei(st))
    script::say_element_limit(st, line + 1);
}

}  // namespace ui
