// The font size of all windows and the width fields of the main window's size settings panel:
// what a font size changes, and the limits each width edit is held to when applied.
#pragma once

#include <array>

struct State;

namespace app {

// What the main window keeps of these settings besides its controls.
struct SizeSettings {
  // [0] start-script button width, [1] the same selected, [2] PrePost button width, [3]
  // parameter item width.
  std::array<int, 4> panel_width_set{110, 130, 80, 35};
  int saved_font_size = 9;
  // Height of the file-name label box and line height of the extreme-value labels.
  int label_box_h = 20;
  int maxmin_line_h = 20;
};

// round(sqrt(size / 9) * 20), halves to even: 9 -> 20, 12 -> 23, 14 -> 25.
int label_height_for(int size);
// Applies a font size to the windows' texts and ticks its menu item (none outside 9..14).
void font_size_set(State& st, SizeSettings& s, int size);
// As font_size_set from the menu, then the model is re-projected and redrawn; offers the settings strip once for a new size when the
// start-up settings ask for it (start_panel_mode <= -1).
void font_size_set_b(State& st, SizeSettings& s, int size);
// Start-script, PrePost and item widths: read, limited, written back.
void haba_Size_c(State& st, SizeSettings& s);
// Selection panel widths and PrePost panel width: limited to their ranges, multiples of 4.
void Edit20_21_Check(State& st);
// Parameter panel and column widths.
void panel_size_check(State& st);
// The parameter panel at the top left takes the width chosen in Front_Adv_Keikoku.
void Front_Adv_KeikokuClick(State& st);

}  // namespace app
