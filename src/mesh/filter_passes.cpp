// The filter bar's kind passes: the number, attribute, coordinate and angle ranges read from a
// slot's boxes, the node pass on coordinates, numbers and script flags, and the element passes
// by flagged corners, coordinate range and shape class. They write no message: the filter bar
// works outside any script line and shows its ranges in the main window's status bar.
#include <algorithm>
#include <cmath>
#include <string>

#include "core/coord_convert.h"
#include "core/element_kinds.h"
#include "core/mesh_state.h"
#include "core/model_tables.h"
#include "core/node_table.h"
#include "core/number_format.h"
#include "core/parallel.h"
#include "core/selection_state.h"
#include "core/state.h"
#include "mesh/element_define.h"
#include "mesh/filter_bar.h"
#include "mesh/filter_slots.h"
#include "mesh/selection_model.h"
#include "mesh/selection_passes.h"
#include "mesh/selection_words.h"
#include "script/expression.h"
#include "script/item_checks.h"
#include "forms/forms.h"
#include "forms/TForm1_coords.h"
#include "forms/TForm1_para.h"
#include "forms/TForm1_progress.h"
#include "forms/TForm1_status.h"
#include "forms/TForm1_toprow.h"
#include "forms/TForm1_view.h"

namespace mesh {

namespace {

std::string dec(std::int64_t v) { return std::to_string(v); }

// Range text of the number passes: first, " to " / " ～ ", last, " Step=" / " ステップ=", step.
std::string range_text(const State& st, std::int32_t first, std::int32_t last, std::int32_t step) {
  if (st.english_ui) return dec(first) + " to " + dec(last) + " Step=" + dec(step);
  return dec(first) + " ～ " + dec(last) + " ステップ=" + dec(step);
}

bool is_all(const std::string& t) { return lower(t) == "all"; }

// Whether the coordinate passes compare in the cylindrical system: the current system is
// cylindrical and neither cylinder box of the main window holds "*". Colours j_panel.
bool cylindrical_compare(State& st) {
  auto& f1 = st.forms;
  bool cyl = core::coord_type(st.mesh.coord_sys) == 11;
  if (f1.form1_coords.entou_small.text().find('*') != std::string::npos || f1.form1_coords.Entou_Large.text().find('*') != std::string::npos)
    cyl = false;
  f1.form1_view.j_panel.color = cyl ? gui::clBlue : f1.form1_toprow.KI_panel_1.color;
  return cyl;
}

// The comparison value of node i on axis kx (1..3), global or cylindrical (r, theta, z).
struct AxisValue {
  double v;
  double r;
};
AxisValue axis_value(const State& st, std::int32_t i, std::int32_t kx, bool cyl) {
  const double* p = st.model.node_xyz[std::size_t(i)];
  if (!cyl) return {p[kx], 0.0};
  const core::Point3 c = core::global_to_local(st.mesh.coord_sys, p[1], p[2], p[3]);
  return {c[std::size_t(kx - 1)], c[0]};
}

}  // namespace

// Rows a thread of the node and element passes takes at least.
constexpr std::size_t kParallelRows = 65536;

bool filter_combine(std::int32_t mode, bool match, bool old) {
  if (mode == kSelRemoveAll || mode < -2) return !match;
  if (mode == kSelRemove) return old && !match;
  if (mode == kSelReselect) return match && old;
  if (mode == kSelAdd) return match || old;
  return match;
}

void node_in_range(State& st, std::int32_t kx, bool cyl, std::vector<std::uint8_t>& in) {
  const auto& sel = st.mesh.sel;
  const double lo = sel.range_min - sel.sel_tolerance;
  const double hi = sel.range_max + sel.sel_tolerance;
  const std::int32_t n = st.model.node_count;
  in.resize(std::size_t(std::max(n, 0)) + 1);
  in[0] = 0;
  // Nodes apart on several threads: each writes its own marks.
  core::parallel_ranges(std::size_t(std::max(n, 0)), kParallelRows, [&](std::size_t b, std::size_t e) {
    for (std::size_t i = b + 1; i <= e; ++i) {
      const AxisValue a = axis_value(st, std::int32_t(i), kx, cyl);
      bool ok = lo <= a.v && a.v <= hi;
      // The angle wraps: the range shifted by a full turn either way, and a node on the axis
      // matches every angle.
      if (!ok && cyl && kx == 2)
        ok = (lo <= a.v - 360.0 && a.v - 360.0 <= hi) || (lo <= a.v + 360.0 && a.v + 360.0 <= hi) ||
             a.r <= sel.sel_tolerance;
      in[i] = ok ? 1 : 0;
    }
  });
}

void nmax12(State& st, std::int32_t m) {
  auto& bar = st.forms.form1_status.StatusBar3;
  if (bar.panels.size() > 1) bar.panels[1].text.clear();
  auto& r = st.mesh.sel.sel_num_range;
  std::int32_t largest = 0;
  for (std::int32_t i = 1; i <= st.model.node_count; ++i) largest = std::max(largest, st.model.node_num[std::size_t(i)]);
  const SlotControls s = slot(st, m);
  const std::string tmin = s.min->text(), tmax = s.max->text(), tmid = s.mid->text();
  r.num_step = 1;
  if (tmid != "*") r.num_step = std::max(script::Buf_to_Int(st, -1, tmid), 1);
  bool whole = is_all(tmin) || is_all(tmax) || tmin.empty() || tmax.empty();
  std::int32_t a = 0, b = 0;
  if (!whole) {
    a = script::Buf_to_Int(st, -1, tmin);
    b = script::Buf_to_Int(st, -1, tmax);
    whole = a == 0 || b == 0;
  }
  if (whole) {
    r.num_first = 1;
    r.num_last = largest;
    r.num_step = 1;
  } else {
    r.num_first = a;
    r.num_last = b;
    if (tmid == "*") r.num_step = b - a;
  }
  if (r.num_step == 0) r.num_step = 1;
  std::string text = range_text(st, r.num_first, r.num_last, r.num_step);
  if (r.num_last < r.num_first) {
    text += " *";
    std::swap(r.num_first, r.num_last);
  }
  sel_info(st, text);
}

void nmax_ep(State& st, std::int32_t m, std::int32_t kpr) {
  auto& r = st.mesh.sel.sel_num_range;
  const SlotControls s = slot(st, m);
  const std::string tmin = s.min->text(), tmax = s.max->text(), tmid = s.mid->text();
  r.num_step = 1;
  if (tmid != "*") r.num_step = std::max(script::Buf_to_Int(st, -1, tmid), 1);
  bool whole = is_all(tmin) || is_all(tmax);
  std::int32_t a = 0, b = 0;
  if (!whole) {
    a = script::Buf_to_Int(st, -1, tmin);
    b = script::Buf_to_Int(st, -1, tmax);
    whole = a == 0 || b == 0;
  }
  if (whole) {
    const auto& mx = st.mesh.elem_attr_max;
    if (kpr >= 1 && kpr <= 3) {
      r.attr_first = mx[std::size_t(kpr + 5)];
      r.attr_last = mx[std::size_t(kpr - 1)];
    } else if (kpr == 0) {
      r.attr_first = 1;
      r.attr_last = st.model.elem_count;
    } else {
      r.attr_first = st.mesh.elem_num_min[0];
      r.attr_last = st.mesh.elem_num_min[1];
    }
  } else {
    r.attr_first = a;
    r.attr_last = b;
    if (tmid == "*") r.num_step = b - a;
  }
  if (r.num_step == 0) r.num_step = 1;
  std::string text;
  if ((std::int64_t(r.attr_last) - r.attr_first) % r.num_step != 0)
    text = dec(r.attr_first) + "  " + dec(r.attr_last) + "  " + dec(r.num_step);
  else
    text = range_text(st, r.attr_first, r.attr_last, r.num_step);
  if (r.attr_last < r.attr_first) {
    text += " *";
    std::swap(r.attr_first, r.attr_last);
  }
  sel_info(st, text);
  // Plain whole numbers are written back in their normalised order; "all", "*" and
  // expressions stay as typed.
  if (script::Intcheck(tmin)) s.min->set_text(dec(r.attr_first));
  if (script::Intcheck(tmax)) s.max->set_text(dec(r.attr_last));
  if (script::Intcheck(tmid)) s.mid->set_text(dec(r.num_step));
}

void elem_sel_p(State& st, std::int32_t kpr) {
  auto& model = st.model;
  auto& sel = st.mesh.sel;
  const auto& r = sel.sel_num_range;
  const std::int64_t step = r.num_step == 0 ? 1 : r.num_step;
  const bool list_form = std::llabs(std::int64_t(r.attr_last) - r.attr_first) % std::llabs(step) != 0;
  std::int32_t count = 0;
  for (std::int32_t e = 1; e <= model.elem_count; ++e) {
    const std::int64_t v = kpr == 0 ? e : std::llabs(std::int64_t(model.elem_attr[std::size_t(e)][kpr]));
    bool match;
    if (list_form)
      match = v == r.num_step || v == r.attr_first || v == r.attr_last;
    else
      match = r.attr_first <= v && v <= r.attr_last && (v - r.attr_first) % step == 0;
    std::uint8_t& f = model.elem_flag[std::size_t(e)][1];
    f = filter_combine(sel.sel_mode, match, f != 0) ? 1 : 0;
    count += f;
  }
  sel.elem_sel_count = count;
}

void Max_Min_Set(State& st, std::int32_t m, std::int32_t) {
  auto& sel = st.mesh.sel;
  const SlotControls s = slot(st, m);
  sel.range_min = s.min->text().empty() ? 0.0 : script::Buf_To_Float(st, -1, s.min->text());
  sel.range_max = s.max->text().empty() ? 0.0 : script::Buf_To_Float(st, -1, s.max->text());
  std::string text = core::float_to_str(sel.range_min) + " ～ " + core::float_to_str(sel.range_max);
  if (sel.range_min > sel.range_max) {
    std::swap(sel.range_min, sel.range_max);
    text += " *";
  }
  sel_info(st, text);
}

void Kmax_set(State& st, std::int32_t m) {
  auto& lim = st.mesh.sel.elem_check_limits;
  const SlotControls s = slot(st, m);
  lim[0] = 0.0;
  lim[1] = s.min->text().empty() ? 0.0 : script::Buf_To_Float(st, -1, s.min->text());
  lim[2] = s.max->text().empty() ? 0.0 : script::Buf_To_Float(st, -1, s.max->text());
  sel_info(st, "許容角度=" + core::float_to_str(lim[1]) + " 許容長さ=" + core::float_to_str(lim[2]));
}

void setten_sel(State& st, std::int32_t kx) {
  auto& model = st.model;
  auto& sel = st.mesh.sel;
  auto& f1 = st.forms;
  const bool cyl = cylindrical_compare(st);
  const std::int32_t n = model.node_count;
  const std::int32_t mode = sel.sel_mode;
  if (kx == 10) {
    check_mesh_1b(st);
  } else if (kx >= 1 && kx <= 3) {
    node_in_range(st, kx, cyl, sel.node_mark);
    const std::uint8_t* in = sel.node_mark.data();
    // Nodes apart on several threads: each writes its own flags.
    core::parallel_ranges(std::size_t(std::max(n, 0)), kParallelRows, [&](std::size_t b, std::size_t e) {
      for (std::size_t i = b + 1; i <= e; ++i) {
        std::uint8_t& f = model.node_flag[i][1];
        f = filter_combine(mode, in[i] != 0, f != 0) ? 1 : 0;
      }
    });
    f1.form1_coords.entou_small.color = cyl ? core::RColor(155, 255, 255) : core::RColor(255, 255, 155);
  } else if (kx == 0) {
    const auto& r = sel.sel_num_range;
    const std::int64_t step = std::max<std::int64_t>(r.num_step, 1);
    for (std::int32_t i = 1; i <= n; ++i) {
      const std::int64_t num = model.node_num[std::size_t(i)];
      const bool in = r.num_first <= num && num <= r.num_last && (num - r.num_first) % step == 0;
      std::uint8_t& f = model.node_flag[std::size_t(i)][1];
      f = filter_combine(mode, in, f != 0) ? 1 : 0;
    }
  } else if (kx == 4 || kx == -4 || kx == 5) {
    for (std::int32_t i = 1; i <= n; ++i) {
      auto* row = model.node_flag[std::size_t(i)];
      row[1] = kx == 4 ? row[2] : kx == -4 ? (row[4] == 0 ? 1 : 0) : 1;
    }
  }
  const std::int32_t count = core::fold_ranges(
      std::size_t(std::max(n, 0)), kParallelRows, std::int32_t(0),
      [&](std::int32_t& c, std::size_t b, std::size_t e) {
        for (std::size_t i = b + 1; i <= e; ++i) c += model.node_flag[i][1] != 0;
      },
      [](std::int32_t& all, std::int32_t part) { all += part; });
  sel.last_sel_count = count;
  std::string note;
  if (kx >= 1 && kx <= 3 && cyl) note = st.english_ui ? "cylinder coordinate " : "　　　【円筒座標系】";
  auto& bar = f1.form1_status.StatusBar3;
  if (bar.panels.size() > 1)
    bar.panels[1].text += (st.english_ui ? "  Number of Nodes Selected= " : " 　選択節点数=　") + dec(count) + note;
  f1.form1_coords.Entou_Large.color = f1.form1_coords.entou_small.color;
}

namespace {

// The slots the corner passes test: 1 to the kind code kept in column 0 of elem_attr (a
// pyramid's apex and a ten-node element's every node among them); a wedge's eight, so that its
// last corner takes part too; the node count of the slots while the code is not set.
std::int32_t corner_pass_slots(const State& st, std::int32_t e) {
  const std::int32_t code = st.model.elem_attr[std::size_t(e)][0];
  if (code == core::kind_wedge) return 8;
  if (code >= 1 && code <= 10) return code;
  return elem_corner_count(st, e);
}

// Elements whose corner slots satisfy `node_ok` all (n = 0: a repeated corner counts every time)
// or at least n times, where a slot repeating the slot before it is not counted again, combined
// into byte 1 by sel_mode.
template <class NodeOk>
void flag_elements_by_corners(State& st, std::int32_t n, NodeOk node_ok) {
  core::node_lookup_rebuild(st);
  auto& model = st.model;
  auto& sel = st.mesh.sel;
  // Elements apart on several threads: each writes its own flag; the counts add up.
  sel.elem_sel_count = core::fold_ranges(
      std::size_t(std::max(model.elem_count, 0)), kParallelRows, std::int32_t(0),
      [&](std::int32_t& count, std::size_t b, std::size_t end) {
        for (std::size_t e = b + 1; e <= end; ++e) {
          const std::int32_t* row = model.elem_conn[e];
          const std::int32_t slots = corner_pass_slots(st, std::int32_t(e));
          std::int32_t inside = 0, counted = 0;
          for (std::int32_t s = 1; s <= slots; ++s) {
            const std::int32_t idx = core::node_idx(model, row[s]);
            if (idx == 0 || !node_ok(idx)) continue;
            ++inside;
            if (s == 1 || row[s] != row[s - 1]) ++counted;
          }
          const bool match = n <= 0 ? inside == slots : counted >= n;
          std::uint8_t& f = model.elem_flag[e][1];
          f = filter_combine(sel.sel_mode, match, f != 0) ? 1 : 0;
          count += f;
        }
      },
      [](std::int32_t& all, std::int32_t part) { all += part; });
}

// The class of an element row as the class pass reads it: the kind code of slot 0 (a row not
// classified yet taken as the classification would leave it), 3 for a triangle in four slots,
// and for a second-order shell (negative type) 4 in eight slots and 3 in a wedge's.
std::int32_t shape_class(const std::int32_t* conn, const std::int32_t* attr) {
  std::int32_t c = conn[0];
  if (c == 0) {
    std::int32_t row[11], a[5];
    std::copy(conn, conn + 11, row);
    std::copy(attr, attr + 5, a);
    define_elem_0_row(row, a);
    c = row[0];
  }
  if (c == core::kind_four_slot && conn[3] == conn[4]) c = 3;
  if (attr[3] <= -1) {
    if (c == core::kind_hexahedron) c = core::kind_four_slot;
    if (c == core::kind_wedge) c = 3;
  }
  return c;
}

// Whether an element row passes class filter `stype`; pyramids and the other classes pass none.
bool in_shape_class(const std::int32_t* conn, const std::int32_t* attr, std::int32_t stype) {
  const std::int32_t c = shape_class(conn, attr);
  const std::int32_t property = attr[1];
  const bool tetra = property <= -1 && (c == core::kind_four_slot || attr[0] == core::kind_four_slot);
  const bool quad = c == core::kind_four_slot && property >= 1;
  switch (stype) {
    case 1: return c == 3 || quad;
    case 2: return c == core::kind_bar;
    case 3: return c == 3;
    case 4: return quad;
    case 10: return tetra;
    case 11: return c == core::kind_hexahedron || c == core::kind_wedge || tetra;
    case 12: return c == core::kind_wedge;
    case 13: return c == core::kind_hexahedron;
    default: return false;
  }
}

}  // namespace

void elem_sellec_n2(State& st, std::int32_t n) {
  const auto& flags = st.model.node_flag;
  flag_elements_by_corners(st, n, [&](std::int32_t i) { return flags[std::size_t(i)][1] != 0; });
  std::int32_t nodes = 0;
  for (std::int32_t i = 1; i <= st.model.node_count; ++i) nodes += flags[std::size_t(i)][1] == 1 ? 1 : 0;
  node_elem_sel_info(st, nodes, st.mesh.sel.elem_sel_count);
}

void elem_sellec_zah(State& st, std::int32_t axis, std::int32_t n, bool range_marked) {
  auto& sel = st.mesh.sel;
  if (range_marked) {
    const std::uint8_t* in = sel.node_mark.data();
    flag_elements_by_corners(st, n, [in](std::int32_t i) { return in[i] != 0; });
    return;
  }
  auto& mark = sel.elem_mark;  // reused as the per-node range mark of this pass
  node_in_range(st, axis, cylindrical_compare(st), mark);
  const std::uint8_t* in = mark.data();
  flag_elements_by_corners(st, n, [in](std::int32_t i) { return in[i] != 0; });
}

void elem_sellec_solid(State& st, std::int32_t stype) {
  auto& model = st.model;
  auto& sel = st.mesh.sel;
  auto& bar = st.forms.form1_progress.ProgressBar1;
  auto& para = st.forms.form1_para.para_combo;
  // The bar takes the place of the parameter combo while the pass runs; the window shows it.
  const bool para_shown = para.visible;
  bar.position = 1;
  bar.max = std::max(model.elem_count, 1);
  bar.visible = true;
  para.visible = false;
  const std::int32_t step = std::max(model.elem_count / 10, 1);
  std::int32_t count = 0;
  for (std::int32_t e = 1; e <= model.elem_count; ++e) {
    if (e % step == 1) bar.position = e;
    const bool match = in_shape_class(model.elem_conn[std::size_t(e)], model.elem_attr[std::size_t(e)], stype);
    std::uint8_t& f = model.elem_flag[std::size_t(e)][1];
    f = filter_combine(sel.sel_mode, match, f != 0) ? 1 : 0;
    count += f;
    // Pending messages run every few thousand elements (tens of microseconds apart) and after
    // the last: the window answers as it would after each one, without a clock read an element.
    if ((e & 4095) == 0 || e == model.elem_count) st.gui.process_messages_in_loop();
  }
  sel.elem_sel_count = count;
  sel.last_sel_count = setten_sel_seall(st, 0, 1, 0);
  bar.visible = false;
  para.visible = para_shown;
}

}  // namespace mesh
