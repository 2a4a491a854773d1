#include "app/table_allocation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/app_state.h"
#include "core/model_tables.h"
#include "forms/forms.h"
#include "forms/TForm1_busy.h"
#include "forms/TForm1_progress.h"
#include "forms/TForm1_view.h"
#include "gui/widgets.h"
#include "platform/platform.h"
#include "support/address_limit.h"
#include "support/test_state.h"

namespace {

// A fresh state whose capacity is set but whose tables are not allocated yet.
std::unique_ptr<State> unallocated(int c, int n, int d, int face_factor) {
  auto st = make_test_state(100);
  st->model = core::ModelTables{};
  st->english_ui = false;
  st->app.node_ele_max = c;
  st->app.node_num_max = n;
  st->app.node_ele_dat = d;
  st->app.men_max = -face_factor * c;
  return st;
}

// An event that queues itself again at every pump while `again` says so.
struct RepeatingEvent {
  std::function<bool()> again;
  void post(gui::Application& app) {
    app.post([this, &app] {
      if (again()) post(app);
    });
  }
};

}  // namespace

TEST(TableAllocation, TheOutcomeShowsOnTheMainWindow) {
  auto st = unallocated(1000, 3000, 1500, 4);
  app::Set_array(*st);
  EXPECT_TRUE(st->model.allocated);
  // Finished: red stop-button font, the bar hidden, the panel back to parameters.
  auto& f1 = st->forms;
  EXPECT_EQ(f1.form1_busy.Teisi.font.color, gui::clRed);
  EXPECT_FALSE(f1.form1_busy.Teisi.visible);
  EXPECT_FALSE(f1.form1_progress.ProgressBar1.visible);
  EXPECT_EQ(f1.form1_progress.ProgressBar1.left, 100);
  EXPECT_EQ(f1.form1_view.Panel26.caption, "パラメータ表示");
  EXPECT_GT(st->gui.pumps, 3);
}

TEST(TableAllocation, EnglishPanelTextsDuringAllocation) {
  auto st = unallocated(100, 100, 100, 4);
  st->english_ui = true;
  std::vector<std::string> seen;
  RepeatingEvent watch{[&] {
    if (seen.empty() || seen.back() != st->forms.form1_view.Panel26.caption) seen.push_back(st->forms.form1_view.Panel26.caption);
    return true;
  }};
  watch.post(st->gui);
  app::Set_array(*st);
  EXPECT_NE(std::find(seen.begin(), seen.end(), "Node coordinate"), seen.end());
  EXPECT_NE(std::find(seen.begin(), seen.end(), "Element "), seen.end());
  EXPECT_NE(std::find(seen.begin(), seen.end(), "Data"), seen.end());
  EXPECT_EQ(st->forms.form1_view.Panel26.caption, "Parameter");
}

TEST(TableAllocation, StopDuringTheResultPhaseLeavesLaterTablesEmpty) {
  auto st = unallocated(1000, 1000, 1000, 4);
  // The stop click comes at the first pump of the result phase.
  RepeatingEvent stop{[&] {
    if (st->forms.form1_view.Panel26.caption != "データ配列確保") return true;
    st->stop_flag = true;
    return false;
  }};
  stop.post(st->gui);
  app::Set_array(*st);
  const auto& m = st->model;
  EXPECT_FALSE(m.node_xyz.empty());
  EXPECT_TRUE(m.result_table.empty());
  EXPECT_EQ(st->forms.form1_busy.Teisi.font.color, gui::clGreen);
  EXPECT_FALSE(m.allocated);
  EXPECT_TRUE(st->plat.dialogs.shown.empty());  // a stop is no error
}

TEST(TableAllocation, OutOfMemoryIsReportedAndLeavesNoTable) {
#if defined(__SANITIZE_ADDRESS__) || defined(TOLVA_ASAN_RUNTIME)
  GTEST_SKIP() << "address limits do not mix with the sanitizer's shadow memory";
#else
  // 40 million rows need several gigabytes; the address space is limited to far less.
  auto st = unallocated(40000000, 40000000, 40000000, 6);
  with_address_limit(std::size_t(2) << 30, [&] { app::Set_array(*st); });

  const auto& m = st->model;
  EXPECT_TRUE(m.allocation_failed);
  EXPECT_FALSE(m.allocated);
  EXPECT_TRUE(st->stop_flag);
  EXPECT_TRUE(m.node_xyz.empty());
  EXPECT_EQ(st->forms.form1_busy.Teisi.font.color, gui::clGreen);
  ASSERT_EQ(st->plat.dialogs.shown.size(), 1u);
  EXPECT_NE(st->plat.dialogs.shown[0].text.find("40000000"), std::string::npos);
  // A failure says so with its error word first.
  EXPECT_EQ(st->plat.dialogs.shown[0].text.rfind(st->english_ui ? "ERROR " : "エラー　", 0), 0u);
#endif
}

