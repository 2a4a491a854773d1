#include "solver/nei_settings.h"

#include <string_view>
#include <vector>

#include "core/app_state.h"
#include "core/message_box.h"
#include "core/path_helpers.h"
#include "core/state.h"
#include "core/text_helpers.h"
#include "core/solver_state.h"
#include "core/wait.h"
#include "platform/files.h"
#include "solver/run_batch_files.h"
#include "forms/forms.h"
#include "forms/TForm1_solver.h"
#include "forms/TForm1_status.h"

namespace solver {
namespace {

bool at(const std::string& s, std::size_t p, std::string_view t) { return p <= s.size() && s.compare(p, t.size(), t) == 0; }

// A line of the source as the VSS (vss) or the VSN settings file has it: keys starting in
// columns 1 to 10 only.
std::string settings_line(std::string line, bool vss) {
  for (std::size_t j = 0; j < 10; ++j) {
    if (vss && at(line, j, "DECOMPMETHOD=AUT")) line = line.substr(0, j) + "DECOMPMETHOD=VSS";
    if (at(line, j, "MODLDATAFORMAT=3")) line = "MODLDATAFORMAT=1";
  }
  return line;
}

bool write_settings(State& st, const std::string& path, const std::vector<std::string>& source, bool vss) {
  std::string text;
  for (const std::string& line : source) text += settings_line(line, vss) + "\r\n";
  platform::create_dirs(st.plat, core::Dname_EN_nashi(path));
  if (platform::write_file_atomic(st.plat, path, text)) return true;
  const std::string en = "The NEi Nastran settings file " + path + " could not be written.";
  const std::string ja = "NEi Nastran 設定ファイル " + path + " を書き込めませんでした。";
  st.forms.form1_status.StatusBar4.panels[0].text = st.english_ui ? en : ja;
  core::message_box_unless_command_line(st, en, ja);
  return false;
}

std::string name_part(const std::string& path) {
  const std::size_t slash = path.rfind('\\');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::string auto_vss_hozon(State& st) {
  auto& f1 = st.forms.form1_solver;
  // 1-2.
  std::string folder = f1.e_NEi.text();
  if (folder.empty() || folder.back() != '\\') folder += "\\";
  const std::string digits = nei_version_digits(folder);
  std::string name = digits.empty() ? "" : "nastran_vss_v" + digits + ".ini";
  // 3.
  if (name.empty()) {
    core::message_box_unless_command_line(
        st,
        "ProgramFiles以外へのNastranインスト時　NASTRANインストールフォルダは　_V100 _V92　等で終わる名前に設定願います"
        "　C:\\NEI_V100 等  (後からフォルダ名変更でも行ける気配です))");
    return "";
  }
  // 4.
  const std::string& e = f1.e_NEi.text();
  if (platform::file_exists(st.plat, folder + "nastran.exe") && e.size() >= 3 && e.substr(1, 2) == ":\\") {
    const std::string vss = vssn_hozon(st, e);
    if (!vss.empty()) name = name_part(vss);
  }
  // 5. A 64-bit version on a 32-bit Windows; this build counts as 64-bit whatever the folders say.
  const std::string& version = f1.c_NEi.text();
  const bool pc64 = st.app.bit64 || platform::dir_exists(st.plat, st.app.program_files_dir.substr(0, 3) + "Program Files (x86)");
  if (version.size() >= 2 && version.compare(version.size() - 2, 2, "64") == 0 && !pc64) {
    core::message_box_unless_command_line(st, "本PCは64bit機でありません");
    st.solver.solver_choice[1] = 4;
    f1.c_NEi.item_index = 4;
    f1.c_NEi.set_text("V10.0_32");
  }
  return name;
}

std::string vssn_hozon(State& st, const std::string& pfolda) {
  auto& f1 = st.forms.form1_status;
  // 1-2.
  std::string source = pfolda;
  if (!core::lower_ascii(pfolda).ends_with(".ini"))
    source = pfolda + (pfolda.empty() || pfolda.back() != '\\' ? "\\" : "") + "nastran.ini";
  const std::string vss = Define_VSS_Name(st, source);
  const std::string vsn = Define_VSN_Name(st, source);
  if (vss.empty() || vsn.empty()) return vss;
  // 3.
  const bool have_vss = platform::file_exists(st.plat, vss);
  const bool have_vsn = platform::file_exists(st.plat, vsn);
  if (have_vss && have_vsn) return vss;
  // 4. The source is read aside: the text panel keeps the user's text.
  const auto lines = platform::read_lines(st.plat, source);
  if (!lines) {
    const std::string en = "The NEi Nastran settings " + source + " could not be read; no settings file was made.";
    const std::string ja = "NEi Nastran の設定 " + source + " を読めません。設定ファイルは作成されません。";
    f1.StatusBar4.panels[0].text = st.english_ui ? en : ja;
    core::message_box_unless_command_line(st, en, ja);
    return vss;
  }
  // 5-6.
  bool written = true;
  if (!have_vss) {
    written = write_settings(st, vss, *lines, true) && written;
    core::WaitTime_2(st, -0.25);
  }
  if (!have_vsn) {
    written = write_settings(st, vsn, *lines, false) && written;
    core::WaitTime_2(st, -0.15);
  }
  if (!written) return vss;
  // 7-8.
  core::WaitTime(st, -0.9);
  const std::string text = st.english_ui ? vss + " and " + vsn + "　was saved" : vss + " と " + vsn + "　を保存しました。";
  f1.StatusBar4.panels[0].text = text;
  core::message_box_unless_command_line(st, text);
  return vss;
}

}  // namespace solver
