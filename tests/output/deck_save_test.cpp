// Saving the decks of a script: goldens of a command-line start, and saves that fail or stop
// leaving the previous file whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/startup.h"
#include "core/app_state.h"
#include "core/command_handlers.h"
#include "core/output_plan.h"
#include "core/post_state.h"
#include "core/state.h"
#include "gui/widgets.h"
#include "output/deck_save.h"
#include "output/output_checks.h"
#include "platform/jpeg_file.h"
#include "platform/platform.h"
#include "support/golden.h"
#include "support/run_script.h"
#include "support/test_state.h"
#include "ui/param_sweep.h"
#include "view/picture_state.h"
#include "forms/forms.h"
#include "forms/TForm1_build.h"
#include "forms/TForm1_menus.h"
#include "forms/TForm1_para.h"
#include "forms/TForm1_view.h"
#include "forms/TForm13.h"
#include "forms/TForm17.h"
#include "forms/TForm1_status.h"
#include "forms/TForm1_solver.h"
#include "forms/TForm1_read.h"

namespace {

namespace fs = std::filesystem;

void write_text(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// The two-deck script: text lines, a CalculiX node block, a digit format, a file change and a
// NASTRAN fixed-field node block; the last digit format lies after the last range and is not
// replayed.
const char* const kTwoDecks =
    "solver,calculix,.inp\n"
    "output,\"*HEADING\"\n"
    "output,\"*NODE, NSET=NALL\"\n"
    "node,1,0,0,0,3,2.5,0,0\n"
    "node,10,0,-1.25,1000\n"
    "nodesel,all\n"
    "output_node,calc\n"
    "format,8,1,,8\n"
    "change_f,\"model_b.nas\",new\n"
    "output,\"BEGIN BULK\"\n"
    "output_node,nastran,fix\n"
    "output,\"ENDDATA\"\n"
    "format,12,2,,0\n"
    "end\n \n";

struct CommandLineStart {
  std::string root, work;
  std::unique_ptr<State> st;  // the program's state after the run
  int run(const std::string& name, const std::string& script, const std::string& data) {
    st = std::make_unique<State>();
    root = test_temp_dir(name);
    st->plat.env.root = root;
    st->plat.env.runtime_dir = test_temp_dir(name + "_rt");
    work = root + "/w";
    fs::create_directories(work);
    write_text(work + "/s.kzt", script);
    const std::string d = work + "/" + data, s = work + "/s.kzt", l = work + "/list.txt";
    const char* argv[] = {"tolvanrix", d.c_str(), s.c_str(), l.c_str()};
    return app::run_program(*st, 4, argv);
  }
  std::string list() const { return read_all(work + "/list.txt"); }
};

TEST(DeckSave, TwoDecksMatchTheirGoldens) {
  CommandLineStart start;
  ASSERT_EQ(start.run("decks_golden", kTwoDecks, "model.inp"), 0);
  EXPECT_TRUE(file_matches_golden(start.work + "/model.inp", "decks_calculix.inp"));
  EXPECT_TRUE(file_matches_golden(start.work + "/model_b.nas", "decks_nastran.nas"));
}

TEST(DeckSave, AReplayedPlanWritesTheSameDecksAgain) {
  auto st = make_work_folder_state("decks_again", true);
  run_script(*st, kTwoDecks);
  ASSERT_FALSE(st->script_error);
  auto& plan = st->output_plan;
  // The last digit format lies outside the file's range.
  EXPECT_LT(plan.out_file_range[3], plan.out_entry_count);
  st->app.save_file_name[1] = "C:\\TOLVATEMP\\m.inp";
  ASSERT_TRUE(output::hozon(*st).ok);
  const std::string root = st->plat.env.root + "/C/TOLVATEMP/";
  const std::string first = read_all(root + "m.inp"), second = read_all(root + "model_b.nas");
  ASSERT_TRUE(output::hozon(*st).ok);
  EXPECT_TRUE(same_bytes(read_all(root + "m.inp"), first));
  EXPECT_TRUE(same_bytes(read_all(root + "model_b.nas"), second));
  EXPECT_TRUE(matches_golden(first, "decks_calculix.inp"));
}

// The second output file's commands are recorded under the digits the first file's format set
// (the solver command keeps them), so its deck is written with them too: 8-character fixed
// fields, and a second save writes the same bytes. The format after the last block leaves the
// run with other digits, which no deck may take.
TEST(DeckSave, TheSecondFileKeepsTheDigitsItsCommandsWereRecordedWith) {
  const char* const script =
      "solver,nei-nastran,_a.nas\n"
      "output,\"$ a\"\n"
      "node,1,1.5,0,0\n"
      "node,2,-2.5,0,1000\n"
      "format,8,1,,8\n"
      "nodesel,all\n"
      "output_node,nastran,kotei\n"
      "solver,nei-nastran,_b.nas,,2\n"
      "output,\"$ b\"\n"
      "output_node,nastran,kotei\n"
      "format,12,2,,0\n"
      "end\n";
  const std::string grids =
      "GRID    00000001       01.500E+00.000E+00.000E+0       0\r\n"
      "GRID    00000002       0-2.50E+00.000E+01.000E+3       0\r\n";
  CommandLineStart start;
  ASSERT_EQ(start.run("decks_second_file_digits", script, "m_a.nas"), 0) << start.list();
  EXPECT_EQ(read_all(start.work + "/m_a.nas"), "$ a\r\n" + grids);
  EXPECT_EQ(read_all(start.work + "/m_b.nas"), "$ b\r\n" + grids);
  ASSERT_TRUE(output::hozon(*start.st).ok);
  EXPECT_EQ(read_all(start.work + "/m_b.nas"), "$ b\r\n" + grids);
}

// The parameter-box picture goes beside every deck written, unless the read menu is checked.
std::vector<std::string> pictures_in(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder))
    if (e.path().filename().string().ends_with("_temp.jpg")) names.push_back(e.path().filename().string());
  return names;
}

