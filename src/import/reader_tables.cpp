#include "import/reader_tables.h"

#include <algorithm>
#include <cmath>

#include "import/import_state.h"
#include "core/model_tables.h"
#include "core/number_parse.h"
#include "core/app_state.h"
#include "core/message_box.h"
#include "core/output_plan.h"
#include "core/state.h"
#include "core/title_meta.h"
#include "script/messages.h"
#include "forms/forms.h"
#include "forms/forms.h"
#include "forms/TForm1_busy.h"
#include "forms/TForm1_progress.h"
#include "forms/TForm1_sets.h"
#include "gui/widgets.h"
#include "platform/platform.h"

namespace importer {

// from_chars also takes "nan" and "inf", which no mesh means as a value.
bool token_real(std::string_view s, double& v) { return core::parse_field(s, v) && std::isfinite(v); }

bool token_int(std::string_view s, std::int64_t& v) { return core::parse_field(s, v); }

std::int32_t add_reader_set(State& st, const std::string& name, std::int32_t kind) {
  auto& m = st.model;
  if (m.neset_count >= st.app.node_ele_set) return 0;
  const std::int32_t n = ++m.neset_count;
  m.neset_names[std::size_t(n)] = name;
  m.neset_kind[std::size_t(n)] = kind;
  st.forms.form1_sets.Combo_NE.items.add(name);
  return n;
}

void reader_failed(State& st, const std::string& text) {
  // As every reader refuses a file: listed as an error, shown, and the run failed.
  reader_reported(st, text);
  st.import_state.read_failed = true;
}

void reader_reported(State& st, const std::string& text) {
  script::Write_Message(st, 0, text);
  st.forms.form1_busy.Edit11.set_text(text);
  st.forms.form1_busy.Edit11.visible = true;
  core::message_box_unless_command_line(st, text);
  st.script_error = true;
}

std::string bad_number(const State& st, std::string_view token) {
  // A token may be a whole line of tens of kilobytes: it is quoted cut, as long messages are.
  const std::string t = script::cut_message(st, std::string(token));
  return st.english_ui ? "\"" + t + "\" is not a valid number" : "\"" + t + "\" は数値ではありません";
}

void read_title_line(State& st, const std::string& line) {
  const core::TitleRead r = core::Read_title(line, st.output_plan.title);
  if (r.outcome == core::TitleRead::Outcome::old_format) st.plat.dialogs.message(r.message);
  if (r.outcome == core::TitleRead::Outcome::bad_number) st.plat.dialogs.message(bad_number(st, r.message));
}

}  // namespace importer

namespace importer {

void progress_start(State& st) {
  auto& bar = st.forms.form1_progress.ProgressBar1;
  bar.visible = true;
  bar.max = 10000;
  bar.position = 1;
}

void progress_step(State& st) {
  auto& bar = st.forms.form1_progress.ProgressBar1;
  if (bar.position >= bar.max) bar.position = 1;
  bar.position = std::min(bar.position + 1000, bar.max);
  st.gui.process_messages();
}

}  // namespace importer
