/*
 * Reads two kinds of thermal listing in a single forward pass, with one reader class serving both
 * and a small table of lengths, columns and markers telling it which kind it has. Flags carry the
 * position from line to line, and the sections must come in the order nodes, elements,
 * temperatures, because each one's end is what lets the next be recognised. Node lines also build
 * a table from node number to row, which the temperature lines need to find where their value
 * goes. Title handling is left to a callback stored in the image instead of being done during the
 * read.
 */
#include "post/nisa_heat_reader.h"

#include <algorithm>
#include <array>
#include <vector>

#include "core/app_state.h"
#include "core/state.h"
#include "gui/widgets.h"
#include "core/text_helpers.h"
#include "post/listing_cursor.h"
#include "post/listing_title.h"
#include "forms/forms.h"
#include "forms/TForm1_busy.h"
#include "forms/TForm1_para.h"
#include "forms/TForm1_progress.h"
#include "forms/TForm1_status.h"
#include "forms/TForm17.h"

namespace post {

namespace {

// What tells the two listings apart: the recognitions of the heat listing and of HEAT3.
struct HeatLayout {
  const char* node_end;        // page header that ends the node and element sections
  // Columns count from 1, and each coordinate field is 12 wide.
  std::size_t node_length;     // node line length and its columns
  std::size_t x_col, y_col, z_col;
  std::size_t element_lengths[4];  // 0 = unused
  bool heat3;
};
constexpr HeatLayout kHeat{"1      NIS", 74, 27, 45, 63, {75, 82, 96, 110}, false};
constexpr HeatLayout kHeat3{"1  ***", 83, 26, 44, 62, {82, 98, 110, 0}, true};

class NisaHeatReader : ListingCursor {
 public:
  NisaHeatReader(State& st, StreamedFile& file, const std::string& name, const HeatLayout& layout, ResultImage& image)
      : ListingCursor(file, name), st_(st), lay_(layout), img_(image) {}

  void run() {
    auto& f1 = st_.forms;
    f1.form1_progress.ProgressBar1.visible = true;
    f1.form1_progress.ProgressBar1.max = 50000;
    f1.form1_progress.ProgressBar1.position = 1;
    f1.form1_busy.Teisi.visible = true;
    st_.forms.form17.Teisi.visible = true;
    f1.form1_para.para_combo.visible = false;
    while (L.next()) {
      if ((L.line & 4095) == 1) {
        st_.gui.process_messages_in_loop();
        if (st_.stop_flag) return end();
      }
      if (L.line % 300 == 1) f1.form1_progress.ProgressBar1.position = std::int32_t(L.line % 50000);
      line(L.cur);
    }
    if (in_node_ || in_elem_) fail("the file ends inside the node or element section", "ファイルが節点または要素の途中で終わっています");
    // A heat listing may end with its table still open; a HEAT3 table must have met its closing "
    // ***" line.
    if (in_temp_ && lay_.heat3) fail("the file ends inside a temperature table", "ファイルが温度データの途中で終わっています");
    if (img_.node_num.empty()) fail("no node section: not a NISA heat-transfer listing", "節点データがありません（NISA 伝熱解析の出力ではありません）");
    // The callback captures copies, not this, because the reader is a temporary that is gone once
    // run() returns. The 7 or 12 is the column where the title marker was matched.
    img_.after_store = [heat3 = lay_.heat3, found = title_found_, title = title_](State& s) {
      if (heat3) clear_title_codes(s);
      if (found) take_listing_title(s, title, heat3 ? 7 : 12);
    };
    end();
  }

