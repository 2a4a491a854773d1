// The element selection command on a block of hexahedra with shells and bars beside it: the
// whole-model forms, elements from selected nodes, kinds and orientation, node-number and
// coordinate ranges with faces and sections, number and attribute ranges, and refusals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/attribute_ranges.h"
#include "mesh/elem_select.h"
#include "mesh/selection_fixture.h"
#include "support/run_script.h"
#include "core/mesh_state.h"
#include "core/model_tables.h"
#include "core/selection_state.h"
#include "forms/forms.h"
#include "forms/TForm1_params.h"
#include "forms/TForm1_toprow.h"

namespace {

using namespace selection_test;
using Nums = std::vector<std::int32_t>;

Nums range(int a, int b) {
  Nums v;
  for (int k = a; k <= b; ++k) v.push_back(k);
  return v;
}

// Elements 1..8: a 2 x 2 x 2 block of unit hexahedra (nodes 1..27, z = 0..2, property = layer);
// 9: a quadrilateral shell in z = 0; 10: a triangle (third node repeated) in z = 0; 11: a bar;
// 12: a tetrahedron (negative property); 13: an eight-node shell (negative type).
void build_block(State& st) {
  clear_model(st);
  hex_block(st, 2, 2, 2);
  add_elem(st, {1, 2, 5, 4}, 7, 3, 2);        // 9
  add_elem(st, {2, 3, 6, 6}, 7, 3, 2);        // 10
  add_elem(st, {1, 2}, 8, 4, 3);              // 11
  add_elem(st, {1, 2, 4, 10}, -9, 5, 4);      // 12
  add_elem(st, {1, 2, 5, 4, 10, 11, 14, 13}, 9, 5, -5);  // 13
}

std::unique_ptr<State> block(bool english = true) {
  auto st = empty_model(english);
  build_block(*st);
  return st;
}

struct Case {
  const char* line;
  Nums nodes_before;
  Nums elems_before;
  Nums elems_after;
  const char* message;  // the last message begins with it
};

void run_cases(const std::vector<Case>& cases, bool english = true) {
  auto shared = block(english);  // one state for the table: a fresh one costs more than a case
  for (const auto& c : cases) {
    State* st = shared.get();
    build_block(*st);
    select_nodes(*st, c.nodes_before);
    select_elems(*st, c.elems_before);
    const std::string msg = run_line(*st, c.line);
    EXPECT_EQ(flagged_elems(*st), c.elems_after) << c.line;
    EXPECT_TRUE(msg.starts_with(c.message)) << c.line << ": " << msg;
    EXPECT_FALSE(st->script_error) << c.line << ": " << msg;
  }
}

// Nodes of the bottom plane z = 0.
const Nums kBottom = range(1, 9);

TEST(ElemSelect, WholeModelAndFromSelectedNodes) {
  run_cases({
      {"elemsel,all", {}, {}, range(1, 13), "Select whole elements　Number of elements=13"},
      {"elemsel,n,rev", {}, {1, 2, 3}, range(4, 13), "Select whole elements　Number of elements=10"},
      {"elemsel,n,snall", kBottom, {1}, {9, 10, 11}, "Slelect elements from sellected nodes.  If All Node sellected then sellect  Num. of Selllected elements=3"},
      {"elemsel,snall", kBottom, {1}, {9, 10, 11}, "Slelect elements from sellected nodes."},
      {"elemsel,a,snall", kBottom, {1}, {9, 10, 11}, "Slelect elements from sellected nodes."},
      {"elemsel,r,snall", kBottom, {9}, {}, "Slelect elements from sellected nodes."},
      {"elemsel,d,snall", kBottom, {9}, {}, "Slelect elements from sellected nodes."},
      // One selected corner: node 14 is the centre of the block.
      {"elemsel,n,snall1", {14}, {}, {1, 2, 3, 4, 5, 6, 7, 8, 13}, "Slelect elements from sellected nodes.  If 1 Node sellected then sellect 1 element"},
      // Two slots: the triangle's repeated third node counts twice; a bar never matches.
      {"elemsel,n,snall2", {6}, {}, {10}, "Slelect elements from sellected nodes."},
      {"elemsel,n,snall2", {1, 2}, {}, {1, 9, 12, 13}, "Slelect elements from sellected nodes."},
      // A whole face: the bottom face of the lower hexahedra and the shells lying in it.
      {"elemsel,n,snall4", kBottom, {}, {1, 2, 3, 4, 9, 10, 13}, "Slelect elements from sellected nodes.  If All Node sellected then sellect 1 element"},
  });
}

TEST(ElemSelect, KindsAndOrientation) {
  run_cases({
      {"elemsel,n,shell", {}, {}, {9, 10, 13}, "shell を要素選択します。選択用素数＝3　新規選択"},
      {"elemsel,n,solid", {}, {}, {1, 2, 3, 4, 5, 6, 7, 8, 12}, "solid を要素選択します。選択用素数＝9"},
      {"elemsel,n,shell8", {}, {}, {13}, "shell を要素選択します。選択用素数＝1"},
      {"elemsel,a,bar", {}, {2}, {2, 11}, "bar を要素選択します。選択用素数＝2　追加選択"},
      {"elemsel,n,shell3", {}, {}, {10}, "shell を要素選択します。選択用素数＝1"},
      {"elemsel,n,solid8", {}, {}, range(1, 8), "solid を要素選択します。"},
      {"elemsel,alld,shell", {}, {1}, {9, 10, 13}, "shell を要素選択します。選択用素数＝3"},
      {"elemsel,n,solidx", {}, {1}, {}, "solid を要素選択します。選択用素数＝0"},
  });
  // Without a mode word the kind form is refused.
  auto st = block();
  select_elems(*st, {1});
  EXPECT_EQ(run_line(*st, "elemsel,x,shell"), "エラー　1番目の項目が誤ってます");
  EXPECT_EQ(flagged_elems(*st), (Nums{1}));
}

TEST(ElemSelect, LeftHandedSolidsAreFoundAndTurned) {
  auto st = block();
  std::int32_t* row = st->model.elem_conn[3];
  const Nums original(row + 1, row + 9);
  mesh::solid_kaiten_rev(*st, 3);  // element 3 becomes left-handed
  EXPECT_LT(mesh::Hexa_taiseki(*st, 3), 0);
  EXPECT_NEAR(mesh::Hexa_taiseki(*st, 1), 1.0, 1e-12);

  // -1 finds it and fails the run, changing no element.
  EXPECT_EQ(run_line(*st, "elemsel,n,solid,rev,-1"), "エラー　左回転のソリッド要素があります");
  EXPECT_TRUE(st->script_error);
  EXPECT_EQ(flagged_elems(*st), (Nums{3}));
  EXPECT_LT(mesh::Hexa_taiseki(*st, 3), 0);
  // -2 turns it, reports it and still fails the run; a second look finds none.
  EXPECT_EQ(run_line(*st, "elemsel,n,solid,rev,-2"), "エラー　左回転のソリッド要素があります");
  EXPECT_EQ(messages(*st).end()[-2], "solid を要素選択します。選択用素数＝1　新規選択");
  EXPECT_TRUE(st->script_error);
  EXPECT_EQ(Nums(row + 1, row + 9), original);
  st->script_error = st->stop_flag = false;
  EXPECT_EQ(run_line(*st, "elemsel,n,solid,rev,-1"), "solid を要素選択します。選択用素数＝0　新規選択");
  EXPECT_FALSE(st->script_error);
  // -3 reverses the order within each end face instead.
  mesh::solid_kaiten_rev(*st, -3);
  run_line(*st, "elemsel,n,solid,rev,-3");
  EXPECT_EQ(Nums(row + 1, row + 9), original);
  // A left-handed tetrahedron is found and selected with the turned hexahedron, but not turned.
  st->script_error = st->stop_flag = false;
  std::swap(st->model.elem_conn[12][1], st->model.elem_conn[12][2]);
  const Nums tetra(st->model.elem_conn[12] + 1, st->model.elem_conn[12] + 5);
  mesh::solid_kaiten_rev(*st, 3);
  select_elems(*st, {5});
  EXPECT_EQ(run_line(*st, "elemsel,n,solid,rev,-2"), "エラー　左回転のソリッド要素があります");
  EXPECT_EQ(messages(*st).end()[-2], "solid を要素選択します。選択用素数＝2　新規選択");
  EXPECT_EQ(Nums(row + 1, row + 9), original);
  EXPECT_EQ(Nums(st->model.elem_conn[12] + 1, st->model.elem_conn[12] + 5), tetra);
  EXPECT_EQ(flagged_elems(*st), (Nums{3, 12}));
  select_elems(*st, {5});
  // Only new and reselect are allowed.
  EXPECT_TRUE(run_line(*st, "elemsel,a,solid,rev").starts_with("エラー　入力１番目は　n　又は r　に設定願います"));
  EXPECT_EQ(flagged_elems(*st), (Nums{5}));
}

TEST(ElemSelect, NodeNumberAndCoordinateRanges) {
  run_cases({
      {"elemsel,n,n,1,8", {}, {}, {9, 10, 11}, "新規選択  select elements by node number 1 to 8 Step=1　で選択　number of element sellcted=3  number of whole elements=13"},
      {"elemsel,a,n,1,5", {}, {3}, {3, 9, 11}, "追加選択  select elements by node number 1 to 5"},
      {"elemsel,n,z,0", {}, {}, {9, 10, 11}, "新規選択  Ｚ座標値で選択 座標値＝0to 0　で選択　number of element sellcted=3"},
      {"elemsel,d,z,0", {}, {9, 5}, {5}, "除外  Ｚ座標値で選択 座標値＝0to 0"},
      // The face option takes the solids with a face at the range on the outside, the section
      // option those cut by an interior plane.
      {"elemsel,n,z,0,0,face", {}, {}, {1, 2, 3, 4, 13}, "新規選択  Ｚ座標値で選択 座標値＝0to 0"},
      {"elemsel,n,z,1,1,danm", {}, {}, {1, 2, 3, 4, 5, 6, 7, 8, 13}, "新規選択  Ｚ座標値で選択 座標値＝1to 1"},
      {"elemsel,n,z,0,0,danm", {}, {}, {}, "新規選択"},
      {"elemsel,n,z,1,1,face", {}, {}, {}, "新規選択"},
      // Direct: elements lying wholly within the range.
      {"elemsel,n,ze,0,1", {}, {}, {1, 2, 3, 4, 9, 10, 11, 12, 13}, "新規選択  Ｚ座標値で要素直接選択 座標値＝0to 1"},
      {"elemsel,n,ze,1,0,-1", {}, {}, {1, 2, 3, 4, 9, 10, 11, 12, 13}, "新規選択"},
      {"elemsel,n,ze,1,0", {}, {}, {}, "新規選択"},
  });
  // The node selection is replaced by the nodes of the range whatever the line's mode.
  auto st = block();
  select_nodes(*st, {27});
  run_line(*st, "elemsel,a,n,1,8");
  EXPECT_EQ(flagged_nodes(*st), range(1, 8));
  // The face option leaves its face marks (a whole face of selected corners) in the filter
  // bar's column: the four bottom hexahedra and the eight-node shell (eight filled slots count
  // as a solid here), whatever that column held.
  st->model.elem_flag[5][1] = 1;
  run_line(*st, "elemsel,n,z,0,0,face");
  EXPECT_EQ(flagged_elems(*st, 1), (Nums{1, 2, 3, 4, 13}));
  // The direct pass selects the nodes of the range as well.
  run_line(*st, "elemsel,n,ze,2");
  EXPECT_EQ(flagged_nodes(*st), range(19, 27));
  // Array-element bounds step through the array: windows aa[1]..aa[2], aa[2]..aa[3], aa[3]..aa[4]
  // are 5..5, 5..0 and 0..0, so only the last one finds nodes (z = 0).
  for (const char* line : {"define_dimension,aa,4", "dim,aa[1],5", "dim,aa[2],5", "dim,aa[3],0", "dim,aa[4],0"})
    run_line(*st, line);
  EXPECT_EQ(run_line(*st, "elemsel,n,z,aa[1],aa[2],,3,1"),
            "新規選択  Ｚ座標値で選択 座標値＝5to 5　で選択　number of element sellcted=3  number of whole elements=13");
  EXPECT_EQ(flagged_elems(*st), (Nums{9, 10, 11}));
  EXPECT_EQ(flagged_nodes(*st), range(1, 9));
  EXPECT_EQ(run_line(*st, "elemsel,n,ze,aa[1],aa[2],,3,1"),
            "新規選択  Ｚ座標値で要素直接選択 座標値＝5to 5　で選択　number of element sellcted=3  number of whole elements=13");
  EXPECT_EQ(flagged_elems(*st), (Nums{9, 10, 11}));
  st->mesh.coord_sys[0] = 12;
  select_elems(*st, {2});
  // A spherical system refuses the direct pass; the report follows with a count of 0.
  EXPECT_EQ(run_line(*st, "elemsel,n,ze,0,10"),
            "新規選択  Ｚ座標値で要素直接選択 座標値＝0to 10　で選択　number of element sellcted=0  number of whole elements=13");
  EXPECT_EQ(messages(*st).end()[-2], "ERRPR ERROR iregal use");
  EXPECT_TRUE(st->script_error);
  EXPECT_EQ(flagged_elems(*st), (Nums{2}));
  EXPECT_EQ(st->mesh.sel.elem_sel_count, 0);
}

TEST(ElemSelect, NumberAndAttributeRanges) {
  run_cases({
      {"elemsel,n,e,1,10,3", {}, {}, {1, 4, 7, 10}, "Sellct elements by element property 新規選択  1 to 10  e  number of Selectel elements=4"},
      {"elemsel,n,e,1,10,4", {}, {}, {1, 5, 9}, "Sellct elements by element property"},
      {"elemsel,n,e,-5", {}, {}, range(9, 13), "Sellct elements by element property 新規選択  9 to 13"},
      {"elemsel,n,e,3,3,*", {}, {}, {3}, "Sellct elements by element property"},
      {"elemsel,n,rea,2", {}, {}, {5, 6, 7, 8}, "Sellct elements by element property"},
      {"elemsel,n,real,9", {}, {}, {12, 13}, "Sellct elements by element property"},
      {"elemsel,a,mat,3", {}, {1}, {1, 9, 10}, "Sellct elements by element property 追加選択"},
      {"elemsel,n,typ,2,3", {}, {}, {9, 10, 11}, "Sellct elements by element property"},
      {"elemsel,n,type,5", {}, {}, {13}, "Sellct elements by element property"},
      {"elemsel,n,mat,1,1,,3,2", {}, {}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13}, "Sellct elements by element property"},
      {"elemsel,n,e,1,2,1,3,5", {}, {}, {1, 2, 6, 7, 11, 12}, "Sellct elements by element property"},
      {"elemsel,d,rea,1", {}, {1, 5, 9}, {5, 9}, "Sellct elements by element property"},
  });
  // Japanese: the window texts of the pass follow the count.
  auto ja = block(false);
  EXPECT_EQ(run_line(*ja, "elemsel,n,材料番号,3"), "新規選択  材料番号で選択 　選択要素数=2  全体要素数=13   3～3 Step=1 mode=0 を選択");
  EXPECT_EQ(run_line(*ja, "elemsel,n,要素タイプ,1,3"), "新規選択  要素タイプで選択 　選択要素数=11  全体要素数=13   1～3 Step=1 mode=0 を選択");
  // The base: elements below it are left out.
  auto st = block();
  st->mesh.sel_counters[1] = 11;
  select_elems(*st, {1});
  run_line(*st, "elemsel,n,e,1,20");
  EXPECT_EQ(flagged_elems(*st), range(11, 13));
}

