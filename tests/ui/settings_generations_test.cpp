// Generations of the settings file: the names, the deletions, the hundredth snapshots, the
// renumbering at 1000 and the save that cannot write.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <set>

#include "core/app_state.h"
#include "core/settings_state.h"
#include "forms/TForm1_menus.h"
#include "forms/TForm1_params.h"
#include "forms/TForm1_solver.h"
#include "forms/TForm1_view.h"
#include "forms/TForm3.h"
#include "forms/forms.h"
#include "platform/platform.h"
#include "settings_support.h"
#include "solver/solver_panel.h"
#include "support/golden.h"
#include "ui/settings_positional.h"
#include "ui/startup_slots.h"

using namespace settings_test;
namespace fsys = std::filesystem;

namespace {

const std::string kFolder = "C:\\TOLVATEMP\\TOLVANRIX\\";

// In the tables below, generation 0 is the plain file without a number, and the numbered ones
// follow from 1.
std::string gen(int g) { return ui::generation_name(kBase, g); }

// The names of the folder's settings files, relative ("Tolva_set_V15J1_64_7.ini").
std::set<std::string> files(const State& st) {
  // Directory iteration has no fixed order, so the names go into a set that can be compared
  // directly with an expected one. Stray files in the folder show up too and fail the comparison.
  std::set<std::string> names;
  for (const auto& e : fsys::directory_iterator(linux_path(st, "C:\\TOLVATEMP\\TOLVANRIX")))
    names.insert(e.path().filename().string());
  return names;
}

// Builds the expected name independently of ui::generation_name, so that the two check each other.
// The snapshot form swaps the last four characters, ".ini", for "k.ini": generation 100 gives
// "Tolva_set_V15J1_64_100k.ini".
std::string short_name(int g, bool snapshot = false) {
  std::string n = g == 0 ? "Tolva_set_V15J1_64.ini" : "Tolva_set_V15J1_64_" + std::to_string(g) + ".ini";
  if (snapshot) n.replace(n.size() - 4, 4, "k.ini");
  return n;
}

}  // namespace

TEST(SettingsGenerations, EachSaveWritesTheNextAndKeepsTwoBefore) {
  struct Case {
    std::vector<int> existing;
    // Numbers of "k" files put in place before the save. They show which older snapshot the save
    // removes.
    std::vector<int> snapshots;
    // Runs the save against the second file stem. Such a case is checked against its own list in
    // the loop, so its "after" stays empty.
    bool second;
    std::set<std::string> after;
  };
  // With 0 to 3 present the save writes 4 and drops 0 and 1, yet with 0 to 2 present it writes 3
  // and drops nothing. From 57 it writes 58 and clears 47, 50 and 55, while 45 and 46 lie too far
  // back and stay. A save landing on a hundred adds a snapshot and removes that of the hundred
  // before: 200 removes 100k, 1000 removes 900k, and 100 wraps round to remove 1000k.
  const Case cases[] = {
      {{}, {}, false, {short_name(0)}},
      {{0, 1, 2}, {}, false, {short_name(0), short_name(1), short_name(2), short_name(3)}},
      {{0, 1, 2, 3}, {}, false, {short_name(2), short_name(3), short_name(4)}},
      {{45, 46, 47, 50, 55, 56, 57}, {}, false, {short_name(45), short_name(46), short_name(56), short_name(57), short_name(58)}},
      {{97, 98, 99}, {1000}, false, {short_name(98), short_name(99), short_name(100), short_name(100, true)}},
      {{198, 199}, {100}, false, {short_name(198), short_name(199), short_name(200), short_name(200, true)}},
      {{998, 999}, {900}, false, {short_name(998), short_name(999), short_name(1000), short_name(1000, true)}},
      {{98, 99}, {}, true, {}},
  };
  int n = 0;
  for (const Case& c : cases) {
    // n is incremented here, so the number in a failure message is one higher than the suffix of
    // the case's folder.
    auto st = make_state("gen_" + std::to_string(n++));
    const std::string base = c.second ? st->app.setting_file_stem[1] : kBase;
    if (c.second) st->app.task_num_max = -2;
    for (int g : c.existing) write_file(*st, ui::generation_name(base, g), "old");
    for (int g : c.snapshots) write_file(*st, gen(g).substr(0, gen(g).size() - 4) + "k.ini", "old");
    ASSERT_TRUE(ui::Wsetfile_F2(*st)) << n;
    if (c.second) {
      // The second stem also reaches generation 100, but no "k" file is expected beside it.
      const std::set<std::string> want = {"Tolva_set_V15J1_2T_64_98.ini", "Tolva_set_V15J1_2T_64_99.ini",
                                          "Tolva_set_V15J1_2T_64_100.ini"};
      EXPECT_EQ(files(*st), want);
    } else {
      EXPECT_EQ(files(*st), c.after) << n;
    }
  }
}

