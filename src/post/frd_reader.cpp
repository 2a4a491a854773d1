#include "post/frd_reader.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <memory>
#include <new>
#include <atomic>
#include <exception>
#include <string>
#include <thread>
#include <vector>

#include <sys/stat.h>

#include "core/app_state.h"
#include "core/e12_plain.h"
#include "core/element_kinds.h"
#include "core/fingerprint.h"
#include "core/model_tables.h"
#include "core/node_table.h"
#include "core/number_format.h"
#include "core/post_state.h"
#include "core/read_memory.h"
#include "core/state.h"
#include "gui/events_run.h"
#include "gui/widgets.h"
#include "platform/memory_pages.h"
#include "platform/paths.h"
#include "platform/platform.h"
#include "post/listing_file.h"
#include "post/result_image.h"
#include "forms/forms.h"
#include "forms/TForm1_progress.h"
#include "forms/TForm1_status.h"
#include "forms/TForm1_view.h"
#include "forms/TForm11.h"

namespace post {

namespace {

// Runs f(begin, end) over [0, n) in contiguous chunks, on several threads when n is large. f
// must not throw; it reports trouble through its own flags.
template <class F>
void parallel_chunks(std::size_t n, const F& f) {
  core::parallel_ranges(n, 65536, f);
}

// Reads n lines of `stride` bytes each (the line and its end) from byte `from` of the file on,
// in contiguous parts taken by the threads as they free up (many more parts than threads, so that
// a thread the machine delays holds up only a small part), each part into a small buffer of its
// own (with room after its last line for the sixteen bytes e12_plain reads at a field), and calls
// f(k, line, mark) for line k, `mark` a Mark of the part's own that f may keep
// from one line to the next (Mark{} at each part's start); f returns false to end its part (it
// keeps its own record of why). False when the file cannot be read there (it changed under the
// read).
inline constexpr std::size_t kFieldRoom = 16;
template <class Mark, class F>
bool read_marked_lines(const core::ReadFile& file, std::size_t from, std::size_t n, std::size_t stride, const F& f) {
  std::atomic<bool> short_read{false};
  core::parallel_small_ranges(n, 65536, 4096, [&](std::size_t b, std::size_t e) {
    // A small buffer (fresh memory is slow to map in, and 64 KB a read costs few calls), and no
    // more lines than the part holds: a block of a few lines takes a buffer of a few lines.
    const std::size_t per = std::min(std::max<std::size_t>(1, (std::size_t(1) << 16) / stride), e - b);
    const std::unique_ptr<char[]> buf(new char[per * stride + kFieldRoom]);
    Mark mark{};
    for (std::size_t k = b; k < e;) {
      const std::size_t m = std::min(per, e - k);
      if (!file.read_at(from + k * stride, buf.get(), m * stride)) {
        short_read = true;
        return;
      }
      for (std::size_t j = 0; j < m; ++j)
        if (!f(k + j, buf.get() + j * stride, mark)) return;
      k += m;
    }
  });
  return !short_read;
}
// The same with f(k, line) and nothing kept from line to line.
template <class F>
bool read_lines(const core::ReadFile& file, std::size_t from, std::size_t n, std::size_t stride, const F& f) {
  struct None {};
  return read_marked_lines<None>(file, from, n, stride, [&f](std::size_t k, const char* l, None&) { return f(k, l); });
}

// The readers' number fields (core/number_parse.h): ccx writes whole numbers in their plain form,
// right-aligned, and values as E12.5.
bool frd_int(std::string_view s, std::int64_t& v) { return core::plain_int(s, v); }
bool to_int_field(const char* p, const char* e, std::int64_t& v) { return core::plain_int({p, std::size_t(e - p)}, v); }
using core::e12_real;
// A field as e12_real reads it, its plain form read sixteen bytes at once (in a line buffer of
// read_marked_lines, which has room after the last field).
[[gnu::always_inline]] inline bool e12_field(const char* f, double& v) { return core::e12_plain(f, v) || core::e12_other(f, v); }

// The node number field [6, 13) of the lines of a part of a block, read as to_int_field reads it.
// ccx numbers the nodes of a block one after another, right-aligned: the field of the line after
// one of number v is most often the text of v + 1, kept here and moved on a digit at a time, and
// seven bytes compared give the number for less than reading the field. Any other field (the
// first of a part, a jump, another layout, a broken field) is read.
class NextNumber {
 public:
  [[gnu::always_inline]] bool read(const char* l, std::int64_t& v) {
    if (valid_ && std::memcmp(l + 6, text_, kWidth) == 0) {
      v = value_;
      advance();
      return true;
    }
    if (!core::right_aligned7(l + 6, v) && !to_int_field(l + 6, l + 13, v)) {
      valid_ = false;
      return false;
    }
    expect(v);
    return true;
  }

 private:
  static constexpr int kWidth = 7;
  // The field of the number after v: its digits right-aligned after blanks, when they fit.
  void expect(std::int64_t v) {
    valid_ = v >= 0 && v < 9999999;
    if (!valid_) return;
    value_ = v;
    std::memset(text_, ' ', kWidth);
    int i = kWidth;
    for (std::int64_t x = v; i == kWidth || x > 0; x /= 10) text_[--i] = char('0' + x % 10);
    advance();
  }
  // From the field of value_ to that of value_ + 1 (a carry through the nines, a blank taking
  // the new first digit; no blank left: the next number does not fit, and is read).
  void advance() {
    ++value_;
    int i = kWidth - 1;
    while (i >= 0 && text_[i] == '9') text_[i--] = '0';
    if (i < 0) {
      valid_ = false;
    } else {
      text_[i] = text_[i] == ' ' ? '1' : char(text_[i] + 1);
    }
  }
  bool valid_ = false;
  std::int64_t value_ = 0;  // the number the field text_ gives
  char text_[kWidth] = {};
};

// A failed read: the message (English, Japanese) and whether it sets the run's error.
struct ReadError {
  std::string en, ja;
};

// Block kinds of the value blocks this reader stores.
enum Kind { kNone, kDisp, kTemp, kStress };

// Values of one read, held apart from the model until the read has succeeded. A node's entry
// is written when its `has` byte is set; the last write of the file wins, as one step after
// another overwrites the arrays.
struct Values {
  core::Column<double> disp, temp, stress;  // 3, 1 and 6 per row
  core::Column<std::uint8_t> has_disp, has_temp, has_stress;
};

// Connectivity of one element record as it will be stored. Trivial, so that a table of them
// is allocated without a store and its pages are first touched by the threads that fill it;
// blank() is the record before its nodes are put in.
struct ElemRecord {
  std::array<std::int32_t, 11> row;
  std::int8_t property_sign;
  std::int8_t type_sign;
  static ElemRecord blank() { return ElemRecord{{}, 1, 1}; }
};

// The element records of a read, a record to kRecordDoubles entries of a list of doubles: a step
// read, which reads no elements, lends the list to the step's values (pages a load mapped in, not
// fresh ones the system must clear), as it lends the coordinates' list.
static_assert(sizeof(ElemRecord) % sizeof(double) == 0);
constexpr std::size_t kRecordDoubles = sizeof(ElemRecord) / sizeof(double);
// The values a node has in a stress block: the room a step's stresses take in that list.
constexpr std::size_t kStressValues = 6;
struct RecordList {
  core::GrowColumn<double> store;
  std::size_t size() const { return store.size() / kRecordDoubles; }
  ElemRecord operator[](std::size_t k) const {
    ElemRecord r;
    std::memcpy(&r, store.data() + k * kRecordDoubles, sizeof r);
    return r;
  }
  void put(std::size_t k, const ElemRecord& r) { std::memcpy(store.data() + k * kRecordDoubles, &r, sizeof r); }
  void push_back(const ElemRecord& r) {
    const std::size_t k = size();
    store.resize(store.size() + kRecordDoubles);
    put(k, r);
  }
  void clear() { store.clear(); }
};

// A value block in node order, read and held until it is stored: value c of line k at
// vals[c * rows + k], a column a value as the result cube keeps its stresses (the store copies
// such a column whole).
struct InOrder {
  Kind kind;
  std::int32_t rows, stored;
  core::GrowColumn<double> vals;
};

// The element block as ccx writes it: file offset, records, header and node line lengths,
// record size, nodes per record.
struct ElemBlock {
  std::size_t from, n, h, len, size;
  std::int32_t count;
};

}  // namespace

struct FrdKept {
  core::GrowColumn<std::int32_t> node_num;
  core::GrowColumn<double> xyz;
  core::GrowColumn<double> elems;  // the element records (RecordList)
  // The rows of the value blocks held until the store, and of the result array entries kept
  // aside while a block is written straight into the arrays.
  std::vector<core::GrowColumn<double>> values;
};

namespace {

struct SurfaceRows {
  std::int32_t e;
  std::array<std::int32_t, 8> bottom, top;  // rows e + elem_count and e + 2 * elem_count
};

std::int32_t record_node_count(std::size_t length) {
  switch (length) {
    case 43: return 4;
    case 63: return 6;
    case 83: return 8;
    case 103: return 10;
    default: return 0;
  }
}

class Reader {
 public:
  // The headers and the odd layouts are read line by line from `f`; the large blocks of the
  // layout ccx writes are read by several threads straight from the file.
  Reader(State& st, StreamedFile& f, std::int32_t target)
      : file_(f), st_(st), m_(st.model), target_(target), L_{nullptr, nullptr, 0, {}, nullptr, &f} {
    // The lists the last load filled are filled again (core::refill).
    if (auto& kept = st.post.frd_kept) {
      node_num_ = std::move(kept->node_num);
      xyz_ = std::move(kept->xyz);
      elems_.store = std::move(kept->elems);
      spare_values_ = std::move(kept->values);
      node_num_.clear(), xyz_.clear(), elems_.clear();
    }
    // A step read reads no coordinates and no elements: their lists, as large as a step's
    // displacements and (with the room the element block leaves) its stresses, hold the step's
    // values instead of fresh pages the system must clear (the first step chosen after a load
    // has no other list kept), and go back to their places at the end.
    if (target_ >= 1) {
      lend(xyz_, lent_xyz_);
      lend(elems_.store, lent_records_);
    }
  }

