// The reader of the positional settings file: applies each value to its control or variable in
// file order, stops at the first line that has not the expected form, and judges whether the
// file is usable. Counts a file carries never index past the tables they name.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/app_state.h"
#include "core/colour_scheme.h"
#include "core/command_handlers.h"
#include "core/text_helpers.h"
#include "core/number_format.h"
#include "core/number_parse.h"
#include "core/output_plan.h"
#include "core/post_state.h"
#include "core/settings_state.h"
#include "core/solver_state.h"
#include "core/state.h"
#include "core/view_state.h"
#include "forms/TForm1_choices.h"
#include "forms/TForm1_filter.h"
#include "forms/TForm1_menus.h"
#include "forms/TForm1_modes.h"
#include "forms/TForm1_panels.h"
#include "forms/TForm1_para.h"
#include "forms/TForm1_read.h"
#include "forms/TForm1_status.h"
#include "gui/widgets.h"
#include "forms/TForm11.h"
#include "forms/TForm17.h"
#include "forms/TForm2.h"
#include "forms/TForm3.h"
#include "forms/TForm5.h"
#include "forms/TForm7.h"
#include "forms/forms.h"
#include "mesh/filter_bar.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "script/script_state.h"
#include "ui/colour_scheme_apply.h"
#include "ui/sample_scripts.h"
#include "ui/settings_fields.h"
#include "ui/settings_format.h"
#include "ui/settings_positional.h"
#include "ui/settings_rows.h"
#include "ui/startup_slots.h"
#include "view/picture_state.h"

