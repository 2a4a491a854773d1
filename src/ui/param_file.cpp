/*
 * Writes and reads the parameter files that go with a data set. para_file_text builds a file
 * section by section, and Write_combo_jyousuu writes two for a data set: a short one under the
 * script's own ending and a full one. Reading has two stages: parse fills a ParsedFile without
 * changing State, and the apply functions store it only when parse finds nothing wrong. Sections
 * are found by their order and counts, so writer and reader must change together. The version
 * number tells where an older file ends, and its sign marks the full file.
 */
#include "ui/param_file.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/app_state.h"
#include "core/heatx_tables.h"
#include "import/import_state.h"
#include "core/mesh_state.h"
#include "core/message_box.h"
#include "core/model_tables.h"
#include "core/number_format.h"
#include "core/number_parse.h"
#include "core/output_plan.h"
#include "core/path_helpers.h"
#include "core/selection_state.h"
#include "core/settings_state.h"
#include "core/solver_state.h"
#include "core/state.h"
#include "core/text_helpers.h"
#include "forms/TForm1_build.h"
#include "forms/TForm1_busy.h"
#include "forms/TForm1_choices.h"
#include "forms/TForm1_coords.h"
#include "forms/TForm1_menus.h"
#include "forms/TForm1_panels.h"
#include "forms/TForm1_para.h"
#include "forms/TForm1_params.h"
#include "forms/TForm1_progress.h"
#include "forms/TForm1_sets.h"
#include "gui/widgets.h"
#include "forms/TForm11.h"
#include "forms/TForm13.h"
#include "forms/TForm17.h"
#include "forms/TForm18.h"
#include "forms/TForm2.h"
#include "forms/TForm4.h"
#include "forms/TForm7.h"
#include "forms/forms.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "script/arrays.h"
#include "script/messages.h"
#include "script/expression.h"
#include "script/script_state.h"
#include "ui/param_state.h"
#include "ui/param_sweep.h"
#include "ui/prepost_panel.h"
#include "ui/startup_slots.h"

