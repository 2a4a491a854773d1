// The element passes that take rows apart on several threads for a large model (the kind codes,
// the attribute key and its lists, the drawn-element count of the face builds) leave what one
// pass in row order leaves, whatever the pieces.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <numeric>
#include <string>
#include <tuple>
#include <vector>

#include "core/mesh_state.h"
#include "core/model_tables.h"
#include "core/read_file.h"
#include "core/selection_state.h"
#include "core/state.h"
#include "forms/TForm1_choices.h"
#include "forms/TForm1_params.h"
#include "forms/TForm4.h"
#include "forms/forms.h"
#include "mesh/element_define.h"
#include "mesh/filter_bar.h"
#include "mesh/selection_passes.h"
#include "gui/widgets.h"
#include "support/test_state.h"
#include "view/face_list.h"

namespace {

constexpr int kElements = 150000;

// A model of kElements element rows over `nodes` nodes, the rows left to the caller.
std::unique_ptr<State> element_rows(std::int32_t nodes) {
  auto st = make_test_state(kElements + 100);
  st->model.node_count = nodes;
  st->model.elem_count = kElements;
  return st;
}

// Elements of every kind the classification tells apart, with attributes in and beyond the
// key's span (negative ones too), some not drawn.
std::unique_ptr<State> model(const core::ReadTuning& tuning, std::int32_t kpr) {
  const core::ScopedReadTuning forced(tuning);
  auto st = element_rows(20);
  auto& m = st->model;
  for (int e = 1; e <= kElements; ++e) {
    std::int32_t* c = m.elem_conn[std::size_t(e)];
    std::int32_t* a = m.elem_attr[std::size_t(e)];
    const int slots = 2 + e % 9;  // 2 to 10 nodes
    for (int k = 1; k <= slots; ++k) c[k] = 1 + (e + k) % 20;
    a[1] = e % 7 == 0 ? -(e % 500) : e % 311;
    a[2] = e == 99999 ? 95000 : e % 13 - 4;
    a[3] = e % 5 == 0 ? -1 : e % 40;
    m.elem_draw_flag[std::size_t(e)][2] = e % 3 != 0;
  }
  mesh::define_elem_0(*st);
  mesh::define_elf_Panel(*st, kpr);
  const std::int32_t* r = st->mesh.sel.attr_combo_range;
  st->forms.form4.elf_real_4.items.add(std::to_string(r[1]) + " " + std::to_string(r[2]));
  mesh::define_max_min_e(*st, kpr);
  st->mesh.sel.men_elem_count = -1;  // the count without the pairing
  st->mesh.sel.men_elem_count = view::count_en_2(*st);
  return st;
}

auto taken(const State& st) {
  const auto& m = st.model;
  std::vector<std::int32_t> rows;
  for (int e = 1; e <= kElements; ++e)
    for (int k = 0; k <= 3; ++k) rows.push_back(k == 0 ? m.elem_conn[std::size_t(e)][0] : m.elem_attr[std::size_t(e)][k - 1]);
  const auto& sel = st.mesh.sel;
  const std::array<std::int32_t, 3> range{sel.attr_combo_range[0], sel.attr_combo_range[1], sel.attr_combo_range[2]};
  return std::make_tuple(rows, sel.attr_color_key, range, st.forms.form1_params.elf_real.items.items(), sel.men_elem_count,
                         st.forms.form4.elf_real_4.items.items());
}

TEST(ElementPassesThreads, PiecesGiveWhatOnePassGives) {
  core::ReadTuning serial, parts;
  serial.threads = core::ReadTuning::Threads::serial;
  parts.threads = core::ReadTuning::Threads::parallel;
  for (const std::int32_t kpr : {1, 2, 3}) {
    const auto one = taken(*model(serial, kpr));
    EXPECT_EQ(std::get<4>(one), kElements - kElements / 3);
    EXPECT_FALSE(std::get<3>(one).empty());
    EXPECT_GE(std::get<5>(one).size(), 2u);
    for (const std::size_t p : {2u, 5u, 8u}) {
      parts.parallel_parts = p;
      EXPECT_EQ(taken(*model(parts, kpr)), one) << "attribute " << kpr << ", " << p << " pieces";
    }
  }
}

// The kind derivation colours the face-number combo blue for a wedge, a ten-node element or a
// negative property wherever it lies among the pieces, and leaves it black without one.
TEST(ElementPassesThreads, FaceNumberComboTakesTheColourOnePassGives) {
  core::ReadTuning serial, parts;
  serial.threads = core::ReadTuning::Threads::serial;
  parts.threads = core::ReadTuning::Threads::parallel;
  // Element 0: none marks; otherwise that element alone has a negative property.
  for (const std::int32_t marked : {0, 1, kElements / 2, kElements}) {
    auto colour = [marked](const core::ReadTuning& t) {
      const core::ScopedReadTuning forced(t);
      auto st = element_rows(4);
      for (int e = 1; e <= kElements; ++e) {
        std::int32_t* c = st->model.elem_conn[std::size_t(e)];
        std::iota(c + 1, c + 5, 1);  // shells on nodes 1 to 4
        st->model.elem_attr[std::size_t(e)][1] = e == marked ? -1 : 1;
      }
      auto& font = st->forms.form1_choices.face_label.font;
      font.color = gui::clBlack;
      mesh::define_elem_0(*st);
      return font.color;
    };
    const gui::Color one = colour(serial);
    EXPECT_EQ(one, marked == 0 ? gui::clBlack : gui::clBlue) << marked;
    for (const std::size_t p : {2u, 5u, 8u}) {
      parts.parallel_parts = p;
      EXPECT_EQ(colour(parts), one) << "element " << marked << ", " << p << " pieces";
    }
  }
}

}  // namespace
