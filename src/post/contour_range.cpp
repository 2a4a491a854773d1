#include "post/contour_range.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <mutex>
#include <utility>
#include <vector>

#include "core/mesh_state.h"
#include "core/selection_state.h"
#include "core/model_tables.h"
#include "core/number_format.h"
#include "core/panel_numbers.h"
#include "core/parallel.h"
#include "core/post_state.h"
#include "core/read_file.h"
#include "core/state.h"
#include "core/text_helpers.h"
#include "core/value_rank.h"
#include "core/view_state.h"
#include "platform/platform.h"
#include "post/post_panel.h"
#include "post/value_dispatch.h"
#include "script/expression.h"
#include "script/item_checks.h"
#include "core/command_handlers.h"
#include "core/fingerprint.h"
#include "forms/forms.h"
#include "forms/TForm1_choices.h"
#include "forms/TForm11.h"
#include "view/back_buffer.h"
#include "view/contour_legend.h"
#include "view/contour_sequence.h"
#include "view/element_print.h"
#include "view/face_list.h"

namespace post {

namespace {

// Nodes a thread from this many on.
constexpr std::size_t kParallelNodes = 65536;

// Reads the colour count box (at least 1; 16 while the panel is hidden).
void read_colour_count(State& st) {
  auto& cp = st.post.conter_para;
  cp[0] = script::Buf_to_Int(st, 0, st.forms.form11.Edit1.text());
  if (cp[0] < 1) cp[0] = 1;
  if (!st.forms.form11.visible) cp[0] = 16;
}

// Whether the active part is a part of the model: the range is then over its shown nodes.
bool part_active(const State& st) {
  const std::int32_t a = st.mesh.sel.active_node_count;
  return a >= 2 && a <= st.model.node_count - 1;
}

// The fingerprint of all that the extremes count reads: the node values and marks (with the
// shown nodes when a part is active), the counts, the tables' places and the item's rule.
std::uint64_t extremes_inputs(const State& st, bool clamp) {
  const auto& m = st.model;
  const std::size_t n = std::size_t(std::max(m.node_count, 0));
  const bool part = part_active(st);
  std::uint64_t h = core::fingerprint_value(clamp ? 1 : 2, n);
  for (const std::uint64_t v : {std::uint64_t(std::uint32_t(st.mesh.sel.active_node_count)), std::uint64_t(part),
                                std::uint64_t(m.node_work_int.size()),
                                std::uint64_t(reinterpret_cast<std::uintptr_t>(m.node_plot_value.data())),
                                std::uint64_t(reinterpret_cast<std::uintptr_t>(m.node_flag.data.data())),
                                std::uint64_t(reinterpret_cast<std::uintptr_t>(m.elem_draw_flag.data.data()))})
    h = core::fingerprint_value(h, v);
  if (n == 0) return h;
  h = core::fingerprint(m.node_plot_value.data() + 1, n * sizeof(float), h);
  h = core::fingerprint(m.node_flag[1], n * core::entity_flag_row, h);
  if (part) h = core::fingerprint(m.elem_draw_flag[1], n * 3, h);
  return h;
}

// Steps 2 to 8 of the node extremes, over the nodes whose filter-bar byte is set, into `kept`.
void count_extremes(State& st, bool clamp, KeptExtremes& kept) {
  auto& m = st.model;
  // The extremes over rows apart on several threads: each keeps the first of equal values, as
  // does the join in row order, so they are those of one loop.
  struct Extremes {
    double cmax = -1e10, cmin = 1e10, mmax = -1e10, mmin = 1e10;
    std::size_t counted = 0;
  };
  const std::size_t nodes = std::size_t(std::max(m.node_count, 0));
  // Each range's count kept, so that the counted nodes are listed below in the same ranges.
  struct Range {
    std::size_t begin, end, counted;
  };
  std::vector<Range> ranges;
  std::mutex ranges_lock;
  const Extremes x = core::fold_ranges(
      nodes, kParallelNodes, Extremes{},
      [&](Extremes& p, std::size_t b, std::size_t e) {
        for (std::size_t i = b + 1; i <= e; ++i) {
          const double v = m.node_plot_value[i];
          if (m.node_flag[i][1]) {
            p.cmax = std::max(p.cmax, v);
            p.cmin = std::min(p.cmin, v);
            ++p.counted;
          }
          p.mmax = std::max(p.mmax, v);
          p.mmin = std::min(p.mmin, v);
        }
        const std::lock_guard<std::mutex> hold(ranges_lock);
        ranges.push_back({b, e, p.counted});
      },
      [](Extremes& all, const Extremes& p) {
        all.cmax = std::max(all.cmax, p.cmax);
        all.cmin = std::min(all.cmin, p.cmin);
        all.mmax = std::max(all.mmax, p.mmax);
        all.mmin = std::min(all.mmin, p.mmin);
        all.counted += p.counted;
      });
  double cmax = x.cmax, cmin = x.cmin, mmax = x.mmax, mmin = x.mmin;
  // The counted nodes in node order, the start of the rank list (its buffer kept for the next).
  std::vector<std::int32_t> counted = kept.ranked.take_ids();
  // The first rank list of a result maps in its buffer on several threads, rather than a page
  // at a time as the loops below first touch it.
  const bool grown = counted.capacity() < x.counted;
  counted.reserve(x.counted);
  core::prefault({{counted.data(), grown ? x.counted * sizeof(std::int32_t) : 0}});
  // Each range's nodes from the place that the counts of the ranges before it give, side by side.
  std::sort(ranges.begin(), ranges.end(), [](const Range& a, const Range& b) { return a.begin < b.begin; });
  counted.resize(x.counted);
  std::size_t place = 0;
  for (Range& r : ranges) place += std::exchange(r.counted, place);
  core::run_pieces(ranges.size(), [&](std::size_t k) {
    std::int32_t* to = counted.data() + ranges[k].counted;
    for (std::size_t i = ranges[k].begin + 1; i <= ranges[k].end; ++i)
      if (m.node_flag[i][1]) *to++ = std::int32_t(i);
  });
  const auto n = std::int32_t(counted.size());
  if (part_active(st)) {
    cmax = -1e10, cmin = 1e10;
    for (std::int32_t i = 1; i <= m.node_count; ++i)
      if (m.elem_draw_flag[std::size_t(i)][1]) {
        const double v = m.node_plot_value[std::size_t(i)];
        cmax = std::max(cmax, v);
        cmin = std::min(cmin, v);
      }
  }
  if (st.mesh.sel.active_node_count == m.node_count && n == 0) cmax = mmax, cmin = mmin;
  // Nothing counted (no active node among them): the model's own range, never an inverted one.
  if (cmax < cmin) cmax = mmax, cmin = mmin;
  if (mmax < mmin) mmax = mmin = cmax = cmin = 0;
  if (clamp) cmin = std::min(cmin, 0.0);
  kept.cmax = cmax, kept.cmin = cmin, kept.mmax = mmax, kept.mmin = mmin;
  kept.counted_nodes = n;
  // Rank list: counted nodes by decreasing value, equal values in node order; ranked when a
  // label first reads it, from the values counted now.
  kept.ranked.set(m.node_plot_value.data(), nodes + 1, std::move(counted));
}

// The extremes and the rank list of the current node values and marks: counted afresh, or taken
// from the last count when nothing it read has changed since.
void extremes_of_marked_nodes(State& st) {
  auto& ps = st.post;
  auto& cp = ps.conter_para;
  const std::string& item = st.forms.form11.post_koumoku_combo.text();
  const bool clamp =
      item.starts_with("主応力") || item.starts_with("ミーゼ") || core::lower_ascii(item.substr(0, 4)) == "mise";
  KeptExtremes& kept = ps.kept_extremes;
  const std::uint64_t inputs = extremes_inputs(st, clamp);
  if (!kept.valid || kept.inputs != inputs) {
    kept.valid = false;  // until the count has run to its end
    count_extremes(st, clamp, kept);
    kept.inputs = inputs;
    kept.valid = true;
  }
  const std::int32_t n = kept.counted_nodes;
  ps.counted_nodes = n;
  cp[3] = kept.cmax, cp[1] = kept.cmin, cp[9] = kept.mmax, cp[7] = kept.mmin;
}

bool edit4_greyed(const State& st) {
  const auto& e = st.forms.form11.Edit4;
  return e.font.color == gui::clGray || e.color == gui::clGray;
}

// The fingerprint of all that the element display's walk reads: the element rows' and the node
// numbering's (taken), the counts and places, whether it looks for the firsts.
std::uint64_t walk_inputs(const State& st, std::uint64_t element_rows, bool own_rows) {
  const auto& m = st.model;
  std::uint64_t h = core::fingerprint_value(element_rows, std::uint64_t(own_rows));
  for (const std::uint64_t v : {std::uint64_t(std::uint32_t(m.node_count)), std::uint64_t(std::uint32_t(m.elem_count)),
                                std::uint64_t(m.elem_conn.rows()), std::uint64_t(m.node_num_to_idx.size()),
                                std::uint64_t(reinterpret_cast<std::uintptr_t>(m.node_flag.data.data()))})
    h = core::fingerprint_value(h, v);
  return h;
}

}  // namespace

std::string Sishago(double x, std::int32_t k) { return core::panel::Sishago(x, k); }

std::string Sishagoxx(double x, std::int32_t k, std::int32_t m) { return core::panel::Sishagoxx(x, k, m); }

std::string Kirisute(double x, std::int32_t k) { return core::panel::Kirisute(x, k); }

void Define_Max_Min_nn(State& st) {
  read_colour_count(st);
  extremes_of_marked_nodes(st);
}

namespace {

// The end of the element display's extremes, after the walk marked the nodes of the selected
// elements (counted: it saw one): the nodes no row holds, the extremes, the firsts handed out.
bool marked_nodes_counted(State& st, bool counted, const SelectedKinds* firsts, SelectedKinds* kinds) {
  auto& m = st.model;
  const auto index_of = [&](std::int32_t num) {
    return num >= 1 && std::size_t(num) < m.node_num_to_idx.size() ? m.node_num_to_idx[std::size_t(num)] : 0;
  };
  // A result of 20-node records keeps record nodes 13-16 in an element's own row: the corners
  // and edge middles of a 20-node solid are in no row, yet hold the file's values (its largest
  // displacement often). They count with the elements, so that the range reaches every value
  // the file holds.
  if (counted && st.post.ura_omo_ari == 1) {
    std::vector<std::uint8_t> held(std::size_t(m.node_count) + 1, 0);
    for (std::int32_t e = 1; e <= m.elem_count; ++e) {
      const std::int32_t* c = m.elem_conn[std::size_t(e)];
      for (std::int32_t j = 1; j <= 10; ++j)
        if (const auto idx = index_of(c[j]); idx >= 1 && idx <= m.node_count) held[std::size_t(idx)] = 1;
    }
    for (std::int32_t i = 1; i <= m.node_count; ++i)
      if (!held[std::size_t(i)]) m.node_flag[std::size_t(i)][1] = 1;
  }
  extremes_of_marked_nodes(st);
  if (firsts) *kinds = *firsts;
  return firsts != nullptr;
}

}  // namespace

bool Define_Max_Min_ee(State& st, SelectedKinds* kinds) {
  auto& m = st.model;
  const std::int32_t s = view::define_e_shift(st);
  read_colour_count(st);
  const std::size_t nodes = std::size_t(std::max(m.node_count, 0));
  const bool own_rows = kinds && s == 0;
  // Inside a button's run whose face list's build takes the element rows' fingerprint, it is
  // taken here first: with it, marks walked over the same rows before are put back instead of
  // walking again (the walk of the plain shell surface rows only, which are those fingerprinted).
  // Outside one it is taken only when marks are kept to compare with: it costs half a walk.
  KeptMarks& kept = st.post.kept_marks;
  const bool held = s == 0 && view::element_rows_held(st);
  const bool print = held || (s == 0 && kept.valid && !core::read_tuning().plain_drawing);
  std::uint64_t inputs = 0;
  if (print) {
    // A fingerprint the run took of these rows before (beside a wait) stands for one taken now.
    std::uint64_t rows = 0;
    if (!(held && st.view.picture_owed == nullptr && view::take_element_rows_print(st, rows))) rows = view::element_rows_print(m);
    view::offer_element_rows_print(st, rows);
    inputs = walk_inputs(st, rows, own_rows);
    if (kept.valid && kept.inputs == inputs && kept.marks.size() == nodes) {
      const std::uint8_t* from = kept.marks.data();
      core::parallel_ranges(nodes, kParallelNodes, [&](std::size_t b, std::size_t e) {
        // Only a mark that differs is written: most often the marks are still those put back
        // before, and their rows are then read, not written back to memory.
        std::uint8_t* to = m.node_flag.data.data();
        for (std::size_t i = b; i < e; ++i) {
          std::uint8_t& mark = to[(i + 1) * core::entity_flag_row + 1];
          if (mark != from[i]) mark = from[i];
        }
      });
      const SelectedKinds firsts{kept.first_shell, kept.first_solid};
      return marked_nodes_counted(st, kept.any, own_rows ? &firsts : nullptr, kinds);
    }
  }
  // The marks are kept with the fingerprint they were walked from (until the walk has run to
  // its end, none are).
  if (print) kept.valid = false;
  core::parallel_ranges(nodes, kParallelNodes, [&](std::size_t b, std::size_t e) {
    for (std::size_t i = b + 1; i <= e; ++i) m.node_flag[i][1] = 0;
  });
  // Elements apart on several threads; a node shared by elements of two threads is marked by
  // both, with the same 1. Each part's first shell and solid join to the firsts of one loop.
  struct Walk {
    bool any = false;
    SelectedKinds firsts;
    std::int32_t top = 0;  // the largest node index marked
  };
  const Walk walk = core::fold_ranges(
      std::size_t(std::max(m.elem_count, 0)), kParallelNodes, Walk{},
      [&](Walk& w, std::size_t b, std::size_t end) {
        // Plain pointers: a byte store may alias any table's members, which were then read
        // again after every mark (five times the loop's cost).
        const std::uint8_t* eflag = m.elem_flag.data.data();
        const std::int32_t* conn = m.elem_conn.data.data();
        const std::size_t conn_rows = m.elem_conn.rows();
        const std::int32_t* to_idx = m.node_num_to_idx.data();
        const std::size_t numbers = m.node_num_to_idx.size();
        std::uint8_t* nflag = m.node_flag.data.data();
        const std::int32_t* attr = m.elem_attr.data.data();
        bool seen = false;
        SelectedKinds f;
        std::int32_t top = 0;
        for (std::size_t e = b + 1; e <= end; ++e) {
          if (!eflag[e * core::entity_flag_row + 1]) continue;
          seen = true;
          const std::size_t row = e + std::size_t(s);
          if (row >= conn_rows) continue;
          const std::int32_t* c = conn + row * core::elem_row;
          if (own_rows && f.shell == SIZE_MAX) {
            const int k = surface_kind(c, attr + e * core::elem_attr_row);
            if (k == 1) f.shell = e;
            else if (k == 2) f.solid = std::min(f.solid, e);
          }
          const std::int32_t slots = std::min(conn[e * core::elem_row], 10);
          for (std::int32_t j = 1; j <= slots; ++j) {
            const std::int32_t num = c[j];
            const std::int32_t idx = num >= 1 && std::size_t(num) < numbers ? to_idx[num] : 0;
            if (idx >= 1) {
              std::atomic_ref<std::uint8_t>(nflag[std::size_t(idx) * core::entity_flag_row + 1])
                  .store(1, std::memory_order_relaxed);
              top = std::max(top, idx);
            }
          }
        }
        w.any = seen;
        w.firsts = f;
        w.top = top;
      },
      [](Walk& all, const Walk& w) {
        all.top = std::max(all.top, w.top);
        all.any = all.any || w.any;
        all.firsts.shell = std::min(all.firsts.shell, w.firsts.shell);
        all.firsts.solid = std::min(all.firsts.solid, w.firsts.solid);
      });
  // Marks all within the nodes' rows are kept for the next walk over the same (beyond them the
  // plain walk's clearing would differ).
  if (print && walk.top <= m.node_count) {
    kept.marks.resize(nodes);
    std::uint8_t* to = kept.marks.data();
    core::parallel_ranges(nodes, kParallelNodes, [&](std::size_t b, std::size_t e) {
      for (std::size_t i = b; i < e; ++i) to[i] = m.node_flag[i + 1][1];
    });
    kept.inputs = inputs, kept.any = walk.any, kept.valid = true;
    kept.first_shell = walk.firsts.shell, kept.first_solid = walk.firsts.solid;
  }
  return marked_nodes_counted(st, walk.any, own_rows ? &walk.firsts : nullptr, kinds);
}

void Define_Auto_Conter(State& st) {
  auto& cp = st.post.conter_para;
  auto& f = st.forms.form11;
  cp[kRangePending] = 0;
  read_colour_count(st);
  cp[4] = cp[1];
  cp[5] = (cp[3] - cp[1]) / cp[0];
  cp[6] = cp[3];
  if (!(cp[6] > cp[4])) cp[6] = cp[4] + 1e-20;
  f.Edit1.set_text(Sishago(cp[0], 0));
  f.Edit2.set_text(Sishago(cp[4], 5));
  f.Edit3.set_text(Sishago(cp[5], 6));
}

void range_after_load(State& st) { st.post.conter_para[kRangePending] = 1; }

void range_set_by_box(State& st) { st.post.conter_para[kRangePending] = 0; }

void define_color_step(State& st) {
  auto& cp = st.post.conter_para;
  auto& f = st.forms.form11;
  cp[4] = script::Buf_To_Float(st, 0, f.Edit2.text());
  cp[5] = script::Buf_To_Float(st, 0, f.Edit3.text());
  if (!(cp[5] > 1e-20)) cp[5] = 1e-20;
  cp[6] = cp[4] + cp[5] * cp[0];
  if (!(cp[6] > cp[4])) cp[6] = cp[4] + 1e-20;
}

void Check_BScale(State& st) {
  auto& cp = st.post.conter_para;
  if (cp[0] <= 1) st.forms.form11.Edit1.set_text("16");
  if (cp[5] == 0 || cp[6] - cp[4] == 0) Define_Auto_Conter(st);
}

bool Bunpu_button(State& st) {
  auto& f = st.forms.form11;
  auto& ps = st.post;
  auto refuse = [&](const std::string& text) {
    st.plat.dialogs.message(text);
    if (st.handlers.Max_del) st.handlers.Max_del(st);
    return false;
  };
  if (f.Edit1.text().empty() || !core::Intcheck_s(f.Edit1.text())) return refuse("色数に、値を入力して下さい。");
  if (!script::Floatcheck(f.Edit2.text())) return refuse("最小値に、値を入力して下さい。");
  if (!script::Floatcheck(f.Edit3.text())) return refuse("増分値に、値を入力して下さい。");
  if (f.post_koumoku_combo.text() == "表示項目") f.post_koumoku_combo.set_text("主応力１");
  auto& attr = st.forms.form1_choices.e_zokusei_mat;
  if (attr.item_index > 2) {
    attr.item_index = 0;
    if (st.handlers.attribute_key_again) st.handlers.attribute_key_again(st);
  }
  st.mesh.sel.disp_mode = (std::abs(st.mesh.sel.disp_mode) % 10) + 10;
  // From the node marking to the face list's build, nothing below writes the element tables.
  const view::ElementRowsHeld rows_held(st);
  n_atai_set(st, 11);
  // The first contour of a newly loaded result, whose boxes no one has set, takes the automatic
  // range: the boxes' starting step 0 would paint everything in one colour labelled 0.
  if (ps.conter_para[kRangePending] != 0) Define_Auto_Conter(st);
  define_color_step(st);
  if (st.mesh.sel.active_node_count <= 0) return refuse("領域が選択されていません。");
  Check_BScale(st);
  if (f.visible) bunpu_on(st, true);
  ps.bunpu_drawn = 1;
  // The view projects again, builds the face list of the shown elements and paints the plot.
  view::contour_button_plot(st);
  if (st.handlers.Max_del) st.handlers.Max_del(st);
  return true;
}

void BitBtn7Click(State& st) {
  auto& cp = st.post.conter_para;
  cp[0] += 1;
  st.forms.form11.Edit1.set_text(core::float_to_str(cp[0]));
  bunpu_on(st, false);
}

void BitBtn10Click(State& st) {
  auto& cp = st.post.conter_para;
  cp[0] = std::max(cp[0] - 1, 1.0);
  st.forms.form11.Edit1.set_text(core::float_to_str(cp[0]));
  bunpu_on(st, false);
}

namespace {

struct Threshold {
  double from;
  double increment;
};
// Increments of the step buttons by the contour maximum; the first is taken above 0.5.
constexpr Threshold kStepUp[] = {{5, 0.1}, {50, 1}, {500, 10}, {5000, 100}, {50000, 1000}, {500000, 10000}};
constexpr Threshold kStepDown[] = {{5, 0.1}, {50, 1}, {500, 10}, {5000, 100}};
constexpr Threshold kMinimum[] = {{1, 0.1}, {10, 1}, {100, 10}, {1000, 100}};

template <std::size_t N>
double increment_for(double top, double first_above, const Threshold (&table)[N]) {
  double inc = 0.001;
  if (top > first_above) inc = 0.01;
  for (const auto& t : table)
    if (top >= t.from) inc = t.increment;
  return inc;
}

std::int32_t digits_of(double inc) { return std::int32_t(std::nearbyint(-std::log10(inc))); }

}  // namespace

void BitBtn9Click(State& st) {
  auto& cp = st.post.conter_para;
  const double inc = increment_for(cp[6], 0.5, kStepUp);
  cp[5] += inc;
  st.forms.form11.Edit3.set_text(Kirisute(cp[5], digits_of(inc)));
}

void BitBtn12Click(State& st) {
  auto& cp = st.post.conter_para;
  const double inc = increment_for(cp[6], 0.5, kStepDown);
  cp[5] = std::max(cp[5] - inc, inc);
  st.forms.form11.Edit3.set_text(Kirisute(cp[5], digits_of(inc)));
}

void BitBtn8Click(State& st) {
  auto& cp = st.post.conter_para;
  const double inc = increment_for(cp[6], 0.1, kMinimum);
  cp[4] += inc;
  st.forms.form11.Edit2.set_text(Kirisute(cp[4], digits_of(inc)));
}

void BitBtn11Click(State& st) {
  auto& cp = st.post.conter_para;
  const double inc = increment_for(cp[6], 0.1, kMinimum);
  cp[4] -= inc;
  st.forms.form11.Edit2.set_text(Kirisute(cp[4], digits_of(inc)));
}

void BitBtn16Click(State& st) {
  auto& item = st.forms.form11.post_koumoku_combo;
  if (item.text() == "表示項目") item.set_text("主応力１");
  {
    // As for the item's change: the marks of a walk over the same rows are put back.
    const view::ElementRowsHeld rows_held(st);
    n_atai_set(st, 11);
  }
  Define_Auto_Conter(st);
  bunpu_on(st, false);
}

namespace {

void step_rank(State& st, std::int32_t delta) {
  if (edit4_greyed(st)) return;
  auto& ps = st.post;
  auto& e4 = st.forms.form11.Edit4;
  // The label of the rank shown goes, the label of the new rank is drawn (the window shows the
  // back buffer).
  gui::Canvas& picture = view::back_buffer(st);
  view::Draw_max_min_white_m(st, picture);
  if (script::Intcheck(e4.text())) ps.maxmin_rank = script::Buf_to_Int(st, 0, e4.text());
  const std::int32_t n = ps.counted_nodes;
  ps.maxmin_rank = delta > 0 ? std::min(ps.maxmin_rank + 1, n) : std::max(ps.maxmin_rank - 1, -n);
  e4.set_text(std::to_string(ps.maxmin_rank));
  view::Draw_max_min_m(st, picture, false);
  view::show_picture(st);
}

}  // namespace

void BitBtn1Click(State& st) { step_rank(st, 1); }
void BitBtn2Click(State& st) { step_rank(st, -1); }

}  // namespace post
