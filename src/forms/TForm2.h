// The script window: its controls. The logic lives with the subsystem that owns each behaviour.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "gui/widgets.h"

namespace ui {

struct TForm2 : gui::Form {
  explicit TForm2(gui::Application& app) : gui::Form(app, "Form2") {
    // Design-time properties that the program reads before any window logic sets them.
    Button1.caption = "書込";
    Button1.visible = false;
    Pre.caption = "  モデル構築用";
    kensaku_combo_2.items.assign(std::vector<std::string>(13, " "));
    kensaku_combo_2.set_text("検索");
    ELF_Real_1.set_text("MMB");
    ELF_REAL_2.set_text("8");
    ELF_REAL_3.set_text("T");
    for (gui::Control* c : {&ELF_Real_1, &ELF_REAL_2, &ELF_REAL_3}) c->visible = false;
    for (int k = 0; k <= 85; ++k) quit_1kt.items.add(std::to_string(k));
    for (int k = 1; k <= 85; ++k) quit_2kt.items.add(std::to_string(k));
    for (const char* w : {"パラメータ", "節点", "要素", "全体系", "円筒系", "Rカバー", "出力", "If", "Loop", " "})
      ComboBo_1.items.add(w);
    for (const char* w : {"選択", "コピー", "補間", "マージ", "削除", "警告", "変更", "属性番号", "材料番号", "タイプ番号",
                          "分割数", "出力", "出力カード", "番号圧縮", " "})
      ComboBo_2.items.add(w);
  }
  gui::ListBox& ListBox_Process = add<gui::ListBox>("ListBox_Process");
  // Script text and run controls.
  gui::Memo& memo_macro = add<gui::Memo>("memo_macro");
  gui::ListBox& List_Shori_File = add<gui::ListBox>("List_Shori_File");
  gui::BitButton& Sakusei_Start = add<gui::BitButton>("Sakusei_Start");
  gui::BitButton& SaveBtn = add<gui::BitButton>("SaveBtn");
  gui::BitButton& open_btn = add<gui::BitButton>("open_btn");
  gui::MenuItem& tandoku = add<gui::MenuItem>("tandoku");
  gui::MenuItem& renzoku = add<gui::MenuItem>("renzoku");
  gui::MenuItem& tandoku_post = add<gui::MenuItem>("tandoku_post");
  gui::MenuItem& macrok6 = add<gui::MenuItem>("macrok6");
  gui::MenuItem& macro1 = add<gui::MenuItem>("macro1");
  gui::ComboBox& quit_combo = add<gui::ComboBox>("quit_combo");
  // The stop number's tens (list 0..85) and units (list 1..85).
  gui::ComboBox& quit_1kt = add<gui::ComboBox>("quit_1kt");
  gui::ComboBox& quit_2kt = add<gui::ComboBox>("quit_2kt");
  gui::RadioGroup& keikoku_Radio = add<gui::RadioGroup>("keikoku_Radio");
  gui::Panel& henkou_keikoku_panel = add<gui::Panel>("henkou_keikoku_panel");
  gui::Panel& Full_path_Panel = add<gui::Panel>("Full_path_Panel");
  gui::Panel& Edit_check_sita = add<gui::Panel>("Edit_check_sita");
  gui::Panel& shori_kekka_P = add<gui::Panel>("shori_kekka_P");
  gui::Panel& Replace_b = add<gui::Panel>("Replace_b");
  gui::Panel& kinkyuu_panel_4 = add<gui::Panel>("kinkyuu_panel_4");
  gui::Panel& kinkyuu_panel_5 = add<gui::Panel>("kinkyuu_panel_5");
  gui::Panel& cbutton = add<gui::Panel>("cbutton");
  gui::StatusBar& StatusBar1 = add<gui::StatusBar>("StatusBar1", 2);
  gui::MenuItem& HELP1 = add<gui::MenuItem>("HELP1");
  gui::MenuItem& macro2 = add<gui::MenuItem>("macro2");
  gui::Edit& Edit_Tikan = add<gui::Edit>("Edit_Tikan");
  gui::MenuItem& Pre = add<gui::MenuItem>("Pre");  // new model-building template, unsaved
  gui::ComboBox& kensaku_combo_2 = add<gui::ComboBox>("kensaku_combo_2");  // search text and history
  // Command composer: write button and parameter boxes of the picked command.
  gui::Panel& Button1 = add<gui::Panel>("Button1");
  gui::Edit& Edit1 = add<gui::Edit>("Edit1");
  gui::Edit& Edit2 = add<gui::Edit>("Edit2");
  gui::Edit& Edit3 = add<gui::Edit>("Edit3");
  gui::Edit& Edit4 = add<gui::Edit>("Edit4");
  gui::Edit& Edit5 = add<gui::Edit>("Edit5");
  gui::Edit& Edit6 = add<gui::Edit>("Edit6");
  gui::Edit& Edit7 = add<gui::Edit>("Edit7");
  gui::Edit& Edit8 = add<gui::Edit>("Edit8");
  gui::Edit& Edit9 = add<gui::Edit>("Edit9");
  gui::Edit& Edit10 = add<gui::Edit>("Edit10");
  gui::Edit& Edit11 = add<gui::Edit>("Edit11");
  gui::Edit& Edit12 = add<gui::Edit>("Edit12");
  gui::Edit& ej3 = add<gui::Edit>("ej3");
  gui::Edit& ej6 = add<gui::Edit>("ej6");
  gui::Edit& ej9 = add<gui::Edit>("ej9");
  // The three parts of an ELF element code, shown in place of box 1.
  gui::ComboBox& ELF_Real_1 = add<gui::ComboBox>("ELF_Real_1");
  gui::ComboBox& ELF_REAL_2 = add<gui::ComboBox>("ELF_REAL_2");
  gui::ComboBox& ELF_REAL_3 = add<gui::ComboBox>("ELF_REAL_3");
  gui::Panel& tan_r6 = add<gui::Panel>("tan_r6");  // "6を実行": lowered while slot 6 runs
  // File dialogs; the file-input command chooses its data file with the open dialog.
  gui::OpenDialog& OpenDialog1 = add<gui::OpenDialog>("OpenDialog1");
  gui::SaveDialog& SaveDialog1 = add<gui::SaveDialog>("SaveDialog1");
  // Controls that the busy state hides or disables while a long operation runs.
  gui::Panel& ken_b1 = add<gui::Panel>("ken_b1");
  gui::Panel& ken_b2 = add<gui::Panel>("ken_b2");
  gui::ComboBox& script_combo = add<gui::ComboBox>("script_combo");
  gui::Edit& Edit_Num = add<gui::Edit>("Edit_Num");
  gui::Panel& top_Migi_panel = add<gui::Panel>("top_Migi_panel");
  gui::ListBox& List_file = add<gui::ListBox>("List_file");
  gui::Edit& edit_bnum = add<gui::Edit>("edit_bnum");
  gui::MenuItem& N2 = add<gui::MenuItem>("N2");
  gui::MenuItem& macro0 = add<gui::MenuItem>("macro0");
  gui::MenuItem& macrok0 = add<gui::MenuItem>("macrok0");
  gui::MenuItem& henshuu = add<gui::MenuItem>("henshuu");
  gui::MenuItem& Draw = add<gui::MenuItem>("Draw");
  gui::MenuItem& Font2 = add<gui::MenuItem>("Font2");
  gui::MenuItem& m_saku = add<gui::MenuItem>("m_saku");
  gui::MenuItem& m_sakua = add<gui::MenuItem>("m_sakua");
  gui::Panel& teisi = add<gui::Panel>("teisi");  // stop button
  // Command picker: object word and action word, looked up in script_combo's items.
  gui::Panel& pick_panel = add<gui::Panel>("pick_panel");
  gui::Panel& pick_panel_Core = add<gui::Panel>("pick_panel_Core");
  gui::ComboBox& ComboBo_1 = add<gui::ComboBox>("ComboBo_1");
  gui::ComboBox& ComboBo_2 = add<gui::ComboBox>("ComboBo_2");
  gui::Panel& Pick_button = add<gui::Panel>("Pick_button");
  gui::Edit& edit_check_ue = add<gui::Edit>("edit_check_ue");  // marker between the action word and the button
  // Style menu, tool bar and line-number pair that the settings file and the colours touch.
  gui::MenuItem& style_y = add<gui::MenuItem>("style_y");
  gui::MenuItem& style_t = add<gui::MenuItem>("style_t");
  gui::RadioGroup& Style_Radio = add<gui::RadioGroup>("Style_Radio");
  gui::Panel& ToolBar1 = add<gui::Panel>("ToolBar1");
  gui::Panel& Style_MPanel = add<gui::Panel>("Style_MPanel");
  gui::Panel& hihyouji = add<gui::Panel>("hihyouji");
  gui::Panel& ghyouji = add<gui::Panel>("ghyouji");
  gui::Edit& Edit_check_NK = add<gui::Edit>("Edit_check_NK");
  // Item row under the memo: the caret line's command word and items, with group labels.
  gui::Edit& ec0 = add<gui::Edit>("ec0");
  gui::Edit& ec1 = add<gui::Edit>("ec1");
  gui::Edit& ec2 = add<gui::Edit>("ec2");
  gui::Edit& ec3 = add<gui::Edit>("ec3");
  gui::Edit& ec4 = add<gui::Edit>("ec4");
  gui::Edit& ec5 = add<gui::Edit>("ec5");
  gui::Edit& ec6 = add<gui::Edit>("ec6");
  gui::Edit& ec7 = add<gui::Edit>("ec7");
  gui::Edit& ec8 = add<gui::Edit>("ec8");
  gui::Edit& ec9 = add<gui::Edit>("ec9");
  gui::Edit& ec10 = add<gui::Edit>("ec10");
  gui::Edit& ec11 = add<gui::Edit>("ec11");
  gui::Edit& ec12 = add<gui::Edit>("ec12");
  gui::Edit* const ec[13] = {&ec0, &ec1, &ec2, &ec3, &ec4, &ec5, &ec6, &ec7, &ec8, &ec9, &ec10, &ec11, &ec12};
  gui::Edit& es2 = add<gui::Edit>("es2");
  gui::Edit& es4 = add<gui::Edit>("es4");
  gui::Edit& es6 = add<gui::Edit>("es6");
  gui::Edit& es8 = add<gui::Edit>("es8");
  gui::Edit& es10 = add<gui::Edit>("es10");
  // Red marks of the parameter box clicked last.
  gui::Label& Label1 = add<gui::Label>("Label1");
  gui::Label& Label2 = add<gui::Label>("Label2");
  gui::Label& Label3 = add<gui::Label>("Label3");
  gui::Label& Label4 = add<gui::Label>("Label4");
  gui::Label& Label5 = add<gui::Label>("Label5");
  gui::Label& Label6 = add<gui::Label>("Label6");
  gui::Label& Label7 = add<gui::Label>("Label7");
  gui::Label& Label8 = add<gui::Label>("Label8");
  // Run panel above the file lists: line numbers off/on, run slot 1, slots 1-3, slot 6.
  gui::Panel& tan_rp = add<gui::Panel>("tan_rp");
  gui::Panel& ren_RP = add<gui::Panel>("ren_RP");
  gui::Panel& dn1 = add<gui::Panel>("dn1");
  gui::Panel& up1 = add<gui::Panel>("up1");
  gui::Edit& File_Now = add<gui::Edit>("File_Now");  // name of the script shown
  gui::Edit& Target_e = add<gui::Edit>("Target_e");
  gui::Panel& PrePost_Panel = add<gui::Panel>("PrePost_Panel");
  // Progress of numbering and re-indenting.
  gui::Panel& Panel3 = add<gui::Panel>("Panel3");
  gui::ProgressBar& AutoIndent_Bar = add<gui::ProgressBar>("AutoIndent_Bar");
  gui::Edit& Edit13 = add<gui::Edit>("Edit13");
  gui::Edit& Edit14 = add<gui::Edit>("Edit14");
  gui::Panel& Panel4 = add<gui::Panel>("Panel4");
  // Style dialog.
  gui::Panel& Style_Panel_2 = add<gui::Panel>("Style_Panel_2");
  gui::Panel& Styple_Panel_MIGI = add<gui::Panel>("Styple_Panel_MIGI");
  gui::Panel& Style_HIDA = add<gui::Panel>("Style_HIDA");
  gui::Label& Label_List_haba = add<gui::Label>("Label_List_haba");
  gui::Edit& Edit15 = add<gui::Edit>("Edit15");
  gui::Label& Label_M_Height = add<gui::Label>("Label_M_Height");
  gui::Edit& Edit16 = add<gui::Edit>("Edit16");
  gui::Label& label_Font_Size_X = add<gui::Label>("label_Font_Size_X");
  gui::Edit& Edit17 = add<gui::Edit>("Edit17");
  gui::Label& Label9 = add<gui::Label>("Label9");
  gui::Edit& Edit18 = add<gui::Edit>("Edit18");
  gui::Panel& Style_Set_M = add<gui::Panel>("Style_Set_M");
  gui::Panel& CLOSE_STYLE = add<gui::Panel>("CLOSE_STYLE");
  // Menus not named above.
  gui::MenuItem& Save2 = add<gui::MenuItem>("Save2");
  gui::MenuItem& Save1 = add<gui::MenuItem>("Save1");
  gui::MenuItem& New1 = add<gui::MenuItem>("New1");
  gui::MenuItem& Post = add<gui::MenuItem>("Post");
  gui::MenuItem& S_shuryou = add<gui::MenuItem>("S_shuryou");
  gui::MenuItem& shuryou = add<gui::MenuItem>("shuryou");
  gui::MenuItem& macro3 = add<gui::MenuItem>("macro3");
  gui::MenuItem& macro4 = add<gui::MenuItem>("macro4");
  gui::MenuItem& macro5 = add<gui::MenuItem>("macro5");
  gui::MenuItem& macro6 = add<gui::MenuItem>("macro6");
  gui::MenuItem& macrok1 = add<gui::MenuItem>("macrok1");
  gui::MenuItem& macrok2 = add<gui::MenuItem>("macrok2");
  gui::MenuItem& macrok3 = add<gui::MenuItem>("macrok3");
  gui::MenuItem& macrok4 = add<gui::MenuItem>("macrok4");
  gui::MenuItem& macrok5 = add<gui::MenuItem>("macrok5");
  gui::MenuItem* const macro_items[7] = {nullptr, &macro1, &macro2, &macro3, &macro4, &macro5, &macro6};
  gui::MenuItem* const macrok_items[7] = {nullptr, &macrok1, &macrok2, &macrok3, &macrok4, &macrok5, &macrok6};
  gui::MenuItem& Copy1 = add<gui::MenuItem>("Copy1");
  gui::MenuItem& paste1 = add<gui::MenuItem>("paste1");
  gui::MenuItem& a_indent = add<gui::MenuItem>("a_indent");
  gui::MenuItem& translate_eng = add<gui::MenuItem>("translate_eng");
  gui::MenuItem& trans_form1 = add<gui::MenuItem>("trans_form1");
  gui::MenuItem& sel_all = add<gui::MenuItem>("sel_all");
  gui::MenuItem& Trace_draw = add<gui::MenuItem>("Trace_draw");
  gui::MenuItem& num_quit = add<gui::MenuItem>("num_quit");
  gui::MenuItem& quit_up = add<gui::MenuItem>("quit_up");
  gui::MenuItem& quit_down = add<gui::MenuItem>("quit_down");
  gui::MenuItem& Versioninfo = add<gui::MenuItem>("Versioninfo");
  gui::MenuItem& HELP_ren = add<gui::MenuItem>("HELP_ren");
  gui::MenuItem& HELP_REN_ON = add<gui::MenuItem>("HELP_REN_ON");
  gui::MenuItem& HELP_REN_OF = add<gui::MenuItem>("HELP_REN_OF");
  gui::MenuItem& style_M = add<gui::MenuItem>("style_M");
  gui::MenuItem& style_p = add<gui::MenuItem>("style_p");
  gui::MenuItem& Font1 = add<gui::MenuItem>("Font1");
  gui::MenuItem& Fsize_9 = add<gui::MenuItem>("Fsize_9");
  gui::MenuItem& Fsize_10 = add<gui::MenuItem>("Fsize_10");
  gui::MenuItem& Fsize_11 = add<gui::MenuItem>("Fsize_11");
  gui::MenuItem& Fsize_12 = add<gui::MenuItem>("Fsize_12");
  gui::MenuItem& Fsize_13 = add<gui::MenuItem>("Fsize_13");
  gui::MenuItem& Fsize_14 = add<gui::MenuItem>("Fsize_14");
  gui::MenuItem* const fsize_items[6] = {&Fsize_9, &Fsize_10, &Fsize_11, &Fsize_12, &Fsize_13, &Fsize_14};

