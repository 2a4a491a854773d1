#include "post/nisa_static_reader.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstring>
#include <thread>
#include <vector>

#include "core/app_state.h"
#include "core/model_tables.h"
#include "core/number_format.h"
#include "core/parallel.h"
#include "core/read_memory.h"
#include "core/state.h"
#include "gui/widgets.h"
#include "platform/platform.h"
#include "post/listing_file.h"
#include "post/result_image.h"
#include "forms/forms.h"
#include "forms/TForm1_busy.h"
#include "forms/TForm1_para.h"
#include "forms/TForm1_progress.h"
#include "forms/TForm1_status.h"
#include "forms/TForm11.h"
#include "forms/TForm17.h"

namespace post {

namespace {

// A displacement beyond this magnitude means an unconstrained model.
constexpr double kDisplacementLimit = 1.0e10;

bool digit_at(std::string_view l, std::size_t c) { return c <= l.size() && l[c - 1] >= '0' && l[c - 1] <= '9'; }
bool blank_at(std::string_view l, std::size_t c) { return c > l.size() || l[c - 1] == ' '; }

std::string column_range(std::size_t c, std::size_t w) { return std::to_string(c) + "-" + std::to_string(c + w - 1); }

// Nearly all of a listing is long stretches of like lines: node lines, element lines and value
// lines. A first pass on several threads finds them; the line loop then takes a stretch of the
// kind of the block it is in as a whole (nodes and elements converted on several threads, value
// lines added to their run at once) and reads every other line itself.
enum Shape : std::uint8_t { kOtherLine, kNodeLine, kElementLine, kDisplacementLine, kComponentLine, kPrincipalLine };

// The shape of a line that nothing but its block's handler would act on: a line that any title
// test, the type table or the temperature rows could take is an other line.
Shape shape_of(std::string_view l) {
  Shape shape = kOtherLine;
  switch (l.size()) {
    case 83: shape = kNodeLine; break;
    case 106: shape = kDisplacementLine; break;
    case 113: shape = blank_at(l, 17) ? kOtherLine : kComponentLine; break;
    case 125: shape = blank_at(l, 12) ? kOtherLine : kPrincipalLine; break;
    case 77: case 84: case 98: case 112: case 126: shape = digit_at(l, 8) ? kElementLine : kOtherLine; break;
    default: return kOtherLine;
  }
  // Every title starts with one of these characters where it stands: most lines are cleared by
  // them alone.
  const char* c = l.data();
  if (c[17] != 'T' && c[8] != 'E' && c[10] != 'O' && c[10] != 'E' && c[7] != 'N' && c[2] != '-' && c[2] != '*' &&
      c[16] != 'E')
    return shape;
  if (cols_are(l, 18, 17, "TEMPERATURE VALUE") || cols_are(l, 9, 10, "EMRC  NISA") || cols_are(l, 11, 11, "O V E R A L") ||
      cols_are(l, 8, 11, "NO.    SYS.") || cols_are(l, 1, 8, "  ------") || cols_are(l, 11, 10, "E       UX") ||
      cols_are(l, 17, 15, "E            SX") || cols_are(l, 1, 5, "  ***"))
    return kOtherLine;
  return shape;
}

// Lines of one shape and length, each taking `stride` bytes with its line end: line i starts at
// begin + i * stride.
struct Stretch {
  Shape shape;
  std::uint32_t size, stride;
  const char* begin;
  std::int64_t lines;
  const char* end() const { return begin + std::size_t(lines) * stride; }
  std::string_view line(std::int64_t i) const { return {begin + std::size_t(i) * stride, size}; }
};

// The stretches of at least `min_lines` lines in [begin, end), cut the way the line loop cuts
// lines; the file is cut into `parts` parts read side by side, and stretches that meet at a cut
// are joined.
std::vector<Stretch> find_stretches(const char* begin, const char* end, std::size_t parts, std::int64_t min_lines) {
  const std::size_t bytes = std::size_t(end - begin);
  parts = std::max<std::size_t>(1, std::min(parts, bytes / 64 + 1));
  std::vector<const char*> cut(parts + 1, end);
  cut[0] = begin;
  for (std::size_t k = 1; k < parts; ++k) {
    // The first line start at or after the k-th share of the bytes.
    const char* at = std::max(cut[k - 1], begin + bytes * k / parts);
    if (at > begin && at < end && at[-1] != '\n') {
      const void* nl = std::memchr(at, '\n', std::size_t(end - at));
      at = nl ? static_cast<const char*>(nl) + 1 : end;
    }
    cut[k] = at;
  }
  // Each part keeps its long stretches and, whatever their length, those at its two ends, which
  // may go on in the next part or come from the one before.
  std::vector<std::vector<Stretch>> found(parts);
  core::run_pieces(parts, [&](std::size_t k) {
    auto& out = found[k];
    Stretch cur{kOtherLine, 0, 0, cut[k], 0};
    const auto close = [&](bool at_end) {
      if (cur.shape != kOtherLine && cur.lines > 0 &&
          (cur.lines >= min_lines || at_end || cur.begin == cut[k]))
        out.push_back(cur);
    };
    for (const char* p = cut[k]; p < cut[k + 1];) {
      const void* nl = std::memchr(p, '\n', std::size_t(cut[k + 1] - p));
      const char* e = nl ? static_cast<const char*>(nl) : cut[k + 1];
      const char* next = nl ? e + 1 : cut[k + 1];
      if (e > p && e[-1] == '\r') --e;
      const std::string_view l(p, std::size_t(e - p));
      const Shape shape = shape_of(l);
      const auto stride = std::uint32_t(next - p);
      if (shape != cur.shape || l.size() != cur.size || stride != cur.stride || cur.end() != p) {
        close(false);
        cur = {shape, std::uint32_t(l.size()), stride, p, 0};
      }
      ++cur.lines;
      p = next;
    }
    close(true);
  });
  std::vector<Stretch> all;
  for (auto& part : found)
    for (const Stretch& s : part) {
      if (!all.empty()) {
        Stretch& last = all.back();
        if (last.end() == s.begin && last.shape == s.shape && last.size == s.size && last.stride == s.stride) {
          last.lines += s.lines;
          continue;
        }
        if (last.lines < min_lines) all.pop_back();
      }
      all.push_back(s);
    }
  if (!all.empty() && all.back().lines < min_lines) all.pop_back();
  return all;
}

// The largest v in [lo, hi] with v % m == r, or -1.
std::int64_t last_congruent(std::int64_t lo, std::int64_t hi, std::int64_t m, std::int64_t r) {
  if (hi < lo || hi < 0) return -1;
  const std::int64_t v = hi - ((hi % m - r + m) % m);
  return v >= lo ? v : -1;
}

// The bulk of a listing is its value lines: the first pass only marks where runs of them lie,
// and the runs are converted afterwards on several threads, in file order run by run (a later
// run may overwrite what an earlier one wrote, as the lines would one after the other).
enum RunKind { kDisplacement, kComponent, kPrincipal };

// Stretches of fewer lines are read on one thread.
constexpr std::size_t kParallelStretch = 16384;

struct Run {
  RunKind kind;
  const char* begin;  // the first line
  const char* end;    // past the last line's line end
  std::int64_t first_line;
  std::size_t lines = 0;
  std::size_t target = 0;  // the displacement step j, or the stress block's index
  std::size_t slot = 0;    // the stress layer slot
};

// The first trouble a part of a run met: where, and the message.
struct RunError {
  const char* at = nullptr;
  std::string en, ja;
};

class NisaStaticReader {
 public:
  NisaStaticReader(State& st, const LoadedFile& file, const std::string& name, ResultImage& image, const NisaPlan& plan)
      : st_(st), name_(name), img_(image), plan_(plan), L0_(std::size_t(st.model.layer_cur)), L1_(std::size_t(st.model.layer_end)) {
    L_.p = file.data();
    L_.end = file.data() + file.size();
  }

