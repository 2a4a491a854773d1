// The priority-script monitor: its controls. The logic lives with the subsystem that owns each behaviour.
#pragma once

#include "gui/widgets.h"

namespace ui {

struct TForm16 : gui::Form {
  explicit TForm16(gui::Application& app) : gui::Form(app, "Form16") {
    visible = false;
    client_w = width = 428;
    client_h = height = 106;
    Panel1.bevel_outer = gui::bvLowered;
    Panel3.caption = "優先処理スクリプト開始";
    Panel2.caption = "処理停止";
    Panel2.font.color = gui::clRed;
    Panel2.visible = false;
    Panel4.caption = "閉じる";
    Panel5.caption = "画面非表示";
    Label1.caption = "優先スクリプト探索処理　　稼動中";
    Label1.visible = false;
    Panel6.caption = Panel7.caption = "* モニタ中 *";
    Panel6.visible = Panel7.visible = false;
  }
  gui::Panel& Panel1 = add<gui::Panel>("Panel1");
  gui::Panel& Panel2 = add<gui::Panel>("Panel2");  // stop, shown while watching
  gui::Panel& Panel3 = add<gui::Panel>("Panel3");  // start watching
  gui::Panel& Panel4 = add<gui::Panel>("Panel4");  // close
  gui::Panel& Panel5 = add<gui::Panel>("Panel5");  // hide or show the main window
  gui::Panel& Panel6 = add<gui::Panel>("Panel6");
  gui::Panel& Panel7 = add<gui::Panel>("Panel7");
  gui::Label& Label1 = add<gui::Label>("Label1");
  gui::ProgressBar& ProgressBar1 = add<gui::ProgressBar>("ProgressBar1");
  // Boxes of the main window's priority panel (yusen_panel) that only the monitor's scan and the
  // slot run use: the found script (blue text once found), the last box and two labels. They
  // are declared here so that the main window's widely included header stays as it is.
  gui::Edit& Edit31 = add<gui::Edit>("Edit31");
  gui::Edit& Edit33 = add<gui::Edit>("Edit33");
  gui::Panel& edit32x = add<gui::Panel>("edit32x");
  gui::Panel& Panel47 = add<gui::Panel>("Panel47");
};

}  // namespace ui
