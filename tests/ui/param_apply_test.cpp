// The parameter values of the main window's change entries back into the parameter table.
#include "ui/param_apply.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/app_state.h"
#include "core/output_plan.h"
#include "core/qv_values.h"
#include "core/settings_state.h"
#include "core/solver_state.h"
#include "core/state.h"
#include "script/script_state.h"
#include "support/run_script.h"
#include "support/test_state.h"
#include "forms/forms.h"
#include "platform/platform.h"
#include "forms/TForm1_build.h"
#include "forms/TForm17.h"
#include "core/post_state.h"
#include "forms/TForm1_params.h"
#include "forms/TForm4.h"
#include "forms/TForm2.h"
#include "core/selection_state.h"
#include "core/model_tables.h"
#include "core/mesh_state.h"
#include "forms/TForm1_coords.h"
#include "forms/TForm1_panels.h"
#include "forms/TForm1_sets.h"
#include "forms/TForm13.h"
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

// The build buttons follow the last value box of the entry shown: a wide entry pushes them right,
// a narrow one brings them back.
TEST(ParamApply, TheBuildButtonsFollowTheShownEntrysLastBox) {
  auto st = make_test_state(200, true);
  run_script(*st,
             "const,a1,1\nconst,a2,2\nconst,a3,3\nconst,a4,4\nconst,a5,5\nconst,a6,6\n"
             "const,b1,7\npara_change,\"narrow\",b1\npara_change,\"wide\",a1,a2,a3,a4,a5,a6\nend\n");
  ASSERT_FALSE(st->script_error);
  auto& f1 = st->forms;
  const auto& b = f1.form1_build;
  for (const int entry : {2, 1, 2}) {
    f1.form1_para.para_combo.item_index = entry;
    ui::Combo_set(*st);
    const gui::Edit& last = entry == 2 ? f1.form1_coords.Edit6 : f1.form1_coords.Edit1;
    EXPECT_EQ(b.Button8.left, last.left + last.width + (entry == 2 ? 8 : 30)) << entry;
    EXPECT_EQ(b.Button4.left, b.Button8.left + b.Button8.width) << entry;
    EXPECT_EQ(b.Button1.left, b.Button4.left + b.Button4.width) << entry;
  }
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
  st->forms.form13.Edit_Save.set_text("C:/w/model.nis");
  st->forms.form1_coords.Edit1.set_text("2.7");
  ui::Combo_to_jyousuu(*st);
  EXPECT_EQ(s.data_ext, ".inp");
  EXPECT_EQ(st->output_plan.out_name_tail[1], "_S");
  EXPECT_TRUE(s.radio == core::SolverRadio::cal);
  EXPECT_DOUBLE_EQ(st->script.names.param_values[1], 2.7);
  // The information window's saved-data name takes the chosen extension.
  EXPECT_EQ(st->forms.form13.Edit_Save.text(), "C:/w/model.inp");
  // No pair for 0.
  st->forms.form1_coords.Edit1.set_text("0.9");
  ui::Combo_to_jyousuu(*st);
  EXPECT_EQ(s.data_ext, ".inp");
  EXPECT_EQ(st->output_plan.out_name_tail[1], "_S");
  // The exchanger edition takes the extension but leaves the solver to its load parameters.
  st->app.Qz_mode = 1;
  s.radio = core::SolverRadio::nis;
  st->forms.form1_coords.Edit1.set_text("1");
  ui::Combo_to_jyousuu(*st);
  EXPECT_EQ(s.data_ext, ".nas");
  EXPECT_TRUE(s.radio == core::SolverRadio::nis);
}

