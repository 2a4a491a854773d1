/*
 * Checks how start-up settings are read from text and then applied while the main window is
 * created. The first tests pass lines straight to the parser through parse and look at the
 * StartupSettings it returns. The later ones build a State over a test folder with drive_state,
 * put an ini file or folders in place where the case needs them, and then call create_main_window.
 * That order matters, because the file and the folders are looked up during the call. Results are
 * read from the app fields, the form controls, the recorded dialogs and the disk.
 */
#include "app/settings_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/capacity.h"
#include "app/main_window.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "support/golden.h"
#include "support/test_state.h"
#include "ui/sample_scripts.h"
#include "core/app_state.h"
#include "forms/forms.h"
#include "forms/TForm1_toprow.h"
#include "forms/TForm1_view.h"

namespace fs = std::filesystem;

namespace {

// Both language flags default to true so that a language line takes effect; passing false stands
// for sample folders that are not there.
app::StartupSettings parse(std::vector<std::string> lines, bool english_ok = true, bool japanese_ok = true) {
  return app::parse_startup_settings(lines, english_ok, japanese_ok);
}

// A state whose drives live in a fresh test folder; drive C exists.
std::unique_ptr<State> drive_state(const std::string& name) {
  auto st = make_test_state(2000, false);
  // Drive letters are folders under this root: a program path c:\TOLVATEMP is root/C/TOLVATEMP on
  // disk, which is why the tests check both spellings. The program itself sits in root/bin, where
  // the language test puts its sample folders.
  st->plat.env.root = test_temp_dir(name);
  st->plat.env.exe_path = st->plat.env.root + "/bin/tolvanrix";
  fs::create_directories(st->plat.env.root + "/C");
  fs::create_directories(st->plat.env.root + "/bin");
  // Starting from Japanese means that a true english_ui after the start was set by the start-up
  // code.
  st->english_ui = false;
  return st;
}

// The start-up settings as main-window creation reads them.
void create_main_window(State& st) {
  app::attach_main_window(st);
  app::FormCreate(st);
}

std::string ini_path(const State& st) { return st.plat.env.root + "/C/TOLVATEMP/Tolvanrix/Tolvanrix_64H.ini"; }

// Makes the work folders as well as the file, so the start finds them and shows no folder
// messages. Tests that count dialogs after this call depend on that.
void write_ini(const State& st, const std::string& bytes) {
  fs::create_directories(st.plat.env.root + "/C/TOLVATEMP/Tolvanrix");
  fs::create_directories(st.plat.env.root + "/C/TOLVATEMP/data_a");
  // Binary mode keeps the bytes exactly as given, including CR LF and NUL. The temporary stream
  // closes at the end of the statement, so the file is complete before the start reads it.
  std::ofstream(ini_path(st), std::ios::binary) << bytes;
}

}  // namespace

// Keys match in upper or lower case, and spaces, thousands commas and a trailing ! comment are
// dropped from the value: "Node_Ele_Max = 2,000,000   ! the big one" gives 2000000. A value that
// fails the checks adds nothing to its key's list, so the lists below hold just the accepted ones.
TEST(SettingsFile, CapacityLinesAreReadLikeTheirPlainKey) {
  const auto s = parse({"Node_Ele_Max = 2,000,000   ! the big one", "node_ele_max=99,999", "NODE_NUM_MAX=4500000",
                        "node_ele_set=9", "node_ele_set=10", "node_ele_dat=", "node_ele_dat=12x45",
                        "node_ele_out=99999999999", "elem_men_max=150000", "ele_face_max=100000"});
  // The second line's 99,999 is dropped, not raised to a minimum; otherwise the list would hold
  // two values.
  EXPECT_EQ(s.capacity[core::capa_node_ele_max], (std::vector<std::int32_t>{2000000}));
  EXPECT_EQ(s.capacity[core::capa_node_num_max], (std::vector<std::int32_t>{4500000}));
  // Neither the empty value nor 12x45 counts. The digits before a stray letter are not taken as
  // 12.
  EXPECT_TRUE(s.capacity[core::capa_node_ele_dat].empty());
  // The lower bound differs by key: here 9 is dropped and 10 is kept, while node_ele_max refuses
  // 99,999.
  EXPECT_EQ(s.capacity[core::capa_node_ele_set], (std::vector<std::int32_t>{10}));
  // 99999999999 is beyond the int32 maximum of 2147483647 and is dropped, neither wrapped nor cut
  // down to the limit.
  EXPECT_TRUE(s.capacity[core::capa_node_ele_out].empty());
  EXPECT_EQ(s.capacity[core::capa_elem_men_max], (std::vector<std::int32_t>{150000}));
  EXPECT_TRUE(s.scrip_sets);
  // At most three values a key.
  const auto t = parse({"node_ele_max=200000", "node_ele_max=300000", "node_ele_max=400000", "node_ele_max=500000"});
  // Values stay in file order and the first three win, so 500000 is the one left out.
  EXPECT_EQ(t.capacity[0], (std::vector<std::int32_t>{200000, 300000, 400000}));
}

