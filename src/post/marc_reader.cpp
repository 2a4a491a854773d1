/*
 * Reads a Marc result listing line by line: marker lines switch the current record, and the lines
 * after a marker go to the handler of that record. A full read collects nodes, elements and
 * results into a ResultImage and notes at which line each increment begins. A later read jumps to
 * such a line and refills one increment only, with the header saved from the full read, so the
 * full read and the storing of its image must come first. The panel function makes an increment
 * current, either by copying its rows in memory or by reading it again.
 */
#include "platform/platform.h"
#include "post/marc_reader.h"

#include <algorithm>
#include <array>
#include <vector>

#include "core/app_state.h"
#include "core/model_tables.h"
#include "core/post_state.h"
#include "core/state.h"
#include "gui/widgets.h"
#include "post/frd_reader.h"
#include "post/listing_cursor.h"
#include "post/post_panel.h"
#include "post/step_reread.h"
#include "forms/forms.h"
#include "forms/TForm1_progress.h"
#include "forms/TForm1_status.h"
#include "forms/TForm11.h"
#include "forms/TForm6.h"

namespace post {

namespace {

// Node slot of element point p (1..8).
constexpr std::size_t kPointSlot[9] = {0, 1, 2, 4, 3, 5, 6, 8, 7};
// Element types that are tetrahedra.
constexpr std::int32_t kTetraTypes[] = {127, 130, 133, 134, 135, 164};

enum class Record { None, Header, Displacement, Elements, Nodes };

// Smallest field end among columns `from` down to 1: a digit 1 to 9 followed by a blank, a
// comma or (when `minus`) a minus sign; 0 when there is none.
std::size_t field_width(std::string_view l, std::size_t from, bool minus) {
  // The scan runs from right to left and keeps overwriting w, so the leftmost match wins: in "
  // 5    7    0" column 10 matches first, then column 5, and 5 is returned. The last column is not
  // tested, having no character after it, and an empty line gives 0.
  std::size_t w = 0;
  for (std::size_t p = std::min(from, l.size() >= 1 ? l.size() - 1 : 0); p >= 1; --p) {
    const char c = l[p - 1], next = l[p];
    if (c >= '1' && c <= '9' && (next == ' ' || next == ',' || (minus && next == '-'))) w = p;
  }
  return w;
}

// Increments are counted by the order of their records: k_ by displacement markers, j_ by stress
// markers. In a full read the node and element records must precede the results, whose rows follow
// the order of the nodes.
class MarcReader : ListingCursor {
 public:
  // iter_target -1: full read; k >= 1: increment k into `out` rows 1..N from the model's mesh;
  // 0 and below -1: full read without recording the increments.
  MarcReader(State& st, StreamedFile& file, const std::string& name, std::int32_t iter_target, ResultImage& out)
      : ListingCursor(file, name), st_(st), target_(iter_target), out_(out) {}

