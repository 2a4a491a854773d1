/*
 * Keeps the off-screen picture in step with the main window. Painters that add to the picture take
 * the canvas from back_buffer, which first catches up on owed drawing; those that repaint it whole
 * take it from fresh_back_buffer, which drops owed node marks. Two flags in st.view, owed and
 * paying, carry the postponed marks between calls.
 */
#include "view/back_buffer.h"

#include <algorithm>

#include "core/app_state.h"
#include "core/face_rows.h"
#include "core/state.h"
#include "core/view_state.h"
#include "gui/widgets.h"
#include "forms/TForm1_sets.h"
#include "forms/TForm1_toprow.h"
#include "forms/forms.h"
#include "gui/canvas.h"
#include "view/nodes.h"

namespace view {

namespace {

// The status bars below the picture take this much of the window's height.
constexpr int kBelowPicture = 47;

bool window_sized(const gui::Form& f1) { return f1.width >= 1 && f1.height >= 1; }

}  // namespace

int picture_width(const State& st) {
  const auto& f1 = st.forms.form1_window;
  return window_sized(f1) ? f1.width : core::kDefaultPictureWidth;
}

int picture_height(const State& st) {
  const auto& f1 = st.forms.form1_window;
  // The lower bound keeps the canvas at least one pixel high: a window 40 high would otherwise
  // give 40 - 47 = -7.
  return window_sized(f1) ? std::max(f1.height - kBelowPicture, 1) : core::kDefaultPictureHeight;
}

int window_width(const State& st) {
  const auto& f1 = st.forms.form1_window;
  return window_sized(f1) ? f1.width : core::kDefaultPictureWidth;
}

int window_height(const State& st) {
  const auto& f1 = st.forms.form1_window;
  // A window never sized has only its frame (the menu bar).
  return window_sized(f1) ? f1.height : core::kDefaultPictureHeight;
}

gui::Canvas& back_buffer(State& st) {
  core::pay_owed_picture(st);
  // Must come before fresh_back_buffer, which clears node_marks_owed: the marks would be lost.
  settle_node_marks(st);
  return fresh_back_buffer(st);
}

gui::Canvas& fresh_back_buffer(State& st) {
  // A new picture starts from the state the owed one leaves (its faces, display mode, colours).
  core::pay_owed_picture(st);
  st.view.node_marks_owed = false;
  gui::Canvas& c = st.view.BakBMP;
  const int w = picture_width(st), h = picture_height(st);
  // A resize blanks the canvas, so an unchanged size must leave it alone for callers that add to
  // the existing picture.
  if (c.width() != w || c.height() != h) c.set_size(w, h);
  return c;
}

void picture_follow_window(State& st) {
  const auto& f = st.forms;
  st.view.view_para[4] = f.form1_window.width / 2 + 10;
  st.view.view_para[5] = f.form1_window.client_h / 2 + f.form1_sets.ToolBar1.height -
                         f.form1_toprow.Macro_Panel.height + 20;
}

void show_picture(State& st) { ++st.view.picture_serial; }

bool node_marks_seen(const State& st) {
  return st.view.node_marks_paying || !st.app.command_line() || st.gui.pump_output != nullptr;
}

void settle_node_marks(State& st) {
  if (!st.view.node_marks_owed) return;
  // Cleared before the drawing, so a nested back_buffer call finds nothing owed and does not
  // recurse. The paying flag makes node_marks_seen answer true meanwhile.
  st.view.node_marks_owed = false;
  st.view.node_marks_paying = true;
  Byouga_nmaru(st);
  st.view.node_marks_paying = false;
}

}  // namespace view
