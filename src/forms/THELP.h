// The help window: its controls. The logic lives with the subsystem that owns each behaviour.
#pragma once

#include <array>

#include "gui/widgets.h"

namespace ui {

struct THELP : gui::Form {
  explicit THELP(gui::Application& app) : gui::Form(app, "HELP") {
    for (std::size_t i = 0; i < kPictureCount; ++i) pictures[i] = &add<gui::Image>(kPictureNames[i]);
  }
  // The button strip: six tab buttons and the link button.
  gui::Panel& top_bpanel = add<gui::Panel>("top_bpanel");
  gui::Panel& BP_1 = add<gui::Panel>("BP_1");
  gui::Panel& BP_2 = add<gui::Panel>("BP_2");
  gui::Panel& BP_3 = add<gui::Panel>("BP_3");
  gui::Panel& BP_4 = add<gui::Panel>("BP_4");
  gui::Panel& BP_5 = add<gui::Panel>("BP_5");
  gui::Panel& BP_6 = add<gui::Panel>("BP_6");
  gui::Panel& BP_R = add<gui::Panel>("BP_R");
  // The frame of the lists and the lists.
  gui::TabControl& TabControl1 = add<gui::TabControl>("TabControl1");
  gui::ListBox& ListBox1 = add<gui::ListBox>("ListBox1");
  gui::ListBox& ListBox2 = add<gui::ListBox>("ListBox2");
  gui::ListBox& ListBox3 = add<gui::ListBox>("ListBox3");
  gui::ListBox& ListBox4 = add<gui::ListBox>("ListBox4");
  gui::ListBox& ListBox5 = add<gui::ListBox>("ListBox5");
  gui::ListBox& ListBox6 = add<gui::ListBox>("ListBox6");
  // The text area and the picture panel.
  gui::Memo& list_top = add<gui::Memo>("list_top");
  gui::Panel& Panel1 = add<gui::Panel>("Panel1");
  // Note panels with their inner panels (the inner panel's caption holds its label lines).
  gui::Panel& click_setumei = add<gui::Panel>("click_setumei");
  gui::Panel& Panel3 = add<gui::Panel>("Panel3");
  gui::Panel& Panel7 = add<gui::Panel>("Panel7");
  gui::Panel& Panel8 = add<gui::Panel>("Panel8");
  gui::Panel& Panel9 = add<gui::Panel>("Panel9");
  gui::Panel& Panel15 = add<gui::Panel>("Panel15");
  gui::Panel& Panel10 = add<gui::Panel>("Panel10");
  gui::Panel& Panel11 = add<gui::Panel>("Panel11");
  gui::Panel& Panel12 = add<gui::Panel>("Panel12");
  gui::Panel& Panel13 = add<gui::Panel>("Panel13");
  gui::Panel& Panel14 = add<gui::Panel>("Panel14");
  gui::Panel& Panel16 = add<gui::Panel>("Panel16");
  gui::Panel& Panel17 = add<gui::Panel>("Panel17");
  gui::Panel& Panel5 = add<gui::Panel>("Panel5");
  gui::Panel& Panel6 = add<gui::Panel>("Panel6");
  // Labels and caption panel of the picture panel, and the three illustrations.
  gui::Label& Rcover_kakuL = add<gui::Label>("Rcover_kakuL");
  gui::Label& zokusei_2 = add<gui::Label>("zokusei_2");
  gui::Panel& image_touroku_mis2 = add<gui::Panel>("image_touroku_mis2");
  gui::Panel& Panel18 = add<gui::Panel>("Panel18");
  // Inside Panel18: the edit boxes that the enlargement topic shows and colours.
  gui::Edit& Edit20 = add<gui::Edit>("Edit20");
  gui::Edit& Edit21 = add<gui::Edit>("Edit21");
  gui::Edit& Edit46 = add<gui::Edit>("Edit46");
  gui::Panel& image_idou = add<gui::Panel>("image_idou");
  gui::Panel& Edit_box = add<gui::Panel>("Edit_box");
  gui::Edit& Edit_min_D = add<gui::Edit>("Edit_min_D");
  gui::Edit& edit_max_d = add<gui::Edit>("edit_max_d");
  gui::Edit& Edit_mid_d = add<gui::Edit>("Edit_mid_d");
  // Inside image_idou: heading, panels, row labels, combos and arrow buttons.
  gui::Label& Label36 = add<gui::Label>("Label36");
  gui::Panel& KI_panel_1 = add<gui::Panel>("KI_panel_1");
  gui::Panel& KI_panel_2 = add<gui::Panel>("KI_panel_2");
  gui::Label& Label32 = add<gui::Label>("Label32");
  gui::Label& Label34 = add<gui::Label>("Label34");
  gui::Label& Label35 = add<gui::Label>("Label35");
  gui::ComboBox& ComboBox6 = add<gui::ComboBox>("ComboBox6");
  gui::ComboBox& ComboBox7 = add<gui::ComboBox>("ComboBox7");
  gui::ComboBox& ComboBox8 = add<gui::ComboBox>("ComboBox8");
  gui::BitButton& BitBtn13 = add<gui::BitButton>("BitBtn13");
  gui::BitButton& BitBtn14 = add<gui::BitButton>("BitBtn14");
  gui::BitButton& BitBtn15 = add<gui::BitButton>("BitBtn15");
  gui::BitButton& BitBtn16 = add<gui::BitButton>("BitBtn16");
  gui::BitButton& BitBtn21 = add<gui::BitButton>("BitBtn21");
  gui::BitButton& BitBtn22 = add<gui::BitButton>("BitBtn22");
  gui::BitButton& BitBtn1 = add<gui::BitButton>("BitBtn1");
  gui::BitButton& BitBtn2 = add<gui::BitButton>("BitBtn2");

