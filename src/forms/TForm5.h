// The axis-mark dialog: its controls. The logic lives with the subsystem that owns each behaviour.
#pragma once

#include "gui/widgets.h"

namespace ui {

struct TForm5 : gui::Form {
  explicit TForm5(gui::Application& app) : gui::Form(app, "Form5") {
    Edit1.set_text("12");
    Edit5.set_text("60");
    Edit6.set_text("16");
    Edit7.set_text("60");
    Panel5.caption = "設定";
    Panel4.caption = "閉じる";
    Zen_PrePo_combo.items.assign({"全般", "要素向き", "ポスト"});
    Zen_PrePo_combo.item_index = 0;
    caption = "局所円筒座標軸の設定";
    Label4.caption = "円筒座標軸";
    Label7.caption = "円筒・全体座標軸";
    Label2.caption = "矢印長";
    Label9.caption = " 矢印角度";
    Xjiku_panel.caption = "X軸  配色";
    Label5.caption = "拘束点";
    Label3.caption = "拘束点図示長さ（幅）      角度";
    Label6.caption = "5～50を指定        30～120を指定";
  }
  // The frame, the arrow group and the constraint-mark group first: the controls they hold are
  // shown over them.
  gui::Panel& Panel1 = add<gui::Panel>("Panel1");
  gui::Panel& Panel2 = add<gui::Panel>("Panel2");
  gui::Panel& Panel7 = add<gui::Panel>("Panel7");
  gui::Label& Label4 = add<gui::Label>("Label4");
  gui::Label& Label5 = add<gui::Label>("Label5");
  gui::Label& Label7 = add<gui::Label>("Label7");
  // Arrow length and head angle with their labels; the display mode combo.
  gui::Label& Label2 = add<gui::Label>("Label2");
  gui::Edit& Edit1 = add<gui::Edit>("Edit1");
  gui::Label& Label9 = add<gui::Label>("Label9");
  gui::Edit& Edit5 = add<gui::Edit>("Edit5");
  gui::ComboBox& Zen_PrePo_combo = add<gui::ComboBox>("Zen_PrePo_combo");
  // Mark sizes with their captions and hints, arrow style, X-axis colour and the buttons the
  // colour scheme paints.
  gui::Label& Label3 = add<gui::Label>("Label3");
  gui::Edit& Edit6 = add<gui::Edit>("Edit6");
  gui::Edit& Edit7 = add<gui::Edit>("Edit7");
  gui::Label& Label6 = add<gui::Label>("Label6");
  gui::ComboBox& xjiku_combo = add<gui::ComboBox>("xjiku_combo");
  gui::Panel& Xjiku_panel = add<gui::Panel>("Xjiku_panel");
  gui::RadioButton& Radio_yaji_sen = add<gui::RadioButton>("Radio_yaji_sen");
  gui::RadioButton& radio_yaji_ume = add<gui::RadioButton>("radio_yaji_ume");
  gui::Panel& Panel5 = add<gui::Panel>("Panel5");
  gui::Panel& Panel4 = add<gui::Panel>("Panel4");
  gui::Panel& Blue_panel = add<gui::Panel>("Blue_panel");
  gui::Panel& Red_panel = add<gui::Panel>("Red_panel");
  // The filled and line arrow pictures inside the two panels.
  gui::Image& Blue_YUme = add<gui::Image>("Blue_YUme");
  gui::Image& Blue_YFrame = add<gui::Image>("Blue_YFrame");
  gui::Image& Red_YUME = add<gui::Image>("Red_YUME");
  gui::Image& Red_YFrame = add<gui::Image>("Red_YFrame");
};

}  // namespace ui
