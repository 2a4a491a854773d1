// CalculiX end to end: a script writes a small deck, the deck is registered in a batch slot and
// run through it by the installed ccx; the .frd and .dat appear and the slot reports success.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/startup.h"
#include "core/app_state.h"
#include "core/batch_run_state.h"
#include "core/solver_state.h"
#include "core/state.h"
#include "platform/platform.h"
#include "platform/process.h"
#include "solver/batch_slots.h"
#include "support/test_state.h"
#include "forms/forms.h"
#include "forms/TForm1_busy.h"
#include "forms/TForm1_coords.h"
#include "forms/TForm1_read.h"
#include "forms/TForm1_sets.h"
#include "forms/TForm1_solver.h"
#include "forms/TForm1_status.h"

namespace {

namespace fs = std::filesystem;

const char* const kCantilever = R"kzt(solver,calculix,.inp
output,"*HEADING"
output,"C3D8 cantilever written by a script"
output,"*NODE, NSET=NALL"
node,1,0,0,0
node,2,1,0,0
node,3,2,0,0
node,4,3,0,0
node,5,4,0,0
node,6,0,1,0
node,7,1,1,0
node,8,2,1,0
node,9,3,1,0
node,10,4,1,0
node,11,0,0,1
node,12,1,0,1
node,13,2,0,1
node,14,3,0,1
node,15,4,0,1
node,16,0,1,1
node,17,1,1,1
node,18,2,1,1
node,19,3,1,1
node,20,4,1,1
nodesel,all
output_node,calc
output,"*ELEMENT, TYPE=C3D8, ELSET=EALL"
output,"1, 1, 2, 7, 6, 11, 12, 17, 16"
output,"2, 2, 3, 8, 7, 12, 13, 18, 17"
output,"3, 3, 4, 9, 8, 13, 14, 19, 18"
output,"4, 4, 5, 10, 9, 14, 15, 20, 19"
output,"*NSET, NSET=FIX"
output,"1, 11, 6, 16"
output,"*MATERIAL, NAME=STEEL"
output,"*ELASTIC"
output,"210000., 0.3"
output,"*SOLID SECTION, ELSET=EALL, MATERIAL=STEEL"
output,"*STEP"
output,"*STATIC"
output,"*BOUNDARY"
output,"FIX, 1, 3"
output,"*CLOAD"
output,"5, 3, -250."
output,"15, 3, -250."
output,"10, 3, -250."
output,"20, 3, -250."
output,"*NODE PRINT, NSET=FIX"
output,"RF"
output,"*NODE FILE"
output,"U"
output,"*EL FILE"
output,"S"
output,"*END STEP"
end
 
)kzt";

// Run on a copy in the work folder, and in place in a folder with a blank: ccx takes the job
// name without its folder, so nothing is written in the folder above.
TEST(CalculixRun, AScriptDeckRunsThroughABatchSlot) {
  if (!platform::find_program("ccx")) GTEST_SKIP() << "ccx is not installed (scripts/deps.sh installs it)";
  struct Case {
    std::string folder;
    std::string copy_setting;  // the settings panel's CalculiX copy box
  };
  for (const Case& c : {Case{"w", ""}, Case{"w/a folder", "no copy"}}) {
    SCOPED_TRACE(c.folder);
    const std::string& folder = c.folder;
    auto st = std::make_unique<State>();
    const std::string root = test_temp_dir("ccx_run");
    st->plat.env.root = root;
    st->plat.env.runtime_dir = test_temp_dir("ccx_run_rt");
    const std::string work = root + "/" + folder;
    fs::create_directories(work);
    std::ofstream(work + "/s.kzt") << kCantilever;
    const std::string d = work + "/cantilever.inp", s = work + "/s.kzt", l = work + "/list.txt";
    const char* argv[] = {"tolvanrix", d.c_str(), s.c_str(), l.c_str()};
    ASSERT_EQ(app::run_program(*st, 4, argv), 0);
    ASSERT_TRUE(fs::exists(d));
    const fs::path parent = fs::path(work).parent_path();
    const auto above = std::distance(fs::directory_iterator(parent), fs::directory_iterator());

    // The deck saved, registered in slot 1 as a save registers it, and run by the Windows name of
    // a CalculiX build, which the batch runner maps to the installed ccx.
    auto& f1 = st->forms;
    st->app.args = {};
    f1.form1_solver.E_CAL.set_text("C:\\Program Files\\CalculiX\\ccx_2.19_MT.exe");
    f1.form1_sets.d_cal.set_text("01-Core");
    f1.form1_read.bch_wait.set_text(c.copy_setting);
    st->solver.runs.batch_slot_files[1][1] = "Z:" + [&] {
      std::string p = d;
      for (char& c : p) c = c == '/' ? '\\' : c;
      return p;
    }();
    solver::touroku_bfile_a(*st, 1);
    ASSERT_EQ(st->solver.batch_solver_code[1], 40);
    st->stop_flag = false;
    // The command-line start leaves its stop button up; the stop handling would take it down.
    f1.form1_busy.Teisi.visible = false;
    st->script_error = false;
    f1.form1_coords.B_Start.click();

    EXPECT_EQ(st->solver.runs.last_outcome, core::RunOutcome::completed) << f1.form1_status.StatusBar2.panels[0].text;
    EXPECT_TRUE(fs::exists(work + "/cantilever.frd"));
    // The in-place batch deletes the printed results once the result file is listed.
    EXPECT_FALSE(fs::exists(work + "/cantilever.dat"));
    EXPECT_EQ(f1.form1_solver.bfe1.color, gui::clAqua) << f1.form1_status.StatusBar2.panels[0].text;
    EXPECT_EQ(f1.form1_solver.bfe1.text(), "cantilever.inp→cantilever.frd");
    EXPECT_EQ(f1.form1_solver.jika1.text().substr(0, 5), " Cal ");
    EXPECT_FALSE(f1.form1_solver.cdata_1.checked());
    // The run solved the deck: the result file holds the displacements it asked for.
    std::ifstream frd(work + "/cantilever.frd");
    std::string text((std::istreambuf_iterator<char>(frd)), {});
    EXPECT_NE(text.find("DISP"), std::string::npos);
    EXPECT_EQ(std::distance(fs::directory_iterator(parent), fs::directory_iterator()), above);
  }
}

}  // namespace
