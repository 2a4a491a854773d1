// Bad input on the main window and the view control window, through the widget model as the
// window display delivers it: texts no user should type into every edit and combo, mouse events
// in any order and far outside the window, sizes from 1 x 1 to beyond the screen, and an arrow
// button held down (the key repeats). Nothing may crash or hang, the model is kept, and the view
// stays what the commands make of it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "core/model_tables.h"
#include "core/settings_state.h"
#include "core/view_state.h"
#include "forms/TForm1_busy.h"
#include "forms/TForm1_coords.h"
#include "forms/TForm1_filter.h"
#include "forms/TForm1_params.h"
#include "forms/TForm1_toprow.h"
#include "forms/TForm1_view.h"
#include "forms/TForm7.h"
#include "forms/forms.h"
#include "gui/canvas.h"
#include "platform/platform.h"
#include "script/script_state.h"
#include "support/test_state.h"
#include "view/back_buffer.h"
#include "view/picture_state.h"
#include "view/projection.h"
#include "view/view_fixture.h"

namespace {

struct Window {
  std::unique_ptr<State> st = make_work_folder_state("bad_events", false);
  Window() {
    app::attach_main_window(*st);
    auto& f = st->forms;
    f.form1_busy.Teisi.visible = false;
    f.form1_busy.B_teisi.visible = false;
    f.form1_toprow.yusen_panel.visible = false;
    view_fixture::two_hex_cube(*st);
    st->settings.kaiten_step = 1;
    st->script.settings.kakudai_scale = 100;
    f.form1_window.resize(1000, 700);
  }
  auto& rs() { return st->script.settings; }
  gui::Form& main() { return st->forms.form1_window; }
  void down(int x, int y, int button = gui::mbLeft) { main().on_mouse_down(button, 0, x, y); }
  void move(int x, int y) { main().on_mouse_move(0, x, y); }
  void up(int x, int y, int button = gui::mbLeft) { main().on_mouse_up(button, 0, x, y); }
  // The model is whole and the view has finite angles, pan and a positive scale.
  void expect_sound(const std::string& what) {
    EXPECT_EQ(st->model.node_count, 12) << what;
    EXPECT_EQ(st->model.elem_count, 2) << what;
    const auto& r = rs();
    EXPECT_TRUE(std::isfinite(r.kaiten_x) && std::isfinite(r.kaiten_y) && std::isfinite(r.kaiten_z)) << what;
    EXPECT_TRUE(std::isfinite(st->view.idou_x) && std::isfinite(st->view.idou_y)) << what;
    EXPECT_TRUE(std::isfinite(r.kakudai_scale) && r.kakudai_scale > 0) << what;
  }
};

// What a user types, and what a key held down on a text box sends.
void type_into(gui::Control& c, const std::string& text) {
  if (auto* e = dynamic_cast<gui::Edit*>(&c)) {
    e->set_text(text);
  } else if (auto* b = dynamic_cast<gui::ComboBox*>(&c)) {
    b->set_text(text);
    b->click();
  } else {
    return;
  }
  int key = 13;
  char ch = '\r';
  if (c.on_key_down) c.on_key_down(key, 0);
  if (c.on_key_press) c.on_key_press(ch);
  key = 13;
  if (c.on_key_up) c.on_key_up(key, 0);
  if (c.on_exit) c.on_exit();
}

}  // namespace