// Refused lines report and fail the run after the preparation of the element flags; the node
// flags stay as they were.
TEST(ElemSelect, RefusalsComeAfterThePreparation) {
  struct Refusal {
    const char* line;
    const char* message;
  } cases[] = {
      {"elemsel,alld,e,-5,3", "Error Please do not set any figue from 4th to 7th input "},
      {"elemsel,n,e,-5,,,,2", "Error Please do not set any figue from 4th to 7th input "},
      {"elemsel,r,typ,1,1,1,2,5", "ERROR ERROR 1st Item must be \"n\" oterwise 6th Item must be blunk"},
      {"elemsel,n,mat,1,5,1,3,4", "Error 　8th Item muset be greter than 5"},
      {"elemsel,alld,mat,1,1,1,3", "ERROR ERROR　Number of Operation =3 Step=0"},
      {"elemsel,n,e,1,5,1,10001,10", "ERROR ERROR　Number of Operation =10001 Step=10 number from1 to 5"},
      {"elemsel,alld,n,1,10,1,3", "ERROR ERROR　Number of Operation =3 Step=0"},
      {"elemsel,n,n,1,10,1,20,30000000", "ERROR ERROR　Number of Operation =20 Step=30000000 number from1 to 10"},
      {"elemsel,alld,y,0,90", "ERRPR ERROR iregal use"},  // in a spherical system
  };
  auto shared = block();
  for (const auto& c : cases) {
    State* st = shared.get();
    build_block(*st);
    st->mesh.sel_counters[1] = 3;
    if (std::string(c.line).find(",y,") != std::string::npos) st->mesh.coord_sys[0] = 12;
    select_nodes(*st, {5});
    select_elems(*st, {1, 4});
    EXPECT_EQ(run_line(*st, c.line), c.message) << c.line;
    EXPECT_TRUE(st->script_error) << c.line;
    // The preparation has run: element 1 lies below the base, and mode -2 selected every
    // element from the base.
    const bool whole = std::string(c.line).starts_with("elemsel,alld");
    EXPECT_EQ(flagged_elems(*st), whole ? range(3, 13) : Nums{4}) << c.line;
    EXPECT_EQ(flagged_nodes(*st), (Nums{5})) << c.line;
  }
  // Element numbers out of creation order (as the number survey after a read finds them)
  // refuse the element-number form only.
  auto st = block();
  st->model.elem_attr[13][4] = 99;
  core::Define_EPmax(*st);
  EXPECT_EQ(run_line(*st, "elemsel,n,e,1,5"),
            "ERROR ERROR Element Number oreder must be from One to Elemmax.   This process cannot be proceed");
  EXPECT_TRUE(flagged_elems(*st).empty());
  run_line(*st, "elemsel,n,rea,1");
  EXPECT_EQ(flagged_elems(*st), range(1, 4));
  // At compatibility level 1 a step must divide the range.
  st->forms.form1_toprow.gokan_c.item_index = 1;
  st->model.elem_attr[13][4] = 13;
  core::Define_EPmax(*st);
  EXPECT_EQ(run_line(*st, "elemsel,n,e,1,10,4"), "ERROR ERROR Cannot be divided by 4");
  EXPECT_EQ(flagged_elems(*st), range(1, 4));
}

