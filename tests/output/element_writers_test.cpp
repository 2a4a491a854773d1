// Element cards and blocks written at save time: NASTRAN cards byte for byte, the NISA, Marc and
// ANSYS blocks against hand-written goldens, the Abaqus block and its temperatures, and the
// refusals of the recording commands and of the writers (the previous deck left whole).
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "core/app_state.h"
#include "core/model_tables.h"
#include "core/output_plan.h"
#include "core/state.h"
#include "output/deck_save.h"
#include "output/element_output.h"
#include "platform/platform.h"
#include "support/saved_deck.h"
#include "support/golden.h"
#include "support/run_script.h"
#include "support/test_state.h"
#include "forms/forms.h"
#include "forms/TForm1_choices.h"
#include "forms/TForm1_toprow.h"
#include "gui/widgets.h"

namespace {

// A unit cube's corners, nodes 1..8.
const char* const kCube =
    "node,1,0,0,0\nnode,2,1,0,0\nnode,3,1,1,0\nnode,4,0,1,0\n"
    "node,5,0,0,1\nnode,6,1,0,1\nnode,7,1,1,1\nnode,8,0,1,1\n";

// Runs the script after the solver line and the cube and saves the plan; `edit` may change the
// tables between the run and the save.
template <class Edit>
SavedDeck save(const std::string& name, const std::string& lines, Edit edit) {
  return save_deck(name, cat("solver,calculix,.inp\n", kCube, lines, "end\n"), edit);
}
SavedDeck save(const std::string& name, const std::string& lines) {
  return save(name, lines, [](State&) {});
}

TEST(ElementWriters, NastranCardsByteForByte) {
  struct Case {
    const char* lines;
    const char* deck;
  } cases[] = {
      // 8-node CHEXA: the element index; 20-node: the element number and the midside nodes.
      {"rea,-3\nelem,1,2,3,4,5,6,7,8\nelemsel,all\noutput_elem,hexa\noutput_elem,chexa20\n",
       "CHEXA,1,-3,1,2,3,4,5,6\r\n,7,8\r\n"
       "CHEXA,1001,-3,1,2,3,4,5,6\r\n,7,8,101,102,103,104,105,106\r\n,107,108,109,110,111,112\r\n"},
      // CTETRA: the absolute property; CQUAD4 the signed one and a comma at the end; CQUADR none.
      {"rea,-3\nelem,1,2,3,5\nelemsel,all\noutput_elem,tetra\noutput_elem,quad4\noutput_elem,cquadr\n",
       "CTETRA,1,3,1,2,3,5\r\nCQUAD4,1001,-3,1,2,3,5,\r\nCQUADR,1001,-3,1,2,3,5\r\n"},
      // A triangle passes as a CQUAD4 with its third node twice.
      {"elem,1,2,3,3\nelemsel,all\nformat,8,1,,8\noutput_elem,quad4\n", "CQUAD4,00001001,00000001,00000001,00000002,00000003,00000003,\r\n"},
      // A wedge: six corners of the eight slots; 15 nodes with the midside nodes.
      {"elem,1,2,3,3,5,6,7,7\nelemsel,all\noutput_elem,penta\noutput_elem,penta15\n",
       "CPENTA,1,1,1,2,3,5,6,7\r\nCPENTA,1001,1,1,2,3,5,6,7\r\n,101,102,103,104,105,106,107,108\r\n,109\r\n"},
  };
  int n = 0;
  for (const auto& c : cases) {
    const auto s = save("nastran_cards_" + std::to_string(++n), c.lines, [](State& st) {
      st.model.elem_attr[1][4] = 1001;
      for (int k = 1; k <= 12; ++k) st.model.result_table[1][k] = 100 + k;
    });
    EXPECT_TRUE(s.result.ok) << s.result.en;
    EXPECT_TRUE(same_bytes(s.deck, c.deck)) << c.lines;
  }
}

TEST(ElementWriters, NisaMarcAndAnsysBlocksMatchTheirGoldens) {
  // A shell with property -3, a hexahedron, a wedge and a shell with property 2 whose thickness
  // SECDATA[2] is 1.5; the shell with property 4 has thickness 0 and is reported.
  const std::string model =
      "define_dimension,SECDATA,4\ndim,SECDATA[2],1.5\n"
      "rea,-3\nmat,2\ntyp,1\nelem,1,2,3,4\nrea,5\nelem,1,2,3,4,5,6,7,8\nelem,1,2,3,3,5,6,7,7\n"
      "rea,2\nmat,3\ntyp,4\nelem,5,6,7,8\nrea,4\nelem,1,2,6,5\n";
  const auto nisa = save("blocks_nisa", model + "elemsel,all\noutput_elem,nisa\n");
  EXPECT_TRUE(matches_golden(nisa.deck, "decks2_nisa.nis"));
  const auto marc = save("blocks_marc", model +
                                            "elemsel,n,solid8\nformat,12,2,,5\n要素出力,marc,7\n"
                                            "elemsel,n,solid6\nformat,12,2,,0\n要素出力,marc,7,comma\n");
  EXPECT_TRUE(matches_golden(marc.deck, "decks2_marc.dat"));
  const auto ansys = save("blocks_ansys", model + "elemsel,all\noutput_elem,ansys\n");
  EXPECT_TRUE(matches_golden(ansys.deck, "decks2_ansys.dat"));
  // Not a command-line start: the thickness report is a box.
  ASSERT_FALSE(ansys.st->plat.dialogs.shown.empty());
  EXPECT_EQ(ansys.st->plat.dialogs.shown.back().text, "板厚がゼロ設定  Real=4 Elem=5 Type=4 ");
}

TEST(ElementWriters, AbaqusBlockAndTemperatures) {
  const auto s = save("blocks_abaqus",
                      "elem,1,2,3,4,5,6,7,8\nelem,1,2,3,3,5,6,7,7\nelem,1,2\n"
                      "elemsel,n,solid8\noutput_elem,calc\nelemsel,n,solid6\noutput_elem,calc\nelemsel,n,bar\n"
                      "output_elem,calc\nelemsel,n,solid8\n要素出力,abaqus,temp\nelemsel,n,solid6\n要素出力,abaqus,temp\n",
                      [](State& st) {
                        for (int k = 1; k <= 8; ++k) st.model.node_vec[std::size_t(k)][4] = 20.0 + k;
                      });
  ASSERT_TRUE(s.result.ok) << s.result.en;
  EXPECT_TRUE(same_bytes(s.deck,
                         "1,1,2,3,4,5,6,7,8\r\n2,1,2,3,5,6,7\r\n3,1,2\r\n"
                         "0000001,2.1000E+1,2.2000E+1,2.3000E+1,2.4000E+1,2.5000E+1,2.6000E+1,2.7000E+1,2.8000E+1,\r\n"
                         "0000002,2.1000E+1,2.2000E+1,2.3000E+1,2.3000E+1,2.5000E+1,2.6000E+1,2.7000E+1,2.7000E+1,\r\n"));
  EXPECT_EQ(s.st->output_plan.card_elem_no, 3);
}

// The second-order NISA block writes the ten nodes of a tetrahedron (four slots, negative
// property) and only the element line of a triangle, whatever its property.
TEST(ElementWriters, SecondOrderNisaWritesTetrahedraOnly) {
  const auto s = save("blocks_nisa2", "elem,1,2,3,3\nelem,1,2,3,5\nelemsel,all\noutput_elem,nisa2\n", [](State& st) {
    st.forms.form1_toprow.Panel44.font.color = gui::clYellow;
    for (std::int32_t e = 1; e <= 2; ++e) st.model.elem_attr[std::size_t(e)][1] = -1;
    for (std::int32_t k = 1; k <= 6; ++k) st.model.result_table[2][std::size_t(k)] = 100 + k;
  });
  EXPECT_EQ(s.deck, "1,1,1,1,\r\n2,1,1,1,\r\n1,101,2,102,3,103,104,105,106,5,\r\n");
}

TEST(ElementWriters, RefusedSavesLeaveThePreviousDeckWhole) {
  struct Case {
    const char* lines;
    const char* reason;
  } cases[] = {
      // A temperature line whose node is missing would be short.
      {"elem,1,2,3,4\nelemsel,all\n要素出力,abaqus,temp\n", "node 1 of slot 1 does not exist"},
      // A CHEXA card for an element without its upper nodes.
      {"elem,1,2,3,4\nelemsel,all\noutput_elem,hexa\n", "has no node for the CHEXA card"},
      // The second-order NISA block before the conversion.
      {"elem,1,2,3,4,5,6,7,8\nelemsel,all\noutput_elem,nisa2\n", "second-order conversion"},
  };
  int n = 0;
  for (const auto& c : cases) {
    auto st = make_work_folder_state("blocks_refused_" + std::to_string(++n), true);
    run_script(*st, cat("solver,calculix,.inp\n", kCube, c.lines, "end\n"));
    ASSERT_FALSE(st->script_error) << messages(*st).back();
    if (n == 1) st->model.node_num_to_idx[1] = 0;  // node 1 gone from the lookup
    const std::string path = st->plat.env.root + "/C/TOLVATEMP/m.inp";
    std::ofstream(path, std::ios::binary) << "previous\r\n";
    st->app.save_file_name[1] = "C:\\TOLVATEMP\\m.inp";
    const auto r = output::hozon(*st);
    EXPECT_FALSE(r.ok) << c.lines;
    EXPECT_NE(r.en.find(c.reason), std::string::npos) << r.en;
    EXPECT_EQ(read_all(path), "previous\r\n") << c.lines;
  }
}

TEST(ElementWriters, RecordingRefusesEmptyAndMixedSelections) {
  struct Case {
    const char* lines;
    const char* message;
  } cases[] = {
      {"elem,1,2,3,4\noutput_elem,hexa\n", "ERROR ERROR No sellected output elements."},
      {"elem,1,2,3,4\noutput_elem,ansys\n", "ERROR ERROR No node Sellcted"},
      {"elem,1,2,3,4\nelem,1,2,3,4,5,6,7,8\nelemsel,all\noutput_elem,hexa\n",
       "ERROR ERROR sellected output elements are not unique"},
      {"elem,1,2,3,4\nelemsel,all\noutput_elem,hexa\n", ""},
  };
  for (const auto& c : cases) {
    auto st = make_test_state();
    run_script(*st, cat(kCube, c.lines, "end\n"));
    EXPECT_TRUE(has_message(*st, "ERROR　ERROR.　Solver is not defined yet.")) << c.lines;
    auto st2 = make_test_state();
    run_script(*st2, cat("solver,calculix,.inp\n", kCube, c.lines, "end\n"));
    if (*c.message == 0) {
      EXPECT_FALSE(st2->script_error);
      EXPECT_TRUE(has_message(*st2, "Output Element hexa 　　Output Number=1 ( Limit="));
      EXPECT_EQ(st2->forms.form1_choices.Combo_OUT.items.size(), 1u);
      continue;
    }
    EXPECT_TRUE(st2->script_error) << c.lines;
    EXPECT_TRUE(has_message(*st2, c.message)) << c.lines << " -> " << messages(*st2).back();
  }
}

TEST(ElementWriters, MarcLineEnd) {
  auto st = make_test_state();
  EXPECT_EQ(output::c_jyokyo(*st, "12,   c"), "12,");
  EXPECT_EQ(output::c_jyokyo(*st, "12C"), "12");
  EXPECT_EQ(output::c_jyokyo(*st, "   c"), "");
  EXPECT_FALSE(has_message(*st, "Error last character must be c."));
  EXPECT_EQ(output::c_jyokyo(*st, "12,"), "12,");
  EXPECT_TRUE(has_message(*st, "Error last character must be c."));
}

}  // namespace
