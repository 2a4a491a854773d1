#include "post/nei_static_reader.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "core/app_state.h"
#include "core/model_tables.h"
#include "core/post_state.h"
#include "core/state.h"
#include "post/frd_reader.h"
#include "post/nei_listing_mesh.h"
#include "post/step_reread.h"
#include "ui/forms/forms.h"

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
  const char* text;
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
  NeiStaticReader(State& st, const ListingCursor& file, std::int32_t step, bool mesh_from_model, ResultImage& out)
      : ListingCursor(file), st_(st), step_(step), model_mesh_(mesh_from_model || step >= 1), out_(out) {}

  void run() {
    auto& bar = st_.forms.form1.ProgressBar1;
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
      if ((L.line & 4095) == 1) st_.gui.process_messages();
      if (L.line % 10000 == 1) bar.position = std::int32_t(L.line % 100000);
      line(L.cur);
      if (ended_) break;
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
  std::size_t grid_row(std::string_view l, std::size_t c, std::size_t w) const {
    const std::int64_t g = integer(l, c, w);
    const std::int32_t idx = node_index(g);
    if (idx < 1) fail("grid " + std::to_string(g) + " is not a node of the model", "節点 " + std::to_string(g) + " がモデルにありません");
    return std::size_t(idx);
  }
  std::size_t element_index(std::string_view l) const {
    const std::int64_t number = integer(l, 2, 8);
    const std::int32_t key = std::int32_t(number);
    if (key >= 1 && std::size_t(key) < element_rows_.size() && element_rows_[std::size_t(key)] != 0)
      return element_rows_[std::size_t(key)];
    const auto it = element_lookup_.find(key);
    if (it == element_lookup_.end())
      fail("element " + std::to_string(number) + " is not an element of the model", "要素 " + std::to_string(number) + " がモデルにありません");
    return it->second;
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
      reserve_huge(out_.node_num, std::min(rows, bytes / 67 + 1));
      reserve_huge(out_.node_xyz, std::min(rows, bytes / 67 + 1));
      reserve_huge(out_.elements, std::min(rows, bytes / 75 + 1));
      reserve_huge(mesh_.lookup, std::size_t(std::max(st_.app.node_num_max, 1)));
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
    if (l.size() <= 65) return;
    if (digit_at(l, 22)) return nei_grid_line(st_, *this, l, mesh_, out_);
    if (text_at(l, 46, "T E T")) mesh_.tetrahedra = true;
    if (text_at(l, 5, "ELEMENT")) {
      in_grid_ = false;
      in_elements_ = true;
      used_.assign(out_.node_num.size() + 1, 0);
    }
  }

  void element_table(std::string_view l) {
    if (nei_element_line(st_, *this, l, mesh_, out_, used_, true)) {
      add_element_number(out_.elements.back().number, out_.elements.size());
      return;
    }
    if (!text_at(l, 4, "PROPERTY")) return;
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
    if (text_at(l, 2, "MAXIMUM")) {
      in_disp_ = false;
      if (!full() && step_ <= largest_mode_) {
        const auto k = std::size_t(step_);
        if (L.line < tables_.estart[k]) go_to(tables_.estart[k]);
        else if (L.line < tables_.nstart[k]) go_to(tables_.nstart[k]);
      }
      return;
    }
    if (l.size() <= 109 || !digit_at(l, 22)) return;
    const std::size_t row = grid_row(l, 1, 9);
    double* v = out_.model_node_vec[row];
    v[1] = real(l, 28, 13);
    v[2] = real(l, 42, 13);
    v[3] = real(l, 56, 13);
  }

  // The end of an element-stress block: averages, the step table, the step read's next block.
  void close_element_block(std::size_t columns, bool solid) {
    for (std::size_t i = 0; i < N_; ++i)
      if (count_[i] >= 1) {
        double* r = out_.model_result_table[i + 1];
        for (std::size_t c = 1; c <= columns; ++c) r[c] /= count_[i];
        if (solid) r[12] = r[11];
      }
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
    double* r = out_.model_result_table[idx];
    for (std::size_t k = 0; k < n; ++k) r[columns[k]] += v[k];
    ++count_[idx - 1];
    results_added_ = counts_added_ = true;
    out_.node_marks[idx - 1] |= mark;
  }

  std::string_view next_line() {
    if (!L.next()) fail("the file ends inside a result block", "ファイルが結果データの途中で終わっています");
    return L.cur;
  }

  void shell(std::string_view l) {
    if (text_at(l, 2, "MAXIMUM")) {
      in_shell_ = false;
      return close_element_block(16, false);
    }
    if (l.size() <= 65) return;
    const bool element_form = digit_at(l, 9) && !text_at(l, 2, "MODE");
    if (!element_form && !digit_at(l, 21)) return;
    std::array<std::size_t, 4> rows{};
    std::size_t row_count = 0;
    if (element_form) {
      const std::size_t e = element_index(l);
      std::array<std::int32_t, 5> idx{};
      for (std::size_t k = 1; k <= 4; ++k) {
        idx[k] = node_index(slot(e, k));
        if (idx[k] < 1) fail("element " + std::to_string(e) + " has no node in slot " + std::to_string(k),
                             "要素 " + std::to_string(e) + " のスロット " + std::to_string(k) + " に節点がありません");
        rows[row_count++] = std::size_t(idx[k]);
      }
      define_f1_f9(position(idx[1]), position(idx[2]), position(idx[4]), e1_, e2_);
    } else {
      rows[row_count++] = grid_row(l, 14, 8);
    }
    // The two fibres: the positive distance is the top.
    const std::string_view a = l, b = next_line();
    const auto fibre = [&](std::string_view f, std::array<double, 5>& v) {
      v = {real(f, 40, 12), real(f, 53, 12), real(f, 93, 12), real(f, 106, 12), real(f, 121, 12)};
      return real(f, 25, 12);
    };
    std::array<double, 5> fa{}, fb{};
    const double da = fibre(a, fa), db = fibre(b, fb);
    (void)db;
    const auto& top = da > 0 ? fa : fb;
    const auto& bottom = da > 0 ? fb : fa;
    double v[16];
    for (std::size_t c = 0; c < 3; ++c) {
      v[c] = std::fabs(e1_[c]) * top[0] + std::fabs(e2_[c]) * top[1];
      v[c + 3] = std::fabs(e1_[c]) * bottom[0] + std::fabs(e2_[c]) * bottom[1];
    }
    v[6] = top[2], v[7] = top[3], v[8] = bottom[2], v[9] = bottom[3], v[10] = top[4], v[11] = bottom[4];
    v[12] = top[0], v[13] = top[1], v[14] = bottom[0], v[15] = bottom[1];
    static constexpr std::size_t kAll[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    for (std::size_t k = 0; k < row_count; ++k) add(rows[k], v, kAll, 16, 1);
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
    const std::size_t e = element_index(l);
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
                             ResultImage& image) {
  // Read once from the front: streamed, not mapped.
  StreamedFile file(linux_path);
  if (!file.ok()) throw ListingError{"Error: result file " + name + " cannot be opened", "エラー　結果ファイル " + name + " を開けません"};
  image.mesh_from_model = mesh_from_model;
  NeiStaticReader r(st, ListingCursor(file, name), -1, mesh_from_model, image);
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
  };
}

bool Read_result_NEi_Static(State& st, std::int32_t step) {
  return reread_loaded_result(st, [&](const MappedFile& file) {
    ResultImage rows;
    NeiStaticReader(st, ListingCursor(file, st.post.data_file), step, true, rows).run();
    // The step is stored only once it was read whole.
    auto& m = st.model;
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
}

}  // namespace post
