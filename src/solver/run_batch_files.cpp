#include "solver/run_batch_files.h"

#include <cmath>

#include "core/app_state.h"
#include "core/batch_files.h"
#include "core/batch_run_state.h"
#include "core/number_format.h"
#include "core/output_plan.h"
#include "core/path_helpers.h"
#include "core/solver_state.h"
#include "core/state.h"
#include "core/text_helpers.h"
#include "platform/files.h"
#include "script/messages.h"
#include "solver/batch_templates.h"
#include "solver/frontistr_batch.h"
#include "solver/stage_two_batch.h"
#include "forms/forms.h"
#include "forms/TForm1_solver.h"
#include "forms/TForm1_status.h"

namespace solver {
namespace {

using core::SolverRadio;

core::batch_slot_rec& row(State& st, int k) { return st.solver.runs.batch_slot_files[std::size_t(k)]; }
double slot_code(const State& st, int k) { return st.solver.batch_solver_code[std::size_t(k)]; }
int rounded_code(const State& st, int k) { return int(std::lround(std::fabs(slot_code(st, k)))); }

std::string without_last(const std::string& s, std::size_t n) { return s.size() > n ? s.substr(0, s.size() - n) : ""; }

bool starts_lower(const std::string& s, std::string_view prefix) {
  return core::lower_ascii(s.substr(0, prefix.size())) == prefix;
}

void delete_second_stage(State& st) { platform::delete_file(st.plat, st.app.work_folder + "tolva_bat2.bat"); }

}  // namespace

const std::string& batch_target(const State& st, bool rev) {
  return rev ? st.solver.runs.run_bat_rev_file : st.solver.runs.run_bat_file;
}

bool write_batch_lines(State& st, const std::string& path, const std::vector<std::string>& lines) {
  const std::string fault = core::write_batch_text(st, path, lines);
  if (fault.empty()) return true;
  script::Write_Message(st, 0, fault);
  return false;
}

void Make_BatchFile(State& st, int k, bool rev) {
  auto& r = st.solver.runs;
  const std::string& work = st.app.work_folder;
  // 1-2. The batch names, in the data folder for a negative script code.
  r.run_folder = work;
  if (st.solver.solver_code() <= -1) {
    const std::string folder = core::Dname_EN_nashi(st.app.save_file_name[1]);
    if (!folder.empty() && platform::dir_exists(st.plat, folder)) r.run_folder = folder + "\\";
  }
  r.run_bat_file = r.run_folder + "tolva_bat.bat";
  r.run_bat_rev_file = r.run_folder + "tolva_bat_rev.bat";
  // A request that writes nothing must not leave an older batch to be launched.
  platform::delete_file(st.plat, batch_target(st, rev));

  // 3. The batch-editing template.
  const double code = slot_code(st, k);
  const auto& f1 = st.forms.form1_solver;
  const SolverRadio radio = st.solver.radio;
  const std::string& tmpl = r.batch_make_slot_file[std::size_t(k)];
  if (!tmpl.empty() && platform::file_exists(st.plat, tmpl)) {
    const bool wanted = std::fabs(code) == 20 || std::fabs(code) == 500 ||
                        (radio == SolverRadio::front && f1.C_Front.item_index == 2) ||
                        radio == SolverRadio::marc || radio == SolverRadio::other ||
                        (radio == SolverRadio::cal && starts_lower(f1.c_cal.text(), "no") &&
                         starts_lower(f1.C_Spooles.text(), "no"));
    if (wanted) {
      hozon_batch(st, 0, k, rev);
      return;
    }
  }
  // 4.
  if (k >= 1 && k <= 8) {
    row(st, k)[5].clear();
    row(st, 10)[5].clear();
  }
  // 5.
  switch (rounded_code(st, k)) {
    case 1: case 2: case 3: Make_BatchFile_Nisa(st, k, rev); break;
    case 11: case 12: Make_BatchFile_NEi(st, k, rev); break;
    case 20: Make_BatchFile_Marc(st, k, rev); break;
    case 30: Make_BatchFile_ABAQ(st, k, rev); break;
    case 40: Make_BatchFile_CalculiX(st, k, std::fabs(std::fabs(code) - 40.2) < 0.01, rev); break;
    case 55: case 56: case 57: case 58: Make_BatchFile_Front_Tolvatemp(st, k, rev); break;
    case 25: Make_BatchFile_Elf(st, k, rev); break;
    default: break;
  }
}

void Make_BatchFile_Nisa(State& st, int k, bool rev) {
  const std::string deck = row(st, k)[1];
  if (deck.size() <= 3) return;
  const std::string& work = st.app.work_folder;
  const int code = rounded_code(st, k);
  row(st, k)[2] = without_last(deck, 4) + (code == 1 ? ".out" : "_Heat.out");
  const std::string& result = row(st, k)[2];
  delete_second_stage(st);
  std::string solver_line;
  const std::string tail = " \"" + work + "ktemp.nis\" \"" + work + "ktemp.out\" return";
  if (code == 1) {
    std::string program = st.forms.form1_solver.E_Nis.text();
    const bool quoted = !program.empty() && (program.front() == '"' || program.back() == '"');
    if (slot_code(st, k) == 1 && !quoted) program = "\"" + program + "\"";
    solver_line = program + tail;
  } else {
    solver_line = (code == 2 ? "heat" : "heat3") + tail;
  }
  const std::string deckdir = core::Dname_EN_nashi(deck);
  write_batch_lines(st, batch_target(st, rev),
                    {"CD " + work, "del *.PCE", "del \"" + work + "ktemp.nis\"", "del \"" + work + "ktemp.out\"",
                     "del \"" + work + "ktdir.out\"", "copy \"" + deck + "\" \"" + work + "ktemp.nis\"", solver_line,
                     "del \"" + result + "\"", "copy \"" + work + "ktemp.out\" \"" + result + "\"",
                     "dir \"" + result + "\"> \"" + work + "ktdir.out\"", "del dsp*.ses", "del dsp*.dbs",
                     "del *.TMP", "cd \"" + deckdir + "\"", "del *.TMP"});
}

namespace {

std::string version_ini(State& st, const std::string& mfile, const char* stem) {
  const std::string digits = nei_version_digits(core::Dname_path_ya(mfile));
  if (!digits.empty()) return st.app.temp_root_dir + "tolvanrix\\" + stem + digits + ".ini";
  const std::string msg =
      "NEIは規定インスト推奨です。 ProgramFiles以外へのNastranインスト時　NASTRANインストフォルダは　_V100 _V92　"
      "等で終わる名前に設定願います　C:\\NEI_V100 等";
  st.forms.form1_status.StatusBar2.panels[0].text = msg;
  script::Write_Message(st, 0, msg);
  return "";
}

std::string nei_line(State& st, int k, bool heat) {
  const auto& f1 = st.forms.form1_solver;
  std::string nei = f1.e_NEi.text();
  if (nei.empty() || nei.back() != '\\') nei += "\\";
  const std::string& work = st.app.work_folder;
  std::string line = "\"" + nei + "nastran\" \"" + nei + "nastran.ini\" \"" + work + "ktemp.nas\"";
  std::string mark = "-";
  const bool allowed = f1.vsn_use.item_index != 1 &&
                       core::lower_ascii(f1.vsn_use.text()).find("no") == std::string::npos;
  const std::string& e = f1.e_NEi.text();
  if (allowed && e.size() >= 3 && e.substr(1, 2) == ":\\" && (!heat || std::fabs(slot_code(st, k)) == 12)) {
    const std::string ini = heat ? Define_VSS_Name(st, nei) : Define_VSN_Name(st, nei);
    line = "\"" + nei + "nastran\" \"" + ini + "\" \"" + work + "ktemp.nas\"";
    mark = "*";
  }
  return mark + line;
}

}  // namespace

std::string nei_version_digits(const std::string& d) {
  const std::size_t L = d.size();
  std::string digits;
  for (std::size_t i = 2; i <= 4; ++i) {
    // Position L - i (1-based) is index L - i - 1.
    if (L >= i + 1 && std::tolower(static_cast<unsigned char>(d[L - i - 1])) == 'v') digits = d.substr(L - i, i - 1);
  }
  return digits;
}

std::string Define_VSN_Name(State& st, const std::string& mfile) { return version_ini(st, mfile, "nastran_vsn_v"); }
std::string Define_VSS_Name(State& st, const std::string& mfile) { return version_ini(st, mfile, "nastran_vss_v"); }
std::string define_buf6f(State& st, int k) { return nei_line(st, k, false); }
std::string define_buf6t(State& st, int k) { return nei_line(st, k, true); }

void Make_BatchFile_NEi(State& st, int k, bool rev) {
  const std::string deck = row(st, k)[1];
  if (deck.size() <= 3) return;
  const std::string& work = st.app.work_folder;
  delete_second_stage(st);
  const int code = rounded_code(st, k);
  std::string line = code == 11 ? define_buf6f(st, k) : define_buf6t(st, k);
  const bool blue = !line.empty() && line[0] == '*';
  line = line.substr(1);
  if (k >= 1 && k <= 8) {
    auto& f1 = st.forms.form1_solver;
    const std::uint32_t colour = blue ? gui::clBlue : gui::clBlack;
    f1.slot_file_boxes[k]->font.color = colour;
    f1.slot_size_boxes[k]->font.color = colour;
  }
  row(st, k)[2] = without_last(deck, 4) + (code == 11 ? ".out" : "_NEiH.out");
  const std::string& result = row(st, k)[2];
  write_batch_lines(st, batch_target(st, rev),
                    {"CD " + work, "", "del \"" + work + "ktemp.nas\"", "del \"" + work + "ktemp.out\"",
                     "del \"" + work + "ktdir.out\"", "copy \"" + deck + "\" \"" + work + "ktemp.nas\"", line,
                     "del \"" + result + "\"", "copy \"" + work + "ktemp.out\" \"" + result + "\"",
                     "dir \"" + result + "\"> \"" + work + "ktdir.out\"", "del *.tmp\""});
}

void Make_BatchFile_Marc(State& st, int k, bool rev) {
  const std::string deck = row(st, k)[1];
  if (deck.size() <= 3) return;
  const std::string& work = st.app.work_folder;
  const SolverRadio radio = st.solver.radio;
  std::string suffix = ".t19";
  if (radio == SolverRadio::nis || radio == SolverRadio::nei) suffix = ".out";
  if (radio == SolverRadio::abaq) suffix = ".dat";
  if (k <= 8) row(st, k)[2] = without_last(deck, 4) + suffix;
  write_batch_lines(st, batch_target(st, rev),
                    {"CD " + work, "call run_marc -j " + core::Aname(deck) + " -b n",
                     "dir \"" + deck + "\" > " + work.substr(0, 2) + "\"\\TOLVATEMP\\ktdir.out\""});
}

void Make_BatchFile_ABAQ(State& st, int k, bool rev) {
  const std::string deck = row(st, k)[1];
  const std::string& work = st.app.work_folder;
  const std::string base = without_last(deck, 4);
  if (k <= 8) row(st, k)[2] = base + ".dat";
  const std::string& result = row(st, k)[2];
  delete_second_stage(st);
  write_batch_lines(st, batch_target(st, rev),
                    {"CD " + work, "del \"" + work + "ktemp.*\"", "copy \"" + deck + "\" \"" + work + "ktemp.inp\"",
                     "call " + st.forms.form1_solver.E_ABAQ.text() + " job=ktemp interactive", "del \"" + result + "\"",
                     "copy \"" + work + "ktemp.dat\" \"" + result + "\"",
                     "dir \"" + base + ".dat\"> \"" + work + "ktdir.out\""});
}

}  // namespace solver
