// Opening a QV-Ovant design data file from the main window: the dialog, the model check of a
// second exchanger, the read, the circuit-type check and the rebuild with the new data.
#pragma once

struct State;

namespace ui {

void Read_qv_Ovant(State& st);
// The rebuild right after design data were read: the parameters take the design values, the
// script runs, and the wall temperature tables follow.
void Set_Click_Qv_read(State& st);

}  // namespace ui
