/*
 * Loads a text design file whose name ends in "qui" into the heat-transfer tables of the State,
 * taking most values from fixed columns. Read_Qv_data either picks three values from the file (the
 * short pass) or runs a full pass in file order: header block, skipped lines, grids, AST line,
 * pipe lines, fin lines. The order matters because counts read early size the later loops. The
 * full pass works on a copy of the tables: a malformed field throws Defect and the copy is
 * dropped, while the other endings put it in place and update the forms. Grid values are converted
 * after the pass, since their factor stands in the AST line, behind the grids.
 */
#include "heatx/design_reader.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "core/heatx_tables.h"
#include "core/mesh_state.h"
#include "core/number_format.h"
#include "core/number_parse.h"
#include "core/output_plan.h"
#include "core/path_helpers.h"
#include "core/state.h"
#include "core/text_helpers.h"
#include "core/app_state.h"
#include "forms/TForm1_choices.h"
#include "forms/TForm1_coords.h"
#include "forms/TForm1_menus.h"
#include "forms/TForm1_params.h"
#include "forms/TForm1_progress.h"
#include "forms/TForm1_read.h"
#include "forms/TForm1_view.h"
#include "forms/TForm13.h"
#include "forms/forms.h"
#include "gui/widgets.h"
#include "heatx/design_values.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "script/busy_state.h"
#include "script/script_state.h"

namespace heatx {

namespace {

using core::HeatxTables;

// The values of a read that the title record keeps: tubes across, fin count, group counts.
struct TitleValues {
  // Slots 12 and 289 of the model values, redirected here by row(): row 2 column 1 and row 25
  // column 2.
  double pitch_num = 0, fins = 0;
  // Both counts come from the pipe order line; a pass that ends before it hands back the previous
  // ones.
  std::int32_t grp3 = 0, grp4 = 0;
};

// A file that cannot be read as design data: where and why.
struct Defect {
  // Both are 1-based positions for the message; 0, 0 is used when the file could not be opened at
  // all.
  std::int32_t line = 0, column = 0;
  std::string en, ja;
};

// How a full pass ended.
enum class Ending { success, incomplete, compressed, defective };

// The lines of the file and the position of the reader in them.
class Lines {
 public:
  explicit Lines(std::vector<std::string> l) : lines_(std::move(l)) {}
  // The next line; a file that ends here is a defect (a truncated file).
  const std::string& next() {
    if (pos_ >= lines_.size())
      throw Defect{std::int32_t(pos_ + 1), 1, "the file ends here (a truncated file)", "ファイルがここで終わっています（途中までのファイル）"};
    // The reference points into lines_, which is not changed after construction, so it stays valid
    // while the reader lives.
    return lines_[pos_++];
  }
  // Lets find_ast_line test for the end of the file without the throw of next().
  bool more() const { return pos_ < lines_.size(); }
  std::int32_t number() const { return std::int32_t(pos_); }  // line number of the last line read