TEST(SettingsGenerations, TheNextStartRenumbersASeriesAt1000) {
  auto st = make_state("renumber");
  for (int g : {998, 999, 1000}) write_file(*st, gen(g), "g" + std::to_string(g));
  // The first lookup does the renumbering: 1000 becomes 2, 999 becomes 1, and 998 disappears. The
  // lookups below depend on it having run.
  EXPECT_EQ(ui::Define_Setf2(*st, kBase, 0), gen(2));
  EXPECT_EQ(read_all(linux_path(*st, gen(2))), "g1000");
  EXPECT_EQ(read_all(linux_path(*st, gen(1))), "g999");
  // The last argument counts back from the newest generation. With 2 the newest, -1 gives 1 and -2
  // gives the base name, which is returned although no such file exists, as the final listing
  // shows.
  EXPECT_EQ(ui::Define_Setf2(*st, kBase, -1), gen(1));
  EXPECT_EQ(ui::Define_Setf2(*st, kBase, -2), kBase);
  EXPECT_EQ(files(*st), (std::set<std::string>{short_name(1), short_name(2)}));
}

TEST(SettingsGenerations, ARunPassing1000SavesWhereTheNextStartReads) {
  auto st = make_state("pass1000");
  for (int g : {999, 1000}) write_file(*st, gen(g), "g");
  ASSERT_TRUE(ui::Wsetfile_F2(*st));
  EXPECT_EQ(ui::Define_Setf2(*st, kBase, 0), gen(3));
  // The two older files hold "g", so different contents show that generation 3 is the new save and
  // not a renumbered old one.
  EXPECT_NE(read_all(linux_path(*st, gen(3))), "g");
}

TEST(SettingsGenerations, ASaveThatCannotWriteSaysSoAndKeepsTheSeries) {
  auto st = make_state("readonly");
  for (int g : {5, 6, 7}) write_file(*st, gen(g), "g" + std::to_string(g));
  // The next generation's name is a link to nowhere, which the save must not replace.
  fsys::create_symlink(st->plat.env.root + "/nowhere/x.ini", linux_path(*st, gen(8)));
  // The listing includes the dangling link, so four names must survive. An unchanged set also
  // shows that a failed save deletes no older generation; 5 would otherwise be due to go.
  const auto before = files(*st);
  EXPECT_FALSE(ui::Wsetfile_F2(*st));
  EXPECT_EQ(files(*st), before);
  // Fatal on purpose, because back() on an empty list is undefined.
  ASSERT_FALSE(st->plat.dialogs.shown.empty());
  EXPECT_NE(st->plat.dialogs.shown.back().text.find("Tolva_set_V15J1_64_8.ini"), std::string::npos);
  // A read-only settings folder.
  auto ro = make_state("readonly_dir");
  write_file(*ro, gen(1), "g1");
  const std::string dir = linux_path(*ro, "C:\\TOLVATEMP\\TOLVANRIX");
  ::chmod(dir.c_str(), 0555);
  // Must be asked while the folder is still read-only, before the mode is put back.
  const bool writable_anyway = ::access(dir.c_str(), W_OK) == 0;  // root ignores the mode
  const bool ok = ui::Wsetfile_F2(*ro);
  ::chmod(dir.c_str(), 0755);
  if (!writable_anyway) {
    EXPECT_FALSE(ok);
    EXPECT_EQ(files(*ro), (std::set<std::string>{short_name(1)}));
  }
  // No settings folder known at all.
  auto none = make_state("no_base");
  none->app.setting_file_stem = {"", ""};
  EXPECT_FALSE(ui::Wsetfile_F2(*none));
}

TEST(SettingsGenerations, OnlyIniNamesAreWritten) {
  auto st = make_state("txt");
  // Taken before the colour table changes, so the last check shows that a refused save leaves the
  // dialog's colour untouched.
  const auto painted = st->forms.form3.p_omo.color;
  st->settings.color_tbl[1] = 1;
  EXPECT_FALSE(ui::Wsetfile_F2k(*st, "C:\\TOLVATEMP\\TOLVANRIX\\x.txt"));
  EXPECT_FALSE(fsys::exists(linux_path(*st, "C:\\TOLVATEMP\\TOLVANRIX\\x.txt")));
  EXPECT_EQ(st->forms.form3.p_omo.color, painted);
}

