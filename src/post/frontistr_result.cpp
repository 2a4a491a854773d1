/*
 * Turns one step of an AVS UCD result text into rows of the model's tables. Read_Front_Datafile_a
 * works out the name of the mesh file beside the result, has that mesh loaded first when it
 * exists, and passes on to Read_Front_Datafile whether the result must supply the nodes and cells
 * itself. There a Reader goes through the text once from the front (counts, nodes, cells, data
 * label, values), gathers a FrontRead and throws ReadError at the first line it cannot use. The
 * tables are written after the parse and the fit check have both passed, so a refused result file
 * changes none of them. Failures reach the user through report, which also sets st.script_error.
 */
#include "post/frontistr_result.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <string>
#include <vector>

#include "core/app_state.h"
#include "core/command_handlers.h"
#include "core/model_tables.h"
#include "core/node_table.h"
#include "core/path_helpers.h"
#include "core/post_state.h"
#include "core/solver_state.h"
#include "core/state.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "post/field_numbers.h"
#include "forms/forms.h"
#include "forms/TForm1_busy.h"
#include "import/frontistr_reader.h"

namespace post {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }


// Positions (0-based) of every digit followed by a blank, from position `from` on.
std::vector<std::size_t> field_ends(std::string_view l, std::size_t from) {
  // A digit in the very last character has no blank after it and is not counted, so callers that
  // want that field append a blank first. Example: " 12 3.5 " gives the ends 2 and 6.
  std::vector<std::size_t> ends;
  for (std::size_t k = from; k + 1 < l.size(); ++k)
    if (is_digit(l[k]) && l[k + 1] == ' ') ends.push_back(k);
  return ends;
}

// Field k (0-based) of a line cut at the given ends: field 0 from the line's start, field k + 1
// from two characters after the end of field k.
std::string_view field(std::string_view l, const std::vector<std::size_t>& ends, std::size_t k) {
  // The 2 steps over the field's last digit and the blank behind it: with the ends 2 and 6, field
  // 1 is cut from 4 to 6. The caller must keep k below ends.size(). A line shorter than the one
  // the ends came from gives a shortened or empty field.
  const std::size_t from = k == 0 ? 0 : ends[k - 1] + 2;
  const std::size_t to = ends[k] + 1;
  if (from >= l.size() || to <= from) return {};
  return l.substr(from, std::min(to, l.size()) - from);
}

// Thrown by Reader and caught in Read_Front_Datafile. It carries the text in both languages, since
// the choice between them is made later, in report.
struct ReadError {
  std::string en, ja;
};

// The file's lines, cut from the one buffer read at the start.
class Lines {
 public:
  explicit Lines(std::string_view text) : text_(text) {}
  bool next(std::string_view& l) {
    if (pos_ >= text_.size()) return false;
    std::size_t e = text_.find('\n', pos_);
    // A last line without a newline still counts as a line; pos_ then lies past the end, and the
    // following call returns false.
    if (e == std::string_view::npos) e = text_.size();
    l = text_.substr(pos_, e - pos_);
    if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
    pos_ = e + 1;
    ++line_;
    return true;
  }
  std::int64_t line() const { return line_; }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
  std::int64_t line_ = 0;
};

struct Cell {
  std::int32_t number = 0;
  // Node numbers as the file writes them, not rows of the node table; the first `count` entries
  // are filled.
  std::int32_t nodes[10] = {};
  std::int32_t count = 0;
  bool tet = false;
};

// What one read found, held apart from the model until the whole file has been read.
struct FrontRead {
  std::vector<std::int32_t> node_numbers;
  // Three values for each entry of node_numbers: those of entry k start at 3 k.
  std::vector<double> xyz;
  std::vector<Cell> cells;
  bool displacement = false, temperature = false;
  std::vector<std::pair<std::int32_t, std::array<double, 4>>> values;  // node number, up to four values
  // Runs parallel to `values`: how many of the four values at the same place were read; the others
  // are padding zeros.
  std::vector<std::int32_t> value_counts;
};

// A single forward pass: the steps of run share the cursor L_, so their order is the order of the
// blocks in the file and none can be left out. The text and the name are held by reference and
// must outlive the reader.
class Reader {
 public:
  Reader(State& st, const std::string& name, std::string_view text, bool neyomi)
      : st_(st), name_(name), L_(text), neyomi_(neyomi) {}