  void run() {
    auto& f1 = st_.forms.form1_progress;
    f1.ProgressBar1.visible = true;
    f1.ProgressBar1.max = 10000;
    f1.ProgressBar1.position = 1;
    auto& ps = st_.post;
    if (single()) {
      header_ = ps.marc_header;
      if (header_.empty() || header_[0] == 0 || std::size_t(target_) >= ps.data_iter.size() || ps.data_iter[std::size_t(target_)] < 1)
        fail("increment " + std::to_string(target_) + " was not recorded by the first read",
             "インクリメント " + std::to_string(target_) + " は最初の読込で記録されていません");
      // The jump goes to the line before the recorded marker, so that the loop below takes the
      // marker itself as its first line.
      if (!skip_to(ps.data_iter[std::size_t(target_)] - 1))
        fail("the file ends before increment " + std::to_string(target_), "インクリメント " + std::to_string(target_) + " の前でファイルが終わっています");
      // Both counters stand one short, so the first marker of either kind raises its count to the
      // target.
      j_ = target_ - 1;
      k_ = target_ - 1;
      N_ = std::size_t(st_.model.node_count);
      out_.node_vec.assign(N_, {});
      out_.result_table.assign(N_, {});
    } else {
      // A width of 0 marks the header as not read yet; line(), header_line() and stresses() test
      // for it.
      header_.assign(1, 0);
      // Added to the messages about the row limit; it stays empty for a single read, which already
      // holds just one increment.
      hint_ = "　または、データを一つずつ読込む設定で、対応可能です";
      all_ = read_all_step_cal(st_);
      if (target_ == -1) data_iter_.assign(1, 0);
    }
    while (L.next()) {
      if ((L.line & 4095) == 1) st_.gui.process_messages_in_loop();
      if (L.line % 1000 == 1) f1.ProgressBar1.position = std::int32_t(L.line % 10000);
      if (!line(L.cur)) break;
    }
    // An "=end=" line or a stress record resets record_ to None, so a kind still open here was cut
    // off.
    if (record_ == Record::Nodes || record_ == Record::Elements || record_ == Record::Displacement)
      fail("the file ends inside a record", "ファイルがレコードの途中で終わっています");
    if (!single() && nodes_.empty()) fail("no node record: not a Marc result file", "節点データがありません（Marc の結果ファイルではありません）");
    finish();
  }

  // data_iter_[k] is the line of increment k's first marker, 0 when none was recorded. Slot 0 is
  // no increment; the stored copy uses it for the number of steps held in memory.
  std::vector<std::int64_t> data_iter_;
  // Slot 0 is the field width, and the header's fields follow from slot 1. stresses() takes slot 1
  // as the values per point, 3 as the number of elements and 5 as the points per element.
  std::vector<std::int64_t> header_;
  std::int32_t steps_ = 0;
  bool all_ = false;
  std::size_t value_columns_ = 0;

 private:
  bool single() const { return target_ >= 1; }

  // One line of the main loop; false ends the read.
  bool line(std::string_view l) {
    if (text_at(l, 1, "=end=")) {
      record_ = Record::None;
      return true;
    }
    if (text_at(l, 6, "50200")) {
      record_ = Record::Header;
      // Once a width is known, the lines of later headers are skipped; appending them would do no
      // more than lengthen header_, as the slots in use come from the first.
      header_lines_ = header_[0] == 0;
      return true;
    }
    if (text_at(l, 1, "Displacement")) {
      ++k_;
      // In a single read the first displacement marker is the wanted one; the second belongs to
      // the next increment and ends the read.
      if (single() && k_ == target_ + 1) return false;
      // Whichever record kind comes first gives the increment's line: k_ > j_ means that its
      // stresses have not been seen yet.
      if (target_ == -1 && k_ > j_) record_line(k_, L.line);
      if (!single()) N_ = nodes_.size();
      // With all increments kept, increment k fills rows from k * N_: for 100 nodes, increment 2
      // has rows 200 to 299, and rows 0 to 99 are left for the current increment. Otherwise each
      // increment overwrites the same first rows.
      base_ = all_ ? std::size_t(k_) * N_ : 0;
      row_ = base_;
      grow(base_ + N_);
      record_ = Record::Displacement;
      for (int s = 0; s < 2; ++s)
        if (!L.next()) fail("the file ends inside a displacement record", "ファイルが変位データの途中で終わっています");
      return true;
    }
    if (text_at(l, 6, "52300")) {
      if (single() && j_ + 1 == target_ + 1) return false;
      // Kept before the call, because stresses() moves L past the whole record.
      const std::int64_t at = L.line;
      st_.forms.form1_status.StatusBar1.panels[0].text = " 応力データ　読み込み中";
      stresses();
      ++j_;
      if (target_ == -1 && j_ > k_) record_line(j_, at);
      record_ = Record::None;
      return true;
    }
    if (text_at(l, 13, "Element Connect")) {
      record_ = Record::Elements;
      return true;
    }
    if (text_at(l, 13, "Nodal Coordinat")) {
      record_ = Record::Nodes;
      return true;
    }
    switch (record_) {
      case Record::Header: header_line(l); break;
      case Record::Displacement: displacement_line(l); break;
      case Record::Elements: element_line(l); break;
      case Record::Nodes: node_line(l); break;
      case Record::None: break;
    }
    return true;
  }