namespace ui {

namespace {

// A name with this ending, compared with case, gets arrays, constraint rows and sets as well; a
// file under another ending has 0 for their counts.
constexpr const char* kFullEnding = "_Pam.txt";
// Written as they stand here and compared byte for byte on reading. The constraint and set readers
// also count byte offsets behind them, so a changed literal makes existing files unreadable.
constexpr const char* kTolLiteral = "座標許容値,";
constexpr const char* kConstraintLiteral = "拘束,";
constexpr const char* kSetLiteral = "節点要素セット,";
constexpr const char* kBasicLiteral = "kjyousu";
constexpr int kItems = 10;
constexpr int kPatterns = 5;

std::string r12(double v) { return core::henkan_xxx_k(v, 12); }
std::string r10(double v) { return core::henkan_xxx_k(v, 10); }
std::string zk(std::int64_t v, int k) { return core::Num_keta(std::int32_t(v), k); }

bool ends_with(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}
bool ends_with_ci(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && core::lower_ascii(s.substr(s.size() - tail.size())) == core::lower_ascii(tail);
}
bool same_ci(const std::string& a, const std::string& b) { return core::lower_ascii(a) == core::lower_ascii(b); }

// In Qz_mode the entry lines carry seven items, otherwise ten; the basic values and repeat
// settings are written for ten in both cases.
std::int32_t item_count(const State& st) { return st.app.Qz_mode ? 7 : kItems; }

// The six view-button captions in the file's order, each closed by a double quote.
std::string caption_field(State& st) {
  // One mark opens the field and one closes each caption, so six captions give seven marks.
  // apply_view_buttons goes through the panels in this same order.
  auto& f7 = st.forms.form7;
  std::string s = "\"";
  for (const gui::Panel* p : {&f7.Panel13, &f7.Panel14, &f7.Panel11, &f7.Panel12, &f7.Panel09, &f7.Panel10})
    s += p->caption + "\"";
  return s;
}

// The parameter file's data name in the information window and the comparison panel.
void show_file_name(State& st, const std::string& Pfile, gui::Color colour) {
  auto& f13 = st.forms.form13;
  const std::string shown = define_param_name(st, Pfile);
  f13.Edit29.set_text(shown);
  st.forms.form1_params.hikaku_panel.caption = shown;
  f13.Edit29.color = colour;
  f13.Edit29.visible = true;
  f13.Para_Edit_E.width = std::max(0, f13.Edit29.left - f13.Para_Edit_E.left);
  f13.Edit29.width = std::max(0, f13.Data_Scrip_Model.left + f13.Data_Scrip_Model.width - f13.Edit29.left);
}

// The placement of the imported exchanger model: -1 none (or no such model file beside the
// design data), 0 its file exists, 1 placed right, 2 placed left.
int import_placement(const State& st) {
  const auto& fs = st.forms;
  const std::string& name = fs.form1_build.fname_torikomi.caption;
  if (!st.app.Qz_mode || name.empty()) return -1;
  if (!platform::file_exists(st.plat, core::Dname_path_ya(st.heatx.Qv_data_file) + name + ".qui")) return -1;
  // Left and right mean something only while the box is checked; without it an existing file is
  // reported as 0. A checked box with neither button pressed gives 0 too.
  if (!fs.form1_choices.CheckBox1.checked()) return 0;
  if (fs.form1_menus.hida.bevel_outer == gui::bvLowered) return 2;
  return fs.form1_menus.migi.bevel_outer == gui::bvLowered ? 1 : 0;
}

}  // namespace

std::string define_param_name(const State& st, const std::string& buf) {
  const std::string name = core::Aname_A(buf);
  // The ending is cut by its length, not compared: with the ending "_A.txt" the name "plate_A.txt"
  // gives "plate", and a name of six characters or fewer gives an empty text.
  const std::size_t n = st.script.param_window.para_file_ext[0].size();
  return name.size() > n ? name.substr(0, name.size() - n) : std::string();
}

// More than a query: the entry items are evaluated anew and stored in para_item_value, and Edit12
// may turn green. mmm gives the version its sign, positive for the short file and negative for the
// full one, which finish_read tests before it shows the PrePost panel. The ending of tfile, not
// mmm, decides whether the large sections are filled.
std::string para_file_text(State& st, const std::string& tfile, bool mmm) {
  auto& nm = st.script.names;
  auto& pw = st.script.param_window;
  auto& ps = st.param;
  auto& m = st.model;
  const std::int32_t n = item_count(st);
  const bool full = ends_with(tfile, kFullEnding);
  // Left at 0 for a short file: the section lines are still written, with zero counts and no rows,
  // so one reader serves both.
  std::int32_t A = 0, C = 0, S = 0;
  if (full) {
    A = nm.script_array_count;
    C = st.output_plan.kousoku_num;
    for (std::int32_t s = 1; s <= m.neset_count; ++s)
      if (m.neset_post_flag[std::size_t(s)] != 0) ++S;
  }
  const std::int32_t P = std::min(nm.para_change_num, ParamState::kEntries);
  std::string out;
  out.reserve(4096);
  auto line = [&out](const std::string& l) {
    out += l;
    out += "\r\n";
  };
  const double version = mmm ? st.app.prog_version : -st.app.prog_version;
  // 1. Header.
  line("," + std::to_string(P) + "," + core::float_to_str(st.script.dispatch.script_version) + "," +
       core::float_to_str(version) + "," + st.app.save_file_name[1] + "," + pw.para_file_ext[0] + ",12," +
       caption_field(st) + "," + core::float_to_str(st.script.settings.view_swap_code) + ",");
  // 2, 3.
  line(st.script.run.macro_file[1]);
  line(st.heatx.Qv_data_file);
  // 4. Entries, with their values as they are now.
  const auto& combo = st.forms.form1_para.para_combo.items;
  for (std::int32_t r = 1; r <= P; ++r) {
    // The caption is quoted because it may hold commas; parse_entries splits this line at commas
    // outside quotes. After the caption come pairs of name and value, with a closing comma behind
    // the last value.
    std::string l = "\"" + (r < combo.count() ? combo[std::size_t(r)] : std::string()) + "\",";
    for (std::int32_t c = 1; c <= n; ++c) {
      const std::string& text = nm.para_item_text[std::size_t(r)][std::size_t(c)];
      if (text.empty()) continue;
      const double v = script::Buf_To_Float(st, 0, text);
      pw.para_item_value[std::size_t(r)][std::size_t(c)] = v;
      l += text + "," + r12(v) + ",";
    }
    line(l);
  }
  // 5. Tolerance, the imported exchanger model's file and placement, the join mode, the move step.
  {
    const auto& fb = st.forms.form1_build;
    // With the empty field after the last comma the line has seven commas, and the move step is
    // field 6; parse_entries reads it by that position and only from seven commas on.
    line(std::string(kTolLiteral) + r12(st.mesh.sel.sel_tolerance) + "," + fb.fname_torikomi.caption + "," +
         std::to_string(import_placement(st)) + "," + std::to_string(fb.ComboBox10.item_index) + "," + fb.Edit43.text() + "," +
         r12(st.import_state.idou_step) + ",");
  }
  // 6 - 8.
  line("," + std::to_string(nm.script_var_count) + "," + std::to_string(nm.param_count) + "," + std::to_string(A) + ",");
  // The parameters come first although the counts line above names the variables first;
  // parse_counts and parse follow the same orders. The name stands last, so it may itself contain
  // commas.
  for (std::int32_t i = 1; i <= nm.param_count; ++i)
    line(r12(nm.param_values[std::size_t(i)]) + "," + nm.param_names[i]);
  for (std::int32_t i = 1; i <= nm.script_var_count; ++i)
    line(r12(nm.script_var_values[std::size_t(i)]) + "," + nm.script_var_names[i]);
  // 9. Arrays; extents beyond the dimension count are 1.
  for (std::int32_t a = 1; a <= A; ++a) {
    const auto& d = nm.script_array_dims[std::size_t(a)];
    // An array of 3 by 4 is written with the extents 3, 4, 1 and twelve element lines.
    // parse_arrays relies on the number of lines being the product of the extents.
    const std::int32_t dims = std::clamp(d[3], 1, 3);
    const std::int32_t d1 = std::max(d[0], 1), d2 = dims >= 2 ? std::max(d[1], 1) : 1, d3 = dims >= 3 ? std::max(d[2], 1) : 1;
    line(std::to_string(dims) + "," + r10(d1) + "," + r10(d2) + "," + r10(d3) + "," + nm.script_array_names[a]);
    const auto& values = nm.script_array_values[std::size_t(a)];
    for (std::int32_t i = 1; i <= d1; ++i)
      for (std::int32_t j = 1; j <= d2; ++j)
        for (std::int32_t k = 1; k <= d3; ++k) {
          // An element the index function cannot place, or one beyond the stored values, is
          // written as 0, so the number of lines still fits the header.
          const std::int32_t f = script::set_hairetu_j(st, a, dims, i, j, k);
          const double v = f >= 0 && std::size_t(f) < values.size() ? values[std::size_t(f)] : 0.0;
          line(zk(i, 10) + "," + zk(j, 10) + "," + zk(k, 10) + "," + r12(v));
        }
  }
  // 10. Constraint rows of the build.
  line(std::string(kConstraintLiteral) + zk(C, 10));
  // Ten digits, a comma and ten digits make 21 characters; parse_constraints cuts the row at those
  // places.
  for (std::int32_t i = 1; i <= C && std::size_t(i) < m.node_vec.rows(); ++i)
    line(zk(std::llround(m.node_vec[std::size_t(i)][1]), 10) + "," + zk(std::llround(m.node_vec[std::size_t(i)][2]), 10));
  // 11. Sets flagged for post-processing, by entity index.
  const std::int32_t M = std::max(m.elem_count, m.node_count);
  line(std::string(kSetLiteral) + zk(M, 8) + "," + zk(S, 8) + ",00000000,");
  if (S >= 1) {
    std::vector<std::int32_t> flagged;
    std::string kinds;
    for (std::int32_t s = 1; s <= m.neset_count; ++s)
      if (m.neset_post_flag[std::size_t(s)] != 0) {
        flagged.push_back(s);
        kinds += std::to_string(m.neset_kind[std::size_t(s)]);
      }
    line(kinds);
    for (std::int32_t s : flagged) line(m.neset_names[std::size_t(s)]);
    // One character a set, in the order of flagged: with two sets, "10" means the entity belongs
    // to the first alone. The kinds line above uses the same order.
    std::string row(flagged.size(), '0');
    for (std::int32_t r = 1; r <= M; ++r) {
      for (std::size_t q = 0; q < flagged.size(); ++q)
        row[q] = std::size_t(r) < m.set_member.rows() && m.set_member[std::size_t(r)][flagged[q]] != 0 ? '1' : '0';
      line(row);
    }
  }
  // 12. Basic values.
  line(kBasicLiteral);
  for (std::int32_t r = 1; r <= P; ++r) {
    // Field widths matter here: 5 digits and a comma, then ten fields of 10 characters and a
    // comma, give 6 + 10 x 11 = 116 characters, and parse_tail takes the number of items from that
    // length.
    std::string l = zk(r, 5) + ",";
    for (int c = 1; c <= kItems; ++c) l += r10(ps.para_item_kihon[std::size_t(r)][std::size_t(c)]) + ",";
    line(l);
  }
  // 13.
  line(std::to_string(st.forms.form17.Edit17.item_index));
  // 14. Repeat settings; a kind-1 count anywhere means that repeats are set.
  double kind1 = 0;
  // Patterns outside, entries inside: 5 times P lines, each with its pattern, its entry and three
  // values an item, kinds 3 to 5. Kind 1 is summed but not written.
  for (int p = 1; p <= kPatterns; ++p)
    for (std::int32_t r = 1; r <= P; ++r) {
      std::string l = zk(p, 5) + "," + zk(r, 5) + ",";
      for (int c = 1; c <= kItems; ++c) {
        const auto& cell = ps.para_repeat_set[std::size_t(r)][std::size_t(c)];
        kind1 += cell[1][std::size_t(p)];
        for (int kind = 3; kind <= 5; ++kind) l += r10(cell[std::size_t(kind)][std::size_t(p)]) + ",";
      }
      line(l);
    }
  if (kind1 >= 2.0) st.forms.form17.Edit12.color = core::RColor(225, 255, 225);
  return out;
}

bool Write_combo_jyousuu_M(State& st, const std::string& tfile, bool mmm) {
  // A name of two characters or fewer counts as no file to write and is reported as success.
  if (tfile.size() <= 2) return true;
  return platform::write_file_atomic(st.plat, tfile, para_file_text(st, tfile, mmm));
}

// Writes the short file, then the full one, and last removes the file under the previous ending. A
// failed write returns before the removal, so an older file is not given up for a new one that
// does not exist.
bool Write_combo_jyousuu(State& st, int k) {
  auto& pw = st.script.param_window;
  auto& f17 = st.forms.form17;
  const std::string& saved = st.app.save_file_name[std::size_t(k)];
  // Cuts the extension with its dot, four characters: "plate.dat" gives "plate".
  const std::string base = saved.size() > 4 ? saved.substr(0, saved.size() - 4) : std::string();
  // A window save says so in a box; a command-line save ends its list file with it.
  auto failed = [&](const std::string& file) {
    const std::string en = "ERROR The parameter file " + file + " could not be written; the data set has no parameter file";
    const std::string ja = "エラー　パラメータファイル " + file + " を書込めませんでした。データにパラメータファイルがありません";
    if (st.app.command_line()) script::say(st, 1, en, ja);
    else core::message_box(st, en, ja);
    return false;
  };
  // 2, 3. A script that declares no ending has no ending file (it would be the data set's own
  // name without an extension).
  if (!pw.para_file_ext[0].empty()) {
    const std::string ending_file = base + pw.para_file_ext[0];
    if (!Write_combo_jyousuu_M(st, ending_file, true)) return failed(ending_file);
    show_file_name(st, ending_file, core::RColor(255, 210, 255));
  }
  // 4.
  const std::string full_file = base + kFullEnding;
  if (!Write_combo_jyousuu_M(st, full_file, false)) return failed(full_file);
  // 5.
  if (f17.Edit12.color != gui::clWhite) {
    f17.Edit12.set_text(core::Aname(saved));
    f17.Edit13.set_text(core::Dname_EN_nashi(saved));
    f17.Edit12.color = core::RColor(225, 255, 225);
  }
  // 6. The file of the previous ending of the same length, unless its extension is upper case.
  const std::string& e0 = pw.para_file_ext[0];
  const std::string& e1 = pw.para_file_ext[1];
  // With "_B.txt" after "_A.txt" the file base_A.txt goes, while an old ending "_A.TXT" would
  // stay. Endings that differ in case alone are left out because, on a file system that ignores
  // case, the old name would be the file just written.
  if (e0.size() == e1.size() && !same_ci(e0, e1) && e1.size() >= 3) {
    const std::string ext = e1.substr(e1.size() - 3);
    if ((ext == "txt" || ext == "csv") && platform::file_exists(st.plat, base + e1)) platform::delete_file(st.plat, base + e1);
  }
  return true;
}

// Returns false only for a failed write; a stop request, the checked Read item and a sweep that
// writes its own files all count as success.
bool write_parameter_files(State& st) {
  auto& f1 = st.forms;
  auto& f17 = st.forms.form17;
  st.output_plan.data_name = core::Aname(st.app.save_file_name[1]);
  if (f1.form1_menus.Read.checked) return true;
  // A sweep that saves (its processing panel in red) writes them with every data set.
  if (f1.form1_params.k_set.checked && f17.Edit12.visible && f17.Edit12.font.color == core::RColor(0, 0, 255) && f1.form1_panels.e_panel.font.color != gui::clRed)
    return true;
  for (std::int32_t k = 1; k <= st.output_plan.out_file_range[0] && k <= 2; ++k) {
    if (st.stop_flag) return true;
    if (!Write_combo_jyousuu(st, k)) return false;
  }
  return true;
}

// ---------------------------------------------------------------------------------------------
// Reading: the whole file is taken apart and checked first, then applied.

namespace {

// normal takes everything; emergency requires the entry lines to be there but does not take their
// contents; comparison ends after the parameters, which become reference values.
enum class Mode { normal, emergency, comparison };

// What was wrong and in which line, counted from 1. A parser returns it to stop the read, and no
// value to go on.
struct Bad {
  std::size_t line;
  std::string en, ja;
};

struct ArrayBlock {
  std::int32_t dims = 1;
  std::array<std::int32_t, 3> ext{};
  std::string name;
  std::vector<std::pair<std::array<std::int32_t, 3>, double>> values;
};

// The contents of a file before anything is applied. The has_ flags tell a section that was
// absent, as in older versions, from one that was read and holds zero rows.
struct ParsedFile {
  std::int32_t P = 0;
  double script_version = 0, version = 0;
  std::vector<std::string> header;  // fields 1.. (index 0 unused)
  std::size_t header_commas = 0;
  std::string script, design;
  bool has_body = false;  // above 1.3024
  std::vector<std::vector<std::pair<std::string, double>>> entries;  // 1..min(P, 100)
  std::vector<std::uint8_t> entry_digits;  // unused
  std::size_t tol_commas = 0;
  double tol = 0, idou = 0;
  bool has_counts = false;
  std::int32_t V = 0, Pp = 0, A = 0;
  std::vector<std::pair<double, std::string>> params, vars;
  std::vector<ArrayBlock> arrays;
  bool has_constraints = false;
  std::vector<std::pair<std::int32_t, std::int32_t>> constraints;
  bool has_sets = false;
  std::int32_t M = 0, S = 0;
  std::string kinds;
  std::vector<std::string> set_names;
  std::vector<std::string> set_rows;
  bool has_tail = false;
  std::string edit12_name;
  std::vector<std::array<double, 11>> kihon;
  // Seven unless the length of the first basic-value line tells of eight to ten; it also fixes how
  // many items a repeat line must hold.
  std::int32_t kihon_items = 7;
  bool has_derived = false;
  std::int32_t derived = 0;
  // One repeat line: pattern p, entry r, and for item c (from 1) the settings of kinds 3, 4 and 5
  // at places 0, 1 and 2.
  struct Repeat {
    std::int32_t p, r;
    std::array<std::array<double, 3>, 11> v;
  };
  std::vector<Repeat> repeats;
};

// A cursor that may run past the end: a parser then gets empty lines, which its own checks have to
// refuse. A returned reference stays valid as long as the object, since the lines do not change.
class Lines {
 public:
  explicit Lines(std::vector<std::string> lines) : lines_(std::move(lines)) {}
  // The next line; past the end, an empty line (and at_end() tells).
  const std::string& next() {
    ++no_;
    return no_ <= lines_.size() ? lines_[no_ - 1] : empty_;
  }
  bool more() const { return no_ < lines_.size(); }
  std::size_t no() const { return no_; }

