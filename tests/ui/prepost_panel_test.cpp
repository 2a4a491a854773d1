// The PrePost panel: companion scripts and their buttons, the items a script reads, the grid,
// the column sizing and the docking place.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <unistd.h>

#include "core/app_state.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "forms/TForm1_build.h"
#include "forms/TForm1_panels.h"
#include "forms/TForm18.h"
#include "forms/TForm2.h"
#include "forms/TForm3.h"
#include "forms/TForm4.h"
#include "forms/TForm7.h"
#include "forms/forms.h"
#include "gui/widgets.h"
#include "platform/platform.h"
#include "script/run_driver.h"
#include "script/script_state.h"
#include "script/script_window_text.h"
#include "support/probes.h"
#include "support/run_script.h"
#include "support/test_state.h"
#include "ui/prepost_panel.h"

namespace {

// Checks how companion scripts lying beside a model script become live buttons, what pressing one
// runs, and how the panel is sized and docked. Each fixture test starts from a fresh state and
// writes its scripts to a temporary folder. The path of the model script goes into slot 1, the
// panel is rebuilt from it, and captions, messages, variables or coordinates are then compared. A
// test whose companion script uses model variables must run slot 1 before the press. The tests of
// names and of window creation need no script files and do without the fixture.
class PrePostPanel : public ::testing::Test {
 protected:
  // The process id in the folder name keeps test processes that run at the same time out of each
  // other's files.
  void SetUp() override {
    st = make_test_state(2000, true);
    dir = test_temp_dir("prepost_panel_" + std::to_string(::getpid()) + "_" + std::to_string(++made));
  }
  // Writes through the native path but returns the drive-letter form, which is what the slots and
  // the panel functions take. Binary mode keeps line ends and odd bytes exactly as the test gives
  // them.
  std::string file(const std::string& name, const std::string& text) {
    std::string path = dir + "/" + name;
    std::ofstream(path, std::ios::binary) << text;
    return windows(path);
  }
  // Puts "Z:" in front and turns the slashes, so /tmp/a/beam.kzt becomes Z:\tmp\a\beam.kzt. The
  // path must be absolute for the result to name the same file.
  static std::string windows(const std::string& path) {
    std::string w = "Z:";
    for (char c : path) w += c == '/' ? '\\' : c;
    return w;
  }
  ui::TForm18& f18() { return st->forms.form18; }
  // Runs slot 1 in the single mode, so that a companion script finds its model and variables.
  void build_slot1() {
    // The caller must have filled macro_file[1] already. The ASSERT below leaves only this helper
    // when it fails, so the calling test goes on with its next line.
    script::Kirikae_macro(*st, 1);
    auto& f2 = st->forms.form2;
    f2.tandoku.checked = true;
    f2.renzoku.checked = f2.tandoku_post.checked = false;
    script::Macro_jikkou(*st);
    ASSERT_FALSE(st->script_error) << messages(*st).back();
  }
  std::unique_ptr<State> st;
  std::string dir;
  int made = 0;
};

// A valid number runs from 1 to 15 and letter case does not matter; 0 means no companion script,
// as for 16 or for another base name. The reverse function keeps the folder of the model script
// and replaces its file name.
TEST(PrePostNames, PanelTestAndCompanionPath) {
  struct Case {
    const char* path;
    int k;
  } cases[] = {
      {"C:\\A\\prepost_12.kzt", 12}, {"C:\\A\\PrePost_1.kzt", 1}, {"C:\\A\\abc_1.kzt", 0},
      {"C:\\A\\PREPOST_15.KZT", 15}, {"C:\\A\\PrePost_16.kzt", 0}, {"t_1.kzt", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(ui::define_k(c.path), c.k) << c.path;
  EXPECT_EQ(ui::Define_Post_Name_k("C:\\MODEL\\beam.kzt", 11), "C:\\MODEL\\PrePost_11.kzt");
}

// The highest companion number decides the grid: 11 does not fit three columns of three rows, so
// type 4 with its 12 buttons is expected, and buttons 13 to 15 stay hidden.
TEST_F(PrePostPanel, RebuildChoosesTheGridAndMarksTheLiveButtons) {
  const std::string beam = file("beam.kzt", "end\n");
  file("PrePost_2.kzt", "button,Two\nend\n");
  file("PrePost_11.kzt", "end\n");
  st->script.run.macro_file[1] = beam;
  // A live button is expected to show this same bevel of 3 further down, while a button without a
  // file has 0.
  st->forms.form1_build.Button1.bevel_width = 3;
  ui::set_post_button_form18_all(*st, beam);
  EXPECT_TRUE(f18().visible);
  EXPECT_EQ(f18().post_form_typ, 4);
  // The lowest existing companion, number 2, takes slot 6; the slot does not follow from the
  // script's own number.
  EXPECT_EQ(st->script.run.macro_file[6], windows(dir + "/PrePost_2.kzt"));
  EXPECT_EQ(f18().Panel2.caption, "Two") << "the head labels the button";
  for (int k = 1; k <= 15; ++k) {
    const bool live = k == 2 || k == 11;
    EXPECT_EQ(f18().prepost_button[k]->bevel_width, live ? 3 : 0) << k;
    EXPECT_EQ(f18().prepost_button[k]->font.color, live ? gui::clBlack : gui::rgb(128, 128, 128)) << k;
    EXPECT_EQ(f18().prepost_button[k]->visible, k <= 12) << k;
  }

  // A folder without companion scripts hides the panel.
  ui::set_post_button_form18_all(*st, windows(dir) + "\\nothing\\x.kzt");
  EXPECT_FALSE(f18().visible);
}

// The button line of PrePost_1 is its ninth, one past the head that is read, so its caption falls
// back to the file name until a run reaches the line. PrePost_2 has the line first and is labelled
// at once.
TEST_F(PrePostPanel, OnlyTheFirstEightLinesLabelBeforeARun) {
  const std::string beam = file("beam.kzt", "temp,k,5\nend\n");
  // Written as the script window saves a script, a blank line after its end: the runner never
  // runs a file's last line.
  file("PrePost_1.kzt", "temp,a,1\ntemp,a,1\ntemp,a,1\ntemp,a,1\ntemp,a,1\ntemp,a,1\ntemp,a,1\ntemp,a,1\nbutton,Late\nend\n\n");
  file("PrePost_2.kzt", "button,Early\nend\n");
  st->script.run.macro_file[1] = beam;
  ui::set_post_button_form18_all(*st, beam);
  EXPECT_EQ(f18().Panel1.caption, "PrePost_1");
  EXPECT_EQ(f18().Panel2.caption, "Early");
  ui::PrePost_jikkou(*st, 1);
  EXPECT_TRUE(has_message(*st, "Processing script has finished.")) << messages(*st).back();
  EXPECT_EQ(f18().Panel1.caption, "Late");
  EXPECT_EQ(f18().caption, st->app.captionx + " PrePost_1 Late");
}

TEST_F(PrePostPanel, MarkingRegistersOnlyACompanionThatExists) {
  const std::string beam = file("beam.kzt", "end\n");
  file("PrePost_3.kzt", "end\n");
  // Starting from an empty list shows that the call itself fills it as far as index 5, which is
  // slot 6 counted from zero.
  st->forms.form2.List_file.items.clear();
  EXPECT_TRUE(ui::panel_init_temp_buf(*st, beam));
  EXPECT_EQ(st->script.run.macro_file[6], windows(dir + "/PrePost_3.kzt"));
  EXPECT_EQ(st->forms.form2.List_file.items[5], "PrePost_3");
  // A bare drive root has no companion scripts to register, so the result is false.
  EXPECT_FALSE(ui::panel_init_temp_buf(*st, "C:\\"));
}

TEST_F(PrePostPanel, ButtonRunsItsScriptOnTheBuiltModelWithTheChosenItem) {
  const std::string beam = file("beam.kzt", "temp,k,5\nend\n");
  file("PrePost_2.kzt", "button,Run\nitem,1,\"a\",\"b\",\"c\"\ntemp,x,e_item_x1+k\nend\n\n");
  auto& rs = st->script.run;
  rs.macro_file[1] = beam;
  // Must come before the press: the companion script reads k, which exists only after the model
  // script has run.
  build_slot1();
  ui::set_post_button_form18_all(*st, beam);
  ASSERT_TRUE(f18().PA_IT02.visible);
  // The box counts from 0 while the script variable counts from 1, so index 1 is "b" and e_item_x1
  // is 2; with k = 5 the sum is 7.
  f18().PA_IT02.select(1);
  ui::PrePost_jikkou(*st, 2);
  EXPECT_TRUE(has_message(*st, "Processing script has finished.")) << messages(*st).back();
  EXPECT_EQ(var(*st, "x"), 7.0) << "entry 2 chosen, k of the model script";
  EXPECT_TRUE(f18().ComboBox1.enabled);
  EXPECT_EQ(f18().caption, st->app.captionx + " PrePost_2 Run  [b]");
}

// The first three presses are refused with exactly one dialog each, so the growing count also
// proves that no extra one appears. The last press, made during a run, is refused silently.
TEST_F(PrePostPanel, PressesThatRunNothing) {
  const std::string beam = file("beam.kzt", "end\n");
  auto& rs = st->script.run;
  auto& shown = st->plat.dialogs.shown;
  ui::PrePost_jikkou(*st, 1);
  ASSERT_EQ(shown.size(), 1u);
  // rfind with position 0 finds only a match at the very start, so this is a prefix test.
  EXPECT_EQ(shown[0].text.rfind("ERROR No main script", 0), 0u);

  rs.macro_file[1] = beam + "x";
  ui::PrePost_jikkou(*st, 1);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[1].text, "ERROR The main script does not exist: " + beam + "x");

  rs.macro_file[1] = beam;
  ui::PrePost_jikkou(*st, 4);
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[2].text, "ERROR The PrePost script does not exist: " + windows(dir + "/PrePost_4.kzt"));

  file("PrePost_4.kzt", "temp,x,1\nend\n");
  rs.panel_lock = 1;
  ui::PrePost_jikkou(*st, 4);
  EXPECT_EQ(shown.size(), 3u);
  EXPECT_FALSE(defined(*st, "x")) << "nothing runs while a run is in progress";
}

TEST_F(PrePostPanel, BrokenCompanionHeadsLabelNothingAndSayNothing) {
  const std::string beam = file("beam.kzt", "temp,k,5\nend\n");
  // The explicit length is needed because the text holds a NUL; built from the bare literal, the
  // string would end after the first line and no longer be binary.
  file("PrePost_1.kzt", std::string("button,Bin\n\0\x01\x02\xff\xfe\nend\n", 20));
  // Unclosed quotes, a numeric item and a repeated item in one head, with no end line to stop at.
  file("PrePost_2.kzt", "button,\"Open quote\nitem,1,\"a\nitem,Num,1,500,1\nitem,1,\"x\",\"y\"\nitem,1,\"x\",\"y\"\n");
  std::string many;
  // About 1.8 million bytes with neither a button line nor an end, far more than the head that
  // labels a button.
  for (int n = 0; n < 200000; ++n) many += "temp,a,1\n";
  file("PrePost_3.kzt", many);
  file("PrePost_4.kzt", "");
  st->script.run.macro_file[1] = beam;
  build_slot1();
  // Counted after the model run, so that messages from that run are not taken for ones from the
  // head reading.
  const auto listed = messages(*st).size();
  ui::set_post_button_form18_all(*st, beam);
  EXPECT_EQ(messages(*st).size(), listed) << "the head reading lists nothing";
  EXPECT_TRUE(f18().visible);
  EXPECT_NE(f18().Panel1.caption, "Bin") << "a binary head labels nothing";
  for (gui::Panel* b : {&f18().Panel1, &f18().Panel2, &f18().Panel3, &f18().Panel4})
    EXPECT_NE(b->bevel_width, 0) << b->name() << ": its file exists, the button is live";
  // Pressing the binary one runs nothing from it and says why.
  ui::PrePost_jikkou(*st, 1);
  const auto all = messages(*st);
  ASSERT_FALSE(all.empty());
  // The message may come in either language, so both prefixes are accepted.
  EXPECT_TRUE(all.back().rfind("ERROR", 0) == 0 || all.back().rfind("エラー", 0) == 0) << all.back();
}

TEST_F(PrePostPanel, GridAndColumnSizing) {
  // Entry 2 is the width of a button cell and entry 3 that of an item box. Three columns of 90
  // plus 1 give the panel width 271 below, and five give 451.
  st->settings.panel_width_set[2] = 90;
  st->settings.panel_width_set[3] = 35;
  st->forms.form1_panels.Edit42.set_text("140");
  auto& f = f18();
  f.Panel1.top = 2;
  f.Panel_B.left = 1;
  ui::post_set(*st, 3);
  EXPECT_EQ(f.Panel_B.height, 65) << "from Panel1's design top";
  EXPECT_EQ(f.nsel_b_1.width, 28);
  EXPECT_EQ(f.Panel_B.width, 271);
  f.PA_IT05.visible = true;
  f.PA_IT09.visible = f.PB_IT09.visible = true;
  f.PA_TX01.visible = f.PB_TX01.visible = f.PC_TX01.visible = true;
  ui::Bsize_set(*st, 0);
  // Column 2 grows to 90 + 35 = 125 for one item box and column 3 to 90 + 35 + 35 = 160 for two. A
  // button without boxes fills its column, as 2, 3 and 8 do, while 5 and 9 keep 90 and leave the
  // rest to their boxes. Button 1 shrinks to 40 to make room for three text boxes, and its column
  // stays 90 wide.
  struct Cell {
    int k, left, width;
  } cells[] = {{1, 1, 40}, {2, 91, 125}, {3, 216, 160}, {4, 1, 90}, {5, 91, 90}, {8, 91, 125}, {9, 216, 90}};
  for (const auto& c : cells) {
    EXPECT_EQ(f.prepost_button[c.k]->left, c.left) << c.k;
    EXPECT_EQ(f.prepost_button[c.k]->width, c.width) << c.k;
  }
  EXPECT_EQ(f.Panel_B.width, 377);
  EXPECT_EQ(f.PA_IT05.left, 91 + 90);
  EXPECT_EQ(f.PA_IT09.left, 216 + 90);
  EXPECT_EQ(f.PB_IT09.left, 216 + 125);
  EXPECT_EQ(f.PA_IT09.width, 35);
  EXPECT_EQ(f.PC_TX01.left + f.PC_TX01.width, 1 + 100) << "three boxes beyond the 90 cell";
  EXPECT_EQ(f.spanel.left, 379);

  // This text is not a number, so the width below does not come from it; 140 gave 28 before.
  st->forms.form1_panels.Edit42.set_text("14x");
  ui::post_set(*st, 5);
  EXPECT_EQ(f.nsel_b_1.width, 31);
  EXPECT_EQ(f.Panel_B.height, 61) << "Panel1 now at top 0";
  EXPECT_EQ(f.Panel_B.width, 451);
  EXPECT_TRUE(f.Panel15.visible);

  // 0 recolours only, -1 also the text, neither moves anything.
  const int left = f.Panel5.left;
  st->forms.form3.p_ve4.color = gui::rgb(1, 2, 3);
  ui::post_set(*st, 0);
  EXPECT_EQ(f.PA_IT05.color, gui::rgb(1, 2, 3));
  ui::post_set(*st, -1);
  EXPECT_EQ(f.Panel5.left, left);
  // The codes 0 and -1 are not stored as a grid type, so the five columns chosen before remain.
  EXPECT_EQ(f.post_form_typ, 5);
}

TEST_F(PrePostPanel, DockingAndTheDropRule) {
  auto& f = f18();
  auto& f4 = st->forms.form4;
  auto& f7 = st->forms.form7;
  auto& radio = st->forms.form1_panels.Location_Teikei;
  // The two windows touch: form7 ends at 10 + 300 = 310, where form4 begins. Place 1 puts the
  // panel under form7 at 20 + 120 = 140, and place 0 puts it at the right end of form4, 710.
  f7.left = 10, f7.top = 20, f7.width = 300, f7.height = 120;
  f4.left = 310, f4.top = 20, f4.width = 400;
  radio.set_item_index(1);
  ui::form18_idou(*st);
  EXPECT_EQ(f.left, 10);
  EXPECT_EQ(f.top, 140);
  EXPECT_EQ(f.client_h, 63);

  // The limits are strict. With the bar ending at 710, a drop must lie right of 560 and above 100
  // to change to place 0; left 560 or top 100 exactly leaves the choice alone. To change to place
  // 1 it must lie left of 10 + 130 = 140.
  struct Drop {
    int place_before, left, top, place_after;
  } drops[] = {
      {1, 560, 99, 1},   // not right of the bar's right end less 150
      {1, 600, 90, 0},   // トップ右
      {1, 600, 100, 1},  // top not above the window's top + 80
      {0, 140, 81, 0},   // not left of the window's left + 130
      {0, 100, 90, 1},   // トップ下
  };
  for (const auto& d : drops) {
    radio.set_item_index(d.place_before);
    f.left = d.left;
    f.top = d.top;
    ui::mouse_set_idou(*st);
    EXPECT_EQ(radio.item_index(), d.place_after) << d.left << "," << d.top;
  }
  radio.set_item_index(0);
  ui::form18_idou(*st);
  EXPECT_EQ(f.left, f4.left + f4.width);
  EXPECT_EQ(f.top, 20);
  // Picking the place in the main window docks the panel there.
  ui::attach_prepost_panel(*st);
  // No docking call follows here: once attached, changing the choice moves the panel by itself.
  radio.set_item_index(1);
  EXPECT_EQ(f.left, 10);
  EXPECT_EQ(f.top, 140);
  radio.set_item_index(0);
  EXPECT_EQ(f.top, 20);
}

}  // namespace