  // The whole read; throws ReadError.
  void run() {
    if (target_ >= 1) start_at_step();
    while (L_.next()) {
      if (target_ <= 0 && L_.line == 7) node_and_element_blocks();
      if (stop_) break;
      if (L_.cur.size() > 20 && define_step_cal(L_.cur) >= 1) {
        read_step(false);
        if (stop_) break;
      }
    }
    // Said of the whole file: no one line is at fault.
    if (target_ <= 0 && !nodes_read_)
      throw ReadError{"Error: result file " + st_.post.data_file + " has no node block",
                      "エラー　結果ファイル " + st_.post.data_file + " に節点データがありません"};
  }

  bool temp_seen = false, disp_seen = false, stress_seen = false;
  std::int32_t steps = 0;
  // A quiet read (on a thread of its own) touches no form and lets no window message through;
  // the step it reached is shown afterwards.
  bool quiet = false;
  std::string status;
  std::vector<std::int64_t> step_lines{0}, step_offsets{0};

 private:
  [[noreturn]] void fail(const std::string& en, const std::string& ja) {
    throw ReadError{"Error: result file " + st_.post.data_file + " line " + std::to_string(L_.line) + ": " + en,
                    "エラー　結果ファイル " + st_.post.data_file + " の " + std::to_string(L_.line) + " 行目: " + ja};
  }
  [[noreturn]] void capacity(const std::string& en, const std::string& ja) { throw ReadError{en, ja}; }
  [[noreturn]] void not_a_number() { fail("not a number where one is expected", "数値が必要な所に数値がありません"); }

  // What the rule of a record says of it: taken, or refused for a reason.
  enum class Verdict : std::uint8_t { take, not_a_number, node_number_limit, node_count_limit, data_limit, incomplete };
  // The line path's refusal of a record that its rule did not take: the verdict's message,
  // naming the line. Out of the way of the lines that are taken.
  [[noreturn]] [[gnu::cold]] void refuse(Verdict v) {
    const auto& app = st_.app;
    switch (v) {
      case Verdict::take:
      case Verdict::not_a_number:
        break;
      case Verdict::node_number_limit:
        capacity("Exceed limitation of node Number " + std::to_string(app.node_num_max),
                 "エラー　節点番号上限 " + std::to_string(app.node_num_max) + " を超えました");
      case Verdict::node_count_limit:
        capacity("Exceed limitation of number of the nodes " + std::to_string(app.node_ele_max),
                 "エラー　要素総数が　上限 " + std::to_string(app.node_ele_max) + " を超えました");
      case Verdict::data_limit: {
        const std::string text = "許容データ数を" + std::to_string(app.node_ele_dat) +
                                 "超えています　データ数上限を変更するか、結果規模縮小が必要です　ステップ=" +
                                 std::to_string(steps) + " 節点数=" + std::to_string(node_count());
        capacity(text, text);
      }
      case Verdict::incomplete:
        fail("the value record is not complete", "値データの行が途中で終わっています");
    }
    not_a_number();
  }
  void need_line() {
    if (!L_.next()) fail("the file ends too early", "ファイルが途中で終わっています");
  }

  // Step read: start at the value line of step `target_` that the first read recorded.
  void start_at_step() {
    auto& ps = st_.post;
    file_.seek(L_, std::size_t(ps.step_offset[std::size_t(target_)]), ps.data_iter[std::size_t(target_)] - 1);
    steps = target_ - 1;
    need_line();
    if (cols(L_.cur, 6, 2) != "CL") fail("the step is not where the first read found it", "ステップが最初の読込時の位置にありません");
    read_step(true);
  }

  void node_and_element_blocks() {
    bool found = false;
    for (int tested = 0; tested < 26; ++tested) {
      const auto& l = L_.cur;
      if (l.size() >= 37 && l[36] == ' ' && l[35] >= '0' && l[35] <= '9' && l[33] != '.') {
        found = true;
        break;
      }
      if (!L_.next()) return;
    }
    if (!found) {
      L_.next();
      return;
    }
    node_block();
    element_block();
  }

  // The count a block header announces (characters 7-36), to size the read's buffers once.
  std::size_t announced(std::int64_t limit) const {
    std::int64_t n = 0;
    if (!frd_int(cols(L_.cur, 7, 30), n) || n < 0 || n > limit) return 0;
    return std::size_t(n);
  }

  void node_block() {
    const auto& app = st_.app;
    const std::size_t expect = announced(app.node_ele_max);
    std::int64_t largest = 0;
    if (!plain_ && node_block_fixed(expect, largest)) {
      need_line();
    } else {
      // Room for the lines the rest of the file can hold at most, whatever the header announces.
      const std::size_t most = std::min(expect, bytes_from(offset(L_.p)) / 50 + 1);
      core::room_to_fill(node_num_, most);
      core::room_to_fill(xyz_, 3 * most);
      need_line();
    }
    while (L_.cur.size() == 49) {
      const std::string_view l = L_.cur;
      NodeLine r;
      r.number_read = frd_int(cols(l, 7, 7), r.num);
      r.xyz_read = to_real(cols(l, 14, 12), r.xyz[0]) && to_real(cols(l, 26, 12), r.xyz[1]) && to_real(cols(l, 38, 12), r.xyz[2]);
      const std::size_t k = node_num_.size();
      if (const Verdict v = node_verdict(r, k); v != Verdict::take) refuse(v);
      node_num_.emplace_back();
      xyz_.resize(xyz_.size() + 3);
      store_node(node_num_.data(), xyz_.data(), k, r);
      if (r.num > largest) largest = r.num;
      if ((node_num_.size() & 4095) == 0 && !quiet) st_.gui.process_messages_in_loop();
      need_line();
    }
    if (L_.cur.size() != 3) fail("the node block is not complete", "節点データが途中で終わっています");
    map_ = core::Column<std::int32_t>(std::size_t(largest) + 1);
    core::table_to_fill(map_, map_.size());
    for (std::size_t x = 0; x < node_num_.size(); ++x) map_[std::size_t(node_num_[x])] = std::int32_t(x + 1);
    node_count_ = std::int32_t(node_num_.size());
    nodes_read_ = true;
  }

  // The node block as ccx writes it: the announced count of lines of 49 characters (LF ends),
  // then the end record. Such a block is cut in parallel; any other block, or one with a line
  // that does not read, is left to the line-by-line reading, which names the faulty line.
  bool node_block_fixed(std::size_t expect, std::int64_t& largest) {
    constexpr std::size_t kLen = 50;
    const std::size_t first = offset(L_.p);
    const auto& app = st_.app;
    if (expect == 0 || std::int64_t(expect) + 1 >= app.node_ele_max - 1) return false;
    if (bytes_from(first) < expect * kLen + 3) return false;
    const std::size_t term = first + expect * kLen;
    char end[4] = {};
    peek(term, end, std::min<std::size_t>(4, bytes_from(term)));
    if (std::memcmp(end, " -3", 3) != 0 || (bytes_from(term) > 3 && end[3] != '\n' && end[3] != '\r')) return false;
    // Numbers and coordinates are read once, here: the store copies them into the node table
    // (the table is the model's, and stays as it is until the whole file has read).
    auto& nums = node_num_;
    auto& xyz = xyz_;
    core::refill(nums, expect);
    core::refill(xyz, 3 * expect);
    std::atomic<bool> bad{false};
    const bool read = read_marked_lines<NextNumber>(file_.file(), first, expect, kLen, [&](std::size_t k, const char* l, NextNumber& next) {
      NodeLine r;
      r.number_read = next.read(l, r.num);
      r.xyz_read = e12_field(l + 13, r.xyz[0]) && e12_field(l + 25, r.xyz[1]) && e12_field(l + 37, r.xyz[2]);
      if (l[49] != '\n' || node_verdict(r, k) != Verdict::take) {
        bad = true;
        return false;
      }
      store_node(nums.data(), xyz.data(), k, r);
      return true;
    });
    if (bad || !read) {
      nums.clear(), xyz.clear();
      return false;
    }
    for (const auto num : nums) largest = std::max<std::int64_t>(largest, num);
    jump(term, std::int64_t(expect));
    return true;
  }

  // A node line as either path parsed it.
  struct NodeLine {
    bool number_read = false, xyz_read = false;
    std::int64_t num = 0;
    double xyz[3] = {};
  };

  // The one rule of a node line, for the line path (which refuses with the verdict's message)
  // and the fast path (which leaves the block to the line path, so that the message names the
  // line): row k of the block.
  Verdict node_verdict(const NodeLine& r, std::size_t k) const {
    const auto& app = st_.app;
    if (!r.number_read || r.num < 1) return Verdict::not_a_number;
    if (r.num >= app.node_num_max) return Verdict::node_number_limit;
    if (std::int64_t(k) + 1 >= app.node_ele_max - 1) return Verdict::node_count_limit;
    if (!r.xyz_read) return Verdict::not_a_number;
    return Verdict::take;
  }
  // The one store of a node line taken: row k of the block's numbers and coordinates.
  static void store_node(std::int32_t* nums, double* xyz, std::size_t k, const NodeLine& r) {
    nums[k] = std::int32_t(r.num);
    std::copy(r.xyz, r.xyz + 3, xyz + 3 * k);
  }

  // Whether the next n lines can be a value block of one line length (at least `need`, LF
  // ends) closed by the end record; len receives the length.
  bool fixed_lines(std::size_t n, std::size_t need, std::size_t& len) const {
    const std::size_t first = offset(L_.p);
    char head[kLook];
    const std::size_t got = std::min(kLook, bytes_from(first));
    peek(first, head, got);
    const void* nl = std::memchr(head, '\n', got);
    if (!nl) return false;
    len = std::size_t(static_cast<const char*>(nl) - head);
    if (len < need || len <= 10 || head[len - 1] == '\r') return false;
    if (bytes_from(first) < n * (len + 1) + 3) return false;
    char end[3];
    peek(first + n * (len + 1), end, 3);
    return std::memcmp(end, " -3", 3) == 0;
  }

