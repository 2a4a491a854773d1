/*
 * Runs script text through the interpreter and searches the message list it leaves. One path goes
 * through a file, whose Windows-style name must be in the run state before the driver starts; the
 * other fills the memo directly, between the reset and the run.
 */
#include "support/run_script.h"

#include <unistd.h>

#include <fstream>
#include <string>

#include "core/state.h"
#include "script/interpreter.h"
#include "script/run_driver.h"
#include "script/run_reset.h"
#include "support/test_state.h"
#include "script/script_state.h"
#include "forms/forms.h"
#include "forms/TForm1_busy.h"
#include "forms/TForm2.h"

namespace {

// The Linux folder of this test program's script files, made once per process.
const std::string& script_folder() {
  // test_temp_dir empties its folder, so calling it for each run would delete the files a test
  // puts beside the script.
  static const std::string dir = test_temp_dir("run_script_" + std::to_string(::getpid()));
  return dir;
}

// The Windows form of a Linux path: drive Z: is the root folder.
std::string as_windows_path(const std::string& linux_path) {
  // /tmp/a becomes Z:\tmp\a.
  std::string w = "Z:";
  for (char c : linux_path) w += c == '/' ? '\\' : c;
  return w;
}

}  // namespace

std::int32_t run_script(State& st, const std::string& text) {
  const std::string linux_path = script_folder() + "/test_script.kzt";
  {
    // The block closes the stream, so the whole text is in the file before the run reads it.
    std::ofstream out(linux_path, std::ios::binary | std::ios::trunc);
    out << text;
  }
  auto& rs = st.script.run;
  auto& f2 = st.forms.form2;
  rs.macro_file[1] = as_windows_path(linux_path);
  rs.macro_file_now = rs.macro_file[1];
  f2.tandoku.checked = true;
  f2.renzoku.checked = false;
  f2.tandoku_post.checked = false;
  f2.macrok6.checked = false;
  st.forms.form1_busy.Edit11.visible = false;
  script::Macro_jikkou_0(st);
  return rs.script_line_count;
}

std::int32_t run_script_raw(State& st, const std::string& text) {
  script::Trace_Shokica(st, true);
  st.forms.form2.memo_macro.set_text(text);
  std::int32_t n = script::Trace_memo(st);
  script::Trace_end(st);
  return n;
}

std::string script_folder(const State& st) {
  // Drops the drive's two characters; substr throws when the path is shorter than that.
  std::string folder = st.script.run.macro_path.substr(2);
  for (char& c : folder)
    if (c == '\\') c = '/';
  return folder;
}

std::vector<std::string> messages(const State& st) { return st.forms.form2.ListBox_Process.items.items(); }

bool is_refusal(const std::string& said, const std::string& expect) {
  const std::size_t cut = expect.find(": ");
  if (cut == std::string::npos) return false;
  const std::string place = expect.substr(0, cut), what = expect.substr(cut + 2);
  const bool word = said.rfind("ERROR", 0) == 0 || said.rfind("エラー", 0) == 0;
  const std::size_t at = said.find(what);
  // The first place found after the what must end the text. Without the size check, a text one
  // byte shorter than the place would wrap the subtraction to npos and match a failed find.
  return word && at != std::string::npos && said.size() >= place.size() && said.find(place, at + what.size()) == said.size() - place.size();
}

bool has_refusal(const State& st, const std::string& expect) {
  for (const auto& m : messages(st))
    if (is_refusal(m, expect)) return true;
  return false;
}

bool has_message(const State& st, const std::string& part) {
  for (const auto& m : messages(st))
    if (m.find(part) != std::string::npos) return true;
  return false;
}
