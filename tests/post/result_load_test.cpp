// The one result load: kinds by name and content, the parameter file of a result, the busy
// state around a read (free again after success, failure and stop), and the Abaqus printed
// output read from listings written by tests/fixtures/write_listings.py.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <cstdio>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include "core/app_state.h"
#include "core/batch_run_state.h"
#include "core/model_tables.h"
#include "core/number_format.h"
#include "core/post_state.h"
#include "core/solver_state.h"
#include "core/state.h"
#include "core/view_state.h"
#include "gui/widgets.h"
#include "platform/paths.h"
#include "platform/platform.h"
#include "import/import_entry.h"
#include "mesh/filter_bar.h"
#include "post/abaqus_reader.h"
#include "post/batch_result.h"
#include "post/element_temperature.h"
#include "post/post_panel.h"
#include "post/result_load.h"
#include "post/result_open.h"
#include "post/result_test_support.h"
#include "post/step_select.h"
#include "script/busy_state.h"
#include "script/messages.h"
#include "script/run_settings.h"
#include "script/script_state.h"
#include "support/test_state.h"
#include "forms/forms.h"
#include "support/source_dir.h"
#include "forms/TForm1_build.h"
#include "forms/TForm1_busy.h"
#include "forms/TForm1_coords.h"
#include "forms/TForm1_menus.h"
#include "forms/TForm1_panels.h"
#include "forms/TForm1_para.h"
#include "forms/TForm1_params.h"
#include "forms/TForm1_solver.h"
#include "forms/TForm1_toprow.h"
#include "forms/TForm1_view.h"
#include "forms/TForm2.h"
#include "forms/TForm4.h"
#include "forms/TForm11.h"
#include "forms/TForm13.h"
#include "forms/TForm17.h"
#include "forms/TForm18.h"

