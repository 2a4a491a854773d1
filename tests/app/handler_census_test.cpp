// Every event handler that the program's design names for a control of a window is attached to
// that control once the windows are set up: a control shown and clickable that does nothing is
// a gap, and this table names it.
#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <sstream>
#include <string>

#include "app/info_window.h"
#include "app/main_window.h"
#include "core/state.h"
#include "core/view_state.h"
#include "platform/platform.h"
#include "support/run_script.h"
#include "forms/TForm1.h"
#include "forms/forms.h"
#include "gui/widgets.h"
#include "support/test_state.h"
#include "ui/prepost_panel.h"

namespace {

// Sets up the program's windows and checks their event handlers in two passes: that they are
// attached, and that firing some of them changes what the windows show. A row names a window, a
// control and an event; the check turns it into an empty text or a reason. The second test repeats
// the window set-up for each of its rows, loads a small model, and compares a text dump of the
// windows from before and after the handler runs. Both tests need the whole set-up to have run
// first, since a callback not yet set reads as a gap.
struct Row {
  // Compared with the window's own name() by plain string equality, so case counts: "HELP" finds
  // the help window and "Help" would give "no window".
  const char* form;
  // The word "Form" is matched exactly before any control is looked up, so a row such as {"Form1",
  // "Form", "Show"} is answered by the window's callbacks and not by its controls.
  const char* control;  // "Form": the window's own event
  // One of the event words that check() compares against. The sets differ: "CanResize" and "Show"
  // are known only for a window, "DblClick" and "Change" only for a control. A word unknown on its
  // side gives "not attached", so a misspelt event shows up as a failure and is not skipped.
  const char* event;
};

// (form, control, event): every handler named for a control of a window, its event by the
// handler's name or its table. Handlers that name no control (routines called by other code,
// items no control names) and handlers that do nothing are left out.
const Row kHandlers[] = {
    {"Form1", "Teisi", "Click"}, {"Form1", "Cal_Mar_Nei_Iter_read", "Click"},
    {"Form1", "Capa_Start", "Click"}, {"Form1", "ENE1", "Click"}, {"Form1", "ENE2", "Click"},
    {"Form1", "ENE3", "Click"}, {"Form1", "ENU1", "Click"}, {"Form1", "ENU2", "Click"},
    {"Form1", "ENU3", "Click"}, {"Form1", "END1", "Click"}, {"Form1", "END2", "Click"},
    {"Form1", "END3", "Click"}, {"Form1", "NER1", "Click"}, {"Form1", "NER2", "Click"},
    {"Form1", "NER3", "Click"}, {"Form1", "Edit49", "Change"}, {"Form1", "Form", "Close"},
    {"Form1", "macro_h", "Click"}, {"Form1", "Read_para_Tolva", "Click"}, {"Form1", "f4_edit_set", "Click"},
    {"Form1", "jyouhou_h", "Click"}, {"Form1", "gcopy", "Click"}, {"Form1", "output_3", "Click"},
    {"Form1", "Form", "MouseDown"}, {"Form1", "Form", "MouseMove"}, {"Form1", "Form", "MouseUp"},
    {"Form1", "Output_2", "Click"}, {"Form1", "Unix1", "Click"}, {"Form1", "Unix2", "Click"},
    {"Form1", "out_tvx_1", "Click"}, {"Form1", "out_tvx_2", "Click"}, {"Form1", "out_kinkyuu", "Click"},
    {"Form1", "Read_Tvx", "Click"}, {"Form1", "Combo_OUT", "Click"}, {"Form1", "Combo_OUT", "Change"},
    {"Form1", "Out_BT_Red", "Click"}, {"Form1", "out_BT_Blue", "Click"}, {"Form1", "rireki_set_no", "Click"},
    {"Form1", "rireki_set_yes", "Click"}, {"Form1", "Rireki_group", "Click"}, {"Form1", "nbyouga", "Click"},
    {"Form1", "tbyouga", "Click"}, {"Form1", "fbyouga", "Click"}, {"Form1", "nbyougam", "Click"},
    {"Form1", "fbyougam", "Click"}, {"Form1", "teikei_setp", "Click"}, {"Form1", "BitBtn1", "Click"},
    {"Form1", "BitBtn2", "Click"}, {"Form1", "BitBtn_hida", "Click"}, {"Form1", "BitBtn_migi", "Click"},
    {"Form1", "BitBtn_ueue", "Click"}, {"Form1", "BitBtn_sita", "Click"}, {"Form1", "B_Start", "Click"},
    {"Form1", "bch_wait", "Click"}, {"Form1", "shudou", "Click"}, {"Form1", "Output_1", "Click"},
    {"Form1", "bfe1", "DblClick"}, {"Form1", "bfe2", "DblClick"}, {"Form1", "bfe3", "DblClick"},
    {"Form1", "bfe4", "DblClick"}, {"Form1", "bfe5", "DblClick"}, {"Form1", "bfe6", "DblClick"},
    {"Form1", "bfe7", "DblClick"}, {"Form1", "bfe8", "DblClick"}, {"Form1", "cdata_1", "Click"},
    {"Form1", "jika1", "DblClick"}, {"Form1", "you1", "DblClick"}, {"Form1", "jika2", "DblClick"},
    {"Form1", "jika3", "DblClick"}, {"Form1", "jika4", "DblClick"}, {"Form1", "jika5", "DblClick"},
    {"Form1", "jika6", "DblClick"}, {"Form1", "jika7", "DblClick"}, {"Form1", "jika8", "DblClick"},
    {"Form1", "you2", "DblClick"}, {"Form1", "you3", "DblClick"}, {"Form1", "you4", "DblClick"},
    {"Form1", "you5", "DblClick"}, {"Form1", "you6", "DblClick"}, {"Form1", "you7", "DblClick"},
    {"Form1", "you8", "DblClick"}, {"Form1", "syou1", "DblClick"}, {"Form1", "syou2", "DblClick"},
    {"Form1", "syou3", "DblClick"}, {"Form1", "syou4", "DblClick"}, {"Form1", "syou5", "DblClick"},
    {"Form1", "syou6", "DblClick"}, {"Form1", "syou7", "DblClick"}, {"Form1", "syou8", "DblClick"},
    {"Form1", "stime1", "DblClick"}, {"Form1", "stime2", "DblClick"}, {"Form1", "stime3", "DblClick"},
    {"Form1", "stime4", "DblClick"}, {"Form1", "stime5", "DblClick"}, {"Form1", "stime6", "DblClick"},
    {"Form1", "stime7", "DblClick"}, {"Form1", "stime8", "DblClick"}, {"Form1", "button7", "Click"},
    {"Form1", "B_shokyo", "Click"}, {"Form1", "bpanel_h", "Click"}, {"Form1", "CheckBox2", "Click"},
    {"Form1", "batch_inf", "Click"}, {"Form1", "Radio_netu_nomi", "Click"}, {"Form1", "radio_Stress", "Click"},
    {"Form1", "y_solve", "Click"}, {"Form1", "sol_Set_panel", "Click"}, {"Form1", "sol_close_panel", "Click"},
    {"Form1", "a_panelM", "MouseDown"}, {"Form1", "a_panelM", "MouseMove"}, {"Form1", "a_panelM", "MouseUp"},
    {"Form1", "c_NEi", "Click"}, {"Form1", "C_NIS", "Click"}, {"Form1", "C_ABAQ", "Click"},
    {"Form1", "c_cal", "Click"}, {"Form1", "d_cal", "Click"}, {"Form1", "C_Spooles", "Click"},
    {"Form1", "c_elf", "Click"}, {"Form1", "C_Blue", "Click"}, {"Form1", "Rsol_Nis", "Click"},
    {"Form1", "Rsol_other", "Click"}, {"Form1", "E_ELF", "Click"}, {"Form1", "Combo_static", "Click"},
    {"Form1", "Foam_mesh_makeB", "Click"}, {"Form1", "foam_s", "Click"}, {"Form1", "DEL_VTK", "Click"},
    {"Form1", "P_NEi", "Click"}, {"Form1", "P_Nis", "Click"}, {"Form1", "P_Marc", "Click"},
    {"Form1", "P_ABAQ", "Click"}, {"Form1", "p_front", "Click"}, {"Form1", "p_cal", "Click"},
    {"Form1", "P_spooles", "Click"}, {"Form1", "P_ELF", "Click"}, {"Form1", "P_blue", "Click"},
    {"Form1", "e_NEi", "DblClick"}, {"Form1", "c_NEi", "DblClick"}, {"Form1", "E_Front", "DblClick"},
    {"Form1", "E_Spooles", "DblClick"}, {"Form1", "E_CAL", "DblClick"}, {"Form1", "c_cal", "DblClick"},
    {"Form1", "E_ELF", "DblClick"}, {"Form1", "E_Blue", "DblClick"}, {"Form1", "ControlDict_B", "Click"},
    {"Form1", "Read_star", "Click"}, {"Form1", "Read_univ", "Click"}, {"Form1", "Read_Nisa", "Click"},
    {"Form1", "Read_nas", "Click"}, {"Form1", "Read_Marc", "Click"}, {"Form1", "Read_ABAQ", "Click"},
    {"Form1", "Read_Msh", "Click"}, {"Form1", "Read_Adv", "Click"}, {"Form1", "readELF_MEG", "Click"},
    {"Form1", "read_atlas", "Click"}, {"Form1", "VTK_PANEL", "MouseDown"}, {"Form1", "VTK_E2", "Click"},
    {"Form1", "VTK_S", "Click"}, {"Form1", "vtks_panel", "Click"}, {"Form1", "Read_VTKG2", "Click"},
    {"Form1", "Foa_sol_panel", "MouseDown"}, {"Form1", "foam_mesh_panel", "MouseDown"},
    {"Form1", "foam_mesh_app", "DblClick"}, {"Form1", "Foam_mesh_ReadB", "Click"}, {"Form1", "Retry", "Click"},
    {"Form1", "BitBtn3", "Click"}, {"Form1", "BitBtn8", "Click"}, {"Form1", "kidou_mac", "Click"},
    {"Form1", "ReadOneByeOne", "Click"}, {"Form1", "ReadWhole", "Click"}, {"Form1", "Dread", "Click"},
    {"Form1", "Dread_2", "Click"}, {"Form1", "rsol_nei", "Click"}, {"Form1", "Rsol_Front", "Click"},
    {"Form1", "Rsol_Marc", "Click"}, {"Form1", "Rsol_ABAQ", "Click"}, {"Form1", "rsol_cal", "Click"},
    {"Form1", "rsol_elf", "Click"}, {"Form1", "osens", "Click"}, {"Form1", "N38", "Click"},
    {"Form1", "zah_set_hozon", "Click"}, {"Form1", "color_p", "Click"}, {"Form1", "mesh_but", "Click"},
    {"Form1", "face_label", "Click"}, {"Form1", "NE_set_byouga_but_blue", "Click"},
    {"Form1", "NE_set_byouga_but_Red", "Click"}, {"Form1", "Combo_NE", "Click"},
    {"Form1", "surface_blue", "Click"}, {"Form1", "surface_red", "Click"}, {"Form1", "Pset_FM0", "Click"},
    {"Form1", "Pset_FM3", "Click"}, {"Form1", "Edit_box", "MouseDown"}, {"Form1", "Edit_box", "MouseMove"},
    {"Form1", "Edit_box", "MouseUp"}, {"Form1", "Panel55", "Click"}, {"Form1", "shoumen_v", "Click"},
    {"Form1", "sokumen_v", "Click"}, {"Form1", "jyoumen_v", "Click"}, {"Form1", "AutoSize1", "Click"},
    {"Form1", "AutoFocus1", "Click"}, {"Form1", "BitBtn_chuo", "Click"}, {"Form1", "node_h", "Click"},
    {"Form1", "node_h2", "Click"}, {"Form1", "elem_h", "Click"}, {"Form1", "ComboBox8", "Click"},
    {"Form1", "idou_combo", "Click"}, {"Form1", "kakudai_combo", "Click"}, {"Form1", "kakudai_combo", "KeyUp"},
    {"Form1", "K5", "Click"}, {"Form1", "K2000", "Click"}, {"Form1", "Combo_kankaku", "Change"},
    {"Form1", "ik_idou", "Click"}, {"Form1", "zent_hyouji", "Click"}, {"Form1", "ent_hyouji", "Click"},
    {"Form1", "entou_small", "Click"}, {"Form1", "Entou_Large", "Click"}, {"Form1", "zahyou_1_ue", "Click"},
    {"Form1", "zahyou_1_ue2", "Click"}, {"Form1", "zahyou_2_st", "Click"}, {"Form1", "zahyou_2_st2", "Click"},
    {"Form1", "spanel_1", "Click"}, {"Form1", "spanel_3", "Click"}, {"Form1", "Pane_1", "Click"},
    {"Form1", "pane_6", "Click"}, {"Form1", "jiku_h", "Click"}, {"Form1", "Edit11", "Click"},
    {"Form1", "Combo_men", "Click"}, {"Form1", "data_Edit_combo", "Click"}, {"Form1", "tr1", "Click"},
    {"Form1", "tr6", "Click"}, {"Form1", "zah_set_end", "Click"}, {"Form1", "keisan_voL", "Click"},
    {"Form1", "taiseki_panel", "Click"}, {"Form1", "men_panel", "Click"}, {"Form1", "Edit_sunpouhi", "Click"},
    {"Form1", "edit_Hijyuu", "Click"}, {"Form1", "nyuryoku_but", "Click"}, {"Form1", "Panel40", "Click"},
    {"Form1", "i_Panel_3", "Click"}, {"Form1", "elf_real", "Click"}, {"Form1", "h_zahyou_1", "Click"},
    {"Form1", "h_zahyou_2", "Click"}, {"Form1", "h_zahyou_3", "Click"}, {"Form1", "Panel30", "Click"},
    {"Form1", "Form", "CanResize"}, {"Form1", "Form", "Resize"}, {"Form1", "V_info", "Click"},
    {"Form1", "Version_information_Start", "Click"}, {"Form1", "kinkyuu_panel_R1", "Click"},
    {"Form1", "BitBtn_KHYOUJI_1", "Click"}, {"Form1", "Read", "Click"}, {"Form1", "Exit1", "Click"},
    {"Form1", "Script_Demo", "Click"}, {"Form1", "fsize_9", "Click"}, {"Form1", "fsize_14", "Click"},
    {"Form1", "Panel35", "Click"}, {"Form1", "Front_Adv_Keikoku", "Click"},
    {"Form1", "combo_sentaku_num", "Click"}, {"Form1", "Panel_UP", "Click"}, {"Form1", "Panel_DN", "Click"},
    {"Form1", "Location_Teikei", "Click"}, {"Form1", "ComboBox4", "Click"}, {"Form1", "e_zokusei_mat", "Click"},
    {"Form1", "set_min_max_f4", "Click"}, {"Form1", "solid_check", "Click"}, {"Form1", "gokan_set", "Click"},
    {"Form1", "StatusBar1", "Click"}, {"Form1", "SHELP", "Click"}, {"Form1", "HELP_EX", "Click"},
    {"Form1", "Shell_4", "Click"}, {"Form1", "solid_4", "Click"}, {"Form1", "scrip_sets", "Click"},
    {"Form1", "FIX1", "Click"}, {"Form1", "BitBtn13", "Click"}, {"Form1", "BitBtn14", "Click"},
    {"Form1", "BitBtn15", "Click"}, {"Form1", "BitBtn16", "Click"}, {"Form1", "BitBtn22", "Click"},
    {"Form1", "BitBtn21", "Click"}, {"Form1", "Button5", "Click"}, {"Form1", "read_mac_2", "Click"},
    {"Form1", "list_renzoku", "Click"}, {"Form1", "list_renzoku", "DblClick"}, {"Form1", "ken_b2", "Click"},
    {"Form1", "ken_b1", "Click"}, {"Form1", "Panel24", "Click"}, {"Form1", "Memo_macro_2", "MouseDown"},
    {"Form1", "Memo_macro_2", "KeyPress"}, {"Form1", "e_panel", "MouseDown"}, {"Form1", "renzoku", "Click"},
    {"Form1", "macro_h2", "Click"}, {"Form1", "Set_kidou2", "Click"}, {"Form1", "Set_kidou3", "Click"},
    {"Form1", "Set_kidou4", "Click"}, {"Form1", "Set_kidou5", "Click"}, {"Form1", "Set_kidou6", "Click"},
    {"Form1", "Set_kidou7", "Click"}, {"Form1", "Set_kidou8", "Click"}, {"Form1", "Set_kidou9", "Click"},
    {"Form1", "Set_kidou10", "Click"}, {"Form1", "Set_kidou11", "Click"}, {"Form1", "Set_kidou12", "Click"},
    {"Form1", "Set_kidou13", "Click"}, {"Form1", "Set_kidou14", "Click"}, {"Form1", "Set_kidou15", "Click"},
    {"Form1", "Set_kidou16", "Click"}, {"Form1", "Set_kidou17", "Click"}, {"Form1", "Set_kidou18", "Click"},
    {"Form1", "Set_kidou19", "Click"}, {"Form1", "Set_kidou20", "Click"}, {"Form1", "Set_kidou21", "Click"},
    {"Form1", "Set_kidou22", "Click"}, {"Form1", "Set_kidou23", "Click"}, {"Form1", "Set_kidou24", "Click"},
    {"Form1", "Set_kidou25", "Click"}, {"Form1", "Set_kidou26", "Click"}, {"Form1", "Set_kidou27", "Click"},
    {"Form1", "Set_kidou28", "Click"}, {"Form1", "Set_kidou29", "Click"}, {"Form1", "Set_kidou30", "Click"},
    {"Form1", "set_kidou1", "Click"}, {"Form1", "mp1", "Click"}, {"Form1", "mp2", "Click"},
    {"Form1", "mp3", "Click"}, {"Form1", "mp4", "Click"}, {"Form1", "mp5", "Click"}, {"Form1", "mp6", "Click"},
    {"Form1", "mp7", "Click"}, {"Form1", "mp8", "Click"}, {"Form1", "mp9", "Click"}, {"Form1", "mp10", "Click"},
    {"Form1", "mp11", "Click"}, {"Form1", "mp12", "Click"}, {"Form1", "mp13", "Click"},
    {"Form1", "mp14", "Click"}, {"Form1", "mp15", "Click"}, {"Form1", "mp16", "Click"},
    {"Form1", "mp17", "Click"}, {"Form1", "mp18", "Click"}, {"Form1", "mp19", "Click"},
    {"Form1", "mp20", "Click"}, {"Form1", "mp21", "Click"}, {"Form1", "mp22", "Click"},
    {"Form1", "mp23", "Click"}, {"Form1", "mp24", "Click"}, {"Form1", "mp25", "Click"},
    {"Form1", "mp26", "Click"}, {"Form1", "mp27", "Click"}, {"Form1", "mp28", "Click"},
    {"Form1", "mp29", "Click"}, {"Form1", "mp30", "Click"}, {"Form1", "e_mac_1", "Click"},
    {"Form1", "e_mac_2", "Click"}, {"Form1", "e_mac_3", "Click"}, {"Form1", "e_mac_4", "Click"},
    {"Form1", "e_mac_5", "Click"}, {"Form1", "e_mac_6", "Click"}, {"Form1", "e_mac_7", "Click"},
    {"Form1", "e_mac_8", "Click"}, {"Form1", "e_mac_9", "Click"}, {"Form1", "e_mac_10", "Click"},
    {"Form1", "e_mac_11", "Click"}, {"Form1", "e_mac_12", "Click"}, {"Form1", "e_mac_13", "Click"},
    {"Form1", "e_mac_14", "Click"}, {"Form1", "e_mac_15", "Click"}, {"Form1", "e_mac_16", "Click"},
    {"Form1", "e_mac_17", "Click"}, {"Form1", "e_mac_18", "Click"}, {"Form1", "e_mac_19", "Click"},
    {"Form1", "e_mac_20", "Click"}, {"Form1", "e_mac_21", "Click"}, {"Form1", "e_mac_22", "Click"},
    {"Form1", "e_mac_23", "Click"}, {"Form1", "e_mac_24", "Click"}, {"Form1", "e_mac_25", "Click"},
    {"Form1", "e_mac_26", "Click"}, {"Form1", "e_mac_27", "Click"}, {"Form1", "e_mac_28", "Click"},
    {"Form1", "e_mac_29", "Click"}, {"Form1", "e_mac_30", "Click"}, {"Form1", "s_set", "Click"},
    {"Form1", "yusen", "Click"}, {"Form1", "Design_panel", "Click"}, {"Form1", "design_combo", "Click"},
    {"Form1", "design_color", "Click"}, {"Form1", "m_idou", "Click"}, {"Form1", "CheckBox1", "Click"},
    {"Form1", "migi", "Click"}, {"Form1", "hida", "Click"}, {"Form1", "naka", "Click"},
    {"Form1", "para_combo", "Click"}, {"Form1", "Edit1", "Change"}, {"Form1", "Edit10", "Change"},
    {"Form1", "Edit1", "Click"}, {"Form1", "Edit10", "Click"}, {"Form1", "Editk", "Click"},
    {"Form1", "para_edit", "DblClick"}, {"Form1", "para_jyouhou", "Click"},
    {"Form1", "para_jyouhou", "DblClick"}, {"Form1", "Button1", "Click"}, {"Form1", "Button4", "Click"},
    {"Form1", "Button8", "Click"}, {"Form1", "qv_kari", "Click"}, {"Form1", "qv_zentai", "Click"},
    {"Form1", "para_tomo", "Click"}, {"Form1", "para_nomi", "Click"}, {"Form1", "para_nashi", "Click"},
    {"Form1", "k_set", "Click"}, {"Form1", "p_param", "Click"}, {"Form1", "Panel26", "Click"},
    {"Form1", "Panel26", "MouseMove"}, {"Form1", "sansho_set", "Click"}, {"Form1", "hikaku_combo", "Click"},
    {"Form1", "hikaku_combo", "DblClick"}, {"Form1", "hikaku_panel", "DblClick"},
    {"Form1", "Read_para_4", "Click"}, {"Form1", "read_para_QZ_Nomi", "Click"},
    {"Form1", "Read_Para_And_QV", "Click"}, {"Form1", "QvOvant1", "Click"},
    {"Form1", "Read_Qvovant_GUI", "Click"}, {"Form1", "Read_Para", "Click"}, {"Form1", "Para_red", "Click"},
    {"Form1", "para_blue", "Click"}, {"Form1", "ComboBox10", "Click"}, {"Form1", "Pset_FM1", "Click"},
    {"Form1", "Pset_FM2", "Click"}, {"Form1", "K10", "Click"}, {"Form1", "K20", "Click"},
    {"Form1", "K30", "Click"}, {"Form1", "K40", "Click"}, {"Form1", "K50", "Click"}, {"Form1", "K100", "Click"},
    {"Form1", "K200", "Click"}, {"Form1", "K500", "Click"}, {"Form1", "K1000", "Click"},
    {"Form1", "spanel_2", "Click"}, {"Form1", "Pane_2", "Click"}, {"Form1", "Pane_3", "Click"},
    {"Form1", "Pane_4", "Click"}, {"Form1", "Pane_5", "Click"}, {"Form1", "tr2", "Click"},
    {"Form1", "tr3", "Click"}, {"Form1", "tr4", "Click"}, {"Form1", "tr5", "Click"},
    {"Form1", "fsize_10", "Click"}, {"Form1", "fsize_11", "Click"}, {"Form1", "fsize_12", "Click"},
    {"Form1", "fsize_13", "Click"}, {"Form1", "Edit2", "Change"}, {"Form1", "Edit3", "Change"},
    {"Form1", "Edit4", "Change"}, {"Form1", "Edit5", "Change"}, {"Form1", "Edit6", "Change"},
    {"Form1", "Edit7", "Change"}, {"Form1", "Edit8", "Change"}, {"Form1", "Edit9", "Change"},
    {"Form1", "Edit2", "Click"}, {"Form1", "Edit3", "Click"}, {"Form1", "Edit4", "Click"},
    {"Form1", "Edit5", "Click"}, {"Form1", "Edit6", "Click"}, {"Form1", "Edit7", "Click"},
    {"Form1", "Edit8", "Click"}, {"Form1", "Edit9", "Click"},
    {"Form2", "Sakusei_Start", "Click"}, {"Form2", "quit_1kt", "DblClick"}, {"Form2", "quit_2kt", "DblClick"},
    {"Form2", "quit_up", "Click"}, {"Form2", "quit_down", "Click"}, {"Form2", "Pick_button", "Click"},
    {"Form2", "Form", "Show"}, {"Form2", "Form", "Close"},
    {"Form2", "open_btn", "Click"}, {"Form2", "macro1", "Click"}, {"Form2", "macro2", "Click"},
    {"Form2", "macro3", "Click"}, {"Form2", "macro4", "Click"}, {"Form2", "macro5", "Click"},
    {"Form2", "macro6", "Click"}, {"Form2", "macrok1", "Click"}, {"Form2", "macrok2", "Click"},
    {"Form2", "macrok3", "Click"}, {"Form2", "macrok4", "Click"}, {"Form2", "macrok5", "Click"},
    {"Form2", "macrok6", "Click"}, {"Form2", "m_saku", "Click"}, {"Form2", "m_sakua", "Click"},
    {"Form2", "Save2", "Click"}, {"Form2", "SaveBtn", "Click"}, {"Form2", "Save1", "Click"},
    {"Form2", "Pre", "Click"}, {"Form2", "Post", "Click"}, {"Form2", "S_shuryou", "Click"},
    {"Form2", "shuryou", "Click"}, {"Form2", "tandoku", "Click"}, {"Form2", "tan_rp", "Click"},
    {"Form2", "ren_RP", "Click"}, {"Form2", "renzoku", "Click"}, {"Form2", "tandoku_post", "Click"},
    {"Form2", "tan_r6", "Click"}, {"Form2", "Trace_draw", "Click"}, {"Form2", "kinkyuu_panel_5", "Click"},
    {"Form2", "quit_combo", "Change"}, {"Form2", "translate_eng", "Click"}, {"Form2", "HELP1", "Click"},
    {"Form2", "HELP_REN_ON", "Click"}, {"Form2", "HELP_REN_OF", "Click"}, {"Form2", "Versioninfo", "Click"},
    {"Form2", "cbutton", "Click"}, {"Form2", "Form", "CanResize"}, {"Form2", "Form", "Resize"},
    {"Form2", "Form", "MouseDown"}, {"Form2", "Form", "MouseMove"}, {"Form2", "Form", "MouseUp"},
    {"Form2", "style_t", "Click"}, {"Form2", "style_y", "Click"}, {"Form2", "style_p", "Click"},
    {"Form2", "Style_Radio", "Click"}, {"Form2", "Style_Set_M", "Click"}, {"Form2", "CLOSE_STYLE", "Click"},
    {"Form2", "Fsize_9", "Click"}, {"Form2", "Fsize_14", "Click"}, {"Form2", "Button1", "Click"},
    {"Form2", "Edit_Num", "Click"}, {"Form2", "teisi", "Click"}, {"Form2", "kinkyuu_panel_4", "Click"},
    {"Form2", "List_file", "Click"}, {"Form2", "List_Shori_File", "Click"}, {"Form2", "trans_form1", "Click"},
    {"Form2", "Fsize_10", "Click"}, {"Form2", "Fsize_11", "Click"}, {"Form2", "Fsize_12", "Click"},
    {"Form2", "Fsize_13", "Click"},
    {"Form3", "Panel5", "Click"}, {"Form3", "color_ListBox", "Click"},
    {"Form3", "shut", "Click"},
    {"Form4", "Form", "MouseMove"}, {"Form4", "ELF_min_1", "Click"}, {"Form4", "ELF_min_6", "Click"},
    {"Form4", "ELF_max_1", "Click"}, {"Form4", "ELF_max_6", "Click"}, {"Form4", "ComboBox_1", "Change"},
    {"Form4", "Form", "Show"}, {"Form4", "nsel_b_1", "Click"},
    {"Form4", "nsel_b_2", "Click"}, {"Form4", "nsel_b_3", "Click"}, {"Form4", "nsel_b_4", "Click"},
    {"Form4", "nsel_b_5", "Click"}, {"Form4", "nsel_b_6", "Click"}, {"Form4", "nsel_r_1", "Click"},
    {"Form4", "nsel_r_2", "Click"}, {"Form4", "nsel_r_3", "Click"}, {"Form4", "nsel_r_4", "Click"},
    {"Form4", "nsel_r_5", "Click"}, {"Form4", "nsel_r_6", "Click"}, {"Form4", "esel_b_1", "Click"},
    {"Form4", "esel_b_2", "Click"}, {"Form4", "esel_b_3", "Click"}, {"Form4", "esel_b_4", "Click"},
    {"Form4", "esel_b_5", "Click"}, {"Form4", "esel_b_6", "Click"}, {"Form4", "esel_r_1", "Click"},
    {"Form4", "esel_r_2", "Click"}, {"Form4", "esel_r_3", "Click"}, {"Form4", "esel_r_4", "Click"},
    {"Form4", "esel_r_5", "Click"}, {"Form4", "esel_r_6", "Click"}, {"Form4", "v_bangou", "Click"},
    {"Form4", "BitBtn1", "Click"}, {"Form4", "Edit1", "Click"}, {"Form4", "v_zahyou", "Click"},
    {"Form4", "ELF_min_2", "Click"}, {"Form4", "ELF_min_3", "Click"}, {"Form4", "ELF_min_4", "Click"},
    {"Form4", "ELF_min_5", "Click"}, {"Form4", "ELF_max_2", "Click"}, {"Form4", "ELF_max_3", "Click"},
    {"Form4", "ELF_max_4", "Click"}, {"Form4", "ELF_max_5", "Click"}, {"Form4", "ComboBox_2", "Change"},
    {"Form4", "ComboBox_3", "Change"}, {"Form4", "ComboBox_4", "Change"}, {"Form4", "ComboBox_5", "Change"},
    {"Form4", "ComboBox_6", "Change"},
    {"Form5", "Form", "Show"}, {"Form5", "Form", "Close"},
    {"Form5", "Panel5", "Click"}, {"Form5", "Panel4", "Click"}, {"Form5", "xjiku_combo", "Click"},
    {"Form5", "Edit1", "Change"}, {"Form5", "Edit5", "Change"}, {"Form5", "Edit6", "Change"},
    {"Form5", "Edit7", "Change"}, {"Form5", "radio_yaji_ume", "Click"}, {"Form5", "Radio_yaji_sen", "Click"},
    {"Form5", "Zen_PrePo_combo", "Click"},
    {"Form6", "Form", "Close"}, {"Form6", "post_koumoku_combo", "Click"}, {"Form6", "Panel10", "Click"},
    {"Form6", "Edit7", "Click"}, {"Form6", "pcopy_n", "Click"}, {"Form6", "pcopy_ncsv", "Click"},
    {"Form6", "pcopy_e", "Click"}, {"Form6", "teisi", "Click"},
    {"Form7", "Form", "Show"}, {"Form7", "Form", "MouseMove"},
    {"Form7", "BitBtn1", "Click"}, {"Form7", "BitBtn6", "Click"}, {"Form7", "Panel16", "Click"},
    {"Form7", "Panel09", "Click"}, {"Form7", "Panel14", "Click"}, {"Form7", "Panel1", "Click"},
    {"Form7", "Panel6", "Click"}, {"Form7", "sp1", "Click"}, {"Form7", "sp5", "Click"},
    {"Form7", "Panel15", "Click"}, {"Form7", "BitBtn2", "Click"}, {"Form7", "BitBtn3", "Click"},
    {"Form7", "BitBtn4", "Click"}, {"Form7", "BitBtn5", "Click"}, {"Form7", "Panel10", "Click"},
    {"Form7", "Panel11", "Click"}, {"Form7", "Panel12", "Click"}, {"Form7", "Panel13", "Click"},
    {"Form7", "Panel2", "Click"}, {"Form7", "Panel3", "Click"}, {"Form7", "Panel4", "Click"},
    {"Form7", "Panel5", "Click"}, {"Form7", "sp2", "Click"}, {"Form7", "sp3", "Click"},
    {"Form7", "sp4", "Click"},
    {"Form8", "Form", "MouseMove"}, {"Form8", "Form", "Show"}, {"Form8", "Form", "Close"},
    {"Form11", "BitBtn1", "Click"}, {"Form11", "BitBtn2", "Click"}, {"Form11", "b_button", "Click"},
    {"Form11", "BitBtn7", "Click"}, {"Form11", "BitBtn10", "Click"}, {"Form11", "BitBtn11", "Click"},
    {"Form11", "BitBtn8", "Click"}, {"Form11", "BitBtn9", "Click"}, {"Form11", "BitBtn12", "Click"},
    {"Form11", "BitBtn16", "Click"}, {"Form11", "Panel1", "Click"}, {"Form11", "Panel2", "Click"},
    {"Form11", "h_up", "Click"}, {"Form11", "h_down", "Click"}, {"Form11", "Iter", "Click"},
    {"Form11", "Panel5", "Click"}, {"Form11", "post_koumoku_combo", "Change"},
    {"Form11", "ura_omo_combo", "Change"}, {"Form11", "Node_Elem", "Change"},
    {"Form13", "sver_inf", "DblClick"}, {"Form13", "Panel3", "Click"},
    {"Form13", "Form", "Close"},
    {"Form16", "Panel2", "Click"}, {"Form16", "Panel3", "Click"}, {"Form16", "Panel4", "Click"},
    {"Form16", "Panel5", "Click"}, {"Form16", "Form", "Show"}, {"Form16", "Form", "Close"},
    {"Form17", "Form", "Close"}, {"Form17", "Teisi", "Click"}, {"Form17", "kinkyuu_panel_3", "Click"},
    {"Form17", "Panel3", "Click"}, {"Form17", "Panel10", "Click"},
    {"Form17", "Button1", "Click"}, {"Form17", "Button4", "Click"}, {"Form17", "Button8", "Click"},
    {"Form17", "Para_Read", "Click"}, {"Form17", "save", "Click"}, {"Form17", "uwagaki", "Click"},
    {"Form17", "Panel4", "Click"}, {"Form17", "Panel6", "Click"}, {"Form17", "Panel7", "Click"},
    {"Form17", "Repeat_set", "Click"}, {"Form17", "pStyle", "Click"}, {"Form17", "renzoku", "Click"},
    {"Form17", "BitBtn2", "Click"}, {"Form17", "BitBtn3", "Click"}, {"Form17", "ComboBox2", "Click"},
    {"Form17", "ComboBox3", "Click"}, {"Form17", "ComboBox4", "Click"}, {"Form17", "Panel2", "Click"},
    {"Form17", "Label3", "Click"}, {"Form17", "Label4", "Click"}, {"Form17", "Edit1", "Change"},
    {"Form17", "Edit2", "Change"}, {"Form17", "Edit3", "Change"}, {"Form17", "Edit4", "Change"},
    {"Form17", "Edit5", "Change"}, {"Form17", "Edit6", "Change"}, {"Form17", "Edit7", "Change"},
    {"Form17", "Edit8", "Change"}, {"Form17", "Edit9", "Change"}, {"Form17", "Edit10", "Change"},
    {"Form17", "StringGrid1", "Click"}, {"Form17", "StringGridc", "Click"}, {"Form17", "StringGrid2", "Click"},
    {"Form17", "StringGridk", "Click"}, {"Form17", "StringGrid3", "Click"}, {"Form17", "StringGrid4", "Click"},
    {"Form17", "StringGrid5", "Click"}, {"Form17", "cancel_1", "Click"}, {"Form17", "cancel_2", "Click"},
    {"Form17", "koumoku", "Change"}, {"Form17", "Panel1", "Click"},
    {"Form18", "Panel1", "Click"}, {"Form18", "Panel2", "Click"}, {"Form18", "Panel3", "Click"},
    {"Form18", "Panel4", "Click"}, {"Form18", "Panel5", "Click"}, {"Form18", "Panel6", "Click"},
    {"Form18", "Panel7", "Click"}, {"Form18", "Panel8", "Click"}, {"Form18", "Panel9", "Click"},
    {"Form18", "Panel10", "Click"}, {"Form18", "Panel11", "Click"}, {"Form18", "Panel12", "Click"},
    {"Form18", "Panel13", "Click"}, {"Form18", "Panel14", "Click"}, {"Form18", "Panel15", "Click"},
    {"Form18", "PA_IT01", "Click"}, {"Form18", "PA_IT02", "Click"}, {"Form18", "PA_IT03", "Click"},
    {"Form18", "PA_IT04", "Click"}, {"Form18", "PA_IT05", "Click"}, {"Form18", "PA_IT06", "Click"},
    {"Form18", "PA_IT07", "Click"}, {"Form18", "PA_IT08", "Click"}, {"Form18", "PA_IT09", "Click"},
    {"Form18", "PA_IT10", "Click"}, {"Form18", "PA_IT11", "Click"}, {"Form18", "PA_IT12", "Click"},
    {"Form18", "PA_IT13", "Click"}, {"Form18", "PA_IT14", "Click"}, {"Form18", "PA_IT15", "Click"},
    {"Form18", "PB_IT01", "Click"}, {"Form18", "PB_IT02", "Click"}, {"Form18", "PB_IT03", "Click"},
    {"Form18", "PB_IT04", "Click"}, {"Form18", "PB_IT05", "Click"}, {"Form18", "PB_IT06", "Click"},
    {"Form18", "PB_IT07", "Click"}, {"Form18", "PB_IT08", "Click"}, {"Form18", "PB_IT09", "Click"},
    {"Form18", "PB_IT10", "Click"}, {"Form18", "PB_IT11", "Click"}, {"Form18", "PB_IT12", "Click"},
    {"Form18", "PB_IT13", "Click"}, {"Form18", "PB_IT14", "Click"}, {"Form18", "PB_IT15", "Click"},
    {"Form18", "Checkbox10", "Click"}, {"Form18", "label10", "Click"},
    {"HELP", "Form", "Close"}, {"HELP", "Form", "Resize"},
    {"HELP", "BP_1", "Click"}, {"HELP", "BP_6", "Click"}, {"HELP", "ListBox1", "Click"},
    {"HELP", "ListBox2", "Click"}, {"HELP", "ListBox3", "Click"}, {"HELP", "ListBox5", "Click"},
    {"HELP", "ListBox4", "Click"}, {"HELP", "BP_R", "Click"}, {"HELP", "TabControl1", "Change"},
    {"HELP", "BP_2", "Click"}, {"HELP", "BP_3", "Click"}, {"HELP", "BP_4", "Click"}, {"HELP", "BP_5", "Click"},
};

// Walks the application's windows in their own order and hands back the first whose name equals
// the given one. The pointer is only borrowed from the application, so it must not outlive the
// State that holds it.
const gui::Form* form_named(const gui::Application& app, const std::string& name) {
  // The search is linear and runs again for each row. That costs little with this few windows and
  // leaves no index to keep in step with them.
  for (const gui::Form* f : app.forms())
    if (f->name() == name) return f;
  // An unknown name is an ordinary answer here, not an error: check() turns the null into a
  // reason, so callers that skip check() must test the pointer themselves.
  return nullptr;
}

// Empty when the handler is attached, else why not.
std::string check(const gui::Application& app, const Row& r) {
  // The window is found afresh for each row, so check() keeps nothing between calls and rows can
  // stand in any order in the table.
  const gui::Form* f = form_named(app, r.form);
  // This has to come before any use of f, which is null here. The text differs from the two
  // reasons below, so a wrong window name in a row can be told from a wrong control name or an
  // unset callback.
  if (!f) return "no window";
  // The copy into a std::string makes the comparisons below compare characters. With two const
  // char* operands, == would compare addresses.
  const std::string ev = r.event;
  // The window's own events are settled in this branch, which returns at its end, so the word
  // "Form" never reaches the lookup of controls.
  if (std::string(r.control) == "Form") {
    // A "Close" row is met by either of two callbacks. With only on_close_query set, the test is
    // false || true and the row passes. The reverse does not hold: a "CloseQuery" row needs
    // on_close_query itself. The chain stops at the first matching word, and its last branch gives
    // false, so an event word that no window branch knows counts as not attached.
    const bool ok = ev == "Show"        ? bool(f->on_show)
                    : ev == "Close"       ? bool(f->on_close) || bool(f->on_close_query)
                    : ev == "CloseQuery"  ? bool(f->on_close_query)
                    : ev == "CanResize"   ? bool(f->on_can_resize)
                    : ev == "Activate"    ? bool(f->on_activate)
                    : ev == "Resize"      ? bool(f->on_resize)
                    : ev == "MouseDown"   ? bool(f->on_mouse_down)
                    : ev == "MouseMove"   ? bool(f->on_mouse_move)
                    : ev == "MouseUp"     ? bool(f->on_mouse_up)
                    : ev == "KeyDown"     ? bool(f->on_key_down)
                    : ev == "KeyPress"    ? bool(f->on_key_press)
                                          : false;
    // An empty text means success throughout this function. Both callers rely on it, one through
    // empty() and the other by comparing with "".
    return ok ? "" : "not attached";
  }
  // Asked before control() is called, so that a name the window does not have comes back as a
  // reason of its own and the loop over the table can go on to the next row.
  if (!f->declares(r.control)) return "not declared";
  // Only a const reference is taken: check() reads whether callbacks are set and never runs one,
  // so checking one row cannot change the answer for the next.
  const gui::Control& c = f->control(r.control);
  // A choice in a combo box changes its text, which its change handler answers as well.
  const bool combo = dynamic_cast<const gui::ComboBox*>(&c) != nullptr;
  // Each event is tied to its own callback, except that a "Click" row on a combo box also accepts
  // on_change. With only on_change set, a combo box gives false || (true && true) and passes,
  // while another control gives false || (false && true) and is reported. The exception runs one
  // way: a "Change" row is not met by on_click, not even on a combo box.
  const bool ok = ev == "Click"       ? bool(c.on_click) || (combo && bool(c.on_change))
                  : ev == "DblClick"  ? bool(c.on_dbl_click)
                  : ev == "Change"    ? bool(c.on_change)
                  : ev == "Enter"     ? bool(c.on_enter)
                  : ev == "Exit"      ? bool(c.on_exit)
                  : ev == "KeyDown"   ? bool(c.on_key_down)
                  : ev == "KeyUp"     ? bool(c.on_key_up)
                  : ev == "KeyPress"  ? bool(c.on_key_press)
                  : ev == "MouseDown" ? bool(c.on_mouse_down)
                  : ev == "MouseUp"   ? bool(c.on_mouse_up)
                  : ev == "MouseMove" ? bool(c.on_mouse_move)
                  : ev == "Resize"    ? bool(c.on_resize)
                                      : false;
  // The same text is used for an unset callback and for an event word the chain does not know.
  // When a row fails here, look at the spelling of its event as well as at the set-up code.
  return ok ? "" : "not attached";
}

}  // namespace

