// The extremes and rank list that a value request of the post panel takes from the last count
// when nothing the count reads has changed, against a count made afresh on the same input; the
// node marks a request puts back from the last walk (inside a button's run or outside one), against a walk; the
// element rows' fingerprint it leaves for the face list's build; and the element walks on several
// threads (node marks, surface combo colour) against one thread.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "core/selection_state.h"
#include "core/mesh_state.h"
#include "core/model_tables.h"
#include "core/post_state.h"
#include "core/read_file.h"
#include "core/state.h"
#include "post/contour_range.h"
#include "post/post_panel.h"
#include "post/value_dispatch.h"
#include "support/test_state.h"
#include "view/element_print.h"
#include "forms/forms.h"
#include "forms/TForm6.h"
#include "forms/TForm11.h"

namespace {
namespace kept_block {  // the test programs join their files: names of its own

constexpr int kEdge = 4;  // elements along an edge of the block
constexpr int kBlockNodes = (kEdge + 1) * (kEdge + 1) * (kEdge + 1);
constexpr int kNodes = kBlockNodes + 1;  // and a node of no element
constexpr int kElems = kEdge * kEdge * kEdge;

int node_at(int i, int j, int k) { return 1 + i + (kEdge + 1) * (j + (kEdge + 1) * k); }

// A CalculiX result on a block of hexahedra: node numbers apart from the indices, stresses with
// equal values and a -0 among them (the rank list keeps node order there), the first 20 elements
// selected on the filter bar, the shifted rows of the shell surfaces holding other nodes, and a
// last node in no element with the largest stress.
std::unique_ptr<State> block_state() {
  auto st = make_test_state(2000, true);
  auto& m = st->model;
  m.node_count = kNodes;
  m.elem_count = kElems;
  for (int i = 1; i <= kNodes; ++i) {
    m.node_num[std::size_t(i)] = 3 * i + 5;
    m.node_num_to_idx[std::size_t(3 * i + 5)] = i;
    for (std::size_t c = 1; c <= 6; ++c)
      m.result_cube[std::size_t(i)][c][1] = double((i * 37 + int(c) * 11) % 23) - 9.0;
    m.node_vec[std::size_t(i)][1] = 0.25 * (i % 7);
  }
  m.result_cube[5][1][1] = -0.0;
  m.result_cube[kNodes][1][1] = 50;
  int e = 0;
  for (int k = 0; k < kEdge; ++k)
    for (int j = 0; j < kEdge; ++j)
      for (int i = 0; i < kEdge; ++i) {
        ++e;
        const int corner[8] = {node_at(i, j, k),         node_at(i + 1, j, k),         node_at(i + 1, j + 1, k),
                               node_at(i, j + 1, k),     node_at(i, j, k + 1),         node_at(i + 1, j, k + 1),
                               node_at(i + 1, j + 1, k + 1), node_at(i, j + 1, k + 1)};
        m.elem_conn[std::size_t(e)][0] = 8;
        for (int s = 0; s < 8; ++s) {
          m.elem_conn[std::size_t(e)][std::size_t(s + 1)] = 3 * corner[s] + 5;
          m.elem_conn[std::size_t(e + kElems)][std::size_t(s + 1)] = 3 * (1 + (corner[s] * 7) % kBlockNodes) + 5;
        }
        m.elem_attr[std::size_t(e)][1] = 1, m.elem_attr[std::size_t(e)][3] = 1;
        m.elem_flag[std::size_t(e)][1] = std::uint8_t(e <= 20);
      }
  st->post.solver_code = 40;
  st->mesh.sel.active_node_count = kNodes;
  post::FormCreate(*st);
  auto& f = st->forms.form11;
  f.visible = true;
  f.Node_Elem.set_text("節点");
  f.post_koumoku_combo.set_text("SXX 1");
  return st;
}

// All that a value request leaves.
struct Derived {
  std::vector<float> values;
  std::vector<std::uint8_t> marks;
  std::vector<std::int32_t> ranks;
  std::array<double, 10> range{};
  std::int32_t counted = 0, layer = 0;
  std::uint32_t item_colour = 0, surface_colour = 0, edit4_colour = 0;
  std::string status0, status1;
  bool operator==(const Derived&) const = default;
};

Derived derived(State& st) {
  const auto& m = st.model;
  Derived d;
  for (int i = 1; i <= kNodes; ++i) {
    float v = m.node_plot_value[std::size_t(i)];
    d.values.push_back(v);
    d.marks.push_back(m.node_flag[std::size_t(i)][1]);
  }
  for (int r = 1; r <= st.post.counted_nodes; ++r) d.ranks.push_back(st.post.kept_extremes.ranked.at(r));
  d.range = st.post.conter_para;
  d.counted = st.post.counted_nodes;
  d.layer = st.post.Layer;
  const auto& f = st.forms.form11;
  d.item_colour = f.post_koumoku_combo.color, d.surface_colour = f.ura_omo_combo.color, d.edit4_colour = f.Edit4.color;
  d.status0 = st.forms.form6.StatusBar1.panels[0].text, d.status1 = st.forms.form6.StatusBar1.panels[1].text;
  return d;
}

// Bit for bit, -0 and +0 apart.
bool same_bits(const Derived& a, const Derived& b) {
  return a == b && std::memcmp(a.values.data(), b.values.data(), a.values.size() * sizeof(float)) == 0 &&
         std::memcmp(a.range.data(), b.range.data(), sizeof a.range) == 0;
}

constexpr double kStale = 12345.5;  // put into the kept maximum: a count that takes it shows it

void request(State& st) { post::n_atai_set(st, 11); }
void node_request(State& st) { post::Define_Max_Min_nn(st); }

// After each change the request again must equal a fresh count on the same input (the kept
// extremes emptied first); `recount` says whether the change reaches what the count reads.
TEST(KeptExtremes, EachChangeCountsAgainAndTheTakenResultIsAFreshOnes) {
  struct Case {
    const char* name;
    std::function<void(State&)> change;
    bool recount;
    std::function<void(State&)> ask = request;
  };
  const Case cases[] = {
      {"nothing", [](State&) {}, false},
      {"colour count", [](State& s) { s.forms.form11.Edit1.set_text("8"); }, false},
      {"rank rows used by others", [](State& s) { s.model.node_work_int[1] = 999; }, false},
      {"marks written by others", [](State& s) { s.model.node_flag[3][1] ^= 1; }, false},
      {"a result row with its serial",
       [](State& s) {
         s.model.result_cube[7][1][1] = 40;
         ++s.post.result_serial;
       },
       true},
      {"a result row without its serial", [](State& s) { s.model.result_cube[9][1][1] = -40; }, true},
      {"the item", [](State& s) { s.forms.form11.post_koumoku_combo.set_text("SYY 2"); }, true},
      {"the item's zero rule alone",
       [](State& s) {
         s.forms.form11.post_koumoku_combo.set_text("mix");
         request(s);
         s.post.kept_extremes.cmax = kStale;
         s.forms.form11.post_koumoku_combo.set_text("mise");
       },
       true},
      {"node mode", [](State& s) { s.forms.form11.Node_Elem.set_text("要素"); }, true},
      {"an element left out", [](State& s) { s.model.elem_flag[1][1] = 0; }, true},
      {"an element's node", [](State& s) { s.model.elem_conn[1][1] = 3 * 40 + 5; }, true},
      {"a node number's index", [](State& s) { s.model.node_num_to_idx[3 * 2 + 5] = 60; }, true},
      {"the shell surface row",
       [](State& s) {
         auto& c = s.forms.form11.ura_omo_combo;
         c.visible = true, c.font.color = gui::clRed, c.item_index = 1;
       },
       true},
      {"split 20-node records", [](State& s) { s.post.ura_omo_ari = 1; }, true},
      {"part active", [](State& s) { s.mesh.sel.active_node_count = 10; }, true},
      {"fewer nodes", [](State& s) { s.model.node_count = kNodes - 5; }, true},
      {"a shown node of the active part",
       [](State& s) {
         s.mesh.sel.active_node_count = 10;
         s.model.elem_draw_flag[4][1] = 1;
         request(s);
         s.post.kept_extremes.cmax = kStale;
         s.model.elem_draw_flag[8][1] = 1;
       },
       true},
      {"a node mark, node display", [](State& s) { s.model.node_flag[11][1] ^= 1; }, true, node_request},
      {"a node value, node display", [](State& s) { s.model.node_plot_value[12] = 77; }, true, node_request},
  };
  for (const auto& c : cases) {
    auto st = block_state();
    request(*st);
    ASSERT_TRUE(st->post.kept_extremes.valid) << c.name;
    st->post.kept_extremes.cmax = kStale;
    c.change(*st);
    c.ask(*st);
    EXPECT_EQ(st->post.conter_para[3] != kStale, c.recount) << c.name;
    if (!c.recount) {
      st->post.kept_extremes.cmax = st->post.conter_para[3] = 0;  // the stale mark out of the comparison
      st->post.kept_extremes.valid = false;
      c.ask(*st);
    }
    const Derived taken = derived(*st);
    st->post.kept_extremes = {};
    c.ask(*st);
    const Derived fresh = derived(*st);
    EXPECT_TRUE(same_bits(taken, fresh)) << c.name;
    EXPECT_GT(fresh.counted, 0) << c.name;
  }
}

// The surface combo as it names the shifted rows of the bottom shell surface.
void shell_surface_rows(gui::ComboBox& c) { c.visible = true, c.font.color = gui::clRed, c.item_index = 1; }

// A request as a button's run makes it (the element rows held for the face list's build).
void held_request(State& st) {
  const view::ElementRowsHeld held(st);
  request(st);
}

// After each change, a request inside a button's run or outside one must leave what a walk
// afresh leaves (the kept marks emptied first); `rewalk` says whether the change reaches what the
// walk reads. A node's kept mark is flipped first: a request that puts the kept marks back shows it.
TEST(KeptMarks, EachChangeOfWhatTheWalkReadsWalksAgainAndTheMarksPutBackAreAWalksOwn) {
  struct Case {
    bool rewalk;
    const char* name;
    std::function<void(State&)> change;
    std::function<void(State&)> ask = held_request;
  };
  const Case cases[] = {
      {false, "nothing", [](State&) {}},
      {false, "marks written by others", [](State& s) { s.model.node_flag[3][1] ^= 1; }},
      {false, "a result row", [](State& s) { s.model.result_cube[7][1][1] = 40; }},
      {true, "an element left out", [](State& s) { s.model.elem_flag[1][1] = 0; }},
      {true, "an element taken in", [](State& s) { s.model.elem_flag[30][1] = 1; }},
      {true, "an element's node", [](State& s) { s.model.elem_conn[1][1] = 3 * 40 + 5; }},
      {true, "an element's slot count", [](State& s) { s.model.elem_conn[2][0] = 4; }},
      {true, "an eight-node shell", [](State& s) { s.model.elem_attr[5][3] = -1; }},
      {true, "an element's drawn mark", [](State& s) { s.model.elem_draw_flag[64][2] = 1; }},
      {true, "a node number's index", [](State& s) { s.model.node_num_to_idx[3 * 2 + 5] = 60; }},
      {true, "fewer elements", [](State& s) { s.model.elem_count = kElems - 3; }},
      {true, "fewer nodes", [](State& s) { s.model.node_count = kNodes - 5; }},
      {true, "a shell surface's rows", [](State& s) { shell_surface_rows(s.forms.form11.ura_omo_combo); }},
      {false, "outside a button's run", [](State&) {}, request},
      {true, "an element left out, outside a button's run", [](State& s) { s.model.elem_flag[1][1] = 0; }, request},
      {true, "an element's node, outside a button's run", [](State& s) { s.model.elem_conn[1][1] = 3 * 40 + 5; }, request},
      {true, "a node number's index, outside a button's run",
       [](State& s) { s.model.node_num_to_idx[3 * 2 + 5] = 60; }, request},
      {true, "fewer nodes, outside a button's run", [](State& s) { s.model.node_count = kNodes - 5; }, request},
      {true, "a shell surface's rows, outside a button's run",
       [](State& s) { shell_surface_rows(s.forms.form11.ura_omo_combo); }, request},
      {true, "the plain drawing, outside a button's run", [](State&) {},
       [](State& s) {
         core::ReadTuning t;
         t.plain_drawing = true;
         const core::ScopedReadTuning plain(t);
         request(s);
       }},
      {true, "the plain drawing", [](State&) {},
       [](State& s) {
         core::ReadTuning t;
         t.plain_drawing = true;
         const core::ScopedReadTuning plain(t);
         held_request(s);
       }},
  };
  for (const bool plant : {true, false}) {
    for (const auto& c : cases) {
      auto st = block_state();
      held_request(*st);
      auto& kept = st->post.kept_marks;
      ASSERT_TRUE(kept.valid) << c.name;
      ASSERT_EQ(kept.marks.size(), std::size_t(kNodes)) << c.name;
      if (plant) kept.marks[0] ^= 1;
      c.change(*st);
      c.ask(*st);
      const Derived taken = derived(*st);
      st->post.kept_marks = {};
      st->post.kept_extremes = {};
      c.ask(*st);
      const Derived fresh = derived(*st);
      EXPECT_GT(fresh.counted, 0) << c.name;
      if (plant && !c.rewalk) {
        EXPECT_NE(taken.marks[0], fresh.marks[0]) << c.name;  // put back, not walked
      } else {
        EXPECT_TRUE(same_bits(taken, fresh)) << c.name << (plant ? " planted" : "");
      }
    }
  }
}

// All that the panel's component change leaves: the request's outputs, the range boxes and the
// marks kept for the next button's run.
struct ComponentChange {
  Derived derived;
  std::string edit1, edit2, edit3;
  bool kept_valid = false;
  bool operator==(const ComponentChange&) const = default;
};

// The panel's component change as a user makes it, after a button's run that walked (the step
// set) or straight after the load (`step_set` false): the item chosen, the automatic range,
// `between`, the contour button. With `plant`, the marks kept before the automatic range (by the
// step set's run, or by the item's choice) have a node flipped: a button that puts them back
// shows it.
ComponentChange component_change(const std::function<void(State&)>& between, bool plant, bool plain,
                                 bool step_set = true) {
  core::ReadTuning t;
  t.plain_drawing = plain;
  const core::ScopedReadTuning scoped(t);
  auto st = block_state();
  if (step_set) held_request(*st);
  const auto flip = [&] {
    if (plant && !st->post.kept_marks.marks.empty()) st->post.kept_marks.marks[0] ^= 1;
  };
  if (step_set) flip();
  auto& f = st->forms.form11;
  f.post_koumoku_combo.set_text("MISES");
  post::post_koumoku_comboChange(*st);
  if (!step_set) {
    EXPECT_EQ(st->post.kept_marks.valid, !plain);  // the choice's walk kept its marks
    flip();
  }
  post::BitBtn16Click(*st);
  between(*st);
  EXPECT_TRUE(post::Bunpu_button(*st));
  return {derived(*st), f.Edit1.text(), f.Edit2.text(), f.Edit3.text(), st->post.kept_marks.valid};
}

// The item's choice and the automatic range leave the marks that the step set's run kept for the
// contour button to put back; without a step set before, the choice's walk keeps its own; a change
// of what the walk reads between them walks again. Against the plain drawing, which keeps no marks.
TEST(KeptMarks, AComponentChangePutsBackTheMarksKeptBeforeItsWalksOutsideTheButton) {
  struct Case {
    bool rewalk;
    const char* name;
    std::function<void(State&)> between;
  };
  const Case cases[] = {
      {false, "nothing", [](State&) {}},
      {false, "marks written by others", [](State& s) { s.model.node_flag[3][1] ^= 1; }},
      {true, "an element left out", [](State& s) { s.model.elem_flag[2][1] = 0; }},
      {true, "an element taken in", [](State& s) { s.model.elem_flag[40][1] = 1; }},
      {true, "an element's node", [](State& s) { s.model.elem_conn[1][1] = 3 * 40 + 5; }},
      {true, "a node number's index", [](State& s) { s.model.node_num_to_idx[3 * 2 + 5] = 60; }},
  };
  for (const bool step_set : {true, false}) {
    for (const auto& c : cases) {
      const std::string name = std::string(c.name) + (step_set ? "" : ", no step set before");
      const ComponentChange plain = component_change(c.between, false, true, step_set);
      EXPECT_FALSE(plain.kept_valid) << name;
      EXPECT_GT(plain.derived.counted, 0) << name;
      const ComponentChange kept = component_change(c.between, false, false, step_set);
      EXPECT_TRUE(kept.kept_valid) << name;
      EXPECT_TRUE(same_bits(kept.derived, plain.derived)) << name;
      EXPECT_EQ(std::tie(kept.edit1, kept.edit2, kept.edit3), std::tie(plain.edit1, plain.edit2, plain.edit3)) << name;
      const ComponentChange planted = component_change(c.between, true, false, step_set);
      if (c.rewalk) {
        EXPECT_TRUE(same_bits(planted.derived, plain.derived)) << name << " planted";
      } else {
        EXPECT_NE(planted.derived.marks[0], plain.derived.marks[0]) << name;  // put back, not walked
      }
    }
  }
}

// The element rows' fingerprint that a request inside a button's run leaves is the fingerprint
// of the tables as they are, taken once; none is left outside a run, and none is taken after an
// event ran or with other tables.
TEST(KeptMarks, TheElementRowsFingerprintIsTakenOnceAndOnlyWhatItWasTakenOf) {
  auto st = block_state();
  std::uint64_t print = 0;
  request(*st);
  EXPECT_FALSE(view::take_element_rows_print(*st, print));
  const std::uint64_t whole = view::element_rows_print(st->model);
  for (int walk = 0; walk < 2; ++walk) {  // the walk, then the marks put back
    const view::ElementRowsHeld held(*st);
    request(*st);
    ASSERT_TRUE(view::take_element_rows_print(*st, print)) << walk;
    EXPECT_EQ(print, whole) << walk;
    EXPECT_FALSE(view::take_element_rows_print(*st, print)) << walk;
  }
  {
    const view::ElementRowsHeld held(*st);
    request(*st);
    st->gui.process_messages();
    EXPECT_FALSE(view::take_element_rows_print(*st, print));
  }
  {
    const view::ElementRowsHeld held(*st);
    request(*st);
    --st->model.elem_count;
    EXPECT_FALSE(view::take_element_rows_print(*st, print));
    ++st->model.elem_count;
  }
  {
    const view::ElementRowsHeld held(*st);
    request(*st);
    st->model.elem_flag[4][1] ^= 1;
    EXPECT_NE(view::element_rows_print(st->model), whole);
    st->model.elem_flag[4][1] ^= 1;
  }
  {
    // An offer outside the holder's state's run is not held.
    auto other = block_state();
    const view::ElementRowsHeld held(*other);
    request(*st);
    EXPECT_FALSE(view::take_element_rows_print(*st, print));
  }
  EXPECT_EQ(view::element_rows_print(st->model), whole);
}

// A request taken from the last count leaves every output as the fresh count does, through the
// panel's three requests of a component change (combo, automatic range, contour range).
TEST(KeptExtremes, RepeatedRequestsLeaveWhatAFreshOneLeaves) {
  for (const char* item : {"SXX 1", "MISES", "主応力 1", "UX"}) {
    auto st = block_state();
    st->forms.form11.post_koumoku_combo.set_text(item);
    request(*st);
    const Derived first = derived(*st);
    post::BitBtn16Click(*st);
    request(*st);
    const Derived again = derived(*st);
    st->post.kept_extremes = {};
    request(*st);
    EXPECT_TRUE(same_bits(again, derived(*st))) << item;
    EXPECT_EQ(first.ranks, again.ranks) << item;
  }
}

// The node marks of the selected elements and the surface combo's colour, on one thread and on
// parts of the element rows that split the first shell from the solids before it.
TEST(KeptExtremes, ElementWalksOnPartsAreThoseOfOneThread) {
  const auto run = [](core::ReadTuning::Threads threads, std::size_t parts, int shell_at, int solid_at) {
    core::ReadTuning t;
    t.threads = threads, t.parallel_parts = parts;
    const core::ScopedReadTuning scoped(t);
    auto st = block_state();
    auto& m = st->model;
    for (int e = 1; e < solid_at; ++e) m.elem_flag[std::size_t(e)][1] = 0;
    if (shell_at > 0) {
      m.elem_attr[std::size_t(shell_at)][3] = -1;  // an eight-node shell
      m.elem_flag[std::size_t(shell_at)][1] = 1;
    }
    request(*st);
    return derived(*st);
  };
  for (const auto& [shell_at, solid_at] : {std::pair{0, 1}, {40, 1}, {40, 41}, {2, 20}, {63, 1}}) {
    const Derived one = run(core::ReadTuning::Threads::serial, 0, shell_at, solid_at);
    EXPECT_EQ(one.surface_colour != gui::clWhite, shell_at > 0);
    for (std::size_t parts : {2, 3, 7}) {
      EXPECT_TRUE(same_bits(one, run(core::ReadTuning::Threads::parallel, parts, shell_at, solid_at)))
          << shell_at << " " << solid_at << " parts " << parts;
    }
  }
}

}  // namespace kept_block
}  // namespace
