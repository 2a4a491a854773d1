// Layout of the script window for its size and style: memo, message list, file-list column,
// toolbar and the item row under the memo.
#include <algorithm>
#include <cmath>

#include "core/state.h"
#include "forms/TForm2.h"
#include "forms/forms.h"
#include "gui/widgets.h"
#include "script/script_state.h"
#include "script/script_window_support.h"
#include "script/script_window_text.h"
#include "script/command_picker.h"

namespace script {

namespace {

// The first column past the control, so a neighbour's left is this value plus the wanted gap.
int right(const gui::Control& c) { return c.left + c.width; }
int bottom(const gui::Control& c) { return c.top + c.height; }
// Nearest integer, halves to the even neighbour.
int round_even(double v) { return int(std::nearbyint(v)); }

// The frame the controls are placed in: the style and the client area less its margins.
struct Frame {
  // True when the message list lies under the memo, false when it stands beside it.
  bool vertical;
  int W, H;
  int g;  // gap between the memo and the file-list column
  int e;  // height of the item row under the memo
};

// 1. The check boxes hidden, the height changed by nup; the frame.
Frame begin_resize(State& st, std::int32_t nup) {
  auto& f = st.forms.form2;
  // edit_bnum copies the flag just cleared, so it is hidden as well.
  f.Edit_check_sita.visible = f.edit_check_ue.visible = f.Edit_check_NK.visible = false;
  f.edit_bnum.visible = f.edit_check_ue.visible;
  // Outer and client height move by the same amount, which keeps the difference between them for
  // the frame calculation below.
  if (nup != 0) {
    f.height += nup;
    f.client_h += nup;
  }
  const bool vertical = !f.style_y.checked;
  const int W = f.client_w - 3;
  const int H = f.client_h - 37;
  const int g = vertical ? 6 : 4;
  // A hidden item row takes no height, so the memo and the list can use its space.
  const int e = f.ec0.visible ? f.ec1.height : 0;
  return {vertical, W, H, g, e};
}

// 2 - 6. The memo and the message list, by the style.
void place_memo_and_list(State& st, const Frame& fr) {
  auto& f = st.forms.form2;
  auto& memo = f.memo_macro;
  auto& list = f.ListBox_Process;
  const bool vertical = fr.vertical;
  const int W = fr.W;
  const int H = fr.H;
  const int e = fr.e;
  // 2.
  f.ihaba[1] = std::clamp(f.ihaba[1], 120, 270);
  f.Edit16.set_text(std::to_string(f.jhaba));
  f.Edit15.set_text(std::to_string(f.ihaba[1]));
  // 3.
  for (gui::Control* c : std::initializer_list<gui::Control*>{&f.cbutton, &f.shori_kekka_P, &f.top_Migi_panel, &f.List_file,
                                                              &f.List_Shori_File, &list, &f.Target_e, &f.File_Now})
    c->visible = false;
  // 4.
  if (f.ihaba[0] <= 200) f.ihaba[0] = 200;
  // The upper limit comes after the minimum of 200 and therefore wins in a narrow window. It
  // reserves the file column and 200 more: with W 1000 and ihaba[1] 200, ihaba[0] is at most 600.
  if (f.ihaba[0] >= W - f.ihaba[1] - 200) f.ihaba[0] = W - f.ihaba[1] - 200;
  memo.left = 4;
  // Stacked style: jhaba sets the memo's height, held between 130 and client_h - 160, with 130
  // winning when the two conflict. The list starts below the item row and runs the full width, so
  // the file column stands beside the memo alone.
  if (vertical) {
    // 5.
    f.jhaba = std::max(std::min(f.jhaba, f.client_h - 160), 130);
    memo.height = f.jhaba;
    list.top = bottom(memo) + e + 2;
    list.height = H - list.top;
    memo.width = W - f.ihaba[1];
    list.left = memo.left;
    list.width = W - list.left;
    f.Edit16.enabled = true;
    f.Edit16.color = gui::clWhite;
    f.Edit18.enabled = false;
    f.Edit18.color = gui::rgb(200, 200, 200);
  } else {
    // 6.
    f.jhaba = std::max(std::min(f.jhaba, f.client_h - 60), 230);
    // Side by side, the memo's height comes from the window and ihaba[0] sets its width; the list
    // fills what is left up to the file column. Hence the width box Edit18 is open here and the
    // height box Edit16 is greyed, the reverse of the stacked style.
    memo.height = H - memo.top - e;
    list.top = memo.top;
    list.height = memo.height;
    memo.width = f.ihaba[0];
    list.left = right(memo) + 4;
    list.width = W - list.left - f.ihaba[1];
    f.Edit16.enabled = false;
    f.Edit16.color = gui::rgb(200, 200, 200);
    f.Edit18.enabled = true;
    f.Edit18.color = gui::clWhite;
  }
}

// 7 - 15. The file-list column beside them and the run panel inside it.
void place_file_column(State& st, const Frame& fr) {
  auto& f = st.forms.form2;
  auto& memo = f.memo_macro;
  auto& list = f.ListBox_Process;
  const bool vertical = fr.vertical;
  const int W = fr.W;
  const int g = fr.g;
  const int e = fr.e;
  // 7.-8.
  f.Edit18.set_text(std::to_string(memo.width));
  f.top_Migi_panel.height = st.english_ui ? 46 : 36;
  f.List_file.top = memo.top + f.top_Migi_panel.height + 1;
  f.Target_e.width = memo.font.size + 23;
  // 9.
  int h = std::clamp((list.top - f.List_file.top) / 2 - 20, 30, 50);
  // Minimum heights by index k of macrok_items. They rise with k, so the highest enabled item
  // decides: with item 4 enabled the height is at least 72. Side by side, list.top lies above
  // List_file.top and the clamp before this gives 30.
  const int raised[] = {0, 0, 54, 63, 72, 81, 90};
  for (int k = 2; k <= 6; ++k)
    if (f.macrok_items[k]->enabled) h = std::max(h, raised[k]);
  f.List_file.height = h;
  // 10.
  auto& used = f.List_Shori_File;
  // This list takes what the other four parts of the column leave of the memo's height, so their
  // heights must be set before.
  used.height = memo.height - f.List_file.height - f.shori_kekka_P.height - f.File_Now.height - f.top_Migi_panel.height;
  // Stacked, the column ends level with the memo. Side by side it reaches down past the item row:
  // with that row visible, height and bottom both grow by ec1.height and the top stays where it
  // was.
  if (vertical) {
    used.top = bottom(memo) - used.height - f.File_Now.height;
    f.File_Now.top = bottom(used);
  } else {
    used.height += f.ec1.height;
    used.top = bottom(memo) + e - used.height - f.File_Now.height;
    f.File_Now.top = bottom(used) + 1;
  }
  // 11.-13.
  f.List_file.left = W + g - f.ihaba[1];
  f.List_file.width = W - f.List_file.left;
  for (gui::Control* c : std::initializer_list<gui::Control*>{&used, &f.File_Now}) {
    c->left = f.List_file.left;
    c->width = f.List_file.width;
  }
  f.Target_e.top = f.File_Now.top;
  // Target_e lies over the right end of File_Now, one pixel in from its edge.
  f.Target_e.left = right(f.File_Now) - f.Target_e.width - 1;
  f.shori_kekka_P.left = f.List_file.left;
  f.shori_kekka_P.width = f.List_file.width;
  f.shori_kekka_P.top = used.top - f.shori_kekka_P.height;
  f.top_Migi_panel.left = f.shori_kekka_P.left;
  f.top_Migi_panel.width = f.shori_kekka_P.width;
  // 14. Inside the run panel.
  const int P = f.top_Migi_panel.width;
  f.hihyouji.width = P / 2 + 6;
  f.ghyouji.left = right(f.hihyouji);
  f.ghyouji.width = P - f.ghyouji.left - 3;
  f.tan_rp.left = 0;
  // Two buttons get a rounded third and tan_r6 the remainder: with P 194 the widths are 64, 64 and
  // 63, and tan_r6 starts at 128, just where ren_RP ends.
  f.tan_rp.width = round_even(P / 3.0 - 1);
  f.ren_RP.width = round_even(P / 3.0 - 1);
  f.ren_RP.left = right(f.tan_rp);
  f.tan_r6.width = P - f.tan_rp.width - f.ren_RP.width - 3;
  f.tan_r6.left = P - f.tan_r6.width - 3;
  f.dn1.top = f.up1.top = 39;
  f.dn1.left = f.up1.left = P - f.dn1.width - 3;
  // 15.
  for (gui::Label* l : {&f.Label1, &f.Label2, &f.Label3, &f.Label4, &f.Label5, &f.Label6, &f.Label7, &f.Label8})
    l->top = bottom(list) + 4;
}

// 16. Toolbar, by the window's outer width.
void place_toolbar(State& st, const Frame& fr) {
  auto& f = st.forms.form2;
  const int W = fr.W;
  // 16. Toolbar, by the window's outer width.
  const int F = f.width;
  // Grows by one pixel for 12 of window width: F 960 gives 80, and the limit of 140 is reached at
  // F 1680.
  const int gap = std::clamp(round_even((F - 840) / 12.0) + 70, 70, 140);
  f.quit_1kt.width = std::clamp(round_even((F - 800) / 60.0) + 36, 36, 44);
  f.quit_2kt.width = f.quit_1kt.width;
  // Placed even while hidden, because Sakusei_Start is measured from its right edge in both cases
  // below.
  f.quit_2kt.left = right(f.quit_1kt) + 1;
  f.quit_1kt.top = f.quit_2kt.top = f.quit_combo.top;
  f.quit_2kt.visible = f.quit_1kt.visible;
  if (f.quit_2kt.visible) {
    f.quit_combo.left = right(f.quit_2kt) + 1;
    f.Sakusei_Start.left = right(f.quit_2kt) + gap + 3;
  } else {
    f.quit_combo.left = f.quit_1kt.left + 1;
    f.Sakusei_Start.left = right(f.quit_2kt) + gap - 19;
  }
  f.kensaku_combo_2.width = std::clamp(round_even((F - 840) / 16.0) + 90, 90, 145);
  // From here each control is placed from the right edge of the one before it, so widths have to
  // be set before they are used and the order of these lines matters.
  f.Edit_Num.left = right(f.Sakusei_Start) + 2;
  f.kensaku_combo_2.left = right(f.Edit_Num) + 2;
  f.ken_b2.left = right(f.kensaku_combo_2) + 2;
  f.ken_b1.left = right(f.ken_b2);
  f.Edit_Tikan.left = right(f.ken_b1) + 5;
  f.Replace_b.left = right(f.Edit_Tikan) + 2;
  f.quit_combo.width = f.Sakusei_Start.left - f.quit_combo.left - 2;
  f.Button1.left = W - f.Button1.width;
  // When Button1 would run into the replace box, the box and its button give way. With room again,
  // Edit_Tikan returns only while no run is in progress.
  if (f.Button1.left < right(f.Edit_Tikan) + 2) {
    f.Edit_Tikan.visible = false;
    f.Replace_b.visible = false;
  } else if (st.script.run.panel_lock == 0) {
    f.Edit_Tikan.visible = true;
  }
  f.edit_bnum.left = f.Button1.left - f.edit_bnum.width - 1;
  f.kinkyuu_panel_4.left = f.client_w - 28;
}

// 17, 18. What was hidden is shown again; the foot of the memo.
void place_memo_foot(State& st) {
  auto& f = st.forms.form2;
  auto& memo = f.memo_macro;
  auto& list = f.ListBox_Process;
  auto& used = f.List_Shori_File;
  // 17.
  for (gui::Control* c : std::initializer_list<gui::Control*>{&f.shori_kekka_P, &f.top_Migi_panel, &f.List_file, &used, &list,
                                                              &f.File_Now})
    c->visible = true;
  // Target_e was hidden in step 3 and is not among the controls shown again; here it just gets its
  // colour.
  f.Target_e.color = gui::rgb(255, 210, 210);
  // 18. The foot of the memo.
  f.henkou_keikoku_panel.left = right(memo) - f.henkou_keikoku_panel.width - 24;
  f.henkou_keikoku_panel.top = bottom(memo) - f.henkou_keikoku_panel.height - 1;
  f.Full_path_Panel.height = 17;
  f.Full_path_Panel.top = bottom(memo) - 17 - 1;
  f.PrePost_Panel.height = 17;
  f.PrePost_Panel.top = f.Full_path_Panel.top;
  f.PrePost_Panel.left = 5;
  // PrePost_Panel starts at 5, so its width + 6 leaves one pixel between the two panels.
  f.Full_path_Panel.left = f.PrePost_Panel.visible ? f.PrePost_Panel.width + 6 : 5;
  f.Full_path_Panel.width = right(memo) - f.Full_path_Panel.left - 20;
}

}  // namespace

// The steps depend on each other: begin_resize fixes the frame, the memo and list are placed in
// it, and the file column, the memo's foot and the item row are measured from them. An unsized
// window returns before nup is applied, so that change of height is dropped.
void F2_Resize(State& st, std::int32_t nup) {
  auto& f = st.forms.form2;
  if (f.client_w <= 0 || f.client_h <= 0) return;  // not sized yet: nothing to place
  const Frame fr = begin_resize(st, nup);
  place_memo_and_list(st, fr);
  place_file_column(st, fr);
  place_toolbar(st, fr);
  place_memo_foot(st);
  // 19.
  text_resize(st, 0);
  // The picker row follows the new width.
  Text_Box_set(st);
}

void text_resize(State& st, std::int32_t) {
  auto& f = st.forms.form2;
  const auto& memo = f.memo_macro;
  const auto& list = f.ListBox_Process;
  // 1. Gaps from the command's group code.
  const std::int32_t c = define_dd(f.ec0.text());
  int gap[11] = {};
  // Each decimal digit of the code names the box after which a gap opens, with 0 standing for box
  // 10. Code 258 opens 13 pixels after ec2, ec5 and ec8, so T is 39.
  if (c > 0)
    for (std::int32_t v = c; v > 0; v /= 10) {
      const int digit = v % 10;
      if (digit == 0) gap[10] = 18;
      else gap[digit] = 13;
    }
  int T = 0;
  for (int k = 1; k <= 10; ++k) T += gap[k];
  // 2.
  int span;
  // The row runs to the list's right edge in both styles; stacked it starts at the list's left,
  // side by side at the memo's.
  if (!f.style_y.checked) {
    span = list.width;
    f.ec0.left = list.left;
    f.ec0.top = memo.top + memo.height + 2;
  } else {
    span = list.left + list.width - memo.left;
    f.ec0.left = memo.left;
    f.ec0.top = memo.top + memo.height + 1;
  }
  // 3.-4.
  const int w = round_even((span - T - 23) / 12.0);
  gui::Edit* const labels[] = {&f.es2, &f.es4, &f.es6, &f.es8, &f.es10};
  for (int k = 1; k <= 12; ++k) {
    f.ec[k]->visible = false;
    f.ec[k]->top = f.ec0.top;
  }
  for (gui::Edit* l : labels) {
    l->visible = false;
    l->top = f.ec0.top;
    // As wide as a normal gap, so a label fills the space between two boxes.
    l->width = 13;
  }
  f.es10.width = 18;
  // 5.
  for (int k = 0; k <= 11; ++k) f.ec[k]->width = w;
  f.ec1.left = f.ec0.left + w;
  for (int k = 1; k <= 10; ++k) f.ec[k + 1]->left = f.ec[k]->left + w + gap[k];
  f.ec12.left = f.ec11.left + w;
  // The last box takes the remainder, about 23 pixels plus the rounding error of the others. With
  // span 700 and T 39, w is 53, ec12 starts 675 from ec0 and is 25 wide.
  f.ec12.width = list.left + list.width - f.ec12.left;
  // 6. The first four gaps of 10 or more get their labels.
  int shown = 0;
  for (int k = 1; k <= 10 && shown < 4; ++k) {
    if (gap[k] < 10) continue;
    // Labels are handed out in order, not by box number: for code 258, es2 shows 2, es4 shows 5
    // and es6 shows 8.
    gui::Edit* l = labels[shown++];
    l->set_text(std::to_string(k));
    l->left = f.ec[k]->left + f.ec[k]->width;
    l->visible = true;
  }
  // 7.
  for (int k = 1; k <= 12; ++k) f.ec[k]->visible = f.ec0.visible;
}

}  // namespace script
