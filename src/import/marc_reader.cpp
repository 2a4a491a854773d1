/*
 * Reads a Marc input deck into the node, element and set tables, line by line. Keyword lines pick
 * a mode, and the data lines after them go to the routine for that mode; a material block instead
 * pulls its own lines and puts back the keyword that ends it. Column layouts are worked out once,
 * from the first data line long enough, and then reused. Nodes and elements have to come before
 * the sets and materials that name them, because numbers are turned into table rows as they are
 * read. A handler that returns false ends the read.
 */
#include "import/marc_reader.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/app_state.h"
#include "import/import_state.h"
#include "core/model_tables.h"
#include "core/state.h"
#include "gui/widgets.h"
#include "import/deck_file.h"
#include "import/reader_support.h"
#include "script/messages.h"
#include "script/status_counts.h"
#include "forms/forms.h"
#include "forms/TForm1_busy.h"
#include "forms/TForm1_choices.h"
#include "forms/TForm1_progress.h"
#include "forms/TForm1_sets.h"
#include "forms/TForm1_status.h"

namespace importer {

namespace {

// Compares characters directly: unlike std::isdigit, this takes negative char values, such as
// bytes of Japanese text, and does not depend on the locale.
bool is_digit(char c) { return c >= '0' && c <= '9'; }

bool has_digit(std::string_view s) { return std::any_of(s.begin(), s.end(), is_digit); }

// Characters a..b (1-based, inclusive) of the line, cut at its end.
std::string_view cols(std::string_view line, std::int64_t a, std::int64_t b) {
  // Both ends are clamped, so a span wholly past the end of the line gives an empty view instead
  // of an exception from substr.
  if (a < 1) a = 1;
  if (b > std::int64_t(line.size())) b = std::int64_t(line.size());
  if (b < a) return {};
  return line.substr(std::size_t(a - 1), std::size_t(b - a + 1));
}

// A real field that may lack its exponent letter ("1.5-3" is 1.5E-3).
bool marc_real(std::string_view field, double& v) {
  std::string s(trim_blanks(field));
  // Starting at the second character keeps a leading sign as it is, and a sign after an E is not
  // preceded by a digit or a point. So "-2.5+2" becomes "-2.5E+2", while "1.5E-3" stays unchanged.
  for (std::size_t i = 1; i < s.size(); ++i) {
    if ((s[i] == '+' || s[i] == '-') && (is_digit(s[i - 1]) || s[i - 1] == '.')) {
      s.insert(i, 1, 'E');
      break;
    }
  }
  return parse_real(s, v);
}

// Marc element types read with special handling.
struct MarcType {
  std::int32_t type;
  bool tetrahedron;  // property -1
  bool wedge;        // six nodes laid out as 1, 2, 3, 3, 4, 5, 6, 6
};
// A type that is not in this table keeps property 1 and its nodes in the order of the deck.
constexpr std::array<MarcType, 8> kMarcTypes{{{134, true, false},
                                              {135, true, false},
                                              {164, true, false},
                                              {127, true, false},
                                              {130, true, false},
                                              {133, true, false},
                                              {136, false, true},
                                              {137, false, true}}};

// Tells run what the current data lines are; with none they are passed over until the next
// keyword.
enum class Mode { none, coordinates, connectivity, node_set, element_set, both_set, face_set };
enum class Keyword { none, set_definition, coordinates, connectivity, end, material };

// The set test searches the whole line and comes first; the other keywords have to stand at the
// very start of the line. Matching ignores case.
Keyword keyword_of(std::string_view line) {
  const std::string l = lower_ascii(line);
  if (l.find("define") != std::string::npos && l.find(" set") != std::string::npos &&
      (l.find(" face") != std::string::npos || l.find(" node") != std::string::npos ||
       l.find(" elem") != std::string::npos))
    return Keyword::set_definition;
  if (l.starts_with("coordinat")) return Keyword::coordinates;
  if (l.starts_with("connect")) return Keyword::connectivity;
  if (l.starts_with("initial") || l.starts_with("parameter")) return Keyword::end;
  if (l.starts_with("isotropic")) return Keyword::material;
  return Keyword::none;
}

// The set name: the last word of the keyword line.
std::string last_word(std::string_view line) {
  std::string name;
  // Each step from a separator to another character starts a new candidate, which runs to the end
  // of the line, so the last start wins: "define element set steel" gives "steel". A line without
  // a separator gives an empty name.
  for (std::size_t p = 0; p + 1 < line.size(); ++p) {
    const bool sep = line[p] == ' ' || line[p] == ',';
    const bool next_sep = line[p + 1] == ' ' || line[p + 1] == ',';
    if (sep && !next_sep) name = std::string(line.substr(p + 1));
  }
  return name;
}

// Removes the continuation marker of a set data line; true when the marker made it comma form.
bool strip_continuation(std::string& s) {
  bool comma = false;
  auto ends = [&](std::string_view tail) {
    return s.size() >= tail.size() && lower_ascii(std::string_view(s).substr(s.size() - tail.size())) == tail;
  };
  // The forms with a leading blank are tried first so that the blank goes with the marker: "1 to 8
  // c" becomes "1 to 8". From "1,2,3, c," the result is "1,2,3,", whose last comma still closes
  // the 3.
  if (ends(" c")) s.resize(s.size() - 2);
  if (ends(" c,")) {
    s.resize(s.size() - 3);
    comma = true;
  }
  if (ends("c")) s.resize(s.size() - 1);
  if (ends("c,")) {
    s.resize(s.size() - 2);
    comma = true;
  }
  return comma;
}

// Holds the state of one read: the mode, the column layouts and the element lookup. Its handlers
// share it, so an object serves one deck, and a handler reports its own error before it returns
// false.
class MarcReader {
 public:
  MarcReader(State& st, DeckFile& f) : st_(st), m_(st.model), f_(f) {}
  void run();

