// The help window: tabs, lists, text area, saving, link; the command router; the worked
// examples and their one-click run.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "app/help_wiring.h"
#include "core/app_state.h"
#include "core/model_tables.h"
#include "core/state.h"
#include "core/text_helpers.h"
#include "forms/TForm1_coords.h"
#include "forms/TForm1_menus.h"
#include "forms/TForm1_status.h"
#include "forms/TForm18.h"
#include "forms/TForm2.h"
#include "forms/TForm3.h"
#include "forms/THELP.h"
#include "forms/forms.h"
#include "gui/widgets.h"
#include "help/command_help.h"
#include "help/examples.h"
#include "help/help_data.h"
#include "help/help_window.h"
#include "help/register_handlers.h"
#include "platform/platform.h"
#include "script/script_state.h"
#include "support/golden.h"
#include "support/run_script.h"
#include "support/test_state.h"
#include "ui/settings_positional.h"

namespace {

std::unique_ptr<State> help_state(bool english, const std::string& name = "help", int capacity = 2000) {
  auto st = make_work_folder_state(name, english, capacity);
  app::attach_help_window(*st);
  help::attach_script_items(*st);
  return st;
}

std::string file_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<std::string> crlf_lines(const std::string& bytes) {
  std::vector<std::string> out;
  std::size_t at = 0;
  while (at < bytes.size()) {
    const auto e = bytes.find("\r\n", at);
    if (e == std::string::npos) {
      out.push_back(bytes.substr(at));
      break;
    }
    out.push_back(bytes.substr(at, e - at));
    at = e + 2;
  }
  return out;
}

const std::vector<std::string>& lines(State& st) { return st.forms.help.list_top.lines.items();
    }

// --- The window -----------------------------------------------------------------------------

TEST(HelpWindow, TabsPadTheAreaAndTickTheMenuItems) {
  auto st = help_state(false);
  auto& h = st->forms.help;
  const struct {
    int tab, lines;
    bool shelp, help_ex;
    gui::ListBox* shown;
  } cases[] = {{0, 66, true, false, &h.ListBox1}, {1, 95, true, false, &h.ListBox2}, {2, 66, true, false, &h.ListBox3},
               {3, 91, false, true, &h.ListBox4}, {4, 95, true, false, &h.ListBox5}, {5, 54, true, false, &h.ListBox6}};
  for (const auto& c : cases) {
    // A fresh window each time: the area only grows.
    auto s = help_state(false, "tab" + std::to_string(c.tab));
    auto& w = s->forms.help;
    help::HELP_SET(*s, c.tab);
    SCOPED_TRACE(c.tab);
    EXPECT_EQ(w.list_top.lines.count(), c.lines);
    EXPECT_EQ(s->forms.form1_menus.SHELP.checked, c.shelp);
    EXPECT_EQ(s->forms.form1_coords.HELP_EX.checked, c.help_ex);
    EXPECT_EQ(help::lowered_tab(*s), c.tab);
    int shown = 0;
    for (auto* l : {&w.ListBox1, &w.ListBox2, &w.ListBox3, &w.ListBox4, &w.ListBox5, &w.ListBox6}) shown += l->visible;
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(s->forms.help.control<gui::ListBox>(c.shown->name()).visible);
    // The command tab shows the picture panel only for a command with pictures.
    if (c.tab != 1) EXPECT_TRUE(w.Panel1.visible);
    if (w.Panel1.visible) EXPECT_GE(w.Panel1.top, w.list_top.top + w.list_top.height);
  }
  // Creation leaves the area's one line.
  EXPECT_EQ(h.list_top.lines.count(), 1);
}

TEST(HelpWindow, ReapplyWithNoLoweredTabChangesNoListAndRaisesAllButtons) {
  auto st = help_state(false);
  auto& h = st->forms.help;
  ASSERT_EQ(help::lowered_tab(*st), -1);
  const bool l1 = h.ListBox1.visible, l4 = h.ListBox4.visible;
  help::HELP_SET(*st, -1);
  EXPECT_EQ(h.ListBox1.visible, l1);
  EXPECT_EQ(h.ListBox4.visible, l4);
  EXPECT_FALSE(st->forms.form1_menus.SHELP.checked);
  EXPECT_FALSE(st->forms.form1_coords.HELP_EX.checked);
  EXPECT_TRUE(h.Panel1.visible);
  for (auto* b : {&h.BP_1, &h.BP_2, &h.BP_3, &h.BP_4, &h.BP_5, &h.BP_6}) EXPECT_EQ(b->bevel_outer, gui::bvRaised);
}

TEST(HelpWindow, PanelLockOnlyWhitensTheAreaAndRepaints) {
  auto st = help_state(false);
  auto& h = st->forms.help;
  st->script.run.panel_lock = 1;
  h.list_top.color = 0;
  const int before = h.list_top.lines.count();
  help::HELP_SET(*st, 3);
  EXPECT_EQ(h.list_top.color, gui::clWhite);
  EXPECT_EQ(h.list_top.lines.count(), before);
  EXPECT_FALSE(st->forms.form1_coords.HELP_EX.checked);
  EXPECT_EQ(h.BP_4.bevel_outer, gui::bvLowered);  // the pressed look follows the argument
}

TEST(HelpWindow, TabColoursAndLinkButton) {
  auto st = help_state(false);
  auto& h = st->forms.help;
  st->forms.form3.p_ve5.color = gui::rgb(1, 2, 3);
  help::HELP_SET(*st, 5);
  EXPECT_EQ(h.BP_6.color, gui::rgb(50, 0, 50));
  EXPECT_EQ(h.BP_6.font.color, gui::clWhite);
  EXPECT_EQ(h.BP_1.color, gui::rgb(1, 2, 3));
  // RENDOU(0) with the link button lowered ticks ON and paints it.
  h.BP_R.bevel_outer = gui::bvLowered;
  help::RENDOU(*st, 0);
  EXPECT_TRUE(st->forms.form2.HELP_REN_ON.checked);
  EXPECT_FALSE(st->forms.form2.HELP_REN_OF.checked);
  EXPECT_EQ(h.BP_R.color, gui::rgb(50, 0, 50));
  EXPECT_EQ(h.BP_R.font.color, gui::clWhite);
  EXPECT_EQ(h.BP_R.caption, "連動させる");
  // Any other value (a settings file's 7) ticks neither and keeps the button.
  help::RENDOU(*st, 7);
  EXPECT_FALSE(st->forms.form2.HELP_REN_ON.checked);
  EXPECT_FALSE(st->forms.form2.HELP_REN_OF.checked);
  EXPECT_EQ(h.BP_R.bevel_outer, gui::bvLowered);
  // The link button flips and the script window's items follow, also through the settings slot.
  h.BP_R.click();
  EXPECT_EQ(h.BP_R.bevel_outer, gui::bvRaised);
  EXPECT_TRUE(st->forms.form2.HELP_REN_OF.checked);
  EXPECT_EQ(h.BP_R.caption, "連動させない");
  st->forms.form2.HELP_REN_ON.click();
  EXPECT_EQ(h.BP_R.bevel_outer, gui::bvLowered);
}

// The link value of the positional settings file (line 18, columns 97 to 100) read at a start:
// 1 and 2 link and unlink; a whole number other than those leaves the button as it was and ticks
// neither item, and the start's re-reading then ticks the item of the button as kept; a field
// that is no whole number is passed over. Each read starts linked.
TEST(HelpWindow, SettingsLinkValuesOfEveryKind) {
  const struct {
    const char* field;
    bool lowered, on_after_read, off_after_read;
  } cases[] = {
      {"0001", true, true, false},  {"0002", false, false, true}, {"0000", true, true, false},
      {"0007", true, false, false}, {"-001", true, false, false}, {"00x1", true, true, false},
  };
  const std::string file = "C:\\TOLVATEMP\\TOLVANRIX\\link.ini";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field);
    auto st = help_state(false, std::string("link_") + c.field);
    ui::attach_settings_file(*st);
    auto& h = st->forms.help;
    auto& f2 = st->forms.form2;
    help::RENDOU(*st, 1);
    auto lines = ui::settings_lines(*st);
    ASSERT_EQ(lines[17].substr(96, 4), "0001");
    lines[17].replace(96, 4, c.field);
    std::string text;
    for (const auto& l : lines) text += l + "\r\n";
    const std::string path = st->plat.env.root + "/C/TOLVATEMP/TOLVANRIX/link.ini";
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
    ui::Readfile_F2x(*st, file, 2);
    EXPECT_EQ(h.BP_R.bevel_outer == gui::bvLowered, c.lowered);
    EXPECT_EQ(f2.HELP_REN_ON.checked, c.on_after_read);
    EXPECT_EQ(f2.HELP_REN_OF.checked, c.off_after_read);
    // Nothing is lost: the start's re-reading ticks the item of the button's state and paints it.
    help::RENDOU(*st, 0);
    EXPECT_EQ(f2.HELP_REN_ON.checked, c.lowered);
    EXPECT_EQ(f2.HELP_REN_OF.checked, !c.lowered);
    EXPECT_EQ(h.BP_R.color == gui::rgb(50, 0, 50), c.lowered);
  }
}

TEST(HelpWindow, ClearingKeepsTheLineCountAndSavingKeepsTrailingBlanks) {
  auto st = help_state(false);
  auto& h = st->forms.help;
  help::HELP_SET(*st, 1);
  ASSERT_EQ(h.list_top.lines.count(), 95);
  help::List_top_shokika(*st);
  ASSERT_EQ(h.list_top.lines.count(), 95);
  for (const auto& l : lines(*st)) EXPECT_EQ(l, " ");
  for (int k = 0; k <= 10; ++k) help::put_line(*st, k, k == 0 ? "!" : "node," + std::to_string(k) + ",0,0,0   ");
  help::put_line(*st, 95, "lost");  // past the last line: no effect
  EXPECT_EQ(h.list_top.lines.count(), 95);
  const std::string path = "C:\\TOLVATEMP\\saved.kzt";
  ASSERT_TRUE(help::List_Top_Save(*st, path));
  const auto saved = crlf_lines(file_bytes(st->plat.env.root + "/C/TOLVATEMP/saved.kzt"));
  ASSERT_EQ(saved.size(), 95u);
  EXPECT_EQ(saved[3], "node,3,0,0,0   ");
  EXPECT_EQ(saved[11], " ");
  EXPECT_EQ(saved[94], " ");
}

