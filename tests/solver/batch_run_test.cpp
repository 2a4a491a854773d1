// Batch runs through the batch panel with a stand-in solver: a sound run is reported aqua with
// its size and time; a run that fails, writes nothing, cuts its result short or never ends is
// never shown as a good result, and the window is left unlocked.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/batch_run_state.h"
#include "core/model_tables.h"
#include "core/number_format.h"
#include "core/output_plan.h"
#include "core/solver_state.h"
#include "core/state.h"
#include "platform/batch.h"
#include "gui/widgets.h"
#include "platform/platform.h"
#include "script/run_state.h"
#include "script/script_state.h"
#include "solver/batch_loop.h"
#include "solver/batch_slots.h"
#include "solver/fake_solver_bench.h"
#include "solver/run_batch_files.h"
#include "solver/run_history.h"
#include "solver/run_start.h"
#include "solver/solver_panel.h"
#include "support/test_state.h"
#include "forms/forms.h"
#include "forms/TForm1_busy.h"
#include "forms/TForm1_coords.h"
#include "forms/TForm1_menus.h"
#include "forms/TForm1_toprow.h"
#include "forms/TForm1_view.h"
#include "forms/TForm1_read.h"
#include "forms/TForm1_solver.h"
#include "forms/TForm1_status.h"
#include "forms/TForm1.h"
#include "forms/TForm17.h"
#include "ui/settings_positional.h"
#include "view/picture_state.h"

