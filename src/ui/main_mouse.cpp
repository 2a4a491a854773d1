/*
 * Turns mouse input on the main window into view changes. A press picks one target in a fixed
 * order: the overlays of the result view, the parameter box, the corners of the copy frame, or
 * else a rotation. MouseState carries that choice to the move and release handlers as offsets and
 * flags, where zero means no drag. Rotating draws a quick picture into the back buffer, and the
 * release clears the state and redraws in full. The same state serves a second drag, that of
 * Edit_box, whose position on release selects an entry of set_min_max_f4.
 */
#include "ui/main_mouse.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "core/post_state.h"
#include "core/mesh_state.h"
#include "core/number_format.h"
#include "core/selection_state.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "core/view_state.h"
#include "core/wait.h"
#include "forms/TForm1.h"
#include "forms/TForm11.h"
#include "forms/TForm4.h"
#include "forms/TForm8.h"
#include "forms/forms.h"
#include "mesh/filter_bar.h"
#include "script/busy_state.h"
#include "script/expression.h"
#include "script/script_state.h"
#include "ui/para_list.h"
#include "view/axes.h"
#include "view/back_buffer.h"
#include "view/contour_legend.h"
#include "view/contour_sequence.h"
#include "view/face_list.h"
#include "view/frames.h"
#include "view/image_copy.h"
#include "view/nodes.h"
#include "view/painting.h"
#include "view/picture_state.h"
#include "view/projection.h"