TEST(HelpWindow, ASaveThatCannotBeWrittenSaysSoAndKeepsTheOldFile) {
  auto st = help_state(true);
  help::HELP_SET(*st, 3);
  // Drive Q does not exist.
  EXPECT_FALSE(help::List_Top_Save(*st, "Q:\\TOLVATEMP\\Test_sample.kzt"));
  ASSERT_FALSE(st->plat.dialogs.shown.empty());
  EXPECT_EQ(st->plat.dialogs.shown.back().text.rfind("ERROR", 0), 0u);
  // A read-only sample is refused whole: the old text stays, no half file, no temporary left.
  const std::string real = st->plat.env.root + "/C/TOLVATEMP/Test_sample.kzt";
  std::ofstream(real, std::ios::binary) << "old\r\n";
  std::filesystem::permissions(real, std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
  EXPECT_FALSE(help::List_Top_Save(*st, "C:\\TOLVATEMP\\Test_sample.kzt"));
  EXPECT_EQ(file_bytes(real), "old\r\n");
  int files = 0;
  for (const auto& e : std::filesystem::directory_iterator(st->plat.env.root + "/C/TOLVATEMP")) files += e.is_regular_file();
  EXPECT_EQ(files, 1);
}

// Opening the command tab again on a command without pictures leaves the text the whole column:
// no picture panel over its lower lines. A command with pictures has the panel below its text.
TEST(HelpWindow, CommandTabKeepsThePicturePanelOffATextWithoutPictures) {
  auto st = help_state(false);
  auto& h = st->forms.help;
  st->forms.form2.script_combo.items.assign({"ファイル入力", "パラメータ警告"});
  h.show();
  help::HELP_SET(*st, 1);
  ASSERT_EQ(h.ListBox2.item_index, 0);
  EXPECT_TRUE(h.Panel1.visible);  // the file input text shows its picture
  EXPECT_TRUE(h.picture("double_click").visible);
  EXPECT_EQ(h.Panel1.top, h.list_top.top + h.list_top.height + 3);
  h.ListBox2.item_index = 1;
  h.ListBox2.click();
  EXPECT_FALSE(h.Panel1.visible);
  help::HELP_SET(*st, 0);
  help::HELP_SET(*st, 1);
  EXPECT_EQ(lines(*st)[0], "パラメータ警告");
  EXPECT_FALSE(h.Panel1.visible);
  EXPECT_EQ(h.list_top.height, h.TabControl1.height - h.ListBox1.top - 3);
}

TEST(HelpWindow, CommandSelectionAliases) {
  auto st = help_state(false);
  auto& h = st->forms.help;
  h.ListBox2.items.assign({"変数", "パラメータ", "loopend", "loop", "節点"});
  h.ListBox2.item_index = 0;
  help::List2_itemindex_set(*st, "パラメーター");
  EXPECT_EQ(h.ListBox2.item_index, 1);
  help::List2_itemindex_set(*st, "ないコマンド");
  EXPECT_EQ(h.ListBox2.item_index, 1);
  st->forms.form2.script_combo.set_text("loopend,3");
  help::List2_itemindex_set(*st, "節点");
  EXPECT_EQ(h.ListBox2.item_index, 2);
}

TEST(HelpWindow, CommandTabRefillsFromThePickerOnlyAtTheFirstEntry) {
  auto st = help_state(false);
  auto& h = st->forms.help;
  auto& pick = st->forms.form2.script_combo;
  pick.items.assign({"変数", "節点", "要素"});
  help::HELP_SET(*st, 1);
  EXPECT_EQ(h.ListBox2.items.count(), 3);
  EXPECT_EQ(lines(*st)[0], "変数");
  h.ListBox2.item_index = 2;
  pick.items.assign({"a", "b", "c", "d"});
  help::HELP_SET(*st, 1);
  EXPECT_EQ(h.ListBox2.items.count(), 3);
  EXPECT_EQ(lines(*st)[0], "要素");
  // The command help names the word last.
  EXPECT_EQ(h.caption, "HELP スクリプト命令語説明　　要素");
}

TEST(HelpWindow, CreationInEnglish) {
  auto st = help_state(true);
  auto& h = st->forms.help;
  EXPECT_FALSE(h.BP_R.visible);
  ASSERT_EQ(h.ListBox1.items.count(), 42);
  EXPECT_EQ(h.ListBox1.items[40], "");
  EXPECT_EQ(h.ListBox1.items[41], "");
  EXPECT_EQ(h.ListBox4.items[26], "モデル構築のコツ");
  EXPECT_EQ(h.ListBox4.items[0], "Plane Plate 1");
  EXPECT_EQ(h.ListBox5.items[11], "定型処理パネルの位置");
  EXPECT_EQ(h.ListBox3.items.count(), 12);
  EXPECT_EQ(h.ListBox6.items.count(), 16);
  EXPECT_EQ(h.BP_2.caption, "Script ");
  // Before any tab the area holds the designed first topic, also after a font size.
  ASSERT_EQ(h.list_top.lines.count(), 1);
  EXPECT_EQ(h.list_top.lines[0], "スクリプトの起動");
  EXPECT_FALSE(h.picture("Main_Top").visible);
  help::font_size_set(*st, 12);
  EXPECT_EQ(h.list_top.lines[0], "スクリプトの起動");
  auto jp = help_state(false, "ja");
  EXPECT_EQ(jp->forms.help.list_top.lines[0], "スクリプトの起動");
  EXPECT_EQ(jp->forms.help.ListBox1.items.count(), 40);
  EXPECT_EQ(jp->forms.help.ListBox4.items[16], "分轄領域");
  EXPECT_TRUE(jp->forms.help.BP_R.visible);
}

// The three illustrations picture the main window's own controls: the settings panel, the zoom,
// move and rotate steps and the value strip, each with the choices and values it shows.
TEST(HelpWindow, IllustrationsHoldTheirChoicesAndValues) {
  auto st = help_state(false);
  auto& h = st->forms.help;
  const struct {
    gui::RadioGroup* group;
    const char* caption;
    std::vector<std::string> items;
    int chosen;
  } groups[] = {
      {&h.AfterShapeGroup, "形状作成後", {"節点を描画", "要素描画-塗分なし", "要素描画-自動塗分"}, 0},
      {&h.ZoomPanelGroup, "拡大移動パネル", {"上下", "左右"}, 0},
      {&h.StartButtonGroup, "スクリプト起動ボタン", {"ダブルクリック", "シングルクリック"}, 0},
      {&h.FixedPanelGroup, "定型パネル", {"トップ右", "トップ下"}, 0},
      {&h.ToleranceGroup, "許容値", {"上表示", "メイン画面"}, 1},
      {&h.BuildButtonGroup, "仮作成・形状作成ボタン", {"ダブルクリック", "シングルクリック"}, 1},
  };
  for (const auto& g : groups) {
    EXPECT_EQ(g.group->parent, &h.Panel18) << g.caption;
    EXPECT_EQ(g.group->caption, g.caption);
    EXPECT_EQ(g.group->items.items(), g.items) << g.caption;
    EXPECT_EQ(g.group->item_index(), g.chosen) << g.caption;
  }
  const struct {
    gui::Label* caption;
    const char* text;
    gui::Edit *first, *second;
    const char *value_1, *value_2;
  } boxes[] = {
      {&h.SelectWidthBoxCaption, "節点要素選択パネル幅", &h.Edit20, &h.Edit21, "152", "152"},
      {&h.StartWidthBoxCaption, "起動パネル幅", &h.StartWidthUsual, &h.StartWidthChosen, "110", "130"},
      {&h.FixedWidthBoxCaption, "定型処理", &h.FixedButtonWidth, &h.FixedPanelWidth, "80", "140"},
      {&h.ParamWidthBoxCaption, "パラメータパネル幅", &h.ParamWidthUsual, &h.ParamWidthRepeat, "290", "130"},
      {&h.ColumnWidthBoxCaption, "パラメータ表コラム幅", &h.ColumnWidthUsual, &h.ColumnWidthRepeat, "40", "35"},
  };
  for (const auto& b : boxes) {
    EXPECT_EQ(b.caption->caption, b.text);
    EXPECT_EQ(b.first->text(), b.value_1) << b.text;
    EXPECT_EQ(b.second->text(), b.value_2) << b.text;
    EXPECT_EQ(b.first->parent, b.caption->parent) << b.text;
  }
  const struct {
    gui::ComboBox* combo;
    std::size_t count;
    const char* shown;
  } combos[] = {{&h.PanelCountCombo, 6, "4"}, {&h.DrawStepCombo, 9, "100"}, {&h.StartLevelCombo, 3, "0"},
                {&h.AidPlaceCombo, 4, "右"},  {&h.ComboBox6, 6, "1.08"},   {&h.ComboBox7, 17, "4"},
                {&h.ComboBox8, 15, "1"}};
  for (const auto& c : combos) {
    EXPECT_EQ(c.combo->items.size(), c.count) << c.combo->name();
    EXPECT_EQ(c.combo->text(), c.shown) << c.combo->name();
  }
  EXPECT_EQ(h.DrawStepBar.caption, "描画間隔");
  EXPECT_EQ(h.DrawStepBar.font.name, "Impact");
  EXPECT_EQ(h.ComboBox7.items[9], "2,0");
  EXPECT_EQ(h.AidLengthEdit.text(), "480");
  EXPECT_EQ(h.Edit46.text(), "58");
  EXPECT_EQ(h.SetButton.caption, "設定");
  EXPECT_EQ(h.CloseButton.caption, "閉じる");
  EXPECT_EQ(h.Label32.caption + h.Label34.caption + h.Label35.caption, "拡大移動回転");
  // The value strip.
  EXPECT_EQ(h.ClearButton.caption, "消去");
  EXPECT_EQ(h.Edit_min_D.text() + " " + h.edit_max_d.text() + " " + h.Edit_mid_d.text(), "mbv1 mbv2 1");
  EXPECT_EQ(h.StripSetButton.caption, "設定");
  EXPECT_FALSE(h.MoveNote.visible);
  EXPECT_EQ(h.MoveNote.caption, "左右・中央に移動可");
  EXPECT_EQ(h.MoveNote.font.color, gui::clBlue);
  // Hiding the pictures hides the illustrations with all they hold.
  h.Panel18.visible = h.Edit_box.visible = true;
  help::Picture_del(*st);
  EXPECT_FALSE(h.Panel18.visible);
  EXPECT_FALSE(h.Edit_box.visible);
}

TEST(HelpWindow, NecRowCharactersAreCp932) {
  // ～ is 0x81 0x60 and ① is 0x87 0x40 in CP932 (not strict Shift_JIS).
  const std::string wave = help::row_text("lists", "Panel14.ja", 0);
  EXPECT_NE(wave.find("\x81\x60"), std::string::npos);
  auto st = help_state(false);
  EXPECT_NE(st->forms.help.Rcover_kakuL.caption.find("\x87\x40"), std::string::npos);
  EXPECT_EQ(help::row_text("lists", "title.en", 1), "HELP  Usage of Scipt  ");
  EXPECT_EQ(help::row_text("lists", "title.en", 3), "HELP　 Sample Script（Crick then Script start）　　");
}

TEST(HelpWindow, StripLayoutCapsTheButtonsAndTheWindowKeepsItsMinimumHeight) {
  auto st = help_state(false);
  auto& h = st->forms.help;
  h.BP_1.font.size = 30;
  help::BPF_set(*st);
  const int cap = int(std::nearbyint((h.BP_R.left - h.BP_1.left) / 5.0));
  for (auto* b : {&h.BP_1, &h.BP_2, &h.BP_3, &h.BP_4, &h.BP_5}) EXPECT_LE(b->width, cap);
  EXPECT_LE(h.BP_6.left + h.BP_6.width, h.BP_R.left);
  EXPECT_EQ(h.top_bpanel.height, 41);
  h.resize(h.width, 200);
  EXPECT_EQ(h.client_h, 350);
  // The one-click note stays 25 pixels above the frame's bottom.
  help::HELP_SET(*st, 3);
  EXPECT_LE(h.click_setumei.top + h.click_setumei.height, h.TabControl1.height - 25);
}

// Before Vista a resize shows the picture panel exactly while the first list is shown; later
// systems leave it as the tab left it.
TEST(HelpWindow, ResizeBeforeVistaTiesThePicturePanelToTheFirstList) {
  auto st = help_state(false);
  auto& h = st->forms.help;
  for (const bool vista : {false, true}) {
    SCOPED_TRACE(vista);
    st->app.vista = vista;
    help::HELP_SET(*st, 2);
    ASSERT_FALSE(h.ListBox1.visible);
    h.Panel1.visible = true;
    h.resize(h.width + 10, h.height + 10);
    EXPECT_EQ(h.Panel1.visible, vista);
    help::HELP_SET(*st, 0);
    h.Panel1.visible = false;
    h.resize(h.width - 10, h.height - 10);
    EXPECT_EQ(h.Panel1.visible, !vista);
  }
}

// The notes of the examples, PrePost and batch tabs stay whole in the frame of a short window:
// their bottoms 25 pixels or more above the frame's, at any font size and after a resize; a
// window of the usual height keeps the PrePost and batch notes at 250.
TEST(HelpWindow, TabNotesStayWholeInAShortWindow) {
  auto st = help_state(false);
  auto& h = st->forms.help;
  const std::pair<int, gui::Panel*> notes[] = {{3, &h.click_setumei}, {4, &h.Panel12}, {5, &h.Panel7}};
  for (const auto& [tab, note] : notes) {
    help::HELP_SET(*st, tab);
    ASSERT_TRUE(note->visible);
    if (tab != 3) EXPECT_EQ(note->top, 250);
  }
  for (int size : {9, 14}) {
    help::font_size_set(*st, size);
    h.resize(h.width, 1);
    ASSERT_EQ(h.client_h, 350);
    for (const auto& [tab, note] : notes) {
      SCOPED_TRACE(std::to_string(size) + " " + note->name());
      help::HELP_SET(*st, tab);
      ASSERT_TRUE(note->visible);
      EXPECT_LE(note->top + note->height, h.TabControl1.height - 25);
      // Taller, then short again while the tab is shown.
      h.resize(h.width, 900);
      h.resize(h.width, 1);
      EXPECT_LE(note->top + note->height, h.TabControl1.height - 25);
    }
    // The font size applied on the examples tab keeps its note in the frame too.
    help::HELP_SET(*st, 3);
    help::font_size_set(*st, size);
    EXPECT_LE(h.click_setumei.top + h.click_setumei.height, h.TabControl1.height - 25);
    h.resize(h.width, 900);
  }
}

TEST(HelpWindow, FontSizeReLaysTheStrip) {
  auto st = help_state(false);
  auto& h = st->forms.help;
  const struct {
    int size, list, frame, button;
  } cases[] = {{9, 9, 9, 9}, {10, 10, 10, 9}, {12, 12, 12, 11}, {13, 13, 12, 11}, {14, 14, 12, 11}, {40, 14, 12, 11}, {-3, 9, 9, 9}};
  for (const auto& c : cases) {
    help::font_size_set(*st, c.size);
    SCOPED_TRACE(c.size);
    EXPECT_EQ(h.list_top.font.size, c.list);
    EXPECT_EQ(h.ListBox4.font.size, c.list);
    EXPECT_EQ(h.TabControl1.font.size, c.frame);
    EXPECT_EQ(h.BP_1.font.size, c.button);
    EXPECT_EQ(h.BP_R.font.size, c.button);
    EXPECT_EQ(h.top_bpanel.height, c.button + 11);
  }
}

TEST(HelpWindow, CloseGreysAndTheExamplesItemRestores) {
  auto st = help_state(false);
  auto& h = st->forms.help;
  help::HELP_EXClick(*st);
  EXPECT_TRUE(h.visible);
  EXPECT_TRUE(st->forms.form1_coords.HELP_EX.checked);
  EXPECT_TRUE(st->forms.form2.HELP1.checked);
  h.close();
  EXPECT_FALSE(h.visible);
  EXPECT_EQ(h.list_top.color, gui::rgb(190, 190, 230));
  EXPECT_EQ(h.ListBox4.color, gui::rgb(190, 190, 230));
  EXPECT_FALSE(st->forms.form1_coords.HELP_EX.checked);
  EXPECT_FALSE(st->forms.form2.HELP1.checked);
  st->forms.form1_coords.HELP_EX.click();
  EXPECT_EQ(h.list_top.color, gui::clWhite);
  EXPECT_EQ(h.ListBox4.color, gui::rgb(215, 215, 215));
  EXPECT_EQ(h.ListBox1.color, gui::rgb(255, 210, 210));
}

TEST(HelpWindow, ScriptWindowItemsDriveTheHelp) {
  auto st = help_state(false);
  auto& h = st->forms.help;
  st->forms.form2.script_combo.items.assign({"変数", "節点選択"});
  st->forms.form2.script_combo.set_text("節点選択");
  st->forms.form2.HELP1.click();
  EXPECT_TRUE(h.visible);
  EXPECT_TRUE(st->forms.form2.HELP1.checked);
  EXPECT_EQ(lines(*st)[0].rfind("節点選択は", 0), 0u);  // the selection text titles itself
  // Not linked: choosing a command changes nothing; a parameter box click still shows it.
  help::picker_chosen(*st, "変数");
  EXPECT_EQ(lines(*st)[0].rfind("節点選択は", 0), 0u);  // the selection text titles itself
  st->forms.form2.script_combo.set_text("変数");
  help::parameter_box_clicked(*st);
  EXPECT_EQ(lines(*st)[0], "変数");
  help::RENDOU(*st, 1);
  help::picker_chosen(*st, "節点選択");
  EXPECT_EQ(lines(*st)[0].rfind("節点選択は", 0), 0u);  // the selection text titles itself
}

// --- The command router ---------------------------------------------------------------------

TEST(CommandRouter, RowsAndOverlaps) {
  const struct {
    const char* word;
    int row;
  } cases[] = {
      {"描画", 1}, {"Draw_x", 1}, {"アイテム", 1}, {"ボタン名", 1},
      {"最短補間", 2}, {"xquit", 2}, {"節点", 2}, {"要素", 2}, {"警告表示", 2}, {"要素コピー", 2}, {"配列定義", 2},
      {"項目", 3}, {"円筒系", 3}, {"円筒座標", 3}, {"円筒分割数", 3}, {"円筒作成", 3}, {"全体座標", 3}, {"球座標", 3},
      {"輪郭補間", 3},
      {"節点出力", 4}, {"要素出力", 4}, {"ファイル名変更", 4}, {"選択許容値", 4}, {"スクリプトバージョン", 4},
      {"パラメータファイル名", 4}, {"要素角度チェック", 4}, {"スムージング", 4}, {"計算ソフト", 4}, {"ファイル入力", 4},
      {"エラー表示", 5}, {"要素削除", 5}, {"パラメータ図示", 5}, {"節点マージ", 5}, {"節点番号圧縮", 5}, {"節点番号", 5},
      {"要素属性番号", 6}, {"材料番号", 6}, {"要素タイプ", 6},
      {"桁設定", 7}, {"要素出力カード", 7}, {"節点出力カード", 7},
      {"要素選択", 8}, {"ElemSel", 8}, {"節点選択", 9}, {"NodeSel", 9}, {"nodesel", 9},
      {"If", 10}, {"IF", 10}, {"if", 10}, {"endif", 10}, {"loopend", 10}, {"loop", 10},
      {"repeat", 11}, {"GOTO", 11}, {"end", 11},
      {"変数", 12}, {"パラメータ変更", 13}, {"パラメータ警告", 14}, {"パラメータ", 15}, {"パラメーター", 15}, {"定数", 15},
      {"節点移動", 16}, {"節点コピー", 17}, {"節点のコピー", 17}, {"節点補間", 18}, {"節点の補間", 18},
      {"対称コピー", 19}, {"補間座標系", 20}, {"Rカバー", 21}, {"Ｒカバー", 21}, {"Ｒカバー分割数", 22},
      {"Rカバー分割数", 22},
      // No row.
      {"パラメータ変更_1", 0}, {"end ", 0}, {"loop1", 0}, {"節点座標補間", 0}, {"", 0}, {"rcover", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(help::route_row(c.word), c.row) << c.word;
}

TEST(CommandRouter, EntryTitlesBlanksAndShowsPictures) {
  auto st = help_state(false);
  auto& h = st->forms.help;
  help::HELP_SET(*st, 1);
  h.resize(h.width, 690);
  for (int k = 0; k < 95; ++k) help::put_line(*st, k, "old");
  help::show_setumei_text(*st, "loop1");
  EXPECT_EQ(lines(*st)[0], "loop1");
  EXPECT_EQ(lines(*st)[1], "old");  // lines 1, 2 and 21 on are left
  EXPECT_EQ(lines(*st)[3], "");
  EXPECT_EQ(lines(*st)[20], "");
  EXPECT_EQ(lines(*st)[21], "old");
  EXPECT_EQ(h.caption, "HELP スクリプト命令語説明　　loop1");
  EXPECT_TRUE(h.picture("auto_indent").visible);
  EXPECT_EQ(h.list_top.height, std::min(690 - 150, 370));
  // "If" has the taller limit; "if" shows no picture and the area fills the column.
  help::Picture_del(*st);
  help::show_setumei_text(*st, "If");
  EXPECT_EQ(h.list_top.height, 470);
  help::Picture_del(*st);
  help::show_setumei_text(*st, "if");
  EXPECT_FALSE(h.Panel1.visible);
  EXPECT_EQ(h.list_top.height, h.TabControl1.height - h.ListBox1.top - 3);
  const struct {
    const char* word;
    int height;
  } heights[] = {{"節点マージ", 250}, {"最短補間", 200}, {"節点コピー", 310}};
  for (const auto& c : heights) {
    help::Picture_del(*st);
    help::show_setumei_text(*st, c.word);
    EXPECT_EQ(h.list_top.height, c.height) << c.word;
    EXPECT_TRUE(h.Panel1.visible);
    EXPECT_EQ(h.Panel1.top, h.list_top.top + h.list_top.height + 3);
    EXPECT_EQ(h.Panel1.height, h.client_h - h.Panel1.top - h.hh);
  }
  auto& batu = h.picture("mesh_kyoukai_batu");
  EXPECT_EQ(batu.top, 172);
  help::Picture_del(*st);
  help::show_setumei_text(*st, "Rカバー分割数");
  EXPECT_TRUE(h.picture("Rcover_iRA").visible);
  EXPECT_TRUE(h.picture("Rcover_H").visible);
  EXPECT_EQ(h.picture("Rcover_Rkaku").left, 271);
  EXPECT_FALSE(h.picture("Rcover").visible);
  help::Picture_del(*st);
  help::show_setumei_text(*st, "rcover");
  EXPECT_TRUE(h.picture("Rcover").visible);
  EXPECT_EQ(h.picture("Rcover_Rkaku").left, 310);
  EXPECT_EQ(lines(*st)[3], "");  // no row: the title line only
}

TEST(CommandRouter, WordsOfAnyBytes) {
  auto st = help_state(true);
  help::HELP_SET(*st, 1);
  const std::string words[] = {std::string("\x82", 1), std::string("節\x82", 3), std::string("\xff\xfe\x80", 3),
                               std::string(), std::string(10000, 'x'), std::string(10000, '\x82')};
  for (const auto& w : words) {
    help::show_setumei_text(*st, w);
    EXPECT_EQ(lines(*st)[0], w);
    EXPECT_EQ(st->forms.help.caption, "HELP introduction of Detail of Scipt " + w);
  }
}

// --- Worked examples ------------------------------------------------------------------------

TEST(HelpExamples, PlanePlateOneIsExact) {
  auto st = help_state(true);
  help::HELP_SET(*st, 3);
  const auto& l = lines(*st);
  ASSERT_EQ(l.size(), 91u);
  const char* expect[] = {
      "!  Plane Plate 1",
      "",
      "haba_input==20                          ! Para,haba_input,20  also O.K.",
      "Lnaga_input==200",
      "NW_input==8",
      "NL_input==20",
      " ",
      "change_para,\"Width-Length               \",haba_input,Lnaga_input ,    ! Parametor can be changed from Main window",
      "change_para,\"Num. of Grid   Width-Length\",NW_input,NL_input           ! Parametor can be changed from Main window",
      " ",
      "haba=haba_input>0.1                     ! a=b>C means that if b is greater than c then a is set to b oterwise set "
      "to c    ",
      "Lnaga=Lnaga_input>0.1                   ! Example  a=1>2      a is 2",
      "NW=NW_input>1                           ! Example  a=1<2+0.5  a is 1.5      Example  a=1<(2+0.5)  a is 1",
      "NL=NL_input>1 ",
      " ",
      "changed_para,haba_input,haba            ! Show Warnig Marc at Parametor input place of Main window if  haba_input "
      "not equal to  haba",
      "changed_para,Lnaga_input,Lnaga          ! Show Warnig Marc at Parametor input place of Main window if lnaga_input "
      "not equal to Lnaga",
      "AD=(NW+1)-1+1                           ! AD equal to the Maximum node number - Minumim node Numver +1",
      "node,1,0,0,0, NW+1,0,0,Haba,,           ! Make Straight node line. Node Numbers are  1 to NW+1.",
      "nodecopy,NL+1,AD,1,NW+1,,LNAGA,m,m      ! Copy Nodes (NL Times) 1 to NW1 By Node adding AD.  Location (x,y,z) of "
      "Last copied Nodes are (Lnaga,original,original)",
      "                       ! At nodecopy m means coordinate value of the original nodes.  m must be located  at from "
      "7th to 9th input Place ",
      "                       ! If 2nd input charactor is auto in stead of AD Node number will be automatically decided "
      "from Maximum and minimum original node number. at that case result become same.",
      " ",
      "elem, 1,2,2+AD,1+AD,                    ! Make One Shell Element (1)-(2)-(2+AD)-(1+AD)",
      "elemcopy,NW, 1, -1,,,,,                 ! Copy Last  1 generated Element NW times node addition is  1",
      "elemcopy,NL,AD,-NW,,,,,                 ! Copy Last NW generated Element NL times node addition is AD",
      " ", " ", " ", " ",
      "! Example of Plate 2 does not need last 3 lines Because of automatic element generation at nodecopy process. ",
      " ",
      "end",
  };
  for (std::size_t k = 0; k < std::size(expect); ++k) EXPECT_EQ(l[k], expect[k]) << "line " << k;
  for (std::size_t k = std::size(expect); k < l.size(); ++k) EXPECT_EQ(l[k], " ") << "line " << k;
  EXPECT_EQ(st->forms.help.caption, "HELP　 Sample Script（Crick then Script start）　　Plane Plate 1");
  // Opening the tab shows the entry and runs nothing.
  EXPECT_EQ(st->model.node_count <= 0, true);
}

// Every entry of both example lists against its golden: the text area after the entry is shown,
// as the CP932 lines the one-click run would save. An entry without a text says so in line 0.
TEST(HelpExamples, EveryEntryMatchesItsGolden) {
  for (bool english : {false, true}) {
    auto st = help_state(english, english ? "golden_en" : "golden_ja");
    help::HELP_SET(*st, 3);
    auto& list = st->forms.help.ListBox4;
    for (int k = 0; k < list.items.count(); ++k) {
      if (list.items[std::size_t(k)].empty()) continue;
      help::Panel_set_4(*st, list.items[std::size_t(k)]);
      const std::string produced = st->forms.help.list_top.text();
      const std::string name = std::string("help/example_") + (english ? "en_" : "ja_") + std::to_string(k) + ".txt";
      if (read_all(golden_path(name)).empty()) {
        std::ofstream(test_temp_dir("new_golden") + "/../" + name.substr(5), std::ios::binary) << produced;
        ADD_FAILURE() << "no golden " << name;
        continue;
      }
      EXPECT_TRUE(matches_golden(produced, name)) << name;
    }
  }
}

// The script forms the examples teach, each one line of some Japanese example as written there
// (a comment may follow it).
TEST(HelpExamples, TheExamplesShowTheirScriptForms) {
  auto st = help_state(false);
  help::HELP_SET(*st, 3);
  auto& list = st->forms.help.ListBox4;
  std::vector<std::string> all;
  for (int k = 0; k < list.items.count(); ++k) {
    if (list.items[std::size_t(k)].empty()) continue;
    help::Panel_set_4(*st, list.items[std::size_t(k)]);
    for (const auto& l : lines(*st)) all.push_back(l);
  }
  const char* forms[] = {
      "パラメータ,yp_input,tate_input/2.5", "if,nptn<>1,then,begin", "   goto,jump", "!jump",
      "Lnaga_input>>Lng", "nbx<<nb_sho", "zenchou=zzn(n1)", "AD=nodemaxmin_s+1",
      "節点,n3,Dia/2,-90-th*0.5,0,n4,m,-180,m,n5,m,-360,m,", "節点コピー,NL+1,AD,1,1+NW,,LNAGA,m,m,,NC1,NC2,j",
      "節点コピー,NL+1,AD,sall,Z,,LNG,m,m,,NC1,NC2,1", "節点のコピー,2,ADD2,1,NV1,1,0,i,i,",
      "節点コピー,NL+1,ADD,J3,J4,1,m,m,0,0.5,,,1", "最短補間,1", "輪郭補間,n1,n4,nn,nodemax+1,1,arr,,,,n5,n6",
      "対称コピー,sall,,nadd_1,yoko/2", "要素選択,n,x,xxn(n3),xxn(n2)", "要素選択,r,real,5",
      "要素選択,setto,sesshoku_e,sall", "節点選択,seall", "th=sneary,r1,45,0,y", "deltx=kyori,n1,n1+1",
      "節点コピー,nk+1,auto,sall,x,,r2,j,j,,nr3,nr4,2", "円筒系,node,nr1", "   要素コピー,shellsolid,ADD,sall,,auto",
  };
  for (const std::string f : forms) {
    const bool shown = std::any_of(all.begin(), all.end(), [&](const std::string& l) {
      if (l.compare(0, f.size(), f) != 0) return false;
      const std::string rest = l.substr(f.size());
      return rest.find_first_not_of(' ') == std::string::npos || rest[rest.find_first_not_of(' ')] == '!';
    });
    EXPECT_TRUE(shown) << f;
  }
  // Two English comments join the apostrophe into their text.
  auto en = help_state(true, "forms_en");
  help::HELP_SET(*en, 3);
  help::Panel_set_4(*en, "Key & Shaft");
  EXPECT_NE(lines(*en)[45].find("generated node's y and z geometry value are set to original node.  Ex. is mirror copy at x=0."),
            std::string::npos);
  // The pipes add that ">" binds more tightly than "+".
  help::Panel_set_4(*en, "Shell Pipe 2");
  EXPECT_NE(lines(*en)[11].find("a=1+2>4  a is 5"), std::string::npos);
  EXPECT_NE(lines(*en)[13].find("a=(1+2)>4  a is 4"), std::string::npos);
  help::Panel_set_4(*en, "Plane Hexa Solid 1");
  EXPECT_EQ(lines(*en)[24].rfind("quit", 0), 0u);
  EXPECT_NE(lines(*en)[24].find("! Stop at this line, pushing button 'Make'"), std::string::npos);
}

// An example's command words in the order of their first use (assignments and the short
// warning forms left out) and its line count up to its end line.
TEST(HelpExamples, CommandWordsInTheOrderOfFirstUse) {
  const struct {
    const char* entry;
    bool english;
    int lines;
    std::vector<std::string> words;
  } cases[] = {
      {"平板", false, 28, {"パラメータ", "パラメータ変更", "パラメータ警告", "節点", "節点コピー", "要素", "要素コピー", "end"}},
      {"平板その２", false, 32, {"パラメータ", "パラメータ変更", "パラメータ警告", "節点", "節点コピー", "end"}},
      {"平板その３", false, 29, {"パラメータ", "パラメータ変更", "パラメータ警告", "節点", "節点選択", "節点コピー", "end"}},
      {"四角ソリッド", false, 33, {"パラメータ", "パラメータ変更", "パラメータ警告", "節点", "節点コピー", "要素", "要素コピー", "end"}},
      {"四角ソリッドその２", false, 33, {"パラメータ", "パラメータ変更", "パラメータ警告", "節点", "節点コピー", "quit", "要素コピー", "end"}},
      {"シェルパイプ", false, 33, {"パラメータ", "パラメータ変更", "パラメータ警告", "円筒系", "節点", "節点コピー", "要素", "要素コピー", "節点選択", "節点マージ", "end"}},
      {"シェルパイプその２", false, 33, {"パラメータ", "パラメータ変更", "パラメータ警告", "円筒系", "節点", "節点コピー", "節点選択", "節点マージ", "end"}},
      {"ソリッドパイプ", false, 44, {"パラメータ", "パラメータ変更", "パラメータ警告", "円筒系", "節点", "節点コピー", "要素", "要素コピー", "全体座標", "節点選択", "節点マージ", "end"}},
      {"円柱", false, 39, {"パラメータ", "パラメータ変更", "if", "パラメータ警告", "円筒系", "節点", "節点選択", "節点マージ", "Ｒカバー分割数", "Ｒカバー", "quit", "節点コピー", "要素選択", "要素コピー", "全体座標", "end"}},
      {"円筒接触", false, 63, {"パラメータ変更", "円筒系", "節点", "節点選択", "節点マージ", "Ｒカバー分割数", "Ｒカバー", "quit", "節点コピー", "要素選択", "要素コピー", "要素属性番号", "全体系", "END"}},
      {"輪", false, 78, {"パラメータ変更", "円筒系", "節点", "if", "節点コピー", "goto", "endif", "節点選択", "全体系", "要素コピー", "Rカバー分割数", "Rカバー", "節点マージ", "quit", "要素選択", "end"}},
      {"輪郭補間_使用例", false, 36, {"パラメータ変更", "節点", "円筒系", "節点補間", "quit", "輪郭補間", "節点コピー", "End"}},
      {"ヘアピンパイプその２", false, 48, {"パラメータ", "パラメータ変更", "パラメータ警告", "円筒系", "節点", "節点コピー", "quit", "全体座標", "節点選択", "節点マージ", "end"}},
      {"ソリッドヘアピン", false, 53, {"パラメータ", "パラメータ変更", "円筒系", "節点", "節点コピー", "quit", "全体座標", "要素コピー", "要素選択", "要素属性番号", "節点選択", "節点マージ", "end"}},
      {"R付き四角", false, 67, {"パラメータ", "パラメータ変更", "Ｒカバー分割数", "円筒系", "節点", "節点選択", "Ｒカバー", "quit", "全体座標", "節点削除", "対称コピー", "要素選択", "if", "要素コピー", "endif", "節点マージ", "節点コピー", "要素", "end"}},
      {"コア磁石", false, 62, {"パラメータ", "パラメータ変更", "パラメータ警告", "円筒系", "節点", "節点補間", "節点のコピー", "全体座標", "要素", "要素コピー", "end"}},
      {"パイプ＆フィン", false, 71, {"パラメータ", "パラメータ変更", "if", "パラメータ警告", "円筒系", "節点", "節点コピー", "要素", "要素コピー", "quit", "全体座標", "節点補間", "要素属性番号", "材料番号", "節点選択", "節点マージ", "end"}},
      {"Plane Plate 1", true, 33, {"change_para", "changed_para", "node", "nodecopy", "elem", "elemcopy", "end"}},
      {"Plane Plate 2", true, 33, {"change_para", "changed_para", "node", "nodecopy", "end"}},
      {"Plane Plate 3", true, 33, {"change_para", "changed_para", "node", "nodecopy", "end"}},
      {"Plane Hexa Solid 1", true, 36, {"change_para", "changed_para", "node", "nodecopy", "quit", "elem", "elemcopy", "end"}},
      {"Plane Hexa Solid 2", true, 36, {"change_para", "changed_para", "node", "nodecopy", "quit", "elemcopy", "end"}},
      {"Shell Pipe 1", true, 33, {"change_para", "changed_para", "cylind_coordinate", "node", "nodecopy", "elem", "elemcopy", "nodesel", "nodemerge", "end"}},
      {"Shell Pipe 2", true, 33, {"change_para", "changed_para", "cylind_coordinate", "node", "nodecopy", "nodesel", "nodemerge", "end"}},
      {"Solid Pipe 1", true, 44, {"change_para", "changed_para", "cylind_coordinate", "node", "nodecopy", "elem", "elemcopy", "quit", "global", "nodesel", "node_merge", "end"}},
      {"Solid Shaft", true, 39, {"change_para", "if", "changed_para", "cylind_coordinate", "node", "nodesel", "node_merge", "rcover_ij", "rcover", "quit", "nodecopy", "elemsel", "elemcopy", "global", "end"}},
      {"Hear Pin Shell Pipe 1", true, 48, {"change_para", "cylind_coordinate", "node", "nodecopy", "global", "elem", "elemcopy", "nodesel", "node_merge", "end"}},
      {"Hear Pin Shell Pipe 2", true, 48, {"change_para", "cylind_coordinate", "node", "nodecopy", "global", "nodesel", "node_merge", "end"}},
      {"Hear Pin Solid Pipe", true, 53, {"change_para", "cylind_coordinate", "Node", "Nodecopy", "quit", "global", "elemcopy", "elemsel", "Real", "NodeSel", "NodeMerge", "end"}},
      {"Magnet Model", true, 62, {"change_para", "cylind_coordinate", "node", "nodefill", "nodecopy", "global", "elem", "elemcopy", "end"}},
      {"Pipe Fin 1", true, 71, {"change_para", "if", "changed_para", "cylind_coordinate", "node", "nodecopy", "elem", "elemcopy", "quit", "global", "nodefill", "real", "mat", "nodesel", "node_merge", "end"}},
      {"Pipe Fin 2", true, 71, {"change_para", "if", "changed_para", "cylind_coordinate", "node", "nodecopy", "elem", "elemcopy", "quit", "global", "nodefill", "real", "mat", "nodesel", "node_merge", "end"}},
      {"ソリッドパイプその２", false, 42, {"パラメータ", "パラメータ変更", "パラメータ警告", "円筒系", "節点", "節点コピー", "quit", "要素コピー", "全体座標", "節点選択", "節点マージ", "end"}},
      {"キー付シャフト", false, 89, {"パラメータ変更", "要素属性番号", "節点", "節点コピー", "円筒系", "最短補間", "節点補間", "節点選択", "Rカバー分割数", "Rカバー", "要素コピー", "全体系", "quit", "要素選択", "要素削除", "節点マージ", "End"}},
      {"Solid Pipe 2", true, 44, {"change_para", "changed_para", "cylind_coordinate", "node", "nodecopy", "quit", "elemcopy", "global", "nodesel", "node_merge", "end"}},
      {"Key & Shaft", true, 89, {"change_para", "real", "node", "nodecopy", "cylind_coordinate", "short_cut", "nodefill", "nodesel", "rcover_ij", "rcover", "elemcopy", "global", "quit", "elemsel", "elemdelete", "node_merge", "End"}},
      {"円孔板", false, 63, {"パラメータ", "パラメータ変更", "円筒系", "節点", "節点のコピー", "節点補間", "全体座標", "節点コピー", "要素", "要素コピー", "節点選択", "節点マージ", "end"}},
      {"Plate with a Hole", true, 63, {"change_para", "cylind_cordinate", "node", "nodecopy", "nodefill", "global", "elem", "elemcopy", "nodesel", "nodemerge", "end"}},
      {"ヘアピンパイプ", false, 48, {"パラメータ", "パラメータ変更", "パラメータ警告", "円筒系", "節点", "節点コピー", "節点のコピー", "全体座標", "要素", "要素コピー", "節点選択", "節点マージ", "end"}},
      {"パイプ＆フィンその２", false, 71, {"パラメータ", "パラメータ変更", "if", "パラメータ警告", "円筒系", "節点", "節点コピー", "quit", "全体系", "節点補間", "要素属性番号", "材料番号", "要素コピー", "節点選択", "節点マージ", "end"}},
  };
  std::unique_ptr<State> states[2] = {help_state(false, "words_ja"), help_state(true, "words_en")};
  for (auto& st : states) help::HELP_SET(*st, 3);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry);
    State& st = *states[c.english ? 1 : 0];
    help::Panel_set_4(st, c.entry);
    std::vector<std::string> words;
    int last = 0;
    const auto& l = lines(st);
    for (int k = 0; k < int(l.size()); ++k) {
      const auto from = l[std::size_t(k)].find_first_not_of(' ');
      if (from == std::string::npos) continue;
      last = k;
      const std::string t = l[std::size_t(k)].substr(from);
      const std::string w = t.substr(0, std::min(t.find(','), t.find(' ')));
      if (t[0] == '!' || w.find_first_of("=<>") != std::string::npos) continue;
      if (std::find(words.begin(), words.end(), w) == words.end()) words.push_back(w);
    }
    EXPECT_EQ(words, c.words);
    EXPECT_EQ(last + 1, c.lines);
  }
}

TEST(HelpExamples, EntriesRouteByTheirText) {
  auto st = help_state(false);
  help::HELP_SET(*st, 3);
  const struct {
    const char* entry;
    int line;
    const char* text;
  } cases[] = {
      {"平板", 27, "end"},
      {"平板その２", 31, "end"},
      {"平板その３", 28, "end"},
      {"Plane Plate 2", 32, "end"},
      {"Plane Plate 3", 6, "j==1"},
      {"例題の簡易実行について", 0, "例題の簡易実行について"},
      // End lines in the catalogue's spelling, at the catalogue's line counts.
      {"円筒接触", 62, "END"},
      {"輪郭補間_使用例", 35, "End"},
      {"キー付シャフト", 88, "End"},
      {"Key & Shaft", 88, "End"},
      {"円柱", 38, "end"},
      {"Solid Shaft", 38, "end"},
      {"輪", 77, "end"},
      {"パイプ＆フィン", 70, "end"},
      {"パイプ＆フィンその２", 70, "end"},
      {"Pipe Fin 1", 70, "end"},
      {"Pipe Fin 2", 70, "end"},
      {"R付き四角", 66, "end"},
  };
  for (const auto& c : cases) {
    help::Panel_set_4(*st, c.entry);
    EXPECT_EQ(lines(*st)[std::size_t(c.line)], c.text) << c.entry;
  }
  // The second plate keeps its title and adds the note to it.
  help::Panel_set_4(*st, "平板その２");
  EXPECT_EQ(lines(*st)[0].rfind("!  平板その２　★本例では", 0), 0u);
  // The ring replaces its title with a comment on its two patterns; the other Japanese texts keep
  // theirs, the second pipe-and-fin with the note.
  help::Panel_set_4(*st, "輪");
  EXPECT_EQ(lines(*st)[0].rfind("! 輪  パターン1", 0), 0u);
  help::Panel_set_4(*st, "パイプ＆フィンその２");
  EXPECT_EQ(lines(*st)[0].rfind("!  パイプ＆フィンその２　★本例では", 0), 0u);
  // The key shaft shown in Japanese uses Japanese command words only, among them the shortest-way
  // interpolation and the R-cover division counts.
  help::Panel_set_4(*st, "キー付シャフト");
  EXPECT_EQ(lines(*st)[31], "最短補間,1");
  EXPECT_EQ(lines(*st)[45].rfind("Rカバー分割数,", 0), 0u);
  for (int k = 1; k <= 88; ++k) {
    const std::string& l = lines(*st)[std::size_t(k)];
    const std::string word = core::lower_ascii(l.substr(0, l.find(',')));
    for (const char* english : {"node", "nodecopy", "nodefill", "nodesel", "node_merge", "elemsel", "elemcopy",
                                "elemdelete", "real", "rcover", "rcover_ij", "short_cut", "cylind_coordinate",
                                "global", "change_para", "changed_para"})
      EXPECT_NE(word, english) << k << ": " << l;
  }
}

// The run's messages, for a failure's report.
std::string said(const State& st) {
  std::string all;
  for (const auto& m : messages(st)) all += m + "\n";
  return all;
}

struct Built {
  int nodes, elems;
};

Built click_entry(State& st, int index) {
  auto& h = st.forms.help;
  help::HELP_EXClick(st);
  h.ListBox4.item_index = index;
  h.ListBox4.click();
  return {st.model.node_count, st.model.elem_count};
}

TEST(HelpExamples, OneClickRunBuildsThePlate) {
  for (bool english : {true, false}) {
    SCOPED_TRACE(english);
    auto st = help_state(english, english ? "run_en" : "run_ja");
    const Built b = click_entry(*st, 0);
    EXPECT_EQ(b.nodes, 189);
    EXPECT_EQ(b.elems, 160);
    EXPECT_EQ(st->script.run.panel_lock, 0);
    EXPECT_TRUE(st->forms.help.ListBox4.enabled);
    EXPECT_EQ(st->script.run.macro_file[1], "C:\\TOLVATEMP\\Test_sample.kzt");
    EXPECT_EQ(st->script.run.macro_file_now, "C:\\TOLVATEMP\\Test_sample.kzt");
    EXPECT_EQ(st->script.run.macro_path, "C:\\TOLVATEMP");
    EXPECT_EQ(st->script.run.kari_mode, 0);
    EXPECT_EQ(st->forms.form2.read_script_name, "C:\\TOLVATEMP\\Test_sample.kzt");
    EXPECT_EQ(st->forms.form1_status.StatusBar1.panels[2].text,
              english ? " Temporary Executing of Test_sample" : " 仮実行スクリプト（サンプル）   Test_sample");
    const auto saved = crlf_lines(file_bytes(st->plat.env.root + "/C/TOLVATEMP/Test_sample.kzt"));
    EXPECT_GE(saved.size(), 91u);
    EXPECT_EQ(saved[english ? 32 : 27], "end");
    EXPECT_EQ(saved.back(), " ");
    // Every line as the text area holds it, in CP932 ("パ" is 83 70).
    EXPECT_EQ(saved, st->forms.help.list_top.lines.items());
    if (!english) { EXPECT_EQ(saved[2].substr(0, 2), "\x83\x70"); }
    EXPECT_FALSE(st->script_error);
  }
}

// The run enables the script window's save items only while saving is switched on, whatever
// they were before; they are seen as the build starts (reading the script into the memo later
// enables them itself).
TEST(HelpExamples, SaveItemsFollowTheSaveSwitch) {
  for (bool save_ok : {true, false}) {
    SCOPED_TRACE(save_ok);
    auto st = help_state(false, save_ok ? "save_on" : "save_off");
    auto& f2 = st->forms.form2;
    auto& calls = st->forms.help.calls;
    f2.macro_save_ok = save_ok;
    f2.Save1.enabled = f2.Save2.enabled = f2.SaveBtn.enabled = !save_ok;
    std::array<bool, 3> seen{};
    const auto build = calls.Kari_jikkou;
    ASSERT_TRUE(build);
    calls.Kari_jikkou = [&] {
      seen = {f2.Save1.enabled, f2.Save2.enabled, f2.SaveBtn.enabled};
      build();
    };
    EXPECT_EQ(click_entry(*st, 0).nodes, 189);
    EXPECT_EQ(seen, (std::array<bool, 3>{save_ok, save_ok, save_ok}));
    EXPECT_TRUE(f2.macrok1.enabled);
  }
}

TEST(HelpExamples, DeclinedRuns) {
  auto st = help_state(false, "declined");
  // A note's line 0 lacks "!": nothing runs.
  auto b = click_entry(*st, 25);
  EXPECT_LE(b.nodes, 0);
  EXPECT_FALSE(std::filesystem::exists(st->plat.env.root + "/C/TOLVATEMP/Test_sample.kzt"));
  EXPECT_TRUE(st->forms.help.ListBox4.enabled);
  // The English notes show and do nothing else; "モデル構築のコツ" hides the PrePost panel, runs nothing.
  auto en = help_state(true, "notes");
  en->forms.form18.visible = true;
  click_entry(*en, 25);
  EXPECT_EQ(en->forms.help.list_top.lines[0], "!  about Examples");
  EXPECT_NE(en->forms.help.list_top.lines[2].find("C:\\TOLVATEMP\\"), std::string::npos);
  EXPECT_TRUE(en->forms.form18.visible);
  click_entry(*en, 24);
  EXPECT_EQ(en->forms.help.list_top.lines[15], "   >  the larger of two values      Example  a=5>2   a is 5");
  EXPECT_TRUE(en->forms.form18.visible);
  click_entry(*en, 26);
  EXPECT_EQ(en->forms.help.list_top.lines[0], "モデル構築のコツ");
  EXPECT_FALSE(en->forms.form18.visible);
  EXPECT_LE(en->model.node_count, 0);
  EXPECT_FALSE(std::filesystem::exists(en->plat.env.root + "/C/TOLVATEMP/Test_sample.kzt"));
  // A run going on: nothing runs.
  st->script.run.panel_lock = 1;
  st->forms.help.ListBox4.item_index = 0;
  help::Panel_set_4(*st, "平板");
  help::kani_jikkou(*st);
  EXPECT_LE(st->model.node_count, 0);
  EXPECT_TRUE(st->forms.help.ListBox4.enabled);
}

// Clicks made while an example runs (delivered by the run's own message pumps): another entry of
// the list runs nothing, another tab switches no list, and the run builds its model to the end.
void click_when_running(State& st, std::function<void()> click, bool& delivered, int pumps_left = 100000) {
  st.gui.post([&st, click = std::move(click), &delivered, pumps_left]() mutable {
    if (st.script.run.panel_lock == 1) {
      delivered = true;
      return click();
    }
    if (pumps_left > 0) click_when_running(st, std::move(click), delivered, pumps_left - 1);
  });
}

TEST(HelpExamples, ClicksDuringARunAreIgnored) {
  auto st = help_state(false, "busy_clicks");
  auto& h = st->forms.help;
  help::HELP_EXClick(*st);
  bool list_delivered = false, tab_delivered = false;
  click_when_running(*st, [&h] {
    h.ListBox4.item_index = 9;  // the shaft
    h.ListBox4.click();
  }, list_delivered);
  click_when_running(*st, [&h] { h.BP_1.click(); }, tab_delivered);
  h.ListBox4.item_index = 0;
  h.ListBox4.click();
  ASSERT_TRUE(list_delivered);
  ASSERT_TRUE(tab_delivered);
  EXPECT_EQ(st->model.node_count, 189);
  EXPECT_EQ(st->model.elem_count, 160);
  // The tab switch only repainted the buttons: the examples list and the plate's text stay.
  EXPECT_TRUE(h.ListBox4.visible);
  EXPECT_FALSE(h.ListBox1.visible);
  EXPECT_EQ(h.list_top.lines[0], "!  平板");
  EXPECT_EQ(h.list_top.lines[27], "end");
  EXPECT_TRUE(h.ListBox4.enabled);
  EXPECT_EQ(st->script.run.panel_lock, 0);
}

TEST(HelpExamples, AFailedWriteReleasesTheLockAndKeepsSlotOne) {
  auto st = help_state(true, "nowrite");
  st->app.work_folder = "Q:\\TOLVATEMP\\";  // a drive that does not exist
  st->script.run.macro_file[1] = "C:\\TOLVATEMP\\mine.kzt";
  click_entry(*st, 0);
  EXPECT_EQ(st->script.run.panel_lock, 0);
  EXPECT_TRUE(st->forms.help.ListBox4.enabled);
  EXPECT_EQ(st->script.run.macro_file[1], "C:\\TOLVATEMP\\mine.kzt");
  ASSERT_FALSE(st->plat.dialogs.shown.empty());
  EXPECT_EQ(st->plat.dialogs.shown.back().text.rfind("ERROR", 0), 0u);
  EXPECT_LE(st->model.node_count, 0);
}

TEST(HelpExamples, UnsavedEditsAreAskedAbout) {
  auto st = help_state(true, "unsaved");
  st->script.run.macro_changed = true;
  st->script.run.macro_file_now = "C:\\TOLVATEMP\\mine.kzt";
  st->plat.dialogs.queued.push_back(platform::Answer::No);
  click_entry(*st, 0);
  EXPECT_LE(st->model.node_count, 0);
  EXPECT_TRUE(st->script.run.macro_changed);
  EXPECT_EQ(st->script.run.panel_lock, 0);
  st->plat.dialogs.queued.push_back(platform::Answer::Yes);
  const Built b = click_entry(*st, 0);
  EXPECT_EQ(b.nodes, 189);
}

// The model a run left: counts, box, and the checks every example must pass.
struct ModelShape {
  int nodes = 0, elems = 0;
  double lo[3] = {1e30, 1e30, 1e30}, hi[3] = {-1e30, -1e30, -1e30};
  std::vector<std::array<double, 3>> xyz;
  std::vector<std::vector<int>> conn;
  int nonpositive_corners = 0;  // corners of eight-node solids whose Jacobian is not positive
};

// The Jacobian at each corner of an eight-node solid (nodes 1-4 one face, 5-8 the other).
int nonpositive_corners(const std::array<std::array<double, 3>, 8>& p) {
  static const int nb[8][3] = {{1, 3, 4}, {2, 0, 5}, {3, 1, 6}, {0, 2, 7}, {7, 5, 0}, {4, 6, 1}, {5, 7, 2}, {6, 4, 3}};
  int bad = 0;
  for (int c = 0; c < 8; ++c) {
    double a[3], b[3], d[3];
    for (int k = 0; k < 3; ++k) {
      a[k] = p[std::size_t(nb[c][0])][std::size_t(k)] - p[std::size_t(c)][std::size_t(k)];
      b[k] = p[std::size_t(nb[c][1])][std::size_t(k)] - p[std::size_t(c)][std::size_t(k)];
      d[k] = p[std::size_t(nb[c][2])][std::size_t(k)] - p[std::size_t(c)][std::size_t(k)];
    }
    const double det = a[0] * (b[1] * d[2] - b[2] * d[1]) - a[1] * (b[0] * d[2] - b[2] * d[0]) +
                       a[2] * (b[0] * d[1] - b[1] * d[0]);
    if (det <= 0) ++bad;
  }
  return bad;
}

ModelShape shape(const State& st) {
  ModelShape m;
  const auto& t = st.model;
  m.nodes = t.node_count;
  m.elems = t.elem_count;
  for (int i = 1; i <= t.node_count; ++i) {
    std::array<double, 3> p{t.node_xyz[std::size_t(i)][1], t.node_xyz[std::size_t(i)][2], t.node_xyz[std::size_t(i)][3]};
    for (int c = 0; c < 3; ++c) {
      m.lo[c] = std::min(m.lo[c], p[std::size_t(c)]);
      m.hi[c] = std::max(m.hi[c], p[std::size_t(c)]);
    }
    m.xyz.push_back(p);
  }
  for (int e = 1; e <= t.elem_count; ++e) {
    std::vector<int> n;
    for (int k = 1; k <= 8; ++k)
      if (const int v = t.elem_conn[std::size_t(e)][std::size_t(k)]; v > 0) n.push_back(v);
    if (n.size() == 8) {
      std::array<std::array<double, 3>, 8> p{};
      for (std::size_t k = 0; k < 8; ++k) {
        const int i = t.node_num_to_idx[std::size_t(n[k])];
        for (int c = 0; c < 3; ++c) p[k][std::size_t(c)] = t.node_xyz[std::size_t(i)][std::size_t(c + 1)];
      }
      m.nonpositive_corners += nonpositive_corners(p);
    }
    m.conn.push_back(n);
  }
  return m;
}

// No two nodes within the merge tolerance, no element twice over the same nodes.
void expect_tidy(const ModelShape& m) {
  auto pts = m.xyz;
  std::sort(pts.begin(), pts.end());
  for (std::size_t i = 0; i < pts.size(); ++i)
    for (std::size_t j = i + 1; j < pts.size() && pts[j][0] - pts[i][0] < 0.01; ++j) {
      const double d = std::hypot(pts[j][0] - pts[i][0], pts[j][1] - pts[i][1], pts[j][2] - pts[i][2]);
      EXPECT_GE(d, 0.01) << "nodes at " << pts[i][0] << "," << pts[i][1] << "," << pts[i][2];
    }
  std::vector<std::vector<int>> sets = m.conn;
  for (auto& n : sets) std::sort(n.begin(), n.end());
  std::sort(sets.begin(), sets.end());
  EXPECT_EQ(std::adjacent_find(sets.begin(), sets.end()), sets.end()) << "an element is duplicated";
  EXPECT_EQ(m.nonpositive_corners, 0);
}

TEST(HelpExamples, DividedAreaBuildsEachStripOnceAndItsTwinTheSame) {
  auto ja = help_state(false, "div_ja", 20000);
  const Built b = click_entry(*ja, 16);
  ASSERT_EQ(ja->forms.help.ListBox4.items[16], "分轄領域");
  // Regions 10 + 5 + 5 wide and 10 high, a strip 5 below all three, 5 layers of unit solids.
  EXPECT_EQ(b.nodes, 21 * 16 * 6);
  EXPECT_EQ(b.elems, 20 * 15 * 5);
  const ModelShape m = shape(*ja);
  const double lo[3] = {0, -5, 0}, hi[3] = {20, 10, 5};
  for (int c = 0; c < 3; ++c) {
    EXPECT_NEAR(m.lo[c], lo[c], 1e-9);
    EXPECT_NEAR(m.hi[c], hi[c], 1e-9);
  }
  expect_tidy(m);
  EXPECT_EQ(ja->forms.help.list_top.lines[0], "!  分轄領域");
  auto en = help_state(true, "div_en", 20000);
  ASSERT_EQ(en->forms.help.ListBox4.items[15], "Divided Area");
  click_entry(*en, 15);
  EXPECT_EQ(en->forms.help.list_top.lines[0], "!  Divided Area");
  const ModelShape t = shape(*en);
  EXPECT_EQ(t.xyz, m.xyz);
  EXPECT_EQ(t.conn, m.conn);
  // One merge joins the strips' in-place copies to the rows above them, before the quit line, so
  // a provisional build is tidy too; the extrusion makes no coincident nodes and is not merged.
  for (State* s : {ja.get(), en.get()}) {
    std::vector<int> merges;
    int quit = -1;
    const auto l = lines(*s);
    for (int k = 0; k < int(l.size()); ++k) {
      const std::string w = l[std::size_t(k)].substr(0, l[std::size_t(k)].find(','));
      if (w == "節点マージ" || w == "nodemerge") merges.push_back(k);
      if (w.rfind("quit", 0) == 0) quit = k;
    }
    ASSERT_EQ(merges.size(), 1u);
    EXPECT_LT(merges[0], quit);
  }
  EXPECT_FALSE(ja->script_error) << said(*ja);
  EXPECT_FALSE(en->script_error) << said(*en);
}

TEST(HelpExamples, SolidsPipesAndTheirEnglishTwins) {
  // The entries sit at the same indexes in both lists (3 to 8), by chance of the catalogue.
  const struct {
    int index, nodes, elems;
    double lo[3], hi[3];
  } cases[] = {
      // (NL+1)(NH+1)(NT+1) nodes, NL NH NT solids, 20 / 2 each.
      {3, 11 * 11 * 11, 10 * 10 * 10, {0, 0, 0}, {20, 20, 20}},
      {4, 11 * 11 * 11, 10 * 10 * 10, {0, 0, 0}, {20, 20, 20}},
      // NTH (NL+1) nodes after the seam's merge, NTH NL shells, diameter 20, length 200.
      {5, 24 * 21, 24 * 20, {-10, -10, 0}, {10, 10, 200}},
      {6, 24 * 21, 24 * 20, {-10, -10, 0}, {10, 10, 200}},
      // (NT+1) NTH (NL+1) nodes, NT NTH NL solids: wall 2 in 3 layers, 32 around, 20 along.
      {7, 4 * 32 * 21, 3 * 32 * 20, {-10, -10, 0}, {10, 10, 200}},
      {8, 4 * 32 * 21, 3 * 32 * 20, {-10, -10, 0}, {10, 10, 200}},
  };
  for (const auto& c : cases) {
    const int index = c.index;
    SCOPED_TRACE(index);
    auto ja = help_state(false, "ex_ja" + std::to_string(index), 4000);
    const Built b = click_entry(*ja, index);
    EXPECT_EQ(b.nodes, c.nodes);
    EXPECT_EQ(b.elems, c.elems);
    const ModelShape m = shape(*ja);
    for (int k = 0; k < 3; ++k) {
      EXPECT_NEAR(m.lo[k], c.lo[k], 1e-6);
      EXPECT_NEAR(m.hi[k], c.hi[k], 1e-6);
    }
    expect_tidy(m);
    EXPECT_FALSE(ja->script_error) << said(*ja);
    auto en = help_state(true, "ex_en" + std::to_string(index), 4000);
    click_entry(*en, index);
    EXPECT_FALSE(en->script_error) << said(*en);
    const ModelShape t = shape(*en);
    EXPECT_EQ(t.xyz, m.xyz);
    EXPECT_EQ(t.conn, m.conn);
  }
}

}  // namespace