// A line of no form is refused after the preparation of the flags (the mode -2 preset, the
// elements below the base deselected); a wrong second item still ends with the element pass on
// the selected nodes (its report follows the error, which the message list no longer takes).
TEST(ElemSelect, WrongItemsComeAfterThePreparation) {
  struct Case {
    const char* line;
    std::int32_t base;
    Nums after;
    const char* error;
  } cases[] = {
      {"elemsel,x,0", 3, {4}, "ERROR 2nd item must be  n,r,a,all,salln(snall),salln1."},
      {"elemsel,n,qq", 1, {9, 10, 11}, "エラー、恐らく、３番目項目入力に問題があります。  "},
      {"elemsel,n,reals,2", 1, {9, 10, 11}, "エラー、恐らく、３番目項目入力に問題があります。  "},
      {"elemsel,alld,qq", 1, {1, 2, 3, 4, 5, 6, 7, 8, 12, 13}, "エラー、恐らく、３番目項目入力に問題があります。  "},
  };
  auto shared = block();
  for (const auto& c : cases) {
    State* st = shared.get();
    build_block(*st);
    st->mesh.sel_counters[1] = c.base;
    select_nodes(*st, kBottom);
    select_elems(*st, {1, 4});
    EXPECT_EQ(run_line(*st, c.line), c.error) << c.line;
    EXPECT_TRUE(st->script_error) << c.line;
    EXPECT_EQ(flagged_elems(*st), c.after) << c.line;
    EXPECT_EQ(flagged_nodes(*st), kBottom) << c.line;
    const bool pass_ran = std::string(c.line) != "elemsel,x,0";
    EXPECT_EQ(st->mesh.sel.elem_sel_count, pass_ran ? std::int32_t(c.after.size()) : 0) << c.line;
  }
}