 private:
  std::vector<std::string> lines_;
  std::size_t no_ = 0;
  std::string empty_;
};

std::vector<std::size_t> commas_outside_quotes(const std::string& s) {
  std::vector<std::size_t> at;
  bool quoted = false;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '"') quoted = !quoted;
    else if (s[i] == ',' && !quoted) at.push_back(i);
  }
  return at;
}

// Gives one field more than there are commas, so ",3,1," yields four fields, the first and last
// empty, and an empty text yields one. Callers can therefore take the number of commas as size -
// 1.
std::vector<std::string> split_commas(const std::string& s) {
  std::vector<std::string> f;
  std::size_t from = 0;
  for (;;) {
    const std::size_t c = s.find(',', from);
    f.push_back(s.substr(from, c == std::string::npos ? std::string::npos : c - from));
    if (c == std::string::npos) break;
    from = c + 1;
  }
  return f;
}

// Infinity and not-a-number are refused as well, so comparisons and arithmetic on values from a
// file stay meaningful.
bool real_of(std::string_view t, double& v) { return core::to_real(t, v) && std::isfinite(v); }
bool int_of(std::string_view t, std::int64_t& v) { return core::to_int(t, v); }

// Takes the number of the line read last, so it has to be called before the next line is fetched.
Bad bad(const Lines& in, const std::string& en, const std::string& ja) { return Bad{in.no(), en, ja}; }

// A line that should hold a value and a name: the value up to the comma, the name after it.
bool value_line(const std::string& l, double& v, std::string& name) {
  // Split at the first comma: "1.5,a,b" gives 1.5 and the name "a,b".
  const std::size_t c = l.find(',');
  if (c == std::string::npos) return false;
  name = l.substr(c + 1);
  return real_of(std::string_view(l).substr(0, c), v);
}

bool text_is_clean(const std::string& s) {
  // The byte is taken unsigned so that the bytes of Japanese text, 0x80 and above, are not seen as
  // negative and refused. Tabs pass.
  for (unsigned char ch : s)
    if ((ch < 0x20 && ch != '\t') || ch == 0x7f) return false;
  return true;
}

// 1. The header line: the entry count, the script and file versions.
std::optional<Bad> parse_header(Lines& in, const State& st, ParsedFile& f) {
  const std::string& h = in.next();
  if (h.empty() || h[0] != ',')
    return bad(in, "the header line does not begin with a comma", "ヘッダ行がカンマで始まっていません");
  f.header = split_commas(h);
  f.header_commas = f.header.size() - 1;
  if (f.header_commas < 3) return bad(in, "the header line has fewer than three fields", "ヘッダ行の項目が不足しています");
  std::int64_t p = 0;
  if (!int_of(f.header[1], p) || p < 0) return bad(in, "the entry count \"" + f.header[1] + "\" is not a count", "登録数 \"" + f.header[1] + "\" が数ではありません");
  // Held to a million before the conversion to 32 bits; parse_entries then compares the count with
  // the number of lines in the file.
  f.P = std::int32_t(std::min<std::int64_t>(p, 1000000));
  if (!real_of(f.header[2], f.script_version))
    return bad(in, "the script version \"" + f.header[2] + "\" is not a number", "スクリプトバージョン \"" + f.header[2] + "\" が数値ではありません");
  if (f.header_commas < 4 || !real_of(f.header[3], f.version))
    return bad(in, "the file version is not a number", "ファイルのバージョンが数値ではありません");
  // Accepts magnitudes from 1 up to this program's version; a positive version from 13.8 on is
  // accepted even above it. With a program version of 2, for example, -2.5 would be refused and 14
  // read.
  const double mag = std::fabs(f.version);
  if (mag < 1.0 || (mag > st.app.prog_version && f.version < 13.8))
    return bad(in, "the file version " + f.header[3] + " is not one this program reads",
               "ファイルのバージョン " + f.header[3] + " は読込めません");
  return std::nullopt;
}

// 2 - 7. The script and design-data lines, the entry lines and the tolerance line.
std::optional<Bad> parse_entries(const std::vector<std::string>& raw, Lines& in, Mode mode, ParsedFile& f) {
  f.script = in.next();
  f.design = in.next();
  // Three lines are read so far, so five entries need at least eight lines. Without this test a
  // file that ends early would be noticed only at the tolerance line, since outside normal mode
  // the entry lines are skipped unchecked.
  if (f.P > 0 && raw.size() < in.no() + std::size_t(f.P))
    return Bad{raw.size() + 1, "the file ends before its " + std::to_string(f.P) + " entry lines",
               "登録行 " + std::to_string(f.P) + " 行の途中でファイルが終わっています"};
  for (std::int32_t r = 1; r <= f.P; ++r) {
    std::string l = in.next();
    // The line is still consumed, so that the cursor reaches the tolerance line after entry P in
    // each mode and for entries beyond the table.
    if (mode != Mode::normal || r > ParamState::kEntries) continue;
    // A closing comma is added where it is missing, since a value is cut between two commas.
    if (l.empty() || l.back() != ',') l += ',';
    const auto cs = commas_outside_quotes(l);
    std::vector<std::pair<std::string, double>> items;
    // The commas come as caption end, name end, value end, name end, value end. Pair t lies
    // between comma 2t-2 and comma 2t: for t = 1 the name is between commas 0 and 1, the value
    // between 1 and 2.
    for (std::size_t t = 1; 2 * t < cs.size(); ++t) {
      const std::size_t a = cs[2 * t - 2], b = cs[2 * t - 1], c = cs[2 * t];
      const std::string name = core::lower_ascii(l.substr(a + 1, b - a - 1));
      if (name.empty()) continue;
      double v = 0;
      if (!real_of(std::string_view(l).substr(b + 1, c - b - 1), v))
        return bad(in, "the value of " + name + " is not a number", name + " の値が数値ではありません");
      if (items.size() < kItems) items.emplace_back(name, v);
    }
    // An entry without items is stored too, because entries are matched by their position.
    f.entries.push_back(std::move(items));
  }
  const std::string& tl = in.next();
  // The literal checks the entry count as well: with a wrong count another line would stand here,
  // and the read ends.
  if (tl.compare(0, std::strlen(kTolLiteral), kTolLiteral) != 0)
    return bad(in, "the tolerance line (座標許容値) is missing", "座標許容値の行がありません");
  const auto tf = split_commas(tl);
  f.tol_commas = tf.size() - 1;
  if (!real_of(tf[1], f.tol)) return bad(in, "the tolerance is not a number", "座標許容値が数値ではありません");
  if (f.tol_commas >= 7 && !real_of(tf[6], f.idou)) return bad(in, "the move step is not a number", "移動ステップが数値ではありません");
  return std::nullopt;
}