  FrontRead run(std::int64_t& n_out) {
    std::string_view l;
    need(l);
    std::int64_t n = 0, m = 0;
    // Code 100 means that this first line is itself the count line. The prefix "nn" or "ee" then
    // asks define_hiteijyou for its first or second number.
    const std::int32_t code = define_hiteijyou(l);
    if (code == 100) {
      n = define_hiteijyou("nn" + std::string(l));
      m = define_hiteijyou("ee" + std::string(l));
    } else if (code >= 0 && code <= 20) {
      // With a step count in front, the count line is the fourth line of the file. A first line
      // that is not recognised gives code 0 and comes this way too; it is then refused below if
      // that fourth line yields no node count.
      need(l), need(l), need(l);
      n = define_hiteijyou("nn" + std::string(l));
      m = define_hiteijyou("ee" + std::string(l));
    } else {
      fail("the first line is not an AVS UCD header", "１行目が AVS UCD の見出しではありません");
    }
    if (n < 1 || m < 0) fail("no node and cell counts", "節点数・要素数がありません");
    const auto& app = st_.app;
    // The limit concerns a file that is to become the model; with a mesh already loaded, the room
    // for the values is checked in Read_Front_Datafile instead.
    if (neyomi_ && (n >= app.node_ele_max - 1 || m >= app.node_ele_max - 1))
      capacity("Exceed limitation of number of the nodes " + std::to_string(app.node_ele_max),
               "エラー　節点総数が　上限 " + std::to_string(app.node_ele_max) + " を超えました");
    n_out = n;
    FrontRead r;
    node_lines(r, n);
    cell_lines(r, m);
    data_header(r, l);
    data_lines(r, n, l);
    return r;
  }

 private:
  // The line named is the one read last; when the file ends too early, that is its last line.
  [[noreturn]] void fail(const std::string& en, const std::string& ja) {
    throw ReadError{"Error: result file " + name_ + " line " + std::to_string(L_.line()) + ": " + en,
                    "エラー　結果ファイル " + name_ + " の " + std::to_string(L_.line()) + " 行目: " + ja};
  }
  [[noreturn]] void capacity(const std::string& en, const std::string& ja) { throw ReadError{"Error: " + en, ja}; }
  void need(std::string_view& l) {
    if (!L_.next(l)) fail("the file ends too early", "ファイルが途中で終わっています");
  }

  void node_lines(FrontRead& r, std::int64_t n) {
    if (neyomi_) {
      r.node_numbers.reserve(std::size_t(n));
      r.xyz.reserve(3 * std::size_t(n));
    }
    std::vector<std::size_t> ends;
    std::string_view l;
    for (std::int64_t k = 0; k < n; ++k) {
      need(l);
      if (k == 0) {
        // The columns are taken from the first node line and used for the whole block, so the
        // later lines must be aligned with it. The blank lets a z coordinate at the very end of
        // the line count as a field.
        ends = field_ends(std::string(l) + " ", 0);
        if (ends.size() < 4) fail("a node line needs a number and three coordinates", "節点行に番号と座標３つが必要です");
      }
      // The line has been consumed even though its content is not wanted: the cursor must get past
      // the nodes to reach the cells and the values.
      if (!neyomi_) continue;
      const auto num = field_whole(field(l, ends, 0));
      const auto x = field_real(field(l, ends, 1)), y = field_real(field(l, ends, 2)), z = field_real(field(l, ends, 3));
      if (!num || !x || !y || !z) fail("not a number where one is expected", "数値が必要な所に数値がありません");
      if (*num < 1 || *num >= st_.app.node_num_max)
        capacity("Exceed limitation of node Number " + std::to_string(st_.app.node_num_max),
                 "エラー　節点番号上限 " + std::to_string(st_.app.node_num_max) + " を超えました");
      r.node_numbers.push_back(std::int32_t(*num));
      r.xyz.insert(r.xyz.end(), {*x, *y, *z});
    }
  }

