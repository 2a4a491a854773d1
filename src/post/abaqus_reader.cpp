/*
 * Reads an Abaqus printed listing line by line into a ResultImage. line() recognises table
 * headings by text at fixed columns, sets block_ and hands the other lines to the handler of the
 * open table; a short line closes that table. Node definitions must come first, since end_nodes
 * builds the number index and sizes the per-node arrays that displacements and stresses are
 * written to. Stress rows also need the element definitions; they are summed per node and divided
 * by the number of contributions in end_table. Malformed input ends the read with an exception
 * naming the line.
 */
#include "post/abaqus_reader.h"

#include <cmath>
#include <unordered_map>
#include <vector>

#include "core/state.h"
#include "gui/widgets.h"
#include "post/listing_file.h"
#include "post/result_image.h"
#include "post/result_kind.h"
#include "forms/forms.h"
#include "forms/TForm1_progress.h"

namespace post {

// Builds two unit axes at corner j (counted from 1): the first along the edge to the next corner,
// the second the part of the edge to the previous corner that is perpendicular to the first.
void define_f1_f9_aba(const std::array<std::array<double, 3>, 4>& xyz, int j, std::array<double, 3>& shell_axis_1,
                      std::array<double, 3>& shell_axis_2) {
  const int c = (j - 1) % 4;
  const auto& p = xyz[std::size_t(c)];
  const auto& next = xyz[std::size_t((c + 1) % 4)];
  // Adding 3 modulo 4 steps back one corner without a negative index: corner 0 gets 3.
  const auto& prev = xyz[std::size_t((c + 3) % 4)];
  std::array<double, 3> a{}, b{};
  for (std::size_t d = 0; d < 3; ++d) {
    a[d] = next[d] - p[d];
    b[d] = prev[d] - p[d];
  }
  const double ab = a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
  const double aa = a[0] * a[0] + a[1] * a[1] + a[2] * a[2];
  std::array<double, 3> e2 = b;
  // Removes from b its share along a, scaled by aa to avoid a division. With a = (2,0,0) and b =
  // (1,1,0), ab is 2 and aa is 4, giving (0,4,0), which becomes (0,1,0) below. With ab zero, b is
  // already perpendicular.
  if (ab != 0)
    for (std::size_t d = 0; d < 3; ++d) e2[d] = aa * b[d] - ab * a[d];
  const auto unit = [](std::array<double, 3>& v) {
    double l = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    // The floor avoids dividing by zero when corners coincide; a zero vector then stays zero.
    if (l < 1e-20) l = 1e-20;
    for (double& x : v) x /= l;
  };
  shell_axis_1 = a;
  shell_axis_2 = e2;
  unit(shell_axis_1);
  unit(shell_axis_2);
}

namespace {

enum class Block { None, Nodes, Elements, Displacements, ElementTable };

class AbaqusReader {
 public:
  // name is kept by reference, so it must outlive the reader.
  AbaqusReader(State& st, StreamedFile& file, const std::string& name, ResultImage& image)
      : st_(st), name_(name), img_(image) {
    L_.p = L_.end = nullptr;
    L_.source = &file;
  }

  void run() {
    auto& bar = st_.forms.form1_progress.ProgressBar1;
    bar.visible = true;
    bar.max = 10000;
    bar.position = 1;
    while (L_.next()) {
      // Handling messages is what lets a stop request arrive during the loop; the mask limits it
      // to lines such as 1, 4097 and 8193.
      if ((L_.line & 4095) == 1) {
        st_.gui.process_messages_in_loop();
        if (st_.stop_flag) fail("the read was stopped", "読込を中止しました");
      }
      if (L_.line % 1000 == 1) bar.position = std::int32_t(L_.line % 10000);
      line(L_.cur);
    }
    // A table still open at the end of the file: the listing was cut short.
    if (block_ != Block::None) fail("the file ends inside a table", "ファイルが表の途中で終わっています");
    if (img_.node_num.empty()) fail("no node definitions: not an Abaqus printed output", "節点定義がありません（Abaqus の出力ファイルではありません）");
  }

