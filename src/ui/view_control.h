// The view control window: the rotation buttons, the six boxes of angles, centre and scale with
// their apply button, the six standard views, the 30 registered views on five banks with the
// main window's registration panel, and the fitting of the view to the model.
#pragma once

#include <cstdint>

struct State;

namespace ui {

// Re-projects with the current angles (scale and rotation centre kept), rebuilds the face list
// when the object is drawn on zoom and move, and redraws.
void kaiten_Idou(State& st);

// Rotation button: axis 1..3, plus (sign 1) or minus (-1) one step.
void rotate_button(State& st, int axis, int sign);
// Apply: the six boxes evaluated as expressions; a box still showing the text the projection
// wrote keeps the exact value behind it.
void Panel16Click(State& st);
// Standard view k = 0..5 (Panel09 top .. Panel14 back).
void standard_view(State& st, int k);

// The bank shown: the highest of banks 2..5 whose button is highlighted (aqua, or pink in a
// second task), 1 when none is.
std::int32_t shown_bank(const State& st);
// Shows bank k (1..5).
void touroku_panel_reset(State& st, std::int32_t k);
// Colours every view button for the current angles and the shown bank.
void Panel_reset_7(State& st);
void panel_set_red(State& st);
// Marks registered view button k (1..6) as the current view.
void touroku_color_pa(State& st, std::int32_t k);
// Restore button k of the shown bank; restore slot s (1..30).
void touroku_zv(State& st, std::int32_t k);
void touroku_z_restore(State& st, std::int32_t s);
// Registration panel: open or close; register into button k; save; close.
void Panel15Click(State& st);
void tr_click(State& st, std::int32_t k);
void zah_set_hozonClick(State& st);
void zah_set_endClick(State& st);
// Enables the window (v) or greys it during a run.
void Form7_True(State& st, bool v);

// The view centred on the shown part of the model, and its scale fitted to three quarters of
// the picture (at most 100,000); both re-project.
void Auto_Focus(State& st);
void Auto_Size(State& st);

// Docking: a mouse move over the window pulls the filter bar to its right edge and the post
// panel under it, and re-docks the PrePost panel.
void FormMouseMove_7(State& st);
// Enables or disables the main-window controls that a view change during a run locks.
void batch_panel_true(State& st, bool dami);
// The window's creation: size, layout, and in English its captions and English layout.
void FormCreate_7(State& st);
void form7_eng_set(State& st);

void attach_view_control(State& st);

}  // namespace ui