  void record_line(std::int32_t step, std::int64_t line) {
    if (std::size_t(step) >= data_iter_.size()) data_iter_.resize(std::size_t(step) + 1, 0);
    data_iter_[std::size_t(step)] = line;
  }

  // Fields of `width` that a line holds: a rest of other than blanks is a layout this reader
  // does not know.
  std::size_t field_count(std::string_view l, std::size_t width) const {
    if (width == 0) fail("the field width of the record cannot be found", "レコードのフィールド幅が判定できません");
    // With a width of 10, a line of 83 characters has 8 fields, and its last 3 characters must be
    // blank.
    const std::size_t n = l.size() / width;
    if (trimmed(l.substr(n * width)).size() != 0)
      fail("a line of " + std::to_string(l.size()) + " characters is not made of fields of width " + std::to_string(width),
           std::to_string(l.size()) + " 文字の行は幅 " + std::to_string(width) + " のフィールドに分かれません");
    return n;
  }
  std::int64_t field_int(std::string_view l, std::size_t f, std::size_t w) const { return integer(l, (f - 1) * w + 1, w); }
  double field_real(std::string_view l, std::size_t f, std::size_t w) const { return real(l, (f - 1) * w + 1, w); }

  void header_line(std::string_view l) {
    if (!header_lines_) return;
    if (header_[0] == 0) header_[0] = std::int64_t(field_width(l, l.size(), false));
    const std::size_t w = std::size_t(header_[0]);
    const std::size_t n = field_count(l, w);
    for (std::size_t f = 1; f <= n; ++f) header_.push_back(field_int(l, f, w));
  }

  // Makes room in both tables and never shrinks them, so earlier increments stay. A row count
  // equal to the limit already fails: with a limit of 1000, 999 rows fit.
  void grow(std::size_t rows) {
    const std::size_t limit = std::size_t(std::max(st_.app.node_ele_dat, 0));
    if (rows >= limit && rows > 0)
      fail(data_limit_en(false), data_limit_ja(k_));
    if (out_.node_vec.size() < rows) out_.node_vec.resize(rows);
    if (out_.result_table.size() < rows) out_.result_table.resize(rows);
  }
  std::string data_limit_en(bool stress) const {
    return (stress ? "Exceed Limitation of Number of Datas" : " exceed Limitation of Number of Datas") +
           std::to_string(st_.app.node_ele_dat) + hint_;
  }
  std::string data_limit_ja(std::int32_t step) const {
    return "許容データ数を" + std::to_string(st_.app.node_ele_dat) + "超えています　データ数上限変更か、結果規模縮小が必要です　ステップ=" +
           std::to_string(step) + " 節点数=" + std::to_string(N_) + hint_;
  }

  // No node number is read here: values go to rows in the order of the node records. One node
  // takes three fields of 13 columns; a second one starts at column 40 and counts only if the line
  // is exactly 78 long and its last two columns are not both blank.
  void displacement_line(std::string_view l) {
    const auto put = [&](std::size_t c) {
      ++row_;
      if (row_ > base_ + N_) fail("more displacement lines than the " + std::to_string(N_) + " nodes", "変位の行数が節点数 " + std::to_string(N_) + " を超えています");
      if (row_ >= std::size_t(st_.app.node_ele_dat)) fail(data_limit_en(false), data_limit_ja(k_));
      for (std::size_t d = 0; d < 3; ++d) out_.node_vec[row_ - 1][d] = real(l, c + 13 * d, 13);
    };
    put(1);
    if (l.size() == 78 && !(blank_at(l, 77) && blank_at(l, 78))) put(40);
  }

