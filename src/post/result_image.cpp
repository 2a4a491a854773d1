/*
 * Moves a finished read into the model and words the messages of a failed one. store_image runs
 * the capacity check first, which throws a ListingError before anything is written, and then
 * stores the mesh, the result tables, the cube, the node marks and the step list, with the
 * reader's own hook last. Entry i of the image's plain vectors goes to model row i + 1. The image
 * is used up on the way: a table of equal size changes places with the model's, so afterwards the
 * image holds the model's old rows.
 */
#include "post/result_image.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include <thread>
#include <vector>

#include <sys/mman.h>

#include "core/app_state.h"
#include "core/element_kinds.h"
#include "core/model_tables.h"
#include "core/node_table.h"
#include "core/number_format.h"
#include "core/post_state.h"
#include "core/read_memory.h"
#include "core/state.h"
#include "forms/forms.h"
#include "forms/TForm11.h"

namespace post {

ListingError line_error(const std::string& file, std::int64_t line, const std::string& en, const std::string& ja) {
  return {"Error: result file " + file + " line " + std::to_string(line) + ": " + en,
          "エラー　結果ファイル " + file + " の " + std::to_string(line) + " 行目: " + ja};
}

ListingError cannot_open(const std::string& file) {
  return {"Error: result file " + file + " cannot be opened", "エラー　結果ファイル " + file + " を開けません"};
}

ListingError changed_while_read(const std::string& file) {
  return {"Error: result file " + file + " changed while it was read", "エラー　結果ファイル " + file + " が読込中に変更されました"};
}

// A line of 0 or less means the number is not known, and the message then names the file alone.
ListingError line_too_long(const std::string& file, std::int64_t line, bool binary) {
  const std::string en = binary ? "binary data where text is expected" : "the line is too long";
  const std::string ja = binary ? "テキストであるべき所にバイナリデータがあります" : "行が長すぎます";
  if (line > 0) return line_error(file, line, en, ja);
  return {"Error: result file " + file + ": " + en, "エラー　結果ファイル " + file + ": " + ja};
}

// Works in pieces of 2 MiB, with the count rounded up and the end of the last piece cut to bytes:
// 5 MiB makes 3 pieces, and the third clears only 1 MiB.
void zero_parallel(void* p, std::size_t bytes) {
  constexpr std::size_t kPiece = std::size_t(2) << 20;
  auto* const base = static_cast<unsigned char*>(p);
  parallel_ranges((bytes + kPiece - 1) / kPiece, 8, [&](std::size_t b, std::size_t e) {
    const std::size_t from = b * kPiece, to = std::min(bytes, e * kPiece);
    if (to > from) std::memset(base + from, 0, to - from);
  });
}

namespace {

// Tables of fewer rows are stored on one thread.
constexpr std::size_t kParallelRows = 65536;

// count is in elements of T, not in rows, so callers multiply their rows by the row width.
template <class T>
void rows_to_fill(const T* p, std::size_t count) {
  core::to_fill(p, count * sizeof(T));
}

// Writes v only where the stored bits differ: rows of zeros over a table that was never written
// there take no memory (the value is the same bit for bit, so -0.0 and NaN are written).
inline void put_value(double& to, double v) {
  if (std::memcmp(&to, &v, sizeof v) != 0) to = v;
}

}  // namespace

// Only reads the model and throws at the first limit that fails, so a refused image leaves no
// trace.
void check_image_capacity(const State& st, const ResultImage& image) {
  const auto& a = st.app;
  const auto& m = st.model;
  const std::size_t nodes = image.node_num.size();
  const std::size_t elems = image.elements.size();
  // Rows are filled from 1 on, so n nodes need n + 1 rows; both the configured limit and the
  // table's real size must allow that.
  if (nodes > std::size_t(std::max(a.node_ele_max - 1, 0)) || nodes + 1 > m.node_xyz.rows())
    throw ListingError{"Error: the result has " + std::to_string(nodes) + " nodes, more than the limit " +
                           std::to_string(a.node_ele_max - 1),
                       "エラー　結果の節点数 " + std::to_string(nodes) + " が上限 " + std::to_string(a.node_ele_max - 1) +
                           " を超えています"};
  if (elems > std::size_t(std::max(a.node_ele_max - 1, 0)) || elems + 1 > m.elem_conn.rows())
    throw ListingError{"Error: the result has " + std::to_string(elems) + " elements, more than the limit " +
                           std::to_string(a.node_ele_max - 1),
                       "エラー　結果の要素数 " + std::to_string(elems) + " が上限 " + std::to_string(a.node_ele_max - 1) +
                           " を超えています"};
  // A node number is itself an index into node_num_to_idx, so each one is checked, not just how
  // many there are.
  for (const std::int32_t n : image.node_num)
    if (n < 1 || n >= a.node_num_max || std::size_t(n) >= m.node_num_to_idx.size())
      throw ListingError{"Error: node number " + std::to_string(n) + " is outside 1 to " + std::to_string(a.node_num_max - 1),
                         "エラー　節点番号 " + std::to_string(n) + " が 1 から " + std::to_string(a.node_num_max - 1) +
                             " の範囲外です"};
  std::size_t cube_rows = 0;
  // This is one past the block's last row: 10 rows from row 11 on fill rows 11 to 20 and give 21.
  for (const auto& b : image.cube_steps) cube_rows = std::max(cube_rows, b.first_row + b.rows.size());
  const std::size_t rows =
      std::max({image.node_vec.size(), image.result_table.size(), image.cleared_result_rows, image.model_rows, cube_rows});
  // One limit serves the three result tables, so the smallest of them decides.
  const std::size_t limit = std::min({m.node_vec.rows(), m.result_table.rows(), m.result_cube.rows()});
  if (rows + 1 > limit)
    throw ListingError{"Exceed Limitation of Number of Datas" + std::to_string(a.node_ele_dat),
                       "許容データ数を" + std::to_string(a.node_ele_dat) + "超えています　データ数上限変更か、結果規模縮小が必要です"};
}

namespace {

// The node and element tables of the image replace the model's.
void store_mesh(State& st, const ResultImage& image) {
  auto& m = st.model;
  const std::int32_t n = std::int32_t(image.node_num.size());
  rows_to_fill(m.node_xyz[0], (std::size_t(n) + 1) * core::node_row);
  rows_to_fill(m.elem_conn[0], (image.elements.size() + 1) * core::elem_row);
  rows_to_fill(m.elem_attr[0], (image.elements.size() + 1) * core::elem_attr_row);
  // Rows apart from each other are filled on several threads: their first touch is much of the
  // store.
  parallel_ranges(std::size_t(n), kParallelRows, [&](std::size_t b, std::size_t e) {
    // The range [b, e) counts from 0 and the table rows from 1: the range 0 to 3 fills rows 1 to 3
    // from entries 0 to 2.
    for (std::size_t r = b + 1; r <= e; ++r) {
      m.node_num[r] = image.node_num[r - 1];
      for (std::size_t d = 0; d < 3; ++d) m.node_xyz[r][d + 1] = image.node_xyz[r - 1][d];
    }
  });
  m.node_count = n;
  ++m.node_generation;
  // The rebuild is handed only the state, so the new node numbers and node_count have to be in the
  // model before it.
  core::node_lookup_rebuild(st);
  const std::int32_t e_count = std::int32_t(image.elements.size());
  parallel_ranges(std::size_t(e_count), kParallelRows, [&](std::size_t b, std::size_t end) {
    for (std::size_t e = b + 1; e <= end; ++e) {
      const auto& src = image.elements[e - 1];
      auto* row = m.elem_conn[e];
      for (std::size_t k = 1; k < core::elem_row; ++k) row[k] = src.conn[k];
      // The kind is worked out from the node numbers just copied, so this must follow the loop;
      // the attribute row repeats the same code in its column 0.
      row[0] = core::elem_kind_code(row);
      auto* attr = m.elem_attr[e];
      attr[0] = row[0];
      attr[1] = src.property;
      attr[2] = src.material;
      attr[3] = src.type;
      attr[4] = src.number;
    }
  });
  m.elem_count = e_count;
}

// Rows 1..n of a table the image holds in the model's layout become the model's: by a swap of the
// blocks when they are of one size (the capacity check has made sure of that), by a copy else.
template <class R>
void take_rows(R& model, R& image, std::size_t n) {
  // An empty table means the reader did not use this route, and the model's rows stay as they are.
  if (image.empty()) return;
  if (image.data.size() == model.data.size()) {
    // The swap takes the whole block, including rows past n, and hands the model's old block to
    // the image.
    std::swap(model.data, image.data);
    return;
  }
  // The copy leaves column 0 and the rows past n of the model unchanged.
  for (std::size_t r = 1; r <= n && r < image.rows() && r < model.rows(); ++r)
    std::copy(image[r] + 1, image[r] + R::width, model[r] + 1);
}

}  // namespace

void store_image(State& st, ResultImage& image) {
  check_image_capacity(st, image);
  auto& m = st.model;
  // With the model's own mesh the image carries no nodes, so the count must come from the model.
  const std::int32_t n = image.mesh_from_model ? m.node_count : std::int32_t(image.node_num.size());
  if (!image.mesh_from_model) store_mesh(st, image);
  // These swaps have to come before the row-by-row stores below, since a later swap would replace
  // the block those had written to.
  take_rows(m.node_vec, image.model_node_vec, image.model_rows);
  take_rows(m.result_table, image.model_result_table, image.model_rows);
  if (!image.node_vec.empty()) rows_to_fill(m.node_vec[1], image.node_vec.size() * m.node_vec.width);
  parallel_ranges(image.node_vec.size(), kParallelRows, [&](std::size_t b, std::size_t e) {
    for (std::size_t r = b; r < e; ++r)
      for (std::size_t c = 0; c < 4; ++c) put_value(m.node_vec[r + 1][c + 1], image.node_vec[r][c]);
  });
  if (const std::size_t rows = std::max(image.result_table.size(), image.cleared_result_rows))
    rows_to_fill(m.result_table[1], rows * m.result_table.width);
  parallel_ranges(std::max(image.result_table.size(), image.cleared_result_rows), kParallelRows,
                  [&](std::size_t b, std::size_t e) {
                    for (std::size_t r = b; r < e; ++r) {
                      // Rows past the given ones are zeroed up to cleared_result_rows: with 3 rows
                      // given and 5 to clear, rows 1 to 3 get values, 4 and 5 get zeros and row 6
                      // is left alone.
                      const bool given = r < image.result_table.size();
                      for (std::size_t c = 0; c < 16; ++c)
                        put_value(m.result_table[r + 1][c + 1], given ? image.result_table[r][c] : 0.0);
                    }
                  });
  // A CubeRow holds two layers, so further layers of the model's cube are not written here.
  const std::size_t layers = std::min<std::size_t>(m.result_cube.layers, 2);
  // Without blocks the cube is not touched, not even cleared.
  if (!image.cube_steps.empty()) {
    rows_to_fill(m.result_cube.data.data(), m.result_cube.data.size());
    const auto put = [&](std::size_t row, const ResultImage::CubeRow& v) {
      for (std::size_t s = 1; s < 10; ++s)
        for (std::size_t l = 0; l < layers; ++l) put_value(m.result_cube[row][s][l], v[s][l]);
    };
    // Row by row in block order (a later block's row r+1 wins); rows apart on several threads.
    // A block's own rows are rows 1..n themselves (first_row 1) or lie past them, apart from
    // every other block's, so the threads' rows never meet.
    std::size_t rows = std::size_t(std::max(n, 0));
    // A block may be longer than the node count, and its rows past n must still be stored.
    for (const auto& b : image.cube_steps) rows = std::max(rows, b.rows.size());
    parallel_ranges(rows, kParallelRows, [&](std::size_t from, std::size_t to) {
      // Zeros go in before the blocks, so a node row that no block wrote does not keep a value of
      // the earlier result.
      for (std::size_t r = from; r < to && r < std::size_t(std::max(n, 0)); ++r) put(r + 1, {});
      for (const auto& b : image.cube_steps)
        for (std::size_t r = from; r < to && r < b.rows.size(); ++r) {
          put(b.first_row + r, b.rows[r]);
          // Only rows the block wrote reach the node's row. If steps 1 and 2 both wrote node row
          // 5, it ends with step 2's values; if step 2 did not, step 1's remain.
          if (b.written[r]) put(r + 1, b.rows[r]);
        }
    });
  }
  if (!image.node_marks.empty()) {
    auto& g = m.out_group_member;
    for (std::size_t i = 1; i <= std::size_t(n) && i < g.width; ++i) {
      // Nodes past the end of the marks count as 0, which clears their old flags; a mark of 3 sets
      // both columns.
      const std::uint8_t mark = i - 1 < image.node_marks.size() ? image.node_marks[i - 1] : 0;
      if (21 < g.rows()) g[21][i] = (mark & 1) ? 1 : 0;
      if (26 < g.rows()) g[26][i] = (mark & 2) ? 1 : 0;
    }
  }
  st.post.ura_omo_ari = image.ura_omo_ari;
  st.post.principal_read = image.principal_read;
  // The last step becomes the chosen one, in the list's text and in iter_before alike; with steps
  // 0 the list stays as it was.
  if (image.steps > 0) {
    auto& iter = st.forms.form11.Iter;
    iter.items.clear();
    for (std::int32_t s = 1; s <= image.steps; ++s) iter.items.add(std::to_string(s));
    iter.set_text(std::to_string(image.steps));
    st.post.iter_before = image.steps;
  }
  // Runs last, so the hook finds the tables and the step list already in place.
  if (image.after_store) image.after_store(st);
}

}  // namespace post