  void run() {
    auto& f1 = st_.forms;
    img_.ura_omo_ari = 1;
    f1.form1_progress.ProgressBar1.visible = true;
    f1.form1_progress.ProgressBar1.max = 200000;
    f1.form1_progress.ProgressBar1.position = 1;
    f1.form1_busy.Teisi.visible = true;
    st_.forms.form17.Teisi.visible = true;
    f1.form1_para.para_combo.visible = false;
    // Room for as many nodes and elements as the file can hold (node lines have 83 characters,
    // element lines at least 77) and the capacity allows: address space only until written, on
    // huge pages, and never copied as the tables grow.
    const std::size_t bytes = std::size_t(L_.end - L_.p);
    const std::size_t rows = std::size_t(std::max(st_.app.node_ele_max, 1));
    core::room_to_fill(img_.node_num, std::min(rows, bytes / 84 + 1));
    core::room_to_fill(img_.node_xyz, std::min(rows, bytes / 84 + 1));
    core::room_to_fill(img_.elements, std::min(rows, bytes / 78 + 1));
    core::room_to_fill(materials_, std::min(rows, bytes / 78 + 1));
    core::room_to_fill(lookup_, std::size_t(std::max(st_.app.node_num_max, 1)));
    if (plan_.stretches) {
      const std::size_t parts = plan_.parts > 0 ? plan_.parts : core::worker_count(bytes, std::size_t(1) << 20);
      stretches_ = find_stretches(L_.p, L_.end, parts, std::max<std::int64_t>(plan_.min_lines, 1));
    }
    for (;;) {
      while (next_stretch_ < stretches_.size() && stretches_[next_stretch_].begin < L_.p) ++next_stretch_;
      if (next_stretch_ < stretches_.size() && stretches_[next_stretch_].begin == L_.p &&
          take_stretch(stretches_[next_stretch_]))
        continue;
      if (!L_.next()) break;
      if ((L_.line & 4095) == 1) {
        st_.gui.process_messages_in_loop();
        if (st_.stop_flag) fail("the read was stopped", "読込を中止しました");
      }
      if (L_.line % 1000 == 1) f1.form1_progress.ProgressBar1.position = std::int32_t(L_.line % modulus_);
      std::string_view l = L_.cur;
      if (!table_done_ && type_table_row(l)) {
        for (;;) {
          if (!L_.next()) return finish();
          if (L_.cur.size() != 60) {
            table_done_ = true;
            break;
          }
          if (!type_table_row(L_.cur)) break;
        }
        l = L_.cur;  // the line after the table goes through the tests below
      }
      if (!line(l)) return finish();
    }
    finish();
  }

 private:
  // Runs still to be converted lie before this line: an error in one of them comes first.
  [[noreturn]] void fail(const std::string& en, const std::string& ja) {
    flush_runs();
    throw line_error(name_, L_.line, en, ja);
  }