namespace {

namespace fs = std::filesystem;

std::string utf8(const char8_t* s) { return reinterpret_cast<const char*>(s); }

// The stand-in solver as CalculiX row 1; the deck C:\data\cube.inp registered in slot 1 as a
// save registers it.
struct Bench : FakeSolverBench {
  explicit Bench(const std::string& name, const char* mode = "ok") : FakeSolverBench(name, mode, true, "cube.inp") {
    st->forms.form1_solver.E_CAL.set_text(solver_path());
    solver::attach_batch_panel(*st);
    // As the main window's creation leaves them.
    st->forms.form1_busy.Teisi.visible = false;
    st->forms.form1_busy.B_teisi.visible = false;
    register_slot(1, "C:\\data\\cube.inp");
  }
  void register_slot(int k, const std::string& deck) {
    st->solver.runs.batch_slot_files[std::size_t(k)][1] = deck;
    solver::touroku_bfile_a(*st, k);
  }
  gui::Color file_colour(int k) const { return st->forms.form1_solver.slot_file_boxes[k]->color; }
  void expect_unlocked() const {
    EXPECT_FALSE(st->solver.runs.calc_running);
    EXPECT_EQ(st->script.run.panel_lock, 0);
    EXPECT_FALSE(st->forms.form1_busy.Teisi.visible);
    EXPECT_TRUE(st->forms.form1_coords.B_Start.visible);
  }
};

TEST(BatchRun, ASoundRunIsReportedAquaWithSizeAndTime) {
  Bench b("sound");
  auto& f1 = b.st->forms;
  EXPECT_EQ(b.st->solver.batch_solver_code[1], 40);
  EXPECT_TRUE(f1.form1_solver.cdata_1.checked());
  // The parameter picture the deck's save left beside it.
  std::ofstream(b.linux_of("C/data/cube_temp.jpg"), std::ios::binary) << "JPEGBYTES";
  // The script's model of one node, number 7.
  auto& m = b.st->model;
  m.node_count = 1;
  m.node_num[1] = 7;
  m.node_num_to_idx[7] = 1;
  f1.form1_coords.B_Start.click();
  EXPECT_EQ(m.node_num_to_idx[7], 0) << "the model left by the batch has no node lookups";
  EXPECT_EQ(b.st->solver.runs.last_outcome, core::RunOutcome::completed);
  EXPECT_TRUE(fs::exists(b.linux_of("C/data/cube.frd")));
  EXPECT_FALSE(fs::exists(b.linux_of("C/data/cube.dat")));  // deleted by the in-place batch
  // After the run the picture takes the name for a CalculiX run.
  EXPECT_TRUE(fs::exists(b.linux_of("C/data/cube.jpg")));
  EXPECT_FALSE(fs::exists(b.linux_of("C/data/cube_temp.jpg")));
  EXPECT_EQ(b.file_colour(1), gui::clAqua);
  EXPECT_EQ(f1.form1_solver.you1.color, gui::clAqua);
  EXPECT_EQ(f1.form1_solver.bfe1.text(), "cube.inp→cube.frd");
  EXPECT_EQ(f1.form1_solver.you1.text(), " 0");
  EXPECT_EQ(f1.form1_solver.jika1.text().substr(0, 5), " Cal ");
  EXPECT_FALSE(f1.form1_solver.cdata_1.checked());
  EXPECT_EQ(b.st->solver.runs.batch_slot_files[1][2], "C:\\data\\cube.frd");
  EXPECT_EQ(f1.form1_status.StatusBar3.panels[1].text, "  計算を完了しました。");
  EXPECT_EQ(b.st->model.node_count, -1);
  b.expect_unlocked();
}

// A solver run only through its batch-editing template (code 500, "other") runs from the batch
// panel: it has no program of its own to be found missing, its batch is the template's, and as
// its batch names no result of its own, the listing is what reports the end (aqua). Marc (20),
// which always runs through its template, is reported the same way.
TEST(BatchRun, ATemplateSolverRunsFromTheBatchPanel) {
  for (const double code : {500.0, 20.0}) {
    Bench b(code == 500 ? "template_other" : "template_marc");
    auto& runs = b.st->solver.runs;
    auto& f1 = b.st->forms;
    b.st->solver.batch_solver_code[1] = code;
    // The template: the stand-in called on the deck in its own folder, then the listing.
    const std::string tmpl = "C:\\TOLVATEMP\\TOLVANRIX\\batch_make_other.txt";
    fs::create_directories(b.linux_of("C/TOLVATEMP/TOLVANRIX"));
    std::ofstream(b.linux_of("C/TOLVATEMP/TOLVANRIX/batch_make_other.txt"), std::ios::binary)
        << "nyuuryoku\r\nrun_o.bat\r\n\r\n\"" << FakeSolverBench::solver_path() << "\" aat_2\r\n"
        << "dir aat_2.frd > \"C:\\TOLVATEMP\\ktdir.out\"\r\nend\r\n";
    runs.batch_make_slot_file[1] = tmpl;
    f1.form1_coords.B_Start.click();
    SCOPED_TRACE(code);
    EXPECT_TRUE(fs::exists(b.linux_of("C/data/run_o.bat")));
    EXPECT_TRUE(fs::exists(b.linux_of("C/data/cube.frd")));
    EXPECT_EQ(runs.last_outcome, core::RunOutcome::completed);
    EXPECT_FALSE(f1.form1_solver.a_panel.visible) << "no solver reported missing";
    EXPECT_EQ(b.file_colour(1), gui::clAqua) << f1.form1_status.StatusBar2.panels[0].text;
    EXPECT_FALSE(f1.form1_solver.cdata_1.checked());
    b.expect_unlocked();
  }
}

// A deck the pass does not read (CalculiX) leaves the model in memory as the pass's measure: a
// model of 150 nodes marks what the batch left as a large one (-2). The parameter window offers
// no build on it either.
TEST(BatchRun, AnUnreadDeckMeasuresThePassByTheModelInMemory) {
  Bench b("peak");
  State& st = *b.st;
  auto& m = st.model;
  m.node_count = 150;
  for (std::int32_t i = 1; i <= 150; ++i) m.node_num[std::size_t(i)] = i;
  m.elem_count = 0;
  st.forms.form17.Button1.visible = st.forms.form17.Button4.visible = st.forms.form17.Button8.visible = true;
  st.forms.form1_coords.B_Start.click();
  EXPECT_EQ(b.file_colour(1), gui::clAqua);
  EXPECT_EQ(st.solver.runs.batch_peak[0], 150);
  EXPECT_EQ(st.solver.runs.batch_peak[1], 150);
  EXPECT_EQ(m.node_count, -2);
  EXPECT_FALSE(st.forms.form17.Button1.visible);
  EXPECT_FALSE(st.forms.form17.Button4.visible);
  EXPECT_FALSE(st.forms.form17.Button8.visible);
  b.expect_unlocked();
}

// While the solver runs the window shows the run: the slot's row light yellow with the deck and
// the solver, the running banners, the start message, the emergency stop buttons, and the panel,
// the model's menus and the Close command locked; its stop button ends the wait.
TEST(BatchRun, WhileTheSolverRunsTheWindowShowsTheRun) {
  Bench b("running", "hang");
  State& st = *b.st;
  auto& f1 = st.forms;
  struct Seen {
    bool caught = false;
    std::string file_text, banner, banner_2, started;
    gui::Color file_colour = 0, size_colour = 0;
    bool size_shown = true, emergency = false, close_enabled = true, start_shown = true, settings_enabled = true,
         ticks_enabled = true;
    std::int32_t lock = 0;
  } seen;
  std::function<void()> watch = [&] {
    if (!st.solver.runs.calc_running || !f1.form1_view.kinkyuu_panel_R1.visible) {
      st.gui.post(watch);
      return;
    }
    seen.caught = true;
    seen.file_text = f1.form1_solver.bfe1.text();
    seen.file_colour = f1.form1_solver.bfe1.color;
    seen.size_colour = f1.form1_solver.you1.color;
    seen.size_shown = f1.form1_solver.you1.visible;
    seen.banner = f1.form1_busy.B_teisi.caption;
    seen.banner_2 = f1.form1_busy.b_teisi_2.caption;
    seen.started = f1.form1_status.StatusBar3.panels[1].text;
    seen.emergency = f1.form1_view.kinkyuu_panel_L1.visible;
    seen.close_enabled = f1.form1_window.system_close_enabled;
    seen.start_shown = f1.form1_coords.B_Start.visible;
    seen.settings_enabled = f1.form1_menus.settei.enabled;
    seen.ticks_enabled = f1.form1_solver.cdata_1.enabled;
    seen.lock = st.script.run.panel_lock;
    f1.form1_busy.Teisi.click();
  };
  st.gui.post(watch);
  f1.form1_coords.B_Start.click();
  ASSERT_TRUE(seen.caught) << f1.form1_status.StatusBar2.panels[0].text;
  EXPECT_EQ(seen.file_text, "cube.inp   Solver   CalculiX");
  EXPECT_EQ(seen.file_colour, core::RColor(255, 255, 155));
  EXPECT_EQ(seen.size_colour, core::RColor(255, 255, 155));
  EXPECT_FALSE(seen.size_shown);
  EXPECT_EQ(seen.banner, "** CalculiX **");
  EXPECT_EQ(seen.banner_2, "*****   ** CalculiX **   *****");
  EXPECT_EQ(seen.started, "  計算を開始しました。");
  EXPECT_TRUE(seen.emergency);
  EXPECT_FALSE(seen.close_enabled);
  EXPECT_FALSE(seen.start_shown);
  EXPECT_FALSE(seen.settings_enabled);
  EXPECT_FALSE(seen.ticks_enabled);
  EXPECT_EQ(seen.lock, 1);
  // Stopped: said so, and the window is free again with the emergency buttons gone.
  EXPECT_EQ(st.plat.dialogs.shown.back().text, "計算を停止させました");
  EXPECT_FALSE(f1.form1_view.kinkyuu_panel_R1.visible);
  EXPECT_TRUE(f1.form1_window.system_close_enabled);
  EXPECT_TRUE(f1.form1_menus.settei.enabled);
  b.expect_unlocked();
}

// The start keeps the file menu as it found it, gives back the registered views a pass changed,
// and locks the panel buttons while the solver runs.
TEST(BatchRun, TheStartKeepsTheFileMenuAndTheRegisteredViews) {
  Bench b("keeps");
  State& st = *b.st;
  auto& w = st.forms.form1;
  w.RfOvant.visible = false;
  w.read_para_QZ_Nomi.enabled = false;
  w.Output_1.enabled = true;
  st.output_plan.out_file_range[0] = 2;  // a script of two output files
  st.forms.form17.cancel_1.enabled = true;
  w.jyouhou_h.checked = true;
  const auto views = st.picture.view_table;
  bool arrows_during_run = true;
  st.gui.post([&st, &arrows_during_run] {
    st.picture.view_table[5][1] += 77;
    arrows_during_run = st.forms.form1.Panel_UP.visible || st.forms.form1.Panel_DN.visible;
  });
  w.B_Start.click();
  EXPECT_EQ(b.file_colour(1), gui::clAqua);
  EXPECT_FALSE(arrows_during_run);
  EXPECT_TRUE(w.Panel_UP.visible);
  EXPECT_EQ(st.picture.view_table, views);
  EXPECT_FALSE(w.RfOvant.visible);
  EXPECT_FALSE(w.read_para_QZ_Nomi.enabled);
  EXPECT_FALSE(w.Output_1.enabled);
  EXPECT_FALSE(st.forms.form17.cancel_1.enabled);
  EXPECT_FALSE(w.jyouhou_h.checked);
  b.expect_unlocked();
}

TEST(BatchRun, FailedRunsAreNeverShownAsGoodResults) {
  struct Case {
    const char* mode;
    bool stale_result;  // a result of an earlier run lies beside the deck
  };
  const Case cases[] = {{"fail", false}, {"nothing", false}, {"nothing", true}, {"truncated", false}};
  for (const Case& c : cases) {
    Bench b(std::string("fail_") + c.mode + (c.stale_result ? "_stale" : ""), c.mode);
    if (c.stale_result) std::ofstream(b.linux_of("C/data/cube.frd")) << " 9999\n";
    b.register_slot(2, "C:\\data\\cube.inp");
    b.st->forms.form1_coords.B_Start.click();
    EXPECT_EQ(b.file_colour(1), core::RColor(255, 0, 0)) << c.mode;
    // Said as an error, as every failure is.
    EXPECT_EQ(b.st->forms.form1_status.StatusBar2.panels[0].text.rfind(b.st->english_ui ? "ERROR" : "エラー", 0), 0u) << c.mode << ": " << b.st->forms.form1_status.StatusBar2.panels[0].text;
    // The batch ends at the first failure: slot 2 is not run.
    EXPECT_TRUE(b.st->forms.form1_solver.cdata_2.checked()) << c.mode;
    EXPECT_NE(b.file_colour(2), gui::clAqua) << c.mode;
    b.expect_unlocked();
  }
}

TEST(BatchRun, ARunThatNeverEndsIsStoppedByTheStopButton) {
  Bench b("hang_stop", "hang");
  auto& f1 = b.st->forms;
  int pumped = 0;
  // Events posted while the solver runs are handled: the wait pumps messages. The stop button
  // is pressed from the queue after a few of them.
  std::function<void()> tick = [&] {
    ++pumped;
    if (pumped == 20) {
      f1.form1_busy.Teisi.click();
    } else {
      b.st->gui.post(tick);
    }
  };
  b.st->gui.post(tick);
  f1.form1_coords.B_Start.click();
  EXPECT_EQ(pumped, 20);
  EXPECT_EQ(b.st->solver.runs.last_outcome, core::RunOutcome::stopped);
  EXPECT_TRUE(b.st->stop_flag);
  ASSERT_FALSE(b.st->plat.dialogs.shown.empty());
  EXPECT_EQ(b.st->plat.dialogs.shown.back().text, "計算を停止させました");
  EXPECT_NE(b.file_colour(1), gui::clAqua);
  EXPECT_EQ(b.st->solver.runs.run_group, 0);
  b.expect_unlocked();
}

// A stage one that did not run to its end does not stay shown as running (light yellow, the
// solver named in the file box): after a stop its row shows the deck again, white and still
// ticked for another start, with the stop in the main window's status bar; a batch that ended
// without its listing shows its row red, both status bars saying why.
TEST(BatchRun, AStageThatDidNotEndIsNotShownAsRunning) {
  const gui::Color running = core::RColor(255, 255, 155);
  {
    Bench b("unfinished_stop", "hang");
    auto& f1 = b.st->forms;
    int pumped = 0;
    std::function<void()> tick = [&] {
      if (++pumped == 20) f1.form1_busy.Teisi.click();
      else b.st->gui.post(tick);
    };
    b.st->gui.post(tick);
    f1.form1_coords.B_Start.click();
    ASSERT_EQ(b.st->solver.runs.last_outcome, core::RunOutcome::stopped);
    EXPECT_EQ(f1.form1_solver.bfe1.text(), "cube.inp");
    EXPECT_EQ(b.file_colour(1), gui::clWhite);
    EXPECT_TRUE(f1.form1_solver.you1.visible);
    EXPECT_NE(f1.form1_solver.you1.color, running);
    EXPECT_TRUE(f1.form1_solver.cdata_1.checked());
    EXPECT_EQ(f1.form1_status.StatusBar3.panels[1].text, "  計算を停止させました。");
  }
  {
    Bench b("unfinished_no_listing", "ok");
    auto& f1 = b.st->forms;
    auto& runs = b.st->solver.runs;
    // A batch that passes the check (its second line lists into the work folder) but ends first.
    runs.run_bat_file = "C:\\TOLVATEMP\\tolva_bat.bat";
    runs.run_folder = "C:\\TOLVATEMP\\";
    std::ofstream(b.linux_of("C/TOLVATEMP/tolva_bat.bat"), std::ios::binary)
        << "exit\r\ndir \"C:\\data\\cube.frd\" > \"C:\\TOLVATEMP\\ktdir.out\"\r\n";
    solver::keisan(*b.st, 1, false);
    ASSERT_EQ(runs.last_outcome, core::RunOutcome::no_listing);
    EXPECT_EQ(f1.form1_solver.bfe1.text(), "cube.inp");
    EXPECT_EQ(b.file_colour(1), core::RColor(255, 0, 0));
    EXPECT_EQ(f1.form1_solver.you1.color, core::RColor(255, 0, 0));
    EXPECT_TRUE(f1.form1_solver.you1.visible);
    const std::string said = f1.form1_status.StatusBar2.panels[0].text;
    EXPECT_EQ(said.rfind("ERROR The run ended without writing its listing", 0), 0u) << said;
    EXPECT_EQ(f1.form1_status.StatusBar3.panels[1].text, said);
  }
}

TEST(BatchRun, ARunThatNeverEndsIsStoppedByItsTimeLimit) {
  Bench b("hang_timeout", "hang");
  b.st->solver.runs.run_timeout_ms = 300;
  b.st->forms.form1_coords.B_Start.click();
  EXPECT_EQ(b.st->solver.runs.last_outcome, core::RunOutcome::stopped);
  EXPECT_NE(b.st->forms.form1_status.StatusBar2.panels[0].text.find("time limit"), std::string::npos);
  EXPECT_NE(b.file_colour(1), gui::clAqua);
  b.expect_unlocked();
}

TEST(BatchRun, TheTimeLimitSetOnTheSolverPanelStopsARun) {
  Bench b("hang_panel_limit", "hang");
  auto& f1 = b.st->forms;
  solver::attach_solver_panel(*b.st, &ui::Wsetfile_F2);
  f1.form1_menus.y_solve.click();
  f1.form1_solver.run_limit.set_text("0.0001");  // 0.36 s
  f1.form1_solver.sol_Set_panel.click();
  f1.form1_solver.sol_close_panel.click();
  f1.form1_coords.B_Start.click();
  EXPECT_EQ(b.st->solver.runs.last_outcome, core::RunOutcome::stopped);
  EXPECT_NE(f1.form1_status.StatusBar2.panels[0].text.find("time limit"), std::string::npos) << f1.form1_status.StatusBar2.panels[0].text;
  EXPECT_NE(b.file_colour(1), gui::clAqua);
  b.expect_unlocked();
}

// Whether a process has ended (a zombie that no one reaps counts as ended).
bool process_gone(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), {});
  const std::size_t paren = text.rfind(')');
  return text.empty() || (paren != std::string::npos && paren + 2 < text.size() && text[paren + 2] == 'Z');
}

