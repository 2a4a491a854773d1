// A start in English on a machine where no sample folders stand beside the program, as this build
// installs it: the settings file's "English" line dresses the windows, and the texts a user meets
// read as the program gives them in English (a text that the program gives only in Japanese, or
// keeps from its form in both dresses, stays as it is).
#include <gtest/gtest.h>

#include <string>

#include "core/state.h"
#include "forms/forms.h"
#include "forms/TForm1.h"
#include "forms/TForm17.h"
#include "gui/widgets.h"
#include "platform/platform.h"
#include "support/run_script.h"
#include "support/test_state.h"

namespace {

struct Caption {
  const char* form;
  const char* control;
  const char* english;
};

gui::Control& control_of(State& st, const std::string& form, const std::string& name) {
  for (gui::Form* f : st.gui.forms())
    if (f->name() == form) return f->control(name);
  throw std::logic_error("no window " + form);
}

TEST(EnglishStart, TheEnglishLineWithoutSampleFoldersDressesTheWindowsInEnglish) {
  auto st = make_window_start_state("english_start_bare", true, false);
  ASSERT_TRUE(st->english_ui);
  EXPECT_EQ(st->forms.form1_window.caption.rfind("Tolvanrix ", 0), 0u) << st->forms.form1_window.caption;

  const Caption rows[] = {
      // Output menu.
      {"Form1", "Output", "Output     "},
      {"Form1", "Output_2", "Save(New or Rename)"},
      {"Form1", "Output_1", "Save(Replace)"},
      {"Form1", "Tolvanrix_HO", "Neutral File"},
      // File menu: the displacement items keep their form texts in English.
      {"Form1", "File1", "File  "},
      {"Form1", "Displacement_ON", "変位考慮"},
      {"Form1", "Displacement_OF", "変位未考慮"},
      // The help menu.
      {"Form1", "Version_info", "HELP/Examples  "},
      {"Form1", "HELP_EX", "HELP/Example"},
      // CalculiX, the solver chosen at start, names the result read and the information line.
      {"Form1", "Dread", "&Read CalculiX"},
      {"Form13", "Label5", "Solver=CalculiX"},
      // The settings route to the start-up settings file.
      {"Form1", "settei", "Set_Script Etc.   "},
      {"Form1", "scrip_set", "Initial_Set&"},
      {"Form1", "scrip_sets", "Initial_Set_Language&"},
      // Buttons and pages: the constraint display and the batch information are Japanese only.
      {"Form1", "Panel40", "拘束点表示"},
      {"Form1", "me_all", "ALL"},
      {"Form1", "batch_inf", "バッチ情報"},
      {"Form1", "CheckBox2", "バッチ情報"},
      {"Form1", "B_shokyo", "Quit"},
      {"Form1", "button7", "All Clear"},
      // The parameter window.
      {"Form17", "Button1", "Make_All"},
      {"Form17", "Button4", "Make"},
      {"Form17", "Button8", "Set_Fig."},
      {"Form17", "save", "Save"},
      {"Form17", "uwagaki", "Rewrite"},
      {"Form17", "Para_Read", "Read_Parameter"},
      {"Form17", "Teisi", "Stop"},
  };
  for (const Caption& r : rows)
    EXPECT_EQ(control_of(*st, r.form, r.control).caption, r.english) << r.form << "." << r.control;
}

// The solver settings panel and the batch panel as a user opens them in English: every text
// that the program gives in English reads so (a control's caption, its box text or one of its
// items); texts the program keeps in Japanese in both dresses stay Japanese.
TEST(EnglishStart, TheSolverAndBatchPanelsOpenedInEnglish) {
  auto st = make_window_start_state("english_start_panels", true, false);
  ASSERT_TRUE(st->english_ui);
  auto& f1 = st->forms.form1;
  f1.s_set.click();
  if (!f1.Batch_Panel.visible) f1.bpanel_h.click();
  ASSERT_TRUE(f1.a_panel.visible);
  ASSERT_TRUE(f1.Batch_Panel.visible);
  struct Text {
    const char* control;
    int item;  // -1: the caption, or the text of a box
    const char* english;
  };
  const Text rows[] = {
      // The solver settings panel.
      {"a_panel3", -1, "Set Solver"},
      {"sol_Set_panel", -1, "Set"},
      {"sol_close_panel", -1, "Close"},
      {"P_NEi", -1, "Check"},
      {"P_Nis", -1, "Check"},
      {"p_cal", -1, "Check"},
      {"P_spooles", -1, "Check"},
      {"p_front", -1, "Check"},
      {"P_ABAQ", -1, "Check"},
      {"P_Marc", -1, "Check"},
      {"P_ELF", -1, "Check"},
      {"P_blue", -1, "Check"},
      {"c_cal", 0, "Read ccx_MT or ccx.exe by double clicking Textbox"},
      {"c_cal", 1, "No use"},
      {"c_cal", 2, "Auto"},
      {"C_Front", 0, "Read fistr1.exe  after double clicking Textbox"},
      {"C_Front", 1, "Write Full Path fistr1.exe"},
      {"C_Front", 2, "**"},
      {"C_Spooles", 3, "Always Use"},
      {"bch_wait", 0, "Waiting_Time"},
      {"bch_wait", 4, "No_Copy"},
      {"E_Front", -1, "Double click here and read fistr1.exe"},
      {"C_NIS", -1, "V16 and later "},
      {"T_Other", -1, "Using Batch making Script"},
      {"Edit23", -1, "No use"},
      {"panel37", -1, "WORK FOLDER"},
      {"panel38", -1, "Batch File"},
      {"panel39", -1, "Batch Making File"},
      {"y_solve", -1, "Select Solver"},
      // Japanese in both dresses: the solver list's own items.
      {"C_NIS", 4, "V17以降"},
      {"C_Marc", 0, "ＭＡＲＣ"},
      // The batch panel.
      {"batch_label_1", -1, "File Name"},
      {"Batch_label_Y1", -1, "File Size (KB)"},
      {"B_shokyo", -1, "Quit"},
      {"button7", -1, "All Clear"},
      {"bpanel_h", -1, " Batch Panel"},
      {"batch_inf", -1, "バッチ情報"},
      {"CheckBox2", -1, "バッチ情報"},
      {"radio_Stress", -1, "熱応力解析を行う"},
  };
  for (const Text& r : rows) {
    gui::Control& c = control_of(*st, "Form1", r.control);
    std::string shown = c.caption;
    if (auto* cb = dynamic_cast<gui::ComboBox*>(&c))
      shown = r.item < 0 ? cb->text() : r.item < cb->items.count() ? cb->items[std::size_t(r.item)] : "(no item)";
    else if (auto* e = dynamic_cast<gui::Edit*>(&c))
      shown = e->text();
    EXPECT_EQ(shown, r.english) << r.control << " " << r.item;
  }
  // A row's check that falls back to the built-in run batch says so in English too.
  f1.P_NEi.click();
  EXPECT_EQ(f1.Edit23.text(), "No use");
}

TEST(EnglishStart, StatusTextsAndMessagesOfABuildAreThoseOfTheEnglishInterface) {
  auto st = make_window_start_state("english_start_build", true, false);
  ASSERT_TRUE(st->english_ui);
  run_script(*st,
             "solver,calculix,.inp\n"
             "node,1,0,0,0,3,2,0,0\n"
             "node,11,0,1,0,13,2,1,0\n"
             "elem,1,2,12,11\n"
             "elem,2,3,13,12\n"
             "nodesel,all\n"
             "output_node,calc\n");
  auto& f1 = st->forms.form1;
  // The run's end: the summary of the drawn model and the last message in English.
  EXPECT_EQ(f1.StatusBar1.panels[0].text, " Num. of elements face= 2   Num. of elements selected= 2");
  EXPECT_EQ(f1.StatusBar3.panels[1].text, "Select all nodes. number of nodes selected=6");
  // The solver command's summary line is the program's in Japanese only.
  EXPECT_TRUE(has_message(*st, "計算ソフト=calculix　バッチ順=1")) << testing::PrintToString(messages(*st));
}

TEST(EnglishStart, TheSettingsEditorShowsItsButtonsAndTheLanguageLine) {
  auto st = make_window_start_state("english_start_settings", true, false);
  auto& f1 = st->forms.form1;
  st->plat.dialogs.queued.push_back(platform::Answer::Yes);
  f1.scrip_sets.click();
  ASSERT_TRUE(f1.e_panel.visible);
  EXPECT_EQ(st->plat.dialogs.shown.back().text, "Set Initializing OK ?");
  // Open, save and save-as are picture buttons; save-as is hidden on this route.
  EXPECT_EQ(f1.read_mac_2.glyph, "open");
  EXPECT_EQ(f1.BitBtn3.glyph, "save");
  EXPECT_EQ(f1.BitBtn8.glyph, "save as");
  EXPECT_TRUE(f1.BitBtn3.visible && f1.BitBtn3.enabled);
  EXPECT_FALSE(f1.BitBtn8.visible);
  EXPECT_EQ(f1.Button5.caption, "Close");
  EXPECT_EQ(f1.ken_b2.caption, "SearchDown");
  EXPECT_EQ(f1.ken_b1.caption, "SearchUp");
  bool english_line = false;
  for (const std::string& l : f1.Memo_macro_2.lines.items()) english_line = english_line || l == "eng";
  EXPECT_TRUE(english_line);
}

}  // namespace
