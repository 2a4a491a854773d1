#include <gtest/gtest.h>

#include "core/import_state.h"
#include "core/model_tables.h"
#include "import/vtk_reader.h"
#include "fixture_files.h"
#include "support/test_state.h"
#include "ui/forms/forms.h"

namespace {

std::vector<int> slots(const State& st, int e, int n) {
  std::vector<int> v;
  for (int k = 1; k <= n; ++k) v.push_back(st.model.elem_conn[e][k]);
  return v;
}

TEST(VtkReader, GmshBoxCellTypesDecideTheKinds) {
  auto st = make_work_folder_state("vtk_gmsh", true);
  importer::Read_Vtk_file(*st, copy_fixture(*st, "gmsh/box.vtk", "box.vtk"), true);
  const auto& m = st->model;
  EXPECT_FALSE(st->import_state.read_failed) << last_box(*st);
  ASSERT_EQ(m.node_count, 27);
  ASSERT_EQ(m.elem_count, 12);
  EXPECT_DOUBLE_EQ(m.node_xyz[27][3], 0.5);
  // Four quadrilaterals of the bottom (type 9): four nodes, yet no tetrahedra.
  EXPECT_EQ(slots(*st, 1, 4), (std::vector<int>{1, 9, 21, 12}));
  EXPECT_GE(m.elem_attr[1][1], 0);
  EXPECT_EQ(slots(*st, 5, 8), (std::vector<int>{1, 9, 21, 12, 17, 22, 27, 25}));
}

TEST(VtkReader, OpenFoamResultsGoToTheResultTables) {
  auto st = make_work_folder_state("vtk_foam", true);
  const auto file = copy_fixture(*st, "openfoam/cavity/VTK/cavity_2.vtk", "c/VTK/cavity_2.vtk");
  importer::Read_Vtk_file(*st, file, true);
  EXPECT_EQ(st->model.node_count, 50);
  EXPECT_EQ(st->model.elem_count, 16);
  EXPECT_EQ(st->model.node_vec[2][4], 0);  // mesh only: no values

  auto st2 = make_work_folder_state("vtk_foam2", true);
  importer::Read_Vtk_file(*st2, copy_fixture(*st2, "openfoam/cavity/VTK/cavity_2.vtk", "c/VTK/cavity_2.vtk"), false);
  const auto& m = st2->model;
  EXPECT_FALSE(st2->import_state.read_failed) << last_box(*st2);
  EXPECT_EQ(slots(*st2, 1, 8), (std::vector<int>{2, 27, 32, 7, 1, 26, 31, 6}));
  EXPECT_DOUBLE_EQ(m.result_table[2][4], 0.0527434);  // cell p
  EXPECT_DOUBLE_EQ(m.node_vec[2][4], 0.0263717);      // point p
  EXPECT_DOUBLE_EQ(m.result_table[14][1], 0.106227);  // cell U under the moving lid
  EXPECT_EQ(st2->forms.form11.post_koumoku_combo.text(), "P");
}

TEST(VtkReader, HandWrittenCellsAndArrays) {
  auto st = make_work_folder_state("vtk_hand", true);
  st->model.elem_attr[1][1] = st->model.elem_attr[2][1] = 1;  // as the import reset leaves them
  const std::string file =
      "# vtk DataFile Version 2.0\nt\nASCII\nDATASET UNSTRUCTURED_GRID\nPOINTS 6 float\n"
      "0 0 0 1 0 0\n0 1 0 0 0 1\n1 0 1 0 1 1\n"
      "CELLS 2 12\n6 0 1 2 3 4 5\n4 0 1 2 3\nCELL_TYPES 2\n13 10\n"
      "CELL_DATA 2\nFIELD attributes 2\ncellID 1 2 int\n6 7\nU 3 2 float\n1 2 3 4 5 6\n"
      "POINT_DATA 6\nFIELD attributes 3\np 1 6 float\n1 2 3 4 5 6\nk 1 6 float\n9 9 9 9 9 9\n"
      "pMean 1 6 float\n11 12 13 14 15 16\n";
  importer::Read_Vtk_file(*st, write_file(*st, "h.vtk", file), false);
  const auto& m = st->model;
  EXPECT_FALSE(st->import_state.read_failed) << last_box(*st);
  ASSERT_EQ(m.node_count, 6);
  EXPECT_DOUBLE_EQ(m.node_xyz[6][3], 1);
  EXPECT_EQ(slots(*st, 1, 8), (std::vector<int>{1, 2, 3, 3, 4, 5, 6, 6}));  // wedge
  EXPECT_LT(m.elem_attr[2][1], 0);                                         // tetrahedron
  EXPECT_GE(m.elem_attr[1][1], 0);
  EXPECT_EQ(m.elem_attr[1][4], 7);  // cellID + 1
  EXPECT_EQ(m.result_table[2][3], 6);
  EXPECT_EQ(m.node_vec[3][4], 13);  // pMean read after p wins

  struct Bad {
    const char* name;
    std::string body;
    const char* message;
  } bad[] = {
      {"eleven nodes", "POINTS 1 float\n0 0 0\nCELLS 1 12\n11 0 0 0 0 0 0 0 0 0 0 0\n", "a cell of 11 nodes"},
      {"index past the points", "POINTS 1 float\n0 0 0\nCELLS 1 2\n1 1\n", "point index 1"},
      {"bad number", "POINTS 1 float\n0 x 0\n", "\"x\" is not a valid number"},
      {"binary", "BINARY\nPOINTS 1 float\n", "binary VTK"},
      {"too many tuples", "POINTS 1 float\n0 0 0\nCELLS 1 2\n1 0\nPOINT_DATA 2\nFIELD attributes 1\np 1 2 float\n1 2\n",
       "has 2 values for 1 points"},
  };
  for (const auto& b : bad) {
    auto s2 = make_work_folder_state("vtk_bad", true);
    importer::Read_Vtk_file(*s2, write_file(*s2, "b.vtk", "# vtk DataFile Version 2.0\nt\n" + b.body), false);
    EXPECT_TRUE(s2->import_state.read_failed) << b.name;
    EXPECT_NE(last_box(*s2).find(b.message), std::string::npos) << b.name << ": " << last_box(*s2);
  }
}

}  // namespace
