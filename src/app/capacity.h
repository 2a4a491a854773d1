// The model capacity: built-in defaults, presets and the capacity panel of the main window on
// which a preset and a face factor are chosen before the tables are allocated.
#pragma once

#include <cstdint>

#include "core/app_state.h"

struct State;

namespace app {

// Built-in capacity of the build (preset row 1).
core::capa_record capa_defaults(bool bit64);

// The build flag: this build is always 64-bit.
bool bit64_check(const State& st);

// Working capacity := the build's defaults, preset row 1 := the same, men_max := -4 * C.
void set_default_capacity(State& st);

// Copies preset row 1 into rows 1..5 (before the settings file adds its rows).
void copy_default_presets(State& st);

// Copies the preset of the checked radio button (NER1..NER3) and the face factor of
// men_set_combo into the working capacity.
void start_set_A(State& st);

// Builds the capacity panel: texts, layout and colours, from the visible rows.
void knn_set(State& st);
// Places the header panel over the columns of the first row.
void capa_panel_sizeset(State& st);
// Colours the rows: 1..3 a clicked edit's row, 11..13 a clicked radio button's row, -1..-3 the
// applied row.
void Set_123(State& st, int k);

// Start button: validates the face factor, applies the preset and runs the start-up sequence.
void Capa_StartClick(State& st);

// Designer geometry, face-factor entries and the click handlers of the panel's controls.
void attach_capacity_panel(State& st);

}  // namespace app