 private:
  [[noreturn]] void fail(const std::string& ja) { throw line_error(name_, L_.line, ja, ja); }
  [[noreturn]] void fail(const std::string& en, const std::string& ja) { throw line_error(name_, L_.line, en, ja); }

  std::int64_t integer(std::string_view l, std::size_t c, std::size_t w) {
    std::int64_t v = 0;
    if (!to_int(cols(l, c, w), v)) fail("not a whole number in columns " + std::to_string(c) + "-" + std::to_string(c + w - 1),
                                        std::to_string(c) + "-" + std::to_string(c + w - 1) + " 桁が整数ではありません");
    return v;
  }
  double real(std::string_view l, std::size_t c, std::size_t w) {
    double v = 0;
    if (!to_real(cols(l, c, w), v)) fail("not a number in columns " + std::to_string(c) + "-" + std::to_string(c + w - 1),
                                         std::to_string(c) + "-" + std::to_string(c + w - 1) + " 桁が数値ではありません");
    return v;
  }
  // Columns count from 1, and those past the end of the line count as blank.
  static bool blank_at(std::string_view l, std::size_t c) { return c > l.size() || l[c - 1] == ' '; }
  // Value of 12-character column c whose field starts at 12c + base.
  double value(std::string_view l, std::int32_t c, std::size_t base) {
    // With c = 2 and base 5 the field starts at column 29; a blank in column 36 means a short
    // number in 29-35, otherwise 29-39 is read.
    const std::size_t at = std::size_t(12 * c) + base;
    return real(l, at, blank_at(l, at + 7) ? 7 : 11);
  }
  bool skip(int n) {
    for (int k = 0; k < n; ++k)
      if (!L_.next()) return false;
    return true;
  }

  void line(std::string_view l) {
    if (cols_are(l, 34, 20, "N O D E   D E F I N ")) {
      switch_to(Block::Nodes);
      skip(4);
      return;
    }
    if (cols_are(l, 31, 20, "E L E M E N T   D E ")) {
      switch_to(Block::Elements);
      skip(4);
      return;
    }
    if (cols_are(l, 40, 20, "N O D E   O U T P U ")) {
      switch_to(Block::Displacements);
      std::string_view heading;
      for (int k = 0; k < 7; ++k) {
        if (!L_.next()) fail("出力ファイルが、不適切です。");
        heading = L_.cur;
      }
      // The seventh line after the title holds the column names; u1_ becomes the column of U1,
      // with 0 meaning it was not found.
      u1_ = define_u1("u1", std::string(heading));
      if (u1_ == 0) fail("出力ファイルが、不適切です。");
      skip(2);
      return;
    }
    if (cols_are(l, 4, 13, "THE FOLLOWING")) {
      // An element type not matched below leaves 0, so the heading test after it ignores that
      // table. Only the leading characters are compared, so S4R counts as S4.
      kind_ = 0;
      if (cols_are(l, 78, 4, "C3D8")) kind_ = 8;
      if (cols_are(l, 78, 2, "S4")) kind_ = 4;
      if (cols_are(l, 78, 2, "S3")) kind_ = 3;
    }
    if (kind_ >= 3 && cols_are(l, 5, 11, "ELEMENT  PT")) {
      table_heading(std::string(l));
      return;
    }
    switch (block_) {
      case Block::Nodes: node_line(l); break;
      case Block::Elements: element_line(l); break;
      case Block::Displacements: displacement_line(l); break;
      case Block::ElementTable: table_line(l); break;
      case Block::None: break;
    }
  }

  // Finishes the table being left before the new one starts, as later lines rely on the node index
  // and the averages.
  void switch_to(Block b) {
    if (block_ == Block::Nodes) end_nodes();
    if (block_ == Block::ElementTable) end_table();
    block_ = b;
  }