namespace {

// Examples whose entries sit at different indexes of the two lists.
struct Twin {
  int ja, en, nodes, elems;
  double lo[3], hi[3];
  double tolerance = 1e-6;
};

void expect_twins(const Twin& c) {
  SCOPED_TRACE(c.ja);
  auto ja = help_state(false, "twin_ja" + std::to_string(c.ja), 20000);
  const Built b = click_entry(*ja, c.ja);
  EXPECT_FALSE(ja->script_error) << said(*ja);
  EXPECT_EQ(b.nodes, c.nodes);
  EXPECT_EQ(b.elems, c.elems);
  const ModelShape m = shape(*ja);
  for (int k = 0; k < 3; ++k) {
    EXPECT_NEAR(m.lo[k], c.lo[k], c.tolerance);
    EXPECT_NEAR(m.hi[k], c.hi[k], c.tolerance);
  }
  expect_tidy(m);
  auto en = help_state(true, "twin_en" + std::to_string(c.en), 20000);
  click_entry(*en, c.en);
  EXPECT_FALSE(en->script_error) << said(*en);
  const ModelShape t = shape(*en);
  EXPECT_EQ(t.xyz, m.xyz);
  EXPECT_EQ(t.conn, m.conn);
}

}  // namespace

TEST(HelpExamples, HairpinAndItsEnglishTwin) {
  // Legs of NL = 25 along z, a bend of NP1 = 18, NTH = 24 around: the second leg's top ring
  // merges into the bend's last, the seams of every ring merge, so (2 NL + NP1 + 1) NTH nodes and
  // (2 NL + NP1) NTH shells; legs at x = +-Pch/2 = +-22.5 of radius 10, the bend's top at
  // Lnaga + Pch/2 + 10.
  expect_twins({13, 12, (2 * 25 + 18 + 1) * 24, (2 * 25 + 18) * 24, {-32.5, -10, 0}, {32.5, 10, 212.5}});
  // The same pipe with every shell made by the node copies, the second leg graded back to z = 0.
  expect_twins({14, 13, (2 * 25 + 18 + 1) * 24, (2 * 25 + 18) * 24, {-32.5, -10, 0}, {32.5, 10, 212.5}});
}

