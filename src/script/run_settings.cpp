#include "script/run_settings.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/command_handlers.h"
#include "core/mesh_state.h"
#include "core/number_format.h"
#include "core/view_state.h"
#include "core/model_tables.h"
#include "core/face_rows.h"
#include "core/selection_state.h"
#include "core/state.h"
#include "core/text_helpers.h"
#include "platform/files.h"
#include "platform/jpeg_file.h"
#include "script/expression.h"
#include "script/item_checks.h"
#include "script/messages.h"
#include "script/not_available.h"
#include "script/prepost_items.h"
#include "script/script_state.h"
#include "script/variable_cmd.h"
#include "forms/forms.h"
#include "forms/TForm1_choices.h"
#include "forms/TForm1_modes.h"
#include "forms/TForm1_para.h"
#include "forms/TForm1_status.h"
#include "forms/TForm1_toprow.h"
#include "forms/TForm1_view.h"
#include "forms/TForm2.h"
#include "forms/TForm4.h"
#include "forms/TForm7.h"
#include "forms/TForm8.h"
#include "forms/TForm13.h"

namespace script {

namespace {

// Compatibility levels the main window offers: 0, 1 and 2.
constexpr std::int32_t kCompatLevels = 3;
// Font of e_sunpou once the tolerance command has taken a value in this run.
constexpr gui::Color kToleranceGivenColor = gui::clBlue;
// Size of the main picture while no view paints it.
constexpr int kPictureWidth = 800;
constexpr int kPictureHeight = 600;

std::string& item(State& st, int k) { return st.script.script_items[std::size_t(k)]; }

std::string lower_prefix(const std::string& s, std::size_t n) { return core::lower_ascii(s.substr(0, n)); }

bool is_quoted(const std::string& s) { return s.size() >= 3 && s.front() == '"' && s.back() == '"'; }

// Fixed notation as the toolkit gives it: rounded to `precision` significant digits, then
// written with `digits` decimals.
std::string fixed_text(double v, int precision, int digits) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*e", precision - 1, v);
  const double rounded = std::strtod(buf, nullptr);
  std::snprintf(buf, sizeof buf, "%.*f", digits, rounded);
  return buf;
}

// The six standard-view buttons in the order of custom captions: front, back, left, right,
// top, bottom.
gui::Panel* view_button(ui::TForm7& f7, int position) {
  gui::Panel* order[6] = {&f7.Panel13, &f7.Panel14, &f7.Panel11, &f7.Panel12, &f7.Panel09, &f7.Panel10};
  return position >= 1 && position <= 6 ? order[position - 1] : nullptr;
}

void set_z_up(State& st) {
  auto& f7 = st.forms.form7;
  const bool en = st.english_ui;
  f7.Label3.caption = en ? "XRot  ZRot  YRot" : "Ｘ軸  Ｚ軸  Ｙ軸";
  f7.Label2.caption = en ? "   X           Z" : "X座標 Z座標";
  f7.Panel09.caption = "正面";
  f7.Panel10.caption = "背面";
  f7.Panel13.caption = "上面";
  f7.Panel14.caption = "下面";
  f7.Edit5.font.color = gui::clBlue;
}

// Puts the second button of a pair at the left of Panel15 and the first one button width right
// of it: placed, not swapped, so that a script run again keeps the places.
void put_reversed(const ui::TForm7& f7, gui::Control& first, gui::Control& second) {
  second.left = f7.Panel15.left;
  first.left = second.left + f7.Panel09.width;
}

// Reverses the pairs named by the digits of `digits`, in order: 1 front and back, 2 left and
// right, 3 top and bottom; other characters are ignored.
void rev_set(State& st, const std::string& digits) {
  auto& f7 = st.forms.form7;
  for (char c : digits) {
    if (c == '1') put_reversed(f7, f7.Panel13, f7.Panel14);
    if (c == '2') put_reversed(f7, f7.Panel11, f7.Panel12);
    if (c == '3') put_reversed(f7, f7.Panel09, f7.Panel10);
  }
}

// The filter bar's scale box text.
std::string scale_text(double s) {
  if (s < 10000) return fixed_text(s, 5, 2);
  if (s < 1e10) return core::henkan_xxx_keta_e2(s, 7, 1);
  return core::henkan_xxx_keta_e2(s, 8, 2);
}

// Saves the main picture at p and extends the message; an unwritable file is an error.
bool save_picture(State& st, std::int32_t i, const std::string& p, std::string& message) {
  if (!jpeg_Save_all(st, p)) {
    say(st, i, "ERROR Picture file could not be written. " + p, "エラー　画像ファイルを書き込めません　" + p);
    return false;
  }
  message += "   " + p + "　にて画像保存しました";
  return true;
}

}  // namespace

