// The main window's parameter and design-data controls: comparison list, reading, display modes,
// information.
// A part of TForm1 for code that uses only these controls: its header does not change when
// other controls of the window do. ui::Forms gives it as `form1_params`; the controls
// themselves are made by TForm1, in its order.
#pragma once

#include "gui/widgets.h"

namespace ui {

struct TForm1;

struct TForm1_params {
  explicit TForm1_params(TForm1& f);
  // The comparison panel's list of references, its button, name panel, column width and the
  // reference value of each item under the value edits.
  gui::ComboBox& hikaku_combo;
  gui::Panel& sansho_set;
  gui::Panel& hikaku_panel;
  gui::Edit& ha01;
  gui::Edit& ha02;
  gui::Edit& ha03;
  gui::Edit& ha04;
  gui::Edit& ha05;
  gui::Edit& ha06;
  gui::Edit& ha07;
  gui::Edit& ha08;
  gui::Edit& ha09;
  gui::Edit& ha10;
  gui::Panel& Batch_Panel;
  gui::ComboBox& elf_real;  // attribute values in use
  // How a model is built after design data or a parameter file were read: provisional or whole.
  gui::ComboBox& idou_combo;
  gui::Panel& kpanel;
  gui::Panel& taiseki_label_1;
  gui::Button& Button5;
  gui::Panel& hyouka_panel_1;  // evaluation strip
  gui::Panel& hyouka_panel_1B;
  gui::Panel& Batch_Panel2;
  gui::Panel& batch_inf;
  gui::MenuItem& k_set;
  // Display modes of the parameter window.
  gui::ComboBox& taiseki_panel;
  gui::Edit& Edit_sunpouhi;  // dimension factor
  gui::Edit& edit_Hijyuu;  // specific gravity
  gui::Edit& taiseki_hyouji;
  gui::Edit& Omosa_hyouji;
  gui::Panel& renzoku;
  gui::OpenDialog& OpenDialog1;
  gui::MenuItem& Script_Demo;
  gui::MenuItem& jyouhou_h;
  // What the design data reader shows: file, versions, calculation count, combustion direction,
  // fin thickness, zone bounds and the header's free text.
  gui::Panel& qv_vn;
  gui::Panel& qv_v0;
  gui::Panel& qv_v2;
  gui::Panel& qv_v3;
  gui::Panel& qv_time;
  gui::Panel& Gyaku;
  gui::Panel& gyaku_panel;
  gui::Label& Label_gyakunen;
  gui::Panel& Qv_panel_2;
  gui::Panel& Panel18;
  gui::Panel& qpanel;
  gui::Panel& Fpanel;
  gui::Panel& fint_mt;
  gui::Panel& ryou_qv;
  gui::Panel& ryou_1SF;
  gui::Panel& ryou_1QV;
  gui::Panel& ryou_2SF;
  gui::Panel& ryou_2QV;
  gui::Panel& para_Panel;
  gui::Edit& para_edit;
  gui::Panel& para_jyouhou;
  gui::CheckBox& b_start_rev;
  gui::Edit& T_Front;  // FrontISTR row label: blue = write control files
  gui::Panel& torikomi;
  gui::Panel& torikomi_2;
  gui::Panel& nyuryoku_but;
  // The exchanger design panel's captions and value boxes that the picture's list copies.
  gui::Label& Label13;
  gui::Label& Label14;
  gui::Label& Label15;
  gui::Label& Label16;
  gui::Label& Label17;
  gui::Label& Label18;
  gui::Panel& Panel8;
  gui::Panel& Panel9;
  gui::Panel& Panel10;
  gui::Panel& Panel11;
  gui::Panel& Panel12;
  gui::Panel& Panel13;
  gui::Panel& Panel14;
  gui::Panel& Panel15;
  gui::Panel& fint_st;
  gui::Panel& Panel16;
  gui::Panel& Panel19;
  gui::Panel& Panel20;
};

}  // namespace ui
