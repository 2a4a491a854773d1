// The file-input command with an extension: which reader gets which file, the dialog, the
// table files, and the refusals that leave the model as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/app_state.h"
#include "core/command_handlers.h"
#include "core/model_tables.h"
#include "core/state.h"
#include "script/not_available.h"
#include "script/script_state.h"
#include "support/probes.h"
#include "support/run_script.h"
#include "support/test_state.h"
#include "forms/forms.h"
#include "forms/TForm1_view.h"
#include "forms/TForm2.h"
#include "forms/TForm13.h"

namespace {

// What the stand-in readers saw.
struct ReadCall {
  std::string reader, path;
};
std::vector<ReadCall> g_reads;
// These three globals outlive a single test, because the readers are plain function pointers with
// no object to hold their results. Code that builds a state through folder_with gets them reset; a
// test that sets a flag must do so after that call.
bool g_reader_fails = false;
bool g_front_result = true;

// Name is a compile-time argument, so each instantiation is a separate function that can be stored
// in a plain function pointer and still records which reader it was.
template <const char* Name>
void reader(State& st, std::int32_t i, const std::string& path) {
  // The call is recorded before the failure branch, so a reader that fails still counts as called.
  g_reads.push_back({Name, path});
  if (g_reader_fails) script::say(st, i, "Error the deck is broken", "エラー　データが壊れています");
}
template <const char* Name>
void deck_reader(State& st, const std::string& path, bool node_only) {
  g_reads.push_back({Name, path});
  EXPECT_FALSE(node_only);
  if (g_reader_fails) script::say(st, 1, "Error the deck is broken", "エラー　データが壊れています");
}
// Named arrays are needed here because a string literal cannot be a template argument. The same
// names serve as the expected values in the tests, compared as text with the recorded string.
constexpr char kTable[] = "table", kTemp[] = "temperature", kMarc[] = "marc", kNisa[] = "nisa", kNas[] = "nastran",
               kAba[] = "abaqus", kAtlas[] = "atlas", kFront[] = "frontistr", kAdv[] = "adventure";
// Unlike the other readers, this one reports through its return value, which g_front_result lets a
// test choose.
bool front_result(State&, std::int32_t, const std::string& path) {
  g_reads.push_back({"front_result", path});
  return g_front_result;
}

// Starts from the program's full table and swaps only the file readers, so the input command
// itself and the other script commands stay the real ones.
script::CommandHandlers with_readers() {
  script::CommandHandlers h = build_handlers();
  h.Read_table = &reader<kTable>;
  h.read_Temperature = &reader<kTemp>;
  h.Read_Marc_file = &deck_reader<kMarc>;
  h.Read_nisa_file = &deck_reader<kNisa>;
  h.Read_NEi_file = &deck_reader<kNas>;
  h.Read_aba_file = &deck_reader<kAba>;
  h.Read_atlas_file = &deck_reader<kAtlas>;
  h.Read_frontistr_inFile = &deck_reader<kFront>;
  h.Read_Adventure_inFile = &deck_reader<kAdv>;
  h.Read_Front_Datafile_a = &front_result;
  return h;
}
// Kept at namespace scope because a state stores only a pointer to the table, which therefore has
// to outlive every state built by folder_with.
const script::CommandHandlers kReaders = with_readers();

// The program's handlers without the NASTRAN and table readers: what a build lacking them does.
script::CommandHandlers without_readers() {
  script::CommandHandlers h = build_handlers();
  h.Read_NEi_file = nullptr;
  h.Read_table = nullptr;
  return h;
}
const script::CommandHandlers kNoReaders = without_readers();

// The Linux folder of a Windows path of drive Z:.
std::string linux_of(const std::string& windows) {
  // Drops the two characters of the drive prefix without checking them, so "Z:\tmp\run" becomes
  // "/tmp/run". A path without a drive would lose its first two characters.
  std::string p = windows.substr(2);
  for (char& c : p)
    if (c == '\\') c = '/';
  return p;
}

// A state whose script folder is known (one run made) and holds the given files; two nodes.
std::unique_ptr<State> folder_with(const std::vector<std::string>& files, bool english = true, bool readers = true) {
  auto st = make_test_state(2000, english);
  // The handler table is attached before the first run, so that run and the later ones use the
  // same readers.
  st->script.dispatch.handlers = readers ? &kReaders : &kNoReaders;
  // This empty run has to come before the files are written, since macro_path is read on the next
  // line to place them.
  run_script(*st, "end\n");
  for (const auto& f : files) std::ofstream(linux_of(st->script.run.macro_path) + "/" + f) << "data\n";
  // Cleared last, so that a test starts with no recorded calls and with readers that succeed,
  // whatever the previous test or loop pass left behind.
  g_reads.clear();
  g_reader_fails = false;
  g_front_result = true;
  return st;
}

// Gives the model a known count of two nodes, against which the refusal tests see whether anything
// was added afterwards.
const std::string kNodes = "node,1,0,0,0\nnode,2,1,0,0\n";

// Gives the Windows form with a backslash, which is the form the readers and the messages carry;
// linux_of is needed only to touch the real file.
std::string in_folder(const State& st, const std::string& name) { return st.script.run.macro_path + "\\" + name; }

// The table covers the choice by extension, by the third item where .msh or .txt is ambiguous,
// upper-case spellings, and quoted items. ".NIS" must yield the path mesh.nis, and "*" stands for
// no extension, so grid,* yields plain grid.
TEST(FileInput, EachKindGoesToItsReader) {
  struct Case {
    const char* line;
    const char* reader;
    const char* file;
  } cases[] = {
      {"inputfile,mesh,.nas", kNas, "mesh.nas"},
      {"input_file,mesh,.NIS", kNisa, "mesh.nis"},
      {"inputfile,mesh,.dat", kMarc, "mesh.dat"},
      {"inputfile,mesh,.inp", kAba, "mesh.inp"},
      {"ファイル入力,mesh,.msh,Front", kFront, "mesh.msh"},
      {"inputfile,mesh,.msh,adv", kAdv, "mesh.msh"},
      {"inputfile,mesh,.msh,calculix", kAba, "mesh.msh"},
      {"inputfile,temp,.txt,node_ondo", kTemp, "temp.txt"},
      {"inputfile,temp,.txt,NODETEMP", kTemp, "temp.txt"},
      {"inputfile,grid,*,atlas", kAtlas, "grid"},
      {"inputfile,\"mesh\",'.nas'", kNas, "mesh.nas"},
  };
  for (const auto& c : cases) {
    auto st = folder_with({"mesh.nas", "mesh.nis", "mesh.dat", "mesh.inp", "mesh.msh", "temp.txt", "grid"});
    // The temp line after the command would not be reached if the command had stopped the script,
    // and script_error is checked below to show that the run went through.
    run_script(*st, kNodes + c.line + "\ntemp,after,1\nend\n");
    // An ASSERT, because the next checks index the first entry and must not run on an empty list.
    ASSERT_EQ(g_reads.size(), 1u) << c.line;
    EXPECT_EQ(g_reads[0].reader, c.reader) << c.line;
    EXPECT_EQ(g_reads[0].path, in_folder(*st, c.file)) << c.line;
    EXPECT_FALSE(st->script_error) << c.line;
    EXPECT_TRUE(has_message(*st, "Reading　Data file (" + in_folder(*st, c.file) + ")　has finished")) << c.line;
  }
}

// Each refused line is followed by a node,3 line. The count staying at 2 shows that the refusal
// also stops the script, not just that no file was read.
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
    // Only these three files exist, which decides how far a case gets: temp.txt passes the
    // existence test and fails on its kind, while mesh.abc fails on existence. The gui case has no
    // queued dialog answer, so it ends with no file chosen.
    auto st = folder_with({"temp.txt", "mesh.msh", "mesh.inp"}, c.english);
    run_script(*st, kNodes + c.line + "\nnode,3,2,0,0\nend\n");
    EXPECT_TRUE(st->script_error) << c.line;
    EXPECT_TRUE(has_message(*st, c.message)) << c.line << " / " << messages(*st).back();
    EXPECT_TRUE(g_reads.empty()) << c.line;
    EXPECT_EQ(st->model.node_count, 2) << c.line;
  }
}

