// The numbered message list of a script run: every report of a script line goes through
// Write_Message, which lists it, links message and line both ways and stops the run at the
// first error or warning.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/message_sink.h"

struct State;

namespace script {

// The message list's counters and link tables. The list itself is the items of the script
// window's ListBox_Process; the error box is the main window's Edit11.
struct MessageState {
  static constexpr std::int32_t kLineMax = 9000;    // highest script line that is linked
  static constexpr std::int32_t kFileMax = 201;     // highest processed-file number
  static constexpr std::int32_t kListMaxDefault = 200000;

  std::int32_t message_count = -1;  // number of the last listed message; -1 while empty
  std::int32_t message_calls = 0;   // calls of either writer in the run
  std::int32_t list_max = kListMaxDefault;
  std::int32_t error_msg_index = 0;  // message that failed the run
  std::array<std::int32_t, 2> last_msg_pos{};  // line index, processed-file number
  bool message_warned = false;  // set by every script message command
  bool rapid_mode = false;      // list only errors and warnings

  // Script file processed under each number 1..kFileMax (written by the line loop when it
  // starts a file). read_file_count, macro_slot and the loop tables are in script/run_state.h.
  std::vector<std::string> Vname = std::vector<std::string>(kFileMax + 1);

  // Output text file of a command-line start; empty when there is none. Every listed message
  // is written to it as one line.
  std::string L_OUT;
  std::unique_ptr<core::MessageSink> FF;  // the open list file, null while closed
  bool list_write_failed = false;         // a line of the list file could not be written
  // Further outputs of the listed messages (not owned; attached and detached by their owners).
  std::vector<core::MessageSink*> sinks;

  // Main-window reactions to a failing message, attached by the main window's logic:
  // re-layout with the error box (Form1_resize_je) and restoring the run buttons (Button_Draw).
  std::function<void()> Form1_resize_je;
  std::function<void()> Button_Draw;

  // Link tables of the messages listed so far (they grow with the list, to list_max + 1).
  // List_to_Memo[m] line of message m; List_to_File[m] = {macro_slot, read_file_count}.
  std::vector<std::int32_t> List_to_Memo;
  std::vector<std::array<std::int32_t, 2>> List_to_File;
  // Latest message of (line 0..kLineMax, file 0..kFileMax), -1 for none, flat by line:
  // entry line * (kFileMax + 1) + file. The table holds the lines up to the highest one linked
  // so far (empty until the first link); lines beyond it read -1. Entries outside the table's
  // range are ignored.
  std::vector<std::int32_t> Memo_to_vlist;

  bool memo_links_made() const { return !Memo_to_vlist.empty(); }
  std::int32_t memo_to_vlist(std::int32_t line, std::int32_t file) const {
    const std::size_t at = std::size_t(line) * (kFileMax + 1) + std::size_t(file);
    if (line < 0 || line > kLineMax || file < 0 || file > kFileMax || at >= Memo_to_vlist.size())
      return -1;
    return Memo_to_vlist[at];
  }
  void set_memo_to_vlist(std::int32_t line, std::int32_t file, std::int32_t message) {
    if (line < 0 || line > kLineMax || file < 0 || file > kFileMax) return;
    const std::size_t at = std::size_t(line) * (kFileMax + 1) + std::size_t(file);
    if (at >= Memo_to_vlist.size()) {
      if (message == -1) return;
      Memo_to_vlist.resize(std::size_t(line + 1) * (kFileMax + 1), -1);
    }
    Memo_to_vlist[at] = message;
  }
  // Sets the links of lines first..last of files file_first..file_last back to -1.
  void clear_memo_links(std::int32_t first, std::int32_t last, std::int32_t file_first,
                        std::int32_t file_last) {
    const auto lines_held = std::int32_t(Memo_to_vlist.size() / (kFileMax + 1));
    if (last >= lines_held) last = lines_held - 1;  // lines beyond the table read -1 already
    for (std::int32_t line = first; line <= last; ++line)
      for (std::int32_t file = file_first; file <= file_last; ++file)
        if (memo_to_vlist(line, file) != -1) set_memo_to_vlist(line, file, -1);
  }
};

// Lists a message of script line i (a negative i only counts the call).
void Write_Message(State& st, std::int32_t i, const std::string& text);
// The writer of the script's own message commands (war/err, 警告/エラ).
void Write_Message_2(State& st, std::int32_t i, const std::string& text);
// Writes the English or the Japanese text by the interface language.
void say(State& st, std::int32_t i, const std::string& en, const std::string& ja);
// As say, and the run fails as for an error text even when the text does not read as one.
void say_error(State& st, std::int32_t i, const std::string& en, const std::string& ja);

// Messages are cut to this many bytes (an echoed item can be megabytes long); the cut text
// says so.
constexpr std::size_t kMessageMaxBytes = 2000;
// `text` cut to kMessageMaxBytes at a character boundary, with a note of the cut.
std::string cut_message(const State& st, const std::string& text);

// False when Write_Message would not list a text of line i that is no error or warning (a
// negative i, rapid mode). Such a text need not be composed then: Write_Message(st, i, {})
// counts the call and does all it would have done with the text.
bool lists_plain_message(const State& st, std::int32_t i);

// The error rule: begins with 警告 or エラ, or with "erro" in any case.
bool is_error_text(const std::string& text);

// Empties the list and its counters before a run (the run reset calls it).
void reset_messages(State& st);

// A sink writing each message as one line (CR LF, flushed at once) to the file at the Windows
// path `path`, created empty or appended to; null when the file cannot be opened.
std::unique_ptr<core::MessageSink> make_list_file_sink(State& st, const std::string& path, bool append);

// Opens (creates empty) the output text file of a command-line start at path L_OUT;
// false when it cannot be created. close_message_file closes it.
bool open_message_file(State& st, const std::string& path);
void close_message_file(State& st);

}  // namespace script
