#include "script/messages.h"

#include <algorithm>
#include <optional>

#include "core/state.h"
#include "core/text_helpers.h"
#include "gui/widgets.h"
#include "platform/encoding.h"
#include "platform/paths.h"
#include "core/model_tables.h"
#include "script/script_state.h"
#include "forms/forms.h"
#include "forms/TForm1_busy.h"
#include "forms/TForm1_status.h"
#include "forms/TForm2.h"

namespace script {

namespace {

// Prefix of the message that passes the message capacity.
std::string capacity_prefix(std::int32_t list_max) {
  return "エラー、処理が多過ぎます。メッセージ記述の制限数は " + std::to_string(list_max) + " です。";
}

// Prefix of a message from a line beyond the linked script lines.
std::string line_prefix(std::int32_t i) {
  return "エラー、処理が多過ぎます。i=" + std::to_string(i) + "  メッセージ記述の制限数は " +
         std::to_string(MessageState::kLineMax) + " です。";
}

char lower_byte(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

bool equal_ignoring_case(const std::string& a, const std::string& b) {
  return a.size() == b.size() && core::lower_ascii(a) == core::lower_ascii(b);
}

bool begins_with_warning_kanji(const std::string& text) {
  return text.compare(0, 4, "警告") == 0 || text.compare(0, 4, "エラ") == 0;
}

// Lowered first n bytes equal `word` (n = word's length).
bool begins_lowered(const std::string& text, std::string_view word) {
  if (text.size() < word.size()) return false;
  for (std::size_t k = 0; k < word.size(); ++k)
    if (lower_byte(text[k]) != word[k]) return false;
  return true;
}

// The per-message tables grow with the list, up to message list_max.
void ensure_link_tables(MessageState& m) {
  const std::size_t n = std::size_t(std::clamp(m.message_count, 0, std::max(m.list_max, 0))) + 1;
  if (m.List_to_Memo.size() < n) {
    m.List_to_Memo.resize(n, 0);
    m.List_to_File.resize(n, {0, 0});
  }
}

// Records the links of message m.message_count for line i (steps shared by both writers).
void link_message(State& st, std::int32_t i) {
  MessageState& m = st.script.messages;
  const RunState& run = st.script.run;
  ensure_link_tables(m);
  m.last_msg_pos = {i, run.read_file_count};
  const auto n = std::size_t(m.message_count);
  if (n < m.List_to_Memo.size()) {
    m.List_to_Memo[n] = i;
    m.List_to_File[n] = {run.macro_slot, run.read_file_count};
  }
  m.set_memo_to_vlist(i, run.read_file_count, m.message_count);
}

// A file processed more than once keeps, under each of its numbers, the links of its first
// processing: the links of lines 0..i of the first number are copied to the later ones.
void link_repeated_files(State& st, std::int32_t i) {
  MessageState& m = st.script.messages;
  const RunState& run = st.script.run;
  const int slots = st.forms.form2.renzoku.checked ? 5 : 1;
  const std::int32_t last_file =
      std::min({run.read_file_count, MessageState::kFileMax, std::int32_t(m.Vname.size()) - 1});
  const std::int32_t last_line = std::min(i, MessageState::kLineMax);
  for (int k = 1; k <= slots && k < int(run.macro_file.size()); ++k) {
    if (run.macro_file_now.size() < 3 || !equal_ignoring_case(run.macro_file_now, run.macro_file[k]))
      continue;
    std::int32_t first = 1000000;
    for (std::int32_t j = 1; j <= last_file; ++j) {
      if (!equal_ignoring_case(m.Vname[std::size_t(j)], run.macro_file_now)) continue;
      first = std::min(first, j);
      m.set_memo_to_vlist(i, first, m.message_count);
      if (j == first) continue;  // copying a file's links onto themselves changes nothing
      for (std::int32_t l = 0; l <= last_line; ++l)
        m.set_memo_to_vlist(l, j, m.memo_to_vlist(l, first));
    }
  }
}

gui::StatusBar::StatusPanel* status_panel(State& st) {
  auto& panels = st.forms.form1_status.StatusBar3.panels;
  return panels.size() > 1 ? &panels[1] : nullptr;
}

void show_in_status_panel(State& st, const std::string& text) {
  if (auto* p = status_panel(st)) p->text = text;
}

class ListFileSink final : public core::MessageSink {
 public:
  ListFileSink(std::FILE* f, bool& failed) : f_(f), failed_(failed) {}
  ~ListFileSink() override {
    if (std::fclose(f_) != 0) failed_ = true;
  }
  void add(const std::string& line) override {
    const bool ok = std::fwrite(line.data(), 1, line.size(), f_) == line.size() && std::fputs("\r\n", f_) >= 0 &&
                    // Flushed at once so that the list of a start that dies is complete up to its last line.
                    std::fflush(f_) == 0;
    if (!ok) failed_ = true;
  }

 private:
  std::FILE* f_;
  bool& failed_;
};

// Hands a listed message to every output of the list.
void publish(MessageState& m, const std::string& text) {
  if (m.FF && !m.L_OUT.empty()) m.FF->add(text);
  for (core::MessageSink* sink : m.sinks) sink->add(text);
}

}  // namespace

bool is_error_text(const std::string& text) {
  return begins_with_warning_kanji(text) || begins_lowered(text, "erro");
}

namespace {

void write_message(State& st, std::int32_t i, const std::string& given, bool force_error) {
  MessageState& m = st.script.messages;
  auto& f1 = st.forms;
  ui::TForm2& f2 = st.forms.form2;
  ++m.message_calls;
  if (i < 0) return;

  if (st.script_error) {
    if (f1.form1_busy.Edit11.visible) return;
    if (f2.ListBox_Process.color == gui::clYellow) {
      f1.form1_busy.Edit11.visible = true;
      return;
    }
  }
  const std::string text = cut_message(st, given);
  if (st.script.messages.rapid_mode && !force_error && !is_error_text(text)) return;
  if (i % 5 == 0 && !st.script.run.any_loop_active()) show_in_status_panel(st, text);

  // A full list takes nothing more: the message at the capacity already failed the run, so
  // only a caller that cleared the failure without a reset gets here; fail it again.
  if (m.message_count >= m.list_max) {
    st.script_error = true;
    st.stop_flag = true;
    return;
  }
  ++m.message_count;

  std::string out;
  if (m.message_count >= m.list_max) out = capacity_prefix(m.list_max);
  if (i >= MessageState::kLineMax) out = line_prefix(i) + out;
  out += text;

  f2.ListBox_Process.items.add(out);
  link_message(st, i);
  link_repeated_files(st, i);
  publish(m, out);

  if (!force_error && !is_error_text(out)) return;
  f2.ListBox_Process.color = gui::clYellow;
  if (i >= 1) {
    if (m.Form1_resize_je) m.Form1_resize_je();
    f1.form1_busy.Edit11.visible = true;
  }
  f1.form1_busy.Edit11.set_text(out);
  f1.form1_busy.Edit11.color = gui::clYellow;
  m.error_msg_index = m.message_count;
  st.script_error = true;
  st.stop_flag = true;
  if (!m.L_OUT.empty()) {
    // A command-line start ends at its first error.
    close_message_file(st);
    if (f1.form1_window.close()) st.gui.terminate();
  } else if (i >= 1 && (st.model.elem_count >= 1 || st.model.node_count >= 1)) {
    if (m.Button_Draw) m.Button_Draw();
  }
}

}  // namespace

void Write_Message(State& st, std::int32_t i, const std::string& text) { write_message(st, i, text, false); }

void Write_Message_2(State& st, std::int32_t i, const std::string& given) {
  MessageState& m = st.script.messages;
  ui::TForm1_busy& f1 = st.forms.form1_busy;
  const RunState& run = st.script.run;
  ++m.message_calls;

  const std::string text = cut_message(st, given);
  std::string shown = text;
  if (i >= 0 && !st.script_error && !m.rapid_mode && m.message_count < m.list_max) {
    show_in_status_panel(st, text);
    ++m.message_count;
    st.forms.form2.ListBox_Process.items.add(text);
    if (m.message_count >= m.list_max - 1) shown = capacity_prefix(m.list_max) + shown;
    if (i >= MessageState::kLineMax) shown = line_prefix(i) + shown;
    link_message(st, i);
    if (run.macro_file.size() > 1 && equal_ignoring_case(run.macro_file_now, run.macro_file[1]))
      m.set_memo_to_vlist(i, 1, m.message_count);
  }
  f1.Edit11.color = gui::clAqua;
  if (begins_with_warning_kanji(shown) || begins_lowered(shown, "war")) {
    if (i >= 1) f1.Edit11.visible = true;
    f1.Edit11.set_text(shown);
    m.error_msg_index = m.message_count;
    st.script_error = true;
  }
  m.message_warned = true;
  f1.Edit11.set_text(shown);
  f1.Edit11.visible = true;
  // The run ends after this line: a command-line start's list file ends with the text.
  if (i >= 0 && m.FF && !m.L_OUT.empty()) m.FF->add(shown);
}

void say(State& st, std::int32_t i, const std::string& en, const std::string& ja) {
  Write_Message(st, i, st.english_ui ? en : ja);
}

void say_error(State& st, std::int32_t i, const std::string& en, const std::string& ja) {
  write_message(st, i, st.english_ui ? en : ja, true);
}

std::string cut_message(const State& st, const std::string& text) {
  if (text.size() <= kMessageMaxBytes) return text;
  std::size_t end = 0;
  while (end < kMessageMaxBytes) {
    const std::size_t step =
        platform::is_sjis_lead(static_cast<unsigned char>(text[end])) && end + 1 < text.size() ? 2 : 1;
    if (end + step > kMessageMaxBytes) break;
    end += step;
  }
  const std::string rest = std::to_string(text.size() - end);
  return text.substr(0, end) + (st.english_ui ? " ... (message cut, " + rest + " more bytes)"
                                               : " …（メッセージを省略しました。残り " + rest + " バイト）");
}

bool lists_plain_message(const State& st, std::int32_t i) { return i >= 0 && !st.script.messages.rapid_mode; }

void reset_messages(State& st) {
  MessageState& m = st.script.messages;
  m.message_count = -1;
  m.message_calls = 0;
  st.forms.form2.ListBox_Process.items.clear();
  st.forms.form1_busy.Edit11.visible = false;
}

bool open_message_file(State& st, const std::string& path) {
  MessageState& m = st.script.messages;
  m.FF.reset();
  m.L_OUT = path;
  if (path.empty()) return true;
  m.FF = make_list_file_sink(st, path, false);
  return bool(m.FF);
}

std::unique_ptr<core::MessageSink> make_list_file_sink(State& st, const std::string& path, bool append) {
  const std::optional<std::string> linux_path = platform::windows_to_linux_path(st.plat, path);
  if (!linux_path) return nullptr;
  std::FILE* f = std::fopen(linux_path->c_str(), append ? "ab" : "wb");
  if (!f) return nullptr;
  return std::make_unique<ListFileSink>(f, st.script.messages.list_write_failed);
}

void close_message_file(State& st) { st.script.messages.FF.reset(); }

}  // namespace script