namespace {

namespace fs = std::filesystem;

TEST(AbaqusResult, SolidsAverageTheLastIncrementAtSharedNodes) {
  auto st = loaded_state();
  BusyProbe busy;
  probe_busy(*st, busy);
  // After a result shown by node (the choice of the model before), the load says nothing.
  st->forms.form11.Node_Elem.set_text("節点");
  load(*st, listing("abaqus_solids.dat"));
  ASSERT_FALSE(st->script_error) << last_message(*st);
  EXPECT_TRUE(st->plat.dialogs.shown.empty()) << last_message(*st);
  EXPECT_EQ(st->forms.form11.Node_Elem.text(), "要素");
  const auto& m = st->model;
  EXPECT_EQ(m.node_count, 12);
  EXPECT_EQ(m.elem_count, 2);
  EXPECT_EQ(m.elem_conn[2][1], 5);
  EXPECT_EQ(m.elem_conn[2][8], 12);
  EXPECT_EQ(m.elem_attr[2][4], 2);
  EXPECT_EQ(st->post.solver_code, 30);
  EXPECT_EQ(st->post.ura_omo_ari, 1);
  EXPECT_EQ(st->forms.form13.Data_Type.text(), "Abaqus");
  // Increment 2: u = (0.002 n, -0.004 n, 0.001).
  EXPECT_NEAR(m.node_vec[std::size_t(m.node_num_to_idx[7])][1], 0.014, 1e-12);
  EXPECT_NEAR(m.node_vec[std::size_t(m.node_num_to_idx[7])][2], -0.028, 1e-12);
  EXPECT_NEAR(m.node_vec[std::size_t(m.node_num_to_idx[7])][3], 0.001, 1e-12);
  // Value of column c at element e, point p: 2000 + 100 e + 10 c + p. Node 1 is point 1 of
  // element 1 only; node 5 is point 5 of element 1 and point 1 of element 2 (mean 2153 + 10 c).
  for (int c = 1; c <= 6; ++c) {
    EXPECT_DOUBLE_EQ(table(*st, 1, c), 2101 + 10 * c) << c;
    EXPECT_DOUBLE_EQ(table(*st, 5, c), 2153 + 10 * c) << c;
  }
  // Principal stresses sp1..sp3 are columns 8..10 of the table, mises column 7.
  for (int k = 0; k < 3; ++k) EXPECT_DOUBLE_EQ(table(*st, 5, 7 + k), 2153 + 10 * (8 + k)) << k;
  EXPECT_DOUBLE_EQ(table(*st, 5, 11), 2223);
  EXPECT_DOUBLE_EQ(table(*st, 5, 12), 2223);
  EXPECT_DOUBLE_EQ(table(*st, 12, 1), 2218);  // point 8 of element 2 only
  EXPECT_EQ(m.out_group_member[26][std::size_t(m.node_num_to_idx[5])], 1);
  EXPECT_EQ(m.out_group_member[21][std::size_t(m.node_num_to_idx[5])], 0);
  // Busy while reading, free afterwards, and the result view is up.
  EXPECT_TRUE(busy.seen);
  EXPECT_FALSE(busy.close_enabled);
  EXPECT_FALSE(busy.file_menu);
  EXPECT_FALSE(busy.post_button);
  expect_free(*st);
  EXPECT_TRUE(st->forms.form11.visible);
  EXPECT_FALSE(st->forms.form1_build.Button1.visible);
  EXPECT_EQ(st->forms.form13.Model_info_NE.text(), " Num. of Nodes=12 Elements=2  Max. node num.=12");
  EXPECT_EQ(st->forms.form1_window.caption, "Tolvanrix  PostProcess " + st->app.version_label);
  EXPECT_EQ(st->post.last_result_file, win(listing("")));
}

TEST(AbaqusResult, ShellSurfacesTurnedIntoGlobalDirections) {
  auto st = loaded_state();
  load(*st, listing("abaqus_shell.dat"));
  ASSERT_FALSE(st->script_error) << last_message(*st);
  ASSERT_EQ(st->model.elem_count, 1);
  // Side 1 (section point 1): S11 10, S22 20; side 2 (section point 5): -10, -20; the face
  // axes of the unit square at corner 1 are x and y.
  const double expected[17] = {0, -10, -20, 0, 10, 20, 0, -9, -21, 21, 9, 30, 31, -10, -20, 10, 20};
  for (int node : {1, 3})
    for (int c = 1; c <= 16; ++c) EXPECT_DOUBLE_EQ(table(*st, node, c), expected[c]) << "node " << node << " column " << c;
  EXPECT_EQ(st->model.out_group_member[21][std::size_t(st->model.node_num_to_idx[3])], 1);
  EXPECT_NEAR(st->model.node_vec[std::size_t(st->model.node_num_to_idx[4])][3], -0.04, 1e-12);
}

TEST(AbaqusResult, FaceAxesOfASquareAndOfASkewCorner) {
  std::array<double, 3> e1{}, e2{};
  post::define_f1_f9_aba({{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}}, 1, e1, e2);
  EXPECT_EQ(e1, (std::array<double, 3>{1, 0, 0}));
  EXPECT_EQ(e2, (std::array<double, 3>{0, 1, 0}));
  // Corner 2 of a parallelogram: e2 is the in-plane normal to e1, not the edge to corner 1.
  post::define_f1_f9_aba({{{0, 0, 0}, {2, 0, 0}, {3, 1, 0}, {1, 1, 0}}}, 1, e1, e2);
  EXPECT_NEAR(e2[0], 0, 1e-15);
  EXPECT_NEAR(e2[1], 1, 1e-15);
}

TEST(AbaqusResult, BadListingsLeaveTheEarlierModelAndAFreeWindow) {
  struct Case {
    const char* name;
    void (*change)(std::vector<std::string>&);
    const char* message;  // part of the English message
  };
  const Case cases[] = {
      {"cut.dat", [](std::vector<std::string>& l) { l.resize(find_line(l, "ELEMENT  PT") + 6); }, "ends inside a table"},
      {"odd_element.dat",
       [](std::vector<std::string>& l) { l[find_line(l, "E L E M E N T") + 5] += "   "; },
       "8節点要素(ソリッド)と4節点要素(シェル)　以外は未対応です"},
      {"unknown_node.dat",
       [](std::vector<std::string>& l) { l[find_line(l, "N O D E   O U T P U") + 10].replace(0, 11, "        999"); },
       "節点番号　999　が、定義されていません"},
      {"no_u1.dat",
       [](std::vector<std::string>& l) {
         auto& h = l[find_line(l, "N O D E   O U T P U") + 7];
         h.replace(h.find(" u1 "), 4, " x1 ");
       },
       "出力ファイルが、不適切です。"},
      {"not_a_number.dat",
       [](std::vector<std::string>& l) { l[find_line(l, "N O D E   D E F I N") + 6].replace(16, 5, "1.O0E"); },
       "not a number in columns 15-26"},
  };
  for (const auto& c : cases) {
    auto st = loaded_state();
    put_earlier_model(*st);
    const std::string path = changed_listing("abaqus_solids.dat", c.name, c.change);
    load(*st, path);
    EXPECT_TRUE(st->script_error) << c.name;
    const std::string msg = last_message(*st);
    EXPECT_NE(msg.find(c.message), std::string::npos) << c.name << ": " << msg;
    EXPECT_NE(msg.find(c.name), std::string::npos) << "the message names the file: " << msg;
    EXPECT_NE(msg.find(" line "), std::string::npos) << "the message names the line: " << msg;
    expect_earlier_model(*st);
    expect_free(*st);
  }
}

TEST(AbaqusResult, CalculixPrintedOutputIsRefusedAsNotAnAbaqusListing) {
  // The .dat that ccx prints has neither definitions nor spaced titles: it must not load.
  const std::string dir = test_temp_dir("ccx_dat");
  fs::copy_file(fs::path(tolva_source_dir()) / "tests/data/ccx/c3d8_beam.inp", fs::path(dir) / "beam.inp");
  std::string deck;
  {
    std::ifstream in(dir + "/beam.inp");
    for (std::string l; std::getline(in, l);) {
      if (l.rfind("*NODE FILE", 0) == 0) deck += "*NODE PRINT,NSET=NALL\nU\n*EL PRINT,ELSET=EALL\nS\n";
      deck += l + "\n";
    }
  }
  std::ofstream(dir + "/beam.inp") << deck;
  if (std::system(("cd '" + dir + "' && ccx beam > ccx.log 2>&1").c_str()) != 0) GTEST_SKIP() << "ccx did not run";
  auto st = loaded_state();
  put_earlier_model(*st);
  load(*st, dir + "/beam.dat");
  EXPECT_TRUE(st->script_error);
  EXPECT_NE(last_message(*st).find("no node definitions"), std::string::npos) << last_message(*st);
  expect_earlier_model(*st);
  expect_free(*st);
}

TEST(ResultLoad, StopDuringAReadFreesTheWindowAndKeepsTheModel) {
  auto st = loaded_state();
  put_earlier_model(*st);
  st->forms.form1_build.Button4.visible = true;
  // The emergency button pressed while the read pumps messages.
  st->gui.post([&st] { script::kinkyuu_panel_R1Click(*st); });
  load(*st, listing("abaqus_solids.dat"));
  EXPECT_TRUE(st->script_error);
  EXPECT_NE(last_message(*st).find("stopped"), std::string::npos) << last_message(*st);
  expect_earlier_model(*st);
  expect_free(*st);
  EXPECT_FALSE(st->forms.form1_busy.Teisi.visible);
}

// A result file that starts with a NUL byte is not text: each reader of this build refuses it,
// naming it, and the earlier model stays (the readers skipped the first line and loaded the rest).
TEST(ResultLoad, AFileStartingWithANulByteIsRefused) {
  const std::pair<const char*, const char*> cases[] = {
      {"abaqus_solids.dat", "job.dat"}, {"plate_nisa.out", "plate_nisa.out"}, {"plate_neih.out", "plate_neih.out"},
      {"job.t19", "job.t19"},           {"", "job.frd"},
      {"", "case.vis_psf.0001.inp"},    {"", "job.mag"},
  };
  for (const auto& [from, name] : cases) {
    auto st = loaded_state();
    put_earlier_model(*st);
    const std::string path = test_temp_dir(std::string("nul_") + name) + "/" + name;
    {
      std::ofstream out(path, std::ios::binary);
      out.put('\0');
      if (*from != '\0') out << std::ifstream(listing(from), std::ios::binary).rdbuf();
      else out << "    1C\n    2C                             8                                     1\n";
    }
    load(*st, path);
    EXPECT_TRUE(st->script_error) << name;
    const std::string msg = last_message(*st);
    EXPECT_EQ(msg.rfind("Error: result file " + win(path) + " starts with a NUL byte", 0), 0u) << name << ": " << msg;
    expect_earlier_model(*st);
    expect_free(*st);
  }
}

// A refused result is listed as every refusal is: in a command-line start the list file ends
// with it (the caller reads the first word of that line), and no box waits for a user.
TEST(ResultLoad, ARefusalReachesTheListFileOfACommandLineStart) {
  auto st = loaded_state();
  const std::string dir = test_temp_dir("refusal_list");
  st->app.args[1] = win(dir + "/model.dat");
  ASSERT_TRUE(st->app.command_line());
  ASSERT_TRUE(script::open_message_file(*st, win(dir + "/LIST.txt")));
  const std::string path = dir + "/job.t19";
  std::ofstream(path) << "x\n";
  load(*st, path);
  EXPECT_TRUE(st->script_error);
  EXPECT_TRUE(st->plat.dialogs.shown.empty()) << last_message(*st);
  std::ifstream in(dir + "/LIST.txt", std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), {});
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(text.rfind("Error: result file " + win(path) + " line 1", 0), 0u) << text;
}

