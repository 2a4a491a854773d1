// The entity list window: its controls. The logic lives with the subsystem that owns each behaviour.
#pragma once

#include "gui/widgets.h"

namespace ui {

// Builds the window that lists nodes in its upper half and elements in its lower half, each with
// settings, a list box, a memo, column headers and copy toggles. The controls are created by add
// calls under string names and kept as references, and four pointer arrays tie header and toggle
// together by column. The constructor captions both from one list, fills the choice boxes and
// hides what starts out unseen. layout_TForm6 then places the controls by name and hides the same
// ones again, along with four frame panels.
struct TForm6 : gui::Form {
  explicit TForm6(gui::Application& app) : gui::Form(app, "Form6") {
    // Design-time captions and texts (Japanese); the English ones are set at creation.
    client_w = 974;
    client_h = 472;
    Label4.caption = "選択節点数";
    label2.caption = "節点情報";
    Label14.caption = "節点番号";
    Label15.caption = "整数";
    // Label15 is the caption of this box: the layout puts both on the node-number row, Label15 at
    // x 68 and Edit5 at 102. Label12 and Edit4 are the matching pair in the element half.
    Edit5.set_text("6");
    Label9.caption = "座標・結果";
    Label10.caption = "指数";
    Edit3.set_text("2");
    Label8.caption = "全体";
    Edit2.set_text("10");
    Label7.caption = "区切り";
    Edit7.items.assign({"tab", ","});
    // Index 1 is the comma, so the selected entry agrees with the text set next; reordering the
    // items means changing this index too.
    Edit7.item_index = 1;
    Edit7.set_text(",");
    Label13.caption = "リスト上限";
    Edit8.set_text("1000");
    Panel10.caption = "再表示";
    zahyou_p.caption = "全体系";
    Label16.caption = "選択要素数";
    label1.caption = "要素情報";
    Label11.caption = "要素番号";
    Label12.caption = "整数";
    Edit4.set_text("6");
    Memo_NList.word_wrap = false;
    Memo_Elist.word_wrap = false;
    // Each memo lies over the right part of its list box: it runs from x 563 to 972, and the list
    // ends at 154 + 818 = 972. It has to be hidden for the full width of the list to be seen.
    Memo_NList.visible = false;
    Memo_Elist.visible = false;
    const char* const node_heads[5] = {"節点番号", "X", "Y", "Z", "解"};
    const char* const elem_heads[5] = {"要素番号", "属性", "材料", "TYPE", "節点"};
    // Column k gets one caption for both its header and its toggle: k = 1 puts X on Panel17 and
    // px, and 属性 on Panel22 and pr. The order of the two name lists must therefore follow the
    // column arrays at the end of the struct.
    for (int k = 0; k < 5; ++k) {
      node_header[k]->caption = node_heads[k];
      node_toggle[k]->caption = node_heads[k];
      elem_header[k]->caption = elem_heads[k];
      elem_toggle[k]->caption = elem_heads[k];
    }
    pcopy_n.caption = "コピー";
    pcopy_ncsv.caption = "CSV";
    pcopy_e.caption = "コピー";
    Pnarabi.caption = "並び順";
    // Entries 0 to 4 are the plain keys and 5 to 9 the same keys with a minus sign, so key i has
    // its signed twin at i + 5 (X at 1, -X at 6), and ** comes last at 10. Inserting a key in one
    // group only would break this pairing.
    Combo_nxyz.items.assign({"Node", "X (Ｒ)", "Y (θ)", "Z", "Data", "-Node", "-X (Ｒ)", "-Y (θ)", "-Z", "-Data", "**"});
    Combo_nxyz.set_text("Node");
    post_koumoku_combo.items.assign({"主応力１", "主応力２", "主応力３", "SX", "SY", "SZ", "ミーゼス", "温度"});
    post_koumoku_combo.item_index = 0;
    post_koumoku_combo.set_text("主応力１");
    // Panel_jn and Panel_jn2 belong to the node list, Panel_JE and Panel_je2 to the element list;
    // in each pair one stands in the header strip and one in the toggle strip. Their text says
    // that only a part is shown.
    for (gui::Panel* p : {&Panel_jn, &Panel_jn2, &Panel_JE, &Panel_je2}) {
      p->caption = "一部表示";
      p->visible = false;
      p->color = gui::clBlack;
      p->font.color = gui::clWhite;
    }
    teisi.caption = "停止";
    teisi.visible = false;
    // The layout places Panel13 inside this panel, so hiding the outer one hides the prompt as
    // well and Panel13 needs no visible flag of its own.
    sentaku_sitei.visible = false;
    Panel13.caption = "選択を指定して下さい";
    panel_keikokun.caption = "解成分を設定して下さい";
    panel_keikokun.visible = false;
    // The count of 2 passed to add for StatusBar1 has to cover the two indexes used here.
    StatusBar1.panels[0].width = 500;
    StatusBar1.panels[1].width = 200;
    SaveDialog1.filter = "CSV files (*.csv)|*.CSV";
    // The casts give the braced list a single element type; with a mix of Panel, ComboBox and Edit
    // pointers the loop could not deduce one and would not compile.
    for (gui::Control* c : {static_cast<gui::Control*>(&Pmin_max), static_cast<gui::Control*>(&Plocation),
                            static_cast<gui::Control*>(&combo_location), static_cast<gui::Control*>(&combo_kosuu),
                            static_cast<gui::Control*>(&edit_Min), static_cast<gui::Control*>(&Edit_max),
                            static_cast<gui::Control*>(&Edit_Kizami), static_cast<gui::Control*>(&Edit_kijun),
                            static_cast<gui::Control*>(&Panel26)})
      c->visible = false;
    Pmin_max.caption = "最小最大";
    Plocation.caption = "位置設定";
    combo_location.items.assign({"設定しない", "指定値", "そのまま"});
    combo_kosuu.items.assign({"個数", "刻み幅"});
  }
  gui::ComboBox& Combo_nxyz = add<gui::ComboBox>("Combo_nxyz");  // value order
  gui::Panel& pk = add<gui::Panel>("pk");  // result column toggle; its caption names the listed result quantity
  gui::Panel& Panel20 = add<gui::Panel>("Panel20");
  gui::ComboBox& post_koumoku_combo = add<gui::ComboBox>("post_koumoku_combo");
  gui::StatusBar& StatusBar1 = add<gui::StatusBar>("StatusBar1", 2);
  gui::Label& Label4 = add<gui::Label>("Label4");
  gui::Label& Label14 = add<gui::Label>("Label14");
  gui::Label& Label15 = add<gui::Label>("Label15");
  gui::Label& Label9 = add<gui::Label>("Label9");
  gui::Label& Label10 = add<gui::Label>("Label10");
  gui::Label& Label8 = add<gui::Label>("Label8");
  gui::Label& Label7 = add<gui::Label>("Label7");
  gui::Label& Label13 = add<gui::Label>("Label13");
  gui::Label& Label16 = add<gui::Label>("Label16");
  gui::Label& Label11 = add<gui::Label>("Label11");
  gui::Label& Label12 = add<gui::Label>("Label12");
  gui::Edit& Edit_n = add<gui::Edit>("Edit_n");
  gui::Edit& Edit5 = add<gui::Edit>("Edit5");
  gui::Edit& Edit3 = add<gui::Edit>("Edit3");
  gui::Edit& Edit2 = add<gui::Edit>("Edit2");
  gui::Edit& Edit8 = add<gui::Edit>("Edit8");
  gui::Edit& Edit_e = add<gui::Edit>("Edit_e");
  gui::Edit& Edit4 = add<gui::Edit>("Edit4");
  // A combo box in spite of its name, which is why the constructor can give it items.
  gui::ComboBox& Edit7 = add<gui::ComboBox>("Edit7");  // separator
  // The numbers run against the screen order: label2 heads the node half on top and label1 the
  // element half below. Both are panels, not gui::Label.
  gui::Panel& label2 = add<gui::Panel>("label2");
  gui::Panel& label1 = add<gui::Panel>("label1");
  gui::Panel& Panel10 = add<gui::Panel>("Panel10");
  gui::Panel& zahyou_p = add<gui::Panel>("zahyou_p");
  gui::ListBox& ListBox_NXYZ = add<gui::ListBox>("ListBox_NXYZ");  // node list
  gui::ListBox& ListBox_Elem = add<gui::ListBox>("ListBox_Elem");  // element list
  gui::Memo& Memo_NList = add<gui::Memo>("Memo_NList");
  gui::Memo& Memo_Elist = add<gui::Memo>("Memo_Elist");
  gui::Panel& Panel16 = add<gui::Panel>("Panel16");
  gui::Panel& Panel17 = add<gui::Panel>("Panel17");
  gui::Panel& Panel18 = add<gui::Panel>("Panel18");
  gui::Panel& Panel19 = add<gui::Panel>("Panel19");
  gui::Panel& Panel21 = add<gui::Panel>("Panel21");
  gui::Panel& Panel22 = add<gui::Panel>("Panel22");
  gui::Panel& Panel23 = add<gui::Panel>("Panel23");
  gui::Panel& Panel24 = add<gui::Panel>("Panel24");
  gui::Panel& Panel25 = add<gui::Panel>("Panel25");
  gui::Panel& pnode = add<gui::Panel>("pnode");
  gui::Panel& px = add<gui::Panel>("px");
  gui::Panel& py = add<gui::Panel>("py");
  gui::Panel& pz = add<gui::Panel>("pz");
  gui::Panel& pe = add<gui::Panel>("pe");
  gui::Panel& pr = add<gui::Panel>("pr");
  gui::Panel& pm = add<gui::Panel>("pm");
  gui::Panel& pt = add<gui::Panel>("pt");
  gui::Panel& pne = add<gui::Panel>("pne");
  gui::Panel& pcopy_n = add<gui::Panel>("pcopy_n");
  gui::Panel& pcopy_ncsv = add<gui::Panel>("pcopy_ncsv");
  gui::Panel& pcopy_e = add<gui::Panel>("pcopy_e");
  gui::Panel& Pnarabi = add<gui::Panel>("Pnarabi");
  gui::Panel& Panel_jn = add<gui::Panel>("Panel_jn");
  gui::Panel& Panel_jn2 = add<gui::Panel>("Panel_jn2");
  gui::Panel& Panel_JE = add<gui::Panel>("Panel_JE");
  gui::Panel& Panel_je2 = add<gui::Panel>("Panel_je2");
  gui::Panel& teisi = add<gui::Panel>("teisi");
  gui::Panel& sentaku_sitei = add<gui::Panel>("sentaku_sitei");
  gui::Panel& Panel13 = add<gui::Panel>("Panel13");
  gui::Panel& panel_keikokun = add<gui::Panel>("panel_keikokun");
  gui::Panel& Pmin_max = add<gui::Panel>("Pmin_max");
  gui::Panel& Plocation = add<gui::Panel>("Plocation");
  gui::Panel& Panel26 = add<gui::Panel>("Panel26");
  // The frames of the node and element halves and of the list heads.
  gui::Panel& Panel5 = add<gui::Panel>("Panel5");
  gui::Panel& Panel6 = add<gui::Panel>("Panel6");
  gui::Panel& Panel7 = add<gui::Panel>("Panel7");
  gui::Panel& Panel11 = add<gui::Panel>("Panel11");
  gui::ComboBox& combo_location = add<gui::ComboBox>("combo_location");
  gui::ComboBox& combo_kosuu = add<gui::ComboBox>("combo_kosuu");
  gui::Edit& edit_Min = add<gui::Edit>("edit_Min");
  gui::Edit& Edit_max = add<gui::Edit>("Edit_max");
  gui::Edit& Edit_Kizami = add<gui::Edit>("Edit_Kizami");
  gui::Edit& Edit_kijun = add<gui::Edit>("Edit_kijun");
  gui::SaveDialog& SaveDialog1 = add<gui::SaveDialog>("SaveDialog1");
  // Column headers and copy toggles, column k at index k - 1.
  gui::Panel* const node_header[5] = {&Panel16, &Panel17, &Panel18, &Panel19, &Panel20};
  // Like node_header, this takes addresses through the references above and must stay declared
  // after them.
  gui::Panel* const elem_header[5] = {&Panel21, &Panel22, &Panel23, &Panel24, &Panel25};
  gui::Panel* const node_toggle[5] = {&pnode, &px, &py, &pz, &pk};
  // Toggle k stands right under header k: pne has the same x 406 and width 64 as Panel25, with its
  // top at 428 instead of 406.
  gui::Panel* const elem_toggle[5] = {&pe, &pr, &pm, &pt, &pne};
};

}  // namespace ui