// Goes through the whole table on one State, which works because check() only reads. The changes
// made on purpose come after the loop, where they can no longer disturb a row.
TEST(HandlerCensus, EveryNamedHandlerIsAttached) {
  // One State serves all rows, so the windows are set up once. The State stays alive to the end of
  // the test, as form_named() and check() hand around pointers and references into it.
  auto st = make_work_folder_state("handler_census", false);
  // The four set-up calls all come before the first check, because a callback that is set later
  // would be reported as missing. The test further down makes the same calls in the same order, so
  // a set-up step added here belongs there too.
  app::FormCreate(*st);
  // Takes the same State as the call before it. The wiring under test is what these calls leave
  // behind in st->gui and its windows, as none of them has a result that is used here.
  app::attach_main_window(*st);
  // The table has rows for several windows besides Form1. Leaving out a set-up call would
  // therefore show up as a run of failures in the loop, not as one clear error at this point.
  app::info_FormCreate(*st);
  // Last of the set-up calls. From here on the callbacks are only read until the loop is done, so
  // the result of the loop describes the windows just as set-up left them.
  ui::FormCreate_18(*st);
  // Guards against a table that has been cut short: with few rows, or with a block lost in an
  // edit, the loop below could pass while checking next to nothing. std::size counts the elements
  // of the array, and the u suffix keeps both sides of the comparison unsigned. The limit is a
  // floor, not the exact number, so adding rows needs no change here.
  ASSERT_GT(std::size(kHandlers), 700u);
  // Rows are taken by reference and in table order, so the failures are listed in the order in
  // which the table groups its windows.
  for (const Row& r : kHandlers) {
    // The reason is kept in a variable because it is used twice, once to decide and once in the
    // message. This also keeps check() to one call for each row.
    const std::string why = check(st->gui, r);
    // ADD_FAILURE is not fatal, so one run names all the gaps and does not stop at the first. A
    // message reads, for example, "Form1.Read Click: not attached", which gives the three fields
    // of the row and then the reason.
    if (!why.empty()) ADD_FAILURE() << r.form << "." << r.control << " " << r.event << ": " << why;
  }
  // A handler taken away is named.
  st->forms.form1.control("Read").on_click = nullptr;
  // Shows that check() can fail: the row for "Read" is in the table and was just checked in the
  // loop, and now that its callback is null the same row must give the reason. This has to stay
  // after the loop, since clearing the callback earlier would make that table row fail. The braces
  // build a temporary Row, and the parentheses of the call keep its commas from splitting the
  // macro's arguments.
  EXPECT_EQ(check(st->gui, {"Form1", "Read", "Click"}), "not attached");
  // The window exists, so the answer comes from the declares() test and not from the lookup of the
  // window. It pins the text that tells a wrong control name apart from an unset callback.
  EXPECT_EQ(check(st->gui, {"Form1", "NoSuchControl", "Click"}), "not declared");
}

