// The solver command: solver words, options, output files and their refusals; the recognition
// of a deck's solver.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/app_state.h"
#include "core/batch_run_state.h"
#include "core/command_handlers.h"
#include "core/input_type.h"
#include "core/number_format.h"
#include "core/output_plan.h"
#include "core/solver_state.h"
#include "core/state.h"
#include "platform/platform.h"
#include "script/script_state.h"
#include "support/run_script.h"
#include "support/test_state.h"
#include "forms/forms.h"
#include "forms/TForm1.h"
#include "forms/TForm1_choices.h"
#include "forms/TForm1_coords.h"
#include "forms/TForm1_menus.h"
#include "forms/TForm1_params.h"
#include "forms/TForm1_read.h"
#include "forms/TForm1_solver.h"
#include "post/result_kind.h"
#include "post/result_open.h"
#include "forms/TForm1_sets.h"
#include "forms/TForm2.h"
#include "forms/TForm13.h"
#include "forms/TForm17.h"

namespace {

TEST(SolverCommand, SolverWordsAndOptions) {
  struct Case {
    const char* line;
    double code;
    const char* ext;
  };
  const Case cases[] = {
      {"solver,nisa_static,.nis", 1, ".nis"},
      {"solver,heat,.nis", 2, ".nis"},
      {"solver,nei-nastran,.nas", 11, ".nas"},
      {"solver,other,.dat,x,,,,", 500, ".dat"},
      {"solver,frontheat,.msh", 56, ".msh"},
      {"solver,front_c,.msh", 57.4, ".msh"},
      {"solver,front,.msh", 55, ".msh"},
      {"solver,FRONTN,.msh", 58, ".msh"},
      {"solver,*fronth,.msh", 56, ".msh"},
      {"solver,calculix,.inp,spooles", 40.2, ".inp"},
      {"solver,calculix,.inp,spooles,,nyuuryoku", -40, ".inp"},
      {"solver,calculix,\"_h.inp\"", 40.4, ".inp"},
  };
  for (const Case& c : cases) {
    auto st = make_test_state(200, true);
    run_script(*st, std::string(c.line) + "\nend\n");
    if (c.code == 500) {
      // The other solver runs through a batch-editing template, which this build lacks.
      EXPECT_NEAR(st->solver.solver_code(), 500, 1e-9);
      continue;
    }
    EXPECT_FALSE(st->script_error) << c.line;
    EXPECT_NEAR(st->solver.solver_code(), c.code, 1e-9) << c.line;
    EXPECT_EQ(st->solver.data_ext, c.ext) << c.line;
  }
  auto st = make_test_state(200, true);
  run_script(*st, "solver,calculix,_h.inp,spooles\nend\n");
  EXPECT_EQ(st->output_plan.out_name_tail[1], "_h");
  EXPECT_TRUE(has_message(*st, "　ピリオド前のつづり=_h"));
  EXPECT_TRUE(has_message(*st, " SPOOLES Solver_Set_To=40.2"));
}

// The solver word sets the thermal-stress panel: ANSYS moves the pair of radio buttons to heat
// transfer only and hides the temperature-data choices, the heat-transfer words show them, the
// NEi Nastran variant of FrontISTR shows the batch panel, and other words leave them as they are.
TEST(SolverCommand, SolverWordsSetTheThermalStressPanel) {
  struct Case {
    const char* line;
    bool temperature_choices_before;
    bool temperature_choices, heat_only, batch_panel;
  };
  const Case cases[] = {
      {"solver,ansys,.dat", true, false, true, false},
      {"solver,heat,.nis", false, true, false, false},
      {"solver,heat3,.nis", false, true, false, false},
      {"solver,nei-nastran,.nas", false, true, false, false},
      {"solver,frontheat,.msh", false, true, false, false},
      {"solver,frontn,.msh", false, true, false, true},
      {"solver,front,.msh", false, false, false, false},
      {"solver,nisa,.nis", true, true, false, false},
      {"solver,calculix,.inp", false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    auto st = make_test_state(200, true);
    auto& panel = st->forms.form1_solver;
    panel.radio_Stress.set_checked(true);
    panel.Delete_ondo_radio.visible = panel.save_ondo_radio.visible = c.temperature_choices_before;
    run_script(*st, std::string(c.line) + "\nend\n");
    EXPECT_EQ(panel.Delete_ondo_radio.visible, c.temperature_choices);
    EXPECT_EQ(panel.save_ondo_radio.visible, c.temperature_choices);
    EXPECT_EQ(panel.Radio_netu_nomi.checked(), c.heat_only);
    EXPECT_EQ(panel.radio_Stress.checked(), !c.heat_only);
    EXPECT_EQ(st->forms.form1_params.Batch_Panel.visible, c.batch_panel);
  }
}

// The solver's read items: in Japanese the second item offers the other family of the chain,
// and its filter follows; the heat-exchanger edition reads FrontISTR with CalculiX.
TEST(SolverCommand, TheReadItemsFollowTheSolver) {
  struct Case {
    const char* line;
    bool english, qz;
    const char* read;
    const char* second;  // "x": left as it was
    const char* filter;
  };
  const Case cases[] = {
      {"solver,nei-nastran,.nas", false, false, "&NEi Nastran 結果読込", "&FrontISTR CalculiX 結果読込",
       "CalculiX files (*.frd)|*.frd|Frontistr files (*.inp)|*.inp"},
      {"solver,calculix,.inp", false, false, "&CalculiX 結果読込", "&NEi Nastran 結果読込", "Data files (*.OUT)|*.out"},
      {"solver,frontheat,.msh", false, false, "&FrontISTR 結果読込", "&NEi Nastran 結果読込", "Data files (*.OUT)|*.out"},
      {"solver,frontheat,.msh", false, true, "&FrontISTR CalculiX 結果読込", "&NEi Nastran 結果読込", "Data files (*.OUT)|*.out"},
      {"solver,nei-nastran,.nas", true, false, "&Read NEi Nastran", "x", "before"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.line) + (c.english ? " en" : " ja") + (c.qz ? " qz" : ""));
    auto st = make_test_state(200, c.english);
    st->app.Qz_mode = c.qz ? 1 : 0;
    st->forms.form1_sets.Dread_2.caption = "x";
    run_script(*st, std::string(c.line) + "\nend\n");
    EXPECT_EQ(st->forms.form1_menus.Dread.caption, c.read);
    EXPECT_EQ(st->forms.form1_sets.Dread_2.caption, c.second);
    st->forms.form1_params.OpenDialog1.filter = "before";
    post::Dread_2Click(*st);  // no file chosen
    EXPECT_EQ(st->forms.form1_params.OpenDialog1.filter, c.filter);
  }
}

TEST(SolverCommand, Refusals) {
  struct Case {
    const char* script;
    const char* message;
  };
  const Case cases[] = {
      {"solver,heatx,.nis", "ERROR ERROR Solver name is wrong   heatx"},
      {"solver,calculix,.inp,par", "ERRROR ERROR Please use CalculiX  linking with PARDISO Solver."},
      {"solver,nisa,nis", "ERROR ERROR 2nd Item must be blunk otherwise .and the name  nis"},
      {"solver,nisa,abc.d.e", "エラー、項目2番目 拡張子指定が誤りです。現在の入力＝abc.d.e"},
      {"solver,nisa,.nis,,3", "現在までの出力回数は1です"},
      {"solver,nisa,.nis,,2", "エラー、1つめのファイルが空白です。"},
  };
  for (const Case& c : cases) {
    auto st = make_test_state(200, true);
    run_script(*st, std::string(c.script) + "\nend\n");
    EXPECT_TRUE(has_message(*st, c.message)) << c.script;
  }
  // A second output file after output for the first is accepted.
  auto st = make_test_state(200, true);
  run_script(*st, "solver,nisa,.nis\noutput,\"a\"\noutput,\"a2\"\nsolver,nisa,_b.nis,,2\noutput,\"b\"\nend\n");
  EXPECT_FALSE(st->script_error);
  EXPECT_EQ(st->output_plan.out_file_range[0], 2);
  EXPECT_EQ(st->output_plan.out_file_range[4], 3);
  EXPECT_EQ(st->output_plan.out_file_range[5], 3);
  EXPECT_EQ(st->output_plan.out_name_tail[2], "_b");
}

// Every solver command holds the solver panel while it sets the solver and frees it at its end,
// also after an error: a check button a check left lowered is raised again, the rows' panel
// takes clicks, the thermal-stress deck ending is marked and the information window's saved-data
// name takes the data extension.
TEST(SolverCommand, TheEndFreesThePanelAndNamesTheDataExtension) {
  struct Case {
    const char* script;
    const char* extension;  // given to the saved-data name; "" for none
    bool stress_name;
  } cases[] = {
      {"solver,calculix,.inp", ".inp", false},
      {"solver,front_c,.msh,plate_S.inp", ".msh", true},
      {"solver,heatx,.nis", ".nis", false},  // the wrong-solver error: the end steps still run
      {"solver,parameter,a,1-.nas", "", false},  // the parameter form ends with step 22 only
  };
  static std::string given;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    auto st = make_test_state(200, true);
    given = "(none)";
    st->handlers.edit_save_set = [](State&, const std::string& ext) { given = ext; };
    auto& f1 = st->forms.form1_solver;
    st->solver.data_ext = ".nis";
    f1.p_cal.bevel_outer = 1;  // confirmed by an earlier check
    run_script(*st, std::string(c.script) + "\nend\n");
    EXPECT_EQ(given, *c.extension ? c.extension : "(none)");
    EXPECT_TRUE(f1.a_panelM.enabled);
    EXPECT_EQ(f1.p_cal.bevel_outer == 1, !*c.extension) << "raised by the command's hold of the panel";
    if (*c.extension) EXPECT_EQ(st->forms.form13.stress_name.visible, c.stress_name);
    if (c.stress_name) EXPECT_EQ(st->forms.form13.stress_name.color, core::RColor(155, 55, 25));
  }
}