TEST(SettingsSaveEvents, WhichEventsSaveInWhichMode) {
  struct Case {
    int mode;
    bool menu_saves, panels_save;
  };
  int n = 0;
  for (const Case& c : {Case{2, true, false}, Case{-2, true, true}, Case{0, true, false}}) {
    auto st = make_state("events_" + std::to_string(n++));
    st->app.start_panel_mode = c.mode;
    st->forms.form1_menus.N38.click();
    EXPECT_EQ(fsys::exists(linux_path(*st, gen(0))), c.menu_saves) << c.mode;
    st->forms.form1_view.t_Panel.visible = true;  // the view registration panel, opened from its menu
    st->forms.form1_view.zah_set_hozon.click();
    st->forms.form3.Panel5.click();
    // The menu click writes generation 0, and the two panel clicks add 1 and 2. Generation 2
    // therefore exists if both panels saved, not just one.
    EXPECT_EQ(fsys::exists(linux_path(*st, gen(2))), c.panels_save) << c.mode;
    EXPECT_EQ(st->forms.form3.Panel5.bevel_outer == gui::bvLowered, c.panels_save);
  }
}

// A save on request that could not write the file has said so; its panel stays raised, to be
// done, instead of showing the save as made.
TEST(SettingsSaveEvents, AFailedSaveLeavesTheSavePanelsRaised) {
  for (const bool known : {true, false}) {
    auto st = make_state(std::string("events_failed_") + (known ? "known" : "none"));
    st->app.start_panel_mode = -2;
    if (!known) st->app.setting_file_stem = {"", ""};
    st->forms.form1_view.t_Panel.visible = true;
    auto& view_save = st->forms.form1_view.zah_set_hozon;
    auto& dialog_save = st->forms.form3.Panel5;
    // Both start raised, so a lowered bevel can come only from the click.
    view_save.bevel_outer = dialog_save.bevel_outer = gui::bvRaised;
    st->plat.dialogs.shown.clear();
    view_save.click();
    dialog_save.click();
    const int want = known ? gui::bvLowered : gui::bvRaised;
    EXPECT_EQ(view_save.bevel_outer, want) << known;
    EXPECT_EQ(dialog_save.bevel_outer, want) << known;
    // A successful save shows no dialog, while a failed one must leave at least one.
    EXPECT_EQ(st->plat.dialogs.shown.empty(), known) << known;
  }
}

// The solver panel's "設定(保存)" saves in every start-up mode; registering the script of start-up
// slot 1 saves once the user agrees and then closes without a second save.
TEST(SettingsSaveEvents, SolverPanelAndStartSlotOneSave) {
  int n = 0;
  for (const int mode : {2, 0, -2}) {
    auto st = make_state("events_solver_" + std::to_string(n++));
    st->app.start_panel_mode = mode;
    // The save function is handed in as a callback, so it must be attached before the click.
    solver::attach_solver_panel(*st, &ui::Wsetfile_F2);
    st->forms.form1_solver.a_panel.visible = true;  // the solver settings panel, opened from its menu
    st->forms.form1_solver.sol_Set_panel.click();
    EXPECT_TRUE(fsys::exists(linux_path(*st, gen(0)))) << mode;
  }
  struct Case {
    platform::Answer answer;
    bool saved;
  };
  for (const Case& c : {Case{platform::Answer::Yes, true}, Case{platform::Answer::No, false}}) {
    auto st = make_state(std::string("events_slot1_") + (c.saved ? "yes" : "no"));
    st->app.start_panel_mode = 2;
    st->app.startup_ok = 1;
    // The file name and the reply to the question are queued beforehand, since kidou_touroku asks
    // for both while it runs.
    st->forms.form1_params.OpenDialog1.queued_answers = {"C:\\scripts\\slot9.kzt"};
    st->plat.dialogs.queued = {c.answer};
    ui::kidou_touroku(*st, 1);
    EXPECT_EQ(fsys::exists(linux_path(*st, gen(0))), c.saved);
    // startup_ok starts at 1. Agreeing clears it to 0, and declining leaves it as it was.
    EXPECT_EQ(st->app.startup_ok, c.saved ? 0 : 1) << "the close after the registration saves nothing more";
    if (c.saved) {
      EXPECT_NE(read_all(linux_path(*st, gen(0))).find("C:\\scripts\\slot9.kzt,"), std::string::npos);
    }
  }
}
