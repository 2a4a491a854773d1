// The parameter values of the main window's change entries back into the parameter table.
#include "ui/param_apply.h"

#include <gtest/gtest.h>

#include <string>

#include "core/output_plan.h"
#include "core/solver_state.h"
#include "core/state.h"
#include "script/script_state.h"
#include "support/run_script.h"
#include "support/test_state.h"
#include "forms/forms.h"
#include "forms/TForm1.h"

namespace {

// Shows entry 1 in the edits, as choosing its key does.
void show_entry_1(State& st) {
  st.forms.form1.para_combo.item_index = 1;
  ui::Combo_set(st);
}

TEST(ParamApply, TheShownEntryFillsItsEdits) {
  auto st = make_test_state(200, true);
  run_script(*st, "const,xa,0.1\nconst,nb,12\npara_change,\"k\",xa,,nb\nend\n");
  ASSERT_FALSE(st->script_error);
  auto& f1 = st->forms.form1;
  show_entry_1(*st);
  EXPECT_TRUE(f1.Edit1.visible);
  EXPECT_FALSE(f1.Edit2.visible);
  EXPECT_TRUE(f1.Edit3.visible);
  EXPECT_EQ(f1.Edit1.text(), "0.1");
  EXPECT_EQ(f1.Edit3.text(), "12");
  // The blank item 0 shows no entry; a running sweep changes nothing.
  f1.para_combo.item_index = 0;
  ui::Combo_set(*st);
  EXPECT_FALSE(f1.Edit1.visible || f1.Edit3.visible);
  f1.kpanel2.font.color = gui::clBlue;
  show_entry_1(*st);
  EXPECT_FALSE(f1.Edit1.visible);
}

// A steering parameter of the solver command chooses the pair whose number is its value's floor.
TEST(ParamApply, ASteeringParameterChoosesTheExtension) {
  auto st = make_test_state(200, true);
  run_script(*st, "const,xsol,1\npara_change,\"k\",xsol\nsolver,parameter,xsol,1-.nas,2-_S.inp\nend\n");
  ASSERT_FALSE(st->script_error);
  show_entry_1(*st);
  auto& s = st->solver;
  s.data_ext = ".nis";
  s.radio = core::SolverRadio::nis;
  st->forms.form1.Edit1.set_text("2.7");
  ui::Combo_to_jyousuu(*st);
  EXPECT_EQ(s.data_ext, ".inp");
  EXPECT_EQ(st->output_plan.out_name_tail[1], "_S");
  EXPECT_TRUE(s.radio == core::SolverRadio::cal);
  EXPECT_DOUBLE_EQ(st->script.names.param_values[1], 2.7);
  // No pair for 0.
  st->forms.form1.Edit1.set_text("0.9");
  ui::Combo_to_jyousuu(*st);
  EXPECT_EQ(s.data_ext, ".inp");
  EXPECT_EQ(st->output_plan.out_name_tail[1], "_S");
}

// The table keeps the entries' parameters only, once each, at their first place, with their
// marks and no definition line; hidden or empty edits change nothing.
TEST(ParamApply, TheTableKeepsTheEntriesParameters) {
  auto st = make_test_state(200, true);
  run_script(*st, "const,xd,9\nconst,xa,1\nconst,xb,2\nconst,xc,0.5\npara_change,\"k1\",xa,xb\npara_change,\"k2\",xc\nend\n");
  ASSERT_FALSE(st->script_error);
  show_entry_1(*st);
  auto& f1 = st->forms.form1;
  f1.Edit1.set_text("");   // no value
  f1.Edit2.set_text("4");  // changed
  ui::Combo_jyousuu_Shoki(*st, ui::Combo_to_jyousuu(*st));
  const auto& nm = st->script.names;
  ASSERT_EQ(nm.param_count, 3);
  const char* names[] = {"", "xa", "xb", "xc"};
  const double values[] = {0, 1, 4, 0.5};
  for (int p = 1; p <= 3; ++p) {
    EXPECT_EQ(nm.param_names[p], names[p]);
    EXPECT_DOUBLE_EQ(nm.param_values[std::size_t(p)], values[p]);
    EXPECT_EQ(nm.param_origin[std::size_t(p)].line, 0);
    EXPECT_EQ(nm.para_changed[std::size_t(p)], p == 2 ? 1 : 0) << names[p];
  }
}

}  // namespace
