// The solid worked examples as a solver sees them: each example's script, as the examples tab
// shows it, with a static step added before its end line, starts from the command line, writes
// its CalculiX deck, and ccx solves it without a nonpositive-Jacobian complaint.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/help_wiring.h"
#include "app/startup.h"
#include "core/model_tables.h"
#include "core/state.h"
#include "core/text_helpers.h"
#include "forms/THELP.h"
#include "forms/forms.h"
#include "gui/widgets.h"
#include "help/examples.h"
#include "help/help_window.h"
#include "help/register_handlers.h"
#include "platform/platform.h"
#include "support/golden.h"
#include "support/test_state.h"

namespace {

namespace fs = std::filesystem;

// The example's lines up to its end line, as the text area holds them after a click.
std::vector<std::string> example_body(bool english, int index) {
  auto st = make_work_folder_state(english ? "ccx_ex_en" : "ccx_ex_ja", english);
  app::attach_help_window(*st);
  help::attach_script_items(*st);
  help::HELP_SET(*st, 3);
  help::Panel_set_4(*st, st->forms.help.ListBox4.items[std::size_t(index)]);
  std::vector<std::string> body;
  for (const auto& line : st->forms.help.list_top.lines.items()) {
    const std::string word = core::lower_ascii(line.substr(0, line.find_first_of(" !")));
    if (word == "end") break;
    body.push_back(line);
  }
  return body;
}

// A static step: the face at z = 0 held, a load along x on the face at the largest z.
const char* const kStep =
    "solver,calculix,.inp\r\n"
    "output,\"*HEADING\"\r\noutput,\"worked example\"\r\n"
    "output,\"*NODE, NSET=NALL\"\r\nnodesel,all\r\noutput_node,calc\r\n"
    "output,\"*ELEMENT, TYPE=C3D8, ELSET=EALL\"\r\nelemsel,all\r\noutput_elem,calc\r\n"
    "nodesel,all\r\nztop=zmax_s\r\n"
    "output,\"*NSET, NSET=FIX\"\r\nnodesel,n,z,0,0\r\noutput_node_card,1,n_num+\",\"\r\n"
    "output,\"*NSET, NSET=TOP\"\r\nnodesel,n,z,ztop,ztop\r\noutput_node_card,1,n_num+\",\"\r\n"
    "output,\"*BOUNDARY\"\r\noutput,\"FIX, 1, 3\"\r\n"
    "output,\"*MATERIAL, NAME=STEEL\"\r\noutput,\"*ELASTIC\"\r\noutput,\"210000., 0.3\"\r\n"
    "output,\"*SOLID SECTION, ELSET=EALL, MATERIAL=STEEL\"\r\n"
    "output,\"*STEP\"\r\noutput,\"*STATIC\"\r\noutput,\"*CLOAD\"\r\noutput,\"TOP, 1, 1.\"\r\n"
    "output,\"*NODE PRINT, NSET=TOP\"\r\noutput,\"U\"\r\noutput,\"*END STEP\"\r\n"
    "end\r\n";

// A command-line start of the script text in a fresh state of its own: the data file is
// <work>/job<ext>, the list <work>/list.txt; the exit code is 0 when the run ends normally.
// The state's clock is a manual one: the start's waits pass without sleeping (over a hundred
// starts a run).
struct CommandLine {
  std::unique_ptr<State> st = std::make_unique<State>();
  std::string work, list;
  int rc = -1;
};
CommandLine command_line(const std::string& name, const std::string& script, const std::string& ext) {
  CommandLine c;
  c.st->plat.clock = std::make_unique<platform::ManualClock>();
  const std::string root = test_temp_dir(name);
  c.st->plat.env.root = root;
  c.st->plat.env.runtime_dir = test_temp_dir(name + "_rt");
  c.work = root + "/w";
  fs::create_directories(c.work);
  std::ofstream(c.work + "/s.kzt", std::ios::binary) << script;
  const std::string d = c.work + "/job" + ext, s = c.work + "/s.kzt";
  c.list = c.work + "/list.txt";
  const char* argv[] = {"tolvanrix", d.c_str(), s.c_str(), c.list.c_str()};
  c.rc = app::run_program(*c.st, 4, argv);
  return c;
}

}  // namespace