  // A value block of `rows` lines of one length (LF ends) closed by the end record: the lines are
  // read in parallel into line-ordered buffers, then stored in file order. False (nothing read)
  // for any other block or a line that does not read.
  bool value_block_fixed(std::int32_t rows, std::int32_t stored, std::size_t need, const std::int32_t* map,
                         std::size_t map_size, std::int32_t* row_of, double* vals) {
    const std::size_t first = offset(L_.p);
    std::size_t len = 0;
    const std::size_t n = std::size_t(rows);
    if (!fixed_lines(n, need, len)) return false;
    std::atomic<bool> bad{false};
    const bool read = read_marked_lines<NextNumber>(file_.file(), first, n, len + 1, [&](std::size_t k, const char* l, NextNumber& next) {
      ValueLine r;
      r.number_read = next.read(l, r.num);
      r.nan_marked = nan_marked(std::string_view(l, len));
      r.complete = true;  // every line is at least `need` long
      double* into = vals + k * 6;
      r.values_read = r.nan_marked || fast_values(l, stored, into);
      // A value that reads as NaN is left to the line path, whose parse takes it as it is.
      if (l[len] != '\n' || value_verdict(r, map, map_size, row_of[k]) != Verdict::take ||
          std::any_of(into, into + std::max(stored, 0), [](double v) { return std::isnan(v); })) {
        bad = true;
        return false;
      }
      return true;  // a line marked NaN keeps its values 0, as the line path keeps them
    });
    if (bad || !read) return false;
    jump(first + n * (len + 1), rows);
    return true;
  }

  // Where the values of a block go: value c of line k at base[c][k * step].
  struct Columns {
    std::array<double*, 6> base;
    std::size_t step;
  };

  // The common case of the block above: line k holds node row k + 1 (the value block lists the
  // nodes in the order of the node block). Checks the layout and the rows and reads every stored
  // value, on several threads, into `block`, which the store copies into the rows. False
  // for any other block, and for a value that reads as NaN, which the reads above and below keep
  // apart. A value that does not read ends the read, naming its line, as the line-by-line
  // reading would.
  bool in_order_block(std::int32_t rows, std::int32_t stored, std::size_t need, const std::int32_t* map,
                      std::size_t map_size, Kind kind, InOrder& block) {
    const std::size_t first = offset(L_.p);
    std::size_t len = 0;
    const std::size_t n = std::size_t(rows);
    if (!fixed_lines(n, need, len)) return false;
    if (rows >= st_.app.node_ele_dat) return false;
    const std::size_t per = std::size_t(std::max(stored, 0));
    // The first block of a kind on a first read goes straight into the result arrays (their
    // earlier values kept aside), and so does a later one of the same rows and values, over it
    // (a step of ccx after the one before); any other is held in rows of its own until the store.
    Columns to{};
    core::GrowColumn<double> vals;
    Direct* over = direct_over(kind, rows, stored, to);
    const bool direct = over != nullptr || direct_target(kind, rows, stored, to);
    if (!direct) {
      vals = values_list(n * per);
      for (std::size_t c = 0; c < per; ++c) to.base[c] = vals.data() + c * n;
      to.step = 1;
    }
    const InOrderRead got = read_in_order(first, n, len, stored, map, map_size, to);
    if (!got.taken()) {
      // Read again another way: the arrays get back what they held. A block written over the
      // one before it needs nothing put back: a row is written only from a line that names it,
      // and the reading of the block another way writes each such row again.
      if (direct && over == nullptr) undo_last_direct();
      give_back(std::move(vals));
    }
    if (got.other || !got.read) return false;
    if (got.first_bad < n) {
      L_.line += std::int64_t(got.first_bad) + 1;
      not_a_number();
    }
    // A block written straight into the arrays is not held (kind none).
    block = InOrder{direct ? kNone : kind, rows, stored, std::move(vals)};
    jump(first + n * (len + 1), rows);
    return true;
  }

  // What a read of a block in node order found: a line of another layout or out of node order
  // (`other`), the file cut short (`read` false), the first line whose value does not read.
  struct InOrderRead {
    bool other, read;
    std::size_t first_bad, n;
    bool taken() const { return !other && read && first_bad >= n; }
  };

  // The n lines of length len from byte `first` on, line k's `stored` values into `to` (row k
  // + 1), on several threads; a line that is not row k + 1, is marked NaN or holds a NaN ends
  // the read as `other`.
  InOrderRead read_in_order(std::size_t first, std::size_t n, std::size_t len, std::int32_t stored, const std::int32_t* map,
                            std::size_t map_size, const Columns& to) {
    std::atomic<bool> other{false};
    std::atomic<std::size_t> first_bad{n};
    const bool read = read_marked_lines<NextNumber>(file_.file(), first, n, len + 1, [&](std::size_t k, const char* l, NextNumber& next) {
      ValueLine r;
      r.number_read = next.read(l, r.num);
      r.complete = r.values_read = true;  // the values are read into the arrays below
      // The verdict is the same with or without a NaN mark; the mark is looked for below.
      std::int32_t row = 0;
      if (other.load(std::memory_order_relaxed) || l[len] != '\n' || value_verdict(r, map, map_size, row) != Verdict::take ||
          row != std::int32_t(k + 1) || (stored < 3 && nan_marked(std::string_view(l, len)))) {
        other = true;
        return false;
      }
      // Three fields or more of the plain form leave no room for a NaN mark (it would be at the
      // exponent signs of the first three), and their values are no NaN.
      bool plain = true;
      for (std::int32_t c = 0; c < stored && plain; ++c) plain = core::e12_plain(l + 13 + 12 * c, to.base[c][k * to.step]);
      if (plain) return true;
      if (nan_marked(std::string_view(l, len))) {
        other = true;
        return false;
      }
      for (std::int32_t c = 0; c < stored; ++c) {
        double& v = to.base[c][k * to.step];
        if (!e12_real(l + 13 + 12 * c, v)) {
          std::size_t seen = first_bad.load();
          while (k < seen && !first_bad.compare_exchange_weak(seen, k)) {
          }
          return false;
        }
        if (std::isnan(v)) {
          other = true;
          return false;
        }
      }
      return true;
    });
    return {other.load(), read, first_bad.load(), n};
  }


  // A block written straight into the result arrays, and what they held before in its rows:
  // per column, the entries of the rows on pages that were written (the others read zero; after
  // a first load, every row of the block's), column after column in one list (as large as the
  // rows of a block held, whose list it may take at the next load).
  struct Direct {
    Kind kind;
    std::int32_t rows, stored;
    struct Saved {
      double* base;  // entry of row r at base[r * step]
      std::size_t step;
      std::vector<std::pair<std::size_t, std::size_t>> runs;  // rows [first, end) kept
      std::size_t from;                                        // their entries' start in `earlier`
    };
    std::vector<Saved> columns;
    core::GrowColumn<double> earlier;
  };

  // The block of a kind on a first read whose rows and values are those of the block of the
  // kind that went straight into the arrays before it (and none held since): it goes there too,
  // over it, and the entries kept aside before the earlier one are those the arrays get back.
  Direct* direct_over(Kind kind, std::int32_t rows, std::int32_t stored, Columns& to) {
    if (target_ != -1 || !direct_seen_[kind]) return nullptr;
    const auto& v = values_;
    if (!(kind == kDisp ? v.has_disp : kind == kTemp ? v.has_temp : v.has_stress).empty()) return nullptr;
    if (std::any_of(in_order_.begin(), in_order_.end(), [kind](const InOrder& b) { return b.kind == kind; })) return nullptr;
    const auto it = std::find_if(direct_.begin(), direct_.end(), [kind](const Direct& d) { return d.kind == kind; });
    if (it == direct_.end() || it->rows != rows || it->stored != stored) return nullptr;
    for (std::int32_t c = 0; c < stored; ++c) to.base[std::size_t(c)] = it->columns[std::size_t(c)].base + it->columns[std::size_t(c)].step;
    to.step = it->columns[0].step;
    return &*it;
  }

  // Runs f(row, k) over the rows of the runs kept, k counting their entries in the list, on
  // several threads.
  template <class F>
  static void kept_rows(const Direct::Saved& s, const F& f) {
    std::size_t k0 = s.from;
    for (const auto& [first, end] : s.runs) {
      parallel_chunks(end - first, [&](std::size_t b, std::size_t e) {
        for (std::size_t i = b; i < e; ++i) f(first + i, k0 + i);
      });
      k0 += end - first;
    }
  }

  // A list for n values, on the memory of one that this load or the last one filled when there
  // is one (the smallest that holds them, else the largest).
  core::GrowColumn<double> values_list(std::size_t n) {
    std::vector<core::GrowColumn<double>>* from = nullptr;
    std::size_t at = 0;
    for (auto* lists : {&used_values_, &spare_values_})
      for (std::size_t i = 0; i < lists->size(); ++i) {
        const std::size_t c = (*lists)[i].capacity();
        // A lent list only where it holds them: a list taken too small is let go.
        if (lent((*lists)[i].data()) && c < n) continue;
        if (from == nullptr) {
          from = lists, at = i;
          continue;
        }
        const std::size_t best = (*from)[at].capacity();
        const bool fits = c >= n, best_fits = best >= n;
        if (fits != best_fits ? fits : fits ? c < best : c > best) from = lists, at = i;
      }
    core::GrowColumn<double> v;
    if (from != nullptr) {
      v = std::move((*from)[at]);
      from->erase(from->begin() + std::ptrdiff_t(at));
    }
    core::refill(v, n);
    return v;
  }
  // A list this load no longer needs, kept for the next one.
  void give_back(core::GrowColumn<double>&& v) noexcept {
    core::GrowColumn<double> list = std::move(v);
    if (list.capacity() == 0) return;
    try {
      used_values_.push_back(std::move(list));
    } catch (const std::bad_alloc&) {
      // Not kept: it goes back to the system.
    }
  }

  // The result array column of value c of a kind (its row 0 and the distance between rows).
  std::pair<double*, std::size_t> result_column(Kind kind, std::int32_t c) {
    if (kind == kStress) return {m_.result_cube.column(std::size_t(c) + 1, 1), 1};
    return {m_.node_vec[0] + (kind == kTemp ? 4 : 1 + c), core::Rows<double, 5>::width};
  }

