/*
 * Loads an ELF result into the model tables: nodes, elements and a field vector per node, plus the
 * run time from the log beside it. The text is split into line views and a reader gathers
 * everything into a separate set of tables. When two node groups share numbers, a second pass over
 * the same lines repeats the work with the second group's numbers shifted. The model is
 * overwritten only after the passes have succeeded and found at least one node, with the caller's
 * hook run just before. Until then a failure shows a message, sets the script error and leaves the
 * model tables alone.
 */
#include "post/elf_result.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "core/app_state.h"
#include "core/element_kinds.h"
#include "core/elf_mesh.h"
#include "core/message_box.h"
#include "core/model_tables.h"
#include "core/node_table.h"
#include "core/number_format.h"
#include "core/state.h"
#include "core/text_helpers.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "post/field_numbers.h"
#include "forms/forms.h"
#include "forms/TForm1_choices.h"
#include "forms/TForm1_progress.h"
#include "forms/TForm13.h"

namespace post {

namespace {

// Columns count from 1, so c must be at least 1. A line that ends early gives a shorter or empty
// view, which the callers then reject as no number or skip.
std::string_view cols(std::string_view l, std::size_t c, std::size_t w) {
  if (c > l.size()) return {};
  return l.substr(c - 1, w);
}


// Line keys are compared without regard to case, on four characters at most; a shorter line gives
// a shorter key.
std::string upper4(std::string_view l) {
  std::string u(l.substr(0, std::min<std::size_t>(4, l.size())));
  for (char& c : u)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  return u;
}

// Runs of blanks and tabs count as one separator. The fields are views into l and are valid only
// as long as its text.
std::vector<std::string_view> blank_fields(std::string_view l) {
  std::vector<std::string_view> f;
  std::size_t k = 0;
  while (k < l.size()) {
    while (k < l.size() && (l[k] == ' ' || l[k] == '\t')) ++k;
    const std::size_t from = k;
    while (k < l.size() && l[k] != ' ' && l[k] != '\t') ++k;
    if (k > from) f.push_back(l.substr(from, k - from));
  }
  return f;
}

// Thrown inside a pass and caught in read_elf_mag, which discards that pass.
struct ReadError {
  std::string en, ja;
};

// Slot 0 of the row takes the kind code; the node numbers start at slot 1, as in the model's
// connectivity rows.
struct Element {
  std::array<std::int32_t, core::elem_row> row{};
  std::int32_t material = 0;
};

// One pass over the file: the tables it would write, held apart from the model.
struct Pass {
  // In order of first appearance; the place in this list, plus one, becomes the node's position in
  // the model.
  std::vector<std::int32_t> numbers;
  // Three values per node, already scaled, parallel to the numbers.
  std::vector<double> xyz;
  std::vector<std::int32_t> index;  // node number -> 1-based position, 0 unknown
  // Holds the node's position, not its number, so storing needs no further lookup.
  std::vector<std::pair<std::int32_t, std::array<double, 3>>> vectors;
  std::vector<Element> elements;
  // Set by a BOOK line. Without it an unknown line ends the pass, and the elements are not stored.
  bool book = false;
  bool capacity_reported = false;
  std::string message_en, message_ja;  // a result line for an unknown node
};

// Keeps references to the name and the lines, which must outlive it. It holds no results itself,
// so the same reader can run a second pass.
class Reader {
 public:
  Reader(State& st, const std::string& name, const std::vector<std::string_view>& lines, double scale)
      : st_(st), name_(name), lines_(lines), scale_(scale) {}