// In the exchanger edition heat_s and heat_sx are the load value of the decks, and their whole
// number picks the solver; other numbers keep the solver but still store the load value. A
// solver whose files differ from the last saved one takes away the overwrite.
TEST(ParamApply, ExchangerLoadParametersChooseTheSolver) {
  const struct {
    const char* name;
    const char* typed;
    const char* ext;
    core::SolverRadio radio;
    double code;
  } cases[] = {
      {"heat_s", "2", ".nis", core::SolverRadio::nis, 0},    {"heat_s", "3.2", ".nis", core::SolverRadio::nis, 0},
      {"heat_s", "4", ".nas", core::SolverRadio::nei, 11},   {"heat_s", "8.6", ".msh", core::SolverRadio::front, 0},
      {"heat_s", "5", ".dat", core::SolverRadio::other, 0},  {"heat_sx", "4", ".nas", core::SolverRadio::nei, 0},
      {"heat_sx", "8", ".inp", core::SolverRadio::cal, 0},   {"heat_sx", "9", ".dat", core::SolverRadio::other, 0},
  };
  for (const auto& c : cases) {
    auto st = make_test_state(200, false);  // the read items' captions are Japanese only
    st->app.Qz_mode = 1;
    run_script(*st, std::string("const,") + c.name + ",1\npara_change,\"k\"," + c.name + "\nend\n");
    ASSERT_FALSE(st->script_error) << c.name;
    show_entry_1(*st);
    auto& s = st->solver;
    s.data_ext = ".dat";
    s.radio = core::SolverRadio::other;
    s.solver_code() = 0;
    st->app.save_file_name[1] = "C:/w/model.nas";
    st->forms.form1_coords.Output_1.enabled = true;
    st->forms.form1_coords.Edit1.set_text(c.typed);
    ui::Combo_to_jyousuu(*st);
    const std::string what = std::string(c.name) + "=" + c.typed;
    EXPECT_DOUBLE_EQ(st->settings.sui_atu_value, std::stod(c.typed)) << what;
    EXPECT_DOUBLE_EQ(st->settings.settings_reals[4], std::stod(c.typed)) << what;
    EXPECT_EQ(s.data_ext, c.ext) << what;
    EXPECT_TRUE(s.radio == c.radio) << what;
    EXPECT_DOUBLE_EQ(s.solver_code(), c.code) << what;
    EXPECT_EQ(st->forms.form1_coords.Output_1.enabled, std::string(c.ext) == ".nas") << what;
    const std::string read2 = st->forms.form1_sets.Dread_2.caption;
    if (c.radio == core::SolverRadio::nei) {
      EXPECT_EQ(read2, "&FrontISTR CalculiX 結果読込") << what;
    } else if (c.radio == core::SolverRadio::front || c.radio == core::SolverRadio::cal) {
      EXPECT_EQ(read2, "&NEi Nastran 結果読込") << what;
    }
  }
  // Outside the edition the names are ordinary parameters.
  auto st = make_test_state(200, true);
  run_script(*st, "const,heat_s,1\npara_change,\"k\",heat_s\nend\n");
  show_entry_1(*st);
  st->solver.data_ext = ".dat";
  st->forms.form1_coords.Edit1.set_text("4");
  ui::Combo_to_jyousuu(*st);
  EXPECT_EQ(st->solver.data_ext, ".dat");
  EXPECT_DOUBLE_EQ(st->script.names.param_values[1], 4);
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

// A strip of quadrilaterals up the third axis, 50 apart, `levels` node rows.
std::string strip(int levels) {
  std::string s;
  for (int j = 0; j < levels; ++j)
    s += "node," + std::to_string(2 * j + 1) + ",0,0," + std::to_string(50 * j) + "\nnode," + std::to_string(2 * j + 2) + ",10,0," +
         std::to_string(50 * j) + "\n";
  for (int j = 1; j < levels; ++j)
    s += "elem," + std::to_string(2 * j - 1) + "," + std::to_string(2 * j) + "," + std::to_string(2 * j + 2) + "," +
         std::to_string(2 * j + 1) + "\n";
  return s;
}

// A value set in the exchanger edition with the key of the unburnt part shows the combustion
// zone: from the first bound to the length less the second, an end with a zero bound left open;
// a filter slot of the zone's kind takes its place, and a model of fewer than ten elements only
// shows the bounds. Any other key redraws the model.
TEST(ParamApply, AValueSetOfTheUnburntKeyShowsTheCombustionZone) {
  const struct {
    const char* key;
    int levels;
    int zone_slot;
    bool bounds;         // the zone panels and the range follow the script's bounds
    int selected_nodes;  // -1: no node pass
  } cases[] = {
      {"非燃焼", 12, 0, true, 20},  // z 0 .. 450 of 0 .. 550
      {"非燃焼", 4, 0, true, -1},   // three elements: the bounds only
      {"非燃焼", 12, 3, false, -1}, // the zone by the filter slot
      {"非燃焼領域", 12, 0, false, -1},
  };
  for (const auto& c : cases) {
    auto st = make_test_state(200, false);
    st->app.Qz_mode = 1;
    run_script(*st, strip(c.levels) + "const,dd_z1_shoki,0\nconst,dd_z2_shoki,30\nconst,dnaga1,500\nconst,xa,1\npara_change,\"" +
                        c.key + "\",xa\nend\n");
    ASSERT_FALSE(st->script_error) << messages(*st).back();
    auto& f1 = st->forms;
    f1.form2.memo_macro.lines.assign({"rem", "rem", "rem", "rem", "rem", "rem"});
    show_entry_1(*st);
    ASSERT_EQ(f1.form1_para.para_combo.text(), c.key);
    for (int k = 0; k < 6; ++k) f1.form4.slot_kind[k]->visible = false;
    if (c.zone_slot > 0) {
      f1.form4.slot_kind[c.zone_slot - 1]->visible = true;
      f1.form4.slot_kind[c.zone_slot - 1]->set_text("燃焼領域");
    }
    auto& sel = st->mesh.sel;
    sel.range_min = sel.range_max = -1;
    sel.disp_mode = 1;
    for (int i = 1; i <= st->model.node_count; ++i) st->model.node_flag[std::size_t(i)][1] = 0;
    f1.form1_params.ryou_1SF.caption = f1.form1_params.ryou_2SF.caption = "";
    ui::Button8Click(*st);
    const std::string what = std::string(c.key) + " " + std::to_string(c.levels) + " slot " + std::to_string(c.zone_slot);
    EXPECT_EQ(f1.form1_params.ryou_1SF.caption, c.bounds ? "0" : "") << what;
    EXPECT_EQ(f1.form1_params.ryou_2SF.caption, c.bounds ? "30" : "") << what;
    const bool zone = c.zone_slot > 0 || c.selected_nodes >= 0;
    if (c.zone_slot == 0) {  // a filter slot's run takes the slot's own range
      EXPECT_DOUBLE_EQ(sel.range_min, c.bounds ? -20 : -1) << what;
      EXPECT_DOUBLE_EQ(sel.range_max, c.bounds ? 470 : -1) << what;
    }
    EXPECT_EQ(sel.disp_mode, zone ? 12 : 1) << what;
    if (c.selected_nodes >= 0) {
      int flagged = 0;
      for (int i = 1; i <= st->model.node_count; ++i) flagged += st->model.node_flag[std::size_t(i)][1];
      EXPECT_EQ(flagged, c.selected_nodes) << what;
    }
    EXPECT_EQ(st->script.run.atai_set_mode, 1) << what;
  }
}

// A state whose main script C:\w\m.kzt (two parameters in one entry) has run, entry 1 shown.
std::unique_ptr<State> built_state(const std::string& name) {
  auto st = make_test_state(200, true);
  st->plat.env.root = test_temp_dir(name);
  std::filesystem::create_directories(st->plat.env.root + "/C/w");
  const std::string script = "const,xa,1\nconst,xb,2\npara_change,\"k\",xa,xb\nend\n";
  std::ofstream(st->plat.env.root + "/C/w/m.kzt", std::ios::binary) << script;
  st->script.run.macro_file[1] = st->script.run.macro_file_now = "C:\\w\\m.kzt";
  ui::attach_param_apply(*st);
  run_script(*st, script);
  show_entry_1(*st);
  return st;
}

// The main window's build is refused without a script in the script window; the parameter
// window's build goes without that check and starts from its own boxes. Either build leaves no
// data file behind, since the new model has none yet.
TEST(ParamApply, TheParameterWindowsBuildStartsFromItsBoxes) {
  auto st = built_state("param_window_build");
  ASSERT_FALSE(st->script_error) << messages(*st).back();
  auto& main = st->forms.form1_coords;
  auto& win = st->forms.form17;
  const auto& nm = st->script.names;
  st->post.data_file = "C:\\w\\old.nas";
  win.Edit1.visible = win.Edit2.visible = true;
  win.Edit1.set_text("5");
  main.Edit1.set_text("1");  // the hidden window does not follow
  ASSERT_EQ(win.Edit1.text(), "5");
  st->forms.form2.memo_macro.lines.clear();
  st->forms.form1_build.Button1.on_click();
  EXPECT_EQ(st->post.data_file, "C:\\w\\old.nas") << "refused: no script in the window";
  EXPECT_DOUBLE_EQ(nm.param_values[1], 1);
  win.Button1.on_click();
  ASSERT_FALSE(st->script_error) << messages(*st).back();
  EXPECT_EQ(st->post.data_file, "");
  ASSERT_EQ(nm.param_names[1], "xa");
  EXPECT_DOUBLE_EQ(nm.param_values[1], 5);
  EXPECT_EQ(main.Edit1.text(), "5");
  // The main window's build with a script in the window.
  st->post.data_file = "C:\\w\\old.nas";
  st->forms.form2.memo_macro.lines.assign({"const,xa,1", "const,xb,2", "para_change,\"k\",xa,xb", "rem", "end"});
  main.Edit2.set_text("8");
  st->forms.form1_build.Button1.on_click();
  EXPECT_EQ(st->post.data_file, "");
  EXPECT_DOUBLE_EQ(nm.param_values[2], 8);
}

// The main window's value set hands its boxes to the parameter window only where both show them.
TEST(ParamApply, AValueSetCopiesTheBoxesBothWindowsShow) {
  auto st = built_state("param_value_set");
  ASSERT_FALSE(st->script_error) << messages(*st).back();
  auto& main = st->forms.form1_coords;
  auto& win = st->forms.form17;
  st->forms.form2.memo_macro.lines.assign({"rem", "rem", "rem", "rem", "rem"});
  win.Edit1.visible = true;
  win.Edit2.visible = false;
  win.Edit2.set_text("7");
  win.Edit1.set_text("x");
  main.Edit1.set_text("3");
  main.Edit2.set_text("9");
  st->forms.form1_build.Button8.on_click();
  EXPECT_EQ(win.Edit1.text(), "3");
  EXPECT_EQ(win.Edit2.text(), "7");
  EXPECT_FALSE(win.Edit0.visible);
  EXPECT_DOUBLE_EQ(st->script.names.param_values[1], 3);
  EXPECT_DOUBLE_EQ(st->script.names.param_values[2], 9);
  EXPECT_EQ(st->script.run.atai_set_mode, 1);
  // The parameter window's value set takes its boxes into the main window's.
  win.Edit2.visible = true;
  win.Edit2.set_text("4");
  main.Edit2.set_text("6");
  win.Button8.on_click();
  EXPECT_EQ(main.Edit2.text(), "4");
  EXPECT_DOUBLE_EQ(st->script.names.param_values[2], 4);
  for (const gui::Panel* b : {&st->forms.form1_build.Button8, &win.Button8}) {
    EXPECT_EQ(b->bevel_outer, gui::bvRaised);
    EXPECT_EQ(b->font.color, gui::clBlack);
  }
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
