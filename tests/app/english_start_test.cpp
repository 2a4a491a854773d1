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
