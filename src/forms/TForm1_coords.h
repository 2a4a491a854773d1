// The main window's local coordinate-system indicators and the controls declared with them.
// A part of TForm1 for code that uses only these controls: its header does not change when
// other controls of the window do. ui::Forms gives it as `form1_coords`; the controls
// themselves are made by TForm1, in its order.
#pragma once

#include "gui/widgets.h"

namespace ui {

// Gives access to a group of the window's controls through references, without owning or creating
// any of them. The constructor takes the window and binds every member once; after that, a change
// made through a member acts directly on the control it refers to. The forward declaration is
// enough here because the window is only named as a reference parameter, so users of this header
// need the widget types but not the window's full definition.
struct TForm1;

// Because the members are references, the struct has no default constructor, cannot be assigned
// and cannot be pointed at another window later. The controls must outlive it. A const object of
// this type still lets its user change the controls.
struct TForm1_coords {
  // Every reference has to be bound in the initialiser list, so a member added below also needs an
  // entry there or the constructor does not compile. Binding runs in the order of declaration
  // here, whatever order that list has.
  explicit TForm1_coords(TForm1& f);
  // Local coordinate-system indicators.
  gui::Edit& edit36;
  gui::ComboBox& Entou_Large;
  gui::ComboBox& entou_small;
  // Not the same member as j_panel2 in TForm1_panels; the two names differ only in a capital and
  // an underscore.
  gui::Panel& j_Panel_2;
  gui::Panel& zahyou_suu_panel;  // "円筒座標", the count of systems
  gui::Panel& KI_panel_2;
  gui::Label& Idou_label;
  gui::Label& Kakudai_label;
  gui::Label& kaiten_label;
  gui::MenuItem& Read_Tvx;
  // Numbers 9, 19 and 29 of the Set_kidou and mp items are declared here, apart from the rest of
  // their series further down.
  gui::MenuItem& Set_kidou9;
  gui::MenuItem& Set_kidou19;
  gui::MenuItem& Set_kidou29;
  gui::MenuItem& mp9;
  gui::MenuItem& mp19;
  gui::MenuItem& mp29;
  gui::Edit& Edit1;
  gui::Edit& Edit2;
  gui::Edit& Edit3;
  gui::Edit& Edit4;
  gui::Edit& Edit5;
  gui::Edit& Edit6;
  gui::Edit& Edit7;
  gui::Edit& Edit8;
  gui::Edit& Edit9;
  gui::Edit& Edit10;
  gui::BitButton& BitBtn_hida;
  gui::BitButton& BitBtn_ueue;
  gui::BitButton& BitBtn_sita;
  gui::BitButton& BitBtn_chuo;
  gui::MenuItem& HELP_EX;
  gui::ComboBox& power_shell;
  gui::Panel& VISTA_XP;
  gui::Panel& vista_xp2;
  gui::MenuItem& Read_para_Tolva;
  gui::Panel& e_mac_1;
  gui::Panel& e_mac_2;
  gui::Panel& e_mac_3;
  gui::Panel& e_mac_4;
  gui::Panel& e_mac_5;
  gui::Panel& e_mac_6;
  gui::Panel& e_mac_7;
  gui::Panel& e_mac_8;
  gui::Panel& e_mac_9;
  gui::Panel& e_mac_10;
  gui::Panel& e_mac_11;
  gui::Panel& e_mac_12;
  gui::Panel& e_mac_13;
  gui::Panel& e_mac_14;
  gui::Panel& e_mac_15;
  gui::Panel& e_mac_16;
  gui::Panel& e_mac_17;
  gui::Panel& e_mac_18;
  gui::Panel& e_mac_19;
  gui::Panel& e_mac_20;
  gui::Panel& e_mac_21;
  gui::Panel& e_mac_22;
  gui::Panel& e_mac_23;
  gui::Panel& e_mac_24;
  gui::Panel& e_mac_25;
  gui::Panel& e_mac_26;
  gui::Panel& e_mac_27;
  gui::Panel& e_mac_28;
  gui::Panel& e_mac_29;
  gui::Panel& e_mac_30;
  // With 9, 19 and 29 above, these complete the numbers 1 to 30. The first one begins with a small
  // letter, unlike the others.
  gui::MenuItem& set_kidou1;
  gui::MenuItem& Set_kidou2;
  gui::MenuItem& Set_kidou3;
  gui::MenuItem& Set_kidou4;
  gui::MenuItem& Set_kidou5;
  gui::MenuItem& Set_kidou6;
  gui::MenuItem& Set_kidou7;
  gui::MenuItem& Set_kidou8;
  gui::MenuItem& Set_kidou10;
  gui::MenuItem& Set_kidou11;
  gui::MenuItem& Set_kidou12;
  gui::MenuItem& Set_kidou13;
  gui::MenuItem& Set_kidou14;
  gui::MenuItem& Set_kidou15;
  gui::MenuItem& Set_kidou16;
  gui::MenuItem& Set_kidou17;
  gui::MenuItem& Set_kidou18;
  gui::MenuItem& Set_kidou20;
  gui::MenuItem& Set_kidou21;
  gui::MenuItem& Set_kidou22;
  gui::MenuItem& Set_kidou23;
  gui::MenuItem& Set_kidou24;
  gui::MenuItem& Set_kidou25;
  gui::MenuItem& Set_kidou26;
  gui::MenuItem& Set_kidou27;
  gui::MenuItem& Set_kidou28;
  gui::MenuItem& Set_kidou30;
  gui::MenuItem& mp1;
  gui::MenuItem& mp2;
  gui::MenuItem& mp3;
  gui::MenuItem& mp4;
  gui::MenuItem& mp5;
  gui::MenuItem& mp6;
  gui::MenuItem& mp7;
  gui::MenuItem& mp8;
  gui::MenuItem& mp10;
  gui::MenuItem& mp11;
  gui::MenuItem& mp12;
  gui::MenuItem& mp13;
  gui::MenuItem& mp14;
  gui::MenuItem& mp15;
  gui::MenuItem& mp16;
  gui::MenuItem& mp17;
  gui::MenuItem& mp18;
  gui::MenuItem& mp20;
  gui::MenuItem& mp21;
  gui::MenuItem& mp22;
  gui::MenuItem& mp23;
  gui::MenuItem& mp24;
  gui::MenuItem& mp25;
  gui::MenuItem& mp26;
  gui::MenuItem& mp27;
  gui::MenuItem& mp28;
  gui::MenuItem& mp30;
  gui::MenuItem& p_param;
  gui::MenuItem& s_set;
  gui::MenuItem& Output_1;
  gui::Panel& B_shokyo;
  gui::Panel& button7;
  gui::Panel& B_Start;
  gui::Panel& smooz;
  gui::MenuItem& RfOvant;
  gui::MenuItem& QvOvant1;  // file menu: design data read
  gui::MenuItem& Read_Qvovant_GUI;  // item of RfOvant
  gui::MenuItem& Read_Para_And_QV;
  gui::MenuItem& Read_Para;
};

}  // namespace ui