 private:
  bool next(std::string_view& line);
  bool coordinate_line(std::string_view line);
  bool connectivity_line(std::string_view line);
  bool open_set(std::string_view line);
  bool set_line(std::string_view line);
  bool face_line(std::string_view line);
  bool material_block();
  bool material_list(std::string_view line, std::int32_t material);
  void mark(std::int64_t number);
  void mark_range(std::int64_t a, std::int64_t b);
  // Built once, at the first set data line or material block, so the connectivity has to be read
  // by then.
  void ensure_lookup() {
    if (!elems_.built()) elems_.build(st_);
  }

  State& st_;
  core::ModelTables& m_;
  DeckFile& f_;
  Mode mode_ = Mode::none;
  ElemNumberIndex elems_;
  // Coordinate layout of the first coordinate line.
  bool coord_layout_ = false;
  // Columns count from 1: E_ is the last column of the node number, w_ the step from field to
  // field, D_ the number of coordinates and C1_ the column of the first comma.
  std::int64_t E_ = 0, w_ = 0, D_ = 0, C1_ = 0;
  bool coord_commas_ = false;
  // Connectivity layout of the first connectivity line.
  bool conn_layout_ = false;
  // cw_ is the fixed field width; ends_ and commas_ hold the columns, from 1, where the fields and
  // the commas of the first line end.
  std::int64_t cw_ = 0;
  std::vector<std::int64_t> ends_, commas_;
  bool conn_commas_ = false;
  // Entries in use in the face list over all surface sets, so new faces go in from face_used_ + 1.
  std::int64_t face_used_ = 0;
};

// Lines starting with "$" are skipped for every handler alike; an empty line is handed on, which
// is why the handlers test for length.
bool MarcReader::next(std::string_view& line) {
  while (f_.next(line))
    if (line.empty() || line[0] != '$') return true;
  return false;
}

void MarcReader::run() {
  std::string_view line;
  // Window messages run once a line of the main loop, so the windows stay alive.
  while ((st_.gui.process_messages_in_loop(), next(line))) {
    // The keyword is tested before the mode, so a new block ends the current one without an end
    // mark in the deck.
    switch (keyword_of(line)) {
      case Keyword::set_definition:
        mode_ = Mode::none;
        if (!open_set(line)) return;
        continue;
      case Keyword::coordinates:
        mode_ = Mode::coordinates;
        // Taken here so that the coordinate handler does not mistake it for a node.
        next(line);  // the block's parameter line
        continue;
      case Keyword::connectivity:
        mode_ = Mode::connectivity;
        next(line);
        continue;
      case Keyword::end:
        return;
      case Keyword::material:
        mode_ = Mode::none;
        // The block consumes its own lines; the keyword that stopped it has been put back and
        // comes up in the next turn.
        if (!material_block()) return;
        continue;
      case Keyword::none:
        break;
    }
    bool ok = true;
    switch (mode_) {
      case Mode::coordinates: ok = coordinate_line(line); break;
      case Mode::connectivity: ok = connectivity_line(line); break;
      case Mode::node_set:
      case Mode::element_set:
      case Mode::both_set: ok = set_line(line); break;
      case Mode::face_set: ok = face_line(line); break;
      case Mode::none: break;
    }
    if (!ok) return;
  }
}

bool MarcReader::coordinate_line(std::string_view line) {
  const std::int64_t L = std::int64_t(line.size());
  // Once the layout is known, a line without a digit in the last column of the node number is no
  // longer a node and ends the block. This comes before the length test so that short lines can
  // end it too.
  if (coord_layout_ && E_ >= 5 && L >= E_ && !is_digit(line[std::size_t(E_ - 1)])) {
    mode_ = Mode::none;
    return true;
  }
  if (L <= 30) return true;
  if (!coord_layout_) {
    std::vector<std::int64_t> dots, commas;
    for (std::int64_t p = 1; p <= L; ++p) {
      if (line[std::size_t(p - 1)] == '.') dots.push_back(p);
      if (line[std::size_t(p - 1)] == ',') commas.push_back(p);
    }
    // The decimal points give the layout of fixed columns, one to a coordinate. Points at 13, 33
    // and 53 in a line of 70 give a width of 20, three fields and a node number ending at 70 - 60
    // = 10.
    D_ = std::int64_t(dots.size());
    if (D_ >= 2) {
      const std::int64_t a = dots[1] - dots[0];
      const std::int64_t b = D_ >= 3 ? dots[2] - dots[1] : a;
      // Spacings that differ by one are taken as equal and by two are averaged; beyond that w_
      // stays 0, which leads to the fallback below unless commas give a width.
      if (std::abs(a - b) <= 1)
        w_ = a;
      else if (std::abs(a - b) == 2)
        w_ = (a + b) / 2;
    }
    // Commas take precedence over the points. With commas at 10 and 31 the step is 21, so the
    // first field is columns 11 to 30 and the second 32 to 51.
    if (commas.size() >= 2) {
      coord_commas_ = true;
      C1_ = commas[0];
      w_ = commas[1] - commas[0];
      for (std::int64_t p = 1; p < L; ++p)
        if (is_digit(line[std::size_t(p - 1)]) && line[std::size_t(p)] == ',') {
          E_ = p;
          break;
        }
    } else if (w_ > 0) {
      E_ = L - w_ * D_;
    }
    if (E_ <= 0 || w_ <= 0) {
      // Fields not evenly spaced: the node number ends at the first digit followed by a blank
      // or a sign, and three equal fields follow it.
      coord_commas_ = false;
      E_ = 0;
      for (std::int64_t p = 1; p <= std::min<std::int64_t>(20, L - 1); ++p) {
        const char c = line[std::size_t(p)];
        if (is_digit(line[std::size_t(p - 1)]) && (c == ' ' || c == '-')) {
          E_ = p;
          break;
        }
      }
      // What is left after the node number is shared by three fields: a line of 70 with the number
      // ending at 10 gives (70 - 10) / 3 = 20.
      w_ = E_ > 0 ? (L - E_) / 3 : 0;
      if (D_ < 1 || D_ > 3) D_ = 3;
    }
    if (E_ <= 0 || w_ <= 0 || D_ < 1) {
      fail_read(st_, f_, "the layout of the coordinate line cannot be worked out",
                "座標行の書式が判別できません");
      return false;
    }
    D_ = std::min<std::int64_t>(D_, 3);
    coord_layout_ = true;
  }
  std::int32_t number = 0;
  const auto num_text = cols(line, 1, E_);
  if (!parse_int(num_text, number)) {
    fail_number(st_, f_, num_text);
    return false;
  }
  // Tested before the count goes up, as the label indexes node_num_to_idx and the count picks the
  // row to be written.
  if (!node_fits(st_, f_, number)) return false;
  const std::int32_t n = ++m_.node_count;
  m_.node_num[n] = number;
  m_.node_num_to_idx[number] = n;
  // A deck with fewer than three coordinates leaves the others at zero instead of at values from
  // an earlier model.
  for (std::int64_t c = 1; c <= 3; ++c) m_.node_xyz[n][c] = 0;
  for (std::int64_t c = 1; c <= D_; ++c) {
    const std::string_view field = coord_commas_ ? cols(line, C1_ + (c - 1) * w_ + 1, C1_ + c * w_ - 1)
                                                 : cols(line, E_ + (c - 1) * w_ + 1, E_ + c * w_);
    double v = 0;
    if (!marc_real(field, v)) {
      // The row was counted before its fields were parsed, so a bad field takes it back out.
      --m_.node_count;
      fail_number(st_, f_, field);
      return false;
    }
    m_.node_xyz[n][c] = v;
  }
  if ((n - 1) % 1000 == 1) {
    st_.forms.form1_progress.ProgressBar1.position = n / 10000;
    st_.forms.form1_status.StatusBar1.panels[0].text = " 節点データ　読み込み中　　節点数＝" + std::to_string(n);
  }
  return true;
}

// Splits an element line into number, type and nodes by the layout of the first line longer than
// 22 characters. The nodes are stored by their labels, not by their rows.
bool MarcReader::connectivity_line(std::string_view line) {
  const std::int64_t L = std::int64_t(line.size());
  if (L <= 22) return true;
  if (!conn_layout_) {
    // A digit followed by a blank or a comma ends a field. The loop stops before the last
    // character, so the end of the line and a comma standing there are added after it.
    for (std::int64_t p = 1; p < L; ++p) {
      const char c = line[std::size_t(p)];
      if (is_digit(line[std::size_t(p - 1)]) && (c == ' ' || c == ',')) ends_.push_back(p);
      if (line[std::size_t(p - 1)] == ',') commas_.push_back(p);
    }
    if (line.back() == ',') commas_.push_back(L);
    ends_.push_back(L);
    conn_commas_ = !commas_.empty();
    // Without commas the first field sets the width of all: a number ending in column 10 puts the
    // first node, field 3, in columns 21 to 30.
    cw_ = ends_.front();
    conn_layout_ = true;
  }
  const std::int64_t F = std::int64_t(ends_.size());
  // Fewer than four fields leave no room for a number, a type and two nodes, so the line is passed
  // over.
  if (F < 4) return true;
  if (!element_fits(st_, f_)) return false;
  std::int32_t values[32] = {};
  std::int32_t count = 0;
  for (std::int64_t k = 1; k <= F && k <= 32; ++k) {
    std::string_view field;
    if (k == 1)
      field = cols(line, 1, cw_);
    else if (conn_commas_)
      field = std::size_t(k - 1) <= commas_.size() ? cols(line, commas_[std::size_t(k - 2)] + 1, ends_[std::size_t(k - 1)])
                                                   : std::string_view{};
    else
      field = cols(line, (k - 1) * cw_ + 1, k * cw_);
    // A blank fixed field, or a field past the end of a line shorter than the first one (an
    // element of fewer nodes), holds no node.
    if (k >= 3 && (field.empty() || (!conn_commas_ && field.back() == ' '))) {
      values[k - 1] = 0;
      count = std::int32_t(k);
      continue;
    }
    if (!parse_int(field, values[k - 1])) {
      fail_number(st_, f_, field);
      return false;
    }
    count = std::int32_t(k);
  }
  const std::int32_t e = ++m_.elem_count;
  auto* conn = m_.elem_conn[e];
  auto* attr = m_.elem_attr[e];
  // The row may hold nodes of an earlier model, and slots this element does not fill have to read
  // as empty.
  std::fill(conn + 1, conn + core::elem_row, 0);
  attr[4] = values[0];
  attr[3] = values[1];
  // Slots past the tenth (twenty-node bricks) have no room in an element row.
  for (std::int32_t k = 3; k <= count && k - 2 <= 10; ++k) conn[k - 2] = values[k - 1];
  // Property and material start at 1; a tetrahedron type changes the property below, and a
  // material block sets the material later.
  attr[1] = 1;
  attr[2] = 1;
  for (const auto& t : kMarcTypes) {
    if (t.type != attr[3]) continue;
    if (t.tetrahedron) attr[1] = -1;
    if (t.wedge) {
      // The six nodes are copied out first because the new layout overwrites the same slots: 11 to
      // 16 becomes 11, 12, 13, 13, 14, 15, 16, 16.
      const std::int32_t n[6] = {conn[1], conn[2], conn[3], conn[4], conn[5], conn[6]};
      const std::int32_t laid[8] = {n[0], n[1], n[2], n[2], n[3], n[4], n[5], n[5]};
      std::copy(laid, laid + 8, conn + 1);
    }
  }
  if (e % 100 == 1) st_.forms.form1_progress.ProgressBar1.position = e / 10000;
  if (e % 10000 == 1) st_.forms.form1_status.StatusBar1.panels[0].text = " 要素データ　読み込み中　　要素数＝" + std::to_string(e);
  return true;
}

// Adds an empty set and picks the mode for the data lines that follow. The word " face" is looked
// for first, so a line holding it opens a surface set whatever else it names.
bool MarcReader::open_set(std::string_view line) {
  const std::string l = lower_ascii(line);
  if (l.find(" face") != std::string::npos) {
    const std::int32_t S = st_.app.node_ele_set;
    if (m_.faceset_count >= S || std::size_t(m_.faceset_count) + 2 >= m_.faceset_names.size()) {
      const std::string s = std::to_string(S);
      fail_read(st_, f_, "Number of surface sets exceeds the limitation " + s, "要素面セット数が上限 " + s + " を超えています");
      return false;
    }
    mode_ = Mode::face_set;
    face_used_ = 0;
    // The list ends at its first zero, so this finds the end of the faces already stored and the
    // new set is appended after them.
    while (face_used_ + 1 < std::int64_t(m_.faceset_faces.size()) && m_.faceset_faces[std::size_t(face_used_ + 1)] != 0)
      ++face_used_;
    st_.forms.form1_status.StatusBar3.panels[1].text = "　要素面　データセット　読み込み中";
    const std::int32_t s = ++m_.faceset_count;
    m_.faceset_names[std::size_t(s)] = last_word(line);
    m_.faceset_nface[std::size_t(s)] = 0;
    st_.forms.form1_choices.Combo_men.items.add(m_.faceset_names[std::size_t(s)]);
    return true;
  }
  const bool nodes = l.find(" node") != std::string::npos;
  const bool elems = l.find(" elem") != std::string::npos;
  mode_ = nodes && elems ? Mode::both_set : nodes ? Mode::node_set : Mode::element_set;
  st_.forms.form1_status.StatusBar3.panels[1].text =
      nodes ? "　節点　データセット　読み込み中" : "　要素　データセット　読み込み中";
  if (!set_fits(st_, f_)) return false;
  const std::int32_t s = ++m_.neset_count;
  m_.neset_names[std::size_t(s)] = last_word(line);
  // The kind from the last of "node" and "elem" in the line, in any case.
  std::int32_t kind = 0;
  for (std::size_t p = 0; p + 4 <= l.size(); ++p) {
    if (l.compare(p, 4, "node") == 0) kind = 1;
    if (l.compare(p, 4, "elem") == 0) kind = 2;
  }
  m_.neset_kind[std::size_t(s)] = kind;
  // Cleared because the marking routines write ones and do not take any away.
  m_.set_member.clear(std::size_t(s), 1, m_.set_member.rows());
  st_.forms.form1_sets.Combo_NE.items.add(m_.neset_names[std::size_t(s)]);
  return true;
}

// Sets the mark of one number in the newest set. With both_set the same number is tried as a node
// and as an element in the one column; a number found as neither is passed over.
void MarcReader::mark(std::int64_t number) {
  const std::int32_t s = m_.neset_count;
  if (mode_ != Mode::element_set && number >= 1 && number < std::int64_t(m_.node_num_to_idx.size())) {
    const std::int32_t i = m_.node_num_to_idx[std::size_t(number)];
    if (i > 0) m_.set_member[std::size_t(i)][s] = 1;
  }
  if (mode_ != Mode::node_set) {
    const std::int32_t e = elems_.find(number);
    if (e > 0) m_.set_member[std::size_t(e)][s] = 1;
  }
}

void MarcReader::mark_range(std::int64_t a, std::int64_t b) {
  const std::int32_t s = m_.neset_count;
  if (mode_ != Mode::element_set) {
    // The range is cut to the labels the lookup covers, so a huge upper end costs no more than the
    // table. Labels without a node are skipped: 5 to 9 with nodes 5 and 7 marks two rows. A
    // reversed range marks no node.
    const std::int64_t top = std::min<std::int64_t>(b, std::int64_t(m_.node_num_to_idx.size()) - 1);
    for (std::int64_t v = std::max<std::int64_t>(a, 1); v <= top; ++v) {
      const std::int32_t i = m_.node_num_to_idx[std::size_t(v)];
      if (i > 0) m_.set_member[std::size_t(i)][s] = 1;
    }
  }
  if (mode_ != Mode::node_set)
    elems_.for_range(a, b, [&](std::int32_t e) { m_.set_member[std::size_t(e)][s] = 1; });
}

// Tokens of a set data line with the word "to" between two numbers making a range.
bool MarcReader::set_line(std::string_view raw) {
  ensure_lookup();
  std::string s(raw);
  bool comma = strip_continuation(s);
  if (s.find(',') != std::string::npos) comma = true;
  std::vector<std::string_view> tokens;
  const std::string_view v(s);
  // Comma form ends a token at each comma. Blank form ends it at a character followed by a blank
  // or by the end of the line, so the blanks between words lead the next token.
  if (comma) {
    std::size_t start = 0;
    for (std::size_t p = 0; p < v.size(); ++p)
      if (v[p] == ',') {
        tokens.push_back(v.substr(start, p - start));
        start = p + 1;
      }
  } else {
    std::size_t start = 0;
    for (std::size_t p = 0; p < v.size(); ++p) {
      const bool end = v[p] != ' ' && (p + 1 == v.size() || v[p + 1] == ' ');
      if (end) {
        tokens.push_back(v.substr(start, p + 1 - start));
        start = p + 1;
      }
    }
  }
  // These start afresh on each line, so both ends of a range have to stand on the same line.
  bool have_prev = false, range = false;
  std::int32_t prev = 0;
  for (auto t : tokens) {
    if (!has_digit(t)) {
      if (lower_ascii(t).find("to") != std::string::npos) range = true;
      continue;
    }
    std::int32_t n = 0;
    if (!parse_int(t, n)) {
      fail_number(st_, f_, t);
      return false;
    }
    // In "1 to 5 9" the 1 and the 5 are marked singly, then the range 1 to 5, and last the 9
    // alone, because the range flag is dropped after each number.
    mark(n);
    if (have_prev && range) mark_range(prev, n);
    prev = n;
    have_prev = true;
    range = false;
  }
  return true;
}

// Stores pairs of element and face, written as number, colon and one digit, at the end of the
// shared face list. The colons give the number of pairs; a line without one is ignored.
bool MarcReader::face_line(std::string_view raw) {
  ensure_lookup();
  std::string s(raw);
  const bool comma = strip_continuation(s);
  std::vector<std::size_t> colons, commas;
  for (std::size_t p = 0; p < s.size(); ++p) {
    if (s[p] == ':') colons.push_back(p);
    if (s[p] == ',') commas.push_back(p);
  }
  if (colons.empty()) return true;
  const std::int64_t C = st_.app.node_ele_max;
  const std::int64_t k_count = std::int64_t(colons.size());
  // Checked for the whole line before anything is stored; the second test keeps one entry free for
  // the closing zero.
  if (face_used_ + k_count >= C - 10 || face_used_ + k_count + 1 >= std::int64_t(m_.faceset_faces.size())) {
    const std::string c = std::to_string(C);
    const std::string en = "ERROR EXCEED LIMITATION LIMITATION of Surface Set   Max total Num. =" + c;
    const std::string ja = "エラー　要素表面セットが　上限を超えています  上限総数=" + c;
    report(st_, en, ja);
    auto& edit = st_.forms.form1_busy.Edit11;
    edit.set_text(st_.english_ui ? en : ja);
    edit.visible = true;
    st_.import_state.read_failed = true;
    f_.fail("the surface set store is full", "要素面セットの領域が一杯です");
    return false;
  }
  for (std::int64_t k = 1; k <= k_count; ++k) {
    const std::size_t colon = colons[std::size_t(k - 1)];
    std::size_t start = 0;
    if (k > 1) {
      if (comma) {
        start = std::size_t(k - 2) < commas.size() ? commas[std::size_t(k - 2)] + 1 : colon;
      } else {
        // Skips the colon of the pair before and its one-digit face, so the element number starts
        // right behind them.
        start = colons[std::size_t(k - 2)] + 2;
      }
    }
    const std::string_view elem_text = start < colon ? std::string_view(s).substr(start, colon - start) : std::string_view{};
    std::int32_t number = 0, face = 0;
    if (!parse_int(elem_text, number)) {
      fail_number(st_, f_, elem_text);
      return false;
    }
    const std::string_view face_text = std::string_view(s).substr(colon + 1, colon + 1 < s.size() ? 1 : 0);
    if (!parse_int(face_text, face)) {
      fail_number(st_, f_, face_text);
      return false;
    }
    // Row and face share one value: face 3 of the element in row 40 is stored as 40.03.
    m_.faceset_faces[std::size_t(face_used_ + k)] = double(elems_.find(number)) + face / 100.0;
  }
  // Closes the list after this line; the next line's faces start on this entry, and open_set looks
  // for it to find the end.
  m_.faceset_faces[std::size_t(face_used_ + k_count + 1)] = 0;
  m_.faceset_nface[std::size_t(st_.model.faceset_count)] += std::int32_t(k_count);
  face_used_ += k_count;
  return true;
}

// Applies every material of an ISOTROPIC block: material line, two property lines (two more
// when the next one holds reals), then the element list with its continuation lines.
bool MarcReader::material_block() {
  ensure_lookup();
  std::string_view line;
  // A keyword line ends the block; it is put back for the main loop.
  auto pull = [&](std::string_view& l) {
    if (!next(l)) return false;
    if (keyword_of(l) != Keyword::none) {
      f_.unread();
      return false;
    }
    return true;
  };
  // No further line can mean the end of the deck, a keyword or a failed read; the state of the
  // file tells the failure from the two normal ends.
  if (!pull(line)) return f_.ok();  // the block's parameter line
  // Kept from one material to the next when no number can be read from the line.
  std::int32_t material = 1;
  while (pull(line)) {
    // Material number: the whole number of characters 1..p, p = 5..10.
    for (std::int64_t p = 5; p <= 10; ++p) {
      // Handles numbers that end in different columns. With "12" in columns 5 and 6, p = 5 gives
      // 1, no blank follows, and p = 6 gives 12 and stops at the blank.
      if (p <= std::int64_t(line.size()) && !is_digit(line[std::size_t(p - 1)])) continue;
      std::int32_t v = 0;
      if (parse_int(cols(line, 1, p), v)) material = v;
      if (p < std::int64_t(line.size()) && line[std::size_t(p)] == ' ') break;
    }
    // Passes the two property lines; the third line pulled is either the element list or a further
    // property line.
    if (!pull(line) || !pull(line) || !pull(line)) return f_.ok();
    // A decimal point means properties, as element numbers have none; the fourth property line is
    // then passed over and the list pulled.
    if (line.find('.') != std::string_view::npos) {
      if (!pull(line) || !pull(line)) return f_.ok();
    }
    for (;;) {
      if (!material_list(line, material)) return false;
      const bool more = !line.empty() && (line.back() == 'c' || line.back() == 'C');
      if (!more || !pull(line)) break;
    }
  }
  return f_.ok();
}

// The element numbers of a list line: runs of digits, "a to b" a range.
bool MarcReader::material_list(std::string_view line, std::int32_t material) {
  std::int64_t prev = -1;
  std::size_t prev_end = 0;
  std::size_t p = 0;
  while (p < line.size()) {
    if (!is_digit(line[p])) {
      ++p;
      continue;
    }
    const std::size_t start = p;
    std::int64_t n = 0;
    while (p < line.size() && is_digit(line[p])) {
      n = n * 10 + (line[p] - '0');
      // Tested after each digit, so the 64-bit value stays far from overflowing itself.
      if (n > 2147483647) {
        fail_number(st_, f_, line.substr(start, p + 1 - start));
        return false;
      }
      ++p;
    }
    const std::int32_t e = elems_.find(n);
    if (e > 0) m_.elem_attr[e][2] = material;
    // The text between the two numbers decides: in "3 to 8" it holds "to", so the elements from 3
    // to 8 get the material, not just the two ends.
    if (prev >= 0 && lower_ascii(line.substr(prev_end, start - prev_end)).find("to") != std::string::npos)
      elems_.for_range(prev, n, [&](std::int32_t i) { m_.elem_attr[i][2] = material; });
    prev = n;
    prev_end = p;
  }
  return true;
}

}  // namespace

void Read_Marc_file(State& st, const std::string& path, bool /*node_only*/) {
  auto& f1 = st.forms;
  DeckFile f(st, path);
  if (!f.ok()) {
    fail_open(st, f);
    return;
  }
  f1.form1_status.StatusBar1.panels[2].text = "MARC入力ファイル 　" + path.substr(path.find_last_of('\\') + 1);
  f1.form1_progress.ProgressBar1.visible = true;
  f1.form1_progress.ProgressBar1.position = 1;
  f1.form1_progress.ProgressBar1.max = 10000;
  // The deck replaces the model's nodes and elements.
  st.model.node_count = 0;
  st.model.elem_count = 0;
  // The flag is cleared so that a failure of this read can be told apart, and afterwards joined
  // with the earlier value so that a failure already noted is not lost.
  const bool failed_before = st.import_state.read_failed;
  st.import_state.read_failed = false;
  MarcReader(st, f).run();
  // A refusal of the line reader itself (binary data, a cut character) is not reported yet.
  if (!f.ok() && !st.import_state.read_failed) fail_open(st, f);
  st.import_state.read_failed = st.import_state.read_failed || failed_before;
  auto& m = st.model;
  // Rebuilt from the final rows; where a label occurs twice, the later row wins.
  for (std::int32_t i = 1; i <= m.node_count; ++i) m.node_num_to_idx[std::size_t(m.node_num[i])] = i;
  f1.form1_progress.ProgressBar1.visible = false;
  script::show_en(st);
}

// Recognises a deck by its opening: four of the first 25 lines have to start with one of these
// words, in any case. A repeated word counts again, and lines starting with "$" use up the 25 as
// well.
bool check_Marc(State& st, const std::string& path) {
  DeckFile f(st, path);
  std::string_view line;
  int count = 0;
  for (int n = 0; n < 25 && f.next(line); ++n) {
    const std::string head = lower_ascii(line.substr(0, 5));
    if (head == "alloc" || head == "sizin" || head == "eleme" || head == "solve") ++count;
    if (count >= 4) return true;
  }
  return false;
}

}  // namespace importer