TEST(BadEvents, LongAndInvalidTextsInEveryEditAndCombo) {
  std::string kana;
  for (int k = 0; k < 5000; ++k) kana += "あ";
  const std::vector<std::string> texts = {
      std::string(10000, '9'),
      kana,                                  // 10,000 bytes of double-byte characters
      std::string(9999, '1') + "\x81",       // a lead byte without its trail byte at the end
      "12\x81\x20" "3",                      // a lead byte followed by a byte no trail may be
      "\xa0\xfd\xfe\xff",                    // bytes CP932 does not use
      "-1e999",                              // a number beyond the reals
      "nan",
      "inf",
      "1e308",
  };
  Window w;
  auto& f = w.st->forms;
  for (gui::Form* form : {&f.form1_window, static_cast<gui::Form*>(&f.form7)}) {
    for (std::size_t t = 0; t < texts.size(); ++t) {
      for (const auto& c : form->controls()) type_into(*c, texts[t]);
      // The view control window applies what its boxes hold.
      f.form7.Panel16.click();
      w.st->gui.process_messages();
      w.expect_sound(form->name() + " text " + std::to_string(t));
      // The windows still lay out and draw.
      w.main().resize(1000, 700);
      EXPECT_EQ(view::back_buffer(*w.st).height(), 653);
    }
  }
}

TEST(BadEvents, MouseEventsInAnyOrderAndOutsideTheWindow) {
  Window w;
  // Release and move without a press, a second press, a press of the other button.
  w.up(200, 200);
  w.move(250, 200);
  w.up(200, 200, gui::mbRight);
  w.expect_sound("release first");
  EXPECT_EQ(w.rs().kaiten_y, 0);
  w.down(200, 200);
  w.down(230, 200);
  w.down(200, 200, gui::mbRight);
  w.up(200, 200, gui::mbRight);
  w.up(200, 200);
  w.expect_sound("presses twice");
  // A drag leaving the window: the turn follows the pointer wherever it goes, and ends with the
  // release outside the window.
  w.rs().kaiten_x = w.rs().kaiten_y = w.rs().kaiten_z = 0;
  w.down(500, 300);
  for (int x : {800, 2000, -3000, 1 << 20, -(1 << 20)}) w.move(x, 300);
  w.move(530, 300);
  w.up(530, 300);
  EXPECT_EQ(w.rs().kaiten_y, 2);
  w.down(500, 300);
  w.move(500, -100000);
  w.up(500, 1 << 30);
  w.expect_sound("drag to the far outside");
  w.move(600, 300);  // no button held after the release outside
  const double y_after = w.rs().kaiten_y;
  w.move(700, 300);
  EXPECT_EQ(w.rs().kaiten_y, y_after);
}

TEST(BadEvents, EventsQueuedDuringAQuestionRunAfterItsAnswer) {
  Window w;
  auto& f = w.st->forms;
  w.rs().kaiten_x = 25;
  // The display queues the user's input while a modal box is shown; the box answers Yes.
  w.st->plat.dialogs.show_box = [&w](const std::string&, const std::string&, platform::Buttons, platform::Answer) {
    gui::Application& app = w.st->gui;
    app.post([&w] { w.down(500, 300); });
    app.post([&w] { w.move(560, 300); });
    app.post([&w] { w.up(560, 300); });
    return platform::Answer::Yes;
  };
  const auto before = w.st->picture.view_table;
  f.form1_view.t_Panel.visible = true;  // the view registration panel, opened from its menu
  f.form1_view.tr2.click();
  // The registration holds the view of the question; the drag runs at the next pump.
  std::size_t stored = 0;
  for (std::size_t k = 1; k < before.size(); ++k)
    if (w.st->picture.view_table[k] != before[k]) stored = k;
  ASSERT_NE(stored, 0u) << "nothing registered";
  const auto& row = w.st->picture.view_table[stored];
  EXPECT_EQ(row[1], 25000);
  EXPECT_EQ(row[2], 0);
  w.st->gui.process_messages();
  EXPECT_EQ(row[2], 0);
  // The drag turned the view as the same drag without a question does.
  Window same;
  same.rs().kaiten_x = 25;
  same.down(500, 300);
  same.move(560, 300);
  same.up(560, 300);
  EXPECT_NE(same.rs().kaiten_y, 0);
  EXPECT_EQ(w.rs().kaiten_y, same.rs().kaiten_y);
  w.expect_sound("queued drag");
}

