/*
 * Sets the angles, shift and scale of the model view and keeps the buttons of form7 in step with
 * them. Commands write these values into State and then redraw, either through kaiten_Idou or, for
 * a registered view, through touroku_z_restore. The registered views are 30 table rows in five
 * banks of six. The bank in use is not stored anywhere: shown_bank reads it from the colour of the
 * bank buttons, so recolouring them changes which rows are loaded, stored and marked. Marks are
 * set after Panel_reset_7, because it raises the buttons again.
 */
#include "ui/view_control.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "core/app_state.h"
#include "core/colour_scheme.h"
#include "core/mesh_state.h"
#include "core/model_tables.h"
#include "core/number_format.h"
#include "core/selection_state.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "core/view_state.h"
#include "forms/TForm1_build.h"
#include "forms/TForm1_busy.h"
#include "forms/TForm1_choices.h"
#include "forms/TForm1_menus.h"
#include "forms/TForm1_modes.h"
#include "forms/TForm1_solver.h"
#include "forms/TForm1_status.h"
#include "forms/TForm1_toprow.h"
#include "forms/TForm1_view.h"
#include "forms/TForm2.h"
#include "forms/TForm3.h"
#include "forms/TForm4.h"
#include "forms/TForm7.h"
#include "forms/TForm11.h"
#include "forms/forms.h"
#include "script/busy_state.h"
#include "script/expression.h"
#include "script/script_state.h"
#include "platform/platform.h"
#include "ui/main_mouse.h"
#include "ui/prepost_panel.h"
#include "ui/settings_positional.h"
#include "view/back_buffer.h"
#include "view/contour_sequence.h"
#include "view/face_list.h"
#include "view/node_extremes.h"
#include "view/painting.h"
#include "view/picture_state.h"
#include "view/projection.h"
#include "view/registered_views.h"
#include "view/view_fit.h"

