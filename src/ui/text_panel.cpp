#include "ui/text_panel.h"

#include <cctype>

#include "core/state.h"
#include "core/text_helpers.h"
#include "core/wait.h"
#include "forms/TForm1.h"
#include "forms/forms.h"
#include "gui/widgets.h"
#include "platform/files.h"
#include "script/run_state.h"
#include "script/script_state.h"

namespace ui {

namespace {

const std::string& line_at(const gui::StringList& lines, int j) {
  static const std::string empty;
  return j >= 0 && j < lines.count() ? lines[std::size_t(j)] : empty;
}

std::string without_number(const std::string& line) { return has_line_prefix(line) ? line.substr(6) : line; }

}  // namespace

std::string line_prefix(int index) {
  std::string n = std::to_string(index);
  if (n.size() < 4) n.insert(0, 4 - n.size(), '0');
  return n + "| ";
}

bool has_line_prefix(const std::string& line) {
  return line.size() >= 6 && std::isdigit(static_cast<unsigned char>(line[0])) && line[4] == '|' && line[5] == ' ';
}

int last_counting_line(const gui::StringList& lines, std::size_t min_chars) {
  int last = 10;
  bool any = false;
  for (int j = 0; j <= lines.count(); ++j)
    if (line_at(lines, j).size() >= min_chars) last = j, any = true;
  return any ? last : 10;
}

std::vector<int> number_lines(gui::StringList& lines, bool numbering_on) {
  const int last = last_counting_line(lines, 1);
  std::vector<std::string> v = lines.items();
  for (int i = std::min(last, int(v.size()) - 1); i >= 0; --i) {
    std::string& line = v[std::size_t(i)];
    line = without_number(line);
    if (numbering_on) line = line_prefix(i) + line;
  }
  lines.assign(std::move(v));
  std::vector<int> pos(std::size_t(lines.count()) + 1);
  pos[0] = 1;
  for (std::size_t j = 1; j < pos.size(); ++j) pos[j] = pos[j - 1] + int(lines[j - 1].size()) + 2;
  return pos;
}

std::string text_without_numbers(const gui::StringList& lines) {
  const int last = last_counting_line(lines, 1);
  std::string out;
  for (int j = 0; j <= last; ++j) out += without_number(line_at(lines, j)) + "\r\n";
  return out;
}

std::string controldict_text(const gui::StringList& lines, bool whole, int& changed, std::string& new_line) {
  const int last = last_counting_line(lines, 1);
  changed = -1;
  std::string out;
  for (int j = 0; j <= last; ++j) {
    std::string line = without_number(line_at(lines, j));
    if (core::lower_ascii(line.substr(0, 9)) == "startfrom") {
      if (whole && core::bufcheck_buf(line, "latestTime")) line = "startFrom       startTime;", changed = j;
      else if (!whole && core::bufcheck_buf(line, "startTime")) line = "startFrom       latestTime;", changed = j;
      if (changed == j) new_line = line;
    }
    out += line + "\r\n";
  }
  return out;
}

void auto_num_2(State& st, const std::string& macro_file_2, bool numbering_on) {
  auto& f = st.forms.form1;
  if (!f.e_panel.visible) return;
  if (macro_file_2.size() >= 4 && core::lower_ascii(macro_file_2.substr(macro_file_2.size() - 4)) == ".ini") return;
  number_lines(f.Memo_macro_2.lines, numbering_on);
}

bool Save_macro_2(State& st, const std::string& path) {
  if (!platform::write_file_atomic(st.plat, path, text_without_numbers(st.forms.form1.Memo_macro_2.lines))) return false;
  st.script.run.macro_changed = false;
  return true;
}

bool Save_macro_2Con(State& st, std::string path) {
  auto& f = st.forms.form1;
  if (!path.empty() && path.back() == '*') path.pop_back();
  int changed = -1;
  std::string new_line;
  const bool whole = f.Retry.font.color == gui::clWhite;
  if (!platform::write_file_atomic(st.plat, path, controldict_text(f.Memo_macro_2.lines, whole, changed, new_line)))
    return false;
  if (changed >= 0 && f.StatusBar3.panels.size() > 1)
    f.StatusBar3.panels[1].text =
        (st.english_ui ? " ControlDict startFrom has changed.   " : " ControlDict startFrom を変更しました    ") + new_line;
  if (changed >= 10) {
    core::WaitTime_2(st, -0.1);
    if (f.e_panel.visible) {
      core::WaitTime_2(st, -0.2);
      if (auto lines = platform::read_lines(st.plat, path)) f.Memo_macro_2.lines.assign(std::move(*lines));
    }
  }
  return true;
}

}  // namespace ui
