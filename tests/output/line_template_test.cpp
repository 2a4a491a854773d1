// The template evaluator: card field words, pieces and the formatting of terms.
#include <gtest/gtest.h>

#include <string>

#include "core/output_plan.h"
#include "core/state.h"
#include "output/line_template.h"
#include "script/names.h"
#include "script/script_state.h"
#include "support/run_script.h"
#include "support/test_state.h"

namespace {

// Field words and quoted pieces are joined as text, while a bare expression is computed first. So
// n_num+1 with card_node_no 12 gives 121, and [a]+[b] prints two reals side by side where a+b
// prints the sum 3.5.
TEST(LineTemplate, CaseTable) {
  auto st = make_test_state(200, true);
  run_script(*st, "temp,a,1.5\ntemp,b,2\ntemp,keta8abc,42\ntemp,k2,2.5\nend\n");
  auto& plan = st->output_plan;
  plan.card_node_no = 12;
  // Slot 0 stays unused: n_xyz prints slots 1 to 3, separated by commas.
  plan.xyz_work = {0, 3.25, 0, 0};
  struct Case {
    const char* templ;
    const char* text;
  };
  // The name decides the format: keta8abc pads 42 to eight digits, and k2 is an integer name, so
  // 2.5 is rounded to 3.
  const Case cases[] = {
      {"\"abc\"", "abc"},
      {"n_num", "12"},
      {"n_num+1", "121"},
      {"[a]+[b]", "1.500000E+002.000000E+00"},
      {"a+b", "3.500000E+00"},
      {"keta8abc", "00000042"},
      {"k2", "3"},
      {"\"x\"+n_xyz", "x3.250000E+00,0.000000E+00,0.000000E+00"},
  };
  for (const Case& c : cases) EXPECT_EQ(output::buf_to_buf(*st, 1, c.templ), c.text) << c.templ;
}

TEST(LineTemplate, QuotedPlusAndPieceLimit) {
  auto st = make_test_state(200, true);
  run_script(*st, "solver,nisa,.nis\noutput,\"a+b\"\nend\n");
  EXPECT_EQ(st->output_plan.out_line_tab[1], "a+b");
  // Counting the plus signs, 30 terms make 59 pieces and pass. The 31st brings the total to 61, so
  // the evaluator reports at k=60 and returns an empty text.
  std::string t59 = "\"p\"", t60 = "\"p\"";
  for (int k = 1; k < 30; ++k) t59 += "+\"p\"";
  for (int k = 1; k < 31; ++k) t60 += "+\"p\"";
  EXPECT_EQ(output::buf_to_buf(*st, 1, t59), std::string(30, 'p'));
  EXPECT_FALSE(st->script_error);
  EXPECT_EQ(output::buf_to_buf(*st, 1, t60), "");
  EXPECT_TRUE(has_message(*st, "Error Error too long sentence k=60"));
}

TEST(LineTemplate, NTermsAreIntegersAndBlunkKeepsFullWidthBlanks) {
  auto st = make_test_state(200, true);
  run_script(*st, "temp,nx,3\ntemp,a,2.5\nend\n");
  EXPECT_EQ(output::buf_to_buf(*st, 1, "nx"), "3");
  EXPECT_EQ(output::buf_to_buf(*st, 1, "[0+a]"), "2.500000E+00");
  EXPECT_EQ(output::buf_to_buf(*st, 1, "[2]"), "2");
  // The half-width blank goes even from inside the quotes, and so do the quotes.
  EXPECT_EQ(output::blunk("\"a b\"　c"), "ab　c");
}

// The stored line already holds the values, not the names, so it needs no variables after the run.
TEST(LineTemplate, TextLinesFreezeVariables) {
  auto st = make_test_state(200, true);
  run_script(*st, "solver,nisa,.nis\ntemp,n,7\ntemp,x,0.5\noutput,\"GRID,\"+n+\",\"+x\nend\n");
  ASSERT_FALSE(st->script_error);
  EXPECT_EQ(st->output_plan.out_line_tab[1], "GRID,7,5.000000E-01");
}

// The term qz_tit of a text line becomes the title metadata field of the script's values when the
// line runs; a value the script never named stops the run.
TEST(LineTemplate, TitleMetadataTermEntersTheLine) {
  // In the title young 210000 appears as 2100, bouch 0.0000115 as 115 and poason 0.3 as 300.
  const std::string values =
      "temp,node_s1,1\ntemp,nd4,5\ntemp,k_tai,1234\ntemp,sui_atu_qqv,0.25\ntemp,shoki_ondo_qv,20\ntemp,young,210000\n"
      "temp,bouch,0.0000115\ntemp,poason,0.3\ntemp,agousei,0.5\ntemp,MPA,2\ntemp,jondo_1,12345\ntemp,jondo_2,8\n";
  auto st = make_test_state(200, true);
  st->output_plan.title.title_node_k = 25000;
  run_script(*st, "solver,nisa,.nis\n" + values + "temp,jondo_3,0\noutput,\"TITLE=\"+qz_tit\nend\n");
  ASSERT_FALSE(st->script_error) << messages(*st).back();
  // Field 1: 25 with the letter of (25000 - 0) div 1000 = 25; field 3 empty without a pitch count.
  EXPECT_EQ(st->output_plan.out_line_tab[1], "TITLE= Tv,25Y,0,,5,12,0.25,20,,2100,115,300,0,0.5B,12B,");
  // This run reuses the state but leaves out jondo_3; its value from the first run must not carry
  // over.
  run_script(*st, "solver,nisa,.nis\n" + values + "output,\"TITLE=\"+qz_tit\nend\n");
  EXPECT_TRUE(st->script_error);
  EXPECT_TRUE(has_message(*st, "jondo_3"));
}

}  // namespace
