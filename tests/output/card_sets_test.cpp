// Node and element card sets: recording rules and refusals, the deck lines by node number or
// element order, quick and full expansions writing the same deck, the Marc line end, and the
// constraint rows a NISA node card adds.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/app_state.h"
#include "core/output_plan.h"
#include "core/state.h"
#include "output/card_sets.h"
#include "core/solver_state.h"
#include "output/deck_save.h"
#include "platform/platform.h"
#include "support/saved_deck.h"
#include "script/dispatch.h"
#include "script/tokenizer.h"
#include "support/golden.h"
#include "support/run_script.h"
#include "support/test_state.h"
#include "forms/forms.h"
#include "forms/TForm1_status.h"

namespace {

// Nodes 7, 3 and 5 at positions 1..3, nodes 1 and 2 after them, two hexahedra.
const char* const kModel =
    "node,7,0,0,0\nnode,3,1,0,0\nnode,5,1,1,0\nnode,1,0,1,0\nnode,2,0,0,1\nnode,4,1,0,1\nnode,6,1,1,1\nnode,8,0,1,1\n"
    "elem,7,3,5,1,2,4,6,8\nrea,2\nelem,7,3,5,1,2,4,6,8\n";

SavedDeck save(const std::string& name, const std::string& solver, const std::string& lines) {
  SavedDeck s = save_deck(name, cat(solver, "\n", kModel, lines, "end\n"));
  EXPECT_TRUE(s.result.ok) << s.result.en;
  return s;
}

std::vector<std::string> lines_of(const std::string& deck) {
  std::vector<std::string> out;
  std::istringstream in(deck);
  for (std::string l; std::getline(in, l);) out.push_back(l.substr(0, l.size() - 1));
  return out;
}

TEST(CardSets, NodeLinesByNumberElementLinesInTableOrder) {
  const auto s = save("cards_order", "solver,calculix,.inp",
                      "nodesel,n,z,0\n"
                      "output_node_card,1,n_num+\",1,3\"\noutput_node_card,2,\"**\"+n_num\n"
                      "elemsel,all\noutput_elem_card,1,e_num+\",\"+elemn+\",\"+e_real,,,solid\n");
  EXPECT_EQ(s.deck,
            "1,1,3\r\n**1\r\n3,1,3\r\n**3\r\n5,1,3\r\n**5\r\n7,1,3\r\n**7\r\n"
            "1,7,3,5,1,2,4,6,8,1\r\n2,7,3,5,1,2,4,6,8,2\r\n");
  EXPECT_EQ(s.st->forms.form1_status.StatusBar3.panels[0].text.substr(0, 1), " ");
}

// The list words write every slot the element's node count names: a ten-node tetrahedron gives
// its ten nodes, by the quick expansion and by the full one alike.
TEST(CardSets, ListWordsWriteTheTenSlotsOfATenNodeElement) {
  const std::string card = "elemsel,all\noutput_elem_card,1,e_num+\",\"+elemn,,,solid\n";
  auto ten_nodes = [](State& st) {
    const std::int32_t slots[] = {7, 3, 5, 2, 1, 4, 6, 8, 11, 12};
    for (int k = 0; k < 10; ++k) st.model.elem_conn[1][k + 1] = slots[k];
    st.model.elem_attr[1][0] = 10;
  };
  const auto quick = save_deck("cards_ten_quick", cat("solver,calculix,.inp\n", kModel, card, "end\n"), ten_nodes);
  ASSERT_TRUE(quick.result.ok) << quick.result.en;
  EXPECT_EQ(lines_of(quick.deck)[0], "1,7,3,5,2,1,4,6,8,11,12");
  const auto full = save_deck("cards_ten_full",
                              cat("solver,calculix,.inp\n", kModel, card, "output_elem_card,2,[e_num*10]\nend\n"), ten_nodes);
  ASSERT_TRUE(full.result.ok) << full.result.en;
  EXPECT_EQ(lines_of(full.deck)[0], "1,7,3,5,2,1,4,6,8,11,12");
  EXPECT_EQ(lines_of(full.deck)[1], "10");
}

TEST(CardSets, QuickAndFullExpansionsWriteTheSameDeck) {
  // The same first card alone (quick expansion) and with an arithmetic second card (the whole
  // set evaluated in full): its lines must not differ.
  const std::string node_card = "output_node_card,1,n_num+\",\"+n_xyz\n";
  const std::string elem_card = "output_elem_card,1,e_num+\",\"+elemn+\",\"+e_mat,,,solid\n";
  const auto quick = save("cards_quick", "solver,calculix,.inp", "nodesel,all\n" + node_card + "elemsel,all\n" + elem_card);
  const auto full = save("cards_full", "solver,calculix,.inp",
                         "nodesel,all\n" + node_card + "output_node_card,2,[n_num*2]\nelemsel,all\n" + elem_card +
                             "output_elem_card,2,[e_num*10]\n");
  EXPECT_NE(quick.st->forms.form1_status.StatusBar3.panels[0].text.find("(中速)"), std::string::npos);
  // The expansions of the last card are shown only when arithmetic is needed, and " itti " only
  // when that card's two expansions agree.
  const auto panel1 = [](const SavedDeck& d) { return d.st->forms.form1_status.StatusBar1.panels[1].text; };
  EXPECT_EQ(panel1(quick).find("itti"), std::string::npos) << panel1(quick);
  EXPECT_EQ(panel1(quick).find("1,"), std::string::npos) << panel1(quick);
  EXPECT_NE(panel1(full).find("  "), std::string::npos) << panel1(full);
  EXPECT_EQ(panel1(full).find("itti"), std::string::npos) << panel1(full);
  const auto q = lines_of(quick.deck), f = lines_of(full.deck);
  ASSERT_EQ(q.size(), 10u);
  ASSERT_EQ(f.size(), 20u);
  for (std::size_t k = 0; k < q.size(); ++k) EXPECT_EQ(q[k], f[2 * k]) << k;
  EXPECT_EQ(f[1], "2");
  EXPECT_EQ(q[0], "1,0.000000E+00,1.000000E+00,0.000000E+00");
}

// A node card of quoted texts, n_num and the node temperature n_tmp is written by the quick
// expansion, which writes the temperature as the full evaluation does: the status says the fast
// path without arithmetic, and the lines are those of the same card evaluated in full.
TEST(CardSets, TheNodeTemperatureTakesTheQuickExpansion) {
  auto temperatures = [](State& st) {
    for (std::int32_t k = 1; k <= st.model.node_count; ++k) st.model.node_vec[std::size_t(k)][4] = 20 + k;
  };
  const std::string card = "nodesel,all\noutput_node_card,1,n_num+\",\"+n_tmp\n";
  const auto quick = save_deck("cards_tmp_quick", cat("solver,calculix,.inp\n", kModel, card, "end\n"), temperatures);
  ASSERT_TRUE(quick.result.ok) << quick.result.en;
  EXPECT_EQ(quick.st->forms.form1_status.StatusBar3.panels[0].text, " カ-ド出力による節点デ-タ保存　数値演算なし(高速) 処理数=8");
  const auto full = save_deck("cards_tmp_full", cat("solver,calculix,.inp\n", kModel, card, "output_node_card,2,[n_num*2]\nend\n"),
                              temperatures);
  ASSERT_TRUE(full.result.ok) << full.result.en;
  const auto q = lines_of(quick.deck), f = lines_of(full.deck);
  ASSERT_EQ(q.size(), 8u);
  ASSERT_EQ(f.size(), 16u);
  // Node 1 stands fourth in the table, node 2 fifth.
  EXPECT_EQ(q[0], "1,2.400000E+01");
  EXPECT_EQ(q[1], "2,2.500000E+01");
  for (std::size_t k = 0; k < q.size(); ++k) EXPECT_EQ(q[k], f[2 * k]) << k;
  // nodex, which the full evaluation rounds, never passes as quick, even when the trial node (the
  // last member, node 8 at x = 0) would give the same text: node 3 at x = 1.5 is written 2.
  const auto rounded = save_deck("cards_nodex", cat("solver,calculix,.inp\n", kModel, "nodesel,all\noutput_node_card,1,n_num+\",\"+nodex\nend\n"),
                                 [](State& st) { st.model.node_xyz[2][1] = 1.5; });
  ASSERT_TRUE(rounded.result.ok) << rounded.result.en;
  EXPECT_EQ(lines_of(rounded.deck), (std::vector<std::string>{"1,0", "2,0", "3,2", "4,1", "5,1", "6,1", "7,0", "8,0"}));
}

// One script line run as the dispatcher runs it, after a script.
void run_line(State& st, const std::string& line) {
  script::Define_buf2x(st, 1, line);
  script::Baai_wake_eng(st, 1);
}

TEST(CardSets, MarcLastMemberLosesItsContinuation) {
  // The Marc solver's run templates are not in this build: the solver is chosen in the panel.
  for (const char* line : {"output_node_card,1,n_num+\",\",marc", "output_node_card,1,n_num+\"   c\",marc"}) {
    auto st = make_work_folder_state("cards_marc", true);
    run_script(*st, cat("solver,calculix,.inp\n", kModel, "nodesel,n,x,0\nend\n"));
    st->solver.radio = core::SolverRadio::marc;
    run_line(*st, line);
    if (std::string_view(line).find("   c") == std::string_view::npos) {
      EXPECT_TRUE(has_message(*st, "Error Please set Last Output Caracter to C. meaning of continue."));
      continue;
    }
    ASSERT_FALSE(st->script_error) << messages(*st).back();
    EXPECT_EQ(st->output_plan.out_entry_type[std::size_t(st->output_plan.out_entry_count)][0], 62);
    st->app.save_file_name[1] = "C:\\TOLVATEMP\\m.dat";
    ASSERT_TRUE(output::hozon(*st).ok);
    EXPECT_EQ(read_all(st->plat.env.root + "/C/TOLVATEMP/m.dat"), "1   c\r\n2   c\r\n7   c\r\n8\r\n");
  }
}

TEST(CardSets, RecordingRefusals) {
  struct Case {
    const char* solver;
    const char* lines;
    const char* message;
  } cases[] = {
      {"solver,calculix,.inp", "nodesel,all\noutput_node_card,2,n_num\n", "ERROR　ERROR.　Card　Number 2 is notcorrect"},
      {"solver,calculix,.inp", "nodesel,all\noutput_node_card,1,n_num\noutput_node_card,2,n_num\noutput_node_card,2,n_num\n",
       "ERROR　ERROR.　Card　Number 2 is notcorrect"},
      {"solver,calculix,.inp", "nodesel,all\noutput_node_card,1,n_num\noutput_node_card,7,n_num\n",
       "ERROR　ERROR.　Card　Number 7 is notcorrect"},
      {"solver,calculix,.inp", "output_node_card,1,n_num\n", "Error error. No Node selected"},
      {"solver,calculix,.inp", "nodesel,all\noutput_node_card,1,\"a\"\"\n", "Error Error .   Usage of double quatation is wrong."},
      {"solver,calculix,.inp", "output_elem_card,1,e_num,,,solid\n", ""},  // the kind check refuses first
      {"solver,calculix,.inp", "elemsel,all\noutput_elem_card,0,e_num,,,solid\n", "Error Error .  Card number must be in between 1 to 4."},
      {"", "nodesel,all\noutput_node_card,1,n_num\n", "ERROR　ERROR.　Solver is not defined yet."},
  };
  for (const auto& c : cases) {
    auto st = make_test_state();
    run_script(*st, cat(c.solver, "\n", kModel, c.lines, "end\n"));
    EXPECT_TRUE(st->script_error) << c.lines;
    if (*c.message) {
      EXPECT_TRUE(has_message(*st, c.message)) << c.lines << " -> " << messages(*st).back();
    }
  }
  // Cards 1, 1, 2: one set with card 1, a second with cards 1 and 2.
  auto st = make_test_state();
  run_script(*st, cat("solver,calculix,.inp\n", kModel,
                      "nodesel,all\noutput_node_card,1,n_num\noutput_node_card,1,n_num\noutput_node_card,2,n_num\nend\n"));
  EXPECT_FALSE(st->script_error) << messages(*st).back();
  EXPECT_EQ(st->output_plan.out_plan_counts[2], 2);
  EXPECT_EQ(st->output_plan.card_set_used[2][2], 1);
  EXPECT_EQ(st->output_plan.card_set_used[1][2], 0);
  // A new run starts without the sets of the last.
  run_script(*st, cat("solver,calculix,.inp\n", kModel, "nodesel,all\noutput_node_card,2,n_num\nend\n"));
  EXPECT_TRUE(st->script_error);
  EXPECT_EQ(st->output_plan.card_set_used[2][2], 0);
  // The last set the limit allows holds card 1 only: its card 2 is refused.
  const std::string N = std::to_string(st->app.node_ele_out);
  run_script(*st, cat("solver,calculix,.inp\n", kModel, "nodesel,all\nloop1,i=1,i=", N,
                      "\noutput_node_card,1,n_num\nloopend1\noutput_node_card,2,n_num\nend\n"));
  EXPECT_TRUE(st->script_error);
  EXPECT_EQ(std::to_string(st->output_plan.out_plan_counts[2]), N);
  EXPECT_TRUE(has_message(*st, "Error Error .   Exceed use of limitation.")) << messages(*st).back();
}

// The variables of a card are watched only once the card is accepted: a refused card leaves
// none, and an accepted one registers after its own message.
TEST(CardSets, RefusedCardsWatchNoVariables) {
  struct Case {
    const char* lines;
    std::int32_t watched;
  } cases[] = {
      {"output_node_card,1,\"F,\"+n_num+x\n", 0},  // no node selected
      {"elemsel,n,rea,99\noutput_elem_card,1,\"F,\"+e_num+x,,,solid\n", 0},
      {"nodesel,all\noutput_node_card,1,n_num\noutput_node_card,3,\"F,\"+n_num+x\n", 0},
      {"nodesel,all\noutput_node_card,1,\"F,\"+n_num+x\n", 1},
      {"elemsel,all\noutput_elem_card,1,\"F,\"+e_num+x,,,solid\n", 1},
  };
  for (const auto& c : cases) {
    auto st = make_test_state();
    run_script(*st, cat("solver,calculix,.inp\n", kModel, "temp,x,2.5\n", c.lines, "end\n"));
    EXPECT_EQ(st->output_plan.out_plan_counts[11], c.watched) << c.lines;
    if (c.watched == 0) continue;
    const auto all = messages(*st);
    const auto card = std::find_if(all.begin(), all.end(), [](const std::string& m) { return m.find(" card") != std::string::npos; });
    ASSERT_NE(card, all.end()) << c.lines;
    const auto& tab = st->output_plan.out_desc_tab[1];
    EXPECT_EQ(all[std::size_t(tab[0])], *card) << c.lines;
  }
}

TEST(CardSets, NisaConstraintCardsAddConstraintRows) {
  auto st = make_test_state();
  run_script(*st, cat("solver,nisa,.nis\n", kModel, "nodesel,n,z,0\noutput_node_card,1,n_num+\",ux,0.\"\nend\n"));
  ASSERT_FALSE(st->script_error) << messages(*st).back();
  EXPECT_EQ(st->output_plan.kousoku_num, 4);
}

TEST(CardSets, QuickExpansions) {
  auto st = make_test_state();
  auto& plan = st->output_plan;
  plan.card_node_no = 12;
  plan.xyz_work = {0, 1.5, -2, 0.25, 0, 0, 0, 0.5, 0, 0};
  // Reals in the digits of the deck (12 and 2 here), as the full evaluation writes them.
  EXPECT_EQ(output::buf_to_bufn(*st, "n_num+\",\"+nodex+\",\"+nodehx+\"+x\""), "12,1.500000E+00,2.000000E+00+x");
  plan.card_elem_nodes = {0, 4, 5, 6, 7, 0, 0, 0, 0};
  plan.card_elem_nnodes = 3;
  plan.card_elem_no = 9;
  plan.card_elem_real = 3;
  EXPECT_EQ(output::buf_to_bufe(*st, "e_num+\",\"+elm2+\",\"+elemb+\",\"+e_real"), "9,5,4 5 6,3");
}

}  // namespace