// A SIGTERM or SIGINT to the program during a run ends the run's batch, its solver and the
// solver's children, as the stop button does, and the program ends as the signal says.
TEST(BatchRun, ATerminationSignalEndsTheRunWithTheProgram) {
  for (const int sig : {SIGTERM, SIGINT}) {
    const std::string pids = test_temp_dir("signal_pids") + "/pids";
    setenv("TOLVA_FAKE_SOLVER_PIDS", pids.c_str(), 1);
    const pid_t program = fork();
    if (program == 0) {
      Bench b("signal", "hang");
      platform::end_batch_groups_on_termination();
      b.st->forms.form1_coords.B_Start.click();
      _exit(0);  // a hanging run never gets here
    }
    unsetenv("TOLVA_FAKE_SOLVER_PIDS");
    ASSERT_GT(program, 0);
    for (int i = 0; i < 1000 && !fs::exists(pids); ++i) usleep(10000);
    pid_t solver = 0, child = 0;
    std::ifstream(pids) >> solver >> child;
    ASSERT_GT(solver, 0) << "the stand-in solver did not start";
    ASSERT_GT(child, 0);
    kill(program, sig);
    int status = 0;
    ASSERT_EQ(waitpid(program, &status, 0), program);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << status;
    for (int i = 0; i < 500 && !(process_gone(solver) && process_gone(child)); ++i) usleep(10000);
    EXPECT_TRUE(process_gone(solver)) << sig;
    EXPECT_TRUE(process_gone(child)) << sig;
    if (!process_gone(solver)) kill(solver, SIGKILL);
    if (!process_gone(child)) kill(child, SIGKILL);
  }
}