// 8 - 9. The counts line of variables, parameters and arrays.
std::optional<Bad> parse_counts(Lines& in, const State& st, ParsedFile& f) {
  const std::string& l = in.next();
  const auto cf = split_commas(l);
  std::int64_t v = 0, pp = 0, a = 0;
  if (cf.size() < 4 || !int_of(cf[1], v) || !int_of(cf[2], pp) || !int_of(cf[3], a) || v < 0 || pp < 0 || a < 0)
    return bad(in, "the counts line does not hold three counts", "個数の行に３つの数がありません");
  const auto& nm = st.script.names;
  // Compared with the table sizes before anything is kept, so the apply functions can store by
  // index without checking again.
  if (v > nm.kVarRows || pp > nm.kParamLimit || a > nm.kArrayRows)
    return bad(in, "the counts " + std::to_string(v) + ", " + std::to_string(pp) + ", " + std::to_string(a) + " exceed the tables",
               "個数 " + std::to_string(v) + ", " + std::to_string(pp) + ", " + std::to_string(a) + " が上限を超えています");
  f.has_counts = true;
  f.V = std::int32_t(v);
  f.Pp = std::int32_t(pp);
  f.A = std::int32_t(a);
  return std::nullopt;
}

// `count` lines of a value and a name (parameters, variables).
std::optional<Bad> parse_value_lines(Lines& in, std::int32_t count, std::vector<std::pair<double, std::string>>& out,
                                     const char* en, const char* ja) {
  for (std::int32_t i = 1; i <= count; ++i) {
    if (!in.more()) {
      // Steps onto the missing line so that the message names it.
      in.next();
      return bad(in, std::string("the file ends before its ") + en + " lines", std::string(ja) + "の行の途中でファイルが終わっています");
    }
    const std::string& l = in.next();
    double v = 0;
    std::string name;
    if (!value_line(l, v, name)) return bad(in, std::string("a ") + en + " line does not begin with a number", std::string(ja) + "の行が数値で始まっていません");
    out.emplace_back(v, name);
  }
  return std::nullopt;
}

// 11. Arrays: a header line of dimensions, extents and name, then a line an element.
std::optional<Bad> parse_arrays(Lines& in, ParsedFile& f) {
  for (std::int32_t a = 1; a <= f.A; ++a) {
    const std::string& l = in.next();
    const auto af = split_commas(l);
    ArrayBlock blk;
    std::int64_t d = 0;
    double e[3] = {0, 0, 0};
    if (af.size() < 5 || !int_of(af[0], d) || d < 1 || d > 3 || !real_of(af[1], e[0]) || !real_of(af[2], e[1]) || !real_of(af[3], e[2]))
      return bad(in, "the array header line is not dimensions, three extents and a name", "配列の見出し行が不正です");
    blk.dims = std::int32_t(d);
    double total = 1;
    for (int q = 0; q < 3; ++q) {
      if (e[q] < 1 || e[q] > 15100) return bad(in, "an array extent is out of range", "配列の大きさが範囲外です");
      blk.ext[std::size_t(q)] = std::int32_t(std::lround(e[q]));
      total *= blk.ext[std::size_t(q)];
    }
    // The product is kept as a double, which holds 15100 cubed without overflow; the limit is
    // tested before any element line is read.
    if (total > 15101) return bad(in, "the array is larger than an array can be", "配列が大き過ぎます");
    // The name is what follows the fourth comma, so "2,3,4,1,a,b" names the array "a,b".
    blk.name = l.substr(l.find(',', l.find(',', l.find(',', l.find(',') + 1) + 1) + 1) + 1);
    for (std::int64_t q = 0; q < std::int64_t(total); ++q) {
      if (!in.more()) {
        in.next();
        return bad(in, "the file ends inside the array " + blk.name, "配列 " + blk.name + " の途中でファイルが終わっています");
      }
      const std::string& el = in.next();
      const auto ef = split_commas(el);
      std::int64_t i = 0, j = 0, k = 0;
      double v = 0;
      if (ef.size() < 4 || !int_of(ef[0], i) || !int_of(ef[1], j) || !int_of(ef[2], k) || !real_of(ef[3], v) || i < 0 ||
          j < 0 || k < 0 || i > 15100 || j > 15100 || k > 15100)
        return bad(in, "an element line of the array " + blk.name + " is not three indices and a value",
                   "配列 " + blk.name + " の要素行が不正です");
      blk.values.push_back({{std::int32_t(i), std::int32_t(j), std::int32_t(k)}, v});
    }
    f.arrays.push_back(std::move(blk));
  }
  return std::nullopt;
}

// 12. Constraints: a line of another length skips the section.
std::optional<Bad> parse_constraints(Lines& in, const State& st, ParsedFile& f) {
  const std::string& l = in.next();
  // The length and the offset 5 count two bytes for a Japanese character: 4 for the word, 1 for
  // the comma and 10 digits, together 15. Another line here is consumed and counts as no
  // constraints.
  if (l.size() != 15 || l.compare(0, std::strlen(kConstraintLiteral), kConstraintLiteral) != 0) return std::nullopt;
  std::int64_t c = 0;
  if (!int_of(std::string_view(l).substr(5, 10), c) || c < 0)
    return bad(in, "the constraint count is not a count", "拘束の数が数ではありません");
  if (c > st.app.node_ele_max)
    return bad(in, "the constraint count " + std::to_string(c) + " exceeds the model capacity",
               "拘束の数 " + std::to_string(c) + " がモデルの容量を超えています");
  f.has_constraints = true;
  for (std::int64_t i = 1; i <= c; ++i) {
    if (!in.more()) {
      in.next();
      return bad(in, "the file ends inside the constraint rows", "拘束の行の途中でファイルが終わっています");
    }
    const std::string& cl = in.next();
    std::int64_t node = 0, code = 0;
    if (cl.size() < 21 || !int_of(std::string_view(cl).substr(0, 10), node) || !int_of(std::string_view(cl).substr(11, 10), code))
      return bad(in, "a constraint row is not a node number and a code", "拘束の行が節点番号とコードではありません");
    f.constraints.emplace_back(std::int32_t(node), std::int32_t(code));
  }
  return std::nullopt;
}

// 12. Node and element sets: a line of their row and set counts, the kinds, the names, the rows.
std::optional<Bad> parse_sets(const std::vector<std::string>& raw, Lines& in, const State& st, ParsedFile& f) {
  const std::string& l = in.next();
  // The literal takes 15 bytes, at two a character plus the comma; then come 8 digits, a comma and
  // 8 digits. The set count thus ends at 24 + 8 = 32, and a shorter line means no sets.
  if (l.size() < 32) return std::nullopt;
  std::int64_t mm = 0, ss = 0;
  if (!int_of(std::string_view(l).substr(15, 8), mm) || !int_of(std::string_view(l).substr(24, 8), ss) || mm < 0 || ss < 0)
    return bad(in, "the set line does not hold its row and set counts", "セットの行に行数とセット数がありません");
  f.has_sets = true;
  f.M = std::int32_t(std::min<std::int64_t>(mm, INT32_MAX));
  f.S = std::int32_t(std::min<std::int64_t>(ss, INT32_MAX));
  if (f.S < 1 || f.M < 1) return std::nullopt;
  if (f.S > 100000) return bad(in, "the set count is out of range", "セット数が範囲外です");
  f.kinds = in.next();
  for (std::int32_t s = 1; s <= f.S; ++s) f.set_names.push_back(in.next());
  // The rows are consumed also when the model cannot take them (no set is read then), so
  // that the sections after them are found.
  const std::size_t rows = std::min(std::size_t(f.M), raw.size() - std::min(raw.size(), in.no()));
  const bool fits = f.M <= st.app.node_ele_max;
  if (fits && rows < std::size_t(f.M))
    return Bad{raw.size() + 1, "the file ends before its " + std::to_string(f.M) + " set rows",
               "セット行 " + std::to_string(f.M) + " 行の途中でファイルが終わっています"};
  if (fits) f.set_rows.reserve(rows);
  for (std::size_t r = 1; r <= rows; ++r) {
    const std::string& row = in.next();
    if (fits) f.set_rows.push_back(row);
  }
  return std::nullopt;
}

