/*
 * Runs the naming of the two settings files and the making of their folders against a temporary
 * directory that stands in for drive D. The expected names depend on the start mode, the user
 * name, the language and the 64-bit flag. Each case builds its own state, sets the mode, user and
 * folders on it, and only then calls init_file_set, which reads them and leaves its results in the
 * same state: the names, the dialogs shown and the startup flag.
 */
#include "app/work_folders.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/platform.h"
#include "support/test_state.h"
#include "core/app_state.h"
#include "forms/forms.h"
#include "forms/TForm1_coords.h"

namespace fs = std::filesystem;

namespace {

std::unique_ptr<State> folder_state(const std::string& name, int mode, const std::string& user) {
  auto st = make_test_state(2000, false);
  st->plat.env.root = test_temp_dir(name);
  st->plat.env.user_name = user;
  fs::create_directories(st->plat.env.root + "/D");
  st->app.work_folder = "D:\\TOLVATEMP\\";
  st->app.program_files_dir = "D:\\Program Files";
  st->app.start_panel_mode = mode;
  return st;
}

}  // namespace

// The suffixes go before the extension, language first and then word size: "_V15J1_2T.ini" becomes
// "_V15J1_2T_eng_64.ini" when both apply.
TEST(WorkFolders, SuffixByLanguageAndBuild) {
  struct Case {
    bool english, bit64;
    const char* first;
    const char* second;
  } cases[] = {
      {false, false, "_V15J1.ini", "_V15J1_2T.ini"},
      {true, false, "_V15J1_eng.ini", "_V15J1_2T_eng.ini"},
      {false, true, "_V15J1_64.ini", "_V15J1_2T_64.ini"},
      {true, true, "_V15J1_eng_64.ini", "_V15J1_2T_eng_64.ini"},
  };
  for (const Case& c : cases) {
    auto st = make_test_state(2000, c.english);
    st->app.bit64 = c.bit64;
    EXPECT_EQ(app::henkan_f2f_eng64(*st, "_V15J1.ini"), c.first);
    EXPECT_EQ(app::henkan_f2f_eng64(*st, "_V15J1_2T.ini"), c.second);
  }
}

// Mode 2 puts no user part in the name. Modes 4 and -4 take at most three characters of the user,
// "designer" giving "des" and "Jo Smith" giving "Jo" without the blank. Mode 3 tells only
// Administrator ("Admi") from the others ("User").
TEST(WorkFolders, NamesByModeAndUser) {
  struct Case {
    int mode;
    const char* user;
    bool english;
    const char* first;
    const char* second;
  } cases[] = {
      {2, "designer", false, "D:\\TOLVATEMP\\TOLVANRIX\\Tolva_set_V15J1_64.ini",
       "D:\\TOLVATEMP\\TOLVANRIX\\Tolva_set_V15J1_2T_64.ini"},
      {4, "designer", true, "D:\\TOLVATEMP\\TOLVANRIX\\Tolva_set_des_V15J1_eng_64.ini",
       "D:\\TOLVATEMP\\TOLVANRIX\\Tolva_set_des_V15J1_2T_eng_64.ini"},
      {-4, "Jo Smith", false, "D:\\TOLVATEMP\\TOLVANRIX\\Tolva_set_Jo_V15J1_64.ini",
       "D:\\TOLVATEMP\\TOLVANRIX\\Tolva_set_Jo_V15J1_2T_64.ini"},
      {3, "Administrator", false, "D:\\TOLVATEMP\\TOLVANRIX\\Tolva_set_Admi_V15J1_64.ini",
       "D:\\TOLVATEMP\\TOLVANRIX\\Tolva_set_Admi_V15J1_2T_64.ini"},
      {3, "designer", false, "D:\\TOLVATEMP\\TOLVANRIX\\Tolva_set_User_V15J1_64.ini",
       "D:\\TOLVATEMP\\TOLVANRIX\\Tolva_set_User_V15J1_2T_64.ini"},
      // Mode 1 without a profile folder falls back to mode 2 silently.
      {1, "designer", false, "D:\\TOLVATEMP\\TOLVANRIX\\Tolva_set_V15J1_64.ini",
       "D:\\TOLVATEMP\\TOLVANRIX\\Tolva_set_V15J1_2T_64.ini"},
  };
  for (const Case& c : cases) {
    // A new state for each case, since init_file_set can rewrite start_panel_mode.
    auto st = folder_state("work_folders_names", c.mode, c.user);
    st->english_ui = c.english;
    app::init_file_set(*st);
    EXPECT_EQ(st->app.setting_file_stem[0], c.first) << c.mode << c.user;
    EXPECT_EQ(st->app.setting_file_stem[1], c.second) << c.mode << c.user;
    EXPECT_TRUE(fs::is_directory(st->plat.env.root + "/D/TOLVATEMP/TOLVANRIX"));
    EXPECT_TRUE(st->plat.dialogs.shown.empty());
    EXPECT_EQ(st->app.startup_ok, 1);
    // The fallback is also written back to the mode, so later readers of it see 2.
    if (c.mode == 1) {
      EXPECT_EQ(st->app.start_panel_mode, 2);
    }
  }
}

TEST(WorkFolders, ModeOneUsesTheProfileFolder) {
  auto st = folder_state("work_folders_profile", 1, "designer");
  // The profile folder is named by the short user form, "des" for "designer"; its presence is what
  // keeps mode 1 in force.
  fs::create_directories(st->plat.env.root + "/D/Documents and Settings/des");
  fs::create_directories(st->plat.env.root + "/D/TOLVATEMP/TOLVANRIX");
  app::init_file_set(*st);
  EXPECT_EQ(st->app.start_panel_mode, 1);
  EXPECT_EQ(st->app.setting_file_stem[0], "D:\\Documents and Settings\\des\\Tolvanrix\\Tolva_set_V15J1_64.ini");
  EXPECT_TRUE(fs::is_directory(st->plat.env.root + "/D/Documents and Settings/des/Tolvanrix"));
}

TEST(WorkFolders, ModeZeroMakesNothingAndKeepsTheNames) {
  auto st = folder_state("work_folders_zero", 0, "designer");
  // Marker names, to show that mode 0 leaves them as they were rather than clearing them.
  st->app.setting_file_stem = {"old0", "old1"};
  app::init_file_set(*st);
  EXPECT_FALSE(fs::exists(st->plat.env.root + "/D/TOLVATEMP"));
  EXPECT_EQ(st->app.setting_file_stem[0], "old0");
  EXPECT_FALSE(st->forms.form1_coords.Read_Tvx.visible);
  EXPECT_TRUE(st->forms.form1_coords.mp29.visible);
}

TEST(WorkFolders, FolderFailureIsReportedOncePerFolder) {
  auto st = folder_state("work_folders_fail", 2, "designer");
  // With the drive's directory gone both the work folder and its subfolder fail, giving one dialog
  // each, parent first.
  fs::remove_all(st->plat.env.root + "/D");  // no drive D
  app::init_file_set(*st);
  // Stops the test here on a wrong count, as the next lines index both dialogs.
  ASSERT_EQ(st->plat.dialogs.shown.size(), 2u);
  EXPECT_EQ(st->plat.dialogs.shown[0].text, "フォルダ D:\\TOLVATEMP を作成できません");
  EXPECT_EQ(st->plat.dialogs.shown[1].text, "フォルダ D:\\TOLVATEMP\\TOLVANRIX を作成できません");
  EXPECT_EQ(st->app.startup_ok, 0);
  EXPECT_TRUE(st->app.setting_file_stem[0].empty());
}