TEST(HelpExamples, PlateWithAHoleAndItsEnglishTwin) {
  // Below and above the hole nr x nt = 8 x 8 quadrilaterals each, from (nr + 1)(nt + 1) nodes;
  // each side strip nxx = 3 wide along the border of P = nt1 + nr + nt2 + 1 = 25 nodes: after the
  // merges 2 * 81 + 2 * (7 + 25 * 3) nodes and 2 * 64 + 2 * 24 * 3 elements; the plate 20 wide
  // and 100 high, centred on x = 0.
  expect_twins({20, 18, 2 * 81 + 2 * (7 + 25 * 3), 2 * 64 + 2 * 24 * 3, {-10, 0, 0}, {10, 100, 0}});
  for (bool english : {false, true}) {
    auto st = help_state(english, english ? "hole_en" : "hole_ja");
    help::HELP_SET(*st, 3);
    help::Panel_set_4(*st, english ? "Plate with a Hole" : "円孔板");
    const std::string line = lines(*st)[56];
    EXPECT_EQ(line.substr(line.find(',')), ",n_yok1+1,n_yok1+0,n_yok1+(nxx+1)+0,n_yok1+(nxx+1)+1");
    EXPECT_EQ(lines(*st)[62], "end");
  }
  // The arc right of the hole is filled between the ends of the arcs below and above it: nodes
  // 164 to 170 (N3 = 163) on the circle of radius 5 about (0, 40), on its right.
  for (bool english : {false, true}) {
    auto st = help_state(english, english ? "arc_en" : "arc_ja");
    click_entry(*st, english ? 18 : 20);
    const auto& t = st->model;
    for (int n = 164; n <= 170; ++n) {
      const int i = t.node_num_to_idx[std::size_t(n)];
      ASSERT_GT(i, 0) << n;
      const double x = t.node_xyz[std::size_t(i)][1], y = t.node_xyz[std::size_t(i)][2];
      EXPECT_GT(x, 3.5) << n;
      EXPECT_NEAR(std::hypot(x, y - 40), 5, 1e-6) << n;
    }
  }
}