  std::int64_t integer(std::string_view l, std::size_t c, std::size_t w) {
    std::int64_t v = 0;
    if (!to_int(cols(l, c, w), v))
      fail("not a whole number in columns " + std::to_string(c) + "-" + std::to_string(c + w - 1),
           std::to_string(c) + "-" + std::to_string(c + w - 1) + " 桁が整数ではありません");
    return v;
  }
  double real(std::string_view l, std::size_t c, std::size_t w) {
    double v = 0;
    if (!to_real(cols(l, c, w), v))
      fail("not a number in columns " + std::to_string(c) + "-" + std::to_string(c + w - 1),
           std::to_string(c) + "-" + std::to_string(c + w - 1) + " 桁が数値ではありません");
    return v;
  }
  bool type_table_row(std::string_view l) {
    if (l.size() != 60 || !digit_at(l, 12) || !digit_at(l, 24) || !digit_at(l, 36)) return false;
    const std::int64_t entry = integer(l, 10, 3);
    if (entry > 100 || entry < 1) {
      st_.plat.dialogs.message("上限100です");
      return true;
    }
    types_[std::size_t(entry)] = {std::int32_t(integer(l, 22, 3)), std::int32_t(integer(l, 34, 3))};
    return true;
  }

  // One line; false ends the read.
  bool line(std::string_view l) {
    auto& f1 = st_.forms.form1_status;
    if (cols_are(l, 18, 17, "TEMPERATURE VALUE")) in_temp_ = true;
    if (in_temp_ && cols_are(l, 9, 10, "EMRC  NISA")) in_temp_ = false;
    if (cols_are(l, 11, 11, "O V E R A L")) {
      f1.StatusBar3.panels[1].text = "　応力読み込み終了   個数＝　" + std::to_string(disp_lines_) + "    節点数＝　" + std::to_string(N_);
      return false;
    }
    if (!node_done_ && cols_are(l, 8, 11, "NO.    SYS.")) {
      in_node_ = true;
      f1.StatusBar1.panels[0].text = " 節点データ　読み込み中";
      return true;
    }
    if (node_done_ && !elem_done_ && cols_are(l, 1, 8, "  ------")) {
      in_elem_ = true;
      if (N_ > 0) modulus_ = std::int64_t(N_);
      f1.StatusBar1.panels[0].text = " 要素データ　読み込み中";
      return true;
    }
    if (elem_done_ && !in_disp_ && cols_are(l, 11, 10, "E       UX")) {
      open_displacement_step();
      return true;
    }
    if (elem_done_ && !in_stress_ && cols_are(l, 17, 15, "E            SX")) {
      open_stress_step();
      return true;
    }
    if (in_stress_) stress_line(l);
    if (in_temp_ && l.size() == 54) {
      const std::int64_t n = integer(l, 2, 10);
      const double t = real(l, 23, 12);
      // A temperature block before the node block has ended has no rows to go to yet.
      if (n >= 0 && std::size_t(n) < lookup_.size() && lookup_[std::size_t(n)] != 0 &&
          std::size_t(lookup_[std::size_t(n)] - 1) < img_.node_vec.size())
        img_.node_vec[std::size_t(lookup_[std::size_t(n)] - 1)][3] = t;
    }
    if (in_disp_ && !displacement_line(l)) return false;
    if (in_elem_) element_line(l);
    if (in_node_) node_line(l);
    return true;
  }

  void node_line(std::string_view l) {
    if (l.size() == 83) {
      const std::int64_t n = integer(l, 1, 8);
      std::array<double, 3> xyz{};
      node_xyz(xyz, [&](std::size_t c, std::size_t w) { return real(l, c, w); });
      if (n < 1 || n >= st_.app.node_num_max)
        fail("node number " + std::to_string(n) + " is outside 1 to " + std::to_string(st_.app.node_num_max - 1),
             "許容節点番号を超えています　上限=" + std::to_string(st_.app.node_num_max));
      if (std::size_t(n) >= lookup_.size()) lookup_.resize(std::size_t(n) + 1, 0);
      img_.node_num.push_back(std::int32_t(n));
      img_.node_xyz.push_back(xyz);
      lookup_[std::size_t(n)] = std::int32_t(img_.node_num.size());
      if (img_.node_num.size() > std::size_t(std::max(st_.app.node_ele_max - 1, 0)))
        fail("more nodes than the limit " + std::to_string(st_.app.node_ele_max - 1),
             "許容節点数を超えています　上限=" + std::to_string(st_.app.node_ele_max));
      return;
    }
    if (cols_are(l, 1, 5, "  ***")) {
      in_node_ = false;
      node_done_ = true;
      N_ = img_.node_num.size();
      st_.forms.form1_status.StatusBar3.panels[1].text = "　節点読み込み終了   節点数＝　" + std::to_string(N_);
      // Room for the first displacement step too, its pages touched on several threads.
      core::room_to_fill(img_.node_vec, 2 * N_);
      zero_parallel(static_cast<void*>(img_.node_vec.data()), 2 * N_ * sizeof(img_.node_vec[0]));
      img_.node_vec.assign(N_, {});
      img_.cleared_result_rows = N_;
    }
  }