// The solver panel's radio buttons show the solver a command chose, exactly one on, without
// their clicks choosing another.
TEST(SolverCommand, TheRadioButtonsShowTheChosenSolver) {
  auto st = make_test_state(200, true);
  auto& f = st->forms.form1;
  int clicks = 0;
  for (gui::RadioButton* b : {&f.rsol_nei, &f.Rsol_Nis, &f.Rsol_Marc, &f.Rsol_Front, &f.Rsol_ABAQ, &f.rsol_cal,
                              &f.rsol_elf, &f.Rsol_other, &f.Rsol_Blue})
    b->on_click = [&clicks] { ++clicks; };
  const struct {
    const char* script;
    gui::RadioButton* on;
  } cases[] = {
      {"solver,calculix,.inp", &f.rsol_cal},
      {"solver,nisa,.nis", &f.Rsol_Nis},
      {"solver,front_c,.msh", &f.Rsol_Front},
      {"solver,other,.dat,,,,nobat", &f.Rsol_other},
  };
  for (const auto& c : cases) {
    run_script(*st, std::string(c.script) + "\nend\n");
    int on = 0;
    for (gui::RadioButton* b : {&f.rsol_nei, &f.Rsol_Nis, &f.Rsol_Marc, &f.Rsol_Front, &f.Rsol_ABAQ, &f.rsol_cal,
                                &f.rsol_elf, &f.Rsol_other, &f.Rsol_Blue})
      on += b->checked() ? 1 : 0;
    EXPECT_EQ(on, 1) << c.script;
    EXPECT_TRUE(c.on->checked()) << c.script;
  }
  EXPECT_EQ(clicks, 0);
}