void reset_run_settings(State& st) { st.script.settings.dim_scale = 1.0; }

bool tolerance_given(const State& st) { return st.forms.form4.e_sunpou.font.color != gui::clBlack; }

bool temp_mode(const State& st) { return st.forms.form4.e_scale.font.color == gui::clRed; }

void set_temp_mode(State& st) { st.forms.form4.e_scale.font.color = gui::clRed; }

void Set_version(State& st, std::int32_t i) {
  // 1-3. Z-up marks before or after the number.
  bool z_up = false;
  std::string v = item(st, 1);
  const std::size_t n = v.size();
  if (n > 2 && v[n - 2] == '-') {
    if (std::tolower(static_cast<unsigned char>(v[n - 1])) == 'z') z_up = true;
    v.resize(n - 2);
  }
  if (n > 2 && v.size() >= 2 && v[1] == '-') {
    if (std::tolower(static_cast<unsigned char>(v[0])) == 'z') z_up = true;
    v = v.substr(2);
  }
  // 4. The version itself.
  std::string en, ja;
  const bool version_ok = Floatcheck(v);
  if (version_ok) {
    const double version = std::strtod(v.c_str(), nullptr);
    st.script.dispatch.script_version = version;
    const std::string shown = fixed_text(version, 6, 4);
    st.forms.form13.edit_ver.set_text(shown);
    en = "Script Version  " + shown;
    ja = "入力スクリプト　バージョン　" + shown;
  } else {
    en = "ERROR ERROR.   Verion Number is not proper.";
    ja = "エラー　バージョン数値の指定が誤りです";
  }
  // 5. Z-up and the stop number from items 2 and 3.
  auto& f2 = st.forms.form2;
  for (int k = 2; k <= 3; ++k) {
    const std::string& t = item(st, k);
    if (core::lower_ascii(t) == "z") z_up = true;
    if (lower_prefix(t, 5) == "quit-" && (f2.Sakusei_Start.caption == "*" || !st.forms.form1_para.macro_h.checked))
      Set_quit(st, Buf_to_Int(st, i, t.substr(5)));
  }
  // 6.
  if (z_up) set_z_up(st);
  // 7. Custom captions of the standard-view buttons.
  int first = 0, last = 0;
  for (int k = 3; k <= 9; ++k) {
    if (!is_quoted(item(st, k))) continue;
    if (first == 0) first = k;
    last = k;
  }
  if (first != 0) {
    auto& f7 = st.forms.form7;
    f7.font.color = gui::clBlue;
    for (int k = first; k <= last; ++k) {
      const std::string& t = item(st, k);
      if (t.size() <= 2) continue;
      if (gui::Panel* b = view_button(f7, k - first + 1)) b->caption = t.substr(1, t.size() - 2);
    }
    en += " Setting of Form Button has finished";
    // A wrong version stays an error in Japanese too: the captions' note follows it.
    ja = (version_ok ? std::string() : ja) + " ボタン設定を完了しました";
    st.script.settings.view_swap_code = Buf_to_Int(st, i, item(st, last + 1));
    rev_set(st, item(st, last + 1));
  }
  // 8.
  say(st, i, en, ja);
}

void Define_Kousoku(State& st, std::int32_t i) {
  const std::int32_t r = Buf_to_Int(st, i, item(st, 1));
  // The flag changes first: the start message is counted but not listed, the end one listed.
  st.script.messages.rapid_mode = r == 1;
  if (r == 1)
    say(st, i, "Rapid mode has started.   Writing process list out will be omitted. ",
        "高速処理開始　以下（高速処理終了まで）リスト処理されません");
  else
    say(st, i, "Raipid mode was finished. ", "高速処理終了");
}

