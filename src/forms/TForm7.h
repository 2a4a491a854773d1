// The view control window: its controls. The logic lives with the subsystem that owns each behaviour.
#pragma once

#include "gui/widgets.h"

namespace ui {

struct TForm7 : gui::Form {
  explicit TForm7(gui::Application& app) : gui::Form(app, "Form7") {
    Label3.caption = "Ｘ軸  Ｙ軸  Ｚ軸";
    Label2.caption = "X座標 Y座標";
    Panel09.caption = "上面";
    Panel10.caption = "下面";
    Panel11.caption = "左側";
    Panel12.caption = "右側";
    Panel13.caption = "正面";
    Panel14.caption = "背面";
    Label1.caption = "拡大率";
    Panel15.caption = "View登録";
    Panel16.caption = "設定";
    sp1.caption = "1", sp2.caption = "2", sp3.caption = "3", sp4.caption = "4", sp5.caption = "5";
  }
  gui::Edit& Edit1 = add<gui::Edit>("Edit1");
  gui::Edit& Edit2 = add<gui::Edit>("Edit2");
  gui::Edit& Edit3 = add<gui::Edit>("Edit3");
  gui::Edit& Edit4 = add<gui::Edit>("Edit4");
  gui::Edit& Edit5 = add<gui::Edit>("Edit5");
  gui::Edit& Edit6 = add<gui::Edit>("Edit6");
  gui::Label& Label2 = add<gui::Label>("Label2");  // above the position boxes
  gui::Label& Label3 = add<gui::Label>("Label3");  // above the angle boxes
  gui::Label& Label1 = add<gui::Label>("Label1");  // beside the scale box
  // One rotation step about X, Y, Z: plus (1..3) and minus (4..6).
  gui::BitButton& BitBtn1 = add<gui::BitButton>("BitBtn1");
  gui::BitButton& BitBtn2 = add<gui::BitButton>("BitBtn2");
  gui::BitButton& BitBtn3 = add<gui::BitButton>("BitBtn3");
  gui::BitButton& BitBtn4 = add<gui::BitButton>("BitBtn4");
  gui::BitButton& BitBtn5 = add<gui::BitButton>("BitBtn5");
  gui::BitButton& BitBtn6 = add<gui::BitButton>("BitBtn6");
  gui::Panel& Panel16 = add<gui::Panel>("Panel16");  // apply the six boxes
  // The six standard-view buttons: top, bottom, left, right, front, back.
  gui::Panel& Panel09 = add<gui::Panel>("Panel09");
  gui::Panel& Panel10 = add<gui::Panel>("Panel10");
  gui::Panel& Panel11 = add<gui::Panel>("Panel11");
  gui::Panel& Panel12 = add<gui::Panel>("Panel12");
  gui::Panel& Panel13 = add<gui::Panel>("Panel13");
  gui::Panel& Panel14 = add<gui::Panel>("Panel14");
  // The five banks of registered views (the highlighted one is aqua) and the registration switch.
  gui::Panel& sp1 = add<gui::Panel>("sp1");
  gui::Panel& sp2 = add<gui::Panel>("sp2");
  gui::Panel& sp3 = add<gui::Panel>("sp3");
  gui::Panel& sp4 = add<gui::Panel>("sp4");
  gui::Panel& sp5 = add<gui::Panel>("sp5");
  gui::Panel& Panel15 = add<gui::Panel>("Panel15");
  // The six registered views of the shown bank.
  gui::Panel& Panel1 = add<gui::Panel>("Panel1");
  gui::Panel& Panel2 = add<gui::Panel>("Panel2");
  gui::Panel& Panel3 = add<gui::Panel>("Panel3");
  gui::Panel& Panel4 = add<gui::Panel>("Panel4");
  gui::Panel& Panel5 = add<gui::Panel>("Panel5");
  gui::Panel& Panel6 = add<gui::Panel>("Panel6");
};

}  // namespace ui