  // Window-level settings and editor fields (plain fields of the window object).
  std::int32_t jhaba = 250;                // memo height, vertical style
  std::array<std::int32_t, 2> ihaba{350, 170};  // memo width (horizontal style), file-list width
  std::array<std::int32_t, 5> ivb{0, 0, 0, 16, 70};  // [3] constraint-mark length, [4] its angle
  std::array<bool, 2> Move_tate{};         // dragging: [0] memo width, [1] list width
  bool move_list = false;                  // dragging the memo height
  std::int32_t jmemo = 0;                  // current line of the memo
  // Items 13 on (each after a comma) of the line last loaded into the picker, and its command
  // word: written back after box 12 while the picker holds that word.
  std::string picker_rest, picker_rest_word;
  std::int32_t i_search = 0;  // search presses in a row that left Edit_Num as it was
  std::int32_t jjfile = 0;                 // processed file last chosen (0 none)
  bool shown_once = false;                 // the first showing has hidden the spare boxes
  std::int64_t script_read_ms = 0;         // milliseconds spent reading scripts into the memo
  // Start offset of each memo line in UTF-16 units ([0] this memo, [1] the main window's
  // script text panel); one record more than lines, sized to the text on every rebuild.
  std::vector<std::array<std::int32_t, 2>> line_top_pos = std::vector<std::array<std::int32_t, 2>>(1);
};

}  // namespace ui
