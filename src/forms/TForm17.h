// The parameter window: its controls. The logic lives with the subsystem that owns each behaviour.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "gui/widgets.h"

namespace ui {

struct TForm17 : gui::Form {
  explicit TForm17(gui::Application& app) : gui::Form(app, "Form17") {
    // Design-time properties that the program reads before any window logic sets them.
    Button1.caption = "形状作成";
    for (gui::Control* c : {&Panel1, &Para_Read, &Panel3}) c->visible = false;
    Panel1.caption = "QV-Ovant読込";
    Para_Read.caption = "パラメータ読込";
    Panel3.caption = "パラ-メータ＆QvOvant読込";
    save.caption = "名前つけ保存";
    uwagaki.caption = "上書保存";
    // The toggle is at most 152 wide, which its caption fills in the smaller font.
    Panel6.font.size = 8;
  }
  // The top strip, declared first: the repeat panel and the pattern choice stand over its right end.
  gui::Panel& Panel5 = add<gui::Panel>("Panel5");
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
  gui::Edit& Edit0 = add<gui::Edit>("Edit0");  // key text of the entry shown
  gui::Panel& renzoku = add<gui::Panel>("renzoku");
  gui::Panel& cancel_1 = add<gui::Panel>("cancel_1");
  gui::Panel& cancel_2 = add<gui::Panel>("cancel_2");
  gui::Edit& Edit11 = add<gui::Edit>("Edit11");
  gui::Edit& Edit12 = add<gui::Edit>("Edit12");
  gui::Edit& Edit13 = add<gui::Edit>("Edit13");
  gui::ComboBox& Edit17 = add<gui::ComboBox>("Edit17");  // derived data name of a sweep
  // Sweep counters: element 1 is 0 outside a sweep.
  std::array<std::int32_t, 8> kai{};
  gui::StringGrid& StringGridk = add<gui::StringGrid>("StringGridk");
  gui::Panel& Button1 = add<gui::Panel>("Button1");  // build
  gui::Panel& Button4 = add<gui::Panel>("Button4");  // provisional build
  gui::Panel& Button8 = add<gui::Panel>("Button8");  // set values
  gui::Panel& Panel1 = add<gui::Panel>("Panel1");
  gui::Panel& Para_Read = add<gui::Panel>("Para_Read");
  gui::Panel& Panel3 = add<gui::Panel>("Panel3");
  gui::Panel& save = add<gui::Panel>("save");
  gui::Panel& uwagaki = add<gui::Panel>("uwagaki");
  gui::StringGrid& StringGrid1 = add<gui::StringGrid>("StringGrid1");
  gui::StringGrid& StringGrid2 = add<gui::StringGrid>("StringGrid2");
  gui::StringGrid& StringGrid3 = add<gui::StringGrid>("StringGrid3");  // repeat counts
  gui::StringGrid& StringGrid4 = add<gui::StringGrid>("StringGrid4");  // repeat increments
  gui::StringGrid& StringGrid5 = add<gui::StringGrid>("StringGrid5");  // repeat orders
  gui::StringGrid& StringGridc = add<gui::StringGrid>("StringGridc");  // "*": entry differs from its reference
  gui::Panel& kinkyuu_panel_3 = add<gui::Panel>("kinkyuu_panel_3");  // emergency stop
  gui::Panel& Teisi = add<gui::Panel>("Teisi");  // stop button
  // Style box and the boxes the colour scheme paints.
  gui::ComboBox& pStyle = add<gui::ComboBox>("pStyle");
  gui::Edit& Edit14 = add<gui::Edit>("Edit14");
  gui::Edit& Edit15 = add<gui::Edit>("Edit15");
  gui::Edit& edit16 = add<gui::Edit>("edit16");
  // Base path and name of a sweep's data sets (Edit13 + "\\" + Edit12).
  std::string kihon_name;
  // The repeat panel of the selected cell and the pattern choice.
  gui::Panel& Panel8 = add<gui::Panel>("Panel8");
  gui::Label& Label1 = add<gui::Label>("Label1");
  gui::Edit& Edit8Z = add<gui::Edit>("Edit8Z");  // count
  gui::ComboBox& ComboBox1 = add<gui::ComboBox>("ComboBox1");  // increment mode
  gui::Edit& Edit9Z = add<gui::Edit>("Edit9Z");  // increment field
  gui::Edit& Edit10Z = add<gui::Edit>("Edit10Z");  // processing order
  gui::Panel& Panel10 = add<gui::Panel>("Panel10");  // store
  gui::Panel& Panel9 = add<gui::Panel>("Panel9");
  gui::Label& Label2 = add<gui::Label>("Label2");
  gui::ComboBox& ComboBox2 = add<gui::ComboBox>("ComboBox2");  // pattern shown
  gui::Label& hozon_suu_pt = add<gui::Label>("hozon_suu_pt");
  // Item-group tabs and the panel of the grids.
  gui::TabControl& koumoku = add<gui::TabControl>("koumoku");
  gui::Panel& GPanel = add<gui::Panel>("GPanel");
  // Toggles.
  gui::Panel& Repeat_set = add<gui::Panel>("Repeat_set");
  gui::Panel& Panel6 = add<gui::Panel>("Panel6");
  gui::Panel& Panel7 = add<gui::Panel>("Panel7");
  gui::Panel& Panel4 = add<gui::Panel>("Panel4");
  bool stay_on_top = false;
  // Sweep run: first and last pattern, the sweep buttons and the total.
  gui::ComboBox& ComboBox3 = add<gui::ComboBox>("ComboBox3");
  gui::ComboBox& ComboBox4 = add<gui::ComboBox>("ComboBox4");
  gui::BitButton& BitBtn2 = add<gui::BitButton>("BitBtn2");  // pre-check
  gui::BitButton& BitBtn3 = add<gui::BitButton>("BitBtn3");  // sweep with saving
  gui::Label& hozon_suu = add<gui::Label>("hozon_suu");
  // Row layout switch: fixed or compact.
  gui::Panel& Panel2 = add<gui::Panel>("Panel2");
  gui::Label& Label3 = add<gui::Label>("Label3");
  gui::Label& Label4 = add<gui::Label>("Label4");
};

}  // namespace ui