  // For a first read's first block of a kind in node order (none held, none out of node
  // order): its rows' earlier values kept and `to` pointed at the arrays. False (nothing done)
  // for any other block.
  bool direct_target(Kind kind, std::int32_t rows, std::int32_t stored, Columns& to) {
    if (target_ != -1 || stored < 1 || direct_seen_[kind]) return false;
    const auto& v = values_;
    if (!(kind == kDisp ? v.has_disp : kind == kTemp ? v.has_temp : v.has_stress).empty()) return false;
    if (std::any_of(in_order_.begin(), in_order_.end(), [kind](const InOrder& b) { return b.kind == kind; })) return false;
    const auto last = std::size_t(rows);
    if (last >= m_.node_vec.rows() || (kind == kStress && (m_.result_cube.layers < 2 || last >= m_.result_cube.rows())))
      return false;
    direct_seen_[kind] = true;
    Direct d{kind, rows, stored, {}, {}};
    std::size_t kept = 0;
    for (std::int32_t c = 0; c < stored; ++c) {
      const auto [base, step] = result_column(kind, c);
      Direct::Saved s{base, step, {}, kept};
      platform::for_written_rows(base, step, 1, std::int64_t(last), [&](std::int64_t r0, std::int64_t r1) {
        s.runs.emplace_back(std::size_t(r0), std::size_t(r1) + 1);
        kept += std::size_t(r1 - r0 + 1);
      });
      d.columns.push_back(std::move(s));
    }
    if (kept > 0) d.earlier = values_list(kept);
    for (std::int32_t c = 0; c < stored; ++c) {
      const Direct::Saved& s = d.columns[std::size_t(c)];
      double* earlier = d.earlier.data();
      kept_rows(s, [&s, earlier](std::size_t r, std::size_t k) { earlier[k] = s.base[r * s.step]; });
      core::to_fill(s.base + s.step, last * s.step * sizeof(double));
      to.base[std::size_t(c)] = s.base + s.step;
    }
    to.step = result_column(kind, 0).second;
    direct_.push_back(std::move(d));
    return true;
  }

  // The arrays of the last block written straight into them get back what they held.
  void undo_last_direct() {
    Direct& d = direct_.back();
    for (auto& s : d.columns) {
      parallel_chunks(std::size_t(d.rows), [&](std::size_t b, std::size_t e) {
        for (std::size_t r = b + 1; r <= e; ++r) s.base[r * s.step] = 0.0;
      });
      const double* earlier = d.earlier.data();
      kept_rows(s, [&s, earlier](std::size_t r, std::size_t k) { s.base[r * s.step] = earlier[k]; });
    }
    forget_last_direct();
  }
  // The last block written straight into the arrays stays there: what they held is not wanted.
  void forget_last_direct() {
    give_back(std::move(direct_.back().earlier));
    direct_.pop_back();
  }

  // A block of a kind written straight into the arrays, followed by one that must be held with
  // it (out of node order, or read line by line): it is taken back into the read's own rows, as
  // the held blocks are, so that the store writes it in file order with the rest.
  void hold_direct(Kind kind, std::size_t per, double* arr, std::uint8_t* has) {
    const auto it = std::find_if(direct_.begin(), direct_.end(), [kind](const Direct& d) { return d.kind == kind; });
    if (it == direct_.end()) return;
    const Direct& d = *it;
    parallel_chunks(std::size_t(d.rows), [&](std::size_t b, std::size_t e) {
      for (std::size_t r = b + 1; r <= e; ++r) {
        double* into = arr + per * r;
        std::fill(into, into + per, std::nan(""));
        for (std::int32_t c = 0; c < d.stored; ++c) into[c] = d.columns[std::size_t(c)].base[r * d.columns[std::size_t(c)].step];
        has[r] = 1;
      }
    });
    // The blocks after it in the list were written after it, into other columns.
    std::rotate(it, it + 1, direct_.end());
    undo_last_direct();
  }

  // Hands row k + 1 and the values of line k of a block in node order to put(row, values) (on
  // several threads: rows apart from each other).
  template <class Put>
  static void values_in_order(const InOrder& b, const Put& put) {
    const std::size_t per = std::size_t(std::clamp(b.stored, 0, 6)), rows = std::size_t(b.rows);
    parallel_chunks(rows, [&](std::size_t from, std::size_t to) {
      double line[6];
      for (std::size_t k = from; k < to; ++k) {
        for (std::size_t c = 0; c < per; ++c) line[c] = b.vals[c * rows + k];
        put(k + 1, line);
      }
    });
  }
  // Values 0 to per - 1 of line k of a block in node order side by side from base[(k + 1) * step]
  // on (the row of the node table that the line names), on several threads.
  static void rows_in_order(const InOrder& b, std::size_t per, double* base, std::size_t step) {
    const std::size_t rows = std::size_t(b.rows);
    const double* vals = b.vals.data();
    parallel_chunks(rows, [&](std::size_t k0, std::size_t k1) {
      for (std::size_t k = k0; k < k1; ++k)
        for (std::size_t c = 0; c < per; ++c) base[(k + 1) * step + c] = vals[c * rows + k];
    });
  }
  // Value c of every line of a block in node order into rows 1.. of columns[c], each column whole
  // (on several threads: rows apart from each other).
  static void columns_in_order(const InOrder& b, const std::array<double*, 6>& columns) {
    const std::size_t per = std::size_t(std::clamp(b.stored, 0, 6)), rows = std::size_t(b.rows);
    parallel_chunks(rows, [&](std::size_t k0, std::size_t k1) {
      for (std::size_t c = 0; c < per; ++c) std::memcpy(columns[c] + k0 + 1, b.vals.data() + c * rows + k0, (k1 - k0) * sizeof(double));
    });
  }

  // The values of a block in node order into the read's arrays (a node's first write fills its
  // entry with NaN, as the other reads do).
  static void fill_in_order(const InOrder& b, std::size_t per, double* arr, std::uint8_t* has) {
    values_in_order(b, [&](std::size_t row, const double* vals) { put_values(arr, has, per, row, vals, b.stored); });
  }

  // A line of a value block as either path parsed it (values read only where not marked NaN,
  // which leaves them 0).
  struct ValueLine {
    bool number_read = false, nan_marked = false, complete = false, values_read = false;
    std::int64_t num = 0;
    double vals[6] = {};
  };
  static bool nan_marked(std::string_view l) { return cols(l, 23, 2) == "Na" || cols(l, 35, 2) == "Na" || cols(l, 47, 2) == "Na"; }
  // The fast path's parse of the `stored` values of a line of the layout ccx writes.
  static bool fast_values(const char* l, std::int32_t stored, double* into) {
    for (std::int32_t c = 0; c < stored; ++c)
      if (!e12_field(l + 13 + 12 * c, into[c])) return false;
    return true;
  }

  // The one rule of a value line, for both paths: the row it goes to (0: a node the node block
  // did not define, whose line is read and left) and the verdict.
  Verdict value_verdict(const ValueLine& r, const std::int32_t* map, std::size_t map_size, std::int32_t& row) const {
    if (!r.number_read) return Verdict::not_a_number;
    row = r.num >= 1 && std::size_t(r.num) < map_size ? map[std::size_t(r.num)] : 0;
    if (row >= st_.app.node_ele_dat) return Verdict::data_limit;
    if (r.nan_marked) return Verdict::take;
    if (!r.complete) return Verdict::incomplete;
    if (!r.values_read) return Verdict::not_a_number;
    return Verdict::take;
  }

  // The one store of a value line taken into the read's arrays: a node's first write fills its
  // entry with NaN (the values a block does not give stay unwritten), then the line's values.
  static void put_values(double* arr, std::uint8_t* has, std::size_t per, std::size_t row, const double* vals,
                         std::int32_t stored) {
    double* into = arr + per * row;
    if (!has[row]) std::fill(into, into + per, std::nan(""));
    std::copy(vals, vals + std::max(stored, 0), into);
    has[row] = 1;
  }
  // The same for a line of a block of `rows` rows: a row outside them is left.
  static void store_values(double* arr, std::uint8_t* has, std::size_t per, std::int32_t rows, std::int32_t row,
                           const double* vals, std::int32_t stored) {
    if (row >= 1 && row <= rows) put_values(arr, has, per, std::size_t(row), vals, stored);
  }

  void read_node_numbers(const std::string_view rec, std::int32_t count, std::int32_t* into) {
    for (std::int32_t k = 1; k <= count; ++k) {
      std::int64_t v;
      if (!frd_int(cols(rec, std::size_t(10 * k - 3), 7), v)) not_a_number();
      into[k - 1] = std::int32_t(v);
    }
  }

  void element_block() {
    const auto& app = st_.app;
    need_line();  // element block header
    const std::size_t expect = announced(app.node_ele_max);
    need_line();  // first element header record
    std::int64_t first_number;
    if (!frd_int(cols(L_.cur, 7, 7), first_number)) not_a_number();
    first_elem_number_ = std::int32_t(first_number);
    if (!plain_ && element_block_fixed(expect)) return;
    core::room_to_fill(elems_.store, kRecordDoubles * std::min(expect, bytes_from(offset(L_.p)) / 40 + 1));  // a record takes two lines
    std::string type = std::string(cols(L_.cur, 17, 2));
    std::int32_t e = 0;
    while (L_.cur.size() >= 4) {
      need_line();
      const std::string_view rec1 = L_.cur;
      const std::int32_t first = record_node_count(rec1.size());
      ++e;
      if (e >= app.node_ele_max)
        capacity("Exceed limitation of number of the elements " + std::to_string(app.node_ele_max),
                 "エラー　要素総数が　上限 " + std::to_string(app.node_ele_max) + " を超えました");
      std::int32_t nodes[20] = {};
      read_node_numbers(rec1, first, nodes);
      std::int32_t total = first;
      need_line();
      if (cols(L_.cur, 2, 2) == "-2") {
        const std::int32_t second = record_node_count(L_.cur.size());
        if (first + second > 20) not_a_number();
        read_node_numbers(L_.cur, second, nodes + first);
        total += second;
        need_line();
      }
      const std::string next_type = std::string(cols(L_.cur, 17, 2));
      store_element(e, total, first, type, nodes);
      type = next_type;
      if ((e & 4095) == 0 && !quiet) st_.gui.process_messages_in_loop();
    }
  }

