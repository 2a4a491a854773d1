// The priority-script monitor: the scan order of the watch folders, what counts as a script,
// the output folder, and the cycles with the kernel's notification and without it.
#include "ui/priority_monitor.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <vector>
#include <string>
#include <thread>

#include "app/main_window.h"
#include "core/app_state.h"
#include "core/state.h"
#include "core/view_state.h"
#include "forms/TForm1_busy.h"
#include "forms/TForm1_status.h"
#include "forms/TForm1_toprow.h"
#include "forms/TForm16.h"
#include "forms/forms.h"
#include "gui/widgets.h"
#include "platform/platform.h"
#include "support/probes.h"
#include "support/run_script.h"
#include "support/test_state.h"
#include "ui/startup_slots.h"

namespace fs = std::filesystem;

namespace {

std::string read_all(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// What the save shows in the bottom status bar.
const std::string kSaved = "  カード処理保存なし(高速)";

class Monitor : public ::testing::Test {
 protected:
  void SetUp() override { fresh(); }
  void fresh() {
    st = make_work_folder_state("priority_" + std::to_string(++made), true);
    work = st->plat.env.root + "/C/TOLVATEMP/";
  }
  void drop(const std::string& rel, const std::string& text = "end\n") {
    fs::create_directories(fs::path(work + rel).parent_path());
    std::ofstream(work + rel, std::ios::binary) << text;
  }
  std::string found() { return st->forms.form16.Edit31.text(); }
  // Start-up slot 1 holds a script, so that the run after start runs the found one.
  void register_slot() {
    drop("slot1.kzt", "temp,own,1\nend\n");
    st->slots.kidou_file[1] = "C:\\TOLVATEMP\\slot1.kzt";
    app::attach_main_window(*st);
    st->forms.form1_busy.B_teisi.visible = false;  // no calculation running
  }
  // Stops the cycles at the first pump after `done` holds (or after 20 s, failing).
  template <class F>
  void stop_when(F done) {
    State* s = st.get();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    auto check = std::make_shared<std::function<void()>>();
    std::weak_ptr<std::function<void()>> self = check;
    *check = [s, done, self, deadline] {
      if (done() || std::chrono::steady_clock::now() > deadline) {
        ui::Panel2Click_16(*s);
      } else if (auto again = self.lock()) {
        s->gui.post(*again);
      }
    };
    keep = check;
    st->gui.post(*check);
  }
  std::shared_ptr<std::function<void()>> keep;
  void start_watching(bool notify) {
    st->forms.form16.show();
    ui::kansi_start(*st, notify);
  }

  std::unique_ptr<State> st;
  std::string work;
  int made = 0;
};

TEST_F(Monitor, ScanOrder) {
  struct Case {
    std::vector<const char*> files;
    const char* expect;  // under C:\TOLVATEMP\, empty for none
  } cases[] = {
      {{"START_B/Start-3.kzt", "START_A/Start_7.kzt"}, "START_A\\Start_7.kzt"},
      {{"START_A/Start-2.kzt", "START_A/Start_2.kzt"}, "START_A\\Start_2.kzt"},
      {{"START_A/Start_2.kzt", "START_A/Start-1.kzt"}, "START_A\\Start-1.kzt"},
      {{"START_A/Start_1001.kzt", "START_A/Start_01.kzt", "START_A/Start_x.kzt", "START_A/Start_5.kzt.tmp"}, ""},
      {{"START_C/Start_5.KZT"}, "START_C\\Start_5.kzt"},
      {{"START_A/Start_3.kzt/inner.kzt", "START_A/Start_9.kzt"}, "START_A\\Start_9.kzt"},
  };
  for (const auto& c : cases) {
    fresh();
    for (const char* f : c.files) drop(f);
    const int r = ui::yusen_check(*st, nullptr, nullptr);
    const std::string what = ::testing::PrintToString(c.files);
    if (*c.expect == 0) {
      EXPECT_EQ(r, 0) << what;
      EXPECT_EQ(st->forms.form1_toprow.Edit35.text(), "") << what;
      continue;
    }
    EXPECT_EQ(r, 1) << what;
    EXPECT_EQ(found(), std::string("C:\\TOLVATEMP\\") + c.expect) << what;
    EXPECT_TRUE(ui::priority_script_found(*st));
  }
  // The output folder beside the script, with its three subfolders.
  EXPECT_EQ(st->forms.form1_toprow.Edit34.text(), "C:\\TOLVATEMP\\START_A\\Start_9\\");
  for (const char* sub : {"Gazou", "Files", "Script"}) EXPECT_TRUE(fs::is_directory(work + "START_A/Start_9/" + sub)) << sub;

  // A link is never taken.
  fresh();
  drop("elsewhere/Start_1.kzt");
  fs::create_directories(work + "START_A");
  fs::create_symlink(work + "elsewhere/Start_1.kzt", work + "START_A/Start_1.kzt");
  EXPECT_EQ(ui::yusen_check(*st, nullptr, nullptr), 0);
}

TEST_F(Monitor, WithoutNotificationAFileMustStandStillForTwoScans) {
  drop("START_A/Start_1.kzt");
  ui::PollMemory memory;
  EXPECT_EQ(ui::yusen_check(*st, nullptr, &memory), 0);
  EXPECT_EQ(ui::yusen_check(*st, nullptr, &memory), 1);
  drop("START_A/Start_1.kzt", "temp,a,2\nend\n");  // rewritten: size changed
  EXPECT_EQ(ui::yusen_check(*st, nullptr, &memory), 0);
}

TEST_F(Monitor, OutputFolderThatCannotBeMadeStopsWatchingAndKeepsTheScript) {
  drop("START_A/Start_1.kzt");
  drop("START_A/Start_1", "a file where the folder should go");
  EXPECT_EQ(ui::yusen_check(*st, nullptr, nullptr), -1);
  EXPECT_FALSE(ui::priority_script_found(*st));
  ASSERT_FALSE(st->plat.dialogs.shown.empty());
  EXPECT_EQ(st->plat.dialogs.shown.back().text.rfind("ERROR The output folder C:\\TOLVATEMP\\START_A\\Start_1\\", 0), 0u);

  start_watching(false);
  EXPECT_TRUE(st->stop_flag) << "the cycles ended";
  EXPECT_TRUE(st->forms.form16.Panel3.visible) << "idle look";
  EXPECT_TRUE(fs::exists(work + "START_A/Start_1.kzt"));
}

TEST_F(Monitor, PolledCycleRunsTheScriptCopiesAndDeletesIt) {
  register_slot();
  const std::string text = "temp,a,7\r\nend\n";
  drop("START_A/Start_7.kzt", text);
  stop_when([this] { return !fs::exists(work + "START_A/Start_7.kzt"); });
  start_watching(false);
  EXPECT_EQ(var(*st, "a"), 7.0);
  EXPECT_FALSE(defined(*st, "own")) << "the found script ran in place of the slot's own";
  EXPECT_EQ(read_all(work + "START_A/Start_7/Script/Start_7.kzt"), text) << "byte for byte";
  EXPECT_FALSE(fs::exists(work + "START_A/Start_7/LIST.txt"));
  EXPECT_EQ(st->forms.form1_status.StatusBar3.panels[0].text, kSaved) << "the model it built was saved";
}

// The model a priority script builds is saved as a data set: the deck and, beside it, the
// parameter file of the data set.
TEST_F(Monitor, APriorityRunSavesTheDeckWithItsParameterFile) {
  register_slot();
  st->app.save_file_name[1] = "C:\\TOLVATEMP\\prio.inp";
  drop("START_A/Start_3.kzt", "solver,calculix,.inp\nnode,1,0,0,0\noutput,\"*NODE\"\nnodesel,all\noutput_node,calc\nend\n");
  // Watching stops once the save is over (a stop during the save would end the save).
  stop_when([this] { return fs::exists(work + "prio_Pam.txt"); });
  start_watching(false);
  EXPECT_FALSE(fs::exists(work + "START_A/Start_3.kzt"));
  EXPECT_EQ(read_all(work + "prio.inp"), "*NODE\r\n       1,0.000000E+00,0.000000E+00,0.000000E+00,\r\n");
  EXPECT_TRUE(fs::exists(work + "prio_Pam.txt"));
}

TEST_F(Monitor, AFailedRunKeepsItsCopyAndMessages) {
  register_slot();
  drop("START_B/Start_1.kzt", "endif\nend\n");
  stop_when([this] { return !fs::exists(work + "START_B/Start_1.kzt"); });
  start_watching(false);
  EXPECT_TRUE(fs::exists(work + "START_B/Start_1/Script/Start_1.kzt"));
  const std::string list = read_all(work + "START_B/Start_1/LIST.txt");
  EXPECT_NE(list.find("ERROR ERROR wrong procedure at If EndIf"), std::string::npos) << list;
}

TEST_F(Monitor, NotifiedCycleTakesAFileDroppedWhileWaitingOnlyWhenComplete) {
  register_slot();
  fs::create_directories(work + "START_A");
  const std::string path = work + "START_A/Start_2.kzt";
  std::thread writer([path] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    std::ofstream out(path, std::ios::binary);
    out << "temp,a,1\n" << std::flush;
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    out << "temp,b,2\nend\n";
  });
  stop_when([this, path] { return defined(*st, "b") && !fs::exists(path); });
  start_watching(true);
  writer.join();
  EXPECT_EQ(var(*st, "a"), 1.0);
  EXPECT_EQ(var(*st, "b"), 2.0) << "the whole file ran, not its first half";
  EXPECT_FALSE(defined(*st, "own")) << "the cycles that found nothing ran no slot";
  EXPECT_EQ(read_all(work + "START_A/Start_2/Script/Start_2.kzt"), "temp,a,1\ntemp,b,2\nend\n");
}

TEST_F(Monitor, AScriptGoneBetweenScanAndRunRunsNothing) {
  register_slot();
  st->forms.form1_toprow.yusen_panel.visible = true;
  drop("START_A/Start_4.kzt", "temp,a,4\nend\n");
  ASSERT_EQ(ui::yusen_check(*st, nullptr, nullptr), 1);
  fs::remove(work + "START_A/Start_4.kzt");
  ui::kidou_jikkou(*st);
  EXPECT_FALSE(defined(*st, "a"));
  EXPECT_FALSE(defined(*st, "own")) << "nor does the slot's own script run in its place";
  EXPECT_FALSE(fs::exists(work + "START_A/Start_4/Script/Start_4.kzt"));
  EXPECT_NE(st->forms.form1_status.StatusBar3.panels[0].text, kSaved) << "no model saved for a script that did not run";
}

// A found script sizes the main window from the size text, height then width, each as a resize
// of the window: the frame around the client area keeps its size and the layout runs. The text
// is read as the information window reads it (blanks dropped, split at the last "-", "*" sizes);
// a text that gives no size keeps the default 900 x 600.
TEST_F(Monitor, AFoundScriptResizesTheMainWindowFromTheSizeText) {
  const struct {
    const char* text;
    int w, h;
  } cases[] = {{"1000-700", 1000, 700}, {" *1100 - *750", 1100, 750}, {"12-1000-700", 900, 600}, {"abc", 900, 600}};
  for (const auto& c : cases) {
    fresh();
    app::attach_main_window(*st);
    drop("START_A/Start_1.kzt");
    auto& win = st->forms.form1_window;
    win.width = 916, win.client_w = 900;
    win.height = 660, win.client_h = 600;
    int resizes = 0;
    auto layout = win.on_resize;
    win.on_resize = [&resizes, layout] {
      ++resizes;
      if (layout) layout();
    };
    st->forms.form1_toprow.Edit32.set_text(c.text);
    ASSERT_EQ(ui::yusen_check(*st, nullptr, nullptr), 1) << c.text;
    EXPECT_EQ(resizes, 2) << c.text;
    EXPECT_EQ(win.width, c.w) << c.text;
    EXPECT_EQ(win.height, c.h) << c.text;
    EXPECT_EQ(win.client_w, c.w - 16) << c.text;
    EXPECT_EQ(win.client_h, c.h - 60) << c.text;
    EXPECT_EQ(st->view.view_para[4], c.w / 2 + 10) << c.text;
  }
}

TEST_F(Monitor, HideAndShowTheMainWindow) {
  auto& f1 = st->forms.form1_window;
  auto& f16 = st->forms.form16;
  f1.left = 100, f1.top = 50, f1.width = 1000;
  f1.show();
  ui::Panel5Click_16(*st);
  EXPECT_FALSE(f1.visible);
  EXPECT_EQ(f16.left, st->plat.screen.width - f16.width);
  EXPECT_EQ(f16.Panel5.caption, "画面表示");
  ui::Panel5Click_16(*st);
  EXPECT_TRUE(f1.visible);
  EXPECT_EQ(f16.left, 100 + (1000 - 428) / 2);
  EXPECT_EQ(f16.top, 170);
  EXPECT_EQ(f16.Panel5.caption, "画面非表示");
}

}  // namespace