  // An element takes two lines, and this consumes both. Field 3 is skipped, and the nodes run on
  // over the two lines: with 8 fields in the first, it fills slots 1 to 5 and the second goes on
  // at slot 6. Slots above 10 are dropped.
  void element_line(std::string_view l) {
    if (single()) return;
    if (element_width_ == 0) {
      element_width_ = field_width(l, l.size(), false);
      st_.forms.form1_status.StatusBar1.panels[0].text = " 節点データ　読み込み中　　節点数＝" + std::to_string(nodes_.size());
    }
    const std::size_t w = element_width_;
    const std::size_t F = field_count(l, w);
    if (F < 3) fail("an element line without nodes", "節点のない要素行です");
    if (out_.elements.size() + 1 > std::size_t(std::max(st_.app.node_ele_max - 1, 0)))
      fail(" exceed Limitation of Number of Elements" + std::to_string(st_.app.node_ele_max),
           "許容要素数を超えています　上限=" + std::to_string(st_.app.node_ele_max));
    ResultImage::Element e;
    e.number = std::int32_t(field_int(l, 1, w));
    e.type = std::int32_t(field_int(l, 2, w));
    for (std::size_t f = 4; f <= F; ++f)
      if (f - 3 <= 10) e.conn[f - 3] = std::int32_t(field_int(l, f, w));
    if (!L.next()) fail("the file ends inside an element", "ファイルが要素の途中で終わっています");
    const std::string_view c = L.cur;
    const std::size_t G = field_count(c, w);
    for (std::size_t f = 1; f <= G; ++f)
      if (F - 3 + f <= 10) e.conn[F - 3 + f] = std::int32_t(field_int(c, f, w));
    // The file carries no property: 1, negative for the tetrahedra.
    e.property = std::find(std::begin(kTetraTypes), std::end(kTetraTypes), e.type) != std::end(kTetraTypes) ? -1 : 1;
    out_.elements.push_back(e);
  }

  void node_line(std::string_view l) {
    if (single()) return;
    if (node_width_ == 0) {
      // A minus sign may follow the number directly, when a negative first coordinate fills its
      // field. The three coordinates share the rest of the line evenly: 70 columns with a number
      // of 10 leave 20 each.
      node_width_ = field_width(l, 20, true);
      if (node_width_ == 0) fail("the field width of the node record cannot be found", "節点レコードのフィールド幅が判定できません");
      coord_width_ = (l.size() - node_width_) / 3;
      st_.forms.form1_status.StatusBar1.panels[0].text = " 節点データ　読み込み中　　節点数＝" + std::to_string(nodes_.size());
    }
    if (l.size() != node_width_ + 3 * coord_width_)
      fail("a node line of " + std::to_string(l.size()) + " characters does not fit the record's fields",
           std::to_string(l.size()) + " 文字の節点行はレコードのフィールドに合いません");
    const std::string n_text = std::to_string(nodes_.size());
    if (nodes_.size() + 1 > std::size_t(std::max(st_.app.node_ele_max - 1, 0)))
      fail(" exceed Limitation of Number od then Nodes" + std::to_string(st_.app.node_ele_max),
           "許容節点数を超えています　上限=" + std::to_string(st_.app.node_ele_max) + "　上限変更か、モデル規模縮小が必要です　 節点数=" + n_text);
    const std::int64_t n = integer(l, 1, node_width_);
    if (n < 1 || n >= st_.app.node_num_max)
      fail(" exceed Limitation of Node Number " + std::to_string(st_.app.node_num_max),
           "許容節点番号を超えています　上限=" + std::to_string(st_.app.node_num_max) + "　上限変更か、モデル規模縮小が必要です　 節点数=" + n_text);
    std::array<double, 3> xyz{};
    for (std::size_t d = 0; d < 3; ++d) xyz[d] = real(l, d * coord_width_ + node_width_ + 1, coord_width_);
    if (std::size_t(n) >= lookup_.size()) lookup_.resize(std::size_t(n) + 1, 0);
    nodes_.push_back(std::int32_t(n));
    out_.node_num.push_back(std::int32_t(n));
    out_.node_xyz.push_back(xyz);
    // Taken after the push, so indexes start at 1 and 0 can mean no node.
    lookup_[std::size_t(n)] = std::int32_t(nodes_.size());
  }