// Each row is a small file, a condition on the parsed result and the text printed on failure. For
// english, -1 means no language line took effect, 0 is Japanese and 1 is English. Out-of-range
// numbers are treated differently by key: shoki_men is pulled into 1 to 6 (9 gives 6, 0 gives 1),
// whereas a panel mode of 5 is ignored. A work folder is lowercased and gains a closing backslash.
TEST(SettingsFile, KeyLineRules) {
  struct Case {
    std::vector<std::string> lines;
    std::function<bool(const app::StartupSettings&)> holds;
    const char* what;
  } cases[] = {
      {{"parametric_start"}, [](auto& s) { return !s.parametric; }, "parametric_start is no flag"},
      {{"parametric_sta"}, [](auto& s) { return s.parametric; }, "parametric_sta"},
      {{"Parametric_Size_big"}, [](auto& s) { return s.parametric; }, "Parametric_Size..."},
      {{"parametlic_sta"}, [](auto& s) { return s.parametric; }, "parametlic_sta"},
      {{"task_num_max=3"}, [](auto& s) { return !s.task_two; }, "three instances: no effect"},
      {{"task_num_max = 2"}, [](auto& s) { return s.task_two; }, "two instances"},
      {{"-2"}, [](auto& s) { return s.has_panel_mode && s.start_panel_mode == -2; }, "-2"},
      {{"12"}, [](auto& s) { return s.start_panel_mode == 1; }, "first character only"},
      {{"12345"}, [](auto& s) { return !s.has_panel_mode; }, "five characters"},
      {{"5"}, [](auto& s) { return !s.has_panel_mode; }, "modes 1..4 only"},
      {{"end", "node_ele_max=200000", "English"},
       [](auto& s) { return s.capacity[0].empty() && s.english == -1; }, "end stops at once"},
      {{"Endless"}, [](auto& s) { return s.english == -1; }, "a key beginning with end stops too"},
      {{"English"}, [](auto& s) { return s.english == 1; }, "English with the samples"},
      {{"English", "Japanese"}, [](auto& s) { return s.english == 0; }, "the last language wins"},
      {{"! 起動する言語"}, [](auto& s) { return s.english == 0; }, "the Japanese comment"},
      {{"!English"}, [](auto& s) { return s.english == -1; }, "a comment is no key"},
      {{"D:\\TOLVATEMP"}, [](auto& s) { return s.work_folder == "d:\\tolvatemp\\"; }, "work folder"},
      {{"Shoki=2"}, [](auto& s) { return s.start_row == 2; }, "start row"},
      {{"shoki_men=9"}, [](auto& s) { return s.face_factor == 6; }, "face factor above 6"},
      {{"shoki_men=0"}, [](auto& s) { return s.face_factor == 1; }, "face factor 0"},
      {{"1200 - 800"}, [](auto& s) { return s.screen_size == "1200-800"; }, "screen size"},
      {{"ab-c"}, [](auto& s) { return s.screen_size.empty(); }, "dash before position 4"},
  };
  for (const Case& c : cases) EXPECT_TRUE(c.holds(parse(c.lines))) << c.what;
  // Language lines need the sample folders.
  EXPECT_EQ(parse({"English"}, false, true).english, -1);
  EXPECT_EQ(parse({"Japanese"}, true, false).english, -1);
}