  // The element block as ccx writes it for one kind of record: the announced count of records
  // of a header line and one node line, each of one length (LF ends), then the end record. Such
  // a block is cut in parallel; any other is left to the record-by-record reading.
  bool element_block_fixed(std::size_t n) {
    const auto& app = st_.app;
    if (n == 0 || std::int64_t(n) + 1 >= app.node_ele_max) return false;
    const std::size_t base = offset(L_.cur_start);
    const std::size_t h = L_.cur.size();
    char head[kLook];
    const std::size_t got = std::min(kLook, bytes_from(base));
    if (h < 18 || got <= h + 1) return false;
    peek(base, head, got);
    if (head[h] != '\n') return false;
    const char* rec = head + h + 1;
    const void* nl = std::memchr(rec, '\n', got - (h + 1));
    if (!nl) return false;
    const std::size_t len = std::size_t(static_cast<const char*>(nl) - rec);
    const std::int32_t count = record_node_count(len);
    if (count == 0) return false;
    const std::size_t size = h + 1 + len + 1;
    if (bytes_from(base) < n * size + 3) return false;
    const std::size_t term = base + n * size;
    char end[3];
    peek(term, end, 3);
    if (std::memcmp(end, " -3", 3) != 0) return false;
    // The records are read once, here, into the rows the store copies into the tables.
    const ElemBlock block{base, n, h, len, size, count};
    auto& records = elems_;
    records_to_fill(n);
    std::atomic<bool> bad{false};
    const bool read = read_lines(file_.file(), block.from, n, size, [&](std::size_t k, const char* r) {
      if (block.count == 8 && eight_node_record(block, r, records.store.data() + k * kRecordDoubles)) return true;
      std::int32_t nodes[10];
      if (!fixed_nodes(block, r, nodes)) {
        bad = true;
        return false;
      }
      ElemRecord rec = ElemRecord::blank();
      fill_record(rec, block.count, std::string_view(r + 16, 2), nodes);
      records.put(k, rec);
      return true;
    });
    if (bad || !read) {
      records.clear();
      return false;
    }
    jump(term, 2 * std::int64_t(n) - 1);
    need_line();  // the end record
    return true;
  }

  // The node numbers of a record of the fixed element block (header line and node line); false
  // when it does not read.
  static bool fixed_nodes(const ElemBlock& b, const char* r, std::int32_t* nodes) {
    const char* l = r + b.h + 1;
    if (std::memcmp(r, " -1", 3) != 0 || r[b.h] != '\n' || std::memcmp(l, " -2", 3) != 0 || l[b.len] != '\n')
      return false;
    for (std::int32_t j = 0; j < b.count; ++j) {
      std::int64_t v;
      if (!core::right_aligned7(l + 10 * j + 6, v) && !to_int_field(l + 10 * j + 6, l + 10 * j + 13, v)) return false;
      nodes[j] = std::int32_t(v);
    }
    return true;
  }

  // A record of the fixed block of eight nodes, each numbered 1 or more, slots 3 and 4 apart (a
  // hexahedron), stored at `into` as fill_record and put store it, from the numbers as four
  // lanes of a register each; false, nothing stored, for any other record (the reading of
  // fixed_nodes then decides it).
  static bool eight_node_record(const ElemBlock& b, const char* r, double* into) {
#if defined(__SSE2__)
    static_assert(offsetof(ElemRecord, property_sign) == 44 && offsetof(ElemRecord, type_sign) == 45 && sizeof(ElemRecord) == 48);
    const char* l = r + b.h + 1;
    if (std::memcmp(r, " -1", 3) != 0 || r[b.h] != '\n' || std::memcmp(l, " -2", 3) != 0 || l[b.len] != '\n')
      return false;
    __m128i lo, hi;  // nodes 0-3 and 4-7
    if (!core::right_aligned7_four(l + 6, lo) || !core::right_aligned7_four(l + 46, hi)) return false;
    const __m128i zero = _mm_setzero_si128();
    if ((_mm_movemask_epi8(_mm_cmpeq_epi32(lo, zero)) | _mm_movemask_epi8(_mm_cmpeq_epi32(hi, zero))) != 0 ||
        _mm_cvtsi128_si32(_mm_shuffle_epi32(lo, 2)) == _mm_cvtsi128_si32(_mm_shuffle_epi32(lo, 3)))
      return false;
    static constexpr std::int32_t kHexahedron[11] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 0, 0};
    static_assert(core::elem_kind_code(kHexahedron) == core::kind_hexahedron);
    // [kind, nodes 0-2], [nodes 3-6], [node 7, slots 9 and 10 empty, the signs].
    const std::int8_t type_sign = std::string_view(r + 16, 2) == "10" ? -1 : 1;
    const std::int32_t signs = std::int32_t(std::uint32_t(1) | std::uint32_t(std::uint8_t(type_sign)) << 8);
    char* to = reinterpret_cast<char*>(into);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to), _mm_or_si128(_mm_slli_si128(lo, 4), _mm_cvtsi32_si128(core::kind_hexahedron)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + 16), _mm_or_si128(_mm_srli_si128(lo, 12), _mm_slli_si128(hi, 4)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + 32), _mm_or_si128(_mm_srli_si128(hi, 12), _mm_set_epi32(signs, 0, 0, 0)));
    return true;
#else
    (void)b, (void)r, (void)into;
    return false;
#endif
  }

  // The stored row of a record of 4, 6, 8 or 10 nodes; type is the record's kind field.
  static void fill_record(ElemRecord& r, std::int32_t total, std::string_view type, const std::int32_t* n) {
    auto& row = r.row;
    switch (total) {
      case 4:
        std::copy(n, n + 4, row.begin() + 1);
        if (type == " 3") r.property_sign = -1;
        break;
      case 6:
        row[1] = n[0], row[2] = n[1], row[3] = n[2], row[4] = n[2];
        row[5] = n[3], row[6] = n[4], row[7] = n[5], row[8] = n[5];
        break;
      case 8:
        std::copy(n, n + 8, row.begin() + 1);
        if (type == "10") r.type_sign = -1;
        break;
      default:
        std::copy(n, n + 10, row.begin() + 1);
        if (type == " 3") r.property_sign = -1;
        break;
    }
    row[0] = core::elem_kind_code(row.data());
  }

  void store_element(std::int32_t e, std::int32_t total, std::int32_t first, const std::string& type,
                     const std::int32_t* n) {
    ElemRecord r = ElemRecord::blank();
    auto& row = r.row;
    switch (total) {
      case 4:
      case 6:
      case 8:
      case 10:
        fill_record(r, total, type, n);
        elems_.push_back(r);
        return;
      case 20:
        std::copy(n + 12, n + 16, row.begin() + 1);
        split_ = true;
        {
          SurfaceRows sr{e, {}, {}};
          std::copy(n, n + 4, sr.bottom.begin());
          std::copy(n + 4, n + 8, sr.top.begin());
          surfaces_.push_back(sr);
        }
        break;
      default: {
        const std::string last(L_.cur);
        const std::string text = "S8 S8R C3D8 のみ対応　他の要素タイプへの対応は作成途上です e1=" + std::to_string(first) +
                                 " e2=" + std::to_string(total) + "  " + std::to_string(last.size()) + last;
        throw ReadError{text, text};
      }
    }
    row[0] = core::elem_kind_code(row.data());
    elems_.push_back(r);
  }

  Kind kind_of(std::string_view name) {
    if (name.starts_with("NDTEMP")) return kTemp;
    if (name.starts_with("STRESS")) return kStress;
    if (name.starts_with("DISP") || name.starts_with("PDISP")) return kDisp;
    return kNone;
  }

  // From a step header (or, with at_value_line, from the value line itself) through the
  // block that follows.
  void read_step(bool at_value_line) {
    if (!at_value_line) {
      do need_line();
      while (cols(L_.cur, 6, 2) != "CL");
    }
    double value;
    if (!to_real(cols(L_.cur, 60, 4), value)) not_a_number();
    if (at_value_line || value != previous_value_) {
      ++steps;
      if (target_ >= 1 && steps > target_) {
        stop_ = true;
        return;
      }
      status = " Step=" + std::to_string(steps) + " Nodes=" + std::to_string(node_count());
      if (!quiet) st_.forms.form1_status.StatusBar1.panels[1].text = status;
      if (target_ == -1) {
        step_lines.push_back(L_.line);
        step_offsets.push_back(std::int64_t(offset(L_.cur_start)));
      }
    }
    previous_value_ = value;
    need_line();
    const char digit = L_.cur.size() >= 18 ? L_.cur[17] : ' ';
    std::int32_t n = digit >= '0' && digit <= '9' ? digit - '0' : 0;
    const Kind kind = kind_of(cols(L_.cur, 6, 8));
    if (kind == kTemp) temp_seen = true;
    if (kind == kDisp) disp_seen = true;
    if (kind == kStress) stress_seen = true;
    for (std::int32_t c = 0; c < n; ++c) need_line();
    if (kind == kNone) return;
    n = std::min(n, kind == kStress ? 6 : 4);
    value_block(kind, n);
  }

  void value_block(Kind kind, std::int32_t n) {
    const std::int32_t rows = node_count();
    const std::int32_t stored = kind == kDisp ? n - 1 : kind == kTemp ? std::min(n, 1) : n;
    auto& v = values_;
    const std::size_t per = kind == kDisp ? 3 : kind == kTemp ? 1 : 6;
    auto& arr = kind == kDisp ? v.disp : kind == kTemp ? v.temp : v.stress;
    auto& has = kind == kDisp ? v.has_disp : kind == kTemp ? v.has_temp : v.has_stress;
    const std::int32_t* map = target_ >= 1 ? m_.node_num_to_idx.data() : map_.data();
    const std::size_t map_size = target_ >= 1 ? m_.node_num_to_idx.size() : map_.size();
    const std::size_t need = 13 + 12 * std::size_t(std::max(stored, 0));
    InOrder block{};
    const bool in_order = !plain_ && rows >= 1 && in_order_block(rows, stored, need, map, map_size, kind, block);
    if (in_order && block.kind == kNone) return;
    // While a kind has only blocks in node order, none of its values is held: the store reads
    // them again straight into the model's rows. A block of another layout needs the arrays,
    // and the blocks before it go there first, in file order, so that the later write wins.
    if (in_order && has.empty()) {
      // A block of the kind that writes every row and column an earlier one wrote leaves nothing
      // of it: only the last such block is held (a file of many steps holds one a kind).
      drop_held([&block](const InOrder& b) { return b.kind == block.kind && b.rows <= block.rows && b.stored <= block.stored; });
      in_order_.push_back(std::move(block));
      return;
    }
    if (has.empty()) {
      arr = core::Column<double>(per * std::size_t(rows + 1));
      has = core::Column<std::uint8_t>(std::size_t(rows + 1));
      core::table_to_fill(arr, arr.size());
      core::table_to_fill(has, has.size());
      hold_direct(kind, per, arr.data(), has.data());
      for (const auto& b : in_order_)
        if (b.kind == kind) fill_in_order(b, per, arr.data(), has.data());
      drop_held([kind](const InOrder& b) { return b.kind == kind; });
    } else if (has.size() < std::size_t(rows + 1)) {
      // Nodes were read since the first block of this kind: its arrays grow with them.
      core::Column<double> grown(per * std::size_t(rows + 1));
      core::Column<std::uint8_t> grown_has(std::size_t(rows + 1));
      std::copy(arr.data(), arr.data() + arr.size(), grown.data());
      std::copy(has.data(), has.data() + has.size(), grown_has.data());
      arr = std::move(grown);
      has = std::move(grown_has);
    }
    if (in_order) {
      fill_in_order(block, per, arr.data(), has.data());
      return;
    }
    if (rows >= 1) {
      core::Column<std::int32_t> row_of{core::Column<std::int32_t>(std::size_t(rows))};
      core::Column<double> vals(6 * std::size_t(rows));
      core::table_to_fill(vals, vals.size());
      if (!plain_ && value_block_fixed(rows, stored, need, map, map_size, row_of.data(), vals.data())) {
        for (std::size_t k = 0; k < std::size_t(rows); ++k)
          store_values(arr.data(), has.data(), per, rows, row_of[k], vals.data() + 6 * k, stored);
        return;
      }
    }
    for (std::int32_t k = 0; k < rows; ++k) {
      if (!L_.next()) fail("the file ends inside a value block", "ファイルが値データの途中で終わっています");
      const std::string_view l = L_.cur;
      if (l.size() <= 10) return;
      ValueLine r;
      r.number_read = frd_int(cols(l, 7, 7), r.num);
      r.nan_marked = nan_marked(l);
      r.complete = l.size() >= need;
      r.values_read = true;
      for (std::int32_t c = 1; c <= stored && !r.nan_marked && r.values_read; ++c)
        r.values_read = to_real(cols(l, std::size_t(12 * c + 2), 12), r.vals[c - 1]);
      std::int32_t row = 0;
      if (const Verdict v = value_verdict(r, map, map_size, row); v != Verdict::take) refuse(v);
      store_values(arr.data(), has.data(), per, rows, row, r.vals, stored);
    }
  }

  std::int32_t node_count() const { return target_ >= 1 ? m_.node_count : node_count_; }

  // The held blocks that `drop` picks are no longer wanted: their rows are kept for the next load.
  template <class Drop>
  void drop_held(const Drop& drop) {
    for (auto& b : in_order_)
      if (drop(b)) give_back(std::move(b.vals));
    std::erase_if(in_order_, drop);
  }

 public:
  const std::string& data_file() const { return st_.post.data_file; }
  // The number of the line last read.
  std::int64_t line() const { return L_.line; }

 private:
  std::size_t offset(const char* p) const { return file_.offset_of(p); }
  std::size_t bytes_from(std::size_t at) const { return at < file_.size() ? file_.size() - at : 0; }
  // A look at n bytes of the file from `at` (lines ahead whose layout decides the read).
  static constexpr std::size_t kLook = 512;
  void peek(std::size_t at, char* into, std::size_t n) const {
    if (!file_.file().read_at(at, into, n)) changed();
  }
  // Goes on at `at`, the start of a line, `lines` lines further on (a block read in parallel).
  void jump(std::size_t at, std::int64_t lines) { file_.seek(L_, at, L_.line + lines); }
  std::size_t elem_total() const { return elems_.size(); }
  [[noreturn]] void changed() const {
    const ListingError e = changed_while_read(st_.post.data_file);
    throw ReadError{e.en, e.ja};
  }

  StreamedFile& file_;
  State& st_;
  core::ModelTables& m_;
  std::int32_t target_;
  Lines L_;
  bool stop_ = false;
  bool nodes_read_ = false;
  bool split_ = false;
  double previous_value_ = -100.0;
  std::int32_t node_count_ = 0;
  core::GrowColumn<std::int32_t> node_num_;
  core::GrowColumn<double> xyz_;
  core::Column<std::int32_t> map_;
  std::int32_t first_elem_number_ = 0;
  RecordList elems_;
  // Every block goes through the line-by-line reading (a test compares it with the fast one).
  const bool plain_ = core::read_tuning().plain_lines;
  std::vector<SurfaceRows> surfaces_;
  Values values_;
  std::vector<InOrder> in_order_;  // in file order
  std::vector<Direct> direct_;     // in file order
  std::array<bool, 4> direct_seen_{};
  // Lists of values the last load filled, not yet taken; those this load filled and let go.
  std::vector<core::GrowColumn<double>> spare_values_, used_values_;
  // The coordinate and record lists a step read lent to its values (null: none lent).
  const double* lent_xyz_ = nullptr;
  const double* lent_records_ = nullptr;

  // `list` lent to the read's values, its memory remembered in `lent_as`.
  void lend(core::GrowColumn<double>& list, const double*& lent_as) {
    if (list.capacity() == 0) return;
    lent_as = list.data();
    spare_values_.push_back(std::move(list));
    list = {};
  }
  bool lent(const double* p) const { return p != nullptr && (p == lent_xyz_ || p == lent_records_); }
  // A lent list back in its place, wherever the read left it (taken or not), emptied.
  void take_back(const double* lent_as, core::GrowColumn<double>& into) noexcept {
    for (auto* lists : {&used_values_, &spare_values_}) {
      const auto it = std::find_if(lists->begin(), lists->end(), [lent_as](const auto& v) { return v.data() == lent_as; });
      if (it == lists->end()) continue;
      into = std::move(*it);
      into.clear();
      lists->erase(it);
      return;
    }
  }

  // The records' list made n records long on the memory it has, with room beyond them for a
  // step's stresses (address space only: the records alone touch pages here), so that the step
  // reads after the load find that memory mapped in. The room is at most four times the
  // records, the most a list keeps on a later load (core::refill).
  void records_to_fill(std::size_t n) {
    auto& list = elems_.store;
    const std::size_t records = kRecordDoubles * n;
    const std::size_t room = std::max(records, std::min(kStressValues * std::size_t(std::max(node_count_, 0)), 4 * records));
    if (list.capacity() < room) {
      core::GrowColumn<double>().swap(list);
      core::room_to_fill(list, room);
    }
    core::refill(list, records);
  }

 public:
  // A read that is not stored leaves the result arrays as it found them. What it filled is kept
  // for the next load; a list of the last load that this one did not take is let go, so that
  // what is kept is what the last load needed.
  ~Reader() {
    while (!direct_.empty()) undo_last_direct();
    for (auto& b : in_order_) give_back(std::move(b.vals));
    if (lent_xyz_ != nullptr) take_back(lent_xyz_, xyz_);
    if (lent_records_ != nullptr) take_back(lent_records_, elems_.store);
    try {
      auto& kept = st_.post.frd_kept;
      if (!kept) kept = std::make_shared<FrdKept>();
      kept->node_num = std::move(node_num_);
      kept->xyz = std::move(xyz_);
      kept->elems = std::move(elems_.store);
      kept->values = std::move(used_values_);
    } catch (const std::bad_alloc&) {
      // Nothing kept: the next load takes fresh memory.
    }
  }
  Reader(const Reader&) = delete;
  Reader& operator=(const Reader&) = delete;

 public:
  bool split() const { return split_; }
  bool has_surfaces() const { return !surfaces_.empty(); }
  // Checks the read against the model (element count, surface rows) and stores it; throws
  // ReadError before storing anything when it does not fit.
  void commit_tables();

 private:
  void check_fit();
  void advise_tables();
  void store_mesh();
  void store_values();
};