void Set_kyoyou(State& st, std::int32_t i) {
  auto& f1 = st.forms;
  auto& f4 = st.forms.form4;
  auto& rs = st.script.settings;
  // 1. Once per run unless item 2 permits a repeat.
  const std::string& again = item(st, 2);
  if (!(again == "2" || !tolerance_given(st) || Buf_to_Int(st, i, again) > 1)) {
    say(st, i,
        "Error  error. duplication of setting tolerance is not permitted. if do. please set 2 at second Input ",
        "エラー　　選択許容値は、一度しか設定できません。　　（2度設定を行う場合は、許容値の次に、2を入力願います）");
    return;
  }
  // Every value is evaluated before anything changes, so a bad item leaves the settings alone.
  const bool has_t = !item(st, 1).empty();
  const double t = has_t ? Buf_To_Float(st, i, item(st, 1)) : 0.0;
  const bool temp3 = lower_prefix(item(st, 3), 4) == "temp";
  const bool has_s = !temp3 && !item(st, 3).empty();
  const double s = has_s ? Buf_To_Float(st, i, item(st, 3)) : 0.0;
  const bool temp4 = lower_prefix(item(st, 4), 4) == "temp";
  const bool has_c = !temp4 && !item(st, 4).empty();
  const std::int32_t c = has_c ? Buf_to_Int(st, i, item(st, 4)) : 0;
  if (st.script_error) return;
  if (has_c && (c < 0 || c >= kCompatLevels)) {
    say(st, i, "ERROR Compatibility level " + std::to_string(c) + " is not in the list.",
        "エラー　互換レベル " + std::to_string(c) + " は選択肢にありません");
    return;
  }
  // 2-3.
  f1.form1_view.Editk.color = gui::clWhite;
  if (has_t) {
    const std::string shown = core::float_to_str(t);
    f4.Edit1.set_text(shown);
    f1.form1_view.Editk.set_text(f1.form1_view.Editk.left < 11 ? "許容値=" + shown : shown);
    f4.e_sunpou.font.color = kToleranceGivenColor;
    st.mesh.sel.sel_tolerance = t;
  }
  // 4.
  if (temp3) {
    set_temp_mode(st);
  } else if (has_s) {
    f4.Edit2.set_text(scale_text(s));
    f4.e_sunpou.font.color = kToleranceGivenColor;
    rs.dim_scale = s;
  }
  // 5.
  std::string note_en, note_ja;
  if (temp4) {
    set_temp_mode(st);
  } else if (has_c) {
    f1.form1_toprow.gokan_c.item_index = c;
    note_en = "    Compatibility set to " + std::to_string(c);
    note_ja = "    互換レベルを、" + std::to_string(c) + "　と設定しました";
  }
  // 6.
  const std::string tol = core::float_to_str(st.mesh.sel.sel_tolerance);
  if (rs.dim_scale == 1.0) {
    say(st, i, "Tolerance has set to " + tol + " ." + note_en,
        "座標による選択時の許容値(トレランス)設定を、" + tol + "　と設定しました" + note_ja);
  } else {
    const std::string sc = core::float_to_str(rs.dim_scale);
    say(st, i, "Tolerance has set to " + tol + " .   Scale has set to " + sc + " ." + note_en,
        "座標による選択時の許容値(トレランス)設定を、" + tol + "　と設定しました。　寸法倍率を" + sc + "　と設定しました" +
            note_ja);
  }
}

