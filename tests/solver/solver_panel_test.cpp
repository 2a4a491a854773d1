// The solver settings panel through its controls: what saving and closing keep, the program
// paths the choices give, the method box, the drag limits, the automatic-search questions and
// the auto mode that holds the solver choice while a check runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "core/app_state.h"
#include "core/batch_run_state.h"
#include "core/solver_state.h"
#include "core/state.h"
#include "platform/platform.h"
#include "solver/solver_panel.h"
#include "support/test_state.h"
#include "forms/forms.h"
#include "forms/TForm1.h"
#include "ui/settings_positional.h"

namespace {

using core::SolverRadio;

struct Panel {
  std::unique_ptr<State> st;
  ui::TForm1& f1;
  explicit Panel(bool english = false) : st(make_test_state(2000, english)), f1(st->forms.form1) {
    st->app.work_folder = "D:\\TOLVATEMP\\";
    st->app.program_files_dir = "C:\\Program Files";
    st->app.program_files_x86 = "C:\\Program Files (x86)";
    st->app.program_files_64 = "C:\\Program Files";
    solver::attach_solver_panel(*st, &ui::Wsetfile_F2);
    f1.a_panel.visible = true;  // open, as its menu item leaves it: its controls take clicks
  }
  // Picks a combo item as the user does: the text changes, then the click fires.
  void choose(gui::ComboBox& c, const std::string& text) {
    c.set_text(text);
    c.click();
  }
  std::vector<std::string> boxes() const {
    std::vector<std::string> v;
    for (const auto& s : st->plat.dialogs.shown) v.push_back(s.text);
    return v;
  }
};

TEST(SolverPanel, SavingKeepsTheOwnProgramsAndClosingKeepsOnlyNeiAndNisa) {
  Panel p;
  auto& s = p.st->solver;
  p.f1.y_solve.click();
  EXPECT_TRUE(p.f1.a_panel.visible);
  // NEi Nastran's own folder and Abaqus's own command typed in.
  p.choose(p.f1.c_NEi, "Other (DoubleClick&ReadNastran.EXE)");
  EXPECT_EQ(s.radio, SolverRadio::nei);
  EXPECT_EQ(s.solver_choice[1], 90);
  EXPECT_FALSE(p.f1.e_NEi.read_only);
  p.choose(p.f1.C_ABAQ, "その他");
  EXPECT_EQ(s.solver_choice[5], 90);
  EXPECT_FALSE(p.f1.E_ABAQ.read_only);
  // Typed after the last combo change: each change fills the own-program boxes from the kept paths.
  p.f1.e_NEi.set_text("E:\\My NEi");
  p.f1.E_ABAQ.set_text("E:\\abq\\abq2024");
  // Closing keeps the NEi Nastran folder, not the Abaqus command, and writes nothing.
  p.f1.sol_close_panel.click();
  EXPECT_EQ(s.solver_path_hint, "E:\\My NEi");
  EXPECT_EQ(s.abaqus_path_hint, "");
  EXPECT_FALSE(p.f1.a_panel.visible);
  EXPECT_TRUE(p.boxes().empty());
  // Saving keeps both and says that the settings file cannot be written: there is no settings folder.
  p.f1.y_solve.click();
  p.f1.sol_Set_panel.click();
  EXPECT_EQ(s.abaqus_path_hint, "E:\\abq\\abq2024");
  EXPECT_EQ(p.boxes(), std::vector<std::string>{"エラー　設定フォルダがありません。設定は保存されていません。"});
  EXPECT_TRUE(p.f1.a_panel.visible);
  EXPECT_EQ(p.f1.sol_Set_panel.font.color, gui::clBlack);
  EXPECT_EQ(p.f1.sol_Set_panel.bevel_outer, 2);
  // The kept paths come back when the own-program choice is applied again.
  p.f1.e_NEi.set_text("");
  p.choose(p.f1.c_NEi, "Other (DoubleClick&ReadNastran.EXE)");
  EXPECT_EQ(p.f1.e_NEi.text(), "E:\\My NEi");
}

TEST(SolverPanel, ChoicesGiveTheProgramPaths) {
  const struct {
    const char* combo;
    const char* text;
    int entry;
    int value;
    const char* box;
    const char* path;
  } cases[] = {
      {"C_ABAQ", "6.8.4", 5, 4, "E_ABAQ", "C:\\SIMULIA\\Abaqus\\6.8-4\\exec\\abq684"},
      {"C_ABAQ", "6.8.2 Student Edition", 5, 1, "E_ABAQ", "C:\\SIMULIA\\Abaqus\\6.8-2SE\\exec\\abq682se"},
      {"C_ABAQ", "Batch edit", 5, 20, "E_ABAQ",
       "D:\\TOLVATEMP\\TOLVANRIX　内の　バッチ編集ファイル　により、バッチ計算指定を行います。"},
      {"C_NIS", "バッチ編集ファイル利用", 2, 20, "E_Nis",
       "D:\\TOLVATEMP\\TOLVANRIX　内の　バッチ編集ファイル　により、バッチ計算指定を行います。"},
      {"C_NIS", "V17以降", 2, 5, "E_Nis", "NISA2"},
      {"C_NIS", "V14", 2, 2, "E_Nis", "NISA2-V14"},
      {"c_NEi", "V9.2", 1, 4, "e_NEi", "C:\\Program Files (x86)\\NEiNastran Engine V92"},
      {"c_NEi", "V10.0_64", 1, 6, "e_NEi", "C:\\Program Files\\NEiNastran Engine V100"},
      {"c_NEi", "V102.0_32", 1, 9, "e_NEi", "C:\\Program Files (x86)\\NEi Nastran Engine V102"},
  };
  for (const auto& c : cases) {
    Panel p;
    auto& combo = p.f1.control<gui::ComboBox>(c.combo);
    auto& box = p.f1.control<gui::Edit>(c.box);
    p.choose(combo, c.text);
    EXPECT_EQ(p.st->solver.solver_choice[std::size_t(c.entry)], c.value) << c.text;
    EXPECT_EQ(box.text(), c.path) << c.text;
    EXPECT_TRUE(box.read_only) << c.text;
    // A text typed by hand that names no choice leaves the entry and the box.
    p.choose(combo, "V99 typed");
    EXPECT_EQ(p.st->solver.solver_choice[std::size_t(c.entry)], c.value) << c.text;
    EXPECT_EQ(box.text(), c.path) << c.text;
  }
}

TEST(SolverPanel, MethodBoxShowsTheTenthsOfTheSolverCode) {
  const struct {
    double code;
    const char* shown;
  } cases[] = {
      {40.3, "PARDISO"}, {40.6, "*Auto*"}, {40.5, "**"}, {-40.1, "ITERATIVE CHOLESKY"}, {11, "ITERATIVE SCALING"},
      {40.2, "SPOOLES"}, {39.95, "**"},
  };
  for (const auto& c : cases) {
    Panel p;
    p.st->solver.solver_code() = c.code;
    p.f1.Combo_static.visible = true;  // shown for a CalculiX run by the main window's layout
    p.f1.Combo_static.click();
    EXPECT_EQ(p.f1.Combo_static.text(), c.shown) << c.code;
  }
}

TEST(SolverPanel, DraggingStopsAtTheButtonsAndBelowTheMenu) {
  Panel p;
  auto& f1 = p.f1;
  f1.a_panel.set_bounds(200, 100, 300, 200);
  f1.BitBtn_migi.set_bounds(900, 0, 40, 20);
  f1.Macro_Panel.set_bounds(10, 600, 100, 100);
  f1.Batch_Panel.visible = false;
  // A move without a press does nothing.
  f1.a_panelM.on_mouse_move(0, 50, 50);
  EXPECT_EQ(f1.a_panel.left, 200);
  f1.a_panelM.on_mouse_down(1, 0, 5, 5);
  f1.a_panelM.on_mouse_move(0, 5 + 2000, 5 - 500);
  EXPECT_EQ(f1.a_panel.left, 940 - 300);  // right edge on the right edge of BitBtn_migi
  EXPECT_EQ(f1.a_panel.top, 26);
  f1.a_panelM.on_mouse_move(0, 5 - 5000, 5 + 5000);
  EXPECT_EQ(f1.a_panel.left, 10);               // not left of Macro_Panel
  EXPECT_EQ(f1.a_panel.top, 600 - 200 - 6);  // above Macro_Panel
  f1.Batch_Panel.visible = true;
  f1.Batch_Panel.top = 350;
  f1.a_panelM.on_mouse_move(0, 5, 5 + 100);
  EXPECT_EQ(f1.a_panel.top, 350 - 200 - 6);
  f1.a_panelM.on_mouse_up(1, 0, 5, 5);
  f1.a_panelM.on_mouse_move(0, 100, 100);
  EXPECT_EQ(f1.a_panel.top, 350 - 200 - 6);
}

TEST(SolverPanel, CalculixRowModesAndAutomaticSearches) {
  {
    // Automatic bConverged search declined: nothing changes.
    Panel p;
    p.st->solver.radio = SolverRadio::nis;
    p.st->plat.dialogs.queued.push_back(platform::Answer::No);
    p.choose(p.f1.c_cal, "Auto (bConverged)");
    EXPECT_EQ(p.boxes(), std::vector<std::string>{"自動設定を行います　良いですか ?"});
    EXPECT_EQ(p.st->solver.radio, SolverRadio::nis);
    EXPECT_EQ(p.st->solver.solver_choice[6], 0);
  }
  {
    // "No use": CalculiX is chosen and the choices are applied.
    Panel p(true);
    p.choose(p.f1.c_cal, "No use");
    EXPECT_EQ(p.st->solver.radio, SolverRadio::cal);
    EXPECT_EQ(p.st->solver.solver_choice[6], 2);
    EXPECT_EQ(p.st->solver.data_ext, ".inp");
    EXPECT_EQ(p.f1.Dread.caption, "&Read CalculiX");
  }
  {
    // The search runs after the question is answered Yes (what it finds: install_search_test).
    Panel p(true);
    p.st->plat.dialogs.queued.push_back(platform::Answer::Yes);
    p.choose(p.f1.C_Spooles, "Auto (ccx_2.13_MT)");
    EXPECT_EQ(p.boxes(), (std::vector<std::string>{"Set Automaticcally OK ?"}));
    // Other choices of the row do nothing.
    p.choose(p.f1.C_Spooles, "No_use");
    EXPECT_EQ(p.boxes().size(), 1u);
  }
  {
    Panel p;
    p.f1.C_Blue.select(1);
    p.f1.C_Blue.click();
    EXPECT_EQ(p.boxes(), (std::vector<std::string>{"自動設定を実行します"}));
  }
}

TEST(SolverPanel, AutoModeHoldsTheChoiceExceptForTheOtherSolver) {
  Panel p;
  auto& f1 = p.f1;
  p.st->solver.radio = SolverRadio::cal;
  f1.P_Marc.bevel_outer = 1;
  solver::auto_mode(*p.st, true);
  EXPECT_EQ(f1.P_Marc.bevel_outer, 2);
  EXPECT_EQ(f1.P_Marc.bevel_width, 1);
  f1.Rsol_Nis.click();
  EXPECT_EQ(p.st->solver.radio, SolverRadio::cal);
  f1.P_Marc.bevel_outer = 1;  // the row the check confirmed
  solver::auto_mode(*p.st, false);
  EXPECT_EQ(f1.P_Marc.bevel_width, 2);
  EXPECT_EQ(f1.P_NEi.bevel_width, 1);
  f1.Rsol_Nis.click();
  EXPECT_EQ(p.st->solver.radio, SolverRadio::nis);
  EXPECT_EQ(p.st->solver.data_ext, ".nis");
  solver::auto_mode(*p.st, true);
  f1.Rsol_other.click();
  EXPECT_EQ(p.st->solver.radio, SolverRadio::other);
}

TEST(SolverPanel, OpeningHidesTheStylePanelAndCaptionsFollowTheLanguage) {
  for (bool english : {false, true}) {
    Panel p(english);
    p.f1.Set_Whole_Style.visible = true;
    p.f1.y_solve.click();
    EXPECT_FALSE(p.f1.Set_Whole_Style.visible);
    EXPECT_EQ(p.f1.Set_Whole_Style.left, 120);
    EXPECT_EQ(p.f1.a_panel3.caption, english ? "Set Solver" : "ソルバー設定");
    EXPECT_EQ(p.f1.sol_Set_panel.caption, english ? "Set" : "設定(保存)");
    EXPECT_EQ(p.f1.sol_close_panel.caption, english ? "Close" : "閉じる");
    EXPECT_EQ(p.f1.p_cal.caption, english ? "Check" : "確認");
    EXPECT_EQ(p.f1.Edit23.text(), english ? "No use" : "未使用");
    EXPECT_EQ(p.f1.T_Other.text(), english ? "Using Batch making Script" : "Other　バッチ編集ファイルを用いてバッチファイルを設定");
    // Closing with the copy wait "*" hides the manual end-detection button.
    p.f1.bch_wait.set_text("*");
    p.f1.sol_close_panel.click();
    EXPECT_FALSE(p.f1.shudou.visible);
    EXPECT_TRUE(p.f1.BitBtn_KHYOUJI_1.visible);
  }
}

}  // namespace