void Reader::check_fit() {
  auto& m = m_;
  const std::int32_t ec = m.elem_count;
  if (target_ <= 0) {
    if (std::int64_t(elem_total()) != ec)
      throw ReadError{"Error: result file " + st_.post.data_file + " has " + std::to_string(elem_total()) +
                          " elements, the input data " + std::to_string(ec),
                      "エラー　結果ファイル " + st_.post.data_file + " の要素数 " + std::to_string(elem_total()) +
                          " が入力データの要素数 " + std::to_string(ec) + " と異なります"};
    // The faces of expanded shells go to rows e + ec and e + 2 ec (for ten elements and more);
    // the surface pass fills those rows for every element, so all of them must fit.
    if (split_ && ec >= 10 && std::int64_t(3) * ec >= st_.app.node_ele_max)
      capacity("Exceed limitation of number of the elements " + std::to_string(st_.app.node_ele_max),
               "エラー　要素総数が　上限 " + std::to_string(st_.app.node_ele_max) + " を超えました");
  }
}

void Reader::advise_tables() {
  auto& m = m_;
  // The ranges this store writes, each within its table.
  const auto advise = [](const auto& table, std::size_t entries) { core::table_to_fill(table, entries); };
  if (target_ <= 0) {
    const auto n = std::size_t(node_count_) + 1, e = elem_total() + 1;
    advise(m.node_num, n);
    advise(m.node_xyz.data, n * core::node_row);
    advise(m.node_num_to_idx, map_.size());
    advise(m.elem_conn.data, e * core::elem_row);
    advise(m.elem_attr.data, e * core::elem_attr_row);
  }
  {
    const auto n = std::size_t(node_count()) + 1;
    const auto pending = [&](Kind k) {
      return std::any_of(in_order_.begin(), in_order_.end(), [k](const InOrder& b) { return b.kind == k; });
    };
    if (!values_.has_disp.empty() || !values_.has_temp.empty() || pending(kDisp) || pending(kTemp))
      advise(m.node_vec.data, n * 5);
    if ((!values_.has_stress.empty() || pending(kStress)) && m.result_cube.layers > 1)
      for (std::size_t s = 1; s <= 6; ++s)
        core::to_fill(m.result_cube.column(s, 1), std::min(n, m.result_cube.rows()) * sizeof(double));
  }
}

