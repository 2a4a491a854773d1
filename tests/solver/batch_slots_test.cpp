// The batch panel's slot rows: compaction of the unticked slots with their files and results,
// the answer No, and the row colouring by key.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/batch_run_state.h"
#include "script/messages.h"
#include "script/script_state.h"
#include "core/command_handlers.h"
#include "import/import_state.h"
#include "core/input_type.h"
#include "core/app_state.h"
#include "core/number_format.h"
#include "core/settings_state.h"
#include "core/solver_state.h"
#include "core/state.h"
#include "platform/platform.h"
#include "solver/batch_hooks.h"
#include "solver/batch_slots.h"
#include "support/test_state.h"
#include "forms/forms.h"
#include "forms/TForm1.h"
#include "forms/TForm1_coords.h"
#include "forms/TForm1_modes.h"
#include "forms/TForm1_params.h"
#include "forms/TForm1_solver.h"
#include "gui/layout.h"

namespace {

std::unique_ptr<State> five_slots(const std::string& name) {
  auto st = make_work_folder_state(name, true);
  std::filesystem::create_directories(st->plat.env.root + "/C/data");
  for (int k = 1; k <= 5; ++k) {
    const std::string deck = "C:\\data\\d" + std::to_string(k) + ".inp";
    std::ofstream(st->plat.env.root + "/C/data/d" + std::to_string(k) + ".inp") << "*NODE\n";
    st->solver.runs.batch_slot_files[std::size_t(k)][1] = deck;
    solver::touroku_bfile_a(*st, k);
    st->solver.runs.batch_slot_files[std::size_t(k)][2] = "r" + std::to_string(k);
    st->solver.runs.batch_slot_files[std::size_t(k)][4] = "s" + std::to_string(k);
  }
  st->forms.form1_solver.cdata_2.set_checked(false);
  st->forms.form1_solver.Cdata_4.set_checked(false);
  return st;
}

TEST(BatchSlots, CompactionMovesTheKeptSlotsUpWithTheirResults) {
  auto st = five_slots("compaction");
  auto& f1 = st->forms.form1_solver;
  st->plat.dialogs.queued.push_back(platform::Answer::Yes);
  // The main window's panel row is arranged again after the compaction.
  st->handlers.Panel_56_set = [](State& s) { s.forms.form1_solver.bfe8.set_text("arranged"); };
  solver::Button7Click(*st);
  EXPECT_EQ(f1.bfe8.text(), "arranged");
  // The clear button and the thermal-stress rows' button stand raised again.
  EXPECT_EQ(st->forms.form1_coords.button7.bevel_outer, gui::bvRaised);
  EXPECT_EQ(st->forms.form1_params.batch_inf.bevel_outer, gui::bvRaised);
  const auto& files = st->solver.runs.batch_slot_files;
  const char* kept[] = {"", "1", "3", "5"};
  for (int j = 1; j <= 3; ++j) {
    EXPECT_EQ(files[std::size_t(j)][1], std::string("C:\\data\\d") + kept[j] + ".inp");
    EXPECT_EQ(files[std::size_t(j)][2], std::string("r") + kept[j]);
    EXPECT_EQ(files[std::size_t(j)][4], std::string("s") + kept[j]);
    EXPECT_EQ(f1.slot_file_boxes[j]->text(), std::string("d") + kept[j] + ".inp");
    EXPECT_TRUE(f1.slot_ticks[j]->checked());
  }
  for (int i = 4; i <= 8; ++i) {
    EXPECT_TRUE(files[std::size_t(i)][1].empty());
    EXPECT_TRUE(files[std::size_t(i)][4].empty());
    EXPECT_EQ(st->solver.batch_solver_code[std::size_t(i)], 0);
  }
  EXPECT_EQ(st->solver.batch_slot_count, 3);
  EXPECT_EQ(st->solver.batch_slot_cur, 3);
  EXPECT_TRUE(f1.bfe4.visible);   // one empty row beyond the last slot
  EXPECT_FALSE(f1.bfe5.visible);
}

TEST(BatchSlots, AnsweringNoKeepsEverySlot) {
  auto st = five_slots("compaction_no");
  st->plat.dialogs.queued.push_back(platform::Answer::No);
  EXPECT_FALSE(solver::t_sakujyo(*st));
  EXPECT_EQ(st->solver.runs.batch_slot_files[2][1], "C:\\data\\d2.inp");
  EXPECT_EQ(st->solver.batch_slot_count, 0);  // set only by a dialog registration or a compaction
  EXPECT_FALSE(st->forms.form1_solver.cdata_2.checked());
}

// A deck whose name holds * or ? is refused at registration with its reason, even when a file of
// that very name lies there; a plain name beside it is registered.
TEST(BatchSlots, ANameWithAPatternIsRefusedWithAMessage) {
  for (const char* name : {"be*am.inp", "be?am.inp"}) {
    auto st = make_work_folder_state("pattern_name", true);
    std::filesystem::create_directories(st->plat.env.root + "/C/data");
    std::ofstream(st->plat.env.root + "/C/data/" + name) << "*NODE\n";
    st->solver.data_ext = ".inp";
    st->forms.form1_params.OpenDialog1.queued_answers = {std::string("C:\\data\\") + name};
    solver::touroku_bfile_Dyomi(*st, 1);
    EXPECT_EQ(st->solver.runs.batch_slot_files[1][1], "") << name;
    ASSERT_EQ(st->plat.dialogs.shown.size(), 1u) << name;
    EXPECT_EQ(st->plat.dialogs.shown[0].text, std::string("ERROR ") + name + " : a deck name with * or ? cannot be registered");
  }
  auto st = make_work_folder_state("pattern_name_plain", true);
  std::filesystem::create_directories(st->plat.env.root + "/C/data");
  std::ofstream(st->plat.env.root + "/C/data/beam.inp") << "*NODE\n";
  st->solver.data_ext = ".inp";
  st->forms.form1_params.OpenDialog1.queued_answers = {"C:\\data\\beam.inp"};
  solver::touroku_bfile_Dyomi(*st, 1);
  EXPECT_EQ(st->solver.runs.batch_slot_files[1][1], "C:\\data\\beam.inp");
}

// The registration dialog opens in the folder of the last file opened and moves it to the
// registered deck's folder.
TEST(BatchSlots, TheRegistrationDialogStartsInTheLastFolder) {
  auto st = make_work_folder_state("dialog_folder", true);
  for (const char* folder : {"data", "other"}) std::filesystem::create_directories(st->plat.env.root + "/C/" + folder);
  std::ofstream(st->plat.env.root + "/C/other/beam.inp") << "*NODE\n";
  st->solver.data_ext = ".inp";
  st->import_state.dname_last = "C:\\data\\";
  auto& dialog = st->forms.form1_params.OpenDialog1;
  dialog.queued_answers = {"C:\\other\\beam.inp"};
  // The registration lays the main window out again: its batch panel may have grown a row.
  int layouts = 0;
  st->script.messages.Form1_resize_je = [&layouts] { ++layouts; };
  solver::touroku_bfile_Dyomi(*st, 1);
  EXPECT_EQ(layouts, 1);
  EXPECT_EQ(dialog.initial_dir, "C:\\data\\");
  EXPECT_EQ(st->import_state.dname_last, "C:\\other\\");
  // A folder that is gone is not offered.
  st->import_state.dname_last = "C:\\gone\\";
  dialog.initial_dir = "C:\\before\\";
  solver::touroku_bfile_Dyomi(*st, 2);  // cancelled
  EXPECT_EQ(dialog.initial_dir, "C:\\before\\");
}

// A save's registration in the heat-exchanger edition recognises the deck again, starts the
// slot's thermal-stress row afresh and shows the thermal-stress rows when a slot can chain a
// stage; outside it the row keeps its texts and the code set before.
TEST(BatchSlots, ASavesRegistrationInTheHeatExchangerEdition) {
  for (const bool qz : {false, true}) {
    SCOPED_TRACE(qz ? "heat-exchanger edition" : "plain");
    auto st = make_work_folder_state(qz ? "register_qz" : "register_plain", true);
    std::filesystem::create_directories(st->plat.env.root + "/C/data");
    std::ofstream(st->plat.env.root + "/C/data/d.inp") << "*NODE\n";
    st->app.Qz_mode = qz ? 1 : 0;
    auto& f1 = st->forms.form1_solver;
    st->solver.runs.batch_slot_files[3][1] = "C:\\data\\d.inp";
    st->solver.batch_solver_code[3] = 57;
    f1.syou3.set_text("old stress deck");
    f1.stime3.set_text("old time");
    solver::touroku_bfile_a(*st, 3);
    const double recognised = core::Input_type(*st, "C:\\data\\d.inp");
    ASSERT_NE(recognised, 57);
    EXPECT_EQ(st->solver.batch_solver_code[3], qz ? recognised : 57);
    EXPECT_EQ(f1.syou3.text(), qz ? "" : "old stress deck");
    EXPECT_EQ(f1.stime3.text(), qz ? "" : "old time");
    EXPECT_FALSE(st->forms.form1_params.Batch_Panel2.visible);
    // A slot whose heat-transfer run chains a stage brings the rows back in the edition only.
    st->solver.batch_solver_code[5] = 2;
    solver::touroku_bfile_a(*st, 3);
    EXPECT_EQ(st->forms.form1_params.Batch_Panel2.visible, qz);
  }
}

// The thermal-stress rows' button works in the heat-exchanger edition before any solver command
// showed its check box, and elsewhere only with the check box; shown, the button takes a dark
// shade of the start-up panel's colour.
TEST(BatchSlots, TheThermalStressRowsButton) {
  for (const bool qz : {false, true}) {
    SCOPED_TRACE(qz ? "heat-exchanger edition" : "plain");
    auto st = make_work_folder_state("batch_inf", true);
    st->app.Qz_mode = qz ? 1 : 0;
    auto& f1 = st->forms.form1_solver;
    auto& panel2 = st->forms.form1_params.Batch_Panel2;
    f1.CheckBox2.visible = false;
    // The colour scheme stands in by a mark of the bevel it found.
    solver::batch_window_hooks().color_set = [](State& s) {
      auto& button = s.forms.form1_params.batch_inf;
      button.color = button.bevel_outer == 1 ? core::RColor(1, 2, 3) : core::RColor(4, 5, 6);
    };
    st->forms.form1_params.batch_inf.color = gui::clWhite;
    solver::batch_infClick(*st);
    EXPECT_EQ(panel2.visible, qz);
    // Shown, the scheme paints the lowered button; the plain edition without its check box does nothing.
    EXPECT_EQ(st->forms.form1_params.batch_inf.color, qz ? core::RColor(1, 2, 3) : gui::clWhite);
    if (qz) solver::batch_infClick(*st);
    EXPECT_FALSE(panel2.visible);
    if (qz) EXPECT_EQ(st->forms.form1_params.batch_inf.color, core::RColor(4, 5, 6));
    if (qz) EXPECT_EQ(st->forms.form1_params.batch_inf.bevel_outer, gui::bvRaised);
    solver::batch_window_hooks().color_set = nullptr;
  }
  auto st = make_work_folder_state("batch_inf_shade", true);
  auto& t = st->settings.color_tbl;
  t[40] = 200, t[41] = 102, t[42] = 7;
  auto& f1 = st->forms.form1_solver;
  f1.CheckBox2.visible = true;
  f1.CheckBox2.set_checked(true);
  solver::CheckBox2Click(*st);
  EXPECT_TRUE(st->forms.form1_params.Batch_Panel2.visible);
  EXPECT_EQ(st->forms.form1_params.batch_inf.color, core::RColor(40, 20, 1));
  EXPECT_EQ(st->forms.form1_params.batch_inf.font.color, gui::clWhite);
}

// The window starts with the thermal-stress stage chosen and its temperature result to be
// deleted; each pair of choices then holds exactly one, the first pair deciding the second:
// heat transfer only keeps the temperatures, the stage deletes them.
TEST(BatchSlots, TheThermalStressChoicesExcludeEachOther) {
  auto st = make_window_start_state("stage_choices", false);
  auto& f1 = st->forms.form1_solver;
  struct Pairs {
    bool netu_nomi, stress, save, remove, save_enabled, remove_enabled;
  };
  const auto expect = [&f1](const Pairs& p, const char* when) {
    SCOPED_TRACE(when);
    EXPECT_EQ(f1.Radio_netu_nomi.checked(), p.netu_nomi);
    EXPECT_EQ(f1.radio_Stress.checked(), p.stress);
    EXPECT_EQ(f1.save_ondo_radio.checked(), p.save);
    EXPECT_EQ(f1.Delete_ondo_radio.checked(), p.remove);
    EXPECT_EQ(f1.save_ondo_radio.enabled, p.save_enabled);
    EXPECT_EQ(f1.Delete_ondo_radio.enabled, p.remove_enabled);
  };
  expect({false, true, false, true, false, false}, "at start");
  f1.Radio_netu_nomi.set_checked(true);
  expect({true, false, true, false, true, false}, "heat transfer only");
  f1.radio_Stress.set_checked(true);
  expect({false, true, false, true, false, true}, "with the thermal-stress stage");
  f1.Radio_netu_nomi.set_checked(true);
  expect({true, false, true, false, true, false}, "heat transfer only again");
}

// Hiding the batch panel keeps every slot, releases the button and gives both panels the
// scheme's batch colour, each component at most 255.
TEST(BatchSlots, HidingThePanelKeepsTheSlots) {
  auto st = five_slots("hide_panel");
  auto& t = st->settings.color_tbl;
  t[25] = 300, t[26] = 120, t[27] = 40;
  auto& p = st->forms.form1_params;
  p.Batch_Panel.visible = p.Batch_Panel2.visible = true;
  // While they go, both panels show the closing colour of the theme (here the grey of theme 3).
  st->forms.form1_modes.ComboBox4.item_index = 3;
  gui::Color going[2] = {};
  st->gui.post([&] { going[0] = p.Batch_Panel.color, going[1] = p.Batch_Panel2.color; });
  solver::B_shokyoClick(*st);
  EXPECT_EQ(going[0], gui::rgb(235, 235, 235));
  EXPECT_EQ(going[1], gui::rgb(235, 235, 235));
  EXPECT_FALSE(p.Batch_Panel.visible);
  EXPECT_FALSE(p.Batch_Panel2.visible);
  EXPECT_EQ(p.Batch_Panel.color, core::RColor(255, 120, 40));
  EXPECT_EQ(p.Batch_Panel2.color, core::RColor(255, 120, 40));
  EXPECT_EQ(st->forms.form1_coords.B_shokyo.bevel_outer, gui::bvRaised);
  EXPECT_EQ(st->forms.form1_coords.B_shokyo.color, st->forms.form1_coords.button7.color);
  EXPECT_EQ(st->solver.runs.batch_slot_files[3][1], "C:\\data\\d3.inp");
}

TEST(BatchSlots, RowColoursByKey) {
  auto st = five_slots("colours");
  auto& f1 = st->forms.form1_solver;
  solver::touroku_font_color_set(*st, 103);
  EXPECT_EQ(f1.bfe3.font.color, core::RColor(155, 0, 0));
  EXPECT_EQ(f1.bfe1.font.color, gui::clBlack);
  // A run start recolours only its own slot's font.
  solver::touroku_font_color_set(*st, -1);
  EXPECT_EQ(f1.bfe3.font.color, core::RColor(155, 0, 0));
  EXPECT_EQ(f1.bfe1.font.color, gui::clBlack);
  // A save's slot: light blue, and the later slots' size and time boxes emptied.
  f1.you4.set_text("12");
  solver::touroku_font_color_set(*st, 2);
  EXPECT_EQ(f1.bfe2.color, core::RColor(215, 235, 255));
  EXPECT_EQ(f1.jika2.color, core::RColor(215, 235, 255));
  EXPECT_EQ(f1.you4.text(), "");
}

}  // namespace

