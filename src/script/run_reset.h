// Resets around a script run: the full reset to an empty model before a build or a load, the
// reduced reset before a PrePost script, and the end of every run.
#pragma once

struct State;

namespace script {

// Brings the system to the empty state of a new run; keeps parameters, slots, settings and the
// capacity. set_combo true records the start time of the build.
void Trace_Shokica(State& st, bool set_combo);
// Reduced reset before a pre- or post-processing script that works on the model in memory.
void Trace_Shokica_prepost(State& st);
// End of every run: closes if blocks and loops, clears parameter marks, takes the base values.
void Trace_end(State& st);

}  // namespace script
