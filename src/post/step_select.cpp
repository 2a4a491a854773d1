#include "post/step_select.h"

#include <algorithm>
#include <cmath>
#include <climits>
#include <cstdlib>
#include <mutex>
#include <optional>

#include "core/app_state.h"
#include "core/colour_scheme.h"
#include "core/model_tables.h"
#include "core/parallel.h"
#include "core/number_format.h"
#include "core/post_state.h"
#include "core/read_file.h"
#include "core/state.h"
#include "core/text_helpers.h"
#include "core/view_state.h"
#include "core/wait.h"
#include "gui/events_run.h"
#include "post/deformed_shape.h"
#include "view/element_print.h"
#include "platform/platform.h"
#include "post/frd_reader.h"
#include "post/marc_reader.h"
#include "post/nei_static_reader.h"
#include "post/post_panel.h"
#include "script/item_checks.h"
#include "forms/forms.h"
#include "forms/TForm1_modes.h"
#include "forms/TForm1_view.h"
#include "forms/TForm6.h"
#include "forms/TForm11.h"
#include "forms/TForm13.h"

namespace post {

void Iterb_on(State& st, bool b_on) {
  auto& f = st.forms.form11;
  const auto& ps = st.post;
  f.Panel5.bevel_outer = b_on ? gui::bvLowered : gui::bvRaised;
  if (b_on && ps.tuika > 9) {
    f.Panel5.font.color = gui::clWhite;
    f.Panel5.color = gui::Color(core::RColor_P(st.forms.form1_modes.ComboBox4.item_index));
    const auto& mode = st.forms.form1_view.Cal_Mar_Nei_Iter_read;
    f.Iter.color = mode.color;
    f.Edit4.font.color = f.BPanel4.visible ? mode.font.color : gui::clBlack;
  } else {
    f.Panel5.font.color = gui::clBlack;
    f.Panel5.color = gui::clBtnFace;
    f.Iter.color = core::RColor(220, 220, 220);
    f.Edit4.font.color = gui::clGray;
  }
  if (ps.tuika <= 10) {
    f.Panel5.font.color = gui::clBlack;
    f.Panel5.color = gui::clBtnFace;
    f.Edit4.font.color = gui::clBlack;
  }
  // The scale box and the range and rank captions say, as the rank box does, whether a step is set.
  for (gui::Control* c : {static_cast<gui::Control*>(&f.heni_e), static_cast<gui::Control*>(&f.Label1),
                          static_cast<gui::Control*>(&f.Label2), static_cast<gui::Control*>(&f.Label3),
                          static_cast<gui::Control*>(&f.Label4), static_cast<gui::Control*>(&f.Label5),
                          static_cast<gui::Control*>(&f.Label9), static_cast<gui::Control*>(&f.Label10),
                          static_cast<gui::Control*>(&f.Label11), static_cast<gui::Control*>(&f.Label12)})
    c->font.color = f.Edit4.font.color;
}

void Iterb_reset(State& st) {
  auto& f = st.forms.form11;
  if (f.BPanel4.visible && st.post.tuika > 9) {
    Iterb_on(st, false);
    bunpu_on(st, false);
    Henkei_nb(st, false);
    f.Panel1.font.color = gui::clGray;
    f.Panel2.font.color = gui::clGray;
    f.b_button.font.color = gui::clGray;
  } else {
    Iterb_on(st, true);
  }
}

void IterClick(State& st) { Iterb_reset(st); }

namespace {

// The step number typed or chosen in the step list: a whole number from 0 on.
bool step_number(const std::string& text, std::int32_t& j) {
  if (!script::Intcheck(text)) return false;
  const long long v = std::strtoll(text.c_str(), nullptr, 10);
  if (v < 0 || v > INT32_MAX) return false;
  j = std::int32_t(v);
  return true;
}

// A NISA step is copied from rows held in memory: a typed step beyond them has no rows.
bool nisa_step_held(const State& st, std::int32_t j) {
  const auto& m = st.model;
  const std::uint64_t n = std::uint64_t(std::max(m.node_count, 0));
  return 3 * n * std::uint64_t(j) + n < m.result_cube.rows() && n * std::uint64_t(j) + n < m.node_vec.rows();
}

// Whether making step j current reads it from the file again (the one read the step panel can
// start ahead of its wait: a step from 1 on).
bool reads_step(const State& st, std::int32_t j, bool chosen) {
  const auto& ps = st.post;
  return j >= 1 && j != ps.iter_before && !(chosen && st.app.Qz_mode == 1) && ps.step_mode < 1;
}

// What the set button's work after its wait reads of the tables, looked at beside the wait while
// the step is parsed: it stands for a look after the wait when no event has run since the look's
// start (`events`), nothing else writing those tables meanwhile.
struct BesideWait {
  long long events = 0;
  // Whether any temperature of the node rows is above zero (the column a step read without
  // temperatures leaves as it is).
  bool temperature = false, temperature_taken = false;
  // The element rows' fingerprint, for the node marking of the item's values (the step read
  // writes no element table).
  std::uint64_t element_print = 0;
  bool element_print_taken = false;