// The emergency stop panel shows before the reader runs, also when the kind word is refused
// then (the end of a run hides it again).
TEST(FileInput, EmergencyPanelShowsBeforeTheReader) {
  for (const char* line : {"inputfile,mesh,.nas", "inputfile,mesh,.msh,x"}) {
    auto st = folder_with({"mesh.nas", "mesh.msh"});
    st->forms.form1_view.kinkyuu_panel_ST.visible = false;
    // dispatch_line runs one line without starting a run, so the current script is set by hand to
    // the first one; the command is refused in any other script.
    st->script.run.macro_file_now = st->script.messages.Vname[1];
    dispatch_line(*st, 3, line);
    EXPECT_TRUE(st->forms.form1_view.kinkyuu_panel_ST.visible) << line;
  }
}

TEST(FileInput, MissingFileNamesThePath) {
  auto st = folder_with({});
  run_script(*st, "inputfile,none,.nas\nend\n");
  EXPECT_TRUE(has_message(*st, "ERROR ERROR File " + in_folder(*st, "none.nas") + " does not exist"));
}

// A null handler must give a message naming the missing reader, in the language of the state, and
// stop the script. Both files exist, so the refusal cannot come from the existence test.
TEST(FileInput, AReaderThisBuildLacksIsRefused) {
  for (bool english : {true, false}) {
    auto st = folder_with({"mesh.nas", "table_b.txt"}, english, false);
    run_script(*st, kNodes + "inputfile,mesh,.nas\nnode,3,2,0,0\nend\n");
    EXPECT_TRUE(st->script_error);
    EXPECT_EQ(messages(*st).back(), english ? "Error: the NASTRAN deck reader is not available in this build"
                                            : "エラー　NASTRAN データの読込みは、この版では利用できません");
    EXPECT_EQ(st->model.node_count, 2);
    EXPECT_FALSE(has_message(*st, english ? "Reading　Data file" : "を、読込みました"));

    // The file name containing "table" sends this .txt file to the table reader without a third
    // item.
    run_script(*st, "inputfile,table_b,.txt\nend\n");
    EXPECT_TRUE(has_message(*st, english ? "Error: the table data file reader is not available in this build"
                                         : "エラー　テーブルデータファイルの読込みは、この版では利用できません"));
  }
}

