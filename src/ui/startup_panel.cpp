/*
 * Lays out, colours and animates the panel of thirty start-script buttons, and arranges the
 * settings panel where its look is chosen. A design change passes through set_design, then
 * Emac_reset, Macro_panel_size_set and kcolor_set, and ends in the matching controls of form3.
 * Button sizes follow from the design, the stored panel widths, Etaka and the script files found
 * on disk. The lowered bevel marks the pressed button for both layout and colouring, so it must be
 * settled before either runs. attach_startup_panel connects the clicks and the slots through which
 * other code reaches these functions.
 */
#include "ui/startup_panel.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <utility>

#include "core/app_state.h"
#include "core/colour_scheme.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "core/wait.h"
#include "forms/TForm1_build.h"
#include "forms/TForm1_coords.h"
#include "forms/TForm1_filter.h"
#include "forms/TForm1_menus.h"
#include "forms/TForm1_modes.h"
#include "forms/TForm1_panels.h"
#include "forms/TForm1_params.h"
#include "forms/TForm1_read.h"
#include "forms/TForm1_sets.h"
#include "forms/TForm1_solver.h"
#include "forms/TForm1_status.h"
#include "forms/TForm1_toprow.h"
#include "forms/TForm1_view.h"
#include "forms/TForm11.h"
#include "forms/TForm17.h"
#include "forms/TForm2.h"
#include "forms/TForm3.h"
#include "forms/TForm4.h"
#include "forms/TForm7.h"
#include "forms/forms.h"
#include "gui/canvas.h"
#include "gui/layout.h"
#include "gui/widgets.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "script/busy_state.h"
#include "script/run_state.h"
#include "script/script_state.h"
#include "ui/prepost_panel.h"
#include "ui/sample_scripts.h"
#include "ui/script_window/script_window.h"
#include "ui/slot_mark.h"
#include "ui/startup_slots.h"

