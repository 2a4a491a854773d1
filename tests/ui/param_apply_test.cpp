// The parameter values of the main window's change entries back into the parameter table.
#include "ui/param_apply.h"

#include <gtest/gtest.h>

#include <string>

#include "core/output_plan.h"
#include "core/qv_values.h"
#include "core/settings_state.h"
#include "core/solver_state.h"
#include "core/state.h"
#include "script/script_state.h"
#include "support/run_script.h"
#include "support/test_state.h"
#include "forms/forms.h"
#include "forms/TForm1_coords.h"
#include "forms/TForm1_panels.h"
#include "forms/TForm1_para.h"
#include "ui/param_state.h"

namespace {

// Shows entry 1 in the edits, as choosing its key does.
void show_entry_1(State& st) {
  st.forms.form1_para.para_combo.item_index = 1;
  ui::Combo_set(st);
}

TEST(ParamApply, TheShownEntryFillsItsEdits) {
  auto st = make_test_state(200, true);
  run_script(*st, "const,xa,0.1\nconst,nb,12\npara_change,\"k\",xa,,nb\nend\n");
  ASSERT_FALSE(st->script_error);
  auto& f1 = st->forms;
  show_entry_1(*st);
  EXPECT_TRUE(f1.form1_coords.Edit1.visible);
  EXPECT_FALSE(f1.form1_coords.Edit2.visible);
  EXPECT_TRUE(f1.form1_coords.Edit3.visible);
  EXPECT_EQ(f1.form1_coords.Edit1.text(), "0.1");
  EXPECT_EQ(f1.form1_coords.Edit3.text(), "12");
  // The blank item 0 shows no entry; a running sweep changes nothing.
  f1.form1_para.para_combo.item_index = 0;
  ui::Combo_set(*st);
  EXPECT_FALSE(f1.form1_coords.Edit1.visible || f1.form1_coords.Edit3.visible);
  f1.form1_panels.kpanel2.font.color = gui::clBlue;
  show_entry_1(*st);
  EXPECT_FALSE(f1.form1_coords.Edit1.visible);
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
  st->forms.form1_coords.Edit1.set_text("2.7");
  ui::Combo_to_jyousuu(*st);
  EXPECT_EQ(s.data_ext, ".inp");
  EXPECT_EQ(st->output_plan.out_name_tail[1], "_S");
  EXPECT_TRUE(s.radio == core::SolverRadio::cal);
  EXPECT_DOUBLE_EQ(st->script.names.param_values[1], 2.7);
  // No pair for 0.
  st->forms.form1_coords.Edit1.set_text("0.9");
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
  auto& f1 = st->forms.form1_coords;
  f1.Edit1.set_text("");   // no value
  f1.Edit2.set_text("4");  // changed
  ui::Combo_to_jyousuu(*st);
  ui::Combo_jyousuu_Shoki(*st, false);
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

// The exchanger's load values follow the parameters of their names; right after design data
// were read the fin thickness and the zone bounds come from the data (the thickness as a
// magnitude, the bounds signed), otherwise the parameters keep their values.
TEST(ParamApply, ExchangerValuesFollowTheirParameters) {
  for (const bool design_read : {false, true}) {
    auto st = make_test_state(200, true);
    run_script(*st, "const,sui_atu_qqv,7.5\nconst,shoki_ondo_qv,300\nconst,HEAT_S,8\nconst,fint,1\n"
                    "const,dd_z1_shoki,2\nconst,dd_z2_shoki,3\n"
                    "para_change,\"load\",sui_atu_qqv,shoki_ondo_qv,HEAT_S\npara_change,\"qv\",fint,dd_z1_shoki,dd_z2_shoki\nend\n");
    ASSERT_FALSE(st->script_error);
    core::qv_slot(*st, 290) = -0.4;
    core::qv_slot(*st, 912) = -120;
    core::qv_slot(*st, 916) = 380;
    ui::Combo_jyousuu_Shoki(*st, design_read);
    EXPECT_DOUBLE_EQ(st->output_plan.title.stress_pressure, 7.5);
    EXPECT_DOUBLE_EQ(st->output_plan.title.stress_ldcase_value, 300);
    EXPECT_DOUBLE_EQ(st->settings.sui_atu_value, 8);
    EXPECT_DOUBLE_EQ(st->settings.settings_reals[4], 8);
    const auto& nm = st->script.names;
    EXPECT_DOUBLE_EQ(nm.param_values[4], design_read ? 0.4 : 1) << design_read;
    EXPECT_DOUBLE_EQ(nm.param_values[5], design_read ? -120 : 2) << design_read;
    EXPECT_DOUBLE_EQ(nm.param_values[6], design_read ? 380 : 3) << design_read;
    EXPECT_EQ(st->output_plan.deck_title_buf,
              design_read ? " Tolva (7.5,300,8) (0.4,-120,380) " : " Tolva (7.5,300,8) (1,2,3) ");
  }
}

// Integer names round halves to even, real names keep their value; an apply that changes
// nothing keeps no undo record; a record names the last changed item with its old value; from
// the 199th change on every change overwrites record 199; the deck title lists the values.
TEST(ParamApply, RoundingUndoRecordsAndTitle) {
  auto st = make_test_state(200, true);
  run_script(*st, "const,na,1\nconst,xb,2\npara_change,\"k1\",na,xb\nconst,xc,0.5\npara_change,\"k2\",xc\nend\n");
  ASSERT_FALSE(st->script_error);
  show_entry_1(*st);
  auto& f1 = st->forms.form1_coords;
  auto& nm = st->script.names;
  auto& rec = st->param.para_rireki;
  ui::Combo_jyousuu_Shoki(*st, false);
  EXPECT_EQ(st->output_plan.deck_title_buf, " Tolva (1,2) (0.5) ");
  const struct {
    const char* typed;
    double stored;
  } rounding[] = {{"2.5", 2}, {"3.5", 4}, {"-2.5", -2}};
  for (const auto& r : rounding) {
    f1.Edit1.set_text(r.typed);
    ui::Combo_to_jyousuu(*st);
    EXPECT_DOUBLE_EQ(nm.param_values[1], r.stored) << r.typed;
  }
  f1.Edit2.set_text("2.5");
  const double count = rec[200][1];
  ui::Combo_to_jyousuu(*st);
  EXPECT_DOUBLE_EQ(nm.param_values[2], 2.5);
  EXPECT_DOUBLE_EQ(rec[200][1], count + 1);
  // The same values again: no record.
  ui::Combo_to_jyousuu(*st);
  EXPECT_DOUBLE_EQ(rec[200][1], count + 1);
  // Two changed items: one record naming the second with its value before.
  f1.Edit1.set_text("7");
  f1.Edit2.set_text("8");
  ui::Combo_to_jyousuu(*st);
  const auto h = std::size_t(rec[200][1]);
  EXPECT_DOUBLE_EQ(rec[h][1], 2);
  EXPECT_DOUBLE_EQ(rec[h][2], 1);
  EXPECT_DOUBLE_EQ(rec[h][3], 2.5);
  EXPECT_DOUBLE_EQ(rec[h][0], 8);
  // The marks against the basic values of the last run.
  EXPECT_EQ(st->param.para_item_changed[1][1], 1);
  for (int k = 0; k < 205; ++k) {
    f1.Edit2.set_text(std::to_string(10 + k));
    ui::Combo_to_jyousuu(*st);
  }
  EXPECT_DOUBLE_EQ(rec[199][0], 214);
  EXPECT_DOUBLE_EQ(rec[200][1], double(h) + 205);
}

// The output-name words: mtitle gives the deck title, data_name the current data name; a word
// directly after a double quote stays.
TEST(ParamApply, OutputNameWords) {
  auto st = make_test_state(200, true);
  run_script(*st, "const,xa,1\nconst,xb,2\npara_change,\"k1\",xa,xb\nend\n");
  const auto expand = st->handlers.shutu_buf_to_buf;
  ASSERT_NE(expand, nullptr);
  EXPECT_EQ(expand(*st, 0, "\"File_\"+data_name"), "File_Missttei");
  ui::Combo_jyousuu_Shoki(*st, false);
  EXPECT_EQ(expand(*st, 0, "\"T\"+mtitle"), "T Tolva (1,2) ");
  st->output_plan.data_name = "model1";
  EXPECT_EQ(expand(*st, 0, "\"File_\"+data_name"), "File_model1");
  EXPECT_FALSE(st->script_error);
}

}  // namespace