TEST(HelpExamples, MagnetCoreAndItsEnglishTwin) {
  // Six poles of 360 / 6 - 10 = 50 degrees; mesh size 1: n_atusa = (34 - 20) / 2 = 7 across,
  // n_theta = 50 degrees of the mean radius 13.5 = 11.8, so 12, along a pole, 25 up. Poles do not
  // touch: 6 (7 + 1)(12 + 1)(25 + 1) nodes and 6 x 7 x 12 x 25 solids, every corner's Jacobian
  // positive. The axis is the global y; the outer radius 17 is reached at 0 and 180 degrees, and
  // within a division's sag at 90 and 270.
  expect_twins({21, 19, 6 * 8 * 13 * 26, 6 * 7 * 12 * 25, {-17, 0, -17}, {17, 25, 17}, 0.01});
}

TEST(HelpExamples, SolidHairpinAndItsEnglishTwin) {
  // Wall T = 5 in 5 layers, NTH = Dia = 20 around, legs of Lnaga / 8 = 18.75, so 19, slices and
  // a bend of Pch / 4 = 11.25, so 11: 2 * 19 + 11 + 1 = 50 rings of 6 x 20 nodes after the seams
  // merge, 49 x 5 x 20 solids. The bend's highest ring lies at 81.8 degrees: z up to
  // 150 + 32.5 sin(81.8).
  const double top = 150 + 32.5 * std::sin(5 * 180.0 / 11 * M_PI / 180);
  expect_twins({15, 14, 50 * 6 * 20, 49 * 5 * 20, {-32.5, -10, 0}, {32.5, 10, top}, 1e-3});
  // The outer and inner layers carry attributes 2 and 3.
  auto st = help_state(false, "solid_hairpin", 20000);
  click_entry(*st, 15);
  int outer = 0, inner = 0;
  for (int e = 1; e <= st->model.elem_count; ++e) {
    outer += st->model.elem_attr[std::size_t(e)][1] == 2;
    inner += st->model.elem_attr[std::size_t(e)][1] == 3;
  }
  EXPECT_EQ(outer, 49 * 20);
  EXPECT_EQ(inner, 49 * 20);
}