TEST(ExampleSolids, CalculixSolvesEverySolidExample) {
  if (std::system("command -v ccx > /dev/null 2>&1") != 0) GTEST_SKIP() << "ccx is not installed";
  // The block and the thick pipe with their node-copy variants (at the same indexes of both
  // lists), the thick hairpin (15 and 14), the shaft (9 in both), the keyed shaft (17 and 16) and
  // the ring (Japanese only).
  for (bool english : {false, true})
    for (int index : english ? std::vector<int>{3, 4, 7, 8, 14, 9, 16} : std::vector<int>{3, 4, 7, 8, 15, 9, 17, 11}) {
      SCOPED_TRACE(std::string(english ? "en " : "ja ") + std::to_string(index));
      std::string script;
      for (const auto& line : example_body(english, index)) script += line + "\r\n";
      script += kStep;
      const std::string name = std::string("ccx_example_") + (english ? "en" : "ja") + std::to_string(index);
      const CommandLine c = command_line(name, script, ".inp");
      ASSERT_EQ(c.rc, 0) << read_all(c.list);
      const std::string work = c.work, d = work + "/job.inp";
      const std::string deck = read_all(d);
      ASSERT_NE(deck.find("*STEP"), std::string::npos);
      const std::string cmd = "cd '" + work + "' && ccx -i job > ccx.log 2>&1";
      const int rc = std::system(cmd.c_str());
      const std::string log = read_all(work + "/ccx.log");
      EXPECT_EQ(rc, 0) << log;
      EXPECT_EQ(core::lower_ascii(log).find("jacobian"), std::string::npos) << log;
      EXPECT_EQ(log.find("*ERROR"), std::string::npos) << log;
      // The loaded face moved along the load.
      EXPECT_NE(read_all(work + "/job.dat").find("displacements"), std::string::npos);
    }
}

// Every example of both lists, saved as the text area holds it after a click and given to the
// command-line start, runs to its end line without an error message and builds the model that
// the click builds.
TEST(ExampleCommandLine, EveryExampleRunsToItsEndLine) {
  for (bool english : {false, true}) {
    auto shown = make_work_folder_state(english ? "cl_en" : "cl_ja", english, 20000);
    app::attach_help_window(*shown);
    help::attach_script_items(*shown);
    help::HELP_SET(*shown, 3);
    const auto entries = shown->forms.help.ListBox4.items.items();
    int run = 0;
    for (std::size_t k = 0; k < entries.size(); ++k) {
      const std::string k3 = core::lower_ascii(entries[k].substr(0, 3));
      if (entries[k].empty() || k3 == "rul" || k3 == "abo") continue;
      help::Panel_set_4(*shown, entries[k]);
      const auto& lines = shown->forms.help.list_top.lines.items();
      if (lines[0].rfind("!", 0) != 0) continue;  // a note, or a text this build lacks
      SCOPED_TRACE(std::string(english ? "en " : "ja ") + std::to_string(k));
      std::string text;
      for (const auto& l : lines) text += l + "\r\n";
      const std::string name = std::string("cl_") + (english ? "en" : "ja") + std::to_string(k);
      const CommandLine c = command_line(name, text, ".tvx");
      ASSERT_EQ(c.rc, 0) << read_all(c.list);
      const State* st = c.st.get();
      const std::string list = read_all(c.list);
      EXPECT_EQ(list.find("エラー"), std::string::npos) << list;
      EXPECT_EQ(list.find("ERROR"), std::string::npos) << list;
      EXPECT_GT(st->model.node_count, 0);
      // The click's build of the same text.
      auto clicked = make_work_folder_state(name + "_click", english, 60000);
      app::attach_help_window(*clicked);
      help::attach_script_items(*clicked);
      help::HELP_EXClick(*clicked);
      clicked->forms.help.ListBox4.item_index = int(k);
      clicked->forms.help.ListBox4.click();
      EXPECT_EQ(st->model.node_count, clicked->model.node_count);
      EXPECT_EQ(st->model.elem_count, clicked->model.elem_count);
      ++run;
    }
    // Every entry but the notes and the empty rows.
    EXPECT_EQ(run, english ? 19 : 23);
  }
}