// A round trip: the generated default text must parse back to the values it is meant to carry. The
// first argument is the panel mode, found again in lines[7] and in start_panel_mode; the second
// selects the larger or smaller set of capacities.
TEST(SettingsFile, DefaultFileReadsBackAsThreeRowsWithThePanel) {
  const auto lines = app::default_settings_lines(2, true);
  // An ASSERT, since the checks below index up to lines[36] and a shorter list would be read out
  // of bounds.
  ASSERT_EQ(lines.size(), 37u);
  EXPECT_EQ(lines[7], "2");
  EXPECT_EQ(lines[15], "! ★設定-2");
  EXPECT_EQ(lines[36], "end");
  const auto s = parse(lines);
  EXPECT_TRUE(s.parametric);
  EXPECT_EQ(s.capacity[0], (std::vector<std::int32_t>{2000000, 3000000}));
  EXPECT_EQ(s.capacity[1], (std::vector<std::int32_t>{4500000, 6000000}));
  // Equal values are not merged. Each stays in its place, so the second and third rows both get
  // their 200.
  EXPECT_EQ(s.capacity[4], (std::vector<std::int32_t>{200, 200}));
  EXPECT_EQ(s.start_row, 1);
  EXPECT_EQ(s.english, 0);
  EXPECT_EQ(s.start_panel_mode, 2);
  EXPECT_EQ(parse(app::default_settings_lines(2, false)).capacity[0], (std::vector<std::int32_t>{900000, 1000000}));
}

// With no ini file on drive C the start writes the default one and carries on from it, so the
// presets and panel state below come from that text.
TEST(SettingsFile, FirstStartMakesTheFoldersAndOffersTheCapacityPanel) {
  auto st = drive_state("settings_first");
  create_main_window(*st);
  const auto& a = st->app;
  auto& f = st->forms;
  EXPECT_EQ(a.work_folder, "c:\\TOLVATEMP\\");  // no Program Files folder on any drive
  EXPECT_TRUE(fs::is_directory(st->plat.env.root + "/C/TOLVATEMP/data_a"));
  ASSERT_TRUE(fs::is_regular_file(ini_path(*st)));
  EXPECT_NE(read_all(ini_path(*st)).find("node_ele_max=3000000\r\n"), std::string::npos);
  // A message for each of the two program folders made; the data folder is made without one.
  std::vector<std::string> made;
  // Picks out the folder messages by their wording, so other dialogs shown during the start do not
  // upset the comparison. The order is checked too: the parent folder is made before the one
  // inside it.
  for (const auto& box : st->plat.dialogs.shown)
    if (box.text.find("を作成します") != std::string::npos) made.push_back(box.text);
  EXPECT_EQ(made, (std::vector<std::string>{"フォルダc:\\TOLVATEMP　を作成します　　　　初回のみ",
                                            "フォルダc:\\TOLVATEMP\\Tolvanrix　を作成します　　　　初回のみ"}));
  // Presets: rows 2 and 3 from the file, rows 4 and 5 the defaults.
  EXPECT_EQ(a.capa_preset[2], (core::capa_record{2000000, 4500000, 2000000, 1000000, 200, 200}));
  EXPECT_EQ(a.capa_preset[3], (core::capa_record{3000000, 6000000, 3000000, 1000000, 200, 200}));
  // Row 1 holds the built-in defaults, and rows the file says nothing about are equal to it.
  EXPECT_EQ(a.capa_preset[5], a.capa_preset[1]);
  EXPECT_TRUE(f.form1_view.Capa_set_panel.visible);
  EXPECT_EQ(f.form1_view.Capa_set_panel.font.color, gui::clBlue);
  EXPECT_TRUE(f.form1_view.NER3.visible);
  EXPECT_TRUE(f.form1_view.NER1.checked());
  EXPECT_FALSE(f.form1_toprow.BitBtn1.enabled);  // menus locked while the panel waits
  EXPECT_EQ(f.form1_toprow.Edit22.text(), "c:\\TOLVATEMP\\");
  EXPECT_EQ(a.men_max, -4000000);
  EXPECT_EQ(a.startup_ok, 1);
  EXPECT_FALSE(st->english_ui);  // the Japanese sample folders are not there
}