// Whether a result has two shell surfaces is the loaded result's: a CalculiX result of bricks
// loaded after an Abaqus listing with two surfaces offers no surface choice and shows what a
// fresh load of it shows.
TEST(ResultLoad, ASurfaceChoiceDoesNotOutliveItsResult) {
  const std::string dir = test_temp_dir("ccx_after_surfaces");
  fs::copy_file(fs::path(tolva_source_dir()) / "tests/data/ccx/c3d8_beam.inp", fs::path(dir) / "c3d8_beam.inp");
  if (std::system(("cd '" + dir + "' && ccx c3d8_beam > ccx.log 2>&1").c_str()) != 0) GTEST_SKIP() << "ccx did not run";
  const std::string frd = dir + "/c3d8_beam.frd";
  auto shown = [](State& st) {
    auto& f = st.forms.form11;
    f.Node_Elem.set_text("Node");
    f.post_koumoku_combo.set_text("MISES");
    f.BitBtn16.click();
    return std::vector<double>(st.model.node_plot_value.begin(),
                               st.model.node_plot_value.begin() + st.model.node_count + 1);
  };
  auto fresh = loaded_state();
  load(*fresh, frd);
  ASSERT_FALSE(fresh->script_error) << last_message(*fresh);
  auto st = loaded_state();
  load(*st, listing("abaqus_solids.dat"));
  ASSERT_EQ(st->post.ura_omo_ari, 1);
  load(*st, frd);
  ASSERT_FALSE(st->script_error) << last_message(*st);
  EXPECT_EQ(st->post.ura_omo_ari, 0);
  EXPECT_EQ(st->forms.form11.ura_omo_combo.visible, fresh->forms.form11.ura_omo_combo.visible);
  EXPECT_EQ(shown(*st), shown(*fresh));
  EXPECT_EQ(st->post.conter_para[1], fresh->post.conter_para[1]);
  EXPECT_EQ(st->post.conter_para[3], fresh->post.conter_para[3]);
}

TEST(ResultLoad, MissingFileAndKindsWithoutAReader) {
  auto st = loaded_state();
  put_earlier_model(*st);
  st->post.data_file = win(test_temp_dir("missing") + "/gone.dat");
  post::Read_Result(*st);
  EXPECT_EQ(last_message(*st), "Data gone.dat Does not Exist");
  expect_earlier_model(*st);
  // A file of no result kind has no reader: a message, nothing changes.
  const std::string other = test_temp_dir("no_kind") + "/job.xyz";
  std::ofstream(other) << "x\n";
  load(*st, other);
  EXPECT_TRUE(st->script_error);
  EXPECT_EQ(last_message(*st), "Error: result file " + win(other) + " is of no kind that a result reader takes (kind 0)");
  expect_earlier_model(*st);
  expect_free(*st);
}

TEST(ResultLoad, KindsFromListingContent) {
  auto st = loaded_state();
  const std::string dir = test_temp_dir("kinds");
  auto write = [&](const std::string& name, const std::vector<std::pair<int, std::string>>& marks, int lines) {
    std::vector<std::string> l(std::size_t(lines), "");
    for (const auto& [line, text] : marks) l[std::size_t(line - 1)] = text;
    std::ofstream out(dir + "/" + name);
    for (const auto& s : l) out << s << "\n";
    return win(dir + "/" + name);
  };
  const std::string nei = write("a.out", {{2, std::string(91, ' ') + "NEiNASTRAN VERSION 9"}, {40, std::string(47, ' ') + "D I S P L A C E"}}, 50);
  st->forms.form1_view.Rsol_Nis.set_checked(true);
  EXPECT_EQ(post::Result_type_Pro(*st, nei, 1), 11);
  const std::string heat = write("b.out", {{2, std::string(90, ' ') + "NEiNASTRAN VERSION 9"}, {30, std::string(47, ' ') + "T E M P E R A T U R E   V E C"}}, 50);
  EXPECT_EQ(post::Result_type_Pro(*st, heat, 11), 12);
  // Named ...neih.out: heat without opening the file (it does not exist).
  EXPECT_EQ(post::Result_type_NEi_Pro(*st, win(dir + "/model_neih.out")), 12);
  // NISA heat listing: "SHEAT" at column 23 of line 120; no title marker: one warning.
  const std::string nisa = write("c.out", {{120, std::string(22, ' ') + "SHEAT"}}, 200);
  const auto before = st->plat.dialogs.shown.size();
  EXPECT_EQ(post::Result_type_Pro(*st, nisa, 1), 2);
  ASSERT_EQ(st->plat.dialogs.shown.size(), before + 1);
  EXPECT_EQ(st->plat.dialogs.shown.back().text, "Tolvanrix　で計算されたデータ以外は読めません。注意願います。");
  const std::string marked = write("d.out", {{100, std::string(22, ' ') + "STATI"}, {130, std::string(10, ' ') + "Tolva model"}}, 200);
  EXPECT_EQ(post::Result_type_Pro(*st, marked, 1), 1);
  EXPECT_EQ(st->plat.dialogs.shown.size(), before + 1);
  // Marks on line 91 count, on line 90 they do not; neither NEi nor NISA: 0.
  EXPECT_EQ(post::Result_type_Pro(*st, write("e.out", {{90, std::string(22, ' ') + "STATI"}}, 200), 1), 0);
  EXPECT_EQ(post::Result_type_Pro(*st, write("f.t19", {{5, "=beg="}}, 10), 11), 20);
}

