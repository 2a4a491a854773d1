// The comparison panel of the main window: the current values of the change entries against a
// reference (another parameter file or a snapshot of the current values), the reference value
// of each item under the value edits, and a "*" in the parameter window for every entry that
// differs.
#pragma once

#include <array>
#include <string>

struct State;
namespace gui {
class Edit;
}

namespace ui {

// The reference edits ha01..ha10 ([0] unused).
std::array<gui::Edit*, 11> reference_edits(State& st);
// Marks entry jy (0: the entry shown) and every entry; 1 when any entry differs.
int para_henka_check(State& st, int jm, int jy);
// Makes buf the reference: a parameter file, or a text beginning with "*" for the current values.
void set_hikaku(State& st, const std::string& buf);
// The index of the list item equal to buf (appended when new); becomes the chosen reference.
int para_set_hikaku(State& st, const std::string& buf);
// Ends the comparison.
void sansho_clear(State& st);
// The comparison button: a reference parameter file chosen in the open dialog.
void sansho_setClick(State& st);
// A reference chosen in the list.
void hikaku_comboClick(State& st);
// Lays out the panel for reference edits of the width in edit_hika (25..40).
void para_style_x(State& st);
void para_style(State& st, int i);
// Attaches the panel's controls.
void attach_param_compare(State& st);

}  // namespace ui