  void node_line(std::string_view l) {
    if (l.size() <= 47) {
      end_nodes();
      block_ = Block::None;
      return;
    }
    const std::int64_t n = integer(l, 1, 11);
    std::array<double, 3> xyz{};
    // The coordinates start at columns 15, 28 and 41; a blank eight columns on marks the short
    // form.
    for (std::size_t k = 1; k <= 3; ++k) xyz[k - 1] = real(l, 13 * k + 2, blank_at(l, 13 * k + 10) ? 8 : 12);
    if (n < 1 || n > INT32_MAX) fail("node number " + std::to_string(n) + " out of range", "節点番号 " + std::to_string(n) + " が範囲外です");
    img_.node_num.push_back(std::int32_t(n));
    img_.node_xyz.push_back(xyz);
  }

  // Index values count from 1 so that node_index can return 0 for an unknown number. The whole
  // node list is indexed again on each call, and the per-node results are cleared with it.
  void end_nodes() {
    index_of_.clear();
    index_of_.reserve(img_.node_num.size());
    for (std::size_t i = 0; i < img_.node_num.size(); ++i) index_of_[img_.node_num[i]] = std::int32_t(i + 1);
    const std::size_t n = img_.node_num.size();
    img_.node_vec.assign(n, {});
    img_.result_table.assign(n, {});
    img_.node_marks.assign(n, 0);
    count_.assign(n, 0);
  }

  void element_line(std::string_view l) {
    if (l.size() <= 47) {
      // The definitions end: the shell and solid marks start clear.
      std::fill(img_.node_marks.begin(), img_.node_marks.end(), 0);
      block_ = Block::None;
      return;
    }
    std::int32_t kind = 0;
    // Node fields are ten columns wide from column 31, so the line length tells the node count:
    // three end at 60, four at 70, eight at 110.
    if (l.size() == 60) kind = 3;
    if (l.size() == 70) kind = 4;
    if (l.size() == 110) kind = 8;
    if (kind == 0) fail("8節点要素(ソリッド)と4節点要素(シェル)　以外は未対応です");
    ResultImage::Element e;
    e.number = std::int32_t(integer(l, 20, 10));
    // The property column overlaps the first node's field; every element gets property 1.
    e.property = 1;
    for (std::size_t k = 1; k <= std::size_t(kind); ++k) e.conn[k] = std::int32_t(integer(l, 10 * k + 21, 10));
    // A triangle is stored as a quadrilateral whose last corner is repeated.
    if (kind == 3) e.conn[4] = e.conn[3];
    img_.elements.push_back(e);
    // elem_kind_ runs parallel to img_.elements, and elem_index_ holds positions counted from 1;
    // table_line relies on both.
    elem_kind_.push_back(kind);
    elem_index_[e.number] = std::int32_t(img_.elements.size());
  }

  std::int32_t node_index(std::int64_t number) {
    const auto it = index_of_.find(number);
    return it == index_of_.end() ? 0 : it->second;
  }

  void displacement_line(std::string_view l) {
    if (l.size() <= 50) {
      block_ = Block::None;
      return;
    }
    const std::int64_t n = integer(l, 1, 11);
    const std::int32_t idx = node_index(n);
    if (idx == 0) fail("節点番号　" + std::to_string(n) + "　が、定義されていません");
    auto& v = img_.node_vec[std::size_t(idx - 1)];
    for (std::int32_t d = 0; d < 3; ++d) v[std::size_t(d)] = value(l, u1_ + d, 5);
  }

