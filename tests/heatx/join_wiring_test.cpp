// Where the rest of the program reaches the join panel: the run reset and a result load, and the
// build and save commands that refuse or warn when the captured model no longer fits.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/app_state.h"
#include "core/solver_state.h"
#include "core/state.h"
#include "forms/TForm1_build.h"
#include "forms/TForm1_choices.h"
#include "forms/TForm1_menus.h"
#include "forms/TForm1_panels.h"
#include "forms/TForm1_params.h"
#include "forms/forms.h"
#include "gui/widgets.h"
#include "heatx/design_values.h"
#include "heatx/join_rows.h"
#include "heatx/join_store.h"
#include "join_fixture.h"
#include "platform/paths.h"
#include "platform/platform.h"
#include "post/result_load.h"
#include "script/script_state.h"
#include "support/run_script.h"
#include "support/source_dir.h"
#include "support/test_state.h"
#include "ui/param_apply.h"
#include "ui/save_commands.h"

namespace {

using namespace join_test;
namespace fs = std::filesystem;

const char* const kNoLongerFits =
    "高さ　又は　フランジ等　取込データと一致しません　設定が変化したと思われます　寸法一致させ　再構築願います";

bool said(const State& st, const std::string& text) {
  for (const auto& s : st.plat.dialogs.shown)
    if (s.text == text) return true;
  return false;
}

// The wall of the join fixture as a script that ends with the import-panel command, so that a
// rebuild shows the panel again.
std::string wall_script() {
  std::string s = "rea,3\n変数,fint,0.12\n";
  for (int c = 0; c <= 4; ++c)
    for (int r = 0; r <= 4; ++r)
      s += "node," + std::to_string(300 * c + r + 1) + "," + std::to_string(10 * c) + "," + std::to_string(int(kRowY[r])) + ",0\n";
  for (int c = 0; c <= 3; ++c)
    for (int r = 0; r <= 3; ++r) {
      const int a = 300 * c + r + 1, b = 300 * (c + 1) + r + 1;
      s += "elem," + std::to_string(a) + "," + std::to_string(b) + "," + std::to_string(b + 1) + "," + std::to_string(a + 1) + "\n";
    }
  return s + "取込パネル,1,,0\nend\n";
}

TEST(JoinWiring, TheRunResetRecoloursThePlacementPanels) {
  auto st = join_state();
  auto& f1 = st->forms;
  f1.form1_panels.torikomi_panel.color = gui::rgb(1, 2, 3);
  for (gui::Panel* p : {&f1.form1_menus.migi, &f1.form1_menus.hida}) p->color = gui::rgb(9, 9, 9), p->font.color = gui::clRed;
  run_script(*st, "変数,fint,0.12\nend\n");  // exchanger scripts carry their fin thickness
  ASSERT_FALSE(st->script_error) << messages(*st).back();
  for (gui::Panel* p : {&f1.form1_menus.migi, &f1.form1_menus.hida}) {
    EXPECT_EQ(p->color, gui::rgb(1, 2, 3)) << p->name();
    EXPECT_EQ(p->font.color, gui::clGray) << p->name() << ": released, the import box unticked";
  }
}

// An NEi Nastran heat result in the exchanger edition shows the join panel; the load then
// compares the loaded model in row 1 of the panel's grid.
TEST(JoinWiring, AResultLoadFillsRowOneOfTheGridFromTheLoadedModel) {
  auto st = join_state();
  keep_and_capture(*st);
  auto& g = st->forms.form1_build.StringGrid2;
  for (int c = 1; c <= 7; ++c) g.set_cell(c, 1, "stale");
  st->post.data_file = *platform::linux_to_windows_path(std::string(tolva_source_dir()) + "/tests/data/listings/plate_neih.out");
  post::Read_Result(*st);
  ASSERT_EQ(st->post.solver_code, 12);
  ASSERT_TRUE(st->forms.form1_params.torikomi.visible);
  std::string row;
  for (int c = 1; c <= 7; ++c) row += g.cell(c, 1) + "|";
  EXPECT_EQ(row.find("stale"), std::string::npos) << row;
  // The same row as the grid fill gives for the model now in memory.
  heatx::elem_node_info(*st, 1);
  std::string again;
  for (int c = 1; c <= 7; ++c) again += g.cell(c, 1) + "|";
  EXPECT_EQ(row, again);
}

// The wall built by its script, kept and captured; then the captured model's fin count is made
// one that cannot be joined, as after a change of the design.
std::unique_ptr<State> captured_wall(const std::string& name) {
  auto st = join_state();
  st->plat.env.root = test_temp_dir(name);
  fs::create_directories(st->plat.env.root + "/C/TOLVATEMP");
  st->app.work_folder = "C:\\TOLVATEMP\\";
  st->script.run.macro_file[0] = "C:\\w\\12wall.kzt";
  run_script(*st, wall_script());
  EXPECT_FALSE(st->script_error) << messages(*st).back();
  EXPECT_TRUE(st->forms.form1_params.torikomi.visible);
  st->forms.form1_choices.CheckBox1.set_checked(true);
  heatx::Buffa_torikomi(*st);
  EXPECT_TRUE(heatx::buffa_check(*st, false)) << "the same wall fits";
  heatx::set_bcount(*st, 1, 5, 7);
  st->plat.dialogs.shown.clear();
  return st;
}

// A build of the whole exchanger from a main script named 12... offers the placement of a
// second exchanger; a 21... script, a provisional choice or a build without design data does
// not, and without design data the import panel goes.
TEST(JoinWiring, AWholeBuildOfA12ScriptOffersThePlacement) {
  const struct {
    const char* script;
    bool whole, design, offered;
  } cases[] = {
      {"C:\\w\\12wall.kzt", true, true, true},
      {"C:\\w\\21wall.kzt", true, true, false},
      {"C:\\w\\12wall.kzt", false, true, false},
      {"C:\\w\\12wall.kzt", true, false, false},
  };
  for (const auto& c : cases) {
    auto st = join_state();
    st->plat.env.root = test_temp_dir("join_wiring_offer");
    fs::create_directories(st->plat.env.root + "/C/w");
    for (const char* name : {"12wall.kzt", "21wall.kzt"}) std::ofstream(st->plat.env.root + "/C/w/" + name, std::ios::binary) << wall_script();
    run_script(*st, wall_script());
    ASSERT_FALSE(st->script_error) << messages(*st).back();
    auto& f1 = st->forms;
    st->script.run.macro_file[1] = st->script.run.macro_file_now = c.script;
    f1.form1_panels.qv_zentai.checked = c.whole;
    f1.form1_panels.qv_kari.checked = !c.whole;
    heatx::set_Qv_data_on(*st, c.design);
    f1.form1_menus.hida.visible = f1.form1_menus.migi.visible = f1.form1_choices.CheckBox1.visible = false;
    f1.form1_params.torikomi.enabled = false;
    f1.form1_params.torikomi.visible = true;
    ui::Button1Click(*st);
    const std::string what = std::string(c.script) + (c.whole ? " whole" : " provisional") + (c.design ? "" : " no data");
    EXPECT_EQ(f1.form1_menus.hida.visible, c.offered) << what;
    EXPECT_EQ(f1.form1_menus.migi.visible, c.offered) << what;
    EXPECT_EQ(f1.form1_choices.CheckBox1.visible, c.offered) << what;
    EXPECT_EQ(f1.form1_params.torikomi.enabled, c.offered) << what;
    if (!c.design) EXPECT_FALSE(f1.form1_params.torikomi.visible) << what;
  }
}

TEST(JoinWiring, BuildAndSavesSayWhenTheCapturedModelNoLongerFits) {
  {
    auto st = captured_wall("join_wiring_build");
    ui::Button1Click(*st);
    EXPECT_GT(st->model.node_count, 0) << "the build stays";
    EXPECT_TRUE(said(*st, kNoLongerFits));
  }
  {
    auto st = captured_wall("join_wiring_rewrite");
    const std::string name = "C:\\TOLVATEMP\\m" + st->solver.data_ext;
    st->app.save_file_name[1] = name;
    st->solver.batch_slot_count = 2;
    st->plat.dialogs.queued = {platform::Answer::Yes};
    ui::save_rewrite(*st);
    EXPECT_TRUE(said(*st, kNoLongerFits));
    EXPECT_FALSE(fs::exists(st->plat.env.root + "/C/TOLVATEMP/m" + st->solver.data_ext));
    EXPECT_EQ(st->solver.batch_slot_count, 2) << "the slot given back";
    EXPECT_FALSE(st->script.run.hozon_flag[0]);
  }
  {
    auto st = captured_wall("join_wiring_rename");
    const std::string name = "C:\\TOLVATEMP\\m" + st->solver.data_ext;
    st->forms.form1_menus.SaveDialog1.queued_answers = {name};
    st->plat.dialogs.queued = {platform::Answer::Yes, platform::Answer::Yes};
    ui::save_rename(*st, false);
    EXPECT_TRUE(said(*st, kNoLongerFits));
    EXPECT_FALSE(fs::exists(st->plat.env.root + "/C/TOLVATEMP/m" + st->solver.data_ext));
    EXPECT_FALSE(st->script.run.hozon_flag[0]);
  }
}

}  // namespace