namespace ui {

namespace {

// The tables in slot_design and set_design both have this many entries, and their clamps rely on
// it. A further design needs a new entry in each, and an item in the combo.
constexpr int kDesigns = 5;

// Slot n's button is in row (n-1) div 10 (0..2) and column (n-1) mod 10 + 1.
gui::Panel& at(State& st, int row, int col) { return slot_button(st, row * 10 + col); }

// The file must exist at the time of the call, so a script deleted from disk stops counting at the
// next layout and the panel may lose a row or a column.
bool registered_for_layout(const State& st, int n) {
  const std::string& f = st.slots.kidou_file[std::size_t(n)];
  return f.size() >= 5 && platform::file_exists(st.plat, f);
}

// The action buttons whose bevel follows the design.
void action_bevels(State& st, int width) {
  auto& f = st.forms;
  f.form1_build.Button1.bevel_width = width;
  for (gui::Control* c : std::initializer_list<gui::Control*>{
           &f.form1_build.Button4, &f.form1_build.Button8, &f.form1_params.nyuryoku_but, &f.form1_params.sansho_set, &f.form1_modes.i_Panel_3, &f.form1_menus.Out_BT_Red, &f.form1_menus.out_BT_Blue,
           &f.form1_panels.surface_blue, &f.form1_modes.mesh_but, &f.form1_sets.NE_set_byouga_but_Red, &f.form1_sets.NE_set_byouga_but_blue, &f.form1_panels.keisan_voL, &f.form1_view.me1,
           &f.form1_view.me2, &f.form1_view.me3, &f.form1_view.me4, &f.form1_view.me5, &f.form1_view.me6, &f.form1_panels.me_all, &f.form1_panels.para_blue, &f.form1_panels.Para_red})
    c->bevel_width = f.form1_build.Button1.bevel_width;
}

// The room ends 3 px before the nearer of the two panels at the right. With those at 900 and 950
// and the slot panel at 1, it is 896.
int free_width(const State& st) {
  const auto& f = st.forms;
  return std::min(f.form1_view.j_panel.left, f.form1_toprow.KI_panel_1.left) - f.form1_toprow.Macro_Panel.left - 3;
}

// Runs a design change with the pressed button kept, then brings the colour dialog along.
void after_design_change(State& st) {
  auto& f1 = st.forms.form1_toprow;
  // The blank caption tells Emac_reset to leave the pressed button down. It has to be cleared
  // again below, or the next Emac_reset would keep the old button pressed next to a new one.
  f1.Macro_Panel.caption = " ";
  Emac_reset(st);
  Macro_panel_size_set(st);
  f1.Macro_Panel.caption.clear();
  kcolor_set(st);
}

}  // namespace

SlotDesign slot_design(int design) {
  static constexpr SlotDesign table[kDesigns] = {{1, 1, 1, 1, 2}, {1, 1, 1, 1, 1}, {1, 1, 1, 1, 0}, {0, 0, 1, 1, 2}, {0, 0, 1, 1, 1}};
  // A number of 0 or less gives the first design, and one above 5 gives the fifth.
  return table[std::clamp(design, 1, kDesigns) - 1];
}

// A combo without a selection (-1) counts as design 1.
int current_design(const State& st) { return std::clamp(st.forms.form1_panels.design_combo.item_index + 1, 1, kDesigns); }

// Works in a fixed order: which rows and columns are needed, then button widths, heights,
// positions, and last the panel around them. Each step reads what the earlier ones stored in the
// widgets. The pressed button must already have its lowered bevel.
void Macro_panel_size_set(State& st) {
  auto& f = st.forms;
  // 1-2.
  const int avail = free_width(st);
  const int design = current_design(st);
  // As used below, d.E is the bevel width, d.X and d.Y are the gaps between columns and rows, d.Z
  // is the margin at the sides and d.T the one above and below.
  const SlotDesign d = slot_design(design);
  for (int n = 1; n <= kStartupSlots; ++n) slot_button(st, n).bevel_width = d.E;
  action_bevels(st, design == 3 || design == 5 ? 1 : 2);
  // 3. Slot 1 does not count.
  int last = 24, cols = 2;
  // The highest registered slot decides the rows and the rightmost used column decides the
  // columns. Slots 5 and 13 give last = 13 and cols = 5; slot 20 gives ten columns, since its
  // remainder 0 stands for column 10. With nothing registered, the start values 24 and 2 remain.
  for (int i = 2; i <= kStartupSlots; ++i) {
    if (!registered_for_layout(st, i)) continue;
    last = i;
    cols = std::max(cols, i % 10);
    if (i % 10 == 0) cols = 10;
  }
  // 4.
  const int W0 = st.settings.panel_width_set[0], W1 = st.settings.panel_width_set[1];
  const int etaka = st.app.Etaka;
  int w, ws;
  if (etaka >= 1 && W0 >= 60) {
    // Stored widths apply as far as the room allows. With 896 px, 8 columns, widths 95 and 105 and
    // a gap of 1, w stays 95, and ws stays 105 because 896 - 96 * 7 leaves 224.
    w = std::min(W0, avail / cols - 1);
    ws = std::min(W1, avail - (w + d.X) * (cols - 1));
    // The minimum of 70 wins over the available room, and a pressed button is never narrower than
    // a normal one.
    w = std::max(w, 70);
    ws = std::max(ws, w);
  } else {
    // Here the buttons share the whole room. With 896 px, 4 columns and a gap of 1, w starts at
    // 223 and ws at 224; the limits then make w 200 and leave ws at 224, below its limit of 230.
    w = avail / cols - 1;
    ws = avail - (w + d.X) * (cols - 1);
    w = std::min(w, 200);
    ws = std::min(ws, w + 30);
  }
  // 5-6.
  const int h = std::abs(etaka) - d.Y;
  if (last >= 21) {
    f.form1_toprow.Macro_Panel.height = 3 * h + 2 * d.T + 2 * d.Y;
  } else if (last >= 11) {
    f.form1_toprow.Macro_Panel.height = 2 * h + 2 * d.T + d.Y;
    at(st, 2, 1).visible = false;
  } else {
    f.form1_toprow.Macro_Panel.height = h + 2 * d.T;
    at(st, 1, 1).visible = at(st, 2, 1).visible = false;
  }
  // The first button of the second and of the third row decides for its whole row. These steps
  // only pass on or take away visibility; Macro_panel_size_set_full is the function that shows all
  // thirty again.
  for (int c = 2; c <= 10; ++c) {
    at(st, 1, c).visible = at(st, 1, 1).visible;
    at(st, 2, c).visible = at(st, 2, 1).visible;
  }
  // 7.
  if (cols >= 3 && cols <= 8)
    for (int r = 0; r < 3; ++r) at(st, r, cols + 1).visible = false;
  // 8-9. A column that holds a pressed button is wider in all three rows.
  for (int r = 0; r < 3; ++r)
    for (int c = 1; c <= 10; ++c) {
      gui::Panel& b = at(st, r, c);
      b.height = h;
      b.top = d.T + r * (h + d.Y);
      b.width = w;
    }
  // This needs a loop of its own after the one above: there each button gets the normal width,
  // which would undo the wide column for rows not yet visited.
  for (int r = 0; r < 3; ++r)
    for (int c = 1; c <= 10; ++c)
      if (at(st, r, c).bevel_outer == gui::bvLowered)
        for (int rr = 0; rr < 3; ++rr) at(st, rr, c).width = ws;
  // 10.
  for (int c = 1; c <= 10; ++c) {
    // Each column starts where its left neighbour in the top row ends, so a wide column pushes all
    // those to its right. This works only once the widths are final.
    const int left = c == 1 ? d.Z : at(st, 0, c - 1).left + at(st, 0, c - 1).width + d.X;
    for (int r = 0; r < 3; ++r) at(st, r, c).left = left;
  }
  // 11.
  const gui::Panel& right = at(st, 0, cols);
  f.form1_toprow.Macro_Panel.left = 1;
  // The last used column sets the right edge, and the client width limits it when the minimum
  // button widths need more room than there is.
  f.form1_toprow.Macro_Panel.width = std::min(right.left + right.width + d.Z, f.form1_window.client_w - 1);
  // The panel is placed up from the bottom of the window, so its new height must be known by now.
  // StatusBar3 takes up room only while it is visible, with 1 px more as a gap.
  f.form1_toprow.Macro_Panel.top = f.form1_window.client_h - f.form1_toprow.Macro_Panel.height - f.form1_status.StatusBar1.height -
                      (f.form1_status.StatusBar3.visible ? f.form1_status.StatusBar3.height + 1 : 0);
}

// Shows the full grid of ten columns and three rows, whatever is registered and whichever design
// is chosen. Rows of 19 px start at 1, 21 and 41 and end at 60, which the height of 61 just holds.
void Macro_panel_size_set_full(State& st) {
  auto& f = st.forms;
  // 1-2.
  f.form1_toprow.Macro_Panel.top = f.form1_window.client_h - f.form1_status.StatusBar3.height - f.form1_status.StatusBar1.height - 91;
  f.form1_toprow.Macro_Panel.enabled = true;
  for (int n = 1; n <= kStartupSlots; ++n) slot_button(st, n).visible = true;
  // 3.
  const int avail = free_width(st);
  const int W0 = st.settings.panel_width_set[0];
  // Unlike the normal layout this has no minimum width. With 896 px free and a stored width of 95,
  // b is 88 and the panel becomes 10 * 89 + 2 = 892 wide.
  const int b = st.app.Etaka >= 1 && W0 >= 60 ? std::min(W0, avail / 10 - 1) : avail / 10 - 1;
  // 4.
  f.form1_toprow.Macro_Panel.width = 10 * (b + 1) + 2;
  for (int r = 0; r < 3; ++r)
    for (int c = 1; c <= 10; ++c) {
      gui::Panel& p = at(st, r, c);
      p.width = b;
      p.height = 19;
      p.left = 1 + (c - 1) * (b + 1);
      p.top = 1 + 20 * r;
    }
  f.form1_toprow.Macro_Panel.height = 61;
}

void set_kidou_caption(State& st, std::int32_t k) {
  const bool en = st.english_ui;
  // The register and unregister captions of the three slot rows: Japanese, English.
  struct RowCaption {
    const char *ja, *en;
  };
  static constexpr RowCaption kRegister[3] = {{"  上 登録済", " Set Top "}, {"  中 登録済", " Set Mid."}, {"  下 登録済", " Set Bot."}};
  static constexpr RowCaption kUnregister[3] = {{" 上", " Top "}, {" 中", " Mid."}, {" 下", " Bot."}};
  for (int n = 1; n <= kStartupSlots; ++n) {
    // Slot 13 gives row 1 and column 3, so its number text is "&_03"; slot 20 gives row 1 and
    // column 10.
    const int row = (n - 1) / 10, col = (n - 1) % 10 + 1;
    const std::string num = col < 10 ? "&_0" + std::to_string(col) : std::string("&_10");
    gui::MenuItem& reg = *st.forms.form1_panels.slot_register_items[n];
    gui::MenuItem& del = *st.forms.form1_panels.slot_unregister_items[n];
    // An enabled unregister item stands for a filled slot, so its state must be up to date before
    // this call. In English, slot 13 then reads "&_03 Set Mid."; otherwise just "&_ 3".
    if (del.enabled)
      reg.caption = num + (en ? kRegister[row].en : kRegister[row].ja);
    else
      reg.caption = col < 10 ? "&_ " + std::to_string(col) : std::string("&_10");
    del.caption = num + (en ? kUnregister[row].en : kUnregister[row].ja);
    // Both captions were built anew above, so the star of an earlier slot disappears by itself. A
    // k outside 1..30 leaves all slots without a star.
    if (n == k) {
      reg.caption += " *";
      del.caption += " *";
    }
  }
}

// Recolours from the current control values alone, so it can be called again at any time. The
// bevels must be right before it runs, because they decide which buttons get the pressed colour.
void kcolor_set(State& st) {
  auto& fs = st.forms;
  auto& f1 = fs;
  // 1. While the program closes every window takes the closing colour.
  gui::Color A = fs.form3.p_pa1.color;
  // The test holds when the caption begins with "Fin". The closing colour then also replaces A in
  // the button pattern below.
  if (f1.form1_window.caption.rfind("Fin", 0) == 0) {
    A = Close_color(st);
    for (gui::Control* c : std::initializer_list<gui::Control*>{&fs.form2, &fs.form4, &fs.form7, &fs.form11, &fs.form17,
                                                                &f1.form1_coords.j_Panel_2, &f1.form1_panels.taiseki_2, &f1.form1_coords.KI_panel_2})
      c->color = A;
    f1.form1_view.j_panel.color = gui::rgb(128, 128, 128);
    f1.form1_panels.taiseki_1.color = f1.form1_toprow.KI_panel_1.color = f1.form1_view.j_panel.color;
    form18color(st);
  }
  // 2-3.
  const int pattern = f1.form1_panels.design_color.item_index;
  // Pattern 2 gives all buttons one colour. Pattern 1 swaps the two colours in the middle row, so
  // slot 1 has A, slot 11 has B and slot 12 has A again. Any other value gives plain columns.
  const gui::Color B = pattern == 2 ? A : fs.form3.p_ve6.color;
  for (int r = 0; r < 3; ++r)
    for (int c = 1; c <= 10; ++c) {
      const bool odd = c % 2 == 1;
      const bool a = pattern == 1 && r == 1 ? !odd : odd;
      at(st, r, c).color = a ? A : B;
    }
  // 4.
  const gui::Color P = core::RColor_P(f1.form1_modes.ComboBox4.item_index);
  // The pressed colour comes last, because the loop above has painted every button, the pressed
  // one included.
  for (int n = 1; n <= kStartupSlots; ++n)
    if (slot_button(st, n).bevel_outer == gui::bvLowered) slot_button(st, n).color = P;
}

// The argument chooses the task: -1 only renumbers the combo's items, a positive number selects
// that design, and 0 keeps the selection and just refreshes the colours. Apart from -1, the result
// is the design number counted from 1, or 0 when nothing is selected.
std::int32_t set_design(State& st, std::int32_t i) {
  auto& f1 = st.forms.form1_panels;
  auto& combo = f1.design_combo;
  // 1.
  if (i == -1) {
    for (int k = 0; k < combo.items.count(); ++k) combo.items.set(std::size_t(k), std::to_string(k + 1));
    return i;
  }
  if (i > 0) {
    // 2.
    i = std::clamp<std::int32_t>(i, 1, std::max(1, combo.items.count()));
    combo.item_index = i - 1;
    f1.Design_panel.caption = st.english_ui ? "Design  Panel_Color_Type" : "起動パネルデザイン  　配色";
  } else {
    // 3.
    i = combo.item_index + 1;
  }
  // 4.
  static constexpr gui::Color colours[kDesigns] = {gui::rgb(205, 255, 205), gui::rgb(255, 205, 205), gui::rgb(205, 205, 255),
                                                   gui::rgb(255, 255, 205), gui::rgb(205, 255, 255)};
  // i can still be 0 here when the combo has no selection; the clamp then gives the first colour.
  const gui::Color c = colours[std::clamp(i, 1, kDesigns) - 1];
  f1.Design_panel.font.color = c;
  combo.color = c;
  st.forms.form3.design_combo.color = c;
  // 5.
  return i;
}

void Design_panelClick(State& st) {
  auto& f1 = st.forms.form1_panels;
  auto& f3 = st.forms.form3;
  const int n = std::max(1, f1.design_combo.items.count());
  // Each click moves one design on and wraps at the end: with five items, 5 is followed by 1.
  const int next = current_design(st) + 1;
  set_design(st, next > n ? 1 : next);
  after_design_change(st);
  f3.design_combo.item_index = f1.design_combo.item_index;
  f3.design_combo.color = f1.design_combo.color;
  f3.Design_panel.font.color = f1.Design_panel.font.color;
  core::call(st, st.settings.slots.size_set_17);
}

void design_comboClick(State& st) {
  // The combo already holds the user's choice, so 0 asks only for the colours that go with it.
  set_design(st, 0);
  after_design_change(st);
  st.forms.form3.design_combo.item_index = st.forms.form1_panels.design_combo.item_index;
  core::call(st, st.settings.slots.size_set_17);
}

void design_colorClick(State& st) {
  set_design(st, 0);
  after_design_change(st);
  st.forms.form3.design_color.item_index = st.forms.form1_panels.design_color.item_index;
  core::call(st, st.settings.slots.size_set_17);
}

// 3 hides the panel and 4 shows it; any other k does nothing. The fifty steps of 4 ms block the
// caller for at least a fifth of a second.
void kidou_apear(State& st, std::int32_t k) {
  if (k != 3 && k != 4) return;
  auto& f1 = st.forms;
  gui::Panel& p = f1.form1_toprow.Macro_Panel;
  // 1.
  f1.form1_solver.BitBtn_KHYOUJI_1.enabled = false;
  // The full geometry is kept aside because the loop overwrites height and top; the next showing
  // starts from these values once they are restored.
  const int W = p.width, H = p.height, Y0 = p.top, L = p.left;
  // 2-4. The bottom edge stays; the panel shrinks towards it or grows up from it. No messages
  // are handled meanwhile.
  for (int step = 1; step <= 50; ++step) {
    const int i = k == 3 ? 51 - step : step;
    // The fifth root makes the height change fastest near the small end. For a panel 61 high, i =
    // 1 gives 28, i = 25 gives 53 and i = 50 gives 61, so the panel never shrinks to nothing
    // before it is hidden.
    const int r = int(std::nearbyint(H * std::pow(i / 50.0, 0.2)));
    p.height = std::min(H, r);
    // Top moves by exactly what the height lacks, which keeps the bottom edge at Y0 + H.
    p.top = Y0 + H - r;
    // The panel appears only after it has its first small size; shown any earlier, it would flash
    // up at full height.
    if (k == 4 && step == 1) p.visible = true;
    st.plat.clock->sleep_ms(4);
  }
  if (k == 3) p.visible = false;
  // 5. A hidden panel keeps its full size.
  p.width = W;
  p.height = H;
  p.top = Y0;
  p.left = L;
  f1.form1_solver.BitBtn_KHYOUJI_1.enabled = true;
}

void macro_panel_hyouji(State& st, std::int32_t k) {
  auto& f = st.forms;
  auto& b = f.form1_solver.BitBtn_KHYOUJI_1;
  b.visible = false;
  if (k == -1) {
    b.width = f.form1_view.kinkyuu_panel_ST.width = 29;
    b.height = 22;
    f.form1_view.kinkyuu_panel_ST.left = b.left + (b.width - f.form1_view.kinkyuu_panel_ST.width) / 2;
  }
  // The button was hidden above and comes back only outside Qz mode, and only while BitBtn_ueue is
  // visible.
  if (!st.app.Qz_mode) b.visible = f.form1_coords.BitBtn_ueue.visible;
  macro_panel_place(st);
}

void macro_panel_place(State& st) {
  auto& f = st.forms;
  auto& b = f.form1_solver.BitBtn_KHYOUJI_1;
  // The button stands 12 px above the batch panel if that is visible, otherwise above the slot
  // panel. With the panel's top at 600 and a button 22 high, it goes to 566 and kinkyuu_panel_ST
  // to 531.
  b.top = (f.form1_params.Batch_Panel.visible ? f.form1_params.Batch_Panel.top : f.form1_toprow.Macro_Panel.top) - b.height - 12;
  f.form1_view.kinkyuu_panel_ST.top = b.top - 35;
}

void BitBtn_KHYOUJI_1Click(State& st) {
  if (st.script.run.panel_lock) return;
  // The animation has put the panel's top back by the time it returns, so the placing that follows
  // measures from the right position.
  kidou_apear(st, st.forms.form1_toprow.Macro_Panel.visible ? 3 : 4);
  macro_panel_hyouji(st, 0);
}

// Resets fonts, enabled states and scheme colours of the settings controls. The panels coloured
// here are not among those that kidou_macClick colours, so neither pass overwrites the other.
void Size_panel_set(State& st) {
  auto& f = st.forms;
  for (gui::Control* c : {(gui::Control*)&f.form1_panels.Location_Teikei, (gui::Control*)&f.form1_read.Front_Adv_Keikoku}) c->enabled = true;
  f.form1_panels.View_touroku_win.font.color = f.form1_panels.Location_Teikei.font.color = gui::rgb(50, 50, 50);
  f.form1_read.Front_Adv_Keikoku.font.color = gui::clBlack;
  for (gui::Edit* e : {&f.form1_filter.Edit20, &f.form1_filter.Edit21, &f.form1_panels.Edit24, &f.form1_panels.Edit26, &f.form1_panels.Edit37, &f.form1_panels.Edit38, &f.form1_panels.Edit39, &f.form1_panels.Edit40, &f.form1_panels.Edit41,
                       &f.form1_panels.Edit42})
    e->font.color = gui::clBlack;
  const int scheme = f.form1_modes.ComboBox4.item_index;
  for (gui::Panel* x : {&f.form1_panels.Panel41, &f.form1_panels.Panel42, &f.form1_panels.Panel43, &f.form1_panels.Panel87, &f.form1_panels.Panel27, &f.form1_panels.Panel31, &f.form1_panels.Panel34, &f.form1_panels.Panel60,
                        &f.form1_panels.teikei_setp, &f.form1_panels.Panel62, &f.form1_panels.Panel_koumoku}) {
    x->color = core::RColor_P3(scheme);
    x->font.color = gui::clWhite;
  }
  for (gui::Panel* x : {&f.form1_panels.Panel63, &f.form1_panels.Panel64, &f.form1_panels.Panel65, &f.form1_panels.Panel66, &f.form1_panels.Panel67, &f.form1_panels.Panel68, &f.form1_panels.panel_hikaku}) {
    x->color = core::RColor_P(scheme);
    x->font.color = gui::clWhite;
  }
  core::call(st, st.settings.slots.vista_check);
}

namespace {

// Row height of the settings panel's label panels and their boxes; rows lie 2 px apart.
constexpr int kStyleRow = 20;

// A label panel with its boxes on one row: the boxes start 1 px right of the label and lie 2 px
// apart; a box of width 0 keeps its own width.
void style_row(gui::Control& label, int top, std::initializer_list<std::pair<gui::Control*, int>> boxes) {
  label.top = top;
  label.height = kStyleRow;
  // The label's left and width have to be final before the call, as the boxes are placed from
  // them. A label at 2 with a width of 116 puts the first box at 119.
  int x = label.left + label.width + 1;
  for (const auto& [box, width] : boxes) {
    if (width > 0) box->width = width;
    box->left = x;
    box->top = top;
    box->height = kStyleRow;
    x += box->width + 2;
  }
}

int right_of(const gui::Control& c) { return c.left + c.width; }

// The width a label panel needs to show its caption whole in its font (with its bevels and a
// pixel of air at each side), and at least `least`.
int caption_fit(const gui::Control& label, int least) {
  // The canvas is never shown; it only measures the text in the label's own font.
  gui::Canvas canvas(1, 1);
  canvas.font.name = label.font.name;
  canvas.font.size = label.font.size;
  return std::max(least, canvas.text_width(gui::shown_caption(label.caption)) + 2 * label.bevel_width + 4);
}

// The widest need of a group of label panels that share one width.
int caption_fit(std::initializer_list<const gui::Control*> labels, int least) {
  // Each result becomes the lower limit for the next label, so the largest need remains at the
  // end.
  for (const gui::Control* c : labels) least = caption_fit(*c, least);
  return least;
}

// Works from measured captions, so the captions must be in the language shown before it runs.
// Widths are settled before the rows that are placed from them, and the panel's own size comes
// last.
void lay_out_style_panel(State& st) {
  auto& f = st.forms;
  // The width boxes: three labelled groups side by side, 5 px apart; each group as wide as its
  // caption and its boxes' labels need (the designed widths where they suffice).
  auto& p = f.form1_panels;
  // The lower limit is 114 / 3 + 3 = 41 px for each label, so the group is at least 123 wide, even
  // though its designed width is 114.
  const int third = caption_fit({&p.Panel42, &p.Panel43, &p.Panel87}, 114 / 3 + 3);
  p.Panel41.width = caption_fit(p.Panel41, std::max(114, 3 * third));
  p.Panel41.top = 4;
  p.teikei_setp.width = caption_fit(p.teikei_setp, std::max(132, 2 * caption_fit({&p.Panel60, &p.Panel62}, 64)));
  p.teikei_setp.left = right_of(p.Panel41) + 5;
  const int half = caption_fit({&p.Panel31, &p.Panel34}, 60);
  p.Panel27.width = caption_fit(p.Panel27, std::max(120, 2 * half));
  p.Panel27.left = right_of(p.teikei_setp) + 5;
  const int under = p.Panel41.top + p.Panel41.height + 2;
  // Each width box under its label, the labels side by side under their group's caption.
  const auto boxes_under = [under](int left, int width, std::initializer_list<std::pair<gui::Panel*, gui::Edit*>> row) {
    for (const auto& [label, edit] : row) {
      label->left = edit->left = left;
      label->width = edit->width = width;
      label->top = under;
      edit->top = under + label->height + 2;
      left += width;
    }
  };
  // The division drops the remainder: a group 125 wide gives three boxes of 41 and leaves 2 px at
  // the right.
  boxes_under(p.Panel41.left, p.Panel41.width / 3, {{&p.Panel42, &p.Edit24}, {&p.Panel43, &p.Edit26}, {&p.Panel87, &f.form1_sets.Edit49}});
  boxes_under(p.teikei_setp.left, p.teikei_setp.width / 2, {{&p.Panel60, &p.Edit37}, {&p.Panel62, &p.Edit42}});
  boxes_under(p.Panel27.left, p.Panel27.width / 2, {{&p.Panel31, &f.form1_filter.Edit20}, {&p.Panel34, &f.form1_filter.Edit21}});
  // The width groups' frame holds them; the rows at the right start beside it.
  p.Panel29.width = std::max(p.Panel29.width, right_of(p.Panel27) + 4);
  // Read only after Panel29 has its final width, or the rows at the right would overlap a frame
  // that has grown.
  const int column = right_of(p.Panel29) + 4;
  for (gui::Control* c : {(gui::Control*)&p.Panel45, (gui::Control*)&p.Panel83, (gui::Control*)&p.Design_panel,
                          (gui::Control*)&p.Panel71, (gui::Control*)&p.Panel69, (gui::Control*)&p.hojyo_set_panel})
    c->left = column;
  // The drawing group: two labels 116 wide, 22 px apart, their combos filling the group.
  f.form1_panels.Panel45.top = 5;
  f.form1_panels.Panel81.left = f.form1_panels.Panel82.left = 2;
  f.form1_panels.Panel81.width = f.form1_panels.Panel82.width = 116;
  // The combo starts at 119 and ends 2 px before the right edge of Panel45: a group 300 wide gives
  // it 179. A group too narrow for that gives 0, which style_row takes as "keep the width".
  const int combo_w = std::max(0, f.form1_panels.Panel45.width - (right_of(f.form1_panels.Panel81) + 1) - 2);
  style_row(f.form1_panels.Panel81, 2, {{&f.form1_panels.ik_idou, combo_w}});
  style_row(f.form1_panels.Panel82, 2 + 22, {{&f.form1_panels.m_idou, combo_w}});
  // The rows under it, Design_panel's at 78. Their labels share one width that holds the longest
  // caption of the language.
  f.form1_panels.Panel69.caption = "節点・要素セット パネル";
  // Measured after Panel69 has received its caption, which the shared width has to hold as well.
  const int label_w = caption_fit({&f.form1_panels.Panel83, &f.form1_panels.Design_panel, &f.form1_panels.Panel71,
                                   &f.form1_panels.Panel69, &f.form1_panels.hojyo_set_panel}, 120);
  for (gui::Panel* l : {&f.form1_panels.Panel83, &f.form1_panels.Design_panel, &f.form1_panels.Panel71,
                        &f.form1_panels.Panel69, &f.form1_panels.hojyo_set_panel})
    l->width = label_w;
  for (gui::Panel* l : {&f.form1_panels.Panel35, &f.form1_panels.Panel30, &f.form1_panels.data_read_panel})
    l->width = caption_fit(*l, l->width);
  constexpr int pitch = kStyleRow + 2;
  constexpr int design_top = 78;
  // With a pitch of 22 the rows lie at 56, 78, 100, 122, 144 and 166, and the radio choices follow
  // at 188.
  style_row(f.form1_panels.Panel83, design_top - pitch, {{&f.form1_read.Front_Adv_Keikoku, 0}});
  style_row(f.form1_panels.Design_panel, design_top, {{&f.form1_panels.design_combo, 0}, {&f.form1_panels.design_color, 0}});
  style_row(f.form1_panels.Panel71, design_top + pitch, {{&f.form1_filter.combo_sentaku_num, 45}, {&f.form1_panels.Combo_kankaku, 45}});
  style_row(f.form1_panels.Panel69, design_top + 2 * pitch, {{&f.form1_panels.Combo_elemNode, 0}});
  style_row(f.form1_panels.hojyo_set_panel, design_top + 3 * pitch, {{&f.form1_panels.Edit45, 0}, {&f.form1_filter.set_min_max_f4, 0}});
  f.form1_sets.Set_Whole_Style.top = f.form1_panels.hojyo_set_panel.top;
  style_row(f.form1_panels.Panel54, design_top + 4 * pitch,
            {{&f.form1_toprow.gokan_c, 0}, {&f.form1_panels.Panel35, 0}, {&f.form1_panels.Panel30, 0}, {&f.form1_panels.data_read_panel, 0}, {&f.form1_toprow.data_Edit_combo, 0}});
  // The white colour of gokan_c serves as the switch for showing it and its label. The row keeps
  // its place when both are hidden, so nothing below moves up.
  f.form1_panels.Panel54.visible = f.form1_toprow.gokan_c.visible = f.form1_toprow.gokan_c.color == gui::clWhite;
  // The radio choices, 56 high in a group 63 high; the panel ends 5 px below the group and 6 px
  // right of Combo_kankaku.
  f.form1_panels.Panel21.top = design_top + 5 * pitch;
  f.form1_panels.Panel21.height = 63;
  int x = 2;
  for (gui::RadioGroup* g : {&f.form1_panels.View_touroku_win, &f.form1_panels.Location_Teikei, &f.form1_read.Rireki_group, &f.form1_panels.j_onof_p}) {
    g->left = x;
    g->top = (63 - 56) / 2;
    g->height = 56;
    x += g->width + 2;
  }
  // With the radio group at 188 and 63 high, the panel becomes 256 high.
  f.form1_sets.Set_Whole_Style.height = f.form1_panels.Panel21.top + f.form1_panels.Panel21.height + 5;
  // The width depends on where style_row put Combo_kankaku, so it has to follow that call; Panel21
  // is then fitted into the result.
  f.form1_sets.Set_Whole_Style.width = right_of(f.form1_panels.Combo_kankaku) + 6;
  f.form1_panels.Panel21.width = f.form1_sets.Set_Whole_Style.width - 6;
  f.form1_panels.mp_on_of.visible = false;
}

}  // namespace

// Opens the settings panel together with the slot panel. Nothing happens while BitBtn_ueue is
// hidden. The null check lets a caller pass no placing function; colours and layout are still
// applied.
void kidou_macClick(State& st, void (*place_settings_panel)(State&)) {
  auto& f = st.forms;
  // 1.
  if (!f.form1_coords.BitBtn_ueue.visible) return;
  // 2.
  f.form1_toprow.Macro_Panel.visible = true;
  if (f.form1_solver.a_panel.visible) {
    f.form1_solver.a_panel.visible = false;
    core::WaitTime(st, 1);
  }
  // 3. The panel's choices leave arrangement mode: a click acts again.
  f.form1_panels.Set_Whole_Style_drag_auto = false;
  // 4. The panel is placed and shown by the main window's settings page.
  if (place_settings_panel) place_settings_panel(st);
  // 5.
  for (gui::Panel* b : {&f.form1_panels.Panel35, &f.form1_panels.Panel30}) {
    b->bevel_outer = gui::bvRaised;
    b->font.color = gui::clBlack;
  }
  // The list mixes several widget types, so the pairs hold base-class pointers; the colour is all
  // that is set through them.
  const std::pair<gui::Control*, gui::Color> colours[] = {
      {&f.form1_sets.Set_Whole_Style, gui::rgb(0, 0, 90)},    {&f.form1_panels.Panel29, gui::rgb(215, 215, 255)},
      {&f.form1_panels.Panel21, gui::rgb(205, 225, 255)},       {&f.form1_panels.Panel35, gui::rgb(205, 220, 255)},
      {&f.form1_panels.Panel30, gui::rgb(205, 205, 250)},       {&f.form1_panels.Panel45, gui::rgb(200, 0, 0)},
      {&f.form1_panels.Panel83, gui::rgb(255, 215, 215)},       {&f.form1_panels.Panel81, gui::rgb(250, 220, 220)},
      {&f.form1_panels.Panel82, gui::rgb(245, 225, 225)},       {&f.form1_panels.Design_panel, gui::rgb(20, 20, 20)},
      {&f.form1_panels.Panel69, gui::rgb(30, 30, 30)},          {&f.form1_panels.Panel71, gui::rgb(40, 40, 40)},
      {&f.form1_panels.hojyo_set_panel, gui::rgb(50, 50, 50)},  {&f.form1_panels.Panel54, gui::rgb(60, 60, 60)},
  };
  for (const auto& [c, colour] : colours) c->color = colour;
  // 6.
  lay_out_style_panel(st);
  // 7.
  Size_panel_set(st);
}

void kinkyuu_panel_R1Click(State& st) {
  script::kinkyuu_panel_R1Click(st);
  // With the slot panel hidden, its show button has to be put in place again after the click
  // handler in script has run.
  if (!st.forms.form1_toprow.Macro_Panel.visible) macro_panel_hyouji(st, 0);
}

// Has to run before the settings are read at start-up, because Readfile_F2 reaches the slot panel
// through the slots filled here.
void attach_startup_panel(State& st) {
  auto& f1 = st.forms;
  // Only empty lists are filled, so items that are already there survive, and a second call adds
  // nothing.
  if (f1.form1_panels.design_combo.items.empty()) f1.form1_panels.design_combo.items.assign({"1", "2", "3", "4", "5"});
  if (f1.form1_panels.design_color.items.empty()) f1.form1_panels.design_color.items.assign({"格子", "千鳥", "同色"});
  // The click handlers keep this pointer, so the State must stay at its address for as long as the
  // widgets can be clicked.
  State* s = &st;
  f1.form1_panels.Design_panel.on_click = [s] { Design_panelClick(*s); };
  f1.form1_panels.design_combo.on_click = [s] { design_comboClick(*s); };
  f1.form1_panels.design_color.on_click = [s] { design_colorClick(*s); };
  f1.form1_solver.BitBtn_KHYOUJI_1.on_click = [s] { BitBtn_KHYOUJI_1Click(*s); };
  auto& sl = st.settings.slots;
  // All slots share one signature with a number; the functions that need none drop it here.
  sl.Macro_panel_size_set = [](State& x, std::int32_t) { Macro_panel_size_set(x); };
  sl.kcolor_set = [](State& x, std::int32_t) { kcolor_set(x); };
  sl.Emac_reset = [](State& x, std::int32_t) { Emac_reset(x); };
  sl.current_slot_off = [](State& x, std::int32_t) {
    double& slot = x.slots.kidou_step_tbl[0][0];
    // The slot number is kept and only its sign says that it is off: 5 becomes -5. Taking the
    // absolute value first means that a second call leaves -5 alone instead of switching it on
    // again.
    slot = -std::abs(slot);
  };
  sl.set_design = [](State& x, std::int32_t i) { set_design(x, i); };
  attach_sample_scripts(st);
}

}  // namespace ui