  void element_line(std::string_view l) {
    if (cols_are(l, 1, 5, "  ***")) {
      in_elem_ = false;
      elem_done_ = true;
      st_.forms.form1_status.StatusBar3.panels[1].text = "　要素読み込み終了   要素数＝　" + std::to_string(img_.elements.size());
      return;
    }
    const auto field = [&](std::size_t start, std::size_t k) { return std::int32_t(integer(l, start + 7 * (k - 1), 7)); };
    if (digit_at(l, 8)) {
      static constexpr std::size_t kMainLengths[] = {77, 84, 98, 112, 126};
      if (std::find(std::begin(kMainLengths), std::end(kMainLengths), l.size()) == std::end(kMainLengths))
        fail("an element line of " + std::to_string(l.size()) + " characters has no known layout",
             std::to_string(l.size()) + " 文字の要素行は読めない形式です");
      ResultImage::Element e;
      std::int32_t material = 0;
      main_fields_ = element_main(l, e, material, main_, [&](std::size_t c, std::size_t w) { return integer(l, c, w); });
      img_.elements.push_back(e);
      materials_.push_back(material);
      if (std::int64_t(img_.elements.size()) % modulus_ == 0) count_shown(kElementLine, std::int64_t(img_.elements.size()));
      if (img_.elements.size() > std::size_t(std::max(st_.app.node_ele_max - 1, 0)))
        fail("more elements than the limit " + std::to_string(st_.app.node_ele_max - 1),
             "許容要素数を超えています　上限=" + std::to_string(st_.app.node_ele_max));
      return;
    }
    if (img_.elements.empty() || main_fields_ != 10) return;
    std::array<std::int32_t, 11> cont{};
    auto& c = img_.elements.back().conn;
    if (l.size() == 89) {
      for (std::size_t k = 1; k <= 5; ++k) cont[k] = field(55, k);
      const std::int32_t v[8] = {main_[1], main_[3], main_[5], main_[5], main_[10], cont[2], cont[4], cont[4]};
      for (std::size_t k = 0; k < 8; ++k) c[k + 1] = v[k];
    } else if (l.size() == 124) {
      for (std::size_t k = 1; k <= 10; ++k) cont[k] = field(55, k);
      const std::int32_t v[8] = {main_[1], main_[3], main_[5], main_[7], cont[3], cont[5], cont[7], cont[9]};
      for (std::size_t k = 0; k < 8; ++k) c[k + 1] = v[k];
    }
  }

  // The coordinates of a node line, read by `real(column, width)`.
  template <class Real>
  static void node_xyz(std::array<double, 3>& xyz, Real&& real) {
    xyz = {real(26, 12), real(44, 12), real(62, 12)};
  }

  // An element's main line (of a known length), its fields read by `integer(column, width)`:
  // the element, its material and the fields themselves; returns the number of fields.
  template <class Integer>
  std::size_t element_main(std::string_view l, ResultImage::Element& e, std::int32_t& material,
                           std::array<std::int32_t, 11>& main, Integer&& integer) const {
    const std::size_t nf = (l.size() - 56) / 7;
    main.fill(0);
    for (std::size_t k = 1; k <= nf; ++k) main[k] = std::int32_t(integer(57 + 7 * (k - 1), 7));
    auto& c = e.conn;
    switch (nf) {
      case 3: c[1] = main[1], c[2] = main[2], c[3] = main[3], c[4] = main[3]; break;
      case 4: for (std::size_t k = 1; k <= 4; ++k) c[k] = main[k]; break;
      case 6:
        c[1] = main[1], c[2] = main[2], c[3] = main[3], c[4] = main[3];
        c[5] = main[4], c[6] = main[5], c[7] = main[6], c[8] = main[6];
        break;
      case 8: for (std::size_t k = 1; k <= 8; ++k) c[k] = main[k]; break;
      case 10: c[1] = main[1], c[2] = main[3], c[3] = main[5], c[4] = main[10]; break;
    }
    e.property = std::int32_t(integer(32, 4));
    e.type = std::int32_t(integer(23, 4));
    material = std::int32_t(integer(14, 4));
    if (e.type >= 1 && e.type <= 100 && types_[std::size_t(e.type)][0] == 4 &&
        (types_[std::size_t(e.type)][1] == 20 || types_[std::size_t(e.type)][1] == 21))
      e.property = -std::abs(e.property);
    return nf;
  }

  // Takes the stretch s (or its first lines) whole when the block the line loop is in would do
  // with each of its lines only what its handler does with a line of that shape; false leaves
  // the stretch to the line loop (another block, or a line a fault or limit would stop at).
  bool take_stretch(const Stretch& s) {
    std::int64_t k = s.lines;
    switch (s.shape) {
      case kNodeLine:
        if (!in_node_ || !take_nodes(s)) return false;
        break;
      case kElementLine:
        if (!in_elem_ || !take_elements(s)) return false;
        break;
      case kDisplacementLine:
        if (!in_disp_) return false;
        extend_run(kDisplacement, j_, 0, s, k);
        disp_lines_ += k;
        break;
      case kComponentLine:
        if (!in_stress_ || principal_ || in_disp_) return false;
        extend_run(kComponent, img_.cube_steps.size() - 1, slot_, s, k);
        component_lines_ += k;
        break;
      case kPrincipalLine:
        if (!in_stress_ || !principal_ || in_disp_ || principal_lines_ >= components_) return false;
        k = std::min(k, components_ - principal_lines_);
        extend_run(kPrincipal, img_.cube_steps.size() - 1, slot_, s, k);
        img_.principal_read = true;
        principal_lines_ += k;
        break;
      case kOtherLine: return false;
    }
    pass_lines(s, k);
    return true;
  }

