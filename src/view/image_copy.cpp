#include "view/image_copy.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <string>

#include "core/number_parse.h"
#include "core/state.h"
#include "forms/TForm1_view.h"
#include "forms/TForm8.h"
#include "forms/forms.h"
#include "gui/canvas.h"
#include "gui/widgets.h"
#include "view/back_buffer.h"
#include "view/picture_save.h"
#include "view/picture_state.h"

namespace view {

void clip_normalise(std::array<std::int32_t, 6>& c, int W, int H) {
  const std::int32_t left = std::max(std::min(c[0], c[2]), 1);
  const std::int32_t top = std::max(std::min(c[1], c[3]), 29);
  const std::int32_t right = std::min(std::max(c[0], c[2]), W - 2);
  const std::int32_t bottom = std::min(std::max(c[1], c[3]), H - 60);
  c[0] = left, c[1] = top, c[2] = right, c[3] = bottom;
  // Sizes in 64 bits: corners from a damaged settings file may lie far apart.
  c[4] = std::int32_t(std::min<std::int64_t>(std::llabs(std::int64_t(right) - left), INT32_MAX));
  c[5] = std::int32_t(std::min<std::int64_t>(std::llabs(std::int64_t(bottom) - top), INT32_MAX));
}

void draw_clip_rect(const std::array<std::int32_t, 6>& c, const gui::Canvas& back, gui::Canvas& window) {
  window.draw(0, 0, back);
  window.pen = gui::Pen{gui::clRed};
  window.brush = gui::Brush{gui::clRed};
  window.move_to(c[0], c[1]);
  window.line_to(c[0], c[3]);
  window.line_to(c[2], c[3]);
  window.line_to(c[2], c[1]);
  window.line_to(c[0], c[1]);
  window.rectangle(c[0] - 7, c[1] - 7, c[0] + 7, c[1] + 7);
  window.rectangle(c[2] - 7, c[3] - 7, c[2] + 7, c[3] + 7);
  window.pen.color = gui::kBlack;
}

namespace {

std::array<gui::Edit*, 6> clip_edits(State& st) {
  auto& f8 = st.forms.form8;
  return {&f8.Edit1, &f8.Edit2, &f8.Edit3, &f8.Edit4, &f8.Edit5, &f8.Edit6};
}

// The rectangle as the corner edits show it: a typed whole number stands for its corner, any
// other text leaves the corner as it is.
std::array<std::int32_t, 6> corners_shown(State& st) {
  auto c = st.picture.clip_rect;
  const auto e = clip_edits(st);
  for (std::size_t k = 0; k < 4; ++k) {
    std::int64_t v = 0;
    if (core::to_int(e[k]->text(), v) && v >= INT32_MIN && v <= INT32_MAX) c[k] = std::int32_t(v);
  }
  return c;
}

// The window draws the rectangle over the picture, normalised as it will be saved.
void show_frame(State& st, const std::array<std::int32_t, 6>& c) {
  auto& fr = st.picture.clip_frame;
  fr.shown = st.forms.form8.visible;
  fr.left = c[0], fr.top = c[1], fr.right = c[2], fr.bottom = c[3];
  show_picture(st);
}

std::array<std::int32_t, 6> normalised(State& st, std::array<std::int32_t, 6> c) {
  const auto& f1 = st.forms.form1_window;
  clip_normalise(c, f1.client_width(), f1.client_height());
  return c;
}

// A corner typed: the frame and the width and height show the rectangle the typing makes; the
// typed text stays as typed until it is taken (Enter, leaving the edit, a save).
void corner_typed(State& st, std::size_t k) {
  auto& ps = st.picture;
  if (ps.clip_filling) return;
  if (clip_edits(st)[k]->text() != std::to_string(ps.clip_rect[k])) ps.clip_typed = true;
  if (!ps.clip_typed) return;
  const auto c = normalised(st, corners_shown(st));
  const auto e = clip_edits(st);
  ps.clip_filling = true;
  e[4]->set_text(std::to_string(c[4]));
  e[5]->set_text(std::to_string(c[5]));
  ps.clip_filling = false;
  show_frame(st, c);
}

}  // namespace

void Edit_set(State& st) {
  auto& ps = st.picture;
  auto& c = ps.clip_rect;
  c = normalised(st, c);
  const auto e = clip_edits(st);
  ps.clip_filling = true;
  for (std::size_t k = 0; k < 6; ++k) e[k]->set_text(std::to_string(c[k]));
  ps.clip_filling = false;
  ps.clip_typed = false;
  show_frame(st, c);
}

void take_typed_corners(State& st) {
  auto& ps = st.picture;
  if (!ps.clip_typed) return;
  const auto c = corners_shown(st);
  std::copy(c.begin(), c.begin() + 4, ps.clip_rect.begin());
  Edit_set(st);
}

void redraw_clip_frame(State& st) {
  if (st.picture.clip_typed)
    show_frame(st, normalised(st, corners_shown(st)));
  else
    Edit_set(st);
}

void clip_arrow(State& st, int which) {
  take_typed_corners(st);
  auto& c = st.picture.clip_rect;
  // y_Plus, y_minus, x_minus, x_plus, Ttaka_plus, Ttaka_minus, THaba_Minus, Thaba_plus.
  static constexpr int field[8] = {1, 1, 0, 0, 3, 3, 2, 2};
  static constexpr int step[8] = {-1, 1, -1, 1, -1, 1, -1, 1};
  if (which < 0 || which > 7) return;
  c[std::size_t(field[which])] += step[which];
  st.picture.clip_grab = 3;
  Edit_set(st);
}

void attach_image_copy(State& st) {
  auto& f8 = st.forms.form8;
  gui::Button* arrows[8] = {&f8.y_Plus, &f8.y_minus, &f8.x_minus, &f8.x_plus,
                            &f8.Ttaka_plus, &f8.Ttaka_minus, &f8.THaba_Minus, &f8.Thaba_plus};
  for (int k = 0; k < 8; ++k) arrows[k]->on_click = [&st, k] { clip_arrow(st, k); };
  // Typed corners are taken by Enter, by leaving their edit, and by a save or copy: what the
  // frame shows is what is saved.
  const auto e = clip_edits(st);
  for (std::size_t k = 0; k < 4; ++k) {
    e[k]->on_change = [&st, k] { corner_typed(st, k); };
    e[k]->on_exit = [&st] { take_typed_corners(st); };
    e[k]->on_key_press = [&st](char& key) {
      if (key == '\r') take_typed_corners(st);
    };
  }
  f8.BMP1.on_click = [&st] {
    take_typed_corners(st);
    bmp_save(st, back_buffer(st));
  };
  f8.Jpeg2.on_click = [&st] {
    take_typed_corners(st);
    jpeg_save(st, back_buffer(st));
  };
  f8.N2.on_click = [&st] {
    take_typed_corners(st);
    BMP_Copy(st, back_buffer(st));
  };
  f8.Close1.on_click = [&st] { st.forms.form8.close(); };
  // The exchanger's panel would cover the picture being marked; the closing shows it again.
  f8.on_show = [&st] {
    Edit_set(st);
    st.forms.form1_view.Qv_panel_B.visible = false;
  };
  if (st.english_ui) {
    f8.caption = "Copy and Paste (Grpahic)";
    f8.BMP1.caption = "   BMP Save   ", f8.Jpeg2.caption = "Jpeg Save  ", f8.N2.caption = "  Copy ";
    f8.Close1.caption = "Exit  ", f8.N1.caption = "      ";
  } else {
    f8.BMP1.caption = "BMP保存", f8.Jpeg2.caption = "Jpeg保存", f8.N2.caption = "コピーCtrL+C";
    f8.Close1.caption = "閉じる ", f8.N1.caption = "　 ";
  }
  // The main menu's "画像コピー": shows the window, or closes it when it is shown.
  st.forms.form1_view.gcopy.on_click = [&st] {
    auto& f = st.forms.form8;
    if (f.visible)
      f.close();
    else
      f.show();
  };
}

}  // namespace view
