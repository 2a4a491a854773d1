/*
 * Works out from a chosen path which part of an OpenFOAM case it belongs to, and checks on disk
 * what a run needs. The folder names in the path and the files found decide which solver form
 * buttons are on. Further checks look at the case's system files, its run script and the blueCFD
 * folder, taking the folders from the same form. The controlDict reader returns a code for the
 * application and leaves the run times in `dtime`. Findings go to the user as dialogs or through
 * the reader's failure report.
 */
#include "import/openfoam_case.h"

#include <cmath>
#include <string_view>

#include "core/app_state.h"
#include "import/import_state.h"
#include "core/number_format.h"
#include "core/state.h"
#include "core/text_helpers.h"
#include "import/deck_file.h"
#include "import/reader_tables.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "platform/solver_programs.h"
#include "script/item_checks.h"
#include "forms/forms.h"
#include "forms/TForm1_solver.h"

namespace importer {

namespace {

bool ends_with_nocase(std::string_view s, std::string_view tail) {
  return s.size() >= tail.size() && starts_with_nocase(s.substr(s.size() - tail.size()), tail);
}

bool same_nocase(std::string_view a, std::string_view b) {
  // The length test makes it a whole-name match; a prefix test alone would take "constant2" for
  // "constant".
  return a.size() == b.size() && starts_with_nocase(a, b);
}

// `word` is both the search text and the caption shown, `code` is what Read_controlDict returns,
// and `blue` picks the caption colour.
struct FoamApplication {
  const char* word;
  double code;
  bool blue;
};

// Tested in this order; a later match wins, so "nonNewtonianIcoFoam" is not taken for icoFoam.
constexpr FoamApplication kApplications[] = {
    {"icofoam", 70, true},           {"simplefoam", 70.1, false},      {"pisofoam", 70.2, false},
    {"pimplefoam", 70.3, false},     {"boundaryfoam", 70.4, false},    {"shallowwaterfoam", 70.5, false},
    {"nonNewtonianIcoFoam", 70.6, false},
};

// Round to the nearest integer, halves to the even neighbour.
double round_even(double v) { return v - std::remainder(v, 1.0); }

}  // namespace

// Returns one of the kFoam codes, or the time itself for a file in a time folder, or 0 if nothing
// matched. Later matches replace earlier ones, so the holding folder outranks the script name.
double check_polymesh(State& st, const std::string& data) {
  auto& f1 = st.forms.form1_solver;
  const auto& p = st.plat;
  // 1. Buttons off until the mesh files are found.
  f1.foam_s.enabled = false;
  f1.VTK_S.enabled = f1.Foam_mesh_ReadB.enabled = f1.foam_s.enabled;
  // Step 4 looks for mesh files only when both `constant` and `mesh` are set; `time_or_system`
  // silences the complaint about missing folders.
  bool constant = false, mesh = false, time_or_system = false;
  double code = 0;
  std::string mesh_folder;

  // 2. The run scripts lie in the case folder itself.
  for (std::string_view script : {"allrun", "allclean"}) {
    if (!ends_with_nocase(data, script)) continue;
    // "D:\run\Allrun" leads to "D:\run\constant\Polymesh\". The code is set even when that folder
    // is missing.
    mesh_folder = data.substr(0, data.size() - script.size()) + "constant\\Polymesh\\";
    if (platform::dir_exists(p, mesh_folder)) constant = mesh = true;
    code = kFoamRunScript;
  }

  // 3. The folder that holds the file decides; two levels up only "constant" counts.
  const std::size_t b1 = data.rfind('\\');
  // With b1 at 0, b1 - 1 would wrap to npos and the search would find the same backslash again.
  const std::size_t b2 = b1 == std::string::npos || b1 == 0 ? std::string::npos : data.rfind('\\', b1 - 1);
  if (b2 != std::string::npos) {
    // For "D:\run\constant\polyMesh\points" the holder is "polyMesh" and `upto` is
    // "D:\run\constant\polyMesh\", ending in the backslash that the file names are joined to.
    const std::string holder = data.substr(b2 + 1, b1 - b2 - 1);
    const std::string upto = data.substr(0, b1 + 1);
    if (same_nocase(holder, "polymesh")) {
      mesh_folder = upto;
      mesh = true;
      code = kFoamPolyMesh;
    }
    if (same_nocase(holder, "system")) {
      time_or_system = true;
      code = kFoamSystem;
    }
    if (same_nocase(holder, "constant")) {
      // `constant` depends on the mesh folder being there, so the five files are looked for only
      // in a folder that exists.
      if (platform::dir_exists(p, upto + "Polymesh")) constant = true;
      mesh_folder = upto + "Polymesh\\";
      mesh = true;
      code = kFoamConstant;
    }
    // A holder such as "0.5" is a time folder and gives the code 0.5.
    double t = 0;
    if (script::Floatcheck(holder) && token_real(holder, t)) {
      time_or_system = true;
      code = t;
    }
    // Completes the polymesh case: that branch sets only `mesh`, and `constant` comes from the
    // folder one level higher.
    const std::size_t b3 = b2 == 0 ? std::string::npos : data.rfind('\\', b2 - 1);
    if (b3 != std::string::npos && same_nocase(std::string_view(data).substr(b3 + 1, b2 - b3 - 1), "constant"))
      constant = true;
  }

  // 4. The five mesh files, or what of the case is missing.
  std::string message;
  if (constant && mesh) {
    std::string list;
    int missing = 0;
    for (const char* name : {"boundary", "faces", "neighbour", "owner", "points"}) {
      if (platform::file_exists(p, mesh_folder + name)) continue;
      list += ",";
      list += name;
      ++missing;
    }
    if (missing == 0)
      f1.foam_s.enabled = true;
    else if (st.english_ui)
      message = (missing == 1 ? "File " : "Files ") + list + " does not exist";
    else
      message = "ファイル " + list + " が存在しません";
  } else if (!time_or_system) {
    // A file in a time or system folder says nothing about the mesh, so this is reached only for
    // other places. The buttons stay off either way.
    if (!mesh) message += st.english_ui ? "polymesh folda does not exist." : "polymesh フォルダが存在しません()";
    if (!constant) message += st.english_ui ? "construct folda does not exist." : "construct フォルダが存在しません()";
  }
  // 5. Informative only, so not in a command-line start.
  if (message.size() > 2 && !st.app.command_line()) st.plat.dialogs.message(message);
  // 6.
  f1.VTK_S.enabled = f1.Foam_mesh_ReadB.enabled = f1.foam_s.enabled;
  // The list follows the buttons, so it shows only when all five mesh files were found.
  f1.vtk_combo.visible = f1.VTK_S.enabled;
  return code;
}

// The system folder is tested before its files, so a wrong case folder gives one message and not a
// list of three missing files.
bool check_3files(State& st) {
  const auto& p = st.plat;
  const std::string folder = st.forms.form1_solver.VTK_E2.text();
  if (!platform::dir_exists(p, folder) || !platform::dir_exists(p, folder + "\\system")) {
    st.plat.dialogs.message(st.english_ui ? "Directry " + folder + "\\system" + " does not Exist"
                                          : "フォルダ " + folder + "\\system" + " がありません");
    return false;
  }
  // Collects every missing file for a single message; an empty list is the sign of success.
  std::string list;
  for (const char* sub : {"\\system\\controlDict", "\\system\\fvSchemes", "\\system\\fvSolution"})
    if (!platform::file_exists(p, folder + sub)) list += std::string(" ") + sub;
  if (list.empty()) return true;
  st.plat.dialogs.message(st.english_ui ? "File " + list + " does not Exist" : "ファイル " + list + " がありません");
  return false;
}

// The first line that names either mesh program decides, and blockmesh is tested first within a
// line. "***" means no line named one.
std::string check_allrun(State& st, const std::string& data) {
  DeckFile f(st, data);
  std::string_view line;
  while (f.next(line)) {
    const std::string low = core::lower_ascii(std::string(line));
    if (low.find("blockmesh") != std::string::npos) return "blockmesh";
    if (low.find("fluentmeshtofoam") != std::string::npos) return "fluentmeshtofoam";
  }
  return "***";
}

bool blue_check(State& st) {
  const std::string& folder = st.forms.form1_solver.E_Blue.text();
  // The folder has to exist and its name has to pass the blueCFD test; otherwise
  // names_openfoam_folder may still accept it. The message comes only when both ways fail.
  if (platform::dir_exists(st.plat, folder) && core::bufcheck_buf(core::lower_ascii(folder), "bluecfd")) return true;
  if (platform::names_openfoam_folder(st.plat, folder)) return true;
  // The first two characters are the drive, so a work folder on D: gives "D:\blueCFD".
  const std::string advised = st.app.work_folder.substr(0, 2) + "\\blueCFD";
  st.plat.dialogs.message(st.english_ui
                              ? "Please install blueCFD to the folda " + advised + " and set Solver blueCFD"
                              : "blueCFD インスト-ルが必要。推奨インスト-ル先は" + advised + " です");
  return false;
}

double Read_controlDict(State& st, const std::string& data) {
  auto& f1 = st.forms.form1_solver;
  auto& dtime = st.import_state.dtime;
  // 1.
  f1.Foa_sol_panel.caption = "***";
  // A missing file quietly gives 0, while a file that exists but cannot be opened is reported.
  if (!platform::file_exists(st.plat, data)) return 0;
  DeckFile f(st, data);
  if (!f.ok()) {
    reader_failed(st, f.error());
    return 0;
  }
  // 2. The case folder, with its trailing backslash.
  constexpr std::size_t tail = sizeof("system\\controlDict") - 1;
  // The last 18 characters are cut by length, without comparing them: "D:\run\system\controlDict"
  // leaves "D:\run\". A path no longer than that gives an empty folder.
  const std::string case_folder = data.size() > tail ? data.substr(0, data.size() - tail) : std::string();

  // 3. Past the dictionary header, every line of 10 characters or more.
  double code = 0;
  std::string_view line;
  // The count is tested before `next`, so the sixteenth line is not read and lost here.
  for (int k = 0; k < 15 && f.next(line);) ++k;
  struct TimeKey {
    const char* word;
    int slot;
  };
  static constexpr TimeKey kTimes[] = {{"starttime", 1}, {"endtime", 2}, {"deltat", 3}, {"writeinterval", 4}};
  while (f.next(line)) {
    if (line.size() < 10) continue;
    const std::size_t semi = line.rfind(';');
    const std::size_t value_end = semi == std::string_view::npos ? line.size() : semi + 1;  // 1-based
    // 4. The application word.
    if (starts_with_nocase(line, "appli") || starts_with_nocase(line, "aplic")) {
      const std::string low = core::lower_ascii(std::string(line));
      // There is no break after a match; that is what lets the later, longer name win.
      for (const auto& a : kApplications) {
        if (low.find(core::lower_ascii(a.word)) == std::string::npos) continue;
        code = a.code;
        f1.Foa_sol_panel.caption = a.word;
        f1.Foa_sol_panel.font.color = a.blue ? gui::clBlue : gui::clRed;
      }
      // Every code in the table is above 60, so this means an application was recognised.
      if (code > 60) f1.Foa_sol_panel.color = f1.VTK_E2.color;
    }
    // 5. The times: the keyword from column 1, the value up to the character before the end.
    for (const auto& key : kTimes) {
      const std::size_t len = std::string_view(key.word).size();
      if (!starts_with_nocase(line, key.word)) continue;
      std::string text;
      // For "endTime 500;" value_end is 12 and the keyword has 7 characters, so 4 characters are
      // taken: " 500". The test keeps the unsigned length from wrapping when nothing stands
      // between keyword and semicolon.
      if (value_end > len + 1) text = std::string(line.substr(len, value_end - 1 - len));
      std::string digits;
      for (char c : text)
        if (c != ' ') digits += c;
      double v = 0;
      // Only spaces were removed above, so a tab in the value is refused like a bad number. Times
      // stored from earlier lines stay.
      if (!token_real(digits, v) || digits.find('\t') != std::string::npos) {
        reader_failed(st, f.where(bad_number(st, digits), bad_number(st, digits)));
        return code;
      }
      dtime[key.slot] = v;
    }
  }
  if (!f.ok()) {
    reader_failed(st, f.error());
    return code;
  }
  // 6. The latest stepped time that has a folder; writeInterval does not take part.
  double steps = 0;
  // Start 0, end 0.5 and step 0.1 give 5 steps. A zero step is not divided by and leaves only the
  // start time to test. The cap limits the number of folder checks, and an end before the start
  // gives no pass at all.
  if (dtime[3] != 0) steps = std::min(round_even((dtime[2] - dtime[1]) / dtime[3]), 10000.0);
  for (std::int32_t i = 0; i <= std::int32_t(steps); ++i) {
    // Computed from `i` and not summed up, so rounding errors do not pile up and spoil the folder
    // name.
    const double t = dtime[1] + i * dtime[3];
    // Each hit overwrites the one before, so the last one stands; without a hit slot 5 keeps its
    // former value.
    if (platform::dir_exists(st.plat, case_folder + core::float_to_str(t))) dtime[5] = t;
  }
  return code;
}

}  // namespace importer
