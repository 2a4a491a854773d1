/*
 * Lets the user pick a solver result in OpenDialog1 and starts the load. The first menu item
 * derives the extension pair from the chosen solver and the dialog filter from that pair; the
 * second takes its filter from its own caption and keeps the extensions already set. Both end in
 * one shared routine, which puts the chosen name into st.post before Read_Result runs and finishes
 * by hiding the emergency buttons and showing FIX1 again.
 */
#include "post/result_open.h"

#include <cmath>
#include <string>

#include "core/post_state.h"
#include "core/solver_state.h"
#include "core/state.h"
#include "core/table_guard.h"
#include "core/text_helpers.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "post/result_load.h"
#include "post/step_select.h"
#include "script/busy_state.h"
#include "script/script_state.h"
#include "script/status_counts.h"
#include "forms/forms.h"
#include "forms/TForm1_coords.h"
#include "forms/TForm1_menus.h"
#include "forms/TForm1_panels.h"
#include "forms/TForm1_params.h"
#include "forms/TForm1_sets.h"
#include "forms/TForm11.h"
#include "forms/TForm14.h"

namespace post {

namespace {

// The extension pair that each result-solver choice gives.
struct ExtRow {
  core::SolverRadio radio;
  const char* data_ext;
  const char* kekka_ext;
};
constexpr ExtRow kExtensions[] = {
    {core::SolverRadio::nei, ".nas", ".out"},   {core::SolverRadio::nis, ".nis", ".out"},
    {core::SolverRadio::marc, ".dat", ".t19"},  {core::SolverRadio::front, ".msh", ".vis_psf.inp"},
    {core::SolverRadio::abaq, ".inp", ".dat"},  {core::SolverRadio::cal, ".inp", ".frd"},
    {core::SolverRadio::elf, ".meg", ".mag"},   {core::SolverRadio::blue, "**", ".vtk"},
};

void set_extensions(State& st) {
  // A choice without a row in the table changes nothing, so the pair set before stays in force.
  for (const auto& r : kExtensions)
    if (st.solver.radio == r.radio) {
      st.solver.data_ext = r.data_ext;
      st.solver.kekka_ext = r.kekka_ext;
    }
}

void set_filter(State& st) {
  auto& d = st.forms.form1_params.OpenDialog1;
  const std::string& k = st.solver.kekka_ext;
  // Only the last four characters of a longer extension go into the pattern: .vis_psf.inp gives
  // .inp, while .out is used whole. The cases further down overwrite this general filter, so their
  // order matters: the solver_code test comes last and wins.
  const std::string e = k.size() > 4 ? k.substr(k.size() - 4) : k;
  d.filter_index = 1;
  d.filter = "Data files (*" + e + ")|*" + core::lower_ascii(e);
  if (st.solver.data_ext == "**") {
    d.filter = "Vtk files (*.vtk)|*.vtk";
    d.filter_index = 0;
  }
  if (k == ".vis_psf.inp") d.filter = "CalculiX files (*.frd)|*.frd|Frontistr files (*.vis_psf.inp)|*.vis_psf.inp";
  if (k == ".frd") {
    d.filter = "CalculiX files (*.frd)|*.FRD";
    d.filter_index = 0;
  }
  if (std::fabs(std::fabs(st.solver.solver_code()) - 57) <= 0.2)
    d.filter = "CalculiX files (*.frd)|*.frd|Frontistr files (*.inp)|*.inp";
}

// The OpenFOAM choice: a name with a three-letter extension other than .vtk is refused unless
// the character before it is a digit (a time-step folder's file).
bool foam_name_ok(const std::string& name) {
  const std::size_t n = name.size();
  if (n >= 4 && core::lower_ascii(name.substr(n - 4)) == ".vtk") return true;
  // The digit looked for is the character right after the dot: a path ending in 0.5\U has .5\U as
  // its last four characters and passes, while mesh.dat is refused for its d.
  if (n >= 4 && name[n - 4] == '.') return name[n - 3] >= '0' && name[n - 3] <= '9';
  return true;
}

// Step 10: the emergency-stop buttons go, FIX1 comes back.
void closing(State& st) {
  script::hide_emergency_buttons(st);
  st.forms.form1_menus.FIX1.visible = true;
}

// Steps 5, 7 to 10 after the filter is set.
void choose_and_load(State& st, bool foam_check) {
  auto& d = st.forms.form1_params.OpenDialog1;
  // Refused before a file is chosen: the tables left empty at start take no result.
  if (core::refuse_without_tables(st)) return closing(st);
  if (!d.execute()) {
    // A cancel still runs the work that follows a load, with no design data, so Qv_data_on and
    // panel_lock are cleared.
    after_result_load(st, false);
    closing(st);
    return;
  }
  st.post.data_file = d.file_name;
  if (foam_check && st.solver.data_ext == "**" && !foam_name_ok(d.file_name)) {
    st.plat.dialogs.message(st.english_ui ? "File name is not correct."
                                          : "● \\system\\controlDict 又は 各ステップのファイル(U,P等)　又は　Vtk ファイル 読込願います ●");
    closing(st);
    return;
  }
  bool design_data = false;
  // Skipped for OpenFOAM results from the first menu item, which therefore count as having no
  // design data. The second item passes foam_check false and gets a parameter file whatever the
  // extensions are.
  if (!foam_check || st.solver.data_ext != "**") {
    st.post.para_file = define_parafile_from_result(st, d.file_name);
    design_data = design_data_of_result(st, st.post.para_file);
  }
  // Hidden for the length of the load; closing shows it again.
  st.forms.form1_menus.FIX1.visible = false;
  Read_Result(st);
  after_result_load(st, design_data);
  closing(st);
}

}  // namespace

void after_result_load(State& st, bool design_data) {
  auto& f1 = st.forms;
  st.script.run.panel_lock = 0;
  st.post.Qv_data_on = design_data;
  if (design_data) {
    f1.form1_coords.RfOvant.enabled = true;
    f1.form1_coords.RfOvant.visible = true;
    f1.form1_panels.read_para_QZ_Nomi.enabled = true;
    f1.form1_coords.Read_Para_And_QV.enabled = true;
    f1.form1_panels.taiseki_1.visible = false;
  }
  script::show_en(st);
  Iterb_reset(st);
  f1.form1_menus.out_tvx_2.enabled = st.forms.form11.visible;
}

void DreadClick(State& st) { Dread_click_1(st, 0); }

void Dread_click_1(State& st, std::int32_t k10) {
  auto& d = st.forms.form1_params.OpenDialog1;
  // Has to come before set_extensions, which looks up its row by this radio.
  if (k10 == 70) st.solver.radio = core::SolverRadio::blue;
  if (st.post.data_file.size() >= 6) d.file_name = st.post.data_file;
  if (!st.post.last_result_file.empty() && platform::dir_exists(st.plat, st.post.last_result_file))
    d.initial_dir = st.post.last_result_file;
  st.forms.form14.visible = false;
  set_extensions(st);
  set_filter(st);
  choose_and_load(st, true);
}

void Dread_2Click(State& st) {
  auto& d = st.forms.form1_params.OpenDialog1;
  // A caption starting with none of the marks below leaves the dialog's filter as it was.
  const std::string& cap = st.forms.form1_sets.Dread_2.caption;
  const std::string two = cap.substr(0, 2);
  if (two == "&N") {
    d.filter = "Data files (*.OUT)|*.out";
    d.filter_index = 1;
  } else if (two == "&F" || two == "&C") {
    d.filter = "CalculiX files (*.frd)|*.frd|Frontistr files (*.inp)|*.inp";
    d.filter_index = 1;
  }
  choose_and_load(st, false);
}

}  // namespace post
