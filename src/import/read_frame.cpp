/*
 * Holds a copy of the model, the surface-set count and two combo lists from construction on, and
 * writes it back when a read is refused or an exception unwinds through the frame. A refusal
 * restores first, then reports the error and sets both failure marks.
 */
#include "import/read_frame.h"

#include <exception>

#include "core/app_state.h"
#include "import/import_state.h"
#include "core/message_box.h"
#include "core/model_tables.h"
#include "core/state.h"
#include "script/messages.h"
#include "forms/forms.h"
#include "forms/TForm1_busy.h"
#include "forms/TForm1_choices.h"
#include "forms/TForm1_sets.h"

namespace importer {

ReadFrame::ReadFrame(State& st)
    : st_(st), exceptions_(std::uncaught_exceptions()), snap_(st), facesets_(st.model.faceset_count), combo_ne_(st.forms.form1_sets.Combo_NE.items.items()),
      combo_men_(st.forms.form1_choices.Combo_men.items.items()) {
  st.import_state.read_failed = false;
}

ReadFrame::~ReadFrame() {
  // Compared with the count taken at construction, not with zero, so a frame made while another
  // exception is already unwinding restores only if a new one leaves its scope.
  if (std::uncaught_exceptions() <= exceptions_) return;
  try {
    restore(st_);
  } catch (...) {
    // The exception on its way is reported; this one would end the program.
  }
}

void ReadFrame::restore(State& st) const {
  snap_.restore(st);
  st.model.faceset_count = facesets_;
  st.forms.form1_sets.Combo_NE.items.assign(combo_ne_);
  st.forms.form1_choices.Combo_men.items.assign(combo_men_);
}

void ReadFrame::refuse(State& st, const std::string& error) const {
  restore(st);
  script::Write_Message(st, 0, error);
  auto& box = st.forms.form1_busy.Edit11;
  box.set_text(error);
  box.visible = true;
  core::message_box_unless_command_line(st, error);
  st.script_error = true;
  st.import_state.read_failed = true;
}

}  // namespace importer
