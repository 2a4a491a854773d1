/*
 * Refuses work on the model tables until m.allocated is set: the guard tests that flag, and on
 * refusal picks the wording from the failure and stop flags and shows it in a message box.
 */
#include "core/table_guard.h"

#include "core/model_tables.h"
#include "core/state.h"
#include "platform/platform.h"

namespace core {

bool tables_unusable(const ModelTables& m) { return !m.allocated; }

std::string tables_refusal_text(const ModelTables& m, bool english) {
  if (m.allocation_failed)
    return english ? "ERROR Not enough memory for the model tables at start; nothing is read or built. "
                     "Choose a smaller capacity and start again."
                   : "エラー　起動時にメモリが不足してモデルの配列を確保できませんでした。読込・作成は行いません。"
                     "上限設定を小さくして起動し直してください。";
  if (m.allocation_stopped)
    return english ? "ERROR The allocation of the model tables was stopped at start; nothing is read or built. "
                     "Start again."
                   : "エラー　起動時にモデルの配列の確保が中止されました。読込・作成は行いません。起動し直してください。";
  // Reached with neither reason flag set, so this wording covers an allocation that has neither
  // failed nor been stopped.
  return english ? "ERROR The model tables are not allocated yet; nothing is read or built. "
                   "Choose a capacity and press its Start."
                 : "エラー　モデルの配列がまだ確保されていません。読込・作成は行いません。上限設定を選んで開始してください。";
}

bool refuse_without_tables(State& st) {
  if (!tables_unusable(st.model)) return false;
  st.plat.dialogs.message(tables_refusal_text(st.model, st.english_ui));
  // Set only on a refusal; passing the guard leaves an error from earlier in the run in place.
  st.script_error = true;
  return true;
}

}  // namespace core