namespace {

// Everything of the windows a user can see, as one text: each window's place, caption and state,
// each control's look, texts, items and ticks, the message boxes shown and the picture shown.
std::string seen_by_user(const State& st) {
  // The State is flattened into one text so that two moments can be compared with a plain string
  // comparison. The text is meant only for comparing within one run: nothing parses it, so parts
  // may be added freely as long as the same State always gives the same text.
  std::ostringstream o;
  // Hidden windows are written as well, with a 0 for visible. A handler that opens or closes a
  // window therefore changes at least that digit, and no part of the text appears or vanishes with
  // it.
  for (const gui::Form* f : st.gui.forms()) {
    // The two flags print as digits side by side: "11" is visible and enabled, "01" is hidden but
    // enabled. Place and size follow, so a window that only moves by one pixel already gives
    // another text.
    o << f->name() << ' ' << f->visible << f->enabled << ' ' << f->left << ',' << f->top << ',' << f->width << ','
      << f->height << ' ' << f->caption << ' ' << f->color << '\n';
    // Controls follow the line of their window in the order the window holds them, each on a line
    // that starts with a blank. The name at the start of the line ties a difference to its control
    // when two dumps are read side by side.
    for (const auto& c : f->controls()) {
      // These are the properties that every control has, whatever its class. The font's colour and
      // size are in the line because some commands change only how a text looks, and the bevel
      // because a panel can show its state by its edge alone while its caption stays the same.
      o << ' ' << c->name() << ' ' << c->visible << c->enabled << ' ' << c->left << ',' << c->top << ',' << c->width
        << ',' << c->height << ' ' << c->caption << ' ' << c->color << ' ' << c->font.color << ' ' << c->font.size << ' '
        << c->bevel_outer;
      // What only some classes have is added by trying each cast by itself, with no else between
      // them. A control that fits none adds nothing, and one that fits two of the classes adds
      // both parts. A new kind of control whose state lies outside these classes and the common
      // properties needs a line of its own here, or its changes go unnoticed.
      if (const auto* e = dynamic_cast<const gui::Edit*>(c.get())) o << " t=" << e->text();
      // The whole text of the memo goes in, line ends included, so one control can spread over
      // several lines of the dump. That does no harm, because the dump is compared as a whole and
      // not line by line.
      if (const auto* m = dynamic_cast<const gui::Memo*>(c.get())) o << " t=" << m->text();
      // Three parts, since each can change without the others: the text shown, the index chosen
      // and the list itself. Refilling the list while the same text stays shown still counts as a
      // change.
      if (const auto* b = dynamic_cast<const gui::ComboBox*>(c.get())) o << " t=" << b->text() << ' ' << b->item_index << ' ' << b->items.text();
      // The items come before the index, so a list that is refilled and one where only the
      // selection moves both give a different text.
      if (const auto* l = dynamic_cast<const gui::ListBox*>(c.get())) o << " i=" << l->items.text() << ' ' << l->item_index;
      // For a check box the tick is read through a method, and for a menu item further down from a
      // field. Both are written as "c=" and cannot be confused, as the name of the control starts
      // the line.
      if (const auto* k = dynamic_cast<const gui::CheckBox*>(c.get())) o << " c=" << k->checked();
      // The index stands for the choice of the whole group, so moving from the first to the second
      // button changes this one number.
      if (const auto* r = dynamic_cast<const gui::RadioGroup*>(c.get())) o << " r=" << r->item_index();
      // Ticks of menu items matter here because a command can do no more than move a tick in a
      // menu, with nothing else on its line changing.
      if (const auto* m = dynamic_cast<const gui::MenuItem*>(c.get())) o << " c=" << m->checked;
      // Ends the line of the control after its optional parts, so the parts of one control cannot
      // run into the name of the next.
      o << '\n';
    }
  }
  // Messages and the picture are held outside the windows, so they are added at the end. Messages
  // count by number: one more box turns "boxes 0" into "boxes 1", whatever it says. The picture is
  // represented by its serial and not by its pixels, which keeps the dump short; a handler that
  // only draws is noticed exactly when that serial moves.
  o << "boxes " << st.plat.dialogs.shown.size() << " picture " << st.view.picture_serial << '\n';
  // Returned by value, so the text taken before a handler runs is independent of the State and
  // stays as it was while the handler changes the windows.
  return o.str();
}

}  // namespace

