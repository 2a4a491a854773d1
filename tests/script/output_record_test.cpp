#include "script/output_record.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/state.h"
#include "script/dispatch.h"
#include "script/messages.h"
#include "script/not_available.h"
#include "script/tokenizer.h"
#include "support/probes.h"
#include "support/run_script.h"
#include "support/test_state.h"
#include "core/output_plan.h"
#include "script/script_state.h"
#include "forms/forms.h"
#include "forms/TForm1_toprow.h"
#include "core/command_handlers.h"
#include "core/post_state.h"

namespace {

using output::kOutEntryMax;
using script::CommandHandlers;

// Recording stand-ins of the output handlers: each lists its name and the op code of the entry
// it finds open.
std::string open_op(const State& st) {
  const auto& plan = st.output_plan;
  return std::to_string(plan.out_entry_type[std::size_t(plan.out_entry_count)][0]);
}
#define STAND_IN(name)                                                         \
  void name(State& st, std::int32_t i) {                                       \
    script::Write_Message(st, i, "called " #name " op=" + open_op(st));       \
  }
namespace stand_in {
STAND_IN(Set_ShutuRyoku)
STAND_IN(Set_ShutuRyoku_Henkou)
STAND_IN(Set_Node_card)
STAND_IN(Set_Elem_Card)
STAND_IN(Set_nout)
STAND_IN(Set_eout_Quad4)
STAND_IN(Set_eout_ansys)
STAND_IN(Set_Dennetu_Out)
// The digit format sets real, exponent and integer digits from items 1 to 3.
void Set_keta(State& st, std::int32_t i) {
  auto& c = st.output_plan.out_plan_counts;
  for (int k = 0; k < 3; ++k) c[std::size_t(5 + k)] = std::stoi(st.script.script_items[std::size_t(1 + k)]);
  script::Write_Message(st, i, "called Set_keta op=" + open_op(st));
}
void Set_eout_Marc(State& st, std::int32_t i, std::int32_t unit, std::int32_t kind) {
  script::Write_Message(st, i, "called Set_eout_Marc " + std::to_string(unit) + " " + std::to_string(kind));
}
void Make_CNT_HEAT(State& st, std::int32_t i, const std::string& data) {
  script::Write_Message(st, i, "called Make_CNT_HEAT " + data);
}
// The solver code and the design-data flag come from items 2 and 3 of the line.
double solver_code(const State& st) { return std::stod("0" + st.script.script_items[2]); }
}  // namespace stand_in
#undef STAND_IN

CommandHandlers stand_ins() {
  CommandHandlers h = build_handlers();
#define USE(name) h.name = &stand_in::name;
  USE(Set_ShutuRyoku) USE(Set_ShutuRyoku_Henkou) USE(Set_Node_card) USE(Set_Elem_Card)
  USE(Set_nout) USE(Set_eout_Quad4) USE(Set_eout_ansys) USE(Set_Dennetu_Out) USE(Set_keta)
  USE(Set_eout_Marc) USE(Make_CNT_HEAT) USE(solver_code)
#undef USE
  return h;
}

class OutputRecord : public ::testing::Test {
 protected:
  // A state in the middle of a run: slot 3 running, the second script file.
  std::unique_ptr<State> fresh(bool english, bool with_stand_ins = true) {
    auto st = make_test_state(2000, english);
    if (with_stand_ins) st->handlers = handlers_;
    st->script.run.macro_slot = 3;
    st->script.run.read_file_count = 2;
    return st;
  }
  static const output::out_entry_rec& entry(const State& st, std::int32_t n) {
    return st.output_plan.out_entry_type[std::size_t(n)];
  }
  CommandHandlers handlers_ = stand_ins();
};

// Element output: item 1 chooses the form, the table the op code; the entry holds the line,
// the slot and the file number; one description more.
TEST_F(OutputRecord, ElementFormsRecordTheirOpCode) {
  struct Case {
    bool english;
    const char* line;
    std::int32_t op;
    const char* handler;
    bool second_order_panel;
  };
  const Case cases[] = {
      {true, "output_elem,quad4", 15, "Set_eout_Quad4", false},
      {false, "要素出力,quad4", 17, "Set_eout_Quad4", false},
      {true, "Output_Elem,CQUADR", 16, "Set_eout_Quad4", false},
      {false, "要素出力,cquadr", 18, "Set_eout_Quad4", false},
      {true, "output_elem,hexa", 19, "Set_eout_Quad4", false},
      {false, "要素出力,cpenta", 23, "Set_eout_Quad4", false},
      {true, "output_elem,penta15", 24, "Set_eout_Quad4", true},
      {false, "要素出力,chexa20", 26, "Set_eout_Quad4", true},
      {true, "output_elem,tetra", 28, "Set_eout_Quad4", false},
      {false, "要素出力,ctetra10", 29, "Set_eout_Quad4", false},
      {true, "output_elem,nisa2", 27, "Set_eout_ansys", false},  // second order
      {false, "要素出力,ansys", 50, "Set_eout_ansys", false},
      {true, "output_elem,abaqus,temp", 55, "Set_eout_Quad4", false},
      {false, "要素出力,abaqus,temp", 56, "Set_eout_Quad4", false},
      {false, "要素出力,CalculiX,Ondo_1", 56, "Set_eout_Quad4", false},
      {false, "要素出力,frontistr", 55, "Set_eout_Quad4", false},
      {true, "output_elem,elf", 52, "Set_eout_Quad4", false},
      {false, "要素出力nisa", 14, "Set_eout_ansys", false},
      {false, "要素出力nisa2,x", 27, "Set_eout_ansys", false},
  };
  for (const auto& c : cases) {
    auto st = fresh(c.english);
    st->forms.form1_toprow.Panel44.visible = false;  // as the run reset leaves it
    dispatch_line(*st, 9, c.line);
    const auto& plan = st->output_plan;
    ASSERT_EQ(plan.out_entry_count, 1) << c.line;
    EXPECT_EQ(entry(*st, 1), (output::out_entry_rec{c.op, 9, 3, 2, 0})) << c.line;
    EXPECT_EQ(plan.out_plan_counts[0], 1) << c.line;
    EXPECT_EQ(messages(*st),
              std::vector<std::string>{std::string("called ") + c.handler + " op=" + std::to_string(c.op)})
        << c.line;
    EXPECT_EQ(st->forms.form1_toprow.Panel44.visible, c.second_order_panel) << c.line;
  }
}

// Marc elements need the element unit number in item 2; the form in item 3 picks the op code.
TEST_F(OutputRecord, MarcElementsNeedTheirUnitNumber) {
  struct Case {
    bool english;
    const char* line;
    std::int32_t op;  // 0: refused
    std::int32_t unit;
  };
  const Case cases[] = {
      {false, "要素出力,marc,7", 60, 7},
      {false, "要素出力,MARC,12,Comma", 61, 12},
      {true, "要素出力,marc,5,kamma", 61, 5},
      {false, "要素出力,marc", 0, 0},
      {true, "要素出力,marc", 0, 0},
      {false, "要素出力,marc,7,tab", 0, 0},
      {false, "要素出力,marc,-7", 0, 0},
      {false, "要素出力,marc,99999999999", 0, 0},  // beyond a 32-bit number
  };
  for (const auto& c : cases) {
    auto st = fresh(c.english);
    dispatch_line(*st, 4, c.line);
    const auto& plan = st->output_plan;
    if (c.op == 0) {
      EXPECT_EQ(plan.out_entry_count, 0) << c.line;
      EXPECT_EQ(plan.out_plan_counts[0], 0) << c.line;
      EXPECT_EQ(messages(*st),
                std::vector<std::string>{c.english ? "ERROR ERROR please set Element Unit Number"
                                                   : "エラー　CONNECTIVITY　で指定する　UNIT　NUMBAERを指定願います"})
          << c.line;
      EXPECT_TRUE(st->script_error);
      continue;
    }
    ASSERT_EQ(plan.out_entry_count, 1) << c.line;
    EXPECT_EQ(entry(*st, 1), (output::out_entry_rec{c.op, 4, 3, 2, c.unit})) << c.line;
    EXPECT_EQ(messages(*st),
              std::vector<std::string>{"called Set_eout_Marc " + std::to_string(c.unit) + " " + std::to_string(c.op)});
  }
}

// A word naming no element form: the Japanese table answers with the improper-word message,
// the English one goes on and finally reports the command word as unknown. Nothing is recorded.
TEST_F(OutputRecord, UnknownElementFormsRecordNothing) {
  struct Case {
    bool english;
    const char* line;
    const char* message;
  };
  const Case cases[] = {
      {false, "要素出力,foo", "エラー、不適切な、要素出力語です  foo"},
      {true, "要素出力,foo", "エラー、不適切な、要素出力語です  foo"},
      {true, "output_elem,foo", "Error   output_elem   Cannot  Complete process J"},
      {true, "output_elem,marc,5", "Error   output_elem   Cannot  Complete process J"},
      {false, "output_elem,foo", "エラー  output_elem   処理を行うことができません。"},
  };
  for (const auto& c : cases) {
    auto st = fresh(c.english);
    dispatch_line(*st, 2, c.line);
    EXPECT_EQ(messages(*st), std::vector<std::string>{c.message}) << c.line;
    EXPECT_EQ(st->output_plan.out_entry_count, 0) << c.line;
    EXPECT_EQ(st->output_plan.out_plan_counts[0], 0) << c.line;
  }
}

// At the description limit (the capacity's number of output groups) node and element output
// lines are refused with their messages and record nothing; text lines still record.
TEST_F(OutputRecord, DescriptionLimitRefusesWithoutRecording) {
  struct Case {
    bool english;
    const char* line;
    const char* message;
  };
  const Case cases[] = {
      {true, "output_elem,quad4", "Error Error. Over limitation.  Limit number=20"},
      {false, "要素出力,quad4",
       "エラー、節点・要素出力 節点・要素出力カード　は、利用制限回数上限があります。上限=20 現在=20 20"},
      {false, "要素出力カード",
       "エラー、節点・要素出力 節点・要素出力カード　は、利用制限回数上限があります。上限=20 現在=20 20"},
      {true, "output_node", "Error Error. Over limitation. Limit number=20"},
      {true, "output_nisa", "Error Error. Over limitation.  Limit=20"},
      {false, "節点出力",
       "エラー、節点・要素出力 節点・要素出力カード　は、利用制限回数上限があります。上限= 20"},
      {false, "伝熱条件出力",
       "エラー、節点・要素出力 節点・要素出力カード　は、利用制限回数上限があります。上限= 20"},
  };
  for (const auto& c : cases) {
    auto st = fresh(c.english);
    st->output_plan.out_plan_counts[0] = 20;
    dispatch_line(*st, 3, c.line);
    EXPECT_EQ(messages(*st), std::vector<std::string>{c.message}) << c.line;
    EXPECT_EQ(st->output_plan.out_entry_count, 0) << c.line;
    EXPECT_EQ(st->output_plan.out_plan_counts[0], 20) << c.line;
    EXPECT_TRUE(st->script_error) << c.line;
  }
  auto st = fresh(false);
  st->output_plan.out_plan_counts[0] = 20;
  dispatch_line(*st, 3, "出力,\"a\"");
  EXPECT_EQ(st->output_plan.out_entry_count, 1);
  EXPECT_FALSE(st->script_error);
}

// Text lines, file changes, cards, node and NISA output and digit formats: the fields and
// counters each opens.
TEST_F(OutputRecord, OutputCommandsOpenTheirEntries) {
  struct Case {
    bool english;
    const char* line;
    output::out_entry_rec entry;
    std::int32_t lines;         // out_line_count after
    std::int32_t descriptions;  // out_plan_counts[0] after
    std::int32_t cards;         // out_plan_counts[1] after
    const char* called;
  };
  const Case cases[] = {
      {true, "output,\"a\"", {0, 0, 3, 2, 0}, 1, 0, 0, "called Set_ShutuRyoku op=0"},
      {false, "出力,\"a\"", {0, 0, 3, 2, 0}, 1, 0, 0, "called Set_ShutuRyoku op=0"},
      {true, "change_file,b", {7, 0, 3, 2, 0}, 1, 0, 0, "called Set_ShutuRyoku_Henkou op=7"},
      {false, "ファイル名変更,b", {7, 0, 3, 2, 0}, 1, 0, 0, "called Set_ShutuRyoku_Henkou op=7"},
      {true, "output_node_card,\"x\"", {0, 8, 3, 2, 0}, 0, 0, 1, "called Set_Node_card op=0"},
      {false, "要素出力カード,\"x\"", {0, 8, 3, 2, 0}, 0, 0, 1, "called Set_Elem_Card op=0"},
      {false, "節点出力カード,\"x\"", {0, 8, 3, 2, 0}, 0, 0, 1, "called Set_Node_card op=0"},
      {true, "output_node", {1, 8, 3, 2, 0}, 0, 1, 0, "called Set_nout op=1"},
      {false, "節点出力", {1, 8, 3, 2, 0}, 0, 1, 0, "called Set_nout op=1"},
      {false, "節点出力,ELF", {21, 8, 3, 2, 0}, 0, 1, 0, "called Set_eout_Quad4 op=21"},
      {true, "output_nisa", {14, 0, 3, 2, 0}, 0, 1, 0, "called Set_eout_ansys op=14"},
      {true, "format,16,3,8", {5, 0, 3, 2, 0}, 0, 0, 0, "called Set_keta op=5"},
      {false, "桁設定,16,3,8", {5, 0, 3, 2, 0}, 0, 0, 0, "called Set_keta op=5"},
  };
  for (const auto& c : cases) {
    auto st = fresh(c.english);
    // Fields of an entry of an earlier run must not show through.
    st->output_plan.out_entry_type[1] = {99, 99, 99, 99, 99};
    dispatch_line(*st, 8, c.line);
    const auto& plan = st->output_plan;
    ASSERT_EQ(plan.out_entry_count, 1) << c.line;
    EXPECT_EQ(entry(*st, 1), c.entry) << c.line;
    EXPECT_EQ(plan.out_line_count, c.lines) << c.line;
    EXPECT_EQ(plan.out_plan_counts[0], c.descriptions) << c.line;
    EXPECT_EQ(plan.out_plan_counts[1], c.cards) << c.line;
    EXPECT_EQ(messages(*st), std::vector<std::string>{c.called}) << c.line;
  }
}

// Each digit-format line keeps the settings it made as its own row, in order; the rows never
// run past their nine places.
TEST_F(OutputRecord, DigitFormatRowsFollowTheUses) {
  auto st = fresh(true);
  dispatch_line(*st, 1, "format,16,3,8");
  dispatch_line(*st, 2, "format,12,2,-6");
  const auto& k = st->output_plan.keta_settings;
  EXPECT_EQ(k[27], 2);
  EXPECT_EQ((std::vector<std::int32_t>{k[0], k[1], k[2], k[3], k[4], k[5]}),
            (std::vector<std::int32_t>{16, 3, 8, 12, 2, -6}));
  for (int n = 3; n <= 12; ++n) dispatch_line(*st, n, "format,10,2," + std::to_string(n));
  EXPECT_EQ(k[27], 9);
  EXPECT_EQ(k[26], 9);  // the ninth row; nothing beyond it
  EXPECT_EQ(st->output_plan.out_entry_count, 12);
}

// Heat-transfer conditions: op 121 with the line; the FrontISTR methods get the control file
// pass, and with design data from 57 on the design panel's caption turns blue; the reverse
// flag is cleared.
TEST_F(OutputRecord, HeatConditionsFollowTheSolver) {
  struct Case {
    const char* line;
    bool control_file;
    bool blue;
  };
  const Case cases[] = {
      {"伝熱条件出力,x,57,qv", true, true},
      {"フィン伝熱条件出力,x,58,qv", true, true},
      {"伝熱条件出力,x,56,qv", true, false},
      {"伝熱条件出力,x,57", true, false},
      {"伝熱条件出力,x,30,qv", false, false},
      {"伝熱条件出力,x,59,qv", false, false},
  };
  for (const auto& c : cases) {
    for (bool english : {true, false}) {
      auto st = fresh(english);
      st->script.dispatch.nshift_flag = 1;
      st->post.Qv_data_on = std::string(c.line).ends_with(",qv");  // the design data loaded
      dispatch_line(*st, 5, c.line);
      ASSERT_EQ(st->output_plan.out_entry_count, 1) << c.line;
      EXPECT_EQ(entry(*st, 1), (output::out_entry_rec{121, 5, 3, 2, 0})) << c.line;
      EXPECT_EQ(st->output_plan.out_plan_counts[0], 1);
      std::vector<std::string> expected{"called Set_Dennetu_Out op=121"};
      if (c.control_file) expected.push_back("called Make_CNT_HEAT **");
      EXPECT_EQ(messages(*st), expected) << c.line;
      EXPECT_EQ(st->forms.form1_toprow.Qv_PANEL_TOP.font.color == gui::clBlue, c.blue) << c.line;
      EXPECT_EQ(st->script.dispatch.nshift_flag, 0) << c.line;
    }
  }
}

// Japanese words ending in 出力 are refused when the entry table is nearly full; other words
// ending in 出力 are not output commands.
TEST_F(OutputRecord, JapaneseOutputBranchLimitsAndUnknownWords) {
  auto st = fresh(false);
  st->output_plan.out_entry_count = kOutEntryMax - 1;
  dispatch_line(*st, 2, "出力,\"a\"");
  EXPECT_EQ(messages(*st), std::vector<std::string>{"エラー、出力　は、利用制限回数上限があります。上限= 24999"});
  EXPECT_EQ(st->output_plan.out_entry_count, kOutEntryMax - 1);

  auto other = fresh(false);
  dispatch_line(*other, 2, "面出力");
  EXPECT_EQ(messages(*other), std::vector<std::string>{"エラー  面出力   処理を行うことができません。"});
  EXPECT_EQ(other->output_plan.out_entry_count, 0);
}

// No output command writes past the entry table: once it is full the English words are
// refused with a message as the Japanese ones are.
TEST_F(OutputRecord, FullEntryTableRefusesEveryOutputCommand) {
  struct Case {
    bool english;
    const char* line;
    const char* message;
  };
  const Case cases[] = {
      {true, "output,\"a\"", "Error Error. Over limitation of output entries. Limit=25000"},
      {true, "output_elem,quad4", "Error Error. Over limitation of output entries. Limit=25000"},
      {true, "format,16,3,8", "Error Error. Over limitation of output entries. Limit=25000"},
      {false, "要素出力カード", "エラー、出力　は、利用制限回数上限があります。上限= 25000"},
  };
  for (const auto& c : cases) {
    auto st = fresh(c.english);
    st->output_plan.out_entry_count = kOutEntryMax;
    dispatch_line(*st, 2, c.line);
    EXPECT_EQ(messages(*st), std::vector<std::string>{c.message}) << c.line;
    EXPECT_EQ(st->output_plan.out_entry_count, kOutEntryMax) << c.line;
    EXPECT_EQ(st->output_plan.out_line_count, 0) << c.line;
    EXPECT_TRUE(st->script_error) << c.line;
  }
}

// Without its output handler a command is refused before it records anything.
TEST_F(OutputRecord, MissingOutputHandlersRecordNothing) {
  struct Case {
    bool english;
    const char* line;
    const char* handler;
  };
  const Case cases[] = {
      {true, "output_elem,quad4", "Set_eout_Quad4"},
      {false, "要素出力,marc,7", "Set_eout_Marc"},
      {true, "output,\"a\"", "Set_ShutuRyoku"},
      {false, "伝熱条件出力", "Set_Dennetu_Out"},
      {true, "format,16,3,8", "Set_keta"},
  };
  const auto missing = core::missing_handlers(build_handlers());
  for (const auto& c : cases) {
    if (std::find(missing.begin(), missing.end(), c.handler) == missing.end()) continue;
    auto st = fresh(c.english, false);
    dispatch_line(*st, 2, c.line);
    EXPECT_EQ(st->output_plan.out_entry_count, 0) << c.line;
    EXPECT_EQ(st->output_plan.out_line_count, 0) << c.line;
    EXPECT_EQ(st->output_plan.out_plan_counts[0], 0) << c.line;
    ASSERT_EQ(messages(*st).size(), 1u) << c.line;
    EXPECT_TRUE(st->script_error) << c.line;
  }
}

}  // namespace