 private:
  // The order of the tests matters. A section's end is handled below the tests of the section that
  // follows it, so the line that closes one section is not also taken as a line of the next.
  void line(std::string_view l) {
    auto& f1 = st_.forms.form1_status;
    // 1. The exchanger edition's title line, the first one only.
    if (st_.app.Qz_mode && !title_found_) {
      const bool marked = lay_.heat3 ? core::lower_ascii(std::string(cols(l, 7, 3))) == "tv," : text_at(l, 12, "Tv,");
      if (marked) {
        title_found_ = true;
        title_ = std::string(l);
        // A HEAT3 title stops here, while a heat title line still goes through the tests below.
        if (lay_.heat3) return;
      }
    }
    // 2. Node header.
    if (!nodes_done_ && text_at(l, 6, "NO.    SYS.")) {
      in_node_ = true;
      f1.StatusBar3.panels[1].text = "　節点データ　読み込み中";
      return;
    }
    // 3. Temperature header.
    if (elems_done_) {
      // With no table open, a line of 117 characters can only be a table header. Once one is open,
      // the same length means four pairs or a repeated header, so it must reach the temperature
      // step.
      if (!lay_.heat3 && l.size() == 117 && !in_temp_) {
        if (cols_are(l, 1, 27, "       NODE     TEMPERATURE")) open_temperatures();
        return;
      }
      if (lay_.heat3 && l.size() == 14 && text_at(l, 3, "NODE       T")) {
        open_temperatures();
        return;
      }
    }
    // 4. and 5. Temperature lines and the table end.
    if (in_temp_) {
      if (lay_.heat3) {
        if (l.size() == 18) {
          temperature(l, 1, 6, 7, 12);
        } else if (text_at(l, 1, " ***")) {
          in_temp_ = false;
          f1.StatusBar3.panels[1].text = "　温度データ　読み込み中";
          st_.gui.process_messages();
        }
      } else if (l.size() == 117) {
        // A header repeated inside the table has the N of NODE in column 8, where a data line has
        // blanks or digits of its first pair's number field.
        if (l[7] != 'N') heat_pairs(l, 4);
      } else if (l.size() == 27 || l.size() == 57 || l.size() == 87) {
        heat_pairs(l, (l.size() + 3) / 30);
      } else if (l.size() == 61) {
        in_temp_ = false;
      }
    }
    // 6. and 7. The element section.
    if (in_elem_) {
      if (text_at(l, 1, lay_.node_end) && !element_length(l.size())) {
        in_elem_ = false;
        elems_done_ = true;
        f1.StatusBar3.panels[1].text = lay_.heat3 ? std::string("　温度データ　読み込み中")
                                                  : "　要素読み込み終了   節点数＝　" + std::to_string(img_.node_num.size());
        st_.gui.process_messages();
      } else if (element_length(l.size())) {
        element(l);
      } else if (digit_at(l, 8)) {
        // A digit in column 8 marks a data line, so an unknown length is an error here instead of
        // a silently lost element. Other lines are passed over.
        fail("an element line of " + std::to_string(l.size()) + " characters has no known layout",
             std::to_string(l.size()) + " 文字の要素行は読めない形式です");
      }
    }
    // 8. and 9. The node section.
    if (in_node_) {
      if (l.size() == lay_.node_length) {
        node(l);
      } else if (text_at(l, 1, lay_.node_end)) {
        in_node_ = false;
        nodes_done_ = true;
        // Set after the element step has run for this line; with the two steps swapped, the same
        // page header would close the element section at once.
        in_elem_ = true;
        // The node count is final here, as nodes_done_ keeps the section from opening again. Every
        // row held in lookup_ therefore has its place in node_vec.
        img_.node_vec.assign(img_.node_num.size(), {});
        f1.StatusBar3.panels[1].text = "　要素データ　読み込み中";
        st_.gui.process_messages();
      } else if (digit_at(l, 8)) {
        fail("a node line of " + std::to_string(l.size()) + " characters has no known layout",
             std::to_string(l.size()) + " 文字の節点行は読めない形式です");
      }
    }
  }

  // The zero test keeps an empty line from matching the unused 0 entry, which would send it to
  // element() and wrap its length subtraction.
  bool element_length(std::size_t n) const {
    return n != 0 && std::find(std::begin(lay_.element_lengths), std::end(lay_.element_lengths), n) != std::end(lay_.element_lengths);
  }

  void node(std::string_view l) {
    const std::int64_t n = integer(l, 1, 8);
    const std::array<double, 3> xyz{real(l, lay_.x_col, 12), real(l, lay_.y_col, 12), real(l, lay_.z_col, 12)};
    if (n < 1 || n >= st_.app.node_num_max)
      fail("node number " + std::to_string(n) + " is outside 1 to " + std::to_string(st_.app.node_num_max - 1),
           "許容節点番号を超えています　上限=" + std::to_string(st_.app.node_num_max));
    // The max with 0 keeps a negative limit from turning into a huge unsigned one.
    if (img_.node_num.size() + 1 > std::size_t(std::max(st_.app.node_ele_max - 1, 0)))
      fail("more nodes than the limit " + std::to_string(st_.app.node_ele_max - 1),
           "許容節点数を超えています　上限=" + std::to_string(st_.app.node_ele_max));
    if (std::size_t(n) >= lookup_.size()) lookup_.resize(std::size_t(n) + 1, 0);
    img_.node_num.push_back(std::int32_t(n));
    img_.node_xyz.push_back(xyz);
    // Rows count from 1, so 0 can mean no such node. If the third node line has number 500,
    // lookup_[500] is 3 and its temperature goes to node_vec[2]. A number met twice keeps both
    // rows, and the later one gets the temperatures.
    lookup_[std::size_t(n)] = std::int32_t(img_.node_num.size());
  }