 private:
  std::vector<std::string> lines_;
  std::size_t pos_ = 0;
};

std::string num(double v) { return core::float_to_str(v); }

// A real field of 9 columns from column c (1-based) of line s (line number n).
double real_field(const std::string& s, std::int32_t n, std::int32_t c, std::int32_t w = 9) {
  // The start is clamped to the line length because substr throws beyond it; a line that is too
  // short yields an empty or shortened field instead.
  const std::string_view t = std::string_view(s).substr(std::min<std::size_t>(s.size(), std::size_t(c - 1)), std::size_t(w));
  double v = 0;
  if (!core::parse_field(t, v) || !std::isfinite(v))
    throw Defect{n, c, "the field \"" + std::string(t) + "\" is not a number", "項目「" + std::string(t) + "」が数値ではありません"};
  return v;
}

// Reads a count that the file writes as a real field of 9 columns. The limit of 2.0e9 lies below
// the largest 32-bit integer (2147483647), so the conversion cannot overflow.
std::int32_t rounded_field(const std::string& s, std::int32_t n, std::int32_t c) {
  const double v = real_field(s, n, c);
  if (std::fabs(v) > 2.0e9) throw Defect{n, c, "the count " + num(v) + " is out of range", "個数 " + num(v) + " が範囲外です"};
  return nint(v);
}

// Reads w columns from column c as an integer, for the narrow fields that sit side by side without
// the 10-column grid of the real fields.
std::int32_t int_field(const std::string& s, std::int32_t n, std::int32_t c, std::int32_t w) {
  const std::string_view t = std::string_view(s).substr(std::min<std::size_t>(s.size(), std::size_t(c - 1)), std::size_t(w));
  std::int32_t v = 0;
  if (!core::parse_field(t, v))
    throw Defect{n, c, "the field \"" + std::string(t) + "\" is not an integer", "項目「" + std::string(t) + "」が整数ではありません"};
  return v;
}

// Gives 0 to 9 from column 1; the real fields of the header rows start at column 3, so the flag
// does not run into them.
std::int32_t flag_digit(const std::string& s, std::int32_t n) {
  if (s.empty() || s[0] < '0' || s[0] > '9')
    throw Defect{n, 1, "the flag digit of column 1 is not a digit", "1桁目のフラグが数字ではありません"};
  return s[0] - '0';
}

// A count of the file that must stay within a table.
void check_count(std::int32_t v, std::int32_t lo, std::int32_t hi, std::int32_t n, std::int32_t c, const std::string& what) {
  // The caller passes column c just for the message; the value has already been read.
  if (v < lo || v > hi)
    throw Defect{n, c, "the count " + std::to_string(v) + " of " + what + " lies outside " + std::to_string(lo) + " to " + std::to_string(hi),
                 what + " の個数 " + std::to_string(v) + " が " + std::to_string(lo) + "～" + std::to_string(hi) + " の範囲外です"};
}

// A token line: T0 T1 T2 T3 T4, one blank apart; value, u and v of one grid entry.
std::array<float, 3> token_entry(const std::string& s, std::int32_t n) {
  std::array<double, 5> t{};
  // T0 is skipped without being parsed. The search starts at the second character, so a blank in
  // column 1 does not count as a separator.
  std::size_t p = s.find(' ', 1);
  for (int k = 1; k <= 4; ++k) {
    if (p == std::string::npos)
      throw Defect{n, std::int32_t(s.size() + 1), "the line has fewer than five tokens", "トークンが５個ありません"};
    const std::size_t b = p + 1;
    // The fourth token takes the rest of the line. An earlier token with no blank after it does
    // the same, and the next turn then throws because p is npos.
    const std::size_t e = k == 4 ? s.size() : s.find(' ', b);
    const std::string_view tok = std::string_view(s).substr(b, (e == std::string::npos ? s.size() : e) - b);
    if (!core::parse_field(tok, t[std::size_t(k)]) || !std::isfinite(t[std::size_t(k)]))
      throw Defect{n, std::int32_t(b + 1), "the token \"" + std::string(tok) + "\" is not a number", "トークン「" + std::string(tok) + "」が数値ではありません"};
    p = e;
  }
  // T1 = 200 and T2 = 1100 give (1.1 + 0.9) / (0.2 + 0.8) = 2.0; T3 = 160000 gives u = 0.5. The
  // value is still unconverted here: Read_Qv_data applies the factor and the offset of 273 later.
  return {float((t[2] / 1000 + 0.9) / (t[1] / 1000 + 0.8)), float(t[3] / 320000), float(t[4] / 320000)};
}

bool starts(const std::string& s, std::string_view k) { return s.compare(0, k.size(), k) == 0; }

// Everything one full pass reads, applied to the tables only when the file could be read.
struct Pass {
  // Starts as a copy of the loaded tables, so whatever the file does not supply and the reset does
  // not clear keeps its earlier value.
  HeatxTables t;
  TitleValues title;
  Ending ending = Ending::success;
  bool header_done = false;     // the header block was read (the controls show it)
  // Stays false when the pass ends before a usable factor; the grids are then stored unconverted.
  bool convert = false;         // this file gave the end conversion's factor
  // Lists the entries this pass touched, so the end conversion does not convert entries left from
  // an earlier file a second time.
  std::vector<std::pair<std::int32_t, std::int32_t>> grid_read;       // temperature grid entries read (i, k)
  std::vector<std::array<std::int32_t, 3>> blk_read;                  // block grid entries read (i, k, s)
  std::string panel18;
  std::string method;           // text of the information window's Edit2
  std::int32_t count = 0;       // the calculation count
  int thirds = 0;               // how far the progress bar got: grid 1, sections 2, success 3
};

// Maps row r and column c (both 1-based, 12 columns to a row) to a flat slot: row 77 column 2 is
// 12 * 76 + 1 = 913. Code that reads qv_model_values directly uses these flat slots, and must not
// look for slots 12 and 289 there, since they live in the title values.
double& row(HeatxTables& t, TitleValues& tv, std::int32_t r, std::int32_t c) {
  const std::int32_t slot = 12 * (r - 1) + (c - 1);
  if (slot == 12) return tv.pitch_num;
  if (slot == 289) return tv.fins;
  return t.qv_model_values[std::size_t(slot)];
}

void read_header(Pass& ps, Lines& in) {
  auto& t = ps.t;
  auto& tv = ps.title;
  // Line 1.
  t.qv_header[1] = 0;
  const std::string l1 = in.next();
  // Five fields of 9 columns, starting at columns 3, 13, 23, 33 and 43; the header rows below
  // share this layout.
  for (int c = 1; c <= 5; ++c) row(t, tv, 1, c) = real_field(l1, 1, 3 + 10 * (c - 1));
  t.qui_data_ver = row(t, tv, 1, 3);
  // 111 is the last column of the field that starts at 103. A shorter line ends the pass as
  // incomplete, without a Defect, so what was read so far is still put in place.
  if (l1.size() < 111) {
    ps.ending = Ending::incomplete;
    return;
  }
  t.qui_skip_a = rounded_field(l1, 1, 73);
  t.qui_skip_b = rounded_field(l1, 1, 83);
  t.qui_grid_ni = rounded_field(l1, 1, 93);
  t.qui_grid_nk = rounded_field(l1, 1, 103);
  check_count(t.qui_skip_a, 0, 1000000, 1, 73, "skip lines");
  check_count(t.qui_skip_b, 0, 1000000, 1, 83, "skip lines");
  // The grid counts must fit the table before read_grids loops over them, since they index
  // temp_grid directly.
  check_count(t.qui_grid_ni, 0, HeatxTables::kGridNi, 1, 93, "temperature grid points");
  check_count(t.qui_grid_nk, 0, HeatxTables::kGridNk, 1, 103, "temperature grid lines");
  t.qui_blk_val[1] = 0;
  t.qui_blk_val[2] = -row(t, tv, 1, 4);
  t.qui_blk_val[3] = 1.05;
  if (l1.size() < 151) {
    ps.ending = Ending::incomplete;
    return;
  }
  t.qui_blk_val[1] = -real_field(l1, 1, 113);
  t.qui_blk_val[3] = real_field(l1, 1, 133);
  // Replaces the provisional version taken from column 3 of row 1, which was there for a line that
  // ends early.
  t.qui_data_ver = real_field(l1, 1, 143);
  if (t.qui_data_ver >= 2.91425) t.qv_header[1] = flag_digit(l1, 1);
  if (row(t, tv, 1, 3) < -1) {
    t.qv_header[1] = 0;
    ps.ending = Ending::compressed;
    return;
  }
  // Column 7 of row 7 survives the loop below, which writes columns 1 to 6 of that row.
  row(t, tv, 7, 7) = std::max(t.qui_data_ver, row(t, tv, 1, 3));
  const double v = std::fabs(row(t, tv, 1, 3));
  const std::int32_t N = v >= 2.92495 ? 120 : v >= 2.8209 ? 80 : 60;
  bool reverse = false;
  for (std::int32_t r = 2; r <= N; ++r) {
    t.qv_header[std::size_t(r)] = 0;
    const std::string s = in.next();
    const std::int32_t n = in.number();
    for (int c = 1; c <= 5; ++c) row(t, tv, r, c) = real_field(s, n, 3 + 10 * (c - 1));
    // Column 6 is optional; on shorter lines of rows 1 to 80 it stays at the 0 set by the reset.
    if (s.size() >= 60) row(t, tv, r, 6) = real_field(s, n, 53);
    // Row 10 decides for rows 10 to 20: if its first value is below 10, these rows are stored in
    // the opposite order and their five columns are mirrored. 5 10 20 30 40 becomes 40 30 20 10 5.
    // The test uses the value before mirroring, and the choice then holds to row 20.
    if (r == 10 && row(t, tv, 10, 1) < 10) reverse = true;
    if (reverse && r >= 10 && r <= 20) {
      std::array<double, 5> a{};
      for (int c = 1; c <= 5; ++c) a[std::size_t(c - 1)] = row(t, tv, r, c);
      for (int c = 1; c <= 5; ++c) row(t, tv, r, c) = a[std::size_t(5 - c)];
    }
    auto blocks = [&](std::int32_t first) {
      for (int b = 0; b < 3; ++b) {
        // Three point counts of 4 columns start at 63, 68 and 73, and three line counts of 2
        // columns at 78, 81 and 84, so the group ends at column 85.
        t.qui_blk[std::size_t(first + b)].pts = int_field(s, n, 63 + 5 * b, 4);
        t.qui_blk[std::size_t(first + b)].lines = int_field(s, n, 78 + 3 * b, 2);
      }
    };
    if ((r == 2 || r == 3) && s.size() == 85) blocks(r == 2 ? 1 : 4);
    // 113 is the last column of the field that starts at 105, so the whole group is present or
    // none of it is read.
    if (r == 4 && s.size() >= 113) {
      blocks(7);
      t.qv_line_int87 = int_field(s, n, 87, 3);
      t.qv_line_int91 = int_field(s, n, 91, 3);
      t.qui_blk[7].extra = t.qv_line_int87;
      t.qui_blk[8].extra = t.qv_line_int91;
      t.qui_blk_val[8] = real_field(s, n, 95);
      t.qui_blk_val[9] = real_field(s, n, 105);
    }
    if (r == 5 && s.size() >= 73) {
      ps.panel18 = s.substr(72);
      // This is flat slot 54, which show_header and closing test to decide whether the mesh check
      // counts as done.
      row(t, tv, 5, 7) = real_field(s, n, 63);
    }
    t.qv_header[std::size_t(r)] = flag_digit(s, n);
  }
  for (int b = 1; b <= 9; ++b) {
    // Blocks 8 and 9 are the ones read_grids stores, so their counts must fit the table. The
    // others are just read past, and their limits are the largest values their field widths can
    // hold.
    const bool wall = b == 8 || b == 9;
    check_count(t.qui_blk[std::size_t(b)].pts, 0, wall ? HeatxTables::kBlkPts : 9999, b <= 3 ? 2 : b <= 6 ? 3 : 4, 63, "block grid points");
    check_count(t.qui_blk[std::size_t(b)].lines, 0, wall ? HeatxTables::kBlkLines : 99, b <= 3 ? 2 : b <= 6 ? 3 : 4, 78, "block grid lines");
  }
  ps.header_done = true;
}

// The temperature grid and the block grids after the header block; the last block line read.
std::string read_grids(Pass& ps, Lines& in) {
  auto& t = ps.t;
  auto& tv = ps.title;
  for (std::int32_t k = 1; k <= t.qui_grid_nk; ++k)
    for (std::int32_t i = 1; i <= t.qui_grid_ni; ++i) {
      // One line for each grid point, with i running fastest; a file that ends inside the grid
      // throws from next().
      const std::string s = in.next();
      auto& e = t.temp_grid(i, k);
      if (starts(s, "9")) {
        e = token_entry(s, in.number());
      } else {
        // Only the value is cleared; u and v keep what the copy held. The entry is still listed in
        // grid_read, so the end conversion turns its 0 into -273.
        e[0] = 0;
      }
      ps.grid_read.push_back({i, k});
    }
  ps.thirds = 1;
  // A zero start position means it must be derived: half of what the pitches leave over, negated.
  // With row 1 column 1 = 100, 11 across and a pitch of 8, it is -0.5 * (100 - 10 * 8) = -10.
  if (t.qui_blk_val[1] == 0) t.qui_blk_val[1] = -0.5 * (row(t, tv, 1, 1) - (row(t, tv, 2, 1) - 1) * row(t, tv, 2, 2));
  std::string last;
  for (std::int32_t j = 1; j <= 9; ++j)
    for (std::int32_t k = 1; k <= t.qui_blk[std::size_t(j)].lines; ++k)
      for (std::int32_t i = 1; i <= t.qui_blk[std::size_t(j)].pts; ++i) {
        std::string s = in.next();
        // The end mark is attached to the last token and would make it unreadable as a number.
        if (s.size() >= 4 && s.compare(s.size() - 4, 4, "vend") == 0) s.resize(s.size() - 4);
        if (j == 8 || j == 9) {
          t.blk_grid(i, k, j) = token_entry(s, in.number());
          ps.blk_read.push_back({i, k, j});
        }
        last = s;
      }
  return last;
}

// The AST line, and the count lines before it (from `last` on); false when the file ends
// before a line follows it.
bool find_ast_line(Pass& ps, Lines& in, const std::string& last, std::string& s) {
  std::int32_t count = 0;
  // The search starts with the last block line, as that line may itself be the AST line; with no
  // block lines it is empty and the loop reads on.
  s = last;
  while (!starts(s, "AST")) {
    ps.thirds = 2;
    // Running out of lines here is not a Defect: the caller reports missing mesh data and the
    // header and grids are kept.
    if (!in.more()) {
      ps.count = count;
      return false;
    }
    s = in.next();
    // A line of exactly 53 columns with a blank in column 9 counts as a count line. The largest
    // count wins, and a count of 1 is treated as 0: 1, 500, 300 ends at 500.
    if (s.size() == 53 && s[8] == ' ') {
      const std::int32_t c = rounded_field(s, in.number(), 1);
      count = std::max(count, c);
      if (count == 1) count = 0;
    }
  }
  ps.count = count;
  // "Also when the only such line is the last line of the file": the sections need what follows.
  return in.more();
}

// The fin counts and factors of the AST line `s`; false (a defective ending) when the end
// conversion has no factor of this file.
bool read_fin_header(Pass& ps, Lines& in, const std::string& s, std::int32_t& n, std::int32_t& m) {
  auto& t = ps.t;
  auto& tv = ps.title;
  const std::int32_t an = in.number();
  n = rounded_field(s, an, 8);
  m = rounded_field(s, an, 18);
  // 2999 keeps the packed indices in range: the last parameter line ends at 4 * 2999 - 4 + 3 =
  // 11995, just below slot 11996, which holds m.
  check_count(n, 0, 2999, an, 8, "fin profile lines");
  check_count(m, 0, 2999, an, 18, "fin parameter lines");
  auto& head = t.fin_prof_pts[HeatxTables::fin_prof_header].w;
  head[0] = float(n);
  t.fin_elem_idx[11996] = m;
  double s0 = 0;
  if (s.size() == 136) {
    s0 = real_field(s, an, 28) / 4.5126;
    head[2] = float(real_field(s, an, 38));
    auto& h = t.fin_param_rows[HeatxTables::fin_prof_header];
    h[0] = real_field(s, an, 48);
    h[1] = real_field(s, an, 58);
    h[2] = real_field(s, an, 68);
  }
  // The end conversion may use only a factor of this file.
  if (s.size() != 136 || t.fin_param_rows[HeatxTables::fin_prof_header][1] == 0) {
    ps.ending = Ending::defective;
    return false;
  }
  ps.convert = true;
  // Row 77 exists only in files with 80 or more header rows; with 60 it is 0 and the second
  // formula applies. That one keeps 85 % of the distance from 1: s0 = 1.2 becomes 1.17.
  if (row(t, tv, 77, 2) == 1) {
    head[1] = float(s0);
    ps.method = " 新解法";
  } else {
    head[1] = float((s0 - 1) * 0.85 + 1);
    ps.method = " 旧解法";
  }
  return true;
}

// The pipe order line; false (a defective ending) when its counts are not digits.
bool read_pipe_order_line(Pass& ps, Lines& in) {
  auto& t = ps.t;
  auto& tv = ps.title;
  const std::string p = in.next();
  const std::int32_t pn = in.number();
  // Columns 16 and 26 are the last columns of the two count fields, so a right-aligned count must
  // have a digit there.
  auto digit = [&](std::size_t c) { return p.size() >= c && p[c - 1] >= '0' && p[c - 1] <= '9'; };
  if (!digit(16) || !digit(26)) {
    ps.ending = Ending::defective;
    return false;
  }
  tv.grp3 = rounded_field(p, pn, 8);
  tv.grp4 = rounded_field(p, pn, 18);
  check_count(tv.grp3, 0, HeatxTables::kPipeMax, pn, 8, "pipes of row 3");
  check_count(tv.grp4, 0, HeatxTables::kPipeMax, pn, 18, "pipes of row 4");
  const std::int32_t S = tv.grp3 + tv.grp4;
  for (std::int32_t q = 1; q <= S; ++q) {
    // Entry q takes two pairs of 2 columns and one spare: q = 1 reads columns 28-29 and 30-31, q =
    // 2 reads 33-34 and 35-36.
    const std::int32_t x = int_field(p, pn, 5 * q + 23, 2);
    const std::int32_t mm = int_field(p, pn, 5 * q + 25, 2);
    if (x != 3 && x != 4) throw Defect{pn, 5 * q + 23, "the order code " + std::to_string(x) + " names no pipe row (3 or 4)", "順番コード " + std::to_string(x) + " が管列（3か4）ではありません"};
    if (mm < 1 || mm > HeatxTables::kPipeMax) throw Defect{pn, 5 * q + 25, "the order item " + std::to_string(mm) + " is out of range", "順番項目 " + std::to_string(mm) + " が範囲外です"};
    // The first grp3 entries form the list of row 3, the rest that of row 4. The code x inside a
    // record says which row the values come from, and it may differ from the list that holds the
    // record.
    auto& rec = q <= tv.grp3 ? t.pipe_lay_rec(3, q) : t.pipe_lay_rec(4, q - tv.grp3);
    rec[0] = x;
    rec[1] = mm;
  }
  // Default for files without the three trailing numbers; slots 9 and 12 then stay at the 0 of the
  // reset.
  t.fpipe_set[11] = nint(row(t, tv, 2, 1));
  if (p.size() >= std::size_t(5 * S + 33)) {
    t.fpipe_set[9] = int_field(p, pn, 5 * S + 28, 2);
    t.fpipe_set[11] = int_field(p, pn, 5 * S + 30, 2);
    t.fpipe_set[12] = int_field(p, pn, 5 * S + 32, 2);
  }
  return true;
}

// The two pipe value lines, then the values put in pipe order.
void read_pipe_values(Pass& ps, Lines& in) {
  auto& t = ps.t;
  auto& tv = ps.title;
  std::int32_t nb3 = 0, nb4 = 0;
  for (int line = 1; line <= 2; ++line) {
    const std::string p = in.next();
    const std::int32_t pn = in.number();
    const std::int32_t a = rounded_field(p, pn, 8), b = rounded_field(p, pn, 18);
    if (line == 1) {
      nb3 = a, nb4 = b;
      check_count(nb3, 0, HeatxTables::kPipeMax, pn, 8, "row-3 values");
      check_count(nb4, 0, HeatxTables::kPipeMax, pn, 18, "row-4 values");
      t.qui_blk[2].extra = nb3;
      t.qui_blk[3].extra = nb4;
    } else {
      t.hx_row_tab[0][19] = real_field(p, pn, 8);
      t.hx_row_tab[0][20] = real_field(p, pn, 18);
    }
    for (std::int32_t q = 1; q <= nb3 + nb4; ++q) {
      const double v = real_field(p, pn, 10 * q + 18);
      const std::size_t r = std::size_t(q <= nb3 ? q : q - nb3);
      if (line == 1) t.dennetu_coef[r][q <= nb3 ? 3 : 4] = v;
      else t.hx_row_tab[r][q <= nb3 ? 19 : 20] = v;
    }
  }
  // Pipe order.
  for (std::int32_t j = 3; j <= 4; ++j) {
    const std::int32_t C = j == 3 ? tv.grp3 : tv.grp4;
    // Columns 16 and 17 take the values of lists 3 and 4 in pipe order, while the source values
    // stay in 19 and 20. Source and target columns must stay apart, since a list may draw from
    // either row.
    auto v = [&](std::int32_t p) -> double& { return t.hx_row_tab[std::size_t(p)][std::size_t(16 + (j - 3))]; };
    for (std::int32_t p = 1; p <= C; ++p) {
      const auto& rec = t.pipe_lay_rec(j, p);
      t.dennetu_coef[std::size_t(p)][std::size_t(j - 2)] = t.dennetu_coef[std::size_t(rec[1])][std::size_t(rec[0])];
      v(p) = t.hx_row_tab[std::size_t(rec[1])][std::size_t(16 + rec[0])];
    }
    if (C >= 1) v(C + 1) = v(C) + (v(C) - v(C - 1)) / 2;
    // The value for index 0 comes from the leading fields of the second line and serves as the
    // neighbour before the first pipe.
    v(0) = t.hx_row_tab[0][std::size_t(16 + j)];
    for (std::int32_t p = 1; p <= C; ++p) {
      const auto& rec = t.pipe_lay_rec(j, p);
      // Stores the limits between neighbours under the pipe's own number, not its place in the
      // order. With v(0) = 10, v(1) = 20, v(2) = 30 and C = 2, v(3) is 35: the first pipe gets 15
      // and 25, the second 25 and 35.
      t.hx_row_tab[std::size_t(rec[1])][std::size_t(22 + rec[0])] = p == C ? v(C + 1) : (v(p) + v(p + 1)) / 2;
      t.hx_row_tab[std::size_t(rec[1])][std::size_t(19 + rec[0])] = (v(p) + v(p - 1)) / 2;
    }
  }
}

// The n fin profile lines and the m fin parameter lines.
void read_fins(Pass& ps, Lines& in, std::int32_t n, std::int32_t m) {
  auto& t = ps.t;
  for (std::int32_t p = 1; p <= n; ++p) {
    const std::string f = in.next();
    const std::int32_t fn = in.number();
    // The flag is read only from lines of exactly 81 columns; other lengths count as flag 1. The
    // stored flag is inverted: 1 becomes 0, other digits become 1.
    const std::int32_t flag = f.size() == 81 ? (f[80] >= '0' && f[80] <= '9' ? f[80] - '0' : -1) : 1;
    if (flag < 0) throw Defect{fn, 81, "column 81 is not a digit", "81桁目が数字ではありません"};
    t.fin_prof_flag[std::size_t(p)] = flag == 1 ? 0 : 1;
    auto& w = t.fin_prof_pts[std::size_t(p)].w;
    // Each coordinate is built from base fields and offsets: column 31 is subtracted from column
    // 1, column 41 is added to column 11, and column 21 changes sign.
    w[0] = float(real_field(f, fn, 1) - real_field(f, fn, 31));
    w[1] = float(real_field(f, fn, 11) + real_field(f, fn, 41));
    w[2] = float(-real_field(f, fn, 21));
  }
  std::int32_t q = 0;
  for (std::int32_t k = 1; k <= m; ++k) {
    const std::string f = in.next();
    const std::int32_t fn = in.number();
    const std::int32_t flag = f.size() == 71 ? (f[70] >= '0' && f[70] <= '9' ? f[70] - '0' : -1) : 1;
    if (flag < 0) throw Defect{fn, 71, "column 71 is not a digit", "71桁目が数字ではありません"};
    // Lines with another flag are dropped and the kept ones are packed without gaps: flags 1, 0, 1
    // give q = 2, with the third line in row 2 and integer slots 4 to 7.
    if (flag != 1) continue;
    ++q;
    for (int c = 0; c < 4; ++c) t.fin_elem_idx[std::size_t(4 * q - 4 + c)] = rounded_field(f, fn, 1 + 10 * c);
    for (int c = 0; c < 3; ++c) t.fin_param_rows[std::size_t(q)][std::size_t(c)] = real_field(f, fn, 41 + 10 * c);
  }
  // The number of kept lines, which can be smaller than the m stored in slot 11996.
  t.fin_elem_idx[11999] = q;
}

// The sections after the header block and the skipped lines.
void read_sections(Pass& ps, Lines& in, bool& cancelled_by_no_ast) {
  const std::string last = read_grids(ps, in);
  std::string ast;
  // The ending stays at success here; the separate flag tells Read_Qv_data that the mesh part is
  // absent.
  if (!find_ast_line(ps, in, last, ast)) {
    cancelled_by_no_ast = true;
    return;
  }
  std::int32_t n = 0, m = 0;
  // On false the callee has already set the defective ending, so returning is enough.
  if (!read_fin_header(ps, in, ast, n, m)) return;
  if (!read_pipe_order_line(ps, in)) return;
  read_pipe_values(ps, in);
  read_fins(ps, in, n, m);
  ps.ending = Ending::success;
  ps.thirds = 3;
}

std::string fixed4(double v) {
  char b[64];
  std::snprintf(b, sizeof b, "%.4f", v);
  return b;
}

// What the main window shows after the header block.
void show_header(State& st, const Pass& ps) {
  auto& f1 = st.forms;
  const auto& t = ps.t;
  const bool reverse = t.qv_model_values[17] >= 0.1;
  f1.form1_params.gyaku_panel.caption = f1.form1_params.Gyaku.caption = reverse ? "逆燃" : "正燃";
  f1.form1_params.gyaku_panel.font.color = reverse ? core::RColor(155, 0, 155) : core::RColor(205, 0, 0);
  f1.form1_params.gyaku_panel.color = reverse ? core::RColor(255, 215, 255) : core::RColor(255, 225, 225);
  f1.form1_view.qv_panel.color = reverse ? core::RColor(105, 0, 105) : core::RColor(115, 15, 10);
  f1.form1_params.Qv_panel_2.color = reverse ? core::RColor(245, 215, 240) : core::RColor(255, 235, 235);
  f1.form1_params.qpanel.color = reverse ? core::RColor(255, 255, 200) : core::RColor(255, 200, 255);
  f1.form1_params.qv_time.width = f1.form1_params.qv_v3.width - f1.form1_params.Gyaku.width;
  f1.form1_params.Gyaku.left = f1.form1_params.qv_time.left + f1.form1_params.qv_time.width;
  f1.form1_params.Gyaku.visible = true;
  f1.form1_params.Label_gyakunen.caption = f1.form1_params.gyaku_panel.caption;
  const double fint = t.qv_model_values[290];
  // The caption drops the sign; the colour carries it, blue above zero and red otherwise.
  f1.form1_params.fint_mt.caption = num(std::fabs(fint));
  f1.form1_params.fint_mt.font.color = fint > 0 ? gui::clBlue : gui::clRed;
  f1.form1_params.ryou_1QV.caption = num(t.qv_model_values[912]);
  f1.form1_params.ryou_2QV.caption = num(t.qv_model_values[916]);
  f1.form1_params.ryou_1QV.width = f1.form1_params.ryou_2QV.width = f1.form1_params.ryou_1SF.width = f1.form1_params.ryou_2SF.width = 21;
  f1.form1_params.ryou_qv.width = 24;
  gui::Control* order[] = {&f1.form1_params.ryou_qv, &f1.form1_params.ryou_1SF, &f1.form1_params.ryou_1QV, &f1.form1_params.ryou_2SF, &f1.form1_params.ryou_2QV};
  // Places each control at the right edge of the one before it, so the widths above must be set
  // first.
  for (int k = 1; k < 5; ++k) order[k]->left = order[k - 1]->left + order[k - 1]->width;
  f1.form1_params.ryou_1QV.font.color = f1.form1_params.ryou_2QV.font.color = gui::clBlue;
  f1.form1_params.Gyaku.font.color = f1.form1_params.gyaku_panel.font.color;
  f1.form1_params.Fpanel.color = f1.form1_params.qpanel.color;
  auto& f13 = st.forms.form13;
  f13.QV_V0.set_text(" QV_Ovant モデル保存 Ver.=" + fixed4(t.qui_data_ver));
  f13.QV_V1.set_text(" QV_Ovant モデル作成時データ Ver.=" + fixed4(t.qv_model_values[2]));
  // Slot 854 is row 72 column 3. A file with 60 header rows leaves it at 0 and so gets the text
  // for 2.900 or earlier.
  f13.QV_V2.set_text(std::fabs(t.qv_model_values[854]) <= 1.9 ? " QV_Ovant 計算時バージョン =2.900　以前"
                                                               : " QV_Ovant 計算 Ver.=" + fixed4(t.qv_model_values[854]));
  const bool checked = t.qv_model_values[54] >= 0.01 && t.qv_model_values[855] >= 1;
  f13.QV_V3.set_text(checked ? " QV_Ovant 熱応力メッシュ確認 Ver.=" + fixed4(t.qv_model_values[855]) : " QV_Ovant 熱応力メッシュ確認は未完了");
}

// The closing steps of every ending of a full pass.
void closing(State& st, const std::string& pname, const std::string& name, std::int32_t count) {
  auto& f1 = st.forms;
  auto& f13 = st.forms.form13;
  const auto& t = st.heatx;
  auto from = [](const std::string& s, std::size_t k) { return s.size() >= k ? s.substr(k - 1) : std::string(); };
  f1.form1_params.qv_v0.caption = from(f13.QV_V0.text(), 17);
  // Position 11 drops the ten leading characters " QV_Ovant ". The caption is cut from the Form13
  // text, so that text must be set before this runs.
  f1.form1_params.qv_v2.caption = from(f13.QV_V2.text(), 11);
  const bool checked = t.qv_model_values[54] >= 0.01 && t.qv_model_values[855] >= 1;
  f1.form1_params.qv_v3.caption = checked ? "確認 Ver.=" + fixed4(t.qv_model_values[855]) : "確認は未完了";
  // Must be read before the branches below overwrite the colour: with CheckBox1 checked, a green
  // display from the previous file stays green.
  const bool was_green = f1.form1_params.qv_time.font.color == core::RColor(0, 128, 0);
  std::string text = "回数=" + std::to_string(count);
  if (count > 15000) {
    f1.form1_params.qv_time.color = core::RColor(255, 200, 200);
    f1.form1_params.qv_time.font.color = gui::clRed;
  } else {
    text += "**";
    f1.form1_params.qv_time.color = core::RColor(100, 200, 255);
    f1.form1_params.qv_time.font.color = gui::clBlue;
  }
  // A count of 1500 shows "回数=1500** ×" in green, 10000 shows "回数=10000**" in blue unless green is
  // carried over, and 20000 shows "回数=20000" in red under the same condition.
  if (count <= 2000 || (f1.form1_choices.CheckBox1.checked() && was_green)) {
    text += " ×";
    f1.form1_params.qv_time.font.color = core::RColor(0, 128, 0);
  }
  f1.form1_params.qv_time.caption = text;
  st.app.data_path = core::Dname_path_ya(pname);
  f1.form1_params.Gyaku.color = f1.form1_params.qv_time.color;
  f1.form1_progress.ProgressBar1.visible = false;
  script::Button_Draw(st);
  (void)name;
}

}  // namespace

// Resets 80 header flags, 80 rows of 12 model values and the fin and tube counts. Read_Qv_data
// repeats these steps on its copy instead of calling this function, so a change here is needed
// there too.
void para_init(State& st) {
  auto& t = st.heatx;
  for (int r = 1; r <= 80; ++r) t.qv_header[std::size_t(r)] = 0;
  for (int s = 0; s < 960; ++s) qv(st, s) = 0;
  t.fin_prof_pts[core::HeatxTables::fin_prof_header].w[0] = 0;
  t.fin_elem_idx[11996] = 0;
  for (int k = 9; k <= 12; ++k) t.qv_tube_counts[std::size_t(k)] = 0, t.fpipe_set[std::size_t(k)] = 0;
}

// Returns a length only in the short pass (dnaga_nomi); a full pass returns 0 whether it succeeds
// or not, and 0 is also the failure result of the short pass.
double Read_Qv_data(State& st, const std::string& pname, bool dnaga_nomi) {
  auto& f1 = st.forms;
  f1.form1_coords.smooz.visible = false;
  const std::string low = core::lower_ascii(pname);
  // The ending is compared in lower case, so "QUI" is accepted too; the length test keeps the
  // subtraction from wrapping around.
  if (low.size() < 3 || low.compare(low.size() - 3, 3, "qui") != 0) return 0;
  if (!platform::file_exists(st.plat, pname)) return 0;
  // A full pass replaces the loaded data: until it succeeds none are loaded, whoever called it,
  // so no wall table or heat card is built from the tables of an earlier file.
  if (!dnaga_nomi) set_Qv_data_on(st, false);
  const std::string name = core::Aname(pname);
  auto message = [&](const Defect& d) {
    st.plat.dialogs.message(st.english_ui ? "ERROR The design data file " + pname + " cannot be read: line " + std::to_string(d.line) +
                                                ", column " + std::to_string(d.column) + ": " + d.en + ". Nothing was changed."
                                          : "エラー　設計データファイル " + pname + " を読めません。" + std::to_string(d.line) + "行 " +
                                                std::to_string(d.column) + "桁目：" + d.ja + "。何も変更していません。");
  };
  auto lines = platform::read_lines(st.plat, pname);
  if (!lines) {
    message(Defect{0, 0, "the file cannot be opened", "ファイルを開けません"});
    return 0;
  }
  // A binary file: a NUL byte never belongs to a design data file.
  for (std::size_t k = 0; k < lines->size(); ++k)
    if ((*lines)[k].find('\0') != std::string::npos) {
      message(Defect{std::int32_t(k + 1), std::int32_t((*lines)[k].find('\0') + 1), "a binary byte (not a text file)", "バイナリのバイト（テキストファイルではありません）"});
      return 0;
    }
  Lines in(std::move(*lines));
  if (dnaga_nomi) {
    try {
      in.next();
      double length = 0, z1 = 0, z2 = 0;
      for (std::int32_t r = 2; r <= 77; ++r) {
        const std::string& s = in.next();
        if (r == 25) length = real_field(s, r, 3);
        if (r == 77) z1 = real_field(s, r, 3), z2 = real_field(s, r, 43);
      }
      st.mesh.xyz_work[1] = z1;
      st.mesh.xyz_work[2] = z2;
      return length;
    } catch (const Defect& d) {
      message(d);
      return 0;
    }
  }
  // Full pass: everything is read into a copy of the tables first.
  auto ps = std::make_unique<Pass>();
  ps->t = st.heatx;
  // The title values start from the current record, but the reset below clears the first two
  // through row(); the two group counts are kept until the pipe order line replaces them.
  ps->title = {st.output_plan.title.qui_pitch_num, st.output_plan.title.title_field3, st.output_plan.title.qui_grp3_n,
               st.output_plan.title.qui_grp4_n};
  auto& t = ps->t;
  for (int r = 1; r <= 80; ++r)
    for (int c = 1; c <= 7; ++c) row(t, ps->title, r, c) = 0;
  t.qui_data_ver = 0;
  for (int b = 1; b <= 9; ++b) t.qui_blk[std::size_t(b)].pts = t.qui_blk[std::size_t(b)].lines = 0;
  t.qv_line_int87 = t.qv_line_int91 = 0;
  {
    // para_init on the copy.
    for (int r = 1; r <= 80; ++r) t.qv_header[std::size_t(r)] = 0;
    // Turns the flat slot back into row and column so that slots 12 and 289 clear the title values
    // instead of the table.
    for (int s = 0; s < 960; ++s) row(t, ps->title, 1 + s / 12, 1 + s % 12) = 0;
    t.fin_prof_pts[core::HeatxTables::fin_prof_header].w[0] = 0;
    t.fin_elem_idx[11996] = 0;
    for (int k = 9; k <= 12; ++k) t.qv_tube_counts[std::size_t(k)] = 0, t.fpipe_set[std::size_t(k)] = 0;
  }
  bool no_ast = false;
  try {
    read_header(*ps, in);
    if (ps->ending == Ending::success) {
      // Each factor may be 1000000, so the product needs 64 bits. An oversized product does not
      // loop on past the data, because next() throws at the end of the file.
      for (std::int64_t k = 0; k < std::int64_t(t.qui_skip_a) * t.qui_skip_b; ++k) in.next();
      read_sections(*ps, in, no_ast);
    }
  } catch (const Defect& d) {
    message(d);
    return 0;
  }
  // The file could be read: its tables take the place of the old ones.
  f1.form1_params.Panel18.caption = ps->panel18;
  auto& bar = f1.form1_progress.ProgressBar1;
  bar.visible = true;
  // Shows how far the pass got: 2 of 3 puts the bar at two thirds of its range.
  if (ps->thirds > 0) bar.position = bar.min + (bar.max - bar.min) * ps->thirds / 3;
  script::Button_shoukyo(st);
  // The versions of the previous file go: a file that ends early shows none of them.
  auto& f13 = st.forms.form13;
  f13.QV_V0.set_text(" QV_Ovant モデル保存時データバージョン=0.0000");
  f13.QV_V1.set_text(" QV_Ovant モデル作成時データバージョン=0.0000");
  f13.QV_V2.set_text(" QV_Ovant 計算実行時バージョン=0.0000");
  f13.QV_V3.set_text(" QV_Ovant 熱応力メッシュ確認時バージョン=0.0000");
  f1.form1_menus.fname_genzai.caption = core::Aname(pname);
  f1.form1_view.Panel26.visible = false;
  // Multiplies the values by the factor from the AST line and subtracts 273: a value of 2.0 with a
  // factor of 400 becomes 527. This also runs when the pipe order line was defective, since the
  // factor was known by then.
  if (ps->convert)
    for (auto [i, k] : ps->grid_read) {
      auto& e = t.temp_grid(i, k);
      e[0] = float(double(e[0]) * t.fin_param_rows[core::HeatxTables::fin_prof_header][1] - 273);
    }
  if (ps->convert)
    for (auto [i, k, s] : ps->blk_read) {
      auto& e = t.blk_grid(i, k, s);
      e[0] = float(double(e[0]) * t.fin_param_rows[core::HeatxTables::fin_prof_header][1] - 273);
    }
  if (no_ast || ps->ending == Ending::defective) t.qv_header[1] = 0;
  st.heatx = std::move(t);
  auto& title = st.output_plan.title;
  title.qui_pitch_num = ps->title.pitch_num;
  title.title_field3 = ps->title.fins;
  title.qui_grp3_n = ps->title.grp3;
  title.qui_grp4_n = ps->title.grp4;
  st.heatx.qv_calc_count = ps->count;
  if (ps->header_done) show_header(st, *ps);
  // The solution method, once the AST line gave it, also when a later section is refused.
  if (!ps->method.empty()) st.forms.form13.Edit2.set_text(ps->method);
  switch (ps->ending) {
    case Ending::incomplete:
      f1.form1_coords.RfOvant.caption = "&データ " + name + " 読込未完了×";
      f1.form1_params.qv_vn.caption = name + "  ×";
      break;
    case Ending::compressed:
      break;
    case Ending::defective:
      f1.form1_coords.RfOvant.caption = name + " データ読込未完了×";
      st.plat.dialogs.message("データに不具合があります、最新のQv_Ovantにて保存し、再度読み込んでください");
      break;
    case Ending::success:
      // Shows "not finished" first; the caption is replaced below once the mesh part is known to
      // be present.
      f1.form1_coords.RfOvant.caption = name + " データ読込未完了×";
      if (no_ast) {
        if (st.script.run.panel_lock == 0) st.plat.dialogs.message("メッシュデータがありません。本データではモデル構築不可です。");
        break;
      }
      // The one place where the data count as loaded again after a full pass switched them off at
      // its start; the other endings leave them off although their tables were put in place.
      set_Qv_data_on(st, true);
      f1.form1_read.Output.enabled = true;
      f1.form1_read.Output_2.enabled = true;
      f1.form1_menus.out_kinkyuu.enabled = f1.form1_read.Output_2.enabled;
      f1.form1_params.qv_vn.caption = name;
      f1.form1_coords.RfOvant.caption = name + " 読込完了";
      break;
  }
  closing(st, pname, name, ps->count);
  return 0;
}

}  // namespace heatx
