/*
 * Loads a finished batch slot's result into the post-processor and shows the progress through the
 * colours of the slot's row. The row must pass the slot, busy and file checks and then show aqua;
 * it stays light blue during the load and returns to aqua afterwards. The result's path and
 * parameter file travel through the shared post state, so both are set before the calls that
 * follow. Refusal and success alike end in the same clean-up of the panel.
 */
#include "post/batch_result.h"

#include "core/app_state.h"
#include "core/batch_run_state.h"
#include "core/number_format.h"
#include "core/post_state.h"
#include "core/solver_state.h"
#include "core/state.h"
#include "core/text_helpers.h"
#include "platform/files.h"
#include "post/result_load.h"
#include "post/result_open.h"
#include "script/busy_state.h"
#include "forms/forms.h"
#include "forms/TForm1_busy.h"
#include "forms/TForm1_menus.h"
#include "forms/TForm1_solver.h"
#include "forms/TForm1_view.h"
#include "forms/TForm17.h"

namespace post {

namespace {

const gui::Color kReady = core::RColor(0, 255, 255);     // aqua: the row's result is ready
const gui::Color kLoading = core::RColor(100, 180, 255);  // light blue: the row is being loaded

}  // namespace

bool Dread_k(State& st, std::int32_t k, std::int32_t j) {
  auto& f1 = st.forms;
  // Returns false so that a refusal can leave in one statement; the successful end drops that
  // value and returns true.
  const auto finish = [&] {
    // 7. The emergency-stop buttons go, FIX1 comes back.
    script::hide_emergency_buttons(st);
    f1.form1_menus.FIX1.visible = true;
    return false;
  };
  // 1.
  if (k < 1 || k > 8 || (j != 2 && j != 4) || f1.form1_busy.B_teisi.visible || f1.form1_busy.Teisi.visible) return finish();
  // Indexed only after the check above has limited k to 1..8 and j to 2 or 4.
  const std::string file = st.solver.runs.batch_slot_files[std::size_t(k)][std::size_t(j)];
  if (file.empty() || !platform::file_exists(st.plat, file)) return finish();
  // 2.
  f1.form1_view.kinkyuu_panel_R1.visible = true;
  f1.form1_view.kinkyuu_panel_ST.visible = !st.app.Qz_mode;
  st.forms.form17.kinkyuu_panel_3.visible = true;
  f1.form1_menus.FIX1.visible = false;
  bool design_data = st.post.Qv_data_on;
  // 3. Only a row that shows its result ready.
  gui::Edit& size_box = j == 2 ? *f1.form1_solver.slot_size_boxes[k] : *f1.form1_solver.slot_stage2_size_boxes[k];
  gui::Edit& file_box = j == 2 ? *f1.form1_solver.slot_file_boxes[k] : *f1.form1_solver.slot_stage2_file_boxes[k];
  // One aqua box is enough; a row already light blue in both is refused.
  if (size_box.color != kReady && file_box.color != kReady) return finish();
  // 4.
  script::bpal_visi(st, 2);
  file_box.color = kLoading;
  size_box.color = kLoading;
  // The loop below reaches only the first-stage time boxes, so this one is coloured here.
  if (j == 4) f1.form1_solver.slot_stage2_time_boxes[k]->color = kLoading;
  for (int r = 1; r <= 8; ++r) {
    f1.form1_solver.slot_time_boxes[r]->visible = f1.form1_solver.slot_size_boxes[r]->visible;
    f1.form1_solver.slot_time_boxes[r]->color = f1.form1_solver.slot_size_boxes[r]->color;
  }
  // 5.
  st.post.data_file = file;
  Read_Result(st);
  st.post.para_file = define_parafile_from_result(st, file);
  // Can only switch the flag on: a design-data state from before the load is kept.
  if (design_data_of_result(st, st.post.para_file)) design_data = true;
  after_result_load(st, design_data);
  // 6.
  file_box.color = kReady;
  size_box.color = kReady;
  if (j == 4) f1.form1_solver.slot_stage2_time_boxes[k]->color = kReady;
  finish();
  return true;
}

}  // namespace post