  // The line loop's own work for k lines of s taken whole: the messages looked at, the stop
  // asked for, and the progress bar where line by line would have left it.
  void pass_lines(const Stretch& s, std::int64_t k) {
    const std::int64_t first = L_.line + 1, last = L_.line + k;
    L_.cur_start = s.begin + std::size_t(k - 1) * s.stride;
    L_.cur = s.line(k - 1);
    L_.p = s.begin + std::size_t(k) * s.stride;
    L_.line = last;
    const std::int64_t look = first + ((1 - first) % 4096 + 4096) % 4096;
    if (look <= last) {
      st_.gui.process_messages_in_loop();
      if (st_.stop_flag) {
        L_.line = look;
        fail("the read was stopped", "読込を中止しました");
      }
    }
    auto& bar = st_.forms.form1_progress.ProgressBar1;
    const std::int64_t at_line = last_congruent(first, last, 1000, 1);
    // The count of the stretch's kind of line after it: displacement and component lines move
    // the bar by their own count, and every kind shows its count at each multiple of the modulus.
    const std::int64_t total = s.shape == kDisplacementLine ? disp_lines_
                               : s.shape == kComponentLine  ? component_lines_
                               : s.shape == kElementLine    ? std::int64_t(img_.elements.size())
                                                            : -1;
    std::int64_t at_count = -1, count = 0;
    if (s.shape == kDisplacementLine || s.shape == kComponentLine) {
      count = last_congruent(total - k + 1, total, s.shape == kDisplacementLine ? 200 : 100, 1);
      if (count >= 0) at_count = first + (count - (total - k + 1));
    }
    if (at_count >= 0 && at_count >= at_line) bar.position = std::int32_t(count % modulus_);
    else if (at_line >= 0) bar.position = std::int32_t(at_line % modulus_);
    if (total >= 0) {
      const std::int64_t shown = last_congruent(total - k + 1, total, modulus_, 0);
      if (shown > 0) count_shown(s.shape, shown);
    }
  }

  // The status text of a count of element, displacement or component lines that reached a
  // multiple of the progress modulus.
  void count_shown(Shape shape, std::int64_t count) {
    const char* what = shape == kElementLine        ? " 要素データ　読み込み中　　要素数＝"
                       : shape == kDisplacementLine ? " 変位データ　読み込み中　　節点数＝"
                                                    : " 応力データ　読み込み中　　節点数＝";
    st_.forms.form1_status.StatusBar1.panels[0].text = what + std::to_string(count);
  }

  // k lines of s added to the run of their kind, as k lines one after another would be.
  void extend_run(RunKind kind, std::size_t target, std::size_t slot, const Stretch& s, std::int64_t k) {
    const char* to = s.begin + std::size_t(k) * s.stride;
    if (!runs_.empty()) {
      Run& r = runs_.back();
      if (r.kind == kind && r.target == target && r.slot == slot && r.end == s.begin) {
        r.end = to;
        r.lines += std::size_t(k);
        return;
      }
    }
    runs_.push_back({kind, s.begin, to, L_.line + 1, std::size_t(k), target, slot});
  }

  // The node lines of s on several threads; false (nothing kept) when a line holds a fault or
  // the nodes would pass the limit, for the line loop to report.
  bool take_nodes(const Stretch& s) {
    const std::size_t base = img_.node_num.size(), k = std::size_t(s.lines);
    if (base + k > std::size_t(std::max(st_.app.node_ele_max - 1, 0))) return false;
    img_.node_num.resize(base + k);
    img_.node_xyz.resize(base + k);
    std::atomic<bool> bad{false};
    std::atomic<std::int64_t> top{0};
    const std::int64_t limit = st_.app.node_num_max;
    parallel_ranges(k, kParallelStretch, [&](std::size_t b, std::size_t e) {
      std::int64_t largest = 0;
      for (std::size_t i = b; i < e && !bad.load(std::memory_order_relaxed); ++i) {
        const std::string_view l = s.line(std::int64_t(i));
        std::int64_t n = 0;
        bool ok = to_int(cols(l, 1, 8), n);
        node_xyz(img_.node_xyz[base + i], [&](std::size_t c, std::size_t w) {
          double v = 0;
          ok = to_real(cols(l, c, w), v) && ok;
          return v;
        });
        if (!ok || n < 1 || n >= limit) {
          bad = true;
          return;
        }
        img_.node_num[base + i] = std::int32_t(n);
        largest = std::max(largest, n);
      }
      for (std::int64_t t = top.load(); t < largest && !top.compare_exchange_weak(t, largest);) {
      }
    });
    if (bad) {
      img_.node_num.resize(base);
      img_.node_xyz.resize(base);
      return false;
    }
    if (std::size_t(top) >= lookup_.size()) lookup_.resize(std::size_t(top) + 1, 0);
    // Rows only grow through the read, so the largest row of a number is its last line's: the
    // later line wins, as line by line.
    parallel_ranges(k, kParallelStretch, [&](std::size_t b, std::size_t e) {
      for (std::size_t i = b; i < e; ++i) {
        std::atomic_ref<std::int32_t> slot(lookup_[std::size_t(img_.node_num[base + i])]);
        const auto row = std::int32_t(base + i + 1);
        for (std::int32_t t = slot.load(std::memory_order_relaxed); t < row && !slot.compare_exchange_weak(t, row);) {
        }
      }
    });
    return true;
  }