namespace {

// The model a click on entry `index` of one language's list builds, with no error on the way.
std::unique_ptr<State> built(bool english, int index, const std::string& name) {
  auto st = help_state(english, name, 20000);
  click_entry(*st, index);
  EXPECT_FALSE(st->script_error) << said(*st);
  EXPECT_EQ(st->script.run.panel_lock, 0);
  return st;
}

void expect_box(const ModelShape& m, const std::array<double, 3>& lo, const std::array<double, 3>& hi, double tol) {
  for (int k = 0; k < 3; ++k) {
    EXPECT_NEAR(m.lo[k], lo[std::size_t(k)], tol) << "axis " << k;
    EXPECT_NEAR(m.hi[k], hi[std::size_t(k)], tol) << "axis " << k;
  }
}

// Elements whose column c of the attribute row (1 property, 2 material) is v.
int attr_count(const State& st, int c, int v) {
  int n = 0;
  for (int e = 1; e <= st.model.elem_count; ++e) n += st.model.elem_attr[std::size_t(e)][std::size_t(c)] == v;
  return n;
}

std::array<double, 3> at(const State& st, int number) {
  const auto& t = st.model;
  const auto& r = t.node_xyz[std::size_t(t.node_num_to_idx[std::size_t(number)])];
  return {r[1], r[2], r[3]};
}

// The summed volume of extruded eight-node solids: the area of the face of slots 1-4 in x-y times
// the height from slot 1 to slot 5.
double extruded_volume(const State& st) {
  double v = 0;
  for (int e = 1; e <= st.model.elem_count; ++e) {
    const auto& c = st.model.elem_conn[std::size_t(e)];
    double a = 0;
    for (int k = 1; k <= 4; ++k) {
      const auto p = at(st, c[std::size_t(k)]), q = at(st, c[std::size_t(k % 4 + 1)]);
      a += p[0] * q[1] - q[0] * p[1];
    }
    v += std::abs(a) / 2 * std::abs(at(st, c[5])[2] - at(st, c[1])[2]);
  }
  return v;
}

// Vertices minus edges plus faces of a shell model: 2 for a closed surface, 1 for a disc.
int euler(const State& st) {
  std::vector<std::pair<int, int>> edges;
  std::vector<int> used;
  for (int e = 1; e <= st.model.elem_count; ++e) {
    const auto& c = st.model.elem_conn[std::size_t(e)];
    for (int k = 1; k <= 4; ++k) {
      const int a = c[std::size_t(k)], b = c[std::size_t(k % 4 + 1)];
      edges.emplace_back(std::min(a, b), std::max(a, b));
      used.push_back(a);
    }
  }
  std::sort(edges.begin(), edges.end());
  std::sort(used.begin(), used.end());
  const auto E = std::unique(edges.begin(), edges.end()) - edges.begin();
  const auto V = std::unique(used.begin(), used.end()) - used.begin();
  return int(V - E) + st.model.elem_count;
}

// A full-circle R-cover of a rim of m nodes (m/2 + 1 a half) with J inner rows past the rim and no
// rounded edge: J rings of m nodes, and in each half a core grid of kk rows by a3 columns,
// kk = round((m/2) / 4) (halves to even) and a3 = m/2 - 2 kk, whose interior nodes are new, the
// diameter's interior shared by both halves.
struct Cover {
  int nodes, shells;  // nodes inside the rim, shells
};
Cover full_circle_cover(int m, int J) {
  const int h = m / 2;
  const int kk = (h % 4 == 2) ? (h / 4) + (h / 4) % 2 : (h + 2) / 4;
  const int a3 = h - 2 * kk;
  return {J * m + 2 * (a3 - 1) * (kk - 1) + (a3 - 1), 2 * (J * h + a3 * kk)};
}

}  // namespace