void Set_Byouga(State& st, std::int32_t i) {
  auto& f1 = st.forms;
  auto& rs = st.script.settings;
  const core::CommandHandlers& h = st.handlers;
  // 1. The PrePost lists must be consistent before anything is drawn.
  if (st.forms.form2.visible && !item_check(st, i)) return;
  // 2. Fit extent of the automatic forms: 1 the drawn part, 2 the whole model. Read only by
  // them, since item 3 of the display forms is a picture name and no number.
  auto fit_extent = [&st, i] {
    const std::int32_t m = item(st, 3).empty() ? 1 : Buf_to_Int(st, i, item(st, 3));
    return m == 2 ? 2 : 1;
  };
  // 3. Scale, focus and angle forms.
  const std::string w = lower_prefix(item(st, 1), 4);
  const std::string w2 = lower_prefix(item(st, 2), 4);
  if ((w == "scal" || w == "size") && w2 == "auto") {
    if (h.Auto_Size_m == nullptr) return say_not_available(st, i);
    const std::int32_t m = fit_extent();
    if (st.script_error) return;
    h.Auto_Size_m(st, m);
    const std::string sc = core::float_to_str(rs.kakudai_scale);
    return say(st, i, "Scale has set to by Atuo " + sc, "拡大率を自動設定しました　拡大率=" + sc);
  }
  if (w == "focu" && w2 == "auto") {
    if (h.Auto_Focus_m == nullptr) return say_not_available(st, i);
    const std::int32_t m = fit_extent();
    if (st.script_error) return;
    h.Auto_Focus_m(st, m);
    const std::string sc = core::float_to_str(rs.kakudai_scale);
    return say(st, i, "Focus has set to by Atuo " + sc, "フォーカスを自動設定しました　拡大率=" + sc);
  }
  if (w == "scal") {
    const double s = Buf_To_Float(st, i, item(st, 2));
    if (st.script_error) return;
    rs.kakudai_scale = s;
    const std::string sc = core::float_to_str(s);
    return say(st, i, "Scale has set to " + sc, "拡大率を設定しました　拡大率=" + sc);
  }
  if (w.substr(0, 3) == "ang") {
    const double x = Buf_To_Float(st, i, item(st, 2));
    const double y = Buf_To_Float(st, i, item(st, 3));
    const double z = Buf_To_Float(st, i, item(st, 4));
    if (st.script_error) return;
    rs.kaiten_x = x;
    rs.kaiten_y = y;
    rs.kaiten_z = z;
    const std::string three =
        core::float_to_str(x) + "," + core::float_to_str(y) + "," + core::float_to_str(z) + ")";
    return say(st, i, "Angle has set to  (rotx,roty,rotz)=(" + three, "描画向き(角度)を設定しました　(rotx,roty,rotz)=(" + three);
  }
  // 4a. Display mode.
  std::int32_t& disp_mode = st.mesh.sel.disp_mode;
  static constexpr std::int32_t kModes[5] = {0, 1, 2, 11, 12};
  const std::int32_t d = Buf_to_Int(st, i, item(st, 1));
  if (st.script_error) return;
  if (d >= 1 && d <= 4) disp_mode = kModes[d];
  f1.form1_modes.mesh_but.bevel_outer = gui::bvRaised;
  rs.men_disp_mode = -1;
  rs.men_disp_group = -1;
  // The picture shows the model as it stands with the view set so far: projected first, and,
  // while the run has not yet made the model active as its end does, the whole model active.
  if (disp_mode == 1 || disp_mode == 2 || disp_mode == 11 || disp_mode == 12) {
    auto& m = st.model;
    const std::size_t rows = m.elem_draw_flag.rows();
    for (std::int32_t n = 1; n <= m.node_count && std::size_t(n) < rows; ++n) m.elem_draw_flag[std::size_t(n)][1] = 1;
    for (std::int32_t e = 1; e <= m.elem_count && std::size_t(e) < rows; ++e) m.elem_draw_flag[std::size_t(e)][2] = 1;
    if (h.Kaiten != nullptr) h.Kaiten(st);
  }
  if (disp_mode == 1 || disp_mode == 2) {
    // 4b. Node displays: the nodes the script selected are the ones shown.
    if (h.setten_sel != nullptr) h.setten_sel(st, 4);
    if (h.Byouga_nmaru != nullptr) h.Byouga_nmaru(st);
  } else {
    // 4c. Element displays, coloured by a named attribute.
    static constexpr const char* kAttributes[3] = {"rea", "mat", "typ"};
    bool attribute = false;
    const std::string a = lower_prefix(item(st, 2), 3);
    for (int k = 0; k < 3; ++k)
      if (a == kAttributes[k]) {
        f1.form1_choices.e_zokusei_mat.item_index = k;
        attribute = true;
      }
    if (disp_mode == 11 || disp_mode == 12) {
      if (h.men_make_mac != nullptr) h.men_make_mac(st, 2);
      if (attribute && h.ipanel_push != nullptr) h.ipanel_push(st);
      if (!attribute && h.Byouga_e != nullptr) h.Byouga_e(st, 1);
    } else if (!st.forms.form2.macrok6.checked) {
      return say(st, i, "ERROR Please set from 1 to 4", "エラー　1～4を指定願います");
    }
  }
  // 4d-e. The picture file named in item 3.
  std::string message = "画像を表示";
  std::string name = item(st, 3);
  if (name.size() >= 2 && name.front() == '"' && name.back() == '"') name = name.substr(1, name.size() - 2);
  if (h.out_chok_jpeg != nullptr) {
    const std::string p = h.out_chok_jpeg(st, i, name);
    if (!st.script_error && p.size() > 4 && !save_picture(st, i, p, message)) return;
  }
  // 4f. A copy for the priority-script panel.
  if (f1.form1_toprow.yusen_panel.visible) {
    const std::string folder = f1.form1_toprow.Edit34.text() + "Gazou";
    if (!platform::dir_exists(st.plat, folder + "\\")) platform::create_dirs(st.plat, folder);
    const std::string q = folder + "\\gazou_" + std::to_string(++rs.picture_count) + ".jpeg";
    if (!save_picture(st, i, q, message)) return;
  }
  // 4g.
  say(st, i, message, message);
}