  // The element lines of s (main lines of one length) on several threads; false as for nodes.
  bool take_elements(const Stretch& s) {
    const std::size_t base = img_.elements.size(), k = std::size_t(s.lines);
    if (base + k > std::size_t(std::max(st_.app.node_ele_max - 1, 0))) return false;
    img_.elements.resize(base + k);
    materials_.resize(base + k);
    std::atomic<bool> bad{false};
    parallel_ranges(k, kParallelStretch, [&](std::size_t b, std::size_t e) {
      std::array<std::int32_t, 11> main{};
      for (std::size_t i = b; i < e && !bad.load(std::memory_order_relaxed); ++i) {
        const std::string_view l = s.line(std::int64_t(i));
        bool ok = true;
        element_main(l, img_.elements[base + i], materials_[base + i], main, [&](std::size_t c, std::size_t w) {
          std::int64_t v = 0;
          ok = to_int(cols(l, c, w), v) && ok;
          return v;
        });
        if (!ok) {
          bad = true;
          return;
        }
      }
    });
    if (bad) {
      img_.elements.resize(base);
      materials_.resize(base);
      return false;
    }
    // The last line's fields stay for a continuation line after it.
    ResultImage::Element e;
    std::int32_t material = 0;
    const std::string_view l = s.line(s.lines - 1);
    main_fields_ = element_main(l, e, material, main_, [&](std::size_t c, std::size_t w) {
      std::int64_t v = 0;
      to_int(cols(l, c, w), v);
      return v;
    });
    return true;
  }

  // Appends the current line to the run of its kind and target, or opens a new run.
  void add_to_run(RunKind kind, std::size_t target, std::size_t slot) {
    if (!runs_.empty()) {
      Run& r = runs_.back();
      if (r.kind == kind && r.target == target && r.slot == slot && r.end == L_.cur_start) {
        r.end = L_.p;
        ++r.lines;
        return;
      }
    }
    runs_.push_back({kind, L_.cur_start, L_.p, L_.line, 1, target, slot});
  }

  // One value line of a run; false with `err` filled when it cannot be read. `seen` (when
  // given) marks the node rows this run wrote, so that a node met twice in parts of a run read
  // apart is found (the run is then read again in one piece, where the later line wins).
  bool run_line(const Run& r, std::string_view l, RunError& err, std::uint8_t* seen, bool& twice,
                std::array<double, 3>& largest, bool& too_large) {
    const auto bad = [&](std::string en, std::string ja) {
      err.at = l.data();
      err.en = std::move(en);
      err.ja = std::move(ja);
      return false;
    };
    std::int64_t n = 0;
    double v = 0;
    const auto whole = [&](std::size_t c, std::size_t w) {
      if (to_int(cols(l, c, w), n)) return true;
      return bad("not a whole number in columns " + column_range(c, w), column_range(c, w) + " 桁が整数ではありません");
    };
    const auto number = [&](std::size_t c, std::size_t w) {
      if (to_real(cols(l, c, w), v)) return true;
      return bad("not a number in columns " + column_range(c, w), column_range(c, w) + " 桁が数値ではありません");
    };
    const std::size_t number_at = r.kind == kDisplacement ? 1 : r.kind == kComponent ? 10 : 1;
    const std::size_t number_width = r.kind == kDisplacement ? 10 : r.kind == kComponent ? 8 : 12;
    if (!whole(number_at, number_width)) return false;
    const std::int32_t row = n >= 0 && std::size_t(n) < lookup_.size() ? lookup_[std::size_t(n)] : 0;
    if (row == 0) return bad("節点が存在しません。　" + std::string(l), "節点が存在しません。　" + std::string(l));
    const std::size_t idx = std::size_t(row);
    if (seen != nullptr && std::atomic_ref<std::uint8_t>(seen[idx - 1]).exchange(1, std::memory_order_relaxed) != 0) {
      twice = true;
      return true;
    }
    if (r.kind == kDisplacement) {
      double u[3];
      static constexpr std::size_t kAt[] = {15, 31, 47};
      for (std::size_t d = 0; d < 3; ++d) {
        if (!number(kAt[d], 12)) return false;
        u[d] = v;
      }
      for (std::size_t d = 0; d < 3; ++d) {
        img_.node_vec[r.target * N_ + idx - 1][d] = u[d];
        img_.node_vec[idx - 1][d] = u[d];
        largest[d] = std::max(largest[d], std::fabs(u[d]));
        if (std::fabs(u[d]) > kDisplacementLimit) too_large = true;
      }
      return true;
    }
    auto& block = img_.cube_steps[r.target];
    if (r.kind == kComponent) {
      static constexpr std::size_t kAt[] = {22, 38, 54, 70, 86, 102};
      for (std::size_t c = 0; c < 6; ++c) {
        if (!number(kAt[c], 12)) return false;
        block.rows[idx - 1][c + 1][r.slot] = v;
      }
    } else {
      static constexpr std::size_t kAt[] = {19, 41, 63};
      for (std::size_t c = 0; c < 3; ++c) {
        if (!number(kAt[c], 12)) return false;
        block.rows[idx - 1][c + 7][r.slot] = v;
      }
    }
    block.written[idx - 1] = 1;
    return true;
  }

  // Reads [from, to) of a run line by line; stops at the first line that cannot be read.
  void read_run_part(const Run& r, const char* from, const char* to, RunError& err, std::uint8_t* seen, bool& twice,
                     std::array<double, 3>& largest, bool& too_large) {
    Lines part{};
    part.p = from;
    part.end = to;
    // Kept here while the part is read: the parts' own entries share cache lines.
    std::array<double, 3> most = largest;
    bool over = too_large;
    while (part.next())
      if (!run_line(r, part.cur, err, seen, twice, most, over)) break;
    largest = most;
    too_large = over;
  }