// A result without elements is shown as its nodes, in a view fitted to them.
TEST(ResultLoad, AResultWithoutElementsShowsItsNodesFitted) {
  auto st = loaded_state();
  st->forms.form1_window.width = 1000;
  st->forms.form1_window.height = 700;
  auto& view = st->script.settings;
  view.kakudai_scale = 1e-6;  // a view of something else, far too small for these nodes
  const std::string dir = test_temp_dir("nodes_only");
  {
    std::ofstream out(dir + "/case.vis_psf.0000.inp", std::ios::binary);
    out << "       4       0       3       0       0\n";
    char line[96];
    for (int k = 0; k < 4; ++k) {
      std::snprintf(line, sizeof line, "%8d %15.7E %15.7E %15.7E\n", 11 + k, 10.0 * (k % 2), 5.0 * (k / 2), 0.0);
      out << line;
    }
    out << "       1       3\nDISPLACEMENT, unit_unknown\n";
    for (int k = 0; k < 4; ++k) {
      std::snprintf(line, sizeof line, "%8d %15.7E %15.7E %15.7E\n", 11 + k, 0.001, 0.002, 0.0);
      out << line;
    }
  }
  load(*st, dir + "/case.vis_psf.0000.inp");
  ASSERT_FALSE(st->script_error) << last_message(*st);
  const auto& m = st->model;
  ASSERT_EQ(m.node_count, 4);
  ASSERT_EQ(m.elem_count, 0);
  EXPECT_NE(view.kakudai_scale, 1e-6);
  double lo = 1e30, hi = -1e30;
  for (std::size_t i = 1; i <= 4; ++i) {
    EXPECT_EQ(m.node_flag[i][1], 1) << i;
    EXPECT_GE(m.node_xyz[i][4], 0) << i;
    EXPECT_LE(m.node_xyz[i][4], 1000) << i;
    EXPECT_GE(m.node_xyz[i][5], 0) << i;
    EXPECT_LE(m.node_xyz[i][5], 700) << i;
    lo = std::min(lo, m.node_xyz[i][4]), hi = std::max(hi, m.node_xyz[i][4]);
  }
  EXPECT_GT(hi - lo, 100) << "the nodes fill a good part of the picture";
  expect_free(*st);
}

// A load sets the PrePost panel up again from the companion scripts of the main script.
TEST(ResultLoad, ThePrePostPanelFollowsTheMainScriptsCompanions) {
  auto st = loaded_state();
  const std::string dir = test_temp_dir("prepost_load");
  std::ofstream(dir + "/beam.kzt") << "end\n";
  std::ofstream(dir + "/PrePost_2.kzt") << "end\n";
  st->script.run.macro_file[1] = win(dir + "/beam.kzt");
  auto& f18 = st->forms.form18;
  for (std::int32_t k = 1; k <= 15; ++k) f18.prepost_button[k]->font.color = gui::clRed;
  load(*st, listing("plate_nisa.out"));
  ASSERT_FALSE(st->script_error) << last_message(*st);
  EXPECT_EQ(f18.prepost_button[2]->font.color, gui::clBlack) << "its companion script exists";
  EXPECT_NE(f18.prepost_button[1]->font.color, gui::clBlack);
  EXPECT_NE(f18.prepost_button[1]->font.color, gui::clRed);
  EXPECT_FALSE(f18.visible);
}

TEST(ResultLoad, ParameterFileOfAResult) {
  const std::pair<const char*, const char*> cases[] = {
      {"C:\\w\\model_neis.out", "C:\\w\\model_Pam.txt"},   {"C:\\w\\model.out", "C:\\w\\model_Pam.txt"},
      {"C:\\w\\run.vis_psf.0003.inp", "C:\\w\\run_Pam.txt"}, {"C:\\w\\run.vis_psf.0000.inp", "C:\\w\\run_Pam.txt"},
      {"C:\\w\\PLATE_HEAT.OUT", "C:\\w\\PLATE_Pam.txt"},     {"C:\\w\\job.frd", "C:\\w\\job_Pam.txt"},
  };
  for (const auto& [result, para] : cases) EXPECT_EQ(post::define_parafile_from_result(result), para) << result;
  // The exchanger edition's heat, thermal-stress and named stress results drop six characters;
  // the other edition reads the same names by the rules above.
  auto st = loaded_state();
  st->forms.form13.stress_name.set_text("_b.");
  struct Qz {
    const char* result;
    const char* qz_para;
    const char* para;
  };
  const Qz qz_cases[] = {
      {"C:\\w\\pipe_f.frd", "C:\\w\\pipe_Pam.txt", "C:\\w\\pipe_f_Pam.txt"},
      {"C:\\w\\pipe_S.FRD", "C:\\w\\pipe_Pam.txt", "C:\\w\\pipe_S_Pam.txt"},
      {"C:\\w\\pipe_s.out", "C:\\w\\pipe_Pam.txt", "C:\\w\\pipe_s_Pam.txt"},
      {"C:\\w\\pipe_b.frd", "C:\\w\\pipe_Pam.txt", "C:\\w\\pipe_b_Pam.txt"},
      {"C:\\w\\pipe_neis.out", "C:\\w\\pipe_Pam.txt", "C:\\w\\pipe_Pam.txt"},
      {"C:\\w\\pipe_c.frd", "C:\\w\\pipe_c_Pam.txt", "C:\\w\\pipe_c_Pam.txt"},
  };
  for (const bool qz : {false, true}) {
    st->app.Qz_mode = qz;
    for (const auto& c : qz_cases) EXPECT_EQ(post::define_parafile_from_result(*st, c.result), qz ? c.qz_para : c.para) << c.result;
  }
}

// In the exchanger edition a result whose parameter file lies beside it brings design data:
// the dialog and a batch row offer the design-data menus; the batch row shows no emergency
// stop of the thermal-stress stage there.
TEST(ResultDialog, DesignDataOfAnExchangerResult) {
  struct Case {
    bool qz, para_file, batch;
  };
  const Case cases[] = {{true, true, false}, {true, false, false}, {false, true, false},
                        {true, true, true},  {false, true, true}};
  int n = 0;
  for (const auto& c : cases) {
    auto st = loaded_state();
    st->app.Qz_mode = c.qz;
    auto& f1 = st->forms;
    const std::string dir = test_temp_dir("design_data_" + std::to_string(n++));
    std::filesystem::copy_file(listing("abaqus_shell.dat"), dir + "/pipe.dat");
    if (c.para_file) std::ofstream(dir + "/pipe_Pam.txt") << "x\n";
    f1.form1_coords.RfOvant.visible = f1.form1_coords.RfOvant.enabled = false;
    f1.form1_panels.read_para_QZ_Nomi.enabled = f1.form1_coords.Read_Para_And_QV.enabled = false;
    f1.form1_panels.taiseki_1.visible = true;
    bool stop_shown = false;
    if (c.batch) {
      st->solver.runs.batch_slot_files[1][2] = win(dir + "/pipe.dat");
      f1.form1_solver.slot_size_boxes[1]->color = core::RColor(0, 255, 255);
      f1.form1_busy.B_teisi.visible = f1.form1_busy.Teisi.visible = false;
      st->gui.post([&] { stop_shown = f1.form1_view.kinkyuu_panel_ST.visible; });
      EXPECT_TRUE(post::Dread_k(*st, 1, 2));
      EXPECT_EQ(stop_shown, !c.qz);
    } else {
      st->solver.radio = core::SolverRadio::abaq;
      st->gui.queued_open_files.push_back(win(dir + "/pipe.dat"));
      post::DreadClick(*st);
    }
    ASSERT_EQ(st->model.node_count, 4);
    const bool design = c.qz && c.para_file;
    const std::string what = std::string(c.batch ? "batch" : "dialog") + (c.qz ? " qz" : "") + (c.para_file ? " para" : "");
    EXPECT_EQ(st->post.Qv_data_on, design) << what;
    EXPECT_EQ(f1.form1_coords.RfOvant.visible, design) << what;
    EXPECT_EQ(f1.form1_coords.RfOvant.enabled, design) << what;
    EXPECT_EQ(f1.form1_panels.read_para_QZ_Nomi.enabled, design) << what;
    EXPECT_EQ(f1.form1_coords.Read_Para_And_QV.enabled, design) << what;
    EXPECT_EQ(f1.form1_panels.taiseki_1.visible, !design) << what;
    EXPECT_FALSE(f1.form1_view.kinkyuu_panel_ST.visible) << what;
  }
}

