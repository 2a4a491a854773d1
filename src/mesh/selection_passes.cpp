/*
 * Counts how many element corners use each node, selects elements and nodes whose counts fall in a
 * range, and ranks attribute values or counts for display. check_mesh_1b fills node_use_count,
 * which the selecting passes read as it stands, so it has to run again after the mesh changes and
 * before they do. check_mesh_1 adds the range and the list of counts, and define_max_min_e builds
 * on it for key 10. The ranking lives in attr_color_key, a table addressed by the value itself.
 * Results are reported through the status bar panels.
 */
#include "mesh/selection_passes.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "core/state.h"
#include "mesh/filter_bar.h"
#include "mesh/filter_slots.h"
#include "mesh/node_define.h"
#include "mesh/selection_model.h"
#include "core/mesh_state.h"
#include "core/model_tables.h"
#include "forms/forms.h"
#include "forms/TForm1_params.h"
#include "forms/TForm1_status.h"
#include "forms/TForm4.h"
#include "core/element_kinds.h"
#include "core/node_table.h"
#include "core/parallel.h"
#include "core/selection_state.h"

namespace mesh {

namespace {

constexpr std::int32_t kKeyLow = -9999;   // attr_color_key covers kKeyLow..kKeyHigh
constexpr std::int32_t kKeyHigh = 90000;

bool in_key(std::int32_t v) { return v >= kKeyLow && v <= kKeyHigh; }
// Shifts the value to a slot from 0, so -9999 uses slot 0 and 1 uses slot 10000. There is no
// bounds test here; callers keep v within the span, through in_key or a loop limit.
float& key(State& st, std::int32_t v) { return st.mesh.sel.attr_color_key[std::size_t(v - kKeyLow)]; }

bool in_draw_range(const State& st, std::int32_t v) {
  return st.mesh.sel.draw_range_lo <= v && v <= st.mesh.sel.draw_range_hi;
}

}  // namespace

void check_mesh_1b(State& st) {
  auto& m = st.model;
  core::node_lookup_rebuild(st);
  auto& count = st.mesh.sel.node_use_count;
  // The row only grows, so it may be longer than the model; the used part is zeroed because the
  // counts are built by adding.
  if (count.size() < std::size_t(m.node_count) + 1) count.resize(std::size_t(m.node_count) + 1);
  std::fill(count.begin(), count.begin() + m.node_count + 1, 0);
  static constexpr std::int32_t kWedge[] = {1, 2, 3, 5, 6, 7};
  for (std::int32_t e = 1; e <= m.elem_count; ++e) {
    const std::int32_t* row = m.elem_conn[std::size_t(e)];
    auto use = [&](std::int32_t slot) {
      if (const std::int32_t k = node_idx(st, row[slot]); k > 0) ++count[std::size_t(k)];
    };
    // By the element's node count: a wedge (slot 3 repeating slot 4) counts its six corners, a
    // triangle in four slots its three, a ten-node element none.
    const std::int32_t n = core::elem_node_count(row);
    if (n == 10) continue;
    if (n == 6) {
      for (std::int32_t s : kWedge) use(s);
    } else {
      // A row 5, 8, 9, 9 stops after slot 3, so node 9 is counted once for this element and not
      // twice.
      const std::int32_t last = n == 4 && row[4] == row[3] ? 3 : n;
      for (std::int32_t s = 1; s <= last; ++s) use(s);
    }
  }
}

void check_mesh_1(State& st) {
  if (st.model.elem_count <= 0) return;
  check_mesh_1b(st);
  const auto& count = st.mesh.sel.node_use_count;
  std::int32_t lo = 0, hi = 0;
  for (std::int32_t k = 1; k <= st.model.node_count; ++k) {
    const std::int32_t v = count[std::size_t(k)];
    // Unused nodes are passed over, which lets 0 in lo mean "nothing found yet" and keeps 0 out of
    // the list.
    if (v <= 0) continue;
    hi = std::max(hi, v);
    lo = lo == 0 ? v : std::min(lo, v);
  }
  // The smallest count is the first one listed: with no counted corner (ten-node elements only)
  // the range's low end stays as it was.
  if (lo > 0) st.mesh.sel.attr_combo_range[1] = lo;
  st.mesh.sel.attr_combo_range[2] = hi;
  // The counts that occur, ascending: one presence row instead of a scan per value.
  std::vector<std::uint8_t> seen(std::size_t(hi) + 1, 0);
  for (std::int32_t k = 1; k <= st.model.node_count; ++k)
    if (const std::int32_t v = count[std::size_t(k)]; v > 0) seen[std::size_t(v)] = 1;
  // Counts 1, 4, 2, 4 give the range 1 to 4 and the entries 1, 2 and 4; 3 is left out because no
  // node has it.
  auto& list = st.forms.form4.elf_real_4.items;
  list.clear();
  for (std::int32_t v = 1; v <= hi; ++v)
    if (seen[std::size_t(v)] != 0) list.add(std::to_string(v));
}

void panel_set_youso_setten(State& st) {
  bool counted = false;
  for (std::int32_t j = 1; j <= 6; ++j) {
    if (!slot(st, j).kind->text().starts_with("要素節点")) continue;
    // Runs at the first matching slot, so a panel with no slot of this kind does not walk the
    // mesh.
    if (!counted) check_mesh_1(st);
    counted = true;
    elf_set(st, -j);
  }
}

void chushutu_set(State& st, std::int32_t m) {
  auto& f4 = st.forms.form4;
  gui::ComboBox* boxes[] = {&f4.smode_1, &f4.smode_2, &f4.smode_3, &f4.smode_4, &f4.smode_5, &f4.smode_6};
  if (m < 1 || m > 6) return;
  boxes[m - 1]->set_text(st.english_ui ? "Sel." : "抜出し");
}

std::int32_t sellect_em(State& st, std::int32_t m) {
  auto& model = st.model;
  const auto& count = st.mesh.sel.node_use_count;
  const std::int32_t mode = st.mesh.sel.sel_mode;
  std::int32_t n = 0;
  for (std::int32_t e = 1; e <= model.elem_count; ++e) {
    const std::int32_t* row = model.elem_conn[std::size_t(e)];
    const std::int32_t c = elem_corner_count(st, e);
    bool match = false;
    for (std::int32_t s = 1; s <= c && !match; ++s) {
      const std::int32_t k = node_idx(st, row[s]);
      // One corner in range is enough, and the loop stops there. Nodes beyond the counted row, as
      // when no count has been made yet, never match.
      match = k > 0 && std::size_t(k) < count.size() && in_draw_range(st, count[std::size_t(k)]);
    }
    std::uint8_t& f = model.elem_flag[std::size_t(e)][m];
    f = combine_flag(mode, match, f != 0) ? 1 : 0;
    n += f;
  }
  return n;
}

std::int32_t sellect_nm(State& st, std::int32_t m) {
  auto& model = st.model;
  const auto& count = st.mesh.sel.node_use_count;
  const std::int32_t mode = st.mesh.sel.sel_mode;
  std::int32_t n = 0;
  for (std::int32_t k = 1; k <= model.node_count; ++k) {
    // Node numbers play no part, so nodes below the base of the other passes are flagged and
    // counted here as well.
    const bool match = std::size_t(k) < count.size() && in_draw_range(st, count[std::size_t(k)]);
    std::uint8_t& f = model.node_flag[std::size_t(k)][m];
    f = combine_flag(mode, match, f != 0) ? 1 : 0;
    n += f;
  }
  return n;
}

void define_max_min_e(State& st, std::int32_t kpr) {
  auto& s = st.mesh.sel;
  auto& model = st.model;
  // Inverted limits that the first value replaces; hi still negative further down means there was
  // nothing to rank.
  std::int32_t lo = 1000000, hi = -1000000;
  if (kpr == 10) {
    check_mesh_1(st);
    if (model.elem_count > 0) {
      lo = s.attr_combo_range[1];
      hi = s.attr_combo_range[2];
    }
  }
  // The values the elements hold in the key's span (one bit each), and the range of their
  // absolute values: one pass over rows apart on several threads (the bits and a largest and
  // a smallest combine to the serial ones in any order).
  constexpr std::size_t kSpan = std::size_t(kKeyHigh - kKeyLow + 1), kWords = (kSpan + 63) / 64;
  struct Held {
    std::int32_t lo = 1000000, hi = -1000000;
    std::vector<std::uint64_t> bits = std::vector<std::uint64_t>(kWords, 0);
  };
  Held held;
  if (kpr != 10) {
    held = core::fold_ranges(
        std::size_t(std::max(model.elem_count, 0)), 65536, Held{},
        [&](Held& h, std::size_t from, std::size_t to) {
          // The ranges are counted from 0 but element rows from 1, hence from + 1 up to and
          // including to.
          for (std::size_t e = from + 1; e <= to; ++e) {
            const std::int32_t v = model.elem_attr[e][kpr];
            h.lo = std::min(h.lo, std::abs(v));
            h.hi = std::max(h.hi, std::abs(v));
            // Value 1 lies 10000 above the low end, so it sets bit 16 of word 156 (156 * 64 =
            // 9984). Values outside the span still widen lo and hi.
            if (in_key(v)) h.bits[std::size_t(v - kKeyLow) / 64] |= std::uint64_t(1) << (std::size_t(v - kKeyLow) % 64);
          }
        },
        [](Held& all, const Held& h) {
          all.lo = std::min(all.lo, h.lo), all.hi = std::max(all.hi, h.hi);
          for (std::size_t w = 0; w < kWords; ++w) all.bits[w] |= h.bits[w];
        });
    lo = held.lo, hi = held.hi;
  }
  if (s.attr_color_key.empty()) s.attr_color_key.resize(kSpan);
  // Values beyond the key's span have no slot: they are left unranked.
  for (std::int32_t v = 1; v <= std::min(std::max(10000, hi), kKeyHigh); ++v) key(st, v) = float(v);
  // From here the key works in three stages: each value from 1 up holds itself, values in use are
  // set to 0, and the loop below replaces those zeros by ranks. With 3, 7 and 20 in use they get
  // 1, 2 and 3, while 5 keeps 5.
  if (kpr == 10) {
    for (std::int32_t k = 1; k <= model.node_count; ++k)
      if (const std::int32_t v = s.node_use_count[std::size_t(k)]; in_key(v)) key(st, v) = 0;
  } else {
    // Turns bits back into values: b &= b - 1 drops the lowest set bit, so each word takes one
    // step per value held.
    for (std::size_t w = 0; w < kWords; ++w)
      for (std::uint64_t b = held.bits[w]; b != 0; b &= b - 1) key(st, kKeyLow + std::int32_t(w * 64 + std::size_t(std::countr_zero(b)))) = 0;
  }
  // With nothing to rank, the range and the list keep their former contents, although the key has
  // already been reset.
  if (hi < 0) return;
  s.attr_combo_range[1] = lo;
  s.attr_combo_range[2] = hi;
  auto& list = st.forms.form1_params.elf_real;
  list.items.clear();
  float rank = 0;
  // Starts at 1, so held values of 0 and below keep key 0 and get no list entry.
  for (std::int32_t v = 1; v <= std::min(hi, kKeyHigh); ++v) {
    if (key(st, v) != 0) continue;
    key(st, v) = ++rank;
    list.items.add(std::to_string(v));
  }
  s.attr_combo_range[0] = kpr;
}

void sel_info(State& st, const std::string& buf) {
  auto& bar = st.forms.form1_status.StatusBar3;
  // Falls back to the second panel when the first is too narrow to show the text.
  bar.panels[bar.panels[0].width < 100 ? 1 : 0].text = " " + buf;
}

void node_elem_sel_info(State& st, std::int32_t nnn, std::int32_t nne) {
  std::string text;
  // A negative count leaves its part out, so a caller can report nodes or elements alone.
  if (nnn >= 0) text = " 選択節点数=" + std::to_string(nnn);
  if (nne >= 0) text += " 選択要素数=" + std::to_string(nne);
  auto& bar = st.forms.form1_status.StatusBar3;
  // With a narrow first panel the counts are appended to what the second one already shows; a wide
  // first panel is overwritten.
  if (bar.panels[0].width <= 100)
    bar.panels[1].text += "    " + text;
  else
    bar.panels[0].text = text;
}

void number_range_select(State& st) {
  const std::int32_t elems = sellect_em(st, 1);
  const std::int32_t nodes = sellect_nm(st, 1);
  node_elem_sel_info(st, nodes, elems);
}

// Column 1 with mode 0, so node flags from the base are rebuilt from the elements, and the counts
// reach the status bar from inside the call.
void flag_element_nodes(State& st) { setten_sel_seall(st, 0, 1, 0); }

}  // namespace mesh