// 13. The basic values, derived-name line and repeat settings of this program's files.
std::optional<Bad> parse_tail(Lines& in, ParsedFile& f) {
  {
    const std::string& l = in.next();
    if (l != kBasicLiteral) return bad(in, "the basic-value line (kjyousu) is missing", "基本値の行 (kjyousu) がありません");
  }
  f.has_tail = true;
  for (std::int32_t r = 1; r <= f.P; ++r) {
    const std::string& l = in.next();
    // The length of the first line tells the number of items: 6 + 8 x 11 = 94, 6 + 9 x 11 = 105, 6
    // + 10 x 11 = 116. Another length is taken as seven items.
    if (r == 1) f.kihon_items = l.size() == 94 ? 8 : l.size() == 105 ? 9 : l.size() == 116 ? 10 : 7;
    const auto kf = split_commas(l);
    std::array<double, 11> row{};
    for (std::int32_t c = 1; c <= f.kihon_items; ++c)
      if (std::size_t(c) >= kf.size() || !real_of(kf[std::size_t(c)], row[std::size_t(c)]))
        return bad(in, "a basic value is not a number", "基本値が数値ではありません");
    f.kihon.push_back(row);
  }
  {
    const std::string& l = in.next();
    // A line that is not a whole number, or is above 1000, is passed over without an error and
    // leaves the derived name as it is.
    if (!l.empty() && core::Intcheck_s(l)) {
      std::int64_t v = 0;
      if (int_of(l, v) && v <= 1000) {
        f.has_derived = true;
        f.derived = std::int32_t(v);
      }
    }
  }
  // The repeat lines are not optional: past the end an empty line has a single field and is
  // refused.
  for (std::int32_t q = 1; q <= kPatterns * f.P; ++q) {
    const std::string& l = in.next();
    const auto rf = split_commas(l);
    std::int64_t pp = 0, rr = 0;
    if (rf.size() < 2 || !int_of(rf[0], pp) || !int_of(rf[1], rr) || pp < 1 || pp > kPatterns || rr < 1)
      return bad(in, "a repeat line does not begin with its pattern and entry", "繰返し設定の行にパターンと登録番号がありません");
    ParsedFile::Repeat rep{std::int32_t(pp), std::int32_t(rr), {}};
    for (std::int32_t c = 1; c <= f.kihon_items; ++c)
      for (int kind = 0; kind < 3; ++kind) {
        // Two leading fields, then three for each item: item 2 with its second kind is at 2 + 3 +
        // 1 = 6.
        const std::size_t at = 2 + std::size_t(3 * (c - 1) + kind);
        if (at >= rf.size() || !real_of(rf[at], rep.v[std::size_t(c)][std::size_t(kind)]))
          return bad(in, "a repeat setting is not a number", "繰返し設定が数値ではありません");
      }
    f.repeats.push_back(rep);
  }
  return std::nullopt;
}

// The sections in their order; a file of an older version ends where its version's file ended.
std::optional<Bad> parse(const std::vector<std::string>& raw, Mode mode, const State& st, ParsedFile& f) {
  Lines in(raw);
  // Control characters anywhere end the read before the header is interpreted.
  for (std::size_t i = 0; i < raw.size(); ++i)
    if (!text_is_clean(raw[i]))
      return Bad{i + 1, "the line holds control characters (not a text file)", "制御文字を含む行です（テキストファイルではありません）"};
  if (auto b = parse_header(in, st, f)) return b;
  const double mag = std::fabs(f.version);
  if (mag <= 1.3024) return std::nullopt;
  f.has_body = true;
  if (auto b = parse_entries(raw, in, mode, f)) return b;
  // Each limit is where the files before it end: up to 1.3024 after the header, below 1.3308 after
  // the tolerance line. The tests must keep the order of the sections, since the cursor moves
  // forward only.
  if (mag < 1.3308) return std::nullopt;
  if (auto b = parse_counts(in, st, f)) return b;
  if (auto b = parse_value_lines(in, f.Pp, f.params, "parameter", "パラメータ")) return b;
  if (mode == Mode::comparison) return std::nullopt;
  if (auto b = parse_value_lines(in, f.V, f.vars, "variable", "変数")) return b;
  if (auto b = parse_arrays(in, f)) return b;
  if (mag >= 1.333661)
    if (auto b = parse_constraints(in, st, f)) return b;
  if (mag >= 1.3493)
    if (auto b = parse_sets(raw, in, st, f)) return b;
  if (!(mag >= 1.43063 - 1e-9 || f.version >= 13.8)) return std::nullopt;
  // A file that ends here is accepted without its basic values and repeat settings; has_tail stays
  // false.
  if (!in.more()) return std::nullopt;
  return parse_tail(in, f);
}

Mode reading_mode(const State& st) {
  // The font colour of the comparison list carries the mode: dark green for emergency, blue for
  // comparison, any other for normal. It has to be set before Read_para_File is called.
  const auto c = st.forms.form1_params.hikaku_combo.font.color;
  if (c == core::RColor(0, 128, 0)) return Mode::emergency;
  if (c == core::RColor(0, 0, 255)) return Mode::comparison;
  return Mode::normal;
}

// Makes x the script to rebuild with; true when x has at least one PrePost companion script.
bool register_script(State& st, const std::string& x) {
  st.script.run.macro_file[1] = x;
  st.forms.form13.Script_Path_E.set_text(x);
  auto& list = st.forms.form2.List_file.items;
  if (list.empty()) list.add(core::Aname_A(x));
  else list.set(0, core::Aname_A(x));
  st.forms.form2.shori_kekka_P.font.color = core::RColor(0, 0, 255);
  return panel_init_temp_buf(st, x);
}

std::string name_only(const std::string& path) {
  std::string n = core::Aname_A(path);
  const auto dot = n.find_last_of('.');
  return dot == std::string::npos ? n : n.substr(0, dot);
}


void apply_sets(State& st, const ParsedFile& f) {
  auto& m = st.model;
  auto& f1 = st.forms.form1_sets;
  auto& bar = st.forms.form1_progress.ProgressBar1;
  // The bar shows while the set lines are taken, and goes again with the read (nothing later
  // would hide it).
  struct Shown {
    // The destructor runs on the early returns below as well.
    gui::ProgressBar& bar;
    bool before;
    ~Shown() { bar.visible = before; }
  } shown{bar, bar.visible};
  bar.visible = true;
  if (f.S < 1 || f.M < 1 || f.M > st.app.node_ele_max) return;
  // All sets or none: with 98 in the model, 5 in the file and room for 100, none is added.
  if (m.neset_count + f.S > st.app.node_ele_set) {
    core::message_box(st,
                      "ERROR The " + std::to_string(f.S) + " sets of the parameter file do not fit beside the " +
                          std::to_string(m.neset_count) + " sets of the model (at most " + std::to_string(st.app.node_ele_set) +
                          "); no set was read",
                      "エラー　パラメータファイルの " + std::to_string(f.S) + " 個のセットは、モデルの " + std::to_string(m.neset_count) +
                          " 個のセットに加えられません（上限 " + std::to_string(st.app.node_ele_set) + "）。セットは読込みません");
    return;
  }
  // The sets go behind the model's own: with 3 there and 2 in the file they get numbers 4 and 5.
  const std::int32_t first = m.neset_count + 1;
  m.neset_count += f.S;
  if (f1.Combo_NE.enabled) f1.NodeElem_setp.visible = true;
  f1.Combo_NE.set_text(st.english_ui ? "Node_Elm_Set" : "節点・要素セット");
  for (std::int32_t s = 0; s < f.S; ++s) {
    const std::size_t set = std::size_t(first + s);
    const char kind = std::size_t(s) < f.kinds.size() ? f.kinds[std::size_t(s)] : '0';
    if (kind == '1' || kind == '2') m.neset_kind[set] = kind - '0';
    m.neset_names[set] = f.set_names[std::size_t(s)];
    // Flagged, so that the next full file contains them again.
    m.neset_post_flag[set] = 1;
    const std::string low = core::lower_ascii(f.set_names[std::size_t(s)]);
    bool listed = false;
    for (const std::string& it : f1.Combo_NE.items.items()) listed = listed || core::lower_ascii(it) == low;
    if (!listed) f1.Combo_NE.items.add(f.set_names[std::size_t(s)]);
  }
  const std::size_t rows = std::min<std::size_t>(std::size_t(f.M) + 1, m.set_member.rows());
  // The columns of the new sets are cleared first, since below just the ones are stored; a 0 or a
  // row that is too short relies on it.
  for (std::int32_t s = 0; s < f.S; ++s) m.set_member.clear(std::size_t(first + s), 1, rows - 1);
  // Rows are entity indices: an element set row is element index m, a node set row node index m.
  // A long section keeps the window painted and shows how far it is.
  for (std::size_t r = 1; r < rows && r <= f.set_rows.size(); ++r) {
    st.gui.process_messages_in_loop();
    if (r % 5000 == 1) bar.position = std::min(int(std::min<std::size_t>(r, INT32_MAX)), bar.max);
    const std::string& row = f.set_rows[r - 1];
    for (std::int32_t s = 0; s < f.S && std::size_t(s) < row.size(); ++s) {
      if (row[std::size_t(s)] != '1') continue;
      const std::int32_t set = first + s;
      // The index is tested against the count of the set's own kind. Rows run to the larger of the
      // two counts, so with 100 elements and 150 nodes a 1 in row 120 of an element set is
      // ignored.
      const bool element_set = m.neset_kind[std::size_t(set)] == 2;
      if (element_set ? std::int32_t(r) <= m.elem_count : std::int32_t(r) <= m.node_count) m.set_member[r][set] = 1;
    }
  }
}