TEST(SettingsFile, TwoValuesOfOneKeyShowTwoRows) {
  auto st = drive_state("settings_two_rows");
  // Gives node_ele_max two values but node_num_max and node_ele_dat just one. The second value is
  // stored in preset 3, yet the third row stays hidden.
  write_ini(*st, "parametric_sta\r\nnode_ele_max=200000\r\nnode_ele_max=300000\r\nnode_num_max=600000\r\n"
                 "node_ele_dat=200000\r\nShoki=3\r\n");
  create_main_window(*st);
  auto& f = st->forms.form1_view;
  EXPECT_TRUE(f.NER2.visible);
  EXPECT_FALSE(f.NER3.visible);
  EXPECT_TRUE(f.NER2.checked());  // start row 3 falls back to the last visible row
  // Row 1 is the built-in one, so the first value in the file goes to preset 2 and the second to
  // preset 3. Column 0 is node_ele_max and column 1 is node_num_max.
  EXPECT_EQ(st->app.capa_preset[2][0], 200000);
  EXPECT_EQ(st->app.capa_preset[3][0], 300000);
  EXPECT_EQ(st->app.capa_preset[3][1], 3000000);  // row 3's missing columns are the defaults
  EXPECT_TRUE(st->plat.dialogs.shown.empty());
}

// The start row checks its radio button and hides the view menu until the program is idle; a
// digit that names no row (0, or above 3) checks none and leaves the menu.
TEST(SettingsFile, StartRowChecksItsRowOrNone) {
  const struct {
    const char* line;
    int checked;  // 0: none
  } cases[] = {{"", 1}, {"Shoki=1", 1}, {"Shoki=2", 2}, {"Shoki=0", 0}, {"Shoki=7", 0}};
  for (const auto& c : cases) {
    auto st = drive_state("settings_start_row");
    // These capacity lines make row 2 visible, so Shoki=2 has a row to check. The case's own line
    // comes last and may be empty, in which case row 1 is checked.
    write_ini(*st, "parametric_sta\r\nnode_ele_max=200000\r\nnode_num_max=600000\r\nnode_ele_dat=200000\r\n" +
                       std::string(c.line) + "\r\n");
    create_main_window(*st);
    auto& f = st->forms.form1_view;
    ASSERT_TRUE(f.NER2.visible) << c.line;
    const gui::RadioButton* radios[] = {&f.NER1, &f.NER2, &f.NER3};
    // When c.checked is 0 no r equals it, so all three buttons must be unchecked; otherwise
    // exactly the named one is checked.
    for (int r = 1; r <= 3; ++r) EXPECT_EQ(radios[r - 1]->checked(), r == c.checked) << c.line << " row " << r;
    EXPECT_EQ(f.hyouji.visible, c.checked == 0) << c.line;
  }
}