// Without a limit of its own a run that never ends is stopped after a day, not left forever.
TEST(BatchRun, ARunHasATimeLimitByDefault) {
  // A clock on which every wait of the poll is an hour.
  struct HourClock : platform::Clock {
    std::uint32_t now = 0;
    std::uint32_t now_ms() override { return now; }
    void sleep_ms(std::uint32_t ms) override {
      now += 3600u * 1000;
      usleep(ms * 1000);
    }
  };
  Bench b("default_limit", "hang");
  auto clock = std::make_unique<HourClock>();
  const HourClock& hours = *clock;
  b.st->plat.clock = std::move(clock);
  b.st->forms.form1_coords.B_Start.click();
  EXPECT_EQ(b.st->solver.runs.last_outcome, core::RunOutcome::stopped);
  EXPECT_NE(b.st->forms.form1_status.StatusBar2.panels[0].text.find("time limit"), std::string::npos);
  EXPECT_GE(hours.now, 24u * 3600 * 1000);
  EXPECT_LE(hours.now, 100u * 3600 * 1000);
  b.expect_unlocked();
}

TEST(BatchRun, ARefusedBatchIsGreyAndUnlocksTheWindow) {
  Bench b("refused");
  // A batch without its listing line: the check refuses it, nothing starts.
  b.st->solver.runs.run_bat_file = "C:\\TOLVATEMP\\tolva_bat.bat";
  std::ofstream(b.linux_of("C/TOLVATEMP/tolva_bat.bat")) << "dir \"x\" > \"C:\\TOLVATEMP\\ktdir.out\"\r\necho\r\n";
  solver::keisan(*b.st, 1, false);
  EXPECT_EQ(b.st->solver.runs.last_outcome, core::RunOutcome::refused);
  EXPECT_EQ(b.file_colour(1), core::RColor(100, 100, 100));
  EXPECT_EQ(b.st->forms.form1_solver.bfe1.text(), "バッチファイル C:\\TOLVATEMP\\tolva_bat.bat が不適切です");
  EXPECT_FALSE(b.st->solver.runs.calc_running);
  EXPECT_EQ(b.st->script.run.panel_lock, 0);
}

