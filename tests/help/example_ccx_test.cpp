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
#include "core/app_state.h"
#include "core/state.h"
#include "core/text_helpers.h"
#include "forms/THELP.h"
#include "forms/forms.h"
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
      auto st = std::make_unique<State>();
      const std::string root = test_temp_dir(name);
      st->plat.env.root = root;
      st->plat.env.runtime_dir = test_temp_dir(name + "_rt");
      const std::string work = root + "/w";
      fs::create_directories(work);
      std::ofstream(work + "/s.kzt", std::ios::binary) << script;
      const std::string d = work + "/job.inp", s = work + "/s.kzt", l = work + "/list.txt";
      const char* argv[] = {"tolvanrix", d.c_str(), s.c_str(), l.c_str()};
      ASSERT_EQ(app::run_program(*st, 4, argv), 0) << read_all(l);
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