namespace ui {

namespace {

// A settings file is about 20 KB; anything far larger is read only as far as this.
constexpr std::int64_t kMaxBytes = 16 << 20;

struct Lines {
  std::vector<std::string> v;
  std::size_t next = 0;
  // The next line; false at the end of the file, which stops the reading like a bad line.
  bool take(std::string& out) {
    if (next >= v.size()) return false;
    out = v[next++];
    return true;
  }
};

struct Read {
  State& st;
  Lines in;
  bool own = true;  // the own file: not the second instance's
  double version = 0;
  int E = core::kColourEntries, K = 15, V = 30, S = 30;
};

std::int32_t colour_field(std::string_view f, std::int32_t previous) {
  if (auto v = whole_value(f)) return std::clamp(*v, 1, 255);
  return previous;
}

std::vector<std::string> split_fields(const std::string& line) {
  std::vector<std::string> f(1);  // f[0] unused: field k is f[k]
  std::size_t from = 0;
  for (std::size_t c = line.find(','); c != std::string::npos; c = line.find(',', from)) {
    f.push_back(line.substr(from, c - from));
    from = c + 1;
  }
  return f;
}

// Line 1; false stops the reading.
bool read_line1(Read& r) {
  std::string l;
  if (!r.in.take(l)) return false;
  const auto commas = std::count(l.begin(), l.end(), ',');
  if (l.size() < 50 || l.size() > 249 || commas < 35 || commas > 40) return false;
  const std::vector<std::string> f = split_fields(l);
  if (auto v = digits_value(f[1])) r.E = std::min(*v, core::kColourEntries);
  if (auto v = digits_value(f[2])) r.K = std::min(*v, 15);
  if (auto v = real_value(f[3])) r.version = *v;
  if (r.version < 1.33373) return true;
  apply_line1_fields(r.st, f);
  if (f.size() - 1 >= 14) {
    core::call(r.st, r.st.settings.slots.Bsize_set, -1);
    core::call(r.st, r.st.settings.slots.panel_init_temp);
    core::call(r.st, r.st.settings.slots.size_set_17);
  }
  return true;
}

bool read_colours(Read& r) {
  State& st = r.st;
  auto& s = st.settings;
  std::string l;
  if (!r.in.take(l) || l.size() < std::size_t(3 * r.E + 1)) return false;
  std::int32_t previous = 255;
  for (int k = 1; k <= r.E; ++k) {
    previous = colour_field(cols(l, std::size_t(3 * k - 2), 3), previous);
    s.color_tbl[std::size_t(k)] = previous;
  }
  if (auto v = int_value(std::string_view(l).substr(std::size_t(3 * r.E)))) {
    const int theme = std::clamp(*v, 0, core::kThemes - 1);
    s.color_tbl[0] = theme;
    st.forms.form1_modes.ComboBox4.item_index = theme;
    st.forms.form3.color_ListBox.item_index = theme;
  }
  for (int q = 1; q <= r.K; ++q) {
    if (!r.in.take(l)) return false;
    if (r.E < 13 || l.size() != std::size_t(3 * (r.E - 12))) continue;
    previous = 255;
    for (int j = 13; j <= r.E; ++j) {
      previous = colour_field(cols(l, std::size_t(3 * j - 38), 3), previous);
      s.color_scheme_rows[std::size_t(j)][std::size_t(q)] = previous;
    }
  }
  c_set(st);
  return true;
}

bool read_places(Read& r) {
  State& st = r.st;
  auto& fs = st.forms;
  std::string l;
  if (!r.in.take(l) || l.size() < 60) return false;
  apply_places_fields(st, l);
  // The post-processing panel sits under the view window; the script window is laid out again.
  fs.form11.left = fs.form7.left;
  fs.form11.top = fs.form7.top + fs.form7.height;
  core::call(st, st.settings.slots.F2_Resize, -1);
  core::call(st, st.settings.slots.F2_Resize, 1);
  return true;
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

bool read_flags_and_folders(Read& r) {
  State& st = r.st;
  auto& fs = st.forms;
  auto& f1 = fs;
  std::string l;
  if (!r.in.take(l) || l.size() != 15) return false;  // 19: mark sizes, length only
  if (!r.in.take(l)) return false;                     // 20
  if (l.size() >= 6) {
    if (is_digit(l[1])) core::call(st, st.settings.slots.zahyou_set, -2);
    if (is_digit(l[2])) {
      fs.form5.Radio_yaji_sen.set_checked(l[2] == '2');
      fs.form5.radio_yaji_ume.set_checked(l[2] != '2');
      core::call(st, st.settings.slots.zen_set, 100);
    }
    if (auto v = whole_value(cols(l, 4, 2))) {
      st.settings.saved_font_size = *v;
      // Without the font routine the script window's memo takes the size as it stands.
      if (st.settings.slots.font_size_set) core::call(st, st.settings.slots.font_size_set, *v);
      else if (*v >= 1 && *v <= 99) fs.form2.memo_macro.font.size = *v;
    }
    f1.form1_para.macro_h.checked = r.own && !st.app.Qz_mode && l.size() >= 7 && l[6] == '1';
  }
  f1.form1_menus.nbyouga.checked = f1.form1_menus.tbyouga.checked = f1.form1_menus.fbyouga.checked = false;
  if (!r.in.take(l)) return false;  // 21
  gui::ComboBox* boxes[4] = {&f1.form1_panels.ik_idou, &f1.form1_panels.m_idou, &f1.form1_panels.Combo_elemNode, &f1.form1_panels.design_color};
  const int limits[4] = {2, 1, 1, last_index(f1.form1_panels.design_color)};
  for (std::size_t k = 0; k < 4 && k < l.size(); ++k)
    if (is_digit(l[k])) pick(*boxes[k], std::min(l[k] - '0', limits[k]));
  core::call(st, st.settings.slots.idou_byouga_set);
  if (!r.in.take(l)) return false;  // 22
  st.script.run.macro_path = l;
  if (!r.in.take(l)) return false;  // 23
  st.picture.image_save_folder = l;
  if (!r.in.take(l)) return false;  // 24
  st.app.data_path = l;
  if (!r.in.take(l)) return false;  // 25
  const auto sep = l.find("-_-");
  st.post.last_result_file = l.substr(0, sep);
  if (sep != std::string::npos) st.settings.Dname_last = l.substr(sep + 3);
  if (!r.in.take(l)) return false;  // 26: the search history
  const int c = std::clamp(whole_value(l).value_or(0), 0, 12);
  auto& history = fs.form2.kensaku_combo_2.items;
  for (int k = 0; k <= c; ++k) {
    if (!r.in.take(l)) return false;
    if (l.empty()) l = " ";
    while (history.count() <= k) history.add("");
    history.set(std::size_t(k), l);
  }
  return true;
}

bool ends_kzt(const std::string& name) {
  return name.size() >= 3 && core::lower_ascii(name.substr(name.size() - 3)) == "kzt";
}

bool read_views_and_slots(Read& r) {
  State& st = r.st;
  std::string l;
  if (!r.in.take(l)) return false;  // 38
  r.V = std::clamp(whole_value(cols(l, 1, 2)).value_or(0), 0, 30);
  r.S = std::clamp(whole_value(cols(l, 4, 2)).value_or(0), 0, 30);
  for (int t = 1; t <= r.V; ++t) {
    if (!r.in.take(l)) return false;
    for (int j = 1; j <= 6; ++j)
      if (auto v = whole_value(cols(l, std::size_t(9 * j - 8), 8)))
        st.picture.view_table[std::size_t(t)][std::size_t(j)] = std::clamp(*v, -9999999, 9999999);
    if (!r.own || l.size() < 120) continue;
    for (int j = 1; j <= 5; ++j)
      if (auto v = real_value(cols(l, std::size_t(11 * j + 44), 10)); v && *v > 0)
        st.slots.kidou_step_tbl[std::size_t(j)][std::size_t(t)] = *v;
    if (auto v = real_value(cols(l, 110, 10))) st.slots.kidou_step_tbl[0][std::size_t(t)] = *v;
  }
  for (int v = 1; v <= r.S; ++v) {
    if (!r.in.take(l)) return false;
    std::string name = l;
    double step = 0;
    const std::size_t n = l.size();
    if (r.version > 1.37685 && n >= 12 && l[n - 12] == ',' && l[n - 1] == ',') {
      name = l.substr(0, n - 12);
      double x = 0;
      if (core::parse_field(std::string_view(l).substr(n - 11, 10), x) && std::isfinite(x)) step = x;
    }
    if (!r.own || !ends_kzt(name)) continue;
    st.slots.kidou_file[std::size_t(v)] = name;
    if (step != 0) st.slots.kidou_step_tbl[0][std::size_t(v)] = step;
  }
  return true;
}

bool read_steps_and_labels(Read& r) {
  State& st = r.st;
  auto& s = st.settings;
  std::string l;
  if (!r.in.take(l) || l.size() != 79) return false;  // 99
  if (r.own) {
    auto& f11 = st.forms.form11;
    if (l[0] == '1') f11.CheckBox1.set_checked(true);
    if (l[1] == '1') f11.CheckBox2.set_checked(true);
    auto field = [&l](int k) { return real_value(cols(l, std::size_t(11 * k - 7), 10)); };
    if (auto v = field(1)) s.kaiten_step = *v;
    if (auto v = field(3)) st.view.kakudai_step = *v;
    if (auto v = field(4)) {
      st.post.heni_bai = *v;
      f11.heni_e.set_text(core::float_to_str(*v));
    }
    if (auto v = field(5)) st.script.settings.kaiten_x = *v;
    if (auto v = field(6)) st.script.settings.kaiten_y = *v;
    if (auto v = field(7)) st.script.settings.kaiten_z = *v;
  }
  if (!r.in.take(l) || l.size() != 72) return false;  // 100
  auto& p = st.picture;
  auto& c = p.clip_rect;
  std::int32_t* targets[13] = {nullptr,        &p.legend_box_x, &p.legend_box_y, &p.maxmin_box_x, &p.maxmin_box_y,
                               &p.label_box_x, &p.label_box_y,  nullptr,         nullptr,         &c[0],
                               &c[1],          &c[2],           &c[3]};
  for (int k = 1; k <= 12; ++k) {
    const auto v = digits_value(cols(l, std::size_t(6 * k - 5), 5));
    if (!v) continue;
    if (k == 7) kankaku_set(st, *v == 0 ? 50 : *v);
    else if (targets[k]) *targets[k] = *v;
  }
  // The crop's size follows its corners.
  c[4] = c[2] - c[0];
  c[5] = c[3] - c[1];
  return true;
}

bool read_rows(Read& r) {
  State& st = r.st;
  std::string l;
  if (!r.in.take(l) || l.size() < 8) return false;  // 101
  int n = 0;
  if (auto v = int_value(cols(l, 1, 2))) n = *v;
  if (auto v = int_value(cols(l, 3, 2))) n = *v;
  n = std::clamp(n, 0, 6);
  int rows = std::clamp(int_value(cols(l, 8, 2)).value_or(0), 0, 9);
  st.solver.solver_choice[0] = rows;
  if (r.version < 1.3807)
    if (auto v = int_value(cols(l, 5, 3))) st.settings.ihaba[1] = *v;
  for (int q = 1; q <= n; ++q) {
    if (!r.in.take(l)) return false;
    apply_filter_slot_line(st, q, l);
  }
  for (int q = 1; q <= rows; ++q) {
    std::string second;
    if (!r.in.take(l) || !r.in.take(second)) return false;
    const SolverRow row = solver_row(st, q);
    if (!l.empty() && l[0] == '1' && row.radio) row.radio->set_checked(true);
    if (auto v = int_value(cols(l, 2, 2))) st.solver.solver_choice[std::size_t(q)] = *v;
    if (l.size() >= 5) {
      // Every path box is restored, the Marc row's too.
      row.path->set_text(l.substr(3));
      if (st.solver.solver_choice[std::size_t(q)] == 90) solver_path_text(st, q) = l.substr(3);
    }
    if (second.size() >= 4) solver_path_text(st, q) = second;
  }
  if (st.handlers.solve_color_set) st.handlers.solve_color_set(st);
  if (n >= 1) mesh::Panel_set(st, n);
  return true;
}

bool read_heat_and_panel(Read& r) {
  State& st = r.st;
  std::string l;
  if (!r.in.take(l)) return false;
  if (l.size() == 113) {
    auto value = [&l](int k) {
      double x = 0;
      const bool ok = core::parse_field(cols(l, std::size_t(11 * k - 7), 10), x) && std::isfinite(x);
      return ok ? std::optional<double>(x) : std::nullopt;
    };
    if (auto v = value(1)) st.output_plan.title.stress_pressure = *v;
    if (auto v = value(2)) st.settings.settings_real_2 = *v;
    if (auto v = value(4)) {
      const double k = std::nearbyint(*v);
      st.settings.sui_atu_value = k == 8 ? 8 : 4;
    }
    st.output_plan.title.stress_ldcase_value = 0;
  }
  if (!r.in.take(l) || l.size() < 4 || l[1] != ',' || l[3] != ',') return false;
  auto& f1 = st.forms;
  auto& f17 = st.forms.form17;
  if (is_digit(l[0])) pick(f1.form1_filter.solid_check, std::min(l[0] - '0', std::max(last_index(f1.form1_filter.solid_check), 0)));
  if (is_digit(l[2])) pick(f1.form1_choices.e_zokusei_mat, l[2] - '0' > 3 ? 0 : l[2] - '0');
  if (l.size() >= 10 && l[9] == ',') {
    if (is_digit(l[6])) pick(f1.form1_read.Front_Adv_Keikoku, std::min(l[6] - '0', std::max(last_index(f1.form1_read.Front_Adv_Keikoku), 0)));
    f17.keep_on_top = l[7] == '1';
    if (l[8] >= '0' && l[8] <= '2') {
      f1.form1_menus.para_nashi.checked = l[8] == '0';
      f1.form1_menus.para_tomo.checked = l[8] == '1';
      f1.form1_menus.para_nomi.checked = l[8] == '2';
    }
  }
  if (l.size() >= 20 && l[14] == ',' && l[19] == ',') {
    if (auto v = digits_value(cols(l, 11, 4))) f17.left = std::max(*v, -90);
    if (auto v = digits_value(cols(l, 16, 4))) f17.top = std::max(*v, -50);
    f17.left = std::min(f17.left, st.plat.screen.width + 100 - f17.width);
    f17.top = std::min(f17.top, st.plat.screen.height - 90);
  }
  return true;
}

// Slots whose script names an existing file.
int existing_scripts(State& st, int S) {
  int count = 0;
  for (int v = 1; v <= S; ++v) {
    const std::string& name = st.slots.kidou_file[std::size_t(v)];
    if (!name.empty() && platform::file_exists(st.plat, name)) ++count;
  }
  return count;
}

void read_continuous_runs(Read& r) {
  std::string l;
  for (int v = 1; v <= 30; ++v) {
    if (!r.in.take(l)) return;
    set_sub_file(r.st, v, l);
  }
}

// A newest generation that was not usable is kept under a name that is no generation, so that
// the start falls back to the one before and nothing the user set is lost.
void put_aside(State& st, const std::string& name) {
  for (int k = 0; k < 100; ++k) {
    const std::string aside = name + (k == 0 ? ".unusable" : ".unusable" + std::to_string(k));
    if (platform::file_exists(st.plat, aside) || platform::dir_exists(st.plat, aside)) continue;
    if (platform::move_file(st.plat, name, aside)) return;
    break;
  }
  platform::delete_file(st.plat, name);
}

}  // namespace

bool has_default_scripts(State& st) {
  if ((st.app.Qz_mode ? st.settings.slots.define_QZ_kidou : st.settings.slots.define_Tvx_kidou) == nullptr) return false;
  if (installed_samples(st) >= (st.app.Qz_mode ? 3 : 20)) return true;
  // Without the samples the count cannot be met by any file: the file is read, and the user is
  // told why empty slots stay empty.
  st.forms.form1_status.StatusBar1.panels[0].text =
      st.english_ui ? "NOTE  The sample start-up scripts are not installed: empty slots stay empty."
                    : "注意　サンプル起動スクリプトがインストールされていません：空きスロットは空のままです";
  return false;
}

bool Readfile_F2x(State& st, const std::string& name, std::int32_t kx) {
  const bool exists = platform::file_exists(st.plat, name) || platform::dir_exists(st.plat, name);
  if (!exists) return false;
  Read r{st, {}, kx != -3};
  // The dialog's handlers stay quiet while the file sets its boxes.
  const bool was_updating = st.settings.dialog_updating;
  st.settings.dialog_updating = true;
  const auto bytes = platform::read_regular_file(st.plat, name, kMaxBytes);
  bool accepted = false;
  if (bytes.failure == platform::ReadFailure::none || bytes.failure == platform::ReadFailure::too_large) {
    r.in.v = platform::split_lines(bytes.bytes);
    const bool reached = read_line1(r) && read_colours(r) && read_places(r) && read_flags_and_folders(r) &&
                         read_views_and_slots(r) && read_steps_and_labels(r) && read_rows(r) && read_heat_and_panel(r);
    if (reached) {
      if (st.app.Qz_mode) core::call(st, st.settings.slots.define_QZ_kidou, 1);
      const int count = existing_scripts(st, r.S);
      // The count is judged against the default scripts of the installation; a build without
      // them judges the file by its form alone, or no saved file would ever be read again.
      accepted = !has_default_scripts(st) || count >= (st.app.Qz_mode ? 3 : 20);
      if (!st.app.Qz_mode) {
        if (count <= 28)
          for (gui::Edit* e : {&st.forms.form7.Edit1, &st.forms.form7.Edit2, &st.forms.form7.Edit3})
            e->color = gui::rgb(235, 255, 255);
        if (count <= 10)
          for (int v = 1; v <= 30; ++v)
            if (!platform::file_exists(st.plat, st.slots.kidou_file[std::size_t(v)]))
              core::call(st, st.settings.slots.define_Tvx_kidou, v);
      }
      if (r.own && r.version >= 1.38986) read_continuous_runs(r);
    }
  }
  st.settings.dialog_updating = was_updating;
  if (!accepted && (kx == 3 || kx == -3)) {
    std::string text = st.english_ui ? "Please Close Tolvanrix and Restart Again."
                                     : "初期化ミスです　一旦終了後、再起動願います(三回繰返して改善されない場合、連絡願います)";
    if (kx == -3) text += "  Task 2";
    st.forms.form1_window.show();
    st.plat.dialogs.message(text);
    put_aside(st, name);
    st.app.startup_ok = 0;
    st.forms.form1_window.close();
  }
  return accepted;
}

}  // namespace ui
