#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "import/import_state.h"
#include "core/model_tables.h"
#include "core/read_file.h"
#include "gui/widgets.h"
#include "import/vtk_reader.h"
#include "fixture_files.h"
#include "platform/platform.h"
#include "support/test_state.h"
#include "forms/forms.h"
#include "forms/TForm1_progress.h"
#include "forms/TForm11.h"
#include "support/run_script.h"

namespace {

std::vector<int> slots(const State& st, int e, int n) {
  std::vector<int> v;
  for (int k = 1; k <= n; ++k) v.push_back(st.model.elem_conn[e][k]);
  return v;
}

// A broken file, and the message that refuses it: "<file> line <n>: <what>" names its place too.
struct BadFile {
  const char* name;
  std::string body;
  const char* message;
};

// Each file, `head` before its body, is refused with an error-word message naming its fault.
void expect_refused(const char* folder, const std::string& head, const std::vector<BadFile>& files) {
  for (const auto& b : files) {
    auto st = make_work_folder_state(folder, true);
    importer::Read_Vtk_file(*st, write_file(*st, "b.vtk", head + b.body), false);
    const std::string said = last_box(*st);
    EXPECT_TRUE(st->import_state.read_failed) << b.name;
    const bool placed = std::string(b.message).find(": ") != std::string::npos;
    EXPECT_TRUE(placed ? is_refusal(said, b.message) : said.rfind("ERROR", 0) == 0 && said.find(b.message) != std::string::npos)
        << b.name << ": " << said;
  }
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

  expect_refused("vtk_bad", "# vtk DataFile Version 2.0\nt\n", {
      {"eleven nodes", "POINTS 1 float\n0 0 0\nCELLS 1 12\n11 0 0 0 0 0 0 0 0 0 0 0\n", "a cell of 11 nodes"},
      {"index past the points", "POINTS 1 float\n0 0 0\nCELLS 1 2\n1 1\n", "point index 1"},
      {"bad number", "POINTS 1 float\n0 x 0\n", "\"x\" is not a valid number"},
      {"nan", "POINTS 2 float\n0 0 0\n0 nan 0\n", "b.vtk line 5: \"nan\" is not a valid number"},
      {"inf", "POINTS 1 float\n-inf 0 0\n", "b.vtk line 4: \"-inf\" is not a valid number"},
      {"binary", "BINARY\nPOINTS 1 float\n", "binary VTK"},
      {"cellID beyond an element number", "POINTS 1 float\n0 0 0\nCELLS 1 2\n1 0\nCELL_DATA 1\nFIELD attributes 1\ncellID 1 1 int\n2147483647\n",
       "b.vtk line 10: the cellID 2147483647 is not a cell index"},
      {"cellID far out", "POINTS 1 float\n0 0 0\nCELLS 1 2\n1 0\nCELL_DATA 1\nFIELD attributes 1\ncellID 1 1 float\n1e300\n",
       "b.vtk line 10: the cellID 1e300 is not a cell index"},
      {"negative cellID", "POINTS 1 float\n0 0 0\nCELLS 1 2\n1 0\nCELL_DATA 1\nFIELD attributes 1\ncellID 1 1 int\n-3\n",
       "b.vtk line 10: the cellID -3 is not a cell index"},
      {"cell type past 32 bits", "POINTS 1 float\n0 0 0\nCELLS 1 2\n1 0\nCELL_TYPES 1\n4294967306\n",
       "b.vtk line 8: \"4294967306\" is not a valid number"},
      // A file cut off inside its points or its cells.
      {"points cut off", "POINTS 2 float\n0 0 0\n1 0\n", "b.vtk line 5: the file ends after 5 of the 6 coordinates of the 2 points"},
      {"cells cut off", "POINTS 3 float\n0 0 0 1 0 0 0 1 0\nCELLS 1 4\n3 0 1\n",
       "b.vtk line 6: the file ends after 3 of the 4 numbers of the cell list"},
      {"cell list shorter than its cell", "POINTS 3 float\n0 0 0 1 0 0 0 1 0\nCELLS 1 3\n3 0 1\nCELL_TYPES 1\n5\n",
       "b.vtk line 6: the cell list of 3 numbers ends inside a cell of 3 nodes"},
      {"too many tuples", "POINTS 1 float\n0 0 0\nCELLS 1 2\n1 0\nPOINT_DATA 2\nFIELD attributes 1\np 1 2 float\n1 2\n",
       "has 2 values for 1 points"},
  });
}

// Node numbers, coordinates, element rows and property marks in use, side by side.
std::vector<double> model_of(const core::ModelTables& m);

// meshio writes the cells as an offset list and a connectivity list (its default layout) or, asked
// for the older layout, each cell its node count and indices; VTK 9 writes the lists several
// values a line, with metadata blocks after its arrays: the same mesh every way.
TEST(VtkReader, OffsetListsOfMeshioAndVtkReadAsTheOlderLayout) {
  auto read = [](const char* fixture, const char* folder) {
    auto st = make_work_folder_state(folder, true);
    for (int e = 1; e <= 7; ++e) st->model.elem_attr[e][1] = 1;  // as the import reset leaves them
    importer::Read_Vtk_file(*st, copy_fixture(*st, fixture, "m.vtk"), true);
    EXPECT_FALSE(st->import_state.read_failed) << fixture << ": " << last_box(*st);
    return st;
  };
  const auto lists = read("mixed_meshio_51.vtk", "vtk_meshio51");
  const auto counted = read("mixed_meshio_42.vtk", "vtk_meshio42");
  const auto vtk9 = read("mixed_vtk9_51.vtk", "vtk_vtk9");
  const auto& m = lists->model;
  ASSERT_EQ(m.node_count, 9);
  ASSERT_EQ(m.elem_count, 7);
  EXPECT_TRUE(model_of(m) == model_of(counted->model));
  EXPECT_TRUE(model_of(m) == model_of(vtk9->model));
  EXPECT_DOUBLE_EQ(m.node_xyz[9][3], 2.0);
  EXPECT_EQ(slots(*lists, 1, 8), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));  // hexahedron
  EXPECT_EQ(slots(*lists, 2, 5), (std::vector<int>{5, 6, 7, 8, 9}));           // pyramid
  EXPECT_EQ(slots(*lists, 3, 3), (std::vector<int>{5, 6, 9}));                 // triangle
  EXPECT_EQ(slots(*lists, 5, 4), (std::vector<int>{5, 6, 8, 9}));              // tetrahedron
  EXPECT_LT(m.elem_attr[5][1], 0);
  EXPECT_GE(m.elem_attr[4][1], 0);                                             // the quadrilateral is no solid
  EXPECT_EQ(slots(*lists, 6, 8), (std::vector<int>{1, 5, 2, 2, 4, 8, 3, 3}));  // wedge, spread
  EXPECT_EQ(slots(*lists, 7, 2), (std::vector<int>{1, 9}));                    // line