  // Walks the lines once and chooses by their key: BOOK, MGR nodes, M3GB vectors, anything else as
  // a possible element. The first pass runs with gap 0 and fills marks and largest; a later one
  // leaves both untouched and applies the gap to MGR2 nodes, M3GB vectors and elements of negative
  // type. All three must shift together, or references would land on nodes of the first group.
  Pass pass(std::int32_t gap, bool first, std::vector<std::uint8_t>& marks, std::int32_t& largest) {
    Pass p;
    const auto& app = st_.app;
    auto& bar = st_.forms.form1_progress.ProgressBar1;
    for (std::size_t k = 0; k < lines_.size(); ++k) {
      // Window messages run once a line, so the windows stay alive through a large result.
      st_.gui.process_messages_in_loop();
      line_ = std::int64_t(k) + 1;
      const std::string_view l = lines_[k];
      const std::string key = upper4(l);
      if (key.starts_with("BOOK")) {
        p.book = true;
        // A BOOK line after nodes have been read ends the pass, so a following book adds nothing.
        if (!p.numbers.empty()) break;
      } else if (key.starts_with("MGR")) {
        const auto raw = field_whole(cols(l, 10, 7));
        if (!raw) not_a_number();
        // With a gap of 500, MGR2 node 12 becomes 512, while node 12 of another MGR line keeps its
        // number.
        const std::int64_t num = *raw + (key == "MGR2" ? gap : 0);
        // Tested before the number is used as an index or narrowed to 32 bits; a number out of
        // range aborts the whole read.
        if (num < 1 || num >= app.node_num_max)
          capacity("Exceed limitation of node Number " + std::to_string(app.node_num_max),
                   "エラー　節点番号上限 " + std::to_string(app.node_num_max) + " を超えました");
        if (first) {
          largest = std::max(largest, std::int32_t(num));
          if (marks.size() <= std::size_t(num)) marks.resize(std::size_t(num) + 1, 0);
          // Marked ahead of the duplicate test below, so that a number used in both groups carries
          // both bits. Skipping duplicates first would hide the very clash that the gap is
          // computed from.
          marks[std::size_t(num)] |= key == "MGR2" ? core::kSecondGroup : core::kFirstGroup;
        }
        if (p.index.size() <= std::size_t(num)) p.index.resize(std::size_t(num) + 1, 0);
        // A repeated node keeps the coordinates of its first line.
        if (p.index[std::size_t(num)] != 0) continue;
        if (std::int64_t(p.numbers.size()) + 1 >= app.node_ele_max - 1) {
          report_capacity(p, "nodes");
          continue;
        }
        const auto x = field_real(cols(l, 26, 19)), y = field_real(cols(l, 46, 19)), z = field_real(cols(l, 66, 19));
        if (!x || !y || !z) not_a_number();
        p.numbers.push_back(std::int32_t(num));
        // Taken after the push, so positions start at 1 and 0 stays free to mean unknown.
        p.index[std::size_t(num)] = std::int32_t(p.numbers.size());
        p.xyz.insert(p.xyz.end(), {*x * scale_, *y * scale_, *z * scale_});
        if (p.numbers.size() % 10000 == 0) bar.position = std::int32_t(p.numbers.size() % 100000);
      } else if (key == "M3GB") {
        const auto raw = field_whole(cols(l, 10, 7));
        if (!raw) not_a_number();
        const std::int64_t num = *raw + gap;
        // A vector for an unknown node ends the pass without an exception: what was gathered so
        // far is kept and stored, and the message waits until then.
        if (num < 1 || std::size_t(num) >= p.index.size() || p.index[std::size_t(num)] == 0) {
          p.message_en = "Post prcessing M3G " + std::to_string(num) + " Does not Exist";
          p.message_ja = "計算結果において M3G " + std::to_string(num) + " 存在しません mgr2_sft=" + std::to_string(gap);
          break;
        }
        const auto a = field_real(cols(l, 42, 19)), b = field_real(cols(l, 62, 19)), c = field_real(cols(l, 82, 19));
        if (!a || !b || !c) not_a_number();
        p.vectors.push_back({p.index[std::size_t(num)], {*a, *b, *c}});
      } else {
        // Negative types belong to the second node group; the absolute value is the number of
        // nodes.
        const std::int32_t type = core::elf_elem_type(key);
        const std::int32_t count = std::abs(type);
        // Not an element line. Once a book has begun such lines are passed over; before it they
        // end the pass.
        if (count < 4) {
          if (p.book) continue;
          break;
        }
        if (std::int64_t(p.elements.size()) + 1 >= app.node_ele_max - 1) {
          report_capacity(p, "elements");
          continue;
        }
        const auto f = blank_fields(l);
        // Four leading fields come before the nodes, the fourth being the material. An element of
        // 8 nodes therefore needs at least 12 fields.
        if (std::int32_t(f.size()) < 4 + count) fail("the element line has too few fields", "要素行の項目が足りません");
        Element e;
        const auto material = field_whole(f[3]);
        if (!material) not_a_number();
        e.material = std::int32_t(*material);
        // Node s stands in field 3 + s counted from 0. The upper bound keeps the copy inside the
        // row whatever count the type gives.
        for (std::int32_t s = 1; s <= std::min(count, core::elem_row - 1); ++s) {
          const auto n = field_whole(f[std::size_t(3 + s)]);
          if (!n) not_a_number();
          e.row[std::size_t(s)] = std::int32_t(*n + (type < 0 ? gap : 0));
        }
        // Derived from the finished row, so it has to follow the loop that fills in the nodes.
        e.row[0] = core::elem_kind_code(e.row.data());
        p.elements.push_back(e);
        if (p.elements.size() % 10000 == 0) bar.position = std::int32_t(p.elements.size() % 100000);
      }
    }
    return p;
  }