  void look(const State& st) noexcept;
  bool still() const { return gui::events_run() == events; }
};

void BesideWait::look(const State& st) noexcept {
  const auto& m = st.model;
  const std::size_t t4p = std::size_t(st.post.t4p);
  try {
    if (t4p < core::Rows<double, 5>::width) {
      temperature = core::fold_ranges(
          std::size_t(std::max(m.node_count, 0)), 65536, false,
          [&](bool& found, std::size_t from, std::size_t to) {
            for (std::size_t i = from + 1; i <= to && !found; ++i) found = m.node_vec[i][t4p] > 0;
          },
          [](bool& any, bool found) { any = any || found; });
      temperature_taken = true;
    }
    if (!core::read_tuning().plain_drawing) {
      element_print = view::element_rows_print(m);
      element_print_taken = true;
    }
  } catch (...) {
    // Not taken: the work after the wait looks itself.
    temperature_taken = element_print_taken = false;
  }
}

void set_calculix_step(State& st, std::int32_t j, bool chosen, FrdReadPtr ahead, const BesideWait* beside = nullptr);

}  // namespace

void Panel5Click(State& st) {
  auto& f = st.forms.form11;
  auto& ps = st.post;
  const std::string& text = f.Iter.text();
  const std::string type = core::lower_ascii(st.forms.form13.Data_Type.text().substr(0, 3));
  std::int32_t j = 0;
  if (!step_number(text, j) || (type == "nis" && !nisa_step_held(st, j))) {
    st.plat.dialogs.message(st.english_ui ? "Please choose a step number" : "ステップ番号を選択して下さい");
    return;
  }
  // A step read again from its file takes a while: the panel is greyed meanwhile.
  const bool reading = !ps.data_iter.empty() && ps.data_iter[0] == 0 && j != ps.iter_before;
  FrdReadPtr ahead = reading && type == "cal" && reads_step(st, j, true) ? open_step_ahead(st, j) : nullptr;
  std::optional<BesideWait> beside;
  if (reading) {
    f.Edit1.font.color = core::RColor(155, 155, 155);
    for (gui::Control* c : {static_cast<gui::Control*>(&f.Edit2), static_cast<gui::Control*>(&f.Edit3),
                            static_cast<gui::Control*>(&f.Edit4), static_cast<gui::Control*>(&f.heni_e),
                            static_cast<gui::Control*>(&f.Panel5), static_cast<gui::Control*>(&f.Label1),
                            static_cast<gui::Control*>(&f.Label2), static_cast<gui::Control*>(&f.Label3),
                            static_cast<gui::Control*>(&f.Label4), static_cast<gui::Control*>(&f.Label5),
                            static_cast<gui::Control*>(&f.Label9), static_cast<gui::Control*>(&f.Label10),
                            static_cast<gui::Control*>(&f.Label11), static_cast<gui::Control*>(&f.Label12),
                            static_cast<gui::Control*>(&f.post_koumoku_combo)})
      c->font.color = f.Edit1.font.color;
    // A step that the file gives again is parsed meanwhile, and what the work after the wait
    // reads of the tables is looked at.
    if (ahead) {
      beside.emplace();
      beside->events = gui::events_run();
      core::WaitTime(st, 0.1, [&st, &ahead, &beside] {
        run_step_ahead(st, *ahead);
        beside->look(st);
      });
    } else {
      core::WaitTime(st, 0.1);
    }
    st.gui.process_messages();
  }
  // From the node marking that the item's change makes to the face list's build of the picture,
  // nothing below writes the element tables.
  const view::ElementRowsHeld rows_held(st);
  if (beside && beside->element_print_taken && beside->still() && st.view.picture_owed == nullptr)
    view::offer_element_rows_print(st, beside->element_print);
  const std::int32_t current = ps.iter_before;
  if (type == "cal") set_calculix_step(st, j, true, std::move(ahead), beside ? &*beside : nullptr);
  else if (type == "nis") data_set_Iter_Nisa(st, j);
  else if (type == "vtk" || type == "ope") data_set_Iter_vtk(st, j);
  else if (type == "nei") data_set_Iter_NEinastran(st, j);
  else if (type == "mar") data_set_Iter_Marc(st, j);
  // A step that could not be read again leaves the step before current: the list says so.
  if (reading && j >= 1 && ps.iter_before == current && current >= 1 && (type == "cal" || type == "nei" || type == "mar"))
    f.Iter.set_text(std::to_string(current));
  // The step is shown undeformed, with the scale typed in the panel taken on the way. A contour
  // on the picture was of the step before (and of an item the list no longer shows first): it
  // goes, as it does for the shape buttons, so the picture is the plain shape without a legend
  // that no longer describes it; the contour button draws the new step's.
  Iterb_on(st, true);
  ps.bunpu_drawn = 0;
  Henkei(st, false);
  // The boxes that the set button's look does not recolour.
  if (reading)
    for (gui::Control* c : {static_cast<gui::Control*>(&f.Edit1), static_cast<gui::Control*>(&f.Edit2),
                            static_cast<gui::Control*>(&f.Edit3), static_cast<gui::Control*>(&f.heni_e),
                            static_cast<gui::Control*>(&f.post_koumoku_combo)})
      c->font.color = gui::clBlack;
}

void data_set_Iter_Nisa(State& st, std::int32_t j) {
  auto& m = st.model;
  const std::size_t n = std::size_t(m.node_count);
  const std::size_t t4p = std::size_t(st.post.t4p);
  double top = 0;
  ++st.post.result_serial;
  for (std::size_t i = 1; i <= n; ++i) {
    const std::size_t from = std::size_t(j) * n + i;
    for (int c = 1; c <= 3; ++c) {
      m.node_vec[i][c] = m.node_vec[from][c];
      top = std::max(top, m.node_vec[i][c]);
    }
    top = std::max(top, m.node_vec[i][t4p]);
  }
  for (std::int32_t l = m.layer_cur; l <= m.layer_end; ++l)
    for (std::size_t c = 1; c <= 9; ++c)
      for (std::size_t i = 1; i <= n; ++i)
        m.result_cube[i][c][std::size_t(l)] = m.result_cube[3 * n * std::size_t(j) + i][c][std::size_t(l)];
  st.forms.form11.Bpanel2.visible = top != 0;
  if (j >= 1) st.post.iter_before = j;
}

void data_set_Iter_CalculiX(State& st, std::int32_t j, bool chosen) { set_calculix_step(st, j, chosen, nullptr); }

namespace {

void set_calculix_step(State& st, std::int32_t j, bool chosen, FrdReadPtr ahead, const BesideWait* beside) {
  auto& m = st.model;
  auto& ps = st.post;
  auto& f = st.forms.form11;
  const bool en = st.english_ui;
  std::int64_t o = 0;
  bool temperatures_kept = false;
  if (j != ps.iter_before && !(chosen && st.app.Qz_mode == 1)) {
    // The result rows change: what was derived from them is derived again.
    ++ps.result_serial;
    if (ps.step_mode < 1) {
      // After a first read the tables already hold what a reload would give, unless the
      // surface pass moved nodes onto the shells' mid-surfaces.
      if (!(j == 0 && ps.ura_omo_ari == 0) &&
          !read_step_frd(st, j, reads_step(st, j, chosen) ? std::move(ahead) : nullptr, &temperatures_kept))
        return;
    } else {
      o = std::int64_t(j) * m.node_count;
    }
  }
  const std::size_t t4p = std::size_t(ps.t4p);
  if (o >= m.node_count && o > 0) {
    for (std::int32_t i = 1; i <= m.node_count; ++i) {
      const std::size_t to = std::size_t(i), from = std::size_t(i + o);
      for (std::size_t c : {std::size_t(1), std::size_t(2), std::size_t(3), t4p}) m.node_vec[to][c] = m.node_vec[from][c];
      for (std::size_t c = 1; c <= 6; ++c) m.result_cube[to][c][1] = m.result_cube[from][c][1];
    }
  }
  // Whether any displacement, temperature and stress is above zero (all the items ask of the
  // largest values, which start at 0 and which a NaN never replaces), over rows apart on several
  // threads. A part stops looking at the displacements and stresses once it has found both (most
  // often at its first row): the temperatures, above zero in a heat result only, are looked at
  // to the end (unless the look beside the wait stands for them), and the stresses' own columns
  // are not read again.
  // The temperatures looked at beside the wait stand when the step read left their column as
  // it was (no displacement column either) and no event ran since.
  const bool t_known = beside && beside->temperature_taken && temperatures_kept && o == 0 && t4p > 3 && beside->still();
  bool u = false, t = t_known && beside->temperature, s = false;
  std::mutex combine;
  core::parallel_ranges(std::size_t(std::max(m.node_count, 0)), 65536, [&](std::size_t from, std::size_t to) {
    bool pu = false, pt = false, ps = false;
    std::size_t i = from + 1;
    for (; i <= to && !(pu && ps); ++i) {
      const double* v = m.node_vec[i];
      pu = pu || v[1] > 0 || v[2] > 0 || v[3] > 0;
      pt = pt || v[t4p] > 0;
      const auto c = m.result_cube[i];
      for (std::size_t k = 1; k <= 6; ++k) ps = ps || std::fabs(c[k][1]) > 0;
    }
    for (; i <= to && !pt && !t_known; ++i) pt = m.node_vec[i][t4p] > 0;
    const std::lock_guard<std::mutex> hold(combine);
    u = u || pu, t = t || (pt && !t_known), s = s || ps;
  });
  if (ps.solver_code == 42) u = s = false;
  f.Node_Elem.set_text(en ? "Node" : "節点");
  f.Node_Elem.enabled = false;
  auto& list = f.post_koumoku_combo.items;
  list.clear();
  if (s) {
    static constexpr const char* kNames[] = {"SXX ", "SYY ", "SZZ ", "SXY ", "SYZ ", "SZX "};
    for (int k = 1; k <= 6; ++k) list.add(std::string(kNames[k - 1]) + (en ? "" : "応力") + std::to_string(k));
    list.add(en ? "MISES" : "ミーゼス");
    for (int k = 1; k <= 3; ++k) list.add((en ? "Principal-" : "主応力 ") + std::to_string(k));
    f.post_koumoku_combo.enabled = true;
    f.ura_omo_combo.enabled = true;
    stack_item_combos(st);
  }
  if (t) list.add(en ? "Temperature" : "温度");
  if (u) {
    list.add("UX");
    list.add("UY");
    list.add("UZ");
    // Displacements without stresses are items to choose too.
    if (!s) offer_item_combo(st);
  }
  // A step without any value offers no item; the text then says so instead of naming one.
  f.post_koumoku_combo.set_text(list.empty() ? std::string(en ? "Items" : "表示項目") : list[0]);
  f.Bpanel2.visible = u;
  if (j >= 1) ps.iter_before = j;
  st.forms.form6.post_koumoku_combo.items.assign(list.items());
}

}  // namespace

void data_set_Iter_vtk(State& st, std::int32_t) {
  auto& c = st.forms.form11.post_koumoku_combo;
  c.items.assign({"P", "U", "V", "W", "Velocity", "Velocity-vector"});
  c.set_text("P");
  // The flow's items are to be chosen, after a heat result's layout too.
  offer_item_combo(st);
}

}  // namespace post
