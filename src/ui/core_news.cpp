/*
 * Writes what core reports into main-window controls: each function sets a few fields under
 * st.forms and returns, computing no model data and keeping no state of its own.
 */
#include "ui/core_news.h"

#include "core/number_format.h"
#include "core/state.h"
#include "forms/forms.h"
#include "forms/TForm1_progress.h"
#include "forms/TForm1_read.h"
#include "forms/TForm1_status.h"
#include "forms/TForm1_toprow.h"
#include "gui/widgets.h"

namespace ui {

void status_line(State& st, const std::string& text) { st.forms.form1_status.StatusBar2.panels[0].text = text; }

void numbering_shown(State& st, std::int32_t begins) {
  auto& f1 = st.forms;
  // Zero hides the bar; any other value takes the text branch, which writes nothing while
  // StatusBar1 has no panels.
  if (begins == 0) {
    f1.form1_progress.ProgressBar1.visible = false;
  } else if (!f1.form1_status.StatusBar1.panels.empty()) {
    f1.form1_status.StatusBar1.panels[0].text = " 節点データの作成";
  }
}

void history_unavailable(State& st) {
  auto& group = st.forms.form1_read.Rireki_group;
  group.font.color = core::RColor(128, 128, 128);
  group.enabled = false;
}

void wait_started(State& st) {
  auto& f1 = st.forms.form1_toprow;
  // Edit34 ends where Edit32 begins, Edit35 at Edit32's right edge: with Edit32 at 200 and 50
  // wide, an Edit35 starting at 120 becomes 130 wide.
  f1.Edit34.width = f1.Edit32.left - f1.Edit34.left;
  f1.Edit35.width = f1.Edit32.left + f1.Edit32.width - f1.Edit35.left;
}

void wait_countdown(State& st, double seconds_left) {
  st.forms.form1_toprow.Edit35.set_text("待ち時間 = " + core::float_to_str(seconds_left));
}

void wait_stopped(State& st) { st.forms.form1_toprow.yusen_panel.visible = false; }

}  // namespace ui