 private:
  [[noreturn]] void fail(const std::string& en, const std::string& ja) {
    throw ReadError{"Error: result file " + name_ + " line " + std::to_string(line_) + ": " + en,
                    "エラー　結果ファイル " + name_ + " の " + std::to_string(line_) + " 行目: " + ja};
  }
  [[noreturn]] void not_a_number() { fail("not a number where one is expected", "数値が必要な所に数値がありません"); }
  [[noreturn]] void capacity(const std::string& en, const std::string& ja) { throw ReadError{"Error: " + en, ja}; }
  // Storing stops at the capacity; the overflow is reported once per read.
  void report_capacity(Pass& p, const char* what) {
    if (p.capacity_reported) return;
    p.capacity_reported = true;
    const auto max = std::to_string(st_.app.node_ele_max);
    st_.plat.dialogs.message(st_.english_ui ? "Error: Exceed limitation of number of the " + std::string(what) + " " + max
                                            : "エラー　" + std::string(what[0] == 'n' ? "節点" : "要素") + "総数が　上限 " + max +
                                                  " を超えました");
    st_.script_error = true;
  }

  State& st_;
  const std::string& name_;
  const std::vector<std::string_view>& lines_;
  double scale_;
  std::int64_t line_ = 0;
};

// The views point into text, which must stay alive as long as they are used. A carriage return
// before the line break is dropped, and a final line without a break still counts.
std::vector<std::string_view> split(std::string_view text) {
  std::vector<std::string_view> v;
  std::size_t p = 0;
  while (p < text.size()) {
    std::size_t e = text.find('\n', p);
    if (e == std::string_view::npos) e = text.size();
    std::string_view l = text.substr(p, e - p);
    if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
    v.push_back(l);
    p = e + 1;
  }
  return v;
}

// Scale of the coordinates: 1 / v from an "mgsc v" line among the input file's first four
// lines, else 1000.
double length_scale(State& st, const std::string& meg) {
  if (!platform::file_exists(st.plat, meg)) return 1000;
  const auto lines = platform::read_lines(st.plat, meg);
  if (!lines) return 1000;
  for (std::size_t k = 0; k < std::min<std::size_t>(4, lines->size()); ++k) {
    const std::string& l = (*lines)[k];
    if (core::lower_ascii(l.substr(0, 4)) != "mgsc") continue;
    // "mgsc 1000" gives a factor of 0.001. A line without a readable number is passed over and the
    // search goes on.
    const auto v = field_real(std::string_view(l).substr(4));
    // A scale of 0 would make every coordinate infinite: such a line is not taken.
    if (v && *v != 0) return 1.0 / *v;
  }
  return 1000;
}

}  // namespace

// Shows the time between the first and the last readable TIME stamp of the log. A log that cannot
// be read counts as one without stamps.
void read_elf_mao(State& st, const std::string& file) {
  auto& f = st.forms.form13;
  const auto lines = platform::read_lines(st.plat, file);
  std::int32_t stamps = 0, start = 0, end = 0;
  if (lines)
    for (const auto& l : *lines) {
      if (cols(l, 22, 4) != "TIME") continue;
      const auto h = field_whole(cols(l, 34, 2)), m = field_whole(cols(l, 37, 2)), s = field_whole(cols(l, 40, 2));
      if (!h || !m || !s) continue;
      const std::int32_t t = std::int32_t(*h * 3600 + *m * 60 + *s);
      (stamps++ == 0 ? start : end) = t;
    }
  // Fewer than two stamps: no run time to show.
  if (stamps < 2) {
    f.Total_Time.set_text("*");
  } else {
    // From 23:59:30 (86370) to 00:01:10 (70) the end becomes 86470, which makes 100 seconds, shown
    // as 1 minute 40.
    if (end < start) end += 86400;  // the run passed midnight
    const std::int32_t elapsed = end - start;
    const std::int32_t minutes = elapsed / 60;
    f.Total_Time.set_text(" " + std::to_string(minutes) + "分" + std::to_string(elapsed - 60 * minutes) + "秒");
  }
  f.Edit11.set_text("*");
  for (gui::Edit* e : {&f.Edit12, &f.Edit18, &f.Edit19, &f.Edit20, &f.Edit25}) e->set_text(f.Edit11.text());
}

// The steps run in a fixed order: log and scale, file text, one or two passes, checks,
// before_store, tables. The log's boxes are filled before the result itself is opened, so they
// change even when the result is then refused. before_store may be empty; it is called once, when
// no refusal can follow.
void read_elf_mag(State& st, const std::string& file, const std::function<void()>& before_store) {
  auto& m = st.model;
  auto& bar = st.forms.form1_progress.ProgressBar1;
  st.forms.form1_choices.e_zokusei_mat.item_index = 1;
  const std::string base = file.substr(0, file.size() >= 4 ? file.size() - 4 : 0);
  if (platform::file_exists(st.plat, base + ".mao")) read_elf_mao(st, base + ".mao");
  const double scale = length_scale(st, base + ".meg");
  const auto text = platform::read_file(st.plat, file);
  if (!text) {
    st.plat.dialogs.message(st.english_ui ? "Error: result file " + file + " cannot be opened"
                                          : "エラー　結果ファイル " + file + " を開けません");
    st.script_error = true;
    return;
  }
  bar.max = 100000;
  bar.position = 1;
  bar.visible = true;
  // These are views into text, so text has to live until the last pass is done.
  const auto lines = split(*text);
  Reader reader(st, file, lines, scale);
  std::vector<std::uint8_t> marks;
  std::int32_t largest = 0;
  Pass p;
  try {
    p = reader.pass(0, true, marks, largest);
    // Node groups that share numbers: the second group moves behind the first.
    const std::int32_t gap = core::gap_mgr12(marks, largest);
    // Replaces the first pass completely, since the shift changes numbers, positions and
    // references alike. No clash means a single pass is enough.
    if (gap >= 1) p = reader.pass(gap, false, marks, largest);
  } catch (const ReadError& e) {
    st.plat.dialogs.message(st.english_ui ? e.en : e.ja);
    st.script_error = true;
    bar.visible = false;
    bar.position = 1;
    return;
  }
  // A file without a single node line is no ELF result: nothing of the model is replaced by it.
  // Without a book mark either, the format message says so; a file with one is told apart.
  if (p.numbers.empty()) {
    if (p.book)
      st.plat.dialogs.message(st.english_ui ? "Error: result file " + file + " holds no node of an ELF result"
                                            : "エラー　結果ファイル " + file + " に ELF の節点がありません");
    else
      core::message_box_unless_command_line(st, "Wrong Input data of ElF MEG File.", "ELF MEG 形式でありません");
    st.script_error = true;
    bar.visible = false;
    bar.position = 1;
    return;
  }
  if (before_store) before_store();
  if (!p.message_en.empty()) core::message_box_unless_command_line(st, p.message_en, p.message_ja);
  // The tables: nodes in the order of first appearance, elements, field vectors.
  core::node_lookup_clear(m);
  for (std::size_t k = 0; k < p.numbers.size(); ++k) {
    const auto i = k + 1;
    m.node_num[i] = p.numbers[k];
    m.node_num_to_idx[std::size_t(p.numbers[k])] = std::int32_t(i);
    // The gathered values count from 0 and the model from 1: node 2 takes xyz[3] to xyz[5] into
    // columns 1 to 3.
    for (int c = 0; c < 3; ++c) m.node_xyz[i][c + 1] = p.xyz[3 * k + std::size_t(c)];
  }
  m.node_count = std::int32_t(p.numbers.size());
  // The field components go into the displacement columns 1 to 3. When a node has several vectors,
  // the last one stays.
  for (const auto& [idx, v] : p.vectors)
    for (int c = 0; c < 3; ++c) m.node_vec[std::size_t(idx)][c + 1] = v[std::size_t(c)];
  m.neset_count = 0;
  const bool book = p.book;
  // Without a book mark the nodes and vectors are still stored, but no elements, and the format
  // message follows.
  m.elem_count = book ? std::int32_t(p.elements.size()) : 0;
  for (std::int32_t e = 1; e <= m.elem_count; ++e) {
    const auto& el = p.elements[std::size_t(e - 1)];
    std::copy(el.row.begin(), el.row.end(), m.elem_conn[std::size_t(e)]);
    m.elem_attr[std::size_t(e)][2] = el.material;
  }
  if (!book) core::message_box_unless_command_line(st, "Wrong Input data of ElF MEG File.", "ELF MEG 形式でありません");
  bar.visible = false;
  bar.position = 1;
}

}  // namespace post
