#include "post/nei_static_reader.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <span>
#include <thread>
#include <unordered_map>
#include <vector>

#include "core/app_state.h"
#include "core/coord_convert.h"
#include "core/mesh_state.h"
#include "core/model_tables.h"
#include "core/parallel.h"
#include "core/post_state.h"
#include "core/text_helpers.h"
#include "core/read_memory.h"
#include "core/state.h"
#include "gui/widgets.h"
#include "post/frd_reader.h"
#include "core/output_plan.h"
#include "post/listing_stretch.h"
#include "post/listing_title.h"
#include "post/nei_listing_mesh.h"
#include "post/step_reread.h"
#include "forms/forms.h"
#include "forms/TForm1_coords.h"
#include "forms/TForm1_progress.h"
#include "forms/TForm11.h"
#include "forms/TForm6.h"

namespace post {

namespace {

using Vec = std::array<double, 3>;

Vec minus(const Vec& a, const Vec& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
double dot(const Vec& a, const Vec& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
void unit(Vec& v) {
  double l = std::sqrt(dot(v, v));
  if (l < 1e-20) l = 1e-20;
  for (double& x : v) x /= l;
}
// d made orthogonal to a: |a|^2 d - (a.d) a.
Vec orthogonal(const Vec& a, const Vec& d) {
  const double aa = dot(a, a), ad = dot(a, d);
  return {aa * d[0] - ad * a[0], aa * d[1] - ad * a[1], aa * d[2] - ad * a[2]};
}

// Step tables of one listing (entries 0..100).
struct StepTables {
  std::vector<std::int64_t> iter = std::vector<std::int64_t>(101, 0), estart = iter, eend = iter, nstart = iter, nend = iter;
};

enum Kind { Quad, Tri, Tet, Hex, Surface, Volume };

struct Title {
  Kind kind;
  std::size_t col;
  std::string_view text;
};
constexpr Title kTitles[] = {
    {Quad, 26, "S T R E S S E S   I N   Q U A"}, {Tri, 27, "S T R E S S E S   I N   T R I"},
    {Tet, 28, "S T R E S S E S   I N   T E T"},  {Hex, 28, "S T R E S S E S   I N   H E X"},
    {Surface, 54, "S T R E S S E S   O N   S U"}, {Volume, 56, "S T R E S S E S   I N   V O"},
};

class NeiStaticReader : ListingCursor {
 public:
  // step -1: full read (mesh from the listing unless `mesh_from_model`); k >= 1: step k of the
  // model's mesh, with the step tables of the full read.
  NeiStaticReader(State& st, const ListingCursor& file, std::int32_t step, bool mesh_from_model, ResultImage& out,
                  const ListingThreads& threads = {})
      : ListingCursor(file), st_(st), step_(step), model_mesh_(mesh_from_model || step >= 1), out_(out), plan_(threads) {}

  void run() {
    auto& bar = st_.forms.form1_progress.ProgressBar1;
    bar.visible = true;
    bar.max = 100000;
    bar.position = 1;
    auto& m = st_.model;
    if (model_mesh_) {
      mesh_ready_ = true;
      N_ = std::size_t(m.node_count);
      for (std::int32_t e = 1; e <= m.elem_count; ++e) add_element_number(m.elem_attr[std::size_t(e)][4], std::size_t(e));
      mixed_ = mixed_mesh();
      ready_rows();
    }
    bool have;
    if (full()) {
      all_ = read_all_step_cal(st_);
      skip_to(160);
      have = L.next();
    } else {
      const auto& ps = st_.post;
      if (std::size_t(step_) >= ps.data_iter.size() || ps.data_iter[std::size_t(step_)] < 1)
        fail("step " + std::to_string(step_) + " was not recorded by the first read",
             "ステップ " + std::to_string(step_) + " は最初の読込で記録されていません");
      tables_.estart = ps.data_eiter_start;
      tables_.eend = ps.data_eiter_end;
      tables_.nstart = ps.data_niter_start;
      tables_.nend = ps.data_niter_end;
      for (auto* t : {&tables_.estart, &tables_.eend, &tables_.nstart, &tables_.nend}) t->resize(101, 0);
      for (auto& c : counter_) c = step_ - 1;
      have = skip_to(ps.data_iter[std::size_t(step_)]);
    }
    while (have && !ended_) {
      if ((L.line & 4095) == 1) st_.gui.process_messages_in_loop();
      if (L.line % 10000 == 1) bar.position = std::int32_t(L.line % 100000);
      line(L.cur);
      if (ended_) break;
      if (const Bulk k = bulk_due(); k != Bulk::None) {
        have = read_block(k);
        continue;
      }
      have = L.next();
    }
    if (!ended_) {
      if (in_grid_ || in_elements_) fail("the file ends inside the grid or element table", "ファイルが節点表または要素表の途中で終わっています");
      if (in_disp_ || in_shell_ || in_solid_ || in_surface_ || in_volume_)
        fail("the file ends inside a result block", "ファイルが結果データの途中で終わっています");
    }
    if (!mesh_ready_) fail("no grid point and element tables: not an NEi Nastran static listing",
                           "節点表と要素表がありません（NEi Nastran 静解析の出力ではありません）");
    bar.visible = false;
  }

  bool full() const { return step_ < 1; }

  StepTables tables_;
  std::int32_t largest_mode_ = 0;
  std::int32_t shell_blocks_ = 0, solid_blocks_ = 0;
  bool all_ = false;
  NeiListingMesh mesh_;

 private:
  // --- mesh access: the listing's image or the model -------------------------------------------
  std::int32_t node_index(std::int64_t grid) const {
    if (model_mesh_) {
      const auto& look = st_.model.node_num_to_idx;
      return grid >= 1 && std::size_t(grid) < look.size() ? look[std::size_t(grid)] : 0;
    }
    return grid >= 1 && std::size_t(grid) < mesh_.lookup.size() ? mesh_.lookup[std::size_t(grid)] : 0;
  }
  std::int32_t slot(std::size_t e, std::size_t k) const {
    return model_mesh_ ? st_.model.elem_conn[e][k] : out_.elements[e - 1].conn[k];
  }
  Vec position(std::int32_t idx) const {
    if (model_mesh_) {
      const auto* p = st_.model.node_xyz[std::size_t(idx)];
      return {p[1], p[2], p[3]};
    }
    return out_.node_xyz[std::size_t(idx - 1)];
  }
  void add_element_number(std::int32_t number, std::size_t e) {
    if (number < 1) return;
    // Numbers below the element limit (all of a listing's own) are looked up in a table.
    if (number < std::max(st_.app.node_ele_max, 1)) {
      if (std::size_t(number) >= element_rows_.size())
        element_rows_.resize(std::max(std::size_t(number) + 1, std::min(2 * element_rows_.size(), std::size_t(st_.app.node_ele_max))), 0);
      element_rows_[std::size_t(number)] = e;
    } else {
      element_lookup_[number] = e;
    }
  }
  bool mixed_mesh() const {
    bool shell = false, solid = false;
    const std::size_t E = model_mesh_ ? std::size_t(st_.model.elem_count) : out_.elements.size();
    for (std::size_t e = 1; e <= E; ++e) {
      const bool eight = slot(e, 7) >= 1 && slot(e, 8) >= 1;
      (eight ? solid : shell) = true;
    }
    return shell && solid;
  }
  // Result rows 1..N in the model's layout, fresh (zero until written); the result marks and the
  // counts cleared with them.
  void ready_rows() {
    fresh_rows(out_.model_node_vec, st_.model.node_vec, N_);
    fresh_rows(out_.model_result_table, st_.model.result_table, N_);
    out_.model_rows = N_;
    out_.node_marks.assign(N_, 0);
    out_.cube_steps.clear();
    count_ = fresh_column<std::int32_t>(N_);
    results_added_ = counts_added_ = false;
  }
  // The grid-point stress rows, made when the first grid-point block opens (most listings
  // have none, and a million rows of them cost more than the rest of the read).
  ResultImage::CubeBlock& cube() {
    if (out_.cube_steps.empty()) {
      ResultImage::CubeBlock b;
      b.first_row = 1;
      b.rows = fresh_column<ResultImage::CubeRow>(N_);
      b.written = fresh_column<std::uint8_t>(N_);
      out_.cube_steps.push_back(std::move(b));
    }
    return out_.cube_steps[0];
  }
  // The row of the grid in columns c .. c+w-1, read by `in` (this reader, or a worker's
  // QuietFields); 0 after a fault.
  template <class Fields>
  std::size_t grid_row(Fields& in, std::string_view l, std::size_t c, std::size_t w) const {
    const std::int64_t g = in.integer(l, c, w);
    const std::int32_t idx = node_index(g);
    if (idx < 1) {
      in.fail("grid " + std::to_string(g) + " is not a node of the model", "節点 " + std::to_string(g) + " がモデルにありません");
      return 0;
    }
    return std::size_t(idx);
  }
  std::size_t grid_row(std::string_view l, std::size_t c, std::size_t w) const { return grid_row(*this, l, c, w); }
  // The row of the element numbered in columns 2-9; 0 after a fault.
  template <class Fields>
  std::size_t element_row(Fields& in, std::string_view l) const {
    const std::int64_t number = in.integer(l, 2, 8);
    const std::int32_t key = std::int32_t(number);
    if (key >= 1 && std::size_t(key) < element_rows_.size() && element_rows_[std::size_t(key)] != 0)
      return element_rows_[std::size_t(key)];
    const auto it = element_lookup_.find(key);
    if (it == element_lookup_.end() || key < 1) {
      in.fail("element " + std::to_string(number) + " is not an element of the model", "要素 " + std::to_string(number) + " がモデルにありません");
      return 0;
    }
    return it->second;
  }
  static bool faulty(const QuietFields& in) { return in.bad; }
  static bool faulty(const ListingCursor&) { return false; }

  // --- what the block handlers make of a line ---------------------------------------------------
  enum class Act { Ignore, Record, Stop };
  static Act grid_act(std::string_view l) {
    if (l.size() <= 65) return Act::Ignore;
    if (digit_at(l, 22)) return Act::Record;
    return text_at(l, 46, "T E T") || text_at(l, 5, "ELEMENT") ? Act::Stop : Act::Ignore;
  }
  static Act element_act(std::string_view l) {
    if (nei_is_element_line(l, true)) return Act::Record;
    return text_at(l, 4, "PROPERTY") ? Act::Stop : Act::Ignore;
  }
  static Act displacement_act(std::string_view l) {
    if (text_at(l, 2, "MAXIMUM")) return Act::Stop;
    return l.size() <= 109 || !digit_at(l, 22) ? Act::Ignore : Act::Record;
  }
  static bool shell_element_form(std::string_view l) { return digit_at(l, 9) && !text_at(l, 2, "MODE"); }
  static Act shell_act(std::string_view l) {
    if (text_at(l, 2, "MAXIMUM")) return Act::Stop;
    if (l.size() <= 65) return Act::Ignore;
    return shell_element_form(l) || digit_at(l, 21) ? Act::Record : Act::Ignore;
  }

  // A shell-stress record: the rows it adds to, the element's axes (element form), and the top
  // and bottom fibre values.
  struct ShellRecord {
    std::array<std::int32_t, 4> rows{};
    std::int32_t count = 0;
    bool element_form = false;
    std::int32_t axes = -1;  // a worker's grid-form record: its piece's record with the axes, -1 before the piece
    Vec e1{}, e2{};
    std::array<double, 5> top{}, bottom{};
  };
  // The record whose first line is `a`; its second line comes from `next`. False after a fault
  // that `in` noted.
  template <class Fields, class Next>
  bool shell_record(Fields& in, std::string_view a, Next&& next, ShellRecord& r) const {
    r.element_form = shell_element_form(a);
    r.count = 0;
    if (r.element_form) {
      const std::size_t e = element_row(in, a);
      if (e == 0) return false;
      std::array<std::int32_t, 5> idx{};
      for (std::size_t k = 1; k <= 4; ++k) {
        idx[k] = node_index(slot(e, k));
        if (idx[k] < 1) {
          in.fail("element " + std::to_string(e) + " has no node in slot " + std::to_string(k),
                  "要素 " + std::to_string(e) + " のスロット " + std::to_string(k) + " に節点がありません");
          return false;
        }
        r.rows[std::size_t(r.count++)] = idx[k];
      }
      define_f1_f9(position(idx[1]), position(idx[2]), position(idx[4]), r.e1, r.e2);
    } else {
      const std::size_t row = grid_row(in, a, 14, 8);
      if (row == 0) return false;
      r.rows[std::size_t(r.count++)] = std::int32_t(row);
    }
    // The two fibres: the positive distance is the top.
    const std::string_view b = next();
    if (faulty(in)) return false;
    const auto fibre = [&](std::string_view f, std::array<double, 5>& v) {
      v = {in.real(f, 40, 12), in.real(f, 53, 12), in.real(f, 93, 12), in.real(f, 106, 12), in.real(f, 121, 12)};
      return in.real(f, 25, 12);
    };
    std::array<double, 5> fa{}, fb{};
    const double da = fibre(a, fa), db = fibre(b, fb);
    (void)db;
    r.top = da > 0 ? fa : fb;
    r.bottom = da > 0 ? fb : fa;
    return !faulty(in);
  }

  // --- the line loop --------------------------------------------------------------------------
  void line(std::string_view l) {
    // 1.
    if (headers_ && nei_page_header(l, 95)) return;
    // 2.
    if (text_at(l, 2, "EXECUTION TERMINATED")) {
      ended_ = true;
      return;
    }
    // 3.
    if (!mesh_ready_ && !grid_begun_ && text_at(l, 44, "G R I D   P O I N T")) {
      grid_begun_ = in_grid_ = true;
      // Room for as many grids and elements as the rest of the file can hold (grid lines have
      // more than 65 characters, element lines more than 73) and the capacity allows: address
      // space only until written, on huge pages, and never copied as the tables grow.
      const std::size_t bytes = bytes_left();
      const std::size_t rows = std::size_t(std::max(st_.app.node_ele_max, 1));
      core::room_to_fill(out_.node_num, std::min(rows, bytes / 67 + 1));
      core::room_to_fill(out_.node_xyz, std::min(rows, bytes / 67 + 1));
      core::room_to_fill(out_.elements, std::min(rows, bytes / 75 + 1));
      core::room_to_fill(mesh_.lookup, std::size_t(std::max(st_.app.node_num_max, 1)));
      return;
    }
    // 4.
    if (mesh_ready_ && !in_disp_) {
      if (text_at(l, 48, "D I S P L A C E M")) in_disp_ = true;
      if (text_at(l, 50, "E I G E N V E C T")) {
        const std::int32_t mode = std::int32_t(integer(l, 86, 3));
        if (mode < 1 || mode > 100) fail("mode " + std::to_string(mode) + " outside 1 to 100", "モード " + std::to_string(mode) + " が 1 から 100 の範囲外です");
        if (mode >= largest_mode_) {
          in_disp_ = true;
          largest_mode_ = mode;
          if (full()) tables_.iter[std::size_t(mode)] = L.line;
        }
      }
    }
    // 5.
    if (mesh_ready_) step_title(l);
    // 6. and 7.
    if (text_at(l, 19, "GRID        TEMP")) {
      in_temp_ = true;
      return;
    }
    if (in_temp_ && l.size() > 39 && digit_at(l, 9)) {
      const std::size_t row = grid_row(l, 15, 8);
      out_.model_node_vec[row][4] = real(l, 31, 10);
      if (++temperature_lines_ == std::int64_t(N_)) in_temp_ = false;
      return;
    }
    // 8.
    if (!headers_ && nei_page_header(l, 100)) headers_ = true;
    // 9.
    if (in_grid_) return grid_table(l);
    if (in_elements_) return element_table(l);
    if (in_disp_) return displacement(l);
    if (in_shell_) return shell(l);
    if (in_solid_) return solid(l);
    if (in_surface_) return surface(l);
    if (in_volume_) return volume(l);
  }

  void grid_table(std::string_view l) {
    const Act a = grid_act(l);
    if (a == Act::Record) return nei_grid_line(st_, *this, l, mesh_, out_);
    if (a == Act::Ignore) return;
    if (text_at(l, 46, "T E T")) mesh_.tetrahedra = true;
    if (text_at(l, 5, "ELEMENT")) {
      in_grid_ = false;
      in_elements_ = true;
      used_.assign(out_.node_num.size() + 1, 0);
      // Room for every element number the capacity allows: never copied as the table grows.
      core::room_to_fill(element_rows_, std::size_t(std::max(st_.app.node_ele_max, 1)));
    }
  }

  void element_table(std::string_view l) {
    const Act a = element_act(l);
    if (a == Act::Record) {
      nei_element_line(st_, *this, l, mesh_, out_, used_, true);
      add_element_number(out_.elements.back().number, out_.elements.size());
      return;
    }
    if (a == Act::Ignore) return;
    in_elements_ = false;
    nei_property_table(*this, "I S O T R O P", mesh_);
    N_ = out_.node_num.size();
    mixed_ = mixed_mesh();
    ready_rows();
    mesh_ready_ = true;
  }

  void step_title(std::string_view l) {
    for (const auto& t : kTitles) {
      const bool open_now = t.kind <= Tet ? in_shell_ : t.kind == Hex ? in_solid_ : t.kind == Surface ? in_surface_ : in_volume_;
      if (open_now || !text_at(l, t.col, t.text)) continue;
      std::int32_t& c = counter_[t.kind];
      const std::int32_t old = c++;
      if (t.kind <= Hex) {
        if (old >= largest_estep_) {
          if (full()) tables_.estart[std::size_t(std::min(c, 100))] = L.line;
          // Rows nothing has added to are still the zeros they were made with.
          if (results_added_) {
            auto& table = out_.model_result_table;
            zero_parallel(static_cast<void*>(table[1]), N_ * table.width * sizeof(*table[1]));
            results_added_ = false;
          }
        }
        if (t.kind != Tet && counts_added_) {
          std::fill(count_.begin(), count_.end(), 0);
          counts_added_ = false;
        }
        largest_estep_ = std::max(largest_estep_, c);
        if (t.kind == Quad || t.kind == Tri) in_shell_ = true;
        if (t.kind == Hex) in_solid_ = true;
      } else {
        bool open = true;
        if (full()) {
          if (old >= largest_gstep_) tables_.nstart[std::size_t(std::min(c, 100))] = L.line;
        } else {
          open = c == step_;
        }
        if (open) (t.kind == Surface ? in_surface_ : in_volume_) = true;
        largest_gstep_ = std::max(largest_gstep_, c);
      }
      return;
    }
  }

  // Goes on at line `target` (the next line read), when it lies ahead.
  void go_to(std::int64_t target) {
    if (target - 1 > L.line) skip_to(target - 1);
  }

  void displacement(std::string_view l) {
    const Act a = displacement_act(l);
    if (a == Act::Stop) {
      in_disp_ = false;
      if (!full() && step_ <= largest_mode_) {
        const auto k = std::size_t(step_);
        if (L.line < tables_.estart[k]) go_to(tables_.estart[k]);
        else if (L.line < tables_.nstart[k]) go_to(tables_.nstart[k]);
      }
      return;
    }
    if (a == Act::Ignore) return;
    const std::size_t row = grid_row(l, 1, 9);
    double* v = out_.model_node_vec[row];
    v[1] = real(l, 28, 13);
    v[2] = real(l, 42, 13);
    v[3] = real(l, 56, 13);
  }

  // The end of an element-stress block: averages, the step table, the step read's next block.
  void close_element_block(std::size_t columns, bool solid) {
    core::parallel_ranges(N_, 65536, [&](std::size_t b, std::size_t e) {
      for (std::size_t i = b; i < e; ++i)
        if (count_[i] >= 1) {
          double* r = out_.model_result_table[i + 1];
          for (std::size_t c = 1; c <= columns; ++c) r[c] /= count_[i];
          if (solid) r[12] = r[11];
        }
    });
    (solid ? solid_blocks_ : shell_blocks_) += 1;
    if (full()) {
      tables_.eend[std::size_t(std::min(largest_estep_, 100))] = L.line;
    } else if (L.line >= tables_.eend[std::size_t(step_)]) {
      const std::int64_t next = tables_.nstart[std::size_t(step_)];
      if (next == 0) ended_ = true;
      else go_to(next);
    }
  }

  void add(std::size_t idx, const double* v, const std::size_t* columns, std::size_t n, std::uint8_t mark) {
    add_row(idx, v, columns, n, mark);
    results_added_ = counts_added_ = true;
  }
  // What add() does to row `idx` alone (several threads add to rows apart).
  void add_row(std::size_t idx, const double* v, const std::size_t* columns, std::size_t n, std::uint8_t mark) {
    double* r = out_.model_result_table[idx];
    for (std::size_t k = 0; k < n; ++k) r[columns[k]] += v[k];
    ++count_[idx - 1];
    out_.node_marks[idx - 1] |= mark;
  }

  std::string_view next_line() {
    if (!L.next()) fail("the file ends inside a result block", "ファイルが結果データの途中で終わっています");
    return L.cur;
  }

  void shell(std::string_view l) {
    const Act a = shell_act(l);
    if (a == Act::Stop) {
      in_shell_ = false;
      return close_element_block(16, false);
    }
    if (a == Act::Ignore) return;
    ShellRecord r;
    shell_record(*this, l, [&] { return next_line(); }, r);
    add_shell(r);
  }

  // The values a shell record adds to result columns 1..16 of each of its rows, with the axes of
  // its element (grid-form records: of the element-form record before them).
  static void shell_values(const ShellRecord& r, const Vec& e1, const Vec& e2, double* v) {
    const auto& top = r.top;
    const auto& bottom = r.bottom;
    for (std::size_t c = 0; c < 3; ++c) {
      v[c] = std::fabs(e1[c]) * top[0] + std::fabs(e2[c]) * top[1];
      v[c + 3] = std::fabs(e1[c]) * bottom[0] + std::fabs(e2[c]) * bottom[1];
    }
    v[6] = top[2], v[7] = top[3], v[8] = bottom[2], v[9] = bottom[3], v[10] = top[4], v[11] = bottom[4];
    v[12] = top[0], v[13] = top[1], v[14] = bottom[0], v[15] = bottom[1];
  }
  static constexpr std::size_t kShellColumns[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};

  void add_shell(const ShellRecord& r) {
    if (r.element_form) e1_ = r.e1, e2_ = r.e2;
    double v[16];
    shell_values(r, e1_, e2_, v);
    for (std::int32_t k = 0; k < r.count; ++k) add(std::size_t(r.rows[std::size_t(k)]), v, kShellColumns, 16, 1);
  }

  // The first of the next 20 lines longer than `length` with `axis` in column `col`, else the
  // twentieth; the lines passed over are not examined otherwise. (Lines are views of the mapped
  // file, which stays while the reader reads.)
  std::string_view next_axis_line(std::size_t length, std::size_t col, char axis) {
    std::string_view l;
    for (int k = 0; k < 20; ++k) {
      l = next_line();
      if (l.size() > length && l[col - 1] == axis) break;
    }
    return l;
  }

  void solid(std::string_view l) {
    if (text_at(l, 2, "MAXIMUM")) {
      in_solid_ = false;
      return close_element_block(11, true);
    }
    if (l.size() <= 65 || !digit_at(l, 9) || text_at(l, 2, "MODE")) return;
    const std::size_t e = element_row(*this, l);
    const std::string_view x = l;
    const std::string_view y = next_axis_line(100, 29, 'Y');
    const std::string_view z = next_axis_line(100, 29, 'Z');
    const double n[3] = {real(x, 30, 12), real(y, 30, 12), real(z, 30, 12)};
    const double p[3] = {real(x, 67, 12), real(y, 67, 12), real(z, 67, 12)};
    const double vm = real(x, 121, 12);
    std::array<std::int32_t, 9> idx{};
    for (std::size_t k = 1; k <= 8; ++k) {
      idx[k] = node_index(slot(e, k));
      if (idx[k] < 1) fail("element " + std::to_string(e) + " has no node in slot " + std::to_string(k),
                           "要素 " + std::to_string(e) + " のスロット " + std::to_string(k) + " に節点がありません");
    }
    const Vec P1 = position(idx[1]);
    Vec a1 = minus(position(idx[2]), P1);
    Vec a2 = orthogonal(a1, minus(position(idx[4]), P1));
    Vec a3 = orthogonal(a1, minus(position(idx[5]), P1));
    unit(a1), unit(a2), unit(a3);
    double v[11];
    for (std::size_t c = 0; c < 3; ++c) v[c] = std::fabs(a1[c]) * n[0] + std::fabs(a2[c]) * n[1] + std::fabs(a3[c]) * n[2];
    v[3] = p[0], v[4] = p[1], v[5] = p[2], v[6] = vm, v[7] = n[0], v[8] = n[1], v[9] = n[2];
    static constexpr std::size_t kCols[10] = {1, 2, 3, 4, 5, 6, 11, 13, 14, 15};
    for (std::size_t k = 1; k <= 8; ++k) {
      const std::size_t r = std::size_t(idx[k]);
      if (!mixed_ || !(out_.node_marks[r - 1] & 1)) add(r, v, kCols, 10, 2);
    }
  }

  // The end of a grid-point stress block.
  void close_grid_block(bool solid) {
    (solid ? solid_blocks_ : shell_blocks_) += 1;
    if (full()) tables_.nend[std::size_t(std::min(largest_gstep_, 100))] = L.line;
    else if (L.line >= tables_.nend[std::size_t(step_)]) ended_ = true;
  }

  void surface(std::string_view l) {
    if (text_at(l, 2, "MAXIMUM")) {
      in_surface_ = false;
      return close_grid_block(false);
    }
    if (l.size() <= 100 || text_at(l, 2, "MODE") || !digit_at(l, 9)) return;
    const std::size_t row = grid_row(l, 1, 9);
    auto& cube = this->cube();
    const auto fibre = [&](std::string_view f) {
      const std::size_t layer = std::size_t(real(f, 16, 12) > 0 ? st_.model.layer_end : st_.model.layer_cur);
      static constexpr std::size_t kAt[6] = {31, 44, 57, 84, 97, 112};
      for (std::size_t s = 0; s < 6; ++s) cube.rows[row - 1][s + 1][layer] = real(f, kAt[s], 12);
    };
    fibre(l);
    fibre(next_line());
    cube.written[row - 1] = 1;
    out_.node_marks[row - 1] |= 1;
  }

  void volume(std::string_view l) {
    if (text_at(l, 2, "MAXIMUM")) {
      in_volume_ = false;
      return close_grid_block(true);
    }
    if (l.size() <= 65 || !digit_at(l, 9) || text_at(l, 2, "MODE")) return;
    const std::size_t row = grid_row(l, 1, 9);
    const std::string_view x = l;
    const std::string_view y = next_axis_line(88, 18, 'Y');
    const std::string_view z = next_axis_line(88, 18, 'Z');
    auto& cube = this->cube();
    auto& r = cube.rows[row - 1];
    const std::string_view* xyz[3] = {&x, &y, &z};
    for (std::size_t d = 0; d < 3; ++d) {
      r[d + 1][0] = real(*xyz[d], 19, 12);
      r[d + 4][0] = real(*xyz[d], 37, 12);
      r[d + 1][1] = real(*xyz[d], 56, 12);
    }
    r[6][1] = real(x, 111, 11);
    cube.written[row - 1] = 1;
    out_.node_marks[row - 1] |= 2;
  }

  // --- long blocks on several threads ----------------------------------------------------------
  // A block of the listing is read by workers in stretches of the file after the line loop has
  // read its first lines: each worker reads its stretch as the block's handler would, into records
  // of its own, up to the first line the handler or a rule before it would do more with. The
  // records then go into the image on this thread in file order (so sums come out as the line
  // loop's, to the bit), while the workers read the next stretches; the line loop goes on at the
  // line that ended the block. A worker that finds a fault hands its line back to the line loop,
  // which reports it as always.
  enum class Bulk { None, Grid, Elements, Disp, Shell };

  Bulk bulk_due() {
    if (L.source == nullptr || plan_.workers == 0) return Bulk::None;
    const Bulk k = in_temp_       ? Bulk::None
                   : in_grid_     ? Bulk::Grid
                   : in_elements_ ? Bulk::Elements
                   : in_disp_     ? Bulk::Disp
                   : in_shell_    ? Bulk::Shell
                                  : Bulk::None;
    if (k != lead_kind_) lead_kind_ = k, lead_ = 0;
    if (k == Bulk::None || ++lead_ < plan_.lead_lines || bytes_left() < plan_.min_bytes) return Bulk::None;
    lead_ = 0;
    return k;
  }

  // The rules of line() before a block's handler: a page header passed over, or a line that
  // changes what is being read.
  enum class Pre { Skip, Stop, Handler };
  Pre preamble(std::string_view l) const {
    if (headers_ && nei_page_header(l, 95)) return Pre::Skip;
    if (text_at(l, 2, "EXECUTION TERMINATED")) return Pre::Stop;
    if (!mesh_ready_ && !grid_begun_ && text_at(l, 44, "G R I D   P O I N T")) return Pre::Stop;
    if (mesh_ready_ && !in_disp_ && (text_at(l, 48, "D I S P L A C E M") || text_at(l, 50, "E I G E N V E C T"))) return Pre::Stop;
    if (mesh_ready_)
      for (const auto& t : kTitles)
        if (text_at(l, t.col, t.text)) return Pre::Stop;
    if (text_at(l, 19, "GRID        TEMP")) return Pre::Stop;
    if (!headers_ && nei_page_header(l, 100)) return Pre::Stop;
    return Pre::Handler;
  }
  Act bulk_act(Bulk k, std::string_view l) const {
    switch (preamble(l)) {
      case Pre::Skip: return Act::Ignore;
      case Pre::Stop: return Act::Stop;
      case Pre::Handler: break;
    }
    switch (k) {
      case Bulk::Grid: return grid_act(l);
      case Bulk::Elements: return element_act(l);
      case Bulk::Disp: return displacement_act(l);
      default: return shell_act(l);
    }
  }

  // Records of the blocks whose records can still be refused when they go into the image; `line`
  // counts the lines of the worker's stretch before the record's line.
  struct GridRecord {
    std::int64_t number;
    std::array<double, 3> xyz;
    std::size_t offset;
    std::int64_t line;
  };
  struct ElementRecord {
    ResultImage::Element e;
    std::size_t offset;
    std::int64_t line;
  };
  struct DisplacementRecord {
    std::int64_t grid;
    std::array<double, 3> v;
    std::size_t offset;
    std::int64_t line;
  };

  // What one worker read of its stretch (a cache line of its own: workers write their pieces side
  // by side).
  struct alignas(64) Piece {
    Stretch s;
    bool failed = false;           // the file came up short
    bool stopped = false;          // at a line for the line loop
    std::size_t first_effect = 0;  // offset of its first record or stopping line
    std::size_t exit = 0;          // offset of the first line it did not read (the stopping line)
    std::int64_t lines = 0;        // lines it read before `exit`
    std::int64_t spilled = 0;      // of those, lines after its stretch (a record's last lines)
    std::vector<GridRecord> grids;
    std::vector<ElementRecord> elements;
    std::vector<DisplacementRecord> displacements;
    std::vector<ShellRecord> shells;
    std::vector<std::array<std::int32_t, 2>> shell_rows;  // the lowest and highest row of each shell record
    std::int32_t last_axes = -1;                          // the last element-form shell record
    std::int64_t largest_grid = 0;                        // the largest grid number of its records
  };

  void work(Piece& P, Bulk k, const core::ReadFile& file, std::size_t from, std::size_t to) const {
    static constexpr std::size_t kSlack = 64u << 10;  // room for a record's last lines
    P.failed = P.stopped = false;
    P.first_effect = std::numeric_limits<std::size_t>::max();
    P.grids.clear();
    P.elements.clear();
    P.displacements.clear();
    P.shells.clear();
    P.shell_rows.clear();
    P.last_axes = -1;
    P.largest_grid = 0;
    if (!P.s.read(file, from, to, kSlack)) {
      P.failed = true;
      return;
    }
    const auto stop = [&](std::size_t at, std::int64_t before) {
      P.stopped = true;
      P.exit = at;
      P.lines = before;
      P.spilled = 0;
      P.first_effect = std::min(P.first_effect, at);
    };
    QuietFields f;
    while (P.s.next(true)) {
      const std::string_view l = P.s.cur;
      const Act a = bulk_act(k, l);
      if (a == Act::Ignore) continue;
      const std::size_t at = P.s.cur_offset;
      const std::int64_t before = P.s.lines - 1;
      P.first_effect = std::min(P.first_effect, at);
      if (a == Act::Stop) return stop(at, before);
      f.bad = false;
      switch (k) {
        case Bulk::Grid: {
          GridRecord r{0, {}, at, before};
          nei_grid_fields(f, l, r.number, r.xyz);
          if (!f.bad) P.grids.push_back(r), P.largest_grid = std::max(P.largest_grid, r.number);
          break;
        }
        case Bulk::Elements: {
          ElementRecord r{{}, at, before};
          nei_element_fields(f, l, mesh_.tetrahedra, true, r.e, [](std::int64_t) {});
          if (!f.bad) P.elements.push_back(r);
          break;
        }
        case Bulk::Disp: {
          DisplacementRecord r{f.integer(l, 1, 9), {f.real(l, 28, 13), f.real(l, 42, 13), f.real(l, 56, 13)}, at, before};
          if (!f.bad) P.displacements.push_back(r);
          break;
        }
        default: {
          ShellRecord r;
          const auto next = [&] {
            if (P.s.next(false)) return P.s.cur;
            f.bad = true;  // the record's last line is not in the buffer, or the file ends
            return std::string_view();
          };
          if (!shell_record(f, l, next, r)) break;
          const auto rows = std::span(r.rows).first(std::size_t(r.count));
          P.shell_rows.push_back({*std::min_element(rows.begin(), rows.end()), *std::max_element(rows.begin(), rows.end())});
          if (r.element_form) P.last_axes = std::int32_t(P.shells.size());
          else r.axes = P.last_axes;
          P.shells.push_back(r);
          break;
        }
      }
      if (f.bad) return stop(at, before);
    }
    // A line of the stretch too long for the buffer goes to the line loop.
    if (P.s.own_left()) return stop(P.s.offset(), P.s.lines);
    P.exit = P.s.offset();
    P.lines = P.s.lines;
    P.spilled = P.s.spilled;
  }

  // How far the records of a round hold.
  struct Reach {
    std::size_t pieces = 0;  // pieces whose records count
    std::size_t end = 0;     // offset where reading goes on
    std::int64_t lines = 0;  // lines read before `end`
    bool stopped = false;    // the line loop goes on at `end`
    std::vector<std::int64_t> base;  // per piece, lines read before its stretch's first line
  };

  // Pieces count while each starts in step with the one before: the lines that one ran on into
  // are the first lines of this one's stretch, which it passed over, and nothing of it comes
  // before where that one ended. Anything else hands the rest to the line loop.
  static Reach reach(const std::vector<Piece>& pieces, std::size_t pos, std::int64_t lines) {
    Reach r;
    r.end = pos;
    r.lines = lines;
    for (std::size_t k = 0; k < pieces.size(); ++k) {
      const Piece& P = pieces[k];
      const std::int64_t skip = k == 0 ? 0 : pieces[k - 1].spilled;
      if (P.failed || P.first_effect < r.end || P.exit < r.end) {
        r.stopped = true;
        return r;
      }
      r.base.push_back(r.lines - skip);
      r.pieces = k + 1;
      r.lines += P.lines - skip;
      r.end = P.exit;
      if (P.stopped) {
        r.stopped = true;
        return r;
      }
    }
    return r;
  }

  // The records of a round into the image in file order. A record refused here (a limit, a grid
  // the listing or the model lacks) ends the round before its line, which the line loop reads
  // again and reports.
  void apply(const std::vector<Piece>& pieces, Reach& r, Bulk k) {
    for (std::size_t p = 0; p < r.pieces; ++p) {
      const Piece& P = pieces[p];
      const auto refuse = [&](std::size_t at, std::int64_t line) {
        r.pieces = p + 1;
        r.end = at;
        r.lines = r.base[p] + line;
        r.stopped = true;
      };
      switch (k) {
        case Bulk::Grid:
          // The lookup grows once a piece, not once a grid; a number past the limit is left to
          // the check that refuses it.
          if (P.largest_grid < st_.app.node_num_max && std::size_t(P.largest_grid) >= mesh_.lookup.size())
            mesh_.lookup.resize(std::size_t(P.largest_grid) + 1, 0);
          for (const auto& g : P.grids) try {
              nei_add_grid(st_, *this, g.number, g.xyz, mesh_, out_);
            } catch (const ListingError&) {
              return refuse(g.offset, g.line);
            }
          break;
        case Bulk::Elements:
          for (const auto& e : P.elements) {
            try {
              nei_element_limits(st_, *this, e.e.number, out_, true);
              nei_add_element(*this, e.e, mesh_, out_, used_);
            } catch (const ListingError&) {
              return refuse(e.offset, e.line);
            }
            add_element_number(e.e.number, out_.elements.size());
          }
          break;
        case Bulk::Disp:
          for (const auto& d : P.displacements) {
            const std::int32_t idx = node_index(d.grid);
            if (idx < 1) return refuse(d.offset, d.line);
            double* v = out_.model_node_vec[std::size_t(idx)];
            v[1] = d.v[0], v[2] = d.v[1], v[3] = d.v[2];
          }
          break;
        default:
          break;  // shell records go in by rows (add_shell_rows)
      }
    }
  }

  // The shell records of a round's first `count` pieces that add to rows [lo, hi), in file order;
  // `start` holds the axes in force where each piece begins. Parts of rows apart run side by side,
  // and every row gets its sums in the order the line loop would give them.
  using Axes = std::array<Vec, 2>;
  void add_shell_rows(const std::vector<Piece>& pieces, std::size_t count, const std::vector<Axes>& start, std::size_t lo,
                      std::size_t hi) {
    for (std::size_t p = 0; p < count; ++p) {
      const auto& shells = pieces[p].shells;
      const auto& span = pieces[p].shell_rows;
      for (std::size_t i = 0; i < shells.size(); ++i) {
        if (std::size_t(span[i][1]) < lo || std::size_t(span[i][0]) >= hi) continue;
        const ShellRecord& r = shells[i];
        const ShellRecord* axes = r.element_form ? &r : r.axes >= 0 ? &shells[std::size_t(r.axes)] : nullptr;
        double v[16];
        shell_values(r, axes ? axes->e1 : start[p][0], axes ? axes->e2 : start[p][1], v);
        for (std::int32_t k = 0; k < r.count; ++k) {
          const auto row = std::size_t(r.rows[std::size_t(k)]);
          if (row >= lo && row < hi) add_row(row, v, kShellColumns, 16, 1);
        }
      }
    }
  }

  // The tables that this thread fills from a block's records are mapped in on all threads first:
  // their first touch would otherwise fall on this thread alone. (Shell sums are added by the
  // crew, which touches the rows it adds to.)
  void tables_to_write(Bulk k) {
    const auto whole = [](const auto& v) { core::rows_to_write({{v.data(), v.capacity(), sizeof(*v.data())}}); };
    if (announced_[std::size_t(k)]) return;
    announced_[std::size_t(k)] = true;
    switch (k) {
      case Bulk::Grid:
        whole(out_.node_num), whole(out_.node_xyz), whole(mesh_.lookup);
        break;
      case Bulk::Elements:
        whole(out_.elements), whole(element_rows_);
        break;
      case Bulk::Disp:
        core::rows_to_write({{out_.model_node_vec[1], N_, out_.model_node_vec.width * sizeof(double)}});
        break;
      default:
        break;
    }
  }

  // Reads on through block `k` with the workers; returns as L.next() would at the line where the
  // line loop goes on.
  bool read_block(Bulk k) {
    StreamedFile& file = *L.source;
    if (!crew_) {
      // The calling thread reads the lines between the workers' stretches.
      const std::size_t n = plan_.workers >= 0 ? std::size_t(plan_.workers)
                                               : std::max<std::size_t>(core::worker_count(file.size(), plan_.min_bytes), 2) - 1;
      crew_ = std::make_unique<core::Crew>(n);
      for (auto& round : rounds_) round.resize(std::max<std::size_t>(n, 1));
    }
    const std::size_t parts = rounds_[0].size(), size = file.size();
    const core::ReadFile* source = &file.file();
    std::size_t pos = file.offset_of(L.p), stretch = std::max<std::size_t>(plan_.first_stretch, 1);
    std::int64_t lines = L.line;
    // A batch for the crew: the next round's stretches from `from` into set `set` (none when
    // `from` is the end), and the shell records of the round in set `set ^ 1` by row ranges
    // (`adders` parts, with the axes where its pieces begin in start_axes_[set ^ 1]).
    const auto launch = [&](int set, std::size_t from, std::size_t adders, std::size_t counted) {
      const std::size_t width = stretch, readers = from < size ? parts : 0;
      const std::size_t rows = N_ + 1, per = (rows + std::max<std::size_t>(adders, 1) - 1) / std::max<std::size_t>(adders, 1);
      crew_->start(readers + adders, [=, this](std::size_t p) {
        if (p < readers) return work(rounds_[set][p], k, *source, from + p * width, from + (p + 1) * width);
        const std::size_t a = p - readers;
        add_shell_rows(rounds_[set ^ 1], counted, start_axes_[set ^ 1], std::min(rows, a * per), std::min(rows, (a + 1) * per));
      });
      if (readers > 0) stretch = std::max(stretch, std::min(stretch * 4, plan_.max_stretch));
    };
    tables_to_write(k);
    // The records of the blocks before this one are not needed again.
    for (auto& round : rounds_)
      for (Piece& P : round) {
        if (k != Bulk::Grid) std::vector<GridRecord>().swap(P.grids);
        if (k != Bulk::Elements) std::vector<ElementRecord>().swap(P.elements);
        if (k != Bulk::Disp) std::vector<DisplacementRecord>().swap(P.displacements);
        if (k != Bulk::Shell) std::vector<ShellRecord>().swap(P.shells), std::vector<std::array<std::int32_t, 2>>().swap(P.shell_rows);
      }
    int set = 0;
    bool running = pos < size;
    // Whatever leaves this function, no worker is left writing into the rounds.
    struct Join {
      core::Crew& crew;
      bool& running;
      ~Join() {
        if (running) crew.wait();
      }
    } join{*crew_, running};
    if (running) launch(set, pos, 0, 0);
    while (running) {
      crew_->wait();
      running = false;
      Reach r = reach(rounds_[set], pos, lines);
      // Messages and the progress bar only while no worker reads the tables.
      st_.gui.process_messages();
      st_.forms.form1_progress.ProgressBar1.position = std::int32_t(r.lines % 100000);
      const std::size_t next = !r.stopped && r.end < size ? r.end : size;
      if (k == Bulk::Shell) {
        // Shell sums are the larger share: the crew adds them, by rows, beside the next round.
        auto& start = start_axes_[set];
        start.clear();
        bool any = false;
        for (std::size_t p = 0; p < r.pieces; ++p) {
          const Piece& P = rounds_[set][p];
          start.push_back({e1_, e2_});
          any = any || !P.shells.empty();
          if (P.last_axes >= 0) e1_ = P.shells[std::size_t(P.last_axes)].e1, e2_ = P.shells[std::size_t(P.last_axes)].e2;
        }
        if (any) results_added_ = counts_added_ = true;
        launch(set ^ 1, next, any ? parts : 0, r.pieces);
        running = true;
      } else {
        if (next < size) {
          launch(set ^ 1, next, 0, 0);
          running = true;
        }
        apply(rounds_[set], r, k);
      }
      pos = r.end;
      lines = r.lines;
      if (r.stopped || next >= size) break;
      set ^= 1;
    }
    if (running) crew_->wait();
    running = false;
    file.seek(L, pos, lines);
    return L.next();
  }

  State& st_;
  std::int32_t step_;
  bool model_mesh_;
  ResultImage& out_;
  std::vector<std::size_t> element_rows_;  // element number -> row, 0 none
  std::unordered_map<std::int32_t, std::size_t> element_lookup_;
  std::vector<std::uint8_t> used_;
  core::Column<std::int32_t> count_;
  // Something was added to the result rows / the counts since they were last cleared.
  bool results_added_ = false, counts_added_ = false;
  std::array<std::int32_t, 6> counter_{};
  std::int32_t largest_estep_ = 0, largest_gstep_ = 0;
  std::int64_t temperature_lines_ = 0;
  std::size_t N_ = 0;
  Vec e1_{1, 0, 0}, e2_{0, 1, 0};
  bool headers_ = false, ended_ = false, mesh_ready_ = false, grid_begun_ = false, in_grid_ = false, in_elements_ = false,
       in_disp_ = false, in_shell_ = false, in_solid_ = false, in_surface_ = false, in_volume_ = false, in_temp_ = false,
       mixed_ = false;
  ListingThreads plan_;
  Bulk lead_kind_ = Bulk::None;
  std::int64_t lead_ = 0;
  std::unique_ptr<core::Crew> crew_;
  std::vector<Piece> rounds_[2];
  std::vector<Axes> start_axes_[2];
  std::array<bool, 5> announced_{};
};

}  // namespace

void define_f1_f9(const std::array<double, 3>& p1, const std::array<double, 3>& p2, const std::array<double, 3>& p4,
                  std::array<double, 3>& shell_axis_1, std::array<double, 3>& shell_axis_2) {
  shell_axis_1 = minus(p2, p1);
  shell_axis_2 = orthogonal(shell_axis_1, minus(p4, p1));
  unit(shell_axis_1);
  unit(shell_axis_2);
}

std::string nei_deck_name(const std::string& listing) {
  return (listing.size() >= 4 ? listing.substr(0, listing.size() - 4) : listing) + ".nas";
}

void read_nei_static_listing(State& st, const std::string& linux_path, const std::string& name, bool mesh_from_model,
                             ResultImage& image, const ListingThreads& threads) {
  // Read once from the front: streamed, not mapped.
  StreamedFile file(linux_path);
  if (!file.ok()) throw ListingError{"Error: result file " + name + " cannot be opened", "エラー　結果ファイル " + name + " を開けません"};
  image.mesh_from_model = mesh_from_model;
  NeiStaticReader r(st, ListingCursor(file, name), -1, mesh_from_model, image, threads);
  r.run();
  nei_materials(image, r.mesh_);
  const std::int32_t steps = std::max(r.largest_mode_, 1);
  image.steps = steps;
  image.ura_omo_ari = r.shell_blocks_ > 0 ? 1 : 0;
  const bool many = r.shell_blocks_ > 1 || r.solid_blocks_ > 1, all = r.all_;
  const StepTables tables = r.tables_;
  const auto rows = r.mesh_.property_rows;
  const std::int64_t size = std::int64_t(file.size()), mtime = file.mtime_ns();
  image.after_store = [=](State& s) {
    auto& ps = s.post;
    // The smoothing codes and the design-data record count of a title are not this listing's.
    clear_title_codes(s);
    s.output_plan.title.qui_ast_count = 0;
    s.forms.form1_coords.smooz.visible = false;
    // The listing's coordinates are global: a cylindrical system set before is not theirs.
    s.mesh.coord_sys[0] = core::kCoordGlobal;
    ps.data_iter = tables.iter;
    ps.data_iter[0] = all ? steps : 0;
    ps.step_mode = std::int32_t(ps.data_iter[0]);
    ps.data_eiter_start = tables.estart;
    ps.data_eiter_end = tables.eend;
    ps.data_niter_start = tables.nstart;
    ps.data_niter_end = tables.nend;
    ps.file_size = size;
    ps.file_mtime_ns = mtime;
    if (!rows.empty()) ps.nei_property_rows = rows;
    if (many) {
      s.forms.form11.Node_Elem.set_text("節点");
      s.forms.form11.Node_Elem.enabled = true;
    }
    const std::string low = core::lower_ascii(s.post.data_file);
    if (low.size() >= 6 && low.compare(low.size() - 6, 6, "_s.out") == 0) real_mat_set_QZ(s);
  };
}

void real_mat_set_QZ(State& st) {
  if (!st.app.Qz_mode) return;
  auto& m = st.model;
  std::int32_t lo = 100, hi = -100;
  bool wide = false;
  for (std::int32_t e = 1; e <= m.elem_count; ++e) {
    const std::int32_t mat = m.elem_attr[std::size_t(e)][2];
    if (mat >= 10 && mat <= 38) lo = std::min(lo, mat), hi = std::max(hi, mat);
    if (mat >= 41 && mat <= 45) wide = true;
  }
  if (hi - lo > 3) return;
  for (std::int32_t e = 1; e <= m.elem_count; ++e) {
    const std::int32_t p = m.elem_attr[std::size_t(e)][1];
    std::int32_t mat = p;
    // (No material of 10..38 in the model: property 9 keeps its own number, not the -100 the
    // search starts from.)
    if (p == 9 && hi >= lo) mat = hi;
    else if (p >= 110 && p <= 140) mat = p - 100;
    else if (p >= 160 && p <= 190) mat = p - 150;
    else if (wide && p > 140 && p <= 150) mat = p - 100;
    else if (wide && p > 190 && p <= 200) mat = p - 150;
    m.elem_attr[std::size_t(e)][2] = mat;
  }
}

bool Read_result_NEi_Static(State& st, std::int32_t step) {
  return reread_loaded_result(st, [&](StreamedFile& file) {
    ResultImage rows;
    NeiStaticReader(st, ListingCursor(file, st.post.data_file), step, true, rows).run();
    // The step is stored only once it was read whole.
    auto& m = st.model;
    st.mesh.coord_sys[0] = core::kCoordGlobal;
    const std::size_t n = std::min<std::size_t>(rows.model_rows, std::size_t(m.node_count));
    const std::size_t layers = std::min<std::size_t>(m.result_cube.layers, 2);
    for (std::size_t i = 0; i < n; ++i) {
      for (std::size_t d = 1; d <= 3; ++d) m.node_vec[i + 1][d] = rows.model_node_vec[i + 1][d];
      for (std::size_t c = 1; c <= 16; ++c) m.result_table[i + 1][c] = rows.model_result_table[i + 1][c];
      if (!rows.cube_steps.empty())
        for (std::size_t s = 1; s <= 6; ++s)
          for (std::size_t l = 0; l < layers; ++l) m.result_cube[i + 1][s][l] = rows.cube_steps[0].rows[i][s][l];
    }
  });
}

void data_set_Iter_NEinastran(State& st, std::int32_t j) {
  auto& ps = st.post;
  if (j != ps.iter_before && (ps.data_iter.empty() || ps.data_iter[0] <= 0))
    if (!Read_result_NEi_Static(st, j)) return;
  if (j > 0) ps.iter_before = j;
  // The entity list window offers the panel's items.
  st.forms.form6.post_koumoku_combo.items.assign(st.forms.form11.post_koumoku_combo.items.items());
}

}  // namespace post