TEST(ResultLoad, FilterBoundsOfNumberSlotsAreReset) {
  auto st = loaded_state();
  auto& f4 = st->forms.form4;
  f4.ComboBox_1.set_text("節点番号");
  f4.ComboBox_2.set_text("材料番号");
  f4.ComboBox_3.set_text("要素番号");
  for (auto* e : {&f4.Edit_max_1, &f4.Edit_max_2, &f4.edit_max_3}) e->set_text("77");
  post::form4init(*st);
  EXPECT_EQ(f4.Edit_max_1.text(), "0");
  EXPECT_EQ(f4.Edit_max_2.text(), "77");
  EXPECT_EQ(f4.edit_max_3.text(), "0");
}

// What a load leaves on the main window, in both editions and languages: the caption, the
// design-data menu as the free window offers it and the design data forgotten, and the node
// tolerance of the model's extent when the result has no parameter file, except in the
// exchanger edition.
TEST(ResultLoad, MainWindowAfterALoad) {
  struct Case {
    bool qz, english;
    const char* caption;
  };
  const Case cases[] = {
      {false, false, "Tolvanrix    ポスト処理 "},
      {false, true, "Tolvanrix  PostProcess "},
      {true, false, "QZ-Ovant    ポスト処理"},
      {true, true, "QZ-Ovant  PostProcess "},
  };
  for (const auto& c : cases) {
    auto st = loaded_state();
    st->app.Qz_mode = c.qz;
    st->english_ui = c.english;
    auto& f1 = st->forms;
    f1.form1_coords.RfOvant.visible = true;
    st->post.Qv_data_on = true;
    f1.form1_params.idou_combo.set_text("unchanged");
    load(*st, listing("plate_nisa.out"));
    ASSERT_FALSE(st->script_error) << last_message(*st);
    EXPECT_EQ(f1.form1_window.caption, c.caption + st->app.version_label) << c.caption;
    // Hidden by the load; the free window offers it again in the exchanger edition while its
    // parameter read is enabled.
    EXPECT_EQ(f1.form1_coords.RfOvant.visible, c.qz && f1.form1_panels.read_para_QZ_Nomi.enabled) << c.caption;
    EXPECT_FALSE(st->post.Qv_data_on) << c.caption;
    // The tolerance and the move step shown against those of the model's extent.
    const std::string tolerance = f1.form4.Edit1.text(), step = f1.form1_params.idou_combo.text();
    if (c.qz) EXPECT_EQ(step, "unchanged");
    importer::define_Tolerance_idou_post(*st);
    if (!c.qz) EXPECT_EQ(tolerance, f1.form4.Edit1.text()) << c.caption;
    EXPECT_EQ(step == f1.form1_params.idou_combo.text(), !c.qz) << c.caption << ": " << step;
  }
  // A script run's refill offers the shells again.
  auto st = loaded_state();
  mesh::combo_set_nen(*st, 1);
  EXPECT_NE(st->forms.form4.ComboBox_1.items[20], " *");
}

TEST(ResultDialog, FilterByResultSolverAndCancel) {
  auto st = loaded_state();
  auto& d = st->forms.form1_params.OpenDialog1;
  struct Case {
    core::SolverRadio radio;
    const char* filter;
    int index;
  };
  const Case cases[] = {
      {core::SolverRadio::nei, "Data files (*.out)|*.out", 1},
      {core::SolverRadio::front, "CalculiX files (*.frd)|*.frd|Frontistr files (*.vis_psf.inp)|*.vis_psf.inp", 1},
      {core::SolverRadio::cal, "CalculiX files (*.frd)|*.FRD", 0},
      {core::SolverRadio::blue, "Vtk files (*.vtk)|*.vtk", 0},
      {core::SolverRadio::abaq, "Data files (*.dat)|*.dat", 1},
  };
  for (const auto& c : cases) {
    st->solver.radio = c.radio;
    st->post.Qv_data_on = true;
    st->forms.form1_view.kinkyuu_panel_R1.visible = true;
    post::DreadClick(*st);  // no answer queued: cancelled
    EXPECT_EQ(d.filter, c.filter);
    EXPECT_EQ(d.filter_index, c.index);
    EXPECT_FALSE(st->post.Qv_data_on);
    EXPECT_FALSE(st->forms.form1_view.kinkyuu_panel_R1.visible);
    EXPECT_TRUE(st->forms.form1_menus.FIX1.visible);
  }
  // A chosen listing loads through the one result load.
  st->solver.radio = core::SolverRadio::abaq;
  st->gui.queued_open_files.push_back(win(listing("abaqus_shell.dat")));
  post::DreadClick(*st);
  EXPECT_EQ(st->model.node_count, 4);
  EXPECT_EQ(st->post.para_file, win(listing("abaqus_shell_Pam.txt")));
  EXPECT_TRUE(st->forms.form1_menus.out_tvx_2.enabled);
}