  // Converts one run: in parts on several threads when it is long.
  void read_run(const Run& r) {
    constexpr std::size_t kParallelLines = 65536;
    // Several parts a thread, taken as threads come free: parts of one size can take rather
    // different times.
    const std::size_t threads = core::worker_count(std::size_t(r.lines), kParallelLines);
    const std::size_t parts = threads == 1 ? 1 : 4 * threads;
    std::vector<const char*> cut(parts + 1, r.end);
    cut[0] = r.begin;
    for (std::size_t k = 1; k < parts; ++k) {
      const char* at = std::max(cut[k - 1], r.begin + std::size_t(r.end - r.begin) * k / parts);
      const void* nl = at < r.end ? std::memchr(at, '\n', std::size_t(r.end - at)) : nullptr;
      cut[k] = nl ? static_cast<const char*>(nl) + 1 : r.end;
    }
    std::vector<RunError> errors(parts);
    std::vector<std::array<double, 3>> largest(parts, std::array<double, 3>{});
    std::vector<std::uint8_t> too_large(parts, 0), twice(parts, 0);
    std::vector<std::uint8_t> seen;
    if (parts > 1) seen.assign(N_, 0);
    core::run_pieces(parts, [&](std::size_t k) {
      bool tw = false, tl = false;
      read_run_part(r, cut[k], cut[k + 1], errors[k], parts > 1 ? seen.data() : nullptr, tw, largest[k], tl);
      twice[k] = tw;
      too_large[k] = tl;
    });
    bool again = false;
    for (std::size_t k = 0; k < parts; ++k) again = again || twice[k];
    if (again) {
      // A node met twice: the whole run once more in file order, so the later line wins.
      errors.assign(1, RunError{});
      largest.assign(1, std::array<double, 3>{});
      too_large.assign(1, 0);
      bool tw = false, tl = false;
      read_run_part(r, r.begin, r.end, errors[0], nullptr, tw, largest[0], tl);
      too_large[0] = tl;
    }
    for (std::size_t k = 0; k < errors.size(); ++k) {
      for (std::size_t d = 0; d < 3; ++d) largest_[d] = std::max(largest_[d], largest[k][d]);
      if (too_large[k]) too_large_ = true;
    }
    for (const RunError& err : errors)
      if (err.at != nullptr) {
        // The line number counts the line ends before the line within the run.
        std::int64_t line = r.first_line;
        for (const char* q = r.begin; q < err.at; ++line) {
          const void* nl = std::memchr(q, '\n', std::size_t(err.at - q));
          if (nl == nullptr) break;
          q = static_cast<const char*>(nl) + 1;
        }
        runs_.clear();
        throw line_error(name_, line, err.en, err.ja);
      }
  }

  // Converts the runs marked so far, in file order.
  void flush_runs() {
    for (std::size_t k = 0; k < runs_.size(); ++k) read_run(runs_[k]);
    runs_.clear();
  }

  void open_displacement_step() {
    ++j_;
    if ((j_ + 1) * N_ > std::size_t(st_.app.node_ele_max))
      fail("容量オーバーです　節点数=" + std::to_string(N_) + "　計算回数=" + std::to_string(j_),
           "容量オーバーです　節点数=" + std::to_string(N_) + "　計算回数=" + std::to_string(j_));
    core::room_to_fill(img_.node_vec, (j_ + 1) * N_);
    img_.node_vec.resize((j_ + 1) * N_);
    img_.steps = std::max<std::int32_t>(img_.steps, std::int32_t(j_));
    in_disp_ = true;
    disp_lines_ = 0;
    st_.forms.form1_status.StatusBar1.panels[0].text = " 変位データ　読み込み中";
  }

  // A displacement block line; false ends the read (a displacement too large).
  bool displacement_line(std::string_view l) {
    if (l.size() == 106) {
      add_to_run(kDisplacement, j_, 0);
      ++disp_lines_;
      if (disp_lines_ % 200 == 1) st_.forms.form1_progress.ProgressBar1.position = std::int32_t(disp_lines_ % modulus_);
      if (disp_lines_ % modulus_ == 0) count_shown(kDisplacementLine, disp_lines_);
      return true;
    }
    // Whether a displacement so far was too large decides what this line does.
    flush_runs();
    if (too_large_) {
      st_.plat.dialogs.message("節点変位量が大き過ぎます。恐らく節点拘束条件に、設定ミスがあります。変位最大値(x,y,z)＝" +
                               core::float_to_str(largest_[0]) + " , " + core::float_to_str(largest_[1]) + " , " +
                               core::float_to_str(largest_[2]));
      for (std::size_t r = 0; r < N_; ++r)
        for (std::size_t d = 0; d < 3; ++d) img_.node_vec[r][d] = 0;
      return false;
    }
    if (cols_are(l, 2, 4, "LARG")) {
      in_disp_ = false;
      st_.forms.form1_status.StatusBar3.panels[1].text =
          "　変位読み込み終了   個数＝　" + std::to_string(disp_lines_) + "    節点数＝　" + std::to_string(N_);
    }
    return true;
  }

