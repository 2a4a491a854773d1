// The file-input command with an extension: which reader gets which file, the dialog, the
// table files, and the refusals that leave the model as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/app_state.h"
#include "core/model_tables.h"
#include "core/state.h"
#include "script/script_state.h"
#include "support/probes.h"
#include "support/run_script.h"
#include "support/test_state.h"
#include "forms/forms.h"
#include "forms/TForm1_view.h"
#include "forms/TForm2.h"
#include "forms/TForm13.h"

namespace {

// The Linux folder of a Windows path of drive Z:.
std::string linux_of(const std::string& windows) {
  std::string p = windows.substr(2);
  for (char& c : p)
    if (c == '\\') c = '/';
  return p;
}

// A state whose script folder is known (one run made) and holds the given files, each holding
// "data" (a file no reader takes for a model); two nodes.
std::unique_ptr<State> folder_with(const std::vector<std::string>& files, bool english = true) {
  auto st = make_test_state(2000, english);
  run_script(*st, "end\n");
  for (const auto& f : files) std::ofstream(linux_of(st->script.run.macro_path) + "/" + f) << "data\n";
  return st;
}

void write_file(const State& st, const std::string& name, const std::string& text) {
  std::ofstream(linux_of(st.script.run.macro_path) + "/" + name, std::ios::binary) << text;
}

// The x coordinate of node number n, or -1 when the model has no such node.
double x_of(const State& st, std::int32_t n) {
  const auto& m = st.model;
  for (std::int32_t k = 1; k <= m.node_count; ++k)
    if (m.node_num[std::size_t(k)] == n) return m.node_xyz[std::size_t(k)][1];
  return -1;
}

const std::string kNodes = "node,1,0,0,0\nnode,2,1,0,0\n";

std::string in_folder(const State& st, const std::string& name) { return st.script.run.macro_path + "\\" + name; }

// Each deck holds a node 7 at an x of its own, so that the node read names the reader that took
// the file; the temperature file gives node 1 its temperature.
TEST(FileInput, EachKindGoesToItsReader) {
  const std::string nastran = "GRID,7,,3.,0.,0.\n";
  const std::string nisa = "*NODES\n7, 0, 0, 0, 4.0, 0.0, 0.0,\n";
  const std::string marc =
      "title quad\nconnectivity\n         0         0         1\n"
      "         1        75         7         2         3         4\ncoordinates\n"
      "         3         4         0         1\n         7 5.000000000+0 0.000000000+0 0.000000000+0\n"
      "         2 3.000000000+0 0.000000000+0 0.000000000+0\n         3 3.000000000+0 2.000000000+0 0.000000000+0\n"
      "         4 1.000000000+0 2.000000000+0 0.000000000+0\n";
  const std::string abaqus = "*NODE\n7, 6., 0., 0.\n";
  const std::string front = "!HEADER\n test\n!NODE\n 7, 8.0, 0.0, 0.0\n";
  const std::string adventure = "1\n0 1 2 3\n7\n0 0 0\n1 0 0\n0 1 0\n0 0 1\n0 0 2\n0 0 3\n9 0 0\n";
  const std::string atlas = "atlas grid\nGRID (i5,3f10.3)\n    7    10.000     0.000     0.000\n   -1\n";
  struct Case {
    const char* line;
    const char* file;
    const std::string* text;
    double x7;  // x of node 7 after the read; -2: the temperature file
  } cases[] = {
      {"inputfile,mesh,.nas", "mesh.nas", &nastran, 3},
      {"input_file,mesh,.NIS", "mesh.nis", &nisa, 4},
      {"inputfile,mesh,.dat", "mesh.dat", &marc, 5},
      {"inputfile,mesh,.inp", "mesh.inp", &abaqus, 6},
      {"ファイル入力,mesh,.msh,Front", "mesh.msh", &front, 8},
      {"inputfile,mesh,.msh,adv", "mesh.msh", &adventure, 9},
      {"inputfile,mesh,.msh,calculix", "mesh.msh", &abaqus, 6},
      {"inputfile,grid,*,atlas", "grid", &atlas, 10},
      {"inputfile,\"mesh\",'.nas'", "mesh.nas", &nastran, 3},
      {"inputfile,temp,.txt,node_ondo", "temp.txt", nullptr, -2},
      {"inputfile,temp,.txt,NODETEMP", "temp.txt", nullptr, -2},
  };
  for (const auto& c : cases) {
    auto st = folder_with({});
    write_file(*st, c.file, c.text ? *c.text : std::string("1,100.0,\n"));
    run_script(*st, kNodes + c.line + "\ntemp,after,1\nend\n");
    ASSERT_FALSE(st->script_error) << c.line << " / " << messages(*st).back();
    if (c.x7 == -2) {
      EXPECT_EQ(st->model.node_vec[1][4], 100.0) << c.line;
      EXPECT_EQ(st->model.node_count, 2) << c.line;
    } else {
      EXPECT_EQ(x_of(*st, 7), c.x7) << c.line;
    }
    EXPECT_TRUE(has_message(*st, "Reading　Data file (" + in_folder(*st, c.file) + ")　has finished")) << c.line;
  }
}

TEST(FileInput, RefusalsLeaveTheModelAsItWas) {
  struct Case {
    bool english;
    std::string line;
    std::string message;  // the whole message, or its start
  } cases[] = {
      {true, "inputfile,mesh.a,.nas", "ERROR ERROR use of period is not acceptable mesh.a .nas"},
      {false, "inputfile,mesh.a,.nas", "エラー(1) スペルに問題があります ピリオド使用不可ですmesh.a .nas"},
      {true, "inputfile,sub/mesh,.nas", "ERROR ERROR File name must not contain a folder sub/mesh.nas"},
      {true, "inputfile,mesh,.nas\\x", "ERROR ERROR File name must not contain a folder mesh.nas\\x"},
      {true, "inputfile,Z:mesh,.nas", "ERROR ERROR File name must not contain a folder Z:mesh.nas"},
      {true, "inputfile,none,.nas", "ERROR ERROR File "},
      {false, "inputfile,none,.nas", "エラー、(3) ファイル "},
      // An unknown kind is refused after the existence test.
      {true, "inputfile,temp,.txt,other", "ERROR ERROR File name does not proper"},
      {false, "inputfile,mesh,.abc", "エラー、(3) ファイル "},
      {true, "inputfile,mesh,.msh,", "ERROR ERROR    3rd item must be set to  Frontsitr otherwise Adventure"},
      {false, "inputfile,mesh,.msh,x", "エラー、入力3番目で　Frontsitr Adventure　指定願います"},
      {true, "inputfile,mesh,.inp,gui", "ERROR ERROR File Please Sellect Data File"},
      {true, "inputfile,table_x,.csv", "Error Omit Reading data file. Because of no Table Data File "},
      {false, "inputfile,table_x,.csv", "エラー Tableファイル"},
  };
  for (const auto& c : cases) {
    auto st = folder_with({"temp.txt", "mesh.msh", "mesh.inp"}, c.english);
    run_script(*st, kNodes + c.line + "\nnode,3,2,0,0\nend\n");
    EXPECT_TRUE(st->script_error) << c.line;
    EXPECT_TRUE(has_message(*st, c.message)) << c.line << " / " << messages(*st).back();
    EXPECT_EQ(st->model.node_count, 2) << c.line;
  }
}

// The emergency stop panel shows before the reader runs, also when the kind word is refused
// then (the end of a run hides it again); the heat-exchanger edition reads without it.
TEST(FileInput, EmergencyPanelShowsBeforeTheReader) {
  for (const bool heat_edition : {false, true})
    for (const char* line : {"inputfile,mesh,.nas", "inputfile,mesh,.msh,x"}) {
      auto st = folder_with({"mesh.nas", "mesh.msh"});
      st->app.Qz_mode = heat_edition;
      st->forms.form1_view.kinkyuu_panel_ST.visible = false;
      st->script.run.macro_file_now = st->script.messages.Vname[1];
      dispatch_line(*st, 3, line);
      EXPECT_EQ(st->forms.form1_view.kinkyuu_panel_ST.visible, !heat_edition) << line;
    }
}

TEST(FileInput, MissingFileNamesThePath) {
  auto st = folder_with({});
  run_script(*st, "inputfile,none,.nas\nend\n");
  EXPECT_TRUE(has_message(*st, "ERROR ERROR File " + in_folder(*st, "none.nas") + " does not exist"));
}

TEST(FileInput, AReaderThatFailsIsNotReportedAsRead) {
  auto st = folder_with({});
  write_file(*st, "temp.txt", "1,100.0,\nnode two,20,\n");
  run_script(*st, kNodes + "inputfile,temp,.txt,node_temp\nend\n");
  EXPECT_TRUE(st->script_error);
  EXPECT_TRUE(has_message(*st, "Error line 2 of the nodal temperature file "));
  EXPECT_FALSE(has_message(*st, "Reading　Data file"));
  EXPECT_EQ(st->model.node_vec[1][4], 0.0);
}

TEST(FileInput, TableFiles) {
  const std::string arrays = "define_dimension,table_x,5,8\ndefine_dimension,table_y,5,8\n";
  const std::string table = "start,id1=1,id2=10\r\n0,1.5\r\n1,2.5\r\nend\r\n";
  auto st = folder_with({});
  write_file(*st, "my_Table.csv", table);
  // Beside the script: the reader writes its own messages, the command none.
  run_script(*st, arrays + "inputfile,my_Table,.csv\nend\n");
  ASSERT_FALSE(st->script_error) << messages(*st).back();
  EXPECT_TRUE(has_message(*st, "Start Reading table data file " + in_folder(*st, "my_Table.csv")));
  EXPECT_FALSE(has_message(*st, "Reading　Data file"));

  // In the program's folder of the work folder.
  st->app.work_folder = st->script.run.macro_path + "\\";
  std::filesystem::create_directories(linux_of(st->script.run.macro_path) + "/tolvanrix");
  std::ofstream(linux_of(st->script.run.macro_path) + "/tolvanrix/table_a.csv", std::ios::binary) << table;
  run_script(*st, arrays + "inputfile,table_a,.csv,WORK\nend\n");
  EXPECT_TRUE(has_message(*st, "Start Reading table data file " + st->app.work_folder + "tolvanrix\\table_a.csv"));

  // Missing with item 4 "1": a note, and the run goes on.
  run_script(*st, "inputfile,table_c,.txt,work,1\ntemp,after,1\nend\n");
  EXPECT_FALSE(has_message(*st, "Start Reading table data file"));
  EXPECT_FALSE(st->script_error);
  EXPECT_TRUE(has_message(*st, "Omit Reading data file. Because of no Table Data File " + st->app.work_folder +
                                   "tolvanrix\\table_c.txt"));
  EXPECT_FALSE(has_message(*st, "Error Omit"));
}

TEST(FileInput, DialogChoosesTheFileButItem2TheReader) {
  auto st = folder_with({});
  // An Abaqus deck under a NASTRAN name: item 2 (.inp) picks the reader, not the chosen name.
  write_file(*st, "chosen.nas", "*NODE\n7, 6., 0., 0.\n");
  const std::string chosen = in_folder(*st, "chosen.nas");
  auto& dialog = st->forms.form2.OpenDialog1;
  dialog.queued_answers = {chosen};
  run_script(*st, "inputfile,cal_model,.inp,gui\nend\n");
  EXPECT_EQ(dialog.filter, "CalculiX Nastran Input files (*.inp)|*.inp");
  EXPECT_EQ(dialog.default_ext, ".inp");
  EXPECT_EQ(x_of(*st, 7), 6);
  EXPECT_TRUE(has_message(*st, "Reading　Data file (" + chosen + ")　has finished"));

  // "fro" names the FrontISTR results; a file that is none ends the command without the
  // message of a read.
  st->forms.form13.Data_Type.set_text("");
  dialog.queued_answers = {chosen};
  run_script(*st, "inputfile,front_res,.inp,x,GUI\nend\n");
  EXPECT_EQ(dialog.filter, "Frontistr Nastran Input files (*.inp)|*.inp");
  EXPECT_EQ(st->forms.form13.Data_Type.text(), "");
  EXPECT_FALSE(has_message(*st, "Reading　Data file"));

  dialog.queued_answers = {chosen};
  run_script(*st, "inputfile,x,.nas,marc,gui\nend\n");
  EXPECT_EQ(dialog.filter, "Marc Nastran Input files (*.nas)|*.nas");
}

TEST(FileInput, OnlyTheRunsOwnScriptsReadFiles) {
  auto st = folder_with({"mesh.nas"});
  std::ofstream(linux_of(st->script.run.macro_path) + "/nested.kzt") << "inputfile,mesh,.nas\nend\n";
  run_script(*st, kNodes + "inputfile,nested\nend\n");
  EXPECT_EQ(st->model.node_count, 2);
  EXPECT_TRUE(st->script_error);
  EXPECT_TRUE(has_message(*st, "ERROR ERROR input_File can be used only at 1st Script file  " +
                                   in_folder(*st, "nested.kzt")));
}

}  // namespace