TEST(SettingsFile, BrokenFilesGiveTheDefaultsAMessageAndStayAsTheyAre) {
  // The explicit length keeps the bytes after the embedded NUL; built from the literal alone, the
  // string would end there. The PNG header below needs its length of 16 for the same reason.
  const std::string binary("node_ele_max=2000000\r\nEnglish\0\x01\x02\xff\r\nparametric_sta\r\n", 47);
  for (const std::string& bytes : {std::string(), binary, std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)}) {
    auto st = drive_state("settings_broken");
    write_ini(*st, bytes);
    create_main_window(*st);
    EXPECT_EQ(read_all(ini_path(*st)), bytes) << "the file is never replaced";
    // One message for the file and none for folders, since write_ini made those. The ASSERT also
    // guards the shown[0] access that follows.
    ASSERT_EQ(st->plat.dialogs.shown.size(), 1u);
    EXPECT_NE(st->plat.dialogs.shown[0].text.find("Tolvanrix_64H.ini"), std::string::npos);
    EXPECT_FALSE(st->forms.form1_view.Capa_set_panel.visible);
    EXPECT_EQ(st->app.capa_preset[2], st->app.capa_preset[1]);
    // The binary sample does contain a readable node_ele_max=2000000 line, but a broken file is
    // refused as a whole, so the default 1000000 stands. startup_ok remains 1: bad settings do not
    // count as a failed start.
    EXPECT_EQ(st->app.node_ele_max, 1000000);
    EXPECT_EQ(st->app.startup_ok, 1);
  }
}

TEST(SettingsFile, WorkFolderOnAnotherDriveIsMadeAtStart) {
  auto st = drive_state("settings_drive_d");
  // The folder D has to exist beforehand, as it plays the part of the drive. The ini file still
  // lies on drive C and merely names the other one.
  fs::create_directories(st->plat.env.root + "/D");
  write_ini(*st, "d:\\tolvatemp\r\n");
  create_main_window(*st);
  EXPECT_EQ(st->app.work_folder, "d:\\tolvatemp\\");
  EXPECT_TRUE(fs::is_directory(st->plat.env.root + "/D/tolvatemp"));
  EXPECT_EQ(st->forms.form1_toprow.Edit22.text(), "d:\\tolvatemp\\");
}

TEST(SettingsFile, FolderThatCannotBeMadeIsReportedAndMarksTheStart) {
  auto st = drive_state("settings_no_folder");
  // A file where the work tree should be: the folder cannot be created.
  std::ofstream(st->plat.env.root + "/C/TOLVATEMP") << "x";
  create_main_window(*st);
  // Unlike a broken settings file, a missing work folder clears startup_ok.
  EXPECT_EQ(st->app.startup_ok, 0);
  bool reported = false;
  for (const auto& m : st->plat.dialogs.shown)
    reported = reported || m.text.find("が作成できません。") != std::string::npos;
  EXPECT_TRUE(reported);
}

// The folder tests hold where samples are installed; a program without any sample folder takes
// the language line as written.
TEST(SettingsFile, LanguageLineAndTheSampleFolders) {
  // A case creates the first english_folders names of this list. Six are too few for the English
  // line to be accepted and seven are enough, while with no sample folder of either language the
  // line is taken as written.
  const char* english[] = {"Demo_Script", "Vaper_CoiL", "Rainforced_concrete", "RaiL_Script", "Molecular_Script",
                           "Heat_exchanger_e", "BEARING", "BGA"};
  struct Case {
    int english_folders;
    bool japanese_folder;  // one Japanese sample folder beside the program
    const char* line;
    bool english;
  } cases[] = {
      {0, false, "English", true}, {6, false, "English", false}, {7, false, "English", true},
      {0, true, "English", false}, {0, false, "Japanese", false}, {0, false, "", false},
  };
  for (const Case& c : cases) {
    auto st = drive_state("settings_english");
    for (int i = 0; i < c.english_folders; ++i) fs::create_directories(st->plat.env.root + "/bin/" + english[i]);
    if (c.japanese_folder) {
      // An ASSERT, because without this folder the case would be the same as the first row, where
      // English is accepted.
      ASSERT_TRUE(platform::create_dir(st->plat, ui::program_folder(*st) + "ベアリング"));
    }
    write_ini(*st, std::string(c.line) + "\r\n");
    create_main_window(*st);
    EXPECT_EQ(st->english_ui, c.english) << c.english_folders << " English folders, Japanese folder "
                                         << c.japanese_folder << ", line " << c.line;
  }
}
