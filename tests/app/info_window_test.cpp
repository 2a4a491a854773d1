/*
 * Builds a headless program state for a case, puts text, colours or counts into it, runs one app
 * function and reads the widgets back. What the functions do lands mostly in controls of form13,
 * form1_toprow and form1_coords, so the assertions look at the same state the call received.
 * Table-driven tests take a new state for each row, because a call rewrites colours and texts that
 * the next row would otherwise inherit.
 */
#include "app/info_window.h"

#include <gtest/gtest.h>

#include "support/test_state.h"
#include "core/app_state.h"
#include "forms/forms.h"
#include "forms/TForm1_coords.h"
#include "forms/TForm1_sets.h"
#include "forms/TForm1_toprow.h"
#include "forms/TForm13.h"
#include "core/model_tables.h"
#include "script/script_state.h"

TEST(InfoWindow, WindowSizeText) {
  // A text counts as a whole or not at all: "99999999999-1" gives 0 for the height too, although 1
  // is a number, because the first part does not fit an int.
  struct Case {
    const char* text;
    int width, height;
    gui::Color colour, font;
  } cases[] = {
      {"1200 - 800", 1200, 800, gui::rgb(220, 255, 255), gui::clBlue},
      {"*1200-*800", 1200, 800, gui::rgb(255, 220, 220), gui::clRed},
      {"900-60x", 0, 0, gui::clWhite, gui::clBlack},
      {"90-60", 0, 0, gui::clWhite, gui::clBlack},        // too short to be parsed
      {"12-34-567", 0, 0, gui::clWhite, gui::clBlack},    // split at the last dash
      {"1234567-", 0, 0, gui::clWhite, gui::clBlack},     // an empty part is no number
      {"12345678", 0, 0, gui::clWhite, gui::clBlack},     // no dash at all
      {"99999999999-1", 0, 0, gui::clWhite, gui::clBlack},
  };
  for (const Case& c : cases) {
    auto st = make_test_state();
    st->forms.form1_toprow.Edit32.set_text(c.text);
    EXPECT_EQ(app::haba_takasa(*st, true), c.width) << c.text;
    // This second call reads the text the first call has already rewritten, so "1200-800" must
    // give the same result as "1200 - 800".
    EXPECT_EQ(app::haba_takasa(*st, false), c.height) << c.text;
    // The background colour is checked on form13's Edit32 and the font colour on the top row's
    // control of the same name.
    EXPECT_EQ(st->forms.form13.Edit32.color, c.colour) << c.text;
    EXPECT_EQ(st->forms.form1_toprow.Edit32.font.color, c.font) << c.text;
    EXPECT_EQ(st->forms.form13.client_h, 401);
  }
  auto st = make_test_state();
  st->forms.form1_toprow.Edit32.set_text("1200 - 800");
  app::haba_takasa(*st, true);
  EXPECT_EQ(st->forms.form1_toprow.Edit32.text(), "1200-800");  // written back without blanks
}

TEST(InfoWindow, SavedDataExtension) {
  // The last six characters decide: "a.kzt1" still has its dot there and is cut at it, while
  // "model1" fills all six, so the dot in the folder "w.x" is not taken for an extension.
  struct Case {
    const char* path;
    const char* kaku;
    const char* result;
  } cases[] = {
      {"D:\\w\\model.inp", ".nas", "D:\\w\\model.nas"},
      {"w\\model.inp", ".nas", "w\\model.inp"},       // no drive
      {"D:\\w\\model", ".nas", "D:\\w\\model"},       // no dot in the last six characters
      {"D:\\w.x\\model1", ".nas", "D:\\w.x\\model1"},
      {"D:\\w\\a.kzt1", ".dat", "D:\\w\\a.dat"},
  };
  for (const Case& c : cases) {
    auto st = make_test_state();
    st->forms.form13.Edit_Save.set_text(c.path);
    app::edit_save_set(*st, c.kaku);
    EXPECT_EQ(st->forms.form13.Edit_Save.text(), c.result);
  }
}

