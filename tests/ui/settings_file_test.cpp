// The positional settings file: encodings, the golden file, the round trip through the reader,
// the stop and pass-over rules, the start-script judgement and the limits on counts.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/main_layout.h"
#include "core/app_state.h"
#include "core/output_plan.h"
#include "core/settings_state.h"
#include "core/solver_state.h"
#include "core/view_state.h"
#include "forms/TForm1_filter.h"
#include "forms/TForm1_menus.h"
#include "forms/TForm1_panels.h"
#include "forms/TForm1_solver.h"
#include "forms/TForm17.h"
#include "solver/solver_paths.h"
#include "forms/TForm3.h"
#include "forms/TForm4.h"
#include "forms/TForm11.h"
#include "forms/TForm7.h"
#include "forms/forms.h"
#include "gui/widgets.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "script/script_state.h"
#include "settings_support.h"
#include "support/golden.h"
#include "ui/param_style.h"
#include "ui/param_window.h"
#include "ui/settings_format.h"
#include "ui/settings_positional.h"
#include "ui/startup_panel.h"
#include "ui/startup_slots.h"
#include "ui/view_commands.h"
#include "ui/view_control.h"
#include "forms/TForm1_modes.h"
#include "view/back_buffer.h"
#include "view/picture_state.h"
#include "view/registered_views.h"
#include "view/view_fixture.h"

using namespace settings_test;
namespace fsys = std::filesystem;

namespace {

std::vector<std::string> known_lines(const std::string& name) {
  auto st = make_state(name);
  set_known_values(*st);
  return ui::settings_lines(*st);
}

std::string join(const std::vector<std::string>& lines) {
  std::string t;
  for (const auto& l : lines) t += l + "\r\n";
  return t;
}

// Reads `lines` as the newest generation into a fresh state with `scripts` existing scripts.
struct ReadResult {
  std::unique_ptr<State> st;
  bool accepted;
};
ReadResult read_into_fresh(const std::string& name, const std::vector<std::string>& lines, int scripts = 30,
                           std::int32_t kx = 2) {
  auto st = make_state(name, scripts);
  write_file(*st, kBase, join(lines));
  const bool ok = ui::Readfile_F2x(*st, kBase, kx);
  return {std::move(st), ok};
}

}  // namespace

