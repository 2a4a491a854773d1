/*
 * Checks how names given on the command line become full paths in the work folder, how the
 * arguments set up the list file, data name and script, and how a recorded output is saved when
 * the run ends. Tests take a state from cmd_state, whose drives are folders under plat.env.root,
 * so results are checked both in the state and on disk. The save test calls hikisuu_check first,
 * because that call fills in the list file path and data name that the save then uses.
 */
#include "ui/command_line.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/main_window.h"
#include "gui/widgets.h"
#include "platform/platform.h"
#include "support/golden.h"
#include "support/run_script.h"
#include "support/test_state.h"
#include "core/app_state.h"
#include "core/output_plan.h"
#include "core/solver_state.h"
#include "script/script_state.h"
#include "ui/startup_slots.h"

namespace fs = std::filesystem;

namespace {

// A state after main-window creation in a fresh drive folder: work folder C:\TOLVATEMP\.
std::unique_ptr<State> cmd_state(const std::string& name, bool english = true) {
  auto st = make_work_folder_state(name, english);
  // These two folders let sub\model.kzt and x:\dir\a.kzt pass the folder check; nofolder is left
  // out so that names below it are refused.
  fs::create_directories(st->plat.env.root + "/C/TOLVATEMP/sub");
  fs::create_directories(st->plat.env.root + "/X/dir");
  app::attach_main_window(*st);
  return st;
}

// Gives an empty string when there are no messages, so a table row can expect "" for a silent
// outcome.
std::string last_message(const State& st) {
  const auto m = messages(st);
  return m.empty() ? std::string() : m.back();
}

}  // namespace

TEST(CommandLine, NamesAreNormalised) {
  struct Case {
    bool english;
    std::int32_t line;
    // An empty result means the name was refused.
    std::string name, result, message;
  } cases[] = {
      {true, 1, "data.dat", "C:\\TOLVATEMP\\data.dat", ""},
      {true, 1, "sub\\model.kzt", "C:\\TOLVATEMP\\sub\\model.kzt", ""},
      {true, 1, "\"C:\\TOLVATEMP\\a b.kzt\"", "C:\\TOLVATEMP\\a b.kzt", ""},
      {true, 1, "'model.kzt'", "C:\\TOLVATEMP\\model.kzt", ""},
      {true, 1, "x:\\dir\\a.kzt", "x:\\dir\\a.kzt", ""},
      {true, 1, "Z:\\tmp\\a.kzt", "Z:\\tmp\\a.kzt", ""},
      {true, 1, "\\a.kzt", "", "ERROR illegar name"},
      {true, 1, "nofolder\\a.kzt", "", "ERROR illegar name"},
      {true, 1, "b:\\dir\\a.kzt", "", "ERROR illegar name"},  // drives A and B count as relative
      {false, 1, "d:a.kzt", "", "エラー　不適切な名称です。　 フォルダが存在しません。"},
      {false, 1, "nofolder\\a.kzt", "", "エラー　不適切な名称です。　 フォルダC:\\TOLVATEMP\\nofolderが存在しません。"},
      {true, 1, "a\x81\x40" "b.kzt", "", "ERROR ERROR unaceptable file name a\x81\x40" "b.kzt"},
      {true, 0, "nofolder\\a.kzt", "", ""},  // line 0: refused without a message
      // A backslash byte inside a double-byte character is no separator.
      {true, 1, "\x83\x5C" "フト.kzt", "C:\\TOLVATEMP\\\x83\x5C" "フト.kzt", ""},
  };
  // A new state for each row keeps a message from an earlier row out of last_message.
  for (const Case& c : cases) {
    auto st = cmd_state("cmdline_names", c.english);
    EXPECT_EQ(ui::out_chok_inpout(*st, c.line, c.name), c.result) << c.name;
    EXPECT_EQ(last_message(*st), c.message) << c.name;
  }
}

TEST(CommandLine, PictureNamesMustBeJpeg) {
  auto st = cmd_state("cmdline_jpeg");
  EXPECT_EQ(ui::out_chok_jpeg(*st, 3, "pic.jpeg"), "C:\\TOLVATEMP\\pic.jpeg");
  EXPECT_EQ(ui::out_chok_jpeg(*st, 3, "pic.JPG"), "C:\\TOLVATEMP\\pic.JPG");
  // A wrong extension is refused by the empty result alone: no message appears even though the
  // line number is 3, unlike the refusals of out_chok_inpout.
  EXPECT_EQ(ui::out_chok_jpeg(*st, 3, "pic.png"), "");
  EXPECT_TRUE(messages(*st).empty());
}