void apply_tail(State& st, const ParsedFile& f) {
  auto& ps = st.param;
  auto& f17 = st.forms.form17;
  f17.Edit12.set_text(name_only(f.header.size() > 4 ? f.header[4] : std::string()));
  for (std::size_t r = 1; r <= f.kihon.size() && r <= std::size_t(ParamState::kEntries); ++r)
    for (std::int32_t c = 1; c <= f.kihon_items; ++c) ps.para_item_kihon[r][std::size_t(c)] = f.kihon[r - 1][std::size_t(c)];
  if (f.has_derived) {
    f17.Edit17.item_index = f.derived;
    ps.derived_name_index = f.derived;
  }
  for (const auto& rep : f.repeats) {
    if (rep.r > ParamState::kEntries) continue;
    for (std::int32_t c = 1; c <= f.kihon_items; ++c)
      for (int kind = 3; kind <= 5; ++kind) {
        const double v = rep.v[std::size_t(c)][std::size_t(kind - 3)];
        ps.para_repeat_set[std::size_t(rep.r)][std::size_t(c)][std::size_t(kind)][std::size_t(rep.p)] = v;
        if (kind == 3 && v >= 2.0) f17.Edit12.color = core::RColor(225, 255, 225);
        // The grids show the first pattern; the others are stored and not displayed here.
        if (rep.p == 1) {
          gui::StringGrid& g = kind == 3 ? f17.StringGrid3 : kind == 4 ? f17.StringGrid4 : f17.StringGrid5;
          if (c - 1 < g.col_count() && rep.r - 1 < g.row_count()) g.set_cell(c - 1, rep.r - 1, core::float_to_str(v));
        }
      }
  }
  // The counts of the sweep the settings read define.
  check_g5(st, -1);
}

// What reading decided before anything changes: the parsed file, and the design-data file the
// caller asked for.
struct CheckedFile {
  ParsedFile f;
  std::string design;
  bool keep = false;  // the script shown stays (FIX1, or a comparison or emergency read)
};

// 1. Reads and checks the whole file; a message box and no value when it cannot be read, is
// not a parameter file, or names a design-data file that does not exist.
std::optional<CheckedFile> read_checked(State& st, const std::string& Pfile, bool Qv_change, Mode mode) {
  auto& f1 = st.forms.form1_menus;
  const platform::FileRead read = platform::read_regular_file(st.plat, Pfile, std::int64_t(1) << 31);
  if (read.failure != platform::ReadFailure::none) {
    core::message_box(st, "ERROR The parameter file " + Pfile + " could not be read", "エラー　パラメータファイル " + Pfile + " を読込めません");
    return std::nullopt;
  }
  CheckedFile c;
  ParsedFile& f = c.f;
  const std::vector<std::string> lines = platform::split_lines(read.bytes);
  if (auto b = parse(lines, mode, st, f)) {
    core::message_box(st, "ERROR Parameter file " + Pfile + " line " + std::to_string(b->line) + ": " + b->en + "; nothing was read",
                      "エラー　パラメータファイル " + Pfile + " の " + std::to_string(b->line) + " 行目: " + b->ja + "。読込みません");
    return std::nullopt;
  }
  // The script and design-data file that a rebuild would need.
  c.keep = f1.FIX1.visible && (f1.FIX1.checked || mode != Mode::normal);
  // A script that no longer exists is only not registered (step 4): the values are still read.
  if (f.has_body && Qv_change && !f.design.empty()) {
    // The stored path is tried first, then the same file name beside the parameter file, so a data
    // set moved to another folder still finds its design data: for "D:\old\x.dat" an "x.dat" next
    // to the parameter file will do.
    if (platform::file_exists(st.plat, f.design)) c.design = f.design;
    else if (const std::string here = core::Dname_path_ya(Pfile) + core::Aname_A(f.design); platform::file_exists(st.plat, here))
      c.design = here;
    if (c.design.size() <= 2) {
      core::message_box(st, "ERROR Parameter file " + Pfile + " line 3: QV-Ovant file " + f.design + " does not exist; nothing was read",
                        "エラー　パラメータファイル " + Pfile + " の 3 行目: QV-Ovant　ファイル　" + f.design + "　が存在しません");
      return std::nullopt;
    }
  }
  return c;
}

// 2, 3. The file's name in the windows and its extension.
void show_file(State& st, const std::string& Pfile, const ParsedFile& f, Mode mode) {
  auto& f13 = st.forms.form13;
  // 2.
  st.param.Dname_last = core::Dname_path_ya(Pfile);
  if (mode != Mode::comparison) {
    st.forms.form17.Edit13.set_text(core::Dname_EN_nashi(Pfile));
    show_file_name(st, Pfile, core::RColor(220, 255, 220));
  }
  // 3.
  if (f.header_commas >= 6 && ends_with_ci(Pfile, f.header[5]) && st.script.param_window.para_file_ext[1].empty()) {
    // The file's ending is adopted just when the file name really ends with it and no previous
    // ending is recorded.
    f13.Para_Edit_E.set_text(f.header[5]);
    f13.Para_Edit_E.font.color = core::RColor(0, 0, 155);
    f13.Para_Edit_E.color = core::RColor(195, 255, 255);
  }
}

// 3. The captions of the view buttons and the pairs whose places are exchanged.
void apply_view_buttons(State& st, const ParsedFile& f) {
  // The captions are field 7 and the swap code field 8; nine commas prove that both are there and
  // closed. In Qz_mode the buttons keep their captions and places.
  if (f.header_commas < 9 || st.app.Qz_mode) return;
  auto& f7 = st.forms.form7;
  const std::string& cap = f.header[7];
  const auto quotes = std::count(cap.begin(), cap.end(), '"');
  if (cap.size() >= 3 && quotes >= 3 && quotes <= 7) {
    gui::Panel* panels[] = {&f7.Panel13, &f7.Panel14, &f7.Panel11, &f7.Panel12, &f7.Panel09, &f7.Panel10};
    std::size_t at = cap.find('"'), k = 0;
    // A closing mark is also the opening mark of the next caption, so each search starts at the
    // one just found.
    while (k < 6) {
      const std::size_t next = cap.find('"', at + 1);
      if (next == std::string::npos) break;
      panels[k++]->caption = cap.substr(at + 1, next - at - 1);
      at = next;
    }
  }
  // The swap digits name pairs of view buttons whose places are exchanged.
  double swap = 0;
  if (real_of(f.header[8], swap)) {
    const std::string digits = core::float_to_str(std::fabs(std::nearbyint(swap)));
    // Each digit swaps one pair: code 13 exchanges pair 1 and pair 3. A digit other than 1 to 3
    // does nothing.
    for (char d : digits) {
      gui::Panel *a = nullptr, *b = nullptr;
      if (d == '1') a = &f7.Panel14, b = &f7.Panel13;
      if (d == '2') a = &f7.Panel12, b = &f7.Panel11;
      if (d == '3') a = &f7.Panel10, b = &f7.Panel09;
      if (a != nullptr) {
        std::swap(a->left, b->left);
        std::swap(a->top, b->top);
      }
    }
    st.script.settings.view_swap_code = std::int32_t(std::nearbyint(swap));
  }
}

// 4. The script to rebuild with, and whether its PrePost panel is to be shown (companions).
struct ScriptChoice {
  bool taken = false;  // the script shown was taken (the move step then stays)
  bool companions = false;
};

// 4.a. The edition's own choice by the name's ending or leading digits; empty when it keeps
// the script.
std::string edition_script(const State& st, const ParsedFile& f, const std::string& A) {
  const std::string low = core::lower_ascii(A);
  const auto& slots = st.slots.kidou_file;
  if (ends_with(low, "6hn")) return f.script;
  // "12" has to be tested before "1", or a name such as "12a" would take slot 1 instead of slot 3.
  if (low.rfind("12", 0) == 0) return slots[3];
  if (low.rfind("1", 0) == 0) return slots[1];
  if (low.rfind("2", 0) == 0) return slots[2];
  return {};
}