namespace {

// The run time limit box: applied by saving and by closing, in hours, "0" or the no-limit item for none; a
// text that is no such number is refused with a message and the limit in force is shown again.
TEST(SolverPanel, RunTimeLimitIsAppliedBySavingAndByClosing) {
  Panel p(true);
  auto& runs = p.st->solver.runs;
  p.f1.y_solve.click();
  EXPECT_EQ(p.f1.run_limit_label.caption, "Run time limit (hours)");
  EXPECT_EQ(p.f1.run_limit.text(), "24");
  const struct {
    const char* typed;
    std::uint32_t ms;   // the limit after saving
    const char* shown;  // the box after saving
    bool refused;
  } cases[] = {
      {"2", 7200000u, "2", false},         {" 0.5 h", 1800000u, "0.5", false}, {"No limit", 0u, "No limit", false},
      {"abc", 0u, "No limit", true},       {"6", 21600000u, "6", false},     {"-1", 21600000u, "6", true},
      {"1001", 21600000u, "6", true},      {"", 21600000u, "6", true},       {"0", 0u, "No limit", false},
      {"1000", 3600000000u, "1000", false}, {"nan", 3600000000u, "1000", true},
  };
  for (const auto& c : cases) {
    p.st->plat.dialogs.shown.clear();
    p.f1.run_limit.set_text(c.typed);
    p.f1.sol_Set_panel.click();
    EXPECT_EQ(runs.run_timeout_ms, c.ms) << c.typed;
    EXPECT_EQ(p.f1.run_limit.text(), c.shown) << c.typed;
    const auto boxes = p.boxes();
    const bool refused = std::any_of(boxes.begin(), boxes.end(), [](const std::string& b) { return b.rfind("ERROR the run time limit", 0) == 0; });
    EXPECT_EQ(refused, c.refused) << c.typed;
  }
  // Typed and the panel closed: the typed limit is not lost, it holds and shows again on the
  // next opening; a bad text typed before closing is refused as by saving.
  p.f1.run_limit.set_text("3");
  p.f1.sol_close_panel.click();
  EXPECT_FALSE(p.f1.a_panel.visible);
  EXPECT_EQ(runs.run_timeout_ms, 10800000u);
  p.f1.y_solve.click();
  EXPECT_EQ(p.f1.run_limit.text(), "3");
  p.st->plat.dialogs.shown.clear();
  p.f1.run_limit.set_text("soon");
  p.f1.sol_close_panel.click();
  EXPECT_EQ(runs.run_timeout_ms, 10800000u);
  ASSERT_EQ(p.boxes().size(), 1u);
  EXPECT_EQ(p.boxes()[0], "ERROR the run time limit must be a number of hours from 0 (no limit) to 1000: soon");
  EXPECT_EQ(p.f1.run_limit.text(), "3");
}

}  // namespace