TEST(SettingsEncoding, FieldsHaveTheirWidths) {
  struct Case {
    std::string got, want;
  };
  const Case cases[] = {
      {ui::three_col(5), "  5"},          {ui::three_col(255), "255"},       {ui::three_col(1234), "123"},
      {ui::four_col(80), "0080"},         {ui::four_col(-8), "-008"},        {ui::four_col(123456), "1234"},
      {ui::int_to_buf(7, 2), "07"},       {ui::int_to_buf(-45, 8), "-0000045"}, {ui::int_to_buf(123, 2), "123"},
      {ui::int_to_buf(9999999, 8), "09999999"}, {ui::int_to_buf(0, 5), "00000"},
      {ui::real10(123.456), "1.2346E+02"}, {ui::real10(-123.456), "-1.235E+02"}, {ui::real10(1e-101), "0.0000E+00"},
      {ui::real10(1e300), "9.9999E+99"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(SettingsEncoding, NumbersUseAPeriodWhateverTheLocale) {
  const std::string before = std::setlocale(LC_NUMERIC, nullptr);
  const bool switched = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") || std::setlocale(LC_NUMERIC, "fr_FR.UTF-8");
  const auto lines = known_lines("locale");
  const auto value = ui::real_value("1,5");
  std::setlocale(LC_NUMERIC, before.c_str());
  EXPECT_EQ(lines[0].substr(6, 8), "1.43063,");
  EXPECT_EQ(std::count(lines[0].begin(), lines[0].end(), ','), 39);
  EXPECT_FALSE(value.has_value());
  if (!switched) GTEST_LOG_(INFO) << "no comma locale installed; checked in the C locale only";
}

TEST(SettingsFile, KnownStateMatchesTheGoldenFile) {
  const auto lines = known_lines("golden");
  // TOLVA_UPDATE_GOLDEN=1 writes the file again after an intended change (see tests/data/README.md).
  if (std::getenv("TOLVA_UPDATE_GOLDEN")) std::ofstream(golden_path("settings_known.ini"), std::ios::binary) << join(lines);
  EXPECT_TRUE(matches_golden(join(lines), "settings_known.ini"));
  // The shape that the reader relies on, independently of the golden bytes.
  ASSERT_EQ(lines.size(), 154u);  // 151 + 3 filter slots
  EXPECT_EQ(lines[1].size(), 135u + 1);
  for (int q = 2; q <= 16; ++q) EXPECT_EQ(lines[std::size_t(q)].size(), 99u);
  EXPECT_EQ(lines[17].size(), 116u);
  EXPECT_EQ(lines[18].size(), 15u);
  for (int t = 38; t <= 67; ++t) EXPECT_EQ(lines[std::size_t(t)].size(), 120u);
  EXPECT_EQ(lines[98].size(), 79u);
  EXPECT_EQ(lines[99].size(), 72u);
  EXPECT_EQ(lines[100], "0303___09");
  EXPECT_EQ(lines[122].size(), 113u);
  EXPECT_EQ(lines[123].size(), 20u);
}

TEST(SettingsFile, EveryValueComesBackAfterARead) {
  const auto first = known_lines("round_a");
  auto r = read_into_fresh("round_b", first, 30, 3);
  ASSERT_TRUE(r.accepted);
  EXPECT_TRUE(same_bytes(join(ui::settings_lines(*r.st)), join(first)));
  // The CalculiX row was the checked one: it is the chosen solver again.
  EXPECT_EQ(r.st->solver.radio, core::SolverRadio::cal);
}

// The solver panel's choices come back into their combos: a stored choice shows its item again,
// a template choice and an own program their texts, and the FrontISTR row its item index.
TEST(SettingsFile, TheSolverChoicesComeBackIntoTheCombos) {
  auto st = make_state("solver_choices_a");
  auto& f = st->forms.form1_solver;
  const std::pair<gui::ComboBox*, const char*> chosen[] = {
      {&f.c_NEi, "V9.2"}, {&f.C_NIS, "バッチ編集ファイル利用"}, {&f.C_ABAQ, "6.8.4"}, {&f.c_cal, "No use"}, {&f.C_Spooles, "優先"}};
  for (const auto& [combo, text] : chosen) combo->set_text(text);
  f.C_Front.select(2);
  solver::solve_set(*st);
  const auto lines = ui::settings_lines(*st);
  auto r = read_into_fresh("solver_choices_b", lines, 30, 3);
  ASSERT_TRUE(r.accepted);
  const auto& g = r.st->forms.form1_solver;
  EXPECT_EQ(g.c_NEi.text(), "V9.2");
  EXPECT_EQ(g.C_NIS.text(), r.st->app.work_folder.substr(0, 2) +
                                "\\TOLVATEMP\\TOLVANRIX　内の　バッチ編集ファイル　により、バッチ計算指定を行います。");
  EXPECT_EQ(g.C_ABAQ.text(), "6.8.4");
  EXPECT_EQ(g.c_cal.text(), "No use");
  EXPECT_EQ(g.C_Spooles.text(), "優先");
  EXPECT_EQ(g.C_Front.text(), "Batch編集ファイル利用");
  EXPECT_EQ(g.C_Front.item_index, 2);
  // An own Abaqus command shows the own-program choice in the interface's language.
  f.C_ABAQ.set_text("その他");
  solver::solve_set(*st);
  auto own = read_into_fresh("solver_choices_c", ui::settings_lines(*st), 30, 3);
  EXPECT_EQ(own.st->forms.form1_solver.C_ABAQ.text(), own.st->english_ui ? "Other" : "その他");
}

TEST(SettingsFile, TheParameterWindowStyleComesBack) {
  // The window starts Classic; a saved Modern style is restored by the next start's read, with
  // the key grid's colours, and written again as 2. A Classic file leaves a Classic window.
  for (const bool modern : {true, false}) {
    const std::string tag = modern ? "modern" : "classic";
    auto st = make_state("style_a_" + tag);
    auto& g = st->forms.form17.StringGrid1;
    EXPECT_EQ(st->forms.form17.pStyle.text(), "Classic");
    EXPECT_EQ(g.color, gui::rgb(255, 195, 195));
    EXPECT_EQ(g.font.color, gui::rgb(155, 70, 70));
    if (modern) ui::modern_set(*st, true);
    const auto lines = ui::settings_lines(*st);
    auto r = read_into_fresh("style_b_" + tag, lines, 30, 3);
    ASSERT_TRUE(r.accepted) << tag;
    const auto& f17 = r.st->forms.form17;
    EXPECT_EQ(f17.pStyle.text(), modern ? "Modern" : "Classic") << tag;
    EXPECT_EQ(f17.pStyle.item_index, modern ? 1 : 0) << tag;
    EXPECT_EQ(f17.StringGrid1.color, modern ? gui::rgb(195, 195, 255) : gui::rgb(255, 195, 195)) << tag;
    EXPECT_EQ(f17.StringGrid1.font.color, modern ? gui::rgb(70, 70, 155) : gui::rgb(155, 70, 70)) << tag;
    const std::string l = ui::settings_lines(*r.st)[0];
    std::size_t from = 0;
    for (int i = 1; i < 30; ++i) from = l.find(',', from) + 1;
    EXPECT_EQ(l.substr(from, l.find(',', from) - from), modern ? "2" : "1") << tag;
  }
}

// The file carries the values the view itself uses: a view registered with the view buttons,
// the legend, label and crop places, the picture folder, the zoom step and the constraint marks
// come back into the places the painters and buttons read. The move step is written but not
// applied.
TEST(SettingsFile, TheViewsOwnValuesComeBack) {
  auto st = make_state("view_own_a");
  // A fresh start writes the start values: steps rotation 2, move 8, zoom 1.08; constraint
  // marks 16 pixels wide at 70 degrees (fields 8 and 9 of line 1).
  const auto start = ui::settings_lines(*st);
  EXPECT_EQ(start[98].substr(3, 10), ui::real10(2.0));
  EXPECT_EQ(start[98].substr(14, 10), ui::real10(8.0));
  EXPECT_EQ(start[98].substr(25, 10), ui::real10(1.08));
  std::size_t at = 0;
  for (int k = 1; k < 8; ++k) at = start[0].find(',', at) + 1;
  EXPECT_EQ(start[0].substr(at, 6), "16,70,");
  view::ViewNow now;
  now.kaiten_x = 12.5, now.kaiten_y = -30, now.idou_x = 3.25, now.idou_y = -4, now.kakudai_scale = 250;
  view::touroku_z(*st, 5, now);  // bank 1, button 5: row 5
  auto& p = st->picture;
  p.legend_box_x = 123, p.legend_box_y = 45, p.maxmin_box_x = 210, p.maxmin_box_y = 88;
  p.label_box_x = 17, p.label_box_y = 640;
  p.clip_rect = {30, 40, 330, 240, 300, 200};
  p.image_save_folder = "D:\\shots";
  st->view.kakudai_step = 1.5;
  st->view.idou_step = 16;
  st->view.kousoku_mark_size = 22, st->view.kousoku_mark_angle = 40;
  auto r = read_into_fresh("view_own_b", ui::settings_lines(*st), 30, 3);
  ASSERT_TRUE(r.accepted);
  const auto& q = r.st->picture;
  EXPECT_EQ(q.view_table[5], (view::view_row{0, 12500, -30000, 0, 3250, -4000, 250000}));
  EXPECT_EQ(q.view_table[6], view::preset_view_table()[6]);  // the others as written
  EXPECT_EQ(q.legend_box_x, 123);
  EXPECT_EQ(q.legend_box_y, 45);
  EXPECT_EQ(q.maxmin_box_x, 210);
  EXPECT_EQ(q.maxmin_box_y, 88);
  EXPECT_EQ(q.label_box_x, 17);
  EXPECT_EQ(q.label_box_y, 640);
  EXPECT_EQ(q.clip_rect, (std::array<std::int32_t, 6>{30, 40, 330, 240, 300, 200}));
  EXPECT_EQ(q.image_save_folder, "D:\\shots");
  EXPECT_DOUBLE_EQ(r.st->view.kakudai_step, 1.5);
  EXPECT_DOUBLE_EQ(r.st->view.idou_step, 8);
  EXPECT_EQ(r.st->view.kousoku_mark_size, 22);
  EXPECT_EQ(r.st->view.kousoku_mark_angle, 40);
}

// Registered views of extreme numbers in the file are limited to the field's range and restore
// a view that paints without fault.
TEST(SettingsRead, ExtremeRegisteredViewsRestoreWithoutFault) {
  auto lines = known_lines("views_extreme_src");
  lines[38] = "99999999,-9999999,99999999,-9999999,99999999,99999999,";
  lines[39] = "-9999999,99999999,00000000,99999999,-9999999,-9999999,";
  auto r = read_into_fresh("views_extreme", lines);
  ASSERT_TRUE(r.accepted);
  State& st = *r.st;
  EXPECT_EQ(st.picture.view_table[1], (view::view_row{0, 9999999, -9999999, 9999999, -9999999, 9999999, 9999999}));
  ui::attach_view_commands(st);
  ui::attach_view_control(st);
  view_fixture::two_hex_cube(st);
  for (std::int32_t row : {1, 2}) {
    ui::touroku_z_restore(st, row);
    EXPECT_TRUE(std::isfinite(st.script.settings.kakudai_scale)) << row;
    EXPECT_GT(st.script.settings.kakudai_scale, 0) << row;
  }
  EXPECT_DOUBLE_EQ(st.script.settings.kaiten_x, -9999.999);
}

// The start-panel design of the file is applied through the panel's own routine: the combo's
// index and the design's colour on the caption and both design boxes.
TEST(SettingsRead, TheStartPanelDesignIsRestored) {
  const gui::Color colours[5] = {gui::rgb(205, 255, 205), gui::rgb(255, 205, 205), gui::rgb(205, 205, 255),
                                 gui::rgb(255, 255, 205), gui::rgb(205, 255, 255)};
  for (int design : {0, 2, 4}) {
    const std::string tag = std::to_string(design);
    auto src = make_state("design_src_" + tag);
    ui::attach_startup_panel(*src);
    src->forms.form1_panels.design_combo.item_index = design;
    auto st = make_state("design_" + tag);
    ui::attach_startup_panel(*st);
    write_file(*st, kBase, join(ui::settings_lines(*src)));
    ASSERT_TRUE(ui::Readfile_F2x(*st, kBase, 3)) << design;
    const auto& f1 = st->forms.form1_panels;
    EXPECT_EQ(f1.design_combo.item_index, design);
    EXPECT_EQ(f1.Design_panel.font.color, colours[design]) << design;
    EXPECT_EQ(f1.design_combo.color, colours[design]) << design;
    EXPECT_EQ(st->forms.form3.design_combo.color, colours[design]) << design;
  }
}

TEST(SettingsFile, BoxesWithoutANumberAreWrittenWithFallbacks) {
  auto st = make_state("fallbacks");
  auto& f1 = st->forms;
  f1.form1_filter.Edit20.set_text("abc");
  f1.form1_filter.Edit21.set_text("");
  f1.form1_panels.Edit45.set_text("x");
  f1.form1_window.width = 900;
  f1.form1_panels.Edit40.set_text("");
  const auto lines = ui::settings_lines(*st);
  const std::string& l = lines[0];
  auto field = [&l](int k) {
    std::size_t from = 0;
    for (int i = 1; i < k; ++i) from = l.find(',', from) + 1;
    return l.substr(from, l.find(',', from) - from);
  };
  EXPECT_EQ(field(4), "144");
  EXPECT_EQ(field(5), "144");
  EXPECT_EQ(field(32), "800");
  EXPECT_EQ(field(15), "300");
  f1.form1_filter.Edit20.set_text("100");
  EXPECT_EQ(ui::settings_lines(*st)[0].substr(14, 4), "144,");
}

TEST(SettingsRead, StopRulesAndPassOvers) {
  const auto good = known_lines("stops_src");
  struct Case {
    int line;  // 0-based
    std::string text;
    bool accepted;
  };
  const Case cases[] = {
      {1, good[1].substr(0, 135), false},       // colour line shorter than 3E+1
      {17, good[17].substr(0, 59), false},      // places line shorter than 60
      {18, good[18] + " ", false},              // marks line not 15
      {98, good[98].substr(0, 78), false},      // line 99 not 79
      {99, good[99].substr(0, 71), false},      // line 100 not 72
      {100, "0303___", false},                  // line 101 shorter than 8
      {123, "1;2,11" + good[123].substr(6), false},  // panel line without its comma at 2
      {5, good[5] + "123", true},               // a scheme line of another length is passed over
      {19, "01", true},                         // line 20 shorter than 6
      {122, good[122].substr(0, 112), true},    // heat line not 113
  };
  int n = 0;
  for (const Case& c : cases) {
    auto lines = good;
    lines[std::size_t(c.line)] = c.text;
    auto r = read_into_fresh("stops_" + std::to_string(n++), lines);
    EXPECT_EQ(r.accepted, c.accepted) << "line " << c.line + 1;
  }
}

TEST(SettingsRead, AStopKeepsWhatWasAppliedBefore) {
  auto lines = known_lines("stop_keep_src");
  lines[99] = lines[99].substr(0, 71);
  auto r = read_into_fresh("stop_keep", lines);
  EXPECT_FALSE(r.accepted);
  EXPECT_EQ(r.st->forms.form1_panels.Edit42.text(), "148");      // line 1
  EXPECT_EQ(r.st->picture.view_table[30][1], 30001);       // line 68
  EXPECT_EQ(r.st->picture.legend_box_x, 40);               // line 100 not applied: the start value
}

// The file's main window size (1200 x 800) is a resize of the window: the frame around the
// client area keeps its size, the layout runs (the picture and the view centre follow), and the
// next resize by the user still keeps the frame.
TEST(SettingsRead, TheMainWindowSizeIsAResize) {
  const auto lines = known_lines("size_src");
  auto st = make_state("size_read");
  auto& win = st->forms.form1_window;
  app::attach_main_layout(*st);
  win.width = 916, win.client_w = 900;
  win.height = 660, win.client_h = 600;
  write_file(*st, kBase, join(lines));
  ui::Readfile_F2(*st);
  EXPECT_EQ(win.width, 1200);
  EXPECT_EQ(win.client_w, 1200 - 16);
  EXPECT_EQ(win.height, 800);
  EXPECT_EQ(win.client_h, 800 - 60);
  EXPECT_EQ(view::picture_width(*st), 1200);
  EXPECT_EQ(st->view.view_para[4], 1200 / 2 + 10);
  win.resize(1000, 700);
  EXPECT_EQ(win.client_w, 1000 - 16);
  EXPECT_EQ(win.client_h, 700 - 60);
}

TEST(SettingsRead, AnOldVersionTakesOnlyTheCounts) {
  auto lines = known_lines("old_src");
  lines[0].replace(lines[0].find("1.43063"), 7, "1.2");
  auto r = read_into_fresh("old", lines);
  EXPECT_TRUE(r.accepted);
  EXPECT_EQ(r.st->forms.form1_panels.Edit42.text(), "");  // field 20 skipped
  EXPECT_EQ(r.st->settings.color_tbl[0], 8);       // line 2 read
  // The theme combo reads the theme read, not the one it was made with.
  EXPECT_EQ(r.st->forms.form1_modes.ComboBox4.item_index, 8);
  EXPECT_EQ(r.st->forms.form1_modes.ComboBox4.text(), "ブルー");
}

TEST(SettingsRead, StartScriptsDecideWhetherTheFileIsUsable) {
  const auto lines = known_lines("scripts_src");
  struct Case {
    int scripts;
    bool accepted;
    bool cyan;
  };
  for (const Case& c : {Case{19, false, true}, Case{20, true, true}, Case{28, true, true}, Case{29, true, false}}) {
    auto r = read_into_fresh("scripts_" + std::to_string(c.scripts), lines, c.scripts);
    EXPECT_EQ(r.accepted, c.accepted) << c.scripts;
    EXPECT_EQ(r.st->forms.form7.Edit1.color == gui::rgb(235, 255, 255), c.cyan) << c.scripts;
  }
}

TEST(SettingsRead, WithoutDefaultScriptsTheFormAloneDecides) {
  const auto lines = known_lines("no_defaults_src");
  auto st = make_state("no_defaults", 0);
  st->settings.slots.define_Tvx_kidou = nullptr;
  write_file(*st, kBase, join(lines));
  EXPECT_TRUE(ui::Readfile_F2x(*st, kBase, 3));
  auto first = make_state("no_defaults_first", 0);
  first->settings.slots.define_Tvx_kidou = nullptr;
  ui::Readfile_F2(*first);
  EXPECT_EQ(first->app.startup_ok, 1);
}

TEST(SettingsRead, AnUnusableNewestGenerationIsKeptAsideNotDeleted) {
  const auto lines = known_lines("aside_src");
  auto st = make_state("aside", 19);
  const std::string name = "C:\\TOLVATEMP\\TOLVANRIX\\Tolva_set_V15J1_64_4.ini";
  write_file(*st, name, join(lines));
  st->forms.form1_window.show();
  EXPECT_FALSE(ui::Readfile_F2x(*st, name, 3));
  EXPECT_FALSE(fsys::exists(linux_path(*st, name)));
  EXPECT_EQ(read_all(linux_path(*st, name) + ".unusable"), join(lines));
  EXPECT_EQ(st->app.startup_ok, 0);
  ASSERT_FALSE(st->plat.dialogs.shown.empty());
  EXPECT_EQ(st->plat.dialogs.shown.back().text,
            "初期化ミスです　一旦終了後、再起動願います(三回繰返して改善されない場合、連絡願います)");
  // Read as the previous generation nothing is said or moved.
  write_file(*st, name, join(lines));
  const auto shown = st->plat.dialogs.shown.size();
  EXPECT_FALSE(ui::Readfile_F2x(*st, name, 2));
  EXPECT_TRUE(fsys::exists(linux_path(*st, name)));
  EXPECT_EQ(st->plat.dialogs.shown.size(), shown);
}

TEST(SettingsRead, SecondHalfRules) {
  auto lines = known_lines("half_src");
  lines[38] = lines[38].substr(0, 54);                          // view 1: the view only
  lines[68] = "C:\\scripts\\slot1.KZT,4.0000E+00,";                // slot 1 ".KZT"
  lines[69] = "C:\\notes.txt,4.0000E+00,";                         // slot 2 ignored
  lines[99].replace(36, 5, "00000");                             // interval 00000
  lines[101] = "Y,1";                                            // filter slot 1 with one comma
  lines[122].replace(36, 10, ui::real10(7.6));                   // heat value 4
  auto r = read_into_fresh("half", lines);
  auto& st = *r.st;
  EXPECT_EQ(st.picture.view_table[1][1], 1001);
  EXPECT_EQ(st.slots.kidou_step_tbl[1][1], 0.0);  // mark size of slot 1 not read
  EXPECT_EQ(st.slots.kidou_file[1], "C:\\scripts\\slot1.KZT");
  EXPECT_EQ(st.slots.kidou_file[2], "C:\\scripts\\slot2.kzt");
  EXPECT_EQ(st.forms.form1_menus.K50.checked, true);
  EXPECT_EQ(st.forms.form4.ComboBox_1.text(), "Y");
  EXPECT_EQ(st.forms.form4.Edit_min_1.text(), "1");
  EXPECT_EQ(st.forms.form4.Edit_max_1.text(), " ");
  EXPECT_EQ(st.forms.form4.smode_1.text(), " ");
  EXPECT_EQ(st.settings.sui_atu_value, 8);
  lines[122].replace(36, 10, ui::real10(5.0));
  EXPECT_EQ(read_into_fresh("half5", lines).st->settings.sui_atu_value, 4);
}

// The drawing interval read from the file ticks its item and shows in the interval combo.
TEST(SettingsRead, TheIntervalShowsInItsCombo) {
  struct Case {
    const char* field;
    const char* shown;
    int item;  // of 5, 10, 20, 30, 40, 50, 100, 200, 500, 1000, 2000
  } cases[] = {{"00500", "500", 8}, {"00000", "50", 5}, {"00030", "30", 3}};
  for (const auto& c : cases) {
    auto lines = known_lines(std::string("interval_src") + c.shown);
    lines[99].replace(36, 5, c.field);
    auto r = read_into_fresh(std::string("interval") + c.shown, lines);
    EXPECT_EQ(r.st->forms.form1_panels.Combo_kankaku.text(), c.shown) << c.field;
    for (int k = 0; k < 11; ++k)
      EXPECT_EQ(r.st->forms.form1_menus.drawing_interval_items[k]->checked, k == c.item) << c.field << " " << k;
  }
}

TEST(SettingsRead, TheMarcPathIsRestoredLikeTheOthers) {
  auto r = read_into_fresh("marc", known_lines("marc_src"));
  EXPECT_EQ(r.st->forms.form1_solver.E_Marc.text(), "C:\\MSC\\marc.bat");
  EXPECT_EQ(r.st->forms.form1_solver.E_CAL.text(), "C:\\CalculiX\\ccx.exe");
}

TEST(SettingsRead, CountsNeverReachPastTheirTables) {
  auto lines = known_lines("counts_src");
  lines[0].replace(0, 6, "99,99,");
  lines[37] = "99,99,";
  lines[100] = "9999___99";
  lines[25] = "5000";
  auto r = read_into_fresh("counts", lines);
  EXPECT_FALSE(r.accepted);  // the shifted lines no longer fit, and nothing overran
  lines = known_lines("counts_src2");
  lines[1] = lines[1].substr(0, 135) + "77";  // a theme beyond the list
  auto r2 = read_into_fresh("counts2", lines);
  EXPECT_TRUE(r2.accepted);
  EXPECT_EQ(r2.st->settings.color_tbl[0], 14);
  lines[1] = lines[1].substr(0, 135) + "zz";  // no number: passed over
  auto r3 = read_into_fresh("counts3", lines);
  EXPECT_TRUE(r3.accepted);
}

TEST(SettingsRead, BadFilesNeverCrash) {
  const auto good = known_lines("bad_src");
  const std::string text = join(good);
  std::string binary(4096, '\0');
  for (std::size_t i = 0; i < binary.size(); ++i) binary[i] = char(i * 37);
  std::string many;
  for (int i = 0; i < 100000; ++i) many += "1,2,3\r\n";
  std::string huge = good[0] + "\r\n" + std::string(1 << 20, 'x') + "\r\n";
  std::string numbers;
  for (const auto& l : good) {
    std::string m = l;
    for (char& c : m)
      if (c >= '0' && c <= '9') c = '9';
    numbers += m + "\r\n";
  }
  std::string negative;
  for (const auto& l : good) {
    std::string m = l;
    for (std::size_t i = 0; i < m.size(); ++i)
      if (m[i] == '0') m[i] = '-';
    negative += m + "\r\n";
  }
  // The file in UTF-8 (with a byte-order mark): the same numbers, other bytes in the texts.
  std::string utf8 = "\xEF\xBB\xBF";
  for (const auto& l : good) {
    std::string u;
    for (unsigned char c : l) u += c < 0x80 ? std::string(1, char(c)) : std::string("\xE3\x81") + char(0x80 | (c & 0x3F));
    utf8 += u + "\r\n";
  }
  struct Case {
    std::string bytes;
    bool accepted;
  };
  const Case cases[] = {{text.substr(0, text.size() / 2), false}, {binary, false}, {many, false}, {huge, false},
                        {numbers, false}, {negative, false}, {utf8, true}, {"", false}};
  int n = 0;
  for (const Case& c : cases) {
    auto st = make_state("bad_" + std::to_string(n++));
    write_file(*st, kBase, c.bytes);
    EXPECT_EQ(ui::Readfile_F2x(*st, kBase, 2), c.accepted) << n;
  }
  // A generation that is a folder.
  auto st = make_state("bad_folder");
  fsys::create_directories(linux_path(*st, kBase));
  EXPECT_FALSE(ui::Readfile_F2x(*st, kBase, 2));
}

TEST(SettingsStartup, FirstRunOnA1280By800Screen) {
  auto st = make_state("first_run", 0);
  st->plat.screen = {1280, 800};
  ui::Readfile_F2(*st);
  const auto& w = st->settings.panel_width_set;
  EXPECT_EQ(w[0], 90);
  EXPECT_EQ(w[1], 105);
  EXPECT_EQ(w[2], 90);
  EXPECT_EQ(w[3], 35);
  EXPECT_EQ(st->forms.form4.top, 50);
  // The post panel docked under the view window at its first place.
  EXPECT_EQ(st->forms.form11.left, st->forms.form7.left);
  EXPECT_EQ(st->forms.form11.top, st->forms.form7.top + st->forms.form7.height);
  EXPECT_EQ(st->forms.form1_panels.Location_Teikei.item_index(), 1);
  EXPECT_TRUE(st->forms.form1_menus.K2000.checked);
  EXPECT_EQ(st->app.startup_ok, 0);  // the stand-in fills no slot: under 24 scripts, no save at close
  // The filter bar's slots of a first run: 3, 4 from 1300 pixels on, 5 from 1500.
  for (const auto& [width, slots] : {std::pair{1280, 3}, {1400, 4}, {1920, 5}}) {
    auto s = make_state("first_run_slots_" + std::to_string(width), 0);
    s->plat.screen = {width, 1000};
    ui::Readfile_F2(*s);
    EXPECT_EQ(s->forms.form1_filter.combo_sentaku_num.item_index, slots - 1) << width;
    EXPECT_TRUE(s->forms.form4.slot_panel[std::size_t(slots - 1)]->visible) << width;
    EXPECT_FALSE(s->forms.form4.slot_panel[std::size_t(slots)]->visible) << width;
  }
}

TEST(SettingsStartup, ReadsThePreviousThenTheNewestGeneration) {
  auto older = known_lines("gen_src_a");
  auto newer = older;
  newer[0].replace(newer[0].find(",148,"), 5, ",156,");  // Edit42
  older[99].replace(0, 5, "00077");                         // legend x only in the older file
  newer[99] = newer[99].substr(0, 71);                      // the newest stops before line 100
  auto st = make_state("gen_read");
  write_file(*st, "C:\\TOLVATEMP\\TOLVANRIX\\Tolva_set_V15J1_64_6.ini", join(older));
  write_file(*st, "C:\\TOLVATEMP\\TOLVANRIX\\Tolva_set_V15J1_64_7.ini", join(newer));
  st->forms.form1_window.show();
  ui::Readfile_F2(*st);
  EXPECT_EQ(st->forms.form1_panels.Edit42.text(), "156");
  EXPECT_EQ(st->picture.legend_box_x, 77);
  // The newest stopped: it was kept aside, and the next start reads generation 6 as the newest.
  EXPECT_TRUE(fsys::exists(linux_path(*st, "C:\\TOLVATEMP\\TOLVANRIX\\Tolva_set_V15J1_64_7.ini.unusable")));
  EXPECT_EQ(ui::Define_Setf2(*st, kBase, 0), "C:\\TOLVATEMP\\TOLVANRIX\\Tolva_set_V15J1_64_6.ini");
}

TEST(SettingsStartup, ASecondInstanceWithoutItsFileMovesTheScheme) {
  const auto lines = known_lines("second_src");
  for (auto [from, to] : {std::pair{12, 7}, {3, 8}, {9, 14}}) {
    auto l = lines;
    l[1] = l[1].substr(0, 135) + std::to_string(from);
    auto st = make_state("second_" + std::to_string(from));
    write_file(*st, kBase, join(l));
    st->app.task_num_max = -2;
    ui::Readfile_F2(*st);
    EXPECT_EQ(st->settings.color_tbl[0], to) << from;
    EXPECT_EQ(st->forms.form1_window.width, 1200 - 150);  // the file's width, made narrower
  }
}