TEST(BatchRun, BadSlotsAreReportedAndNothingRuns) {
  {
    // A deck that was removed after its registration.
    Bench b("missing_deck");
    fs::remove(b.linux_of("C/data/cube.inp"));
    b.st->forms.form1_coords.B_Start.click();
    // Said as an error, with the slot and the deck.
    EXPECT_EQ(b.st->forms.form1_status.StatusBar2.panels[0].text, "ERROR The deck of slot 1 does not exist: C:\\data\\cube.inp");
    EXPECT_EQ(b.file_colour(1), core::RColor(255, 0, 0));
    EXPECT_FALSE(fs::exists(b.linux_of("C/TOLVATEMP/tolva_bat.bat")));
    b.expect_unlocked();
  }
  {
    // A solver path that names nothing: the slot turns green with the message, no batch runs.
    Bench b("no_solver");
    b.st->forms.form1_solver.E_CAL.set_text("C:\\nowhere\\solver_without_program");
    // The settings panel's layout puts it high; the import panel stands below that place.
    b.st->handlers.solve_panel_set = [](State& s) { s.forms.form1_solver.a_panel.top = 40; };
    auto& import_panel = b.st->forms.form1.torikomi;
    import_panel.visible = true;
    import_panel.top = 100;
    import_panel.height = 60;
    b.st->forms.form1_coords.B_Start.click();
    EXPECT_EQ(b.file_colour(1), core::RColor(0, 128, 0));
    // CalculiX, chosen as the window starts, is not named; NISA names itself by its row's label
    // and version.
    EXPECT_EQ(b.st->forms.form1_status.StatusBar2.panels[0].text, " Solver  Does not exist.");
    EXPECT_TRUE(b.st->forms.form1_solver.a_panel.visible);
    EXPECT_EQ(b.st->forms.form1_solver.a_panel.top, 163) << "laid out, then moved below the import panel";
    EXPECT_FALSE(fs::exists(b.linux_of("C/data/cube.frd")));
    b.expect_unlocked();
  }
}