  void element(std::string_view l) {
    // Lengths 75, 82, 96 and 110 give 3, 4, 6 and 8 nodes; 98 also gives 6, as the division drops
    // the remainder. The caller must have checked the length, since one below 54 would wrap.
    const std::size_t nf = (l.size() - 54) / 7;
    std::array<std::int32_t, 9> f{};
    for (std::size_t k = 1; k <= nf && k <= 8; ++k) f[k] = std::int32_t(integer(l, 48 + 7 * k, 7));
    ResultImage::Element e;
    auto& c = e.conn;
    switch (nf) {
      case 3: c[1] = f[1], c[2] = f[2], c[3] = f[3], c[4] = f[3]; break;
      case 4: for (std::size_t k = 1; k <= 4; ++k) c[k] = f[k]; break;
      case 6:
        c[1] = f[1], c[2] = f[2], c[3] = f[3], c[4] = f[3];
        c[5] = f[4], c[6] = f[5], c[7] = f[6], c[8] = f[6];
        break;
      default: for (std::size_t k = 1; k <= 8; ++k) c[k] = f[k]; break;
    }
    e.material = std::int32_t(integer(l, 14, 4));
    e.type = std::int32_t(integer(l, 23, 4));
    e.property = std::int32_t(integer(l, 32, 4));
    if (img_.elements.size() + 1 > std::size_t(std::max(st_.app.node_ele_max - 1, 0)))
      fail("more elements than the limit " + std::to_string(st_.app.node_ele_max - 1),
           "許容要素数を超えています　上限=" + std::to_string(st_.app.node_ele_max));
    img_.elements.push_back(e);
    if ((nf == 6 || nf == 3) && img_.elements.size() % 50000 == 0)
      st_.forms.form1_status.StatusBar1.panels[0].text = " 要素データ　読み込み中　　要素数＝" + std::to_string(img_.elements.size());
  }

  void open_temperatures() {
    in_temp_ = true;
    st_.forms.form1_status.StatusBar3.panels[1].text = "　温度データ　読み込み中";
  }

  // Pairs 1..count of a heat-listing temperature line.
  void heat_pairs(std::string_view l, std::size_t count) {
    // Each pair takes 30 columns: the first has its number in 5-11 and value in 14-27, the second
    // in 35-41 and 44-57. The last value ends the line, hence the lengths 27, 57, 87 and 117.
    for (std::size_t k = 1; k <= count; ++k) temperature(l, 30 * k - 25, 7, 30 * k - 16, 14);
  }

  void temperature(std::string_view l, std::size_t nc, std::size_t nw, std::size_t tc, std::size_t tw) {
    const std::int64_t n = integer(l, nc, nw);
    const double t = real(l, tc, tw);
    // Negative, too large and unlisted numbers all come out as 0, and so does number 0, because
    // node() accepts none below 1.
    const std::int32_t idx = n >= 0 && std::size_t(n) < lookup_.size() ? lookup_[std::size_t(n)] : 0;
    // A temperature of a node this file does not have belongs to another model.
    if (idx == 0) fail("節点が存在しません。　" + std::string(l), "節点が存在しません。　" + std::string(l));
    // A later table overwrites an earlier one node by node, so a node it leaves out keeps its
    // previous value.
    img_.node_vec[std::size_t(idx - 1)][3] = t;
  }

  void end() {
    auto& f1 = st_.forms;
    f1.form1_busy.Teisi.visible = false;
    st_.forms.form17.Teisi.visible = false;
    f1.form1_progress.ProgressBar1.visible = false;
  }

  State& st_;
  const HeatLayout& lay_;
  ResultImage& img_;
  std::vector<std::int32_t> lookup_;
  std::string title_;
  bool title_found_ = false;
  bool in_node_ = false, nodes_done_ = false, in_elem_ = false, elems_done_ = false, in_temp_ = false;
};

void read_with(State& st, const std::string& linux_path, const std::string& name, const HeatLayout& layout, ResultImage& image) {
  StreamedFile file(linux_path);
  // Checked before the reader is built, so a file that cannot be opened leaves the progress
  // widgets untouched.
  if (!file.ok()) throw cannot_open(name);
  NisaHeatReader(st, file, name, layout, image).run();
}

}  // namespace

void read_nisa_heat_listing(State& st, const std::string& linux_path, const std::string& name, ResultImage& image) {
  read_with(st, linux_path, name, kHeat, image);
}

void read_nisa_heat3_listing(State& st, const std::string& linux_path, const std::string& name, ResultImage& image) {
  read_with(st, linux_path, name, kHeat3, image);
}

}  // namespace post