// What the command leaves in the window for the readers after it: the face-number label of the
// chosen solver, the FrontISTR variant in the path box's text colour (which the result read
// takes), the matrix solver in its box and in the thermal-stress rows' label. A refused PARDISO
// still shows the box's choice, and the label keeps its text.
TEST(SolverCommand, TheChoicesShowInTheWindow) {
  struct Case {
    const char* line;
    bool english;
    const char* face_label;
    gui::Color front;  // text colour of E_Front
    std::int32_t result_code;  // the result read of a ".inp" result
    int matrix;  // item of Combo_static; -1 untouched
    const char* label;
  };
  const gui::Color grey = 12345;
  const Case cases[] = {
      {"solver,calculix,.inp,spo", false, "CalculiX 面番号", gui::clBlack, 55, 2, "SPOOLES"},
      {"solver,calculix,.inp", true, "CalculiX face No.", gui::clBlack, 55, 4, "*Auto*"},
      {"solver,calculix,.inp,ite,,nyuuryoku", false, "CalculiX 面番号", gui::clBlack, 55, -1, "before"},
      {"solver,calculix,.inp,par", false, "before", grey, 56, 3, "before"},
      {"solver,front_c,.msh,cho", false, "Nisa 面番号", core::RColor(0, 0, 255), 57, 1, "ITERATIVE CHOLESKY"},
      {"solver,frontheat,.msh", false, "Nisa 面番号", core::RColor(0, 128, 0), 56, -1, "before"},
      {"solver,frontn,.msh", false, "Nisa 面番号", core::RColor(255, 0, 0), 58, -1, "before"},
      {"solver,abaqus,.inp", false, "ABAQUS 面番号", gui::clBlack, 55, -1, "before"},
      {"solver,marc,.dat", false, "Marc 面番号", gui::clBlack, 55, -1, "before"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    auto st = make_test_state(200, c.english);
    auto& panel = st->forms.form1_solver;
    auto& face_label = st->forms.form1_choices.face_label;
    int face_label_changes = 0;
    face_label.set_text("before");
    face_label.on_change = [&face_label_changes] { ++face_label_changes; };
    panel.E_Front.font.color = grey;
    panel.batch_label_c.caption = "before";
    panel.batch_label_c.font.color = grey;
    run_script(*st, std::string(c.line) + "\nend\n");
    EXPECT_EQ(face_label.text(), c.face_label);
    EXPECT_EQ(face_label_changes, 0);
    EXPECT_EQ(panel.E_Front.font.color, c.front);
    EXPECT_EQ(post::define_k10_f(*st, "Z:\\w\\tube.inp"), c.result_code);
    EXPECT_EQ(panel.Combo_static.item_index, c.matrix);
    if (c.matrix >= 0) EXPECT_EQ(panel.Combo_static.text(), panel.Combo_static.items[std::size_t(c.matrix)]);
    EXPECT_EQ(panel.batch_label_c.caption, c.label);
    EXPECT_EQ(panel.batch_label_c.font.color, std::string(c.label) == "before" ? grey : gui::clBlack);
  }
}

TEST(SolverCommand, BatchOrderAndTheSlotRows) {
  // The built-in run batch: the slot row of the batch order names it.
  auto st = make_test_state(200, true);
  st->solver.batch_slot_cur = 2;
  run_script(*st, "solver,calculix,.inp\nend\n");
  auto& f1 = st->forms.form1_solver;
  EXPECT_TRUE(has_message(*st, "　バッチ順=3 "));
  EXPECT_EQ(f1.Static_3.text(), "バッチ編集ファイル未使用");
  EXPECT_EQ(f1.syou3.text(), st->app.work_folder + "tolva_bat.bat");
  EXPECT_EQ(f1.jika3.text(), "");  // named only while rebuilt for saving
  // Saving again under the name of the last slot takes that slot back; a rebuild for saving
  // names the solver in the slot's box.
  st->app.save_file_name[1] = "C:\\w\\m.inp";
  st->solver.batch_slot_count = 2;
  st->solver.runs.batch_slot_files[2][1] = "C:\\w\\m.inp";
  st->output_plan.hozon_flag = 1;
  run_script(*st, "solver,calculix,.inp\nend\n");
  EXPECT_TRUE(has_message(*st, "　バッチ順=2 "));
  EXPECT_TRUE(has_message(*st, "Jbat=2上書き　ソルバー設定"));
  EXPECT_EQ(f1.jika2.text(), " CALCULIX");
  // The NISA combo set to its batch template takes the template branch: no template file here.
  auto st2 = make_test_state(200, true);
  st2->forms.form1_solver.C_NIS.set_text("batch edit");
  run_script(*st2, "solver,nisa,.nis\nend\n");
  EXPECT_EQ(st2->forms.form1_solver.syou1.text(), "左記） バッチ編集ファイルが存在しません");
}

TEST(SolverCommand, BackupResaveMode) {
  auto st = make_test_state(200, true);
  st->app.work_folder = "C:\\TOLVATEMP\\";
  st->forms.form1_menus.Read.checked = true;
  run_script(*st, "solver,calculix,.inp,,,mirror562,backup_m.inp\nend\n");
  EXPECT_EQ(st->app.save_file_name[1], "C:\\TOLVATEMP\\backup_m.inp");
  EXPECT_EQ(st->app.startup_ok, 0);
  EXPECT_EQ(st->script.names.script_limits[1], 2499);
  EXPECT_TRUE(st->forms.form1_menus.Read.checked);
  // Without the read command running the words do nothing.
  auto st2 = make_test_state(200, true);
  run_script(*st2, "solver,calculix,.inp,,,mirror562,backup_m.inp\nend\n");
  EXPECT_TRUE(st2->app.save_file_name[1].empty());
  EXPECT_EQ(st2->app.startup_ok, 1);
}

TEST(InputType, DecksAreRecognised) {
  auto st = make_work_folder_state("input_type", true);
  const std::string dir = st->plat.env.root + "/C/TOLVATEMP/";
  struct Case {
    const char* name;
    const char* text;
    double code;
  };
  const Case cases[] = {
      {"a.nas", "ID x\r\nSOL 101\r\nANALYSIS = HEAT\r\n", 12},
      {"b.nas", "GPSTRESS = ALL\r\nBEGIN BULK\r\n", 11},
      {"c.nas", "    begin bulk\r\n", 11},
      {"d.nas", "     begin bulk\r\n", 0},
      {"e.nis", "ANALYSIS=HEAT\r\nx\r\n", 3},
      {"f.nis", "ANALYSIS=STATIC\r\n", 1},
      {"g.inp", "** calc\r\n*NODE\r\n", 40},
      {"h.inp", "*NODE, NSET=A\r\n", 40},
      {"i.inp", "*SOLVE spooles x\r\n", 40.2},
      {"j.dat", "SIZING\r\n", 20},
      {"k.txt", "n,1,0,0,0\r\n", 50},
      {"l.msh", "!NODE\r\n", 56},
      {"m.msh", "pardiso\r\n", 57.3},
  };
  for (const Case& c : cases) {
    std::ofstream(dir + c.name, std::ios::binary) << c.text;
    EXPECT_NEAR(core::Input_type(*st, std::string("C:\\TOLVATEMP\\") + c.name), c.code, 1e-9) << c.name;
  }
  EXPECT_EQ(core::Input_type(*st, "C:\\TOLVATEMP\\missing.meg"), 0);
  std::ofstream(dir + "n.MEG", std::ios::binary) << "";
  EXPECT_EQ(core::Input_type(*st, "C:\\TOLVATEMP\\n.MEG"), 25);
  std::ofstream(dir + "o.inp", std::ios::binary) << "*INCLUDE, INPUT=x.inp\r\n";
  EXPECT_EQ(core::Input_type(*st, "C:\\TOLVATEMP\\o.inp"), 40);
  EXPECT_TRUE(st->solver.include_mark_blue);
}

}  // namespace