TEST(DeckSave, EachDeckGetsItsParameterPicture) {
  auto st = make_work_folder_state("decks_pictures", true);
  run_script(*st, kTwoDecks);
  ASSERT_FALSE(st->script_error);
  st->app.save_file_name[1] = "C:\\TOLVATEMP\\m.inp";
  const std::string folder = st->plat.env.root + "/C/TOLVATEMP";
  ASSERT_TRUE(output::hozon(*st).ok);
  // One output file (its file change writes within it): one picture, for file 1.
  EXPECT_EQ(pictures_in(folder), (std::vector<std::string>{"m_temp.jpg"}));
  std::filesystem::remove(folder + "/m_temp.jpg");
  st->forms.form1_menus.Read.checked = true;
  ASSERT_TRUE(output::hozon(*st).ok);
  EXPECT_TRUE(pictures_in(folder).empty());
}

// After a model is drawn, the picture beside the deck is the parameter box the drawing left on the
// picture: its size less the 2-pixel margin, dark text on the white box.
TEST(DeckSave, TheDecksPictureHoldsTheDrawnParameterBox) {
  CommandLineStart start;
  ASSERT_EQ(start.run("deck_picture",
                      "solver,calculix,.inp\n"
                      "const,xlen,4\n"
                      "const,xload,-2.5\n"
                      "para_change,\"length load\",xlen,xload\n"
                      "node,1,0,0,0,5,xlen,0,0\n"
                      "node,11,0,1,0,15,xlen,1,0\n"
                      "node,21,0,0,1,25,xlen,0,1\n"
                      "node,31,0,1,1,35,xlen,1,1\n"
                      "elem,1,2,12,11,21,22,32,31\n"
                      "elem,2,3,13,12,22,23,33,32\n"
                      "output,\"*NODE\"\n"
                      "nodesel,all\n"
                      "output_node,calc\n"
                      "end\n \n",
                      "m.inp"),
            0)
      << start.list();
  const auto& ps = start.st->picture;
  const auto pic = platform::decode_jpeg(read_all(start.work + "/m_temp.jpg"));
  ASSERT_TRUE(pic);
  EXPECT_EQ(pic->width, std::max(ps.para_box_w - 4, 40));
  EXPECT_EQ(pic->height, std::max(ps.para_box_h - 4, 20));
  EXPECT_GT(ps.para_box_w, 100) << "the box was sized by its row";
  std::size_t dark = 0, light = 0;
  for (std::size_t i = 0; i + 2 < pic->pixels.size(); i += 3) {
    const int sum = pic->pixels[i] + pic->pixels[i + 1] + pic->pixels[i + 2];
    dark += sum < 200;
    light += sum > 700;
  }
  EXPECT_GT(dark, 20u) << "the row's text";
  EXPECT_GT(light, pic->pixels.size() / 3 / 2) << "the white box";
}

