#include "script/dispatch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/state.h"
#include "script/messages.h"
#include "script/not_available.h"
#include "script/tokenizer.h"
#include "support/probes.h"
#include "support/run_script.h"
#include "support/test_state.h"
#include "core/mesh_state.h"
#include "core/model_tables.h"
#include "script/script_state.h"
#include "forms/forms.h"
#include "forms/TForm1_read.h"
#include "forms/TForm1_toprow.h"
#include "forms/TForm2.h"
#include "forms/TForm13.h"
#include "core/command_handlers.h"

namespace {

using script::CommandHandlers;

// Recording stand-ins: each lists "called <name>" (and its extra argument) for its line.
void record(State& st, std::int32_t i, const std::string& what) {
  script::Write_Message(st, i, "called " + what);
}
#define STAND_IN(name) \
  void name(State& st, std::int32_t i) { record(st, i, #name); }
#define STAND_IN_INT(name) \
  void name(State& st, std::int32_t i, std::int32_t k) { record(st, i, #name " " + std::to_string(k)); }
#define STAND_IN_BOOL(name) \
  void name(State& st, std::int32_t i, bool b) { record(st, i, #name + std::string(b ? " true" : " false")); }

namespace stand_in {
STAND_IN(Set_nsel)
STAND_IN(Set_esel_new)
STAND_IN_INT(Set_NEset_to)
STAND_IN_INT(Set_NEset_from)
STAND_IN_INT(Set_NEset_from_2)
std::string set_nodecopy_head(State& st, std::int32_t i) {
  record(st, i, "set_nodecopy_head");
  return "head text";
}
// The increments name an array when item 2 is "arr".
std::int32_t hairetu_check_A(State& st, std::int32_t) {
  return st.script.script_items[2] == "arr" ? 2 : 0;
}
STAND_IN(Set_Node_Copy)
STAND_IN(Set_Node_Copy_s)
STAND_IN(Set_Node_copy_h)
STAND_IN(Set_Node_copy_sh)
STAND_IN(Set_Node_SymCopy)
STAND_IN(Set_Node_SymCopy_s)
STAND_IN(Set_Entou)
STAND_IN(Set_Entou_2)
STAND_IN(Set_Tuujyou)
STAND_IN(Set_Elem)
STAND_IN_INT(Set_Elem_Pro)
STAND_IN_BOOL(Set_Elem_Copy)
STAND_IN_BOOL(Set_Elem_Copys)
STAND_IN_BOOL(Set_Elem_Copy_shell_solid)
STAND_IN(Set_Elem_Copy_solid_solid)
STAND_IN(Set_Elem_Copy_solid_shell)
STAND_IN(Set_Elem_Copy_eshift)
STAND_IN(set_elemcopy_nodeshell)
STAND_IN(Set_R_Cover)
STAND_IN(set_kaku_cover)
STAND_IN(Set_ec_bunkatu)
STAND_IN(Set_men)
STAND_IN(Set_men_mk)
STAND_IN(Set_fin)
STAND_IN_BOOL(niji_sakusei)
STAND_IN_INT(Set_Combob)
STAND_IN(Set_Combobx)
void Define_fin_kabe(State& st) { record(st, 0, "Define_fin_kabe"); }
// The node move block ends three lines further down.
std::int32_t set_node_movem(State& st, std::int32_t i) {
  record(st, i, "set_node_movem");
  return i + 3;
}
std::string buf_to_buf(State&, std::int32_t, const std::string& text) {
  return "expanded " + text;
}
}  // namespace stand_in

#undef STAND_IN
#undef STAND_IN_INT
#undef STAND_IN_BOOL

CommandHandlers stand_ins() {
  CommandHandlers h = build_handlers();
#define USE(name) h.name = &stand_in::name;
  USE(Set_nsel) USE(Set_esel_new) USE(Set_NEset_to) USE(Set_NEset_from) USE(Set_NEset_from_2)
  USE(set_nodecopy_head) USE(hairetu_check_A) USE(Set_Node_Copy) USE(Set_Node_Copy_s)
  USE(Set_Node_copy_h) USE(Set_Node_copy_sh) USE(Set_Node_SymCopy) USE(Set_Node_SymCopy_s)
  USE(Set_Entou) USE(Set_Entou_2) USE(Set_Tuujyou) USE(Set_Elem) USE(Set_Elem_Pro)
  USE(Set_Elem_Copy) USE(Set_Elem_Copys) USE(Set_Elem_Copy_shell_solid)
  USE(Set_Elem_Copy_solid_solid) USE(Set_Elem_Copy_solid_shell) USE(Set_Elem_Copy_eshift)
  USE(set_elemcopy_nodeshell) USE(Set_R_Cover) USE(set_kaku_cover) USE(Set_ec_bunkatu)
  USE(Set_men) USE(Set_men_mk) USE(Set_fin) USE(niji_sakusei) USE(Set_Combob) USE(Set_Combobx)
  USE(Define_fin_kabe) USE(set_node_movem) USE(buf_to_buf)
#undef USE
  return h;
}

class Dispatch : public ::testing::Test {
 protected:
  std::unique_ptr<State> fresh(bool english, bool with_stand_ins = true) {
    auto st = make_test_state(2000, english);
    if (with_stand_ins) st->handlers = handlers_;
    return st;
  }
  // One state per interface language, cleared between the cases of a table.
  State& reused(bool english) {
    auto& st = english ? english_ : japanese_;
    if (!st) st = fresh(english);
    script::reset_messages(*st);
    st->script_error = false;
    st->stop_flag = false;
    return *st;
  }
  CommandHandlers handlers_ = stand_ins();
  std::unique_ptr<State> english_, japanese_;
};

// A few words of each table, under either interface language, reach the handler that their
// row and items choose, and only that one.
TEST_F(Dispatch, WordsReachTheHandlerTheirItemsChoose) {
  struct Case {
    bool english;
    const char* line;
    const char* called;
  };
  const Case cases[] = {
      {true, "nodesel,1,5", "called Set_nsel"},
      {true, "NODESEL,Set_To,a", "called Set_NEset_to 1"},
      {true, "elemsel,setfrom,a", "called Set_NEset_from 2"},
      {true, "elemsel,a,set_from", "called Set_NEset_from_2 2"},
      {true, "nodesel,head", "called Set_nsel"},  // the heading word is Japanese only
      {false, "節点選択,head", "called set_nodecopy_head"},
      {false, "要素選択,1", "called Set_esel_new"},
      {true, "nodecopy,1,2,3", "called Set_Node_Copy"},
      {true, "node_copy,1,2,SAll", "called Set_Node_Copy_s"},
      {true, "nodecopy,1,arr,3", "called Set_Node_copy_h"},
      {true, "nodecopy,1,arr,snall", "called Set_Node_copy_sh"},
      {false, "節点コピー,head", "called set_nodecopy_head"},
      {true, "symmcopy,salln", "called Set_Node_SymCopy_s"},
      {false, "対称コピー,1", "called Set_Node_SymCopy"},
      {true, "elemcopy,SolidShell7", "called Set_Elem_Copy_solid_shell"},
      {true, "elemcopy,-solidshell", "called Set_Elem_Copy_solid_shell"},
      {true, "elemcopy,shellshell", "called Set_Elem_Copy_solid_solid"},
      {true, "elemcopy,node_shell", "called set_elemcopy_nodeshell"},
      {true, "elemcopy,shells", "called Set_Elem_Copy_shell_solid false"},
      {true, "elemcopy,-shells", "called Set_Elem_Copy_shell_solid false"},
      {true, "elemcopy,eshift,1", "called Set_Elem_Copy_eshift"},
      {true, "elemcopy,nshift,1,sall", "called Set_Elem_Copys true"},
      {true, "elemcopy,nshift,1", "called Set_Elem_Copy true"},
      {false, "要素コピー,3,1,sallx", "called Set_Elem_Copys false"},
      {false, "要素,1,2", "called Set_Elem"},
      {true, "ELEM,1,2", "called Set_Elem"},
      {true, "real,1", "called Set_Elem_Pro 1"},
      {true, "mat,1", "called Set_Elem_Pro 2"},
      {true, "type,1", "called Set_Elem_Pro 3"},
      {false, "材料番号,1", "called Set_Elem_Pro 2"},
      {false, "要素タイプ番号,1", "called Set_Elem_Pro 3"},
      {true, "glo", "called Set_Tuujyou"},
      {false, "全体座標", "called Set_Tuujyou"},
      {true, "rcover_ij,3", "called Set_ec_bunkatu"},
      {false, "Ｒカバー分割数,3", "called Set_ec_bunkatu"},
      {false, "円筒カバー分割数,3", "called Set_ec_bunkatu"},
      {false, "２次要素", "called niji_sakusei true"},
      {false, "パラメータ変更", "called Set_Combob 1"},
      {false, "パラメータ変更_2", "called Set_Combobx"},
      {true, "para_change", "called Set_Combob 1"},
      {false, "フィン壁設定", "called Define_fin_kabe"},
  };
  for (const auto& c : cases) {
    State& st = reused(c.english);
    dispatch_line(st, 4, c.line);
    EXPECT_EQ(messages(st), std::vector<std::string>{c.called}) << c.line;
    EXPECT_FALSE(st.script_error) << c.line;
  }
}

// Each dispatcher passes a word it does not know to the other one; the line continues after the
// node move block's "end" whichever word and interface language are used.
TEST_F(Dispatch, WordsOfTheOtherLanguageFallThrough) {
  struct Case {
    bool english;
    const char* line;
    std::int32_t continues_after;
  };
  const Case cases[] = {
      {true, "moveNode,1", 13},
      {true, "節点移動,1", 13},   // English interface, Japanese word
      {false, "節点移動,1", 13},
      {false, "move_node,1", 13},  // Japanese interface, English word
  };
  for (const auto& c : cases) {
    State& st = reused(c.english);
    EXPECT_EQ(dispatch_line(st, 10, c.line), c.continues_after) << c.line;
    EXPECT_EQ(messages(st), std::vector<std::string>{"called set_node_movem"}) << c.line;
  }

  // The table that knew the word decides the fixed text of its message.
  auto ja = fresh(false);
  dispatch_line(*ja, 2, "set_menu");
  EXPECT_EQ(messages(*ja), std::vector<std::string>{"　show [output_data] menu"});
  EXPECT_TRUE(ja->forms.form1_read.Output.enabled);
  EXPECT_TRUE(ja->forms.form1_read.Output_2.enabled);
  auto en = fresh(true);
  en->forms.form1_read.Output_2.enabled = false;
  dispatch_line(*en, 2, "出力メニュー表示");
  EXPECT_EQ(messages(*en), std::vector<std::string>{"　メイン画面に出力メニューを表示"});
  EXPECT_TRUE(en->forms.form1_read.Output_2.enabled);
}

// A word neither table knows is reported once, by the Japanese dispatcher, in the interface
// language; an unknown word on line 0 is reported on line 1.
TEST_F(Dispatch, UnknownWordsAreReportedOnceAndStopTheRun) {
  struct Case {
    bool english;
    std::int32_t line;
    const char* message;
    std::int32_t reported_on;
  };
  const Case cases[] = {
      {true, 5, "Error   connect   Cannot  Complete process J", 5},
      {false, 5, "エラー  connect   処理を行うことができません。", 5},
      {true, 0, "Error   connect   Cannot  Complete process J", 1},
      {false, 0, "エラー  connect   処理を行うことができません。", 1},
  };
  for (const auto& c : cases) {
    auto st = fresh(c.english);
    EXPECT_EQ(dispatch_line(*st, c.line, "connect,1,2"), c.line);
    EXPECT_EQ(messages(*st), std::vector<std::string>{c.message});
    EXPECT_EQ(st->script.messages.last_msg_pos[0], c.reported_on);
    EXPECT_TRUE(st->script_error);
    EXPECT_TRUE(st->stop_flag);
  }
  // Called by the English dispatcher, the Japanese one answers -10 for a word it does not know.
  auto st = fresh(true);
  script::Define_buf2x(*st, 3, "connect");
  EXPECT_EQ(script::Baai_wake_jap(*st, 3, false), -10);
}

TEST_F(Dispatch, CommentsInEitherTable) {
  auto en = fresh(true);
  dispatch_line(*en, 1, "! note");
  auto ja = fresh(false);
  dispatch_line(*ja, 1, "! note");
  ASSERT_EQ(messages(*en).size(), 1u);
  ASSERT_EQ(messages(*ja).size(), 1u);
  EXPECT_EQ(messages(*en)[0], "　** Coment Line **　" + en->script.script_items[1]);
  EXPECT_EQ(messages(*ja)[0], "　**コメント文**　" + ja->script.script_items[1]);
}

// A comment run from the script text keeps its blanks in the message (its item 1 has none, so
// that a goto label is found as written).
TEST_F(Dispatch, CommentMessagesKeepTheirBlanks) {
  for (bool english : {true, false}) {
    auto st = make_test_state(2000, english);
    run_script(*st, "  ! load  case 2, tip\nnode,1,0,0,0\n");
    EXPECT_TRUE(has_message(*st, (english ? "　** Coment Line **　" : "　**コメント文**　") + std::string("load  case 2, tip")));
  }
}

// Once fewer than 100 rows are left, every command line is refused with the capacity message
// (it names the capacity itself); the Japanese dispatcher answers a comment before the test.
TEST_F(Dispatch, CapacityRefusesEveryLineBelow100FreeRows) {
  struct Case {
    bool english;
    std::int32_t nodes;
    std::int32_t elems;
    const char* line;
    const char* message;  // null: the line runs
  };
  const Case cases[] = {
      {true, 1900, 0, "!,x", "Error Error Total number of nodes exceed limitation "},
      {true, 0, 1900, "glo", "Error Error Total number of nodes exceed limitation "},
      {false, 1900, 0, "全体座標", "エラー　節点数が　2000　を超えています。"},
      {false, 0, 1950, "全体座標", "エラー　要素数が　2000　を超えています。"},
      {false, 1900, 0, "!,x", nullptr},
      {true, 1899, 1899, "glo", nullptr},
  };
  for (const auto& c : cases) {
    auto st = fresh(c.english);
    st->model.node_count = c.nodes;
    st->model.elem_count = c.elems;
    dispatch_line(*st, 7, c.line);
    ASSERT_EQ(messages(*st).size(), 1u) << c.line;
    if (c.message) {
      EXPECT_EQ(messages(*st)[0], c.message);
      EXPECT_TRUE(st->script_error);
    } else {
      EXPECT_FALSE(st->script_error) << messages(*st)[0];
    }
  }
}

// An empty command word writes an empty message only when the script line after it has text.
TEST_F(Dispatch, BlankWordWritesOneEmptyMessageInTheMiddleOnly) {
  for (bool english : {true, false}) {
    auto st = fresh(english);
    st->forms.form2.memo_macro.lines.assign({"", "glo", ""});
    dispatch_line(*st, 0, "");
    EXPECT_EQ(messages(*st), std::vector<std::string>{""});
    dispatch_line(*st, 2, "");
    EXPECT_EQ(messages(*st).size(), 1u);
    EXPECT_FALSE(st->script_error);
  }
}

// The reverse words set the flag; the cover, surface and fin commands clear it after they
// made their elements; other element commands leave it.
TEST_F(Dispatch, ReverseFlagIsSetByReverseWordsAndClearedAfterCovers) {
  struct Case {
    bool english;
    const char* line;
    std::uint8_t flag_before;
    std::uint8_t flag_after;
  };
  const Case cases[] = {
      {true, "elemcopy_reverse", 0, 1},
      {false, "要素反転", 0, 1},
      {true, "要素反転", 0, 1},          // through the Japanese table
      {false, "elem_reverse", 0, 1},    // through the English table
      {true, "rcover,1", 1, 0},
      {false, "Rカバー", 1, 0},
      {false, "角カバー", 1, 0},
      {true, "flatsurface", 1, 0},
      {false, "面要素作成", 1, 0},
      {false, "フィン作成", 1, 0},
      {false, "フィン壁設定", 1, 0},
      {false, "Rカバー分割数", 1, 1},
      {true, "elem,1,2", 1, 1},
  };
  for (const auto& c : cases) {
    auto st = fresh(c.english);
    st->script.dispatch.nshift_flag = c.flag_before;
    dispatch_line(*st, 1, c.line);
    EXPECT_EQ(st->script.dispatch.nshift_flag, c.flag_after) << c.line;
  }
  // A cover command this build does not have leaves the flag as it was.
  auto st = fresh(true, false);
  if (build_handlers().Set_R_Cover == nullptr) {
    st->script.dispatch.nshift_flag = 1;
    dispatch_line(*st, 1, "rcover");
    EXPECT_EQ(st->script.dispatch.nshift_flag, 1);
  }
  // Nothing carries over into the next run.
  st->script.dispatch.nshift_flag = 1;
  st->script.dispatch.ecopy_opt_neg[3] = 7;
  st->script.dispatch.script_version = 2.5;
  script::dispatch_run_reset(*st);
  EXPECT_EQ(st->script.dispatch.nshift_flag, 0);
  EXPECT_EQ(st->script.dispatch.ecopy_opt_neg[3], 0);
  EXPECT_EQ(st->script.dispatch.script_version, 0.0);
}

// The option digit of an element copy line is split from item 1 into the node-slot order.
TEST_F(Dispatch, ElementCopyOptionDigitGivesTheSlotOrder) {
  struct Case {
    const char* item1;
    const char* item1_after;
    std::int32_t digit;
    std::array<std::int32_t, 10> order;  // slots 1..10
  };
  const Case cases[] = {
      {"3.2", "3", 2, {3, 4, 1, 2, 7, 8, 5, 6, 9, 10}},
      {"-3", "-3", 0, {4, 3, 2, 1, 8, 7, 6, 5, 9, 10}},
      {"-3.1", "-3", 1, {1, 4, 3, 2, 5, 8, 7, 6, 9, 10}},
      {"3.5", "3", 5, {8, 7, 6, 5, 4, 3, 2, 1, 9, 10}},
      {"-2.5", "-2", 5, {5, 6, 7, 8, 1, 2, 3, 4, 9, 10}},
      {"4.1", "4", 1, {2, 3, 4, 1, 6, 7, 8, 5, 9, 10}},
      {"2", "2", 0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
      {"0.25", "0", 2, {3, 4, 1, 2, 7, 8, 5, 6, 9, 10}},  // 2.5 tenths round to even
      {"shell.3", "shell", 3, {4, 1, 2, 3, 8, 5, 6, 7, 9, 10}},
      {"shell", "shell", 0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
      {"-shell.2", "-shell", 2, {2, 1, 4, 3, 6, 5, 8, 7, 9, 10}},
      {"eshift", "eshift", 0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
      {"4*2-0.7", "7", 3, {4, 1, 2, 3, 8, 5, 6, 7, 9, 10}},
      // Digits without an order of their own keep valid slot numbers.
      {"3.7", "3", 7, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
      {"-3.7", "-3.7", 0, {4, 3, 2, 1, 8, 7, 6, 5, 9, 10}},
      {"-(3.8)", "-(3.8)", 0, {4, 3, 2, 1, 8, 7, 6, 5, 9, 10}},
  };
  for (const auto& c : cases) {
    auto st = fresh(true);
    auto& items = st->script.script_items;
    items = {};
    items[0] = "elemcopy";
    items[1] = c.item1;
    script::Baai_wake_eng(*st, 2);
    EXPECT_EQ(items[1], c.item1_after) << c.item1;
    const auto& o = st->script.dispatch.ecopy_opt;
    EXPECT_EQ(o[0], c.digit) << c.item1;
    EXPECT_TRUE(std::equal(c.order.begin(), c.order.end(), o.begin() + 1)) << c.item1;
  }
}

// A negative count built from an expression that does not begin with "-" splits its digit.
TEST_F(Dispatch, NegativeCountFromAnExpressionSplitsItsDigit) {
  auto st = fresh(true);
  auto& items = st->script.script_items;
  items = {};
  items[0] = "elemcopy";
  items[1] = "0-3.2";
  script::Baai_wake_eng(*st, 2);
  EXPECT_EQ(items[1], "-3");
  EXPECT_EQ(st->script.dispatch.ecopy_opt[0], 2);
  EXPECT_EQ(st->script.dispatch.ecopy_opt[1], 2);
  EXPECT_EQ(st->script.dispatch.ecopy_opt[5], 6);
}

TEST_F(Dispatch, SymmetricCopyIsRefusedInASphericalSystem) {
  for (bool english : {true, false}) {
    auto st = fresh(english);
    st->mesh.coord_sys[0] = 12.0;
    dispatch_line(*st, 3, english ? "symmcopy" : "対称コピー");
    EXPECT_EQ(messages(*st), std::vector<std::string>{english ? "ERROR ERROR Polar coordinate System is not acceptable."
                                                              : "エラー　球座標の対称コピーはサポートされておりません。"
                                                                "円筒座標で実施願います。"});
    EXPECT_TRUE(st->script_error);
  }
}

TEST_F(Dispatch, OldCylindricalCommandFollowsTheCompatibilityLevel) {
  struct Case {
    int level;
    const char* message;  // null: nothing at all
  };
  const Case cases[] = {
      {0, "called Set_Entou"},
      {1, "called Set_Entou_2"},
      {2, "エラー　旧命令 「円筒座標」 は利用できません　「円筒系」を利用願います　または　"
          "起動ボタン・実行後描画設定→互換レベル1以下に設定"},
      {-1, nullptr},
  };
  for (const auto& c : cases) {
    auto st = fresh(false);
    st->forms.form1_toprow.gokan_c.item_index = c.level;
    dispatch_line(*st, 1, "円筒座標,0,0,0");
    if (c.message)
      EXPECT_EQ(messages(*st), std::vector<std::string>{c.message});
    else
      EXPECT_TRUE(messages(*st).empty());
  }
}

TEST_F(Dispatch, DataVersionTakesOnlyARealItem) {
  struct Case {
    const char* line;
    const char* shown;
  };
  const Case cases[] = {
      {"data_version,1.5", "1.5000"},
      {"DataVersion,-2.25", "-2.2500"},
      {"xversion,abc", "0.0000"},
      {"xversion,-", "0.0000"},  // has the form of a real but is none
      {"xversion", "0.0000"},
  };
  for (const auto& c : cases) {
    auto st = fresh(true);
    dispatch_line(*st, 1, c.line);
    EXPECT_EQ(st->forms.form13.edit_ver.text(), c.shown) << c.line;
    EXPECT_TRUE(messages(*st).empty()) << c.line;
  }
}

TEST_F(Dispatch, MessageCommandsListTheirText) {
  auto st = fresh(true);
  dispatch_line(*st, 1, "warning,take_care");
  dispatch_line(*st, 2, "err,\"x\"");
  ASSERT_EQ(messages(*st).size(), 2u);
  EXPECT_EQ(messages(*st)[0], "take_care");
  EXPECT_EQ(messages(*st)[1].rfind("expanded ", 0), 0u) << messages(*st)[1];
  EXPECT_TRUE(st->script.messages.message_warned);

  // Without the expander a quoted text cannot be listed.
  auto plain = fresh(false, false);
  if (build_handlers().buf_to_buf == nullptr) {
    dispatch_line(*plain, 1, "警告,\"x\"");
    EXPECT_EQ(messages(*plain), std::vector<std::string>{"エラー　警告 はこの版では利用できません"});
  }
}

// A command whose handler this build lacks answers, in the interface language, with a message
// naming its word, and the run stops. Checked for whichever of these handlers are still missing.
TEST_F(Dispatch, MissingHandlersAnswerNotAvailableAndStopTheRun) {
  struct Case {
    const char* line;
    const char* handler;
  };
  const Case cases[] = {
      {"rcover,1", "Set_R_Cover"},       {"Rカバー,1", "Set_R_Cover"},
      {"nodesel,1", "Set_nsel"},         {"節点選択,1", "Set_nsel"},
      {"elem,1,2", "Set_Elem"},          {"要素,1,2", "Set_Elem"},
      {"draw,1", "Set_Byouga"},          {"描画,1", "Set_Byouga"},
      {"node,1,0,0,0", "Set_setten"},    {"節点,1,0,0,0", "Set_setten"},
      {"temp,a,1", "Set_hensuu"},        {"変数,a,1", "Set_hensuu"},
      {"nodecopy,1,2,3", "hairetu_check_A"},
      {"output", "Set_ShutuRyoku"},      {"出力,\"a\"", "Set_ShutuRyoku"},
      {"moveNode", "set_node_movem"},    {"フィン壁設定", "Define_fin_kabe"},
  };
  const auto missing = core::missing_handlers(build_handlers());
  for (const auto& c : cases) {
    if (std::find(missing.begin(), missing.end(), c.handler) == missing.end()) continue;
    for (bool english : {true, false}) {
      auto st = fresh(english, false);
      dispatch_line(*st, 6, c.line);
      const std::string word = st->script.script_items[0];
      EXPECT_EQ(messages(*st), std::vector<std::string>{english ? "Error: " + word + " is not available in this build"
                                                                : "エラー　" + word + " はこの版では利用できません"})
          << c.line;
      EXPECT_TRUE(st->script_error) << c.line;
      EXPECT_TRUE(st->stop_flag) << c.line;
    }
  }
}

TEST(DispatchCapacity, CountsAtCapacityStopTheRunWithoutDroppingElements) {
  auto st = make_test_state(2000, true);
  EXPECT_TRUE(script::elem_node_sakusei(*st));
  st->model.node_count = 1998;
  st->model.elem_count = 1998;
  EXPECT_TRUE(script::elem_node_sakusei(*st));
  st->model.elem_count = 1999;
  EXPECT_FALSE(script::elem_node_sakusei(*st));
  EXPECT_EQ(st->model.elem_count, 1999);
  st->model.elem_count = 10;
  st->model.node_count = 1999;
  EXPECT_FALSE(script::elem_node_sakusei(*st));
  EXPECT_EQ(st->model.elem_count, 10);
}

// Through the interpreter: a script mixing English and Japanese words runs under either
// interface language, and a command this build lacks stops the run on its line.
TEST(DispatchRun, MixedWordsRunUnderEitherLanguage) {
  const std::string script =
      "cyl,0,0,0\n"
      "節点,1,2,0,0\n"
      "node,2,2,90,0\n"
      "全体座標\n"
      "elemcopy_reverse\n"
      "! done\n"
      "end\n";
  for (bool english : {true, false}) {
    auto st = make_test_state(2000, english);
    run_script(*st, script);
    EXPECT_FALSE(st->script_error) << (messages(*st).empty() ? "" : messages(*st).back());
    EXPECT_EQ(st->model.node_count, 2);
    EXPECT_EQ(st->script.dispatch.nshift_flag, 1);
    EXPECT_TRUE(has_message(*st, english ? "　** Coment Line **　" : "　**コメント文**　"));
  }
  const auto missing = core::missing_handlers(build_handlers());
  if (std::find(missing.begin(), missing.end(), "Set_R_Cover") != missing.end()) {
    auto st = make_test_state(2000, true);
    run_script(*st, "node,1,0,0,0\nrcover,1\nnode,2,1,0,0\nend\n");
    EXPECT_TRUE(st->script_error);
    EXPECT_TRUE(has_message(*st, "Error: rcover is not available in this build"));
    EXPECT_EQ(st->model.node_count, 1);
  }
}

}  // namespace