// A reader returns nothing, so the command has to notice the error the reader raised. The reader's
// message being the last one shows that no success message followed it.
TEST(FileInput, AReaderThatFailsIsNotReportedAsRead) {
  auto st = folder_with({"mesh.nas"});
  g_reader_fails = true;
  run_script(*st, "inputfile,mesh,.nas\nend\n");
  EXPECT_EQ(g_reads.size(), 1u);
  EXPECT_TRUE(st->script_error);
  EXPECT_EQ(messages(*st).back(), "Error the deck is broken");
}

// Covers the three places a table file can lead: beside the script, in the work folder, and
// missing but tolerated. The capital T in my_Table shows that the name test ignores case.
TEST(FileInput, TableFiles) {
  auto st = folder_with({"my_Table.csv"});
  // Beside the script: the reader writes its own messages, the command none.
  run_script(*st, "inputfile,my_Table,.csv\nend\n");
  ASSERT_EQ(g_reads.size(), 1u);
  EXPECT_EQ(g_reads[0].reader, kTable);
  EXPECT_EQ(g_reads[0].path, in_folder(*st, "my_Table.csv"));
  EXPECT_FALSE(has_message(*st, "Reading　Data file"));

  // In the program's folder of the work folder.
  st->app.work_folder = st->script.run.macro_path + "\\";
  // The folder is made through the Linux path, while work_folder keeps the Windows form with its
  // closing backslash, so the expected path is built by plain joining.
  std::filesystem::create_directories(linux_of(st->script.run.macro_path) + "/tolvanrix");
  std::ofstream(linux_of(st->script.run.macro_path) + "/tolvanrix/table_a.csv") << "1\n";
  g_reads.clear();
  run_script(*st, "inputfile,table_a,.csv,WORK\nend\n");
  ASSERT_EQ(g_reads.size(), 1u);
  EXPECT_EQ(g_reads[0].path, st->app.work_folder + "tolvanrix\\table_a.csv");

  // Missing with item 4 "1": a note, and the run goes on.
  g_reads.clear();
  run_script(*st, "inputfile,table_c,.txt,work,1\ntemp,after,1\nend\n");
  EXPECT_TRUE(g_reads.empty());
  EXPECT_FALSE(st->script_error);
  EXPECT_TRUE(has_message(*st, "Omit Reading data file. Because of no Table Data File " + st->app.work_folder +
                                   "tolvanrix\\table_c.txt"));
  // The tolerated note has the same wording as the refusal but lacks the leading "Error", so both
  // checks are needed to tell them apart.
  EXPECT_FALSE(has_message(*st, "Error Omit"));
}