// The save draws the window again with the files written, so that in the heat-exchanger edition
// with design data the picture beside the deck holds the box with its exchanger rows (100 pixels
// more than the box the rebuild drew).
TEST(DeckSave, TheDecksPictureHoldsTheExchangerRowsOnceSaved) {
  auto st = make_work_folder_state("deck_picture_qz", true);
  run_script(*st,
             "solver,calculix,.inp\nconst,xlen,4\npara_change,\"length\",xlen\nnode,1,0,0,0,5,xlen,0,0\n"
             "node,11,0,1,0,15,xlen,1,0\nelem,1,2,12,11\noutput,\"*NODE\"\nnodesel,all\noutput_node,calc\nend\n");
  ASSERT_FALSE(st->script_error);
  const int drawn = st->picture.para_box_h;
  ASSERT_GT(drawn, 15) << "the rebuild drew the box";
  st->app.Qz_mode = 1;
  st->post.Qv_data_on = true;
  st->app.save_file_name[1] = "C:\\TOLVATEMP\\m.inp";
  ASSERT_TRUE(output::hozon(*st).ok);
  const auto pic = platform::decode_jpeg(read_all(st->plat.env.root + "/C/TOLVATEMP/m_temp.jpg"));
  ASSERT_TRUE(pic);
  EXPECT_EQ(pic->height, drawn + 100 - 4);
}

TEST(DeckSave, AStoppedOrRefusedSaveLeavesThePreviousFileWhole) {
  auto st = make_work_folder_state("decks_stop", true);
  // Twelve nodes: the writer pumps messages inside the block and sees the stop request.
  run_script(*st, "solver,calculix,.inp\nnode,1,0,0,0,12,11,0,0\nnodesel,all\noutput_node,calc\nend\n");
  ASSERT_FALSE(st->script_error);
  const std::string path = st->plat.env.root + "/C/TOLVATEMP/m.inp";
  write_text(path, "previous deck\r\n");
  st->app.save_file_name[1] = "C:\\TOLVATEMP\\m.inp";
  st->gui.post([&] { st->stop_flag = true; });
  const auto stopped = output::hozon(*st);
  EXPECT_FALSE(stopped.ok);
  EXPECT_NE(stopped.en.find("stopped"), std::string::npos);
  EXPECT_EQ(read_all(path), "previous deck\r\n");
  EXPECT_EQ(st->forms.form1_status.StatusBar1.panels[0].text.find("書き込みました"), std::string::npos);
  // A deck under a device name, or in a folder that does not exist, is refused.
  st->stop_flag = false;
  for (const char* name : {"C:\\TOLVATEMP\\con.inp", "C:\\TOLVATEMP\\nofolder\\m.inp"}) {
    st->app.save_file_name[1] = name;
    const auto r = output::hozon(*st);
    EXPECT_FALSE(r.ok) << name;
    EXPECT_EQ(r.en.substr(0, 11), "ERROR ERROR") << name;
  }
  EXPECT_EQ(read_all(path), "previous deck\r\n");
}

TEST(DeckSave, AFileChangeOntoTheScriptIsRefused) {
  CommandLineStart start;
  const std::string script = "solver,calculix,.inp\noutput,\"x\"\nchange_f,\"s.kzt\",new\noutput,\"y\"\nend\n \n";
  EXPECT_NE(start.run("decks_onto_script", script, "model.inp"), 0);
  EXPECT_EQ(read_all(start.work + "/s.kzt"), script);
  EXPECT_NE(start.list().find("s.kzt には書き込めません"), std::string::npos);  // a command-line start speaks Japanese
  EXPECT_EQ(read_all(start.work + "/model.inp"), "x\r\n");
}

