// The recording commands of the output plan, run as script lines on a small state.
#include <gtest/gtest.h>

#include <string>

#include "core/app_state.h"
#include "core/model_tables.h"
#include "core/output_plan.h"
#include "core/state.h"
#include "output/line_template.h"
#include "output/node_output.h"
#include "script/script_state.h"
#include "support/run_script.h"
#include "support/test_state.h"

namespace {

// Slots are read by the plan's own numbering, which starts at 1. The result refers into the state,
// so it must not outlive st.
const std::string& line(const State& st, int k) { return st.output_plan.out_line_tab[std::size_t(k)]; }

// The output line comes first and the solver line after it. Slot 1 and the count in
// out_file_range[3] stay empty even though the solver is defined later in the same script, so a
// refused line is not kept for later.
TEST(PlanCommands, NothingIsRecordedBeforeTheSolverCommand) {
  auto st = make_test_state(200, true);
  run_script(*st, "output,\"x\"\nsolver,nisa,.nis\nend\n");
  EXPECT_TRUE(has_message(*st, "ERROR　ERROR.　Solver is not defined yet."));
  EXPECT_EQ(st->output_plan.out_file_range[3], 0);
  EXPECT_EQ(line(*st, 1), "");
}

// Text lines and file changes share one run of slots: a, b.nis, c, d.nis and e.nis take 1 to 5.
// The "Number of use" messages count the texts alone, so c is reported as 2 although it sits in
// slot 3.
TEST(PlanCommands, TextLinesAndFileChangesAreCountedApart) {
  auto st = make_test_state(200, true);
  run_script(*st, "solver,nisa,.nis\noutput,\"a\"\nchange_f,\"b.nis\",12\noutput,\"c\"\nchange_f,\"d.nis\"\n"
                  "change_f,\"e.nis\",clear\nend\n");
  ASSERT_FALSE(st->script_error);
  EXPECT_TRUE(has_message(*st, "Write down File to a Number of use=1"));
  EXPECT_TRUE(has_message(*st, "Write down File to c Number of use=2"));
  // The item after the file name fills three columns, right-aligned. 12 gives " 12", an omitted
  // item gives "  0" and clear is stored as 999, which leaves no blank after the name.
  EXPECT_EQ(line(*st, 2), "b.nis 12");
  EXPECT_EQ(line(*st, 4), "d.nis  0");
  EXPECT_EQ(line(*st, 5), "e.nis999");
  EXPECT_EQ(st->output_plan.out_line_count, 5);
  EXPECT_EQ(st->output_plan.out_file_range[3], 5);
}

TEST(PlanCommands, FileChangeRefusals) {
  struct Case {
    const char* text;
    const char* message;
  };
  // One row for each refusal: a quotation mark left open, a full path whose second item is not
  // new, a number of 100, and a file name without a period.
  const Case cases[] = {
      {"change_f,\"b.nis,new", "ERROR ERRR at Input 1st item"},
      {"change_f,\"D:\\x\\b.nis\",3", "ERROR Error in case of Full path 2nd item must be new"},
      {"change_f,\"b.nis\",100", "ERROR Error wrong usage of 2nd item"},
      {"change_f,\"bnis\",new", "ERROR ERROR use of period is necessary bnis new"},
  };
  // A new state for each row keeps the error flag and messages of one refusal from standing in for
  // those of the next.
  for (const Case& c : cases) {
    auto st = make_test_state(200, true);
    run_script(*st, std::string("solver,nisa,.nis\noutput,\"a\"\n") + c.text + "\nend\n");
    EXPECT_TRUE(st->script_error) << c.text;
    EXPECT_TRUE(has_message(*st, c.message)) << c.text;
  }
}

// A converted text line takes the names of the output file and the solver at the time it is
// recorded; a conversion asked of a line with no placeholder is refused.
TEST(PlanCommands, ConvertedTextLinesTakeTheOutputFileNames) {
  struct Case {
    const char* text;
    const char* line;  // nullptr: refused
  };
  // With the save name D:\work\beam.msh, aat_3 gives beam.msh, dnamy gives the folder with its
  // closing backslash, and aat_2.cnt gives the full path with the extension cnt. Text around the
  // placeholder, such as "!MESH,NAME=fstrMSH,FILE=" or "cd ", stays as it was.
  const Case cases[] = {
      {"output,\"aat_4.msh\",,henkanf", "beam.msh"},
      {"output,\"!MESH,NAME=fstrMSH,FILE=aat_3\",,henkan", "!MESH,NAME=fstrMSH,FILE=beam.msh"},
      {"output,\"cd dnamy\",,HENKAND", "cd D:\\work\\"},
      {"output,\"aat_2.cnt\",,henkan", "D:\\work\\beam.cnt"},
      {"output,\"no placeholder\",,henkan", nullptr},
  };
  for (const Case& c : cases) {
    auto st = make_test_state(200, true);
    st->app.save_file_name[1] = "D:\\work\\beam.msh";
    run_script(*st, std::string("solver,nisa,.nis\n") + c.text + "\nend\n");
    if (c.line == nullptr) {
      EXPECT_TRUE(st->script_error) << c.text;
      EXPECT_TRUE(has_message(*st, "ERROR ERROR not aceptable! aat** must be needed.")) << c.text;
      EXPECT_EQ(line(*st, 1), "") << c.text;
      continue;
    }
    // back() on an empty list is undefined, so the failure text looks at empty() first.
    EXPECT_FALSE(st->script_error) << c.text << ": " << (messages(*st).empty() ? std::string() : messages(*st).back());
    EXPECT_EQ(line(*st, 1), c.line) << c.text;
  }
}

// Heat-transfer conditions take descriptions up to the limit itself; the one after it is refused
// before anything is recorded.
TEST(PlanCommands, HeatConditionsFillTheDescriptionsToTheLimit) {
  // The loop in the script repeats the command limit + entries times. With 0 the last command
  // lands exactly on the limit and the script ends cleanly; with 1 the extra command sets
  // script_error while the count stays at the limit.
  for (const int entries : {0, 1}) {
    auto st = make_test_state(200, false);
    // The limit is read from the state instead of being written as a number, so the test still
    // meets the boundary if the table size changes.
    const std::int32_t limit = st->app.node_ele_out;
    const std::string count = std::to_string(limit + entries);
    run_script(*st, "solver,heat,.nis\nnode,1,0,0,0\nnodesel,all\nloop1,i=1,i=" + count + "\n伝熱条件出力\nloopend1\nend\n");
    EXPECT_EQ(st->output_plan.out_plan_counts[0], limit) << count;
    EXPECT_EQ(st->script_error, entries == 1) << count;
    EXPECT_TRUE(has_message(*st, "フィン伝熱領域を設定します   出力タイプ= 121　　計算ソフトID=2    出力記述回数=【" +
                                     std::to_string(limit) + "】 上限=【" + std::to_string(limit) + "】"));
  }
}

TEST(PlanCommands, TheNinthDigitFormatIsRefused) {
  auto st = make_test_state(200, true);
  std::string s = "solver,nisa,.nis\n";
  for (int k = 1; k <= 8; ++k) s += "format,12,2,," + std::to_string(k) + "\n";
  run_script(*st, s + "end\n");
  EXPECT_FALSE(st->script_error);
  // The settings lie flat, three to a format, so format 8 begins at 3 * 7 = 21 and its third value
  // is at 23.
  EXPECT_EQ(st->output_plan.keta_settings[3 * 7 + 2], 8);  // row 8: integer width 8
  run_script(*st, s + "format,12,2,,9\nend\n");
  EXPECT_TRUE(has_message(*st, "ERROR ERROR Usage Exceed limitation "));
  // Here the second item itself is out of range: 3, where 1 or 2 is accepted.
  run_script(*st, "format,12,3\nend\n");
  EXPECT_TRUE(has_message(*st, "ERROR 2nd item mustt be between 1 to 2"));
}

TEST(PlanCommands, AbaqusBoundaryFlagAndConstraints) {
  auto st = make_test_state(200, true);
  run_script(*st, "solver,abaqus,.inp\noutput,\"*BOUNDARY\"\nend\n");
  EXPECT_EQ(st->output_plan.abaqus_bound_flag, 1);
  run_script(*st, "solver,abaqus,.inp\noutput,\"*Boundary\"\noutput,\"*STEP\"\noutput,\"1,2\"\nend\n");
  EXPECT_EQ(st->output_plan.abaqus_bound_flag, 0);
  run_script(*st, "node,1,0,0,0,3,2,0,0\nnodesel,all\ndisp,0\ndisp,123\nend\n");
  // Two disp commands ran, yet three rows remain and row 3 holds 123, so the rows of disp,0 are
  // not added to those of disp,123. Column 1 holds the node number and column 2 the value.
  ASSERT_EQ(st->output_plan.kousoku_num, 3);
  EXPECT_EQ(st->model.node_vec[3][1], 3.0);
  EXPECT_EQ(st->model.node_vec[3][2], 123.0);
  // The rows are those of node_vec: a command whose nodes would run past them records none and
  // says so.
  const auto rows = std::int32_t(st->model.node_vec.rows()) - 1;
  // Whole commands are counted, so the division drops the remainder. If there were 100 rows, two
  // commands would fill 80 and the third, needing 120, would be refused as a whole with 20 rows
  // still free.
  const std::int32_t fits = rows / 40;  // commands of 40 nodes that fit
  run_script(*st, "loop1,i=1,i=40\nnode,i,i,0,0\nloopend1\nnodesel,all\nloop1,k=1,k=" + std::to_string(fits + 1) +
                      "\ndisp,1\nloopend1\nend\n");
  EXPECT_TRUE(st->script_error);
  // The total is an exact multiple of 40: the refused command leaves no partial rows, and the
  // three rows of the script before are no longer counted.
  EXPECT_EQ(st->output_plan.kousoku_num, fits * 40);
  EXPECT_TRUE(has_message(*st, "ERROR ERROR Too many constraint rows. Limit=" + std::to_string(rows)));
}

// f1, f2 and f5 are the text before the node number, the text between the number and x, and the
// text after z. The separators between the coordinates are not compared.
TEST(PlanCommands, NodeOutputForms) {
  struct Case {
    const char* line;
    const char* f1;
    const char* f2;
    const char* f5;
  };
  // The kotei form has no commas and fills eight characters for each part: GRID with four blanks,
  // 12 as 00000012, and 0 behind seven blanks. The quoted form gives four texts, so the fifth part
  // stays empty.
  const Case cases[] = {
      {"output_node,nastran,1", "GRID,", ",      1,", ",       0"},
      {"output_node,nastran,kotei,12", "GRID    ", "00000012", "       0"},
      {"output_node,calc", "", ",", ","},
      {"output_node,abaq,,blank", "", " ", " "},
      {"output_node,ansys", "N,", ",", ","},
      {"output_node,\"H\",\"S1\",\"S2\",\"S3\"", "H", "S1", ""},
  };
  for (const Case& c : cases) {
    auto st = make_test_state(200, true);
    run_script(*st, std::string("solver,nisa,.nis\nformat,8,1,,8\nnode,1,0,0,0\nnodesel,all\n") + c.line + "\nend\n");
    ASSERT_FALSE(st->script_error) << c.line;
    const auto& f = st->output_plan.nout_format[1];
    EXPECT_EQ(f[0], c.f1) << c.line;
    EXPECT_EQ(f[1], c.f2) << c.line;
    EXPECT_EQ(f[4], c.f5) << c.line;
  }
  // These rows reuse Case with another meaning: f1 is the expected message, and the two empty
  // texts are not looked at.
  const Case refused[] = {
      {"output_node,abaq,x,y", "エラー　入力3番目で　comma　または　blank　指定願います", "", ""},
      {"output_node,\"H\",S1", "Error Error .   Usage of double quatation is wrong.", "", ""},
      {"output_node,\"H,", "Error Error .   Usage of double quatation is wrong.", "", ""},
  };
  for (const Case& c : refused) {
    auto st = make_test_state(200, true);
    run_script(*st, std::string("solver,nisa,.nis\nnode,1,0,0,0\nnodesel,all\n") + c.line + "\nend\n");
    EXPECT_TRUE(has_message(*st, c.f1)) << c.line;
  }
  // The node exists but no nodesel line follows it, so there is nothing to write out.
  auto none = make_test_state(200, true);
  run_script(*none, "solver,nisa,.nis\nnode,1,0,0,0\noutput_node,calc\nend\n");
  EXPECT_TRUE(has_message(*none, "ERROR ERROR No Node has sellected "));
}

TEST(PlanCommands, ElfNames) {
  // The first letter moves fastest: 1 gives N, and by 3 it is back at M with the second letter on
  // B. At 18252 the first four characters are back at MAA0 and the fifth turns from blank to K.
  // 73008 is 4 * 18252 and gives the first name again, so names repeat from there.
  const std::pair<int, const char*> cases[] = {{0, "MAA0 "}, {1, "NAA0 "}, {3, "MBA0 "}, {18252, "MAA0K"}, {73008, "MAA0 "}};
  for (const auto& [n, name] : cases) EXPECT_EQ(output::Int_to_Elf(0, n), name) << n;
}

}  // namespace
