// The main window's menus: view, settings, display, help, output line ends, drawing interval,
// result loading.
// A part of TForm1 for code that uses only these controls: its header does not change when
// other controls of the window do. ui::Forms gives it as `form1_menus`; the controls
// themselves are made by TForm1, in its order.
#pragma once

#include "gui/widgets.h"

namespace ui {

struct TForm1;

struct TForm1_menus {
  explicit TForm1_menus(TForm1& f);
  // Items of the view, settings, display and help menus.
  gui::MenuItem& AutoFucus_set;
  gui::MenuItem& Displacement_ON;
  gui::MenuItem& FsetPost;
  gui::MenuItem& FsetPre;
  gui::MenuItem& N31;
  gui::MenuItem& fsize_9;
  gui::MenuItem& fsize_10;
  gui::MenuItem& fsize_11;
  gui::MenuItem& fsize_12;
  gui::MenuItem& fsize_13;
  gui::MenuItem& fsize_14;
  gui::MenuItem& N38;
  gui::MenuItem& Reading_Result_Data;
  gui::MenuItem& SHELP;
  gui::MenuItem& V_info;
  gui::MenuItem& color_p;
  gui::MenuItem& elem_h;
  gui::MenuItem& enum_h;
  gui::MenuItem& fbyouga;
  gui::MenuItem& fbyougam;
  gui::MenuItem& h_kyoyou;
  gui::MenuItem& h_kyoyou_sita;
  gui::MenuItem& h_kyoyou_ue;
  gui::MenuItem& h_zahyou_0;
  gui::MenuItem& h_zahyou_1;
  gui::MenuItem& h_zahyou_2;
  gui::MenuItem& h_zahyou_3;
  gui::MenuItem& hojyo;
  gui::MenuItem& idouset;
  gui::MenuItem& jiku_h;
  gui::MenuItem& jyoumen_v;
  gui::MenuItem& kankaku;
  gui::MenuItem& kidou_mac;
  gui::MenuItem& midouset;
  gui::MenuItem& nbyouga;
  gui::MenuItem& nbyougam;
  gui::MenuItem& node_h;
  gui::MenuItem& node_h2;
  gui::MenuItem& para_h;
  gui::MenuItem& para_nashi;
  gui::MenuItem& para_nomi;
  gui::MenuItem& para_tomo;
  gui::MenuItem& shoumen_v;
  gui::MenuItem& sokumen_v;
  gui::MenuItem& AutoFocus1;  // fit centre and scale
  gui::MenuItem& AutoSize1;  // fit the scale
  gui::MenuItem& solid;
  gui::MenuItem& spanel_0;
  gui::MenuItem& spanel_1;
  gui::MenuItem& spanel_2;
  gui::MenuItem& spanel_3;
  gui::MenuItem& tbyouga;
  gui::MenuItem& touroku_x;
  gui::MenuItem& Display;
  gui::MenuItem& File1;
  gui::MenuItem& settei;
  gui::MenuItem& Read;
  gui::MenuItem& Dread;
  gui::MenuItem& y_solve;
  gui::MenuItem& read_nisa_nas;
  // Output menu: the line-end pair (only the tick moves) and the output list's draw panels.
  gui::MenuItem& Unix1;
  gui::MenuItem& Unix2;
  gui::Panel& Out_BT_Red;
  gui::Panel& out_BT_Blue;
  // Drawing interval menu: the ticked item is the interval of script runs.
  gui::MenuItem& K5;
  gui::MenuItem& K10;
  gui::MenuItem& K20;
  gui::MenuItem& K30;
  gui::MenuItem& K40;
  gui::MenuItem& K50;
  gui::MenuItem& K100;
  gui::MenuItem& K200;
  gui::MenuItem& K500;
  gui::MenuItem& K1000;
  gui::MenuItem& K2000;
  gui::MenuItem* const (&drawing_interval_items)[11];
  // The settings strip at the right of the top row: "設定保存" and "終了".
  gui::Panel& Panel51;
  gui::Panel& Panel53;
  gui::MenuItem& Read_para_4;
  gui::MenuItem& out_tvx_2;
  gui::MenuItem& out_tvx_1;
  gui::MenuItem& Tolvanrix_HO;  // "Tolvanrix標準"
  gui::SaveDialog& SaveDialog1;
  gui::MenuItem& output_3;
  gui::MenuItem& out_kinkyuu;
  // Result loading: the loaded file's name, the placement buttons, the result menus' items.
  gui::Panel& fname_genzai;
  gui::Panel& migi;
  gui::Panel& hida;
  gui::MenuItem& FIX1;
};

}  // namespace ui