  // Node index of a node number (0: none).
  std::int32_t index_of(std::int64_t number) const {
    if (single()) {
      const auto& look = st_.model.node_num_to_idx;
      return number >= 1 && std::size_t(number) < look.size() ? look[std::size_t(number)] : 0;
    }
    return number >= 1 && std::size_t(number) < lookup_.size() ? lookup_[std::size_t(number)] : 0;
  }
  std::int32_t element_node(std::size_t e, std::size_t slot) const {
    if (single()) return st_.model.elem_conn[e][slot];
    return out_.elements[e - 1].conn[slot];
  }
  std::size_t element_count() const { return single() ? std::size_t(st_.model.elem_count) : out_.elements.size(); }

  // Turns the values at the element points into one average per node. Points come element by
  // element in the order of the element records, and kPointSlot picks the node that a point's
  // values are added to. Field width and counts come from header_; fewer elements than the model
  // has are accepted, more are not.
  void stresses() {
    if (header_.size() < 6 || header_[0] == 0) fail("a stress record before the header record", "ヘッダーレコードの前に応力レコードがあります");
    const std::size_t w = std::size_t(header_[0]);
    const std::int64_t c = header_[1], E = header_[3], P = header_[5];
    if (P < 1 || P > 8) fail("points per element " + std::to_string(P) + " outside 1 to 8", "要素あたりの点数 " + std::to_string(P) + " が 1 から 8 の範囲外です");
    if (E < 0 || std::size_t(E) > element_count())
      fail("the stress record has " + std::to_string(E) + " elements, the model " + std::to_string(element_count()),
           "応力レコードの要素数 " + std::to_string(E) + " がモデルの要素数 " + std::to_string(element_count()) + " と合いません");
    if (!single()) N_ = nodes_.size();
    // j_ is raised only after this call, so the increment being read is j_ + 1.
    const std::size_t base = all_ ? std::size_t(j_ + 1) * N_ : 0;
    if (base + N_ >= std::size_t(st_.app.node_ele_dat)) fail(data_limit_en(true), data_limit_ja(j_ + 1));
    grow(base + N_);
    std::vector<std::int32_t> count(N_, 0);
    // Counts other than 1 or 8 store nothing, though a line is still read for each point to stay
    // in step with the file.
    const std::size_t cols_used = c == 1 || c == 8 ? std::size_t(c) : 0;
    value_columns_ = std::max(value_columns_, cols_used);
    // The sums below add onto these rows, which may still hold the previous increment when all
    // share the same rows.
    for (std::size_t r = base; r < base + N_; ++r)
      for (std::size_t k = 0; k < cols_used; ++k) out_.result_table[r][k] = 0;
    const auto next_line = [&] {
      if (!L.next()) fail("the file ends inside a stress record", "ファイルが応力データの途中で終わっています");
      return L.cur;
    };
    for (std::size_t e = 1; e <= std::size_t(E); ++e)
      for (std::size_t p = 1; p <= std::size_t(P); ++p) {
        // Read before the node is looked at, so that a point without a node still uses up its
        // lines.
        const std::string_view l = next_line();
        const std::int32_t node = element_node(e, kPointSlot[p]);
        const std::int32_t idx = node == 0 ? 0 : index_of(node);
        if (node != 0 && idx == 0)
          fail("node " + std::to_string(node) + " of element " + std::to_string(e) + " is not a node of the result",
               "要素 " + std::to_string(e) + " の節点 " + std::to_string(node) + " が結果にありません");
        std::array<double, 8> v{};
        if (c == 1) v[0] = field_real(l, 1, w);
        if (c == 8) {
          for (std::size_t f = 1; f <= 6; ++f) v[f - 1] = field_real(l, f, w);
          const std::string_view l2 = next_line();
          for (std::size_t f = 1; f <= 2; ++f) v[f + 5] = field_real(l2, f, w);
        }
        if (idx == 0) continue;  // a point without a node adds nothing
        const std::size_t row = base + std::size_t(idx) - 1;
        ++count[std::size_t(idx) - 1];
        for (std::size_t k = 0; k < cols_used; ++k) out_.result_table[row][k] += v[k];
      }
    // Values 10, 12, 14 and 16 at one node give 13; a node without points stays 0. The result also
    // goes to the first N_ rows, which makes the latest increment the current one; with base 0
    // that is the same row.
    for (std::size_t i = 0; i < N_; ++i)
      for (std::size_t k = 0; k < cols_used; ++k) {
        double& s = out_.result_table[base + i][k];
        if (count[i] > 0) s /= count[i];
        out_.result_table[i][k] = s;
      }
  }