TEST(DeckSave, FileChangeNames) {
  struct Case {
    const char* current;
    const char* entry;
    const char* next;
  };
  const Case cases[] = {
      {"C:\\w\\model.nas", "_S.nas  2", "C:\\w\\model_S.nas"},
      {"C:\\w\\model.nas", "_S.nas  0", "C:\\w\\mod_S.nas"},
      {"C:\\w\\model.nas", "_S.nas  6", "C:\\w\\model.nas_S.nas"},
      {"C:\\w\\model.nas", "b.nas999", "C:\\w\\b.nas"},
      {"C:\\w\\model.nas", "b.nas 99", "C:\\w\\b.nas"},
      {"C:\\w\\model.nas", "D:\\x\\b.nas  0", "D:\\x\\b.nas"},
      {"C:\\w\\model.nas", "b.nas 50", "C:\\w\\model.nas"},
  };
  for (const Case& c : cases) EXPECT_EQ(output::Change_output_name(c.current, c.entry), c.next) << c.entry;
}

}  // namespace

// ELF entries write no lines of their own; the user is told of each entry met, and the status
// bar names it (each box shows before its entry's status, so a box tells the status of the entry
// before it); after the replay the status bar names the deck.
TEST(DeckSave, ElfEntriesWriteNothingButTellTheUser) {
  auto st = make_work_folder_state("elf_entries", false);
  auto& plan = st->output_plan;
  plan.out_entry_type[1][0] = output::op::elf_nodes;
  plan.out_entry_type[2][0] = output::op::elf_elements;
  plan.out_entry_type[3][0] = output::op::elf_nodes;
  std::vector<std::string> status_at_box;
  st->plat.dialogs.show_box = [&](const std::string&, const std::string&, platform::Buttons, platform::Answer a) {
    status_at_box.push_back(st->forms.form1_status.StatusBar1.panels[0].text);
    return a;
  };
  const output::SaveResult r = output::Save_Output_data(*st, 1, 1, 3, "C:\\TOLVATEMP\\elf.dat");
  EXPECT_TRUE(r.ok);
  std::vector<std::string> boxes;
  for (const auto& b : st->plat.dialogs.shown) boxes.push_back(b.text);
  EXPECT_EQ(boxes, (std::vector<std::string>{"ELF_Node", "ELF_Elem", "ELF_Node"}));
  ASSERT_EQ(status_at_box.size(), 3u);
  EXPECT_EQ(status_at_box[1], "  ELF  節点データ保存");
  EXPECT_EQ(status_at_box[2], "  ELF  要素データ保存");
  EXPECT_EQ(st->forms.form1_status.StatusBar1.panels[0].text, "データを、  C:\\TOLVATEMP\\elf.dat に、書き込みました。");
  EXPECT_EQ(plan.out_plan_counts[0], 3);
}