// The chosen file ends in .nas while item 2 says .inp, and the .inp reader must still get it. The
// product named in the filter follows the file name or third item: cal_model gives CalculiX,
// front_res Frontistr, and marc Marc.
TEST(FileInput, DialogChoosesTheFileButItem2TheReader) {
  auto st = folder_with({"chosen.nas"});
  const std::string chosen = in_folder(*st, "chosen.nas");
  auto& dialog = st->forms.form2.OpenDialog1;
  dialog.queued_answers = {chosen};
  run_script(*st, "inputfile,cal_model,.inp,gui\nend\n");
  EXPECT_EQ(dialog.filter, "CalculiX Nastran Input files (*.inp)|*.inp");
  EXPECT_EQ(dialog.default_ext, ".inp");
  ASSERT_EQ(g_reads.size(), 1u);
  EXPECT_EQ(g_reads[0].reader, kAba);
  EXPECT_EQ(g_reads[0].path, chosen);

  // "fro" names the FrontISTR results; a false answer ends the command without a message.
  for (bool read : {true, false}) {
    g_reads.clear();
    g_front_result = read;
    // Emptied on each pass, because the first pass leaves "FrontISTR" here and the second must
    // show that a false answer does not set it.
    st->forms.form13.Data_Type.set_text("");
    // An answer is queued again before each run that opens the dialog.
    dialog.queued_answers = {chosen};
    run_script(*st, "inputfile,front_res,.inp,x,GUI\nend\n");
    EXPECT_EQ(dialog.filter, "Frontistr Nastran Input files (*.inp)|*.inp");
    ASSERT_EQ(g_reads.size(), 1u);
    EXPECT_EQ(g_reads[0].reader, "front_result");
    EXPECT_EQ(st->forms.form13.Data_Type.text(), read ? "FrontISTR" : "");
    EXPECT_EQ(has_message(*st, "Reading　Data file"), read);
  }

  dialog.queued_answers = {chosen};
  run_script(*st, "inputfile,x,.nas,marc,gui\nend\n");
  EXPECT_EQ(dialog.filter, "Marc Nastran Input files (*.nas)|*.nas");
}

TEST(FileInput, OnlyTheRunsOwnScriptsReadFiles) {
  auto st = folder_with({"mesh.nas"});
  // The outer line has no extension, so it runs nested.kzt as a script; the inputfile line inside
  // it does have one and is refused there, although mesh.nas exists.
  std::ofstream(linux_of(st->script.run.macro_path) + "/nested.kzt") << "inputfile,mesh,.nas\nend\n";
  run_script(*st, "inputfile,nested\nend\n");
  EXPECT_TRUE(g_reads.empty());
  EXPECT_TRUE(st->script_error);
  EXPECT_TRUE(has_message(*st, "ERROR ERROR input_File can be used only at 1st Script file  " +
                                   in_folder(*st, "nested.kzt")));
}

}  // namespace