namespace ui {

namespace {

// Round of the drag arithmetic: nearest integer, halves to the even neighbour.
long long round_even(double x) { return std::llrint(std::nearbyint(x)); }

bool para_box_active(const State& st) {
  const auto& f1 = st.forms.form1;
  return !f1.para_nomi.checked && f1.para_combo.visible;
}

bool copy_window_shown(const State& st) { return st.forms.form8.visible; }

bool dragging(int dx, int dy) { return std::abs(dx) + std::abs(dy) >= 1; }

// The overlays are drawn into the picture and shown at once: this build's window surface is the
// back buffer the window display copies.
void erase_box(State& st, int x, int y, int w, int h) {
  gui::Canvas& c = view::back_buffer(st);
  c.pen = gui::Pen{gui::kWhite};
  c.brush = gui::Brush{gui::kWhite};
  c.rectangle(x, y, x + w, y + h);
}

void draw_legend(State& st) {
  view::Draw_conter_Scale_M(st, view::back_buffer(st), true);
  view::show_picture(st);
}
void draw_maxmin(State& st) {
  view::Draw_max_min_m(st, view::back_buffer(st), true);
  view::show_picture(st);
}
void draw_caption(State& st) {
  view::draw_Fname_M(st, view::back_buffer(st), true);
  view::show_picture(st);
}

}  // namespace

// True within 2 pixels of an edge, measured inward, as points outside the box are rejected first.
// For a box at 100, 50 sized 200 by 40, the point 101, 70 grabs and 150, 70 does not.
bool grabs(int x, int y, int w, int h, int X, int Y) {
  if (X < x || X > x + w || Y < y || Y > y + h) return false;
  return std::abs(x - X) <= 2 || std::abs(x + w - X) <= 2 || std::abs(y - Y) <= 2 || std::abs(y + h - Y) <= 2;
}

// Raises each angle to the next multiple of the rotation step, working in hundredths. With step 5,
// c is 500 and an angle of 12 gives 1200, which climbs to 1500 and so 15; -12 becomes -10. With j
// from 1 to 3 only that axis is treated, with j = 0 all three.
void rak_refine(State& st, int j) {
  auto& rs = st.script.settings;
  const double step = st.settings.kaiten_step;
  long long c = round_even(step * 100);
  // A step of zero would make the remainder below divide by zero; with c = 1 and n = 0 the angle
  // is just rounded to hundredths.
  if (c <= 0) c = 1;
  const long long n = round_even(step * 100);
  double* angle[3] = {&rs.kaiten_x, &rs.kaiten_y, &rs.kaiten_z};
  for (int a = 1; a <= 3; ++a) {
    if (j > 0 && a != j) continue;
    double& v = *angle[a - 1];
    for (long long k = 0; k <= n; ++k) {
      const long long f = round_even(v * 100 + double(k));
      if (f % c == 0) {
        v = double(f) / 100;
        break;
      }
    }
  }
}

void byouga_byouga(State& st) {
  const auto& f1 = st.forms.form1;
  // A held contour keeps the face list it was drawn on (the redraw builds it again if another
  // build replaced it): the list does not depend on the view.
  if (!f1.tbyouga.checked || view::contour_held(st)) return;
  const double s = st.settings.filter_draw_kind;
  // For whole numbers the first test holds at 27, 28 and 29: 27 differs by 1, within 1.01, and 26
  // by 2.
  if (std::abs(s - 28) < 1.01 || st.mesh.sel.disp_mode > 70) {
    view::Men_make_px3(st);
  } else if (st.script.settings.men_disp_mode < 0) {
    // The build without face reduction is a routine of the face display; where this build has
    // none, the full build stands in for it.
    if (f1.mesh_but.bevel_outer == gui::bvLowered && st.settings.slots.Men_make_px2t)
      st.settings.slots.Men_make_px2t(st, 0);
    else
      view::men_make_mac(st, 1);
  } else {
    view::men_make_px2f(st);
  }
}

// A light picture for use during a drag: the frame turned to the current angles, and the axes. It
// does not clear the buffer, which FormMouseMove paints white beforehand.
void Byouga_Frame_c(State& st) {
  const auto& rs = st.script.settings;
  view::Kaiten_no_Scale_Fr(st, rs.kaiten_x, rs.kaiten_y, rs.kaiten_z);
  view::Byouga_Jiku_0c(st);
  view::draw_waku_lines(st, view::back_buffer(st));
  view::show_picture(st);
}

void FormMouseDown(State& st, MouseState& ms, int X, int Y) {
  // While busy (a run, a contour plot) the picture takes no drag: only the stop button acts.
  if (st.script.run.panel_lock || script::window_held(st)) return;
  st.view.men_sort_req = 1;
  auto& p = st.picture;
  if (script::result_view(st)) {
    if (grabs(p.legend_box_x, p.legend_box_y, p.legend_box_w, p.legend_box_h, X, Y)) {
      // Stores the offset from the pointer to the box corner, so the box does not jump to the
      // pointer. Corner 100 pressed at 101 gives -1, and a move to 151 puts the corner at 150.
      ms.legend_box_dx = p.legend_box_x - X;
      ms.legend_box_dy = p.legend_box_y - Y;
      draw_legend(st);
      return;
    }
    if (st.post.maxmin_rank != 0 && grabs(p.maxmin_box_x, p.maxmin_box_y, p.maxmin_box_w, p.maxmin_line_h, X, Y)) {
      ms.maxmin_box_dx = p.maxmin_box_x - X;
      ms.maxmin_box_dy = p.maxmin_box_y - Y;
      draw_maxmin(st);
      return;
    }
    if (grabs(p.label_box_x, p.label_box_y, p.label_box_w, p.label_box_h, X, Y)) {
      ms.label_box_dx = p.label_box_x - X;
      ms.label_box_dy = p.label_box_y - Y;
      draw_caption(st);
      return;
    }
  }
  if (para_box_active(st) && !script::result_view(st)) {
    if (grabs(p.para_box_x, p.para_box_y, p.para_box_w, p.para_box_h, X, Y)) {
      st.view.men_sort_req = 0;
      ms.para_box_dx = p.para_box_x - X;
      ms.para_box_dy = p.para_box_y - Y;
      Para_outm(st, true);
      return;
    }
    const bool inside = X > p.para_box_x && X < p.para_box_x + p.para_box_w && Y > p.para_box_y &&
                        Y < p.para_box_y + p.para_box_h;
    if (inside && !copy_window_shown(st)) {
      // The rightmost 80 pixels of the box swallow the press: at x = 10 and width 300, an X of 230
      // or more does nothing further.
      if (X >= p.para_box_x + p.para_box_w - 80) return;
      Para_click(st, X, Y);
      ms.drag_on = 0;
      st.view.men_sort_req = 0;
      view::byouga_x(st);
      return;
    }
  }
  if (copy_window_shown(st)) {
    // A press grabs the corners the frame shows, typed ones included.
    view::take_typed_corners(st);
    auto& c = p.clip_rect;
    if (ms.clip_drag_state == 0) {
      // 81 is 9 squared, so a press within 9 pixels takes the corner. Where both corners are that
      // near, the second test overwrites the first and the second corner moves.
      if ((X - c[0]) * (X - c[0]) + (Y - c[1]) * (Y - c[1]) <= 81) {
        ms.clip_drag_dx = c[0] - X;
        ms.clip_drag_dy = c[1] - Y;
        ms.clip_drag_state = 1;
      }
      if ((X - c[2]) * (X - c[2]) + (Y - c[3]) * (Y - c[3]) <= 81) {
        ms.clip_drag_dx = c[2] - X;
        ms.clip_drag_dy = c[3] - Y;
        ms.clip_drag_state = 2;
      }
    }
    view::Edit_set(st);
    return;
  }
  const auto& rs = st.script.settings;
  ms.drag_x0 = X;
  ms.drag_y0 = Y;
  // The angles at the press are the base for the whole drag. Moves add to them and not to the last
  // angle, so the rounding in rak_refine does not pile up.
  ms.kaiten_x_drag0 = rs.kaiten_x;
  ms.kaiten_y_drag0 = rs.kaiten_y;
  ms.kaiten_z_drag0 = rs.kaiten_z;
  ms.drag_on = 1;
}

void FormMouseMove(State& st, MouseState& ms, int X, int Y) {
  if (st.script.run.panel_lock || script::window_held(st)) return;
  auto& p = st.picture;
  auto& f1 = st.forms.form1;
  const auto keep_below_filter_bar = [&st, &f1] {
    const auto& f4 = st.forms.form4;
    // With the bar at top 0 and height 60, a window at 20 is pushed down to 50, while one at 80 or
    // at 0 stays.
    if (f1.top > f4.top) f1.top = std::max(f1.top, f4.top + f4.height - 10);
  };
  // An overlay follows the mouse: its old place painted white, its corner moved, redrawn.
  const auto follow = [&](int& x, int& y, int w, int h, int dx, int dy, void (*draw)(State&)) {
    // Must come before x and y change, or the new place would be erased and the old one left.
    erase_box(st, x, y, w, h);
    x = X + dx;
    y = Y + dy;
    draw(st);
    keep_below_filter_bar();
  };
  if (script::result_view(st)) {
    if (st.forms.form11.b_button.bevel_width == 1) {
      if (dragging(ms.legend_box_dx, ms.legend_box_dy))
        return follow(p.legend_box_x, p.legend_box_y, p.legend_box_w, p.legend_box_h, ms.legend_box_dx,
                      ms.legend_box_dy, draw_legend);
      if (st.post.maxmin_rank != 0 && dragging(ms.maxmin_box_dx, ms.maxmin_box_dy))
        return follow(p.maxmin_box_x, p.maxmin_box_y, p.maxmin_box_w, p.maxmin_line_h, ms.maxmin_box_dx,
                      ms.maxmin_box_dy, draw_maxmin);
    }
    if (dragging(ms.label_box_dx, ms.label_box_dy))
      return follow(p.label_box_x, p.label_box_y, p.label_box_w, p.label_box_h, ms.label_box_dx, ms.label_box_dy,
                    draw_caption);
  }
  if (para_box_active(st) && dragging(ms.para_box_dx, ms.para_box_dy)) {
    erase_box(st, p.para_box_x, p.para_box_y, p.para_box_w, p.para_box_h);
    // Keeps the corner between 1 and the window width less 150, so part of the box stays in reach:
    // in a width of 1000, 900 becomes 850.
    p.para_box_x = std::min(std::max(X + ms.para_box_dx, 1), f1.width - 150);
    p.para_box_y = Y + ms.para_box_dy;
    if (p.para_box_y <= 0) p.para_box_y = 1;
    p.para_box_y = std::min(p.para_box_y, f1.height - 150);
    Para_outm(st, true);
    return keep_below_filter_bar();
  }
  if (copy_window_shown(st)) {
    auto& c = p.clip_rect;
    if (ms.clip_drag_state == 1 || ms.clip_drag_state == 2) {
      const std::size_t k = ms.clip_drag_state == 1 ? 0 : 2;
      c[k] = X + ms.clip_drag_dx;
      c[k + 1] = Y + ms.clip_drag_dy;
      // Width and height are absolute, so the corners may be dragged past each other.
      c[4] = std::abs(c[2] - c[0]);
      c[5] = std::abs(c[3] - c[1]);
      view::Edit_set(st);
    }
    return keep_below_filter_bar();
  }
  if (ms.drag_on == 1) {
    gui::Canvas& c = view::back_buffer(st);
    c.pen = gui::Pen{gui::kWhite};
    c.brush = gui::Brush{gui::kWhite};
    c.fill_rect(0, 0, c.width(), c.height());
    const int dx = X - ms.drag_x0;
    int dy = Y - ms.drag_y0;
    auto& rs = st.script.settings;
    const long long r = std::llabs(round_even(rs.kaiten_y) % 360);
    // With the model turned past 90 and short of 270 degrees, the vertical drag is reversed. r is
    // taken from the angle before this move changes it.
    if (r > 90 && r < 270) dy = -dy;
    // 20 pixels make 1 degree. From 0, a dx of 40 gives 2, which rak_refine with step 5 raises to
    // 5.
    rs.kaiten_y = ms.kaiten_y_drag0 + double(round_even(dx * 0.05));
    rs.kaiten_x = ms.kaiten_x_drag0 - double(round_even(dy * 0.05));
    rak_refine(st, 0);
    if (f1.nbyougam.checked)
      view::Byouga_nmaru_c(st);
    else
      Byouga_Frame_c(st);
  }
  keep_below_filter_bar();
}

void FormMouseUp(State& st, MouseState& ms) {
  if (!st.script.run.panel_lock) {
    const auto clear = [](int& dx, int& dy) { dx = dy = 0; };
    if (dragging(ms.para_box_dx, ms.para_box_dy)) {
      clear(ms.para_box_dx, ms.para_box_dy);
      view::byouga_x(st);
    } else if (script::result_view(st) && dragging(ms.legend_box_dx, ms.legend_box_dy)) {
      clear(ms.legend_box_dx, ms.legend_box_dy);
      view::byouga_x(st);
    } else if (script::result_view(st) && dragging(ms.maxmin_box_dx, ms.maxmin_box_dy)) {
      clear(ms.maxmin_box_dx, ms.maxmin_box_dy);
      view::byouga_x(st);
    } else if (script::result_view(st) && dragging(ms.label_box_dx, ms.label_box_dy)) {
      clear(ms.label_box_dx, ms.label_box_dy);
      view::byouga_x(st);
    } else if (copy_window_shown(st)) {
      view::Edit_set(st);
    } else if (ms.drag_on == 1) {
      ms.drag_on = 0;
      if (st.forms.form1.fbyougam.checked) view::Kaiten_no_Scale_before_redraw(st);
      byouga_byouga(st);
      view::byouga_x(st);
    }
  }
  // Reset even while busy, so a rotation or corner drag cannot continue after the button is up.
  ms.drag_on = 0;
  ms.clip_drag_state = 0;
  auto& f1 = st.forms.form1;
  f1.BitBtn1.visible = f1.BitBtn2.visible = f1.BitBtn_ueue.visible;
}

void mouse_down_min_max_mid(State& st, MouseState& ms, int X) {
  if (X <= 20) return;
  auto& f1 = st.forms.form1;
  // Negative while a drag runs, 0 otherwise; the guard above makes it -21 or less.
  ms.edit_box_drag = -X;
  for (gui::Edit* e : {&f1.Edit_min_D, &f1.edit_max_d, &f1.Edit_mid_d}) e->color = f1.Teisi.color;
  ms.edit_box_rest = f1.Edit_box.color;
  f1.Edit_box.color = gui::Color(st.mesh.sel.selected_color);
  f1.Panel75.top = 0;
  f1.Panel75.height = f1.Edit_box.height;
  f1.Panel75.visible = true;
  f1.nryk_hyojyo.visible = false;
}

void Edit_boxMouseMove(State& st, MouseState& ms, int X) {
  if (ms.edit_box_drag >= -1) return;
  auto& f1 = st.forms.form1;
  // X counts from the box's own left edge. Box at 300, grabbed at 50 and now at 62: 300 + 62 - 50
  // = 312.
  int left = f1.Edit_box.left + X + ms.edit_box_drag;
  left = std::min(left, f1.BitBtn_migi.left + f1.BitBtn_migi.width - f1.Edit_box.width);
  left = std::max(left, f1.Macro_Panel.left);
  f1.Edit_box.left = left;
}

void mouse_up_min_max_mid(State& st, MouseState& ms) {
  auto& f1 = st.forms.form1;
  auto& box = f1.Edit_box;
  // Read before the flag is cleared below. A press at X 20 or less saved no colour, so none may be
  // restored.
  const bool dragged = ms.edit_box_drag < 0;
  int R = f1.i_Panel.left + f1.i_Panel.width;
  if (box.top < f1.BitBtn_sita.top + f1.BitBtn_sita.height + 5) R = f1.BitBtn_hida.left;
  if (box.top < f1.out_panel.top + f1.out_panel.height) R = f1.out_panel.left;
  // With R = 1000 and a box 300 wide, a left of 50 gives 2, one of 700 (above 620) gives 0, and
  // 400 gives 1.
  const int choice = box.left < 80 ? 2 : box.left > R - box.width - 80 ? 0 : 1;
  f1.set_min_max_f4.item_index = choice;
  if (choice < f1.set_min_max_f4.items.count()) f1.set_min_max_f4.set_text(f1.set_min_max_f4.items[std::size_t(choice)]);
  // Called after the choice is stored, so the hook can place the box by it; an empty hook is
  // skipped.
  if (ms.place_edit_box) ms.place_edit_box();
  ms.edit_box_drag = 0;
  if (f1.f4_edit_set.bevel_outer == gui::bvRaised)
    for (gui::Edit* e : {&f1.Edit_min_D, &f1.edit_max_d, &f1.Edit_mid_d}) e->color = f1.f4_edit_set.color;
  f1.Edit_min_D.visible = true;
  f1.edit_max_d.visible = true;
  f1.Edit_mid_d.visible = f1.edit_max_d.font.color != gui::clBlack;
  // The drag's light colour gives way to the box's colour at rest.
  if (dragged) box.color = gui::Color(ms.edit_box_rest);
  f1.Edit_mid_d.font.color = gui::clBlack;
  f1.Panel75.visible = false;
  f1.nryk_hyojyo.visible = true;
}

void f4_edit_setClick(State& st) {
  auto& f1 = st.forms.form1;
  mesh::edit_box_set_to(st, st.mesh.sel.j_edit_target);
  core::WaitTime_2(st, 0.3);
  f1.f4_edit_set.font.color = gui::clBlack;
  f1.f4_edit_set.bevel_outer = gui::bvRaised;
  f1.f4_edit_set.color = f1.Edit_min_D.color;
  const double lo = script::Buf_To_Float(st, 0, f1.Edit_min_D.text());
  const double hi = script::Buf_To_Float(st, 0, f1.edit_max_d.text());
  std::string t = " " + core::float_to_str(lo) + " ～ " + core::float_to_str(hi);
  if (f1.Edit_mid_d.visible) t += " - " + core::float_to_str(script::Buf_To_Float(st, 0, f1.Edit_mid_d.text()));
  auto& sb = f1.StatusBar3;
  if (sb.panels.size() > 1) sb.panels[1].text = t;
}

void Panel55Click(State& st) {
  auto& f1 = st.forms.form1;
  f1.Panel55.bevel_outer = gui::bvLowered;
  f1.Panel55.color = gui::clBlack;
  f1.Panel55.font.color = gui::clWhite;
  // The pressed look set above stands during the wait; the box is hidden after it.
  core::WaitTime_2(st, 0.2);
  f1.Edit_box.visible = false;
  f1.nryk_hyojyo.visible = false;
}

MouseState& attach_main_mouse(State& st, std::function<void()> place_edit_box) {
  // The handlers share ownership of the state through ms, so the returned reference stays valid as
  // long as one of the handlers that captured it is kept.
  auto ms = std::make_shared<MouseState>();
  ms->place_edit_box = std::move(place_edit_box);
  auto& f1 = st.forms.form1;
  f1.on_mouse_down = [&st, ms](int, unsigned, int x, int y) { FormMouseDown(st, *ms, x, y); };
  f1.on_mouse_move = [&st, ms](unsigned, int x, int y) { FormMouseMove(st, *ms, x, y); };
  f1.on_mouse_up = [&st, ms](int, unsigned, int, int) { FormMouseUp(st, *ms); };
  f1.Edit_box.on_mouse_down = [&st, ms](int, unsigned, int x, int) { mouse_down_min_max_mid(st, *ms, x); };
  f1.Edit_box.on_mouse_move = [&st, ms](unsigned, int x, int) { Edit_boxMouseMove(st, *ms, x); };
  f1.Edit_box.on_mouse_up = [&st, ms](int, unsigned, int, int) { mouse_up_min_max_mid(st, *ms); };
  f1.f4_edit_set.on_click = [&st] { f4_edit_setClick(st); };
  f1.Panel55.on_click = [&st] { Panel55Click(st); };
  return *ms;
}

}  // namespace ui
