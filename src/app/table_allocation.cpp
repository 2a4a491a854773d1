/*
 * Runs the model table allocation behind a progress bar and a stop button. Set_array shows both,
 * passes core::allocate_tables a ProgressBar to report through, then hides them again. A stop and
 * a memory shortage both leave st.stop_flag set, which start_macro tests right after the call.
 */
#include "app/table_allocation.h"

#include <algorithm>
#include <string>

#include "core/app_state.h"
#include "core/model_tables.h"
#include "core/state.h"
#include "core/table_allocation.h"
#include "forms/forms.h"
#include "forms/TForm1_busy.h"
#include "forms/TForm1_progress.h"
#include "forms/TForm1_view.h"
#include "gui/widgets.h"
#include "platform/platform.h"

namespace app {

namespace {

// The progress bar: a counter that advances by the rows allocated, wraps to 1 at the bar's
// maximum and pumps messages as it moves, so that the stop button is seen.
struct ProgressBar final : core::AllocationProgress {
  explicit ProgressBar(State& s) : st(s) {}
  State& st;
  long long counter = 0;

  void stage(const char* english, const char* japanese) override {
    st.gui.process_messages();
    st.forms.form1_view.Panel26.caption = st.english_ui ? english : japanese;
    st.gui.process_messages();
  }
  void range(long long rows, bool restart) override {
    auto& bar = st.forms.form1_progress.ProgressBar1;
    bar.min = 0;
    // The bar counts in int, so larger row totals are cut to the largest int instead of
    // overflowing.
    bar.max = int(std::min<long long>(rows, 0x7FFFFFFF));
    bar.position = 1;
    // Without restart the counter carries on from the previous range.
    if (restart) counter = 0;
  }
  void advance(long long rows) override {
    auto& bar = st.forms.form1_progress.ProgressBar1;
    // At least 2, because the wrap below divides by max - 1, which would be zero for a range of
    // one row.
    long long max = std::max(bar.max, 2);
    counter += rows;
    // With max 10, a counter of 9 advanced by 4 gives 13 and wraps to 1 + 12 % 9 = 4.
    if (counter >= max) counter = 1 + (counter - 1) % (max - 1);
    st.gui.process_messages();
    bar.position = int(std::min<long long>(counter, bar.max));
  }
  bool stopped() override { return st.stop_flag; }
};

}  // namespace

void Set_array(State& st) {
  auto& f1 = st.forms;
  f1.form1_progress.ProgressBar1.left = 100;
  f1.form1_progress.ProgressBar1.visible = true;
  f1.form1_busy.Teisi.visible = true;
  f1.form1_busy.Teisi.color = gui::rgb(255, 220, 220);
  f1.form1_view.Panel26.visible = true;
  st.gui.process_messages();

  ProgressBar bar(st);
  // Only the memory shortage needs handling here; a stopped allocation already has stop_flag set.
  if (core::allocate_tables(st.model, st.app, bar) == core::AllocationOutcome::out_of_memory) {
    // End in the state of a stopped allocation, so that only the way out remains.
    st.stop_flag = true;
    st.plat.dialogs.message(
        st.english_ui ? "ERROR Not enough memory for the model tables of this capacity ("
                            + std::to_string(st.app.node_ele_max)
                            + "). Choose a smaller capacity and start again."
                      : "エラー　メモリが不足してモデルの配列を確保できません (上限 "
                            + std::to_string(st.app.node_ele_max)
                            + ")。上限設定を小さくして起動し直してください。");
  }

  f1.form1_progress.ProgressBar1.visible = false;
  f1.form1_busy.Teisi.visible = false;
  f1.form1_view.Panel26.caption = st.english_ui ? "Parameter" : "パラメータ表示";
  f1.form1_busy.Teisi.font.color = st.stop_flag ? gui::clGreen : gui::clRed;
}

}  // namespace app