// The first ten text lines of a deck, of eight characters or more, tell a solver code the
// script left open (0): ANALYSIS lines the NISA kind, and SOL ... STATIC NEi Nastran whatever
// the code, then ANALYSIS ... STATIC the static run of NEi Nastran.
TEST(DeckSave, TheFirstTextLinesTellTheSolverCode) {
  struct Case {
    std::vector<std::string> lines;
    double code_before, code_after;
  } cases[] = {
      {{"ANALYSIS=HEAT", "ANALYSIS=STATIC"}, 0, 3},
      {{"analysis=sheat"}, 0, 2},
      {{"ANALHEAT"}, 0, 3},
      {{"ANAHEAT"}, 0, 0},  // seven characters: not looked at
      {{"ANALYSIS=STATIC"}, 0, 1},
      {{"ANALYSIS=STATIC"}, 40, 40},
      {{"SOL STATIC"}, 40, 11},
      {{"SOL STATIC", "ANALYSIS STATIC"}, 0, 12},
      {{"x", "x", "x", "x", "x", "x", "x", "x", "x", "x", "SOL STATIC"}, 0, 0},  // the eleventh line
  };
  for (const Case& c : cases) {
    auto st = make_work_folder_state("solver_code_lines", false);
    auto& plan = st->output_plan;
    for (std::size_t k = 0; k < c.lines.size(); ++k) {
      plan.out_entry_type[k + 1][0] = output::op::text_line;
      plan.out_line_tab[k + 1] = c.lines[k];
    }
    st->solver.solver_code() = c.code_before;
    const auto n = std::int32_t(c.lines.size());
    ASSERT_TRUE(output::Save_Output_data(*st, 1, 1, n, "C:\\TOLVATEMP\\code.dat").ok);
    EXPECT_EQ(st->solver.solver_code(), c.code_after) << c.lines.back();
    EXPECT_EQ(read_all(st->plat.env.root + "/C/TOLVATEMP/code.dat").size(), [&] {
      std::size_t bytes = 0;
      for (const auto& l : c.lines) bytes += l.size() + 2;
      return bytes;
    }()) << c.lines.back();
  }
}

// A heat-transfer entry for a solver without a heat-condition writer writes nothing and says so
// in a box, except in a command-line start; the rest of the deck is written.
TEST(DeckSave, HeatConditionsOfASolverWithoutTheirWriterAreNamedAndSkipped) {
  for (bool command_line : {false, true}) {
    auto st = make_work_folder_state("heat_no_writer", false);
    if (command_line) st->app.args[1] = "C:\\TOLVATEMP\\a.inp";
    auto& plan = st->output_plan;
    plan.out_entry_type[1][0] = output::op::text_line;
    plan.out_line_tab[1] = "*HEADING";
    plan.out_entry_type[2][0] = output::op::heat_conditions;
    plan.out_entry_type[3][0] = output::op::text_line;
    plan.out_line_tab[2] = "*END";
    st->solver.solver_code() = 1;
    ASSERT_TRUE(output::Save_Output_data(*st, 1, 1, 3, "C:\\TOLVATEMP\\heat.dat").ok);
    std::vector<std::string> boxes;
    for (const auto& b : st->plat.dialogs.shown) boxes.push_back(b.text);
    EXPECT_EQ(boxes, command_line ? std::vector<std::string>{} : std::vector<std::string>{"計算ソフト=1　伝熱条件が、出力処理されません"});
    EXPECT_EQ(read_all(st->plat.env.root + "/C/TOLVATEMP/heat.dat"), "*HEADING\r\n*END\r\n");
    EXPECT_EQ(plan.out_plan_counts[0], 1);
  }
}

// While an element or card entry is written, the status bar names the kind of block; the writer
// pumps messages at its first element, where the test reads the bar.
TEST(DeckSave, TheStatusBarNamesTheBlockBeingWritten) {
  struct Case {
    std::int32_t op;
    const char* status;
  } cases[] = {
      {output::op::nisa_elements, "  NISA要素データ保存"},
      {15, "  NASTRAN QUAD4 要素データ保存"},
      {16, "  NASTRAN QUAD4 要素データ保存"},
      {17, "  NASTRAN CQUAD4 要素データ保存"},
      {18, "  NASTRAN CQUAD4 要素データ保存"},
      {19, "  NASTRAN CHEXA  要素データ保存"},
      {26, "  NASTRAN CHEXA  要素データ保存"},
      {23, "  NASTRAN CPENTA  要素データ保存"},
      {28, "  NASTRAN CTERRA  要素データ保存"},
      {29, "  NASTRAN CTETRA  要素データ保存"},
      {output::op::ansys_elements, "  ANSYS  要素データ保存"},
      {output::op::abaqus_elements, "  ABAQUS  要素データ保存"},
      {output::op::marc_fixed, "  MARC  要素データ保存  固定フォーマット"},
      {output::op::marc_comma, "  MARC  要素データ保存  コンマ区切り出力"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.op);
    auto st = make_work_folder_state("status_" + std::to_string(c.op), false);
    run_script(*st, "solver,calculix,.inp\nnode,1,0,0,0,2,1,0,0\nnode,11,0,1,0,12,1,1,0\nelem,1,2,12,11\nelemsel,all\nend\n");
    ASSERT_FALSE(st->script_error);
    auto& plan = st->output_plan;
    plan.out_plan_counts[0] = 0;
    plan.out_entry_type[1] = {c.op, 0, 0, 0, 1};
    std::uint8_t* column = st->model.out_group_member[1];
    column[1] = 1;
    std::string seen;
    st->gui.post([&] { seen = st->forms.form1_status.StatusBar1.panels[0].text; });
    output::Save_Output_data(*st, 1, 1, 1, "C:\\TOLVATEMP\\status.dat");
    EXPECT_EQ(seen, c.status);
  }
}