// The deck's check read decides the pass: an error of its own ends it before the run with the
// error word in the batch panel's status bar; an error the last script run left does not.
TEST(BatchRun, OnlyTheCheckReadsOwnErrorEndsThePass) {
  {
    Bench b("read_error");
    // A NISA deck whose last element has no node line: its check read fails.
    std::ofstream(b.linux_of("C/data/big.nis")) << "*NODES\n1, 0, 0, 0, 0.0, 0.0, 0.0,\n*ELEMENTS\n1, 7, 2, 5,\n";
    b.register_slot(1, "C:\\data\\big.nis");
    b.st->solver.batch_solver_code[1] = 1;
    b.st->solver.radio = core::SolverRadio::nis;
    b.st->forms.form1_solver.E_Nis.set_text(Bench::solver_path());
    b.st->forms.form1_coords.B_Start.click();
    const std::string& status = b.st->forms.form1_status.StatusBar2.panels[0].text;
    // Far from every capacity: the word alone.
    EXPECT_EQ(status, "エラーです");
    EXPECT_FALSE(b.exists("C/TOLVATEMP/ktdir.out"));
    EXPECT_NE(b.st->solver.runs.last_outcome, core::RunOutcome::completed);
    b.expect_unlocked();
  }
  {
    Bench b("stale_error");
    b.st->script_error = true;  // the last script run ended with an error
    b.st->forms.form1_coords.B_Start.click();
    EXPECT_EQ(b.st->solver.runs.last_outcome, core::RunOutcome::completed);
    EXPECT_EQ(b.file_colour(1), gui::clAqua);
    b.expect_unlocked();
  }
}