TEST(InfoWindow, ParameterFileInForce) {
  // Colour and name must both fit: yellow with .txt or .csv in either case passes, while a good
  // name on white or an empty yellow field does not.
  struct Case {
    gui::Color colour;
    const char* text;
    bool in_force;
  } cases[] = {
      {gui::clWhite, "case_Pam.txt", false},
      {gui::clYellow, "case_Pam.txt", true},
      {gui::clYellow, "CASE_PAM.CSV", true},
      {gui::clYellow, "case_Pam.dat", false},
      {gui::clYellow, "", false},
  };
  for (const Case& c : cases) {
    auto st = make_test_state();
    st->forms.form13.Para_Edit_E.color = c.colour;
    st->forms.form13.Para_Edit_E.set_text(c.text);
    EXPECT_EQ(app::param_1_check(*st), c.in_force) << c.text;
  }
}

TEST(InfoWindow, CreationCaptionsAndBatchPaths) {
  for (bool english : {false, true}) {
    auto st = make_test_state(2000, english);
    st->app.work_folder = "D:\\TOLVATEMP\\";
    // Has to be set before info_FormCreate, which decides from it whether Panel13 shows.
    st->forms.form1_sets.yusen.visible = false;  // as main-window creation leaves it
    st->script.dispatch.script_version = 1.25;
    // A marker text, so that a field left alone can be told from one that was cleared.
    st->forms.form13.edit_ver.set_text("-");
    app::info_FormCreate(*st);
    auto& w = st->forms.form13;
    // The English window shows the script version with four decimals; the Japanese form keeps its text.
    EXPECT_EQ(w.edit_ver.text(), english ? "1.2500" : "-");
    EXPECT_EQ(w.edit27.text(), "D:\\TOLVATEMP\\Tolvanrix\\batch_top.bat");
    EXPECT_EQ(w.edit28.text(), "D:\\TOLVATEMP\\Tolvanrix\\batch_end.bat");
    // The prefix is 13 characters long, and what follows the folder is left open.
    EXPECT_EQ(w.Edit21.text().substr(0, 13), "D:\\TOLVATEMP\\");
    EXPECT_EQ(w.caption, english ? "Version Information" : "Tolvanrix　スクリプトなど各種情報");
    EXPECT_EQ(w.Panel17.caption, english ? "Exec. Before Boot Tolvanrix" : "ファイルがあれば起動時に実行");
    EXPECT_EQ(w.Label7.caption, english ? "Draw Nodes" : "節点描画-回数");
    EXPECT_FALSE(w.Panel13.visible);  // no priority processing in this instance
    EXPECT_EQ(w.edit_kansuu.width, 100);
  }
  // With priority processing available the priority box shows.
  auto st = make_test_state(2000, false);
  app::info_FormCreate(*st);
  EXPECT_TRUE(st->forms.form13.Panel13.visible);
  EXPECT_TRUE(st->forms.form13.Edit24.visible);
}

TEST(InfoWindow, WindowsLabelsAndLineCount) {
  auto st = make_test_state(2000, true);
  EXPECT_TRUE(app::vista_check(*st));
  EXPECT_EQ(st->forms.form13.Vista_XP.caption, "After Vista");
  EXPECT_EQ(st->forms.form1_coords.vista_xp2.caption, "After Vista");
  EXPECT_EQ(st->forms.form13.bit_label.caption, "64bit");
  EXPECT_TRUE(st->forms.form1_coords.power_shell.enabled);
  st->app.file_lines = 42;
  app::sver_infDblClick(*st);
  EXPECT_EQ(st->forms.form13.Model_info_LINE.text(), "ライン総数=42");
  // file_lines is still 42, so only the leading asterisk can explain why the second double click
  // leaves the text.
  st->forms.form13.Model_info_LINE.set_text("*kept");
  app::sver_infDblClick(*st);
  EXPECT_EQ(st->forms.form13.Model_info_LINE.text(), "*kept");
}

TEST(InfoWindow, SummaryAfterADeckImport) {
  auto st = make_test_state(2000, true);
  auto& m = st->model;
  m.node_count = 2;
  // Entries start at index 1. The numbers 7 and 12 differ from the count of 2, so a summary that
  // mixed up count and largest number would show.
  m.node_num[1] = 7;
  m.node_num[2] = 12;
  m.elem_count = 1;
  m.neset_count = 3;
  app::show_info_Predata(*st, "D:\\w\\deck.nas");
  EXPECT_EQ(st->forms.form13.Model_info_NE.text(), "Num. of Nodes=2 Elements=1  Max. node num.=12 node_elem_set=3");
  EXPECT_EQ(st->forms.form13.Data_Scrip_Model.text(), "D:\\w\\deck.nas");
  EXPECT_FALSE(st->forms.form13.Para_Panel.visible);
}