// 4.c - e. The script shown, the file's own script, or the start slot of the same name.
void choose_registered(State& st, const ParsedFile& f, bool keep, const std::string& A, ScriptChoice& ch) {
  auto& f13 = st.forms.form13;
  if (keep) {
    ch.companions = register_script(st, f13.Script_Path_E.text());
    f13.Script_Path_E.font.color = core::RColor(0, 135, 0);
    ch.taken = true;
    return;
  }
  const bool same = same_ci(f.script, st.script.run.macro_file[1]) || (f.header_commas >= 6 && f.header[5].empty());
  if (same) {
    // The file's path is used when its script version equals the loaded one and the script exists;
    // otherwise the path shown is registered again.
    const bool use_s = f.script_version == st.script.dispatch.script_version && platform::file_exists(st.plat, f.script);
    ch.companions = register_script(st, use_s ? f.script : f13.Script_Path_E.text());
    f13.Script_Path_E.font.color = core::RColor(0, 135, 0);
    ch.taken = true;
  } else if (platform::file_exists(st.plat, f.script)) {
    // Red shows that the file brought in another script; taken stays false, so the file's move
    // step is accepted later.
    ch.companions = register_script(st, f.script);
    f13.Script_Path_E.font.color = core::RColor(250, 0, 0);
  }
  if (ch.companions) return;
  // With no companion scripts found so far, the start slots are searched for a script of the same
  // name, case and folder ignored. The search goes on past a matching slot without companions.
  for (int j = 1; j <= kStartupSlots; ++j) {
    const std::string& slot = st.slots.kidou_file[std::size_t(j)];
    if (slot.empty() || !same_ci(name_only(slot), A)) continue;
    ch.companions = register_script(st, slot);
    st.slots.kidou_step_tbl[0][0] = j;
    if (!ch.taken) st.import_state.idou_step = st.slots.kidou_step_tbl[0][std::size_t(j)];
    if (ch.companions) break;
  }
}

ScriptChoice choose_script(State& st, const ParsedFile& f, Mode mode, bool keep) {
  auto& f1 = st.forms.form1_params;
  ScriptChoice ch;
  const std::string A = name_only(f.script);
  // Both captions are set before register_script overwrites macro_file[1]; afterwards the former
  // script could no longer be shown or compared.
  f1.genz_s.caption = st.script.run.macro_file[1];
  f1.yomi_s.caption = f.script;
  if (mode != Mode::comparison) {
    // a.
    if (st.app.Qz_mode && !st.forms.form1_menus.FIX1.checked) {
      const std::string chosen = edition_script(st, f, A);
      ch.companions = register_script(st, chosen.empty() ? st.script.run.macro_file[1] : chosen);
    }
    // In Qz_mode with FIX1 off this is the second attempt, made when the edition's choice found no
    // companions; otherwise it is the first.
    if (!ch.companions) choose_registered(st, f, keep, A, ch);
  }
  // f. The panel that tells the two scripts apart.
  f1.qz_S_Panel.visible = false;
  if (f1.yomi_s.caption != f1.genz_s.caption) {
    f1.qz_S_Panel.color = f1.Panel58.color = st.forms.form1_coords.KI_panel_2.color;
    f1.Panel59.color = st.forms.form1_busy.Teisi.color;
  }
  if (st.app.Qz_mode && !st.forms.form11.visible) {
    if (ends_with(core::lower_ascii(A), "m") && !same_ci(A, name_only(st.script.run.macro_file[1]))) {
      f1.qz_S_Panel.visible = true;
      f1.genz_s.color = f1.yomi_s.color = core::RColor(200, 200, 255);
    }
    ch.companions = true;
  }
  return ch;
}

// 6. Entries, matched by position.
void apply_entries(State& st, const std::string& Pfile, const ParsedFile& f) {
  auto& nm = st.script.names;
  auto& pw = st.script.param_window;
  if (f.P > ParamState::kEntries)
    core::message_box(st,
                      "The parameter file " + Pfile + " holds " + std::to_string(f.P) + " entries; the first " +
                          std::to_string(ParamState::kEntries) + " were read",
                      "パラメータファイル " + Pfile + " の登録 " + std::to_string(f.P) + " 件のうち、最初の " +
                          std::to_string(ParamState::kEntries) + " 件を読込みました");
  for (std::size_t r = 1; r <= f.entries.size(); ++r) {
    auto& texts = nm.para_item_text[r];
    // Cleared first, so an entry with fewer items than before does not keep old names behind them.
    for (int c = 1; c <= kItems; ++c) texts[std::size_t(c)].clear();
    const auto& items = f.entries[r - 1];
    for (std::size_t q = 0; q < items.size(); ++q) {
      texts[q + 1] = items[q].first;
      pw.para_item_value[r][q + 1] = items[q].second;
      for (std::int32_t p = 1; p <= nm.param_count; ++p)
        if (core::lower_ascii(nm.param_names[p]) == items[q].first) nm.param_values[std::size_t(p)] = items[q].second;
    }
  }
}

// 7. The selection tolerance and the move step.
void apply_tolerance(State& st, const ParsedFile& f, bool taken) {
  auto& f1 = st.forms.form1_params;
  if (f.tol_commas >= 1) {
    st.mesh.sel.sel_tolerance = f.tol;
    st.forms.form4.Edit1.set_text(core::float_to_str(f.tol));
  }
  if (f.tol_commas >= 7 && !taken) {
    st.import_state.idou_step = f.idou;
    f1.idou_combo.set_text(core::float_to_str(f.idou));
    f1.idou_combo.font.color = core::RColor(255, 0, 0);
  }
}

// 8, 9. The preset parameters: a comparison read keeps them as the entries' references, any
// other read adds those the script does not have; the data file offered for the save.
void apply_preset_params(State& st, const std::string& Pfile, const ParsedFile& f, Mode mode) {
  auto& ps = st.param;
  auto& nm = st.script.names;
  auto& pw = st.script.param_window;
  auto& f13 = st.forms.form13;
  if (mode != Mode::comparison) nm.script_var_count = f.V;
  nm.para_preset_num = 0;
  for (std::size_t i = 0; i < f.params.size(); ++i) {
    const auto& [v, name] = f.params[i];
    const std::int32_t row = std::int32_t(i) + 1;
    // Undefined is a band around -123456789, not one exact number: -123456900, for instance, lies
    // in it.
    const bool undefined = v >= -123457000.1 && v <= -123456788.9;
    const std::int32_t existing = nm.param_names.find(core::lower_ascii(name), nm.param_count);
    nm.para_preset_num = row;
    // The row stays but with an empty name, so apply_params_and_vars does not find it and the
    // existing parameter keeps its value.
    if (undefined && existing != 0) {
      nm.para_preset_names.set(row, "");
      continue;
    }
    nm.para_preset_names.set(row, name);
    nm.para_preset_values[std::size_t(row)] = v;
    if (mode == Mode::comparison) {
      const std::string low = core::lower_ascii(name);
      // One parameter may occur in several entries and gets the reference value in each. A
      // negative value is given 6 digits, another 7.
      for (std::int32_t r = 1; r <= std::min(nm.para_change_num, ParamState::kEntries); ++r)
        for (int c = 1; c <= kItems; ++c)
          if (core::lower_ascii(nm.para_item_text[std::size_t(r)][std::size_t(c)]) == low) {
            ps.para_item_ref[std::size_t(r)][std::size_t(c)][1] = v;
            ps.para_ref_digits[std::size_t(r)][std::size_t(c)] = v < 0 ? 6 : 7;
          }
    } else if (existing == 0 && nm.param_count < script::NamesState::kParamLimit) {
      const std::int32_t p = ++nm.param_count;
      nm.param_names.set(p, name);
      nm.param_values[std::size_t(p)] = v;
      nm.param_origin[std::size_t(p)] = {};
    }
  }
  // The data file of this parameter file, offered for the save.
  if ((f13.Edit_Save.text().empty() || mode != Mode::comparison) && ends_with(pw.para_file_ext[0], ".txt") &&
      st.solver.data_ext.size() == 4 && Pfile.size() > pw.para_file_ext[0].size()) {
    // Puts the data extension in place of the ending: "plate_A.txt" with the ending "_A.txt" and
    // the extension ".dat" gives "plate.dat".
    f13.Edit_Save.set_text(Pfile.substr(0, Pfile.size() - pw.para_file_ext[0].size()) + st.solver.data_ext);
    f13.Edit_Save.font.color = core::RColor(0, 0, 255);
    if (mode == Mode::comparison) {
      f13.client_h = f13.Edit_Save.top + f13.Edit_Save.height + 1;
    } else {
      f13.Edit_Save.top = f13.edit_kaku.top = f13.Panel1.top + f13.Panel1.height;
    }
  }
}

// The exchanger's load values that the solver decks write, from the parameters of these names.
void copy_load_value(State& st, const std::string& name, double value) {
  if (name == "sui_atu_qqv") st.output_plan.title.stress_pressure = value;
  if (name == "shoki_ondo_qv") st.output_plan.title.stress_ldcase_value = value;
  if (name == "HEAT_S") st.settings.sui_atu_value = st.settings.settings_reals[4] = value;
}

