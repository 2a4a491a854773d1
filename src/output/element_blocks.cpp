#include "output/element_blocks.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "core/app_state.h"
#include "core/element_kinds.h"
#include "core/model_tables.h"
#include "core/number_format.h"
#include "core/output_plan.h"
#include "core/state.h"
#include "output/deck_text.h"
#include "output/element_output.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "script/expression.h"
#include "script/script_state.h"
#include "forms/forms.h"
#include "forms/TForm1_progress.h"
#include "forms/TForm1_toprow.h"

namespace output {

namespace {

std::string num(std::int64_t v) { return std::to_string(v); }

// A refusal for an element with no node in a slot that its block line needs.
WriterStatus missing_node(const State& st, std::int32_t e, const char* block) {
  const std::string n = num(st.model.elem_attr[std::size_t(e)][4]);
  return writer_refusal("ERROR ERROR Element " + n + " (index " + num(e) + ") has no node for the " + block + " block",
                        "エラー　要素 " + n + " （位置 " + num(e) + "）には " + block + " の節点がありません");
}

// The progress bar at 1 with maximum elem_count, as every block writer starts and ends.
void progress_start(State& st) {
  auto& bar = st.forms.form1_progress.ProgressBar1;
  bar.max = st.model.elem_count;
  bar.position = 1;
}
void progress_end(State& st) { st.forms.form1_progress.ProgressBar1.position = 1; }

// Whether element e is at a progress point of step s (every element when s is 1).
bool at_step(std::int32_t e, std::int32_t s) { return s <= 1 || e % s == 1; }

}  // namespace

std::int32_t block_kind(const std::int32_t* c) {
  std::int32_t k = 2;
  if (c[3] >= 1 && c[4] >= 1) {
    k = c[3] == c[4] ? 3 : 4;
    if (c[5] >= 1 && c[8] >= 1) k = c[3] == c[4] ? 6 : 8;
  }
  return k;
}

WriterStatus Save_Elem_nisa(State& st, platform::LineWriter& deck, std::int32_t iid) {
  auto& plan = st.output_plan;
  const auto& m = st.model;
  const std::int32_t d = plan.out_plan_counts[0];
  const std::int32_t keta = plan.out_plan_counts[7];
  // 1. Second order only after the conversion.
  if (iid == 2 && st.forms.form1_toprow.Panel44.font.color != gui::clYellow) {
    st.plat.dialogs.message("2次要素作成命令を実行して下さい");
    return writer_refusal("ERROR ERROR Second-order NISA elements need the second-order conversion first",
                          "エラー　2次要素作成命令を実行して下さい");
  }
  progress_start(st);
  const std::int32_t s = std::max<std::int32_t>(m.elem_count / 5, 1);
  std::string line;
  auto put = [&](std::int32_t v) {
    append_int(line, v, keta);
    line += ',';
  };
  for (std::int32_t e = 1; e <= m.elem_count; ++e) {
    // 2.
    if (at_step(e, s) && progress_stop(st, e)) return writer_stopped();
    if (!element_member(st, d, e)) continue;
    const std::int32_t* c = m.elem_conn[std::size_t(e)];
    const std::int32_t* a = m.elem_attr[std::size_t(e)];
    // 3. Element line.
    line.clear();
    put(a[4]);
    put(std::abs(a[2]));
    put(std::abs(a[3]));
    put(std::abs(a[1]));
    deck.write_line(line);
    const std::int32_t kind = block_kind(c);
    line.clear();
    if (iid == 1) {
      // 4. Corner nodes; a wedge's six corners from slots 1, 2, 3, 5, 6, 7.
      const core::SlotList corners = core::corner_slots(kind == 3 ? 4 : kind);
      const std::int32_t n = kind == 3 ? 3 : corners.count;
      for (std::int32_t k = 0; k < n; ++k) {
        const std::int32_t node = c[corners.slots[std::size_t(k)]];
        if (node < 1) return missing_node(st, e, "NISA");
        put(node);
      }
      deck.write_line(line);
      continue;
    }
    // 5. Second order: corners G and midside nodes M in NISA's order.
    auto G = [&](int k) { return c[k]; };
    auto M = [&](int k) { return midside_node(st, e, k); };
    std::int32_t first[10] = {}, second[10] = {};
    int n1 = 0, n2 = 0;
    if (kind == 4) {
      if (a[1] > -1) continue;  // shells get the element line only
      const std::int32_t l[] = {G(1), M(1), G(2), M(2), G(3), M(3), M(4), M(5), M(6), G(4)};
      std::copy(l, l + 10, first);
      n1 = 10;
    } else if (kind == 6) {
      const std::int32_t l1[] = {G(1), M(1), G(2), M(2), G(3), M(3), M(4), M(5), M(6), G(5)};
      const std::int32_t l2[] = {M(7), G(6), M(8), G(7), M(9)};
      std::copy(l1, l1 + 10, first);
      std::copy(l2, l2 + 5, second);
      n1 = 10;
      n2 = 5;
    } else if (kind == 8) {
      const std::int32_t l1[] = {G(1), M(1), G(2), M(2), G(3), M(3), G(4), M(4), M(5), M(6)};
      const std::int32_t l2[] = {M(7), M(8), G(5), M(9), G(6), M(10), G(7), M(11), G(8), M(12)};
      std::copy(l1, l1 + 10, first);
      std::copy(l2, l2 + 10, second);
      n1 = n2 = 10;
    }
    for (int k = 0; k < n1; ++k) {
      if (first[k] < 1) return missing_node(st, e, "NISA");
      put(first[k]);
    }
    if (n1 > 0) deck.write_line(line);
    line.clear();
    for (int k = 0; k < n2; ++k) {
      if (second[k] < 1) return missing_node(st, e, "NISA");
      put(second[k]);
    }
    if (n2 > 0) deck.write_line(line);
  }
  progress_end(st);
  return {};
}

WriterStatus Save_elem_Marc(State& st, platform::LineWriter& deck, std::int32_t, std::int32_t i2, std::int32_t i3,
                            std::int32_t ktype, std::int32_t knum) {
  auto& plan = st.output_plan;
  const auto& m = st.model;
  const std::int32_t d = plan.out_plan_counts[0];
  const std::int32_t keta = plan.out_plan_counts[7];
  // 1.
  st.script.run.macro_slot = i2;
  st.script.run.read_file_count = i3;
  progress_start(st);
  const std::int32_t s = std::max<std::int32_t>(m.elem_count / 5, 1);
  const bool comma = ktype == op::marc_comma;
  std::string line;
  auto put = [&](std::int32_t v) {
    append_int(line, v, keta);
    if (comma) line += ',';
  };
  for (std::int32_t e = 1; e <= m.elem_count; ++e) {
    if (at_step(e, s) && progress_stop(st, e)) return writer_stopped();
    if (!element_member(st, d, e)) continue;
    const std::int32_t* c = m.elem_conn[std::size_t(e)];
    // 3. Index, unit, nodes; a wedge writes its six corners (slots 1, 2, 3, 5, 6, 7).
    const std::int32_t kind = block_kind(c);
    const core::SlotList corners = core::corner_slots(kind == 3 ? 4 : kind);
    const std::int32_t n = kind == 3 ? 3 : corners.count;
    line.clear();
    put(e);
    put(knum);
    for (std::int32_t k = 0; k < n; ++k) {
      const std::int32_t node = c[corners.slots[std::size_t(k)]];
      if (node < 1) return missing_node(st, e, "Marc");
      put(node);
    }
    deck.write_line(line);
  }
  progress_end(st);
  return {};
}

WriterStatus Save_Elem_ABAQUS(State& st, platform::LineWriter& deck) {
  auto& plan = st.output_plan;
  const std::int32_t d = plan.out_plan_counts[0];
  const std::int32_t keta = plan.out_plan_counts[7];
  progress_start(st);
  const bool second_order = st.forms.form1_toprow.Panel44.font.color == gui::clYellow;
  const State& model_state = st;
  // 2. Number, then the nodes by the node-count code; the first element without a node its
  // line needs refuses the block.
  auto format = [&model_state, d, keta, second_order](std::int32_t first, std::int32_t last,
                                                       DeckText& text) -> std::int32_t {
    static constexpr std::int32_t kWedge[] = {1, 2, 3, 5, 6, 7};
    // Midside columns of the brick's edges 9..20 (bottom ring, top ring, then the uprights).
    static constexpr std::int32_t kBrickEdges[] = {1, 2, 3, 4, 9, 10, 11, 12, 5, 6, 7, 8};
    const auto& m = model_state.model;
    for (std::int32_t e = first; e <= last; ++e) {
      if (!element_member(model_state, d, e)) continue;
      const std::int32_t* c = m.elem_conn[std::size_t(e)];
      const std::int32_t code = node_count_code(model_state, e);
      const bool wedge = code == 6 || (code == 7 && c[0] == 4);
      const std::int32_t n = wedge ? 6 : std::clamp(code, 0, 10);
      if (n < 2) return e;
      text.put_int(m.elem_attr[std::size_t(e)][4], keta);
      for (std::int32_t k = 0; k < n; ++k) {
        const std::int32_t node = c[wedge ? kWedge[k] : k + 1];
        if (node < 1) return e;
        text.put(',');
        text.put_int(node, keta);
      }
      // After the second-order conversion a hexahedron carries its twelve midside nodes too:
      // the 20-node brick of the solvers, in their edge order, the last five on a
      // continuation line.
      if (second_order && n == 8 && !wedge) {
        for (std::int32_t k = 0; k < 12; ++k) {
          const std::int32_t node = midside_node(model_state, e, kBrickEdges[k]);
          if (node < 1) return e;
          text.put(',');
          if (k == 7) text.end_line();
          text.put_int(node, keta);
        }
      }
      text.end_line();
    }
    return 0;
  };
  // 1. Progress points between the chunks.
  const ChunkOutcome r = write_chunks(deck, st.model.elem_count, format, [&st](std::int32_t e) { return progress_stop(st, e); });
  // The card variable: the number of the last element written.
  for (std::int32_t e = r.failed_at != 0 ? r.failed_at - 1 : r.written_to; e >= 1; --e)
    if (element_member(st, d, e)) {
      plan.card_elem_no = st.model.elem_attr[std::size_t(e)][4];
      break;
    }
  if (r.stopped) return writer_stopped();
  if (r.failed_at != 0) return missing_node(st, r.failed_at, "Abaqus");
  progress_end(st);
  return {};
}

WriterStatus save_elem_ABAQUS_temp(State& st, platform::LineWriter& deck) {
  auto& plan = st.output_plan;
  const auto& m = st.model;
  const std::int32_t d = plan.out_plan_counts[0];
  progress_start(st);
  std::string line;
  for (std::int32_t e = 1; e <= m.elem_count; ++e) {
    if (e % 200 == 1 && progress_stop(st, e)) return writer_stopped();
    if (!element_member(st, d, e)) continue;
    const std::int32_t* c = m.elem_conn[std::size_t(e)];
    const std::int32_t* a = m.elem_attr[std::size_t(e)];
    const std::int32_t n = c[7] >= 1 && c[8] >= 1 ? 8 : 4;
    line = core::Num_keta(a[4], 7) + ",";
    for (std::int32_t k = 1; k <= n; ++k) {
      const std::int32_t number = c[k];
      const std::int32_t idx =
          number >= 1 && std::size_t(number) < m.node_num_to_idx.size() ? m.node_num_to_idx[std::size_t(number)] : 0;
      // A temperature line short of a node would shift every later value: refuse the deck.
      if (idx < 1 || idx > m.node_count) {
        st.script_error = true;
        return writer_refusal("ERROR ERROR Element " + num(a[4]) + ": node " + num(number) + " of slot " + num(k) +
                                  " does not exist, so its temperature cannot be written",
                              "エラー　要素 " + num(a[4]) + " の " + num(k) + " 番目の節点 " + num(number) +
                                  " が存在しないため温度を出力できません");
      }
      line += core::henkan_xxx_keta_e2(m.node_vec[std::size_t(idx)][4], 9, 1) + ",";
    }
    deck.write_line(line);
  }
  progress_end(st);
  return {};
}

WriterStatus Save_Elem_ANSYS(State& st, platform::LineWriter& deck) {
  auto& plan = st.output_plan;
  const auto& m = st.model;
  const std::int32_t d = plan.out_plan_counts[0];
  const std::int32_t keta = plan.out_plan_counts[7];
  // 1.
  std::string report = "板厚がゼロ設定 ";
  std::int32_t zero_count = 0;
  plan.card_elem_no = 0;
  progress_start(st);
  std::string line;
  auto text_of = [&](std::int32_t v) {
    std::string t;
    append_int(t, v, keta);
    return t;
  };
  for (std::int32_t e = 1; e <= m.elem_count; ++e) {
    // 2.
    if (e % 200 == 1 && progress_stop(st, e)) return writer_stopped();
    if (!element_member(st, d, e)) continue;
    // 3. Changes against the preceding element index, member or not.
    ++plan.card_elem_no;
    const std::int32_t* c = m.elem_conn[std::size_t(e)];
    const std::int32_t* a = m.elem_attr[std::size_t(e)];
    const std::int32_t* before = e > 1 ? m.elem_attr[std::size_t(e - 1)] : nullptr;
    const bool pro_changed = !before || before[1] != a[1];
    const bool mat_changed = !before || before[2] != a[2];
    const bool type_changed = !before || before[3] != a[3];
    const std::int32_t code = node_count_code(st, e);
    // 4. A shell section where the property changes.
    if (pro_changed && code == 4 && a[1] >= 0) {
      deck.write_line("SECTYPE," + text_of(a[1]) + ",SHELL,");
      const double t = script::Buf_To_Float(st, 1, "SECDATA[" + num(std::abs(a[1])) + "]");
      deck.write_line("SECDATA," + core::henkan_xxx_keta_e2(t, plan.out_plan_counts[5], plan.out_plan_counts[6]));
      if (t <= 0 && zero_count <= 20) {
        report += " Real=" + num(std::abs(a[1])) + " Elem=" + num(e) + " Type=" + num(std::abs(a[3])) + " ";
        ++zero_count;
      }
    }
    // 5.
    if (mat_changed) deck.write_line("Mat," + text_of(a[2]));
    if (type_changed) deck.write_line("Type," + text_of(a[3]));
    // 6. The nodes of the node-count code; a wedge (eight slots, slot 4 = slot 3) keeps all
    // eight slots, the degenerate brick that holds its six corners in their places.
    const bool wedge = c[3] >= 1 && c[3] == c[4] && c[5] >= 1 && c[8] >= 1;
    const std::int32_t n = wedge ? 8 : std::clamp(code, 0, 10);
    if (n < 2) return missing_node(st, e, "ANSYS");
    line = "E,";
    for (std::int32_t k = 1; k <= n; ++k) {
      if (c[k] < 1) return missing_node(st, e, "ANSYS");
      append_int(line, c[k], keta);
      line += ',';
    }
    deck.write_line(line);
  }
  progress_end(st);
  // 7. The report: a box on the screen; in a command-line start a line of the list file.
  if (zero_count >= 1) {
    if (st.app.command_line())
      plan.save_notes.push_back(report);
    else
      st.plat.dialogs.message(report);
  }
  return {};
}

}  // namespace output