  void open_stress_step() {
    ++i_;
    const std::size_t limit = std::size_t(std::min(st_.app.node_ele_max, st_.app.node_ele_dat));
    if (i_ * 3 * N_ + 3 * N_ > limit)
      fail("容量オーバーです　節点数=" + std::to_string(N_) + "　計算回数=" + std::to_string(i_),
           "容量オーバーです　節点数=" + std::to_string(N_) + "　計算回数=" + std::to_string(i_));
    ResultImage::CubeBlock b;
    b.first_row = i_ * 3 * N_ + 1;
    b.rows = fresh_column<ResultImage::CubeRow>(N_);
    b.written = fresh_column<std::uint8_t>(N_);
    img_.cube_steps.push_back(std::move(b));
    img_.steps = std::max<std::int32_t>(img_.steps, std::int32_t(i_));
    in_stress_ = true;
    principal_ = false;
    m_ = std::int32_t(L0_);
    slot_ = L0_;
    st_.forms.form1_status.StatusBar1.panels[0].text = " 応力データ　読み込み中";
  }

  void stress_line(std::string_view l) {
    if (!principal_ && l.size() == 113 && !blank_at(l, 17)) {
      add_to_run(kComponent, img_.cube_steps.size() - 1, slot_);
      ++component_lines_;
      if (component_lines_ % 100 == 1) st_.forms.form1_progress.ProgressBar1.position = std::int32_t(component_lines_ % modulus_);
      if (component_lines_ % modulus_ == 0) count_shown(kComponentLine, component_lines_);
      return;
    }
    if (l.size() == 47) {
      st_.forms.form1_status.StatusBar3.panels[1].text = "　応力各成分読み込み終了   レイヤー＝　" + std::to_string(m_);
      components_ = component_lines_;
      component_lines_ = 0;
      principal_lines_ = 0;
      principal_ = true;
      return;
    }
    if (l.size() == 43) {
      st_.forms.form1_status.StatusBar3.panels[1].text = "　応力読み込み終了   レイヤー＝　" + std::to_string(m_);
      ++m_;
      principal_ = false;
      component_lines_ = 0;
      // Blocks are stored on L0, L1, L0; the step closes after the third.
      const std::int32_t since = m_ - std::int32_t(L0_);
      if (since == 1) slot_ = L1_;
      if (since == 2) slot_ = L0_;
      if (since >= 3) in_stress_ = false;
      return;
    }
    if (principal_ && principal_lines_ < components_ && l.size() == 125 && !blank_at(l, 12)) {
      add_to_run(kPrincipal, img_.cube_steps.size() - 1, slot_);
      img_.principal_read = true;
      ++principal_lines_;
    }
  }

  void finish() {
    flush_runs();
    // A listing cut before its displacement block or stress block ended.
    if (in_node_ || in_elem_) fail("the file ends inside the node or element section", "ファイルが節点または要素の途中で終わっています");
    if (in_disp_ && !too_large_) fail("the file ends inside a displacement block", "ファイルが変位データの途中で終わっています");
    if (in_stress_ && (m_ != std::int32_t(L0_) || component_lines_ > 0))
      fail("the file ends inside a stress step", "ファイルが応力データの途中で終わっています");
    if (img_.node_num.empty()) fail("no node section: not a NISA static listing", "節点データがありません（NISA 静解析の出力ではありません）");
    for (std::size_t e = 0; e < img_.elements.size(); ++e) img_.elements[e].number = 0;
    auto& f1 = st_.forms;
    f1.form1_busy.Teisi.visible = false;
    st_.forms.form17.Teisi.visible = false;
    f1.form1_progress.ProgressBar1.visible = false;
    const bool many_displacements = j_ >= 2, many_stresses = i_ >= 2;
    img_.after_store = [many_displacements, many_stresses](State& st) {
      if (many_displacements) st.forms.form11.Iter.font.color = core::RColor(155, 0, 0);
      if (many_stresses) st.forms.form11.Label5.font.color = gui::clRed;
    };
    materials_out();
  }

  void materials_out() {
    for (std::size_t e = 0; e < img_.elements.size(); ++e) img_.elements[e].material = materials_[e];
  }

  State& st_;
  const std::string& name_;
  ResultImage& img_;
  const NisaPlan& plan_;
  Lines L_{};
  std::vector<Stretch> stretches_;
  std::size_t next_stretch_ = 0;
  std::size_t L0_, L1_;
  std::array<std::array<std::int32_t, 2>, 101> types_{};
  std::vector<std::int32_t> lookup_;
  std::vector<std::int32_t> materials_;
  std::array<std::int32_t, 11> main_{};
  std::size_t main_fields_ = 0;
  bool table_done_ = false, in_temp_ = false, in_node_ = false, node_done_ = false, in_elem_ = false,
       elem_done_ = false, in_disp_ = false, in_stress_ = false, principal_ = false, too_large_ = false;
  std::size_t N_ = 0, j_ = 0, i_ = 0, slot_ = 0;
  std::int32_t m_ = 0;
  std::int64_t modulus_ = 200000, disp_lines_ = 0, component_lines_ = 0, components_ = 0, principal_lines_ = 0;
  std::array<double, 3> largest_{};
  std::vector<Run> runs_;
};

}  // namespace

void read_nisa_static_listing(State& st, const std::string& linux_path, const std::string& name, ResultImage& image,
                              const NisaPlan& plan) {
  // Gone over more than once: read whole into memory of its own.
  LoadedFile file(linux_path);
  if (!file.ok()) throw file.changed() ? changed_while_read(name) : cannot_open(name);
  NisaStaticReader(st, file, name, image, plan).run();
}

void read_nisa_static_listing(State& st, const std::string& linux_path, const std::string& name, ResultImage& image) {
  read_nisa_static_listing(st, linux_path, name, image, NisaPlan{});
}

}  // namespace post