// 9, 10. The parameters take their preset values; the variables, a window size held to the
// screen; parameters that are now variables go.
void apply_params_and_vars(State& st, const ParsedFile& f) {
  auto& nm = st.script.names;
  auto& f1 = st.forms;
  for (std::int32_t p = 1; p <= nm.param_count; ++p) {
    nm.param_origin[std::size_t(p)].line = 0;
    // While Read_para_4 is visible and checked, parameters without a window flag keep their
    // values; the rest take their presets.
    const bool only_choices = f1.form1_menus.Read_para_4.visible && f1.form1_menus.Read_para_4.checked;
    if (only_choices && nm.para_window_flag[std::size_t(p)] == 0) continue;
    const std::int32_t q = nm.para_preset_names.find(core::lower_ascii(nm.param_names[p]), nm.para_preset_num);
    if (q != 0) nm.param_values[std::size_t(p)] = nm.para_preset_values[std::size_t(q)];
  }
  // 10. Variables; a window size is held to the screen.
  for (std::size_t i = 0; i < f.vars.size(); ++i) {
    const auto& [v, name] = f.vars[i];
    const std::int32_t row = std::int32_t(i) + 1;
    nm.script_var_names.set(row, name);
    nm.script_var_values[std::size_t(row)] = v;
    const std::string low = core::lower_ascii(name);
    if (low == "window_x" || low == "window_y") {
      const bool x = low == "window_x";
      const int limit = x ? st.plat.screen.width : st.plat.screen.height;
      // 3000 on a screen of 1920 gives 1920, and 20 gives 100. The inner max keeps the upper limit
      // from falling below the lower one, for which std::clamp is undefined.
      const int size = int(std::clamp(std::nearbyint(v), 100.0, double(std::max(limit, 100))));
      (x ? f1.form1_window.width : f1.form1_window.height) = size;
      st.forms.form13.Edit32.enabled = false;
    }
  }
  // Closes the gaps in place: of a, b, c with b now a variable, c moves to row 2 and the count
  // becomes 2. kept never passes p, so no row is overwritten before it is read.
  std::int32_t kept = 0;
  for (std::int32_t p = 1; p <= nm.param_count; ++p) {
    if (nm.script_var_names.find(core::lower_ascii(nm.param_names[p]), nm.script_var_count) != 0) continue;
    ++kept;
    if (kept != p) {
      nm.param_names.set(kept, nm.param_names[p]);
      nm.param_values[std::size_t(kept)] = nm.param_values[std::size_t(p)];
      nm.param_origin[std::size_t(kept)] = nm.param_origin[std::size_t(p)];
    }
  }
  nm.param_count = kept;
  // Done after the removal, over the final values, so a name that became a variable is not copied.
  for (std::int32_t p = 1; p <= nm.param_count; ++p) copy_load_value(st, nm.param_names[p], nm.param_values[std::size_t(p)]);
}

// 11, 12. Arrays, and the constraint rows beyond the elements, where the drawing of a result
// reads them.
void apply_arrays_and_constraints(State& st, const ParsedFile& f) {
  auto& nm = st.script.names;
  auto& m = st.model;
  nm.script_array_count = 0;
  for (const ArrayBlock& blk : f.arrays) {
    const std::int32_t a = ++nm.script_array_count;
    nm.script_array_names.set(a, blk.name);
    // The file writes 1 for an extent that is not used; the table holds 0 there.
    nm.script_array_dims[std::size_t(a)] = {blk.ext[0], blk.dims >= 2 ? blk.ext[1] : 0, blk.dims >= 3 ? blk.ext[2] : 0, blk.dims};
    auto& values = nm.script_array_values[std::size_t(a)];
    std::fill(values.begin() + 1, values.end(), 0.0);
    for (const auto& [idx, v] : blk.values) {
      const std::int32_t at = script::set_hairetu_j(st, a, blk.dims, idx[0], idx[1], idx[2]);
      if (at >= 0 && std::size_t(at) < values.size()) values[std::size_t(at)] = v;
    }
  }
  if (f.has_constraints) {
    const std::int64_t c = std::int64_t(f.constraints.size());
    // The rows go behind the elements, so elements and rows together must fit; otherwise the
    // former count and rows stay.
    if (m.elem_count + c <= st.app.node_ele_max) {
      st.output_plan.kousoku_num = std::int32_t(c);
      for (std::int64_t i = 1; i <= c; ++i) {
        auto* row = m.elem_attr[std::size_t(m.elem_count + i)];
        row[1] = f.constraints[std::size_t(i - 1)].first;
        row[2] = f.constraints[std::size_t(i - 1)].second;
      }
    }
  }
}

// 3 - 12. What a file of a version with a body sets; false when a comparison read ends after
// the preset parameters.
bool apply_body(State& st, const std::string& Pfile, const CheckedFile& c, bool Qv_change, Mode mode, bool& companions) {
  auto& f13 = st.forms.form13;
  const ParsedFile& f = c.f;
  apply_view_buttons(st, f);
  f13.Para_Panel.color = f13.Para_Edit_E.color;
  f13.Script_Path_E.font.color = gui::clBlack;
  {
    char b[48];
    std::snprintf(b, sizeof b, "%.4f", st.script.dispatch.script_version);
    f13.edit_ver.set_text(b);
  }
  // Comes before the tolerance step, because taken decides whether the file's move step is used.
  const ScriptChoice ch = choose_script(st, f, mode, c.keep);
  const bool taken = ch.taken;
  companions = ch.companions;
  // 5.
  if (Qv_change) st.heatx.Qv_data_file = c.design;
  if (mode == Mode::normal) apply_entries(st, Pfile, f);
  apply_tolerance(st, f, taken);
  // A file that ends with the tolerance line has nothing more to apply here, but finish_read still
  // has to run, hence true.
  if (!f.has_counts) return true;
  apply_preset_params(st, Pfile, f, mode);
  if (mode == Mode::comparison) return false;
  apply_params_and_vars(st, f);
  apply_arrays_and_constraints(st, f);
  if (f.has_sets) apply_sets(st, f);
  return true;
}

// 13, 14. The tail, the counts shown, and the parameters of an old file from its entries.
void finish_read(State& st, const ParsedFile& f, Mode mode, bool companions) {
  auto& nm = st.script.names;
  auto& f13 = st.forms.form13;
  // 13. Tail.
  st.forms.form1_params.kpanel.visible = false;
  // White before the tail is applied: apply_tail turns the field green again when a repeat setting
  // of 2 or more is read.
  st.forms.form17.Edit12.color = gui::clWhite;
  if (f.has_tail && mode != Mode::comparison) apply_tail(st, f);
  if (st.english_ui)
    f13.Data_Scrip_Model.set_text("  Parameter=" + std::to_string(nm.param_count) + "　temp=" + std::to_string(nm.script_var_count) +
                                  "　Dim=" + std::to_string(nm.script_array_count));
  else
    f13.Data_Scrip_Model.set_text(" パラメータ=" + std::to_string(nm.param_count) + " 変数=" + std::to_string(nm.script_var_count) +
                                  " 配列=" + std::to_string(nm.script_array_count) + " 節点/要素セット=" + std::to_string(st.model.neset_count));
  // 14. A full file of a script with companions shows the PrePost panel; the parameters of an
  // old file come from the entries.
  const double mag = std::fabs(f.version);
  if (companions && f.version < -1.0) {
    st.forms.form18.visible = true;
    form18_idou(st);
  } else if (f.has_counts && mag <= 1.33178) {
    auto& pw = st.script.param_window;
    nm.param_count = 0;
    for (std::int32_t r = 1; r <= std::min(f.P, ParamState::kEntries); ++r)
      for (int c = 1; c <= kItems; ++c) {
        const std::string& name = nm.para_item_text[std::size_t(r)][std::size_t(c)];
        if (name.empty() || nm.param_count >= script::NamesState::kParamLimit) continue;
        const std::int32_t p = ++nm.param_count;
        const double v = pw.para_item_value[std::size_t(r)][std::size_t(c)];
        nm.param_names.set(p, name);
        nm.param_values[std::size_t(p)] = v;
        nm.param_origin[std::size_t(p)] = {};
        copy_load_value(st, name, v);
      }
  }
  set_post_button_form18_all(st, f13.Script_Path_E.text());
}

}  // namespace

// Returns false when the file exists but was refused; a missing file and a finished read both give
// true. The steps before show_file check without storing, so a refused file leaves the data as it
// was.
bool Read_para_File(State& st, const std::string& Pfile, bool Qv_change) {
  auto& ps = st.param;
  const Mode mode = reading_mode(st);
  // 1.
  if (!platform::file_exists(st.plat, Pfile)) {
    ps.para_file_version = std::fabs(ps.para_file_version);
    return true;
  }
  const std::optional<CheckedFile> c = read_checked(st, Pfile, Qv_change, mode);
  if (!c) return false;
  show_file(st, Pfile, c->f, mode);
  bool companions = false;
  // False from apply_body means that a comparison is finished: the tail, the counts shown and the
  // PrePost panel are left alone.
  if (c->f.has_body && !apply_body(st, Pfile, *c, Qv_change, mode, companions)) {
    ps.para_file_version = std::fabs(c->f.version);
    return true;
  }
  finish_read(st, c->f, mode, companions);
  // 15.
  ps.para_file_version = std::fabs(c->f.version);
  return true;
}

}  // namespace ui