// After a save the manual end-detection button is offered, raised, exactly for the copy wait "*".
TEST(DeckSave, TheSaveOffersTheManualEndButtonForTheStarWait) {
  struct Case {
    const char* wait;
    bool offered;
  } cases[] = {{"*", true}, {"1 sec", false}, {"Copyしない", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wait);
    auto st = make_work_folder_state("decks_shudou", true);
    run_script(*st, "solver,calculix,.inp\noutput,\"*HEADING\"\nend\n");
    ASSERT_FALSE(st->script_error);
    auto& shudou = st->forms.form1_solver.shudou;
    shudou.visible = !c.offered;
    shudou.bevel_outer = gui::bvLowered;
    st->forms.form1_read.bch_wait.set_text(c.wait);
    st->app.save_file_name[1] = "C:\\TOLVATEMP\\m.inp";
    ASSERT_TRUE(output::hozon(*st).ok);
    EXPECT_EQ(shudou.visible, c.offered);
    EXPECT_EQ(shudou.bevel_outer, gui::bvRaised);
    EXPECT_EQ(shudou.font.color, gui::rgb(155, 105, 105));
    EXPECT_EQ(shudou.color, st->forms.form1_solver.batch_Panel_n.color);
  }
}

// While the decks are written the main window is busy (its build button hidden); afterwards
// the button is back, the status bar names the deck written and shows the model's counts again.
TEST(DeckSave, TheWindowIsBusyWhileTheDecksAreWritten) {
  auto st = make_work_folder_state("decks_busy", true);
  run_script(*st, "solver,calculix,.inp\nnode,1,0,0,0,12,11,0,0\nnodesel,all\noutput_node,calc\nend\n");
  ASSERT_FALSE(st->script_error);
  auto& build = st->forms.form1_build.Button1;
  build.visible = true;
  auto& bar = st->forms.form1_status.StatusBar1;
  ASSERT_GT(bar.panels.size(), 1u);
  bar.panels[1].text = "stale";
  bool hidden_while_writing = false;
  st->gui.post([&] { hidden_while_writing = !build.visible; });
  st->app.save_file_name[1] = "C:\\TOLVATEMP\\busy.inp";
  ASSERT_TRUE(output::hozon(*st).ok);
  EXPECT_TRUE(hidden_while_writing);
  EXPECT_TRUE(build.visible);
  EXPECT_EQ(bar.panels[0].text, "データを、  C:\\TOLVATEMP\\busy.inp に、書き込みました。");
  EXPECT_EQ(bar.panels[1].text, "Nodes=12  Elements=0");
}

