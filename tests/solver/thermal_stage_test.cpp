// The second, thermal-stress stage of a slot started from a hand-written tolva_bat2.bat (as the
// thermal-stress stage writes it) running the stand-in solver through the batch runner: its row
// in the thermal-stress rows, its refusals, and the temperature result kept unless the stage was
// sound.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "core/app_state.h"
#include "core/batch_run_state.h"
#include "core/number_format.h"
#include "core/solver_state.h"
#include "core/state.h"
#include "platform/platform.h"
#include "script/run_state.h"
#include "script/script_state.h"
#include "solver/batch_loop.h"
#include "solver/batch_slots.h"
#include "solver/completion_monitor.h"
#include "solver/fake_solver_bench.h"
#include "solver/run_start.h"
#include "support/test_state.h"
#include "forms/forms.h"
#include "forms/TForm1_params.h"
#include "forms/TForm1_solver.h"
#include "forms/TForm1_status.h"

namespace {

// Slot 1 after a FrontISTR heat run whose CalculiX stress deck C:\data\pipe_S.inp is registered
// as entry 3; the temperature result is entry 2.
struct Stage : FakeSolverBench {
  explicit Stage(const std::string& name, const char* mode = "ok") : FakeSolverBench(name, mode, false, "pipe_S.inp") {
    std::ofstream(root + "/C/data/pipe.vis_psf.0000.inp") << "temperatures\n";
    auto& row = st->solver.runs.batch_slot_files[1];
    row[1] = "C:\\data\\pipe.msh";
    row[2] = "C:\\data\\pipe.vis_psf.0000.inp";
    row[3] = "C:\\data\\pipe_S.inp";
    row[4] = "C:\\data\\pipe_S.frd";
    st->forms.form1_solver.cdata_1.set_checked(true);
  }
  // The stage-two batch: the stand-in solver on the stress deck, then the listing of its result
  // (unless `listing` is false).
  void batch(bool listing = true) {
    const std::string solver = solver_path();
    std::ofstream f(root + "/C/TOLVATEMP/tolva_bat2.bat");
    f << "C:\r\nCD \"C:\\data\"\r\n\"" << solver << "\" \"C:\\data\\pipe_S\"\r\n";
    if (listing) f << "dir \"C:\\data\\pipe_S.frd\" > \"C:\\TOLVATEMP\\ktdir.out\"\r\n";
  }
  // keisan_2 and ktemp_check2 as the batch loop calls them.
  bool run() {
    st->solver.runs.run_start_tick = st->plat.clock->now_ms();
    solver::keisan_2(*st, 1, 40);
    if (st->solver.runs.last_outcome != core::RunOutcome::completed) return false;
    return solver::ktemp_check2(*st, 1, 40);
  }
};

TEST(ThermalStage, ASoundStageIsReportedInTheThermalStressRow) {
  Stage s("stage2_sound");
  auto& f1 = s.st->forms;
  s.batch();
  f1.form1_solver.Delete_ondo_radio.set_checked(true);
  EXPECT_TRUE(s.run());
  EXPECT_TRUE(s.exists("C/data/pipe_S.frd"));
  EXPECT_EQ(f1.form1_solver.Static_1.text(), "pipe_S.inp→pipe_S.frd");
  EXPECT_EQ(f1.form1_solver.Static_1.color, gui::clAqua);
  EXPECT_EQ(f1.form1_solver.syou1.color, gui::clAqua);
  EXPECT_EQ(f1.form1_solver.stime1.color, gui::clAqua);
  EXPECT_EQ(f1.form1_solver.syou1.text(), "0");
  EXPECT_EQ(f1.form1_solver.stime1.text().substr(0, 9), "CalculiX ");
  EXPECT_TRUE(f1.form1_solver.syou1.visible);
  EXPECT_FALSE(f1.form1_solver.cdata_1.checked());
  EXPECT_EQ(f1.form1_status.StatusBar3.panels[1].text, "  熱応力計算を完了しました。");
  EXPECT_FALSE(s.st->solver.runs.calc_running);
  EXPECT_EQ(s.st->script.run.panel_lock, 0);
  // The deck's own solver code is recognised for the slot.
  EXPECT_EQ(s.st->solver.batch_solver_code[1], 40);
  // After a sound stage the temperature result goes, as the panel asks.
  EXPECT_FALSE(s.exists("C/data/pipe.vis_psf.0000.inp"));
}

TEST(ThermalStage, RefusedAndFailedStagesKeepTheTemperatures) {
  {
    // No stage-two batch: the heat-transfer stage left nothing to run.
    Stage s("stage2_missing");
    s.st->forms.form1_solver.Delete_ondo_radio.set_checked(true);
    EXPECT_FALSE(s.run());
    EXPECT_EQ(s.st->forms.form1_status.StatusBar2.panels[0].text, "計算できません。伝熱計算に問題があります。");
    EXPECT_FALSE(s.st->solver.runs.calc_running);
    EXPECT_TRUE(s.exists("C/data/pipe.vis_psf.0000.inp"));
  }
  {
    // A batch that never writes the listing is not started (its wait would never end).
    Stage s("stage2_nolisting");
    s.batch(false);
    EXPECT_FALSE(s.run());
    EXPECT_EQ(s.st->solver.runs.last_outcome, core::RunOutcome::refused);
    EXPECT_EQ(s.st->forms.form1_solver.Static_1.text(), "バッチファイル C:\\TOLVATEMP\\tolva_bat2.bat が不適切です");
    EXPECT_FALSE(s.exists("C/data/pipe_S.frd"));
    EXPECT_FALSE(s.st->solver.runs.calc_running);
  }
  for (const char* mode : {"fail", "truncated"}) {
    // A solver that fails or cuts its result short: red row, temperatures kept.
    Stage s(std::string("stage2_") + mode, mode);
    s.batch();
    s.st->forms.form1_solver.Delete_ondo_radio.set_checked(true);
    EXPECT_FALSE(s.run()) << mode;
    EXPECT_EQ(s.st->forms.form1_solver.Static_1.color, core::RColor(255, 0, 0)) << mode;
    EXPECT_FALSE(s.st->forms.form1_status.StatusBar2.panels[0].text.empty()) << mode;
    EXPECT_TRUE(s.exists("C/data/pipe.vis_psf.0000.inp")) << mode;
    EXPECT_FALSE(s.st->solver.runs.calc_running) << mode;
  }
}

TEST(ThermalStage, HeatExchangerPlausibilityStopsTheBatch) {
  // Kind 11 with a result of 1 thousand bytes: 1000 nodes give a ratio of 0.001, outside the
  // band, so the row turns red and the batch stops.
  Stage s("stage2_band");
  auto& f1 = s.st->forms;
  s.batch();
  s.st->app.Qz_mode = 1;
  f1.form1_params.Batch_Panel2.visible = true;
  s.st->solver.runs.run_node_count = 1000;
  s.st->solver.runs.run_start_tick = s.st->plat.clock->now_ms();
  solver::keisan_2(*s.st, 1, 11);
  ASSERT_EQ(s.st->solver.runs.last_outcome, core::RunOutcome::completed);
  EXPECT_FALSE(solver::ktemp_check2(*s.st, 1, 11));
  EXPECT_EQ(f1.form1_solver.Static_1.color, core::RColor(255, 0, 0));
  EXPECT_TRUE(s.st->stop_flag);
  EXPECT_EQ(f1.form1_solver.Static_1.text(), "pipe_S.inp→pipe_S.out");
}

}  // namespace
