// Element-surface sets: entry ranges, face numbers by element kind, Mentat numbering and the
// entries that name nothing.
#include <gtest/gtest.h>

#include "core/model_tables.h"
#include "core/state.h"
#include "forms/TForm1_choices.h"
#include "forms/TForm1_params.h"
#include "forms/forms.h"
#include "support/test_state.h"
#include "view/surface_sets.h"

namespace {

// A hexahedron (element 1, nodes numbered 11..18) and a shell (element 2, nodes 21..23 with
// the third repeated), identity face numbers.
struct Model {
  std::unique_ptr<State> st = make_test_state();
  // Rows and node numbers differ on purpose: rows 1 to 8 carry numbers 11 to 18 and rows 9 to 11
  // carry 21 to 23. The connectivity holds numbers, so a flag reaches its row only through
  // node_num_to_idx.
  Model() {
    auto& m = st->model;
    m.node_count = 11;
    for (int k = 1; k <= 8; ++k) {
      m.node_num[std::size_t(k)] = 10 + k;
      m.node_num_to_idx[std::size_t(10 + k)] = k;
    }
    for (int k = 9; k <= 11; ++k) {
      m.node_num[std::size_t(k)] = 12 + k;
      m.node_num_to_idx[std::size_t(12 + k)] = k;
    }
    m.elem_count = 2;
    m.elem_attr[1][0] = 8;
    for (int s = 1; s <= 8; ++s) m.elem_conn[1][std::size_t(s)] = 10 + s;
    m.elem_attr[2][0] = 4;
    const int shell[4] = {21, 22, 23, 23};
    for (int s = 1; s <= 4; ++s) m.elem_conn[2][std::size_t(s)] = shell[s - 1];
  }
  // Entries of all sets lie end to end from slot 1, each written as element + face / 100, and the
  // counts alone cut them into sets. The counts must add up to the number of entries, as nothing
  // here checks it.
  void set(std::initializer_list<double> entries, std::initializer_list<int> counts) {
    auto& m = st->model;
    int k = 0;
    for (double e : entries) m.faceset_faces[std::size_t(++k)] = e;
    m.faceset_faces[std::size_t(k + 1)] = 0;
    int j = 0;
    for (int c : counts) m.faceset_nface[std::size_t(++j)] = c;
    m.faceset_count = j;
  }
  // Adds up byte 1 of the node rows, which is a count only while the flags are 0 or 1.
  int flagged_nodes() const {
    int n = 0;
    for (int k = 1; k <= st->model.node_count; ++k) n += st->model.node_flag[std::size_t(k)][1];
    return n;
  }
};

TEST(SurfaceSets, EntryRangesOfTheSets) {
  Model md;
  // Set 2 starts after the four entries of set 1, at 5, and ends at 5 + 0 - 1 = 4, so a loop over
  // it never runs. Set 3 then also starts at 5.
  md.set({1.01, 1.02, 1.03, 1.04, 2.01, 2.02}, {4, 0, 2});
  EXPECT_EQ(view::get_j1(*md.st, 2), 5);
  EXPECT_EQ(view::get_j2(*md.st, 2), 4);  // an empty set: 5..4
  EXPECT_EQ(view::get_j1(*md.st, 3), 5);
  EXPECT_EQ(view::get_j2(*md.st, 3), 6);
  view::flag_surface_set(*md.st, 2, false);
  EXPECT_EQ(md.flagged_nodes(), 0);
  EXPECT_EQ(md.st->model.elem_flag[1][1] + md.st->model.elem_flag[2][1], 0);
}

TEST(SurfaceSets, HexahedronFaceSixFlagsSlotsFiveToEight) {
  Model md;
  md.set({1.06}, {1});
  // 17.06 has no exact binary form, yet the face must still come out as 6.
  EXPECT_EQ(view::decode_surface_entry(17.06).elem, 17);
  EXPECT_EQ(view::decode_surface_entry(17.06).face, 6);
  view::flag_surface_set(*md.st, 1, false);
  EXPECT_EQ(md.st->model.elem_flag[1][1], 1);
  for (int k = 1; k <= 8; ++k) EXPECT_EQ(md.st->model.node_flag[std::size_t(k)][1], k >= 5 ? 1 : 0) << k;
}

TEST(SurfaceSets, ShellFlagsItsCornersForAnyFaceNumber) {
  Model md;
  md.set({2.05}, {1});
  view::flag_surface_set(*md.st, 1, false);
  // Slots 3 and 4 both name node 23, so four corners flag three rows.
  EXPECT_EQ(md.flagged_nodes(), 3);
}

TEST(SurfaceSets, MarcFaceZeroIsFaceOneAndTheLabelSaysMentat) {
  Model md;
  md.set({1.00}, {1});
  md.st->forms.form1_params.OpenDialog1.filter = "Marc (*.dat)|*.dat";
  // The call also writes the face label, so it has to come before the label is checked. Its result
  // is handed on to flag_surface_set, where it turns face 0 into face 1, slots 1 to 4.
  const bool mentat = view::mentat_numbering(*md.st);
  EXPECT_TRUE(mentat);
  EXPECT_EQ(md.st->forms.form1_choices.face_label.text(), "Mentat 面番号");
  view::flag_surface_set(*md.st, 1, mentat);
  for (int k = 1; k <= 8; ++k) EXPECT_EQ(md.st->model.node_flag[std::size_t(k)][1], k <= 4 ? 1 : 0) << k;
  Model other;  // not a Marc model: face 0 stays unmatched
  other.set({1.00}, {1});
  EXPECT_FALSE(view::mentat_numbering(*other.st));
}

TEST(SurfaceSets, ElementsBeyondTheModelFlagNothing) {
  Model md;
  // One past the last element, a number too large for 32 bits, and a negative one.
  md.set({3.01, 1e12, -4.02}, {3});
  view::flag_surface_set(*md.st, 1, false);
  EXPECT_EQ(md.flagged_nodes(), 0);
  EXPECT_EQ(md.st->model.elem_flag[1][1] + md.st->model.elem_flag[2][1], 0);
}

TEST(SurfaceSets, PanelsShowOnceSetsExist) {
  Model md;
  md.st->forms.form1_choices.men_setp.visible = false;
  view::neset_visible(*md.st);
  EXPECT_FALSE(md.st->forms.form1_choices.men_setp.visible);
  // The count alone decides; no entries are filled in.
  md.st->model.faceset_count = 1;
  view::neset_visible(*md.st);
  EXPECT_TRUE(md.st->forms.form1_choices.men_setp.visible);
  EXPECT_EQ(md.st->forms.form1_choices.Combo_men.text(), "Elm_Surface_Set");
}

}  // namespace
