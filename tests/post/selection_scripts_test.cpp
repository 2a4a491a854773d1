// Selection lines run in whole scripts: element numbers raised during the run, the node at a
// length along a chain, the selection stored into an array, and a result expression evaluated
// at the selected nodes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/model_tables.h"
#include "core/node_table.h"
#include "core/state.h"
#include "mesh/selection_fixture.h"
#include "script/interpreter.h"
#include "forms/TForm2.h"
#include "support/probes.h"
#include "support/run_script.h"
#include "support/test_state.h"
#include "forms/forms.h"
#include "forms/TForm11.h"

namespace {

using selection_test::flagged_elems;
using selection_test::flagged_nodes;
using Nums = std::vector<std::int32_t>;

// Nodes 1..10 two apart along x and bars between neighbours (elements 1..9).
const char* kChain = "loop1,n=1,n=10,1\nnode,n,2*(n-1),0,0\nloopend1\nloop1,n=1,n=9,1\nelem,n,n+1\nloopend1\n";

TEST(SelectionScripts, ElementNumbersRaisedInTheRunStillSelectByIndex) {
  auto st = make_test_state(2000, true);
  run_script(*st, std::string(kChain) + "elemcopy,eshift,100,1,3\nelemsel,n,e,2,4\nend\n");
  EXPECT_FALSE(st->script_error) << messages(*st).back();
  EXPECT_TRUE(has_message(*st, "Element number 1 to 3   has Up 100"));
  EXPECT_EQ(flagged_elems(*st), (Nums{2, 3, 4}));
}

TEST(SelectionScripts, ChainLengthSelectsTheNodeItFinds) {
  struct Case {
    const char* line;
    Nums selected;
  } cases[] = {
      {"nodesel,nkyori,,15,1,10", {9}},      // lengths 2, 4, ...: 14 <= 15 < 16, equal gaps take 9
      {"nodesel,ndis,,15,-1,10", {9}},       // the straight distance from node 1
      {"nodesel,nkyori,,5.5,10,1", {7}},     // downwards: 5.5 lies nearer node 7 (6) than node 8 (4)
      {"nodesel,nkyori,,99,1,10", {1, 2}},   // beyond the chain: the selection stays
  };
  for (const auto& c : cases) {
    auto st = make_test_state(2000, true);
    run_script(*st, std::string(kChain) + "nodesel,n,n,1,2\n" + c.line + "\nend\n");
    EXPECT_FALSE(st->script_error) << c.line << ": " << messages(*st).back();
    EXPECT_EQ(flagged_nodes(*st), c.selected) << c.line;
  }
}

TEST(SelectionScripts, StoringTheSelectionIntoAnArrayIsAnnounced) {
  auto st = make_test_state(2000, false);
  run_script(*st, std::string(kChain) + "nodesel,n,n,3,5\ndefine_dimension,a,10\ndim,a[nsel],node\nend\n");
  EXPECT_FALSE(st->script_error) << messages(*st).back();
  const auto m = messages(*st);
  std::size_t at = 0;
  while (at < m.size() && m[at] != "***") ++at;
  ASSERT_LT(at + 1, m.size());
  EXPECT_NE(m[at + 1].find("節点番号順に格納"), std::string::npos) << m[at + 1];
}

TEST(SelectionScripts, ResultExpressionIsEvaluatedAtTheSelectedNodes) {
  struct Case {
    bool english;
    const char* select;
    std::vector<float> values;  // node_plot_value of nodes 1..4 (preset -1)
    const char* message;
    bool error;
  } cases[] = {
      {true, "nodesel,n,n,2,3", {-1, 4, 6, -1}, "*Calculation has set* Result Data of NODETX+NODEX*2 has set.  iw=0", false},
      {false, "nodesel,n,n,4", {-1, -1, -1, 8}, "*演算設定完了* 解析結果デ-タ NODETX+NODEX*2 が設定されました。　iw=0", false},
      {true, "nodesel,n,n,99", {-1, -1, -1, -1},
       "ERROR　Setting is not correct ERROR　Setting of the calculation is not correct", true},
  };
  for (const auto& c : cases) {
    auto st = make_test_state(2000, c.english);
    run_script(*st, "loop1,n=1,n=4,1\nnode,n,n,0,0\nloopend1\nend\n");
    ASSERT_FALSE(st->script_error) << messages(*st).back();
    // The post panel is shown with the items of a result, and a post-processing script runs on
    // the model in memory (no reset before it).
    auto& panel = st->forms.form11;
    panel.visible = true;
    for (int k = 0; k < 12; ++k) panel.post_koumoku_combo.items.add("item" + std::to_string(k));
    for (int k = 1; k <= 4; ++k) st->model.node_plot_value[std::size_t(k)] = -1;
    st->forms.form2.memo_macro.set_text(std::string(c.select) + "\nnodesel,post,nodetx+nodex*2\nend\n ");
    script::Trace_memo(*st);
    EXPECT_EQ(st->script_error, c.error) << c.select;
    EXPECT_TRUE(has_message(*st, c.message)) << c.select << ": " << messages(*st).back();
    for (int k = 1; k <= 4; ++k)
      EXPECT_FLOAT_EQ(st->model.node_plot_value[std::size_t(k)], c.values[std::size_t(k - 1)]) << c.select << " node " << k;
  }
}

}  // namespace
