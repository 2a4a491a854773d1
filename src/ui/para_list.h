// The parameter list on the main picture: one row per parameter-change entry with the current
// values of its items (or a version banner), boxed at para_box_x/para_box_y; drawn into the back
// buffer after every drawing of the model and highlighted while it is dragged; a click on a row
// picks that entry.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct State;

namespace ui {

// Row height and width factor of a canvas font size (16 and 1.04 for sizes outside 9..14).
int para_row_height(int font_size);
double para_width_factor(int font_size);
// The row texts (Shift-JIS) with their colours: 0 black, 1 blue (a replaced item), 2 red
// (the selected entry).
struct ParaRow {
  std::string text;
  int colour = 0;
  std::size_t unmeasured = 0;  // leading bytes the box width leaves out
};
std::vector<ParaRow> para_rows(State& st);
// The five blue exchanger design lines below the entries (QZ edition, design data loaded, the
// model saved once); empty otherwise.
std::vector<ParaRow> exchanger_rows(State& st);

// The drawing's last step: values recomputed, the list into the back buffer unless the
// parameter window alone shows it (always while saving).
void Para_out(State& st);
void Para_out_x(State& st);
// The list shown at once, highlighted (yellow, dark red border) or plain.
void Para_outm(State& st, bool highlight);
// Picks the entry of the row at (x, y); false when the point is on no row.
bool Para_click(State& st, int x, int y);

}  // namespace ui