// The slot rows' layout: the time boxes fitted once to the language's time text, the size and
// time columns from the slot area's right edge, the file boxes up to them, both panels' columns
// and captions inside their areas, and the narrower size boxes of the heat-exchanger edition.
TEST(BatchSlots, RowLayoutStandsTheColumnsAtThePanelsRightEdges) {
  struct Case {
    bool english, exchanger;
    int time_width, size_width, size2_width, right_panels_left, panel_width;
  } cases[] = {
      {false, false, 95, 55, 150, 1000, 570},
      {true, false, 128, 55, 150, 1000, 570},
      {false, false, 95, 55, 150, 1300, 680},
      {false, true, 95, 50, 50, 700, 420},
  };
  for (const Case& c : cases) {
    auto st = make_test_state(2000, c.english);
    st->app.Qz_mode = c.exchanger;
    auto& f1 = st->forms.form1;
    f1.j_panel.left = f1.KI_panel_1.left = c.right_panels_left;
    f1.Batch_Panel.left = 1;
    ASSERT_EQ(f1.Batch_Panel.caption, "no_check");
    solver::BZset_x(*st);
    SCOPED_TRACE(std::string(c.english ? "English" : "Japanese") + (c.exchanger ? ", heat-exchanger edition" : ""));
    EXPECT_EQ(f1.Batch_Panel.caption, "");
    EXPECT_EQ(f1.Batch_Panel.width, c.panel_width);
    EXPECT_EQ(f1.Batch_Panel2.left, 1 + c.panel_width + 1);
    EXPECT_EQ(f1.Batch_Panel2.width, c.right_panels_left - 1 - f1.Batch_Panel2.left);
    const int area = f1.batch_Panel_n.width, area2 = f1.batch_Panel_n2.width;
    EXPECT_EQ(area, c.panel_width - 2 * f1.batch_Panel_n.left);
    for (int k = 1; k <= 8; ++k) {
      const gui::Edit &file = *f1.slot_file_boxes[k], &size = *f1.slot_size_boxes[k], &time = *f1.slot_time_boxes[k];
      EXPECT_EQ(time.width, c.time_width) << "row " << k;
      EXPECT_EQ(size.width, c.size_width);
      EXPECT_EQ(size.left + size.width, area - 3);
      EXPECT_EQ(time.left + time.width, size.left - 1);
      EXPECT_EQ(file.left, 21);
      EXPECT_EQ(file.left + file.width, time.left - 1);
      const gui::Edit &file2 = *f1.slot_stage2_file_boxes[k], &size2 = *f1.slot_stage2_size_boxes[k],
                      &time2 = *f1.slot_stage2_time_boxes[k];
      EXPECT_EQ(size2.width, c.size2_width);
      EXPECT_EQ(time2.width, c.time_width);
      EXPECT_EQ(size2.left + size2.width, area2 - 3);
      EXPECT_EQ(time2.left + time2.width, size2.left);
      EXPECT_EQ(file2.left + file2.width, time2.left);
      EXPECT_EQ(size.top, 16 + 21 * (k - 1));
    }
    // The captions over their columns, inside their areas.
    for (const gui::Control* caption : {&f1.batch_label_1, &f1.Batch_label_Y1}) {
      EXPECT_EQ(caption->top, 2);
      EXPECT_GE(caption->left, 0);
      EXPECT_LE(caption->left + caption->width, area);
    }
    EXPECT_LE(f1.Batch_label_Y2.left + f1.Batch_label_Y2.width, area2);
    EXPECT_EQ(f1.Batch_label_Y1.width, c.english ? 88 : 52);
    const int file_middle = f1.bfe1.left + f1.bfe1.width / 2, size_middle = f1.you1.left + f1.you1.width / 2;
    EXPECT_LE(std::abs(f1.batch_label_1.left + f1.batch_label_1.width / 2 - file_middle), 1);
    EXPECT_LE(std::abs(f1.Batch_label_Y1.left + f1.Batch_label_Y1.width / 2 - size_middle), c.english ? 20 : 1);
    // Fitted once: a later layout in the other language keeps the time boxes.
    st->english_ui = !c.english;
    solver::BZset_x(*st);
    EXPECT_EQ(f1.jika1.width, c.time_width);
  }
}