  void cell_lines(FrontRead& r, std::int64_t m) {
    if (neyomi_) r.cells.reserve(std::size_t(m));
    std::string_view l;
    for (std::int64_t k = 0; k < m; ++k) {
      need(l);
      if (!neyomi_) continue;
      // A blank is appended, so that a last node field at the very end of the line is found.
      const std::string s = std::string(l) + " ";
      std::size_t first_end = std::string::npos;
      // The cell number ends at the first digit with a blank behind it, looked for within the
      // first 20 characters.
      for (std::size_t c = 0; c < 20 && c + 1 < s.size(); ++c)
        if (is_digit(s[c]) && s[c + 1] == ' ') {
          first_end = c;
          break;
        }
      // Unlike for the nodes, the ends are looked up afresh on each line, because the number of
      // nodes differs between cell types. The search starts at the twentieth character, past the
      // cell number and the type name.
      const auto node_ends = field_ends(s, 19);
      if (first_end == std::string::npos || node_ends.empty()) fail("a cell line needs a number and nodes", "要素行に番号と節点が必要です");
      Cell c;
      const auto num = field_whole(std::string_view(s).substr(0, first_end + 1));
      if (!num) fail("not a number where one is expected", "数値が必要な所に数値がありません");
      c.number = std::int32_t(*num);
      c.tet = s.size() >= 14 && s.compare(11, 3, "tet") == 0;
      // Nodes beyond the tenth are dropped; Cell has room for ten.
      c.count = std::int32_t(std::min<std::size_t>(node_ends.size(), 10));
      for (std::int32_t j = 0; j < c.count; ++j) {
        const std::size_t end = node_ends[std::size_t(j)];
        // No earlier node field marks where the first one starts, so it is taken as the eight
        // characters up to its last digit: an end at 25 gives 18 to 25. The later ones start two
        // characters after the end before them.
        const std::size_t from = j == 0 ? (end >= 7 ? end - 7 : 0) : node_ends[std::size_t(j) - 1] + 2;
        const auto v = field_whole(std::string_view(s).substr(from, end + 1 - from));
        if (!v) fail("not a number where one is expected", "数値が必要な所に数値がありません");
        c.nodes[j] = std::int32_t(*v);
      }
      r.cells.push_back(c);
    }
  }

  // Up to ten lines: the label of the data (displacement or temperature), then the first line
  // whose eighth character is a digit.
  void data_header(FrontRead& r, std::string_view& l) {
    for (int k = 0; k < 10; ++k) {
      need(l);
      if (l.substr(0, 8) == "DISPLACE") r.displacement = true;
      if (l.substr(0, 8) == "TEMPERAT") r.temperature = true;
      // A label line cannot pass for data: its eighth character is the last letter of the label.
      // The line that ends the search stays in `l`, and data_lines takes it as its first.
      if ((r.displacement || r.temperature) && l.size() >= 8 && is_digit(l[7])) return;
    }
    fail("no displacement or temperature data", "変位・温度のデータがありません");
  }

  void data_lines(FrontRead& r, std::int64_t n, std::string_view l) {
    r.values.reserve(std::size_t(n));
    // The value of a last field at the very end of a line counts too: a blank is appended.
    const auto ends = field_ends(std::string(l) + " ", 4);
    // The ends are looked for from the fifth character on and, taken from the first data line,
    // hold for the whole block. Example: "       1 2.5E-01 0.0" gives the ends 7, 15 and 19, that
    // is node 1 with two values.
    if (ends.empty()) fail("a data line needs a node number", "データ行に節点番号が必要です");
    for (std::int64_t k = 0; k < n; ++k) {
      // The first data line was already read by data_header; reading here at k = 0 would lose that
      // node.
      if (k > 0) need(l);
      const std::string s = std::string(l) + " ";
      const auto num = field_whole(field(s, ends, 0));
      if (!num) fail("not a number where one is expected", "数値が必要な所に数値がありません");
      std::array<double, 4> v{};
      const std::int32_t count = std::int32_t(std::min<std::size_t>(ends.size() - 1, 4));
      for (std::int32_t c = 0; c < count; ++c) {
        const auto x = field_real(field(s, ends, std::size_t(c) + 1));
        if (!x) fail("not a number where one is expected", "数値が必要な所に数値がありません");
        v[std::size_t(c)] = *x;
      }
      if (count == 0) continue;  // a line with no value
      r.values.push_back({std::int32_t(*num), v});
      r.value_counts.push_back(count);
    }
  }

  State& st_;
  const std::string& name_;
  Lines L_;
  bool neyomi_;
};

// Returns false so that a caller can report and leave in one statement.
bool report(State& st, const std::string& en, const std::string& ja) {
  st.plat.dialogs.message(st.english_ui ? en : ja);
  st.script_error = true;
  return false;
}

}  // namespace