TEST(BatchRun, NamesWithSpacesAndJapaneseRun) {
  Bench b("names");
  // Linux names are UTF-8; the program's own texts CP932.
  const std::string folder = b.linux_of(utf8(u8"C/my data/解析"));
  fs::create_directories(folder);
  std::ofstream(folder + utf8(u8"/立方体 1.inp")) << FakeSolverBench::kDeck;
  b.register_slot(1, "C:\\my data\\解析\\立方体 1.inp");
  b.st->forms.form1_coords.B_Start.click();
  EXPECT_EQ(b.file_colour(1), gui::clAqua) << b.st->forms.form1_status.StatusBar2.panels[0].text;
  EXPECT_TRUE(fs::exists(folder + utf8(u8"/立方体 1.frd")));
}

TEST(BatchRun, TheGuardRefusesWhileAJobMayRun) {
  Bench b("guard");
  b.st->forms.form1_busy.Teisi.visible = true;
  EXPECT_FALSE(solver::teisi_kenti(*b.st));
  EXPECT_EQ(b.st->plat.dialogs.shown.back().text, "Please Push Stop Button. Before Processing Script.");
  b.st->forms.form1_coords.B_Start.click();
  EXPECT_FALSE(fs::exists(b.linux_of("C/data/cube.frd")));
}