TEST(HelpExamples, SolidShaftsFillTheDiscAndExtrudeIt) {
  // NRH = 16 around, NL = 20 along, diameter 20, length 200: the disc made by the R-cover of
  // five rows (Japanese) or NRR_input = 2 rows (English), each layer copied and turned into solids.
  const Cover c5 = full_circle_cover(16, 5), c2 = full_circle_cover(16, 2);
  EXPECT_EQ(c5.nodes + 16, 105);  // the formula against a hand count of the 16-gon's cover
  for (const auto& [english, rows] : {std::pair{false, c5}, std::pair{true, c2}}) {
    SCOPED_TRACE(english);
    auto st = built(english, 9, english ? "shaft_en" : "shaft_ja");
    const ModelShape m = shape(*st);
    EXPECT_EQ(m.nodes, 21 * (16 + rows.nodes));
    EXPECT_EQ(m.elems, 20 * rows.shells);
    expect_box(m, {-10, -10, 0}, {10, 10, 200}, 1e-6);
    expect_tidy(m);
    // The solids fill the 16-gon's prism exactly.
    EXPECT_NEAR(extruded_volume(*st), 8 * 100 * std::sin(2 * M_PI / 16) * 200, 1e-6);
  }
}

TEST(HelpExamples, CylinderContactIsClosedWithItsStrip) {
  // A rim of 4 NQ + 2 = 34 nodes (NQ = 8), the tube 34 around by NL = 40 along, both end discs by
  // a full-circle R-cover of eight rows; the strip one division wide along the line at -90 degrees.
  auto st = built(false, 10, "contact");
  const Cover d = full_circle_cover(34, 8);
  const ModelShape m = shape(*st);
  EXPECT_EQ(m.nodes, 41 * 34 + 2 * d.nodes);
  EXPECT_EQ(m.elems, 40 * 34 + 2 * d.shells);
  EXPECT_EQ(euler(*st), 2);  // closed, no hole at the strip's seam
  const double half = 1.0 / (M_PI * 32) * 180;  // half the strip's angle, degrees
  expect_box(m, {-16, -16 * std::cos(half * M_PI / 180), 0}, {16, 16, 100}, 1e-6);
  expect_tidy(m);
  EXPECT_EQ(attr_count(*st, 1, 10), 40);
  EXPECT_EQ(attr_count(*st, 1, 5), 40 * 33);
  EXPECT_EQ(st->forms.help.list_top.lines[62], "END");
}

TEST(HelpExamples, RingPatternsBuildTheirSolids) {
  // nnw_sho 30 becomes 32 around (a multiple of 4: the quarters), NK = 28 across from radius 3 to
  // 15, Atu = 8 layers of 1. Pattern 1: each quarter of the inner circle (9 nodes) copied out to
  // the outer circle keeping its width, a block of 8 x 28; between two blocks a corner of 28 x 28
  // filled by the R-cover about the inner node at 45 degrees, its two sides the blocks' sides.
  auto st = help_state(false, "ring", 60000);
  click_entry(*st, 11);
  EXPECT_FALSE(st->script_error) << said(*st);
  const ModelShape m = shape(*st);
  const int layer = 32 + 4 * 9 * 28 + 4 * 28 * 28;
  EXPECT_EQ(m.nodes, layer * 9);
  EXPECT_EQ(m.elems, 4 * (8 * 28 + 28 * 28) * 8);
  expect_box(m, {-15, -15, 0}, {15, 15, 8}, 1e-6);
  expect_tidy(m);
  EXPECT_TRUE(std::all_of(m.conn.begin(), m.conn.end(), [](const auto& n) { return n.size() == 8; }));
  // Between the inner 32-gon and the outer polygon: per quarter the block's 8 chords, at the
  // angles where the inner nodes' distance from the block's middle line meets the outer circle,
  // and the corner's 56 equal chords between two blocks.
  const double deg = M_PI / 180, half = std::asin(3 * std::cos(45 * deg) / 15);
  double quarter = 56 * std::sin((90 * deg - 2 * half) / 56);
  for (int k = 0; k < 8; ++k)
    quarter += std::sin(std::asin(3 * std::cos((45 + 11.25 * k) * deg) / 15) -
                        std::asin(3 * std::cos((45 + 11.25 * (k + 1)) * deg) / 15));
  const double gon = 16 * std::sin(2 * M_PI / 32);
  EXPECT_NEAR(extruded_volume(*st), (2 * 225 * quarter - gon * 9) * 8, 1e-6);
  // Up to the quit line (the shells), the blocks and corners make one annulus: no seam is open.
  std::string shells, both;
  for (const auto& l : st->forms.help.list_top.lines.items()) {
    both += (l.rfind("NPTN==1", 0) == 0 ? "NPTN==2" + l.substr(7) : l) + "\r\n";
    shells += (l.rfind("quit", 0) == 0 ? std::string("end") : l) + "\r\n";
  }
  auto flat = help_state(false, "ring_flat", 60000);
  run_script(*flat, shells);
  EXPECT_FALSE(flat->script_error) << said(*flat);
  EXPECT_EQ(flat->model.node_count, layer);
  EXPECT_EQ(euler(*flat), 0);
  // Pattern 2, chosen by its parameter: the inner circle copied radially out to the outer one.
  auto two = help_state(false, "ring2", 20000);
  run_script(*two, both);
  EXPECT_FALSE(two->script_error) << said(*two);
  const ModelShape t = shape(*two);
  EXPECT_EQ(t.nodes, 32 * 29 * 9);
  EXPECT_EQ(t.elems, 32 * 28 * 8);
  expect_tidy(t);
  // The ring between the two 32-gons, 8 thick.
  EXPECT_NEAR(extruded_volume(*two), gon * (15 * 15 - 3 * 3) * 8, 1e-6);
}