  // The stored pictures of the picture panel, in the order of their places.
  static constexpr std::size_t kPictureCount = 43;
  static constexpr const char* kPictureNames[kPictureCount] = {
      "setten_sel_1", "Image_setten_1", "Image_start", "Image_click_e", "Image_click_e2", "Image_dclick_e",
      "Image3", "Image_touroku", "Image_touroku_mis", "Main_Top", "Image7", "Image8", "Rcover", "Rcover_Rkaku",
      "Rcover_iRA", "Rcover_H", "Image_elem", "Image_nodecopy", "Image_NodeSEL_Image", "Image_shortcut",
      "image_nodefill", "double_click", "yomikomi", "yomikomi_2", "sansho_para_panel", "auto_indent",
      "mesh_kyoukai_setten", "mesh_kyoukai_batu", "copy_paste", "solver_j", "debag_1", "touroku_3", "scripw_1",
      "Image_Debug_3", "Image_Debug_2", "zahyou_jiku", "Image_hyoujikanren_1", "zokusei_1", "teikei_1",
      "teikei_2", "Dos", "kakudai", "zahyou_menu"};
  std::array<gui::Image*, kPictureCount> pictures{};
  gui::Image& picture(const char* name) const { return control<gui::Image>(name); }

  int hh = 0;  // gap below the picture panel

  // What the help window asks of the windows above it (script window, main window); the
  // program's wiring fills them, and an empty one is a step this build leaves out.
  // Panel_set: the script window's command panel; Kari_jikkou: the main window's full build of
  // slot 1. Every call: X(type, name).
#define TOLVA_HELP_CALLS(X) \
  X(std::function<void(const std::string&)>, Panel_set) \
  X(std::function<void()>, Text_Box_set) \
  X(std::function<void(int)>, Renzoku_c) \
  X(std::function<void()>, Edit_max_set) \
  X(std::function<void()>, caption_set) \
  X(std::function<void()>, Kari_jikkou)
  struct Calls {
#define TOLVA_HELP_CALL_FIELD(type, name) type name;
    TOLVA_HELP_CALLS(TOLVA_HELP_CALL_FIELD)
#undef TOLVA_HELP_CALL_FIELD
  } calls;
};

}  // namespace ui
