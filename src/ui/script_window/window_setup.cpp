// Creation, showing and closing of the script window, its captions in both languages, the
// small services other windows call (closing colour, filter-range reset, script present check),
// the solver settings panel's geometry and the attachment of every handler.
#include <string>

#include "core/colour_scheme.h"
#include "core/message_box.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "core/wait.h"
#include "forms/TForm1_coords.h"
#include "forms/TForm1_modes.h"
#include "forms/TForm1_para.h"
#include "forms/TForm1_params.h"
#include "forms/TForm1_read.h"
#include "forms/TForm1_sets.h"
#include "forms/TForm1_solver.h"
#include "forms/TForm1_toprow.h"
#include "forms/TForm1_view.h"
#include "forms/TForm17.h"
#include "forms/TForm2.h"
#include "forms/TForm3.h"
#include "forms/TForm4.h"
#include "forms/forms.h"
#include "platform/platform.h"
#include "script/command_picker.h"
#include "script/messages.h"
#include "script/run_driver.h"
#include "script/script_state.h"
#include "script/script_window_support.h"
#include "script/script_window_text.h"
#include "ui/script_window/script_window.h"

namespace ui {

namespace {

// Captions: control name, Japanese, English (the same text where the English dress keeps it).

constexpr CaptionRow kCaptions[] = {
    {"teisi", "停止", "Stop"},
    {"Button1", "書込", "Write"},
    {"cbutton", "クリア", "Clear"},
    {"ken_b2", "検索↓", "Search Down"},
    {"ken_b1", "検索↑", "Search UP"},
    {"Replace_b", "置換", "Replace"},
    {"hihyouji", "行番号非表示", "Hide Number"},
    {"ghyouji", "行番号表示", "Show Num."},
    {"tan_rp", "１を実行", "Execute 1"},
    {"ren_RP", "連続実行", "Execute All"},
    {"tan_r6", "6を実行", "Exec. 6"},
    {"shori_kekka_P", "処理結果", "Processing Result (File)"},
    {"henkou_keikoku_panel", "変更されました", "Script has Changed"},
    {"PrePost_Panel", "PrePostスクリプトを実行", "PrePostスクリプトを実行"},
    {"Style_Radio", "スタイル", "Style"},
    {"keikoku_Radio", "スクリプト変化時", "While Script Change"},
    {"Label_List_haba", "ファイルリスト幅", "List Panel width"},
    {"Label_M_Height", "マクロ記述部高さ", "Script Window Height"},
    {"label_Font_Size_X", "フォントサイズ", "Font Size"},
    {"Label9", "マクロ記述部幅", "マクロ記述部幅"},
    {"Style_Set_M", "設定", "Set"},
    {"CLOSE_STYLE", "閉じる", "Close"},
    // Menus, in menu order.
    {"N2", "スクリプトファイル", "Script File"},
    {"Save2", "上書き保存&", "Save Replace"},
    {"Save1", "  名前変更して保存", "Save Rename"},
    {"New1", "　新規作成", "Make New Script"},
    {"Pre", "  モデル構築用", "For Makeing Model."},
    {"Post", "  プリ・ポストにおける定型処理用", "For Button Custmizing."},
    {"S_shuryou", "スクリプトウィンドウを閉じる", "Close Script Window"},
    {"shuryou", "Tolvanrix 終了", "Exit Tolvanrix"},
    {"macro0", "スクリプトファイル読込", "Read Script File"},
    {"macro1", "スクリプト登録－１", "Read Script-1"},
    {"macro2", "スクリプト登録－２", "Read Script-2"},
    {"macro3", "スクリプト登録－３", "Read Script-3"},
    {"macro4", "スクリプト登録－４－参照用", "Read Script-4"},
    {"macro5", "スクリプト登録－５－参照用", "Read Script-5"},
    {"macro6", "スクリプト登録－６－定型処理用", "Read Script-6-Post"},
    {"macrok0", "スクリプトファイル切替", "Change Script File"},
    {"macrok1", "スクリプトファイル－１", "Change to Script-1"},
    {"macrok2", "スクリプトファイル－２", "Change to Script-2"},
    {"macrok3", "スクリプトファイル－３", "Change to Script-3"},
    {"macrok4", "スクリプトファイル－４－参照用", "Change to Script-4"},
    {"macrok5", "スクリプトファイル－５－参照用", "Change to Script-5"},
    {"macrok6", "スクリプトファイル－６－定型処理用", "Change to Script-6-Post"},
    {"m_saku", "登録ファイルを１つ削除", "Delete Script File"},
    {"m_sakua", "登録ファイルを全て削除", "Delete All Script File"},
    {"henshuu", "編集", "Cpoy/Paste"},
    {"Copy1", "コピー", "Copy"},
    {"paste1", "ペースト", "Paste"},
    {"a_indent", "オートインデント", "Auto Indent"},
    {"translate_eng", "英語に変換", "Translate to English"},
    {"trans_form1", "現在のスクリプトを第２エディタに", "Transport to 2nd Editor"},
    {"sel_all", "全てを選択", "Sellct ALL"},
    {"Draw", "スクリプト実行", "Execute"},
    {"Trace_draw", "スクリプト実行&", "Execute"},
    {"num_quit", " Quit_", "Quit_num"},
    {"quit_up", "UP", "UP"},
    {"quit_down", "Down", "Down"},
    {"tandoku", "登録１　のスクリプトを実行", "Execute 1st Script File"},
    {"renzoku", "連続実行 (登録1～3)", "Execute All Script File"},
    {"tandoku_post", "登録６　のスクリプトを実行", "Execute 6th Script File"},
    {"Font2", "設定/HELP", "Font/Help"},
    {"Versioninfo", "バージョン情報", "Version infomation"},
    {"HELP1", "スクリプトHELP", "Script HELP"},
    {"HELP_ren", "HELPとの連動", "Connect to HELP"},
    {"HELP_REN_ON", "ON", "ON"},
    {"HELP_REN_OF", "OFF", "OFF"},
    {"style_M", "スタイル", "Style"},
    {"style_t", "縦型", "Upper Lower"},
    {"style_y", "横型", "Left Light"},
    {"style_p", "スタイル一覧", "Show DetaiL"},
    {"Font1", "フォントサイズ", "Font Size"},
};

// Texts of boxes: control name, Japanese, English.
constexpr CaptionRow kTexts[] = {
    {"kensaku_combo_2", "検索", "Search"},
    {"Edit_Tikan", "置換", "Replace"},
    {"Target_e", "読込", "Target"},
};

// Replaces the whole list with the given texts in order. Empty strings count as entries too, so
// {"Script", "", ""} gives three rows. Each pointer must be a real string, since null cannot
// become a std::string.
void set_items(gui::StringList& items, std::initializer_list<const char*> texts) {
  std::vector<std::string> v;
  for (const char* t : texts) v.emplace_back(t);
  items.assign(std::move(v));
}

}  // namespace

// The returned span points into the constant table, which lives as long as the program, so a
// caller may keep it. The rows carry both languages, and choosing between them is left to the
// caller.
std::span<const CaptionRow> script_window_captions() { return kCaptions; }
std::span<const CaptionRow> script_window_box_texts() { return kTexts; }

// The colour is worked out from the current selection of ComboBox4 on each call, so a changed
// selection takes effect at the next close. FormClose_2 paints the script window with it.
gui::Color Close_color(const State& st) { return core::close_colour(st.forms.form1_modes.ComboBox4.item_index); }

// Goes through the five filter slots of form4 and puts the range back to "0" and "0" where the
// slot's kind is a node number (節点番) or an element number (要素番). Slots of another kind keep their
// range.
void Edit_max_set(State& st) {
  auto& f4 = st.forms.form4;
  for (int k = 0; k < 5; ++k) {
    const std::string& kind = f4.slot_kind[k]->text();
    // rfind with position 0 tests only the start of the text, so "節点番号" matches while an empty
    // text or one with the word further in does not. The comparison is by bytes, so this file and
    // the control texts must use the same encoding.
    if (kind.rfind("節点番", 0) == 0 || kind.rfind("要素番", 0) == 0) {
      f4.slot_min[k]->set_text("0");
      f4.slot_max[k]->set_text("0");
    }
  }
}

// Takes the script as present when the editor holds more than four lines: five lines return true,
// four or fewer show the message and return false. A caller should go on only after true.
bool keikoku_jikkou_read_para(State& st) {
  if (st.forms.form2.memo_macro.lines.size() > 4) return true;
  core::message_box(st, std::string("Please Push Script Panel (Located at lower left of main window) and Execute the Script.(") + "1" + ")",
                    std::string("左下ボタン押して　スクリプトを起動してください  (") + "1" + ")");
  return false;
}

// Lays out the solver panel from the outside in: panel width, inner panel, rows, then the odd
// rows, and last the heights. Many positions are sums of earlier ones, so moving a statement up
// can make it read an old value. Sizes not set here, such as the widths of sol_close_panel,
// vsn_use and VE_cal and the height of T_Nei, must already be in place.
void apanel2_set(State& st) {
  auto& f = st.forms;
  // 1.-2.
  for (gui::Panel* p : {&f.form1_solver.P_NEi, &f.form1_solver.P_Nis, &f.form1_solver.P_ABAQ, &f.form1_solver.P_Marc, &f.form1_solver.P_spooles, &f.form1_solver.p_cal, &f.form1_solver.p_front, &f.form1_solver.P_ELF, &f.form1_solver.P_blue})
    p->bevel_kind = gui::BevelKind::None;
  const int screen = st.plat.screen.width;
  // The tests are strict, so a screen of exactly 1300 gets 610 and one of exactly 1200 gets 570.
  // On a 1920 wide screen the panel is 650, which makes a_panelM 644 and SWork_panel 634.
  f.form1_solver.a_panel.width = screen > 1300 ? 650 : screen > 1200 ? 610 : 570;
  // 3.
  f.form1_solver.a_panelM.left = 3;
  f.form1_solver.a_panelM.top = 3;
  f.form1_solver.a_panelM.width = f.form1_solver.a_panel.width - 2 * 3;
  f.form1_solver.SWork_panel.left = 5;
  f.form1_solver.SWork_panel.width = f.form1_solver.a_panelM.width - 2 * 5;
  // 4.
  f.form1_solver.data_readg.width = 90;
  f.form1_view.Cal_Mar_Nei_Iter_read.width = 86;
  // Edit23 keeps its left edge and stretches to 5 short of the right edge of SWork_panel. Edit25
  // copies the width, so it ends at the same place only if it starts at the same left.
  f.form1_solver.Edit23.width = f.form1_solver.SWork_panel.width - f.form1_solver.Edit23.left - 5;
  f.form1_solver.Edit25.width = f.form1_solver.Edit23.width;
  // Edit22 takes what the three buttons leave over, so their widths must be set before this. The
  // buttons are then chained to its right, each starting where the last one ends, and the chain
  // finishes 5 before the edge: at 629 when SWork_panel is 634 wide.
  f.form1_toprow.Edit22.width = f.form1_solver.SWork_panel.width - f.form1_toprow.Edit22.left - f.form1_coords.power_shell.width - f.form1_view.Cal_Mar_Nei_Iter_read.width - f.form1_solver.data_readg.width - 5;
  f.form1_coords.power_shell.left = f.form1_toprow.Edit22.left + f.form1_toprow.Edit22.width;
  f.form1_solver.data_readg.left = f.form1_coords.power_shell.left + f.form1_coords.power_shell.width;
  f.form1_view.Cal_Mar_Nei_Iter_read.left = f.form1_solver.data_readg.left + f.form1_solver.data_readg.width;
  for (gui::Control* c : std::initializer_list<gui::Control*>{&f.form1_coords.power_shell, &f.form1_solver.data_readg, &f.form1_view.Cal_Mar_Nei_Iter_read})
    c->top = f.form1_toprow.Edit22.top;
  // 5.
  f.form1_solver.sol_close_panel.left = f.form1_solver.a_panel.width - f.form1_solver.sol_close_panel.width - 15;
  // The foot is placed from right to left: the close button 15 in from the edge, the set button
  // against it, and a_panel3 in the remaining space. Each step reads the left edge found just
  // before.
  f.form1_solver.sol_Set_panel.left = f.form1_solver.sol_close_panel.left - f.form1_solver.sol_Set_panel.width;
  // The caption box fills the foot up to the buttons.
  f.form1_solver.a_panel3.width = f.form1_solver.sol_Set_panel.left - f.form1_solver.a_panel3.left;
  // Rows: tops, choice buttons, name boxes, combos, path boxes, check buttons.
  struct Row {
    int top;
    // May be null, as may combo, path and check; the loop skips a null control. The name box is
    // used without a test, so every row must have one.
    gui::Control* choice;
    gui::Control* name;
    gui::Control* combo;
    gui::Control* path;
    gui::Control* check;
  };
  // The tops go up in steps of 21, from 4 to 193. The 88 row has no choice button of its own,
  // because rsol_cal is later placed between it and the 109 row. The last row has only a choice
  // button and a name box.
  const Row rows[] = {{4, &f.form1_solver.rsol_nei, &f.form1_solver.T_Nei, &f.form1_solver.c_NEi, &f.form1_solver.e_NEi, &f.form1_solver.P_NEi},
                      {25, &f.form1_view.Rsol_Nis, &f.form1_solver.T_Nis, &f.form1_solver.C_NIS, &f.form1_solver.E_Nis, &f.form1_solver.P_Nis},
                      {46, &f.form1_solver.Rsol_ABAQ, &f.form1_solver.t_ABAQ, &f.form1_solver.C_ABAQ, &f.form1_solver.E_ABAQ, &f.form1_solver.P_ABAQ},
                      {67, &f.form1_solver.Rsol_Marc, &f.form1_solver.T_Marc, &f.form1_solver.C_Marc, &f.form1_solver.E_Marc, &f.form1_solver.P_Marc},
                      {88, nullptr, &f.form1_solver.T_Spooles, &f.form1_solver.C_Spooles, &f.form1_solver.E_Spooles, &f.form1_solver.P_spooles},
                      {109, &f.form1_solver.rsol_cal, &f.form1_solver.t_Cal, &f.form1_solver.c_cal, &f.form1_solver.E_CAL, &f.form1_solver.p_cal},
                      {130, &f.form1_solver.Rsol_Front, &f.form1_params.T_Front, &f.form1_solver.C_Front, &f.form1_solver.E_Front, &f.form1_solver.p_front},
                      {151, &f.form1_solver.rsol_elf, &f.form1_solver.T_elf, &f.form1_solver.c_elf, &f.form1_solver.E_ELF, &f.form1_solver.P_ELF},
                      {172, &f.form1_solver.Rsol_Blue, &f.form1_solver.T_Blue, &f.form1_solver.C_Blue, &f.form1_solver.E_Blue, &f.form1_solver.P_blue},
                      {193, &f.form1_solver.Rsol_other, &f.form1_solver.T_Other, nullptr, nullptr, nullptr}};
  // The check buttons are 33 wide and stop 2 short of the inner panel's right edge. With a_panelM
  // at 644 they start at 609. The 33 must agree with the width given to them in the loop.
  const int check_left = f.form1_solver.a_panelM.width - 33 - 2;
  // Right limit for the path boxes and whatever stands at their end, 2 before the check buttons:
  // 607 in the widest layout. The special rows below measure from it as well.
  const int x = check_left - 2;
  for (const Row& r : rows) {
    if (r.choice) {
      r.choice->left = 6;
      r.choice->top = r.top + 4;
    }
    r.name->left = 22;
    r.name->top = r.top;
    // T_Other gets its width further down, once E_ABAQ has been placed, and T_Blue keeps the width
    // it already has. The others end at 22 + 65 = 87, just before the combo at 88.
    if (r.name != &f.form1_solver.T_Blue && r.name != &f.form1_solver.T_Other) r.name->width = 65;
    if (r.combo) {
      r.combo->left = 88;
      r.combo->width = 97;
      r.combo->top = r.top;
    }
    if (r.path) {
      r.path->left = 186;
      // The combo ends at 88 + 97 = 185, so the path box begins at 186 and runs up to x. With x at
      // 607 it is 421 wide; on the narrowest panel x is 527 and the width 341.
      r.path->width = x - 186;
      r.path->top = r.top;
    }
    if (r.check) {
      r.check->height = 20;
      r.check->width = 33;
      r.check->left = check_left;
      // Lines up the bottom of the button with the bottom of the name box, taking T_Nei's height
      // for all rows. If T_Nei is 21 high, a button 20 high sits 1 below the row's top.
      r.check->top = r.top + f.form1_solver.T_Nei.height - r.check->height;
    }
  }
  // 6.-10. The rows that differ.
  f.form1_solver.rsol_cal.top = 102;
  // These two rows need space for an extra control, so name and combo are narrowed: the name ends
  // at 22 + 53 = 75, the combo runs from 75 to 152, the extra control from 152 to 222, and the
  // path box starts at 222.
  f.form1_solver.T_Spooles.width = f.form1_solver.t_Cal.width = 53;
  // Stretches T_Other from its own left edge to the right edge of the path boxes: 186 + 421 - 22 =
  // 585 in the widest layout. This needs E_ABAQ as the loop left it.
  f.form1_solver.T_Other.width = f.form1_solver.E_ABAQ.left + f.form1_solver.E_ABAQ.width - f.form1_solver.T_Other.left;
  f.form1_solver.c_NEi.width = 117;
  for (gui::Control* c : std::initializer_list<gui::Control*>{&f.form1_solver.C_Spooles, &f.form1_solver.c_cal}) {
    c->left = f.form1_solver.T_Spooles.left + f.form1_solver.T_Spooles.width;
    c->width = 77;
  }
  // d_cal belongs to the 88 row and bch_wait to the 109 row. Both take their left from C_Spooles,
  // which works because C_Spooles and c_cal were just given the same place and width.
  f.form1_sets.d_cal.left = f.form1_read.bch_wait.left = f.form1_solver.C_Spooles.left + f.form1_solver.C_Spooles.width;
  f.form1_sets.d_cal.width = f.form1_read.bch_wait.width = 70;
  // The wider combo c_NEi ends at 88 + 117 = 205, so its path box has to start at 206 instead of
  // 186.
  f.form1_solver.e_NEi.left = 206;
  // Room for vsn_use is taken off the path box so that the pair still ends at x. With x at 607 and
  // vsn_use 60 wide, the box is 341 wide and vsn_use starts at 547. The E_Spooles and E_CAL rows
  // do the same with VE_cal2 and VE_cal.
  f.form1_solver.e_NEi.width = x - f.form1_solver.vsn_use.width - f.form1_solver.e_NEi.left;
  f.form1_solver.E_Spooles.left = f.form1_sets.d_cal.left + f.form1_sets.d_cal.width;
  f.form1_solver.E_Spooles.width = x - f.form1_solver.E_Spooles.left - f.form1_solver.VE_cal2.width;
  f.form1_solver.E_CAL.left = f.form1_read.bch_wait.left + f.form1_read.bch_wait.width;
  f.form1_solver.E_CAL.width = x - f.form1_solver.E_CAL.left - f.form1_solver.VE_cal.width;
  // These three lefts come from the final left and width of the path boxes, so they must follow
  // the lines that set them.
  f.form1_solver.vsn_use.left = f.form1_solver.e_NEi.left + f.form1_solver.e_NEi.width;
  f.form1_solver.VE_cal2.left = f.form1_solver.E_Spooles.left + f.form1_solver.E_Spooles.width;
  f.form1_solver.VE_cal.left = f.form1_solver.E_CAL.left + f.form1_solver.E_CAL.width;
  f.form1_solver.vsn_use.top = 4;
  f.form1_sets.d_cal.top = f.form1_solver.VE_cal2.top = 88;
  f.form1_read.bch_wait.top = f.form1_solver.VE_cal.top = 109;
  // Heights.
  f.form1_solver.SWork_panel.top = f.form1_solver.T_Other.top + f.form1_solver.T_Other.height + 3;
  // The inner panel closes 2 below SWork_panel, which itself hangs 3 below T_Other. Adding a row
  // to the table above T_Other therefore moves everything underneath, as long as T_Other's top is
  // raised with it.
  f.form1_solver.a_panelM.height = f.form1_solver.SWork_panel.top + f.form1_solver.SWork_panel.height + 2;
  const int foot = f.form1_solver.a_panelM.top + f.form1_solver.a_panelM.height + 4;
  for (gui::Control* c : std::initializer_list<gui::Control*>{&f.form1_solver.a_panel3, &f.form1_coords.VISTA_XP, &f.form1_solver.sol_Set_panel, &f.form1_solver.sol_close_panel})
    c->top = foot;
  // The last term is the gap of 4 between the inner panel and the foot, so the same gap is left
  // under VISTA_XP. This line has to come after foot has been handed to the controls.
  f.form1_solver.a_panel.height = f.form1_coords.VISTA_XP.top + f.form1_coords.VISTA_XP.height + f.form1_solver.a_panel3.top - (f.form1_solver.a_panelM.top + f.form1_solver.a_panelM.height);
}

namespace {

// The sizes and places the window's design gives the controls that the layout does not place.
void design_sizes(TForm2& f) {
  // Arguments are left, top, width, height. Controls below that get only a top or a height keep
  // their other values, which are not fixed here.
  auto box = [](gui::Control& c, int l, int t, int w, int h) { c.set_bounds(l, t, w, h); };
  box(f.open_btn, 4, 2, 22, 22);
  box(f.SaveBtn, 28, 2, 22, 22);
  box(f.quit_1kt, 54, 2, 36, 22);
  box(f.quit_2kt, 91, 2, 36, 22);
  f.quit_combo.top = 2, f.quit_combo.height = 22;
  f.Sakusei_Start.height = 22;
  f.Edit_Num.top = 2, f.Edit_Num.height = 22;
  f.kensaku_combo_2.top = 2, f.kensaku_combo_2.height = 22;
  f.ken_b1.height = f.ken_b2.height = 22;
  f.Edit_Tikan.top = 2, f.Edit_Tikan.height = 22;
  f.Replace_b.width = 40, f.Replace_b.height = 22;
  f.Button1.height = 22;
  f.teisi.set_bounds(200, 2, 40, 22);
  f.kinkyuu_panel_4.width = f.kinkyuu_panel_4.height = 22;
  f.kinkyuu_panel_5.width = f.kinkyuu_panel_5.height = 22;
  box(f.script_combo, 4, 26, 160, 21);
  box(f.Edit1, 166, 26, 120, 21);
  f.hihyouji.set_bounds(0, 1, 0, 17);
  f.ghyouji.top = 1, f.ghyouji.height = 17;
  for (gui::Panel* p : {&f.tan_rp, &f.ren_RP, &f.tan_r6}) p->top = 18, p->height = 17;
  f.dn1.height = f.up1.height = 7;
  f.Target_e.height = 21;
  for (gui::Edit* e : {&f.ec0, &f.ec1, &f.ec2, &f.ec3, &f.ec4, &f.ec5, &f.ec6, &f.ec7, &f.ec8, &f.ec9, &f.ec10, &f.ec11, &f.ec12,
                       &f.es2, &f.es4, &f.es6, &f.es8, &f.es10})
    e->height = 21;
  box(f.Panel3, 10, 60, 490, 24);
  box(f.AutoIndent_Bar, 5, 3, 300, 18);
  box(f.Edit13, 310, 2, 80, 20);
  box(f.Edit14, 395, 2, 90, 20);
  // The style dialog.
  box(f.Style_MPanel, 270, 100, 300, 220);
  // The figures fit panels nested in one another: 5 + 290 + 5 fills the dialog's 300. Inside, the
  // left part covers 5 to 130 and the right part 135 to 285. The two buttons at 188 clear this
  // panel, which ends at 180.
  box(f.Style_Panel_2, 5, 5, 290, 175);
  box(f.Style_HIDA, 5, 5, 125, 165);
  box(f.Style_Radio, 0, 0, 125, 75);
  box(f.keikoku_Radio, 0, 85, 125, 75);
  box(f.Styple_Panel_MIGI, 135, 5, 150, 165);
  // Label and box of each setting, 40 apart. For k = 2 the label is at 83 and its box at 100, 1
  // below the label's end. The last box ends at 159, within the 165 of the right part, so a fifth
  // row would not fit.
  gui::Control* rows[][2] = {{&f.Label_List_haba, &f.Edit15}, {&f.Label_M_Height, &f.Edit16},
                             {&f.label_Font_Size_X, &f.Edit17}, {&f.Label9, &f.Edit18}};
  for (int k = 0; k < 4; ++k) {
    box(*rows[k][0], 5, 3 + 40 * k, 140, 16);
    box(*rows[k][1], 5, 20 + 40 * k, 60, 19);
  }
  box(f.Style_Set_M, 150, 188, 65, 24);
  box(f.CLOSE_STYLE, 222, 188, 65, 24);
}

// 1 - 6. Fonts, the first flags and places.
void create_fonts_and_flags(State& st) {
  auto& f = st.forms.form2;
  const bool en = st.english_ui;
  // 1.
  f.memo_macro.font.name = en ? "Times New Roman" : "ＭＳ ゴシック";
  f.memo_macro.word_wrap = false;
  f.memo_macro.scroll_bars = 2;
  // Taken after the font name has been chosen, so that the combo and the process list show the
  // same face as the editor.
  f.script_combo.font = f.memo_macro.font;
  f.ListBox_Process.font = f.memo_macro.font;
  // 2.
  f.Edit_check_sita.width = 20;
  // Works on controls of the main window, not of this one, so those must already have their own
  // sizes when the script window is created.
  apanel2_set(st);
  // 3.
  f.translate_eng.enabled = false;
  f.SaveBtn.enabled = f.Save2.enabled = true;
  // 4.-5.
  f.top_Migi_panel.top = f.memo_macro.top;
  st.script.messages.list_max = 200000;
  st.script.run.macro_file[1].clear();
  // The count starts at 1, which matches the 0 and 1 that create_state puts into the two count
  // boxes. FormClose_2 sets it back to the same value.
  st.script.run.quit_count[1] = 1;
  // 6.
  f.kinkyuu_panel_4.top = 2;
  f.kinkyuu_panel_5.top = 2;
  f.kinkyuu_panel_5.left = 5;
}

// 7, 10.1. Captions, texts, items and what is hidden or disabled.
void create_captions(State& st) {
  auto& f = st.forms.form2;
  // The language is read once for the whole function. Controls are found by the name in the table,
  // so renaming one means changing its row too.
  const bool en = st.english_ui;
  // 7. and 10.1 Captions.
  for (const CaptionRow& r : kCaptions)
    f.control(r.name).caption = en ? r.en : r.ja;
  for (const CaptionRow& r : kTexts) {
    auto& c = f.control(r.name);
    const std::string t = en ? r.en : r.ja;
    // The text rows name both edits and combo boxes, which are told apart here at run time. A
    // control of any other type is passed over without a message, so a new row of another kind
    // needs its own branch.
    if (auto* e = dynamic_cast<gui::Edit*>(&c)) e->set_text(t);
    else if (auto* cb = dynamic_cast<gui::ComboBox*>(&c)) cb->set_text(t);
  }
  if (en) {
    // Entries must stand in the same order in both languages, because the choice is set by index:
    // entry 0 is running to the end, with the save warning, and the upper-lower style, whichever
    // language is shown.
    set_items(f.quit_combo.items, {"Exec. Until the End", "Stop at Quit"});
    set_items(f.keikoku_Radio.items, {"Wanning", "No Wanning"});
    set_items(f.Style_Radio.items, {"Up Low", "Left Light"});
  } else {
    set_items(f.quit_combo.items, {"最後まで実行", "quitで停止"});
    set_items(f.keikoku_Radio.items, {"保存警告あり", "保存警告なし"});
    set_items(f.Style_Radio.items, {"縦型", "横型"});
  }
  // Six entries, the first with a text and five blank ones, so rows 1 to 5 already exist.
  set_items(f.List_file.items, {en ? "Script" : "登録ファイル", "", "", "", "", ""});
  set_items(f.List_Shori_File.items, {en ? "Used Script" : "処理結果"});
  f.keikoku_Radio.set_item_index(0);
  // The radio group and the menu marks show the same choice. Index 0 is the upper-lower style, so
  // style_t is marked and style_y is not; change them together.
  f.Style_Radio.set_item_index(0);
  f.style_t.checked = true;
  f.style_y.checked = false;
  f.tandoku.checked = true;
  f.Edit_Num.set_text("0");
  f.script_combo.set_text("スクリプトバージョン");
}

// 8, 9. Fixed tops.
void create_tops(State& st) {
  auto& f = st.forms.form2;
  // 8.-9. Fixed tops.
  for (gui::Control* c : std::initializer_list<gui::Control*>{&f.script_combo, &f.Edit1, &f.Edit2, &f.Edit3, &f.Edit4, &f.Edit5,
                                                              &f.Edit6, &f.Edit7, &f.Edit8, &f.Edit9, &f.Edit10, &f.Edit11,
                                                              &f.Edit12, &f.ej3, &f.ej6, &f.ej9})
    c->top = 26;
  // The row of boxes starts at 26 and script_combo is designed 21 high, so it ends at 47 and the
  // editor begins 1 below it. The panel beside it shares the same top.
  f.memo_macro.top = f.top_Migi_panel.top = 48;
  for (gui::Control* c : std::initializer_list<gui::Control*>{&f.SaveBtn, &f.open_btn, &f.Sakusei_Start, &f.ken_b1, &f.ken_b2,
                                                              &f.Button1, &f.cbutton, &f.Replace_b})
    c->top = 2;
  for (gui::Control* c : std::initializer_list<gui::Control*>{&f.Edit1, &f.ej3, &f.ej6, &f.ej9}) c->font = f.script_combo.font;
  // Replace_b is measured from Edit_Tikan, so the box has to be moved first.
  f.Edit_Tikan.left = f.ken_b1.left + f.ken_b1.width + 5;
  f.Replace_b.left = f.Edit_Tikan.left + f.Edit_Tikan.width + 2;
}

// 10.2 - 10.6. The English interface's heights, fonts and places.
void create_english_sizes(State& st) {
  auto& f = st.forms.form2;
  // With the Japanese interface nothing here applies and the places from create_tops stay. With
  // the English one this must run after create_tops, because it sets some of the same tops and
  // lefts again.
  if (!st.english_ui) return;
  for (gui::Control* c : std::initializer_list<gui::Control*>{&f.open_btn, &f.SaveBtn, &f.Sakusei_Start, &f.teisi, &f.ken_b1,
                                                              &f.ken_b2, &f.Replace_b, &f.Button1, &f.Edit_Num, &f.script_combo,
                                                              &f.kensaku_combo_2, &f.quit_combo, &f.quit_1kt, &f.Edit_Tikan})
    c->height = 20;
  for (gui::Control* c : std::initializer_list<gui::Control*>{&f.script_combo, &f.kensaku_combo_2, &f.quit_combo, &f.quit_1kt,
                                                              &f.quit_2kt, &f.Edit1, &f.Edit2, &f.Edit3, &f.Edit4, &f.Edit5,
                                                              &f.Edit6, &f.Edit7, &f.Edit_Num, &f.Edit_Tikan})
    c->font.size = 9;
  for (gui::Control* c : std::initializer_list<gui::Control*>{&f.ken_b2, &f.ken_b1, &f.Replace_b, &f.hihyouji, &f.ghyouji,
                                                              &f.ren_RP, &f.tan_rp, &f.tan_r6})
    c->font.size = 8;
  // Both search buttons get one width, then the row is chained from left to right. If ken_b2
  // starts at 300, ken_b1 starts at 369 and Edit_Tikan at 369 + 69 + 8 = 446.
  f.ken_b2.width = f.ken_b1.width = 69;
  f.ken_b1.left = f.ken_b2.left + f.ken_b2.width;
  f.Edit_Tikan.left = f.ken_b1.left + f.ken_b1.width + 8;
  f.Replace_b.left = f.Edit_Tikan.left + f.Edit_Tikan.width + 2;
  for (gui::Control* c : std::initializer_list<gui::Control*>{&f.List_file, &f.List_Shori_File, &f.memo_macro, &f.ListBox_Process})
    c->font.size = 9;
  for (gui::Control* c : std::initializer_list<gui::Control*>{&f.script_combo, &f.Edit1, &f.Edit2, &f.Edit3, &f.Edit4, &f.Edit5,
                                                              &f.Edit6, &f.Edit7, &f.Edit8})
    c->top = 26;
  f.memo_macro.top = f.top_Migi_panel.top = 47;
}

// 11 - 18. Moving marks, widths, line numbers, the style boxes and the quit count boxes.
void create_state(State& st) {
  auto& f = st.forms.form2;
  // 11.-12.
  f.Move_tate = {false, false};
  f.move_list = false;
  for (gui::Label* l : {&f.Label1, &f.Label2, &f.Label3, &f.Label4, &f.Label5, &f.Label6, &f.Label7, &f.Label8}) l->visible = false;
  f.kensaku_combo_2.visible = f.ken_b1.visible = true;
  f.ihaba = {350, 170};
  // create_sizes uses this as the editor's height, so it has to be set before that step.
  f.jhaba = 250;
  f.ivb[3] = 16;
  f.ivb[4] = 70;
  // 13. Line numbers off.
  script::num_hyouji(st, false);
  // 14.-15.
  f.Style_MPanel.top = 100;
  f.Style_MPanel.left = 270;
  for (gui::Edit* e : {&f.es2, &f.es4, &f.es6, &f.es8, &f.es10}) e->color = gui::rgb(155, 255, 205);
  // Copies the row's top from Edit1, which create_tops has set by now, so these boxes follow if
  // that row is moved.
  f.ej3.top = f.ej6.top = f.ej9.top = f.Edit1.top;
  // 17. Not shown yet.
  f.shown_once = false;
  // 18.
  std::vector<std::string> tens, units;
  // Both ends are included: the first box offers 0 to 16, which is 17 entries, and the second 0 to
  // 9.
  for (int k = 0; k <= 16; ++k) tens.push_back(std::to_string(k));
  for (int k = 0; k <= 9; ++k) units.push_back(std::to_string(k));
  f.quit_1kt.items.assign(std::move(tens));
  f.quit_2kt.items.assign(std::move(units));
  // Index and text are set as a pair so that they agree. Entry k is the number k, so index 1 goes
  // with "1"; the two boxes together read 0 and 1.
  f.quit_1kt.item_index = 0;
  f.quit_1kt.set_text("0");
  f.quit_2kt.item_index = 1;
  f.quit_2kt.set_text("1");
}

// The design's sizes, from a size to lay out from until the settings file gives the stored one.
void create_sizes(State& st) {
  // A window that already has a positive width keeps its size. Otherwise it gets 900 by 600 with a
  // client area of 884 by 541, so that the layout never starts from zero.
  auto& f = st.forms.form2;
  // A size to lay out from until the settings file gives the stored one.
  if (f.width <= 0) {
    f.width = 900;
    f.height = 600;
    f.client_w = 884;
    f.client_h = 541;
  }
  design_sizes(f);
  f.memo_macro.height = f.jhaba;
  f.ec1.height = 21;
  f.File_Now.height = 21;
  f.shori_kekka_P.height = 17;
  f.Button1.width = 40;
  f.edit_bnum.width = 20;
  f.Edit_Tikan.width = 80;
  // A width given earlier is kept, such as the 69 of the English interface. Only a width of zero
  // or less becomes 50, since neighbours are placed from the width of these buttons.
  f.ken_b1.width = f.ken_b1.width > 0 ? f.ken_b1.width : 50;
  f.ken_b2.width = f.ken_b2.width > 0 ? f.ken_b2.width : 50;
  f.Sakusei_Start.width = 40;
  f.Edit_Num.width = 50;
  f.henkou_keikoku_panel.width = 110;
  f.henkou_keikoku_panel.height = 17;
  f.PrePost_Panel.width = 160;
  f.dn1.width = 20;
}

}  // namespace

// The order matters. The English step adjusts places that create_tops has set, create_state reads
// Edit1's top from there, and create_sizes needs jhaba from create_state. As create_sizes runs
// last, its value stands wherever an earlier step set the same property.
void FormCreate_2(State& st) {
  create_fonts_and_flags(st);
  create_captions(st);
  create_tops(st);
  create_english_sizes(st);
  create_state(st);
  create_sizes(st);
}

// Runs at every showing and brings the quit choice, colours, editor font and enabled controls back
// to a known state. Only the part guarded by shown_once is limited to the first time.
void FormShow_2(State& st) {
  auto& f = st.forms.form2;
  // 1.
  if (f.quit_combo.items.count() > 0) f.quit_combo.set_text(f.quit_combo.items[0]);
  f.quit_combo.item_index = 0;
  // Entry 0 has just been chosen, which runs the script to its end, so the boxes for the quit
  // count are hidden. The second follows the first to keep the pair together.
  f.quit_1kt.visible = false;
  f.quit_2kt.visible = f.quit_1kt.visible;
  // 2.
  f.cbutton.color = gui::rgb(200, 235, 255);
  f.memo_macro.visible = true;
  script::F2_Resize(st, 0);
  // 3.
  int size = 9;
  // Entries 1 to 5 stand for sizes 10 to 14, so a mark on entry 3 gives 12. With none of them
  // marked the size is 9, and with several the highest wins.
  for (int k = 1; k < 6; ++k)
    if (f.fsize_items[k]->checked) size = 9 + k;
  f.memo_macro.font.size = size;
  // 4.
  for (gui::Control* c : std::initializer_list<gui::Control*>{&f.New1, &f.open_btn, &f.Sakusei_Start, &f.macro0, &f.macrok0,
                                                              &f.henshuu, &f.Draw, &f.top_Migi_panel})
    c->enabled = true;
  f.top_Migi_panel.color = f.color;
  // 5.
  f.edit_bnum.top = f.Button1.top;
  // Taken from Button1 after F2_Resize has run, so that the box follows the button's current place
  // and height.
  f.edit_bnum.height = f.Button1.height + 1;
  // 6. The first showing hides the spare parameter boxes.
  if (!f.shown_once) {
    for (gui::Control* c : std::initializer_list<gui::Control*>{&f.ej3, &f.ej6, &f.ej9, &f.Edit2, &f.Edit3, &f.Edit4, &f.Edit5,
                                                                &f.Edit6, &f.Edit7, &f.Edit8, &f.Edit9, &f.Edit10, &f.Edit11,
                                                                &f.Edit12})
      c->visible = false;
    // Set once and not cleared by FormClose_2, so later showings leave these boxes as visible or
    // hidden as they were. Only FormCreate_2 clears it, through create_state.
    f.shown_once = true;
  }
  // 7.
  script::edit_white(st);
}

// Resets the quit count and the macro_h mark, shows the closing colour for a moment, puts the
// normal colour back and hides the window. The form stays in st.forms, so its texts and settings
// are still there at the next showing.
void FormClose_2(State& st) {
  auto& f = st.forms.form2;
  st.script.run.quit_count[1] = 1;
  f.quit_1kt.set_text("0");
  st.forms.form1_para.macro_h.checked = false;
  f.color = Close_color(st);
  // The wait lies between the two colour changes so that the closing colour can be seen while the
  // window is still up. Without it the second colour would replace the first at once.
  core::WaitTime_2(st, 0.6);
  // Must be done before the window is shown again: FormShow_2 copies this colour to
  // top_Migi_panel, which would otherwise take on the closing colour.
  f.color = st.forms.form3.p_pa2.color;
  // The parameter window's cell in hand is applied again, so that it follows what the script left.
  if (st.forms.form1_params.para_Panel.visible) core::call(st, st.settings.slots.edit_click_17, 0);
  // Comes last, so that the colour change is seen and the parameter cell is applied before the
  // window goes.
  f.hide();
}

}  // namespace ui