namespace ui {

namespace {

constexpr std::int32_t kVneMax = 70000;  // faces from which a view change locks the window
constexpr gui::Color kTask2 = 0xFF96FF;  // RGB(255, 150, 255)
constexpr gui::Color kTeal = 0x808000;   // RGB(0, 128, 128)
// Typed into the centre x box, the apply button unlocks the script window's English conversion.
constexpr const char* kUnlockText = "#";

// The highlight has two colours, depending on the task count, so tests for it have to go through
// highlighted, which accepts both.
gui::Color highlight(const State& st) { return st.app.task_num_max <= 0 ? kTask2 : gui::clAqua; }
bool highlighted(const gui::Control& c) { return c.color == gui::clAqua || c.color == kTask2; }
gui::Color accent(const State& st) { return core::RColor_P(st.forms.form1_modes.ComboBox4.item_index); }

// Counts from 1 to 6 like tr_button and bank_button, and does not check k; the callers do.
gui::Panel* view_button(State& st, int k) {
  auto& f7 = st.forms.form7;
  gui::Panel* b[6] = {&f7.Panel1, &f7.Panel2, &f7.Panel3, &f7.Panel4, &f7.Panel5, &f7.Panel6};
  return b[k - 1];
}
gui::Panel* tr_button(State& st, int k) {
  auto& f1 = st.forms.form1_view;
  gui::Panel* b[6] = {&f1.tr1, &f1.tr2, &f1.tr3, &f1.tr4, &f1.tr5, &f1.tr6};
  return b[k - 1];
}
gui::Panel* bank_button(State& st, int k) {
  auto& f7 = st.forms.form7;
  gui::Panel* b[5] = {&f7.sp1, &f7.sp2, &f7.sp3, &f7.sp4, &f7.sp5};
  return b[k - 1];
}
// Counts from 0, unlike the three functions above, to match the rows of the angle tables in
// standard_view.
gui::Panel* standard_button(State& st, int k) {
  auto& f7 = st.forms.form7;
  gui::Panel* b[6] = {&f7.Panel09, &f7.Panel10, &f7.Panel11, &f7.Panel12, &f7.Panel13, &f7.Panel14};
  return b[k];
}

// The white text is more than decoration: a registered-view button reacts to a click only while
// its text is white or black.
void mark_current(State& st, gui::Panel& p) {
  p.color = accent(st);
  p.font.color = gui::clWhite;
  p.bevel_outer = gui::bvLowered;
}

bool solver_running(const State& st) { return st.forms.form1_busy.B_teisi.visible; }

// A big model locks the main window while the view is drawn; the answer says whether it was idle.
bool lock_big(State& st) {
  // Has to be read before the window is locked, since it records the state to go back to.
  const bool idle = st.forms.form1_build.Button1.visible;
  if (st.model.face_count >= kVneMax) {
    script::bpal_visi(st, 2);
    script::pal_visi(st, 3);
  }
  return idle;
}
// The idle state comes back only if the window was idle before lock_big; otherwise just the
// controls listed in batch_panel_true are enabled again. Call it with the value lock_big returned.
void unlock_big(State& st, bool idle) {
  script::bpal_visi(st, 1);
  if (idle)
    script::pal_visi(st, 1);
  else
    batch_panel_true(st, true);
}

// The first five characters of the general text: what the projection shows in the boxes.
std::string five(double v) { return core::float_to_str(v).substr(0, 5); }

// A box's value: the exact stored value while the box still shows what the projection wrote,
// else its text evaluated; a text that gives no finite number keeps the stored value.
double box_value(State& st, const gui::Edit& e, double stored, bool shown_as_five) {
  const std::string& t = e.text();
  // Prevents a loss of digits: a stored 12.3456 shows as "12.34", and pressing the apply button
  // without typing keeps 12.3456.
  if (t == (shown_as_five ? five(stored) : core::float_to_str(stored))) return stored;
  const double v = script::Buf_To_Float(st, 0, t);
  return std::isfinite(v) ? v : stored;
}

// The tens of the display mode are set by the element display, so a fit then covers the displayed
// nodes; the sign of the mode does not matter.
view::FitNodes fit_nodes(const State& st) {
  return std::abs(st.mesh.sel.disp_mode) >= 10 ? view::FitNodes::displayed : view::FitNodes::flagged;
}

}  // namespace

// The common last step after angles, shift or scale have been changed. The faces are built again
// only while tbyouga is ticked and no contour is held, by one of three builders, and byouga_x
// comes last so that it draws the new faces.
void kaiten_Idou(State& st) {
  const auto& rs = st.script.settings;
  view::Kaiten_no_Scale_before_redraw(st);
  if (st.forms.form1_menus.tbyouga.checked && !view::contour_held(st)) {
    if (st.settings.filter_draw_kind > 16)
      view::Men_make_px3(st);
    else if (rs.men_disp_mode < 0)
      view::men_make_mac(st, 1);
    else
      view::men_make_px2f(st);
  }
  view::byouga_x(st);
}

// `axis` runs from 1 to 3 and `sign` is 1 or -1. The new angle goes through rak_refine before the
// redraw, and nothing happens while the panel is locked or the solver runs.
void rotate_button(State& st, int axis, int sign) {
  if (st.script.run.panel_lock || solver_running(st)) return;
  auto& rs = st.script.settings;
  double* a[3] = {&rs.kaiten_x, &rs.kaiten_y, &rs.kaiten_z};
  *a[axis - 1] += sign * st.settings.kaiten_step;
  rak_refine(st, axis);
  kaiten_Idou(st);
}

void Panel16Click(State& st) {
  auto& f7 = st.forms.form7;
  if (f7.Edit4.text() == kUnlockText) st.forms.form2.translate_eng.enabled = true;
  if (solver_running(st)) return;
  auto& rs = st.script.settings;
  auto& v = st.view;
  // The angle boxes are compared with the full number text, while shift and scale are compared
  // with its first five characters, because that is how each kind is shown.
  rs.kaiten_x = box_value(st, f7.Edit1, rs.kaiten_x, false);
  rs.kaiten_y = box_value(st, f7.Edit2, rs.kaiten_y, false);
  rs.kaiten_z = box_value(st, f7.Edit3, rs.kaiten_z, false);
  rak_refine(st, 0);
  v.idou_x = box_value(st, f7.Edit4, v.idou_x, true);
  v.idou_y = box_value(st, f7.Edit5, v.idou_y, true);
  // The limits also apply to a value that was not retyped: a scale of 0 becomes 0.1 and 20000
  // becomes 10000.
  rs.kakudai_scale = std::clamp(box_value(st, f7.Edit6, rs.kakudai_scale, true), 0.1, 10000.0);
  kaiten_Idou(st);
  f7.Panel16.color = gui::rgb(105, 0, 0);
  f7.Panel16.bevel_outer = gui::bvLowered;
  f7.Panel16.font.color = gui::clWhite;
}

// k follows the order top, bottom, left, right, front, back. Only the angles change; shift and
// scale stay.
void standard_view(State& st, int k) {
  static constexpr double kAngles[6][3] = {{-90, 0, 0}, {90, 0, 0}, {0, 90, 0}, {0, -90, 0}, {0, 0, 0}, {0, 180, 0}};
  static constexpr double kVertical[6][3] = {{-90, 0, 0}, {-90, 180, 0}, {-90, -90, 0}, {-90, 90, 0}, {0, 0, 0}, {0, 180, 0}};
  if (k < 0 || k > 5 || solver_running(st)) return;
  const bool idle = lock_big(st);
  // The blue text of Edit5 serves as the switch for a vertical z axis. For k = 2 the angles are
  // then -90, -90, 0 instead of 0, 90, 0.
  const bool vertical_z = st.forms.form7.Edit5.font.color == gui::clBlue;
  const auto& a = vertical_z ? kVertical[k] : kAngles[k];
  auto& rs = st.script.settings;
  rs.kaiten_x = a[0], rs.kaiten_y = a[1], rs.kaiten_z = a[2];
  kaiten_Idou(st);
  // Released before the buttons are reset and marked, in the same order as in touroku_zv.
  unlock_big(st, idle);
  Panel_reset_7(st);
  mark_current(st, *standard_button(st, k));
  st.forms.form7.Panel15.color = gui::clBtnFace;
}

// Looks from bank 5 down to bank 2. Bank 1 needs no test, as it is the answer when none of the
// others is highlighted.
std::int32_t shown_bank(const State& st) {
  const auto& f7 = st.forms.form7;
  const gui::Panel* banks[4] = {&f7.sp5, &f7.sp4, &f7.sp3, &f7.sp2};
  for (int b = 0; b < 4; ++b)
    if (highlighted(*banks[b])) return 5 - b;
  return 1;
}

void touroku_panel_reset(State& st, std::int32_t k) {
  if (k < 1 || k > 5) return;
  auto& f1 = st.forms.form1_view;
  const std::string p = st.english_ui ? "View" : "登録";
  for (int i = 1; i <= 6; ++i) {
    // Bank 2 gives the numbers 7 to 12: 6 * 2 - 6 + 1 = 7 for the first button.
    const std::string c = p + std::to_string(6 * k - 6 + i);
    view_button(st, i)->caption = c;
    tr_button(st, i)->caption = c;
  }
  for (int b = 1; b <= 5; ++b) bank_button(st, b)->color = gui::clBtnFace;
  // Has to come before Panel_reset_7, which asks shown_bank for the button colour and the table
  // rows.
  bank_button(st, k)->color = highlight(st);
  Panel_reset_7(st);
  f1.t_Panel.visible = false;
  st.forms.form7.Panel15.color = gui::clBtnFace;
}

// Puts the standard and registered-view buttons back to the raised look in the colours held by
// form3, with grey text while the panel is locked. panel_set_red has to come last, since it
// recolours the buttons of empty rows and marks the one that fits the current view.
void Panel_reset_7(State& st) {
  auto& f3 = st.forms.form3;
  auto& f7 = st.forms.form7;
  const gui::Color std_colour = st.app.task_num_max >= 1 ? f3.p_ve6.color : f3.p_ve3.color;
  gui::Panel* bank_colour[5] = {&f3.p_ve1, &f3.p_ve2, &f3.p_ve3, &f3.p_ve4, &f3.p_ve5};
  const gui::Color bank = bank_colour[shown_bank(st) - 1]->color;
  const gui::Color text = st.script.run.panel_lock ? gui::clGray : gui::clBlack;
  for (int k = 0; k < 6; ++k) {
    gui::Panel& s = *standard_button(st, k);
    s.color = std_colour;
    gui::Panel& r = *view_button(st, k + 1);
    r.color = bank;
    for (gui::Panel* p : {&s, &r}) p->bevel_outer = gui::bvRaised, p->font.color = text;
  }
  f7.Panel16.color = f3.d_panel.color;
  f7.Panel16.bevel_outer = gui::bvRaised;
  f7.Panel16.font.color = text;
  panel_set_red(st);
}

void panel_set_red(State& st) {
  const std::int32_t p = shown_bank(st);
  const auto& rs = st.script.settings;
  for (int i = 1; i <= 6; ++i) tr_button(st, i)->font.color = gui::clBlack;
  for (int i = 1; i <= 6; ++i) {
    // Row 0 is not used: bank 3, button 2 is row 6 * 2 + 2 = 14.
    const auto& row = st.picture.view_table[std::size_t(6 * (p - 1) + i)];
    // Three zero angles count as nothing registered. The aqua text also switches the button off,
    // because its click handler accepts only white or black text.
    if (row[1] == 0 && row[2] == 0 && row[3] == 0) {
      view_button(st, i)->font.color = gui::clAqua;
      tr_button(st, i)->font.color = kTeal;
    }
  }
  // Near the front view the comparison is left out, since every row with zero angles would lie
  // within its tolerance.
  if (std::abs(rs.kaiten_x) + std::abs(rs.kaiten_y) + std::abs(rs.kaiten_z) < 0.1) return;
  for (int i = 1; i <= 6; ++i) {
    const auto& row = st.picture.view_table[std::size_t(6 * (p - 1) + i)];
    // The table holds thousandths, so 45000 means 45 degrees. The three differences are added: 0.4
    // + 0.3 + 0 = 0.7 still counts as the same view, and if several rows are that close, each is
    // marked.
    const double d = std::abs(rs.kaiten_x - row[1] / 1000.0) + std::abs(rs.kaiten_y - row[2] / 1000.0) +
                     std::abs(rs.kaiten_z - row[3] / 1000.0);
    if (d < 1) mark_current(st, *view_button(st, i));
  }
}

// With k outside 1 to 6 this is a plain reset. Unlike mark_current it leaves the text colour that
// the reset has given.
void touroku_color_pa(State& st, std::int32_t k) {
  Panel_reset_7(st);
  if (k < 1 || k > 6) return;
  gui::Panel& b = *view_button(st, k);
  b.color = accent(st);
  b.bevel_outer = gui::bvLowered;
}

void touroku_zv(State& st, std::int32_t k) {
  if (k < 1 || k > 6 || solver_running(st) || st.model.node_count == 0) return;
  st.forms.form1_view.t_Panel.visible = false;
  st.forms.form7.Panel15.color = gui::clBtnFace;
  st.view.men_sort_req = 1;
  const bool idle = lock_big(st);
  touroku_z_restore(st, 6 * (shown_bank(st) - 1) + k);
  // Freed first: the free window's reset marks only views away from the front, and would take
  // the mark off the button just pressed.
  unlock_big(st, idle);
  Panel_reset_7(st);
  mark_current(st, *view_button(st, k));
}

// Loads row s into State and draws it. The angles have to be in place before Auto_Size, which
// measures the model as turned by them.
void touroku_z_restore(State& st, std::int32_t s) {
  if (s < 1 || s > 30) return;
  auto& rs = st.script.settings;
  auto& v = st.view;
  // Kept for the case that the automatic scale comes to nothing, for instance in a model without
  // nodes.
  const double old = rs.kakudai_scale;
  const auto& row = st.picture.view_table[std::size_t(s)];
  rs.kaiten_x = row[1] / 1000.0, rs.kaiten_y = row[2] / 1000.0, rs.kaiten_z = row[3] / 1000.0;
  v.idou_x = row[4] / 1000.0, v.idou_y = row[5] / 1000.0;
  rs.kakudai_scale = row[6] / 1000.0;
  // A shift of -1000 in both directions, stored as -1000000, is the mark for centring the model
  // automatically; the tolerance allows for the division.
  const bool focus = std::abs(v.idou_x + 1000) + std::abs(v.idou_y + 1000) < 0.01;
  if (focus) Auto_Focus(st);
  // A scale of 0.01 or less, a stored value up to 10, asks for the automatic scale in the same
  // way.
  const bool size = rs.kakudai_scale <= 0.01;
  if (size) {
    Auto_Size(st);
    if (rs.kakudai_scale <= 1e-10) rs.kakudai_scale = old;
  }
  view::Kaiten(st, rs.kaiten_x, rs.kaiten_y, rs.kaiten_z);
  byouga_byouga(st);
  view::byouga_x(st);
  auto& sb = st.forms.form1_status.StatusBar1;
  // The note on the status bar exists in Japanese only and concerns automatic centring, so it is
  // left out in the other cases.
  if (st.english_ui || !focus || sb.panels.empty()) return;
  sb.panels[0].text = size ? "  描画位置はオートフォーカスで、大きさはオートスケール指定されています。"
                           : "  描画位置はオートフォーカスで指定されています。";
}

void Panel15Click(State& st) {
  auto& f1 = st.forms.form1_view;
  auto& f7 = st.forms.form7;
  view::touroku_color_tr(st, 0);
  if (f1.t_Panel.visible) {
    f1.t_Panel.visible = false;
    f7.Panel15.color = gui::clBtnFace;
  } else {
    f1.t_Panel.visible = true;
    // Opening the panel again shows the save as still to be done, whatever the button looked like
    // before.
    f1.zah_set_hozon.bevel_outer = gui::bvRaised;
    f7.Panel15.color = highlight(st);
  }
}

void tr_click(State& st, std::int32_t k) {
  if (k < 1 || k > 6) return;
  const auto& rs = st.script.settings;
  // The order of angles, shift and scale is the same as in columns 1 to 6 of the view table.
  const view::ViewNow now{rs.kaiten_x, rs.kaiten_y, rs.kaiten_z, st.view.idou_x, st.view.idou_y, rs.kakudai_scale};
  // The registration's own question and store pick the bank by an aqua highlight; a pink
  // (second-task) bank is shown to it as aqua for the moment, so that the view lands in it.
  gui::Panel& bank = *bank_button(st, shown_bank(st));
  const gui::Color kept = bank.color;
  if (highlighted(bank)) bank.color = gui::clAqua;
  view::touroku_zz(st, k, now);
  bank.color = kept;
  if (tr_button(st, k)->color == gui::clRed) touroku_color_pa(st, k);  // answered Yes
}

void zah_set_hozonClick(State& st) {
  if (st.app.start_panel_mode >= 0) return;
  // Shown done only when the file was written: a failed save has said so and stays to be done.
  if (Wsetfile_F2(st)) st.forms.form1_view.zah_set_hozon.bevel_outer = gui::bvLowered;
}

void zah_set_endClick(State& st) {
  st.forms.form1_view.t_Panel.visible = false;
  st.forms.form7.Panel15.color = gui::clBtnFace;
}

// Switching off paints the texts in the button face colour as well as disabling the controls. The
// bank buttons keep their own colour, so shown_bank still finds the bank while the window is off.
void Form7_True(State& st, bool v) {
  auto& f7 = st.forms.form7;
  const gui::Color text = v ? gui::clBlack : gui::clBtnFace;
  for (int b = 1; b <= 5; ++b) bank_button(st, b)->font.color = text, bank_button(st, b)->enabled = v;
  for (gui::Control* c : {static_cast<gui::Control*>(&f7.Label1), static_cast<gui::Control*>(&f7.Label2),
                          static_cast<gui::Control*>(&f7.Label3), static_cast<gui::Control*>(&f7.Panel15),
                          static_cast<gui::Control*>(&f7.Panel16)})
    c->font.color = text;
  for (int k = 0; k < 6; ++k) {
    standard_button(st, k)->font.color = text;
    standard_button(st, k)->enabled = v;
    view_button(st, k + 1)->enabled = v;
  }
  for (gui::BitButton* b : {&f7.BitBtn1, &f7.BitBtn2, &f7.BitBtn3, &f7.BitBtn4, &f7.BitBtn5, &f7.BitBtn6}) b->enabled = v;
  f7.Panel15.enabled = f7.Panel16.enabled = v;
  // The reset restores the colours of the view buttons, so the rest of the function is for
  // switching off only.
  if (v) return Panel_reset_7(st);
  auto& f3 = st.forms.form3;
  gui::Panel* bank_colour[5] = {&f3.p_ve1, &f3.p_ve2, &f3.p_ve3, &f3.p_ve4, &f3.p_ve5};
  for (int i = 1; i <= 6; ++i) {
    gui::Panel& b = *view_button(st, i);
    b.font.color = gui::clBtnFace;
    b.color = bank_colour[shown_bank(st) - 1]->color;
    b.bevel_outer = gui::bvRaised;
  }
}

// Moves the shift to the centre of the nodes to be fitted and projects again without calling
// byouga_x, so the caller has to draw.
void Auto_Focus(State& st) {
  const auto& m = st.model;
  // A centre coordinate smaller than the selection tolerance is taken as 0.
  const double tol = st.mesh.sel.sel_tolerance;
  auto c = view::fit_centre(m, fit_nodes(st), false, 0, 0, tol);
  // When the chosen set yields no centre, all nodes are tried; if that fails too, the view stays
  // unchanged.
  if (!c) c = view::fit_centre(m, view::FitNodes::all, false, 0, 0, tol);
  if (!c) return;
  st.view.idou_x = c->x;
  st.view.idou_y = c->y;
  st.view.kaiten_x_prev = -10000000;  // the rotation centre follows the new centre
  view::project_current(st);
}

// Measures the model at the current angles and derives the scale from its extents and the window
// size. Like Auto_Focus it leaves the drawing to the caller.
void Auto_Size(State& st) {
  auto& rs = st.script.settings;
  if (st.model.node_count == 0) return;
  const view::FitNodes which = fit_nodes(st);
  view::Extremes3 chosen, all;
  view::Kaiten_2(st, rs.kaiten_x, rs.kaiten_y, rs.kaiten_z, which, chosen, all);
  const view::FitPoint e = view::turned_extents(chosen, all, which, 1e30);
  // This limit is higher than the 10000 for a typed scale, so Panel16Click can reduce a scale that
  // was fitted here.
  rs.kakudai_scale = std::min(view::fit_scale(e.x, e.y, view::window_width(st), view::window_height(st)), 100000.0);
  view::project_current(st);
}

// Keeps the windows docked to form7 beside and below it. It uses form7's width and height, which
// FormCreate_7 fills in from the client size.
void FormMouseMove_7(State& st) {
  auto& f4 = st.forms.form4;
  auto& f7 = st.forms.form7;
  f7.left = std::max(f7.left, -8);
  // At least about 70 percent of form4 stays on the screen: with a width of 400 on a screen of
  // 1920, left is at most 1640, even if it then covers part of form7.
  f4.left = std::min(f7.left + f7.width, st.plat.screen.width - int(std::lround(0.7 * f4.width)));
  f4.top = f7.top;
  auto& post = st.forms.form11;
  if (post.visible) {
    post.left = f7.left;
    post.top = f7.top + f7.height;
  }
  mouse_set_idou(st);
  form18_idou(st);
}

void batch_panel_true(State& st, bool dami) {
  auto& f1 = st.forms;
  st.forms.form2.ListBox_Process.enabled = dami;
  for (gui::Control* c : {static_cast<gui::Control*>(&f1.form1_solver.batch_Panel_n), static_cast<gui::Control*>(&f1.form1_choices.e_zokusei_mat),
                          static_cast<gui::Control*>(&f1.form1_modes.ComboBox4), static_cast<gui::Control*>(&f1.form1_toprow.Macro_Panel),
                          static_cast<gui::Control*>(&f1.form1_menus.Dread), static_cast<gui::Control*>(&f1.form1_menus.y_solve)})
    c->enabled = dami;
  // These two follow the visibility of BitBtn_migi and not the argument, so they may stay hidden
  // when the controls are enabled.
  f1.form1_toprow.BitBtn1.visible = f1.form1_toprow.BitBtn2.visible = f1.form1_solver.BitBtn_migi.visible;
}

namespace {

void place(gui::Control& c, int left, int top, int width, int height) {
  c.left = left, c.top = top, c.width = width, c.height = height;
}

// The buttons in rows: registered views on the right (wide enough for "登録30"), standard views
// left of them, the bank row under the registered views with the registration switch beside it;
// the arrows, the angle boxes, the centre and scale boxes on the left.
void layout_japanese(State& st) {
  auto& f7 = st.forms.form7;
  // A client height of 67 gives rows of 16, since 65 / 4 is cut to 16. Three rows end at 48, and
  // the bank row takes the remaining 19.
  const int H = f7.client_h, row = std::max(12, (H - 2) / 4);
  gui::BitButton* plus[3] = {&f7.BitBtn1, &f7.BitBtn2, &f7.BitBtn3};
  gui::BitButton* minus[3] = {&f7.BitBtn4, &f7.BitBtn5, &f7.BitBtn6};
  gui::Edit* angle[3] = {&f7.Edit1, &f7.Edit2, &f7.Edit3};
  place(f7.Label3, 2, 0, 100, 12);
  for (int k = 0; k < 3; ++k) {
    place(*plus[k], 4 + 32 * k, 12, 32, 16);
    place(*minus[k], 4 + 32 * k, 28, 32, 16);
    place(*angle[k], 4 + 32 * k, 44, 32, 20);
  }
  place(f7.Label2, 102, 0, 72, 12);
  place(f7.Edit4, 102, 12, 36, 20);
  place(f7.Edit5, 138, 12, 36, 20);
  place(f7.Edit6, 138, 32, 36, 16);
  place(f7.Panel16, 102, H - 21, 36, 20);
  for (int r = 0; r < 3; ++r) {
    // Standard buttons count from 0 and view buttons from 1, so row r holds 2r and 2r + 1 of the
    // first and 2r + 1 and 2r + 2 of the second.
    place(*standard_button(st, 2 * r), 176, r * row, 30, row);
    place(*standard_button(st, 2 * r + 1), 206, r * row, 30, row);
    place(*view_button(st, 2 * r + 1), 238, r * row, 38, row);
    place(*view_button(st, 2 * r + 2), 276, r * row, 38, row);
  }
  const int bank_top = 3 * row;
  for (int b = 1; b <= 5; ++b) place(*bank_button(st, b), 238 + 12 * (b - 1), bank_top, 12, H - bank_top);
  place(f7.Panel15, 176, bank_top, 60, H - bank_top);
  place(f7.Label1, 138, bank_top, 38, 12);
}

}  // namespace

// Sets the fonts, columns and widths for the English captions. The positions build on each other
// from left to right, so the order of the assignments matters; the tops of the button rows come
// from FormCreate_7.
void form7_eng_set(State& st) {
  auto& f7 = st.forms.form7;
  for (gui::Control* c : {static_cast<gui::Control*>(&f7.Edit1), static_cast<gui::Control*>(&f7.Edit2),
                          static_cast<gui::Control*>(&f7.Edit3), static_cast<gui::Control*>(&f7.Edit4),
                          static_cast<gui::Control*>(&f7.Edit5), static_cast<gui::Control*>(&f7.Edit6)})
    c->font.size = 9;
  for (int k = 0; k < 6; ++k) standard_button(st, k)->font.size = view_button(st, k + 1)->font.size = 9;
  for (int b = 1; b <= 5; ++b) bank_button(st, b)->font.size = 8;
  f7.Panel15.font.size = f7.Label1.font.size = f7.Label2.font.size = f7.Label3.font.size = 8;
  gui::BitButton* plus[3] = {&f7.BitBtn1, &f7.BitBtn2, &f7.BitBtn3};
  gui::BitButton* minus[3] = {&f7.BitBtn4, &f7.BitBtn5, &f7.BitBtn6};
  gui::Edit* angle[3] = {&f7.Edit1, &f7.Edit2, &f7.Edit3};
  for (int k = 0; k < 3; ++k) {
    plus[k]->left = minus[k]->left = angle[k]->left = 6 + 30 * k;
    plus[k]->width = minus[k]->width = angle[k]->width = 30;
  }
  for (int b = 1; b <= 5; ++b) bank_button(st, b)->height = 13;
  f7.Panel15.height = 13;
  for (gui::Edit* e : {&f7.Edit1, &f7.Edit2, &f7.Edit3, &f7.Edit4, &f7.Edit5, &f7.Edit6}) e->height = 22;
  f7.Edit4.top = f7.Edit5.top = 11;
  // Needs the height of 22 set just above: 11 + 22 puts the scale box at 33.
  f7.Edit6.top = f7.Edit5.top + f7.Edit5.height;
  f7.Edit4.width = f7.Edit5.width = f7.Edit6.width = 36;
  f7.Label2.left = f7.Edit4.left = f7.Panel16.left = 102;
  f7.Panel16.width = 32;
  f7.Edit5.left = f7.Edit6.left = f7.Edit4.left + f7.Edit4.width;
  f7.Label1.left = f7.Edit4.left + f7.Edit4.width + 3;
  f7.Label2.width = 76;
  f7.Label2.height = 11;
  // Works out as 138 + 36 + 6 = 180. The standard buttons then take 72, and the registered views
  // start at 258.
  const int std_left = f7.Edit5.left + f7.Edit5.width + 6;
  for (int k = 0; k < 6; ++k) {
    standard_button(st, k)->width = 36;
    standard_button(st, k)->left = std_left + 36 * (k % 2);
  }
  f7.Panel15.left = std_left;
  f7.Panel15.width = 72;
  const int view_left = std_left + 72 + 6;
  for (int i = 1; i <= 6; ++i) {
    view_button(st, i)->width = 50;
    view_button(st, i)->left = view_left + 50 * ((i - 1) % 2);
  }
  for (int b = 1; b <= 5; ++b) {
    bank_button(st, b)->width = 20;
    // Panel1.left is valid only after the loop above. Five buttons of 20 fill 258 to 358, as wide
    // as the two columns of view buttons and ending at the client width set below.
    bank_button(st, b)->left = f7.Panel1.left + 20 * (b - 1);
  }
  f7.client_w = 358;
}

// The Japanese layout is laid down first in both languages, and the English one then overrides
// parts of it.
void FormCreate_7(State& st) {
  auto& f7 = st.forms.form7;
  // Without a height of its own the window takes form4's, or 67 when that is not known either. It
  // has to be settled before the layout, which divides it into rows.
  if (f7.client_h <= 0) f7.client_h = st.forms.form4.client_h > 0 ? st.forms.form4.client_h : 67;
  // The window's size is its client's (the window manager draws the frame): windows docked to
  // it take its height and its bottom.
  const auto size_from_client = [&f7] {
    if (f7.width <= 0) f7.width = f7.client_w;
    if (f7.height <= 0) f7.height = f7.client_h;
  };
  layout_japanese(st);
  if (!st.english_ui) return size_from_client();
  f7.Label3.caption = "XRot  YRot  ZRot";
  f7.Label2.caption = "   X           Y";
  f7.Label1.caption = "Scale";
  f7.Panel15.caption = "View Set";
  static constexpr const char* kStandard[6] = {"Top", "Butom", "Left", "Right", "Front", "Back"};
  for (int k = 0; k < 6; ++k) standard_button(st, k)->caption = kStandard[k];
  f7.Panel16.caption = "Set";
  for (int r = 0; r < 3; ++r) {
    // The rows begin at 0, 18 and 36 and end at 53, where the bank row starts; its height of 13
    // reaches 66.
    const int h = r < 2 ? 18 : 17;
    for (gui::Panel* p : {standard_button(st, 2 * r), standard_button(st, 2 * r + 1), view_button(st, 2 * r + 1),
                          view_button(st, 2 * r + 2)}) {
      p->top = r * 18;
      p->height = h;
    }
  }
  const int bank_top = f7.Panel5.top + f7.Panel5.height;
  for (int b = 1; b <= 5; ++b) bank_button(st, b)->top = bank_top;
  f7.Panel15.top = bank_top;
  f7.Label1.top = bank_top;
  for (gui::BitButton* b : {&f7.BitBtn1, &f7.BitBtn2, &f7.BitBtn3, &f7.BitBtn4, &f7.BitBtn5, &f7.BitBtn6}) b->height = 16;
  f7.BitBtn4.top = f7.BitBtn5.top = f7.BitBtn6.top = f7.BitBtn1.top + 16;
  form7_eng_set(st);
  // Comes after form7_eng_set because that changes the client width. A width or height already set
  // is kept.
  size_from_client();
}

void attach_view_control(State& st) {
  auto& f1 = st.forms.form1_view;
  auto& f7 = st.forms.form7;
  gui::BitButton* rot[6] = {&f7.BitBtn1, &f7.BitBtn2, &f7.BitBtn3, &f7.BitBtn4, &f7.BitBtn5, &f7.BitBtn6};
  // The first three buttons turn forwards about axes 1 to 3, the others backwards: k = 4 gives
  // axis 2 with sign -1.
  for (int k = 0; k < 6; ++k) rot[k]->on_click = [&st, k] { rotate_button(st, k % 3 + 1, k < 3 ? 1 : -1); };
  f7.Panel16.on_click = [&st] { Panel16Click(st); };
  for (int k = 0; k < 6; ++k) standard_button(st, k)->on_click = [&st, k] { standard_view(st, k); };
  for (int k = 1; k <= 6; ++k) {
    gui::Panel* b = view_button(st, k);
    b->on_click = [&st, b, k] {
      // The text colour acts as the enable flag: aqua for an empty row and grey for a locked panel
      // both make the click do nothing.
      if (b->font.color == gui::clWhite || b->font.color == gui::clBlack) touroku_zv(st, k);
    };
    tr_button(st, k)->on_click = [&st, k] { tr_click(st, k); };
  }
  for (int b = 1; b <= 5; ++b) bank_button(st, b)->on_click = [&st, b] { touroku_panel_reset(st, b); };
  f7.Panel15.on_click = [&st] { Panel15Click(st); };
  f1.zah_set_hozon.on_click = [&st] { zah_set_hozonClick(st); };
  f1.zah_set_end.on_click = [&st] { zah_set_endClick(st); };
  // Each time the window is shown it starts again at bank 1.
  f7.on_show = [&st] { touroku_panel_reset(st, 1); };
  f7.on_mouse_move = [&st](unsigned, int, int) { FormMouseMove_7(st); };
  FormCreate_7(st);
  st.settings.slots.Panel_reset_7 = [](State& s, std::int32_t) { Panel_reset_7(s); };
  // touroku_panel_reset ignores numbers outside 1 to 5, so a slot call with 0 is turned into bank
  // 1 here.
  st.settings.slots.touroku_panel_reset = [](State& s, std::int32_t k) { touroku_panel_reset(s, k < 1 ? 1 : k); };
}

}  // namespace ui