namespace {

// Item 6 asks for a continuous run of that many script slots: the save items are usable only
// while the script window runs continuously with those slots registered.
TEST(SolverCommand, ContinuousRunCountGatesTheSaveItems) {
  struct Case {
    const char* count;  // item 6
    bool continuous, slot2, slot3;
    bool save;
  };
  const Case cases[] = {
      {"", false, false, false, true},
      {"1", false, false, false, true},
      {"2", true, true, false, true},
      {"2", false, true, false, false},  // single runs
      {"2", true, false, false, false},  // slot 2 free
      {"3", true, true, true, true},
      {"3", true, true, false, false},   // slot 3 free
      {"1+2", true, true, true, true},   // an expression
      {"4", true, true, true, false},    // no mark for 4: the items stay as they were
  };
  for (const Case& c : cases) {
    auto st = make_test_state(200, true);
    auto& f1 = st->forms;
    auto& f2 = st->forms.form2;
    auto& f17 = st->forms.form17;
    f1.form1_read.Output_2.enabled = f1.form1_read.Output.enabled = false;
    f1.form1_coords.Output_1.enabled = true;
    f17.save.visible = f17.uwagaki.visible = false;
    f2.renzoku.checked = c.continuous;
    f2.tandoku.checked = !c.continuous;
    f2.macro2.checked = c.slot2;
    if (c.slot3) st->script.run.macro_file[3] = "Z:\\s3.kzt";
    run_script_raw(*st, std::string("solver,calculix,.inp,,,,") + c.count + "\nend\n \n");
    const std::string what = std::string("count ") + c.count;
    EXPECT_FALSE(st->script_error) << what;
    EXPECT_TRUE(has_message(*st, " Solver_Set_To=40")) << what;
    EXPECT_EQ(f1.form1_read.Output_2.enabled, c.save) << what;
    EXPECT_EQ(f1.form1_read.Output.enabled, c.save) << what;
    EXPECT_EQ(f17.save.visible, c.save) << what;
    const bool marked = st->solver.continuous_runs == 2 || st->solver.continuous_runs == 3;
    if (marked) {
      EXPECT_EQ(f17.uwagaki.visible, c.save) << what;
    }
  }
}

// The batch order follows the last registered slot; past slot 8 there is no panel row to fill.
TEST(SolverCommand, BatchOrdersPastTheEighthSlotWriteNoPanelRow) {
  auto st = make_test_state(200, true);
  st->solver.batch_slot_cur = 8;
  run_script(*st, "solver,calculix,.inp\noutput,\"a\"\noutput,\"b\"\nsolver,calculix,_b.inp,,2,,,r.t19\noutput,\"c\"\nend\n");
  EXPECT_FALSE(st->script_error);
  EXPECT_TRUE(has_message(*st, "　バッチ順=9 "));
  EXPECT_TRUE(has_message(*st, "以降の処理は、2 回目の出力用となります計算ソフト=calculix　バッチ順=10"));
  auto& f1 = st->forms.form1_solver;
  for (int k = 1; k <= 8; ++k) {
    EXPECT_EQ(f1.slot_stage2_file_boxes[k]->text(), "") << k;
    EXPECT_EQ(f1.slot_stage2_size_boxes[k]->text(), "") << k;
  }
  EXPECT_EQ(st->solver.batch_slot_result_ext[10][1], "r.t19");
}

}  // namespace