// The mesh of a full read: the file's nodes and elements replace the tables, the expanded
// shells get their surface rows.
void Reader::store_mesh() {
  auto& m = m_;
  const std::int32_t ec = m.elem_count;
  if (target_ <= 0) {
    // Nodes: the file's block replaces the table and its number lookup. Rows numbered as the
    // table's already are (the job's deck read before its result), whose entries name them (no
    // number twice), leave the lookup as it is: its clear and the entries below are left out.
    const std::size_t rows = std::size_t(std::max(node_count_, 0));
    const bool same_numbers =
        !plain_ && m.node_count == node_count_ &&
        core::fold_ranges(
            rows, 65536, true,
            [&](bool& same, std::size_t b, std::size_t e) {
              const std::int32_t* to_idx = m.node_num_to_idx.data();
              const std::size_t numbers = m.node_num_to_idx.size();
              for (std::size_t i = b; i < e && same; ++i) {
                const std::int32_t n = node_num_[i];
                same = m.node_num[i + 1] == n && n >= 1 && std::size_t(n) < numbers && to_idx[n] == std::int32_t(i + 1);
              }
            },
            [](bool& all, bool same) { all = all && same; });
    if (!same_numbers) core::node_lookup_clear(m);
    m.node_count = node_count_;
    // Rows apart from each other are filled on several threads (their first touch is most of
    // the time); the lookup in file order, so that a repeated number keeps its last row.
    parallel_chunks(std::size_t(node_count_), [&](std::size_t b, std::size_t e) {
      for (std::size_t i = b + 1; i <= e; ++i) {
        m.node_num[i] = node_num_[i - 1];
        double* p = m.node_xyz[i];
        p[1] = xyz_[3 * (i - 1)], p[2] = xyz_[3 * (i - 1) + 1], p[3] = xyz_[3 * (i - 1) + 2];
      }
    });
    // Numbers that rise from row to row (as ccx writes them) repeat none: their entries are apart
    // and are written side by side.
    const bool rising = !same_numbers && core::fold_ranges(
        rows, 65536, true,
        [&](bool& up, std::size_t b, std::size_t e) {
          for (std::size_t i = std::max<std::size_t>(b, 1); i < e && up; ++i) up = node_num_[i] > node_num_[i - 1];
        },
        [](bool& all, bool up) { all = all && up; });
    if (rising) {
      parallel_chunks(rows, [&](std::size_t b, std::size_t e) {
        for (std::size_t i = b; i < e; ++i) m.node_num_to_idx[std::size_t(node_num_[i])] = std::int32_t(i + 1);
      });
    } else if (!same_numbers) {
      for (std::int32_t x = 1; x <= node_count_; ++x) m.node_num_to_idx[std::size_t(node_num_[std::size_t(x) - 1])] = x;
    }
    // Elements: connectivity replaced, attributes 1 with the kind's signs.
    const auto put = [&](std::size_t e, const ElemRecord& r) {
      std::copy(r.row.begin(), r.row.end(), m.elem_conn[e]);
      std::int32_t* a = m.elem_attr[e];
      a[0] = r.row[0];
      a[1] = r.property_sign;
      a[2] = 1;
      a[3] = r.type_sign;
    };
    parallel_chunks(elems_.size(), [&](std::size_t b, std::size_t end) {
      for (std::size_t k = b; k < end; ++k) put(k + 1, elems_[k]);
    });
    if (elem_total() > 0) m.elem_attr[1][4] = first_elem_number_;
    for (const auto& s : ec >= 10 ? surfaces_ : std::vector<SurfaceRows>{}) {
      std::int32_t* b = m.elem_conn[std::size_t(s.e + ec)];
      std::int32_t* t = m.elem_conn[std::size_t(s.e + 2 * ec)];
      std::fill(b, b + core::elem_row, 0);
      std::fill(t, t + core::elem_row, 0);
      std::copy(s.bottom.begin(), s.bottom.begin() + 4, b + 1);
      std::copy(s.top.begin(), s.top.begin() + 4, t + 1);
      b[0] = core::elem_kind_code(b);
      t[0] = core::elem_kind_code(t);
    }
  }
}

void Reader::store_values() {
  auto& m = m_;
  // Values of the step (or, on a full read, of the last step that wrote each node).
  const auto& v = values_;
  const std::int32_t rows = node_count();
  const bool held = !v.has_disp.empty() || !v.has_temp.empty() || !v.has_stress.empty();
  parallel_chunks(held ? std::size_t(std::max(rows, 0)) : 0, [&](std::size_t b, std::size_t e) {
    // A value block sized its arrays to the nodes read before it: nodes read after it have none.
    for (std::size_t i = b + 1; i <= e; ++i) {
      if (i < v.has_disp.size() && v.has_disp[i])
        for (int c = 0; c < 3; ++c)
          if (!std::isnan(v.disp[3 * i + std::size_t(c)])) m.node_vec[i][c + 1] = v.disp[3 * i + std::size_t(c)];
      if (i < v.has_temp.size() && v.has_temp[i] && !std::isnan(v.temp[i])) m.node_vec[i][4] = v.temp[i];
      if (i < v.has_stress.size() && v.has_stress[i]) {
        auto slab = m.result_cube[i];
        for (int c = 0; c < 6; ++c)
          if (!std::isnan(v.stress[6 * i + std::size_t(c)])) slab[std::size_t(c + 1)][1] = v.stress[6 * i + std::size_t(c)];
      }
    }
  });
  // Blocks in node order, in file order, into their rows; each goes once stored.
  for (auto& b : in_order_) {
    const std::int32_t stored = b.stored;
    switch (b.kind) {
      case kDisp:
        rows_in_order(b, std::size_t(std::max(stored, 0)), m.node_vec[0] + 1, core::Rows<double, 5>::width);
        break;
      case kTemp:
        rows_in_order(b, std::size_t(std::clamp(stored, 0, 1)), m.node_vec[0] + 4, core::Rows<double, 5>::width);
        break;
      case kStress: {
        std::array<double*, 6> columns{};
        for (std::int32_t c = 0; c < std::min(stored, 6); ++c) columns[std::size_t(c)] = m.result_cube.column(std::size_t(c) + 1, 1);
        columns_in_order(b, columns);
        break;
      }
      case kNone:
        break;
    }
    give_back(std::move(b.vals));
  }
}

void Reader::commit_tables() {
  check_fit();
  advise_tables();
  // The parse's map of node numbers is wanted no more: it goes back now, while nothing else
  // maps memory in. At the reader's end its unmapping would wait behind the mapping in of the
  // drawing's rows that the load starts after the store (an unmap waits for every one under way).
  core::Column<std::int32_t>().swap(map_);
  store_mesh();
  store_values();
  // What the arrays held before the blocks written straight into them is no longer wanted.
  while (!direct_.empty()) forget_last_direct();
}

// Both faces of every expanded shell put on its mid-surface; eight-slot elements copied into
// both surface rows, so that a surface display shows them unchanged. Below ten elements the
// read stored no surface rows: the rows are left alone and the read is only marked.
void surface_pass(State& st) {
  auto& m = st.model;
  const std::int32_t ec = m.elem_count;
  for (std::int32_t e = 1; ec >= 10 && e <= ec; ++e) {
    const std::int32_t* row = m.elem_conn[std::size_t(e)];
    std::int32_t* b = m.elem_conn[std::size_t(e + ec)];
    std::int32_t* t = m.elem_conn[std::size_t(e + 2 * ec)];
    if (row[7] >= 1 && row[8] >= 1) {
      std::copy(row, row + 9, b);
      std::copy(row, row + 9, t);
      continue;
    }
    for (int k = 1; k <= 4; ++k) {
      const auto num = row[k];
      if (num < 1 || std::size_t(num) >= m.node_num_to_idx.size()) continue;
      const auto from = m.node_num_to_idx[std::size_t(num)];
      if (from < 1) continue;
      for (const std::int32_t* face : {b, t}) {
        const auto to_num = face[k];
        if (to_num < 1 || std::size_t(to_num) >= m.node_num_to_idx.size()) continue;
        const auto to = m.node_num_to_idx[std::size_t(to_num)];
        if (to < 1) continue;
        for (int c = 1; c <= 3; ++c) m.node_xyz[std::size_t(to)][c] = m.node_xyz[std::size_t(from)][c];
      }
    }
  }
  st.forms.form11.ura_omo_combo.font.color = gui::clRed;
  st.post.ura_omo_ari = 1;
}

}  // namespace

std::int32_t define_step_cal(std::string_view buf) {
  const auto word = cols(buf, 6, 5);
  if (word != "PSTEP" && word != "PMODE") return 0;
  // The whole counter field (characters 25-36): a counter that is a multiple of 1000 is a step
  // like any other.
  std::int64_t v;
  if (!frd_int(cols(buf, 25, 12), v) || v < 1 || v > INT32_MAX) return 0;
  return std::int32_t(v);
}

bool read_all_step_cal(State& st) {
  auto& f1 = st.forms.form1_view;
  f1.Cal_Mar_Nei_Iter_read.enabled = false;
  f1.Cal_Mar_Nei_Iter_read.item_index = 1;
  f1.Cal_Mar_Nei_Iter_read.color = core::RColor(165, 255, 255);
  f1.Cal_Mar_Nei_Iter_read.font.color = core::RColor(0, 0, 215);
  f1.ReadWhole.enabled = false;
  f1.ReadWhole.checked = false;
  f1.ReadOneByeOne.checked = true;
  return false;
}

struct FrdRead {
  // The blocks of the layout ccx writes are read apart from the line cursor, whose pieces then
  // hold little more than the headers between them.
  static constexpr std::size_t kHeaderPiece = std::size_t(256) << 10;
  FrdRead(State& st, const std::string& linux_path, std::int32_t target)
      : file(linux_path, kHeaderPiece), reader(st, file, target), target(target) {}
  bool ok() const { return file.ok(); }
  StreamedFile file;
  Reader reader;
  std::int32_t target;
  bool failed = false;
  std::string error_en, error_ja;
  // A step read ahead of the step panel's wait: what it was read from, and what its parse threw
  // beyond its refusals (no memory), thrown again where the read after the wait would throw it.
  struct Inputs;
  std::unique_ptr<Inputs> ahead;
  std::exception_ptr thrown;
};

void FrdReadDelete::operator()(FrdRead* r) const { delete r; }

namespace {

bool report(State& st, const std::string& en, const std::string& ja) {
  st.plat.dialogs.message(st.english_ui ? en : ja);
  st.script_error = true;
  st.forms.form1_progress.ProgressBar1.visible = false;
  return false;
}

}  // namespace