  void finish() {
    auto& f1 = st_.forms.form1_progress;
    f1.ProgressBar1.visible = false;
    steps_ = std::max(j_, k_);
    if (!single()) out_.ura_omo_ari = 0;
    // With all steps in memory the latest increment's displacements stand in rows 1..N too.
    if (all_ && steps_ >= 1)
      for (std::size_t i = 0; i < N_ && std::size_t(k_) * N_ + i < out_.node_vec.size() && k_ >= 1; ++i)
        out_.node_vec[i] = out_.node_vec[std::size_t(k_) * N_ + i];
  }

  State& st_;
  std::int32_t target_;
  ResultImage& out_;
  std::string hint_;
  Record record_ = Record::None;
  bool header_lines_ = false;
  std::int32_t j_ = 0, k_ = 0;
  // base_ counts the rows before the current displacement record, row_ those up to its last filled
  // row. The widths are 0 until the first line of their record sets them.
  std::size_t N_ = 0, base_ = 0, row_ = 0, element_width_ = 0, node_width_ = 0, coord_width_ = 0;
  std::vector<std::int32_t> nodes_, lookup_;
};

}  // namespace

// The post state is not touched here: its new values are copied into after_store, since the reader
// and the file are gone when this returns.
void read_marc_result(State& st, const std::string& linux_path, const std::string& name, ResultImage& image) {
  StreamedFile file(linux_path);
  if (!file.ok()) throw cannot_open(name);
  MarcReader r(st, file, name, -1, image);
  r.run();
  image.steps = r.steps_;
  const std::int32_t steps = r.steps_;
  const bool all = r.all_;
  auto data_iter = r.data_iter_;
  auto header = r.header_;
  const std::int32_t columns = std::int32_t(r.value_columns_);
  const std::int64_t size = std::int64_t(file.size()), mtime = file.mtime_ns();
  image.after_store = [=](State& s) {
    auto& ps = s.post;
    ps.data_iter = data_iter;
    if (ps.data_iter.empty()) ps.data_iter.assign(1, 0);
    // Above 0 it tells data_set_Iter_Marc() how many increments it can copy from memory; 0 means
    // that each must be read again.
    ps.data_iter[0] = all ? steps : 0;
    ps.step_mode = std::int32_t(ps.data_iter[0]);
    ps.marc_header = header;
    ps.marc_value_columns = columns;
    ps.file_size = size;
    ps.file_mtime_ns = mtime;
  };
}

bool Read_Result_Marc(State& st, std::int32_t iter_target) {
  auto& ps = st.post;
  return reread_loaded_result(st, [&](StreamedFile& file) {
    ResultImage rows;
    MarcReader(st, file, ps.data_file, iter_target, rows).run();
    // The increment is stored only once it was read whole.
    auto& m = st.model;
    // Image rows and columns count from 0, the model's from 1, hence the shifts by 1 below.
    const std::size_t n = std::min<std::size_t>(rows.node_vec.size(), std::size_t(m.node_count));
    const std::size_t c = std::size_t(std::clamp(ps.marc_value_columns, 0, 16));
    for (std::size_t i = 0; i < n; ++i) {
      for (std::size_t d = 0; d < 3; ++d) m.node_vec[i + 1][d + 1] = rows.node_vec[i][d];
      for (std::size_t k = 0; k < c; ++k) m.result_table[i + 1][k + 1] = rows.result_table[i][k];
    }
    ps.iter_before = iter_target;
  });
}

// Makes increment j current and fills the panel from it. A j below 1 or equal to iter_before
// leaves the rows alone and refreshes just the panel.
void data_set_Iter_Marc(State& st, std::int32_t j) {
  auto& ps = st.post;
  auto& m = st.model;
  auto& f = st.forms.form11;
  const bool en = st.english_ui;
  const std::size_t N = std::size_t(std::max(m.node_count, 0)), c = std::size_t(std::clamp(ps.marc_value_columns, 0, 16));
  const std::size_t t4p = std::size_t(ps.t4p);
  auto& list = f.post_koumoku_combo.items;
  // The panel makes steps current only for elements of eight points (header value 5).
  if (ps.marc_header.size() <= 5 || ps.marc_header[5] != 8) {
    st.plat.dialogs.message("８節点要素以外はサポートしておりません。");
    if (j >= 1) ps.iter_before = j;
    st.forms.form6.post_koumoku_combo.items.assign(list.items());
    return;
  }
  if (j != ps.iter_before && j >= 1) {
    if (ps.data_iter.empty() || ps.data_iter[0] <= 0) {
      // One increment at a time: read again (the rows stay as they were when it cannot be).
      if (!Read_Result_Marc(st, j)) return;
    } else if (j <= ps.data_iter[0]) {
      // All increments are in memory: increment j's rows become rows 1..N.
      for (std::size_t i = 1; i <= N; ++i) {
        // The block layout is the reader's, counted from 1: with 100 nodes, row 1 of increment 3
        // comes from row 301.
        const std::size_t from = std::size_t(j) * N + i;
        for (std::size_t d : {std::size_t(1), std::size_t(2), std::size_t(3), t4p}) m.node_vec[i][d] = m.node_vec[from][d];
        for (std::size_t k = 1; k <= c; ++k) m.result_table[i][k] = m.result_table[from][k];
      }
    }
  }
  // The panel offers the increment's values: element values, a temperature and the stresses.
  double largest = 0;
  for (std::size_t i = 1; i <= N; ++i)
    for (std::size_t d : {std::size_t(1), std::size_t(2), std::size_t(3), t4p}) largest = std::max(largest, m.node_vec[i][d]);
  f.Node_Elem.set_text(en ? "Elem." : "要素");
  f.Node_Elem.enabled = false;
  list.clear();
  for (std::size_t k = 1; k <= c; ++k) list.add(k == 1 ? std::string(en ? "temp." : "温度") + "1" : std::string(en ? "Stress" : "応力") + std::to_string(k));
  if (!list.empty()) f.post_koumoku_combo.set_text(list[0]);
  // The increment's columns are to be chosen, after a heat result's layout too.
  offer_item_combo(st);
  f.Bpanel2.visible = largest != 0;
  if (j >= 1) ps.iter_before = j;
  // Copied last, so that the other form's combo gets the refilled list.
  st.forms.form6.post_koumoku_combo.items.assign(list.items());
}

}  // namespace post
