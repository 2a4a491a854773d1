#include "ui/axis_dialog.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

#include "core/app_state.h"
#include "core/colour_scheme.h"
#include "core/mesh_state.h"
#include "core/model_tables.h"
#include "core/selection_state.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "core/text_helpers.h"
#include "core/view_state.h"
#include "core/wait.h"
#include "forms/TForm1_menus.h"
#include "forms/TForm1_modes.h"
#include "forms/TForm1_params.h"
#include "gui/widgets.h"
#include "forms/TForm3.h"
#include "forms/TForm4.h"
#include "forms/TForm5.h"
#include "forms/forms.h"
#include "gui/canvas.h"
#include "script/item_checks.h"
#include "script/script_state.h"
#include "ui/colour_dialog.h"
#include "ui/colour_scheme_apply.h"
#include "ui/startup_slots.h"
#include "view/axes.h"
#include "view/back_buffer.h"
#include "view/painting.h"
#include "view/projection.h"

namespace ui {

namespace {

// A whole-number edit: its value when the text is a non-empty run of digits.
bool digits_value(const std::string& t, std::int32_t& v) {
  if (!core::Intcheck_s1(t) || t.size() > 9) return false;
  v = std::atoi(t.c_str());
  return true;
}

void set_button_pending(State& st) {
  auto& b = st.forms.form5.Panel5;
  b.bevel_outer = gui::bvRaised;
  b.color = st.forms.form3.p_ve5.color;
  b.font.color = gui::clBlack;
}

}  // namespace

bool zen_set(State& st, std::int32_t kx) {
  auto& f5 = st.forms.form5;
  bool& filled = st.view.arrowheads_filled;
  if (kx == -10) return filled;
  if (kx == 100) {
    if (f5.Zen_PrePo_combo.item_index > 0) return false;
    filled = !f5.Radio_yaji_sen.checked();
    return filled;
  }
  if (kx == 0) {
    (filled ? static_cast<gui::CheckBox&>(f5.radio_yaji_ume) : f5.Radio_yaji_sen).set_checked(true);
    return filled;
  }
  return false;
}

void form_set(State& st, std::int32_t kx) {
  auto& f5 = st.forms.form5;
  if (kx == -1) kx = std::max(f5.Zen_PrePo_combo.item_index, 0);
  static constexpr gui::Color kBack[3] = {gui::rgb(200, 255, 255), gui::rgb(255, 255, 200), gui::rgb(255, 220, 220)};
  static constexpr gui::Color kArrows[3] = {gui::rgb(215, 235, 255), gui::rgb(240, 235, 225), gui::rgb(255, 200, 255)};
  if (kx >= 0 && kx <= 2) {
    f5.color = kBack[kx];
    f5.Panel2.color = kArrows[kx];
    f5.Panel7.visible = kx == 0;
    const gui::Panel& last = kx == 0 ? f5.Panel7 : f5.Panel2;
    f5.Panel1.height = last.top + last.height + 3;
  }
  f5.Panel1.color = f5.color;
  f5.Panel7.color = f5.Panel2.color;
  f5.Label4.visible = f5.Label5.visible = f5.Label7.visible = f5.Panel7.visible;
  f5.client_h = f5.Panel1.top + f5.Panel1.height + 6;
}

void jiku_color_5(State& st) {
  auto& f5 = st.forms.form5;
  auto& twin = st.forms.form3.xjiku_combo;
  // The colour dialog's twin combo takes the choice and paints both dialogs.
  const int pick = f5.xjiku_combo.item_index == 1 ? 1 : 0;
  twin.item_index = pick;
  if (pick < twin.items.count()) twin.set_text(twin.items[std::size_t(pick)]);
  jiku_color(st);
  const auto& a = st.settings.axis_color;
  st.view.axis_color = {gui::Color(a[0]), gui::Color(a[1]), gui::Color(a[2])};
}

void Entou_scale_set(State& st) {
  auto& f5 = st.forms.form5;
  auto& view_rows = st.view.kidou_step_tbl;
  auto& tbl = st.slots.kidou_step_tbl;
  const std::string& len = f5.Edit1.text();
  if (script::Floatcheck(len)) {
    const double v = std::strtod(len.c_str(), nullptr);
    if (v > 0.00001 && std::isfinite(v)) view_rows[1] = v;
  }
  view_rows[3] = 0.5 * view_rows[1];
  view_rows[2] = 0.75 * view_rows[3];
  view_rows[4] = 0.2 * view_rows[1];
  std::int32_t angle = 0;
  if (digits_value(f5.Edit5.text(), angle)) view_rows[5] = angle;
  const long k = std::lround(tbl[0][0]);
  for (int r = 1; r <= 5; ++r) {
    tbl[std::size_t(r)][0] = view_rows[std::size_t(r)];
    if (k >= 1 && k < long(tbl[0].size())) tbl[std::size_t(r)][std::size_t(k)] = view_rows[std::size_t(r)];
  }
}

void Panel3Click(State& st) {
  auto& f1 = st.forms;
  auto& f5 = st.forms.form5;
  if (!f1.form1_menus.h_zahyou_3.checked) core::call(st, st.settings.slots.zahyou_set, 3);
  f5.Panel5.bevel_outer = gui::bvLowered;
  color_set(st);
  Entou_scale_set(st);
  auto& v = st.view;
  std::int32_t w = v.kousoku_mark_size, a = v.kousoku_mark_angle;
  digits_value(f5.Edit6.text(), w);
  digits_value(f5.Edit7.text(), a);
  w = std::clamp(w, 5, 50);
  a = std::clamp(a, 15, 120);
  v.kousoku_mark_size = w;
  v.kousoku_mark_angle = a;
  // An edit already showing its stored value is left as it is: rewriting it would count as a
  // change and raise the Set button that has just shown it done.
  for (auto [edit, value] : {std::pair{&f5.Edit6, w}, std::pair{&f5.Edit7, a}})
    if (edit->text() != std::to_string(value)) edit->set_text(std::to_string(value));
  view::Jiku_shokika(st);
  const auto& sys = st.mesh.zahyou_table;
  for (std::int32_t n = 1; n <= st.mesh.cyl_sys_count[1] && n < std::int32_t(sys.size()); ++n) {
    const auto& c = sys[std::size_t(n)];
    view::jiku_make(st, n, c[1], c[2], c[3], c[4], c[5], c[6]);
  }
  auto& vz = st.forms.form4.v_zahyou;
  vz.color = core::RColor_P(f1.form1_modes.ComboBox4.item_index);
  vz.bevel_outer = gui::bvLowered;
  core::call(st, st.settings.slots.zahyou_marc);
  auto& m = st.model;
  for (std::int32_t i = 1; i <= m.node_count; ++i) m.node_flag[std::size_t(i)][1] = 1;
  st.mesh.sel.disp_mode = 1;
  const auto& rs = st.script.settings;
  view::Kaiten(st, rs.kaiten_x, rs.kaiten_y, rs.kaiten_z);
  view::byouga_x(st);
  if (m.node_count == 0) {
    view::back_buffer(st).clear(gui::kWhite);
    view::Byouga_Jiku_0(st);
    view::show_picture(st);
  }
}

void Panel4Click(State& st) {
  auto& f5 = st.forms.form5;
  f5.Panel4.bevel_outer = gui::bvLowered;
  f5.Panel4.color = gui::clBlack;
  f5.Panel4.font.color = gui::clWhite;
  st.gui.process_messages();
  core::WaitTime_2(st, 0.1);
  st.gui.process_messages();
  core::WaitTime_2(st, 0.7);
  f5.close();
  f5.Panel4.font.color = gui::clBlack;
  f5.Panel4.color = st.forms.form3.p_ve3.color;
}

void jiku_hClick(State& st) {
  auto& f1 = st.forms;
  auto& f4 = st.forms.form4;
  auto& f5 = st.forms.form5;
  if (f4.visible) {
    f5.top = (f4.top + f4.height + f1.form1_window.top) / 2;
    f5.left = f4.left;
  }
  if (!f5.visible) f5.show();  // an open dialog keeps the looks of its Set and Close buttons
  f1.form1_menus.jiku_h.checked = true;
  // The design value panel's first cell shows only with a start-up mode that saves on request.
  f1.form1_params.Panel8.visible = st.app.start_panel_mode <= -1;
}

namespace {

constexpr int kArrowPicture = 40;

void place(gui::Control& c, int left, int top, int width, int height) {
  c.left = left, c.top = top, c.width = width, c.height = height;
}

// A 40 x 40 picture of an arrow pointing right in the colour c, on white: a shaft 3 wide and a
// head that is filled or only outlined.
std::shared_ptr<const gui::Canvas> arrow_picture(gui::Color c, bool filled) {
  auto p = std::make_shared<gui::Canvas>(kArrowPicture, kArrowPicture);
  p->pen = {c, 3};
  p->line({4, 20}, {25, 20});
  const gui::Point head[] = {{24, 9}, {37, 20}, {24, 31}};
  p->pen.width = 2;
  if (filled) {
    p->brush = {c};
    p->polygon(head);
  } else {
    p->polyline(head);
  }
  return p;
}

}  // namespace

void FormCreate_5(State& st) {
  auto& f5 = st.forms.form5;
  if (st.english_ui) {
    f5.caption = "Global Ax Local Axis Style";
    f5.Label5.caption = "Design of Marking of fixed Point";
    f5.Label2.caption = "Length of Array";
    f5.Label9.caption = "Angle of Array";
    f5.Label4.caption = "Cylindric Coordinate";
    f5.Label7.caption = "Shape of Array";
    f5.Label3.caption = "Width of Fixed Marc          Angle of Fixed Marc";
    f5.Panel4.caption = "Close";
    f5.Panel5.caption = "Set";
    f5.Label6.visible = false;
    // The two captions over the mark boxes share one line of the group.
    f5.Label3.font.size = 7;
  }
  // The frame holds the heading, the mode combo and the two groups; each group holds its own
  // controls (places relative to the control they sit in). The arrow group: labels, edits and
  // the X-axis panel on one left edge; the style pictures 20 pixels below their radio buttons,
  // the X-axis combo reaching their right edge; Set and Close on the right, Close ending on the
  // group's bottom.
  place(f5.Panel1, 3, 0, 260, 0);
  place(f5.Label4, 5, 4, 150, 14);
  place(f5.Zen_PrePo_combo, 157, 1, 100, 20);
  place(f5.Panel2, 3, 22, 254, 132);
  place(f5.Label2, 6, 6, 92, 14);
  place(f5.Edit1, 6, 20, 60, 20);
  place(f5.Label9, 6, 44, 92, 14);
  place(f5.Edit5, 6, 58, 60, 20);
  place(f5.Xjiku_panel, 6, 104, 70, 22);
  place(f5.Label7, 100, 6, 100, 14);
  place(f5.radio_yaji_ume, 90, 22, 20, 18);
  place(f5.Radio_yaji_sen, 140, 22, 20, 18);
  place(f5.Blue_panel, 82, 60, 100, 42);
  place(f5.Red_panel, 82, 60, 100, 42);
  // Inside each panel the filled arrow under its radio button, then the line arrow.
  for (gui::Image* i : {&f5.Blue_YUme, &f5.Red_YUME}) place(*i, 4, 1, kArrowPicture, kArrowPicture);
  for (gui::Image* i : {&f5.Blue_YFrame, &f5.Red_YFrame}) place(*i, 54, 1, kArrowPicture, kArrowPicture);
  f5.Blue_YUme.picture = arrow_picture(gui::clBlue, true);
  f5.Blue_YFrame.picture = arrow_picture(gui::clBlue, false);
  f5.Red_YUME.picture = arrow_picture(gui::clRed, true);
  f5.Red_YFrame.picture = arrow_picture(gui::clRed, false);
  place(f5.xjiku_combo, 78, 104, 104, 22);
  place(f5.Panel5, 190, 38, 58, 30);
  place(f5.Panel4, 190, f5.Panel2.height - 30, 58, 30);
  // The constraint-mark group 18 pixels below the arrow group.
  const int mark_top = f5.Panel2.top + f5.Panel2.height + 18;
  place(f5.Label5, 5, mark_top - 15, 220, 14);
  place(f5.Panel7, 3, mark_top, 254, 66);
  place(f5.Label3, 6, 4, 244, 14);
  place(f5.Edit6, 6, 20, 60, 20);
  place(f5.Edit7, 134, 20, 60, 20);
  place(f5.Label6, 6, 44, 240, 14);
  f5.client_w = f5.Panel1.left + f5.Panel1.width + 6;
  form_set(st, 0);
}

void attach_axis_dialog(State& st) {
  auto& f5 = st.forms.form5;
  if (f5.xjiku_combo.items.empty()) f5.xjiku_combo.items.assign({"青", "赤"});
  f5.Panel5.on_click = [&st] { Panel3Click(st); };
  f5.Panel4.on_click = [&st] { Panel4Click(st); };
  f5.xjiku_combo.on_click = [&st] {
    set_button_pending(st);
    jiku_color_5(st);
  };
  for (gui::Edit* e : {&f5.Edit1, &f5.Edit5, &f5.Edit6, &f5.Edit7})
    e->on_change = [&st] {
      set_button_pending(st);
      jiku_color_5(st);
    };
  // The two arrow kinds exclude each other: checking one unchecks the other (whose own click
  // then does nothing), and the chosen kind is stored at once.
  auto arrow_kind = [&st](gui::RadioButton& me, gui::RadioButton& other) {
    if (!me.checked()) return;
    other.set_checked(false);
    auto& d = st.forms.form5;
    d.Panel4.bevel_outer = d.Panel5.bevel_outer = gui::bvRaised;
    zen_set(st, 100);
    color_set(st);
  };
  f5.radio_yaji_ume.on_click = [&f5, arrow_kind] { arrow_kind(f5.radio_yaji_ume, f5.Radio_yaji_sen); };
  f5.Radio_yaji_sen.on_click = [&f5, arrow_kind] { arrow_kind(f5.Radio_yaji_sen, f5.radio_yaji_ume); };
  f5.Zen_PrePo_combo.on_click = [&st] {
    auto& c = st.forms.form5.Zen_PrePo_combo;
    if (c.item_index > 0) {
      c.item_index = 0;
      c.set_text(c.items[0]);
    }
    zen_set(st, 0);
    form_set(st, c.item_index);
  };
  f5.on_show = [&st] {
    auto& d = st.forms.form5;
    d.Panel4.bevel_outer = d.Panel5.bevel_outer = gui::bvRaised;
    d.Panel4.font.color = d.Panel5.font.color = gui::clBlack;
    d.Panel4.color = st.forms.form3.p_ve3.color;
    d.Panel5.color = st.forms.form3.p_ve5.color;
    d.Zen_PrePo_combo.enabled = false;
    jiku_color_5(st);
  };
  f5.on_close = [&st] { st.forms.form1_menus.jiku_h.checked = false; };
  st.forms.form1_menus.jiku_h.on_click = [&st] { jiku_hClick(st); };
  // Creation: the layout, and the default sizes into every start-up slot.
  FormCreate_5(st);
  Entou_scale_set(st);
  auto& tbl = st.slots.kidou_step_tbl;
  for (std::size_t k = 1; k < tbl[0].size(); ++k)
    for (int r = 1; r <= 5; ++r) tbl[std::size_t(r)][k] = tbl[std::size_t(r)][0];
  auto& sl = st.settings.slots;
  sl.zen_set = [](State& s, std::int32_t kx) { zen_set(s, kx); };
  sl.jiku_color_5 = [](State& s, std::int32_t) { jiku_color_5(s); };
  sl.form_set_5 = [](State& s, std::int32_t kx) { form_set(s, kx); };
}

}  // namespace ui