// Every press of the start button gives the design data panel's title its black font back, also
// when no slot is ticked and nothing runs.
TEST(BatchRun, TheStartButtonBlackensTheDesignDataTitle) {
  Bench b("title_font");
  auto& title = b.st->forms.form1_toprow.Qv_PANEL_TOP;
  b.st->forms.form1_solver.cdata_1.set_checked(false);
  title.font.color = gui::clBlue;
  b.st->forms.form1_coords.B_Start.click();
  EXPECT_EQ(title.font.color, gui::clBlack);
  EXPECT_FALSE(fs::exists(b.linux_of("C/data/cube.frd")));
}

TEST(BatchRun, WithRunHistoryOnTheConsoleOutputIsKeptPerSlot) {
  Bench b("history");
  fs::create_directories(b.linux_of("C/Windows/SysWOW64/WindowsPowerShell/v1.0"));
  std::ofstream(b.linux_of("C/Windows/SysWOW64/WindowsPowerShell/v1.0/powershell.exe")) << "";
  solver::attach_run_history(*b.st);
  b.st->forms.form1_read.rireki_set_yes.click();
  ASSERT_TRUE(solver::run_history_on(*b.st));
  b.st->forms.form1_coords.B_Start.click();
  EXPECT_EQ(b.file_colour(1), gui::clAqua) << b.st->forms.form1_status.StatusBar2.panels[0].text;
  EXPECT_TRUE(fs::exists(b.linux_of("C/TOLVATEMP/tolva_bas.bat")));
  EXPECT_TRUE(fs::exists(b.linux_of("C/TOLVATEMP/Rireki_1.txt")));
  EXPECT_TRUE(fs::exists(b.linux_of("C/data/cube.frd")));
}

}  // namespace

namespace {

// The attention signal: "** 1 **" to "** 6 **" on the stop button and the file-name caption,
// then the buttons' own captions in the interface language, a step each 1.5 s (15 s in all),
// window messages processed while it runs.
TEST(BatchRun, TheAttentionSignalCountsAndGivesTheCaptionsBack) {
  struct CountingClock : platform::Clock {
    std::uint32_t now = 0;
    std::uint32_t now_ms() override { return now; }
    void sleep_ms(std::uint32_t ms) override { now += ms; }
  };
  for (const bool english : {false, true}) {
    auto st = make_test_state(2000, english);
    auto clock = std::make_unique<CountingClock>();
    const CountingClock& slept = *clock;
    st->plat.clock = std::move(clock);
    auto& f1 = st->forms.form1;
    std::vector<std::string> seen;
    std::function<void()> watch = [&] {
      if (seen.empty() || seen.back() != f1.Teisi.caption + "|" + f1.batch_label_1.caption)
        seen.push_back(f1.Teisi.caption + "|" + f1.batch_label_1.caption);
      st->gui.post(watch);
    };
    st->gui.post(watch);
    solver::wait_signal(*st);
    const std::string stop = english ? "Stop|File Name" : "停止|ファイル名";
    const std::vector<std::string> expected = {"** 1 **|** 1 **", "** 2 **|** 2 **", "** 3 **|** 3 **",
                                               "** 4 **|** 4 **", "** 5 **|** 5 **", "** 6 **|** 6 **", stop};
    EXPECT_EQ(seen, expected) << english;
    EXPECT_EQ(slept.now, 15000u);
  }
}

}  // namespace