  void table_heading(const std::string& l) {
    if (block_ == Block::Nodes) end_nodes();
    if (block_ == Block::ElementTable) end_table();
    block_ = Block::None;
    s11_ = define_e11("s11", l);
    s11_n_ = s11_ ? define_e11n("s11", l) : 0;
    sp1_ = define_e11("sp1", l);
    sp1_n_ = sp1_ ? define_e11n("sp1", l) : 0;
    mises_ = define_e11("mises", l);
    skip(2);
    marks_.fill(false);
    std::fill(count_.begin(), count_.end(), 0);
    // Clears only the result columns this table supplies, so values from earlier tables in other
    // columns remain.
    auto mark = [&](int from, int to) {
      for (int c = from; c <= to; ++c) {
        marks_[std::size_t(c)] = true;
        for (auto& row : img_.result_table) row[std::size_t(c - 1)] = 0;
      }
    };
    if (s11_ > 0) mark(1, 6), mark(13, 16);
    if (sp1_ > 0) mark(7, 10);
    if (mises_ > 0) mark(11, 12);
    if (s11_ > 0 || sp1_ > 0 || mises_ > 0) {
      block_ = Block::ElementTable;
      img_.ura_omo_ari = 1;
    }
  }

  // Turns sums into averages: contributions 10, 12, 14 and 16 at one node give 52 / 4 = 13. Nodes
  // the table did not touch are left alone, which also avoids dividing by zero.
  void end_table() {
    for (std::size_t i = 0; i < count_.size(); ++i) {
      if (count_[i] < 1) continue;
      for (std::size_t c = 1; c <= 16; ++c)
        if (marks_[c]) img_.result_table[i][c - 1] /= count_[i];
    }
    // The next table needs its own "THE FOLLOWING" line before its heading is accepted.
    kind_ = 0;
    block_ = Block::None;
  }

  void add(std::int32_t idx, int column, double v) { img_.result_table[std::size_t(idx - 1)][std::size_t(column - 1)] += v; }