// A handler does what a user sees: on a window set up with a small model, each of these commands
// changes something on the screen (a tick, a window, a look, a text, the picture or a message).
// Handlers that need more than that (a result, a run, a set, a parameter) are left to their own
// tests.
TEST(HandlerCensus, HandlersChangeWhatAUserSees) {
  // Every row here is a "Click", and the code below depends on it: it fires on_click, or on_change
  // if there is none, whatever the event field says. A command belongs in this list only if its
  // effect differs from the state right after set-up, because one that chooses what is already in
  // force leaves the two dumps equal.
  const Row visible[] = {
      {"Form1", "color_p", "Click"},  {"Form1", "fsize_12", "Click"}, {"Form1", "fsize_9", "Click"},
      {"Form1", "Shell_4", "Click"},  {"Form1", "solid_4", "Click"},  {"Form1", "nbyouga", "Click"},
      {"Form1", "fbyouga", "Click"},  {"Form1", "jyouhou_h", "Click"}, {"Form1", "FIX1", "Click"},
      {"Form1", "V_info", "Click"},   {"Form1", "SHELP", "Click"},    {"Form1", "HELP_EX", "Click"},
      {"Form1", "keisan_voL", "Click"}, {"Form1", "taiseki_panel", "Click"}, {"Form1", "BitBtn13", "Click"},
      {"Form1", "BitBtn15", "Click"}, {"Form1", "BitBtn22", "Click"}, {"Form1", "para_nomi", "Click"},
      {"Form1", "nyuryoku_but", "Click"}, {"Form1", "Panel40", "Click"}, {"Form1", "shoumen_v", "Click"},
      {"Form7", "BitBtn1", "Click"},  {"Form7", "Panel16", "Click"},
  };
  // Each row gets its own State, built inside the loop and destroyed at the end of the turn. On a
  // shared State, an earlier command could already have opened the window or moved the tick that a
  // later one is meant to change, and the result would depend on the order of the rows.
  for (const Row& r : visible) {
    // The folder name is the same in every turn. The State of the turn before has gone out of
    // scope by then, so no two of them exist at the same time.
    auto st = make_work_folder_state("handler_seen", false);
    // The same four set-up calls as in the test above, in the same order, so the handlers fired
    // here are the ones that the table of that test covers.
    app::FormCreate(*st);
    // Needed before the script runs as well as before the click: the baseline must show the
    // windows fully set up, or a later set-up step could pass for an effect of the handler.
    app::attach_main_window(*st);
    // As above, the result of this call lies in the State alone, so leaving it out would not stop
    // the test here but would alter what the dumps contain.
    app::info_FormCreate(*st);
    // With this the windows are complete; what follows gives them something to draw and to count.
    ui::FormCreate_18(*st);
    // The model is a flat strip, 4 long and 2 high, at z = 0. Element 1-2-3-4 covers x from 0 to 2
    // and element 2-5-6-3 covers x from 2 to 4, and they share the edge from node 2 to node 3. The
    // script runs before the first dump, so its own messages and drawing are part of the baseline
    // and cannot be taken for an effect of the handler.
    run_script(*st, "node,1,0,0,0\nnode,2,2,0,0\nnode,3,2,2,0\nnode,4,0,2,0\nnode,5,4,0,0\nnode,6,4,2,0\n"
                    "elem,1,2,3,4\nelem,2,5,6,3\nend\n");
    // Fatal on purpose, unlike the check at the end of the loop. An empty reason proves three
    // things the next lines build on: the window exists, so f is not null; the control is
    // declared; and at least one of the two callbacks fired below is set, so no empty one is
    // called.
    ASSERT_EQ(check(st->gui, r), "") << r.form << "." << r.control;
    // The window is looked up again because check() hands back only its reason. The lookup cannot
    // fail here, as the same search has just succeeded inside check().
    const gui::Form* f = form_named(st->gui, r.form);
    // form_named() gives a const pointer because it takes the application as const. The window
    // itself belongs to the non-const State made above, so taking the const away is well defined.
    gui::Control& c = const_cast<gui::Form*>(f)->control(r.control);
    // Taken as late as possible, after all set-up and lookups, so that only the callback lies
    // between the two dumps.
    const std::string before = seen_by_user(*st);
    // The callback is called directly and not through the control's click(), so a difference comes
    // from the handler itself and not from anything the control might do around a click. The order
    // mirrors the rule in check(): on_click comes first, and on_change is used only for a combo
    // box that has nothing else.
    if (c.on_click)
      c.on_click();
    else
      c.on_change();
    // The second dump is made inside the comparison, right after the callback has returned, so an
    // effect that comes about later does not count. The check is not fatal, so the remaining rows
    // still run and one pass names all the commands without a visible effect.
    EXPECT_NE(seen_by_user(*st), before) << r.form << "." << r.control << " " << r.event << " changes nothing a user sees";
  }
}
