// The PrePost panel's grid, column sizing, docking place and colours.
#include "ui/prepost_panel.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "core/app_state.h"
#include "core/colour_scheme.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "forms/TForm1_modes.h"
#include "forms/TForm1_panels.h"
#include "forms/TForm11.h"
#include "forms/TForm18.h"
#include "forms/TForm3.h"
#include "forms/TForm4.h"
#include "forms/TForm7.h"
#include "forms/forms.h"
#include "gui/widgets.h"
#include "mesh/filter_bar.h"
#include "platform/platform.h"
#include "ui/script_window/script_window.h"

namespace ui {

namespace {

// The grid rows step by this height, and h_off and the four selection buttons use it too, so
// changing it moves every row and item box together.
constexpr int kButtonHeight = 20;
constexpr int kTextBoxWidth = 20;

// An empty text, a sign, a space or a decimal point all give false, so a caller may hand an
// accepted text to atoi without further parsing, provided it also limits the length.
bool all_digits(const std::string& t) {
  return !t.empty() && std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// This is the first free pixel after the control: left 1 and width 90 give 91, where a neighbour
// can start without overlap.
int right_of(const gui::Control& c) { return c.left + c.width; }

// The script part follows the button frame; the window's client width follows both.
void place_script_part(TForm18& f) {
  // The three lines depend on each other from top to bottom, since each reads what the one before
  // it wrote. Panel_B's left and width and spanel's width must already be final, so both layout
  // functions call this after they size Panel_B.
  f.spanel.left = right_of(f.Panel_B) + 1;
  f.client_w = right_of(f.spanel) + 1;
  f.width = f.client_w;
}

}  // namespace

// k selects how far the function goes: 0 stops after the background colours, -1 also sets the text
// black, and other values run the whole layout. Only 3, 4 and 5 arrange the grid; with another
// value the lower rows and Panel_B's width stay as they were. The item positions set here are
// provisional, because Bsize_set places them again once it is known which items are visible.
void post_set(State& st, std::int32_t k) {
  auto& f = st.forms.form18;
  const auto& f3 = st.forms.form3;
  // 1.
  for (int b = 1; b <= 15; ++b) {
    f.choice_item_1[b]->color = f.choice_item_2[b]->color = f3.p_ve4.color;
    for (gui::Edit* e : {f.text_item_1[b], f.text_item_2[b], f.text_item_3[b]}) e->color = f3.p_ve3.color;
  }
  if (k == 0) return;
  // 2.
  for (int b = 1; b <= 15; ++b) {
    f.choice_item_1[b]->font.color = f.choice_item_2[b]->font.color = gui::clBlack;
    for (gui::Edit* e : {f.text_item_1[b], f.text_item_2[b], f.text_item_3[b]}) e->font.color = gui::clBlack;
  }
  if (k == -1) return;
  // 3. The script part.
  const std::string& s_text = st.forms.form1_panels.Edit42.text();
  // At most six digits reach atoi, which keeps the result well inside an int; any other text falls
  // back to 152.
  const int S = all_digits(s_text) && s_text.size() <= 6 ? std::atoi(s_text.c_str()) : 152;
  // A quarter of what remains after 28 goes to each of the four selection buttons, rounded down:
  // 136 gives 27, 140 gives 28 and the fallback 152 gives 31.
  const int b = (S - 28) / 4;
  f.Label1.font.size = 9;
  f.Label1.top = 4;
  // nsel_b_1 is the anchor: its left is read before the loop and written back unchanged, and the
  // other three are packed against it in the order of the list.
  int x = f.nsel_b_1.left;
  for (gui::Panel* p : {&f.nsel_b_1, &f.nsel_r_1, &f.esel_r_1, &f.esel_b_1}) {
    p->width = b;
    p->left = x;
    x += b;
  }
  f.label10.width = f.Checkbox10.width = 15;
  f.label10.height = 17;
  // The label ends one pixel before the right edge of the fourth button. ComboBox1's width below
  // is derived from this left, so the label has to be placed first.
  f.label10.left = f.nsel_b_1.left + 4 * b - 15 - 1;
  f.ComboBox1.width = f.label10.left - f.ComboBox1.left - 2;
  f.Checkbox10.left = f.label10.left;
  // 4.
  const int W = st.settings.panel_width_set[2];
  const int Wc = st.settings.panel_width_set[3];
  for (int n = 1; n <= 15; ++n) {
    for (gui::Edit* e : {f.text_item_1[n], f.text_item_2[n], f.text_item_3[n]}) e->width = kTextBoxWidth;
    f.choice_item_1[n]->width = f.choice_item_2[n]->width = Wc;
    f.prepost_button[n]->height = kButtonHeight;
    f.prepost_button[n]->font.size = 9;
  }
  f.ComboBox1.font.size = 9;
  f.ComboBox1.top = 18;
  for (gui::Panel* p : {&f.nsel_b_1, &f.nsel_r_1, &f.esel_r_1, &f.esel_b_1}) {
    p->height = kButtonHeight;
    p->top = 40;
  }
  // 5. The frame's height comes from Panel1's place before the grid moves it.
  f.Panel_B.height = 2 * f.Panel1.top + 3 * f.Panel1.height + 1;
  f.spanel.height = f.Panel_B.height;
  // The label is aligned to the lower edge of ComboBox1, and the check box then stands one pixel
  // above the label. Both need ComboBox1's top, set in step 4.
  f.label10.top = f.ComboBox1.top + f.ComboBox1.height - f.label10.height;
  f.Checkbox10.top = f.label10.top - f.Checkbox10.height - 1;
  // The margin left of nsel_b_1 is repeated at the right, less one pixel. Label1 is centred from
  // this width, and place_script_part needs it at the end.
  f.spanel.width = 4 * b + 2 * f.nsel_b_1.left - 1;
  f.Label1.left = f.spanel.width / 3 - 16;
  f.Panel1.top = 0;
  // 6. Grid values.
  auto c = [W](int m) { return (m - 1) * W + 1; };
  auto r = [](int n) { return (n - 1) * kButtonHeight; };
  const int h_off = kButtonHeight - f.PA_TX01.height + 2;
  // 7.
  f.post_form_typ = k;
  for (int m = 1; m <= 3; ++m) f.prepost_button[m]->left = c(m);
  if (k >= 3 && k <= 5) {
    const int N = k;
    for (int n = 1; n <= 15; ++n) {
      const bool in_grid = n <= 3 * N;
      // Buttons 1 to 9 belong to the grid for each of the three column counts, so only those from
      // 10 up are shown or hidden: 4 columns show 10 to 12 and hide 13 to 15.
      if (n >= 10) f.prepost_button[n]->visible = in_grid;
      if (!in_grid) continue;
      // Buttons fill the three rows from left to right. With N = 4, button 6 gives column 5 % 4 +
      // 1 = 2 and row 5 / 4 + 1 = 2.
      const int col = (n - 1) % N + 1, row = (n - 1) / N + 1;
      f.prepost_button[n]->left = c(col);
      f.prepost_button[n]->top = r(row);
      f.text_item_1[n]->left = c(col) + W - kTextBoxWidth;
      f.choice_item_1[n]->left = c(col) + W - Wc;
      for (gui::Control* it : {static_cast<gui::Control*>(f.text_item_1[n]), static_cast<gui::Control*>(f.text_item_2[n]),
                               static_cast<gui::Control*>(f.text_item_3[n]), static_cast<gui::Control*>(f.choice_item_1[n]),
                               static_cast<gui::Control*>(f.choice_item_2[n])})
        it->top = r(row) + h_off;
    }
    // The start of the column after the last one serves as the width: three columns of 90 give
    // 271.
    f.Panel_B.width = c(N + 1);
  }
  // 8.
  place_script_part(f);
}

// Fits the cells to the items that are visible now, so it must run after the items have been shown
// or hidden. The passes build on each other: column widths, then room for the lists, then room for
// the text boxes cut from the button, then the final split between two lists. The second argument
// is not used.
void Bsize_set(State& st, std::int32_t) {
  auto& f = st.forms.form18;
  const int W = st.settings.panel_width_set[2];
  const int Wc = st.settings.panel_width_set[3];
  int w[16];
  std::fill(std::begin(w), std::end(w), W);
  for (int k = 1; k <= 15; ++k) f.choice_item_1[k]->width = f.choice_item_2[k]->width = Wc;
  // 1-2. Columns widen for the choice lists of their buttons and are packed from Panel1.
  const int N = f.post_form_typ;
  // For another layout type each cell keeps the plain width W and the buttons keep their places,
  // but the item passes below still run.
  if (N >= 3 && N <= 5) {
    for (int m = 1; m <= N; ++m) {
      bool list1 = false, list2 = false;
      // One visible list anywhere in the column widens the entire column, so that the rows stay
      // aligned. Buttons beyond the third row do not count.
      for (int k = m; k <= 15 && k <= 3 * N; k += N) {
        list1 = list1 || f.choice_item_1[k]->visible;
        list2 = list2 || f.choice_item_2[k]->visible;
      }
      if (list1) w[m] = W + Wc;
      // The second list overrides the first and reserves room for both. With W = 90 and Wc = 40 a
      // column is 90, 130 or 170 wide.
      if (list2) w[m] = W + 2 * Wc;
      for (int k = m + N; k <= 15; k += N) w[k] = w[m];
    }
    int total = 0;
    for (int m = 1; m <= N; ++m) {
      // Each column starts where the previous one ends, so the loop must go upwards. With widths
      // 90, 130 and 90 and the first button at 1, the next two start at 91 and 221.
      if (m >= 2) f.prepost_button[m]->left = f.prepost_button[m - 1]->left + w[m - 1];
      total += w[m];
    }
    // Lower rows copy the left of the button at the head of their column; with N = 4, button 8
    // follows button 4.
    for (int k = N + 1; k <= 15; ++k) f.prepost_button[k]->left = f.prepost_button[(k - 1) % N + 1]->left;
    f.Panel_B.width = 2 * f.Panel1.left + total;
  }
  // 3.
  place_script_part(f);
  // 4-5. Choice lists at the right of the cell.
  int e[16] = {};
  for (int k = 1; k <= 15; ++k) {
    gui::Panel& b = *f.prepost_button[k];
    gui::ComboBox& l1 = *f.choice_item_1[k];
    if (l1.visible) {
      b.width = w[k] - l1.width;
      l1.left = b.left + w[k] - l1.width;
      e[k] = l1.left + Wc;
    } else {
      b.width = w[k];
    }
  }
  for (int k = 1; k <= 15; ++k) {
    gui::Panel& b = *f.prepost_button[k];
    gui::ComboBox& l1 = *f.choice_item_1[k];
    gui::ComboBox& l2 = *f.choice_item_2[k];
    if (!l2.visible) continue;
    // This replaces what the first loop set for the button. Room for the first list is taken off
    // even if only the second one is visible.
    b.width = w[k] - l1.width - l2.width;
    l1.left = b.left + b.width;
    l2.left = l1.left + Wc;
    e[k] = l1.left + 2 * Wc;
  }
  // 6-9. Text boxes right after the button.
  for (int k = 1; k <= 15; ++k) {
    gui::Panel& b = *f.prepost_button[k];
    gui::Edit& t1 = *f.text_item_1[k];
    gui::Edit& t2 = *f.text_item_2[k];
    gui::Edit& t3 = *f.text_item_3[k];
    const int v = b.width;
    if (t3.visible) {
      // The highest visible box decides, and the lower ones are placed with it. The button keeps
      // at least 40 pixels, so three boxes of 20 on a 90 wide button end at 100 instead of 90, and
      // the first list has to start after them.
      b.width = std::max(40, v - t1.width - t2.width - t3.width);
      t1.left = right_of(b);
      t2.left = right_of(t1);
      t3.left = right_of(t2);
      f.choice_item_1[k]->left = right_of(t3);
    } else if (t2.visible) {
      b.width = std::max(40, v - t1.width - t2.width);
      t1.left = right_of(b);
      t2.left = right_of(t1);
    } else if (t1.visible) {
      b.width = v - t1.width;
      t1.left = right_of(b);
    }
  }
  // 10. Two lists share the room up to the cell's right end.
  for (int k = 1; k <= 15; ++k) {
    gui::ComboBox& l1 = *f.choice_item_1[k];
    gui::ComboBox& l2 = *f.choice_item_2[k];
    if (!l2.visible) continue;
    // Continuing with W = 90, Wc = 40 and three boxes, the cell ends at 170 and the first list
    // starts at 100, so each list gets 35 and the second starts at 135. An odd pixel is left
    // between the lists, because the second is placed from the right end.
    const int half = (e[k] - l1.left) / 2;
    l1.width = l2.width = half;
    l2.left = e[k] - half;
  }
}

// Index 0 docks the panel beside form4 at form7's height; index 1 makes it a low strip under
// form7, or right of form11 while that is visible. With another index the panel stays where it is.
// The neighbours' positions are read here, so they must be moved before this call.
void form18_idou(State& st) {
  auto& f = st.forms.form18;
  const auto& f4 = st.forms.form4;
  const auto& f7 = st.forms.form7;
  const auto& f11 = st.forms.form11;
  mesh::hashi_set(st);
  const int place = st.forms.form1_panels.Location_Teikei.item_index();
  if (place == 0) {
    f.left = f4.left + f4.width;
    f.top = f7.top;
    f.height = f7.height;
    f.client_h = f.height;  // a tool window without a frame of its own
    f.spanel.top = f.Panel_B.top = 2;
  } else if (place == 1) {
    if (f11.visible) {
      f.top = f11.top;
      f.left = f11.left + f11.width;
    } else {
      f.left = f7.left;
      f.top = f7.top + f7.height;
    }
    f.client_h = 63;
    f.height = 63;
    f.spanel.top = f.Panel_B.top = 1;
  }
  place_script_part(f);
}

// Only the docking choice changes here; the caller moves the panel with form18_idou afterwards.
// With form7 at top 100 and height 600, the choice turns to 0 above 180 and to 1 below 640, given
// a matching left. The wide gap between the two limits keeps the choice from flickering during a
// drag.
void mouse_set_idou(State& st) {
  const auto& f = st.forms.form18;
  const auto& f4 = st.forms.form4;
  const auto& f7 = st.forms.form7;
  auto& radio = st.forms.form1_panels.Location_Teikei;
  if (radio.item_index() == 1 && f.top < f7.top + 80 && f.left > f4.left + f4.width - 150) radio.set_item_index(0);
  if (radio.item_index() == 0 && f.top > f7.top + f7.height - 60 && f.left < f7.left + 130) radio.set_item_index(1);
}

void form18color(State& st) {
  auto& f = st.forms.form18;
  const gui::Color accent = core::RColor_P(st.forms.form1_modes.ComboBox4.item_index);
  const gui::Color live = st.app.task_num_max < 1 ? st.forms.form3.p_ve2.color : st.forms.form3.P_tei.color;
  gui::Color base = f.Panel_B.color;
  // rfind from position 0 is a prefix test, so "Fin" further along the caption does not count.
  if (st.forms.form1_window.caption.rfind("Fin", 0) == 0) {
    base = Close_color(st);
    f.spanel.color = base;
    f.color = base;
  }
  for (int k = 1; k <= 15; ++k) {
    gui::Panel& b = *f.prepost_button[k];
    // A bevel width of 0 is the mark panel_init_temp_buf leaves on a button without a companion
    // script, so no file is looked up here. The lowered button is tested last, because its accent
    // colour must win over both.
    b.color = b.bevel_width != 0 ? live : base;
    if (b.bevel_outer == gui::bvLowered) b.color = accent;
  }
}

void FormCreate_18(State& st) {
  auto& f = st.forms.form18;
  auto& f1 = st.forms;
  const auto& screen = st.plat.screen;
  // The design sizes of the controls that no layout step sizes are the window's table's.
  f1.form1_window.left = 100;
  // The main window's size goes through its resize, as a size set on a shown window does: the
  // frame stays what it is and the window's own resize rules (its minimum size) apply.
  f1.form1_window.resize(std::min(screen.width - 100, 1000), f1.form1_window.height);
  f1.form1_window.resize(f1.form1_window.width, std::min(screen.height - 300, 700));
  // The cell width and the Edit42 text use the same three screen bands and have to be changed
  // together. A 1024 wide screen gives 85 and "136", 1200 gives 90 and "140", 1920 gives 95 and
  // "144". post_set reads both values later.
  st.settings.panel_width_set[2] = screen.width < 1100 ? 85 : screen.width >= 1300 ? 95 : 90;
  f1.form1_panels.Edit42.set_text(screen.width < 1100 ? "136" : screen.width >= 1300 ? "144" : "140");
  panel_init_comp(st);
  if (st.english_ui) f.ComboBox1.set_text("Script");
  if (f1.form1_window.height > screen.height - 300) f1.form1_window.resize(f1.form1_window.width, screen.height - 300);
}

}  // namespace ui