TEST(BadEvents, ResizesFromOnePixelToBeyondTheScreen) {
  Window w;
  struct Case {
    int w, h;
  } sizes[] = {{1, 1}, {0, 0}, {-50, -50}, {100000, 100000}, {1 << 30, 3}, {3000, 2000}, {1000, 700}};
  for (const Case& c : sizes) {
    w.main().resize(c.w, c.h);
    const std::string at = std::to_string(c.w) + " x " + std::to_string(c.h);
    EXPECT_GE(w.main().width, 1) << at;
    EXPECT_GE(w.main().height, 1) << at;
    // The picture is as wide as the window and 47 less high, or empty where that is too large
    // to hold; drawing into it stays within it.
    const gui::Canvas& pic = view::back_buffer(*w.st);
    if (!pic.empty()) {
      EXPECT_EQ(pic.width(), w.main().width) << at;
      EXPECT_EQ(pic.height(), std::max(w.main().height - 47, 1)) << at;
    }
    w.st->forms.form1_coords.BitBtn_chuo.click();
    view::Kaiten(*w.st, 10, 20, 30);
    w.expect_sound(at);
  }
  EXPECT_EQ(view::back_buffer(*w.st).width(), 1000);
  EXPECT_EQ(view::back_buffer(*w.st).height(), 653);
  EXPECT_EQ(w.st->view.view_para[4], 510);
}

TEST(BadEvents, HeldArrowButtonsStopAtTheEndsOfTheirCombos) {
  Window w;
  auto& f = w.st->forms;
  struct Arrows {
    gui::BitButton& up;
    gui::BitButton& down;
    gui::ComboBox& combo;
  } arrows[] = {{f.form1_filter.BitBtn13, f.form1_filter.BitBtn14, f.form1_filter.kakudai_combo},
                {f.form1_filter.BitBtn15, f.form1_filter.BitBtn16, f.form1_params.idou_combo},
                {f.form1_filter.BitBtn22, f.form1_filter.BitBtn21, f.form1_filter.ComboBox8}};
  for (Arrows& a : arrows) {
    ASSERT_GT(a.combo.items.count(), 1) << a.combo.name();
    for (int k = 0; k < 300; ++k) a.up.click();
    EXPECT_EQ(a.combo.item_index, a.combo.items.count() - 1) << a.combo.name();
    EXPECT_EQ(a.combo.text(), a.combo.items[std::size_t(a.combo.items.count() - 1)]) << a.combo.name();
    for (int k = 0; k < 300; ++k) a.down.click();
    EXPECT_EQ(a.combo.item_index, 0) << a.combo.name();
    EXPECT_EQ(a.combo.text(), a.combo.items[0]) << a.combo.name();
  }
  EXPECT_DOUBLE_EQ(w.st->view.kakudai_step, 1.02);
  EXPECT_DOUBLE_EQ(w.st->settings.kaiten_step, 0.1);
  // The cylinder range arrows without local systems keep both numbers at 1 (their panel shown, as
  // a run that made a local system leaves it).
  f.form1_view.j_panel.visible = true;
  for (gui::Panel* p : {&f.form1_filter.zahyou_1_ue, &f.form1_filter.zahyou_2_st})
    for (int k = 0; k < 50; ++k) p->click();
  EXPECT_EQ(f.form1_coords.Entou_Large.text(), "1");
  EXPECT_EQ(f.form1_coords.entou_small.text(), "1");
  // The view control window's rotation arrows: 360 steps of one degree up and back, exactly.
  w.st->settings.kaiten_step = 1;
  w.rs().kaiten_x = 0;
  for (int k = 0; k < 360; ++k) f.form7.BitBtn1.click();
  EXPECT_EQ(w.rs().kaiten_x, 360);
  for (int k = 0; k < 360; ++k) f.form7.BitBtn4.click();
  EXPECT_EQ(w.rs().kaiten_x, 0);
  w.expect_sound("held arrows");
}
