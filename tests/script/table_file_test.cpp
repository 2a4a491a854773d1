// Table data files and nodal temperature files read through the file-input command.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "core/model_tables.h"
#include "core/state.h"
#include "script/expression.h"
#include "script/script_state.h"
#include "script/table_file.h"
#include "support/run_script.h"
#include "support/test_state.h"
#include "forms/forms.h"
#include "forms/TForm11.h"
#include "forms/TForm14.h"

namespace {

// Drops the two characters of the drive and turns the separators, so C:\a\b becomes /a/b. A text
// shorter than two characters makes substr throw.
std::string linux_of(const std::string& windows) {
  std::string p = windows.substr(2);
  for (char& c : p)
    if (c == '\\') c = '/';
  return p;
}

// A state whose script folder is known (one run made) holding `name` with `text`.
std::unique_ptr<State> with_file(const std::string& name, const std::string& text, bool english = true) {
  auto st = make_test_state(2000, english);
  run_script(*st, "end\n");
  // The temporary stream closes at the end of this statement, so the file is complete before a
  // script reads it. Binary mode keeps the \r\n line ends as the test wrote them.
  std::ofstream(linux_of(st->script.run.macro_path) + "/" + name, std::ios::binary) << text;
  return st;
}

double value(State& st, const std::string& expr) { return script::Buf_To_Float(st, 1, expr); }

const std::string kArrays = "define_dimension,table_x,5,8\ndefine_dimension,table_y,5,8\n";
// Two blocks with the ids 1/10 and 1/20, holding three rows and two. The spelling varies on
// purpose of the checks: a line before the first start, blanks around the ids, no comma between
// id1 and id2, a third column, and END in capitals.
const std::string kTwoBlocks =
    "curves\r\n start , id1 = 1 , id2 = 10\r\n0,1.5\r\n1,2.5,ignored\r\n2,4\r\nend\r\n"
    "start,id1=1id2=20\r\n0,7\r\n5,9\r\nEND\r\n";

// Block k fills row k of both arrays. Column 1 of table_y holds its row count and column 2 of
// table_x its id2, while table_y[1][2] holds the number of blocks. Points begin at column 3, so
// the second point of block 2, 5,9, puts 9 into table_y[2][4]. The ids 1 and 20 lead tid_to_k to
// row 2; 1 and 30 match no block and give 0.
TEST(TableFile, BlocksGoIntoTheArraysAndTidToKFindsThem) {
  auto st = with_file("table_k.csv", kTwoBlocks);
  run_script(*st, kArrays + "inputfile,table_k,.csv\ntemp,a,tid_to_k,1,20\ntemp,b,tid_to_k,1,30\n"
                            "temp,c,table_y[2][4]\nend\n");
  ASSERT_FALSE(st->script_error) << messages(*st).back();
  EXPECT_TRUE(has_message(*st, "Start Reading table data file "));
  EXPECT_EQ(value(*st, "table_y[1][2]"), 2);
  EXPECT_EQ(value(*st, "table_y[1][1]"), 3);
  EXPECT_EQ(value(*st, "table_y[2][1]"), 2);
  EXPECT_EQ(value(*st, "table_x[1][2]"), 10);
  EXPECT_EQ(value(*st, "table_x[2][2]"), 20);
  EXPECT_EQ(value(*st, "table_x[1][4]"), 1);
  EXPECT_EQ(value(*st, "table_y[1][4]"), 2.5);  // y stops at the second comma
  EXPECT_EQ(value(*st, "a"), 2);
  EXPECT_EQ(value(*st, "b"), 0);
  EXPECT_EQ(value(*st, "c"), 9);
}

TEST(TableFile, ASecondFileAppendsAndTidToKIsZeroWithoutARead) {
  auto st = with_file("table_k.csv", kTwoBlocks);
  // The lookup stands before the first inputfile, which is why z is 0 although the file has a
  // block 1/10. The second read puts its blocks into rows 3 and 4.
  run_script(*st, kArrays + "temp,z,tid_to_k,1,10\ninputfile,table_k,.csv\ninputfile,table_k,.csv\nend\n");
  ASSERT_FALSE(st->script_error) << messages(*st).back();
  EXPECT_EQ(value(*st, "z"), 0);
  EXPECT_EQ(value(*st, "table_y[1][2]"), 4);
  EXPECT_EQ(value(*st, "table_x[4][2]"), 20);
}

TEST(TableFile, Refusals) {
  struct Case {
    // In the last two rows the end is missing in different ways: a second start arrives inside an
    // open block, or the file runs out.
    std::string script, file, message;
  } cases[] = {
      {"define_dimension,table_x,5,8\n", kTwoBlocks,
       "Error to define 2 dimentional array of both tabel_x and table_y is necesarry. But not defined."},
      {"define_dimension,table_x,5,8\ndefine_dimension,table_y,40\n", kTwoBlocks,
       "Error both tabel_x and table_y must be 2 dimensional."},
      {kArrays, "start,id1=1,id2=2\n1,2\nstart,id1=3,id2=4\n", "Error please write down end"},
      {kArrays, "start,id1=1,id2=2\n1,2\n2,3\n", "Error please write down end"},
  };
  for (const auto& c : cases) {
    auto st = with_file("table_k.csv", c.file);
    run_script(*st, c.script + "inputfile,table_k,.csv\ntemp,after,1\nend\n");
    EXPECT_TRUE(st->script_error) << c.message;
    EXPECT_TRUE(has_message(*st, c.message)) << c.message;
  }
  // A file ending inside a block keeps its rows but not the counts.
  auto st = with_file("table_k.csv", "start,id1=1,id2=2\n1,2\n2,3\n");
  run_script(*st, kArrays + "inputfile,table_k,.csv\nend\n");
  EXPECT_EQ(value(*st, "table_y[1][4]"), 3);
  EXPECT_EQ(value(*st, "table_y[1][2]"), 0);
}

// Node 7 sits in slot 4, so a reader that used the node number as the table index would miss it.
const std::string kFourNodes = "node,1,0,0,0\nnode,2,1,0,0\nnode,3,2,0,0\nnode,7,3,0,0\n";

TEST(TemperatureFile, OneLinePerNodeFillsTheColumnAndOpensThePanel) {
  auto st = with_file("temp.txt", "header a\nheader b\n1,100.0,\n2, 25.5,\n3,1.5E+02,\n7,-12.5,\n");
  st->forms.form11.visible = false;
  run_script(*st, kFourNodes + "inputfile,temp,.txt,node_temp,2\nend\n");
  ASSERT_FALSE(st->script_error) << messages(*st).back();
  const auto& m = st->model;
  EXPECT_EQ(m.node_vec[1][4], 100.0);
  EXPECT_EQ(m.node_vec[2][4], 25.5);
  EXPECT_EQ(m.node_vec[3][4], 150.0);  // exponent read whole
  EXPECT_EQ(m.node_vec[4][4], -12.5);
  EXPECT_TRUE(st->forms.form11.visible);
  // Read again while the parameter picture is up: the panel takes its place.
  st->forms.form11.visible = false;
  st->forms.form14.visible = true;
  // The direct call skips the command parser, so the item that held the 2 of the inputfile line,
  // the number of header lines to pass over, is set by hand.
  st->script.script_items[4] = "2";
  script::read_Temperature(*st, 0, st->script.run.macro_path + "\\temp.txt");
  EXPECT_TRUE(st->forms.form11.visible);
  EXPECT_FALSE(st->forms.form14.visible);
}

TEST(TemperatureFile, OtherLineCountsLeaveThePanelAndUnknownNodesChangeNothing) {
  // Five lines stand against four nodes. Numbers 99 and 8 are not in the model, and node 7 has no
  // line, so slot 4 keeps 0.
  auto st = with_file("temp.txt", "1,100.0,\n2,20,\n3,30,\n99,5,\n8,6,\n");
  st->forms.form11.visible = false;
  run_script(*st, kFourNodes + "inputfile,temp,.txt,node_ondo\nend\n");
  ASSERT_FALSE(st->script_error) << messages(*st).back();
  EXPECT_EQ(st->model.node_vec[3][4], 30.0);
  EXPECT_EQ(st->model.node_vec[4][4], 0.0);
  EXPECT_FALSE(st->forms.form11.visible);
}

TEST(TemperatureFile, ABadLineChangesNothing) {
  auto st = with_file("temp.txt", "1,100.0,\nnode two,20,\n");
  run_script(*st, kFourNodes + "inputfile,temp,.txt,node_temp\nend\n");
  EXPECT_TRUE(st->script_error);
  EXPECT_TRUE(has_message(*st, "Error line 2 of the nodal temperature file "));
  EXPECT_EQ(st->model.node_vec[1][4], 0.0);
}

}  // namespace