// The save hides the parameter box and combo while it writes, makes the window tall enough for
// the box's picture, and gives the window its height and the combo its visibility back; a sweep
// counting its saves in blue marks its data-name box light green.
TEST(DeckSave, TheSaveGivesTheWindowBackAsItWas) {
  for (const bool combo_shown : {true, false}) {
    SCOPED_TRACE(combo_shown);
    auto st = make_work_folder_state("decks_window", true);
    run_script(*st, "solver,calculix,.inp\nconst,xa,1\npara_change,\"k\",xa\nnode,1,0,0,0,12,11,0,0\nnodesel,all\noutput_node,calc\nend\n");
    ASSERT_FALSE(st->script_error);
    auto& f = st->forms;
    f.form1_para.para_combo.visible = combo_shown;
    f.form1_view.Panel26.visible = true;
    f.form1_window.client_h = 50;
    st->picture.para_box_h = 300;
    // A sweep of two values of the parameter: the parameter window counts its saves in blue.
    ui::repeat_cell(*st, 1, 1, ui::kRepeatCount, 1) = 2;
    ui::repeat_cell(*st, 1, 1, ui::kRepeatOrder, 1) = 1;
    ui::check_g5(*st, 0);
    ASSERT_EQ(f.form17.hozon_suu_pt.font.color, gui::clBlue);
    bool combo_while_writing = true;
    st->gui.post([&] { combo_while_writing = f.form1_para.para_combo.visible; });
    st->app.save_file_name[1] = "C:\\TOLVATEMP\\window.inp";
    ASSERT_TRUE(output::hozon(*st).ok);
    EXPECT_FALSE(combo_while_writing);
    EXPECT_EQ(f.form1_para.para_combo.visible, combo_shown);
    EXPECT_FALSE(f.form1_view.Panel26.visible);
    EXPECT_EQ(f.form1_window.client_h, 50);
    EXPECT_EQ(f.form17.Edit12.color, gui::rgb(225, 255, 225));
  }
}

// The information window lists each deck a save writes under output file 1, and shows the last.
TEST(DeckSave, TheInformationWindowShowsEachDeckName) {
  auto st = make_work_folder_state("decks_names", true);
  run_script(*st, "solver,calculix,.inp\noutput,\"*HEADING\"\nchange_f,\"second.inp\",new\noutput,\"*NODE\"\nend\n");
  ASSERT_FALSE(st->script_error);
  st->app.save_file_name[1] = "C:\\TOLVATEMP\\first.inp";
  ASSERT_TRUE(output::hozon(*st).ok);
  const auto& list = st->forms.form13.fname_out_1;
  ASSERT_EQ(list.items.count(), 2);
  EXPECT_EQ(list.items[0], "first.inp");
  EXPECT_EQ(list.items[1], "second.inp");
  EXPECT_EQ(list.text(), "second.inp");
  EXPECT_EQ(list.item_index, 1);
}

// The solver command's temporary-save option builds a deck for a network folder in the work
// folder (Temp.tmp) and copies it there at the end. The network path cannot be written here, so
// the copy fails: the save says so and keeps the built deck; without the option the deck is
// opened at its network name and refused at once.
TEST(DeckSave, ANetworkDeckIsBuiltInTheWorkFolderWhenAsked) {
  const std::string network = "\\\\srv\\share\\m.inp";
  for (const bool temp_save : {true, false}) {
    SCOPED_TRACE(temp_save);
    auto st = make_work_folder_state(temp_save ? "decks_temp_save" : "decks_no_temp_save", true);
    run_script(*st, std::string("solver,calculix,.inp,,,,") + (temp_save ? "temp_save" : "") +
                        "\noutput,\"*HEADING\"\nnode,1,0,0,0\nnodesel,all\noutput_node,calc\nend\n");
    ASSERT_FALSE(st->script_error);
    EXPECT_EQ(st->solver.temp_save_on, temp_save);
    const std::string temp = st->plat.env.root + "/C/TOLVATEMP/Temp.tmp";
    st->app.save_file_name[1] = network;
    const output::SaveResult r = output::hozon(*st);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.en.substr(0, 11), "ERROR ERROR");
    EXPECT_NE(r.en.find(network), std::string::npos);
    const auto& box = st->forms.form13.Data_path;
    if (temp_save) {
      EXPECT_EQ(box.text(), "C:\\TOLVATEMP\\Temp.tmp->\\\\srv\\share\\");
      EXPECT_EQ(box.color, gui::clGreen);
      EXPECT_NE(r.en.find("kept in C:\\TOLVATEMP\\Temp.tmp"), std::string::npos);
      EXPECT_EQ(read_all(temp), "*HEADING\r\n       1,0.000000E+00,0.000000E+00,0.000000E+00,\r\n");
    } else {
      EXPECT_EQ(box.text(), "\\\\srv\\share\\");
      EXPECT_FALSE(fs::exists(temp));
    }
  }
}