namespace {

// What open_frd refuses a read for (false: nothing), its message in en and ja.
bool refused_open(const State& st, const FrdRead& r, bool path_found, std::int32_t iter_target, std::string& en,
                  std::string& ja) {
  const auto& ps = st.post;
  if (!path_found || !r.ok()) {
    en = "Error: result file " + ps.data_file + " cannot be opened";
    ja = "エラー　結果ファイル " + ps.data_file + " を開けません";
    return true;
  }
  if (iter_target >= 1) {
    if (std::size_t(iter_target) >= ps.data_iter.size()) {
      en = "Error: step " + std::to_string(iter_target) + " is not in result file " + ps.data_file;
      ja = "エラー　ステップ " + std::to_string(iter_target) + " は結果ファイル " + ps.data_file + " にありません";
      return true;
    }
    if (std::int64_t(r.file.size()) != ps.file_size || r.file.mtime_ns() != ps.file_mtime_ns) {
      en = "Error: result file " + ps.data_file + " has changed since it was read; please read it again";
      ja = "エラー　結果ファイル " + ps.data_file + " は読込後に変更されています　再度読み込んで下さい";
      return true;
    }
  }
  return false;
}

// What a read that is not refused shows as it starts.
void show_open(State& st, std::int32_t iter_target) {
  auto& bar = st.forms.form1_progress.ProgressBar1;
  bar.visible = true;
  bar.max = 200000;
  bar.position = 1;
  if (iter_target <= 0) read_all_step_cal(st);
}

}  // namespace

FrdReadPtr open_frd(State& st, std::int32_t iter_target) {
  const auto path = platform::windows_to_linux_path(st.plat, st.post.data_file);
  FrdReadPtr r(new FrdRead(st, path ? *path : std::string(), iter_target));
  std::string en, ja;
  if (refused_open(st, *r, path.has_value(), iter_target, en, ja)) {
    report(st, en, ja);
    return nullptr;
  }
  show_open(st, iter_target);
  return r;
}

void run_frd(FrdRead& read, bool quiet) {
  read.reader.quiet = quiet;
  try {
    read.reader.run();
  } catch (const ReadError& e) {
    read.failed = true, read.error_en = e.en, read.error_ja = e.ja;
  } catch (const core::FileChanged&) {
    read.failed = true;
    const ListingError e = changed_while_read(read.reader.data_file());
    read.error_en = e.en, read.error_ja = e.ja;
  } catch (const core::LineTooLong& t) {
    read.failed = true;
    const ListingError e = line_too_long(read.reader.data_file(), read.reader.line() + 1, t.binary);
    read.error_en = e.en, read.error_ja = e.ja;
  } catch (const std::bad_alloc&) {
    // What was written to the result arrays goes back with the reader; the model stays.
    read.failed = true;
    read.error_en = "Error: result file " + read.reader.data_file() + ": there is not enough memory to read it";
    read.error_ja = "エラー　結果ファイル " + read.reader.data_file() + " を読むためのメモリが不足しています";
  }
}

bool frd_parsed(State& st, FrdRead& read) {
  if (read.reader.quiet && !read.reader.status.empty()) st.forms.form1_status.StatusBar1.panels[1].text = read.reader.status;
  return !read.failed || report(st, read.error_en, read.error_ja);
}

FrdReadPtr parse_frd(State& st, std::int32_t iter_target) {
  FrdReadPtr r = open_frd(st, iter_target);
  if (!r) return r;
  run_frd(*r, false);
  if (!frd_parsed(st, *r)) return nullptr;
  return r;
}

bool store_frd(State& st, FrdRead& read) {
  auto& ps = st.post;
  auto& r = read.reader;
  try {
    r.commit_tables();
  } catch (const ReadError& e) {
    return report(st, e.en, e.ja);
  }
  if (read.target == -1) {
    if (r.split()) surface_pass(st);
    if (r.temp_seen && !r.disp_seen && !r.stress_seen) ps.solver_code = 41;
    const std::int32_t steps = std::max(r.steps, 1);
    ps.data_iter = r.step_lines;
    ps.step_offset = r.step_offsets;
    ps.file_size = std::int64_t(read.file.size());
    ps.file_mtime_ns = read.file.mtime_ns();
    // The list is rebuilt, not appended to, so a second load does not list its steps twice.
    auto& iter = st.forms.form11.Iter;
    iter.items.clear();
    for (std::int32_t s = 1; s <= steps; ++s) iter.items.add(std::to_string(s));
    iter.set_text(std::to_string(steps));
    ps.iter_before = steps;
    ps.step_mode = 0;
  }
  auto& bar = st.forms.form1_progress.ProgressBar1;
  bar.position = bar.max;
  return true;
}

bool Read_Result_CalculiX_frd(State& st, std::int32_t iter_target) {
  auto r = parse_frd(st, iter_target);
  return r && store_frd(st, *r);
}

// Everything a step read ahead was read from: the file (its name, and its size, time and place
// as the path finds them), the steps' places the first read found, the capacities, the model's
// node numbers. The read is stored after the wait only when none of it changed meanwhile.
struct FrdRead::Inputs {
  std::int32_t target = 0;
  std::string data_file, path;
  struct stat file {};
  std::int64_t file_size = 0, file_mtime_ns = 0;
  std::vector<std::int64_t> data_iter, step_offset;
  std::int32_t node_ele_max = 0, node_num_max = 0, node_ele_dat = 0, node_count = 0;
  const std::int32_t* node_numbers = nullptr;
  std::size_t node_number_count = 0;
  std::uint64_t node_numbers_print = 0;
  long long events = 0;  // the events run when the read was opened
};

namespace {

bool same_file(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size && a.st_mtim.tv_sec == b.st_mtim.tv_sec &&
         a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
}

std::uint64_t node_numbers_print(const core::ModelTables& m) {
  return core::fingerprint(m.node_num_to_idx.data(), m.node_num_to_idx.size() * sizeof(std::int32_t));
}

// The inputs of a step read of st as they are now (the node numbers' print left 0).
FrdRead::Inputs inputs_now(const State& st, std::int32_t target, const std::string& path) {
  const auto& ps = st.post;
  const auto& m = st.model;
  FrdRead::Inputs in;
  in.target = target;
  in.data_file = ps.data_file;
  in.path = path;
  in.file_size = ps.file_size, in.file_mtime_ns = ps.file_mtime_ns;
  in.data_iter = ps.data_iter, in.step_offset = ps.step_offset;
  in.node_ele_max = st.app.node_ele_max, in.node_num_max = st.app.node_num_max, in.node_ele_dat = st.app.node_ele_dat;
  in.node_count = m.node_count;
  in.node_numbers = m.node_num_to_idx.data(), in.node_number_count = m.node_num_to_idx.size();
  return in;
}

bool same_inputs(const FrdRead::Inputs& a, const FrdRead::Inputs& b) {
  return a.target == b.target && a.data_file == b.data_file && a.path == b.path && a.file_size == b.file_size &&
         a.file_mtime_ns == b.file_mtime_ns && a.data_iter == b.data_iter && a.step_offset == b.step_offset &&
         a.node_ele_max == b.node_ele_max && a.node_num_max == b.node_num_max && a.node_ele_dat == b.node_ele_dat &&
         a.node_count == b.node_count && a.node_numbers == b.node_numbers && a.node_number_count == b.node_number_count;
}

}  // namespace

FrdReadPtr open_step_ahead(State& st, std::int32_t target) {
  if (target < 1 || core::read_tuning().threads == core::ReadTuning::Threads::serial) return nullptr;
  const auto path = platform::windows_to_linux_path(st.plat, st.post.data_file);
  if (!path) return nullptr;
  FrdReadPtr r(new FrdRead(st, *path, target));
  std::string en, ja;
  auto in = std::make_unique<FrdRead::Inputs>(inputs_now(st, target, *path));
  if (refused_open(st, *r, true, target, en, ja) || ::stat(path->c_str(), &in->file) != 0 ||
      std::int64_t(in->file.st_size) != in->file_size ||
      std::int64_t(in->file.st_mtim.tv_sec) * 1000000000 + in->file.st_mtim.tv_nsec != in->file_mtime_ns)
    return nullptr;
  in->events = gui::events_run();
  r->ahead = std::move(in);
  return r;
}

void run_step_ahead(State& st, FrdRead& read) {
  try {
    read.ahead->node_numbers_print = node_numbers_print(st.model);
    run_frd(read, true);
  } catch (...) {
    read.thrown = std::current_exception();
  }
}

bool read_step_frd(State& st, std::int32_t target, FrdReadPtr ahead, bool* temperatures_kept) {
  if (temperatures_kept) *temperatures_kept = false;
  if (ahead && ahead->ahead) {
    FrdRead::Inputs now = inputs_now(st, target, ahead->ahead->path);
    // The node numbers change only through an event's handler: with none run since the read
    // was opened, their print is not taken again.
    const bool no_event = gui::events_run() == ahead->ahead->events;
    if (same_inputs(*ahead->ahead, now) && ::stat(now.path.c_str(), &now.file) == 0 && same_file(ahead->ahead->file, now.file) &&
        (no_event || node_numbers_print(st.model) == ahead->ahead->node_numbers_print)) {
      show_open(st, target);
      if (ahead->thrown) std::rethrow_exception(ahead->thrown);
      if (!frd_parsed(st, *ahead) || !store_frd(st, *ahead)) return false;
      if (temperatures_kept) *temperatures_kept = !ahead->reader.temp_seen;
      return true;
    }
  }
  // Something the read ahead was read from changed during the wait (or there is none): the step
  // is read now, as it always was.
  ahead.reset();
  return Read_Result_CalculiX_frd(st, target);
}

bool frd_split_records(const FrdRead& r) { return r.reader.split(); }

std::size_t frd_kept_bytes(const State& st) {
  const auto& k = st.post.frd_kept;
  if (!k) return 0;
  std::size_t bytes = k->node_num.capacity() * sizeof(std::int32_t) + k->xyz.capacity() * sizeof(double) +
                      k->elems.capacity() * sizeof(double);
  for (const auto& v : k->values) bytes += v.capacity() * sizeof(double);
  return bytes;
}

bool frd_failed(const FrdRead& read) { return read.failed; }

std::size_t frd_bytes(const FrdRead& read) { return read.file.size(); }

}  // namespace post