  void table_line(std::string_view l) {
    if (l.size() <= 50) {
      end_table();
      return;
    }
    const std::int64_t number = integer(l, 1, 12);
    const auto found = elem_index_.find(number);
    if (found == elem_index_.end())
      fail("element " + std::to_string(number) + " has no definition", "要素番号 " + std::to_string(number) + " が定義されていません");
    const std::size_t e = std::size_t(found->second - 1);
    const auto& conn = img_.elements[e].conn;
    const std::int32_t ekind = elem_kind_[e];
    // Maps a corner number of this element to the node's index counted from 1, failing on a corner
    // the element does not have.
    const auto node_of_slot = [&](std::int64_t slot) {
      if (slot < 1 || slot > ekind) fail("point " + std::to_string(slot) + " is not a corner of element " + std::to_string(number),
                                         "点 " + std::to_string(slot) + " は要素 " + std::to_string(number) + " の節点ではありません");
      const std::int32_t idx = node_index(conn[std::size_t(slot)]);
      if (idx == 0) fail("節点番号　" + std::to_string(conn[std::size_t(slot)]) + "　が、定義されていません");
      return idx;
    };
    if (kind_ == 8) {
      const std::int32_t idx = node_of_slot(integer(l, 16, 1));
      ++count_[std::size_t(idx - 1)];
      img_.node_marks[std::size_t(idx - 1)] |= 2;
      // Principal values go to result columns 7-10 and stress components to 1-6; further table
      // columns are dropped.
      for (int c = sp1_; sp1_ > 0 && c < sp1_ + sp1_n_ && c - sp1_ + 7 <= 10; ++c) add(idx, c - sp1_ + 7, value(l, c, 13));
      for (int c = s11_; s11_ > 0 && c < s11_ + s11_n_ && c - s11_ + 1 <= 6; ++c) add(idx, c - s11_ + 1, value(l, c, 13));
      if (mises_ > 0) {
        // A solid has one value per node, so both surface columns receive it.
        const double v = value(l, mises_, 13);
        add(idx, 11, v);
        add(idx, 12, v);
      }
      return;
    }
    // Shell: one corner node (section point in column 19) or every corner (section point in 16).
    std::vector<std::int32_t> nodes;
    std::int64_t section = 0;
    if (!blank_at(l, 19)) {
      section = integer(l, 19, 1);
      nodes.push_back(node_of_slot(integer(l, 16, 1)));
    } else {
      section = integer(l, 16, 1);
      for (std::int32_t k = 1; k <= ekind; ++k) nodes.push_back(node_of_slot(k));
    }
    if (section != 1 && section != 5) return;  // other section points have no surface
    // Section point 1 is side 1 and fills principal columns 9 and 10; section point 5 is side 2
    // and fills 7 and 8.
    const int side = section == 1 ? 1 : 2;
    const int offset = section == 1 ? 2 : 0;
    // Each corner has a row for both surfaces but is counted on one of them only; counting both
    // would halve the averages.
    if (section == 1)
      for (const auto idx : nodes) {
        ++count_[std::size_t(idx - 1)];
        img_.node_marks[std::size_t(idx - 1)] |= 1;
      }
    for (int c = sp1_; sp1_ > 0 && c < sp1_ + std::min(sp1_n_, 2); ++c) {
      const double v = value(l, c, 13);
      for (const auto idx : nodes) add(idx, c - sp1_ + 7 + offset, v);
    }
    // Kept across rows: the row for section point 5 combines both sides, so the row for point 1 of
    // the same place must come before it.
    if (s11_ > 0) {
      s_[std::size_t(side)][0] = value(l, s11_, 13);
      s_[std::size_t(side)][1] = s11_n_ >= 2 ? value(l, s11_ + 1, 13) : 0;
    }
    if (section == 5 && s11_ > 0) {
      std::array<std::array<double, 3>, 4> corners{};
      for (std::size_t k = 0; k < 4; ++k) {
        const std::int32_t idx = node_index(conn[k + 1]);
        if (idx > 0) corners[k] = img_.node_xyz[std::size_t(idx - 1)];
      }
      std::array<double, 3> e1{}, e2{};
      // The axes of corner 1 serve all nodes of the element.
      define_f1_f9_aba(corners, 1, e1, e2);
      for (const auto idx : nodes) {
        for (std::size_t d = 0; d < 3; ++d) {
          // Shares the in-plane stresses among the global axes by the size of each direction
          // component: with axes (1,0,0) and (0,1,0), S11 goes to X, S22 to Y and Z gets 0.
          add(idx, int(d) + 1, s_[2][0] * std::fabs(e1[d]) + s_[2][1] * std::fabs(e2[d]));
          add(idx, int(d) + 4, s_[1][0] * std::fabs(e1[d]) + s_[1][1] * std::fabs(e2[d]));
        }
        add(idx, 13, s_[2][0]);
        add(idx, 14, s_[2][1]);
        add(idx, 15, s_[1][0]);
        add(idx, 16, s_[1][1]);
      }
    }
    if (mises_ > 0) {
      const double v = value(l, mises_, 13);
      for (const auto idx : nodes) add(idx, 10 + side, v);
    }
  }

  State& st_;
  const std::string& name_;
  ResultImage& img_;
  Lines L_{};
  Block block_ = Block::None;
  std::int32_t kind_ = 0;
  std::int32_t u1_ = 0;
  std::int32_t s11_ = 0, s11_n_ = 0, sp1_ = 0, sp1_n_ = 0, mises_ = 0;
  // Indexed by result column 1-16; entry 0 is unused.
  std::array<bool, 17> marks_{};
  std::array<std::array<double, 2>, 3> s_{};  // [side][S11, S22]
  // Contributions per node in the open stress table, the divisor used by end_table.
  std::vector<std::int32_t> count_;
  std::vector<std::int32_t> elem_kind_;
  std::unordered_map<std::int64_t, std::int32_t> index_of_;
  std::unordered_map<std::int64_t, std::int32_t> elem_index_;
};

}  // namespace

// Fills image in place, so after an exception it may hold part of the listing.
void read_abaqus_listing(State& st, const std::string& linux_path, const std::string& name, ResultImage& image) {
  StreamedFile file(linux_path);
  if (!file.ok()) throw cannot_open(name);
  AbaqusReader(st, file, name, image).run();
}

}  // namespace post
