// The main window's solver settings panel, batch panel with its slot rows, OpenFOAM panel and
// solver paths.
// A part of TForm1 for code that uses only these controls: its header does not change when
// other controls of the window do. ui::Forms gives it as `form1_solver`; the controls
// themselves are made by TForm1, in its order.
#pragma once

#include "gui/widgets.h"

namespace ui {

struct TForm1;

struct TForm1_solver {
  explicit TForm1_solver(TForm1& f);
  gui::Edit& E_Front;  // FrontISTR program; its font colour marks the analysis kind
  gui::Edit& E_CAL;  // font colour red: a .msh file is read as CalculiX
  // Batch panel: one row of boxes per slot 1..8, the thermal-stress rows, captions and options.
  gui::Edit& bfe1;
  gui::Edit& bfe2;
  gui::Edit& bfe3;
  gui::Edit& bfe4;
  gui::Edit& bfe5;
  gui::Edit& bfe6;
  gui::Edit& bfe7;
  gui::Edit& bfe8;
  gui::Edit& you1;
  gui::Edit& you2;
  gui::Edit& you3;
  gui::Edit& you4;
  gui::Edit& you5;
  gui::Edit& you6;
  gui::Edit& you7;
  gui::Edit& you8;
  gui::Edit& jika1;
  gui::Edit& jika2;
  gui::Edit& jika3;
  gui::Edit& jika4;
  gui::Edit& jika5;
  gui::Edit& jika6;
  gui::Edit& jika7;
  gui::Edit& jika8;
  gui::CheckBox& cdata_1;
  gui::CheckBox& cdata_2;
  gui::CheckBox& Cdata_3;
  gui::CheckBox& Cdata_4;
  gui::CheckBox& cdata_5;
  gui::CheckBox& cdata_6;
  gui::CheckBox& cdata_7;
  gui::CheckBox& cdata_8;
  gui::Edit& Static_1;
  gui::Edit& Static_2;
  gui::Edit& Static_3;
  gui::Edit& Static_4;
  gui::Edit& Static_5;
  gui::Edit& Static_6;
  gui::Edit& Static_7;
  gui::Edit& Static_8;
  gui::Edit& syou1;
  gui::Edit& syou2;
  gui::Edit& syou3;
  gui::Edit& syou4;
  gui::Edit& syou5;
  gui::Edit& syou6;
  gui::Edit& syou7;
  gui::Edit& syou8;
  gui::Edit& stime1;
  gui::Edit& stime2;
  gui::Edit& stime3;
  gui::Edit& stime4;
  gui::Edit& stime5;
  gui::Edit& stime6;
  gui::Edit& stime7;
  gui::Edit& stime8;
  gui::Label& batch_label_1;
  gui::Label& Batch_label_Y1;
  gui::Label& batch_label_2;
  gui::Label& Batch_label_Y2;
  gui::Label& batch_label_c;
  gui::Panel& batch_Panel_n;
  gui::Panel& batch_Panel_n2;
  gui::Panel& Panel5;
  gui::Panel& shudou;
  gui::RadioButton& Radio_netu_nomi;
  gui::RadioButton& radio_Stress;
  gui::RadioButton& save_ondo_radio;
  gui::RadioButton& Delete_ondo_radio;
  gui::CheckBox& CheckBox2;
  gui::MenuItem& bpanel_h;
  // Solver settings panel: the solver choice, program paths and their options.
  gui::Panel& a_panel;
  gui::RadioButton& rsol_nei;
  gui::RadioButton& Rsol_Marc;
  gui::RadioButton& Rsol_Front;
  gui::RadioButton& Rsol_ABAQ;
  gui::RadioButton& rsol_cal;
  gui::RadioButton& rsol_elf;
  gui::RadioButton& Rsol_other;
  gui::Edit& E_Spooles;
  gui::Edit& T_Spooles;
  gui::Edit& t_Cal;
  gui::Edit& E_Nis;
  gui::Edit& e_NEi;
  gui::Edit& E_ABAQ;
  gui::Edit& T_Nei;
  gui::Edit& T_Nis;
  gui::ComboBox& c_cal;
  gui::ComboBox& C_Spooles;
  gui::ComboBox& C_Front;
  gui::ComboBox& C_ABAQ;
  gui::ComboBox& vsn_use;
  gui::ComboBox& c_NEi;
  gui::ComboBox& C_NIS;
  // Solver settings panel: the check buttons of the rows (lowered: the row's check passed),
  // the ELF and blueCFD rows' path and mode, the CalculiX version boxes and the template box.
  gui::Panel& P_NEi;
  gui::Panel& P_Nis;
  gui::Panel& P_Marc;
  gui::Panel& P_ABAQ;
  gui::Panel& p_front;
  gui::Panel& p_cal;
  gui::Panel& P_spooles;
  gui::Panel& P_ELF;
  gui::Panel& P_blue;
  gui::Edit& E_ELF;
  gui::ComboBox& c_elf;
  gui::ComboBox& C_Blue;
  gui::Edit& VE_cal;
  gui::Edit& VE_cal2;
  gui::Edit& Edit23;  // batch-editing template in use
  // Solver settings panel: the remaining rows' label, choice and path boxes, the work-folder
  // group, the caption box, the save and close buttons and the drag handle; outside it the
  // static-solver method box and the main window's buttons that bound or follow the panel.
  gui::Edit& T_Marc;
  gui::ComboBox& C_Marc;
  gui::Edit& E_Marc;
  gui::Edit& t_ABAQ;
  gui::Edit& T_Blue;
  gui::Edit& T_elf;
  gui::Edit& T_Other;
  gui::Panel& SWork_panel;
  gui::Edit& Edit25;  // run batch file name
  gui::Panel& run_limit_label;
  gui::ComboBox& run_limit;  // longest a run may take, in hours
  gui::Panel& panel37;
  gui::Panel& panel38;
  gui::Panel& panel39;
  gui::Edit& data_readg;
  gui::Panel& a_panel3;
  gui::Panel& sol_Set_panel;
  gui::Panel& sol_close_panel;
  gui::Panel& a_panelM;
  gui::ComboBox& Combo_static;
  gui::BitButton& BitBtn_migi;
  gui::BitButton& BitBtn_KHYOUJI_1;
  // The slot rows by number 1..8.
  gui::Edit* const (&slot_file_boxes)[9];
  gui::Edit* const (&slot_size_boxes)[9];
  gui::Edit* const (&slot_time_boxes)[9];
  gui::Edit* const (&slot_stage2_file_boxes)[9];
  gui::Edit* const (&slot_stage2_size_boxes)[9];
  gui::Edit* const (&slot_stage2_time_boxes)[9];
  gui::CheckBox* const (&slot_ticks)[9];
  // OpenFOAM panel, its mesh panel, the solver settings' blueCFD row and the OpenFOAM read items.
  gui::Panel& VTK_PANEL;
  gui::Edit& VTK_E1;
  gui::Edit& VTK_E2;  // the case folder
  gui::Button& VTK_S;
  gui::Button& foam_s;
  gui::Button& Foam_mesh_ReadB;
  gui::ComboBox& vtk_combo;
  gui::Panel& Foa_sol_panel;  // the recognised application
  gui::Panel& foam_mesh_app;  // the case's mesh tool
  gui::Edit& E_Blue;  // blueCFD folder
  gui::Button& DEL_VTK;
  gui::Panel& vtks_panel;  // status line of the OpenFOAM panel
  gui::Button& Read_VTKG2;
  gui::ComboBox& vtk_tcombo;
  gui::Panel& Retry;  // font white: a whole computation
  gui::Button& ControlDict_B;
  gui::Panel& foam_mesh_panel;
  gui::Button& Foam_mesh_makeB;
  gui::MenuItem& SVTK;
  gui::MenuItem& macro_h2;
  gui::RadioButton& Rsol_Blue;
  gui::Memo& Memo_macro_2;  // editor panel (controlDict)
};

}  // namespace ui