std::int32_t define_iter_front(std::string_view buf) {
  const auto last = buf.rfind('.');
  // A period at position 0 leaves nothing to search before it, and last - 1 would wrap around to a
  // search of the whole name.
  if (last == std::string_view::npos || last == 0) return 0;
  const auto before = buf.rfind('.', last - 1);
  if (before == std::string_view::npos) return 0;
  const auto text = buf.substr(before + 1, last - before - 1);
  std::int32_t v = 0;
  const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
  // The whole text must be consumed: "0005" gives 5, while "5a", an empty text, a negative number
  // or one too large for 32 bits gives -1.
  if (text.empty() || r.ec != std::errc() || r.ptr != text.data() + text.size() || v < 0) return -1;
  return v;
}

std::int32_t define_hiteijyou(std::string_view buf) {
  if (buf.starts_with("nn") || buf.starts_with("ee")) {
    const std::string s = std::string(buf) + " ";
    const auto ends = field_ends(s, 2);
    if (ends.empty()) return 0;
    const bool second = buf.starts_with("ee");
    if (second && ends.size() < 2) return 0;
    // Example: "nn120 80 3 0 0" has its first ends at 4 and 7, so the first number is cut from 2
    // to 4 (120) and the second from 6 to 7 (80).
    const std::size_t from = second ? ends[0] + 2 : 2;
    const std::size_t to = second ? ends[1] : ends[0];
    const auto v = field_whole(std::string_view(s).substr(from, to + 1 - from));
    return v && *v >= 0 && *v <= INT32_MAX ? std::int32_t(*v) : 0;
  }
  // No blank is appended here, so a number that closes the line is not counted: the five numbers
  // of "120 80 3 0 0" give four ends. A lone "3" gives none and is read as a count.
  const auto ends = field_ends(buf, 0);
  if (ends.size() == 4) return 100;
  if (ends.empty() && !buf.empty() && std::all_of(buf.begin(), buf.end(), is_digit)) {
    const auto v = field_whole(buf);
    return v && *v <= INT32_MAX ? std::int32_t(*v) : 0;
  }
  return 0;
}

bool Read_Front_Datafile(State& st, const std::string& data, bool neyomi) {
  auto& m = st.model;
  const std::int32_t s = define_iter_front(data);
  if (s < 0)
    return report(st, "Error: result file " + data + ": the step number between the last two periods is not a whole number",
                  "エラー　結果ファイル " + data + " の最後の二つのピリオドの間のステップ番号が整数ではありません");
  const auto text = platform::read_file(st.plat, data);
  if (!text)
    return report(st, "Error: result file " + data + " cannot be opened", "エラー　結果ファイル " + data + " を開けません");
  std::int64_t n = 0;
  FrontRead r;
  try {
    Reader reader(st, data, *text, neyomi);
    r = reader.run(n);
  } catch (const ReadError& e) {
    return report(st, e.en, e.ja);
  }
  const auto model_row = [&](std::int32_t num) {
    // 0 stands for a node the model does not have; this works because the rows of the node table
    // start at 1.
    return num >= 1 && std::size_t(num) < m.node_num_to_idx.size() ? m.node_num_to_idx[std::size_t(num)] : 0;
  };
  // The step's rows n s + 1 .. n s + n must lie inside node_vec. Values of an existing model
  // land at n s + its node index, which reaches further when the mesh has more nodes than the
  // file's count line says.
  std::int64_t reach = n;
  if (!neyomi)
    for (const auto& v : r.values) reach = std::max<std::int64_t>(reach, model_row(v.first));
  const std::int64_t rows = std::int64_t(m.node_vec.rows());
  // The sum is the highest row the values can reach. Step 5 of 100 nodes needs row 600, so the
  // table must have at least 601 rows, row 0 included. The product is taken in 64 bits because
  // both factors come from the file and its name.
  if (n * std::int64_t(s) + reach >= rows)
    return report(st,
                  "Error: result file " + data + ": step " + std::to_string(s) + " of " + std::to_string(n) +
                      " nodes does not fit the result table (" + std::to_string(rows - 1) + " rows)",
                  "エラー　結果ファイル " + data + " のステップ " + std::to_string(s) + "（節点数 " + std::to_string(n) +
                      "）は結果テーブル（" + std::to_string(rows - 1) + " 行）に入りません");
  if (neyomi) {
    std::int32_t largest = 0;
    for (const auto num : r.node_numbers) largest = std::max(largest, num);
    // From here on nothing is refused any more: whatever can turn the file down has to be checked
    // above, or a half-replaced model would remain.
    core::node_lookup_clear(m);
    for (std::size_t k = 0; k < r.node_numbers.size(); ++k) {
      const auto i = k + 1;
      m.node_num[i] = r.node_numbers[k];
      // A node number that occurs twice resolves to its later row.
      m.node_num_to_idx[std::size_t(r.node_numbers[k])] = std::int32_t(i);
      for (int c = 0; c < 3; ++c) m.node_xyz[i][c + 1] = r.xyz[3 * k + std::size_t(c)];
    }
    m.node_count = std::int32_t(r.node_numbers.size());
    for (std::size_t k = 0; k < r.cells.size(); ++k) {
      const auto e = k + 1;
      const Cell& c = r.cells[k];
      std::int32_t* conn = m.elem_conn[e];
      std::fill(conn, conn + core::elem_row, 0);
      std::copy(c.nodes, c.nodes + c.count, conn + 1);
      conn[0] = c.count;
      std::int32_t* a = m.elem_attr[e];
      a[0] = c.count;
      a[1] = a[2] = a[3] = 1;
      a[4] = c.number;
      if (c.tet) a[1] = -1;
      // The ten nodes stay in conn[1] to conn[10] and the attribute row keeps the count 10; the
      // count in conn[0] alone is lowered.
      if (c.tet && c.count == 10) conn[0] = 4;  // drawn by its corners
    }
    m.elem_count = std::int32_t(r.cells.size());
  }
  // Values: rows f (the step read last) and n s + f (the step's own block).
  for (std::size_t k = 0; k < r.values.size(); ++k) {
    const auto num = r.values[k].first;
    const std::int32_t f = model_row(num);
    if (f < 1) continue;  // a node the model does not have
    const auto& v = r.values[k].second;
    // Example: with n = 100 and s = 5, node row 7 fills rows 7 and 507. For step 0 both are the
    // same row. Nodes without a value in the file keep what their rows held before.
    for (const std::int64_t row : {std::int64_t(f), n * s + f}) {
      double* into = m.node_vec[std::size_t(row)];
      // Displacement lines fill columns 1 to 4 as far as they have values, so a fourth value lands
      // in the column that a pure temperature file uses. When both labels were met, the
      // displacement layout applies.
      if (r.displacement)
        for (std::int32_t c = 0; c < r.value_counts[k]; ++c) into[c + 1] = v[std::size_t(c)];
      else
        into[4] = v[0];
    }
  }
  return true;
}

