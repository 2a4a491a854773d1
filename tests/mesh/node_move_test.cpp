// The node move: short and block forms, the node-variable families, cylindrical systems and the
// refusals that move nothing.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "core/state.h"
#include "mesh/node_move.h"
#include "mesh/select_stand_in.h"
#include "support/probes.h"
#include "support/run_script.h"
#include "support/test_state.h"

namespace {

// Node 1 is the only selected node and the one that should move; node 2 stays unselected to show
// that a move leaves other nodes alone.
const char* kNodes = "node,1,2,4,6\nnode,2,10,10,10\nnodesel,1,1\n";

// Compares global coordinates with a small tolerance, since moves in a cylindrical system pass
// through sines and cosines.
void expect_at(State& st, int n, std::array<double, 3> want, const std::string& what) {
  const auto got = node_at(st, n);
  for (int a = 0; a < 3; ++a) EXPECT_NEAR(got[std::size_t(a)], want[std::size_t(a)], 1e-9) << what << " node " << n << " axis " << a;
}

// Every case halves node 1 from (2, 4, 6) to (1, 2, 3), so one set of expectations serves all
// forms. In the last block b starts as xsel = 2 and c is 0.5; the condition holds, b becomes 1,
// and the final line gives 1, 4*0.5 and 6*0.5.
TEST(NodeMove, ShortAndBlockFormsMoveTheSelectedNodes) {
  struct Case {
    const char* lines;
    const char* message;
  } cases[] = {
      {"movenode,xmot*0.5,ymot*0.5,zmot*0.5", "選択節点を移動させました  xmot*0.5 , ymot*0.5 , zmot*0.5 mot"},
      {"節点移動,xsel/2,ysel/2,zsel/2", "選択節点を移動させました  xsel/2 , ysel/2 , zsel/2 sel"},
      {"movenode,start\naaaa=xmot*0.5\naaaa,ymot*0.5,zmot*0.5\nmovenode,end", "節点移動処理を終了"},
      // After an acceptable first line any line is taken; comments are passed over.
      {"movenode,start\n! halve\nb=xsel\nc=0.5\nif,c>0,then,b=b*c\nb,ysel*c,zsel*c\nmovenode,end", "節点移動処理を終了"},
  };
  for (const auto& c : cases) {
    auto st = make_test_state(2000, true);
    SelectStandIn stand_in(*st);
    // The line after the block runs as a command of its own.
    run_script(*st, std::string(kNodes) + c.lines + "\nnode,50,1,1,1\nend\n");
    ASSERT_FALSE(st->script_error) << c.lines << ": " << messages(*st).back();
    expect_at(*st, 1, {1, 2, 3}, c.lines);
    expect_at(*st, 2, {10, 10, 10}, c.lines);
    // Node 50 exists only if reading resumed right after the move, with no block line run twice or
    // swallowed.
    expect_at(*st, 50, {1, 1, 1}, c.lines);
    EXPECT_TRUE(has_message(*st, c.message)) << c.lines;
  }
}

// The nodes are entered before cyl and so are global; afterwards xsel, ysel and zsel stand for r,
// theta and z. Node 1 turns from 0 to 90 degrees at r = 10, node 2 from 90 to 180 at r = 5.
TEST(NodeMove, CylindricalSystemTurnsTheNodes) {
  auto st = make_test_state(2000, true);
  SelectStandIn stand_in(*st);
  run_script(*st, "node,1,10,0,3\nnode,2,0,5,0\nnodesel,1,2\ncyl,0,0,0\nmovenode,xsel,ysel+90,zsel\nend\n");
  ASSERT_FALSE(st->script_error) << messages(*st).back();
  expect_at(*st, 1, {0, 10, 3}, "turned");
  expect_at(*st, 2, {-5, 0, 0}, "turned");
}

// The two variable families may not meet, whether on one line or through an assignment such as
// a=xsel followed by zmot. The first line of a block is held to a stricter rule than later ones:
// b=2 is refused here, while c=0.5 passes above as a second assignment. The line just before the
// end must hold the coordinates.
TEST(NodeMove, RefusalsMoveNothing) {
  struct Case {
    std::string lines;
    const char* message;
  } cases[] = {
      {"nodesel,none\nmovenode,xsel,ysel,zsel", "エラー　節点が選択されていません。"},
      {"nodesel,none\nmovenode,start\nxsel,ysel,zsel\nmovenode,end", "エラー　節点が選択されていません。"},
      {"movenode,xsel,ysel", "エラー　start　を入力して下さい"},
      {"movenode,xsel,zmot,0", "error error. Use of both xmot and xsel is not acceptable"},
      {"movenode,start\na=xsel\na,zmot,0\nmovenode,end", "error error. Use of both xmot and xsel is not acceptable"},
      {"movenode,start\nb=2\nxsel,ysel,zsel\nmovenode,end",
       "エラー　節点移動では、等式　又は　if文　(if,x>0,then,a=1など)　のみ記述可能です"},
      {"movenode,start\nxsel,ysel,zsel\n!\nmovenode,end",
       "エラー　節点移動では、end 手前一行（のみ）は、空白文・コメント文を利用できません。"},
      {"movenode,start\nmovenode,end", "No line of coordinates between start and end"},
      {"movenode,start\nxsel,ysel,zsel\n" + std::string(30, '\n') + "movenode,end",
       "エラー　節点移動,end　を設定されていません"},
      {"movenode,xsel+undefined_name,ysel,zsel", ""},
  };
  for (const auto& c : cases) {
    auto st = make_test_state(2000, true);
    SelectStandIn stand_in(*st);
    run_script(*st, std::string(kNodes) + c.lines + "\nend\n");
    EXPECT_TRUE(st->script_error) << c.lines;
    EXPECT_TRUE(has_message(*st, c.message)) << c.lines << ": " << messages(*st).back();
    // Node 1 is the one the setup selects, so it would show a move made before the refusal.
    expect_at(*st, 1, {2, 4, 6}, c.lines);
  }
}

// An expression that fails only for a later node (an array index taken from its coordinate) is
// reported at the line in both forms, and that node keeps its place.
TEST(NodeMove, AFailureAtALaterNodeIsReported) {
  // The array has two entries. Node 1 has x = 1 and reads tab[1] = 7, but node 2 has x = 5 and
  // asks for tab[5], so the expression fails only once the second node is reached.
  const std::string setup = "define_dimension,tab,2\ndim,tab[1],7\ndim,tab[2],8\nnode,1,1,0,0\nnode,2,5,0,0\nnodesel,1,2\n";
  for (const char* lines : {"movenode,tab[xsel],ysel,zsel", "movenode,start\na=xsel\ntab[a],ysel,zsel\nmovenode,end"}) {
    auto st = make_test_state(2000, true);
    SelectStandIn stand_in(*st);
    run_script(*st, setup + lines + "\nend\n");
    EXPECT_TRUE(st->script_error) << lines;
    EXPECT_TRUE(has_message(*st, "ERROR、Wrong array definition")) << lines << ": " << messages(*st).back();
    // Nodes handled before the failure keep their new place; the move is not rolled back.
    expect_at(*st, 1, {7, 0, 0}, lines);
    expect_at(*st, 2, {5, 0, 0}, lines);
  }
}

// Letter case is ignored, so XSEL counts as the third hit in the first text. Counting ends at the
// exclamation mark: a word found only behind it gives 0, as does an empty text.
TEST(NodeMove, WordCountsStopAtAComment) {
  struct Case {
    const char* text;
    const char* word;
    int count;
  } cases[] = {{"xsel+ysel*XSEL", "sel", 3}, {"xmot!xsel", "sel", 0}, {"a!b", "mot", 0}, {"", "sel", 0}};
  for (const auto& c : cases) EXPECT_EQ(mesh::num_buf(c.text, c.word), c.count) << c.text;
}

}  // namespace