  // meshio's default is binary, which is refused as such.
  auto bin = make_work_folder_state("vtk_meshio51b", true);
  importer::Read_Vtk_file(*bin, copy_fixture(*bin, "mixed_meshio_51_binary.vtk", "b.vtk"), true);
  EXPECT_TRUE(bin->import_state.read_failed);
  EXPECT_TRUE(is_refusal(last_box(*bin), "b.vtk line 5: binary VTK files cannot be read")) << last_box(*bin);
}

// VTK 9's arrays, each followed by its metadata block, reach the result tables.
TEST(VtkReader, VtkMetadataBlocksArePassedOver) {
  auto st = make_work_folder_state("vtk_vtk9_values", true);
  importer::Read_Vtk_file(*st, copy_fixture(*st, "mixed_vtk9_51.vtk", "v.vtk"), false);
  const auto& m = st->model;
  EXPECT_FALSE(st->import_state.read_failed) << last_box(*st);
  ASSERT_EQ(m.elem_count, 7);
  EXPECT_EQ(m.elem_attr[7][4], 17);  // cellID 16 + 1
  EXPECT_EQ(m.node_vec[9][4], 4.0);  // p
  EXPECT_EQ(m.node_vec[9][1], 8.0);  // U after the metadata block of p
  EXPECT_EQ(m.node_vec[9][2], -8.0);
  EXPECT_EQ(m.node_vec[9][3], 16.0);
  EXPECT_EQ(st->forms.form11.post_koumoku_combo.text(), "P");

  // Metadata after the dataset's own field data does not push the POINTS line out of the header.
  auto early = make_work_folder_state("vtk_vtk9_header", true);
  importer::Read_Vtk_file(*early, write_file(*early, "e.vtk",
      "# vtk DataFile Version 5.1\nt\nASCII\nDATASET UNSTRUCTURED_GRID\nFIELD FieldData 1\nTimeValue 1 1 double\n0.5\n"
      "METADATA\nINFORMATION 0\n\nPOINTS 1 float\n0 0 0\n\nMETADATA\nINFORMATION 1\nNAME L2_NORM_RANGE LOCATION vtkDataArray\n"
      "DATA 2 0 0\n\nCELLS 2 1\nOFFSETS vtktypeint64\n0 1\nCONNECTIVITY vtktypeint64\n0\nCELL_TYPES 1\n1\n"), true);
  EXPECT_FALSE(early->import_state.read_failed) << last_box(*early);
  EXPECT_EQ(early->model.node_count, 1);
  EXPECT_EQ(early->model.elem_count, 1);
}

