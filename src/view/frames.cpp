/*
 * Turns sets of nodes into axis-aligned boxes, stores a box as twelve line rows in waku_lines and
 * paints those rows. The box makers gather a Box, then write_box picks the rows and updates
 * waku_line_count. Rows 1 to 12 belong to the main frame and added boxes follow from row 13. The
 * size of the count is the last row in use, and a negative count hides the main frame while added
 * boxes stay drawn. write_box fills the model ends of a row, but drawing reads the projected ends
 * in other columns, so a projection has to come between.
 */
#include "view/frames.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>

#include "core/mesh_state.h"
#include "core/model_tables.h"
#include "core/parallel.h"
#include "core/state.h"
#include "core/text_helpers.h"
#include "gui/canvas.h"
#include "view/axes.h"
#include "view/back_buffer.h"
#include "view/node_extremes.h"
#include "script/expression.h"
#include "script/messages.h"
#include "script/script_state.h"
#include "core/view_state.h"

namespace view {

namespace {

// The bounds start inside out, so a first node within 1e20 sets both ends, and any tells an
// untouched box from a real one.
struct Box {
  std::array<double, 3> lo{1e20, 1e20, 1e20};
  std::array<double, 3> hi{-1e20, -1e20, -1e20};
  bool any = false;
  void take(const double* xyz) {
    for (int k = 0; k < 3; ++k) {
      lo[std::size_t(k)] = std::min(lo[std::size_t(k)], xyz[k]);
      hi[std::size_t(k)] = std::max(hi[std::size_t(k)], xyz[k]);
    }
    any = true;
  }
};

// Writes the box's twelve edges after the existing lines (or over the main frame for m = 0).
bool write_box(State& st, std::int32_t i, std::int32_t m, const Box& b) {
  auto& ps = st.view;
  const std::int32_t count = ps.waku_line_count;
  const std::int32_t used = std::abs(count);
  // An added box leaves rows 1 to 12 free even when no main frame was made: a count of 0 gives
  // rows 13 to 24, a count of 24 gives rows 25 to 36.
  const std::int32_t a = m == 0 ? 0 : std::max(used, 12);
  // Tested before anything changes, so a refused box leaves the table and the count as they were.
  // With 1188 rows used, one more box still fits.
  if (a + 12 > kWakuRows) {
    script::say(st, i, "ERROR The frame table is full: no more frame boxes can be added",
                "エラー　描画フレームの表が一杯です　これ以上フレームを追加できません");
    return false;
  }
  // A hidden main frame stays hidden when a box is written: a count of -24 with m = 1 becomes -36.
  const bool hidden = m == -1 || count <= -12;
  if (ps.waku_lines.size() < std::size_t(a + 13)) ps.waku_lines.resize(std::size_t(a + 13));
  // Corner choice per row: 0 the low value, 1 the high one, for start x, y, z and end x, y, z.
  static constexpr int kEdges[12][6] = {{0, 0, 0, 1, 0, 0}, {0, 1, 0, 1, 1, 0}, {0, 0, 0, 0, 1, 0}, {1, 0, 0, 1, 1, 0},
                                        {0, 0, 1, 1, 0, 1}, {0, 1, 1, 1, 1, 1}, {0, 0, 1, 0, 1, 1}, {1, 0, 1, 1, 1, 1},
                                        {0, 0, 0, 0, 0, 1}, {1, 0, 0, 1, 0, 1}, {0, 1, 0, 0, 1, 1}, {1, 1, 0, 1, 1, 1}};
  for (int r = 0; r < 12; ++r) {
    auto& w = ps.waku_lines[std::size_t(a + 1 + r)];
    for (int k = 0; k < 3; ++k) {
      w[std::size_t(k)] = kEdges[r][k] ? b.hi[std::size_t(k)] : b.lo[std::size_t(k)];
      w[std::size_t(6 + k)] = kEdges[r][3 + k] ? b.hi[std::size_t(k)] : b.lo[std::size_t(k)];
    }
  }
  // Rewriting the main frame must not drop the added boxes: with 36 rows used and a = 0 the count
  // stays 36.
  ps.waku_line_count = std::max(used, a + 12);
  if (hidden) ps.waku_line_count = -ps.waku_line_count;
  return true;
}

// The box found, or the message on line i that no node was.
bool write_found_box(State& st, std::int32_t i, std::int32_t m, const Box& b) {
  if (!b.any) {
    script::say(st, i, "Error No Node sellected ", "エラー　選択点が　ありません");
    return false;
  }
  return write_box(st, i, m, b);
}

}  // namespace

bool make_waku(State& st, std::int32_t i, std::int32_t m) {
  const auto& md = st.model;
  const std::int32_t base = st.mesh.sel_counters[0];
  // The pieces of a large model side by side, combined in row order: of equal values the first
  // is kept, as one loop keeps it.
  const Box b = core::fold_ranges(
      std::size_t(std::max(md.node_count, 0)), 65536, Box{},
      [&](Box& pb, std::size_t from, std::size_t to) {
        for (std::size_t k = from + 1; k <= to; ++k) {
          // The base is compared with the node's number, not with its row.
          if (md.node_num[k] < base) continue;
          if (m != 0 && md.node_flag[k][2] == 0) continue;
          pb.take(&md.node_xyz[k][1]);
        }
      },
      [](Box& all, const Box& pb) {
        if (!pb.any) return;
        for (std::size_t k = 0; k < 3; ++k) all.lo[k] = std::min(all.lo[k], pb.lo[k]), all.hi[k] = std::max(all.hi[k], pb.hi[k]);
        all.any = true;
      });
  return write_found_box(st, i, m, b);
}

bool make_main_frame(State& st, const Extremes3& numbered) {
  Box b;
  numbered.onto(b.lo.data(), b.hi.data());
  b.any = numbered.any;
  return write_found_box(st, 0, 0, b);
}

bool make_waku_e(State& st, std::int32_t i, std::int32_t m) {
  const auto& md = st.model;
  Box b;
  // Gives the table row of a node number, ignoring its sign, or 0 when the number has no current
  // row. Widening to 64 bits first keeps the lowest 32-bit value from overflowing.
  const auto node_of = [&md](std::int32_t number) -> std::int32_t {
    const std::int64_t a = std::llabs(std::int64_t(number));
    if (a < 1 || std::size_t(a) >= md.node_num_to_idx.size()) return 0;
    const std::int32_t k = md.node_num_to_idx[std::size_t(a)];
    return k >= 1 && k <= md.node_count ? k : 0;
  };
  for (std::int32_t e = std::max(st.mesh.sel_counters[1], 1); e <= md.elem_count; ++e) {
    if (m != 0 && md.elem_flag[std::size_t(e)][2] == 0) continue;
    const auto c = md.elem_conn[std::size_t(e)];
    int slots = 2;
    // Slots 3 and 4 filled make four corners, slots 7 and 8 as well make eight, and otherwise the
    // first two are read.
    if (c[3] >= 1 && c[4] >= 1) slots = (c[7] >= 1 && c[8] >= 1) ? 8 : 4;
    for (int s = 1; s <= slots; ++s)
      if (const std::int32_t k = node_of(c[std::size_t(s)])) b.take(&md.node_xyz[std::size_t(k)][1]);
  }
  if (!b.any) {
    script::say(st, i, "Error No Element sellected ", "エラー　選択要素が　ありません");
    return false;
  }
  return write_box(st, i, m, b);
}

void Set_waku_form(State& st, std::int32_t i, std::int32_t ib) {
  const std::string& item = st.script.script_items[3];
  const std::string w = core::lower_ascii(item);
  auto& ps = st.view;
  if (w == "cancel" || w == "cansel" || w == "-2") {
    // The rows are kept; the negated absolute value makes a repeated cancel harmless.
    ps.waku_line_count = -std::abs(ps.waku_line_count);
    return script::say(st, i, "Main Frame is canceled", "全要素の描画フレームは作成しません");
  }
  const std::int32_t k = item.empty() ? 0 : script::Buf_to_Int(st, i, item);
  if (st.script_error) return;
  // The number matters here just as -1 or not; other values appear in the message alone.
  const std::int32_t m = k == -1 ? -1 : 1;
  // The success message only when a box was made: a refused box says why instead.
  if (ib == 2) {
    if (make_waku_e(st, i, m))
      script::say(st, i, "Sellected elements has set to Frame" + std::to_string(k),
                  "選択要素を　描画フレームに設定しました " + std::to_string(k));
  } else if (make_waku(st, i, m)) {
    script::say(st, i, "Sellected Nodes has set to Frame" + std::to_string(k),
                "選択節点を　描画フレームに設定しました " + std::to_string(k));
  }
}

void draw_waku_lines(const State& st, gui::Canvas& c) {
  const auto& ps = st.view;
  const std::int32_t last = std::min<std::int32_t>(std::abs(ps.waku_line_count), std::int32_t(ps.waku_lines.size()) - 1);
  // A hidden main frame is skipped by starting after its twelve rows.
  const std::int32_t first = ps.waku_line_count < 0 ? 13 : 1;
  c.pen.color = gui::kBlack;
  for (int j = 1; j <= 4; ++j) {
    const double t0 = (j - 1) / 4.0, t1 = j / 4.0;
    for (std::int32_t r = first; r <= last; ++r) {
      const auto& w = ps.waku_lines[std::size_t(r)];
      const auto at = [&w](double t) {
        // t runs from the end point at 0 to the start point at 1, so the first piece covers the
        // quarter next to the end.
        return gui::Point{gui::pixel_round_even(w[3] * t + w[9] * (1 - t)), gui::pixel_round_even(w[4] * t + w[10] * (1 - t))};
      };
      c.line(at(t0), at(t1));
    }
  }
}

void Byouga_Frame(State& st) {
  gui::Canvas& c = back_buffer(st);
  c.clear(gui::kWhite);
  Byouga_Jiku_0(st);
  draw_waku_lines(st, c);
  if (axes_shown(st)) Byouga_Jiku(st);
  show_picture(st);
}

}  // namespace view