// The button row under the slot rows, as the panel shows it at two and at eight rows: the option
// buttons from the left, each right after the previous one, the start button at the right edge,
// the running label in its place, and the status bar between them wide enough to be read; all
// inside the panel, on one line, none over another.
TEST(BatchSlots, TheButtonRowStandsUnderTheRowsWithTheStartButtonAtTheRight) {
  auto st = make_test_state(2000, false);
  auto& f1 = st->forms.form1;
  f1.j_panel.left = f1.KI_panel_1.left = 1000;
  f1.Batch_Panel.visible = true;
  f1.CheckBox2.visible = true;
  f1.batch_inf.visible = true;
  for (int count : {0, 7}) {
    SCOPED_TRACE("slots " + std::to_string(count));
    st->solver.batch_slot_count = count;
    solver::BZset_x(*st);
    EXPECT_EQ(f1.B_shokyo.left, 5);
    EXPECT_EQ(f1.button7.left, f1.B_shokyo.left + f1.B_shokyo.width);
    EXPECT_EQ(f1.batch_inf.left, f1.button7.left + f1.button7.width);
    EXPECT_EQ(f1.B_Start.left + f1.B_Start.width, f1.Batch_Panel.width - 4);
    EXPECT_EQ(f1.b_start_rev.left + f1.b_start_rev.width, f1.B_Start.left - 60);
    EXPECT_EQ(f1.B_teisi.left + f1.B_teisi.width, f1.B_Start.left + f1.B_Start.width);
    EXPECT_GE(f1.StatusBar2.width, 150);
    const auto placed = gui::resolve(f1);
    const auto rect = [&](const gui::Control& c) { return placed[std::size_t(c.layout_index)].rect; };
    const gui::Rect panel = rect(f1.Batch_Panel), slots = rect(f1.batch_Panel_n);
    const gui::Control* row[] = {&f1.B_shokyo, &f1.button7, &f1.batch_inf, &f1.CheckBox2, &f1.StatusBar2, &f1.B_Start};
    for (const gui::Control* c : row) {
      const gui::Rect r = rect(*c);
      SCOPED_TRACE(c->name());
      EXPECT_TRUE(placed[std::size_t(c->layout_index)].shown);
      EXPECT_EQ(r.y, rect(f1.B_Start).y);
      EXPECT_GE(r.y, slots.y + slots.h);
      EXPECT_GE(r.x, panel.x);
      EXPECT_LE(r.x + r.w, panel.x + panel.w);
      EXPECT_LE(r.y + r.h, panel.y + panel.h);
    }
    for (std::size_t i = 0; i + 1 < std::size(row); ++i)
      EXPECT_LE(rect(*row[i]).x + rect(*row[i]).w, rect(*row[i + 1]).x) << row[i]->name() << " runs into " << row[i + 1]->name();
    // The running label, shown in the start button's place while a batch runs, covers nothing else.
    EXPECT_GE(rect(f1.B_teisi).x, rect(f1.StatusBar2).x + rect(f1.StatusBar2).w);
    // The matrix solver of the thermal-stress stage is told on the second panel, beside its
    // choices, not as a blank strip under the slot rows.
    EXPECT_EQ(f1.batch_label_c.parent, &f1.Batch_Panel2);
    f1.Batch_Panel2.visible = true;
    const auto with_second = gui::resolve(f1);
    const auto at = [&](const gui::Control& c) { return with_second[std::size_t(c.layout_index)].rect; };
    const gui::Rect label = at(f1.batch_label_c), second = at(f1.Batch_Panel2), choices = at(f1.Panel5);
    EXPECT_TRUE(with_second[std::size_t(f1.batch_label_c.layout_index)].shown);
    EXPECT_GE(label.y, at(f1.batch_Panel_n2).y + at(f1.batch_Panel_n2).h);
    EXPECT_LE(label.y + label.h, second.y + second.h);
    EXPECT_GE(label.x, choices.x + choices.w);
    EXPECT_LE(label.x + label.w, second.x + second.w);
    // The thermal-stress choices, 38 high, at the bottom of the second panel, under its rows.
    EXPECT_EQ(choices.h, 38);
    EXPECT_GE(choices.y, at(f1.batch_Panel_n2).y + at(f1.batch_Panel_n2).h);
    EXPECT_LE(choices.y + choices.h, second.y + second.h);
    EXPECT_GE(choices.y + choices.h, second.y + second.h - 4);
    f1.Batch_Panel2.visible = false;
  }
}
