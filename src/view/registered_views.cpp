/*
 * Turns a view into a row of whole thousandths and keeps it in the view table, with six buttons
 * showing which registration is chosen. The confirming path lights the button, asks, and on Yes
 * hands over to the storing routine, which can also run alone. Both derive the row from the
 * highlighted bank panel, so that panel's colour is the bank's state.
 */
#include "view/registered_views.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/app_state.h"
#include "core/state.h"
#include "forms/TForm1_view.h"
#include "forms/TForm7.h"
#include "forms/forms.h"
#include "platform/platform.h"

namespace view {

namespace {

constexpr std::int32_t kFieldLimit = 9999999;

// A value in thousandths, halves to even, clamped to the field's room. NaN stores 0: a view
// that cannot be drawn is no view to return to.
std::int32_t thousandths(double v) {
  const double r = std::nearbyint(v * 1000);
  if (std::isnan(r)) return 0;
  // Clamped before the cast, so an infinite or huge value ends at the limit: 12345.678 gives
  // 12345678 and is stored as 9999999.
  return std::int32_t(std::clamp(r, double(-kFieldLimit), double(kFieldLimit)));
}

std::int32_t angle_field(double deg) {
  const double r = std::nearbyint(deg * 1000);
  // fmod of an infinite angle would be NaN, which has no integer value. A finite 370.5 gives
  // 370500, then 10500; -370.5 gives -10500.
  if (!std::isfinite(r)) return 0;
  return std::int32_t(std::fmod(r, 360000.0));  // the remainder keeps the angle's sign
}

gui::Panel* tr_button(State& st, std::int32_t k) {
  auto& f1 = st.forms.form1_view;
  gui::Panel* b[6] = {&f1.tr1, &f1.tr2, &f1.tr3, &f1.tr4, &f1.tr5, &f1.tr6};
  return k >= 1 && k <= 6 ? b[k - 1] : nullptr;
}

}  // namespace

view_row view_to_row(const ViewNow& v) {
  view_row r{};
  r[1] = angle_field(v.kaiten_x);
  r[2] = angle_field(v.kaiten_y);
  r[3] = angle_field(v.kaiten_z);
  r[4] = thousandths(v.idou_x);
  r[5] = thousandths(v.idou_y);
  r[6] = thousandths(v.kakudai_scale);
  return r;
}

std::int32_t view_bank(const State& st) {
  const auto& f7 = st.forms.form7;
  const gui::Panel* banks[5] = {&f7.sp5, &f7.sp4, &f7.sp3, &f7.sp2, &f7.sp1};
  // Tests banks 5 down to 2, so the highest highlighted one wins and bank 1 needs no test.
  for (int b = 0; b < 4; ++b)
    if (banks[b]->color == gui::clAqua) return 5 - b;
  return 1;
}

void touroku_z(State& st, std::int32_t k, const ViewNow& v) {
  if (k < 1 || k > 6) return;
  const std::int32_t n = 6 * (view_bank(st) - 1) + k;
  st.picture.view_table[std::size_t(n)] = view_to_row(v);
}

void touroku_color_tr(State& st, std::int32_t k) {
  // No button matches 0 or -1, so both clear the highlight, but 0 also shows the buttons again.
  for (std::int32_t j = 1; j <= 6; ++j) {
    gui::Panel& b = *tr_button(st, j);
    b.color = j == k ? gui::clRed : gui::clBtnFace;
    b.visible = k != -1;
  }
}

void touroku_zz(State& st, std::int32_t k, const ViewNow& v) {
  if (k < 1 || k > 6) return;
  auto& f1 = st.forms.form1_view;
  const std::int32_t n = 6 * (view_bank(st) - 1) + k;
  touroku_color_tr(st, k);
  const std::string ns = std::to_string(n);
  const std::string q = st.english_ui ? "Set View  ( " + ns + " )  OK ?"
                                      : "視点登録 ( " + ns + " ) します。 よろしいですか？　";
  if (st.plat.dialogs.ask(q, "", platform::Buttons::YesNo, platform::Answer::No) == platform::Answer::Yes) {
    touroku_z(st, k, v);
    if (st.app.start_panel_mode > 0) f1.t_Panel.visible = false;
    st.forms.form7.Panel15.color = gui::clBtnFace;
    f1.zah_set_hozon.bevel_outer = gui::bvRaised;
  } else {
    // After a No, the button lit before the question is not lit again.
    touroku_color_tr(st, 0);
  }
  if (st.app.start_panel_mode > 0) {
    f1.zah_set_hozon.font.color = gui::clGray;
    f1.zah_set_hozon.enabled = false;
  }
}

}  // namespace view
