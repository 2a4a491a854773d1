// The run-history option: it can be switched on only where PowerShell exists on the work drive,
// the menu items and the settings panel's group follow each other, and a run started with the
// option on writes its wrapper and keeps its console output only for the work drive's own batch.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/number_format.h"
#include "core/state.h"
#include "platform/platform.h"
#include "solver/run_history.h"
#include "support/golden.h"
#include "support/test_state.h"
#include "forms/forms.h"
#include "forms/TForm1.h"

namespace {

namespace fs = std::filesystem;

// Prepares a work folder with or without PowerShell and connects the run-history handlers. The
// program file is put in place before attach_run_history, so it is there whether the handlers look
// for it at once or at a click.
struct History {
  std::unique_ptr<State> st;
  std::string root;
  History(const std::string& name, bool english, bool powershell) {
    st = make_work_folder_state(name, english);
    root = st->plat.env.root;
    if (powershell) {
      fs::create_directories(root + "/C/Windows/SysWOW64/WindowsPowerShell/v1.0");
      // An empty file is enough to let the option be switched on; these tests never start a run.
      std::ofstream(root + "/C/Windows/SysWOW64/WindowsPowerShell/v1.0/powershell.exe") << "";
    }
    solver::attach_run_history(*st);
  }
  ui::TForm1& f1() { return st->forms.form1; }
};

TEST(RunHistory, WithoutPowerShellTheChoiceStaysOffAndTheGroupIsGrey) {
  History h("no_ps", false, false);
  EXPECT_TRUE(h.f1().rireki_set_no.checked);
  // The click is undone: the "no" item stays checked and the refusal is silent, with no dialog.
  h.f1().rireki_set_yes.click();
  EXPECT_FALSE(h.f1().rireki_set_yes.checked);
  EXPECT_TRUE(h.f1().rireki_set_no.checked);
  EXPECT_FALSE(solver::run_history_on(*h.st));
  // In the group, item 0 means on and item 1 means off.
  EXPECT_EQ(h.f1().Rireki_group.item_index(), 1);
  EXPECT_FALSE(h.f1().Rireki_group.enabled);
  EXPECT_EQ(h.f1().Rireki_group.font.color, core::RColor(128, 128, 128));
  EXPECT_TRUE(h.st->plat.dialogs.shown.empty());
}

TEST(RunHistory, MenuAndGroupFollowEachOtherWithOneMessage) {
  struct Case {
    bool english;
    bool settings_panel_shown;
    const char* message;
  };
  const Case cases[] = {
      {true, false, "Write down process to the fileC:\\TOLVATEMP\\Rireki.txt."},
      {false, true, "C:\\TOLVATEMP\\Rireki_1～8.txt に、計算履歴記述"},
  };
  for (const Case& c : cases) {
    History h("ps", c.english, true);
    // Set before the first click, because the panel's visibility decides whether a later change
    // through the group brings a message.
    h.f1().Set_Whole_Style.visible = c.settings_panel_shown;
    h.f1().rireki_set_yes.click();
    EXPECT_TRUE(solver::run_history_on(*h.st));
    EXPECT_FALSE(h.f1().rireki_set_no.checked);
    EXPECT_EQ(h.f1().Rireki_group.item_index(), 0);
    EXPECT_EQ(h.f1().Rireki_group.font.color, gui::clBlue);
    // Whether the panel shows or not, the user is told once where the history goes.
    ASSERT_EQ(h.st->plat.dialogs.shown.size(), 1u) << c.english;
    EXPECT_EQ(h.st->plat.dialogs.shown[0].text, c.message);

    h.f1().rireki_set_no.click();
    EXPECT_FALSE(solver::run_history_on(*h.st));
    EXPECT_TRUE(h.f1().rireki_set_no.checked);
    EXPECT_EQ(h.f1().Rireki_group.item_index(), 1);

    // Now the other direction: the group is changed and the menu items must follow.
    h.f1().Rireki_group.set_item_index(0);
    EXPECT_TRUE(solver::run_history_on(*h.st));
    EXPECT_FALSE(h.f1().rireki_set_no.checked);
    // With the panel shown, the menu click gave one message and the group gives a second, so 2;
    // with it hidden the group adds none and the count stays 1. Switching off adds nothing in
    // either case.
    EXPECT_EQ(h.st->plat.dialogs.shown.size(), c.settings_panel_shown ? 2u : 1u);
    h.f1().Rireki_group.set_item_index(1);
    EXPECT_FALSE(solver::run_history_on(*h.st));
  }
}

// run_drive returns the drive letter in lower case, or the number 0 for a batch that is not the
// work drive's own. Folder and file name must match the model path without regard to case, while
// the drive may differ from the model's, up to the last drive given as the third argument.
TEST(RunHistory, RunDriveIsTheWorkDrivesOwnBatchOnDrivesCToLast) {
  const std::string model = "c:\\tolvatemp\\tolva_bat.bat";
  EXPECT_EQ(solver::run_drive("C:\\TOLVATEMP\\tolva_bat.bat", model, 'h'), 'c');
  EXPECT_EQ(solver::run_drive("H:\\TolvaTemp\\TOLVA_BAT.BAT", model, 'h'), 'h');
  // Drive h lies past the last drive g, so the same path that was accepted above now gives 0.
  EXPECT_EQ(solver::run_drive("H:\\TOLVATEMP\\tolva_bat.bat", model, 'g'), 0);
  EXPECT_EQ(solver::run_drive("I:\\TOLVATEMP\\tolva_bat.bat", model, 'h'), 0);
  EXPECT_EQ(solver::run_drive("C:\\TOLVATEMP\\tolva_bat_rev.bat", model, 'h'), 0);
  EXPECT_EQ(solver::run_drive("C:\\work\\tolva_bat.bat", model, 'h'), 0);
}

// The wrapper's name is the batch's with the last letter before ".bat" turned into "s": tolva_bat
// gives tolva_bas, tolva_bat_rev gives tolva_bat_res, run_front gives run_frons.
TEST(RunHistory, StageOneWritesTheWrapperBesideItsBatch) {
  struct Case {
    const char* batch;
    const char* wrapper;  // below the root
    bool history;
  };
  const Case cases[] = {
      {"C:\\TOLVATEMP\\tolva_bat.bat", "C/TOLVATEMP/tolva_bas.bat", true},
      // The reversed pass and a batch beside a FrontISTR deck get a wrapper that is not used.
      {"C:\\TOLVATEMP\\tolva_bat_rev.bat", "C/TOLVATEMP/tolva_bat_res.bat", false},
      {"C:\\data\\run_front.bat", "C/data/run_frons.bat", false},
  };
  for (const Case& c : cases) {
    History h("stage_one", true, true);
    fs::create_directories(h.root + "/C/data");
    // With the option off there must be neither a history path nor a wrapper on disk.
    EXPECT_EQ(solver::stage_one_history(*h.st, c.batch, 3), "") << "history off";
    EXPECT_FALSE(fs::exists(h.root + "/" + c.wrapper));
    h.f1().rireki_set_yes.click();
    // The third argument, 3, becomes the number in Rireki_3.txt. An empty result tells the caller
    // that no history is kept, although the wrapper is still written.
    EXPECT_EQ(solver::stage_one_history(*h.st, c.batch, 3), c.history ? "C:\\TOLVATEMP\\Rireki_3.txt" : "")
        << c.batch;
    std::string wrapper;
    ASSERT_TRUE(read_all_bytes(h.root + "/" + c.wrapper, wrapper)) << c.batch;
    // The second line is the same for all three batches: it runs tolva_bat from the work folder,
    // whichever batch the wrapper lies beside.
    EXPECT_EQ(wrapper, std::string(solver::kWrapperFirstLine) +
                  "\r\nC:\\TOLVATEMP\\tolva_bat | tee-object -file C:\\TOLVATEMP\\Rireki_3.txt\r\n")
        << c.batch;
  }
  EXPECT_EQ(std::string(solver::kWrapperFirstLine),
            "@powershell -NoProfile -ExecutionPolicy Unrestricted \"$s=[scriptblock]::create((gc \\\"%~f0\\\""
            "|?{$_.readcount -gt 1})-join\\\"`n\\\");&$s\" %*&goto:eof");
}

}  // namespace
