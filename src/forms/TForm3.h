// The colour dialog: its controls. The logic lives with the subsystem that owns each behaviour.
#pragma once

#include "gui/widgets.h"

namespace ui {

struct TForm3 : gui::Form {
  explicit TForm3(gui::Application& app) : gui::Form(app, "Form3") {}
  // Colour targets that the filter bar paints its slots with: "選択ボタンパネル" (p_ve0),
  // "ボタン1" .. "ボタン4" (p_ve1 .. p_ve4) and " 起動パネル" (p_ve6).
  gui::Panel& p_ve0 = add<gui::Panel>("p_ve0");
  gui::Panel& p_ve1 = add<gui::Panel>("p_ve1");
  gui::Panel& p_ve2 = add<gui::Panel>("p_ve2");
  gui::Panel& p_ve3 = add<gui::Panel>("p_ve3");
  gui::Panel& p_ve4 = add<gui::Panel>("p_ve4");
  gui::Panel& p_ve6 = add<gui::Panel>("p_ve6");
  // The colour dialog: theme list, the fifteen targets, bars and edits, shading and design rows.
  // The group panels come first, so that the controls inside them are drawn over them.
  gui::Panel& Thema_panel = add<gui::Panel>("Thema_panel");
  gui::Panel& aka = add<gui::Panel>("aka");
  gui::Panel& Panel3 = add<gui::Panel>("Panel3");
  gui::ListBox& color_ListBox = add<gui::ListBox>("color_ListBox");
  gui::Label& RGB = add<gui::Label>("RGB");
  gui::Panel& p_omo = add<gui::Panel>("p_omo");
  gui::Panel& p_ura = add<gui::Panel>("p_ura");
  gui::Panel& p_sol = add<gui::Panel>("p_sol");
  gui::Panel& p_box = add<gui::Panel>("p_box");
  gui::Panel& p_pa1 = add<gui::Panel>("p_pa1");
  gui::Panel& p_pa2 = add<gui::Panel>("p_pa2");
  gui::Panel& p_ve5 = add<gui::Panel>("p_ve5");
  gui::Panel& p_bat = add<gui::Panel>("p_bat");
  gui::Panel& P_tei = add<gui::Panel>("P_tei");
  gui::Edit& Edit1 = add<gui::Edit>("Edit1");
  gui::Edit& Edit2 = add<gui::Edit>("Edit2");
  gui::Edit& Edit3 = add<gui::Edit>("Edit3");
  gui::ScrollBar& RGBBar1 = add<gui::ScrollBar>("RGBBar1");
  gui::ScrollBar& RGBBar2 = add<gui::ScrollBar>("RGBBar2");
  gui::ScrollBar& RGBBar3 = add<gui::ScrollBar>("RGBBar3");
  gui::ScrollBar& akarusa_bar = add<gui::ScrollBar>("akarusa_bar");
  gui::Label& aka2 = add<gui::Label>("aka2");
  gui::ScrollBar& con_bar = add<gui::ScrollBar>("con_bar");
  gui::Label& Label1 = add<gui::Label>("Label1");
  gui::ComboBox& shade_xyz = add<gui::ComboBox>("shade_xyz");
  gui::Label& Label5 = add<gui::Label>("Label5");
  gui::ComboBox& shell_uColor_combo = add<gui::ComboBox>("shell_uColor_combo");
  gui::Edit& Edit4 = add<gui::Edit>("Edit4");
  gui::Edit& Edit5 = add<gui::Edit>("Edit5");
  gui::Label& Label6 = add<gui::Label>("Label6");
  gui::Panel& Panel2 = add<gui::Panel>("Panel2");
  gui::Panel& Panel5 = add<gui::Panel>("Panel5");
  gui::Panel& shut = add<gui::Panel>("shut");
  gui::Panel& Design_panel = add<gui::Panel>("Design_panel");
  gui::ComboBox& design_combo = add<gui::ComboBox>("design_combo");
  gui::ComboBox& design_color = add<gui::ComboBox>("design_color");
  gui::Panel& Xjiku_panel = add<gui::Panel>("Xjiku_panel");
  gui::ComboBox& xjiku_combo = add<gui::ComboBox>("xjiku_combo");
  gui::Panel& d_panel = add<gui::Panel>("d_panel");
};

}  // namespace ui