namespace {

TEST(PrePostCreate, MainWindowSizeKeepsItsFrameAndResizeRules) {
  struct Case {
    int sw, sh;
    int width, height;  // the main window's outer size after creation
    int W;
    const char* S;
  };
  // A 630 x 350 minimum stands for the main window's own rules.
  const Case cases[] = {
      {1920, 1080, 1000, 700, 95, "144"},
      {1200, 900, 1000, 600, 90, "140"},
      {1024, 600, 924, 350, 85, "136"},
      {640, 480, 630, 350, 85, "136"},
  };
  for (const Case& c : cases) {
    auto st = make_test_state(2000, false);
    auto& f1 = st->forms;
    // Outer and client sizes differ by 8 across and 60 down. Creation must change both together,
    // so an outer width of 1000 leaves a client width of 992.
    f1.form1_window.width = 808;
    f1.form1_window.client_w = 800;
    f1.form1_window.height = 640;
    f1.form1_window.client_h = 580;
    f1.form1_window.on_can_resize = [](int& w, int& h) {
      w = std::max(w, 630);
      h = std::max(h, 350);
    };
    // The screen size must be set before the creation call, which derives the window size, the
    // cell width and the size text from it.
    st->plat.screen = {c.sw, c.sh};
    ui::FormCreate_18(*st);
    EXPECT_EQ(f1.form1_window.left, 100);
    EXPECT_EQ(f1.form1_window.width, c.width) << c.sw;
    EXPECT_EQ(f1.form1_window.height, c.height) << c.sh;
    EXPECT_EQ(f1.form1_window.width - f1.form1_window.client_w, 8) << "the frame stays";
    EXPECT_EQ(f1.form1_window.height - f1.form1_window.client_h, 60);
    EXPECT_EQ(st->settings.panel_width_set[2], c.W);
    EXPECT_EQ(f1.form1_panels.Edit42.text(), c.S);
    EXPECT_FALSE(st->forms.form18.system_close_enabled);
    EXPECT_EQ(st->forms.form18.Panel_B.left, 1);
  }
}

}  // namespace