void Set_Moji(State& st, std::int32_t i) {
  const std::string& s = item(st, 1);
  if (s.empty() || Floatcheck(s)) say(st, i, "エラー、文字列を設定してください。", "エラー、文字列を設定してください。");
}

platform::RgbPicture main_picture(const State& st) {
  platform::RgbPicture p;
  const gui::Canvas& c = st.view.BakBMP;
  if (!c.empty()) {
    // The back buffer the view painted.
    p.width = c.width();
    p.height = c.height();
    p.pixels.resize(std::size_t(p.width) * std::size_t(p.height) * 3);
    std::uint8_t* out = p.pixels.data();
    for (int y = 0; y < p.height; ++y) {
      const std::uint32_t* row = c.row(y);
      for (int x = 0; x < p.width; ++x, out += 3) out[0] = row[x] & 0xFF, out[1] = (row[x] >> 8) & 0xFF, out[2] = (row[x] >> 16) & 0xFF;
    }
    return p;
  }
  p.width = kPictureWidth;
  p.height = kPictureHeight;
  p.pixels.assign(std::size_t(p.width) * std::size_t(p.height) * 3, 0xFF);
  // Nothing painted yet: the blank view inside its frame, one black pixel along each edge.
  auto black = [&p](int x, int y) {
    std::uint8_t* px = &p.pixels[(std::size_t(y) * std::size_t(p.width) + std::size_t(x)) * 3];
    px[0] = px[1] = px[2] = 0;
  };
  for (int x = 0; x < p.width; ++x) {
    black(x, 0);
    black(x, p.height - 1);
  }
  for (int y = 0; y < p.height; ++y) {
    black(0, y);
    black(p.width - 1, y);
  }
  return p;
}

bool jpeg_Save_all(State& st, const std::string& path) {
  // A picture saved holds the picture and node marks a command-line start left owed
  // (core::pay_owed_picture, view::settle_node_marks).
  core::pay_owed_picture(st);
  auto& v = st.view;
  if (v.node_marks_owed && st.handlers.Byouga_nmaru != nullptr) {
    v.node_marks_owed = false;
    v.node_marks_paying = true;
    st.handlers.Byouga_nmaru(st);
    v.node_marks_paying = false;
  }
  if (!platform::write_jpeg(st.plat, path, main_picture(st))) return false;
  auto& status = st.forms.form1_status.StatusBar1.panels;
  if (!status.empty()) status[0].text = "　画像を　" + path + "　として保存しました。";
  if (st.forms.form8.visible && st.handlers.Edit_set != nullptr) st.handlers.Edit_set(st);
  return true;
}

}  // namespace script
