// The script window: its controls. The logic lives with the subsystem that owns each behaviour.
#pragma once

#include <string>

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
  gui::Panel& Sakusei_Start = add<gui::Panel>("Sakusei_Start");
  gui::Panel& SaveBtn = add<gui::Panel>("SaveBtn");
  gui::Panel& open_btn = add<gui::Panel>("open_btn");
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
};

}  // namespace ui