TEST(BusyState, SwitchesAndTheirExceptions) {
  auto st = loaded_state();
  auto& f1 = st->forms;
  f1.form1_window.client_w = 779;
  script::pal_visi(*st, 2);
  EXPECT_TRUE(f1.form1_busy.Teisi.visible);
  EXPECT_TRUE(st->forms.form2.teisi.visible);
  EXPECT_FALSE(f1.form1_menus.Dread.enabled);
  script::pal_visi(*st, 1);
  EXPECT_FALSE(f1.form1_view.hyouji.visible);  // 779 pixels wide
  EXPECT_FALSE(f1.form1_busy.Teisi.visible);
  f1.form1_window.client_w = 780;
  script::pal_visi(*st, 1);
  EXPECT_TRUE(f1.form1_view.hyouji.visible);
  // The priority-script monitor keeps the window busy; a sweep leaves everything as it was.
  f1.form1_toprow.yusen_panel.visible = true;
  script::pal_visi(*st, 1);
  EXPECT_FALSE(f1.form1_menus.Dread.enabled);
  f1.form1_toprow.yusen_panel.visible = false;
  script::pal_visi(*st, 3);
  f1.form1_panels.kpanel2.font.color = gui::clBlue;
  f1.form1_params.nyuryoku_but.bevel_outer = 1;
  script::pal_visi(*st, 1);
  EXPECT_EQ(f1.form1_params.nyuryoku_but.bevel_outer, 2);
  EXPECT_FALSE(f1.form1_menus.Dread.enabled);
  f1.form1_panels.kpanel2.font.color = gui::clBlack;
  // In the result view the build buttons stay hidden when the window is freed.
  st->forms.form11.visible = true;
  script::pal_visi(*st, 1);
  EXPECT_TRUE(f1.form1_menus.Dread.enabled);
  for (const gui::Control* c : {static_cast<gui::Control*>(&f1.form1_build.Button1), static_cast<gui::Control*>(&f1.form1_build.Button4),
                                static_cast<gui::Control*>(&f1.form1_build.Button8), static_cast<gui::Control*>(&f1.form1_para.para_combo)})
    EXPECT_FALSE(c->visible) << c->name();
  // The stop button does nothing on a small model while Button4 is shown; with 101 nodes it stops.
  st->forms.form11.visible = false;
  script::pal_visi(*st, 1);
  ASSERT_TRUE(f1.form1_build.Button4.visible);
  st->model.node_count = 100;
  script::TeisiClick(*st);
  EXPECT_FALSE(st->stop_flag);
  st->model.node_count = 101;
  script::TeisiClick(*st);
  EXPECT_TRUE(st->stop_flag);
}

TEST(BusyState, ParameterReadMenusFollowTheEditionAndTheStop) {
  // Per case: the edition, the stop flag, whether the script declared a parameter file, whether
  // the heat-exchanger read is offered, whether a parameter file is in force; then what the free
  // switch of each kind shows: pal_visi (Read_Para, RfOvant) and bpal_visi (Read_Para, RfOvant).
  struct Case {
    bool qz, stop, tolva, qz_read, in_force;
    bool pal_read, pal_rf, bpal_read, bpal_rf;
  } cases[] = {
      {false, false, true, true, false, true, false, true, false},
      {false, true, true, true, false, false, false, true, false},
      {false, true, true, true, true, true, false, true, false},
      {false, false, false, true, false, false, false, false, false},
      {true, false, false, true, false, false, true, false, true},
      {true, false, false, false, false, false, false, false, false},
      {true, false, true, true, false, true, false, false, true},
      {true, true, true, false, true, true, false, false, false},
  };
  for (const Case& c : cases) {
    auto st = loaded_state();
    auto& f1 = st->forms;
    st->app.Qz_mode = c.qz ? 1 : 0;
    st->stop_flag = c.stop;
    f1.form1_coords.Read_para_Tolva.enabled = c.tolva;
    f1.form1_panels.read_para_QZ_Nomi.enabled = c.qz_read;
    auto& box = st->forms.form13.Para_Edit_E;
    box.color = c.in_force ? gui::rgb(255, 255, 200) : gui::clWhite;
    box.set_text("D:\\case\\case_Pam.TXT");
    const std::string what = std::string("qz ") + char('0' + c.qz) + " stop " + char('0' + c.stop) + " tolva " +
                             char('0' + c.tolva) + " qz_read " + char('0' + c.qz_read) + " in force " + char('0' + c.in_force);
    f1.form1_coords.Read_Para.visible = f1.form1_coords.RfOvant.visible = true;
    script::pal_visi(*st, 2);
    EXPECT_FALSE(f1.form1_coords.Read_Para.visible) << what;
    EXPECT_FALSE(f1.form1_coords.RfOvant.visible) << what;
    script::pal_visi(*st, 1);
    EXPECT_EQ(f1.form1_coords.Read_Para.visible, c.pal_read) << what;
    EXPECT_EQ(f1.form1_coords.RfOvant.visible, c.pal_rf) << what;
    f1.form1_coords.Read_Para.visible = f1.form1_coords.RfOvant.visible = false;
    script::bpal_visi(*st, 1);
    EXPECT_EQ(f1.form1_coords.Read_Para.visible, c.bpal_read) << what;
    EXPECT_EQ(f1.form1_coords.RfOvant.visible, c.bpal_rf) << what;
  }
}

// The stop button and the emergency buttons of the main window share one stop sequence: the stop
// request of the three stop buttons, the re-sort of the next redraw, no solver run marked as
// running, the window freed.
TEST(BusyState, TheStopAndEmergencyButtonsRaiseTheStopRequest) {
  for (bool emergency : {false, true}) {
    auto st = loaded_state();
    auto& f1 = st->forms;
    st->model.node_count = 101;
    st->solver.runs.calc_running = true;
    st->view.men_sort_req = 0;
    st->script.run.panel_lock = 1;
    f1.form1_params.torikomi.visible = true;
    f1.form1_params.Script_Demo.checked = true;
    f1.form1_busy.B_teisi.visible = true;
    if (emergency)
      script::kinkyuu_panel_R1Click(*st);
    else
      script::TeisiClick(*st);
    EXPECT_TRUE(st->stop_flag) << emergency;
    EXPECT_FALSE(st->solver.runs.calc_running) << emergency;
    EXPECT_EQ(st->view.men_sort_req, 1) << emergency;
    EXPECT_EQ(st->script.run.panel_lock, 0) << emergency;
    EXPECT_FALSE(f1.form1_busy.B_teisi.visible) << emergency;
    // What only the stop request does: the import panel hidden, the demonstration ended, and
    // the three stop buttons back in their released look.
    EXPECT_FALSE(f1.form1_params.torikomi.visible) << emergency;
    EXPECT_FALSE(f1.form1_params.Script_Demo.checked) << emergency;
    for (const gui::Panel* p : {&f1.form1_busy.Teisi, &st->forms.form2.teisi, &st->forms.form17.Teisi}) {
      EXPECT_EQ(p->bevel_outer, gui::bvRaised) << emergency << " " << p->name();
      EXPECT_EQ(p->color, gui::rgb(255, 220, 220)) << emergency << " " << p->name();
    }
  }
}