TEST(CommandLine, ArgumentsGiveTheListFileDataNameAndScript) {
  auto st = cmd_state("cmdline_args");
  // The script has to exist, since a missing one ends the start; data.dat is only a name to write
  // to later and need not exist.
  std::ofstream(st->plat.env.root + "/C/TOLVATEMP/model.kzt") << "end\r\n";
  // Entry 1 is the data name, 2 the script and 3 the list file; an empty entry 3 selects LIST.txt
  // in the work folder.
  st->app.args = {"", "data.dat", "model.kzt", ""};
  ui::hikisuu_check(*st);
  EXPECT_EQ(st->script.messages.L_OUT, "C:\\TOLVATEMP\\LIST.txt");
  EXPECT_TRUE(fs::exists(st->plat.env.root + "/C/TOLVATEMP/LIST.txt"));
  EXPECT_EQ(st->app.save_file_name[1], "C:\\TOLVATEMP\\data.dat");
  EXPECT_EQ(st->slots.kidou_file[1], "C:\\TOLVATEMP\\model.kzt");
  EXPECT_FALSE(st->stop_flag);

  // A list file without extension is used as given.
  auto out = cmd_state("cmdline_args_out");
  // Empty data and script names do not keep the list file from being opened.
  out->app.args = {"", "", "", "out"};
  ui::hikisuu_check(*out);
  EXPECT_EQ(out->script.messages.L_OUT, "C:\\TOLVATEMP\\out");
  EXPECT_TRUE(fs::exists(out->plat.env.root + "/C/TOLVATEMP/out"));
}

// No row creates model.kzt, yet the row with nofolder\d.dat expects a list file holding only the
// message about the data name, so one refusal must not be followed by a second message about the
// script.
TEST(CommandLine, RefusedNamesEndTheStart) {
  struct Case {
    std::array<std::string, 4> args;
    const char* message;
    bool list_file;  // the list file exists and ends with the message
  } cases[] = {
      {{"", "data.dat", "model.kzt", "log.csv"}, "ERROR ERROR Unaceptable file Name log.csv", false},
      {{"", "data.dat", "abc.txt", ""}, "ERROR ERROR Unaceptable file Name abc.txt", true},
      {{"", "data.dat", "abc", ""}, "ERROR ERROR ERROR SCRIPT C:\\TOLVATEMP\\abc DOES NOT EXTST", true},
      {{"", "nofolder\\d.dat", "model.kzt", ""}, "ERROR illegar name", true},
      {{"", "data.dat", "model.kzt", "nofolder\\l.txt"}, "ERROR illegar name", false},
  };
  for (const Case& c : cases) {
    auto st = cmd_state("cmdline_refused");
    st->app.args = c.args;
    ui::hikisuu_check(*st);
    EXPECT_EQ(last_message(*st), c.message) << c.message;
    EXPECT_TRUE(st->stop_flag);
    EXPECT_TRUE(st->gui.terminated) << c.message;
    const std::string list = st->plat.env.root + "/C/TOLVATEMP/LIST.txt";
    if (c.list_file) {
      // Comparing the whole file proves that exactly one message was written, ended by CR LF.
      EXPECT_EQ(read_all(list), std::string(c.message) + "\r\n") << c.message;
    } else {
      // When the list name itself is refused, the message stays in the state only: neither the
      // default list file nor the refused name may be created.
      EXPECT_FALSE(fs::exists(list)) << c.message;
      EXPECT_FALSE(fs::exists(st->plat.env.root + "/C/TOLVATEMP/log.csv"));
    }
  }
}

TEST(CommandLine, SavingReportsMissingWritersInTheListFile) {
  auto st = cmd_state("cmdline_save");
  std::ofstream(st->plat.env.root + "/C/TOLVATEMP/run.kzt") << "end\r\n";
  st->app.args = {"", "data.dat", "run.kzt", ""};
  ui::hikisuu_check(*st);
  // Nothing recorded: nothing written, no message.
  EXPECT_TRUE(ui::save_for_command_line(*st));
  EXPECT_TRUE(messages(*st).empty());
  // A recorded output whose writer refuses: the list file, closed after the run, gets the error.
  // (NEi Nastran heat conditions of a model without nodes have no ambient points.)
  st->script.messages.FF.reset();
  // The plan is filled in by hand instead of by a script, with a single entry.
  auto& plan = st->output_plan;
  st->solver.solver_code() = 11;
  plan.out_entry_count = 1;
  plan.out_entry_type[1] = {121, 1, 1, 0, 0};  // heat-transfer conditions
  plan.out_file_range[0] = 1;
  plan.out_file_range[2] = plan.out_file_range[3] = 1;
  EXPECT_FALSE(ui::save_for_command_line(*st));
  const std::string list = read_all(st->plat.env.root + "/C/TOLVATEMP/LIST.txt");
  // The first 11 characters are exactly "ERROR ERROR", so the error must open the file, which also
  // shows that the earlier successful save left nothing in it.
  EXPECT_EQ(list.substr(0, 11), "ERROR ERROR");
  EXPECT_NE(list.find("C:\\TOLVATEMP\\data.dat is not written"), std::string::npos);
  // A refused output must not leave a partial data file behind, and the program still ends.
  EXPECT_FALSE(fs::exists(st->plat.env.root + "/C/TOLVATEMP/data.dat"));
  EXPECT_TRUE(st->gui.terminated);
}
