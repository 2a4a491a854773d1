#include "solver/solver_command.h"

#include "solver/install_search.h"

#include <cmath>
#include <string_view>
#include <utility>

#include "core/app_state.h"
#include "core/batch_run_state.h"
#include "core/command_handlers.h"
#include "core/number_format.h"
#include "core/output_plan.h"
#include "core/path_helpers.h"
#include "core/solver_state.h"
#include "core/state.h"
#include "core/text_helpers.h"
#include "platform/encoding.h"
#include "script/expression.h"
#include "script/messages.h"
#include "script/param_window.h"
#include "script/script_state.h"
#include "platform/files.h"
#include "solver/batch_slots.h"
#include "solver/batch_templates.h"
#include "solver/solver_panel.h"
#include "forms/forms.h"
#include "forms/TForm1.h"
#include "forms/TForm1_choices.h"
#include "forms/TForm1_coords.h"
#include "forms/TForm1_menus.h"
#include "forms/TForm1_params.h"
#include "forms/TForm1_read.h"
#include "forms/TForm1_sets.h"
#include "forms/TForm1_solver.h"
#include "forms/TForm2.h"
#include "forms/TForm13.h"
#include "forms/TForm17.h"

namespace solver {

namespace {

// A check box or radio button set without its click: its own click chooses what the program
// already chose.
void set_checked_quietly(gui::CheckBox& box, bool on) {
  auto click = std::move(box.on_click);
  box.on_click = nullptr;
  box.set_checked(on);
  box.on_click = std::move(click);
}

using core::SolverRadio;

std::string& item(State& st, int k) { return st.script.script_items[std::size_t(k)]; }
std::string num(std::int64_t v) { return std::to_string(v); }

bool starts(const std::string& s, std::string_view k) {
  return s.size() >= k.size() && core::lower_ascii(s.substr(0, k.size())) == k;
}
bool ends(const std::string& s, std::string_view k) {
  return s.size() >= k.size() && core::lower_ascii(s.substr(s.size() - k.size())) == k;
}

// Solver words in the order they are tested; a later match overrides an earlier one.
struct SolverWord {
  std::string_view word;
  bool whole;  // the whole item, else its first characters
  double code;
};
constexpr SolverWord kSolverWords[] = {
    {"nisa", false, 1},   {"heat", true, 2},    {"heat3", true, 3},   {"ansys", false, 50},
    {"blue", false, 70},  {"marc", false, 20},  {"elf", false, 25},   {"abaqus", false, 30},
    {"front", false, 55}, {"nxnas", false, 12}, {"nx-na", false, 12}, {"calic", false, 40},
    {"calcu", false, 40}, {"other", false, 500}, {"sonot", false, 500}, {"nenas", false, 11},
    {"neina", false, 11}, {"nei-n", false, 11},
};

// The CalculiX matrix solvers of Combo_static, by item index.
constexpr std::string_view kMethodWords[] = {"ite", "cho", "spo", "par"};
constexpr std::string_view kMethodTexts[] = {" ITERATIVE SCALING", " ITERATIVE CHOLESKY", " SPOOLES", "", " Auto   "};
constexpr std::string_view kComboStatic[] = {"ITERATIVE SCALING", "ITERATIVE CHOLESKY", "SPOOLES", "PARDISO", "*Auto*"};

// What each radio button sets: extensions (empty: unchanged), face label, solver name and the
// read menu caption in either language.
struct RadioRow {
  SolverRadio radio;
  std::string_view data_ext, kekka_ext, face_label, name, read_en, read_ja;
};
constexpr RadioRow kRadioRows[] = {
    {SolverRadio::nei, ".nas", ".out", "Nisa", "NEiNastran", "&Read NEi Nastran", "&NEi Nastran 結果読込"},
    {SolverRadio::nis, ".nis", ".out", "Nisa", "NISA", "&Read NISASOFT", "&NISASOFT 結果読込"},
    {SolverRadio::marc, ".dat", ".t19", "Marc", "MARC", "&Read MARC", "&MARC 結果読込"},
    {SolverRadio::front, ".msh", ".vis_psf.inp", "Nisa", "FrontISTR", "&Read FrontISTR", "&FrontISTR 結果読込"},
    {SolverRadio::abaq, ".inp", ".dat", "ABAQUS", "ABAQUS", "&Read ABAQUS", "&ABAQUS 結果読込"},
    {SolverRadio::cal, ".inp", ".frd", "CalculiX", "CalculiX", "&Read CalculiX", "&CalculiX 結果読込"},
    {SolverRadio::elf, ".meg", ".mag", "ELF", "ELF", "&Read ELF", "&ELF 結果読込"},
    {SolverRadio::other, "", "", "Nisa", "", "", ""},
    {SolverRadio::blue, "", "", "Nisa", "", "&Read OpenFoam", "&OpenFoam 結果読込 (VTK形式)"},
};

// The general number text of the solver code (11, -55, 40.1).
std::string code_text(double v) { return core::float_to_str(v); }

// The end steps, run after any error too.
void end_steps(State& st) {
  st.forms.form1_menus.out_kinkyuu.enabled = st.forms.form1_read.Output_2.enabled;
}

// Steps 21-22, after the command's work or its error: the solver panel free again, the
// thermal-stress deck ending marked, the saved-data name given the data extension.
void finish_command(State& st) {
  auto_mode(st, false);
  st.forms.form1_solver.a_panelM.enabled = true;
  auto& stress_name = st.forms.form13.stress_name;
  if (stress_name.visible) stress_name.color = core::RColor(155, 55, 25);
  if (const auto rename = st.handlers.edit_save_set) rename(st, st.solver.data_ext);
  end_steps(st);
}

// Capitals of the ASCII letters; the second byte of a double-byte character stays as it is.
std::string upper(std::string t) {
  for (std::size_t k = 0; k < t.size(); ++k) {
    if (platform::is_sjis_lead(static_cast<unsigned char>(t[k]))) ++k;
    else if (t[k] >= 'a' && t[k] <= 'z') t[k] = char(t[k] - 'a' + 'A');
  }
  return t;
}

// A batch-template choice of the Abaqus or NISA combo: its text begins "バッチ" or "batch".
bool batch_template_chosen(const std::string& text) { return text.rfind("バッチ", 0) == 0 || starts(text, "batch"); }

// The hidden backup re-save mode of scripts that the File menu's read command runs again to save
// them: item 5 "mirror562" and item 6 "backup_..." name the file in the work folder, and the
// settings are not saved at exit. The marked limits keep the mode for the rest of the program.
void backup_resave_mode(State& st) {
  auto& limits = st.script.names.script_limits;
  const std::string& i6 = item(st, 6);
  if (st.forms.form1_menus.Read.checked && st.app.bit64 && core::lower_ascii(item(st, 5)) == "mirror562" && i6.size() >= 8 &&
      starts(i6, "backup_")) {
    st.app.save_file_name[1] = st.app.work_folder + i6;
    st.app.startup_ok = 0;
    limits = {500, 2499};
  }
  if (limits[1] != 2499) {
    st.forms.form1_menus.Read.checked = false;
    st.app.startup_ok = 1;
  }
}

// A model built by a continuous run of c script slots is saved only from such a run: the save
// items follow the script window's mode and registered slots.
void ren_check(State& st, std::int32_t c) {
  auto& f1 = st.forms;
  auto& f17 = st.forms.form17;
  const auto& f2 = st.forms.form2;
  const bool slot2 = f2.macro2.checked;
  // The script window has no menu mark for slot 3; its registered file is the mark.
  const bool slot3 = !st.script.run.macro_file[3].empty();
  f1.form1_read.Output_2.enabled = f2.renzoku.checked && ((c == 2 && slot2) || (c == 3 && slot2 && slot3));
  f1.form1_read.Output.enabled = f1.form1_read.Output_2.enabled;
  f17.save.visible = f1.form1_read.Output_2.enabled;
  f17.uwagaki.visible = f1.form1_read.Output.enabled && f1.form1_coords.Output_1.enabled;
}

// Output number, its checks and the data-file ending; false (after the message) ends the command.
struct OutputFile {
  std::int32_t n = 1;
  std::string header;
  std::string tail_text;
};

}  // namespace

double solver_code(const State& st) { return st.solver.solver_code(); }

namespace {

// The panel's radio buttons show the chosen solver, exactly one of them on. They are set
// quietly: a button's own click chooses its solver.
void show_solver_radio(State& st) {
  auto& f = st.forms.form1;
  const struct {
    gui::RadioButton* button;
    SolverRadio radio;
  } buttons[] = {
      {&f.rsol_nei, SolverRadio::nei},   {&f.Rsol_Nis, SolverRadio::nis},     {&f.Rsol_Marc, SolverRadio::marc},
      {&f.Rsol_Front, SolverRadio::front}, {&f.Rsol_ABAQ, SolverRadio::abaq}, {&f.rsol_cal, SolverRadio::cal},
      {&f.rsol_elf, SolverRadio::elf},   {&f.Rsol_other, SolverRadio::other}, {&f.Rsol_Blue, SolverRadio::blue},
  };
  for (const auto& b : buttons) {
    const bool on = b.radio == st.solver.radio;
    if (b.button->checked() != on) set_checked_quietly(*b.button, on);
  }
}

}  // namespace

void solve_color_set(State& st) {
  auto& s = st.solver;
  auto& f1 = st.forms;
  show_solver_radio(st);
  // 1-2. Row colours: the chosen solver's path boxes stand out.
  const gui::Color base = core::RColor(245, 235, 235);
  const gui::Color highlight = core::RColor(255, 180, 255);
  const struct {
    gui::Edit* box;
    SolverRadio radio;
  } rows[] = {
      {&f1.form1_solver.e_NEi, SolverRadio::nei},     {&f1.form1_solver.E_Nis, SolverRadio::nis},   {&f1.form1_solver.E_Spooles, SolverRadio::cal},
      {&f1.form1_solver.E_Marc, SolverRadio::marc},   {&f1.form1_solver.E_Front, SolverRadio::front}, {&f1.form1_solver.E_ABAQ, SolverRadio::abaq},
      {&f1.form1_solver.E_CAL, SolverRadio::cal},     {&f1.form1_solver.E_ELF, SolverRadio::elf},   {&f1.form1_solver.T_Other, SolverRadio::other},
  };
  for (const auto& r : rows) r.box->color = r.radio == s.radio ? highlight : base;
  // 5-6. Each row's combo and label box take the colour of its path box.
  const struct {
    gui::Control* combo;
    gui::Control* label;
    const gui::Edit* box;
  } follow[] = {
      {&f1.form1_solver.c_elf, &f1.form1_solver.T_elf, &f1.form1_solver.E_ELF},         {&f1.form1_solver.c_NEi, &f1.form1_solver.T_Nei, &f1.form1_solver.e_NEi},
      {&f1.form1_solver.C_NIS, &f1.form1_solver.T_Nis, &f1.form1_solver.E_Nis},         {&f1.form1_solver.C_Spooles, &f1.form1_solver.T_Spooles, &f1.form1_solver.E_Spooles},
      {&f1.form1_solver.C_Marc, &f1.form1_solver.T_Marc, &f1.form1_solver.E_Marc},      {&f1.form1_solver.C_Front, &f1.form1_params.T_Front, &f1.form1_solver.E_Front},
      {&f1.form1_solver.C_ABAQ, &f1.form1_solver.t_ABAQ, &f1.form1_solver.E_ABAQ},      {&f1.form1_solver.c_cal, &f1.form1_solver.t_Cal, &f1.form1_solver.E_CAL},
  };
  for (const auto& r : follow) r.combo->color = r.label->color = r.box->color;
  f1.form1_sets.d_cal.color = s.radio == SolverRadio::cal ? core::RColor(200, 255, 255) : f1.form1_solver.E_CAL.color;
  f1.form1_read.bch_wait.color = f1.form1_sets.d_cal.color;
  for (const RadioRow& r : kRadioRows) {
    if (r.radio != s.radio) continue;
    if (!r.data_ext.empty()) s.data_ext = r.data_ext;
    if (!r.kekka_ext.empty()) s.kekka_ext = r.kekka_ext;
    s.face_label = std::string(r.face_label) + (st.english_ui ? " face No." : " 面番号");
    // The label only names the convention; the face numbering takes it when it is next used.
    auto& face_label = st.forms.form1_choices.face_label;
    auto change = std::move(face_label.on_change);
    face_label.on_change = nullptr;
    face_label.set_text(s.face_label);
    face_label.on_change = std::move(change);
    const std::string prefix = st.english_ui ? "Solver=" : "ソルバー=";
    auto& label = st.forms.form13.Label5;
    if (r.radio == SolverRadio::other) label.caption = prefix + (st.english_ui ? "Other" : "その他");
    else if (!r.name.empty()) label.caption = prefix + std::string(r.name);
    if (!r.read_en.empty()) st.forms.form1_menus.Dread.caption = std::string(st.english_ui ? r.read_en : r.read_ja);
  }
  // The Japanese read items: the heat-exchanger edition reads FrontISTR and CalculiX results with
  // one item, and the second item offers the other family of the chain (NEi Nastran beside
  // FrontISTR and CalculiX).
  if (!st.english_ui) {
    if (s.radio == SolverRadio::front && st.app.Qz_mode) st.forms.form1_menus.Dread.caption = "&FrontISTR CalculiX 結果読込";
    if (s.radio == SolverRadio::nei) f1.form1_sets.Dread_2.caption = "&FrontISTR CalculiX 結果読込";
    if (s.radio == SolverRadio::front || s.radio == SolverRadio::cal) f1.form1_sets.Dread_2.caption = "&NEi Nastran 結果読込";
  }
}

namespace {

// Option words of items 3 to 5: no tick of the run box, no batch template.
struct SolverOptions {
  bool ticked = true;
  bool no_batch = false;
};

SolverOptions option_words(State& st) {
  SolverOptions o;
  for (int j = 3; j <= 5; ++j) {
    const std::string& t = item(st, j);
    if (starts(t, "noche") || starts(t, "no_che")) o.ticked = false;
    if (starts(t, "nobat") || starts(t, "no_bat")) o.no_batch = true;
  }
  if (item(st, 3) == "2" || item(st, 4) == "2") o.no_batch = true;
  return o;
}

// The solver code of the (lower-case) solver word; 0 when none matches.
double solver_word_code(State& st, const std::string& w) {
  auto& s = st.solver;
  auto& f1 = st.forms.form1_params;
  auto& f13 = st.forms.form13;
  auto& panel = st.forms.form1_solver;
  double code = 0;
  // The temperature-data choices keep their visibility unless a solver word changes it.
  s.delete_ondo_visible = panel.Delete_ondo_radio.visible;
  for (const SolverWord& sw : kSolverWords) {
    if (sw.whole ? w != sw.word : !starts(w, sw.word)) continue;
    code = sw.code;
    if (sw.word == "ansys") {
      // ANSYS runs heat transfer only: the pair of radio buttons moves to it, as a group does.
      s.heat_only = true;
      set_checked_quietly(panel.radio_Stress, false);
      panel.Radio_netu_nomi.set_checked(true);
      s.delete_ondo_visible = false;
    }
    if (sw.word == "calic" || sw.word == "calcu") f13.stress_name.set_text("");
    if (sw.code == 11) s.delete_ondo_visible = true;
    if (sw.word == "front") {
      // The variant letter follows the word: "front" alone is plain FrontISTR.
      const char last = w.size() > 5 ? w.back() : '\0';
      if (last == 'h' || last == 't') code = 56;
      if (last == 'c') code = 57;
      if (last == 'n') code = 58;
      if (code != 55) s.delete_ondo_visible = true;
      if (last == 'n') {
        s.batch_panel_shown = true;
        f1.Batch_Panel.visible = true;
      }
      if (starts(item(st, 5), "auto")) f1.T_Front.font.color = gui::clBlue;
      const std::string& i3 = item(st, 3);
      if ((i3.size() >= 4 && ends(i3, ".inp")) || (i3.size() >= 6 && ends(i3, "_s.nas"))) {
        f13.stress_name.set_text(i3);
        f13.stress_name.visible = true;
      }
    }
  }
  if (std::fabs(code) >= 2 && std::fabs(code) <= 4) s.delete_ondo_visible = true;
  panel.Delete_ondo_radio.visible = s.delete_ondo_visible;
  panel.save_ondo_radio.visible = s.delete_ondo_visible;
  return code;
}

// Two-stage save for network folders (items 6 to 8); true when asked for.
bool two_stage_save(State& st) {
  auto& f13 = st.forms.form13;
  f13.Data_path.font.color = gui::clBlack;
  for (int j = 6; j <= 8; ++j) {
    const std::string& t = item(st, j);
    if (t.size() >= 4 && starts(t, "temp") && ends(t, "save")) {
      f13.Data_path.font.color = gui::clBlue;
      f13.Data_path.set_text("** TempSave --> Save ( Network Folda )");
    }
  }
  return f13.Data_path.font.color == gui::clBlue;
}

// The CalculiX matrix solver of items 3 to 5 folded into the code's tenths; false (after the
// message) when PARDISO is asked for but not set up. `method_item` is the item that named it.
bool matrix_solver(State& st, std::int32_t i, double& code, int& method_item) {
  auto& s = st.solver;
  method_item = 0;
  if (code != 40 && code != 57) return true;
  s.combo_static = 4;
  for (int j = 3; j <= 5; ++j)
    for (int k = 0; k < 4; ++k)
      if (starts(item(st, j), kMethodWords[k])) {
        s.combo_static = k;
        method_item = j;
      }
  // The box shows the choice, also when the PARDISO check then refuses it.
  auto& panel = st.forms.form1_solver;
  panel.Combo_static.select(s.combo_static);
  if (s.combo_static == 3) {
    if (!mkl_pardiso_check(st, 0)) {
      script::say(st, i, "ERRROR ERROR Please use CalculiX  linking with PARDISO Solver.",
                  "エラー　MKL PARDISO　用の CalculiXを、御利用願います");
      return false;
    }
    s.calc_method_text = "  PARDISO (Setting of Pardiso has checked.)";
  } else {
    s.calc_method_text = kMethodTexts[s.combo_static];
  }
  code = std::round(code) + 0.1 * std::max(s.combo_static, 0);
  panel.batch_label_c.caption = panel.Combo_static.text();
  panel.batch_label_c.font.color = gui::clBlack;
  return true;
}

// Output number of item 4 and the check that an earlier output file has content; false after
// the message.
bool output_number(State& st, std::int32_t i, int method_item, OutputFile& out) {
  auto& plan = st.output_plan;
  plan.out_file_range[0] = 1;
  backup_resave_mode(st);
  if (!item(st, 4).empty() && method_item != 4) {
    const std::int32_t n = script::Buf_to_Int(st, i, item(st, 4));
    if (n != 1 && n != 2) {
      script::Write_Message(st, i, "エラー、4番目設定(通常は未使用)に　ミスがあります。現在までの出力回数は" + num(1) +
                               "です　適切数値を入れてください");
      return false;
    }
    out.n = n;
    plan.out_file_range[0] = n;
    out.header = "以降の処理は、" + num(n) + " 回目の出力用となります";
  }
  if (out.n >= 2 && (plan.out_file_range[std::size_t(2 * out.n - 1)] <= 1 || plan.out_line_count <= 0)) {
    script::Write_Message(st, i, "エラー、" + num(out.n - 1) + "つめのファイルが空白です。　出力関連の命令が、一度も実行されていません。");
    return false;
  }
  return true;
}

// Radio button, FrontISTR variant mark, extensions and captions, and the continuous-run count.
void apply_solver_choice(State& st, std::int32_t i, double code) {
  auto& s = st.solver;
  auto& f1 = st.forms.form1_read;
  const long c = std::lround(std::fabs(code));
  if (c >= 1 && c <= 3) s.radio = SolverRadio::nis;
  else if (c >= 55 && c <= 58) s.radio = SolverRadio::front;
  else if (c == 11) s.radio = SolverRadio::nei;
  else if (c == 20) s.radio = SolverRadio::marc;
  else if (c == 30) s.radio = SolverRadio::abaq;
  else if (c == 40) s.radio = SolverRadio::cal;
  else if (c == 25) s.radio = SolverRadio::elf;
  else if (c == 500) s.radio = SolverRadio::other;
  s.front_variant_set = true;
  s.front_variant_color = c == 56 ? core::RColor(0, 128, 0)
                          : c == 57 ? core::RColor(0, 0, 255)
                          : c == 58 ? core::RColor(255, 0, 0) : core::RColor(0, 0, 0);
  // The FrontISTR path box shows the variant in its text, where the result read looks for it.
  st.forms.form1_solver.E_Front.font.color = s.front_variant_color;
  solve_color_set(st);
  // A network or backup word in item 6 is no count.
  const std::string& i6 = item(st, 6);
  const bool word6 = starts(i6, "nyuury") || (starts(i6, "temp") && ends(i6, "save")) || starts(i6, "backup_");
  s.continuous_runs = (i6.empty() || word6) ? 1 : script::Buf_to_Int(st, i, i6);
  if (s.continuous_runs == 1) f1.Output_2.enabled = true;
  // Only counts of 2 and 3 mark the save items; a larger one leaves them as they are.
  if (s.continuous_runs == 2 || s.continuous_runs == 3) ren_check(st, s.continuous_runs);
  f1.Output.enabled = f1.Output_2.enabled;
  st.forms.form17.save.visible = f1.Output_2.enabled;
}

// The data-file ending of item 2 ("<tail>.<ext>"); false after the message.
bool data_ending(State& st, std::int32_t i, OutputFile& out) {
  auto& plan = st.output_plan;
  const std::string& i2 = item(st, 2);
  if (i2.size() <= 3) {
    script::say(st, i, "ERROR ERROR 2nd Item must be blunk otherwise .and the name  " + i2,
                "エラー、計算ソフトの拡張子指定が誤りです。ブランク　または　ピリオドが必要です。現在の入力＝" + i2);
    return false;
  }
  const std::size_t period = i2.find('.');
  if (period == std::string::npos || i2.find('.', period + 1) != std::string::npos) {
    script::Write_Message(st, i, "エラー、項目2番目 拡張子指定が誤りです。現在の入力＝" + i2);
    return false;
  }
  st.solver.data_ext = i2.substr(period);
  plan.out_name_tail[std::size_t(out.n)] = i2.substr(0, period);
  if (i2.size() >= 5) out.tail_text = "　ピリオド前のつづり=" + plan.out_name_tail[std::size_t(out.n)];
  return true;
}

// The batch order of this output and the overwrite text.
std::int32_t batch_order(State& st, const OutputFile& out, std::string& overwrite) {
  auto& s = st.solver;
  std::int32_t b = 0;
  if (s.batch_slot_count <= -1) {
    b = -s.batch_slot_count;
    overwrite = "上書き";
  } else {
    b = s.batch_slot_cur + out.n;
    // The file of the last slot saved again under its name takes that slot back.
    if (s.batch_slot_cur >= 1 && out.n == 1 && bcheck(st, st.app.save_file_name[1])) {
      b = s.batch_slot_cur;
      overwrite = "上書き";
    }
  }
  if (st.output_plan.hozon_flag != 0) overwrite += "　ソルバー設定";
  return b;
}

// A run from the user's batch template: the template is expanded now and the slot's boxes name
// it. Returns the summary body.
std::string template_slot(State& st, std::int32_t i, double abs_code, const std::string& item1, const OutputFile& out,
                          std::int32_t b) {
  auto& s = st.solver;
  auto& f1 = st.forms;
  auto& f13 = st.forms.form13;
  if (std::fabs(abs_code - 55) < 0.2) {
    f1.form1_solver.C_Front.item_index = 1;
    f1.form1_solver.C_Front.set_text(f1.form1_solver.C_Front.items[1]);
  }
  f1.form1_params.batch_inf.visible = true;
  f1.form1_solver.CheckBox2.visible = true;
  auto& r = s.runs;
  const std::string f = Define_Batch_Make_file(st, i);
  r.batch_make_file = f;
  if (b >= 1 && b < std::int32_t(r.batch_make_slot_file.size())) r.batch_make_slot_file[std::size_t(b)] = f;
  const bool found = !f.empty() && platform::file_exists(st.plat, f);
  if (found) Define_Work_Folda(st, f);
  // The run batch file name of the solver panel, as the template named it.
  (out.n == 1 ? f13.bname_1 : f13.bname_2).set_text(s.bat_file_name);
  r.run_bat_file.clear();
  // A slot without its deck yet gets its batch when the run starts (the dispatcher expands
  // the template again then).
  if (b >= 1 && b <= 8 && !r.batch_slot_files[std::size_t(b)][1].empty()) hozon_batch(st, i, b, false);
  (out.n == 1 ? f13.QV_V0 : f13.QV_V1)
      .set_text(st.english_ui ? " (" + num(out.n) + ") Batch=" + num(b) + " Batch Making file=" + core::Aname_A(f)
                              : "【" + num(out.n) + "】  バッチ順=" + num(b) + "  バッチ編集=" + core::Aname_A(f));
  const std::string t = found ? r.run_bat_file : "左記） バッチ編集ファイルが存在しません";
  if (b >= 1 && b <= 8) {
    f1.form1_solver.slot_stage2_size_boxes[b]->set_text(t);
    f1.form1_solver.slot_stage2_file_boxes[b]->set_text(f);
    f1.form1_solver.slot_ticks[b]->visible = item1.empty() || item1[0] != '*';
  }
  return "計算ソフト=" + item1 + " バッチ順=" + num(b) + out.tail_text + " 拡張子=" + s.data_ext +
         " バッチ編集ファイル=" + f + "   出力回数=" + num(out.n);
}

// A run through our own batch file. Returns the summary body.
std::string plain_slot(State& st, const std::string& item1, const OutputFile& out, std::int32_t b,
                       const std::string& overwrite) {
  auto& s = st.solver;
  auto& f1 = st.forms.form1_solver;
  auto& f13 = st.forms.form13;
  (out.n == 1 ? f13.bname_1 : f13.bname_2).set_text(s.bat_file_name);
  (out.n == 1 ? f13.QV_V0 : f13.QV_V1)
      .set_text(st.english_ui ? " (" + num(out.n) + ") Batch=" + num(b) + " Batch Making file=No use"
                              : "【" + num(out.n) + "】  バッチ順=" + num(b) + "  バッチ編集ファイル=未使用");
  if (b >= 1 && b <= 8) {
    f1.slot_stage2_file_boxes[b]->set_text("バッチ編集ファイル未使用");
    f1.slot_stage2_size_boxes[b]->set_text(st.app.work_folder + "tolva_bat.bat");
  }
  return "計算ソフト=" + item1 + "　バッチ順=" + num(b) + out.tail_text + " データ拡張子=" + s.data_ext +
         " 出力回数=" + num(out.n) + "  Jbat=" + num(b) + overwrite + s.calc_method_text;
}

// Extra result names of items 7 and 8 for slots 1 to 10, appended to the summary body.
void extra_result_names(State& st, std::int32_t b, std::string& body) {
  if (b < 1 || b > 10) return;
  auto& extra = st.solver.batch_slot_result_ext[std::size_t(b)];
  extra[1].clear();
  extra[2].clear();
  std::size_t next = 1;
  for (int j : {7, 8}) {
    const std::string& t = item(st, j);
    if (t.find('.') == std::string::npos) continue;
    extra[next++] = t;
    body += t;
  }
}

}  // namespace

void Define_Solver(State& st, std::int32_t i) {
  auto& s = st.solver;
  auto& f1 = st.forms;
  auto& f13 = st.forms.form13;
  double& code = s.solver_code();

  // 1. The parameter form belongs to the parameter files.
  if (starts(item(st, 1), "parame") || starts(item(st, 1), "save")) {
    script::Define_Solver_para(st, i, 2);
    end_steps(st);
    return;
  }
  // 2-3. Preparation and option words; the solver panel holds its choice meanwhile.
  s.calc_method_text.clear();
  f13.stress_name.visible = false;
  auto_mode(st, true);
  f1.form1_solver.a_panelM.enabled = false;
  code = 0;
  const SolverOptions opt = option_words(st);
  // 4-5. Batch file name; a leading "*" hides the slot's run box.
  set_bat_file_name(st, "tolva_bat.bat");
  const std::string item1 = item(st, 1);
  std::string word = item1;
  s.hide_run_box = !word.empty() && word[0] == '*';
  if (s.hide_run_box) word.erase(0, 1);
  // 6-7. Solver words, two-stage save.
  code = solver_word_code(st, core::lower_ascii(word));
  const bool two_stage = two_stage_save(st);
  s.temp_save_on = two_stage;
  // 8. Items 2 and 3 without enclosing quotes.
  for (int j : {2, 3}) {
    std::string& t = item(st, j);
    if (t.size() >= 2 && t.front() == '"' && t.back() == '"') t = t.substr(1, t.size() - 2);
  }
  // 9. Run in the data file's folder.
  for (int j = 5; j <= 8; ++j)
    if (starts(item(st, j), "nyuury")) code = -std::fabs(code);
  // 10-11. CalculiX matrix solver, output number.
  int method_item = 0;
  OutputFile out;
  if (!matrix_solver(st, i, code, method_item) || !output_number(st, i, method_item, out)) {
    finish_command(st);
    return;
  }
  // 12. Some solver word must have matched.
  if (code == 0) {
    script::say(st, i, "ERROR ERROR Solver name is wrong   " + item1,
                "エラー、項目　計算ソフトの指定が誤りです。現在の入力＝" + item1);
    finish_command(st);
    return;
  }
  // 13-16. Radio button, variant mark, captions, continuous runs.
  apply_solver_choice(st, i, code);
  // 17. Solver text.
  std::string solver_text = " Solver_Set_To=" + code_text(code);
  if (std::fabs(code - 57.1) < 0.15) solver_text += " Use CalculiX for Stress Analysis";
  // 18. Data-file ending.
  if (item(st, 2).empty() || !data_ending(st, i, out)) {
    finish_command(st);
    return;
  }
  // 19. Batch order; the template decision: Abaqus or NISA set to their batch template, Marc
  // always, the other solver unless told not to, a ".txt" item 3.
  std::string overwrite;
  const std::int32_t b = batch_order(st, out, overwrite);
  if (out.n >= 2) f1.form1_params.b_start_rev.visible = false;
  const double abs_code = std::fabs(code);
  const bool template_run = (batch_template_chosen(f1.form1_solver.C_ABAQ.text()) && abs_code == 30) || code == 20 ||
                            (batch_template_chosen(f1.form1_solver.C_NIS.text()) && abs_code >= 1 && abs_code <= 3) ||
                            (!opt.no_batch && (code == 500 || ends(item(st, 3), ".txt")));
  s.tick[std::size_t(out.n)] = opt.ticked;
  (out.n == 1 ? f13.panel6 : f13.panel7).font.color = opt.ticked ? gui::clBlack : core::RColor(128, 128, 128);
  f13.Edit16.font.color = f13.panel6.font.color;
  f13.Edit17.font.color = f13.panel7.font.color;
  std::string body = template_run ? template_slot(st, i, abs_code, item1, out, b) : plain_slot(st, item1, out, b, overwrite);
  // 20. Two-stage text, extra result names, summary.
  const std::string two_stage_text =
      two_stage ? (st.english_ui ? " Network Buffa save " : " ネットワーク上のフォルダに保存時は２段階保存") : "";
  extra_result_names(st, b, body);
  script::Write_Message(st, i, out.header + body + solver_text + two_stage_text);
  // 21. A rebuild for saving names the slot's solver and, for FrontISTR with CalculiX, the read.
  if (st.output_plan.hozon_flag != 0) {
    if (b >= 1 && b <= 8) f1.form1_solver.slot_time_boxes[b]->set_text(" " + upper(item1));
    if (std::fabs(std::fabs(code) - 57) < 0.2) {
      f1.form1_menus.Dread.caption = "&FrontISTR CalculiX 結果読込";
      f1.form1_params.OpenDialog1.filter = "FrontISTR CalculiX files (*.frd)|*.frd|CalculiX files (*.inp)|*.inp";
    }
  }
  finish_command(st);
}

}  // namespace solver