TEST(BusyState, BuildControlsComeBackAsTheyWere) {
  auto st = loaded_state();
  auto& f1 = st->forms;
  f1.form1_coords.Edit3.visible = false;
  script::Button_shoukyo(*st);
  EXPECT_FALSE(f1.form1_build.Button1.visible);
  EXPECT_FALSE(f1.form1_coords.Edit1.visible);
  EXPECT_FALSE(st->forms.form11.Panel1.enabled);
  script::Button_Draw(*st);
  EXPECT_TRUE(f1.form1_build.Button1.visible);
  EXPECT_TRUE(f1.form1_coords.Edit1.visible);
  EXPECT_FALSE(f1.form1_coords.Edit3.visible);
  EXPECT_TRUE(st->forms.form17.Button4.visible);
  EXPECT_TRUE(st->forms.form11.Panel1.enabled);
  // Greyed slot captions: the marked slot in its own grey.
  f1.form1_coords.e_mac_4.bevel_outer = 1;
  script::bpanel_gray(*st);
  EXPECT_EQ(f1.form1_coords.e_mac_4.font.color, core::RColor(110, 175, 175));
  EXPECT_EQ(f1.form1_coords.e_mac_5.font.color, core::RColor(128, 128, 128));
  script::bpanel_bw(*st, true);
  EXPECT_EQ(f1.form1_coords.e_mac_4.font.color, gui::clWhite);
}

}  // namespace

namespace {

TEST(NisaStaticResult, StepsLayersElementsAndTemperatures) {
  auto st = loaded_state();
  load(*st, listing("plate_nisa.out"));
  ASSERT_FALSE(st->script_error) << last_message(*st);
  const auto& m = st->model;
  EXPECT_TRUE(st->plat.dialogs.shown.empty()) << "a marked listing shows no warning: " << last_message(*st);
  EXPECT_EQ(st->post.solver_code, 1);
  ASSERT_EQ(m.node_count, 20);
  ASSERT_EQ(m.elem_count, 4);
  const std::size_t N = 20;
  // Elements: quadrilateral, triangle (slot 4 = slot 3), and a 126 + 124 pair taking the corners.
  EXPECT_EQ(m.elem_conn[1][4], 4);
  EXPECT_EQ(m.elem_conn[3][4], 11);
  const std::int32_t corners[] = {1, 3, 5, 7, 13, 15, 17, 19};
  for (std::size_t k = 0; k < 8; ++k) EXPECT_EQ(m.elem_conn[4][k + 1], corners[k]) << k;
  EXPECT_EQ(m.elem_attr[1][1], 5);
  EXPECT_EQ(m.elem_attr[1][2], 3);
  EXPECT_EQ(m.elem_attr[4][1], -8);  // type 1: family 4, order 21
  EXPECT_EQ(m.elem_attr[3][1], 6);   // type 2: family 2, order 3
  // Temperatures and displacements: step rows and the latest copy.
  EXPECT_DOUBLE_EQ(m.node_vec[7][4], 27.0);
  EXPECT_DOUBLE_EQ(m.node_vec[N + 7][1], 0.7);
  EXPECT_DOUBLE_EQ(m.node_vec[2 * N + 7][1], 1.4);
  EXPECT_DOUBLE_EQ(m.node_vec[7][1], 1.4);
  EXPECT_DOUBLE_EQ(m.node_vec[7][3], 2.0);
  // Stresses: 1000 s + 100 b + 10 c + n; the third block on L0, the second on L1.
  for (std::size_t c = 1; c <= 9; ++c) {
    EXPECT_DOUBLE_EQ(m.result_cube[3 * N + 2][c][0], 1302 + 10 * double(c)) << c;
    EXPECT_DOUBLE_EQ(m.result_cube[3 * N + 2][c][1], 1202 + 10 * double(c)) << c;
    EXPECT_DOUBLE_EQ(m.result_cube[6 * N + 2][c][0], 2302 + 10 * double(c)) << c;
    EXPECT_DOUBLE_EQ(m.result_cube[2][c][0], 2302 + 10 * double(c)) << c;
    EXPECT_DOUBLE_EQ(m.result_cube[2][c][1], 2202 + 10 * double(c)) << c;
  }
  EXPECT_DOUBLE_EQ(m.result_cube[9][1][0], 0.0);  // no stress line for node 9
  EXPECT_TRUE(st->post.principal_read);
  EXPECT_EQ(st->post.ura_omo_ari, 1);
  const auto& iter = st->forms.form11.Iter;
  ASSERT_EQ(iter.items.size(), 2u);
  EXPECT_EQ(iter.text(), "2");
  EXPECT_EQ(iter.font.color, core::RColor(155, 0, 0));
  expect_free(*st);
  // The listing is named as NISA's, so the step panel makes its first step current from the
  // rows held, and the second again.
  EXPECT_EQ(st->forms.form13.Data_Type.text(), "Nisa");
  for (const auto& [step, ux, s1] : {std::tuple{"1", 0.7, 1312.0}, std::tuple{"2", 1.4, 2312.0}}) {
    st->forms.form11.Iter.set_text(step);
    post::Panel5Click(*st);
    EXPECT_DOUBLE_EQ(m.node_vec[7][1], ux) << step;
    EXPECT_DOUBLE_EQ(m.result_cube[2][1][0], s1) << step;
  }
}

TEST(NisaStaticResult, BadListingsAreRefusedWhole) {
  struct Case {
    const char* name;
    void (*change)(std::vector<std::string>&);
    const char* message;
  };
  const Case cases[] = {
      {"cut_nisa.out", [](std::vector<std::string>& l) { l.resize(find_line(l, "E       UX") + 5); }, "ends inside a displacement block"},
      {"odd_element_nisa.out", [](std::vector<std::string>& l) { l[find_line(l, "  -----") + 1] += "  "; }, "has no known layout"},
      {"other_model_nisa.out",
       [](std::vector<std::string>& l) { l[find_line(l, "E       UX") + 3].replace(0, 10, "       999"); },
       "節点が存在しません。"},
      {"short_stress_nisa.out",
       [](std::vector<std::string>& l) { l.resize(find_line(l, "E            SX") + 3); }, "ends inside a stress step"},
  };
  for (const auto& c : cases) {
    auto st = loaded_state();
    put_earlier_model(*st);
    load(*st, changed_listing("plate_nisa.out", c.name, c.change));
    EXPECT_TRUE(st->script_error) << c.name;
    EXPECT_NE(last_message(*st).find(c.message), std::string::npos) << c.name << ": " << last_message(*st);
    EXPECT_NE(last_message(*st).find(c.name), std::string::npos) << last_message(*st);
    expect_earlier_model(*st);
    expect_free(*st);
  }
}

TEST(NisaStaticResult, MoreStepsThanTheResultRowsHold) {
  // 20 nodes, two stress steps need 9 x 20 rows: a capacity of 150 rows refuses the second.
  auto st = make_test_state(150, true);
  st->handlers = build_handlers();
  post::attach_post_panel(*st);
  put_earlier_model(*st);
  load(*st, listing("plate_nisa.out"));
  EXPECT_TRUE(st->script_error);
  EXPECT_NE(last_message(*st).find("容量オーバーです　節点数=20　計算回数=2"), std::string::npos) << last_message(*st);
  expect_earlier_model(*st);
}

}  // namespace