// Offset lists as VTK writes them, several values a line, with the data sections after them.
TEST(VtkReader, HandWrittenOffsetLists) {
  const std::string head = "# vtk DataFile Version 5.1\nt\nASCII\nDATASET UNSTRUCTURED_GRID\nPOINTS 4 float\n0 0 0 1 0 0 0 1 0 0 0 1\n";
  auto st = make_work_folder_state("vtk_offsets", true);
  st->model.elem_attr[1][1] = st->model.elem_attr[2][1] = 1;
  importer::Read_Vtk_file(*st, write_file(*st, "h.vtk", head +
      "CELLS 3 7\nOFFSETS vtktypeint32\n0 3 7\nCONNECTIVITY vtktypeint32\n0 1 2\n0 1 2 3\nCELL_TYPES 2\n5 10\n"
      "CELL_DATA 2\nFIELD FieldData 1\ncellID 1 2 int\n4 5\n"), false);
  const auto& m = st->model;
  EXPECT_FALSE(st->import_state.read_failed) << last_box(*st);
  ASSERT_EQ(m.elem_count, 2);
  EXPECT_EQ(slots(*st, 1, 3), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(slots(*st, 2, 4), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_GE(m.elem_attr[1][1], 0);
  EXPECT_LT(m.elem_attr[2][1], 0);
  EXPECT_EQ(m.elem_attr[2][4], 6);  // cellID + 1: the data sections follow the lists

  // A grid of points alone: one offset, no connectivity.
  auto none = make_work_folder_state("vtk_offsets0", true);
  importer::Read_Vtk_file(*none, write_file(*none, "n.vtk", head + "CELLS 1 0\nOFFSETS vtktypeint64\n0\nCONNECTIVITY vtktypeint64\nCELL_TYPES 0\n"), true);
  EXPECT_FALSE(none->import_state.read_failed) << last_box(*none);
  EXPECT_EQ(none->model.node_count, 4);
  EXPECT_EQ(none->model.elem_count, 0);

  // Broken lists: lines 7 CELLS, 8 OFFSETS, 9 the offsets, 10 CONNECTIVITY, 11 the indices.
  expect_refused("vtk_bad_offsets", head, {
      {"offsets cut off", "CELLS 3 7\nOFFSETS vtktypeint64\n0 3\n", "b.vtk line 9: the file ends after 2 of the 3 offsets"},
      {"offsets short of their count", "CELLS 3 7\nOFFSETS vtktypeint64\n0 3\nCONNECTIVITY vtktypeint64\n0 1 2 0 1 2 3\n",
       "b.vtk line 10: the OFFSETS list of 3 offsets ends after 2 of them, at CONNECTIVITY"},
      {"first offset not 0", "CELLS 3 7\nOFFSETS vtktypeint64\n1 3 7\n", "b.vtk line 9: the first offset is 1, not 0"},
      {"offsets equal", "CELLS 3 3\nOFFSETS vtktypeint64\n0 3 3\n", "b.vtk line 9: the offsets do not increase: 3 follows 3"},
      {"offsets falling", "CELLS 3 3\nOFFSETS vtktypeint64\n0 3 2\n", "b.vtk line 9: the offsets do not increase: 2 follows 3"},
      {"offset past the connectivity", "CELLS 3 6\nOFFSETS vtktypeint64\n0 3 7\n",
       "b.vtk line 9: the offset 7 runs past the 6 point indices of the connectivity"},
      {"offsets end short", "CELLS 3 8\nOFFSETS vtktypeint64\n0 3 7\nCONNECTIVITY vtktypeint64\n0 1 2 0 1 2 3 0\n",
       "b.vtk line 9: the offsets end at 7, yet the connectivity has 8 point indices"},
      {"more offsets on the line", "CELLS 2 7\nOFFSETS vtktypeint64\n0 3 7\nCONNECTIVITY vtktypeint64\n0 1 2 0 1 2 3\n",
       "b.vtk line 9: more offsets follow than the 2 of the CELLS line"},
      {"more offsets on the next line", "CELLS 2 7\nOFFSETS vtktypeint64\n0 3\n7\nCONNECTIVITY vtktypeint64\n0 1 2 0 1 2 3\n",
       "more offsets follow than the 2 of the CELLS line"},
      {"no connectivity", "CELLS 3 7\nOFFSETS vtktypeint64\n0 3 7\nCELL_TYPES 2\n5 10\n", "b.vtk line 10: no CONNECTIVITY line after the offsets"},
      {"connectivity cut off", "CELLS 3 7\nOFFSETS vtktypeint64\n0 3 7\nCONNECTIVITY vtktypeint64\n0 1 2 0\n",
       "b.vtk line 11: the file ends after 4 of the 7 point indices"},
      {"connectivity short of its count", "CELLS 3 7\nOFFSETS vtktypeint64\n0 3 7\nCONNECTIVITY vtktypeint64\n0 1 2 0\nCELL_TYPES 2\n5 10\n",
       "b.vtk line 12: the CONNECTIVITY list of 7 point indices ends after 4 of them, at CELL_TYPES"},
      {"more point indices", "CELLS 3 7\nOFFSETS vtktypeint64\n0 3 7\nCONNECTIVITY vtktypeint64\n0 1 2 0 1 2 3 1\n",
       "b.vtk line 11: more point indices follow than the 7 of the CELLS line"},
      {"index past the points", "CELLS 3 7\nOFFSETS vtktypeint64\n0 3 7\nCONNECTIVITY vtktypeint64\n0 1 2 0 1 2 4\n",
       "b.vtk line 11: point index 4 is not among the 4 points"},
      {"eleven nodes", "CELLS 2 11\nOFFSETS vtktypeint64\n0 11\n", "b.vtk line 9: a cell of 11 nodes cannot be stored (1 to 10 nodes, 1 cells)"},
      {"bad offset", "CELLS 3 7\nOFFSETS vtktypeint64\n0 x 7\n", "b.vtk line 9: \"x\" is not a valid number"},
      {"negative count", "CELLS -1 0\nOFFSETS vtktypeint64\n", "b.vtk line 8: \"-1\" is not a valid number"},
  });
}

// A block of 21 x 21 x 21 points and 8000 bricks, large enough that its points and cells are
// cut into several pieces; one point line or one cell line can be replaced. Each variant is read as written (LF, and CR LF) and with lone CR line
// ends, which the block reading leaves to the word-by-word way: tables, messages and progress
// must agree.
std::string block_vtk(const std::string& point_text, int bad_cell, const std::string& bad_text, const std::string& type_text = "") {
  constexpr int g = 21;
  std::string s = "# vtk DataFile Version 2.0\nblock\nASCII\nDATASET UNSTRUCTURED_GRID\nPOINTS " +
                  std::to_string(g * g * g) + " double\n";
  char buf[128];
  for (int k = 0; k < g; ++k)
    for (int j = 0; j < g; ++j)
      for (int i = 0; i < g; ++i) {
        std::snprintf(buf, sizeof buf, "%.17g %.17g %.17g\n", i / 20.0 + 1e-9 * k, j / 7.0, -k * 3.0e-5);
        s += k == 15 && j == 3 && i == 2 && !point_text.empty() ? point_text : std::string(buf);
      }
  const int cells = (g - 1) * (g - 1) * (g - 1);
  s += "\nCELLS " + std::to_string(cells) + " " + std::to_string(cells * 9) + "\n";
  int c = 0;
  for (int k = 0; k + 1 < g; ++k)
    for (int j = 0; j + 1 < g; ++j)
      for (int i = 0; i + 1 < g; ++i, ++c) {
        const int a = (k * g + j) * g + i, b = a + g * g;
        if (c == bad_cell) {
          s += bad_text;
          continue;
        }
        std::snprintf(buf, sizeof buf, "8 %d %d %d %d %d %d %d %d\n", a, a + 1, a + g + 1, a + g, b, b + 1, b + g + 1, b + g);
        s += buf;
      }
  s += "\nCELL_TYPES " + std::to_string(cells) + "\n";
  for (int k = 0; k < cells; ++k) s += k == 6000 && !type_text.empty() ? type_text : std::string("12\n");
  s += "\nCELL_DATA " + std::to_string(cells) + "\nSCALARS CellEntityIds int 1\nLOOKUP_TABLE default\n";
  return s;
}

// Node numbers, coordinates and element rows in use, side by side.
std::vector<double> rows_of(const core::ModelTables& m) {
  std::vector<double> v;
  for (int i = 1; i <= m.node_count; ++i) v.insert(v.end(), {double(m.node_num[i]), m.node_xyz[i][1], m.node_xyz[i][2], m.node_xyz[i][3]});
  for (int e = 1; e <= m.elem_count; ++e) v.insert(v.end(), m.elem_conn[e], m.elem_conn[e] + 11);
  return v;
}

std::vector<double> model_of(const core::ModelTables& m) {
  std::vector<double> v = rows_of(m);
  for (int e = 1; e <= m.elem_count; ++e) v.insert(v.end(), m.elem_attr[e], m.elem_attr[e] + 5);
  return v;
}

// The block's cells as an offset list and a connectivity list, one cell's indices a line; a cell
// line's first word is its node count, as the block writes it.
std::string to_offset_lists(const std::string& text) {
  const std::size_t from = text.find("\nCELLS "), to = text.find("\nCELL_TYPES ");
  std::istringstream in(text.substr(from + 7, to - from - 7));
  std::int64_t cells = 0, size = 0, k = 0, at = 0;
  in >> cells >> size;
  std::string offsets = "0\n", connectivity, w;
  while (in >> k) {
    for (std::int64_t q = 0; q < k && in >> w; ++q) connectivity += (q ? " " : "") + w;
    connectivity += "\n";
    offsets += std::to_string(at += k) + "\n";
  }
  return text.substr(0, from) + "\nCELLS " + std::to_string(cells + 1) + " " + std::to_string(size - cells) +
         "\nOFFSETS vtktypeint64\n" + offsets + "CONNECTIVITY vtktypeint64\n" + connectivity + text.substr(to);
}

// The blocks read in pieces on threads give what the word-by-word reading gives (lines ended by
// a lone CR are read that way), whether one thread or many take the pieces.
TEST(VtkReader, BlocksReadInPiecesAsWordByWord) {
  struct Variant {
    const char* name;
    std::string point_text;
    int bad_cell;
    std::string bad_text;
    const char* message;
    std::string type_text;  // in place of the 6001st cell type
  } variants[] = {
      {"plain", "", -1, "", nullptr},
      {"bad coordinate deep in", "0 0 1.5.2\n", -1, "", "\"1.5.2\" is not a valid number"},
      {"point index past the points", "", 5000, "8 0 1 2 3 4 5 6 9261\n", "point index 9261"},
      {"cell of eleven nodes", "", 7000, "11 0 1 2 3 4 5 6 7 8 9 10\n", "a cell of 11 nodes"},
      {"point index with a tail", "", 4000, "8 0 1 2 3 4 5 6 7x\n", "\"7x\" is not a valid number"},
      {"cell over two lines", "", 3000, "8 0 1 2 3\n4 5 6 7\n", nullptr},
      {"blank lines among the cells", "", 3000, "\n 8 0 1 2 3 4 5 6 7\n\n", nullptr},
      {"points short of the count", "", -1, "", "CELLS"},
      {"cell type past 32 bits deep in", "", -1, "", "\"4294967306\" is not a valid number", "4294967306\n"},
  };
  auto read = [](const std::string& text, const char* folder) {
    auto st = make_test_state(12000, true);
    st->plat.env.root = test_temp_dir(folder);
    importer::Read_Vtk_file(*st, write_file(*st, "b.vtk", text), true);
    return st;
  };
  auto crlf = [](std::string s, const char* end) {
    std::string out;
    for (char c : s) c == '\n' ? out += end : out += c;
    return out;
  };
  for (const auto& v : variants) {
    std::string counted = block_vtk(v.point_text, v.bad_cell, v.bad_text, v.type_text);
    if (v.message && std::string(v.message) == "CELLS") counted.replace(counted.find("POINTS 9261"), 11, "POINTS 9262");
    // Each variant in both cell layouts; the offset lists give the model the counted cells give.
    std::vector<double> counted_rows;
    for (const bool lists : {false, true}) {
      const std::string text = lists ? to_offset_lists(counted) : counted;
      const std::string name = std::string(v.name) + (lists ? " (offset lists)" : "");
      const auto fast = read(text, "vtk_pieces_lf");
      // The blocks cut for one thread and for many.
      std::unique_ptr<State> serial, parallel;
      {
        core::ReadTuning one;
        one.threads = core::ReadTuning::Threads::serial;
        const core::ScopedReadTuning forced(one);
        serial = read(text, "vtk_pieces_serial");
      }
      {
        core::ReadTuning many;
        many.threads = core::ReadTuning::Threads::parallel;
        many.parallel_parts = 7;
        const core::ScopedReadTuning forced(many);
        parallel = read(text, "vtk_pieces_parallel");
      }
      const auto windows = read(crlf(text, "\r\n"), "vtk_pieces_crlf");
      const auto slow = read(crlf(text, "\r"), "vtk_pieces_cr");
      const auto& m = fast->model;
      if (v.message) {
        EXPECT_TRUE(fast->import_state.read_failed) << name;
        EXPECT_NE(last_box(*fast).find(v.message), std::string::npos) << name << ": " << last_box(*fast);
      } else {
        EXPECT_FALSE(fast->import_state.read_failed) << name << ": " << last_box(*fast);
        EXPECT_EQ(m.node_count, 9261) << name;
        EXPECT_EQ(m.elem_count, 8000) << name;
      }
      for (const State* other : {windows.get(), slow.get(), serial.get(), parallel.get()}) {
        const auto& o = other->model;
        EXPECT_EQ(last_box(*other), last_box(*fast)) << name;
        EXPECT_EQ(other->import_state.read_failed, fast->import_state.read_failed) << name;
        ASSERT_EQ(o.node_count, m.node_count) << name;
        ASSERT_EQ(o.elem_count, m.elem_count) << name;
        EXPECT_TRUE(rows_of(o) == rows_of(m)) << name;
        EXPECT_EQ(other->forms.form1_progress.ProgressBar1.position, fast->forms.form1_progress.ProgressBar1.position) << name;
        EXPECT_EQ(other->gui.pumps, fast->gui.pumps) << name;
      }
      if (!lists) counted_rows = rows_of(fast->model);
      if (lists && !v.message) {
        EXPECT_TRUE(rows_of(fast->model) == counted_rows) << name;
      }
    }
  }
  // The values themselves, as written.
  const auto st = read(block_vtk("", -1, ""), "vtk_pieces_values");
  const auto& m = st->model;
  EXPECT_EQ(m.node_num[9261], 9261);
  EXPECT_EQ(m.node_xyz[9261][1], 20 / 20.0 + 1e-9 * 20);
  EXPECT_EQ(m.node_xyz[9261][2], 20 / 7.0);
  EXPECT_EQ(m.node_xyz[9261][3], -20 * 3.0e-5);
  EXPECT_EQ(slots(*st, 8000, 8), (std::vector<int>{8798, 8799, 8820, 8819, 9239, 9240, 9261, 9260}));
  EXPECT_GE(m.elem_attr[8000][1], 0);
}

}  // namespace
