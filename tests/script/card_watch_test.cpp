// The card watch: variables left in recorded card templates keep their values for the rest of
// the run; names between quoted pieces are frozen instead.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/output_plan.h"
#include "core/state.h"
#include "script/card_watch.h"
#include "script/script_state.h"
#include "support/run_script.h"
#include "said.h"
#include "support/test_state.h"

namespace {

const char* const kModel = "solver,calculix,.inp\nnode,1,0,0,0\nnode,2,1,0,0\nnodesel,all\n";

std::unique_ptr<State> run(const std::string& lines, bool english = true) {
  auto st = make_test_state(2000, english);
  run_script(*st, std::string(kModel) + lines + "end\n");
  return st;
}


std::int32_t watched(const State& st) { return st.output_plan.out_plan_counts[11]; }

TEST(CardWatch, WhatATemplateRegisters) {
  struct Case {
    const char* templ;
    std::int32_t count;
    const char* first;  // first entry
  };
  const Case cases[] = {
      {"\"GRID,\"+nn+\",\"+x", 0, ""},  // both names frozen between quoted pieces
      {"\"GRID,\"+n_num+x", 1, "*x"},   // x follows a name: left for the writer
      {"x", 1, "*x"},                   // a template that is only a variable's name
      {"X+y+\",\"", 1, "*y"},          // the first piece is not examined
      {"[nn]+\",\"", 0, ""},
  };
  for (const auto& c : cases) {
    auto st = run("temp,x,2.5\ntemp,y,1\ntemp,nn,3\noutput_node_card,1," + std::string(c.templ) + "\n");
    EXPECT_FALSE(st->script_error) << c.templ << " " << last(*st);
    EXPECT_EQ(watched(*st), c.count) << c.templ;
    if (c.count > 0) {
      EXPECT_EQ(st->script.card_watch.card_watch_names[1], c.first) << c.templ;
    }
  }
}

TEST(CardWatch, ChangingAWatchedVariableStopsTheRun) {
  auto st = run("temp,x,2.5\noutput_node_card,1,\"GRID,\"+n_num+x\ntemp,x,2.5\ntemp,y,7\n");
  EXPECT_FALSE(st->script_error) << last(*st);
  EXPECT_NE(last(*st).find(" Checking Card Output has finished  x Number of Checked items =1"), std::string::npos)
      << last(*st);

  st = run("temp,x,2.5\noutput_node_card,1,\"GRID,\"+n_num+x\ntemp,x,3\ntemp,z,1\n");
  EXPECT_TRUE(st->script_error);
  EXPECT_TRUE(has_message(*st, "ERROR ERROR at x　Nodecard Output=2.5  AfterOutput=3　Temporary x has changed  but it is "
                               "not acceptable."));
  EXPECT_FALSE(has_message(*st, "Temporary (Real) z"));  // the run stopped after the line

  st = run("temp,x,2.5\noutput_node_card,1,n_num+x\ntemp,x,4\n", false);
  EXPECT_TRUE(st->script_error);
  EXPECT_TRUE(has_message(*st, "エラー　節点カード出力 x　出力時の値=2.5  処理後の値=4　変数 x は　節点カード出力にて利用後は　設定変更できません 1.5"));

  // A frozen name may change.
  st = run("temp,x,2.5\noutput_node_card,1,\"GRID,\"+n_num+\",\"+x\ntemp,x,3\n");
  EXPECT_FALSE(st->script_error) << last(*st);
}

TEST(CardWatch, SecondTemplateComparesAndTheLimit) {
  auto st = run("temp,x,2.5\noutput_node_card,1,n_num+x\noutput_node_card,2,n_num+x\n");
  EXPECT_FALSE(st->script_error) << last(*st);
  EXPECT_EQ(watched(*st), 1);

  // Ten names a template (an expression takes at most twelve terms).
  auto names = [](int n) {
    std::string defs, cards;
    for (int k = 1; k <= n; ++k) defs += "temp,v" + std::to_string(k) + "," + std::to_string(k) + "\n";
    for (int first = 1; first <= n; first += 10) {
      cards += "output_node_card,1,n_num";
      for (int k = first; k <= std::min(n, first + 9); ++k) cards += "+v" + std::to_string(k);
      cards += "\n";
    }
    return defs + cards;
  };
  st = run(names(149));
  EXPECT_FALSE(st->script_error) << last(*st).substr(0, 300);
  EXPECT_EQ(watched(*st), 149);
  st = run(names(150));
  EXPECT_TRUE(st->script_error);
  EXPECT_EQ(watched(*st), 150);
  EXPECT_TRUE(has_message(*st, "ERROR ERROR at n_num+v141+v142+v143+v144+v145+v146+v147+v148+v149+v150+"));
}

}  // namespace
