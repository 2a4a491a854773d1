// The standard .tvx file: header counts that match what follows, node and element rows, the
// result block of the nodes only, and a refused write that leaves the old file whole.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "core/model_tables.h"
#include "core/state.h"
#include "output/standard_tvx.h"
#include "platform/platform.h"
#include "support/golden.h"
#include "support/run_script.h"
#include "support/saved_deck.h"
#include "support/test_state.h"
#include "forms/forms.h"
#include "forms/TForm1_menus.h"
#include "forms/TForm1_progress.h"
#include "forms/TForm1_view.h"

namespace {

// Builds seven nodes and three elements of four, two and eight listed nodes. The first element is
// made under rea,-3 and the others under rea,1, so the expected rows cover a negative number too.
// A failing script is reported here, before a file comparison could hide the cause.
std::unique_ptr<State> small_model(const std::string& name) {
  auto st = make_work_folder_state(name, true);
  run_script(*st,
             "node,1,0,0,0\nnode,2,1.2345,0,0\nnode,3,1,1,0\nnode,4,0,1,0\nnode,5,0,0,1\nnode,6,1,0,1\nnode,7,1,1,1\n"
             "rea,-3\nelem,1,2,3,4\nrea,1\nelem,1,2\nelem,1,2,3,3,5,6,7,7\nend\n");
  EXPECT_FALSE(st->script_error) << messages(*st).back();
  return st;
}

// The model part as exact bytes, CR LF included. Whole numbers fill ten places with leading zeros
// and a minus sign takes one of them, so -3 becomes -000000003. Each element has two rows: its
// number and settings first, its nodes on the next.
const char* const kModel =
    "NODES-ELEMENTS ,0000000007,0000000003\r\n"
    "0000000001,0.0000000000E+00,0.0000000000E+00,0.0000000000E+00,\r\n"
    "0000000002,1.2345000000E+00,0.0000000000E+00,0.0000000000E+00,\r\n"
    "0000000003,1.0000000000E+00,1.0000000000E+00,0.0000000000E+00,\r\n"
    "0000000004,0.0000000000E+00,1.0000000000E+00,0.0000000000E+00,\r\n"
    "0000000005,0.0000000000E+00,0.0000000000E+00,1.0000000000E+00,\r\n"
    "0000000006,1.0000000000E+00,0.0000000000E+00,1.0000000000E+00,\r\n"
    "0000000007,1.0000000000E+00,1.0000000000E+00,1.0000000000E+00,\r\n"
    "0000000001,-000000003,0000000001,0000000001,\r\n"
    "0000000001,0000000002,0000000003,0000000004,\r\n"
    "0000000002,0000000001,0000000001,0000000001,\r\n"
    "0000000001,0000000002,\r\n"
    "0000000003,0000000001,0000000001,0000000001,\r\n"
    "0000000001,0000000002,0000000003,0000000003,0000000005,0000000006,\r\n";

TEST(StandardTvx, ModelOnlyAndWithTheNodesValues) {
  auto st = small_model("tvx_model");
  const std::string dir = st->plat.env.root + "/C/TOLVATEMP/";
  // With false no results go out: the iteration count and both output headers are zero, and the
  // file is compared whole, so a stray result block would fail the test.
  ASSERT_TRUE(output::output_hyoujyun(*st, "C:\\TOLVATEMP\\m.tvx", false).ok);
  EXPECT_TRUE(same_bytes(read_all(dir + "m.tvx"), cat("ITERATION       ,0000000000,\r\n"
                                                      "NODE OUTPUT     ,0000000000,0000000000,0000000000,\r\n"
                                                      "\r\n"
                                                      "ELEM OUTPUT     ,0000000000,0000000000,0000000000,\r\n"
                                                      "\r\n",
                                                      kModel)));
  // In each node's row of node_vec, columns 1 to 3 are written as displacements and column 4 as
  // the temperature. Node 2 gets 20 + 2 = 22, which is the 2.2000000000E+01 looked for below.
  for (int k = 1; k <= 7; ++k) st->model.node_vec[std::size_t(k)][4] = 20 + k;
  st->model.node_vec[2][1] = -0.5;
  ASSERT_TRUE(output::output_hyoujyun(*st, "C:\\TOLVATEMP\\r.tvx", true).ok);
  const std::string r = read_all(dir + "r.tvx");
  // The 4 in the node header is the number of values per node, and the line after it has one flag
  // for each of them.
  const std::string head = "ITERATION       ,0000000001,\r\nNODE OUTPUT     ,0000000004,0000000000,0000000000,\r\n1,1,1,1,\r\n";
  EXPECT_EQ(r.substr(0, head.size()), head);
  const std::size_t block = r.find("ITER= 0000000001  NODE LAYER(DISP-Temp)= ,0000000001\r\n");
  ASSERT_NE(block, std::string::npos);
  // The search starts at the block's heading, because node 2 also has a row among the coordinates.
  // A negative value gives up one decimal for its sign, so -5.000000000E-01 is as wide as
  // 0.0000000000E+00.
  EXPECT_NE(r.find("0000000002,-5.000000000E-01,0.0000000000E+00,0.0000000000E+00,2.2000000000E+01,\r\n", block),
            std::string::npos);
  // Seven value rows, one per node, and nothing after them.
  std::size_t rows = 0;
  // p starts on the line end of the heading and moves from one line end to the next, counting the
  // line that follows. It stops at the line end that is the last byte of the file.
  for (std::size_t p = r.find('\n', block); p + 1 < r.size(); p = r.find('\n', p + 1)) ++rows;
  EXPECT_EQ(rows, 7u);
  // The panel and progress bar come back.
  EXPECT_TRUE(st->forms.form1_view.Panel26.visible);
  EXPECT_FALSE(st->forms.form1_progress.ProgressBar1.visible);
}

TEST(StandardTvx, MenuItemsAskAndARefusedWriteKeepsTheOldFile) {
  auto st = small_model("tvx_menu");
  const std::string dir = st->plat.env.root + "/C/TOLVATEMP/";
  // The temporary stream is closed at the end of this statement, so the old bytes are on disk
  // before the menu handler looks at the file.
  std::ofstream(dir + "m.tvx", std::ios::binary) << "old\r\n";
  // Answered No: nothing written.
  st->forms.form1_menus.SaveDialog1.queued_answers.push_back("C:\\TOLVATEMP\\m.tvx");
  // Dialogs take their answers from queues, so both the file name and the No must be in place
  // before the click.
  st->plat.dialogs.queued.push_back(platform::Answer::No);
  output::out_tvx_1Click(*st);
  EXPECT_EQ(read_all(dir + "m.tvx"), "old\r\n");
  // The question is recorded even when it is answered No. Its ending tells the user whether an
  // existing file would be overwritten or a new one made.
  EXPECT_EQ(st->plat.dialogs.shown.back().text, "C:\\TOLVATEMP\\m.tvxに書込みます　▼▲上書保存▲▼");
  // A folder that does not exist: a message, nothing written.
  const auto r = output::output_hyoujyun(*st, "C:\\TOLVATEMP\\none\\m.tvx", false);
  EXPECT_FALSE(r.ok);
  // A new file is written after the question.
  st->forms.form1_menus.SaveDialog1.queued_answers.push_back("C:\\TOLVATEMP\\n.tvx");
  // No answer is queued for the question this time and the write still goes ahead. This menu item
  // writes the result block as well, which the search for "ITER= " proves.
  output::out_tvx_2Click(*st);
  EXPECT_EQ(st->plat.dialogs.shown.back().text, "C:\\TOLVATEMP\\n.tvxに書込みます　★新規作成★");
  EXPECT_NE(read_all(dir + "n.tvx").find("ITER= "), std::string::npos);
}

}  // namespace
