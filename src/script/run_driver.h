// The run driver between the build buttons and the interpreter: which registered scripts run
// and in which order, the reset before, the locks around and the report after.
#pragma once

#include "script/script_window_text.h"

struct State;

namespace script {

// The script window's build button; false when it refused to build (another long operation
// runs, or the shown script has unsaved changes) and changed nothing.
bool Sakusei_StartClick(State& st);
// Prepares the script window for a run and, outside post-processing, empties the parameters;
// then runs Macro_jikkou.
void Macro_jikkou_0(State& st);
// Runs the registered scripts (single, slots 1 to 3 in sequence, or slot 6) and restores the
// windows afterwards.
void Macro_jikkou(State& st);
// Quit target of a provisional build from the two quit-count boxes.
void set_karix(State& st);
// True when a run of the script window's modes reads script files (a main script is
// registered); without one it only writes its message.
bool run_reads_scripts(const State& st);
// True when a run may read its scripts over the script window's text: nothing unsaved, the
// change warning off ("保存警告なし"), or Yes to the question whether to discard the typing.
bool run_may_discard_typing(State& st);
// True when it showed the unsaved-change warning, or the typing of a closed script window was
// kept on No (the caller must not run).
bool Henka_keikoku(State& st);

}  // namespace script