TEST(ElemSelect, SharedNodesByUseCount) {
  auto st = block();
  // Use counts: the block's corners 1, its centre 8; shells and bars add to nodes 1..6, 10..14.
  const std::string msg = run_line(*st, "elemsel,n,kyouyu,1");
  EXPECT_EQ(msg, "選択要素数=6  選択節点数=6");
  EXPECT_EQ(flagged_elems(*st), range(3, 8));
  EXPECT_EQ(flagged_nodes(*st), (Nums{7, 9, 19, 21, 25, 27}));
  EXPECT_EQ(st->forms.form1_params.elf_real.items.items().front(), "1");
}

TEST(ElemSelect, BaseAndMadeByTheScriptFile) {
  auto st = block();
  st->mesh.sel_counters[1] = 5;
  select_elems(*st, {1, 2});
  EXPECT_EQ(run_line(*st, "elemsel,all"), "Select whole elements　Number of elements=9");
  EXPECT_EQ(flagged_elems(*st), range(5, 13));
  EXPECT_EQ(st->mesh.sel.elem_sel_count, 9);
  st->mesh.sel_counters[1] = 1;
  for (int e = 1; e <= 8; ++e) st->model.elem_flag[std::size_t(e)][4] = 1;  // the block existed before
  run_line(*st, "elemsel,mall");
  EXPECT_EQ(flagged_elems(*st), range(9, 13));
  run_line(*st, "elemsel,ball");
  EXPECT_EQ(flagged_elems(*st), range(1, 8));
  select_elems(*st, {1});
  run_line(*st, "elemsel,a,vall");
  EXPECT_EQ(flagged_elems(*st), (Nums{1, 9, 10, 11, 12, 13}));
}

}  // namespace
