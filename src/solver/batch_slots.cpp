#include "solver/batch_slots.h"
#include "solver/thermal_menu.h"

#include <algorithm>
#include <cmath>

#include "core/app_state.h"
#include "core/batch_run_state.h"
#include "core/colour_scheme.h"
#include "core/command_handlers.h"
#include "heatx/exchanger_place.h"
#include "core/input_type.h"
#include "core/wait.h"
#include "core/number_format.h"
#include "core/output_plan.h"
#include "core/path_helpers.h"
#include "import/import_state.h"
#include "core/settings_state.h"
#include "core/solver_state.h"
#include "core/state.h"
#include "core/text_helpers.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "script/clock_text.h"
#include "script/run_summary.h"
#include "script/script_state.h"
#include "script/messages.h"
#include "solver/batch_hooks.h"
#include "solver/batch_loop.h"
#include "solver/run_batch_files.h"
#include "forms/forms.h"
#include "forms/TForm1.h"
#include "forms/TForm1_modes.h"
#include "forms/TForm1_params.h"
#include "forms/TForm1_read.h"

namespace solver {
namespace {

struct NameOfCode {
  int first, last;
  const char* name;
};
// The solver name a registration by dialog shows, by rounded code.
constexpr NameOfCode kRegisteredNames[] = {
    {1, 1, " NISA"}, {2, 3, " NISA-Heat"}, {11, 14, " NeiNASTRAN"}, {20, 20, " MARC"},
    {25, 25, " ELF"}, {30, 30, " ABAQUS"}, {40, 40, " CalculiX"}, {55, 56, " FrontISTR"},
};

std::string registered_name(double code) {
  const int c = int(std::lround(std::fabs(code)));
  for (const NameOfCode& r : kRegisteredNames) {
    if (c >= r.first && c <= r.last) return r.name;
  }
  return "";
}

ui::TForm1& form(State& st) { return st.forms.form1; }

}  // namespace

void touroku_font_color_set(State& st, int k) {
  auto& f1 = form(st);
  // 1.
  if (k >= 0) {
    for (int j = 1; j <= 8; ++j) {
      f1.slot_file_boxes[j]->font.color = gui::clBlack;
      f1.slot_stage2_file_boxes[j]->font.color = gui::clBlack;
    }
  }
  // 2.
  gui::Color c = gui::clBlack;
  if (k >= 100 && k <= 110) c = core::RColor(155, 0, 0);
  if (k >= 200 && k <= 210) c = core::RColor(0, 155, 0);
  if (k >= 300 && k <= 310) c = core::RColor(200, 0, 0);
  if (k >= 1 && k <= 10) {
    for (int j = k + 1; j <= 8; ++j) {
      f1.slot_time_boxes[j]->set_text("");
      f1.slot_size_boxes[j]->set_text("");
    }
  }
  // 3.
  const int m = std::abs(k) % 100;
  if (m >= 1 && m <= 8) f1.slot_file_boxes[m]->font.color = c;
  // 4.
  if (k >= 1 && k <= 8) {
    f1.slot_file_boxes[k]->color = core::RColor(215, 235, 255);
    f1.slot_stage2_file_boxes[k]->color = core::RColor(215, 235, 255);
  }
  // 5.
  for (int j = 1; j <= 8; ++j) {
    gui::Edit& file = *f1.slot_file_boxes[j];
    for (gui::Edit* box : {f1.slot_time_boxes[j], f1.slot_size_boxes[j]}) {
      box->font.color = file.font.color;
      box->color = file.color;
    }
    f1.slot_stage2_size_boxes[j]->color = f1.slot_stage2_file_boxes[j]->color;
    f1.slot_stage2_time_boxes[j]->color = f1.slot_size_boxes[j]->color;
  }
}

namespace {

// Step 2 of the layout: the time boxes are fitted once, to the time text of a 2,000-second run,
// while the batch panel still holds its first caption.
void fit_time_boxes(State& st) {
  auto& f1 = form(st);
  if (f1.Batch_Panel.caption != "no_check") return;
  const std::string t = script::duration_text(st, -2000000);
  const int width = t.find("sec ") != std::string::npos ? 128 : t.find("sec") != std::string::npos ? 105 : 95;
  for (int k = 1; k <= 8; ++k) f1.slot_time_boxes[k]->width = f1.slot_stage2_time_boxes[k]->width = width;
  f1.Batch_Panel.caption = "";
}

// A caption centred over its column, 14 pixels above the first row, kept inside its slot area.
void centre_caption(gui::Control& caption, const gui::Control& column, int area_width) {
  caption.left = std::max(0, std::min(column.left + (column.width - caption.width) / 2, area_width - caption.width));
  caption.top = 16 - 14;
}

// Step 3 of the layout: the size and time boxes from the slot area's right edge, the file
// boxes up to them, and the column captions over their columns.
void place_columns(State& st) {
  auto& f1 = form(st);
  const int area = f1.batch_Panel_n.width, area2 = f1.batch_Panel_n2.width;
  for (int k = 1; k <= 8; ++k) {
    gui::Edit& size = *f1.slot_size_boxes[k];
    gui::Edit& time = *f1.slot_time_boxes[k];
    gui::Edit& file = *f1.slot_file_boxes[k];
    size.left = area - 3 - size.width;
    time.left = size.left - 1 - time.width;
    file.width = std::max(0, std::min(time.left, size.left) - 1 - file.left);
    gui::Edit& size2 = *f1.slot_stage2_size_boxes[k];
    gui::Edit& time2 = *f1.slot_stage2_time_boxes[k];
    gui::Edit& file2 = *f1.slot_stage2_file_boxes[k];
    size2.left = area2 - 3 - size2.width;
    time2.left = size2.left - time2.width;
    file2.width = std::max(0, std::min(time2.left, size2.left) - file2.left);
  }
  // The English size caption is wider than the Japanese one (80 pixels in the small font the
  // layout was drawn for; this build's font needs 84 for "File Size (KB)").
  if (st.english_ui) f1.Batch_label_Y1.width = 88;
  centre_caption(f1.batch_label_1, f1.bfe1, area);
  centre_caption(f1.Batch_label_Y1, f1.you1, area);
  centre_caption(f1.Batch_label_Y2, f1.syou1, area2);
  // The second panel's first caption stands at least 140 pixels in, where its column reaches
  // that far; over a narrow column it stays over the column, clear of the next caption.
  centre_caption(f1.batch_label_2, f1.Static_1, area2);
  if (f1.Static_1.left + f1.Static_1.width >= 140 + f1.batch_label_2.width)
    f1.batch_label_2.left = std::max(f1.batch_label_2.left, 140);
}

// Step 4 of the layout: the option buttons from the left edge, each right after the previous
// one; the second panel's check box, which mirrors batch_inf, right after it.
void place_option_buttons(State& st) {
  auto& f1 = form(st);
  f1.B_shokyo.left = 5;
  f1.button7.left = f1.B_shokyo.left + f1.B_shokyo.width;
  f1.batch_inf.left = f1.button7.left + f1.button7.width;
  f1.CheckBox2.left = f1.batch_inf.left + f1.batch_inf.width + 4;
}

// Step 3 of the panel sizes: the start button at the right of the button row, "2 Task" 60
// pixels left of it, the running label in the start button's place (its right edge on the
// start button's), and the status bar between the option buttons and them, as wide as the row
// leaves it, so that a message there can be read.
void place_start_button(State& st) {
  auto& f1 = form(st);
  // The row stands 4 pixels above the panel's bottom edge; a control placed here no longer
  // follows that edge by its anchors, so its top is set with its left.
  const int row_top = f1.Batch_Panel.height - 4 - f1.B_Start.height;
  for (gui::Control* c : {(gui::Control*)&f1.B_shokyo, (gui::Control*)&f1.button7, (gui::Control*)&f1.batch_inf,
                          (gui::Control*)&f1.CheckBox2, (gui::Control*)&f1.StatusBar2, (gui::Control*)&f1.b_start_rev,
                          (gui::Control*)&f1.B_Start, (gui::Control*)&f1.B_teisi})
    c->top = row_top;
  f1.B_Start.left = f1.Batch_Panel.width - 4 - f1.B_Start.width;
  f1.b_start_rev.left = f1.B_Start.left - 60 - f1.b_start_rev.width;
  f1.B_teisi.left = f1.B_Start.left + f1.B_Start.width - f1.B_teisi.width;
  const int from = f1.CheckBox2.left + f1.CheckBox2.width + 4;
  const int to = std::min(f1.b_start_rev.visible ? f1.b_start_rev.left : f1.B_Start.left, f1.B_teisi.left) - 4;
  f1.StatusBar2.left = from;
  f1.StatusBar2.width = std::max(0, to - from);
  // The thermal-stress choices, 38 pixels high, at the bottom of the second panel, and the
  // stage's matrix-solver label beside them.
  f1.Panel5.height = 38;
  f1.Panel5.top = f1.Batch_Panel2.height - 2 - f1.Panel5.height;
  f1.batch_label_c.top = f1.Panel5.top + (f1.Panel5.height - f1.batch_label_c.height) / 2;
}

}  // namespace

void BZset(State& st, int n) {
  auto& f1 = form(st);
  if (n >= 1) {
    for (int j = 1; j <= 8; ++j) {
      const bool shown = j <= n;
      f1.slot_ticks[j]->visible = shown;
      f1.slot_file_boxes[j]->visible = shown;
      f1.slot_size_boxes[j]->visible = shown;
      f1.slot_stage2_file_boxes[j]->visible = shown;
      f1.slot_stage2_size_boxes[j]->visible = shown;
    }
    f1.batch_Panel_n.height = 21 * n + 18;
  }
  for (int j = 1; j <= 8; ++j) {
    f1.slot_time_boxes[j]->visible = f1.slot_size_boxes[j]->visible;
    f1.slot_stage2_time_boxes[j]->visible = f1.slot_stage2_size_boxes[j]->visible;
  }
  // 3. A hidden design data panel takes no room from the second panel.
  int w = std::min({f1.j_panel.left, f1.KI_panel_1.left, 1320});
  if (f1.Qv_panel_B.visible) w = std::min(w, f1.Qv_panel_B.left);
  f1.Batch_Panel.width = std::max(w / 2 + 30, st.app.Qz_mode ? 420 : 570);
  f1.Batch_Panel2.left = f1.Batch_Panel.left + f1.Batch_Panel.width + 1;
  f1.Batch_Panel2.width = std::max(0, w - 1 - f1.Batch_Panel2.left);
  f1.Batch_Panel.height = f1.batch_Panel_n.height + 46;
  f1.Batch_Panel2.height = f1.Batch_Panel.height;
  // The slot areas span their panels, so that the columns stand at the panels' right edges.
  f1.batch_Panel_n.width = std::max(0, f1.Batch_Panel.width - 2 * f1.batch_Panel_n.left);
  f1.batch_Panel_n2.width = std::max(0, f1.Batch_Panel2.width - 2 * f1.batch_Panel_n2.left);
  f1.batch_Panel_n2.height = f1.batch_Panel_n.height;
  place_start_button(st);
  // 4.
  heatx::qv_panel_top_set(st);
}

void BZset_x(State& st) {
  auto& f1 = form(st);
  const int size_width = st.app.Qz_mode ? 50 : 55, size2_width = st.app.Qz_mode ? 50 : 150;
  // 1.-2.
  fit_time_boxes(st);
  for (int k = 1; k <= 8; ++k) {
    const int top = 16 + 21 * (k - 1);
    f1.slot_ticks[k]->left = 5;
    f1.slot_ticks[k]->top = top + 2;
    f1.slot_file_boxes[k]->left = 21;
    for (gui::Edit* box : {f1.slot_file_boxes[k], f1.slot_size_boxes[k], f1.slot_time_boxes[k],
                           f1.slot_stage2_file_boxes[k], f1.slot_stage2_size_boxes[k], f1.slot_stage2_time_boxes[k]}) {
      box->top = top;
      box->height = f1.you1.height;
    }
    f1.slot_size_boxes[k]->width = size_width;
    f1.slot_stage2_size_boxes[k]->width = size2_width;
  }
  // 4.
  place_option_buttons(st);
  // 5. The panels take their sizes first, so that the columns stand at their right edges.
  BZset(st, std::clamp(st.solver.batch_slot_count + 1, 2, 8));
  // 3.
  place_columns(st);
}

void batch_panel2_visible(State& st) {
  // The second panel (the thermal-stress stage) is shown for a circuit analysis of the
  // heat-exchanger edition; it is never hidden here.
  auto& f1 = st.forms.form1_params;
  if (st.app.Qz_mode && f1.Batch_Panel.visible && script::kantai_kaiseki_check(st)) f1.Batch_Panel2.visible = true;
}

// The main window's layout after a panel came, went or grew.
void relayout(State& st) {
  if (st.script.messages.Form1_resize_je) st.script.messages.Form1_resize_je();
}

void touroku_bfile_Dyomi(State& st, int k) {
  auto& f1 = form(st);
  auto& s = st.solver;
  gui::Edit& file_box = *f1.slot_file_boxes[k];
  // 1.
  const std::string x = s.data_ext.size() >= 4 ? s.data_ext.substr(1, 3) : s.data_ext.substr(std::min<std::size_t>(1, s.data_ext.size()));
  f1.OpenDialog1.filter = x + "|*" + x;
  f1.OpenDialog1.filter_index = 1;
  if (!st.import_state.dname_last.empty() && platform::dir_exists(st.plat, st.import_state.dname_last))
    f1.OpenDialog1.initial_dir = st.import_state.dname_last;
  file_box.color = core::RColor(255, 255, 0);
  // 2.
  if (!f1.OpenDialog1.execute()) {
    file_box.color = gui::clWhite;
  } else {
    // 3.
    const std::string p = f1.OpenDialog1.file_name;
    if (!core::location_check(st, p)) return;
    // 4.
    const bool missing = !platform::file_exists(st.plat, p);
    const bool bad_ext = core::lower_ascii(p.size() >= 4 ? p.substr(p.size() - 4) : p) !=
                         core::lower_ascii(s.data_ext.size() >= 4 ? s.data_ext.substr(s.data_ext.size() - 4) : s.data_ext);
    // A name with * or ? is a pattern to the batch file that runs it, never one deck.
    const bool pattern = core::Aname_A(p).find_first_of("*?") != std::string::npos;
    const bool refused = pattern || missing || core::Dame_File_name_A(st, p, st.forms.form1_read.bch_wait.text()) || bad_ext;
    if (refused) {
      const std::string name = core::Aname_A(p);
      if (pattern)
        st.plat.dialogs.message(st.english_ui ? "ERROR " + name + " : a deck name with * or ? cannot be registered"
                                              : "エラー　" + name + " : * または ? を含むデッキ名は登録できません");
      else if (missing) st.plat.dialogs.message(name + (st.english_ui ? " does not exist" : " が存在しません。"));
      if (bad_ext && !pattern)
        st.plat.dialogs.message(name + (st.english_ui ? " Not aceptable file name."
                                                      : " は入力データでありません。ファイルを正しく指定してください。"));
      file_box.color = gui::clWhite;
    } else {
      // 5.
      s.runs.batch_slot_files[std::size_t(k)][1] = p;
      s.batch_solver_code[std::size_t(k)] = s.radio == core::SolverRadio::marc ? 20 : core::Input_type(st, p);
      st.import_state.dname_last = core::Dname_path_ya(p);
      f1.Batch_Panel2.visible = false;
      if (st.app.Qz_mode) batch_panel2_visible(st);
      file_box.color = gui::clWhite;
      f1.slot_stage2_file_boxes[k]->color = gui::clWhite;
      // 6-7.
      const double code = s.batch_solver_code[std::size_t(k)];
      if (code != 0) {
        file_box.set_text(core::Aname_A(p));
        f1.slot_ticks[k]->visible = true;
        f1.slot_ticks[k]->set_checked(true);
        const std::string name = registered_name(code);
        f1.StatusBar2.panels[0].text = p + " " + name;
        file_box.color = core::RColor(255, 195, 255);
        f1.slot_size_boxes[k]->set_text("");
        f1.slot_time_boxes[k]->set_text(name);
        // 8.
        for (int j = 8; j >= 1; --j) {
          if (f1.slot_ticks[j]->checked()) {
            s.batch_slot_count = j;
            break;
          }
        }
        const std::string q = p.substr(0, p.size() - 4);
        if (!platform::file_exists(st.plat, q + "_temp.jpg") && platform::file_exists(st.plat, q + ".jpg"))
          file_box.color = core::RColor(255, 225, 225);
      }
    }
  }
  // 9. The panel may have grown by a row: the main window is laid out again.
  BZset_x(st);
  relayout(st);
  touroku_font_color_set(st, k + 100);
}

void touroku_bfile_a(State& st, int k) {
  auto& f1 = form(st);
  auto& s = st.solver;
  const std::string path = s.runs.batch_slot_files[std::size_t(k)][1];
  // 1-2.
  const double code = core::Input_type(st, path);
  if (code == 0) {
    st.plat.dialogs.message("Solver TYPE=" + core::float_to_str(code) + " " + path);
  } else {
    // 3.
    f1.StatusBar2.panels[0].text = path;
    if (s.batch_solver_code[std::size_t(k)] <= 0 || st.app.Qz_mode) s.batch_solver_code[std::size_t(k)] = code;
    // 4.
    gui::Edit& file_box = *f1.slot_file_boxes[k];
    file_box.set_text(core::Aname_A(path));
    f1.slot_ticks[k]->set_checked(true);
    f1.slot_ticks[k]->visible = true;
    file_box.color = gui::clWhite;
    f1.slot_size_boxes[k]->set_text("");
    f1.slot_size_boxes[k]->color = file_box.color;
    f1.slot_time_boxes[k]->color = file_box.color;
    // 5. The heat-exchanger edition starts the slot's thermal-stress row afresh.
    if (st.app.Qz_mode) {
      for (gui::Edit* box : {f1.slot_stage2_file_boxes[k], f1.slot_stage2_size_boxes[k], f1.slot_stage2_time_boxes[k]})
        box->set_text("");
      for (gui::Edit* box : {f1.slot_stage2_file_boxes[k], f1.slot_stage2_size_boxes[k], f1.slot_size_boxes[k]})
        box->color = gui::clWhite;
    } else {
      for (gui::Edit* box : {f1.slot_stage2_file_boxes[k], f1.slot_stage2_size_boxes[k], f1.slot_stage2_time_boxes[k],
                             f1.slot_size_boxes[k]})
        box->color = gui::clWhite;
    }
    // 6. The thermal-stress rows come back for a slot that a heat-transfer run can chain.
    f1.Batch_Panel.visible = true;
    f1.Batch_Panel2.visible = false;
    if (st.app.Qz_mode) {
      for (int j : {1, 2, 3, 4, 5, 6, 7, 8, 10}) {
        const double c = s.batch_solver_code[std::size_t(j)];
        if ((c >= 2 && c <= 3) || c == 12 || c == 56 || c == 57) f1.Batch_Panel2.visible = true;
      }
    }
    f1.bpanel_h.checked = true;
  }
  // 7.
  BZset_x(st);
  touroku_font_color_set(st, k);
}

bool bcheck(const State& st, const std::string& name) {
  const std::int32_t n = st.solver.batch_slot_count;
  if (n < 1 || n > 10 || st.output_plan.out_file_range[0] == 2) return false;
  return st.solver.runs.batch_slot_files[std::size_t(n)][1] == name;
}

bool t_sakujyo(State& st) {
  auto& f1 = form(st);
  auto& s = st.solver;
  bool agreed = false;
  // 1-2.
  const platform::Answer answer = st.plat.dialogs.ask(
      st.english_ui ? "Dellete All Batch Set ?" : "（チェックーマークが外れた）登録を、すべて消去します。　よろしいですか？",
      "", platform::Buttons::YesNo, platform::Answer::No);
  if (answer == platform::Answer::Yes) {
    agreed = true;
    // 3.
    bool ticked[9] = {};
    for (int k = 1; k <= 8; ++k) {
      ticked[k] = f1.slot_ticks[k]->checked();
      f1.slot_ticks[k]->set_checked(false);
      f1.slot_ticks[k]->visible = false;
      f1.slot_stage2_file_boxes[k]->set_text("");
      f1.slot_stage2_size_boxes[k]->set_text("");
      f1.slot_stage2_time_boxes[k]->set_text("");
    }
    // 4. j never passes k, so a row is read before it is overwritten. The result columns move
    // with their rows too, so that a kept slot's results stay its own.
    int j = 0;
    for (int k = 1; k <= 8; ++k) {
      const std::string file = f1.slot_file_boxes[k]->text();
      const std::string time = f1.slot_time_boxes[k]->text();
      const std::string size = f1.slot_size_boxes[k]->text();
      const gui::Color size_color = f1.slot_size_boxes[k]->color;
      if (!ticked[k]) continue;
      ++j;
      s.runs.batch_slot_files[std::size_t(j)] = s.runs.batch_slot_files[std::size_t(k)];
      s.batch_solver_code[std::size_t(j)] = s.batch_solver_code[std::size_t(k)];
      f1.slot_file_boxes[j]->set_text(file);
      f1.slot_time_boxes[j]->set_text(time);
      f1.slot_size_boxes[j]->set_text(size);
      f1.slot_size_boxes[j]->color = size_color;
      f1.slot_ticks[j]->set_checked(true);
      f1.slot_ticks[j]->visible = true;
    }
    // 5-6.
    s.batch_slot_count = j;
    for (int i = j + 1; i <= 8; ++i) {
      s.batch_solver_code[std::size_t(i)] = 0;
      s.runs.batch_slot_files[std::size_t(i)] = {};
      for (gui::Edit* box : {f1.slot_file_boxes[i], f1.slot_time_boxes[i], f1.slot_size_boxes[i],
                             f1.slot_stage2_size_boxes[i]})
        box->set_text("");
      f1.slot_size_boxes[i]->color = gui::clWhite;
    }
    // 7.
    f1.Batch_Panel2.visible = false;
    f1.batch_inf.visible = false;
    f1.batch_inf.bevel_outer = gui::bvRaised;
    f1.batch_inf.color = f1.B_shokyo.color;
    f1.CheckBox2.visible = false;
    f1.CheckBox2.set_checked(false);
    BZset_x(st);
    // 8.
    s.batch_slot_cur = s.batch_slot_count;
  }
  // 9.
  for (int k = 1; k <= 8; ++k) {
    const gui::Color c = f1.slot_size_boxes[k]->color;
    for (gui::Edit* box : {f1.slot_file_boxes[k], f1.slot_stage2_file_boxes[k], f1.slot_stage2_size_boxes[k],
                           f1.slot_time_boxes[k]})
      box->color = c;
  }
  return agreed;
}

void Button7Click(State& st) {
  auto& f1 = form(st);
  int unticked = 0;
  for (int k = 1; k <= 8; ++k) {
    if (f1.slot_ticks[k]->visible && !f1.slot_ticks[k]->checked() && !f1.slot_file_boxes[k]->text().empty())
      ++unticked;
  }
  if (unticked == 0) return;
  f1.button7.bevel_outer = gui::bvLowered;
  f1.button7.color = core::RColor(55, 25, 25);
  f1.button7.font.color = gui::clWhite;
  t_sakujyo(st);
  // The main window's panel row follows the shorter batch panel.
  if (const auto rearrange = st.handlers.Panel_56_set) rearrange(st);
  f1.button7.font.color = gui::clBlack;
  f1.button7.color = f1.B_shokyo.color;
  f1.button7.bevel_outer = gui::bvRaised;
}

void B_shokyoClick(State& st) {
  auto& f1 = form(st);
  // 1. The button shows itself pressed while the panels go.
  f1.B_shokyo.bevel_outer = gui::bvLowered;
  f1.B_shokyo.color = core::RColor(55, 25, 25);
  f1.B_shokyo.font.color = gui::clWhite;
  f1.Batch_Panel.color = f1.Batch_Panel2.color = core::close_colour(st.forms.form1_modes.ComboBox4.item_index);
  st.gui.process_messages();
  core::WaitTime_2(st, -0.1);
  core::WaitTime_2(st, 0.7);
  // 2.
  f1.Batch_Panel.visible = false;
  f1.Batch_Panel2.visible = false;
  f1.bpanel_h.checked = false;
  relayout(st);
  // 3. Released, and both panels in the scheme's batch colour for the next showing.
  f1.B_shokyo.bevel_outer = gui::bvRaised;
  f1.B_shokyo.color = f1.button7.color;
  f1.B_shokyo.font.color = gui::clBlack;
  const auto& t = st.settings.color_tbl;
  const gui::Color batch = core::RColor(std::min(t[25], 255), std::min(t[26], 255), std::min(t[27], 255));
  f1.Batch_Panel.color = f1.Batch_Panel2.color = batch;
}

void bpanel_hClick(State& st) {
  auto& f1 = form(st);
  BZset_x(st);
  f1.B_teisi.left = f1.B_Start.left + f1.B_Start.width - f1.B_teisi.width;
  if (f1.Batch_Panel.visible) {
    f1.Batch_Panel.visible = false;
    f1.Batch_Panel2.visible = false;
    f1.bpanel_h.checked = false;
  } else {
    f1.Batch_Panel.visible = true;
    if (f1.CheckBox2.checked()) f1.Batch_Panel2.visible = true;
    f1.bpanel_h.checked = true;
    batch_panel2_visible(st);
  }
  relayout(st);
}

void CheckBox2Click(State& st) {
  auto& f1 = form(st);
  if (!f1.CheckBox2.visible) return;
  f1.Batch_Panel2.visible = f1.CheckBox2.checked();
  f1.batch_inf.bevel_outer = f1.Batch_Panel2.visible ? gui::bvLowered : gui::bvRaised;
  f1.batch_inf.font.color = f1.Batch_Panel2.visible ? gui::clWhite : gui::clBlack;
  if (f1.Batch_Panel2.visible) {
    // A dark shade of the start-up panel's colour.
    const auto& t = st.settings.color_tbl;
    const auto shade = [](std::int32_t v) { return std::int32_t(std::nearbyint(v * 0.2)); };
    f1.batch_inf.color = core::RColor(shade(t[40]), shade(t[41]), shade(t[42]));
  } else {
    f1.batch_inf.color = f1.B_shokyo.color;
  }
  relayout(st);
}

void batch_infClick(State& st) {
  auto& f1 = form(st);
  // The heat-exchanger edition offers the thermal-stress rows even before a solver command.
  if (!st.app.Qz_mode && !f1.CheckBox2.visible) return;
  f1.Batch_Panel2.visible = !f1.Batch_Panel2.visible;
  f1.batch_inf.bevel_outer = f1.Batch_Panel2.visible ? gui::bvLowered : gui::bvRaised;
  f1.CheckBox2.set_checked(f1.Batch_Panel2.visible);
  // The scheme paints the button by its bevel, also where the check box was hidden.
  if (const auto colours = batch_window_hooks().color_set) colours(st);
}

// The two choices of each pair exclude each other: a button acts when it is turned on, and
// turns its partner off (whose click then does nothing).
void Radio_netu_nomiClick(State& st) {
  auto& f1 = form(st);
  if (!f1.Radio_netu_nomi.checked()) return;
  f1.radio_Stress.set_checked(false);
  f1.save_ondo_radio.enabled = true;
  f1.save_ondo_radio.set_checked(true);
  f1.Delete_ondo_radio.set_checked(false);
  f1.Delete_ondo_radio.enabled = false;
}

void radio_StressClick(State& st) {
  auto& f1 = form(st);
  if (!f1.radio_Stress.checked()) return;
  f1.Radio_netu_nomi.set_checked(false);
  f1.save_ondo_radio.enabled = false;
  f1.save_ondo_radio.set_checked(false);
  f1.Delete_ondo_radio.enabled = true;
  f1.Delete_ondo_radio.set_checked(true);
}

void attach_batch_panel(State& st) {
  auto& f1 = form(st);
  for (int k = 1; k <= 8; ++k) {
    // The first four rows write their run batch file at once.
    f1.slot_file_boxes[k]->on_dbl_click = [&st, k] {
      touroku_bfile_Dyomi(st, k);
      if (k <= 4 && st.solver.batch_solver_code[std::size_t(k)] != 0) Make_BatchFile(st, k, false);
    };
  }
  f1.button7.on_click = [&st] { Button7Click(st); };
  f1.output_3.on_click = [&st] { output_3Click(st); };
  f1.B_shokyo.on_click = [&st] { B_shokyoClick(st); };
  f1.bpanel_h.on_click = [&st] { bpanel_hClick(st); };
  f1.CheckBox2.on_click = [&st] { CheckBox2Click(st); };
  f1.batch_inf.on_click = [&st] { batch_infClick(st); };
  f1.Radio_netu_nomi.on_click = [&st] { Radio_netu_nomiClick(st); };
  f1.radio_Stress.on_click = [&st] { radio_StressClick(st); };
  f1.B_Start.on_click = [&st] { B_StartClick(st); };
  // The stop buttons end the wait of a running stage.
  for (gui::Control* stop : {(gui::Control*)&f1.Teisi, (gui::Control*)&f1.kinkyuu_panel_R1,
                             (gui::Control*)&f1.kinkyuu_panel_L1}) {
    auto previous = stop->on_click;
    stop->on_click = [&st, previous] {
      if (st.solver.runs.calc_running) st.stop_flag = true;
      if (previous) previous();
    };
  }
}

}  // namespace solver