TEST(HelpExamples, ContourFillRedividesTheContour) {
  // The contour of 81 nodes (20 + 40 + 20 divisions) stays; nn = 10 nodes are laid along it with
  // its two ends, and copied han = 3 times to radius 10 with shells between.
  auto st = built(false, 12, "contour");
  const ModelShape m = shape(*st);
  EXPECT_EQ(m.nodes, 81 + 12 * 4);
  EXPECT_EQ(m.elems, 11 * 3);
  expect_box(m, {-20, -10, 0}, {20, 20, 0}, 1e-6);
  // The re-laid ends sit on the contour's ends: those two pairs and no other.
  auto pts = m.xyz;
  std::sort(pts.begin(), pts.end());
  int close = 0;
  for (std::size_t i = 0; i < pts.size(); ++i)
    for (std::size_t j = i + 1; j < pts.size() && pts[j][0] - pts[i][0] < 0.01; ++j)
      close += std::hypot(pts[j][0] - pts[i][0], pts[j][1] - pts[i][1], pts[j][2] - pts[i][2]) < 0.01;
  EXPECT_EQ(close, 2);
  // The last copy lies on radius 10.
  for (int k = 0; k < 12; ++k) {
    const auto p = at(*st, 1082 + 3 * 12 + k);
    EXPECT_NEAR(std::hypot(p[0], p[1]), 10, 1e-9);
  }
}

TEST(HelpExamples, KeyShaftAndItsEnglishTwin) {
  // Section: the core square nbun = 10 by 10, four segments of the rim of na = nbun + 2 nb = 16
  // divisions (nb = 3): each an nb by nbun grid, its arc's 15 inner nodes and (nbun-1)(nb-1) new
  // nodes. 27 layers of 4 along z (20, 24, 20, 24, 20); the top and bottom segments gone from the
  // end lengths (5 layers each), the side segments from the middle length (5 layers).
  const int section = 11 * 11 + 4 * 15 + 4 * 9 * 2, shells = 100 + 4 * 30;
  expect_twins({17, 16, 28 * section, 27 * shells - 3 * 5 * 2 * 30, {-10, -10, 0}, {10, 10, 108}});
  auto st = built(false, 17, "key");
  EXPECT_EQ(attr_count(*st, 1, 1), 27 * 100);
  EXPECT_EQ(attr_count(*st, 1, 3), 17 * 2 * 30);
  EXPECT_EQ(attr_count(*st, 1, 2), 27 * shells - 3 * 5 * 2 * 30 - 27 * 100 - 17 * 2 * 30);
  // The last selection block gives attribute 3 to the top and bottom between the end lengths.
  const auto& l = st->forms.help.list_top.lines;
  EXPECT_EQ(l[82], "要素選択,n,y,-1000,-yy");
  EXPECT_EQ(l[83], "要素選択,a,y,yy,1000");
  EXPECT_EQ(l[84], "要素選択,r,z,z1,zenchou-z1");
  EXPECT_EQ(l[85], "要素属性番号,3,sall");
  auto en = built(true, 16, "key_en");
  const auto& e = en->forms.help.list_top.lines;
  EXPECT_EQ(e[82], "elemsel,n,y,-1000,-yy");
  EXPECT_EQ(e[83], "elemsel,a,y,yy,1000");
  EXPECT_EQ(e[84], "elemsel,r,z,z1,zenchou-z1");
  EXPECT_EQ(e[85], "real,3,sall");
}

TEST(HelpExamples, PipeFinsAndTheirEnglishTwins) {
  // NTH = 24 around, NL2 = 20 fins at pitch 20: the tube 2 NL2 + 1 rings, each fin three rings
  // of 24 new nodes out to its outline of half sizes 16 by 14, 3 x 24 shells of attribute and
  // material 10.
  const int nodes = 24 * 41 + 20 * 3 * 24, elems = 24 * 40 + 20 * 3 * 24;
  expect_twins({22, 20, nodes, elems, {-16, -14, 0}, {16, 14, 400}});
  for (const auto& [english, index] : {std::pair{false, 22}, std::pair{false, 23}, std::pair{true, 20},
                                       std::pair{true, 21}}) {
    SCOPED_TRACE(std::to_string(english) + " " + std::to_string(index));
    auto st = built(english, index, "fin" + std::to_string(english) + std::to_string(index));
    const ModelShape m = shape(*st);
    EXPECT_EQ(m.nodes, nodes);
    EXPECT_EQ(m.elems, elems);
    expect_box(m, {-16, -14, 0}, {16, 14, 400}, 1e-6);
    expect_tidy(m);
    EXPECT_EQ(attr_count(*st, 1, 10), 20 * 3 * 24);
    EXPECT_EQ(attr_count(*st, 2, 10), 20 * 3 * 24);
  }
}

namespace {

// The rounded square's counts from its parts: each corner a quarter R-cover of a rim of m = nr + 1
// nodes, with E edge rows (3 along the SR, none when SR is 0) and J + 1 = 3 inner rows of m nodes
// each, and a core grid of (kk + 1)(a2 + 1) nodes, kk = nr / 2 and a2 = nr - kk, whose two outer
// sides are the last inner row again. A corner's straight edges, rim to centre, hold
// E + J + 1 + a2 nodes on the side where the rim starts (90 degrees, the vertical edge) and
// E + J + 1 + kk on the other (the horizontal edge). The straight parts are nyt = 10 divisions:
// beside the corners two strips across the height, and the column through the top, middle and
// bottom across the width.
struct RoundedSquare {
  int nodes, shells;
};
RoundedSquare rounded_square(int nr, bool rounded_edge, bool wide, bool tall) {
  const int m = nr + 1, E = rounded_edge ? 3 : 0, J = 2, kk = nr / 2, a2 = nr - kk, nyt = 10;
  const int corner_nodes = (E + J + 1) * m + (kk + 1) * (a2 + 1) - m;
  const int corner_shells = (E + J) * (m - 1) + kk * a2;
  const int upright = E + J + 1 + a2, level = E + J + 1 + kk;
  RoundedSquare s{4 * corner_nodes, 4 * corner_shells};
  // Corners that meet share their edge; the four of a disc share the centre once more.
  if (!wide) s.nodes -= 2 * upright;
  if (!tall) s.nodes -= 2 * level;
  if (!wide && !tall) s.nodes += 1;
  if (tall) {  // without width the two strips share the column between the centres
    s.nodes += 2 * (nyt - 1) * level - (wide ? 0 : nyt - 1);
    s.shells += 2 * nyt * (level - 1);
  }
  if (wide) {
    const int column = tall ? 2 * upright + nyt - 1 : 2 * upright - 1;
    s.nodes += (nyt - 1) * column;
    s.shells += nyt * (column - 1);
  }
  return s;
}

// Signed areas of the shells projected on the x-y plane: how many face up, how many down, and
// the sum; and how many shells are not four distinct corners (a triangle repeats one).
struct Facing {
  int up = 0, down = 0, not_quads = 0;
  double area = 0;
};
Facing facing(const State& st) {
  Facing f;
  for (int e = 1; e <= st.model.elem_count; ++e) {
    const auto& c = st.model.elem_conn[std::size_t(e)];
    std::array<int, 4> corners{c[1], c[2], c[3], c[4]};
    std::sort(corners.begin(), corners.end());
    f.not_quads += corners[0] < 1 || std::adjacent_find(corners.begin(), corners.end()) != corners.end();
    double a = 0;
    for (int k = 1; k <= 4; ++k) {
      const auto p = at(st, c[std::size_t(k)]), q = at(st, c[std::size_t(k % 4 + 1)]);
      a += p[0] * q[1] - q[0] * p[1];
    }
    (a > 0 ? f.up : f.down) += 1;
    f.area += a / 2;
  }
  return f;
}

}  // namespace

TEST(HelpExamples, RoundedSquareFillsItsCornersAndStraightParts) {
  auto st = built(false, 19, "rounded");
  ASSERT_EQ(st->forms.help.ListBox4.items[19], "R付き四角");
  EXPECT_EQ(st->forms.help.list_top.lines[66], "end");
  // The shown text with other parameters: the line of parameter `name` given `value`.
  std::string shown;
  for (const auto& l : st->forms.help.list_top.lines.items()) shown += l + "\r\n";
  auto with = [&shown](std::vector<std::pair<std::string, std::string>> values) {
    std::string t = shown;
    for (const auto& [name, value] : values) {
      const std::string key = "パラメータ," + name + ",";
      const auto at = t.find(key), end = t.find_first_of(" \r", at);
      t.replace(at, end - at, key + value);
    }
    return t;
  };
  const struct {
    const char* what;
    std::vector<std::pair<std::string, std::string>> values;
    double r, yoko, tate, sr;
    int nr;
  } cases[] = {
      {"the defaults: the edge bends down by 6", {}, 10, 20, 20, -6, 8},
      {"SR 0: a flat plate, its corners turned", {{"sr_input", "0"}}, 10, 20, 20, 0, 8},
      {"SR up, odd divisions, no straight width",
       {{"sr_input", "3"}, {"nr_input", "7"}, {"yoko_input", "0"}, {"tate_input", "12"}}, 5, 0, 12, 3, 7},
      {"no straight height", {{"tate_input", "0"}}, 10, 20, 0, -6, 8},
      {"both 0: a disc", {{"sr_input", "0"}, {"yoko_input", "0"}, {"tate_input", "0"}}, 10, 0, 0, 0, 8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto one = help_state(false, "rounded_case", 20000);
    auto values = c.values;
    if (c.r != 10) values.push_back({"r_input", "5"});
    run_script(*one, with(values));
    EXPECT_FALSE(one->script_error) << said(*one);
    const ModelShape m = shape(*one);
    const RoundedSquare want = rounded_square(c.nr, c.sr != 0, c.yoko > 0, c.tate > 0);
    EXPECT_EQ(m.nodes, want.nodes);
    EXPECT_EQ(m.elems, want.shells);
    // Corners centred on (0, 0), (yoko, 0), (0, -tate), (yoko, -tate); the edge bends by SR.
    expect_box(m, {-c.r, -c.tate - c.r, std::min(c.sr, 0.0)}, {c.yoko + c.r, c.r, std::max(c.sr, 0.0)}, 1e-9);
    expect_tidy(m);
    EXPECT_EQ(euler(*one), 1);  // one piece without holes
    // Every shell faces down, whatever the sign of SR, and together they cover the outline once:
    // the straight parts and the four corner polygons of nr sides on radius r.
    const Facing f = facing(*one);
    EXPECT_EQ(f.not_quads, 0);
    EXPECT_EQ(f.up, 0);
    const double corners = 2 * c.nr * c.r * c.r * std::sin(M_PI / 2 / c.nr);
    EXPECT_NEAR(-f.area, c.yoko * c.tate + 2 * c.r * (c.yoko + c.tate) + corners, 1e-6);
  }
}
