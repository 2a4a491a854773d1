// The script window: its controls. The logic lives with the subsystem that owns each behaviour.
#pragma once

#include "gui/widgets.h"

namespace ui {

// Holds the controls of one window: a process list, a text memo with its file list, and the menu
// items, panels and edit boxes around them. All are created by the member initialisers in
// declaration order once the gui::Form base exists, so the constructor body is empty. No handlers
// are installed here; code that owns a behaviour reaches the controls through these references.
struct TForm2 : gui::Form {
  explicit TForm2(gui::Application& app) : gui::Form(app, "Form2") {}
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
  gui::Edit& quit_1kt = add<gui::Edit>("quit_1kt");
  gui::Edit& quit_2kt = add<gui::Edit>("quit_2kt");
  gui::RadioGroup& keikoku_Radio = add<gui::RadioGroup>("keikoku_Radio");
  gui::Panel& henkou_keikoku_panel = add<gui::Panel>("henkou_keikoku_panel");
  gui::Panel& Full_path_Panel = add<gui::Panel>("Full_path_Panel");
  gui::Panel& Edit_check_sita = add<gui::Panel>("Edit_check_sita");
  gui::Panel& shori_kekka_P = add<gui::Panel>("shori_kekka_P");
  gui::Panel& Replace_b = add<gui::Panel>("Replace_b");
  // This panel and kinkyuu_panel_5 are shown by place in the join panel code while a model is
  // being placed, and hidden again by hide_emergency when the placement or a restore ends.
  gui::Panel& kinkyuu_panel_4 = add<gui::Panel>("kinkyuu_panel_4");
  gui::Panel& kinkyuu_panel_5 = add<gui::Panel>("kinkyuu_panel_5");
  gui::Panel& cbutton = add<gui::Panel>("cbutton");
  gui::StatusBar& StatusBar1 = add<gui::StatusBar>("StatusBar1", 2);
  gui::MenuItem& HELP1 = add<gui::MenuItem>("HELP1");
  gui::MenuItem& macro2 = add<gui::MenuItem>("macro2");
  gui::Edit& Edit_Tikan = add<gui::Edit>("Edit_Tikan");
  gui::Panel& tan_r6 = add<gui::Panel>("tan_r6");  // "6を実行": lowered while slot 6 runs
};

}  // namespace ui
