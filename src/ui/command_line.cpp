#include "ui/command_line.h"
#include "ui/param_file.h"

#include <cstdio>
#include <string>

#include "core/state.h"
#include "output/deck_save.h"
#include "core/text_helpers.h"
#include "platform/encoding.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "script/messages.h"
#include "core/app_state.h"
#include "script/script_state.h"
#include "ui/startup_slots.h"
#include "core/output_plan.h"

namespace ui {

namespace {

// The folder part of a Shift-JIS path: before its last backslash (a backslash that is the second
// byte of a double-byte character is no separator); npos when there is none.
std::size_t last_separator(const std::string& path) {
  std::size_t last = std::string::npos;
  for (std::size_t i = 0; i < path.size(); ++i) {
    if (platform::is_sjis_lead(static_cast<unsigned char>(path[i])) && i + 1 < path.size()) {
      ++i;
      continue;
    }
    if (path[i] == '\\') last = i;
  }
  return last;
}

bool has_drive_prefix(const std::string& name) {
  if (name.size() < 2 || name[1] != ':') return false;
  const char d = char(name[0] | 0x20);
  return d >= 'c' && d <= 'z';
}

std::string strip_pair(const std::string& s, char q) {
  if (s.size() >= 2 && s.front() == q && s.back() == q) return s.substr(1, s.size() - 2);
  return s;
}

bool ends_with_lower(const std::string& s, const std::string& suffix) {
  return s.size() >= suffix.size() && core::lower_ascii(s.substr(s.size() - suffix.size())) == suffix;
}

// A name whose fourth character from the end is a dot must carry the expected extension.
bool wrong_extension(const std::string& s, const char* ext) {
  return s.size() >= 4 && s[s.size() - 4] == '.' && core::lower_ascii(s.substr(s.size() - 4)) != ext;
}

std::string normalise(State& st, std::int32_t i, const std::string& given, bool picture) {
  // 1. Quotes around the name.
  const std::string name = strip_pair(strip_pair(given, '"'), '\'');
  // 2. An ideographic space between the arguments.
  if (!picture && name.find("\x81\x40") != std::string::npos) {
    if (i >= 0)
      script::say(st, i, "ERROR ERROR unaceptable file name " + name,
                  "エラー　引数間の空欄は半角として下さい。全角スペースが用いられています" + name);
    return {};
  }
  // 3-4.
  const bool drive = has_drive_prefix(name);
  if (!name.empty() && name[0] == '\\') {
    if (i >= 0) script::say(st, i, "ERROR illegar name", "エラー　不適切な名称です");
    return {};
  }
  // 5. Relative names live in the work folder.
  const std::string path = drive ? name : st.app.work_folder + name;
  if (picture && !ends_with_lower(path, ".jpg") && !ends_with_lower(path, ".jpeg")) return {};
  // 6. The folder must exist.
  const std::size_t sep = last_separator(path);
  const std::string folder = sep == std::string::npos ? std::string() : path.substr(0, sep);
  const bool folder_ok = sep != std::string::npos && platform::dir_exists(st.plat, folder + "\\");
  if (!folder_ok) {
    if (i >= 1)
      script::say(st, i, "ERROR illegar name", "エラー　不適切な名称です。　 フォルダ" + folder + "が存在しません。");
    return {};
  }
  return path;
}

void refuse_name(State& st, const std::string& name) {
  script::say(st, 1, "ERROR ERROR Unaceptable file Name " + name, "エラー　不適切な名称です " + name);
}

// The list file is closed when a run ends without error; a later message of the save opens it
// again for appending, so the list file still ends with the error.
void reopen_list_file(State& st) {
  auto& m = st.script.messages;
  if (m.L_OUT.empty() || m.FF) return;
  m.FF = script::make_list_file_sink(st, m.L_OUT, true);
}

}  // namespace

std::string out_chok_inpout(State& st, std::int32_t i, const std::string& name) { return normalise(st, i, name, false); }

std::string out_chok_jpeg(State& st, std::int32_t i, const std::string& name) { return normalise(st, i, name, true); }

void hikisuu_check(State& st) {
  auto& m = st.script.messages;
  const auto& args = st.app.args;
  // 1. A data file asks for the default list file.
  m.L_OUT = args[1].empty() ? std::string() : st.app.work_folder + "LIST.txt";
  // 2. The list file's own name. A refused name ends the start; no list file is opened under it.
  if (!args[3].empty()) {
    std::string l = out_chok_inpout(st, 1, args[3]);
    if (l.empty()) {
      m.L_OUT.clear();
      return;
    }
    if (wrong_extension(l, ".txt")) {
      m.L_OUT = l;
      refuse_name(st, args[3]);
      m.L_OUT.clear();
      return;
    }
    m.L_OUT = l;
  }
  // The list file is emptied when it opens: one naming the script or the data file would wipe it.
  if (!m.L_OUT.empty()) {
    for (int k : {2, 1}) {
      if (args[k].empty()) continue;
      const std::string other = out_chok_inpout(st, -1, args[k]);
      if (other.empty() || !platform::same_file_name(st.plat, other, m.L_OUT)) continue;
      const std::string name = m.L_OUT;
      m.L_OUT.clear();
      script::say(st, 1, "ERROR ERROR The list file " + name + " must not be the script or the data file",
                  "エラー　リストファイル " + name + " にスクリプトまたはデータファイルを指定することはできません");
      return;
    }
  }
  // 3. The list file is created (or emptied) and kept open.
  if (!m.L_OUT.empty() && !script::open_message_file(st, m.L_OUT)) {
    const std::string name = m.L_OUT;
    m.L_OUT.clear();
    script::say(st, 1, "ERROR ERROR The list file " + name + " cannot be written",
                "エラー　リストファイル " + name + " を作成できません");
    return;
  }
  // 4. The data file name.
  if (!args[1].empty()) {
    st.app.save_file_name[1] = out_chok_inpout(st, 1, args[1]);
    if (st.app.save_file_name[1].empty()) return;
  }
  // 5. The script of slot 1. Without one, and none registered, the start would do nothing.
  const bool any_argument = !args[1].empty() || !args[2].empty() || !args[3].empty();
  if (any_argument && args[2].empty() && (st.slots.kidou_file[1].empty() || !platform::file_exists(st.plat, st.slots.kidou_file[1]))) {
    script::say(st, 1, "ERROR ERROR No script file is given (tolvanrix DATA SCRIPT LIST)",
                "エラー　スクリプトファイルが指定されていません（tolvanrix データ スクリプト リスト）");
    return;
  }
  if (!args[2].empty()) {
    std::string s = out_chok_inpout(st, 1, args[2]);
    if (s.size() < 4) {
      // Refused by the normaliser, which has reported it.
      st.slots.kidou_file[1] = s + ".kzt";
      return;
    }
    st.slots.kidou_file[1] = s;
    if (wrong_extension(s, ".kzt")) {
      refuse_name(st, args[2]);
      return;
    }
    if (!platform::file_exists(st.plat, s))
      script::say(st, 1, "ERROR ERROR ERROR SCRIPT " + s + " DOES NOT EXTST",
                  "エラー　不適切な名称です。 スクリプト" + s + "が存在しません。");
  }
}

bool save_for_command_line(State& st) {
  const auto& plan = st.output_plan;
  // Every output file the solver command opened is written, also with no entry recorded.
  output::further_file_names(st);
  const output::SaveResult r = output::hozon(st);
  if (!plan.save_notes.empty()) {
    // Notes of the save that a window start shows in a box go to the list file.
    reopen_list_file(st);
    for (const std::string& note : plan.save_notes) script::Write_Message(st, 1, note);
  }
  // The list file is closed after a run without error: the failure of the save, or of a
  // parameter file beside it (which reports itself), ends it.
  const bool list_open = bool(st.script.messages.FF);
  reopen_list_file(st);
  if (r.ok) {
    if (write_parameter_files(st)) {
      if (!list_open) script::close_message_file(st);
      return true;
    }
    return false;
  }
  script::say(st, 1, r.en, r.ja);
  return false;
}

}  // namespace ui
