/*
 * Shows the design values in the main window's boxes and copies a model's parameter files to the
 * stress deck's name. The panel part only reads the design slots and the script's fint, so it can
 * be run again whenever either changes. The copy part builds three names per suffix, picks one
 * source and hands the work to copyfile, which reports its own failures.
 */
#include "heatx/exchanger_panels.h"

#include <cmath>
#include <string>

#include "core/message_box.h"
#include "core/number_format.h"
#include "core/path_helpers.h"
#include "core/post_state.h"
#include "core/state.h"
#include "forms/forms.h"
#include "forms/TForm1_build.h"
#include "forms/TForm1_menus.h"
#include "forms/TForm1_params.h"
#include "forms/TForm13.h"
#include "forms/TForm4.h"
#include "heatx/design_values.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "script/expression.h"

namespace heatx {

namespace {

std::string num(double v) { return core::float_to_str(v); }

// Drops the last n characters; a string of n or fewer gives an empty one, so a five-character
// caption leaves only folder and suffix in GT_para_hozon.
std::string less(const std::string& s, std::size_t n) { return s.size() > n ? s.substr(0, s.size() - n) : std::string(); }

// The unit of the input value by its code (qv 280, rounded).
const char* input_unit(double code) {
  switch (nint(code)) {
    case 1: return " kcal/ｈ";
    case 2: return " kw";
    case 3: return " cc/min";
    case 4: return " 号";
    default: return "";
  }
}

}  // namespace

void Para_tp_QZ_panel(State& st) {
  auto& f = st.forms.form1_params;
  struct Row {
    gui::Panel& panel;
    std::int32_t slot;
  };
  const Row rows[] = {{f.Panel8, 301},  {f.Panel9, 302},  {f.Panel10, 303}, {f.Panel11, 304}, {f.Panel12, 278},
                      {f.Panel13, 279}, {f.Panel14, 288}, {f.Panel15, 289}, {f.Panel16, 291}};
  for (const Row& r : rows) r.panel.caption = num(qv(st, r.slot));
  const double design_thickness = std::fabs(qv(st, 290));
  f.fint_st.caption = num(design_thickness);
  f.Panel19.caption = num(std::fabs(qv(st, 300))) + " %";
  f.Panel20.caption = num(qv(st, 292)) + input_unit(qv(st, 280));
  // The script's own fin thickness, when it departs from the design's, is what the model uses.
  const double fint = script::Buf_To_Float(st, 0, "fint");
  // The comparison has no tolerance: a difference in the last digit already turns the box green.
  // The other branch must set white again, since the colour stays from the previous fill.
  if (std::fabs(fint) != design_thickness) {
    f.fint_st.color = core::RColor(155, 255, 155);
    f.fint_st.caption = num(fint);
  } else {
    f.fint_st.color = gui::clWhite;
  }
}

bool copyfile(State& st, const std::string& from, const std::string& to) {
  // The source is read whole before the target is opened, so an unreadable source never touches
  // the target.
  auto lines = platform::read_lines(st.plat, from);
  if (!lines) {
    core::message_box(st, "ERROR: the file " + from + " cannot be read; " + to + " is not written",
                      "エラー　ファイル " + from + " を読めません。" + to + " は作成しません");
    return false;
  }
  // The lines pass through the filter bar's hidden list, which keeps them until the next copy.
  auto& held = st.forms.form4.memo_macro_3.items;
  held.assign(std::move(*lines));
  platform::LineWriter w;
  if (w.open(st.plat, to)) {
    for (const std::string& l : held.items()) w.write_line(l);
    if (w.commit()) return true;
  }
  // Reached both when the target does not open and when the commit fails.
  core::message_box(st, "ERROR: the file " + to + " cannot be written; it stays as it was",
                    "エラー　ファイル " + to + " を書けません。元のままです");
  return false;
}

void GT_para_hozon(State& st) {
  const auto& f = st.forms;
  for (const std::string& X : {st.forms.form13.Para_Edit_E.text(), std::string("_pam.txt")}) {
    // 1.-3.
    const std::string D = core::Dname_path_ya(st.post.data_file);
    const std::string A = D + less(f.form1_menus.fname_genzai.caption, 5) + X;
    const std::string B = D + less(f.form1_build.fname_torikomi.caption, 5) + X;
    const std::string T = less(st.post.data_file_2, 9) + X;
    // 4. The current model's file wins; a missing pair is skipped.
    if (platform::file_exists(st.plat, A))
      copyfile(st, A, T);
    else if (platform::file_exists(st.plat, B))
      copyfile(st, B, T);
  }
}

}  // namespace heatx