bool Read_Front_Datafile_a(State& st, std::int32_t /*line*/, const std::string& data) {
  const auto vis = data.rfind(".vis");
  const bool gui = !st.app.command_line();
  if (vis == std::string::npos) {
    if (gui) st.plat.dialogs.message(st.english_ui ? "File is not AVS UCD File" : "ファイル名が　AVS UCD ファイルの名称で　ありません");
    return false;
  }
  // Cuts at the last ".vis": "part.vis_psf.0005.inp" leads to "part.msh", while define_iter_front
  // takes step 5 from the same name.
  const std::string mesh = data.substr(0, vis) + ".msh";
  auto& app = st.app;
  // The NEi Nastran radio button of the solver panel: its thermal-stress deck follows the mesh.
  if (st.solver.radio == core::SolverRadio::nei) {
    app.save_file_name[1] = mesh.substr(0, mesh.size() - 4) + ".nas";
    st.post.stress_from_heat = 1;
    app.data_path = core::Dname_EN_nashi(app.save_file_name[1]);
  }
  // The flag is tested, not the radio button, so the message also appears when stress_from_heat
  // was already set before this call.
  if (!st.forms.form1_busy.Teisi.visible && gui && st.post.stress_from_heat)
    st.plat.dialogs.message(st.english_ui ? "Input File Set to " + core::Aname_A(data) + " Output File set to " + app.save_file_name[1]
                                          : "入力ファイル " + core::Aname_A(data) + "　 に対して　保存ファイルは " +
                                                core::Aname_A(app.save_file_name[1]) + " となります ");
  const bool has_mesh = platform::file_exists(st.plat, mesh);
  if (has_mesh) {
    importer::Read_frontistr_inFile(st, mesh, false);
    // The outcome of the mesh read is taken from script_error. The values must not be read after a
    // failure, as they are placed through the node lookup of the loaded mesh.
    if (st.script_error) return false;
  }
  return Read_Front_Datafile(st, data, !has_mesh);
}

}  // namespace post