namespace {

TEST(ElementTemperature, SideFileNames) {
  auto st = loaded_state();
  st->app.work_folder = "C:\\TOLVATEMP\\";
  struct Case {
    const char* stress_name;
    const char* data;
    const char* side;
  };
  const Case cases[] = {
      {"AB_stress", "D:\\w\\beamAB.out", "D:\\w\\beamAB.tmp"},
      {"XY_stress", "D:\\w\\beamAB.out", "D:\\w\\beamABXY.tmp"},
      {"XY_stress", "D:\\w\\beam.FRD", "D:\\w\\beam.tmp"},
      {"", "*", "C:\\TOLVATEMP\\ktemp_te.tmp"},
      {"AB", "D:\\w\\run.vis_psf.0001.inp", "D:\\w\\runAB.tmp"},
  };
  for (const auto& c : cases) {
    st->forms.form13.stress_name.set_text(c.stress_name);
    EXPECT_EQ(post::element_temperature_file(*st, c.data), c.side) << c.data;
  }
}

// Two four-node elements on nodes 11..16, their side file beside a result named job.frd.
struct SideFile {
  std::unique_ptr<State> st = loaded_state();
  std::string dir = test_temp_dir("side_file");
  SideFile() {
    auto& m = st->model;
    m.node_count = 6;
    for (int i = 1; i <= 6; ++i) m.node_num[std::size_t(i)] = 10 + i;
    m.elem_count = 2;
    const int conn[2][4] = {{11, 12, 13, 14}, {13, 14, 15, 16}};
    for (int e = 0; e < 2; ++e)
      for (int k = 0; k < 4; ++k) m.elem_conn[std::size_t(e + 1)][std::size_t(k + 1)] = conn[e][k];
    m.elem_attr[1][1] = m.elem_attr[2][1] = 3;
  }
  std::string write(const std::vector<std::string>& lines) {
    std::ofstream out(dir + "/job.tmp");
    for (const auto& l : lines) out << l << "\n";
    return win(dir + "/job.frd");
  }
};

std::string temps_line(int element, std::vector<double> t, std::size_t length) {
  char b[16];
  std::string l;
  std::snprintf(b, sizeof b, "%7d", element);
  l = b;
  for (std::size_t k = 0; k < t.size(); ++k) {
    std::snprintf(b, sizeof b, "%9.2f", t[k]);
    l.resize(10 * (k + 1) - 2, ' ');
    l += b;
  }
  l.resize(length, ' ');
  return l;
}

TEST(ElementTemperature, TemperaturesOntoTheLoadedMesh) {
  SideFile f;
  const std::string data = f.write({"heat,Stage one title,x", "2,", temps_line(1, {10, 20, 30, 40}, 48),
                                    temps_line(2, {31, 41, 50, 60, 0, 0, 0, 0}, 88)});
  post::Read_elem_temperature(*f.st, data);
  ASSERT_FALSE(f.st->script_error) << last_message(*f.st);
  const auto& m = f.st->model;
  // The last element naming a node wins (node 13: 31 from element 2); an 88-character line for
  // a four-slot element with a positive property gives its first four temperatures.
  const double expected[7] = {0, 10, 20, 31, 41, 50, 60};
  for (int i = 1; i <= 6; ++i) EXPECT_DOUBLE_EQ(m.node_vec[std::size_t(i)][4], expected[i]) << i;
  EXPECT_EQ(f.st->forms.form13.Edit17.text(), "Stage one title");
}

// Without its side file a result keeps its temperatures; only the exchanger edition says so.
TEST(ElementTemperature, AMissingSideFileIsReportedInTheExchangerEdition) {
  for (const bool qz : {false, true}) {
    SideFile f;
    f.st->app.Qz_mode = qz;
    f.st->model.node_vec[1][4] = 99;
    const std::string data = win(f.dir + "/other.frd");
    post::Read_elem_temperature(*f.st, data);
    EXPECT_FALSE(f.st->script_error);
    EXPECT_EQ(f.st->model.node_vec[1][4], 99);
    if (qz) {
      EXPECT_EQ(last_message(*f.st), "温度データ" + post::element_temperature_file(*f.st, data) + "がありません。熱交解析の場合、注意願います");
    } else {
      EXPECT_TRUE(f.st->plat.dialogs.shown.empty()) << last_message(*f.st);
    }
  }
}

TEST(ElementTemperature, FilesThatDoNotFitAreRefusedWhole) {
  const std::vector<std::vector<std::string>> bad = {
      {"heat,t,", "3", temps_line(1, {1, 2, 3, 4}, 48), temps_line(2, {1, 2, 3, 4}, 48)},
      {"heat,t,", "2", temps_line(1, {1, 2, 3, 4}, 48), temps_line(3, {1, 2, 3, 4}, 48)},
      {"heat,t,", "2", temps_line(1, {1, 2, 3, 4}, 48)},
  };
  const char* messages[] = {"Number　of　Element is not corrrect", "Element Number is not corrrect", "ends before element 2"};
  for (std::size_t c = 0; c < bad.size(); ++c) {
    SideFile f;
    for (int i = 1; i <= 6; ++i) f.st->model.node_vec[std::size_t(i)][4] = 99;
    post::Read_elem_temperature(*f.st, f.write(bad[c]));
    EXPECT_TRUE(f.st->script_error) << c;
    EXPECT_NE(last_message(*f.st).find(messages[c]), std::string::npos) << last_message(*f.st);
    EXPECT_EQ(f.st->forms.form13.Edit17.text(), "t") << c;  // the title of line 1 is shown all the same
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(f.st->model.node_vec[std::size_t(i)][4], 99) << c << " node " << i;
  }
  // Element 2 with property -3 and type 1 given eight temperatures: refused as element data.
  SideFile f;
  f.st->model.elem_attr[2][1] = -3;
  f.st->model.elem_attr[2][3] = 1;
  post::Read_elem_temperature(*f.st, f.write({"h,t,", "2", temps_line(1, {1, 2, 3, 4}, 48),
                                              temps_line(2, {1, 2, 3, 4, 5, 6, 7, 8}, 88)}));
  EXPECT_NE(last_message(*f.st).find("Element Data is not corrrect nm=8 nmx=4"), std::string::npos) << last_message(*f.st);
  EXPECT_EQ(f.st->model.node_vec[1][4], 0);
}

}  // namespace
