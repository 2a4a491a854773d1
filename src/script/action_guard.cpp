#include "script/action_guard.h"

#include <cstdint>
#include <new>
#include <stdexcept>

#include "core/message_box.h"
#include "core/state.h"
#include "forms/forms.h"
#include "forms/TForm1_progress.h"
#include "script/busy_state.h"
#include "script/messages.h"

namespace script {

std::string failed_action_text(const State& st, std::exception_ptr e) {
  const bool en = st.english_ui;
  try {
    std::rethrow_exception(e);
  } catch (const std::bad_alloc&) {
    return en ? "ERROR there is not enough memory for this operation; it was stopped and the model is kept"
              : "エラー　メモリが不足しているため処理を中止しました（モデルはそのままです）";
  } catch (const std::exception& x) {
    return std::string(en ? "ERROR the operation failed and was stopped: " : "エラー　処理に失敗したため中止しました: ") + x.what();
  } catch (...) {
  }
  return en ? "ERROR the operation failed and was stopped" : "エラー　処理に失敗したため中止しました";
}

void report_failed_action(State& st, std::exception_ptr e, std::int32_t line) {
  // Composed before anything else: the report itself needs a little memory, which the failed
  // operation has given back by now.
  const std::string text = failed_action_text(st, e);
  try {
    st.forms.form1_progress.ProgressBar1.visible = false;
    if (window_held(st)) {
      pal_visi(st, 1);
      bpal_visi(st, 1);
    }
    Write_Message(st, line, text);
    st.script_error = true;
    core::message_box_unless_command_line(st, text);
  } catch (...) {
    // Nothing more can be said: the session goes on without the report.
    st.script_error = true;
  }
}

}  // namespace script
